#!/usr/bin/env bash
# Cross-builds the program for Windows with mingw-w64 (preset win32) against the Windows Qt of
# scripts/build-qt-mingw.sh (built from Debian's source once, then taken from its cache), and
# runs the Windows tests under wine, in a wine prefix of its own that is made for this run and
# removed after it: the Windows layers, the window beside a fake player, and the zip a user
# unpacks. CTest of the normal build runs this as the test labelled `wine`.
set -euo pipefail
cd "$(dirname "$0")/.."

VERSANTO_QT_MINGW=$(bash scripts/build-qt-mingw.sh | tail -1)
export VERSANTO_QT_MINGW
# A build folder configured without that Qt (or against another one) starts afresh.
fresh=()
if ! grep -q "^QT_CHAINLOAD_TOOLCHAIN_FILE:.*=$PWD/cmake/mingw-w64-x86_64.cmake$" \
    build/win32/CMakeCache.txt 2>/dev/null ||
    ! grep -qF "=$VERSANTO_QT_MINGW/lib/cmake/Qt6/qt.toolchain.cmake" build/win32/CMakeCache.txt; then
    fresh=(--fresh)
fi
cmake --preset win32 "${fresh[@]}" >/dev/null
cmake --build --preset win32 -j2

prefix=$(mktemp -d "${TMPDIR:-/tmp}/versanto-wine-XXXXXX")
export WINEPREFIX=$prefix
export WINEDEBUG=-all
# No .NET or HTML engine is needed; leaving them out keeps wine from offering to install them.
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    rm -rf "$prefix"
}
trap cleanup EXIT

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
