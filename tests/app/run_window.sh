#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on a lyrics file, lets it save a picture of its window and quit, and
# checks that the picture is there.
# usage: run_window.sh PROGRAM OUT.png offscreen|xvfb [LANGUAGE]
# LANGUAGE is a translation's code (zh_CN, de...), chosen as Option > Language would.
set -euo pipefail
program=$1
out=$2
mode=$3
language=${4:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s\r\n' '[ti:Morning Song]' '[ar:The Versanto Band]' '[al:First Light]' '[la:en]' \
    '[by:Versanto]' '[00:12.40]The light comes up over the hill' \
    '[00:16.85]and the birds begin to sing' '[00:21.10]I have waited all the night' \
    '[00:25.60]for the morning and its ring' '' '[00:31.00]Wake up, wake up' \
    'the day is here' 'and every line' 'gets its time-tag here' >"$work/morning.lrc"

rm -f "$out"
export VERSANTO_SCREENSHOT=$out
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
if [[ -n $language ]]; then
    mkdir -p "$work/config/Versanto"
    printf '[General]\nLanguage=%s\n' "$language" >"$work/config/Versanto/Versanto.ini"
fi
if [[ $mode == xvfb ]]; then
    unset QT_QPA_PLATFORM
    timeout 60 xvfb-run -a -s '-screen 0 1024x768x24' "$program" "$work/morning.lrc"
else
    QT_QPA_PLATFORM=offscreen timeout 60 "$program" "$work/morning.lrc"
fi
test -s "$out"
echo "window picture: $out"
