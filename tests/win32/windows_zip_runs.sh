#!/usr/bin/env bash
# Unpacks the Windows zip into a folder of its own and starts its programs there under wine:
# versanto.exe on a lyrics file (it saves a picture of its window and quits), versanto-cli.exe
# on a file with a non-ASCII name. Only what the zip holds is beside them, so a DLL or plugin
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

missing=0
for f in versanto.exe versanto-cli.exe versanto.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    platforms/qwindows.dll; do
    [[ -f $f ]] || { echo "the zip lacks $f" >&2; missing=1; }
done
[[ ! -e Qt6Test.dll ]] || { echo "the zip carries the test library Qt6Test.dll" >&2; missing=1; }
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

rm -f window.png
VERSANTO_SCREENSHOT=window.png timeout 120 wine versanto.exe "$song"
test -s window.png
echo "window picture: $PWD/window.png"
