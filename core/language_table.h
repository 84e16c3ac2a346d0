// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace versanto {

// One language of the language list: its display name (UTF-16 for widgets, UTF-8 for the
// command-line tool) and the two-letter code of the [la:] header, empty for "(Unknown)".
struct LanguageEntry
{
    std::u16string_view name;
    std::string_view nameUtf8;
    std::u16string_view code;
};

inline constexpr int kLanguageCount = 144;
inline constexpr int kEnglishLanguage = 31;

// Indexed like the language list of the window: 0 is "(Unknown)", 31 is "English".
extern const std::array<LanguageEntry, kLanguageCount> LanguageCodes;

// The code of an index, empty for 0 and for an index outside 0..143.
std::u16string_view languageCode(int index);

// The index whose code is exactly `code` (case-sensitive, two characters) among 1..143, or 0.
int languageIndexOfCode(std::u16string_view code);

} // namespace versanto
