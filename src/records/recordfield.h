#pragma once

#include <QString>

// A place in a graduate's record that the clerk can be taken to, to fill it in or put it right:
// one of the twelve personal fields, the 17 lines of additional information, or the grade of one
// subject. The graduate editor opens at such a place (its focus there, the field marked); the
// check before printing and the class summary name the place of what they found.
struct RecordField {
    // The twelve personal fields, in the order of the record line (GraduateRecord::personalFields).
    enum class Personal {
        SurnameNom,
        FirstNameNom,
        PatronymicNom,
        SurnameDat,
        FirstNameDat,
        PatronymicDat,
        BirthDay,
        BirthMonth,
        BirthYear,
        CertCode,
        CertSeries,
        CertNumber,
    };
    enum class Kind { Personal, AdditionalInfo, Grade };

    Kind kind = Kind::Personal;
    Personal personal = Personal::SurnameNom;  // for Kind::Personal
    QString subject;  // for Kind::Grade: the subject; empty for the first grade of the list

    static RecordField personalField(Personal field) { return {Kind::Personal, field, {}}; }
    static RecordField additionalInfo() { return {Kind::AdditionalInfo, Personal::SurnameNom, {}}; }
    static RecordField grade(const QString& subject = {}) {
        return {Kind::Grade, Personal::SurnameNom, subject};
    }

    bool operator==(const RecordField& o) const {
        return kind == o.kind && (kind != Kind::Personal || personal == o.personal) &&
               (kind != Kind::Grade || subject == o.subject);
    }
    bool operator!=(const RecordField& o) const { return !(*this == o); }
};
