#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and runs the installed program on a
# small class: the CSV it writes must be the expected one, byte for byte.
set -euo pipefail
build_dir=$1
expected=$2

# shellcheck source=unpacked_package.sh
. "$(dirname "$0")/unpacked_package.sh" "$build_dir" 'blankoved_1.3.4_*.deb'
dpkg-deb --field "$deb" Package Version Depends
test -x "$root/usr/bin/blankoved"
test -f "$root/usr/share/applications/blankoved.desktop"
test -f "$root/usr/share/mime/packages/blankoved.xml"

# A class of one graduate, in Windows-1251 with CR LF.
class="$work/класс"
cp -r "$(dirname "$expected")/class" "$class"

QT_QPA_PLATFORM=offscreen "$root/usr/bin/blankoved" --export-csv="$work/out.csv" "base=$class/9а.blv"
cmp "$work/out.csv" "$expected"
echo "installed package exports the class correctly"
