#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every benchmark program of a release build. Each prints its ratios against the baseline
# it measures in the same run. With --brief each figure is measured once, shortly: enough to
# show that every benchmark runs, not to judge a ratio.
set -euo pipefail
brief=()
if [[ ${1:-} == --brief ]]; then
    # The flags shorten the benchmarks that set no time of their own; the programs shorten
    # the others themselves when VERSANTO_BENCH_BRIEF is set.
    brief=(--benchmark_min_time=0.01 --benchmark_repetitions=1)
    export RUNS=1 VERSANTO_BENCH_BRIEF=1
    shift
fi
build=${1:-build/release}
shopt -s nullglob
for b in "$build"/bench/*/bench_*; do
    [[ -f $b && -x $b ]] || continue
    echo "== $(basename "$b")"
    # The player benchmark starts an MPRIS player of its own on a private bus.
    if [[ $(basename "$b") == bench_player ]]; then
        QT_QPA_PLATFORM=offscreen dbus-run-session -- "$b" --benchmark_min_time=0.05 "${brief[@]}"
    else
        QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time=0.05 "${brief[@]}"
    fi
done
echo "== versanto-cli against sed"
bash "$(dirname "$0")/bench-cli.sh" "$build"
