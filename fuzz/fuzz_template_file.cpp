// A template file: its values written back and read again stay the same values, and every value
// either converts to a finite number of millimetres or is refused with the clerk's message.
#include <QSet>
#include <cmath>

#include "fuzzsupport.h"
#include "base/apperror.h"
#include "print/millimetres.h"
#include "base/textfile.h"
#include "templates/templateset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzInput(data, size);
    TemplateSet templates;
    ParseTemplateFile(bytes, templates);
    TemplateSet again;
    try {
        const QByteArray written = TemplateFileBytes(templates, QStringLiteral("t.mkt"));
        ParseTemplateFile(written, again);
        // A Windows-1251 text whose bytes happen to form UTF-8 reads back as UTF-8: the one
        // ambiguity of recognising files another editor saved in UTF-8.
        FUZZ_CHECK(DetectTextEncoding(written) == TextEncoding::Utf8 || again == templates);
    } catch (const AppError& e) {
        // What was read from a Windows-1251 file can be written back; a UTF-8 file may hold
        // characters Windows-1251 lacks, and the save names them.
        FUZZ_CHECK(DetectTextEncoding(bytes) == TextEncoding::Utf8 && !e.message().isEmpty());
    }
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
