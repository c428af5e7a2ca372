// A class list from the electronic journal: whatever the file holds, the import either lists
// problems and takes no graduate, or takes graduates whose every record line stores exactly the
// record (no "|", "#" or line break slips into a field) and can be saved in Windows-1251.
#include "fuzzsupport.h"
#include "base/apperror.h"
#include "base/textfile.h"
#include "records/graduaterecord.h"
#include "services/csvimport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QStringList subjects = {QStringLiteral("Алгебра"), QStringLiteral("Физика"),
                                         QStringLiteral("Русский язык")};
    const CsvImport import = ParseGraduatesCsv(FuzzInput(data, size), subjects);
    if (!import.ok()) {
        FUZZ_CHECK(import.graduates.isEmpty());
        for (const QString& message : import.problemMessages())
            FUZZ_CHECK(!message.isEmpty());
        return 0;
    }
    QStringList lines;
    for (const GraduateRecord& graduate : import.graduates) {
        const QString line = FormatRecordLine(graduate);
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
        FUZZ_CHECK(SameRecord(ParseRecordLine(line), graduate));
        FUZZ_CHECK(!graduate.surnameNom.isEmpty() && !graduate.firstNameNom.isEmpty());
        for (const GradeEntry& grade : graduate.grades)
            FUZZ_CHECK(subjects.contains(grade.subject));
        lines << line;
    }
    try {
        EncodeTextLines(lines, QStringLiteral("класс.blvb"));
    } catch (const AppError&) {
        FUZZ_CHECK(false);
    }
    return 0;
}
