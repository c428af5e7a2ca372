#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

// The four page layouts of the blanks. Every value is a length in millimetres measured on the
// blank held in landscape position from the sheet's very edge, kept as the text the clerk typed
// ("155,5") and converted only when a page is printed (ParseMm).

enum class TemplatePage { TitleOrdinary, TitleSpecial, SupplementTitle, SupplementGrades };
constexpr TemplatePage kTemplatePages[] = {TemplatePage::TitleOrdinary, TemplatePage::TitleSpecial,
                                           TemplatePage::SupplementTitle,
                                           TemplatePage::SupplementGrades};
constexpr int kTemplatePageCount = 4;

enum class TemplateBox {
    // Certificate title pages.
    Surname,
    FirstName,
    Patronymic,
    GraduationYear,
    Institution1,
    Institution2,
    Institution3,
    Institution4,
    Institution5,
    Institution6,
    IssueDay,
    IssueMonth,
    IssueYear,
    DuplicateMark,
    // Supplement title page (with Surname, FirstName, Patronymic and the issue date above).
    CertificateNumber,
    BirthDay,
    BirthMonth,
    BirthYear,
    AdditionalInfo,
    // Supplement grades spread.
    LeftSubjects,
    LeftGrades,
    RightSubjects,
    RightGrades,
    RowPitch,
};

// One printed field: its three template values.
struct FieldBox {
    QString left;
    QString top;
    QString length;
};

// One group box of a template editor window, in the order of the template file. `valueCount` is
// 3 (Left, Top, Length), 4 for the additional information (with its line pitch) or 1 for the
// row pitch; the values of a page follow each other, so a page's editor boxes Edit1, Edit2, ...
// are its values in file order.
struct TemplateBoxRow {
    TemplatePage page;
    TemplateBox box;
    const char* caption;  // the group box caption of the editor window
    const char* hint;     // empty when none
    int row;              // 1-based row in the editor window
    int column;           // 0 left, 1 middle (or centre), 2 right
    int valueCount;
    std::array<const char*, 4> startValues;
};

// The whole table, in file order (131 values in all).
const QVector<TemplateBoxRow>& TemplateBoxTable();

// First value index (0-based, file order) and number of values of a page.
int TemplatePageOffset(TemplatePage page);
int TemplatePageValueCount(TemplatePage page);

class TemplateSet {
  public:
    static constexpr int kValueCount = 131;

    TemplateSet();  // the start values

    // A value by its 0-based position in the template file.
    const QString& value(int index) const { return m_values[index]; }
    QString& value(int index) { return m_values[index]; }

    // A value of a page by its editor box number (Edit1 is 1).
    const QString& value(TemplatePage page, int editNumber) const;
    QString& value(TemplatePage page, int editNumber);

    // The three values of a box of a page. For RowPitch only Left is filled.
    FieldBox box(TemplatePage page, TemplateBox box) const;
    // The distance between the 17 additional-information lines of the supplement title.
    const QString& linePitch() const;
    // The distance between the rows of the grades spread.
    const QString& rowPitch() const;

    const std::array<QString, kValueCount>& values() const { return m_values; }
    // The file the values were last read from, for messages; empty for the start values.
    const QString& sourceName() const { return m_sourceName; }
    void setSourceName(const QString& name) { m_sourceName = name; }
    bool operator==(const TemplateSet& o) const { return m_values == o.m_values; }

  private:
    int indexOf(TemplatePage page, TemplateBox box) const;
    std::array<QString, kValueCount> m_values;
    QString m_sourceName;
};

// The 131 values, one per line, Windows-1251 with CR LF. Throws AppError naming the file when a
// value holds a character that Windows-1251 cannot hold.
QByteArray TemplateFileBytes(const TemplateSet& templates, const QString& path);

// Writes the template file in one step, as every file is saved (WriteFileAtomically). Throws
// AppError.
void WriteTemplateFile(const QString& path, const TemplateSet& templates);

// A template file's lines become the values in file order; when the file is shorter the
// remaining values become empty, later lines are ignored. A template file's line ends at LF or at
// CR LF: a lone CR stays in the value (which then does not convert when printed), and byte 0x1A
// is an ordinary character.
void ParseTemplateFile(const QByteArray& bytes, TemplateSet& templates);

// Reads a template file (a regular file of at most 1 MiB) as ParseTemplateFile does. A file that
// cannot be read, holds NUL bytes (no text) or has not exactly its 131 lines (one empty line more
// at the end allowed: RefuseLineCount) throws AppError and changes nothing; one written in UTF-8
// is read as such and added to `convertedFiles` when given.
void ReadTemplateFile(const QString& path, TemplateSet& templates,
                      QStringList* convertedFiles = nullptr);

// The page's name as the clerk's messages give it: "Титульный лист приложения".
QString TemplatePageName(TemplatePage page);
// A template value as the clerk's messages name it: the page, the field and which of its values
// ("Слева", "Сверху", "Длина", "Шаг строк"), and the file the templates were loaded from.
QString TemplateValueName(const TemplateSet& templates, TemplatePage page, TemplateBox box,
                          int part);
