/*
 * Tests the graduates CSV import. ParseGraduatesCsv turns raw file bytes into graduate records: it
 * detects the encoding and the delimiter, maps header cells to personal fields and to the given
 * subjects, and lists every problem by line and column. Accepted cases compare the produced record
 * lines with lines built through FormatRecordLine. Rejected cases compare the exact Russian
 * messages. ImportCsvIntoProject is then run against a class written into a temporary folder: a
 * rejected file must leave every project file byte-for-byte as it was, and an accepted file
 * appends its graduates after the saved ones.
 */
#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "base/apperror.h"
#include "base/textfile.h"
#include "project/projectfiles.h"
#include "services/csvimport.h"
#include "services/csvimportcommand.h"
#include "support/errors.h"
#include "support/samples.h"

// Registering CsvEncoding lets it serve as a QTest data column and be read back with QFETCH in
// accepted().
Q_DECLARE_METATYPE(CsvEncoding)

namespace {

// The subject list passed to every parse. Header cells matching one of these names become grade
// columns, even in another case, as the "алгебра" header shows. Cells that match neither a subject
// nor a personal field are reported as ignored.
const QStringList kSubjects = {"Алгебра", "Физика", "Русский язык"};

// How a fixture's text becomes the file's bytes.
enum class Bytes { Utf8, Utf8Mark, Windows1251 };

// The fixture's lines, written with CR LF, in the file's encoding.
QByteArray csv(const QStringList& lines, Bytes bytes = Bytes::Utf8) {
    // The last line also gets its CR LF, as a spreadsheet writes it. The LF-only case in
    // accepted_data builds its bytes directly instead.
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (bytes == Bytes::Windows1251)
        return QStringEncoder("windows-1251").encode(text);
    const QByteArray utf8 = text.toUtf8();
    // Utf8Mark puts the three-byte UTF-8 byte-order mark before the text, so the parser has to
    // skip it before it reads the header.
    return bytes == Bytes::Utf8Mark ? QByteArray("\xEF\xBB\xBF") + utf8 : utf8;
}

// The same table with another delimiter in place of every ";".
QStringList delimited(QStringList lines, QChar delimiter) {
    // Every ';' is replaced, including any inside a cell, so this is only applied to kTable, whose
    // cells hold none.
    for (QString& line : lines)
        line.replace(u';', delimiter);
    return lines;
}

// A record line: the twelve personal fields, no additional information, then the grades.
QString line(const QStringList& personal, const QStringList& grades = {}) {
    // This test expects the personal fields in this order: surname, first name, patronymic, the
    // three dative forms, birth day, month name, year, then certificate code, series and number.
    // Entries past personal.size() keep the record's own values.
    GraduateRecord r;
    const auto fields = r.personalFields();
    for (int i = 0; i < personal.size(); ++i)
        *fields[i] = personal.at(i);
    for (const QString& grade : grades)
        r.grades.append({grade.section(u'#', 0, 0), grade.section(u'#', 1)});
    return FormatRecordLine(r);
}

// The same table in each accepted encoding and delimiter. Smirnova's empty Алгебра cell must
// produce no grade at all, not an empty one.
const QStringList kTable = {
    "Фамилия;Имя;Отчество;Дата рождения;Алгебра;Физика",
    "Иванов;Пётр;Сергеевич;01.03.2005;5;4",
    "Смирнова;Анна;Игоревна;15.12.2004;;3",
};

// The record lines kTable must import to. The import derives the dative forms itself ("Иванову",
// "Петру", "Сергеевичу"), and it turns "01.03.2005" into day "01", month "марта", year "2005".
// Smirnova gets only her Физика grade.
QStringList tableLines() {
    return {
        line({"Иванов", "Пётр", "Сергеевич", "Иванову", "Петру", "Сергеевичу", "01", "марта",
              "2005"},
             {"Алгебра#5", "Физика#4"}),
        line({"Смирнова", "Анна", "Игоревна", "Смирновой", "Анне", "Игоревне", "15", "декабря",
              "2004"},
             {"Физика#3"}),
    };
}

QStringList recordLines(const CsvImport& import) {
    QStringList lines;
    // GraduateEntriesOf is used here so the comparison is made on the record lines exactly as they
    // would be stored.
    for (const GraduateEntry& entry : GraduateEntriesOf(import.graduates))
        lines << entry.recordLine;
    return lines;
}

// A saved class with one graduate and the subject list above.
ProjectData savedClass() {
    ProjectData data;
    data.settings.graduationYear = QStringLiteral("2025");
    data.settings.institutionLine1 = QStringLiteral("МБОУ «Школа № 5»");
    data.subjectsText = kSubjects.join(u'\n');
    // The saved graduate has an empty patronymic. Later checks expect him to stay first, ahead of
    // every imported row.
    data.graduates = {samples::entry(
        samples::graduate({QStringLiteral("Абрамов"), QStringLiteral("Олег"), QString()}))};
    return data;
}

QByteArray projectBytes(const QString& projectPath) {
    QByteArray all;
    // The suffixes name the project path's companion files. Reading all four with a separator
    // between them lets one QCOMPARE catch a change in any file, including bytes moved from one
    // file to another.
    for (const char* suffix : {"", "m", "s", "b"})
        all += ReadWholeFile(projectPath + QLatin1String(suffix)) + "\n--\n";
    return all;
}

}  // namespace

class TestCsvImport : public QObject {
    Q_OBJECT
  private slots:
    void accepted_data();
    void accepted();
    void rejected_data();
    void rejected();
    void journalExportsGiveIdenticalProjects();
    void appendsToTheSavedClass();
};

void TestCsvImport::accepted_data() {
    // The columns are: the raw bytes, the encoding and delimiter the parser must detect, the
    // expected record lines, and the names of ignored header cells in header order.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<CsvEncoding>("encoding");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("ignored");

    const auto utf8 = CsvEncoding::Utf8;
    const auto cp1251 = CsvEncoding::Windows1251;
    // The same table in different encodings and delimiters must always yield tableLines(), so
    // detection must not leak into the records.
    QTest::newRow("UTF-8, semicolons")
        << csv(kTable) << utf8 << ";" << tableLines() << QStringList();
    QTest::newRow("UTF-8 with byte-order mark")
        << csv(kTable, Bytes::Utf8Mark) << utf8 << ";" << tableLines() << QStringList();
    QTest::newRow("Windows-1251, semicolons")
        << csv(kTable, Bytes::Windows1251) << cp1251 << ";" << tableLines() << QStringList();
    QTest::newRow("UTF-8, commas")
        << csv(delimited(kTable, u',')) << utf8 << "," << tableLines() << QStringList();
    QTest::newRow("Windows-1251, tabs") << csv(delimited(kTable, u'\t'), Bytes::Windows1251)
                                        << cp1251 << "\t" << tableLines() << QStringList();
    // The lines are joined with '\n' and have no final break, so the last row ends at the end of
    // the file.
    QTest::newRow("LF line ends, no final line break")
        << kTable.join(u'\n').toUtf8() << utf8 << ";" << tableLines() << QStringList();

    // Every cell is quoted, and the empty Алгебра cell is written as "". It must still count as no
    // grade.
    QTest::newRow("every cell quoted")
        << csv({"\"Фамилия\",\"Имя\",\"Отчество\",\"Дата рождения\",\"Алгебра\",\"Физика\"",
                "\"Иванов\",\"Пётр\",\"Сергеевич\",\"01.03.2005\",\"5\",\"4\"",
                "\"Смирнова\",\"Анна\",\"Игоревна\",\"15.12.2004\",\"\",\"3\""})
        << utf8 << "," << tableLines() << QStringList();

    // The comma inside the quoted header would make a seventh column if commas were counted.
    QTest::newRow(
        "reordered, unknown and oddly written columns; quotes, delimiters and line "
        "breaks inside an ignored cell")
        << csv({"Класс,  дата РОЖДЕНИЯ ,Физика, имя,ФАМИЛИЯ,Отчество,алгебра,\"Примечание, "
                "\"\"важное\"\"\"",
                "9а,01.03.2005,4,Пётр,Иванов,Сергеевич,5,\"перевёлся; из \"\"Гимназии\"\",",
                "вторая строка\"", "9а,15.12.2004,3,Анна,Смирнова,Игоревна,,"})
        << utf8 << "," << tableLines() << QStringList{"Класс", "Примечание, \"важное\""};

    // The trailing ';' makes a seventh header cell with no name, which is reported as "столбец 7".
    // The rows made only of delimiters and the empty line produce no graduate. Cells like " Иванов
    // " are trimmed.
    QTest::newRow("blank rows and trailing delimiters skipped; blanks around cells dropped")
        << csv({"Фамилия;Имя;Отчество;Дата рождения;Алгебра;Физика;", ";;;;;;",
                " Иванов ; Пётр;Сергеевич ;01.03.2005; 5 ;4;", "", ";;;;;;",
                "Смирнова;Анна;Игоревна;15.12.2004;;3;"})
        << utf8 << ";" << tableLines() << QStringList{"столбец 7"};

    // Given dative forms are used as written. "1.6.2005" becomes "01", "июня", "2005". Код, Серия
    // and Номер fill the certificate fields. For Ли, whose date and dative cells are empty, the
    // date stays empty and the dative forms "Ли" and "Марии" are derived. An empty patronymic
    // leaves its dative form empty.
    QTest::newRow("dative forms and certificate given; short date; empty date and patronymic")
        << csv({"Фамилия;Имя;Отчество;Дата рождения;Фамилия (дат. п.);Имя (ДАТ. П.);Код;Серия;"
                "Номер;Русский язык",
                "Цой;Виктор;;1.6.2005;Цою;Виктору;37;БА;0001234;5", "Ли;Мария;;;;;;;;"})
        << utf8 << ";"
        << QStringList{line({"Цой", "Виктор", "", "Цою", "Виктору", "", "01", "июня", "2005", "37",
                             "БА", "0001234"},
                            {"Русский язык#5"}),
                       line({"Ли", "Мария", "", "Ли", "Марии"})}
        << QStringList();
}

void TestCsvImport::accepted() {
    QFETCH(QByteArray, file);
    QFETCH(CsvEncoding, encoding);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, ignored);

    // The same subject list is used for every case, so the ignored columns depend only on the
    // file's header.
    const CsvImport import = ParseGraduatesCsv(file, kSubjects);
    // This is checked first. On failure, the test stops on the parser's own messages rather than
    // on a mismatch of record lines.
    QCOMPARE(import.problemMessages(), QStringList());
    QCOMPARE(import.encoding, encoding);
    // The detected delimiter is wrapped in a QString so it can be compared with the text column.
    QCOMPARE(QString(import.delimiter), delimiter);
    QCOMPARE(recordLines(import), lines);
    QCOMPARE(import.ignoredColumns, ignored);
}

void TestCsvImport::rejected_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("problems");

    const QString header = QStringLiteral("Фамилия;Имя;Отчество;Дата рождения;Алгебра");
    auto rows = [&](const QStringList& body, Bytes bytes = Bytes::Utf8) {
        return csv(QStringList{header} + body, bytes);
    };
    // The surname " " is empty once trimmed, so only row 3 is reported. Row 2 is valid and
    // produces no message.
    QTest::newRow("no surname") << rows({"Иванов;Пётр;Сергеевич;01.03.2005;5",
                                         " ;Анна;Игоревна;15.12.2004;"})
                                << QStringList{"Строка 3, столбец «Фамилия»: фамилия не указана."};
    QTest::newRow("no first name") << rows({"Иванов;;Сергеевич;01.03.2005;5"})
                                   << QStringList{"Строка 2, столбец «Имя»: имя не указано."};
    // "31.02.2005" has the right shape but names no real day. The ISO form is refused too. Each
    // bad row gets its own message.
    QTest::newRow("not a date")
        << rows({"Иванов;Пётр;Сергеевич;31.02.2005;5", "Смирнова;Анна;Игоревна;2004-12-15;"})
        << QStringList{
               "Строка 2, столбец «Дата рождения»: «31.02.2005» — не дата; нужна дата "
               "вида ДД.ММ.ГГГГ, например 01.03.2005.",
               "Строка 3, столбец «Дата рождения»: «2004-12-15» — не дата; нужна дата "
               "вида ДД.ММ.ГГГГ, например 01.03.2005."};
    // '#' is the character line() splits subject from grade at, and the parser refuses it inside a
    // grade cell.
    QTest::newRow("grade the record cannot hold")
        << rows({"Иванов;Пётр;Сергеевич;01.03.2005;5#4"})
        << QStringList{"Строка 2, столбец «Алгебра»: символ «#» нельзя сохранить в оценке."};
    QTest::newRow("field separator in a name")
        << rows({"Иванов|Петров;Пётр;Сергеевич;01.03.2005;5"})
        << QStringList{
               "Строка 2, столбец «Фамилия»: символ «|» нельзя сохранить в данных "
               "выпускника."};
    // A quoted line break is accepted in an ignored cell (see accepted_data) but refused inside a
    // name.
    QTest::newRow("line break inside a name")
        << rows({"\"Иванов\nПетров\";Пётр;Сергеевич;01.03.2005;5"})
        << QStringList{
               "Строка 2, столбец «Фамилия»: перенос строки внутри ячейки нельзя "
               "сохранить в данных выпускника."};
    // The file is UTF-8, yet its text is still checked against Windows-1251. Each character that
    // encoding cannot hold is reported with its code point, and both problems in row 3 are listed.
    QTest::newRow("text Windows-1251 cannot hold")
        << rows({"Иванов;Пётр;Сергеевич;01.03.2005;5", "Chloë;Анна;Игоревна;15.12.2004;😀"})
        << QStringList{
               "Строка 3, столбец «Фамилия»: символ «ë» (U+00EB) нельзя записать в "
               "кодировке Windows-1251.",
               "Строка 3, столбец «Алгебра»: символ «😀» (U+1F600) нельзя записать в "
               "кодировке Windows-1251."};
    // "РЎ" in Windows-1251 is the UTF-8 of "С": saved, the surname would read back as "С".
    QTest::newRow("text that would read back as other letters")
        << rows({"РЎ;Пётр;Сергеевич;01.03.2005;5"})
        << QStringList{
               "Строка 2, столбец «Фамилия»: текст в кодировке Windows-1251 записывается теми "
               "же байтами, что другой текст в кодировке UTF-8, и прочитался бы неверно."};
    QTest::newRow("every problem of every row, lines counted across a quoted line break")
        << csv({"Фамилия;Имя;Отчество;Дата рождения;Примечание", ";;Сергеевич;1.13.2005;\"а", "б\"",
                "Смирнова;;Игоревна;15.12.2004;"})
        << QStringList{"Строка 2, столбец «Фамилия»: фамилия не указана.",
                       "Строка 2, столбец «Имя»: имя не указано.",
                       "Строка 2, столбец «Дата рождения»: «1.13.2005» — не дата; нужна дата вида "
                       "ДД.ММ.ГГГГ, например 01.03.2005.",
                       "Строка 4, столбец «Имя»: имя не указано."};
    // Cell counts are compared with the header. Too many cells and too few are both refused. The
    // short row names its first missing column, here the fourth, «Дата рождения».
    QTest::newRow("more cells than the header names")
        << rows({"Иванов;Пётр;Сергеевич;01.03.2005;5;лишнее"})
        << QStringList{
               "Строка 2: ячеек больше, чем столбцов в заголовке (6 вместо 5); проверьте "
               "разделители и кавычки."};
    QTest::newRow("fewer cells than the header names")
        << rows({"Иванов;Пётр;Сергеевич;01.03.2005;5", "Смирнова;Анна;Игоревна"})
        << QStringList{
               "Строка 3: ячеек меньше, чем столбцов в заголовке (3 вместо 5): нет ячейки "
               "столбца «Дата рождения»; проверьте разделители и кавычки."};
    const QString utf16 = header + QStringLiteral("\r\nИванов;Пётр;Сергеевич;01.03.2005;5\r\n");
    // The string's UTF-16 code units are copied as raw bytes, two per unit, with no byte-order
    // mark.
    const QByteArray littleEndian(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
    const QString utf16Refusal = QStringLiteral(
        "Файл записан в кодировке UTF-16, а программа читает таблицы в кодировке UTF-8 или "
        "Windows-1251. Сохраните таблицу заново как «CSV (разделители — точка с запятой)» или "
        "«CSV UTF-8».");
    // With or without the two-byte mark, UTF-16 text is recognised and refused with the same
    // single message.
    QTest::newRow("UTF-16 with its mark")
        << QByteArray("\xFF\xFE") + littleEndian << QStringList{utf16Refusal};
    QTest::newRow("UTF-16 without a mark") << littleEndian << QStringList{utf16Refusal};
    // An unclosed quote is reported at the line where it opens, not at the end of the file.
    QTest::newRow("quote never closed")
        << rows({"Иванов;Пётр;Сергеевич;01.03.2005;\"5"})
        << QStringList{"Строка 2: кавычка, открытая в этой строке, не закрыта до конца файла."};
    // Each missing required column gets its own line-1 message, in the order the record needs
    // them. This case also uses Windows-1251.
    QTest::newRow("required columns missing")
        << csv({"Фамилия;Имя;Алгебра", "Иванов;Пётр;5"}, Bytes::Windows1251)
        << QStringList{"Строка 1: нет столбца «Отчество».",
                       "Строка 1: нет столбца «Дата рождения»."};
    // Header names are compared regardless of case. The message names the later cell and gives the
    // earlier column's 1-based number, 5.
    QTest::newRow("column named twice")
        << csv({"Фамилия;Имя;Отчество;Дата рождения;Алгебра;алгебра",
                "Иванов;Пётр;Сергеевич;01.03.2005;5;4"})
        << QStringList{"Строка 1, столбец «алгебра»: столбец назван так же, как столбец 5."};
    // A row made only of delimiters counts as blank, so the file has a header but no graduate.
    QTest::newRow("header only") << rows({";;;;"})
                                 << QStringList{"В файле нет ни одной строки с выпускником."};
    QTest::newRow("empty file") << QByteArray()
                                << QStringList{"Файл пуст: в нём нет строки заголовка."};
}

void TestCsvImport::rejected() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, problems);

    // A rejected parse must carry no graduates, not just a partial list.
    const CsvImport import = ParseGraduatesCsv(file, kSubjects);
    QCOMPARE(import.problemMessages(), problems);
    QVERIFY(import.graduates.isEmpty());

    // Into a class saved on disk: every problem listed, and no file of the class touched.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    const QString csvPath = dir.filePath(QStringLiteral("класс.csv"));
    WriteProject(project, savedClass());
    // The CSV is put beside the project, so the folder holds the four project files plus this one.
    WriteFileAtomically(csvPath, file);
    const QByteArray before = projectBytes(project);
    const CsvImport saved = ImportCsvIntoProject(csvPath, project);
    QCOMPARE(saved.problemMessages(), problems);
    QVERIFY(saved.graduates.isEmpty());
    // The import must not write even a partial change into any of the four files.
    QCOMPARE(projectBytes(project), before);
    // Five entries are the four project files and the CSV. Finding no extra file means nothing
    // temporary was left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 5);
}

void TestCsvImport::journalExportsGiveIdenticalProjects() {
    // A journal's export of 30 graduates: quotes where a spreadsheet puts them, a header in
    // its own words and order.
    QStringList table = {
        "№,Фамилия,Имя,Отчество,Дата рождения,Русский язык,Алгебра,Физика,"
        "\"Классный руководитель, телефон\""};
    // Surnames repeat every 10 rows and first names every 3. They repeat together only every 30
    // rows, so all 30 full names differ.
    const QStringList surnames = {"Иванов",   "Петров",  "Сидоров",  "Кузнецов", "Попов",
                                  "Васильев", "Соколов", "Михайлов", "Новиков",  "Фёдоров"};
    const QStringList names = {"Пётр", "Илья", "Игорь"};
    for (int i = 0; i < 30; ++i) {
        // Rows 10 to 29 get "-Белый", so the last row, i = 29, is surnames[9] "Фёдоров" plus the
        // suffix, with names[2] "Игорь".
        const QString surname = surnames.at(i % 10) + (i >= 10 ? QStringLiteral("-Белый") : "");
        // Day i % 28 + 1 stays between 01 and 28, so every date exists. Русский язык takes 3 to 5,
        // Алгебра 5 or 4, and Физика stays empty.
        table << QStringLiteral("%1,%2,%3,%4,%5.%6.2007,%7,%8,,\"Ёлкина Е. Е., 8 (900) 000-00-%9\"")
                     .arg(i + 1)
                     .arg(surname, names.at(i % 3), QStringLiteral("Сергеевич"))
                     .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                     .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                     .arg(3 + i % 3)
                     .arg(5 - i % 2)
                     .arg(i, 2, 10, QLatin1Char('0'));
    }
    QStringList semicolons;
    // The same table is built with semicolons, to be written as Windows-1251.
    for (QString row : table) {
        // The comma inside quotes stays: only the delimiters change.
        QStringList parts = row.split(u'"');
        // After splitting on '"', even-indexed parts lie outside quotes, so only their commas
        // become ';'. This relies on the fixtures holding no doubled quotes.
        for (int k = 0; k < parts.size(); k += 2)
            parts[k].replace(u',', u';');
        semicolons << parts.join(u'"');
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QList<std::pair<QString, QByteArray>> exports = {
        {QStringLiteral("utf8"), csv(table, Bytes::Utf8)},
        {QStringLiteral("cp1251"), csv(semicolons, Bytes::Windows1251)},
    };
    QByteArray first;
    // Each export gets its own folder with a fresh copy of the saved class, so both imports start
    // from identical files.
    for (const auto& [name, bytes] : exports) {
        QVERIFY(QDir(dir.path()).mkdir(name));
        const QString project = dir.filePath(name + QStringLiteral("/9а.blv"));
        const QString csvPath = dir.filePath(name + QStringLiteral("/журнал.csv"));
        WriteProject(project, savedClass());
        WriteFileAtomically(csvPath, bytes);
        const CsvImport import = ImportCsvIntoProject(csvPath, project);
        QVERIFY(import.ok());
        QCOMPARE(import.graduates.size(), 30);
        // The Физика column is present with empty cells, so it is not ignored. Only "№" and the
        // quoted header with its comma are.
        QCOMPARE(import.ignoredColumns, QStringList({"№", "Классный руководитель, телефон"}));
        const QByteArray files = projectBytes(project);
        // The first export's files are kept, and the second must produce the same bytes whatever
        // its encoding and delimiter.
        if (first.isEmpty())
            first = files;
        else
            QCOMPARE(files, first);
    }
    ProjectData read;
    ReadProject(dir.filePath(QStringLiteral("cp1251/9а.blv")), read);
    // 31 graduates: the one saved graduate plus the 30 imported. Index 30 is the last row, i = 29.
    QCOMPARE(read.graduates.size(), 31);
    QCOMPARE(read.graduates.at(30).displayName, QStringLiteral("Фёдоров-Белый Игорь Сергеевич"));
}

void TestCsvImport::appendsToTheSavedClass() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString project = dir.filePath(QStringLiteral("9а.blv"));
    const QString csvPath = dir.filePath(QStringLiteral("класс.csv"));
    const ProjectData before = savedClass();
    WriteProject(project, before);
    // The CSV is written in Windows-1251, so the appended lines must match the UTF-8 expectations
    // in tableLines().
    WriteFileAtomically(csvPath, csv(kTable, Bytes::Windows1251));
    const CsvImport import = ImportCsvIntoProject(csvPath, project);
    QVERIFY(import.ok());
    QCOMPARE(import.graduates.size(), 2);
    QCOMPARE(import.ignoredColumns, QStringList());

    ProjectData after;
    ReadProject(project, after);
    // Appending must leave the class settings and subject text untouched.
    QCOMPARE(after.settings, before.settings);
    QCOMPARE(after.subjectsText, before.subjectsText);
    QStringList lines;
    for (const GraduateEntry& entry : after.graduates)
        lines << entry.recordLine;
    // The saved graduate stays first, and the imported ones follow in file order.
    QCOMPARE(lines, QStringList{before.graduates.first().recordLine} + tableLines());
    QCOMPARE(after.graduates.at(1).displayName, QStringLiteral("Иванов Пётр Сергеевич"));

    // A file that cannot be read is an error like any other, and changes nothing.
    const QByteArray saved = projectBytes(project);
    // The file does not exist. The error message must name it, and the project bytes must stay as
    // they were.
    const QString message =
        errorOf([&] { ImportCsvIntoProject(dir.filePath(QStringLiteral("нет.csv")), project); });
    QVERIFY2(message.contains(QStringLiteral("нет.csv")), qPrintable(message));
    QCOMPARE(projectBytes(project), saved);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestCsvImport)
#include "test_csvimport.moc"
