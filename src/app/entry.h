#pragma once

// The program runs either as the desktop application or, when its arguments hold options
// starting with "--", as a command line that prints to PDF or exports CSV without a window.
bool IsHeadlessCommand(int argc, char** argv);
int RunHeadlessCommand(int argc, char** argv);
int RunDesktop(int argc, char** argv);
