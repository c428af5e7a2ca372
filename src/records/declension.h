#pragma once

#include <QString>

// Russian personal names put into the dative case, for the certificate's title page ("выдан
// Ладожскому Глебу Олеговичу"). The forms are a proposal for the clerk to check: they follow the
// usual rules for surnames, first names and patronymics, and leave a word as typed where the rules
// cannot tell its form. Capital letters, "ё" and hyphens stay as typed.

enum class Sex { Male, Female, Unknown };

struct DativeName {
    QString surname;
    QString firstName;
    QString patronymic;
    Sex sex = Sex::Unknown;  // the sex the forms were chosen for
};

// The sex told by the patronymic ("-ович", "-ична", "оглы", "кызы"...), else by the first name
// (its ending and a short list of names that end otherwise), else Unknown.
Sex SexOfName(const QString& firstName, const QString& patronymic);

// One part of the name in the dative. A surname whose dative differs between the sexes stays as
// typed when the sex is Unknown; so does a first name ending in "-ь". A patronymic declines by its
// own ending; a Turkic one with "оглы" or "кызы" never declines.
QString DativeSurname(const QString& surname, Sex sex);
QString DativeFirstName(const QString& firstName, Sex sex);
QString DativePatronymic(const QString& patronymic);

// All three parts in the dative, with the sex told by SexOfName. Blanks around each part are
// dropped and a run of blanks inside one becomes a single blank; an empty part stays empty.
DativeName DeclineToDative(const QString& surname, const QString& firstName,
                           const QString& patronymic);

// A whole name "Фамилия Имя Отчество" in the dative, the words joined by single blanks. One word is
// the surname, two are the surname and the first name; every word after the second belongs to the
// patronymic ("Алиев Рашид Мамед оглы").
QString DativeLine(const QString& fullName);

// The school's name as the clerk types it for the blank, in the accusative ("окончил(а) ...
// среднюю общеобразовательную школу № 7"), in the nominative with a capital first letter, for a
// heading ("Средняя общеобразовательная школа № 7"). Only the feminine forms differ between the
// two cases: an adjective's "-ую"/"-юю" becomes "-ая"/"-яя", a noun's "школу" and "-ию" become
// "школа" and "-ия" (each part of a hyphenated word alike); every other word stays as typed.
QString NominativeSchoolName(const QString& accusative);
