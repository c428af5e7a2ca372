// A template file: its values written back and read again stay the same values, and every value
// either converts to a finite number of millimetres or is refused with the clerk's message.
#include <QSet>
#include <cmath>

#include "fuzzsupport.h"
#include "project/apperror.h"
#include "print/millimetres.h"
#include "templates/templateset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TemplateSet templates;
    ParseTemplateFile(FuzzInput(data, size), templates);
    TemplateSet again;
    try {
        ParseTemplateFile(TemplateFileBytes(templates, QStringLiteral("t.mkt")), again);
    } catch (const AppError&) {
        FUZZ_CHECK(false);  // what was read can be written back
    }
    FUZZ_CHECK(again == templates);
    // Each distinct value once: a short file leaves most values empty.
    QSet<QString> seen;
    for (const QString& value : templates.values()) {
        if (seen.contains(value))
            continue;
        seen.insert(value);
        try {
            FUZZ_CHECK(std::isfinite(ParseMm(value)));
        } catch (const AppError& e) {
            FUZZ_CHECK(!e.message().isEmpty());
        }
    }
    return 0;
}
