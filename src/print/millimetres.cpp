#include "print/millimetres.h"

#include <QDir>
#include <cmath>
#include <optional>

#include "base/apperror.h"
#include "base/textfile.h"

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Checks the grammar in one pass and gives the text as the C locale writes it (a point for the
// comma, no blanks), or an empty text when it is not a number.
QString plainNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    qsizetype end = n;
    while (end > i && text.at(end - 1) == u' ')
        --end;
    QString plain;
    plain.reserve(end - i);
    if (i < end && (text.at(i) == u'+' || text.at(i) == u'-'))
        plain += text.at(i++);
    int digits = 0;
    while (i < end && isDigit(text.at(i))) {
        plain += text.at(i++);
        ++digits;
    }
    if (i < end && text.at(i) == u',') {
        plain += u'.';
        ++i;
        while (i < end && isDigit(text.at(i))) {
            plain += text.at(i++);
            ++digits;
        }
    }
    if (digits == 0)
        return {};
    if (i < end && (text.at(i) == u'e' || text.at(i) == u'E')) {
        plain += u'e';
        ++i;
        if (i < end && (text.at(i) == u'+' || text.at(i) == u'-'))
            plain += text.at(i++);
        int exponentDigits = 0;
        while (i < end && isDigit(text.at(i))) {
            plain += text.at(i++);
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return {};
    }
    return i == end ? plain : QString();
}

// The length, or nothing when the text is not one.
std::optional<double> readMm(const QString& text) {
    const QString plain = plainNumber(text);
    if (plain.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // The grammar admits only numbers: a conversion fails only when the number is too small or
    // too large for a double. Too small is as good as 0 mm; too large is no length at all.
    if (!ok && !std::isfinite(value))
        return std::nullopt;
    return ok ? value : 0.0;
}

[[noreturn]] void refuseMm(const QString& text, const QString& what) {
    const QString value = QStringLiteral(
                              "«%1» — не число миллиметров (дробную часть "
                              "отделяйте запятой, например 155,5)")
                              .arg(VisibleText(text));
    throw AppError(what.isEmpty() ? QStringLiteral("Значение %1.").arg(value)
                                  : QStringLiteral("%1: %2.").arg(what, value));
}

}  // namespace

double ParseMm(const QString& text, const QString& what) {
    if (const std::optional<double> mm = readMm(text))
        return *mm;
    refuseMm(text, what);
}

double ParseMm(const QString& text) {
    return ParseMm(text, QString());
}

double ParseTemplateMm(const QString& text, const TemplateSet& templates, TemplatePage page,
                       TemplateBox box, int part) {
    if (const std::optional<double> mm = readMm(text))
        return *mm;
    refuseMm(text, TemplateValueName(templates, page, box, part));
}

void RefuseTemplateValuesNotNumbers(const TemplateSet& templates, const QString& path) {
    for (int i = 0; i < TemplateSet::kValueCount; ++i) {
        const QString& value = templates.value(i);
        if (readMm(value))
            continue;
        throw AppError(QStringLiteral("Файл макетов \"%1\" не загружен: в строке %2 записано "
                                      "«%3» — это не число миллиметров (дробную часть отделяйте "
                                      "запятой, например 155,5). Исправьте файл и загрузите его "
                                      "снова.")
                           .arg(QDir::toNativeSeparators(path))
                           .arg(i + 1)
                           .arg(VisibleText(value)));
    }
}

BoxMm ParseBox(const TemplateSet& templates, TemplatePage page, TemplateBox box, int parts) {
    const FieldBox texts = templates.box(page, box);
    BoxMm mm;
    struct Part {
        int bit;
        int index;  // Left, Top, Length
        const QString* text;
        double* value;
    };
    const Part order[] = {{kTop, 1, &texts.top, &mm.top},
                          {kLength, 2, &texts.length, &mm.length},
                          {kLeft, 0, &texts.left, &mm.left}};
    for (const Part& part : order)
        if (parts & part.bit)
            *part.value = ParseTemplateMm(*part.text, templates, page, box, part.index);
    return mm;
}
