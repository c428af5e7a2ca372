#pragma once

#include <QString>
#include <QStringList>

// What the program's arguments ask for at start: a project to open ("base=") and a template file
// to load ("maket=") on the main window's first paint, or by the command line without a window.
struct CommandLine {
    QString projectPath;
    bool openProjectAtStart = false;
    QString templatePath;
    bool loadTemplatesAtStart = false;
};

// Examines the arguments (without the program's own path) in order. An argument that contains
// "base=" anywhere names the project: the text after its last "base="; likewise "maket=" names
// the template file. Both may stand in one argument, and a later argument wins. Arguments that
// start with "--" are options of the command line without a window and are not searched. Any
// other argument that ends in ".blv" or ".mkt" (a plain path, as a file manager passes it) counts
// as if "base=" or "maket=" stood before it.
// Nothing is checked here: a path that cannot be opened fails when the file is read.
CommandLine ParseCommandLine(const QStringList& arguments);

// A graduate's number as the command line gives it (--graduate=N|all): 1-based, 0 for "all".
// Throws AppError for anything else.
int ParseGraduateNumber(const QString& value);
