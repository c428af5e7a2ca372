#include "print/printfonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QList>

namespace {

// The stand-ins in use, set at start-up before anything is printed.
QList<FontStandIn>& standInsInUse() {
    static QList<FontStandIn> standIns;
    return standIns;
}

}  // namespace

const FontStandIn& BookmanStandIn() {
    static const FontStandIn standIn{QStringLiteral("Bookman Old Style"),
                                     QStringLiteral("URW Bookman"), QFont::Light};
    return standIn;
}

bool UseShippedFonts(const QString& folder, const FontStandIn& standIn) {
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    const QStringList files =
        dir.entryList({QStringLiteral("*.otf"), QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        QFontDatabase::addApplicationFont(dir.filePath(file));
    if (QFontDatabase::hasFamily(standIn.wanted) || !QFontDatabase::hasFamily(standIn.standIn))
        return false;
    standInsInUse().append(standIn);
    return true;
}

QString ShippedFontsFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
}

QFont PrintTextFont(const QString& family, int pointSize) {
    QFont font(family, pointSize);
    for (const FontStandIn& standIn : standInsInUse()) {
        if (standIn.wanted == family) {
            font.setFamily(standIn.standIn);
            font.setWeight(standIn.weight);
            // URW Bookman keeps its kerning only in the OpenType layout table, which the Linux
            // build's text engine leaves alone; unkerned, the stand-in prints as it does there.
            font.setKerning(false);
        }
    }
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
