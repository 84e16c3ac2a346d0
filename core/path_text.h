// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace versanto {

// A path as the text the user reads (messages, captions, dialogs), and a path from such text.
// On Windows a path is UTF-16 already and passes unit for unit, so every name the file system
// can hold survives the round trip (a lone surrogate too, which the standard conversions
// refuse). Elsewhere a path is bytes, read as UTF-8: a byte that is not UTF-8 shows as U+FFFD.
std::u16string pathText(const std::filesystem::path &path);
std::filesystem::path pathFromText(std::u16string_view text);

} // namespace versanto
