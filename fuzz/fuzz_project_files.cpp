// The four files of a project: the first byte picks the reader, the rest is the file (a first
// byte of 0x80 or more reads the rest from a file on disk, as the program opens a class). Whatever
// a reader makes of the bytes, writing it back and reading that again gives the same; every
// character read from a Windows-1251 file can be written back. A file that another editor saved
// in UTF-8 may hold characters Windows-1251 lacks (the save then names them), and one in two
// encodings (which the readers of a class refuse) may be refused when written back.
#include <unistd.h>
#include <QDir>
#include <QFile>

#include "base/apperror.h"
#include "base/bytescan.h"
#include "base/paths.h"
#include "base/textfile.h"
#include "fuzzsupport.h"
#include "project/projectfiles.h"

namespace {

// The bytes read from a file, whole and a piece at a time. Both readers refuse alike or give the
// same lines; and when reading reports no problem, no byte of text was dropped: every byte but
// the line ends and the end-of-file mark is in the lines read.
void readAsFile(const QByteArray& bytes) {
    static const QString path =
        QDir::temp().filePath(QStringLiteral("fuzz_project_files-%1.blvb").arg(getpid()));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(bytes);
    }
    QString wholeError;
    QString piecesError;
    QStringList whole;
    QStringList pieces;
    QVector<ReadProblem> problems;
    try {
        whole = DecodeTextLines(ReadTextFile(path, kTextFileLimit, nullptr, &problems));
    } catch (const AppError& e) {
        wholeError = e.message();
    }
    try {
        ForEachTextLine(path, kTextFileLimit, [&](const QString& line) { pieces << line; });
    } catch (const AppError& e) {
        piecesError = e.message();
    }
    FUZZ_CHECK(wholeError == piecesError);
    FUZZ_CHECK(whole == pieces);
    if (!wholeError.isEmpty() || !problems.isEmpty())
        return;
    const bool utf8 = DetectTextEncoding(bytes) == TextEncoding::Utf8;
    qsizetype textBytes = 0;
    for (const char c : bytes)
        textBytes += c != '\r' && c != '\n' && c != '\x1a' ? 1 : 0;
    // A byte-order mark at the start of the file is no text, and in a UTF-8 file neither is one
    // at the start of a line (the decoder takes it for a mark).
    if (utf8) {
        const QByteArray mark("\xEF\xBB\xBF");
        for (qsizetype at = 0; at >= 0 && at < bytes.size();) {
            if (at == 0 && bytes.startsWith(mark)) {
                textBytes -= 3;
                at = 3;
            }
            textBytes -= bytes.mid(at, 3) == mark ? 3 : 0;
            const qsizetype lf = bytes.indexOf('\n', at);
            at = lf < 0 ? -1 : lf + 1;
        }
    }
    qsizetype readBytes = 0;
    for (const QString& line : whole)
        readBytes += utf8 ? line.toUtf8().size() : line.size();
    FUZZ_CHECK(readBytes == textBytes);
}

// Whether the readers of a class take the bytes as Windows-1251 in one piece.
bool windows1251Throughout(const QByteArray& bytes) {
    ByteScan scan;
    scan.feed(bytes.constData(), bytes.size());
    scan.finish();
    return scan.encoding() == TextEncoding::Windows1251 && scan.mixedEncodingLine() == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes = FuzzInput(data + 1, size - 1);
    if (data[0] >= 0x80) {
        readAsFile(bytes);
        return 0;
    }
    const bool fromUtf8 = DetectTextEncoding(bytes) == TextEncoding::Utf8;
    const QString path = QStringLiteral("9а.blv");
    try {
        switch (data[0] % 4) {
            case 0: {
                const ProjectFileNames names = ParseProjectFile(bytes);
                const QByteArray written = EncodeTextLines(
                    {names.settingsFile, names.subjectsFile, names.graduatesFile}, path);
                const ProjectFileNames again = ParseProjectFile(written);
                FUZZ_CHECK(again.settingsFile == names.settingsFile &&
                           again.subjectsFile == names.subjectsFile &&
                           again.graduatesFile == names.graduatesFile);
                IsBareFileName(names.graduatesFile);
                break;
            }
            case 1: {
                const SchoolSettings current;
                const SchoolSettings settings = ParseSettingsFile(bytes, current);
                const QByteArray written = SettingsFileBytes(settings, path);
                FUZZ_CHECK(ParseSettingsFile(written, current) == settings);
                break;
            }
            case 2: {
                const QString subjects = ParseSubjectsFile(bytes);
                const QByteArray written = SubjectsFileBytes(subjects, path);
                FUZZ_CHECK(ParseSubjectsFile(written) == subjects);
                FUZZ_CHECK(SubjectLines(subjects).join(u'\n') == subjects);
                break;
            }
            default: {
                const QVector<GraduateEntry> graduates = ParseGraduatesFile(bytes);
                const QByteArray written = GraduatesFileBytes(graduates, path);
                FUZZ_CHECK(ParseGraduatesFile(written) == graduates);
                break;
            }
        }
    } catch (const AppError& e) {
        // Text read from a Windows-1251 file can always be written back, unless the bytes it
        // is written with would read back as other text (pairs such as "РЎ", the UTF-8 of "С",
        // or a byte-order mark at the file's start): that save is refused, never changed unseen.
        std::fprintf(stderr, "%s\n", e.what());
        const bool misreadBack = e.message().contains(QStringLiteral("прочитался бы неверно"));
        FUZZ_CHECK((fromUtf8 || misreadBack || !windows1251Throughout(bytes)) &&
                   !e.message().isEmpty());
    }
    return 0;
}
