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

bool isSongFile(const std::filesystem::path &path);

// The song that goes with a lyrics file: a file of the same folder and base name with one of
// the song extensions ("song.lrc" with "song.mp3"), the first of kSongExtensions when there are
// several; nothing when there is none or the lyrics file is itself a song.
std::optional<std::filesystem::path> findSongBeside(const std::filesystem::path &lyrics);

} // namespace versanto
