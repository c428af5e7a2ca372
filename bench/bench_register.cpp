// Lays out the register of issued certificates for one graduate whose name is one unbroken word
// of N letters, on the PDF printer at 600 dots per inch, and reports the processor and wall
// milliseconds of the layout (the texts are measured in the printer's real fonts). The time per
// letter should stay flat as N doubles: a name is wrapped in time proportional to its length.
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

#include "benchtiming.h"
#include "print/qtprintdevice.h"
#include "print/registerpage.h"
#include "records/graduaterecord.h"

namespace {

RegisterInputs oneLongName(int letters) {
    GraduateRecord r;
    r.surnameNom = QString(letters, QChar(0x0436));
    r.firstNameNom = QStringLiteral("Ян");
    r.birthDay = QStringLiteral("01");
    r.birthMonth = QStringLiteral("мая");
    r.birthYear = QStringLiteral("2007");
    RegisterClass c;
    c.graduates = {{DisplayName(r), FormatRecordLine(r)}};
    RegisterInputs in;
    in.classes = {c};
    return in;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    QTemporaryDir dir;
    for (int letters : {10000, 20000, 40000, 80000}) {
        const RegisterInputs in = oneLongName(letters);
        const bench::Summary s = bench::MeasureRuns(runs, [&] {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("register.pdf")));
            printer.setResolution(600);
            QtPrintDevice device(printer);
            LayOutRegister(device, in);
        });
        const QByteArray what =
            QStringLiteral("register layout, a name of %1 letters").arg(letters).toUtf8();
        bench::PrintRow(what.constData(), "layout", s);
    }
    return 0;
}
