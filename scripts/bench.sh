#!/usr/bin/env bash
# Runs every benchmark program of a release build. Each prints its ratios against the baseline
# it measures in the same run.
set -euo pipefail
build=${1:-build/release}
shopt -s nullglob
for b in "$build"/bench/*/bench_*; do
    [[ -f $b && -x $b ]] || continue
    echo "== $(basename "$b")"
    QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time=0.05
done
echo "== versanto-cli against sed"
bash "$(dirname "$0")/bench-cli.sh" "$build"
