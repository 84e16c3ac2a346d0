#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# versanto-cli against sed, both run as whole processes:
# - apply remove-all-tags against sed removing the same bracket pairs, on one 100,000-line
#   file, wall-clock time (the tool should be no slower than sed);
# - normalize of a 400,000-line UTF-8 file (15 MB) against sed -n p copying it, CPU time (user
#   and system), at most 1.5 times sed's: reading, decoding, encoding and writing the text must
#   stay close to merely copying it.
# Prints the fastest of several runs of each and their ratios.
set -euo pipefail
build=${1:-build/release}
cli=$build/cli/versanto-cli
runs=${RUNS:-7}
if [[ ! -x $cli ]]; then
    echo "bench-cli: $cli is missing; build the release preset first" >&2
    exit 1
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
awk 'BEGIN {
    printf "[ti:Benchmark]\r\n[ar:Nobody]\r\n"
    for (i = 0; i < 100000; i++) {
        t = i * 1234
        printf "[%02d:%02d.%02d]Line %d of the song, with [some] words\r\n",
               int(t / 60000), int(t / 1000) % 60, int(t / 10) % 100, i
    }
}' >"$dir/in.lrc"

# Nanoseconds of the fastest of $runs runs of the command.
fastest() {
    local best=0 start stop
    for ((r = 0; r < runs; r++)); do
        start=$(date +%s%N)
        "$@"
        stop=$(date +%s%N)
        if ((best == 0 || stop - start < best)); then
            best=$((stop - start))
        fi
    done
    echo "$best"
}

# 400,000 lines of about 38 bytes (15 MB), every tenth with letters beyond ASCII.
awk 'BEGIN {
    printf "[ti:Benchmark]\r\n[ar:Nobody]\r\n"
    for (i = 0; i < 400000; i++) {
        t = i * 1234
        printf "[%02d:%02d.%02d]Line %d of a song, %s\r\n",
               int(t / 60000) % 100, int(t / 1000) % 60, int(t / 10) % 100, i,
               (i % 10 == 0 ? "d\303\251j\303\240" : "words")
    }
}' >"$dir/big.lrc"

# Milliseconds of user and system CPU time of the cheapest of $runs runs of the command.
cheapest_cpu() {
    local best="" cpu
    for ((r = 0; r < runs; r++)); do
        cpu=$( { TIMEFORMAT='%3U %3S'; time "$@" >/dev/null; } 2>&1 | tail -1 |
            awk '{ printf "%d", ($1 + $2) * 1000 }')
        if [[ -z $best ]] || ((cpu < best)); then
            best=$cpu
        fi
    done
    echo "$best"
}

run_normalize() { "$cli" normalize "$dir/big.lrc" "$dir/big-cli.lrc"; }
run_copy() { sed -n p "$dir/big.lrc" >"$dir/big-sed.lrc"; }

run_cli() { "$cli" apply remove-all-tags "$dir/in.lrc" "$dir/out-cli.lrc"; }
run_sed() { sed -E 's/\[[^]]*\]//g' "$dir/in.lrc" >"$dir/out-sed.lrc"; }

cli_ns=$(fastest run_cli)
sed_ns=$(fastest run_sed)
awk -v c="$cli_ns" -v s="$sed_ns" 'BEGIN {
    printf "versanto-cli apply remove-all-tags  %8.1f ms\n", c / 1e6
    printf "sed -E s/\\[[^]]*\\]//g              %8.1f ms\n", s / 1e6
    # The same line as the benchmark programs print (bench/support/ratio_report.h).
    printf "versanto-cli / sed ratio = %.2f (limit 1)%s\n", c / s, (c > s ? "  OVER" : "")
}'

normalize_ms=$(cheapest_cpu run_normalize)
copy_ms=$(cheapest_cpu run_copy)
awk -v c="$normalize_ms" -v s="$copy_ms" 'BEGIN {
    printf "versanto-cli normalize (CPU)        %8d ms\n", c
    printf "sed -n p (CPU)                      %8d ms\n", s
    r = c / (s > 0 ? s : 1)
    printf "versanto-cli normalize / sed -n p ratio = %.2f (limit 1.5)%s\n", r,
           (r > 1.5 ? "  OVER" : "")
}'
