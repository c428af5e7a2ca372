#include "records/graduaterecord.h"

std::array<QString*, 12> GraduateRecord::personalFields() {
    return {&surnameNom, &firstNameNom, &patronymicNom, &surnameDat, &firstNameDat, &patronymicDat,
            &birthDay,   &birthMonth,   &birthYear,     &certCode,   &certSeries,   &certNumber};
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
    pieces.reserve(kRecordFixedPieces + record.grades.size());
    for (const QString* field : record.personalFields())
        pieces.append(*field);
    for (const QString& line : record.additionalInfo)
        pieces.append(line);
    for (const GradeEntry& grade : record.grades)
        pieces.append(grade.subject + QChar(kGradeSeparator) + grade.grade);
    return pieces.join(QChar(kPieceSeparator));
}

GraduateRecord ParseRecordLine(const QString& line) {
    const QStringList pieces = SplitText(line, kPieceSeparator);
    auto piece = [&](int i) { return i < pieces.size() ? pieces.at(i) : QString(); };
    GraduateRecord record;
    int i = 0;
    for (QString* field : record.personalFields())
        *field = piece(i++);
    for (QString& info : record.additionalInfo)
        info = piece(i++);
    for (; i < pieces.size(); ++i) {
        const QStringList parts = SplitText(pieces.at(i), kGradeSeparator);
        record.grades.append({parts.at(0), parts.size() > 1 ? parts.at(1) : QString()});
    }
    return record;
}

QString DisplayName(const GraduateRecord& record) {
    return record.surnameNom + u' ' + record.firstNameNom + u' ' + record.patronymicNom;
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
    return ParseRecordLine(entry.recordLine);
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
