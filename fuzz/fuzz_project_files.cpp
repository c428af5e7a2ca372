// The four files of a project: the first byte picks the reader, the rest is the file. Whatever
// a reader makes of the bytes, writing it back and reading that again gives the same; every
// character read from a Windows-1251 file can be written back. A file that another editor saved
// in UTF-8 may hold characters Windows-1251 lacks (the save then names them), and a Windows-1251
// text whose bytes happen to form UTF-8 with Cyrillic (or begin "п»ї", the bytes of a byte-order
// mark) reads back as UTF-8: the one ambiguity of recognising such files, so those round trips
// are not held to.
#include "fuzzsupport.h"
#include "project/apperror.h"
#include "project/paths.h"
#include "project/projectfiles.h"
#include "project/textfile.h"

namespace {

// The round trip holds when the bytes written back are recognised as what the program writes.
bool readsBackAsWritten(const QByteArray& written) {
    return DetectTextEncoding(written) == TextEncoding::Windows1251;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes = FuzzInput(data + 1, size - 1);
    const bool fromUtf8 = DetectTextEncoding(bytes) == TextEncoding::Utf8;
    const QString path = QStringLiteral("9а.blv");
    try {
        switch (data[0] % 4) {
            case 0: {
                const ProjectFileNames names = ParseProjectFile(bytes);
                const QByteArray written = EncodeTextLines(
                    {names.SettingsFile, names.SubjectsFile, names.GraduatesFile}, path);
                const ProjectFileNames again = ParseProjectFile(written);
                FUZZ_CHECK(!readsBackAsWritten(written) || again.SettingsFile == names.SettingsFile &&
                           again.SubjectsFile == names.SubjectsFile &&
                           again.GraduatesFile == names.GraduatesFile);
                IsBareFileName(names.GraduatesFile);
                break;
            }
            case 1: {
                const SchoolSettings current;
                const SchoolSettings settings = ParseSettingsFile(bytes, current);
                const QByteArray written = SettingsFileBytes(settings, path);
                FUZZ_CHECK(!readsBackAsWritten(written) ||
                           ParseSettingsFile(written, current) == settings);
                break;
            }
            case 2: {
                const QString subjects = ParseSubjectsFile(bytes);
                const QByteArray written = SubjectsFileBytes(subjects, path);
                FUZZ_CHECK(!readsBackAsWritten(written) || ParseSubjectsFile(written) == subjects);
                FUZZ_CHECK(SubjectLines(subjects).join(u'\n') == subjects);
                break;
            }
            default: {
                const QVector<GraduateEntry> graduates = ParseGraduatesFile(bytes);
                const QByteArray written = GraduatesFileBytes(graduates, path);
                FUZZ_CHECK(!readsBackAsWritten(written) ||
                           ParseGraduatesFile(written) == graduates);
                break;
            }
        }
    } catch (const AppError& e) {
        // Text read from a Windows-1251 file can always be written back.
        std::fprintf(stderr, "%s\n", e.what());
        FUZZ_CHECK(fromUtf8 && !e.message().isEmpty());
    }
    return 0;
}
