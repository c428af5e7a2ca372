#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>

#include "base/textfile.h"
#include "project/schoolsettings.h"
#include "records/graduateentry.h"

// The whole project as the windows hand it to the files and get it back.
struct ProjectData {
    SchoolSettings settings;
    QString subjectsText;              // the subject editor's text exactly as typed
    QVector<GraduateEntry> graduates;  // without the empty placeholder row
};

// The companion names that a project file lists, one per line.
struct ProjectFileNames {
    QString settingsFile;
    QString subjectsFile;
    QString graduatesFile;
};

// The codes of the settings file's lines 14 to 16.
QString GradeWordsModeCode(GradeWordsMode mode);
QString UnusedFieldModeCode(UnusedFieldMode mode);
QString PrintFontCode(PrintFont font);

// The non-empty lines of a subject editor text, in order: the subject list.
QStringList SubjectLines(const QString& subjectsText);

// --- File contents, as Windows-1251 bytes with CR LF (throw AppError on a character that
// Windows-1251 cannot hold, naming the file). ---
QByteArray ProjectFileBytes(const QString& projectPath);
QByteArray SettingsFileBytes(const SchoolSettings& settings, const QString& path);
QByteArray SubjectsFileBytes(const QString& subjectsText, const QString& path);
QByteArray GraduatesFileBytes(const QVector<GraduateEntry>& graduates, const QString& path);

// --- The same files' contents read back from their bytes (what the readers below do with a
// file's bytes). ---
ProjectFileNames ParseProjectFile(const QByteArray& bytes);
SchoolSettings ParseSettingsFile(const QByteArray& bytes, const SchoolSettings& current);
QString ParseSubjectsFile(const QByteArray& bytes);
QVector<GraduateEntry> ParseGraduatesFile(const QByteArray& bytes);

// --- Readers. Each throws AppError when its file cannot be opened or read, is no regular file,
// is larger than such a file can be (1 MiB; the graduates file 256 MiB), holds NUL bytes (no
// text) or begins in UTF-8 and goes on in another encoding. A file written in UTF-8 is read as
// such and added to `convertedFiles` when given. What the reading drops or cuts (a lone CR, a
// 0x1A before the end; in the subjects file a subject with "|" or "#") is added to `problems`
// when given: a class read with problems must not be saved over its files unasked, since the
// save would write the short list (ReadProblemsRefusal). ---
// The three companion names as the project file lists them (missing lines read as empty).
ProjectFileNames ReadProjectFile(const QString& projectPath, QStringList* convertedFiles = nullptr,
                                 QVector<ReadProblem>* problems = nullptr);
// A settings file holds exactly 16 lines; in one written by hand with a line too few or too many,
// every line after the gap would land in the wrong field (with the issue month missing, the
// director's name becomes the month): such a file is refused naming its count (RefuseLineCount),
// so no command reads it or writes it back shifted.
constexpr int kSettingsLineCount = 16;
// Sixteen lines into the settings; a code line that is none of the codes leaves its mode as it
// was in `current`.
SchoolSettings ReadSettingsFile(const QString& path, const SchoolSettings& current,
                                QStringList* convertedFiles = nullptr,
                                QVector<ReadProblem>* problems = nullptr);
// The non-empty lines of the file joined by line breaks: the subject editor's new text.
QString ReadSubjectsFile(const QString& path, QStringList* convertedFiles = nullptr,
                         QVector<ReadProblem>* problems = nullptr);
// One entry per non-empty line; the display name is the line's first three pieces. The file is
// read a piece at a time, so a large class takes little more memory than its graduates.
QVector<GraduateEntry> ReadGraduatesFile(const QString& path, QStringList* convertedFiles = nullptr,
                                         QVector<ReadProblem>* problems = nullptr);
// The same lines handed to `take` one at a time as they are read, none kept: what a command that
// only passes the class through (the CSV export) reads, whatever the class's size.
void ForEachGraduateLine(const QString& path, const std::function<void(const QString&)>& take,
                         QStringList* convertedFiles = nullptr,
                         QVector<ReadProblem>* problems = nullptr);

// The message that refuses to save the class at `projectPath` over files read with `problems`:
// every problem on its own line (file, line, what was found).
QString ReadProblemsRefusal(const QString& projectPath, const QVector<ReadProblem>& problems);

// Empties the project before New and Open: the eleven texts of the settings, the subject list and
// the graduates. The print offsets and the three modes stay, so a new or newly opened project
// starts with those of the previous one until its own settings file is read.
void ClearProject(ProjectData& data);

// Reads a whole project into `data`, which the caller has already cleared (ClearProject): the
// project file, then settings, subjects and graduates from the project's folder. A companion name
// that is not a bare file name, or a companion that is a link out of the folder, is refused, so
// a project file can never make the program read outside its folder. The class's lock
// (ClassLock) is held while reading, so another program's save is never read half done, and a
// save that was cut short between its renames is finished first. On failure it throws and
// `data` keeps what was read before the failing file. The files read as UTF-8 are added to
// `convertedFiles`, and what the reading dropped or cut to `problems`, when given.
void ReadProject(const QString& projectPath, ProjectData& data,
                 QStringList* convertedFiles = nullptr, QVector<ReadProblem>* problems = nullptr);

// ReadProject without the graduates: the project file, settings and subjects are read into
// `data`, and the graduates file's path (checked as ReadProject checks it) is returned for
// ReadGraduatesFile or ForEachGraduateLine.
QString ReadProjectExceptGraduates(const QString& projectPath, ProjectData& data,
                                   QStringList* convertedFiles = nullptr,
                                   QVector<ReadProblem>* problems = nullptr);

// Writes the project file at `projectPath` and its three companions beside it (named after the
// project file with "m", "s" and "b" appended) as one step: every file's content is encoded
// before the first file is touched, and a file larger than the program reads back (1 MiB; the
// graduates 256 MiB) or a companion that is a link out of the folder stops the save there. Then,
// holding the class's lock (ClassLock: another program's save of the class is waited for), all
// four are written to temporaries in the project's folder and flushed, a journal names the
// renames, they are renamed over the old ones in a row, and the folder is synced. A failure
// before the renames leaves all four old files as they were; a save cut short between the
// renames is finished by the next read or save (WriteFilesAtomically).
void WriteProject(const QString& projectPath, const ProjectData& data);

// Throws AppError when a file of `size` bytes would be larger than the program reads back
// (`limit`): the message names the file (`what`: "файл выпускников") and how far over it is.
void RefuseOverReadLimit(const QString& path, const QString& what, qint64 size, qint64 limit);

// Throws AppError when the class's companion file at `companionPath` is a symbolic link that
// leads out of the project's folder (or nowhere).
void RefuseLinkOutOfFolder(const QString& projectPath, const QString& companionPath);

// One file a command reads for the open class, and the words that name it to the clerk.
struct InputFile {
    QString path;
    QString what;  // "файл выпускников"
};

// The files of the project at `projectPath`: the project file, its companions as a save names
// them, and, when the project file names them otherwise, those too. None for an empty path.
QVector<InputFile> ProjectInputFiles(const QString& projectPath);

// Every command that writes a file calls this first: an output that is, after links are
// resolved, the same file as one of the open project's files or its template file (either path
// may be empty: none open) throws AppError naming both, and nothing is written.
void RefuseOutputOverInputs(const QString& outputPath, const QString& projectPath,
                            const QString& templatePath);
