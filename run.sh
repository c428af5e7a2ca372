#!/usr/bin/env bash
# Builds Бланковед (release) and starts it; every argument is passed on to the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# A compiler cache, when the machine has one, shares objects between builds and checkouts.
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build/release -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target blankoved
exec ./build/release/blankoved "$@"
