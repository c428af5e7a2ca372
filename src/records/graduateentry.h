#pragma once

#include <QString>

// One row of the graduates list: the shown name and the whole record line, always together.
struct GraduateEntry {
    QString DisplayName;
    QString RecordLine;
    bool operator==(const GraduateEntry& o) const {
        return DisplayName == o.DisplayName && RecordLine == o.RecordLine;
    }
};
