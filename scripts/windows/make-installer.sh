#!/usr/bin/env bash
# Gathers the Windows program and what it ships beside it in build/windows/stage and makes the
# installer build/windows/blankoved-VERSION-setup.exe with NSIS (packaging/windows/blankoved.nsi).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$PWD/build/windows
stage=$build/stage
. scripts/windows/settings.sh

rm -rf "$stage"
mkdir -p "$stage/fonts" "$stage/translations"
x86_64-w64-mingw32-strip -o "$stage/blankoved.exe" "$build/blankoved.exe"
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
crlf COPYING "$stage/COPYING.txt"
# The licences of what is linked into the program: Qt and the libraries Qt bundles (Debian's
# record of the very source it was built from).
crlf /usr/share/doc/qt6-base-dev/copyright "$stage/COPYING-Qt.txt"
# Bookman Old Style comes with Microsoft Office only; URW Bookman is the same design, shipped
# under its own licence (AGPL 3 with the font exception: a printed document is not bound by it).
# Only its Light face, the one that prints ordinary text: with the Demi beside it under the same
# family name, some systems give the Demi for ordinary weight.
light=$(fc-list -f '%{file}\n' 'URW Bookman:style=Light' | grep '\.otf$' | head -n 1)
if [ -z "$light" ]; then
    echo "windows: URW Bookman Light's OpenType file is missing (package fonts-urw-base35)" >&2
    exit 1
fi
cp "$light" "$stage/fonts/"
crlf /usr/share/doc/fonts-urw-base35/copyright "$stage/fonts/COPYING-URW-Bookman.txt"
# Qt's own Russian texts: the buttons of every question, the print and file dialogs.
cp /usr/share/qt6/translations/qtbase_ru.qm "$stage/translations/"

makensis -V2 -DVERSION="$BLANKOVED_VERSION" -DSTAGE="$stage" \
    -DOUTFILE="$BLANKOVED_WINDOWS_INSTALLER" packaging/windows/blankoved.nsi
echo "windows: the installer is $BLANKOVED_WINDOWS_INSTALLER"
