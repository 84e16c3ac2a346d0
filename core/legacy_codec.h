// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/encoding_table.h"

#include <span>
#include <string>
#include <string_view>

namespace versanto {

// The encodings of the table that the platform converts: iconv, or on Windows the code-page
// API. Both fail rather than guess, so that nothing is lost unnoticed.

// Decodes all of `bytes`; false when some sequence is no text in the encoding (or the
// platform lacks it), with `out` in an unspecified state.
bool decodeLegacy(const EncodingInfo &info, std::string_view bytes, std::u16string &out);

// Appends the encoded parts to `out`; false when a character has no form in the encoding
// (or the platform lacks it), with `out` in an unspecified state.
bool encodeLegacy(const EncodingInfo &info, std::span<const std::u16string_view> parts,
                  std::string &out);

// Decodes and checks that encoding the text gives exactly `bytes` back.
bool decodeLegacyExactly(const EncodingInfo &info, std::string_view bytes, std::u16string &out);

} // namespace versanto
