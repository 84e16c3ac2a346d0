// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace versanto::songtags {

// The three-letter ISO 639-2 code that ID3v2 lyrics frames carry for a two-letter [la:] code
// of the language list, or "XXX" (the frames' "unknown") for an empty or unknown one.
std::string_view id3LanguageCode(std::string_view twoLetterCode);

} // namespace versanto::songtags
