#!/usr/bin/env bash
# Builds the fuzz targets with clang (only they and the core library they test) and runs each
# for SECONDS seconds (default 60) from its seed corpus in fuzz/corpus/. What a run finds new is
# kept in build/fuzz/corpus/; an input that makes a target fail is left in build/fuzz/artifacts/
# and ends the script with status 1.
set -euo pipefail
cd "$(dirname "$0")"
seconds="${1:-60}"
./scripts/install-deps.sh
./scripts/build.sh fuzz

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
mkdir -p build/fuzz/artifacts
failed=0
for seeds in fuzz/corpus/*/; do
    name=$(basename "$seeds")
    work=build/fuzz/corpus/$name
    mkdir -p "$work"
    log=build/fuzz/$name.log
    if build/fuzz/fuzz/fuzz_"$name" -max_total_time="$seconds" -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/"$name"- \
        "$work" "$seeds" >"$log" 2>&1; then
        result=clean
    else
        result="FAILED (see $log)"
        failed=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    printf '%-16s %12s runs  %s\n' "$name" "${runs:-?}" "$result"
done
exit $failed
