/*
 * Draws the start panel's step pictures and the About picture into fixed-size pixmaps with
 * QPainter, and builds the program's icon from bundled PNG files. DrawStepPicture paints a menu
 * bar with its second title opened, the menu under it with one item highlighted, a numbered circle
 * and a frame. DrawAboutPicture paints ProgramIcon large with the name beside it.
 */
#include "ui/common/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <cmath>

#include "ui/common/windowstyle.h"

namespace {

// The 8-point font is set on the painter before fm is made, so the measured widths match the drawn
// text.
QFont menuFont() {
    QFont font = DialogFont();
    font.setPointSize(8);
    return font;
}

}  // namespace

QPixmap DrawStepPicture(int step) {
    const QSize size(217, 105);
    QPixmap picture(size);
    picture.fill(QColor(236, 233, 216));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(menuFont());
    const QFontMetrics fm(p.font());

    // The menu bar with "База данных" opened.
    const QStringList titles{QStringLiteral("Файл"), QStringLiteral("База данных"),
                             QStringLiteral("Макет"), QStringLiteral("Справка")};
    const int barHeight = 19;
    p.fillRect(0, 0, size.width(), barHeight, QColor(245, 244, 238));
    p.setPen(QColor(172, 168, 153));
    p.drawLine(0, barHeight, size.width(), barHeight);
    int x = 2;
    int openX = 0;
    int openWidth = 0;
    for (int i = 0; i < titles.size(); ++i) {
        const int w = fm.horizontalAdvance(titles[i]) + 10;
        // Each title's cell is its text width plus 10. The second title is filled blue, and its
        // left edge and width are kept so the menu below opens under it.
        if (i == 1) {
            openX = x;
            openWidth = w;
            p.fillRect(x, 1, w, barHeight - 1, QColor(49, 106, 197));
            p.setPen(Qt::white);
        } else {
            p.setPen(Qt::black);
        }
        p.drawText(QRect(x, 0, w, barHeight), Qt::AlignCenter, titles[i]);
        x += w;
    }

    // The opened menu with its three items.
    const QStringList items{QStringLiteral("Главные установки"), QStringLiteral("Список предметов"),
                            QStringLiteral("Список выпускников")};
    int menuWidth = 0;
    for (const QString& item : items)
        menuWidth = qMax(menuWidth, fm.horizontalAdvance(item));
    menuWidth += 20;
    const int itemHeight = 20;
    // The menu is its longest item plus 20, but never narrower than the opened title. It is three
    // rows of 20 plus 3 above and 3 below, 66 high. The shadow is filled first, 3 pixels down and
    // right, so the white menu covers all of it but its edge.
    const QRect menu(openX, barHeight + 1, qMax(menuWidth, openWidth), itemHeight * 3 + 6);
    p.fillRect(menu.translated(3, 3), QColor(0, 0, 0, 50));
    p.fillRect(menu, Qt::white);
    p.setPen(QColor(138, 134, 122));
    p.drawRect(menu.adjusted(0, 0, -1, -1));
    for (int i = 0; i < items.size(); ++i) {
        const QRect row(menu.left() + 3, menu.top() + 3 + i * itemHeight, menu.width() - 6,
                        itemHeight);
        // step counts from 1, so step 2 highlights "Список предметов". A step outside 1 to 3
        // highlights no item, though its number still appears in the circle.
        if (i + 1 == step) {
            p.fillRect(row, QColor(49, 106, 197));
            p.setPen(Qt::white);
        } else {
            p.setPen(Qt::black);
        }
        p.drawText(row.adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, items[i]);
    }

    // The large step number in a circle at the right.
    p.setRenderHint(QPainter::Antialiasing, true);
    // 217 - 52 = 165, so the 46-pixel circle ends 6 pixels from the right edge and at 94 of the
    // 105 rows.
    const QRectF circle(size.width() - 52, 48, 46, 46);
    QLinearGradient fill(circle.topLeft(), circle.bottomRight());
    fill.setColorAt(0, QColor(255, 170, 40));
    fill.setColorAt(1, QColor(214, 96, 0));
    p.setBrush(fill);
    p.setPen(QPen(QColor(160, 70, 0), 2));
    p.drawEllipse(circle);
    QFont big = menuFont();
    big.setPixelSize(32);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(circle, Qt::AlignCenter, QString::number(step));

    // A thin frame around the whole picture.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Without NoBrush the circle's gradient brush would fill the frame over the whole picture.
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return picture;
}

QPixmap DrawAboutPicture() {
    const QSize size(470, 286);
    QPixmap picture(size);
    picture.fill(QColor(24, 170, 206));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);

    // The program's icon, large.
    const QRect iconRect(16, 36, 230, 230);
    p.drawPixmap(iconRect, ProgramIcon().pixmap(256, 256));

    // The program's name beside it.
    QFont name = DialogFont();
    name.setPixelSize(34);
    name.setBold(true);
    p.setFont(name);
    const QRect nameRect(250, 110, 216, 48);
    p.setPen(QColor(0, 80, 110));
    // The dark copy is drawn 2 pixels down and right first, so the white name drawn over it keeps
    // a shadow.
    p.drawText(nameRect.translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Бланковед"));
    p.setPen(Qt::white);
    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Бланковед"));
    return picture;
}

// Three sizes let the icon pick the nearest one for each size asked of it; the About picture asks
// for 256.
QIcon ProgramIcon() {
    QIcon icon;
    for (const char* file :
         {":/icons/blankoved-32.png", ":/icons/blankoved-64.png", ":/icons/blankoved-256.png"})
        icon.addFile(QLatin1String(file));
    return icon;
}
