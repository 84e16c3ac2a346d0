#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds (or takes from their caches) the libraries the Windows program needs beside Qt, each
# from Debian's own source by a script of its own: FFmpeg, SoundTouch and TagLib, then Qt
# Multimedia, which waits for the Qt of build-qt-mingw.sh. One after the other, as each uses
# every core. The last line on stdout is their prefixes, separated by semicolons, for CMake's
# QT_ADDITIONAL_PACKAGES_PREFIX_PATH (the win32 preset takes it from $VERSANTO_WINDOWS_LIBS):
#     export VERSANTO_WINDOWS_LIBS=$(bash scripts/build-windows-libs.sh | tail -1)
# Under a second when all are cached. Runs as root (apt).
set -euo pipefail
cd "$(dirname "$0")"

prefixes=()
for library in ffmpeg soundtouch taglib qtmultimedia; do
    prefixes+=("$(bash "./build-$library-mingw.sh" | tail -1)")
done
(IFS=';'; echo "${prefixes[*]}")
