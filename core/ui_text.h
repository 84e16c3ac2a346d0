// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// VERSANTO_UI_TEXT(context, "text") marks a text the user sees in code that knows no Qt. It
// stays the English UTF-16 literal here; lupdate, told to read the macro as QT_TRANSLATE_NOOP
// (see translations/CMakeLists.txt), files it under `context` for the translators, and the Qt
// side looks it up when it shows it: the prompts look up every text in the context "Prompt".
// The text must be one or more plain "..." literals, which lupdate reads without a prefix.
#define VERSANTO_UI_TEXT(context, text) u"" text
// The same for a UTF-8 text.
#define VERSANTO_UI_TEXT_UTF8(context, text) text

namespace versanto {

// `pattern` with each "%1" in it replaced by `argument`, which is not searched itself: a text
// with a file name is looked up whole, as a pattern, and gets its name after that.
std::u16string fillIn(std::u16string_view pattern, std::u16string_view argument);
// The same with "%1" and "%2", for a text whose translation may put its two in either order.
std::u16string fillIn(std::u16string_view pattern, std::u16string_view first,
                      std::u16string_view second);

} // namespace versanto
