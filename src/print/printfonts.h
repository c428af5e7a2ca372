#pragma once

#include <QFont>
#include <QString>

// The blanks' typefaces on a computer that lacks one. Bookman Old Style comes with Microsoft
// Office only, so the Windows installer puts URW Bookman (the same design, under a free licence)
// in a folder beside the program. Every font file found there is registered with the program, and
// a typeface the blanks name that the computer does not have is printed in its stand-in instead.
// On Linux fontconfig does the same, and no such folder exists. Needs a QGuiApplication.
struct FontStandIn {
    QString wanted;   // the family the blanks name
    QString standIn;  // the family of a shipped font file that takes its place
    QFont::Weight weight;  // the weight of the stand-in's face that prints ordinary text (URW
                           // Bookman's "Light"; its "Demi", the bold, is what some systems
                           // give for ordinary weight)
};

// Bookman Old Style's stand-in: URW Bookman, its Light face.
const FontStandIn& BookmanStandIn();

// Registers the font files in `folder` (if it exists) and prints `standIn.wanted` in the stand-in
// when the computer lacks the first and now has the second. Returns whether it will.
bool UseShippedFonts(const QString& folder, const FontStandIn& standIn);

// The folder beside the program that the installer fills: "fonts".
QString ShippedFontsFolder();

// The font of a printed (or previewed) text: the family asked for, or its stand-in, with the
// typeface's own widths, never a screen's widths rounded to whole pixels. Windows rounds each
// letter's width to the printer's dots unless told not to hint, so a line would come out a little
// longer there than on Linux and a centred text would stand elsewhere; without hinting a text
// measures the same on every system and printer.
QFont PrintTextFont(const QString& family, int pointSize);
