#!/usr/bin/env bash
# Checks that every program and file of scripts/outside-tools.txt is on this computer, and names
# each one missing with the package that brings it.
set -euo pipefail
list="$(dirname "$0")/outside-tools.txt"
missing=0
while read -r kind name package what; do
    case "$kind" in
        '' | '#'*) continue ;;
        program) command -v "$name" >/dev/null && continue ;;
        file) [ -e "$name" ] && continue ;;
        font) command -v fc-list >/dev/null && [ -n "$(fc-list "${name//_/ }")" ] && continue ;;
        *) echo "$list: unknown kind «$kind»" >&2; exit 2 ;;
    esac
    echo "missing: $name (package $package; $what)" >&2
    missing=$((missing + 1))
done <"$list"
# The libFuzzer runtime belongs to the clang version installed, so its path is looked up.
if command -v clang++ >/dev/null; then
    fuzzer=$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)
    if [ ! -e "$fuzzer" ]; then
        echo "missing: libclang_rt.fuzzer-x86_64.a (package libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev; fuzz.sh)" >&2
        missing=$((missing + 1))
    fi
fi
if [ "$missing" -gt 0 ]; then
    echo "$missing outside tools missing: run scripts/install-deps.sh as root" >&2
    exit 1
fi
echo "every outside tool is there"
