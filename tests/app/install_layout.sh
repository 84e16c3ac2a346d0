#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks that every file lands where a Linux
# desktop looks for it, and nothing else is installed; then lets the desktop's own tools read
# the installed MIME type and desktop entry.
# usage: install_layout.sh CMAKE BUILD_DIR BINDIR DATADIR
set -euo pipefail
cmake=$1
build=$2
bin=$3
data=$4

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

expected=$(printf '%s\n' \
    "$bin/versanto" \
    "$bin/versanto-cli" \
    "$data/applications/versanto.desktop" \
    "$data/icons/hicolor/256x256/apps/versanto.png" \
    "$data/icons/hicolor/48x48/apps/versanto.png" \
    "$data/icons/hicolor/scalable/apps/versanto.svg" \
    "$data/metainfo/io.versanto.Versanto.metainfo.xml" \
    "$data/mime/packages/versanto.xml" \
    "$data/versanto/versanto.txt" | sort)
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [[ $installed != "$expected" ]]; then
    echo "installed files differ from the expected layout:"
    diff <(echo "$expected") <(echo "$installed") || true
    exit 1
fi
for program in versanto versanto-cli; do
    [[ -x $prefix/$bin/$program ]] || { echo "$bin/$program is not executable"; exit 1; }
done

# The installed type must parse and claim *.lrc, and with no default set anywhere the desktop
# must find our entry as the handler of that type.
if command -v update-mime-database >/dev/null; then
    XDG_DATA_DIRS="$prefix/$data" update-mime-database "$prefix/$data/mime"
    grep -q '^[0-9]*:text/x-lrc:\*\.lrc$' "$prefix/$data/mime/globs2" ||
        { echo "the installed MIME type does not claim *.lrc"; exit 1; }
fi
if [[ -x /usr/bin/xdg-mime ]]; then
    home=$(mktemp -d)
    trap 'rm -rf "$prefix" "$home"' EXIT
    handler=$(env -i HOME="$home" PATH="$prefix/$bin:/usr/bin:/bin" \
        XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CONFIG_DIRS="$home/etc" \
        XDG_DATA_DIRS="$prefix/$data" /usr/bin/xdg-mime query default text/x-lrc)
    [[ $handler == versanto.desktop ]] ||
        { echo "xdg-mime names '$handler' for text/x-lrc, not versanto.desktop"; exit 1; }
fi
echo "installed layout is complete"
