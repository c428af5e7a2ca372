// One line of the graduates file: read as a record, written back and read again it stays the
// same record; its shown name taken straight from the line is the record's; and the record goes
// through the print data and the CSV line as the export makes it.
#include "fuzzsupport.h"
#include "print/printdata.h"
#include "project/projectfiles.h"
#include "base/textfile.h"
#include "records/graduaterecord.h"
#include "services/csvexport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList lines = DecodeTextLines(FuzzInput(data, size));
    const QString line = lines.value(0);
    const GraduateRecord record = ParseRecordLine(line);
    FUZZ_CHECK(SameRecord(ParseRecordLine(FormatRecordLine(record)), record));
    FUZZ_CHECK(DisplayNameOfLine(line) == DisplayName(record));

    // The other lines, if any, are the subject list the grades are matched against.
    static const SchoolSettings settings;
    PrintData print;
    AssemblePrintData(print, GraduateEntry{DisplayNameOfLine(line), line}, lines.mid(1), settings,
                      ZPadSource::Fixed());
    CsvGraduateLine(print);
    return 0;
}
