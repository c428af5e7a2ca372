#pragma once

#include <QString>

// One row of the graduates list: the shown name and the whole record line, always together.
struct GraduateEntry {
    QString displayName;
    QString recordLine;
    bool operator==(const GraduateEntry& o) const {
        return displayName == o.displayName && recordLine == o.recordLine;
    }
};
