#include "records/graduaterecord.h"

std::array<QString*, 12> GraduateRecord::personalFields() {
    return {&SurnameNom, &FirstNameNom, &PatronymicNom, &SurnameDat, &FirstNameDat, &PatronymicDat,
            &BirthDay,   &BirthMonth,   &BirthYear,     &CertCode,   &CertSeries,   &CertNumber};
}

std::array<const QString*, 12> GraduateRecord::personalFields() const {
    auto fields = const_cast<GraduateRecord*>(this)->personalFields();
    std::array<const QString*, 12> out;
    std::copy(fields.begin(), fields.end(), out.begin());
    return out;
}

QStringList SplitText(const QString& text, QChar delimiter) {
    return text.split(delimiter, Qt::KeepEmptyParts);
}

QString FormatRecordLine(const GraduateRecord& record) {
    QStringList pieces;
    pieces.reserve(kRecordFixedPieces + record.Grades.size());
    for (const QString* field : record.personalFields())
        pieces.append(*field);
    for (const QString& line : record.AdditionalInfo)
        pieces.append(line);
    for (const GradeEntry& grade : record.Grades)
        pieces.append(grade.Subject + QChar(kGradeSeparator) + grade.Grade);
    return pieces.join(QChar(kPieceSeparator));
}

GraduateRecord ParseRecordLine(const QString& line) {
    const QStringList pieces = SplitText(line, kPieceSeparator);
    auto piece = [&](int i) { return i < pieces.size() ? pieces.at(i) : QString(); };
    GraduateRecord record;
    int i = 0;
    for (QString* field : record.personalFields())
        *field = piece(i++);
    for (QString& info : record.AdditionalInfo)
        info = piece(i++);
    for (; i < pieces.size(); ++i) {
        const QStringList parts = SplitText(pieces.at(i), kGradeSeparator);
        record.Grades.append({parts.at(0), parts.size() > 1 ? parts.at(1) : QString()});
    }
    return record;
}

QString DisplayName(const GraduateRecord& record) {
    return record.SurnameNom + u' ' + record.FirstNameNom + u' ' + record.PatronymicNom;
}

QString DisplayNameOfLine(const QString& line) {
    // Only the first three pieces matter; a short line gives empty missing pieces.
    QStringView rest(line);
    QString name;
    for (int i = 0; i < 3; ++i) {
        const qsizetype bar = rest.indexOf(QChar(kPieceSeparator));
        if (i > 0)
            name += u' ';
        name += bar < 0 ? rest : rest.left(bar);
        rest = bar < 0 ? QStringView() : rest.mid(bar + 1);
    }
    return name;
}

QChar UnstorableChar(const QString& text, bool subjectOrGrade) {
    if (text.contains(QChar(kPieceSeparator)))
        return QChar(kPieceSeparator);
    if (subjectOrGrade && text.contains(QChar(kGradeSeparator)))
        return QChar(kGradeSeparator);
    return QChar();
}

GraduateEntry GraduateEntryOf(const GraduateRecord& record) {
    return {DisplayName(record), FormatRecordLine(record)};
}

GraduateRecord GraduateRecordOf(const GraduateEntry& entry) {
    return ParseRecordLine(entry.RecordLine);
}

RecordLineView SplitRecordLine(QStringView line) {
    RecordLineView view;
    QStringView rest = line;
    for (int i = 0; i < kRecordFixedPieces; ++i) {
        const qsizetype bar = rest.indexOf(QChar(kPieceSeparator));
        view.pieces[i] = bar < 0 ? rest : rest.left(bar);
        if (bar < 0)
            return view;
        rest = rest.mid(bar + 1);
        view.hasGrades = i == kRecordFixedPieces - 1;
    }
    view.grades = rest;
    return view;
}
