#!/usr/bin/env bash
# The manual pages render without a warning (the English one under LANG=C, where a Cyrillic
# letter cannot be drawn) and name every command form of `blankoved --help`, each option
# described once.
set -euo pipefail
pages=$1   # the folder with blankoved.1 and ru/blankoved.1
program=$2
options=$("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ]
status=0
for page in "$pages/blankoved.1:C" "$pages/ru/blankoved.1:C.UTF-8"; do
    file=${page%:*}
    warnings=$(LANG=${page##*:} LC_ALL=${page##*:} MANWIDTH=200 man --warnings -l "$file" 2>&1 >/dev/null) || true
    if [ -n "$warnings" ]; then
        echo "$file: $warnings"
        status=1
    fi
    text=$(LC_ALL=C.UTF-8 MANWIDTH=400 man -l "$file" 2>/dev/null | col -b)
    # The synopsis: from the second line of the page to the first heading after it.
    synopsis=$(awk 'NR > 3 && /^[^ ]/ { n++ } n == 1 && /^ / { print }' <<<"$text")
    forms=$(grep -c '^ *blankoved' <<<"$synopsis")
    if [ "$(sort <<<"$synopsis" | uniq -d)" != "" ]; then
        echo "$file: a command form shown twice"
        status=1
    fi
    for option in $options; do
        if ! grep -q -- "$option" <<<"$synopsis"; then
            echo "$file: the synopsis lacks $option"
            status=1
        fi
        described=$(grep -c -- "^       $option\b" <<<"$text" || true)
        if [ "$described" -ne 1 ]; then
            echo "$file: $option is described $described times"
            status=1
        fi
    done
    echo "$file: $forms command forms"
done
exit $status
