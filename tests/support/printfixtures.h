#pragma once

#include <QString>
#include <QStringList>

#include "print/pagedrawers.h"
#include "records/graduaterecord.h"
#include "support/samples.h"

// Small classes for the print tests: subjects "Предмет 1" to "Предмет N" and graduates holding
// a grade for the first few of them.
namespace fixtures {

QString subject(int i);

QStringList subjects(int count);

// The sample Иванов with a grade for each of the first `gradeCount` subjects and the first
// `infoLines` lines of additional information.
GraduateRecord record(int gradeCount, const QString& grade = QStringLiteral("5"),
                      int infoLines = 0);

using samples::entry;

// The school of 2011 whose long name takes two lines, shifted `offsetY` mm on the blank.
SchoolSettings settings(UnusedFieldMode mode, const QString& offsetY = QStringLiteral("-2"));

PrintInputs inputs(const GraduateRecord& r, int subjectCount, UnusedFieldMode mode,
                   const QString& offsetY = QStringLiteral("-2"));

}  // namespace fixtures
