#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and runs the installed program on a
# small class: the CSV it writes must be the expected one, byte for byte.
set -euo pipefail
build_dir=$1
expected=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build_dir" && cpack -G DEB -B "$work/packages" >/dev/null)
deb=$(ls "$work"/packages/blankoved_1.3.4_*.deb)
dpkg-deb --field "$deb" Package Version Depends
dpkg-deb -x "$deb" "$work/root"
test -x "$work/root/usr/bin/blankoved"
test -f "$work/root/usr/share/applications/blankoved.desktop"
test -f "$work/root/usr/share/mime/packages/blankoved.xml"

# A class of one graduate, in Windows-1251 with CR LF.
class="$work/класс"
cp -r "$(dirname "$expected")/class" "$class"

QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/blankoved" --export-csv="$work/out.csv" "base=$class/9а.blv"
cmp "$work/out.csv" "$expected"
echo "installed package exports the class correctly"
