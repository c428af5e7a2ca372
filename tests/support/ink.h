#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QTransform>

// Pages compared as ink: black pixels at a resolution, so that a page drawn by two roads (a
// print queue and a PDF file, the screen and a PDF file) can be laid over each other.

namespace fixtures {

// The ink of a PDF's first page at `dpi` as pixels below 128 of a grey picture (poppler's
// pdftoppm); a landscape page printed on the upright sheet is turned back when asked.
inline QImage PdfInk(const QString& pdf, int dpi, bool turnBack = false) {
    QProcess p;
    const QString prefix = pdf + QStringLiteral(".ink");
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-mono"),
             QStringLiteral("-singlefile"), pdf, prefix});
    p.waitForFinished(60000);
    QImage image(prefix + QStringLiteral(".pbm"));
    image = image.convertToFormat(QImage::Format_Grayscale8);
    if (turnBack)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

inline bool InkNear(const QImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height() &&
                image.constScanLine(ny)[nx] < 128)
                return true;
        }
    return false;
}

// The share of `a`'s ink that has no ink of `b` within one pixel of the same place moved by
// (shiftX, shiftY) pixels; both grey pictures (Format_Grayscale8).
inline double StrayInk(const QImage& a, const QImage& b, int shiftX = 0, int shiftY = 0) {
    qint64 total = 0;
    qint64 stray = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* row = a.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            if (row[x] >= 128)
                continue;
            ++total;
            if (!InkNear(b, x + shiftX, y + shiftY))
                ++stray;
        }
    }
    return total ? double(stray) / double(total) : 1.0;
}

}  // namespace fixtures
