# Where the Windows build keeps what outlives a checkout, and which Qt it builds: sourced by
# windows.sh and the scripts beside this file.
#
# The static Windows Qt is built from Debian's own source of the Qt the machine has installed,
# because its host tools (moc, rcc, uic) come from that installed Qt and must be the same version.
BLANKOVED_WINDOWS_CACHE=${BLANKOVED_WINDOWS_CACHE:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/blankoved-windows}
BLANKOVED_WINDOWS_QT_VERSION=$( (dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true) | sed 's/+.*//; s/-.*//')
BLANKOVED_WINDOWS_QT=$BLANKOVED_WINDOWS_CACHE/qt-$BLANKOVED_WINDOWS_QT_VERSION-mingw-static
