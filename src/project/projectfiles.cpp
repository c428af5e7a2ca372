#include "project/projectfiles.h"

#include <QDir>

#include "project/apperror.h"
#include "project/paths.h"
#include "project/textfile.h"
#include "records/graduaterecord.h"

namespace {

// Codes of the settings file's lines 14 to 16. Line 15's codes do not follow the order of the
// panel: "2" is one Z for all fields and "5" is a Z at the left of each line.
const std::array<std::pair<GradeWordsMode, const char*>, 3> kGradeWordsCodes{{
    {GradeWordsMode::Abbreviated, "1"},
    {GradeWordsMode::PartlyAbbreviated, "2"},
    {GradeWordsMode::Full, "3"},
}};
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

template <typename Mode, std::size_t N>
QString codeOf(const std::array<std::pair<Mode, const char*>, N>& table, Mode mode) {
    for (const auto& [m, code] : table)
        if (m == mode)
            return QString::fromLatin1(code);
    return QString();
}

template <typename Mode, std::size_t N>
Mode modeOf(const std::array<std::pair<Mode, const char*>, N>& table, const QString& code,
            Mode current) {
    for (const auto& [m, c] : table)
        if (code == QLatin1String(c))
            return m;
    return current;
}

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

QStringList SubjectLines(const QString& subjectsText) {
    QString text = subjectsText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return nonEmptyLines(text.split(u'\n'));
}

QByteArray ProjectFileBytes(const QString& projectPath) {
    const QString name = FileNameOf(projectPath);
    return EncodeTextLines({name + u'm', name + u's', name + u'b'}, projectPath);
}

QByteArray SettingsFileBytes(const SchoolSettings& settings, const QString& path) {
    QStringList lines;
    for (const QString* text : settings.texts())
        lines.append(*text);
    lines << settings.OffsetX << settings.OffsetY << GradeWordsModeCode(settings.GradeWordsMode)
          << UnusedFieldModeCode(settings.UnusedFieldMode) << PrintFontCode(settings.PrintFont);
    return EncodeTextLines(lines, path);
}

QByteArray SubjectsFileBytes(const QString& subjectsText, const QString& path) {
    // The editor's text as typed, its lines separated by CR LF, followed by one CR LF.
    QString text = subjectsText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return EncodeTextLines(text.split(u'\n'), path);
}

QByteArray GraduatesFileBytes(const QVector<GraduateEntry>& graduates, const QString& path) {
    QStringList lines;
    for (const GraduateEntry& entry : graduates)
        if (!entry.RecordLine.isEmpty())
            lines.append(entry.RecordLine);
    return EncodeTextLines(lines, path);
}

namespace {

// The path of a companion named by the project file: only a bare name inside the project's
// folder is accepted.
QString companionPath(const QString& projectPath, const QString& name) {
    if (name.isEmpty()) {
        throw AppError(QStringLiteral("Файл проекта \"%1\" повреждён: в нём не хватает строки с "
                                      "именем файла данных.")
                           .arg(QDir::toNativeSeparators(projectPath)));
    }
    if (!IsBareFileName(name)) {
        throw AppError(QStringLiteral("Файл проекта \"%1\" повреждён: вместо имени файла данных в "
                                      "нём записано \"%2\". Файлы данных должны лежать в одной "
                                      "папке с файлом проекта.")
                           .arg(QDir::toNativeSeparators(projectPath), name));
    }
    return FolderOf(projectPath) + name;
}

}  // namespace

ProjectFileNames ReadProjectFile(const QString& projectPath) {
    TextLineReader reader = TextLineReader::open(projectPath);
    return {reader.next(), reader.next(), reader.next()};
}

SchoolSettings ReadSettingsFile(const QString& path, const SchoolSettings& current) {
    TextLineReader reader = TextLineReader::open(path);
    SchoolSettings settings = current;
    for (QString* text : settings.texts())
        *text = reader.next();
    settings.OffsetX = reader.next();
    settings.OffsetY = reader.next();
    settings.GradeWordsMode = modeOf(kGradeWordsCodes, reader.next(), current.GradeWordsMode);
    settings.UnusedFieldMode = modeOf(kUnusedFieldCodes, reader.next(), current.UnusedFieldMode);
    settings.PrintFont = modeOf(kPrintFontCodes, reader.next(), current.PrintFont);
    return settings;
}

QString ReadSubjectsFile(const QString& path) {
    return nonEmptyLines(TextLineReader::open(path).lines()).join(u'\n');
}

QVector<GraduateEntry> ReadGraduatesFile(const QString& path) {
    QVector<GraduateEntry> graduates;
    for (const QString& line : nonEmptyLines(TextLineReader::open(path).lines()))
        graduates.append({DisplayNameOfLine(line), line});
    return graduates;
}

void ClearProject(ProjectData& data) {
    for (QString* text : data.settings.texts())
        text->clear();
    data.subjectsText.clear();
    data.graduates.clear();
}

void ReadProject(const QString& projectPath, ProjectData& data) {
    const ProjectFileNames names = ReadProjectFile(projectPath);
    data.settings = ReadSettingsFile(companionPath(projectPath, names.SettingsFile), data.settings);
    data.subjectsText = ReadSubjectsFile(companionPath(projectPath, names.SubjectsFile));
    data.graduates = ReadGraduatesFile(companionPath(projectPath, names.GraduatesFile));
}

void WriteProject(const QString& projectPath, const ProjectData& data) {
    const QString base = FolderOf(projectPath) + FileNameOf(projectPath);
    const QString settingsPath = base + u'm';
    const QString subjectsPath = base + u's';
    const QString graduatesPath = base + u'b';
    // Encode everything first: a character that cannot be stored stops the save before any
    // file is touched.
    const QByteArray project = ProjectFileBytes(projectPath);
    const QByteArray settings = SettingsFileBytes(data.settings, settingsPath);
    const QByteArray subjects = SubjectsFileBytes(data.subjectsText, subjectsPath);
    const QByteArray graduates = GraduatesFileBytes(data.graduates, graduatesPath);
    WriteFileAtomically(projectPath, project);
    WriteFileAtomically(settingsPath, settings);
    WriteFileAtomically(subjectsPath, subjects);
    WriteFileAtomically(graduatesPath, graduates);
}
