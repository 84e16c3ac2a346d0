#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Qt Multimedia (for QAudioSink, the built-in player's sound output) for 64-bit
# Windows from Debian's own `qt6-multimedia` source package, against the Windows Qt of
# build-qt-mingw.sh, with Debian's host tools (qsb from qt6-shadertools-dev). Only the Windows
# Media Foundation backend: no FFmpeg or GStreamer backend, no Quick, QML, widgets, spatial
# audio, examples or tests. The module goes to a prefix of its own,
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
# The Windows sources name some system headers as Windows spells them (Mferror.h) and one of
# Qt's as QUrl.h; mingw-w64 and Qt have them in lower case, which only Windows' own file
# systems take for the same name.
headers='(Dbt|Functiondiscoverykeys_devpkey|InitGuid|Mferror|Mfidl|Mfreadwrite|Wmcodecdsp)'
grep -rlE "#include [<\"]$headers\\.h[>\"]" "$src/src" |
    xargs -r sed -i -E "s/#include ([<\"])$headers\\.h([>\"])/#include \\1\\L\\2.h\\E\\3/"
sed -i 's|#include "QUrl.h"|#include <QtCore/qurl.h>|' \
    "$src/src/plugins/multimedia/windows/player/mfplayercontrol_p.h"
# The camera's image capture saves its pictures through Qt Concurrent, a module the Windows Qt
# is built without; Qt's thread pool does the same.
capture=$src/src/plugins/multimedia/windows/mediacapture/qwindowsimagecapture.cpp
sed -i -e 's|#include <QtConcurrent/qtconcurrentrun.h>|#include <QtCore/qthreadpool.h>|' \
    -e 's|(void)QtConcurrent::run(&QWindowsImageCapture::saveImage, this,|QThreadPool::globalInstance()->start([=, id = m_captureId, file = m_fileName, settings = m_settings] {|' \
    -e 's|m_captureId, m_fileName, image, metaData, m_settings);|saveImage(id, file, image, metaData, settings); });|' \
    "$capture"
if grep -q QtConcurrent "$capture"; then
    mingw_log "$capture still uses Qt Concurrent"
    exit 1
fi
mingw_log "configuring in $work/build (log: $build_log)"
run cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DQt6ShaderTools_DIR="$shim" "${options[@]}"
mingw_log "building"
run cmake --build "$work/build" --parallel "$(nproc)"
run cmake --install "$work/build"
for f in bin/Qt6Multimedia.dll plugins/multimedia/windowsmediaplugin.dll; do
    [[ -f $prefix/$f ]] || { mingw_log "the install lacks $f"; exit 1; }
done
mingw_done
