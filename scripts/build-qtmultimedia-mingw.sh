#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Qt Multimedia (for QAudioSink, the built-in player's sound output) for 64-bit
# Windows from Debian's own `qt6-multimedia` source package, against the Windows Qt of
# build-qt-mingw.sh, with Debian's host tools (qsb from qt6-shadertools-dev). Only the module
# itself, whose Windows part holds QAudioSink's WASAPI output and the device list: no media
# backend plugin (Media Foundation's player and camera, FFmpeg, GStreamer), no Quick, QML,
# widgets, spatial audio, examples or tests. The module goes to a prefix of its own,
# ${XDG_CACHE_HOME:-$HOME/.cache}/versanto/qtmultimedia-mingw-<version>-<hash>, which a project
# names in QT_ADDITIONAL_PACKAGES_PREFIX_PATH; the last line on stdout is that prefix.
# Runs as root (apt).
set -euo pipefail
cd "$(dirname "$0")"
qt=$(bash ./build-qt-mingw.sh | tail -1)
source ./mingw-common.sh

options=(
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_ffmpeg=OFF -DFEATURE_gstreamer=OFF -DFEATURE_spatialaudio=OFF
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Quick=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Qml=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Widgets=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Svg=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Quick3D=ON
    # Its search for Media Foundation asks for Mf, Mfplat, Propsys...: names that match
    # mingw-w64's lower-case libmf.a, libmfplat.a, libpropsys.a only on Windows' own file systems.
    -DWMF_MF_LIBRARY=mf -DWMF_MFUUID_LIBRARY=mfuuid -DWMF_MFPLAT_LIBRARY=mfplat
    -DWMF_MFCORE_LIBRARY=mfcore -DWMF_PROPSYS_LIBRARY=propsys
)

mingw_begin qtmultimedia qt6-multimedia "${options[@]}"
mingw_install qt6-shadertools-dev qt6-base-dev-tools cmake ninja-build

# The module asks for Qt Shader Tools only for its macro that compiles the video shaders with
# qsb, the host's tool; a Windows build of the Shader Tools library itself is never linked.
# This stand-in package gives the host's tool and macro under the name the module asks for.
shim=$work/shadertools
mkdir -p "$shim"
cat >"$shim/Qt6ShaderToolsConfig.cmake" <<'CMAKE'
find_package(Qt6ShaderToolsTools REQUIRED CONFIG
    PATHS "${QT_HOST_PATH_CMAKE_DIR}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
set(Qt6ShaderTools_FOUND TRUE)
CMAKE
qt_version=${deb_version%%[-+]*}
printf 'set(PACKAGE_VERSION %s)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n' "$qt_version" \
    >"$shim/Qt6ShaderToolsConfigVersion.cmake"
# The bundled Resonance Audio library serves spatial audio alone, which is off, but the source
# builds it always: it is left out here.
sed -i 's|^add_subdirectory(resonance-audio)$|if(QT_FEATURE_spatialaudio)\n    add_subdirectory(resonance-audio)\nendif()|' \
    "$src/src/CMakeLists.txt"
# The Windows sources name some system headers as Windows spells them (Mferror.h); mingw-w64
# has them in lower case, which only Windows' own file systems take for the same name.
headers='(Dbt|Functiondiscoverykeys_devpkey|InitGuid|Mferror|Mfidl|Mfreadwrite|Wmcodecdsp)'
grep -rlE "#include [<\"]$headers\\.h[>\"]" "$src/src" |
    xargs -r sed -i -E "s/#include ([<\"])$headers\\.h([>\"])/#include \\1\\L\\2.h\\E\\3/"
# The media backend plugins serve QMediaPlayer, the camera and recording, which the program
# does not use: QAudioSink and QMediaDevices are the module's own. Leaving the Windows plugin
# out saves a third of the build and a DLL in every zip.
sed -i 's|^    add_subdirectory(windows)$|    # left out: nothing here uses a media backend|' \
    "$src/src/plugins/multimedia/CMakeLists.txt"
if grep -q '^    add_subdirectory(windows)$' "$src/src/plugins/multimedia/CMakeLists.txt"; then
    mingw_log "the Windows media plugin is still in the build"
    exit 1
fi
mingw_log "configuring in $work/build (log: $build_log)"
run cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DQt6ShaderTools_DIR="$shim" "${options[@]}"
mingw_log "building"
run cmake --build "$work/build" --parallel "$(nproc)"
run cmake --install "$work/build"
for f in bin/Qt6Multimedia.dll; do
    [[ -f $prefix/$f ]] || { mingw_log "the install lacks $f"; exit 1; }
done
mingw_done
