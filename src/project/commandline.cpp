#include "project/commandline.h"

#include "base/apperror.h"

namespace {

// The text after the last occurrence of `key`, or a null string when the argument lacks it.
bool valueAfterLast(const QString& argument, const QString& key, QString& value) {
    const int at = argument.lastIndexOf(key);
    if (at < 0)
        return false;
    value = argument.mid(at + key.size());
    return true;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine result;
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("--")))
            continue;
        const bool named =
            argument.contains(QLatin1String("base=")) || argument.contains(QLatin1String("maket="));
        if (!named) {
            // A plain path, as the file manager passes it on a double click: the file's kind
            // tells which it is (the desktop's file association ignores the letter case).
            if (argument.endsWith(QLatin1String(".blv"), Qt::CaseInsensitive)) {
                result.projectPath = argument;
                result.openProjectAtStart = true;
            } else if (argument.endsWith(QLatin1String(".mkt"), Qt::CaseInsensitive)) {
                result.templatePath = argument;
                result.loadTemplatesAtStart = true;
            }
            continue;
        }
        if (valueAfterLast(argument, QStringLiteral("base="), result.projectPath))
            result.openProjectAtStart = true;
        if (valueAfterLast(argument, QStringLiteral("maket="), result.templatePath))
            result.loadTemplatesAtStart = true;
    }
    return result;
}

int ParseGraduateNumber(const QString& value) {
    if (value == QLatin1String("all"))
        return 0;
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < 1)
        throw AppError(
            QStringLiteral("Номер выпускника должен быть целым числом от 1 или all: «%1».")
                .arg(value));
    return n;
}
