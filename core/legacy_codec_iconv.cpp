// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/legacy_codec.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <string>

#include <iconv.h>

namespace versanto {
namespace {

constexpr const char *kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One conversion descriptor, closed when done.
class Converter
{
public:
    Converter(const char *to, const char *from) : m_cd(::iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            ::iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // One call of iconv over the bytes at `in` into the room at `out`, both moved on past what
    // was done. True when all of `in` was converted or the room ran out; false on a sequence
    // that cannot be converted and on anything iconv calls an irreversible conversion.
    bool step(const char *&in, std::size_t &inLeft, char *&out, std::size_t &outLeft)
    {
        char *inPtr = const_cast<char *>(in); // iconv's signature; it does not write
        const std::size_t result = ::iconv(m_cd, &inPtr, &inLeft, &out, &outLeft);
        in = inPtr;
        if (result == static_cast<std::size_t>(-1))
            return errno == E2BIG;
        return result == 0;
    }

    // Writes out what the converter still holds once the input has ended: glibc's CP1255 and
    // CP1258 keep a letter back, waiting for a combining mark that may follow it, and give it
    // only here.
    bool finish(char *&out, std::size_t &outLeft)
    {
        return ::iconv(m_cd, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
    }

    template <typename Out> bool finish(Out &out)
    {
        using Unit = typename Out::value_type;
        constexpr std::size_t kRoom = 16;
        const std::size_t used = out.size();
        out.resize(used + kRoom);
        char *outPtr = reinterpret_cast<char *>(out.data() + used);
        std::size_t outLeft = kRoom * sizeof(Unit);
        if (!finish(outPtr, outLeft))
            return false;
        out.resize(used + (kRoom * sizeof(Unit) - outLeft) / sizeof(Unit));
        return true;
    }

    // Converts all of `in` onto the end of `out`, growing it as needed. Fails on a sequence
    // that has no form on the other side, on a cut-off sequence at the end, and on anything
    // iconv calls an irreversible conversion: a guess is a loss.
    template <typename Out> bool convert(std::string_view in, Out &out, std::size_t expectedUnits)
    {
        using Unit = typename Out::value_type;
        char *inPtr = const_cast<char *>(in.data()); // iconv's signature; it does not write
        std::size_t inLeft = in.size();
        std::size_t used = out.size();
        out.resize(used + expectedUnits + 16);
        while (inLeft > 0) {
            char *outPtr = reinterpret_cast<char *>(out.data() + used);
            std::size_t outLeft = (out.size() - used) * sizeof(Unit);
            const std::size_t outBefore = outLeft;
            const std::size_t result = ::iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            used += (outBefore - outLeft) / sizeof(Unit);
            if (result == static_cast<std::size_t>(-1)) {
                if (errno != E2BIG)
                    return false;
                out.resize(out.size() * 2);
                continue;
            }
            if (result != 0)
                return false;
        }
        out.resize(used);
        return true;
    }

private:
    iconv_t m_cd;
};

std::string_view asBytes(std::u16string_view text)
{
    return {reinterpret_cast<const char *>(text.data()), text.size() * sizeof(char16_t)};
}

// The C library's wide characters, UCS-4 in the machine's order. glibc's converters reach them
// in one step; UTF-16 takes a second step through them in each direction, which cost as much
// as a third of reading a Chinese file.
constexpr const char *kWide = "WCHAR_T";
static_assert(sizeof(wchar_t) == 4, "wide characters must be UCS-4");

// Code points converted per round: the round trip compares as it goes, in room that stays in
// the processor's cache, instead of encoding the whole text into a second copy of the file.
constexpr std::size_t kBlock = 4096;

// Appends the code points as UTF-16. False for one that UTF-16 has no form for (a surrogate,
// or beyond U+10FFFF), which iconv's own UTF-16 converter refuses too.
bool appendUtf16(const wchar_t *codes, std::size_t count, std::u16string &out)
{
    char16_t units[2 * kBlock];
    std::size_t made = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto code = static_cast<char32_t>(codes[i]);
        if (code < 0x10000) {
            if (code >= 0xD800 && code <= 0xDFFF)
                return false;
            units[made++] = static_cast<char16_t>(code);
        } else {
            if (code > 0x10FFFF)
                return false;
            units[made++] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units[made++] = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    out.append(units, made);
    return true;
}

// Encodes the code points and compares the bytes with `bytes` from `checked` on, which moves
// on past those that matched. False at the first difference or failure.
bool encodesBackTo(Converter &encoder, const wchar_t *codes, std::size_t count,
                   std::string_view bytes, std::size_t &checked)
{
    const char *in = reinterpret_cast<const char *>(codes);
    std::size_t inLeft = count * sizeof(wchar_t);
    char back[4 * kBlock];
    while (inLeft > 0) {
        char *out = back;
        std::size_t outLeft = sizeof back;
        const std::size_t before = inLeft;
        if (!encoder.step(in, inLeft, out, outLeft))
            return false;
        const auto made = static_cast<std::size_t>(out - back);
        if ((made == 0 && inLeft == before) || made > bytes.size() - checked ||
            std::memcmp(back, bytes.data() + checked, made) != 0)
            return false;
        checked += made;
    }
    return true;
}

} // namespace

bool decodeLegacy(const EncodingInfo &info, std::string_view bytes, std::u16string &out)
{
    out.clear();
    if (info.iconvName.empty())
        return false;
    Converter converter(kUtf16, std::string(info.iconvName).c_str());
    // No sequence of these encodings gives more UTF-16 code units than it has bytes.
    return converter.valid() && converter.convert(bytes, out, bytes.size()) &&
           converter.finish(out);
}

bool encodeLegacy(const EncodingInfo &info, std::span<const std::u16string_view> parts,
                  std::string &out)
{
    if (info.iconvName.empty())
        return false;
    Converter converter(std::string(info.iconvName).c_str(), kUtf16);
    if (!converter.valid())
        return false;
    for (const std::u16string_view part : parts) {
        // Most characters take one or two bytes; the output grows when more are needed.
        if (!converter.convert(asBytes(part), out, part.size() * 2))
            return false;
    }
    return converter.finish(out);
}

// Decodes a block at a time and encodes each block back at once, comparing with the bytes it
// came from; the same result as decoding the whole text and then encoding it whole.
bool decodeLegacyExactly(const EncodingInfo &info, std::string_view bytes, std::u16string &out)
{
    out.clear();
    if (info.iconvName.empty())
        return false;
    const std::string name(info.iconvName);
    Converter decoder(kWide, name.c_str());
    Converter encoder(name.c_str(), kWide);
    if (!decoder.valid() || !encoder.valid())
        return false;
    // No sequence of these encodings gives more UTF-16 code units than it has bytes.
    out.reserve(bytes.size());
    const char *in = bytes.data();
    std::size_t inLeft = bytes.size();
    std::size_t checked = 0;
    wchar_t codes[kBlock];
    while (inLeft > 0) {
        char *room = reinterpret_cast<char *>(codes);
        std::size_t roomLeft = sizeof codes;
        const std::size_t before = inLeft;
        if (!decoder.step(in, inLeft, room, roomLeft))
            return false;
        const std::size_t count = (sizeof codes - roomLeft) / sizeof(wchar_t);
        if ((count == 0 && inLeft == before) || !appendUtf16(codes, count, out) ||
            !encodesBackTo(encoder, codes, count, bytes, checked))
            return false;
    }
    char *room = reinterpret_cast<char *>(codes);
    std::size_t roomLeft = sizeof codes;
    if (!decoder.finish(room, roomLeft))
        return false;
    const std::size_t held = (sizeof codes - roomLeft) / sizeof(wchar_t);
    if (!appendUtf16(codes, held, out) || !encodesBackTo(encoder, codes, held, bytes, checked))
        return false;
    char back[16];
    char *end = back;
    std::size_t backLeft = sizeof back;
    if (!encoder.finish(end, backLeft))
        return false;
    const auto made = static_cast<std::size_t>(end - back);
    if (made > bytes.size() - checked || std::memcmp(back, bytes.data() + checked, made) != 0)
        return false;
    return checked + made == bytes.size();
}

} // namespace versanto
