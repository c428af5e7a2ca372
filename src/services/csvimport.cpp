/*
 * Turns the bytes of an exported class list into graduate records, or into a list of problems,
 * each with its line and column. ParseGraduatesCsv first refuses UTF-16 and decodes the rest. It
 * then picks the delimiter by how many header cells name a known column or subject, and hands the
 * text to GraduatesCsvParser. The parser binds each header cell to a kColumns entry or a subject
 * index, then reads every later row through those bindings, checking each cell with storageProblem
 * before storing it. The problems of all rows are gathered in the shared CsvImport, and the
 * graduates are kept only when none arose.
 */
#include "services/csvimport.h"

#include <QDate>
#include <QRegularExpression>
#include <array>

#include "base/textfile.h"
#include "records/declension.h"

namespace {

// The named columns of the import and where each goes in the graduate's record.
struct ImportColumn {
    const char* title;
    QString GraduateRecord::*field;  // nullptr: the birth date, split into three fields
    bool required;                   // the header must name the column
    const char* whenEmpty;           // the complaint about an empty cell; nullptr: may be empty
};

// The order matters: namedColumn returns the first title that matches, and bindHeader reports
// missing required columns in this order. Only entries with a field are copied as text; the birth
// date goes through setBirthDate.
const ImportColumn kColumns[] = {
    {"Фамилия", &GraduateRecord::surnameNom, true, "фамилия не указана"},
    {"Имя", &GraduateRecord::firstNameNom, true, "имя не указано"},
    {"Отчество", &GraduateRecord::patronymicNom, true, nullptr},
    {"Дата рождения", nullptr, true, nullptr},
    {"Фамилия (дат. п.)", &GraduateRecord::surnameDat, false, nullptr},
    {"Имя (дат. п.)", &GraduateRecord::firstNameDat, false, nullptr},
    {"Отчество (дат. п.)", &GraduateRecord::patronymicDat, false, nullptr},
    {"Код", &GraduateRecord::certCode, false, nullptr},
    {"Серия", &GraduateRecord::certSeries, false, nullptr},
    {"Номер", &GraduateRecord::certNumber, false, nullptr},
};

// The month of a birth date as the certificate writes it: "01 марта 2005".
const std::array<const char*, 12> kGenitiveMonths = {"января",   "февраля", "марта",  "апреля",
                                                     "мая",      "июня",    "июля",   "августа",
                                                     "сентября", "октября", "ноября", "декабря"};

// The delimiters a journal's export uses, in the order preferred when the header does not tell.
const std::array<char16_t, 3> kDelimiters = {u';', u'\t', u','};

// Both sides are trimmed and compared without case, so " Имя " matches "имя".
bool sameName(const QString& header, const QString& name) {
    return header.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0;
}

const ImportColumn* namedColumn(const QString& header) {
    for (const ImportColumn& tableRow : kColumns)
        if (sameName(header, QString::fromUtf8(tableRow.title)))
            return &tableRow;
    return nullptr;
}

// Gives the index of the first subject with that name, or -1 when none matches. bindHeader tries
// the named columns first, so a subject titled like a named column is never bound as a subject.
int subjectColumn(const QString& header, const QStringList& subjects) {
    for (int i = 0; i < subjects.size(); ++i)
        if (sameName(header, subjects.at(i)))
            return i;
    return -1;
}

// What one column of the file holds.
struct Binding {
    // The cell's index in every row, counted as in the header row.
    int cell = 0;
    QString header;
    const ImportColumn* column = nullptr;  // a named column
    int subject = -1;                      // or the grades of this subject
};

// Counts the header cells that bind to something; a cell naming the same column twice counts
// twice.
int knownColumns(const QStringList& headers, const QStringList& subjects) {
    int known = 0;
    for (const QString& header : headers)
        if (namedColumn(header) || subjectColumn(header, subjects) >= 0)
            ++known;
    return known;
}

// The delimiter whose split of the header row names the most known columns; among equals, the
// one that gives the most columns.
QChar chooseDelimiter(const QString& text, const QStringList& subjects) {
    // bestKnown starts at -1, so the first delimiter is always taken and is replaced only by a
    // strictly better one; on a full tie the earlier entry of kDelimiters wins. Example:
    // "Фамилия;Имя" gives 2 known cells with ";", but one unknown cell with a tab or a comma, so
    // ";" stays.
    QChar best = kDelimiters[0];
    int bestKnown = -1;
    int bestCount = -1;
    for (char16_t d : kDelimiters) {
        const QVector<CsvRow> header = SplitCsvRows(text, d, 1);
        // An empty text gives no row, which counts as no cells and no known columns.
        const QStringList cells = header.isEmpty() ? QStringList() : header.first().cells;
        const int known = knownColumns(cells, subjects);
        if (known > bestKnown || (known == bestKnown && cells.size() > bestCount)) {
            best = d;
            bestKnown = known;
            bestCount = cells.size();
        }
    }
    return best;
}

// Why a cell's text cannot go into a graduate's record, or an empty text when it can.
QString storageProblem(const QString& value, bool grade) {
    // The checks run in this order, and the first failing one gives the only message: line breaks,
    // other control characters except the tab, characters the record cannot store, characters
    // missing from Windows-1251, then text that would read back differently.
    for (QChar c : value) {
        if (c == u'\r' || c == u'\n')
            return QStringLiteral(
                "перенос строки внутри ячейки нельзя сохранить в данных "
                "выпускника");
        if (c.unicode() < 0x20 && c != u'\t')
            return QStringLiteral("символ %1 нельзя сохранить в данных выпускника")
                .arg(DescribeChar(c.unicode()));
    }
    const QChar bad = UnstorableChar(value, grade);
    if (!bad.isNull())
        return QStringLiteral("символ «%1» нельзя сохранить в %2")
            .arg(bad)
            .arg(grade ? QStringLiteral("оценке") : QStringLiteral("данных выпускника"));
    if (const char32_t c = FirstUnencodableChar(value))
        return QStringLiteral("символ %1 нельзя записать в кодировке Windows-1251")
            .arg(DescribeChar(c));
    // Saved in the class's Windows-1251 file, such text would read back as other letters.
    if (!ReadsBackAsWritten(value))
        return QStringLiteral(
            "текст в кодировке Windows-1251 записывается теми же байтами, что другой текст в "
            "кодировке UTF-8, и прочитался бы неверно");
    return QString();
}

// "dd.mm.yyyy" (the day and month may have one digit) into the record's three birth fields.
bool setBirthDate(GraduateRecord& record, const QString& value) {
    // The pattern is static, so it is compiled once. readRow trims the value before it gets here,
    // so blanks around the date do not fail the match.
    static const QRegularExpression date(
        QStringLiteral("^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})$"));
    const QRegularExpressionMatch m = date.match(value);
    if (!m.hasMatch())
        return false;
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int year = m.captured(3).toInt();
    // QDate rejects a month outside 1..12 and days such as 31.02, so the month index below stays
    // within 0..11. Example: "1.3.2005" gives birthDay "01", birthMonth "марта" and birthYear
    // "2005".
    if (!QDate(year, month, day).isValid())
        return false;
    record.birthDay = QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    record.birthMonth = QString::fromUtf8(kGenitiveMonths[month - 1]);
    record.birthYear = m.captured(3);
    return true;
}

// The dative forms the file left empty, proposed from the nominative ones.
void proposeDativeForms(GraduateRecord& record) {
    // Returns early when all three forms are filled, so the declension runs only when something is
    // missing.
    if (!record.surnameDat.isEmpty() && !record.firstNameDat.isEmpty() &&
        !record.patronymicDat.isEmpty())
        return;
    const DativeName dative =
        DeclineToDative(record.surnameNom, record.firstNameNom, record.patronymicNom);
    const std::array<std::pair<QString*, const QString*>, 3> parts = {{
        {&record.surnameDat, &dative.surname},
        {&record.firstNameDat, &dative.firstName},
        {&record.patronymicDat, &dative.patronymic},
    }};
    // Only empty fields take the proposal; a dative form that the file gives is kept even when the
    // others are proposed.
    for (const auto& [field, proposal] : parts)
        if (field->isEmpty())
            *field = *proposal;
}

// Holds references to the subjects and to the result, so both must outlive it; ParseGraduatesCsv
// uses it as a temporary for a single parse call.
class GraduatesCsvParser {
  public:
    GraduatesCsvParser(const QStringList& subjects, CsvImport& result)
        : m_subjects(subjects), m_result(result) {}

    void parse(const QString& text) {
        const QVector<CsvRow> rows = SplitCsvRows(text, m_result.delimiter);
        if (rows.isEmpty()) {
            problem(0, QString(), QStringLiteral("Файл пуст: в нём нет строки заголовка"));
            return;
        }
        // A header problem (an unclosed quote, a duplicate or a missing column) ends the parse
        // here, so rows are read only against a header without problems.
        bindHeader(rows.first());
        if (!m_result.ok())
            return;
        QVector<GraduateRecord> graduates;
        for (int r = 1; r < rows.size(); ++r) {
            const CsvRow& row = rows.at(r);
            if (isBlank(row))
                continue;
            // Every row is read even after an earlier row failed, so the result lists the problems
            // of all rows at once.
            GraduateRecord record = readRow(row);
            proposeDativeForms(record);
            graduates << record;
        }
        // The no-graduate complaint is added only when nothing else went wrong, and the graduates
        // are stored only when the problem list is still empty.
        if (graduates.isEmpty() && m_result.ok())
            problem(0, QString(), QStringLiteral("В файле нет ни одной строки с выпускником"));
        if (m_result.ok())
            m_result.graduates = graduates;
    }

  private:
    void problem(int line, const QString& column, const QString& text) {
        m_result.problems.append({line, column, text});
    }

    static bool isBlank(const CsvRow& row) {
        for (const QString& cell : row.cells)
            if (!cell.trimmed().isEmpty())
                return false;
        // A row of empty cells whose quote stays open is not blank, so its unclosed-quote problem
        // is still reported.
        return !row.unclosedQuote;
    }

    void bindHeader(const CsvRow& header) {
        const int line = header.line;
        if (header.unclosedQuote)
            problem(line, QString(), QStringLiteral("кавычка не закрыта до конца файла"));
        for (int c = 0; c < header.cells.size(); ++c) {
            Binding b;
            b.cell = c;
            b.header = header.cells.at(c).trimmed();
            b.column = namedColumn(b.header);
            if (!b.column)
                b.subject = subjectColumn(b.header, m_subjects);
            if (!b.column && b.subject < 0) {
                // Column numbers shown to the clerk are 1-based: an untitled third cell is listed
                // as «столбец 3».
                m_result.ignoredColumns
                    << (b.header.isEmpty() ? QStringLiteral("столбец %1").arg(c + 1) : b.header);
                continue;
            }
            // Each earlier binding with the same target gives its own problem, so a third copy of
            // a column is reported twice.
            for (const Binding& earlier : m_bindings)
                if (earlier.column == b.column && earlier.subject == b.subject)
                    problem(line, b.header,
                            QStringLiteral("столбец назван так же, как столбец %1")
                                .arg(earlier.cell + 1));
            m_bindings << b;
        }
        // Counts every header cell, ignored ones too, so row lengths are compared with the file's
        // full width.
        m_headerSize = header.cells.size();
        for (const ImportColumn& tableRow : kColumns) {
            if (!tableRow.required)
                continue;
            bool found = false;
            for (const Binding& b : m_bindings)
                found = found || b.column == &tableRow;
            if (!found)
                problem(line, QString(),
                        QStringLiteral("нет столбца «%1»").arg(QString::fromUtf8(tableRow.title)));
        }
    }

    GraduateRecord readRow(const CsvRow& row) {
        const int line = row.line;
        if (row.unclosedQuote)
            problem(line, QString(),
                    QStringLiteral("кавычка, открытая в этой строке, не закрыта до конца файла"));
        // Surplus cells beyond the header's width are an error only when one holds text, so
        // trailing empty delimiters pass; a row gets one such problem at most.
        for (int c = m_headerSize; c < row.cells.size(); ++c)
            if (!row.cells.at(c).trimmed().isEmpty()) {
                problem(line, QString(),
                        QStringLiteral("ячеек больше, чем столбцов в заголовке (%1 вместо %2); "
                                       "проверьте разделители и кавычки")
                            .arg(row.cells.size())
                            .arg(m_headerSize));
                break;
            }

        // A row cut short (a cell lost with its delimiter) would import a graduate without the
        // values of its last columns.
        for (const Binding& b : m_bindings)
            if (b.cell >= row.cells.size()) {
                // Bindings are in header order, so the column named here is the leftmost bound
                // column whose cell the row lacks.
                problem(line, QString(),
                        QStringLiteral("ячеек меньше, чем столбцов в заголовке (%1 вместо %2): "
                                       "нет ячейки столбца «%3»; проверьте разделители и "
                                       "кавычки")
                            .arg(row.cells.size())
                            .arg(m_headerSize)
                            .arg(VisibleText(b.header)));
                break;
            }

        GraduateRecord record;
        // Grades are gathered by subject index first, then appended in the subject list's order
        // and spelling, whatever the file's column order or case.
        QVector<QString> grades(m_subjects.size());
        for (const Binding& b : m_bindings) {
            if (b.cell >= row.cells.size())
                continue;
            const QString value = row.cells.at(b.cell).trimmed();
            // A failing cell is not stored, yet the row still yields a record; parse drops all
            // graduates later, because the problem list is no longer empty.
            const QString notStorable = storageProblem(value, b.subject >= 0);
            if (!notStorable.isEmpty()) {
                problem(line, b.header, notStorable);
                continue;
            }
            if (b.subject >= 0) {
                grades[b.subject] = value;
            } else if (value.isEmpty()) {
                if (b.column->whenEmpty)
                    problem(line, b.header, QString::fromUtf8(b.column->whenEmpty));
            } else if (b.column->field) {
                record.*(b.column->field) = value;
            } else if (!setBirthDate(record, value)) {
                problem(line, b.header,
                        QStringLiteral("«%1» — не дата; нужна дата вида ДД.ММ.ГГГГ, например "
                                       "01.03.2005")
                            .arg(VisibleText(value)));
            }
        }
        for (int s = 0; s < m_subjects.size(); ++s)
            if (!grades.at(s).isEmpty())
                record.grades.append({m_subjects.at(s), grades.at(s)});
        return record;
    }

    const QStringList& m_subjects;
    CsvImport& m_result;
    QVector<Binding> m_bindings;
    int m_headerSize = 0;
};

}  // namespace

QString CsvImportProblemMessage(const CsvImportProblem& problem) {
    // Whole-file problems carry no line, so their text is shown alone with a final period.
    if (problem.line <= 0)
        return problem.text + u'.';
    if (problem.column.isEmpty())
        return QStringLiteral("Строка %1: %2.").arg(problem.line).arg(problem.text);
    // The column's title comes from the file: a control character in it is shown, never sent to
    // the terminal as it is.
    return QStringLiteral("Строка %1, столбец «%2»: %3.")
        .arg(problem.line)
        .arg(VisibleText(problem.column), problem.text);
}

QStringList CsvImport::problemMessages() const {
    QStringList messages;
    for (const CsvImportProblem& p : problems)
        messages << CsvImportProblemMessage(p);
    return messages;
}

namespace {

// UTF-16, as a spreadsheet's "Unicode text" saves it: a byte-order mark of UTF-16, or NUL bytes
// (the upper halves of Latin characters) standing all at even or all at odd places.
bool looksLikeUtf16(const QByteArray& bytes) {
    // A byte-order mark in either byte order settles it at once.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    qsizetype nuls[2] = {0, 0};
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes.at(i) == '\0')
            ++nuls[i % 2];
    // True when NULs stand at only one parity: "A\0B\0" has two at odd places and none at even
    // ones. A file without NULs, or with NULs at both parities, is not taken as UTF-16.
    return (nuls[0] == 0) != (nuls[1] == 0);
}

}  // namespace

CsvImport ParseGraduatesCsv(const QByteArray& bytes, const QStringList& subjects) {
    CsvImport result;
    // The check runs on the raw bytes, before DecodeCsvBytes, and returns with this one problem
    // and no graduates.
    if (looksLikeUtf16(bytes)) {
        result.problems.append(
            {0, QString(),
             QStringLiteral("Файл записан в кодировке UTF-16, а программа читает таблицы в "
                            "кодировке UTF-8 или Windows-1251. Сохраните таблицу заново как "
                            "«CSV (разделители — точка с запятой)» или «CSV UTF-8»")});
        return result;
    }
    const QString text = DecodeCsvBytes(bytes, &result.encoding);
    // The delimiter is chosen on the decoded text and stored in the result, where the parser reads
    // it to split every row.
    result.delimiter = chooseDelimiter(text, subjects);
    GraduatesCsvParser(subjects, result).parse(text);
    return result;
}

CsvImport ReadGraduatesCsv(const QString& path, const QStringList& subjects) {
    return ParseGraduatesCsv(ReadWholeFile(path), subjects);
}

QVector<GraduateEntry> GraduateEntriesOf(const QVector<GraduateRecord>& graduates) {
    QVector<GraduateEntry> entries;
    entries.reserve(graduates.size());
    // Gives one entry per record, in the same order, with its shown name and record line built
    // from the record.
    for (const GraduateRecord& record : graduates)
        entries.append({DisplayName(record), FormatRecordLine(record)});
    return entries;
}
