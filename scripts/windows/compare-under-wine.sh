#!/usr/bin/env bash
# Installs the Windows program from its installer under Wine, on a virtual screen, and holds what
# it makes against the Linux build's output for the same class (tests/windows/class, and the
# names of tests/windows/names for the name order):
#   - every page kind printed to PDF: the same pages, fonts and words, every word within 0.05 mm
#     of its place in the Linux PDF (scripts/windows/compare_pdfs.py);
#   - the CSV export and the register's CSV, whose rows are in the name order: the same bytes;
#   - the check, the datives, the class summary and the import's report as text: the same lines;
#   - the class's files after all of it: the same bytes.
# Also checks what the installer put in place and that its uninstaller takes it all away again.
# Needs the installer (windows.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
if [ -z "${BLANKOVED_UNDER_XVFB:-}" ]; then
    exec env BLANKOVED_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
. scripts/windows/settings.sh
setup=$BLANKOVED_WINDOWS_INSTALLER
work=$root/build/windows/wine-compare
[ -f "$setup" ] || { echo "windows: no installer at $setup: run ./windows.sh first" >&2; exit 1; }
# The Linux program to compare with: BLANKOVED_LINUX_PROGRAM (CI names its Release build), else
# the release build of ./run.sh, built when missing.
linux=${BLANKOVED_LINUX_PROGRAM:-}
if [ -z "$linux" ]; then
    scripts/build.sh release blankoved >/dev/null
    linux=$root/build/release/blankoved
fi
linux=$(realpath "$linux")

rm -rf "$work"
mkdir -p "$work/linux" "$work/windows"
for side in linux windows; do
    cp -r tests/windows/class tests/windows/names tests/windows/import.csv "$work/$side/"
done
# Wine reads names in the locale's code page: UTF-8, whatever the machine was set to.
export LC_ALL=C.UTF-8 WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine also offers the programs it runs every font of this Linux system. It is shown only the
# fonts a Windows computer without Microsoft Office has: Liberation Serif, standing for Times New
# Roman, and no Bookman, so the program prints Bookman Old Style in the URW Bookman its installer
# brought.
liberation=$(dirname "$(fc-match -f '%{file}' 'Liberation Serif')")
cat >"$work/fonts.conf" <<FONTS
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$liberation</dir>
  <cachedir>$work/fontconfig-cache</cachedir>
</fontconfig>
FONTS
export FONTCONFIG_FILE=$work/fonts.conf
wineboot --init >/dev/null 2>&1
# Wine has no Times New Roman; Windows has, and prints it metric for metric as Liberation Serif,
# the Linux build's font. The prefix is told so, as a Windows computer would have it.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /t REG_SZ \
    /d 'Liberation Serif' /f >/dev/null 2>&1

faults=0
fault() { echo "  FAULT: $*"; faults=$((faults + 1)); }

echo "== the installer, silently (/S)"
wine "$setup" /S
wineserver -w
installed="$WINEPREFIX/drive_c/Program Files/Бланковед"
for file in blankoved.exe uninstall.exe COPYING.txt COPYING-Qt.txt fonts/URWBookman-Light.otf \
    fonts/COPYING-URW-Bookman.txt translations/qtbase_ru.qm; do
    [ -f "$installed/$file" ] || fault "not installed: $file"
done
[ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Бланковед.lnk" ] ||
    fault "no Start menu entry"
for type in blv:Blankoved.Class mkt:Blankoved.Templates; do
    wine reg query "HKLM\\Software\\Classes\\.${type%%:*}" /ve 2>/dev/null | grep -q "${type#*:}" ||
        fault ".${type%%:*} is not associated with the program"
done
wine reg query 'HKLM\Software\Classes\Blankoved.Class\shell\open\command' /ve 2>/dev/null |
    grep -q 'blankoved.exe" "%1"' || fault "a class file does not open in the program"
exe='C:\Program Files\Бланковед\blankoved.exe'

# One command on both builds: @DIR@ stands for each build's own folder (the Windows side sees it
# through Wine's drive Z:). Its standard output goes to NAME.out, its exit status to NAME.status.
both() {
    local name=$1
    shift
    local linux_args=("${@//@DIR@/$work/linux}") windows_args=("${@//@DIR@/Z:$work/windows}")
    set +e
    env -u FONTCONFIG_FILE "$linux" "${linux_args[@]}" >"$work/linux/$name.out" 2>"$work/linux/$name.err"
    echo $? >"$work/linux/$name.status"
    wine "$exe" "${windows_args[@]}" >"$work/windows/$name.out" 2>"$work/windows/$name.err"
    echo $? >"$work/windows/$name.status"
    set -e
    cmp -s "$work/linux/$name.status" "$work/windows/$name.status" ||
        fault "$name: exit status $(cat "$work/linux/$name.status") on Linux, $(cat "$work/windows/$name.status") on Windows"
}
same_bytes() {
    if cmp -s "$work/linux/$1" "$work/windows/$1"; then
        echo "  $1: the same $(wc -c <"$work/linux/$1") bytes"
    else
        fault "$1 differs:"
        diff "$work/linux/$1" "$work/windows/$1" | head -n 10
    fi
}
# A text the program writes to its console: Windows ends its lines with CR LF there, as every
# Windows program does; the lines themselves must be the same.
same_lines() {
    if cmp -s "$work/linux/$1" <(tr -d '\r' <"$work/windows/$1"); then
        echo "  $1: the same $(wc -l <"$work/linux/$1") lines"
    else
        fault "$1 differs:"
        diff "$work/linux/$1" <(tr -d '\r' <"$work/windows/$1") | head -n 10
    fi
}
same_pdf() {
    echo -n "  $1: "
    python3 scripts/windows/compare_pdfs.py "$work/linux/$1" "$work/windows/$1" || fault "$1 differs"
}

echo "== every page kind, printed to PDF"
class=@DIR@/class/11б.blv
bookman=@DIR@/class/11в.blv
pdf_cases=(
    "title-ordinary|--page=title-ordinary --graduate=others base=$class"
    "title-special|--page=title-special --graduate=qualified base=$class"
    "title-duplicate|--page=title-ordinary --graduate=3 --duplicate base=$class"
    "supplement-title|--page=supplement-title --graduate=all base=$class"
    "supplement-grades|--page=supplement-grades --graduate=all base=$class"
    "control-list|--page=control-list --graduate=all base=$class"
    "register|--page=register --order-date=25.06.2026 --order-number=17 base=$class"
    "markup|--markup --page=supplement-grades base=$class"
    "bookman-title|--page=title-special --graduate=all base=$bookman"
    "bookman-grades|--page=supplement-grades --graduate=all base=$bookman"
    "margins|--page=supplement-title --graduate=all --margins=6.35,4.23 base=$class"
)
for entry in "${pdf_cases[@]}"; do
    name=${entry%%|*}
    read -r -a args <<<"${entry#*|}"
    both "$name" "--print-pdf=@DIR@/$name.pdf" "${args[@]}"
    same_pdf "$name.pdf"
done
both summary-pdf "--summary=@DIR@/summary.pdf" "base=$class"
same_pdf summary.pdf

echo "== files and texts"
both export "--export-csv=@DIR@/export.csv" "base=$class"
same_bytes export.csv
both register-csv "--export-register-csv=@DIR@/register.csv" "base=$class"
same_bytes register.csv
# 240 names of every awkward kind (Ё and Е, case, hyphens, dashes, apostrophes, blanks, Ukrainian
# letters, Latin letters, digits) in the register's name order.
both names-register "--export-register-csv=@DIR@/names-register.csv" "base=@DIR@/names/names.blv"
same_bytes names-register.csv
both check --check --graduate=all "base=$class"
same_lines check.out
both check-grades --check --page=supplement-grades --graduate=all "base=$bookman"
same_lines check-grades.out
both summary --summary "base=$class"
same_lines summary.out
both dative "--dative=Ёлкина Дарья Сергеевна"
same_lines dative.out
both dative-hyphen "--dative=Иванов-Петров Степан Андреевич"
same_lines dative-hyphen.out
both import "--import-csv=@DIR@/import.csv" "base=$class"
same_lines import.out
for file in "$work/linux/class"/*; do
    same_bytes "class/$(basename "$file")"
done

echo "== the uninstaller, silently"
wine "C:\\Program Files\\Бланковед\\uninstall.exe" /S
wineserver -w
[ ! -e "$installed" ] || fault "the program's folder is left: $(ls "$installed")"
[ ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Бланковед.lnk" ] ||
    fault "the Start menu entry is left"
for key in '.blv' '.mkt' 'Blankoved.Class' 'Blankoved.Templates'; do
    ! wine reg query "HKLM\\Software\\Classes\\$key" >/dev/null 2>&1 || fault "$key is left in the registry"
done
[ -d "$work/windows/class" ] || fault "the class went with the program"

if [ "$faults" -gt 0 ]; then
    echo "windows: $faults differences between the Windows build under Wine and the Linux build"
    exit 1
fi
echo "windows: under Wine the Windows build made the same pages, files and texts as the Linux build"
