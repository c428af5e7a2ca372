#pragma once

#include <QString>
#include <QStringList>

class PrintDevice;

// The text in lines no wider than `widthDots` in the device's current font. Lines break at
// blanks (runs of blanks count as one) or after a hyphen; a word wider than the whole width is
// cut where it must be, at least one character a line. An empty text gives one empty line.
// The time taken grows with the text's length, not with its square: each character's width is
// measured once, and the device measures only texts about a line long.
QStringList WrapText(const PrintDevice& device, const QString& text, int widthDots);
