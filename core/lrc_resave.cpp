// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a lyrics file again without opening it in the editor: UTF-8 text goes from bytes to
// bytes in one pass, the way loading and then saving would change it; anything else takes
// the text buffer's way.
#include "core/file_reader.h"
#include "core/file_writer.h"
#include "core/lrc_file.h"
#include "core/lrc_header.h"

#include <climits>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace versanto {
namespace {

const char *findByte(const char *from, const char *to, char c)
{
    while (from != to && *from != c)
        ++from;
    return from;
}

// Appends the lines of UTF-8 `text` to `out` as loading and then saving leave them:
// the header tags taken out as loading takes them (a line that held nothing else goes
// with its break), every break written as `newline`, and one after a last line without one.
// One pass with short loops rather than library searches, as lines are short and nearly every
// one starts with a time-tag. Returns false for text that is not valid UTF-8.
bool appendLinesWithoutTags(std::string_view text, std::string_view newline, HeaderValues &values,
                            std::string &out)
{
    const char *p = text.data();
    const char *const last = p + text.size();
    const std::size_t bodyStart = out.size();
    bool endsWithBreak = false;
    while (p != last) {
        const char *end = p;
        bool bracket = false;
        unsigned high = 0;
        for (; end != last; ++end) {
            const char c = *end;
            if (c == '\n' || c == '\r')
                break;
            bracket = bracket || c == '[';
            high |= static_cast<unsigned char>(c);
        }
        // No UTF-8 sequence holds a break, so the text is valid when each line is.
        if (high >= 0x80 && !isValidUtf8(std::string_view(p, std::size_t(end - p))))
            return false;
        const std::size_t breakLength =
            end == last ? 0 : (*end == '\r' && end + 1 != last && end[1] == '\n' ? 2 : 1);
        const std::size_t lineStart = out.size();
        bool taken = false;
        const char *kept = p;
        if (bracket) {
            for (;;) {
                const char *open = findByte(kept, end, '[');
                if (open == end)
                    break;
                const char *close = findByte(open + 1, end, ']');
                if (close == end)
                    break;
                const char *colon = findByte(open + 1, close, ':');
                if (colon != close &&
                    values.take(std::string_view(open + 1, std::size_t(colon - open - 1)),
                                std::string_view(colon + 1, std::size_t(close - colon - 1)))) {
                    out.append(kept, open);
                    taken = true;
                } else {
                    out.append(kept, close + 1);
                }
                kept = close + 1;
            }
        }
        out.append(kept, end);
        p = end + breakLength;
        if (taken && out.size() == lineStart)
            continue;
        if (breakLength > 0) {
            out.append(newline);
            endsWithBreak = true;
        } else {
            endsWithBreak = out.size() == lineStart && endsWithBreak;
        }
    }
    if (out.size() != bodyStart && !endsWithBreak)
        out.append(newline);
    return true;
}

// The save's bytes for UTF-8 text straight from the file's bytes, for resaveLyricsFile:
// nothing when the bytes are anything but UTF-8 text the editor could hold, which must then
// take the text buffer's way. The steps are those of loading and saving, on bytes: the tags
// taken out in the same pass, then every break written in the document's style.
struct ResavedBytes
{
    std::string headers, lines;
};

std::optional<ResavedBytes> resavedUtf8(Document &document, std::string_view bytes)
{
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    // A NUL says UTF-16 or UTF-32 (whose BOM may even start with it), padding or binary data.
    if (bytes.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string_view text = bytes;
    const bool bom = text.starts_with(kUtf8Bom);
    if (bom)
        text.remove_prefix(kUtf8Bom.size());
    // Far from the editor's limit: no byte becomes more than one code unit and one break.
    if (text.size() >= INT_MAX / 2)
        return std::nullopt;

    const std::size_t firstBreak = text.find_first_of("\r\n");
    const LineEnd lineEnd = firstBreak == std::string_view::npos   ? LineEnd::CrLf
                            : text[firstBreak] == '\n'             ? LineEnd::Lf
                            : text.substr(firstBreak, 2) == "\r\n" ? LineEnd::CrLf
                                                                   : LineEnd::Cr;
    const std::string_view newline = lineEnd == LineEnd::CrLf ? "\r\n"
                                     : lineEnd == LineEnd::Lf ? "\n"
                                                              : "\r";
    HeaderValues values;
    ResavedBytes out;
    out.lines.reserve(text.size() + text.size() / 8 + 2);
    if (!appendLinesWithoutTags(text, newline, values, out.lines))
        return std::nullopt;
    document.resetInfo();
    applyHeaderValues(document, values);
    document.setEncoding({TextEncoding::Kind::Utf8, bom});
    document.setLineEnd(lineEnd);
    document.takeOverDefaults();

    TextEncoding encoding = document.encoding();
    out.headers = encodeText(headerLines(document, lineBreak(lineEnd)), encoding);
    // A file that would start with the bytes of a BOM loses them on the next load, unless
    // the encoding's own BOM comes first.
    if (out.headers.empty() && out.lines.starts_with(kUtf8Bom)) {
        out.headers = kUtf8Bom;
        document.setEncoding({TextEncoding::Kind::Utf8, true});
    }
    return out;
}

} // namespace

std::optional<std::string> resavedLyricsBytes(Document &document, std::string_view bytes)
{
    std::optional<ResavedBytes> out = resavedUtf8(document, bytes);
    if (!out)
        return std::nullopt;
    return out->headers + out->lines;
}

std::optional<FileError> resaveLyricsFile(Document &document, const std::filesystem::path &source,
                                          const std::filesystem::path &target)
{
    std::string bytes;
    try {
        if (std::optional<FileError> unread = readRegularFile(source, bytes))
            return unread;
        if (std::optional<ResavedBytes> out = resavedUtf8(document, bytes)) {
            bytes = std::string();
            document.setCurrentFileName(target);
            const std::string_view parts[] = {out->headers, out->lines};
            if (const std::error_code reason = writeFileAtomically(target, parts))
                return FileError{FileError::Kind::Save, FileError::Cause::System, target, reason};
            return std::nullopt;
        }
        if (std::optional<FileError> error = loadLyricsBytes(document, bytes, source))
            return error;
    } catch (const std::length_error &) {
        return FileError{FileError::Kind::Open, FileError::Cause::TooLong, source, {}};
    } catch (const std::bad_alloc &) {
        return FileError{FileError::Kind::Open, FileError::Cause::NoMemory, source, {}};
    }
    bytes = std::string();
    document.setCurrentFileName(target);
    return trySave(document);
}

} // namespace versanto
