#!/usr/bin/env bash
# Installs what is needed, builds the sanitizer build and runs every test, then builds the
# release build and prints the benchmark ratios.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# The Windows Qt that the wine tests build against: built from Debian's source the first time
# (about half an hour), taken from its cache after that.
bash scripts/build-qt-mingw.sh >/dev/null

# Every build goes through ccache. Paths are hashed relative to the checkout, so a fresh clone
# in another folder still finds what an earlier run compiled.
export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
ccache --max-size=10G >/dev/null

cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j2

cmake --preset release
cmake --build --preset release
bash scripts/bench.sh build/release
