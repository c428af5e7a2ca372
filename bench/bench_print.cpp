// Renders the supplement's grades spread for 1,000 graduates with 30 grades each into one PDF,
// as `--page=supplement-grades --graduate=all` does, and reports milliseconds per page.
// Aim: under 5 ms per page.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

#include "print/pagedrawers.h"
#include "print/qtprintdevice.h"
#include "records/graduaterecord.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    constexpr int kGraduates = 1000;
    constexpr int kGrades = 30;
    const char* const grades[] = {"5", "4", "3", "зачтено"};

    PrintInputs inputs;
    for (int s = 0; s < kGrades; ++s)
        inputs.subjects << QStringLiteral("Учебный предмет номер %1").arg(s + 1);
    QVector<GraduateEntry> graduates;
    for (int g = 0; g < kGraduates; ++g) {
        GraduateRecord r;
        r.SurnameNom = QStringLiteral("Фамилия%1").arg(g);
        r.FirstNameNom = QStringLiteral("Имя");
        r.PatronymicNom = QStringLiteral("Отчество");
        for (int s = 0; s < kGrades; ++s)
            r.Grades.append({inputs.subjects.at(s), QString::fromUtf8(grades[(g + s) % 4])});
        graduates.append({DisplayName(r), FormatRecordLine(r)});
    }

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("bench.pdf")));
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));

    QElapsedTimer timer;
    timer.start();
    QtPrintDevice device(printer);
    device.setCollectPages(true);
    PrintData data;
    const double rowPitch = ReadRowPitch(inputs.templates);
    for (const GraduateEntry& g : graduates) {
        inputs.row = g;
        PrintSupplementGradesPage(device, rowPitch, inputs, data);
    }
    device.finishOutput();
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("supplement-grades: %d pages in %.0f ms, %.2f ms per page (aim: under 5)\n",
                device.pagesPrinted(), ms, ms / device.pagesPrinted());
    return 0;
}
