#!/usr/bin/env bash
# Builds Бланковед (release) and starts it; every argument is passed on to the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh release blankoved
exec ./build/release/blankoved "$@"
