// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace versanto {

// The line without its surrounding blanks and tabs, nor the CR a CR LF file leaves behind. The
// settings file, the desktop entry and mimeapps.list are all read line by line this way.
inline std::string_view trimmedLine(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace versanto
