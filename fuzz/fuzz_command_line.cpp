// The program's arguments (separated by zero bytes): whatever they are, a named project or
// template path is the end of one of them.
#include "fuzzsupport.h"
#include "project/commandline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QStringList arguments;
    for (const QByteArray& argument : FuzzInput(data, size).split('\0'))
        arguments << QString::fromUtf8(argument);
    const CommandLine line = ParseCommandLine(arguments);
    const auto endsAnArgument = [&arguments](const QString& path) {
        for (const QString& argument : arguments)
            if (argument.endsWith(path))
                return true;
        return false;
    };
    FUZZ_CHECK(!line.openProjectAtStart || endsAnArgument(line.projectPath));
    FUZZ_CHECK(!line.loadTemplatesAtStart || endsAnArgument(line.templatePath));
    FUZZ_CHECK(line.openProjectAtStart || line.projectPath.isEmpty());
    return 0;
}
