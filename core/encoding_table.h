// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/text_codec.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace versanto {

// One encoding the editor reads and writes, as the command line names it.
struct EncodingInfo
{
    TextEncoding encoding;
    std::string_view name;      // lower case: "utf-8-bom", "windows-1251", "shift_jis"...
    std::string_view script;    // the group the menus list it under: "Unicode", "Cyrillic"...
    std::string_view iconvName; // what iconv calls it; empty for the ones decoded here
    unsigned codePage;          // its Windows code page; 0 where Windows has none
};

// Every encoding, grouped by script in the order the menus show them.
std::span<const EncodingInfo> encodingTable();

// The row of an encoding (a UTF-16 or UTF-32 one with or without BOM alike); nullptr for none.
const EncodingInfo *encodingInfo(const TextEncoding &encoding);

// The name a message shows the user: "UTF-8", "Windows-1251", "Big5", "Shift_JIS"...
std::string encodingLabel(const TextEncoding &encoding);

// The encoding a name stands for, in any letter case; nothing for an unknown name.
std::optional<TextEncoding> encodingFromName(std::string_view name);

} // namespace versanto
