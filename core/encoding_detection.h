// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/text_codec.h"

#include <optional>
#include <string_view>

namespace versanto {

// A guess at the encoding of text that is not UTF-8, among those of the encoding table that
// are not Latin script (a Latin code page cannot be told from Windows-1252 reliably); nothing
// when there is no such guess. Asks uchardet; where it is not built in (Windows), the user's
// ANSI code page stands in. The caller still checks that the bytes come back through it.
std::optional<TextEncoding> guessEncoding(std::string_view bytes);

} // namespace versanto
