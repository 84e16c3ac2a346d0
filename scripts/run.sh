#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is needed, builds the release build and starts the editor: on the files given,
# or with none on the demo (lyrics and a song of their name beside them, resources/demo).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release -DVERSANTO_BENCH=OFF
cmake --build --preset release
if [[ -x build/release/app/versanto ]]; then
    if (($# == 0)); then
        set -- resources/demo/demo.txt
    fi
    exec build/release/app/versanto "$@"
else
    exec build/release/cli/versanto-cli --help
fi
