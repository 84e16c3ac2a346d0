// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace versanto {

// The text rules of freedesktop.org key files (desktop entries, mimeapps.list), as far as
// the file association needs them. All texts are UTF-8.

// A value of type string: backslash, line breaks, tabs and a leading space escaped.
std::string escapeDesktopString(std::string_view value);
std::string unescapeDesktopString(std::string_view value);

// One argument of an Exec line (before string escaping): quoted when it holds a reserved
// character, with ", `, $ and \ escaped inside the quotes, and % doubled.
std::string quoteExecArgument(std::string_view argument);
// Splits an Exec line (after string unescaping) into its arguments, quotes removed and %%
// made %; field codes such as %f stay as they are. nullopt for an unterminated quote or an
// escape the rules do not allow.
std::optional<std::vector<std::string>> splitExecLine(std::string_view line);

// The raw (still escaped) value of `key` in `group`, the first one when repeated.
std::optional<std::string> keyFileValue(std::string_view contents, std::string_view group,
                                        std::string_view key);

} // namespace versanto
