#pragma once

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "records/graduaterecord.h"

// Shared by the fuzz targets: the input as Qt bytes, and a check that stops the run with a
// report when a property of the code does not hold (libFuzzer keeps the input that did it).
inline QByteArray FuzzInput(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Every field of the two records alike.
inline bool SameRecord(const GraduateRecord& a, const GraduateRecord& b) {
    for (std::size_t i = 0; i < a.personalFields().size(); ++i)
        if (*a.personalFields()[i] != *b.personalFields()[i])
            return false;
    return a.additionalInfo == b.additionalInfo && a.grades == b.grades;
}

#define FUZZ_CHECK(condition)                                                            \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "%s:%d: not so: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                \
        }                                                                                \
    } while (false)
