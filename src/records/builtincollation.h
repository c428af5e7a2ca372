#pragma once

#include <QStringView>
#include <cstdint>
#include <vector>

// The Russian collation of graduates' names, built into the program so that the list sorts the
// same on every computer, whatever collation library (or none) the system has. It gives the
// order of the common Russian collation, compared at three levels:
//  1. the letters, digits, blanks and marks themselves: blanks, then punctuation and symbols,
//     then digits, then Cyrillic (а…я, ё with е, й a letter of its own), then Latin;
//  2. accents: е before ё, e before é;
//  3. case: lowercase before uppercase, an ordinary blank before a non-breaking one.
// Exactly so for blanks, the common punctuation and symbols, digits, the letters of the
// alphabets written in Cyrillic (Russian, Ukrainian, Belarusian, Tatar, Bashkir, Kazakh...) and
// of those written in Latin, with their accents, and the combining accents. Other characters
// (Greek, the symbols of other blocks, ligatures such as ĳ, fractions) follow all of these by
// their code, lowercase before uppercase: a stable order, not the library's.
class BuiltinCollation {
  public:
    // Appends the collation key of `text` to `key`: keys compare as their texts collate, byte by
    // byte (a shorter key that is the start of a longer one goes first). The key of any text,
    // even of one the collation ignores altogether, holds at least three bytes.
    void appendKey(QStringView text, std::vector<uint8_t>& key);

  private:
    void appendChar(char32_t c);
    // The letter at `i` of m_chars, и turned into й where a breve follows it; the breve is taken.
    char32_t withBreve(std::size_t i);

    // One buffer for each level, reused from one text to the next.
    std::vector<uint8_t> m_primary;
    std::vector<uint8_t> m_secondary;
    std::vector<uint8_t> m_tertiary;
    std::vector<char32_t> m_chars;  // a text whose accents were taken apart
};
