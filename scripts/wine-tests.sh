#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the program for Windows with mingw-w64 (preset win32) against the Windows Qt of
# scripts/build-qt-mingw.sh and the libraries of scripts/build-windows-libs.sh (built from
# Debian's source once, then taken from their caches), and
# runs the Windows tests under wine, in a wine prefix of its own that is made for this run and
# removed after it, with a sound server of its own: the Windows layers, the window beside a fake
# player and with its built-in player, lyrics in songs, the lyrics database client, and the zip
# a user unpacks. CTest of the normal build runs this as the test labelled `wine`.
set -euo pipefail
cd "$(dirname "$0")/.."

VERSANTO_QT_MINGW=$(bash scripts/build-qt-mingw.sh | tail -1)
VERSANTO_WINDOWS_LIBS=$(bash scripts/build-windows-libs.sh | tail -1)
export VERSANTO_QT_MINGW VERSANTO_WINDOWS_LIBS
# A build folder configured without that Qt or those libraries (or against others, whose
# pkg-config results CMake keeps) starts afresh.
fresh=()
if ! grep -q "^QT_CHAINLOAD_TOOLCHAIN_FILE:.*=$PWD/cmake/mingw-w64-x86_64.cmake$" \
    build/win32/CMakeCache.txt 2>/dev/null ||
    ! grep -qF "=$VERSANTO_QT_MINGW/lib/cmake/Qt6/qt.toolchain.cmake" build/win32/CMakeCache.txt ||
    [[ $(sed -n 's/^QT_ADDITIONAL_PACKAGES_PREFIX_PATH:[A-Z]*=//p' build/win32/CMakeCache.txt) != \
        "$VERSANTO_WINDOWS_LIBS" ]]; then
    fresh=(--fresh)
fi
cmake --preset win32 "${fresh[@]}" >/dev/null
cmake --build --preset win32 -j2

prefix=$(mktemp -d "${TMPDIR:-/tmp}/versanto-wine-XXXXXX")
export WINEPREFIX=$prefix
export WINEDEBUG=-all
# No .NET or HTML engine is needed; leaving them out keeps wine from offering to install them.
export WINEDLLOVERRIDES="mscoree,mshtml="
sound_server=
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    if [[ -n $sound_server ]]; then
        kill "$sound_server" 2>/dev/null || true
        wait "$sound_server" 2>/dev/null || true
    fi
    rm -rf "$prefix"
}
trap cleanup EXIT

# A sound server of the run's own with one silent sink, which wine's audio driver (winepulse)
# plays the built-in player's sound into, reached through its own socket only.
mkdir -m 700 "$prefix/pulse"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --use-pid-file=no \
    --log-level=error -L 'module-null-sink sink_name=versanto_wine' \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$prefix/pulse/native" \
    >"$prefix/pulse/server.log" 2>&1 &
sound_server=$!
export PULSE_SERVER=unix:$prefix/pulse/native
for _ in $(seq 100); do
    [[ -S $prefix/pulse/native ]] && break
    sleep 0.05
done
[[ -S $prefix/pulse/native ]] || { cat "$prefix/pulse/server.log" >&2; exit 1; }

# Making the prefix is the slow part (half a minute); it is made once and shared by every test
# program of the run. A display is needed for the windows, the players' and the editor's.
xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
    set -euo pipefail
    if ! wineboot -i >"$WINEPREFIX/wineboot.log" 2>&1; then
        cat "$WINEPREFIX/wineboot.log" >&2
        exit 1
    fi
    ctest --test-dir build/win32 --output-on-failure --no-tests=error
'
