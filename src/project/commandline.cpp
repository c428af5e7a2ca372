#include "project/commandline.h"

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
        if (valueAfterLast(argument, QStringLiteral("base="), result.projectPath))
            result.openProjectAtStart = true;
        if (valueAfterLast(argument, QStringLiteral("maket="), result.templatePath))
            result.loadTemplatesAtStart = true;
    }
    return result;
}
