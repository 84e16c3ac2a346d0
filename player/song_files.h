// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace versanto {

// The audio files the built-in player opens, by extension (compared ignoring ASCII case), in
// the order a song beside a lyrics file is looked for.
inline constexpr std::array<std::string_view, 6> kSongExtensions = {".mp3",  ".ogg", ".opus",
                                                                    ".flac", ".m4a", ".wav"};

// Every kind of audio file the built-in player's decoder reads that people keep songs in, for
// the song dialog's "All audio files"; a file of any other name may still play.
inline constexpr std::array<std::string_view, 24> kAudioFileExtensions = {
    ".mp3", ".ogg", ".opus", ".flac", ".m4a",  ".wav",  ".oga", ".aac",
    ".m4b", ".mp4", ".wma",  ".aif",  ".aiff", ".aifc", ".ape", ".wv",
    ".mpc", ".mka", ".webm", ".ac3",  ".mp2",  ".au",   ".caf", ".spx"};

bool isSongFile(const std::filesystem::path &path);

// The song that goes with a lyrics file: a file of the same folder and base name with one of
// the song extensions ("song.lrc" with "song.mp3"), the first of kSongExtensions when there are
// several; nothing when there is none or the lyrics file is itself a song.
std::optional<std::filesystem::path> findSongBeside(const std::filesystem::path &lyrics);

} // namespace versanto
