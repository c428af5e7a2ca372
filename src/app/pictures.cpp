/*
 * Draws two fixed-size pictures in code with QPainter, with no image files. DrawStepPicture shows
 * a menu bar with the "База данных" menu opened, the item of the given step highlighted and the
 * step number in an orange circle. DrawAboutPicture shows two turned blanks, a pen and the
 * program's name. Both pictures take their fonts from DialogFont, through menuFont for the step
 * picture. They share no state, so they can be called in any order.
 */
#include "app/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <cmath>

#include "app/windowstyle.h"

namespace {

// The dialog font cut to 8 points for the menu texts; the step numeral starts from it and is then
// set to 32 pixels.
QFont menuFont() {
    QFont font = DialogFont();
    font.setPointSize(8);
    return font;
}

}  // namespace

// Steps 1 to 3 highlight the matching menu item; any other value highlights none, but its number
// is still drawn in the circle.
QPixmap DrawStepPicture(int step) {
    const QSize size(217, 105);
    QPixmap picture(size);
    picture.fill(QColor(236, 233, 216));
    QPainter p(&picture);
    // Shapes stay unsmoothed so the bar line and menu frame are sharp single pixels; only the text
    // is antialiased.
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
        // Each cell is its text's advance plus 10 pixels, centred, so a 60-pixel title gets a
        // 70-pixel cell.
        const int w = fm.horizontalAdvance(titles[i]) + 10;
        // Index 1 is "База данных"; its x and width are kept so the menu drops open right under
        // it.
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
    // At least as wide as its title, and tall enough for three 20-pixel rows plus 3 pixels of
    // padding above and below (66 in all).
    const QRect menu(openX, barHeight + 1, qMax(menuWidth, openWidth), itemHeight * 3 + 6);
    // The shadow is drawn first, shifted 3 pixels right and down, so the white menu covers it
    // except along the right and bottom edges.
    p.fillRect(menu.translated(3, 3), QColor(0, 0, 0, 50));
    p.fillRect(menu, Qt::white);
    p.setPen(QColor(138, 134, 122));
    // Shrunk by one pixel so a 1-pixel pen keeps the frame inside the filled rectangle.
    p.drawRect(menu.adjusted(0, 0, -1, -1));
    for (int i = 0; i < items.size(); ++i) {
        const QRect row(menu.left() + 3, menu.top() + 3 + i * itemHeight, menu.width() - 6,
                        itemHeight);
        // Steps count from 1 and rows from 0.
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
    // The circle starts at x 165 (217 − 52), so it ends 6 pixels from the right edge and 11 from
    // the bottom (48 + 46 = 94 of 105).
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
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(128, 128, 128));
    // One pixel less each way so the frame's right and bottom lines fall inside the pixmap.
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

    // Two open blanks, slightly turned: the supplement behind, the certificate in front.
    auto blank = [&p](const QRectF& rect, qreal angle, const QColor& paper, bool certificate) {
        p.save();
        p.translate(rect.center());
        p.rotate(angle);
        // The rectangle is centred on the origin, so x 0 is the fold and rotation turns the blank
        // about its middle.
        const QRectF r(-rect.width() / 2, -rect.height() / 2, rect.width(), rect.height());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(r.translated(5, 6), 3, 3);
        p.setBrush(paper);
        p.setPen(QPen(QColor(120, 110, 80), 1));
        p.drawRoundedRect(r, 3, 3);
        // The fold between the two pages.
        p.setPen(QPen(QColor(170, 160, 120), 1, Qt::DashLine));
        p.drawLine(QPointF(0, r.top() + 6), QPointF(0, r.bottom() - 6));
        // Ornamental frame of each page.
        p.setPen(QPen(QColor(196, 150, 60), 2));
        p.setBrush(Qt::NoBrush);
        // Each frame covers half the blank, 8 pixels in from the edges and 6 from the fold.
        p.drawRect(r.adjusted(8, 8, -r.width() / 2 - 6, -8));
        p.drawRect(r.adjusted(r.width() / 2 + 6, 8, -8, -8));
        // Lines to be filled in on the right page.
        p.setPen(QPen(QColor(150, 150, 150), 1));
        // In the centred coordinates x 14 lies just right of the fold, so the ruled lines sit on
        // the right page only.
        const qreal left = 14;
        for (int i = 0; i < 7; ++i) {
            const qreal y = r.top() + 40 + i * 18;
            p.drawLine(QPointF(left, y), QPointF(r.right() - 16, y));
        }
        // The filled-in lines, as the printer left them.
        p.setPen(QPen(QColor(30, 40, 120), 2));
        // Four of the seven ruled lines are filled, at these fractions of their length and 4
        // pixels above them.
        const qreal widths[] = {0.7, 0.55, 0.8, 0.4};
        for (int i = 0; i < 4; ++i) {
            const qreal y = r.top() + 36 + i * 18;
            const qreal w = (r.right() - 16 - left) * widths[i];
            p.drawLine(QPointF(left + 6, y), QPointF(left + 6 + w, y));
        }
        if (certificate) {
            // The emblem and the word on the left page.
            const QPointF centre(r.left() + r.width() / 4, r.top() + r.height() * 0.38);
            p.setPen(QPen(QColor(196, 150, 60), 2));
            p.setBrush(QColor(250, 220, 120));
            p.drawEllipse(centre, 22, 22);
            QPainterPath star;
            // Ten points every 36 degrees, starting straight up and alternating radius 16 and 7,
            // make a five-pointed star.
            for (int i = 0; i < 10; ++i) {
                const qreal radius = (i % 2 == 0) ? 16 : 7;
                const qreal a = (i * 36 - 90) * M_PI / 180;
                const QPointF pt(centre.x() + radius * std::cos(a),
                                 centre.y() + radius * std::sin(a));
                if (i == 0)
                    star.moveTo(pt);
                else
                    star.lineTo(pt);
            }
            star.closeSubpath();
            p.setBrush(QColor(214, 60, 40));
            p.setPen(Qt::NoPen);
            p.drawPath(star);
            QFont title(QStringLiteral("Liberation Serif"));
            title.setPixelSize(15);
            title.setBold(true);
            p.setFont(title);
            p.setPen(QColor(120, 30, 30));
            p.drawText(QRectF(r.left() + 8, centre.y() + 28, r.width() / 2 - 14, 22),
                       Qt::AlignCenter, QStringLiteral("АТТЕСТАТ"));
        }
        p.restore();
    };
    // The supplement is drawn first so the certificate, drawn second, lies over it.
    blank(QRectF(180, 46, 270, 170), 7, QColor(236, 243, 226), false);
    blank(QRectF(30, 64, 300, 190), -5, QColor(250, 246, 228), true);

    // A pen resting on the blank.
    p.save();
    // The pen's body runs along the rotated x axis; the nib is a triangle pointing back toward
    // negative x.
    p.translate(300, 230);
    p.rotate(-32);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(30, 30, 30));
    p.drawRoundedRect(QRectF(0, -5, 120, 10), 4, 4);
    p.setBrush(QColor(210, 180, 60));
    p.drawRect(QRectF(18, -5, 6, 10));
    QPainterPath nib;
    nib.moveTo(0, -5);
    nib.lineTo(-18, 0);
    nib.lineTo(0, 5);
    nib.closeSubpath();
    p.setBrush(QColor(200, 200, 200));
    p.drawPath(nib);
    p.restore();

    // The program's name.
    QFont name = DialogFont();
    name.setPixelSize(28);
    name.setBold(true);
    p.setFont(name);
    p.setPen(QColor(0, 80, 110));
    // The name is drawn twice: a dark copy 2 pixels down and right, then the white one over it as
    // its shadow.
    p.drawText(QRect(12, 2, 300, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Бланковед"));
    p.setPen(Qt::white);
    p.drawText(QRect(10, 0, 300, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Бланковед"));
    return picture;
}
