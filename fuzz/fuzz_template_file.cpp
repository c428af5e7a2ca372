// A template file: its values written back and read again stay the same values, and every value
// either converts to a finite number of millimetres or is refused with the clerk's message.
#include <QSet>
#include <cmath>

#include "base/apperror.h"
#include "base/bytescan.h"
#include "base/textfile.h"
#include "fuzzsupport.h"
#include "print/millimetres.h"
#include "templates/templateset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzInput(data, size);
    TemplateSet templates;
    ParseTemplateFile(bytes, templates);
    TemplateSet again;
    try {
        const QByteArray written = TemplateFileBytes(templates, QStringLiteral("t.mkt"));
        ParseTemplateFile(written, again);
        FUZZ_CHECK(again == templates);
    } catch (const AppError& e) {
        // What was read from a Windows-1251 file can be written back; a UTF-8 file may hold
        // characters Windows-1251 lacks, and the save names them; a file in two encodings may
        // be refused when written back.
        ByteScan scan;
        scan.feed(bytes.constData(), bytes.size());
        scan.finish();
        FUZZ_CHECK(
            (DetectTextEncoding(bytes) == TextEncoding::Utf8 || scan.mixedEncodingLine() > 0) &&
            !e.message().isEmpty());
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
