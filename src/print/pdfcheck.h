#pragma once

#include <QString>

// True when the PDF file at `path` is whole as the Qt printer ends one: the file ends right after
// its trailer's "%%EOF", the trailer's cross-reference offset points at the "xref" table, and the
// table holds as many entries as it announces, directly followed by the trailer. A file cut short
// (a full disk) or missing a piece in its middle (a write that failed and a later one that did
// not) fails one of these.
bool IsWholePdfFile(const QString& path);
