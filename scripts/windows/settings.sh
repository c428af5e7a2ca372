# Where the Windows build keeps what outlives a checkout, which Qt it builds and what it makes:
# sourced by windows.sh and the scripts beside this file.
#
# The static Windows Qt is built from Debian's own source of the Qt the machine has installed,
# because its host tools (moc, rcc, uic) come from that installed Qt and must be the same version.
BLANKOVED_WINDOWS_CACHE=${BLANKOVED_WINDOWS_CACHE:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/blankoved-windows}
BLANKOVED_WINDOWS_QT_VERSION=$( (dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true) | sed 's/+.*//; s/-.*//')
BLANKOVED_WINDOWS_QT=$BLANKOVED_WINDOWS_CACHE/qt-$BLANKOVED_WINDOWS_QT_VERSION-mingw-static

# The program's version (CMakeLists.txt's project line) and the installer windows.sh makes.
blankoved_source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BLANKOVED_VERSION=$(sed -n 's/^project(blankoved VERSION \([0-9.]*\).*/\1/p' "$blankoved_source/CMakeLists.txt")
BLANKOVED_WINDOWS_INSTALLER=$blankoved_source/build/windows/blankoved-$BLANKOVED_VERSION-setup.exe
