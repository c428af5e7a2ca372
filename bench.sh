#!/usr/bin/env bash
# Builds Бланковед's release build in build/release and runs every benchmark (or those named as
# arguments, e.g. ./bench.sh bench_sort bench_csv), printing one table: the median processor time
# (user + system) beside the median wall time of several runs. Processor time is the figure to
# judge by on a machine that other programs share; the wall time swings with their load.
# The benchmarks' other notes (the declension's misses) go to build/release/bench-notes.txt.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh release benchmarks >&2

benchmarks=("$@")
if [ ${#benchmarks[@]} -eq 0 ]; then
    # The build lists every benchmark it has made, once.
    mapfile -t benchmarks <build/release/bench/benchmarks.txt
fi
export QT_QPA_PLATFORM=offscreen
notes=build/release/bench-notes.txt
: >"$notes"
echo "Бланковед $(git describe --always --dirty 2>/dev/null || echo), $(nproc) cores, $(date -u +%Y-%m-%d)"
echo
printf '| %-52s | %-10s | %9s | %9s | %4s | %-8s |\n' "Benchmark" "per" "CPU ms" "wall ms" "runs" "aim, CPU"
printf '|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..54})" "$(printf -- '-%.0s' {1..12})" \
    "$(printf -- '-%.0s' {1..10}):" "$(printf -- '-%.0s' {1..10}):" "$(printf -- '-%.0s' {1..5}):" \
    "$(printf -- '-%.0s' {1..10})"
for b in "${benchmarks[@]}"; do
    "build/release/bench/$b" 2>>"$notes"
done
