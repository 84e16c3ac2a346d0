#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs everything Versanto needs to build, run and test on Debian 12. Run as root.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
    # a compiler cache, so that a second run on the same machine rebuilds only what changed
    ccache
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev libuchardet-dev
    # the translations: lupdate and lrelease for the program's, Qt's own for its dialogs' buttons
    qt6-l10n-tools qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev
    # the fake lyrics database server that the online client's tests start (tests/online)
    python3
    # a save keeps the file's ACL and extended attributes (libraries); the tests set them
    # with setfacl and setfattr (tools)
    libacl1-dev libattr1-dev acl attr
    # the built-in player's audio engine: FFmpeg decodes the songs, SoundTouch changes their
    # speed without the pitch, Qt Multimedia's QAudioSink (above) plays them
    libavformat-dev libavcodec-dev libswresample-dev libavutil-dev libsoundtouch-dev
    # running and testing the editor beside a real player, and driving its own player
    dbus dbus-x11 mpv mpv-mpris playerctl xvfb xauth x11-apps imagemagick
    # a sound server with a silent sink, for the test of what the built-in player sounds like;
    # ffmpeg encodes the tests' songs into each format the player opens
    pulseaudio pulseaudio-utils ffmpeg
    # making the demo song (resources/demo)
    sox espeak-ng
    # lyrics inside songs (songtags/): TagLib reads and writes the tags (FFmpeg's demuxer,
    # above, checks that the audio did not change)
    libtag1-dev
    # desktop integration
    xdg-utils shared-mime-info desktop-file-utils appstream
    # a font with Chinese and Japanese characters, for the window in those languages (the
    # Chinese screenshot)
    fonts-wqy-microhei
    # the Windows build: cross-built with mingw-w64 and tested under 64-bit wine (its line
    # edits draw no text without wine's own fonts); scripts/build-qt-mingw.sh adds what the
    # Windows Qt needs
    g++-mingw-w64-x86-64-posix googletest wine wine64 fonts-wine
)

# scripts/test.sh starts the Windows libraries' builds before this, and they install what they
# need themselves: the same installer has apt take turns with them on the lock they share.
source "$(dirname "$0")/mingw-common.sh"
mingw_name=install-deps
mingw_install "${packages[@]}"
