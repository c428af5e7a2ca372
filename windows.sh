#!/usr/bin/env bash
# Builds Бланковед for 64-bit Windows on this Debian machine and makes its installer,
# build/windows/blankoved-VERSION-setup.exe (docs/windows.md):
#   ./windows.sh        the installer
#   ./windows.sh test   the installer, then installs it under Wine and holds everything the
#                       Windows program prints and writes against the Linux build
# The first run builds a static Windows Qt into a cache folder outside the checkout
# (scripts/windows/settings.sh; about half an hour of two cores); later runs reuse it.
set -euo pipefail
cd "$(dirname "$0")"
case "${1:-}" in
    '' | test) ;;
    *) echo "usage: $0 [test]" >&2; exit 2 ;;
esac
./scripts/install-deps.sh --windows
./scripts/windows/build-qt.sh
. scripts/windows/settings.sh
export BLANKOVED_WINDOWS_QT
case "$BLANKOVED_WINDOWS_QT_VERSION" in
    6.4.*) ;;
    *) echo "windows: note: the Windows program has been compared with the Linux build under Wine" \
            "with Qt 6.4.2 (Debian 12) only; with Qt $BLANKOVED_WINDOWS_QT_VERSION see docs/windows.md" >&2 ;;
esac
./scripts/build.sh windows blankoved
./scripts/windows/make-installer.sh
if [ "${1:-}" = test ]; then
    ./scripts/windows/compare-under-wine.sh
fi
