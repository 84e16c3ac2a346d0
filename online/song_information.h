// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace versanto {

// What a song file says about itself, for filling in what the lyrics do not say.
struct SongInformation
{
    std::u16string title;
    std::u16string artist;
    std::u16string album;
    std::optional<double> durationSeconds; // nothing when the length cannot be read
};

// Reads a song file's tags and length: the information, or nothing with `error` set to why
// (for the user). The song tags library provides one; a caller without it has none to give.
using SongInformationReader = std::function<std::optional<SongInformation>(
    const std::filesystem::path &song, std::string &error)>;

} // namespace versanto
