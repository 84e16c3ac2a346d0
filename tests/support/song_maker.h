// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace versanto::testing_support {

// Makes a short sine tone in the format the name's extension says, with FFmpeg's command-line
// tool, titled "Tone" by "Band" on "Album" unless `extraArguments` (inserted before the output
// name, e.g. "-id3v2_version 3") say otherwise. Seconds long as asked.
inline std::filesystem::path makeSong(const std::filesystem::path &folder, std::string_view name,
                                      std::string_view extraArguments = "", int seconds = 1)
{
    const std::filesystem::path song = folder / name;
    const std::string extension = song.extension().string();
    // FFmpeg's own Vorbis encoder is experimental; libvorbis is what users have.
    const std::string codec = extension == ".ogg" ? "-c:a libvorbis " : "";
    const std::string command =
        "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=" +
        std::to_string(seconds) + " " + codec +
        "-metadata title=Tone -metadata artist=Band -metadata album=Album " +
        std::string(extraArguments) + " '" + song.string() + "'";
    if (std::system(command.c_str()) != 0)
        ADD_FAILURE() << "cannot make " << song << " with: " << command;
    return song;
}

} // namespace versanto::testing_support
