#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the demo song: a short tune under four spoken lines, with lyrics to tag against it.
# Needs sox and espeak-ng. The output (demo.ogg, demo.txt) is committed; run this again only
# to change them.
set -euo pipefail
cd "$(dirname "$0")"

lines=(
    "Morning light upon the river"
    "Every word is keeping time"
    "Press the key when I begin"
    "And the song will find its line"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each line spoken, then a pause, laid end to end: 2.5 s a line, 1 s of tune first.
parts=()
sox -q -n -r 22050 -c 1 "$work/lead.wav" trim 0 1
parts+=("$work/lead.wav")
for i in "${!lines[@]}"; do
    espeak-ng -v en -s 140 -w "$work/raw$i.wav" "${lines[$i]}"
    sox -q "$work/raw$i.wav" -r 22050 -c 1 "$work/line$i.wav" pad 0 3 trim 0 2.5
    parts+=("$work/line$i.wav")
done
sox "${parts[@]}" "$work/voice.wav"
length=$(soxi -D "$work/voice.wav")

# A quiet four-chord tune beneath the voice.
chords=("pluck C4 pluck E4 pluck G4" "pluck A3 pluck C4 pluck E4"
        "pluck F3 pluck A3 pluck C4" "pluck G3 pluck B3 pluck D4")
tune=()
for c in 0 1 2 3 0 1; do
    sox -n -r 22050 -c 1 "$work/chord$c.wav" synth 1.75 ${chords[$c]} vol 0.15 fade 0 1.75 0.6
    tune+=("$work/chord$c.wav")
done
sox -q "${tune[@]}" "$work/tune.wav" trim 0 "$length"
sox -m "$work/voice.wav" "$work/tune.wav" -C 2 demo.ogg norm -1

printf '%s\n' "${lines[@]}" > demo.txt
