#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is needed, builds the sanitizer build and runs every test, the Windows tests
# under wine, and the benchmarks once, briefly, from a release build made beside the tests
# (scripts/bench.sh gives the full ratios).
set -euo pipefail
cd "$(dirname "$0")/.."

start=$SECONDS
step() { printf '== %s (%d min so far)\n' "$1" $(((SECONDS - start) / 60)); }

# The Windows Qt and the libraries that the wine tests build against (FFmpeg, SoundTouch,
# TagLib, Qt Multimedia) are built from Debian's source the first time (the longest steps of a
# first run) and taken from their caches after that. They build at a low priority beside the
# Linux build and tests, which leave cores idle much of the time: Qt and then Qt Multimedia,
# the longest chain, in one job, the other libraries in another; the wine tests wait for both
# at the end.
#
# They start first, before the rest is installed: each installs the few packages it needs
# itself, and Qt's first build then runs on the cores that apt leaves idle.
qt_log=$(mktemp)
libs_log=$(mktemp)
trap 'rm -f "$qt_log" "$libs_log"' EXIT
(bash scripts/build-qt-mingw.sh && bash scripts/build-qtmultimedia-mingw.sh) >"$qt_log" 2>&1 &
qt_build=$!
bash scripts/build-windows-libs.sh >"$libs_log" 2>&1 &
libs_build=$!

step "installing what the tests need"
bash scripts/install-deps.sh

# Every build of this project goes through ccache (the Windows libraries have their own
# caches, keyed by their options, and a changed option changes the configuration header that
# every one of their files includes). Paths are hashed relative to the checkout, so a fresh
# clone in another folder still finds what an earlier run compiled.
export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
ccache --max-size=10G >/dev/null

step "sanitizer build"
cmake --preset asan
cmake --build --preset asan
# The release build for the benchmarks needs nothing of the tests: it fills the cores that the
# tests and the wine run leave idle, at the Windows libraries' low priority.
release_log=$(mktemp)
trap 'rm -f "$qt_log" "$libs_log" "$release_log"' EXIT
(cmake --preset release && nice -n 19 cmake --build --preset release) >"$release_log" 2>&1 &
release_build=$!
step "tests"
ctest --preset asan -j2 -LE 'wine|sound'

step "waiting for the Windows Qt and libraries"
if ! wait "$qt_build"; then
    cat "$qt_log" >&2
    exit 1
fi
if ! wait "$libs_build"; then
    cat "$libs_log" >&2
    exit 1
fi
# How long each took when it was built (not cached) in this run.
grep -h 'built in' "$qt_log" "$libs_log" || true
step "Windows tests under wine"
ctest --preset asan -L wine

step "waiting for the release build"
if ! wait "$release_build"; then
    cat "$release_log" >&2
    exit 1
fi
# What the built-in player sounds like is heard in real time: gaps come from a machine too busy
# to feed the sound server, so these run once nothing else is being built.
step "sound tests"
ctest --preset asan -L sound
step "benchmarks"
bash scripts/bench.sh --brief build/release
step "done"
