#!/usr/bin/env bash
# Installs the Debian packages (Debian 12 or 13) that Бланковед needs. Does nothing when
# everything is already there.
#   scripts/install-deps.sh                 building, running and testing (test.sh, fuzz.sh)
#   scripts/install-deps.sh --package-only  building the Debian package only (build-package.sh)
#   scripts/install-deps.sh --windows       the Windows build, its installer and its run under Wine
#                                           (windows.sh), on top of everything above
# scripts/outside-tools.txt names what each package is for; scripts/check-tools.sh checks it.
set -euo pipefail

# Building the program and its Debian package.
package_only=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # the collation keys of the name order
    libicu-dev
    # printing to a CUPS queue
    libcups2-dev
    # the package's Depends
    dpkg-dev file
)
# Running the tests and reviewing the package, on top of those.
testing=(
    fonts-liberation2 fonts-urw-base35 fontconfig
    poppler-utils desktop-file-utils lintian appstream man-db
    qt6-translations-l10n
    xvfb xauth
    # the test that prints through a private cupsd: the server, its tools, the filters of a
    # PostScript queue (pstops lives in cups-core-drivers) and Ghostscript to read jobs back
    cups-daemon cups-client cups-filters cups-core-drivers ghostscript
    # fuzz.sh: clang; its libFuzzer runtime is picked below for the release's clang
    clang
)

# The Windows build (windows.sh), on top of both: the MinGW-w64 cross compiler with POSIX threads,
# Debian's source of its Qt (dpkg-source unpacks it), the installer maker, Wine to run the
# installed program, and Python for comparing its pages with the Linux build's.
windows=(
    g++-mingw-w64-x86-64-posix
    dpkg-dev
    nsis
    wine wine64
    python3
)

packages=("${package_only[@]}")
case "${1:-}" in
    --package-only) ;;
    '') packages+=("${testing[@]}") ;;
    --windows) packages+=("${testing[@]}" "${windows[@]}") ;;
    *) echo "usage: $0 [--package-only | --windows]" >&2; exit 2 ;;
esac

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# The libFuzzer runtime of the clang this release names "clang" (clang-14 on Debian 12, clang-19
# on Debian 13), from the installed clang or else from the package lists; empty when neither
# knows yet.
clang_runtime() {
    local version
    version=$( (dpkg-query -W -f='${Depends}' clang 2>/dev/null || apt-cache depends clang 2>/dev/null) |
        grep -o 'clang-[0-9]\+' | head -n 1) || true
    [ -n "$version" ] && echo "libclang-rt-${version#clang-}-dev"
    return 0
}

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done
runtime=
if [ "${1:-}" != --package-only ]; then
    runtime=$(clang_runtime)
    if [ -z "$runtime" ] || ! installed "$runtime"; then
        missing+=("${runtime:-the libFuzzer runtime of clang}")
    fi
fi

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Не хватает пакетов: ${missing[*]}" >&2
    echo "Установите их от имени администратора: sudo $0 $*" >&2
    exit 2
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
if [ "${1:-}" != --package-only ] && [ -z "$runtime" ]; then
    runtime=$(clang_runtime)
    missing=("${missing[@]:0:${#missing[@]}-1}" "$runtime")
fi
echo "Устанавливаются пакеты: ${missing[*]}"
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
