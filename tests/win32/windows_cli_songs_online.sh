#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# versanto-cli.exe's commands that need the libraries of the Windows build, run under wine on
# real files: lyrics written into an MP3 and a FLAC (TagLib, with FFmpeg checking the audio)
# and read back out, in folders with non-ASCII names; and lrclib-get against the fake LRCLIB
# server of the online tests, started here on 127.0.0.1. The songs are made with the build
# machine's FFmpeg. Runs inside scripts/wine-tests.sh (wine prefix and display set up there).
# usage: windows_cli_songs_online.sh CLI_EXE FAKE_SERVER_PY WORK
set -euo pipefail
cli=$1
fake_server=$2
work=$3

rm -rf "$work"
mkdir -p "$work/Песни ♪"
cd "$work/Песни ♪"
# Wine turns the arguments into UTF-16 from the locale's encoding.
export LC_ALL=C.UTF-8
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

printf '%s\r\n' '[ti:Sung title]' '[00:00.50]Hello' '[00:00.80]Wörld' >in.lrc
expected=$(printf '%s\r\n' '[ti:Sung title]' '[ar:Unknown]' '[al:Unknown]' '[la:en]' \
    '[by:Unknown]' '[00:00.50]Hello' '[00:00.80]Wörld')
for song in 'Tone é.mp3' 'Tone é.flac'; do
    ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=1 \
        -metadata title=Tone -metadata artist=Band -metadata album=Album "$song"
    cp "$song" before
    if ! timeout 120 wine "$cli" embed in.lrc "$song"; then
        fail "embed into $song"
        continue
    fi
    cmp -s "$song" before && fail "embed left $song as it was"
    rm -f out.lrc
    timeout 120 wine "$cli" extract "$song" out.lrc || fail "extract from $song"
    # $(...) drops the last line end, as it does from the expected text.
    if [[ $(cat out.lrc 2>/dev/null) != "$expected" ]]; then
        fail "the lyrics extracted from $song differ:"
        cat -A out.lrc >&2 || true
    fi
    info=$(timeout 120 wine "$cli" info "$song" | tr -d '\r')
    grep -qF '"title":"Tone","artist":"Band","album":"Album"' <<<"$info" ||
        fail "info on $song: $info"
    # No staged copy is left beside the song.
    leftovers=$(find . -name '.*lyrics-*')
    [[ -z $leftovers ]] || fail "left beside the songs: $leftovers"
done

# The fake LRCLIB server says its port on its first line, once it listens.
coproc server { exec python3 "$fake_server"; }
trap 'kill "$server_PID" 2>/dev/null || true' EXIT
read -r -t 30 word port <&"${server[0]}" || true
[[ ${word:-} == PORT && -n ${port:-} ]] || { echo "the fake LRCLIB server did not start" >&2; exit 1; }
unset http_proxy https_proxy all_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY
rm -f got.lrc
timeout 120 wine "$cli" lrclib-get --server "http://127.0.0.1:$port" --title 'Night Song' \
    --artist 'The Tests' --album Fixtures --duration 180 got.lrc || fail "lrclib-get"
expected=$(printf '%s\r\n' '[ti:Night Song]' '[ar:The Tests]' '[al:Fixtures]' \
    '[00:01.00]First line' '[00:05.50]<00:05.50>Second <00:06.00>line')
if [[ $(cat got.lrc 2>/dev/null) != "$expected" ]]; then
    fail "lrclib-get wrote:"
    cat -A got.lrc >&2 || true
fi
exit "$failed"
