// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/legacy_codec.h"

#include <climits>

#include <windows.h>

namespace versanto {
namespace {

constexpr unsigned kGb18030 = 54936;

bool decodeCodePage(unsigned codePage, std::string_view bytes, std::u16string &out)
{
    out.clear();
    if (bytes.empty())
        return true;
    if (codePage == 0 || bytes.size() > INT_MAX)
        return false;
    const int size = static_cast<int>(bytes.size());
    // No sequence of these code pages gives more UTF-16 code units than it has bytes.
    out.resize(bytes.size());
    const int got = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size,
                                          reinterpret_cast<wchar_t *>(out.data()), size);
    if (got <= 0)
        return false;
    out.resize(static_cast<std::size_t>(got));
    return true;
}

bool encodeCodePage(unsigned codePage, std::u16string_view text, std::string &out)
{
    if (text.empty())
        return true;
    if (codePage == 0 || text.size() > INT_MAX / 4)
        return false;
    const auto *wide = reinterpret_cast<const wchar_t *>(text.data());
    const int units = static_cast<int>(text.size());
    // GB18030 takes neither flag; it has a form for every character anyway.
    const bool strictFlags = codePage != kGb18030;
    BOOL usedDefault = FALSE;
    const DWORD flags = strictFlags ? WC_NO_BEST_FIT_CHARS : 0;
    BOOL *const usedDefaultOut = strictFlags ? &usedDefault : nullptr;
    const std::size_t at = out.size();
    out.resize(at + text.size() * 4);
    const int got = ::WideCharToMultiByte(codePage, flags, wide, units, out.data() + at, units * 4,
                                          nullptr, usedDefaultOut);
    if (got <= 0 || usedDefault)
        return false;
    out.resize(at + static_cast<std::size_t>(got));
    return true;
}

} // namespace

bool decodeLegacy(const EncodingInfo &info, std::string_view bytes, std::u16string &out)
{
    return decodeCodePage(info.codePage, bytes, out);
}

bool encodeLegacy(const EncodingInfo &info, std::span<const std::u16string_view> parts,
                  std::string &out)
{
    std::u16string text;
    for (const std::u16string_view part : parts)
        text += part;
    const std::size_t at = out.size();
    if (!encodeCodePage(info.codePage, text, out))
        return false;
    // Best-fit mappings hide in more places than the flags reach: the bytes must read back as
    // the very text, or the encoding could not hold it.
    std::u16string back;
    return decodeCodePage(info.codePage, std::string_view(out).substr(at), back) && back == text;
}

bool decodeLegacyExactly(const EncodingInfo &info, std::string_view bytes, std::u16string &out)
{
    if (!decodeLegacy(info, bytes, out))
        return false;
    std::string back;
    back.reserve(bytes.size());
    const std::u16string_view parts[] = {out};
    return encodeLegacy(info, parts, back) && back == bytes;
}

} // namespace versanto
