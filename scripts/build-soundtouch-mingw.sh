#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds SoundTouch (the built-in player's speed change that keeps the pitch) for 64-bit
# Windows from Debian's own `soundtouch` source package, as a DLL (libSoundTouch.dll), without
# its soundstretch program. The result goes to ${XDG_CACHE_HOME:-$HOME/.cache}/versanto/
# soundtouch-mingw-<version>-<hash of the options> and is reused while it is there; the last
# line on stdout is that prefix (lib/pkgconfig holds soundtouch.pc). Runs as root (apt).
set -euo pipefail
cd "$(dirname "$0")"
source ./mingw-common.sh

options=(-DSOUNDSTRETCH=OFF -DSOUNDTOUCH_DLL=OFF -DOPENMP=OFF -DINTEGER_SAMPLES=OFF)

mingw_begin soundtouch soundtouch "${options[@]}"
mingw_cmake "${options[@]}"
[[ -f $prefix/bin/libSoundTouch.dll && -f $prefix/lib/pkgconfig/soundtouch.pc ]] ||
    { mingw_log "the install lacks libSoundTouch.dll or soundtouch.pc"; exit 1; }
mkdir -p "$prefix/share/licenses/soundtouch"
cp "$src/COPYING.TXT" "$prefix/share/licenses/soundtouch/"
mingw_done
