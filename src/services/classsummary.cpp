/*
 * Builds the class summary in two passes over the parsed record lines. The first pass tallies each
 * subject's grades by bucket and marks the subjects in which more than half of the class has an
 * entry. The second pass, graduate by graduate, sorts each one into qualified or others, keeps a
 * single spoiling grade as a near miss, and appends what is missing. Each graduate's missing items
 * are appended together, which the text rendering relies on to print one line per graduate.
 */
#include "services/classsummary.h"

#include <QSet>

#include <algorithm>

#include "base/russianplural.h"
#include "print/printgeometry.h"
#include "records/graduaterecord.h"

namespace {

// The columns of the subject table: a bucket's short title, for the text and the page alike.
constexpr const char* kBucketTitles[kGradeBucketCount] = {"5", "4", "3", "иное", "нет"};

bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

// The subject list without repeats, in order: a subject listed twice is still one subject.
QStringList distinctSubjects(const QStringList& subjects) {
    QStringList list;
    QSet<QString> seen;
    for (const QString& s : subjects)
        if (!s.isEmpty() && !seen.contains(s)) {
            seen.insert(s);
            list << s;
        }
    return list;
}

// The value of "2" to "5" exactly as typed; 0 for any other text.
int gradeValue(const QString& grade) {
    // Only a single character counts: "5" gives 5, while "5 " or "45" gives 0 and so stays out of
    // the mean.
    return grade.size() == 1 && grade.at(0) >= u'2' && grade.at(0) <= u'5'
               ? grade.at(0).unicode() - u'0'
               : 0;
}

// The grade of the record's last entry for the subject; none when it has no entry.
std::optional<QString> gradeIn(const GraduateRecord& record, const QString& subject) {
    std::optional<QString> grade;
    // Later entries overwrite earlier ones, so Физика 4 followed by Физика 5 yields 5; an entry
    // with an empty grade yields an empty string, not none.
    for (const GradeEntry& g : record.grades)
        if (g.subject == subject)
            grade = g.grade;
    return grade;
}

// The first of `fields` that is empty in the record, if any.
std::optional<RecordField::Personal> firstBlank(
    const GraduateRecord& r, std::initializer_list<RecordField::Personal> fields) {
    const auto texts = r.personalFields();
    for (RecordField::Personal f : fields)
        if (blank(*texts[static_cast<std::size_t>(f)]))
            return f;
    return std::nullopt;
}

// Appends at most one item of each kind, in the order BirthDate, CertificateNumber, DativeName.
// The dative patronymic counts as missing only when the nominative one is filled and the dative
// surname and first name are both present.
void addPersonalGaps(const GraduateRecord& r, int graduate, QVector<MissingItem>& missing) {
    using P = RecordField::Personal;
    const auto add = [&](MissingField field, P at) {
        missing.append({graduate, field, {}, RecordField::personalField(at)});
    };
    // Only one BirthDate item is added however many date parts are blank.
    if (const auto day = firstBlank(r, {P::BirthDay, P::BirthMonth, P::BirthYear}))
        add(MissingField::BirthDate, *day);
    if (blank(r.certNumber))
        add(MissingField::CertificateNumber, P::CertNumber);
    // A graduate without a patronymic has none in the dative either.
    if (const auto name = firstBlank(r, {P::SurnameDat, P::FirstNameDat}))
        add(MissingField::DativeName, *name);
    else if (blank(r.patronymicDat) && !blank(r.patronymicNom))
        add(MissingField::DativeName, P::PatronymicDat);
}

QString graduateLine(const ClassSummary& s, int graduate) {
    // The index is 0-based but shown 1-based: index 0 prints as "1. " followed by the name.
    return QStringLiteral("%1. %2").arg(graduate + 1).arg(s.names.at(graduate));
}

}  // namespace

GradeBucket GradeBucketOf(const QString& grade) {
    if (grade == u"5")
        return GradeBucket::Five;
    if (grade == u"4")
        return GradeBucket::Four;
    if (grade == u"3")
        return GradeBucket::Three;
    // Only the exact texts match; "5 " falls to Other, while an all-blank grade is None.
    return blank(grade) ? GradeBucket::None : GradeBucket::Other;
}

bool GradeKeepsDistinction(const QString& grade) {
    if (grade == u"5")
        return true;
    if (blank(grade))
        return false;
    return std::none_of(grade.begin(), grade.end(), [](QChar c) { return c.isDigit(); });
}

ClassSummary SummariseClass(const QStringList& subjectList,
                            const QVector<GraduateEntry>& graduates) {
    ClassSummary s;
    const QStringList subjects = distinctSubjects(subjectList);
    for (const QString& subject : subjects)
        s.subjects.append({subject, {}, std::nullopt});

    // Every graduate's grade in every subject of the list; none where the record has no entry.
    QVector<GraduateRecord> records;
    // grades[g][k] is graduate g's grade in subjects[k]: none without an entry, otherwise a string
    // that may be blank; records keeps the parsed lines for the personal-field checks.
    QVector<QVector<std::optional<QString>>> grades;
    for (const GraduateEntry& row : graduates) {
        s.names << row.displayName;
        records << ParseRecordLine(row.recordLine);
        QVector<std::optional<QString>> own;
        for (const QString& subject : subjects)
            own << gradeIn(records.last(), subject);
        grades << own;
    }

    // The tallies, and which subjects most of the class has an entry in.
    QVector<bool> everybodys(subjects.size());
    for (int k = 0; k < subjects.size(); ++k) {
        SubjectTally& t = s.subjects[k];
        double sum = 0;
        int graded = 0, entries = 0;
        for (const auto& own : grades) {
            const std::optional<QString>& grade = own.at(k);
            // A graduate without an entry counts in None just like a blank grade, so each
            // subject's counts add up to the class size.
            ++t.counts[static_cast<int>(grade ? GradeBucketOf(*grade) : GradeBucket::None)];
            entries += grade ? 1 : 0;
            if (grade && gradeValue(*grade) > 0) {
                sum += gradeValue(*grade);
                ++graded;
            }
        }
        // Only grades "2" to "5" enter the mean: with 5, 4 and "зачтено" the mean is 4.5; with
        // none of them it stays empty.
        if (graded > 0)
            t.mean = sum / graded;
        // Strictly more than half: with 30 graduates a subject needs 16 entries; with no graduates
        // no subject qualifies.
        everybodys[k] = 2 * entries > grades.size();
    }

    for (int graduate = 0; graduate < grades.size(); ++graduate) {
        addPersonalGaps(records.at(graduate), graduate, s.missing);
        QVector<NearMiss> spoilers;
        QStringList gaps;
        bool anyGrade = false, anyFive = false;
        for (int k = 0; k < subjects.size(); ++k) {
            const std::optional<QString>& grade = grades.at(graduate).at(k);
            // A subject without an entry is not printed on the graduate's supplement; it is
            // named as a gap only when most of the class has a grade in it (a subject that
            // concerns only some graduates is left without one, as the subject panel says).
            if (!grade) {
                if (everybodys.at(k))
                    gaps << subjects.at(k);
                continue;
            }
            // An entry with a blank grade is a gap even in a subject few graduates have, and it
            // also spoils the distinction, since a blank grade does not keep it.
            if (blank(*grade))
                gaps << subjects.at(k);
            anyGrade = anyGrade || !blank(*grade);
            anyFive = anyFive || *grade == u"5";
            if (!GradeKeepsDistinction(*grade))
                spoilers.append({graduate, subjects.at(k), *grade});
        }

        // A graduate with only word grades such as "зачтено" has no spoiler but no "5" either, so
        // goes to others with no near miss.
        if (spoilers.isEmpty() && anyFive) {
            s.qualified << graduate;
        } else {
            s.others << graduate;
            // Exactly one spoiler makes a near miss; a graduate with 4 in Физика and 4 in Химия is
            // listed in neither near misses nor qualified.
            if (spoilers.size() == 1)
                s.nearMisses << spoilers.first();
        }
        // When subjects are listed but no grade is non-blank, one AllGrades item replaces the
        // per-subject gaps; an empty subject list never produces it.
        if (!subjects.isEmpty() && !anyGrade)
            s.missing.append({graduate, MissingField::AllGrades, {}, RecordField::grade()});
        else
            for (const QString& subject : gaps)
                s.missing.append(
                    {graduate, MissingField::Grade, subject, RecordField::grade(subject)});
    }
    return s;
}

QString MissingItemText(const MissingItem& item) {
    switch (item.field) {
        case MissingField::BirthDate:
            return QStringLiteral("дата рождения");
        case MissingField::CertificateNumber:
            return QStringLiteral("номер аттестата");
        case MissingField::DativeName:
            return QStringLiteral("имя в дательном падеже");
        case MissingField::Grade:
            return QStringLiteral("оценка: %1").arg(item.subject);
        case MissingField::AllGrades:
            return QStringLiteral("ни одной оценки");
    }
    return {};
}

QString NearMissText(const NearMiss& miss, GradeWordsMode mode) {
    const QString grade =
        blank(miss.grade) ? QStringLiteral("нет оценки") : GradeWithWords(miss.grade, mode);
    return QStringLiteral("%1: %2").arg(miss.subject, grade);
}

QString MeanText(const std::optional<double>& mean) {
    if (!mean)
        return QStringLiteral("—");
    // Two decimals with a comma: 14/3 prints as "4,67".
    return QString::number(*mean, 'f', 2).replace(u'.', u',');
}

QString SummaryTitle() {
    return QStringLiteral("Итоги класса");
}

QString SummaryClassLine(const SchoolSettings& settings, int graduateCount) {
    const QString count = GraduateCountText(graduateCount);
    // A blank graduation year drops the year part and leaves only the count.
    if (blank(settings.graduationYear))
        return count;
    return QStringLiteral("Выпуск %1 года, %2").arg(settings.graduationYear, count);
}

QStringList ClassSummaryText(const SchoolSettings& settings, const ClassSummary& s) {
    QStringList lines{SummaryTitle() + QStringLiteral(": ") +
                      SummaryClassLine(settings, s.names.size())};

    lines << QString()
          << QStringLiteral("Аттестат с отличием по итогам (все оценки «5»): %1")
                 .arg(s.qualified.size());
    for (int g : s.qualified)
        lines << QStringLiteral("  ") + graduateLine(s, g);
    lines << QString()
          << QStringLiteral("Не хватает одной оценки «5»: %1").arg(s.nearMisses.size());
    for (const NearMiss& miss : s.nearMisses)
        lines << QStringLiteral("  %1 — %2")
                     .arg(graduateLine(s, miss.graduate),
                          NearMissText(miss, settings.gradeWordsMode));

    // The subject table: the names left-aligned, the counts and the mean right-aligned.
    lines << QString() << QStringLiteral("Оценки по предметам:");
    // The name column is as wide as the longest subject and at least as wide as its title; each
    // count takes six characters and the mean nine.
    int nameWidth = QStringLiteral("Предмет").size();
    for (const SubjectTally& t : s.subjects)
        nameWidth = std::max(nameWidth, int(t.subject.size()));
    QString header = QStringLiteral("  ") + QStringLiteral("Предмет").leftJustified(nameWidth);
    for (const char* title : kBucketTitles)
        header += QString::fromUtf8(title).rightJustified(6);
    lines << header + QStringLiteral("  средний");
    for (const SubjectTally& t : s.subjects) {
        QString line = QStringLiteral("  ") + t.subject.leftJustified(nameWidth);
        for (int n : t.counts)
            line += QString::number(n).rightJustified(6);
        lines << line + MeanText(t.mean).rightJustified(9);
    }
    if (s.subjects.isEmpty())
        lines << QStringLiteral("  (список предметов пуст)");

    // What is missing: one line per graduate.
    QStringList gaps;
    // i advances only in the inner loop, which takes every consecutive item of one graduate, so
    // each graduate becomes one line joined by "; ".
    for (int i = 0; i < s.missing.size();) {
        const int g = s.missing.at(i).graduate;
        QStringList items;
        for (; i < s.missing.size() && s.missing.at(i).graduate == g; ++i)
            items << MissingItemText(s.missing.at(i));
        gaps << QStringLiteral("  %1 — %2")
                    .arg(graduateLine(s, g), items.join(QStringLiteral("; ")));
    }
    // The count is of graduates with something missing, not of missing items.
    lines << QString() << QStringLiteral("Не заполнено: %1").arg(gaps.size());
    return lines + gaps;
}
