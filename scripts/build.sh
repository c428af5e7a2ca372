#!/usr/bin/env bash
# Configures and builds one preset of CMakePresets.json in build/PRESET:
#   scripts/build.sh PRESET [TARGET...]
# PRESET is release, asan, fuzz, package or ci-release; without targets the preset's own build
# preset decides what is built. The compiler cache is used when the machine has one: it shares
# objects between builds and checkouts. BLANKOVED_WERROR=ON in the environment makes every
# warning an error (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:?usage: scripts/build.sh PRESET [TARGET...]}
shift
args=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD"
    args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ -n "${BLANKOVED_WERROR:-}" ]; then
    args+=("-DBLANKOVED_WERROR=$BLANKOVED_WERROR")
fi
cmake --preset "$preset" "${args[@]}" >/dev/null
if [ $# -gt 0 ]; then
    cmake --build "build/$preset" --target "$@"
else
    cmake --build --preset "$preset"
fi
