#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows once, from Debian's source of the installed Qt, with
# MinGW-w64 and the installed Qt as host tools, into the cache folder (settings.sh). Does nothing
# when that Qt is already there. About half an hour of two cores.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/settings.sh"
if [ -z "$BLANKOVED_WINDOWS_QT_VERSION" ]; then
    echo "windows: qt6-base-dev is not installed; run scripts/install-deps.sh first" >&2
    exit 1
fi
if [ -f "$BLANKOVED_WINDOWS_QT/.complete" ]; then
    echo "windows: the static Windows Qt $BLANKOVED_WINDOWS_QT_VERSION is in $BLANKOVED_WINDOWS_QT"
    exit 0
fi
mkdir -p "$BLANKOVED_WINDOWS_CACHE"
cd "$BLANKOVED_WINDOWS_CACHE"

# Debian's source of the very version installed: its host tools build the Windows libraries.
hostversion=$(dpkg-query -W -f='${Version}' qt6-base-dev)
srcdir=$(ls -d qt6-base-"$BLANKOVED_WINDOWS_QT_VERSION"*/ 2>/dev/null | head -n 1 || true)
if [ -z "$srcdir" ]; then
    # The release's source packages, for this one download, when apt does not know them yet.
    if [ -z "$(apt-cache showsrc qt6-base 2>/dev/null)" ]; then
        codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
        cat >/etc/apt/sources.list.d/blankoved-qt-source.sources <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
        apt-get update -qq
    fi
    apt-get source --only-source "qt6-base=$hostversion"
    srcdir=$(ls -d qt6-base-"$BLANKOVED_WINDOWS_QT_VERSION"*/ | head -n 1)
fi

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Static; no SQL, D-Bus, Vulkan, ICU or TLS library (the program needs none of them). Debian's
# source lacks wintab.h, so no tablet events. OpenGL stays on: the Windows platform plugin of this
# Qt does not compile without it, and MinGW brings opengl32.
cmake -G Ninja -S "$srcdir" -B qt-build \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$BLANKOVED_WINDOWS_QT" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_icu=OFF -DFEATURE_openssl=OFF -DFEATURE_zstd=OFF -DFEATURE_pkg_config=OFF \
    -DFEATURE_opengl_desktop=ON \
    "${launcher[@]}"
cmake --build qt-build
cmake --install qt-build
touch "$BLANKOVED_WINDOWS_QT/.complete"
rm -rf qt-build "$srcdir"
echo "windows: the static Windows Qt $BLANKOVED_WINDOWS_QT_VERSION is in $BLANKOVED_WINDOWS_QT"
