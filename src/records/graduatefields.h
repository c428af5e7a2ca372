#pragma once

#include <QString>

#include "records/graduaterecord.h"

// What a graduate's record must hold before it is saved, and what its texts may not hold. The
// graduate editor asks GraduateRecordProblem() before "Сохранить" takes a graduate; the subject
// list is asked line by line before "Готово" takes it. Each answer is the message the clerk sees,
// or an empty text when nothing stands in the way.

// How a message names personal field `index` (0 to 11, in line order), such as
// "Фамилия (в именительном падеже)".
QString PersonalFieldName(int index);

// The first reason the record cannot be saved, and the personal field (0 to 11) the clerk should
// correct first, -1 when the reason lies in no personal field. The surname and the first name in
// both cases and the three parts of the birth date must be filled in (the message names every
// one left empty); then no text may hold a separator that would shift the later pieces of its
// line (UnstorableChar): the twelve personal fields, the 17 lines of additional information, then
// the grades in order, each grade before its subject; last, the birth date must be written as the
// blank wants it (records/dates.h).
struct RecordProblem {
    QString message;  // empty when nothing stands in the way
    int field = -1;
};
RecordProblem FindGraduateRecordProblem(const GraduateRecord& record);
// The message of FindGraduateRecordProblem() alone.
QString GraduateRecordProblem(const GraduateRecord& record);

// The problem of line `lineNumber` (counted from 1) of the subject list: a subject may hold
// neither "|" nor "#".
QString SubjectLineProblem(int lineNumber, const QString& line);
// The first problem of the subject list as the clerk typed it, one subject per line.
QString SubjectListProblem(const QString& subjectsText);
