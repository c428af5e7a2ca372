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
mkdir -p "$class"
to1251() { iconv -f UTF-8 -t WINDOWS-1251; }
printf '9а.blvm\r\n9а.blvs\r\n9а.blvb\r\n' | to1251 >"$class/9а.blv"
printf '2010\r\nМОУ СОШ № 7\r\n\r\n\r\n\r\n\r\n\r\n02\r\nиюня\r\n10\r\nИ.И. Ладогин\r\n0\r\n-2\r\n1\r\n5\r\n1\r\n' \
    | to1251 >"$class/9а.blvm"
printf 'Алгебра\r\nИстория\r\n' | to1251 >"$class/9а.blvs"
printf 'Ладожский|Глеб|Олегович|Ладожскому|Глебу|Олеговичу|02|марта|1994|37|БС|0000011||||||||||||||||||Алгебра#5|История#4\r\n' \
    | to1251 >"$class/9а.blvb"

QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/blankoved" --export-csv="$work/out.csv" "base=$class/9а.blv"
cmp "$work/out.csv" "$expected"
echo "installed package exports the class correctly"
