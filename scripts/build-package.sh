#!/usr/bin/env bash
# Builds the Debian package of Бланковед for the Debian release this computer runs, and nothing
# else (no tests, no benchmarks): blankoved_VERSION_amd64.deb in OUT_DIR (default: build/package).
# Installs first, as root, the few packages building needs (install-deps.sh --package-only).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/package}")
./scripts/install-deps.sh --package-only
./scripts/build.sh package
(cd build/package && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
ls "$out"/blankoved_*.deb
