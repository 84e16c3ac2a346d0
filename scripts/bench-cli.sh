#!/usr/bin/env bash
# versanto-cli apply remove-all-tags against sed removing the same bracket pairs, both run as
# whole processes on one 100,000-line file. Prints the fastest of several runs of each and
# their ratio (the tool should be no slower than sed).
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
