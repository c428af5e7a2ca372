#!/usr/bin/env bash
# Builds Бланковед (release) and starts it; every argument is passed on to the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target blankoved
exec ./build/release/blankoved "$@"
