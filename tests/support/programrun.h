#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

// The program run from its command line, as a clerk's script runs it, and the PDF files it
// writes read back word by word. A test that includes this defines BLANKOVED_EXECUTABLE, the
// program's path, for its target.

namespace fixtures {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it crashed or did not finish in time
    QString out;
    QString err;
};

// Runs the program without a display (the command line needs none); `environment` adds its
// variables (QT_QPA_PLATFORM, TMPDIR, CUPS_SERVER...) to the test's own.
inline ProgramRun RunProgram(const QStringList& arguments,
                             const QVector<std::pair<QString, QString>>& environment = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(BLANKOVED_EXECUTABLE), arguments);
    ProgramRun run;
    if (!p.waitForFinished(120000))
        return run;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return run;
}

// A word of a PDF page with the top-left corner of its box, in points from the page's corner.
struct PdfWord {
    QString text;
    double xMin = -1;
    double yMin = -1;
};

// The words of each page of a PDF, in pdftotext's order.
inline QVector<QVector<PdfWord>> PdfWords(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QVector<QVector<PdfWord>> pages;
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page")))
            pages.append(QVector<PdfWord>());
        else if (!pages.isEmpty())
            pages.last().append(
                {m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return pages;
}

// The texts alone.
inline QVector<QStringList> PdfPageTexts(const QString& path) {
    QVector<QStringList> texts;
    for (const QVector<PdfWord>& page : PdfWords(path)) {
        texts.append(QStringList());
        for (const PdfWord& word : page)
            texts.last() << word.text;
    }
    return texts;
}

}  // namespace fixtures
