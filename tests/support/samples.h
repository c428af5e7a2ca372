#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "project/projectfiles.h"
#include "records/graduaterecord.h"

// The sample graduates, schools and classes the tests share.
namespace samples {

// Ладожский Глеб Олегович, the graduate of the editor's hints: both cases of his name, born
// 02 марта 1994, certificate 37 БС 0000011, grades 5 in Алгебра and 4 in История, no additional
// information.
GraduateRecord ladozhsky();

// His twelve personal fields as the clerk types them into the editor, in line order.
QStringList ladozhskyFields();

// His record line as the graduates file holds it: 17 empty lines of additional information, so
// 18 separators between the certificate number and the first grade.
QString ladozhskyLine();

// Иванов Пётр Сергеевич: both cases of his name, born 01 марта 1995, certificate 37 БС 0000011;
// no grades and no additional information.
GraduateRecord ivanov();

// A graduate as a row of the graduates list holds it.
GraduateEntry entry(const GraduateRecord& r);

// The parts of a graduate's record a test names; what it leaves out stays empty.
struct Name {
    QString surname;
    QString firstName;
    QString patronymic;
};
struct Date {
    QString day;
    QString month;
    QString year;
};
struct Certificate {
    QString code;
    QString series;
    QString number;
};

// A graduate named in the nominative only, born on `born`, holding `certificate`, with the
// grades and no additional information.
GraduateRecord graduate(const Name& name, const Date& born = {},
                        const Certificate& certificate = {},
                        const QVector<GradeEntry>& grades = {});

// A school whose certificates are issued on 25 июня of its graduation year (the year's last two
// digits), with the institution's first two lines and the director who signs; the rest as the
// settings start.
SchoolSettings school(const QString& graduationYear, const QString& institutionLine1,
                      const QString& institutionLine2 = {}, const QString& directorName = {});

// A class of the school whose graduates are the sample Иванов under each of the surnames.
ProjectData classOf(const SchoolSettings& settings, const QString& subjectsText,
                    const QStringList& surnames);

// The settings file of МОУ СОШ № 7 (director И.И. Ладогин, certificates issued 25 июня 10,
// shifted 1,5 and -3 mm) for the year, with the print font's code last.
QStringList schoolFileLines(const QString& graduationYear = QStringLiteral("2010"),
                            const QString& fontCode = QStringLiteral("2"));

// Соколова Анна Петровна as the graduates file holds her: born 01 мая 1994, certificate
// 11 АА 0001, a 5 in Алгебра.
QString sokolovaLine();

// The four files of the class "9а" written line by line into `folder` exactly as given, so that
// a test can hold whatever a file on the clerk's disk may hold.
void writeClassFiles(const QString& folder, const QStringList& settingsLines,
                     const QStringList& subjectLines, const QStringList& graduateLines);

}  // namespace samples
