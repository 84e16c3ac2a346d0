// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/path_text.h"

#include "core/text_codec.h"

namespace versanto {

#ifdef _WIN32
// wchar_t is a UTF-16 unit on Windows; path::u16string() would go through UTF-8 and throw on
// a lone surrogate, so the units are copied as they are.
std::u16string pathText(const std::filesystem::path &path)
{
    const std::wstring &native = path.native();
    return std::u16string(native.begin(), native.end());
}

std::filesystem::path pathFromText(std::u16string_view text)
{
    return std::filesystem::path(std::wstring(text.begin(), text.end()));
}
#else
std::u16string pathText(const std::filesystem::path &path)
{
    return fromUtf8(path.native());
}

// Through our own UTF-8 form: the standard conversion throws on a lone surrogate, which a text
// field can hold.
std::filesystem::path pathFromText(std::u16string_view text)
{
    return std::filesystem::path(toUtf8(text));
}
#endif

} // namespace versanto
