/*
 * Turns a class's four files (the project file naming three companions, the sixteen-line settings
 * file, the subject list and the graduates file) into bytes and back, and reads and writes them as
 * a set. A save encodes all four first, checks each size against what the program reads back and
 * that no companion is a link leading out of the folder, then takes the class lock, finishes any
 * interrupted save and hands the set to WriteFilesAtomically. A read takes the same lock and
 * finishes an interrupted save before the project file is read and its companion names are checked
 * and resolved inside its folder. The settings' three mode lines pass through small code tables in
 * both directions, so each mode written reads back as the same mode. The last functions list the
 * class's input files so that no command writes its output over one of them.
 */
#include "project/projectfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "base/apperror.h"
#include "base/classlock.h"
#include "base/paths.h"
#include "base/pendingfile.h"
#include "base/russianplural.h"
#include "base/textfile.h"
#include "project/registerorder.h"
#include "records/graduatefields.h"
#include "records/graduaterecord.h"

namespace {

// Codes of the settings file's lines 14 to 16. Line 15's codes do not follow the order of the
// panel: "2" is one Z for all fields and "5" is a Z at the left of each line.
const std::array<std::pair<GradeWordsMode, const char*>, 3> kGradeWordsCodes{{
    {GradeWordsMode::Abbreviated, "1"},
    {GradeWordsMode::PartlyAbbreviated, "2"},
    {GradeWordsMode::Full, "3"},
}};
// Each mode has one code and each code one mode, so codeOf and modeOf undo each other over these
// entries.
const std::array<std::pair<UnusedFieldMode, const char*>, 5> kUnusedFieldCodes{{
    {UnusedFieldMode::ZCentredEachLine, "1"},
    {UnusedFieldMode::ZOneForAll, "2"},
    {UnusedFieldMode::ZNone, "3"},
    {UnusedFieldMode::ZTwoPerLine, "4"},
    {UnusedFieldMode::ZLeftEachLine, "5"},
}};
const std::array<std::pair<PrintFont, const char*>, 2> kPrintFontCodes{{
    {PrintFont::TimesNewRoman, "1"},
    {PrintFont::BookmanOldStyle, "2"},
}};

// A linear search of the small table; a mode missing from it gives an empty string, which would be
// stored as an empty line. Example: codeOf(kUnusedFieldCodes, UnusedFieldMode::ZTwoPerLine) passes
// three entries and returns "4".
template <typename Mode, std::size_t N>
QString codeOf(const std::array<std::pair<Mode, const char*>, N>& table, Mode mode) {
    for (const auto& [m, code] : table)
        if (m == mode)
            return QString::fromLatin1(code);
    return QString();
}

// The line's text must equal a code exactly, so " 2" or "02" matches nothing; an unknown code
// returns `current` instead of throwing, so the mode stays as it was.
template <typename Mode, std::size_t N>
Mode modeOf(const std::array<std::pair<Mode, const char*>, N>& table, const QString& code,
            Mode current) {
    for (const auto& [m, c] : table)
        if (code == QLatin1String(c))
            return m;
    return current;
}

// Keeps the order and drops only lines that are exactly empty; a line of spaces stays.
QStringList nonEmptyLines(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines)
        if (!line.isEmpty())
            out.append(line);
    return out;
}

}  // namespace

QString GradeWordsModeCode(GradeWordsMode mode) {
    return codeOf(kGradeWordsCodes, mode);
}
QString UnusedFieldModeCode(UnusedFieldMode mode) {
    return codeOf(kUnusedFieldCodes, mode);
}
QString PrintFontCode(PrintFont font) {
    return codeOf(kPrintFontCodes, font);
}

// CR LF becomes LF before the split, so no subject keeps a trailing CR; a lone CR is left as it
// is. Example: "Math\r\n\r\nPhysics" gives ["Math", "Physics"].
QStringList SubjectLines(const QString& subjectsText) {
    QString text = subjectsText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return nonEmptyLines(text.split(u'\n'));
}

// These three names must be the ones savedCompanionPaths builds, since WriteProject writes the
// companions under those paths while this file tells a later read where to find them.
QByteArray ProjectFileBytes(const QString& projectPath) {
    const QString name = FileNameOf(projectPath);
    return EncodeTextLines({name + u'm', name + u's', name + u'b'}, projectPath);
}

// The order here is the one ParseSettingsFile reads back: the texts in settings.texts() order,
// then the two offsets, then the three codes; with eleven texts that makes 11 + 2 + 3 = 16 lines,
// the count ReadSettingsFile demands.
QByteArray SettingsFileBytes(const SchoolSettings& settings, const QString& path) {
    QStringList lines;
    for (const QString* text : settings.texts())
        lines.append(*text);
    lines << settings.offsetX << settings.offsetY << GradeWordsModeCode(settings.gradeWordsMode)
          << UnusedFieldModeCode(settings.unusedFieldMode) << PrintFontCode(settings.printFont);
    return EncodeTextLines(lines, path);
}

QByteArray SubjectsFileBytes(const QString& subjectsText, const QString& path) {
    // The editor's text as typed, its lines separated by CR LF, followed by one CR LF.
    QString text = subjectsText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Empty lines are kept on disk; ParseSubjectsFile drops them when reading, so a text with
    // blank lines reads back without them.
    return EncodeTextLines(text.split(u'\n'), path);
}

// Entries with an empty recordLine are skipped, so the file never holds an empty line.
QByteArray GraduatesFileBytes(const QVector<GraduateEntry>& graduates, const QString& path) {
    QStringList lines;
    for (const GraduateEntry& entry : graduates)
        if (!entry.recordLine.isEmpty())
            lines.append(entry.recordLine);
    return EncodeTextLines(lines, path);
}

namespace {

// The path of a companion named by the project file: only a bare name inside the project's
// folder is accepted, and no link that leads out of it.
QString companionPath(const QString& projectPath, const QString& name) {
    // ReadProjectFile reads a missing line as an empty name, so a project file with fewer than
    // three lines ends here.
    if (name.isEmpty()) {
        throw AppError(QStringLiteral("Файл проекта \"%1\" повреждён: в нём не хватает строки с "
                                      "именем файла данных.")
                           .arg(QDir::toNativeSeparators(projectPath)));
    }
    if (!IsBareFileName(name)) {
        throw AppError(QStringLiteral("Файл проекта \"%1\" повреждён: вместо имени файла данных в "
                                      "нём записано \"%2\". Файлы данных должны лежать в одной "
                                      "папке с файлом проекта.")
                           .arg(QDir::toNativeSeparators(projectPath), VisibleText(name)));
    }
    const QString path = FolderOf(projectPath) + name;
    // A bare name still may be a link; it is refused only if it leads out of the folder or
    // nowhere.
    RefuseLinkOutOfFolder(projectPath, path);
    return path;
}

// The line is kept whole as recordLine, so a save writes it back unchanged; only the display name
// is derived from it.
void addGraduate(QVector<GraduateEntry>& graduates, const QString& line) {
    if (!line.isEmpty())
        graduates.append({DisplayNameOfLine(line), line});
}

// The three names a save gives the companions: the project file's name with "m", "s" and "b".
QStringList savedCompanionPaths(const QString& projectPath) {
    // Settings, subjects, graduates in this order: WriteProject and ProjectInputFiles index the
    // list by 0, 1 and 2 on that basis.
    const QString base = FolderOf(projectPath) + FileNameOf(projectPath);
    return {base + u'm', base + u's', base + u'b'};
}

}  // namespace

ProjectFileNames ParseProjectFile(const QByteArray& bytes) {
    // Braced initialisation evaluates its elements left to right, so the first line is the
    // settings name, the second the subjects, the third the graduates.
    TextLineReader reader(DecodeTextLines(bytes, LineRule::ProjectFile, 3));
    return {reader.next(), reader.next(), reader.next()};
}

SchoolSettings ParseSettingsFile(const QByteArray& bytes, const SchoolSettings& current) {
    // The copy of `current` is what the three code lines fall back to; every text and both offsets
    // are overwritten from the file. The line count is not checked here but in ReadSettingsFile.
    TextLineReader reader(DecodeTextLines(bytes, LineRule::ProjectFile, 16));
    SchoolSettings settings = current;
    for (QString* text : settings.texts())
        *text = reader.next();
    settings.offsetX = reader.next();
    settings.offsetY = reader.next();
    settings.gradeWordsMode = modeOf(kGradeWordsCodes, reader.next(), current.gradeWordsMode);
    settings.unusedFieldMode = modeOf(kUnusedFieldCodes, reader.next(), current.unusedFieldMode);
    settings.printFont = modeOf(kPrintFontCodes, reader.next(), current.printFont);
    return settings;
}

QString ParseSubjectsFile(const QByteArray& bytes) {
    // Blank lines are dropped and the rest joined with LF, so the returned text holds no CR and no
    // empty line.
    return nonEmptyLines(DecodeTextLines(bytes)).join(u'\n');
}

QVector<GraduateEntry> ParseGraduatesFile(const QByteArray& bytes) {
    QVector<GraduateEntry> graduates;
    for (const QString& line : DecodeTextLines(bytes))
        addGraduate(graduates, line);
    return graduates;
}

ProjectFileNames ReadProjectFile(const QString& projectPath, QStringList* convertedFiles,
                                 QVector<ReadProblem>* problems) {
    return ParseProjectFile(ReadTextFile(projectPath, kTextFileLimit, convertedFiles, problems));
}

SchoolSettings ReadSettingsFile(const QString& path, const SchoolSettings& current,
                                QStringList* convertedFiles, QVector<ReadProblem>* problems) {
    const QByteArray bytes = ReadTextFile(path, kTextFileLimit, convertedFiles, problems);
    // The bytes are decoded once for this count and again in ParseSettingsFile; a file with 15 or
    // 17 lines throws before any field of the settings is assigned.
    RefuseLineCount(DecodeTextLines(bytes), kSettingsLineCount, path,
                    QStringLiteral("Файл настроек"));
    return ParseSettingsFile(bytes, current);
}

QString ReadSubjectsFile(const QString& path, QStringList* convertedFiles,
                         QVector<ReadProblem>* problems) {
    const QByteArray bytes = ReadTextFile(path, kTextFileLimit, convertedFiles, problems);
    // The scan runs only when `problems` is given; the subjects are returned with their "|" or "#"
    // either way. Numbering counts empty lines too, so i + 1 is the file's own line number.
    if (problems) {
        // The subject list's own rule: a "|" or "#" would file every grade under a wrong
        // subject once the graduates' lines are written.
        const QStringList lines = DecodeTextLines(bytes);
        for (int i = 0; i < lines.size(); ++i) {
            if (!lines.at(i).isEmpty() && !SubjectLineProblem(i + 1, lines.at(i)).isEmpty()) {
                problems->append(
                    {path, i + 1,
                     QStringLiteral("предмет «%1» содержит знак \"|\" или \"#\", которые в "
                                    "названиях предметов не допускаются")
                         .arg(VisibleText(lines.at(i)))});
            }
        }
    }
    return ParseSubjectsFile(bytes);
}

QVector<GraduateEntry> ReadGraduatesFile(const QString& path, QStringList* convertedFiles,
                                         QVector<ReadProblem>* problems) {
    // Line by line: the file's bytes are never held whole beside the graduates made from them.
    QVector<GraduateEntry> graduates;
    ForEachTextLine(
        path, kGraduatesFileLimit,
        [&graduates](const QString& line) { addGraduate(graduates, line); }, convertedFiles,
        problems);
    return graduates;
}

void ForEachGraduateLine(const QString& path, const std::function<void(const QString&)>& take,
                         QStringList* convertedFiles, QVector<ReadProblem>* problems) {
    ForEachTextLine(
        path, kGraduatesFileLimit,
        [&take](const QString& line) {
            // Empty lines are skipped as in ReadGraduatesFile, so `take` sees exactly the lines
            // that would become entries.
            if (!line.isEmpty())
                take(line);
        },
        convertedFiles, problems);
}

// Each problem's message goes on its own line between the refusal's opening sentence and its
// advice.
QString ReadProblemsRefusal(const QString& projectPath, const QVector<ReadProblem>& problems) {
    QStringList lines;
    for (const ReadProblem& problem : problems)
        lines << problem.message();
    return QStringLiteral(
               "Класс \"%1\" не сохранён: в его файлах есть то, что программа не "
               "может прочитать целиком, и сохранение потеряло бы часть данных.\n%2\n"
               "Исправьте эти строки (например, в текстовом редакторе) и повторите.")
        .arg(QDir::toNativeSeparators(projectPath), lines.join(u'\n'));
}

void ClearProject(ProjectData& data) {
    for (QString* text : data.settings.texts())
        text->clear();
    data.subjectsText.clear();
    data.graduates.clear();
}

namespace {

// A save of the class that was cut short between its renames is finished before the class is
// read or saved again. One that cannot be finished stops both, and its journal stays: the class
// may be half old, half new, and only the clerk can decide what to do with it.
void completeInterruptedSave(const QString& projectPath) {
    const QString journal = JournalPathOf(projectPath);
    try {
        // Only this call is wrapped: an AppError from CompleteInterruptedSaves below reaches the
        // caller with its own message.
        FinishInterruptedSave(journal);
    } catch (const AppError& e) {
        throw AppError(
            QStringLiteral("Последнее сохранение класса \"%1\" было прервано, и программе не "
                           "удалось его завершить: %2. Пока журнал на месте, класс не читается и "
                           "не записывается: его файлы могут быть частью старыми, частью "
                           "новыми. Если сохранение прервала ошибка диска, проверьте, можно ли "
                           "записывать в папку \"%3\", и откройте класс снова. Если журнал "
                           "сделан не Бланковедом или вы решили оставить файлы класса такими, "
                           "как они есть, удалите файл \"%4\" и проверьте класс перед "
                           "печатью.")
                .arg(QDir::toNativeSeparators(projectPath), e.message(),
                     QDir::toNativeSeparators(FolderOf(projectPath)),
                     QDir::toNativeSeparators(journal)));
    }
    // Saves of other classes of the folder cut short too.
    CompleteInterruptedSaves(QFileInfo(projectPath).absolutePath());
}

}  // namespace

QString ReadProjectExceptGraduates(const QString& projectPath, ProjectData& data,
                                   QStringList* convertedFiles, QVector<ReadProblem>* problems) {
    const ClassLock lock(projectPath);
    completeInterruptedSave(projectPath);
    // The interrupted save is finished first, so the names read here belong to one complete set of
    // files.
    const ProjectFileNames names = ReadProjectFile(projectPath, convertedFiles, problems);
    // The settings already in `data` are passed as `current`, so an unknown code line keeps the
    // mode that `data` held.
    data.settings = ReadSettingsFile(companionPath(projectPath, names.settingsFile), data.settings,
                                     convertedFiles, problems);
    data.subjectsText =
        ReadSubjectsFile(companionPath(projectPath, names.subjectsFile), convertedFiles, problems);
    // The graduates file's path goes through the same checks as the other two companions but is
    // not read here.
    return companionPath(projectPath, names.graduatesFile);
}

void ReadProject(const QString& projectPath, ProjectData& data, QStringList* convertedFiles,
                 QVector<ReadProblem>* problems) {
    // Read under the class's lock: never half of another program's save.
    const ClassLock lock(projectPath);
    const QString graduatesPath =
        ReadProjectExceptGraduates(projectPath, data, convertedFiles, problems);
    // If the graduates file fails, the settings and subjects already stored in `data` stay.
    data.graduates = ReadGraduatesFile(graduatesPath, convertedFiles, problems);
}

// A size equal to the limit passes. Example: with the 1 MiB limit of 1 048 576 bytes, a file of 1
// 048 600 bytes is 24 bytes over, and both sizes and the 24 are named in the message.
void RefuseOverReadLimit(const QString& path, const QString& what, qint64 size, qint64 limit) {
    if (size <= limit)
        return;
    const QLocale russian(QLocale::Russian);
    const qint64 over = size - limit;
    throw AppError(QStringLiteral("Класс не сохранён: %1 \"%2\" получился бы размером %3, а "
                                  "программа читает такой файл только до %4 — это на %5 %6 "
                                  "больше. Ничего не записано; уменьшите класс (например, "
                                  "разделите его на два) и сохраните снова.")
                       .arg(what, QDir::toNativeSeparators(path), ShownFileSize(size),
                            ShownFileSize(limit), russian.toString(over),
                            PluralForm(over, QStringLiteral("байт"), QStringLiteral("байта"),
                                       QStringLiteral("байт"))));
}

void WriteProject(const QString& projectPath, const ProjectData& data) {
    const QStringList companions = savedCompanionPaths(projectPath);
    // Encode everything first: a character that cannot be stored, or a file the program could
    // not read back, stops the save before any file is touched.
    QVector<FileContent> files;
    // The order of `files` matches `what` below and the companions' order: index 3 is the
    // graduates file, the only one checked against kGraduatesFileLimit.
    files.append({projectPath, ProjectFileBytes(projectPath)});
    files.append({companions.at(0), SettingsFileBytes(data.settings, companions.at(0))});
    files.append({companions.at(1), SubjectsFileBytes(data.subjectsText, companions.at(1))});
    files.append({companions.at(2), GraduatesFileBytes(data.graduates, companions.at(2))});
    const std::array<const char*, 4> what{"файл проекта", "файл настроек", "файл предметов",
                                          "файл выпускников"};
    for (int i = 0; i < 4; ++i) {
        RefuseOverReadLimit(files.at(i).path, QString::fromUtf8(what[i]), files.at(i).bytes.size(),
                            i == 3 ? kGraduatesFileLimit : kTextFileLimit);
    }
    // Only the companions are checked for links here; the project file itself is not.
    for (const QString& companion : companions)
        RefuseLinkOutOfFolder(projectPath, companion);
    // One save of the class at a time, across every running copy of the program; a save cut
    // short before is finished first, so this one replaces a whole set.
    const ClassLock lock(projectPath);
    completeInterruptedSave(projectPath);
    // Runs after the interrupted save is finished and still under the lock, so no other save of
    // this class can rename between them.
    WriteFilesAtomically(files);
}

void RefuseLinkOutOfFolder(const QString& projectPath, const QString& companionPath) {
    const QFileInfo companion(companionPath);
    if (!companion.isSymLink())
        return;
    // The project's folder is resolved to its canonical path so it can be compared with the link
    // target's canonical folder, links in the folder path included.
    const QString folder = QFileInfo(QFileInfo(projectPath).absolutePath()).canonicalFilePath();
    // canonicalFilePath follows every link in a chain and returns an empty string when the final
    // file does not exist.
    const QString target = companion.canonicalFilePath();
    // A link whose target is missing leads nowhere known: refused too.
    if (!target.isEmpty() && QFileInfo(target).absolutePath() == folder)
        return;
    throw AppError(QStringLiteral("Файл \"%1\" — ссылка на файл в другой папке (\"%2\"). Файлы "
                                  "класса должны лежать в одной папке с файлом проекта \"%3\": "
                                  "скопируйте файл в эту папку вместо ссылки.")
                       .arg(QDir::toNativeSeparators(companionPath),
                            QDir::toNativeSeparators(companion.symLinkTarget()),
                            QDir::toNativeSeparators(projectPath)));
}

QVector<InputFile> ProjectInputFiles(const QString& projectPath) {
    if (projectPath.isEmpty())
        return {};
    const std::array<QString, 3> what{QStringLiteral("файл настроек"),
                                      QStringLiteral("файл предметов"),
                                      QStringLiteral("файл выпускников")};
    // The project file comes first, then the three names a save would use, listed whether those
    // files exist or not.
    QVector<InputFile> inputs{{projectPath, QStringLiteral("файл проекта")}};
    const QStringList saved = savedCompanionPaths(projectPath);
    for (int i = 0; i < 3; ++i)
        inputs.append({saved.at(i), what[i]});
    // A project file written elsewhere may name its companions otherwise: those are read too.
    ProjectFileNames named;
    // A project file that cannot be read adds no names of its own; the four default paths are
    // still returned.
    try {
        named = ReadProjectFile(projectPath);
    } catch (const AppError&) {
        return inputs;
    }
    const std::array<const QString*, 3> names{&named.settingsFile, &named.subjectsFile,
                                              &named.graduatesFile};
    // A name that is not bare is skipped, and one that equals the saved name is not listed twice.
    // Example: a project file naming "oldm" as its settings adds that file as a second settings
    // entry.
    for (int i = 0; i < 3; ++i)
        if (IsBareFileName(*names[i]) && FolderOf(projectPath) + *names[i] != saved.at(i))
            inputs.append({FolderOf(projectPath) + *names[i], what[i]});
    return inputs;
}

void RefuseOutputOverInputs(const QString& outputPath, const QString& projectPath,
                            const QString& templatePath) {
    QVector<InputFile> inputs = ProjectInputFiles(projectPath);
    // The register's order is the class's too, though it is no part of the four files' set.
    if (!projectPath.isEmpty())
        inputs.append({RegisterOrderPath(projectPath), QStringLiteral("файл приказа")});
    if (!templatePath.isEmpty())
        inputs.append({templatePath, QStringLiteral("файл макетов")});
    for (const InputFile& input : inputs) {
        // The first input that is the same file stops the command, before any output file is
        // opened.
        if (IsSameFile(outputPath, input.path)) {
            throw AppError(QStringLiteral("Нельзя записать файл \"%1\": это %2 \"%3\", из "
                                          "которого берутся данные. Выберите другое имя файла.")
                               .arg(QDir::toNativeSeparators(outputPath), input.what,
                                    QDir::toNativeSeparators(input.path)));
        }
    }
}
