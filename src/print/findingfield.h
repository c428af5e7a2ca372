#pragma once

#include <QStringList>
#include <optional>

#include "print/printcheck.h"
#include "records/recordfield.h"

// The place in the graduate's record that a finding of the check is about, for opening the
// graduate editor there: "Номер аттестата" is the certificate number, "Фамилия" on a certificate
// title page the surname in the dative and on the supplement's title the one in the nominative,
// "Оценки левой страницы, строка 3" the grade of the subject printed on that row. `subjects` (the
// subject list) and `row` (the finding's graduate) tell which subject a row of the grades spread
// holds. None for a finding that no field of the record can put right (a text of the control
// list, the school's settings).
std::optional<RecordField> RecordFieldOfFinding(const CheckFinding& finding,
                                                const QStringList& subjects,
                                                const GraduateEntry& row);
