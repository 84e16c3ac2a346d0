#include "core/ui_text.h"

namespace versanto {

std::u16string fillIn(std::u16string_view pattern, std::u16string_view argument)
{
    static constexpr std::u16string_view kMarker = u"%1";
    std::u16string text;
    std::size_t from = 0;
    for (std::size_t at = pattern.find(kMarker); at != std::u16string_view::npos;
         at = pattern.find(kMarker, from)) {
        text.append(pattern.substr(from, at - from)).append(argument);
        from = at + kMarker.size();
    }
    text.append(pattern.substr(from));
    return text;
}

} // namespace versanto
