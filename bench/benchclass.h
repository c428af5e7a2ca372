/*
 * Builds one made-up class for the benchmarks from fixed lists of surnames, first names,
 * patronymics and subjects, drawn by a small seeded generator. MakeClass sets fixed school
 * settings and a subject list, then calls MakeGraduate once per index with one shared Lcg and
 * keeps each record as its display name and formatted line. The lists are function-local statics
 * built on first use. Each graduate consumes draws from the shared state, so the class depends on
 * the order of the calls and on the number of grades.
 */
#pragma once

// A made-up class for the benchmarks: any number of graduates with ordinary Russian names (some
// with a hyphen, an apostrophe or "ё", several alike), birth dates, certificate numbers, a line of
// additional information and a grade for every subject of the list.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "project/projectfiles.h"
#include "records/graduaterecord.h"

namespace bench {

// Forty surnames, with hyphenated ones, one with an apostrophe, ones with ё and the near pair
// Петров/Петрова, so names repeat and nearly collide in a class of any size.
inline const QStringList& Surnames() {
    static const QStringList list = {
        "Иванов",     "Смирнова",         "Кузнецов",  "Попова",  "Васильев", "Петров-Водкин",
        "Соколова",   "Михайлов",         "Новикова",  "Фёдоров", "Морозова", "Волков",
        "Алексеева",  "Лебедев",          "Семёнова",  "Егоров",  "Павлова",  "Козлов",
        "Степанова",  "Николаев",         "Орлова",    "Андреев", "Макарова", "Никитин",
        "Захарова",   "Зайцев",           "Соловьёва", "Борисов", "Яковлева", "Григорьев",
        "Д'Артаньян", "Римский-Корсаков", "Ёлкина",    "Эрдман",  "Юдин",     "Щукина",
        "Ладожский",  "Белова",           "Петров",    "Петрова"};
    return list;
}

inline const QStringList& FirstNames() {
    static const QStringList list = {"Иван", "Анна",  "Алексей", "Мария", "Дмитрий", "Елена",
                                     "Пётр", "Ольга", "Глеб",    "Дарья", "Артём",   "Софья",
                                     "Лев",  "Вера",  "Никита",  "Юлия",  "Егор",    "Ксения"};
    return list;
}

inline const QStringList& Patronymics() {
    static const QStringList list = {"Иванович",  "Петровна",   "Сергеевич", "Олеговна",
                                     "Андреевич", "Ильинична",  "Ильич",     "Фёдоровна",
                                     "Олегович",  "Викторовна", "Юрьевич",   "Кузьминична"};
    return list;
}

inline const QStringList& Subjects() {
    static const QStringList list = {"Русский язык",
                                     "Литература",
                                     "Алгебра",
                                     "Геометрия",
                                     "Информатика и ИКТ",
                                     "История России",
                                     "Всеобщая история",
                                     "Обществознание",
                                     "География",
                                     "Биология",
                                     "Физика",
                                     "Химия",
                                     "Английский язык",
                                     "Немецкий язык",
                                     "Музыка",
                                     "Изобразительное искусство",
                                     "Технология",
                                     "Физическая культура",
                                     "ОБЖ",
                                     "Черчение",
                                     "Краеведение",
                                     "Астрономия",
                                     "Экология",
                                     "Право",
                                     "Экономика"};
    return list;
}

// A small fixed generator, so that every run and every build sees the same class.
struct Lcg {
    // There is no constructor, so the state must be set by aggregate initialisation, as MakeClass
    // does with Lcg{19u}.
    std::uint32_t state;
    int next(int bound) {
        state = state * 1664525u + 1013904223u;
        // The low 8 bits are dropped before the modulo, and bound must be positive. From state 19
        // the first step gives 1045530198, shifted 4084102, and 4084102 % 40 = 22, so the first
        // surname of every MakeClass is Макарова.
        return int((state >> 8) % std::uint32_t(bound));
    }
};

inline GraduateRecord MakeGraduate(int i, int grades, Lcg& random) {
    static const char* const months[] = {"января",   "февраля", "марта",  "апреля",
                                         "мая",      "июня",    "июля",   "августа",
                                         "сентября", "октября", "ноября", "декабря"};
    static const char* const gradeTexts[] = {"5", "4", "3", "зачтено", "отлично", "хорошо"};
    GraduateRecord r;
    // Each graduate draws in a fixed order: surname, first name, patronymic, day, month, year,
    // then one draw per grade, which makes 6 + grades draws in all.
    r.surnameNom = Surnames().at(random.next(Surnames().size()));
    r.firstNameNom = FirstNames().at(random.next(FirstNames().size()));
    r.patronymicNom = Patronymics().at(random.next(Patronymics().size()));
    // Each dative is the nominative with у appended, e.g. Иван → Ивану but Анна → Аннау; no
    // declension is done.
    r.surnameDat = r.surnameNom + u'у';
    r.firstNameDat = r.firstNameNom + u'у';
    r.patronymicDat = r.patronymicNom + u'у';
    // Days run 1 to 28 and are padded to two digits, so every day exists in every month; a draw of
    // 4 gives "05".
    r.birthDay = QStringLiteral("%1").arg(1 + random.next(28), 2, 10, QLatin1Char('0'));
    r.birthMonth = QString::fromUtf8(months[random.next(12)]);
    r.birthYear = QString::number(1993 + random.next(3));
    r.certCode = QStringLiteral("37");
    r.certSeries = QStringLiteral("БС");
    // This takes no draw: index 0 gives "0000001", so numbers are unique within a class.
    r.certNumber = QStringLiteral("%1").arg(i + 1, 7, 10, QLatin1Char('0'));
    r.additionalInfo[0] = QStringLiteral("Профильное обучение по физике и математике");
    // Every seventh graduate, counting from index 0, gets a second line with quotes and a
    // semicolon.
    if (i % 7 == 0)
        r.additionalInfo[1] =
            QStringLiteral("Курс по выбору \"Черчение; начертательная геометрия\"");
    // Subjects wrap past the list's 25 entries, so a subject then repeats, while the subject list
    // of MakeClass stops at 25 lines.
    for (int s = 0; s < grades; ++s)
        r.grades.append(
            {Subjects().at(s % Subjects().size()), QString::fromUtf8(gradeTexts[random.next(6)])});
    return r;
}

// A whole class: settings, a subject list of `grades` subjects and the graduates.
inline ProjectData MakeClass(int graduates, int grades) {
    ProjectData data;
    data.subjectsText = Subjects().mid(0, grades).join(u'\n');
    data.settings.graduationYear = QStringLiteral("2011");
    data.settings.institutionLine1 = QStringLiteral("муниципальное общеобразовательное учреждение");
    data.settings.institutionLine2 = QStringLiteral("\"Средняя общеобразовательная школа № 7\"");
    data.settings.institutionLine3 = QStringLiteral("г. Тарвинска");
    data.settings.issueDay = QStringLiteral("25");
    data.settings.issueMonth = QStringLiteral("июня");
    data.settings.issueYear = QStringLiteral("11");
    data.settings.directorName = QStringLiteral("И.И. Ладогин");
    data.graduates.reserve(graduates);
    // Each call starts a fresh generator, so two calls with equal arguments build equal classes.
    // Changing `grades` changes the draws of every later graduate and so their names.
    Lcg random{19u};
    for (int i = 0; i < graduates; ++i) {
        const GraduateRecord r = MakeGraduate(i, grades, random);
        data.graduates.append({DisplayName(r), FormatRecordLine(r)});
    }
    return data;
}

}  // namespace bench
