#!/usr/bin/env bash
# Cross-builds the Windows layers with mingw-w64 (preset win32) and runs their test programs
# under wine, in a wine prefix of its own that is made for this run and removed after it.
# CTest of the normal build runs this as the test labelled `wine`.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset win32 >/dev/null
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
# program of the run. A display is needed for the players' windows.
xvfb-run -a bash -c '
    set -euo pipefail
    if ! wineboot -i >"$WINEPREFIX/wineboot.log" 2>&1; then
        cat "$WINEPREFIX/wineboot.log" >&2
        exit 1
    fi
    ctest --test-dir build/win32 --output-on-failure --no-tests=error
'
