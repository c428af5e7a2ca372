#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Windows-1251, the code page of every file of a class, as one table built into the program: each
// byte is one character and each of those characters one byte, so reading and writing need no
// converter library (a build without ICU reads and writes the same bytes).

// The character byte `b` stands for. Every byte has one; 0x98, unused by the code page, stands for
// U+0098 so that no byte of a file is lost on the way through.
char16_t Windows1251Char(unsigned char b);

// The text `bytes` stand for.
QString DecodeWindows1251(const char* bytes, qsizetype size);
QString DecodeWindows1251(const QByteArray& bytes);

// Writes the byte of each character of `text` from `out` on (exactly text.size() bytes) and
// returns true; at the first character the code page lacks it stops and returns false.
bool EncodeWindows1251(QStringView text, char* out);

// Whether the code page holds `c`.
bool HeldByWindows1251(char32_t c);
