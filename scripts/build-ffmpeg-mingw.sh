#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds FFmpeg's libraries for 64-bit Windows from Debian's own `ffmpeg` source package,
# for the built-in player, the waveform and the song tags' audio check. LGPL only (no GPL or
# non-free parts), as DLLs (avformat, avcodec, avutil, swresample), with nothing but what
# reading songs needs: the file protocol, the demuxers and decoders of MP3, AAC/M4A, Ogg
# Vorbis, Opus, FLAC, WAV/PCM and ALAC, and their parsers. No programs, documents, devices,
# filters, network or hardware decoding; no assembly (nasm), which audio hardly gains from.
#
# The result goes to ${XDG_CACHE_HOME:-$HOME/.cache}/versanto/ffmpeg-mingw-<version>-<hash of
# the options>, and is reused while it is there. The last line on stdout is that prefix; its
# lib/pkgconfig holds the .pc files. Runs as root (it installs packages with apt).
set -euo pipefail
cd "$(dirname "$0")"
source ./mingw-common.sh

options=(
    --enable-cross-compile --target-os=mingw32 --arch=x86_64
    --cross-prefix=$mingw_triplet- --cc=$mingw_triplet-gcc-posix --cxx=$mingw_triplet-g++-posix
    --pkg-config=false
    --enable-shared --disable-static
    --disable-programs --disable-doc --disable-debug --disable-x86asm
    --disable-autodetect --enable-w32threads --disable-network
    --disable-avdevice --disable-avfilter --disable-swscale --disable-postproc
    --disable-everything
    --enable-protocol=file
    --enable-demuxer=mp3,aac,mov,ogg,flac,wav,pcm_s16le
    --enable-decoder=mp3,mp3float,aac,aac_latm,vorbis,opus,flac,alac
    --enable-decoder=pcm_u8,pcm_s16le,pcm_s16be,pcm_s24le,pcm_s32le,pcm_f32le,pcm_f64le
    --enable-decoder=pcm_alaw,pcm_mulaw
    --enable-parser=mpegaudio,aac,aac_latm,vorbis,opus,flac
)

mingw_begin ffmpeg ffmpeg "${options[@]}"
mingw_install g++-mingw-w64-x86-64-posix make pkg-config

mingw_log "configuring in $work/build (log: $build_log)"
mkdir "$work/build"
(cd "$work/build" && run "$src/configure" --prefix="$prefix" "${options[@]}")
mingw_log "building (a few minutes)"
run make -C "$work/build" -j"$(nproc)"
run make -C "$work/build" install

for f in bin/avformat-59.dll bin/avcodec-59.dll bin/avutil-57.dll bin/swresample-4.dll \
         lib/pkgconfig/libavformat.pc; do
    [[ -f $prefix/$f ]] || { mingw_log "the install lacks $f"; exit 1; }
done
# Its licence goes with the DLLs.
mkdir -p "$prefix/share/licenses/ffmpeg"
cp "$src/COPYING.LGPLv2.1" "$src/LICENSE.md" "$prefix/share/licenses/ffmpeg/"
mingw_done
