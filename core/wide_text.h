// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/text_codec.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace versanto {

// UTF-16 and UTF-32 in either byte order, without the BOM, for text_codec. Reading takes the
// bytes whole or not at all (then `out` holds nothing of use and the fault says why); writing
// takes the editor's UTF-16 text, a lone surrogate going out as U+FFFD in UTF-32.
std::optional<TextFault> decodeUtf16(std::string_view bytes, bool bigEndian, std::u16string &out);
std::optional<TextFault> decodeUtf32(std::string_view bytes, bool bigEndian, std::u16string &out);
void appendUtf16(std::span<const std::u16string_view> parts, bool bigEndian, std::string &out);
void appendUtf32(std::span<const std::u16string_view> parts, bool bigEndian, std::string &out);

} // namespace versanto
