#pragma once

#include <string>
#include <string_view>

namespace versanto {

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view text);

// UTF-8 to UTF-16. A byte that starts no valid sequence stands for the Windows-1252 character
// of that value, so hand-edited files in the old 8-bit code page still read sensibly.
std::u16string utf16FromUtf8(std::string_view bytes);

bool isUtf8(std::string_view bytes);

} // namespace versanto
