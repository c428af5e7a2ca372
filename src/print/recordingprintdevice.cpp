/*
 * Logs each PrintDevice call as one text line in `log`, in the forms the header lists, and parses
 * that log back for tests. ops returns one kind's arguments, and textsPerDocument groups the drawn
 * texts by document. Nothing is drawn, and widths come from character counts alone.
 */
#include "print/recordingprintdevice.h"

// A "text" entry keeps everything after its third blank, so a text with blanks of its own comes
// back whole: "text 10 20 Иванов Пётр" gives "Иванов Пётр". Texts logged before the first "begin"
// belong to no document and are dropped.
QVector<QStringList> RecordingPrintDevice::textsPerDocument() const {
    QVector<QStringList> documents;
    for (const QString& entry : log) {
        if (entry == QLatin1String("begin"))
            documents.append(QStringList());
        else if (entry.startsWith(QLatin1String("text ")) && !documents.isEmpty())
            documents.last() << entry.section(u' ', 3);
    }
    return documents;
}

// An entry that is the kind alone, such as "begin", adds an empty string. A match needs the blank
// after the kind, so "text" does not pick up "title …" entries.
QStringList RecordingPrintDevice::ops(const QString& kind) const {
    QStringList out;
    for (const QString& entry : log) {
        if (entry == kind)
            out << QString();
        else if (entry.startsWith(kind + u' '))
            out << entry.mid(kind.size() + 1);
    }
    return out;
}

void RecordingPrintDevice::setDocumentTitle(const QString& title) {
    log << QStringLiteral("title ") + title;
}

void RecordingPrintDevice::setOrientation(PageOrientation orientation) {
    log << (orientation == PageOrientation::Landscape ? QStringLiteral("orientation landscape")
                                                      : QStringLiteral("orientation portrait"));
}

void RecordingPrintDevice::beginDocument() {
    log << QStringLiteral("begin");
}

void RecordingPrintDevice::setCollectPages(bool collect) {
    log << (collect ? QStringLiteral("collect on") : QStringLiteral("collect off"));
}

void RecordingPrintDevice::finishOutput() {
    log << QStringLiteral("finish");
}

void RecordingPrintDevice::endDocument() {
    log << QStringLiteral("end");
}

void RecordingPrintDevice::abortDocument() {
    log << QStringLiteral("abort");
}

void RecordingPrintDevice::setFont(const QString& family, int pointSize) {
    log << QStringLiteral("font %1 %2").arg(family).arg(pointSize);
}

// With charWidth 20 and spaceWidth 10, "ab c" measures 3 × 20 + 1 × 10 = 70 dots.
int RecordingPrintDevice::textWidth(const QString& text) const {
    const int spaces = text.count(u' ');
    return spaces * spaceWidth + (text.size() - spaces) * charWidth;
}

void RecordingPrintDevice::drawText(int x, int y, const QString& text) {
    log << QStringLiteral("text %1 %2 %3").arg(x).arg(y).arg(text);
}

void RecordingPrintDevice::setPenWidth(int dots) {
    log << QStringLiteral("pen %1").arg(dots);
}

void RecordingPrintDevice::moveTo(int x, int y) {
    log << QStringLiteral("move %1 %2").arg(x).arg(y);
}

void RecordingPrintDevice::lineTo(int x, int y) {
    log << QStringLiteral("line %1 %2").arg(x).arg(y);
}
