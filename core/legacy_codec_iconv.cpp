#include "core/legacy_codec.h"

#include <bit>
#include <cerrno>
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

} // namespace

bool decodeLegacy(const EncodingInfo &info, std::string_view bytes, std::u16string &out)
{
    out.clear();
    if (info.iconvName.empty())
        return false;
    Converter converter(kUtf16, std::string(info.iconvName).c_str());
    // No sequence of these encodings gives more UTF-16 code units than it has bytes.
    return converter.valid() && converter.convert(bytes, out, bytes.size());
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
    return true;
}

} // namespace versanto
