#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds TagLib (lyrics inside songs) for 64-bit Windows from Debian's own `taglib`
# source package, as a DLL (libtag.dll), without its C bindings, examples or tests, and without
# zlib (which only compressed ID3v2 frames need, and which no common tagger writes). The result
# goes to ${XDG_CACHE_HOME:-$HOME/.cache}/versanto/taglib-mingw-<version>-<hash of the options>
# and is reused while it is there; the last line on stdout is that prefix (lib/pkgconfig holds
# taglib.pc). Runs as root (apt).
set -euo pipefail
cd "$(dirname "$0")"
source ./mingw-common.sh

options=(-DBUILD_BINDINGS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DWITH_ZLIB=OFF)

mingw_begin taglib taglib "${options[@]}"
# Debian's source reads UTF-8 through the system's utfcpp headers (<utf8/checked.h>), not
# the copy it carries in 3rdparty/; no such package exists for Windows, and the headers alone
# are all it needs, so that copy is given under the name the source asks for.
mkdir -p "$work/utfcpp"
ln -s "$src/3rdparty/utf8-cpp" "$work/utfcpp/utf8"
mingw_cmake "${options[@]}" -DCMAKE_CXX_FLAGS="-I$work/utfcpp"
[[ -f $prefix/bin/libtag.dll && -f $prefix/lib/pkgconfig/taglib.pc ]] ||
    { mingw_log "the install lacks libtag.dll or taglib.pc"; exit 1; }
mkdir -p "$prefix/share/licenses/taglib"
cp "$src/COPYING.LGPL" "$src/COPYING.MPL" "$prefix/share/licenses/taglib/"
mingw_done
