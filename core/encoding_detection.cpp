// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/encoding_detection.h"

#include "core/encoding_table.h"

#include <array>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <uchardet.h>
#endif

namespace versanto {
namespace {

using Kind = TextEncoding::Kind;

// The detector's answers that are taken, in lower case; UHC is the Korean superset, TIS-620
// the Thai standard that Windows-874 extends, GBK and GB2312 subsets of GB18030.
struct Answer
{
    std::string_view name;
    Kind kind;
};

constexpr std::array kAnswers = {
    Answer{"gb18030", Kind::Gb18030},
    Answer{"gbk", Kind::Gb18030},
    Answer{"gb2312", Kind::Gb18030},
    Answer{"big5", Kind::Big5},
    Answer{"shift_jis", Kind::ShiftJis},
    Answer{"euc-jp", Kind::EucJp},
    Answer{"euc-kr", Kind::EucKr},
    Answer{"uhc", Kind::EucKr},
    Answer{"windows-1251", Kind::Windows1251},
    Answer{"koi8-r", Kind::Koi8R},
    Answer{"koi8-u", Kind::Koi8U},
    Answer{"ibm866", Kind::Ibm866},
    Answer{"iso-8859-5", Kind::Iso8859_5},
    Answer{"windows-1253", Kind::Windows1253},
    Answer{"iso-8859-7", Kind::Iso8859_7},
    Answer{"windows-1255", Kind::Windows1255},
    Answer{"iso-8859-8", Kind::Iso8859_8},
    Answer{"windows-1256", Kind::Windows1256},
    Answer{"iso-8859-6", Kind::Iso8859_6},
    Answer{"windows-874", Kind::Windows874},
    Answer{"tis-620", Kind::Windows874},
};

std::optional<TextEncoding> takenAnswer(std::string_view name)
{
    std::string lower(name);
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    for (const Answer &answer : kAnswers) {
        if (answer.name == lower)
            return TextEncoding{answer.kind, false};
    }
    return std::nullopt;
}

} // namespace

#ifdef _WIN32

std::optional<TextEncoding> guessEncoding(std::string_view)
{
    // Without a detector, the code page the user's other programs write in is the best guess.
    const unsigned codePage = ::GetACP();
    for (const EncodingInfo &info : encodingTable()) {
        if (info.codePage == codePage)
            return takenAnswer(info.name);
    }
    return std::nullopt;
}

#else

// The lines that hold a byte above 0x7F, each with one LF. Plain ASCII lines tell nothing of
// the encoding but weigh on the detector's confidence, so a file saved with its header lines
// moved to the top and the defaults' headers added could be guessed otherwise than when it
// was opened, and read back as other text.
std::string linesWithHighBytes(std::string_view bytes)
{
    std::string lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        for (const char c : line) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                lines.append(line).push_back('\n');
                break;
            }
        }
        start = end + 1;
    }
    return lines;
}

std::optional<TextEncoding> guessEncoding(std::string_view bytes)
{
    const uchardet_t detector = uchardet_new();
    if (detector == nullptr)
        return std::nullopt;
    std::optional<TextEncoding> guess;
    const std::string lines = linesWithHighBytes(bytes);
    if (uchardet_handle_data(detector, lines.data(), lines.size()) == 0) {
        uchardet_data_end(detector);
        if (const char *charset = uchardet_get_charset(detector))
            guess = takenAnswer(charset);
    }
    uchardet_delete(detector);
    return guess;
}

#endif

} // namespace versanto
