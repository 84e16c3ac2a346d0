// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui_text.h"

#include <array>

namespace versanto {
namespace {

// One pass over the pattern, so that an argument that holds "%2" itself stays as it is.
template <std::size_t N>
std::u16string fillInAll(std::u16string_view pattern,
                         const std::array<std::u16string_view, N> &arguments)
{
    std::u16string text;
    std::size_t from = 0;
    for (std::size_t at = pattern.find(u'%'); at != std::u16string_view::npos;
         at = pattern.find(u'%', at + 1)) {
        // A "%" as the last unit has no digit after it; it and the rest are copied after the loop.
        if (at + 1 >= pattern.size())
            break;
        const char16_t digit = pattern[at + 1];
        // A "%" before anything but a digit 1..N stays as it stands: with one argument, "%2" is
        // copied unchanged.
        if (digit < u'1' || digit >= u'1' + N)
            continue;
        text.append(pattern.substr(from, at - from)).append(arguments[digit - u'1']);
        from = at + 2;
        // The next search starts just past the digit, so "%1%1" fills in both and a replaced digit
        // is never read again.
        at = from - 1;
    }
    text.append(pattern.substr(from));
    return text;
}

} // namespace

std::u16string fillIn(std::u16string_view pattern, std::u16string_view argument)
{
    return fillInAll<1>(pattern, {argument});
}

std::u16string fillIn(std::u16string_view pattern, std::u16string_view first,
                      std::u16string_view second)
{
    return fillInAll<2>(pattern, {first, second});
}

} // namespace versanto
