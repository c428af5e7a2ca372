// The four files of a project: the first byte picks the reader, the rest is the file. Whatever
// a reader makes of the bytes, writing it back and reading that again gives the same; every
// character read from a file can be written back.
#include "fuzzsupport.h"
#include "project/apperror.h"
#include "project/paths.h"
#include "project/projectfiles.h"
#include "project/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes = FuzzInput(data + 1, size - 1);
    const QString path = QStringLiteral("9а.blv");
    try {
        switch (data[0] % 4) {
            case 0: {
                const ProjectFileNames names = ParseProjectFile(bytes);
                const ProjectFileNames again = ParseProjectFile(EncodeTextLines(
                    {names.SettingsFile, names.SubjectsFile, names.GraduatesFile}, path));
                FUZZ_CHECK(again.SettingsFile == names.SettingsFile &&
                           again.SubjectsFile == names.SubjectsFile &&
                           again.GraduatesFile == names.GraduatesFile);
                IsBareFileName(names.GraduatesFile);
                break;
            }
            case 1: {
                const SchoolSettings current;
                const SchoolSettings settings = ParseSettingsFile(bytes, current);
                FUZZ_CHECK(ParseSettingsFile(SettingsFileBytes(settings, path), current) ==
                           settings);
                break;
            }
            case 2: {
                const QString subjects = ParseSubjectsFile(bytes);
                FUZZ_CHECK(ParseSubjectsFile(SubjectsFileBytes(subjects, path)) == subjects);
                FUZZ_CHECK(SubjectLines(subjects).join(u'\n') == subjects);
                break;
            }
            default: {
                const QVector<GraduateEntry> graduates = ParseGraduatesFile(bytes);
                FUZZ_CHECK(ParseGraduatesFile(GraduatesFileBytes(graduates, path)) == graduates);
                break;
            }
        }
    } catch (const AppError& e) {
        // Text read from a file can always be written back.
        std::fprintf(stderr, "%s\n", e.what());
        FUZZ_CHECK(false);
    }
    return 0;
}
