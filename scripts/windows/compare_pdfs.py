#!/usr/bin/env python3
"""Holds a PDF the Windows build printed against the Linux build's PDF of the same pages.

    compare_pdfs.py LINUX.pdf WINDOWS.pdf [TOLERANCE_MM]

The same number of pages of the same sizes, the same typefaces, and on every page the same words in the
same order, each word's box (left, top, right, bottom) within TOLERANCE_MM (0.05 mm) of the other's.
Prints the largest difference found; exits 1 when the two differ.
"""
import re
import subprocess
import sys

POINTS_PER_MM = 72 / 25.4


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def pages_with_words(path):
    """Every page as a list of (word, (xMin, yMin, xMax, yMax)) in points, in reading order."""
    html = run("pdftotext", "-bbox", path, "-")
    pages = []
    for page in re.findall(r"<page [^>]*>(.*?)</page>", html, re.S):
        words = []
        for attrs, text in re.findall(r"<word ([^>]*)>(.*?)</word>", page, re.S):
            box = tuple(float(re.search(name + r'="([^"]+)"', attrs).group(1))
                        for name in ("xMin", "yMin", "xMax", "yMax"))
            words.append((text, box))
        pages.append(words)
    return pages


def page_sizes(path):
    return re.findall(r"Page +\d+ size: ([^\n]*)", run("pdfinfo", "-f", "1", "-l", "100000", path))


# The blanks' two typefaces under the names either system gives the font it embeds: Linux names
# the metric twins it prints with, Windows (and Wine's stand-in for a missing font) the typeface
# asked for.
TYPEFACES = {"Times New Roman": r"LiberationSerif|TimesNewRoman",
             "Bookman Old Style": r"URWBookman|BookmanOldStyle|URW ?Bookman"}


def fonts(path):
    """The typefaces of the embedded fonts; a font neither of the two is named as it stands."""
    lines = run("pdffonts", path).splitlines()[2:]
    names = {re.sub(r"^[A-Z]{6}\+", "", line.split()[0]) for line in lines if line.strip()}
    return sorted({next((face for face, pattern in TYPEFACES.items() if re.match(pattern, name)),
                        name) for name in names})


def main():
    linux, windows = sys.argv[1], sys.argv[2]
    tolerance = float(sys.argv[3]) if len(sys.argv) > 3 else 0.05
    faults = []
    if page_sizes(linux) != page_sizes(windows):
        faults.append(f"page sizes: {page_sizes(linux)} and {page_sizes(windows)}")
    if fonts(linux) != fonts(windows):
        faults.append(f"fonts: {fonts(linux)} and {fonts(windows)}")
    a, b = pages_with_words(linux), pages_with_words(windows)
    if len(a) != len(b):
        faults.append(f"{len(a)} pages and {len(b)} pages")
    largest = 0.0
    words = 0
    for number, (left, right) in enumerate(zip(a, b), start=1):
        if [w for w, _ in left] != [w for w, _ in right]:
            faults.append(f"page {number}: other words: {[w for w, _ in left]} and "
                          f"{[w for w, _ in right]}")
            continue
        for (word, box), (_, other) in zip(left, right):
            words += 1
            difference = max(abs(p - q) for p, q in zip(box, other)) / POINTS_PER_MM
            largest = max(largest, difference)
            if difference > tolerance:
                faults.append(f"page {number}: «{word}» {difference:.3f} mm away")
    print(f"{len(a)} pages, {words} words, fonts {', '.join(fonts(linux)) or 'none'}; "
          f"largest difference {largest:.4f} mm")
    for fault in faults[:20]:
        print("  differs: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
