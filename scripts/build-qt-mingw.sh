#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Qt (qtbase: Core, Gui, Widgets, Test, the qwindows platform plugin and the
# Windows styles, Network with schannel) for 64-bit Windows with Debian's mingw-w64, so the editor itself can be
# built for Windows and tested under wine. Debian ships no Windows Qt, so we build the one
# Debian ships for Linux from Debian's own source package (apt-get source, through a deb-src
# entry derived from this machine's apt sources; nothing is fetched from anywhere else). The
# host tools (moc, rcc, uic) are Debian's, which is why the version is pinned to the installed
# qt6-base-dev-tools.
#
# Qt is built as shared libraries: the DLLs are deployed beside the program, which keeps
# Qt's LGPL terms simple for whoever ships it. The mingw runtime DLLs those DLLs need are
# copied into <prefix>/bin as well, so deploying means copying <prefix>/bin/*.dll and
# <prefix>/plugins/{platforms,styles} next to the .exe.
#
# The result goes to ${XDG_CACHE_HOME:-$HOME/.cache}/versanto/qt6-mingw-<version>-<hash of
# the options>, outside the tree, and is reused as long as it is there (about half an hour
# to an hour of build on two cores otherwise). The last line on stdout is the Qt prefix:
#     qt=$(bash scripts/build-qt-mingw.sh | tail -1)
#     cmake -B build/win-gui -G Ninja -DCMAKE_BUILD_TYPE=Release \
#         -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
#         -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake"
# Build output goes to build.log in that folder; on failure its tail is printed.
#
# Two things a project built against this Qt must know:
#  - Debian's host rcc compresses resources with zstd, which this Qt cannot read back (it is
#    built without zstd): give resources --no-zstd (set_target_properties(... AUTORCC_OPTIONS
#    --no-zstd), or OPTIONS --no-zstd in qt_add_resources).
#  - There is no D-Bus, OpenGL, SQL, Concurrent, Xml or PrintSupport module. Network is there,
#    with TLS through schannel (plugins/tls). Qt Multimedia is built on top of this Qt, in a
#    prefix of its own, by build-qtmultimedia-mingw.sh.
# Runs as root (it installs packages with apt); everything heavy runs under nice/ionice.
set -euo pipefail
source "$(dirname "$0")/mingw-common.sh"
mingw_name=build-qt-mingw

triplet=$mingw_triplet
packages=(dpkg-dev g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools cmake ninja-build perl)

log() { printf 'build-qt-mingw: %s\n' "$*" >&2; }

mingw_install "${packages[@]}"

# The target Qt must be the very version of the host tools.
deb_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
src_package=$(dpkg-query -W -f='${source:Package}' qt6-base-dev-tools)
version=${deb_version#*:}
version=${version%-*}
version=${version%%+*}

# The Qt configure options; change them here and the cache folder changes with them.
qt_options=(
    -release -shared
    -xplatform win32-g++
    -qt-host-path /usr
    -nomake examples -nomake tests
    -opensource -confirm-license
    -no-dbus -no-opengl -no-feature-sql
    # Only the modules the program links: no Concurrent, Xml or PrintSupport.
    -no-feature-concurrent -no-feature-xml -no-feature-printsupport
    # Qt Network speaks TLS through Windows' own schannel, so no OpenSSL DLLs ship.
    -schannel -no-openssl
    -no-icu -no-freetype -no-fontconfig -no-zstd
    -qt-pcre -qt-zlib -qt-libpng -qt-harfbuzz -no-libjpeg
    # Direct2D is a platform plugin of its own; 6.4 still reaches DirectWrite from qwindows
    # when Direct2D is off, so DirectWrite goes too (fonts come from GDI).
    -no-direct2d -no-feature-directwrite -no-feature-directwrite3
    # Debian's dfsg tarball drops the wintab header that tablet events need.
    -no-feature-tabletevent
    # Widgets, documents and sockets the program never uses: each is compile time on every
    # first run and bytes in every zip.
    -no-feature-graphicsview -no-feature-mdiarea -no-feature-dockwidget -no-feature-toolbox
    -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-dial -no-feature-lcdnumber
    -no-feature-fontcombobox -no-feature-keysequenceedit -no-feature-columnview
    -no-feature-wizard -no-feature-splashscreen -no-feature-errormessage -no-feature-colordialog
    -no-feature-systemtrayicon -no-feature-undoview -no-feature-undogroup -no-feature-undostack
    -no-feature-undocommand -no-feature-textodfwriter -no-feature-pdf -no-feature-movie
    -no-feature-vulkan -no-feature-networkdiskcache -no-feature-sctp -no-feature-dnslookup
    -no-feature-udpsocket
    # Nor the style sheets and Fusion style, table widgets, picture and image formats,
    # calendars, time zones, processes, local sockets and shared memory. Table views stay, for
    # the search and timing dialogs; tab widgets, which the Windows Vista style draws without
    # asking; and the MIME types, which Qt Multimedia's media formats are built on.
    -no-feature-style-stylesheet -no-feature-style-fusion -no-feature-tablewidget
    -no-feature-commandlinkbutton -no-feature-syntaxhighlighter -no-feature-datawidgetmapper
    -no-feature-progressdialog -no-feature-whatsthis -no-feature-graphicseffect -no-feature-scroller
    -no-feature-textmarkdownwriter -no-feature-picture -no-feature-image_heuristic_mask
    -no-feature-image_text -no-feature-imageformat_ppm -no-feature-imageformat_xbm -no-feature-gif
    -no-feature-timezone -no-feature-sharedmemory -no-feature-systemsemaphore
    -no-feature-process -no-feature-localserver -no-feature-commandlineparser
    -no-feature-transposeproxymodel -no-feature-concatenatetablesproxymodel
    -no-feature-jalalicalendar -no-feature-islamiccivilcalendar -no-feature-hijricalendar
    -no-feature-topleveldomain -no-feature-networklistmanager -no-feature-socks5
)
toolchain=$mingw_toolchain
hash=$(printf '%s\n' "$deb_version" "${qt_options[@]}" "$toolchain" "$(mingw_script_code)" |
    sha256sum | cut -c1-10)

cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/versanto
prefix=$cache_root/qt6-mingw-$version-$hash
stamp=$prefix/.complete
if [[ -f $stamp ]]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache_root"
# Two test runs at once build it once.
exec 9>"$cache_root/qt6-mingw.lock"
flock 9
if [[ -f $stamp ]]; then
    echo "$prefix"
    exit 0
fi

# The build takes a few GiB; it runs beside the result, not in a /tmp that may be small.
need_kib=$((8 * 1024 * 1024))
free_kib=$(df -Pk "$cache_root" | awk 'NR == 2 { print $4 }')
if ((free_kib < need_kib)); then
    log "only $((free_kib / 1024)) MiB free in $cache_root; the build needs about $((need_kib / 1024)) MiB"
    exit 1
fi

started=$SECONDS
rm -rf "$prefix"
mkdir -p "$prefix"
build_log=$prefix/build.log
: >"$build_log"
work=$(mktemp -d "$prefix/.build.XXXXXX")

on_exit() {
    local rc=$?
    if ((rc != 0)); then
        log "failed; the end of $build_log:"
        tail -n 60 "$build_log" >&2 || true
    fi
}
trap on_exit EXIT

heavy=(nice -n 19)
command -v ionice >/dev/null && heavy+=(ionice -c3)
run() { "${heavy[@]}" "$@" >>"$build_log" 2>&1; }

mingw_deb_src "$src_package"

log "fetching the $src_package $deb_version source with apt"
(cd "$work" && run apt-get source --only-source "$src_package=$deb_version")
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "$src_package-*" | head -1)
[[ -d $src ]] || { log "apt-get source unpacked nothing"; exit 1; }

# Qt builds its HarfBuzz file by file, and each file parses the same large headers again;
# HarfBuzz's own single-file form (src/harfbuzz.cc) gives the same shaper for a fifth of the
# compile time, and leaves out the font subsetter, which only PDF output would use. It already
# holds the two files that Qt's hb-dummy.cc gathers, so it replaces that one too.
harfbuzz=$src/src/3rdparty/harfbuzz-ng
[[ -f $harfbuzz/src/harfbuzz.cc ]] || { log "this HarfBuzz has no src/harfbuzz.cc"; exit 1; }
cat >>"$harfbuzz/CMakeLists.txt" <<'CMAKE'
set_property(TARGET BundledHarfbuzz PROPERTY SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/src/harfbuzz.cc")
CMAKE

# The toolchain stays in the prefix: Qt's qt.toolchain.cmake records it and loads it when a
# project gives no QT_CHAINLOAD_TOOLCHAIN_FILE of its own.
mkdir -p "$prefix/share/versanto"
printf '%s' "$toolchain" >"$prefix/share/versanto/mingw-w64-x86_64.cmake"

log "configuring Qt $version for Windows in $work/build (log: $build_log)"
mkdir "$work/build"
(cd "$work/build" && run "$src/configure" -prefix "$prefix" "${qt_options[@]}" -- \
    -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/share/versanto/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

log "building (half an hour to an hour on two cores)"
run cmake --build "$work/build" --parallel "$(nproc)"
run cmake --install "$work/build"

# The mingw runtime that the DLLs link against goes beside them.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    path=$("$triplet-g++-posix" -print-file-name="$dll")
    [[ -f $path ]] || path=$(find "/usr/lib/gcc/$triplet" "/usr/$triplet/lib" -name "$dll" -path '*posix*' 2>/dev/null | head -1)
    [[ -f $path ]] || path=$(find "/usr/lib/gcc/$triplet" "/usr/$triplet/lib" -name "$dll" 2>/dev/null | head -1)
    [[ -f $path ]] || { log "no $dll in the mingw toolchain"; exit 1; }
    cp "$path" "$prefix/bin/"
done

for f in bin/Qt6Core.dll bin/Qt6Widgets.dll lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake \
         plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll; do
    [[ -f $prefix/$f ]] || { log "the install lacks $f"; exit 1; }
done

rm -rf "$work"
printf '%s\n' "$src_package $deb_version" "${qt_options[*]}" >"$stamp"
log "built in $(((SECONDS - started + 30) / 60)) min"
echo "$prefix"
