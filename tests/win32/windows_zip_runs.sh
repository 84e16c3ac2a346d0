#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Unpacks the Windows zip into a folder of its own, checks that it holds the DLLs the programs
# need and no others, its licences and read-me, and starts its programs there under wine:
# versanto.exe on a lyrics file (it saves a picture of its window and quits), versanto-cli.exe
# on a lyrics file and a song with non-ASCII names. Only what the zip holds is beside them, so a DLL or plugin
# missing from the zip makes the start fail. Runs inside scripts/wine-tests.sh (wine prefix and
# display are set up there).
# usage: windows_zip_runs.sh CMAKE ZIP FOLDER WORK
set -euo pipefail
cmake=$1
zip=$2
folder=$3
work=$4

rm -rf "$work"
mkdir -p "$work/unpacked copy"
cd "$work/unpacked copy"
"$cmake" -E tar xf "$zip"
cd "$folder"

# Every DLL the programs load and no other (no test or debug library): the list the README's
# Windows section gives.
expected_dlls='Qt6Core.dll Qt6Gui.dll Qt6Multimedia.dll Qt6Network.dll Qt6Widgets.dll
avcodec-59.dll avformat-59.dll avutil-57.dll libSoundTouch.dll libgcc_s_seh-1.dll
libstdc++-6.dll libtag.dll libwinpthread-1.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll swresample-4.dll tls/qschannelbackend.dll'
if ! diff <(tr ' ' '\n' <<<"$expected_dlls" | grep . | LC_ALL=C sort) \
    <(find . -iname '*.dll' | sed 's|^\./||' | LC_ALL=C sort) >&2; then
    echo "the zip's DLLs differ from the expected ones (< expected, > in the zip)" >&2
    exit 1
fi
missing=0
for f in versanto.exe versanto-cli.exe versanto.txt README.txt licenses/versanto/LICENSE \
    licenses/qt/LGPL-3 licenses/ffmpeg/COPYING.LGPLv2.1 licenses/soundtouch/COPYING.TXT \
    licenses/taglib/COPYING.LGPL translations/qtbase_de.qm; do
    [[ -f $f ]] || { echo "the zip lacks $f" >&2; missing=1; }
done
((missing == 0))

# Wine turns the arguments into UTF-16 from the locale's encoding.
export LC_ALL=C.UTF-8
song='Björk - Jóga.lrc'
printf '%s\r\n' '[ti:Jóga]' '[ar:Björk]' '[00:12.40]Emotional landscapes' \
    '[00:16.85]they puzzle me' >"$song"

info=$(timeout 120 wine versanto-cli.exe info "$song" | tr -d '\r')
echo "versanto-cli info: $info"
grep -qF '"title":"Jóga"' <<<"$info" || {
    echo "versanto-cli did not read $song" >&2
    exit 1
}

# A song read through the zip's own FFmpeg and TagLib DLLs.
ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=1 -metadata title=Tone \
    -metadata artist=Band -metadata album=Album 'Tone é.mp3'
info=$(timeout 120 wine versanto-cli.exe info 'Tone é.mp3' | tr -d '\r')
echo "versanto-cli info on a song: $info"
grep -qF '"title":"Tone","artist":"Band"' <<<"$info" || {
    echo "versanto-cli did not read the song" >&2
    exit 1
}
rm -f 'Tone é.mp3'

rm -f window.png
VERSANTO_SCREENSHOT=window.png timeout 120 wine versanto.exe "$song"
test -s window.png
echo "window picture: $PWD/window.png"
