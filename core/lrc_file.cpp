// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lrc_file.h"

#include "core/code_unit_search.h"
#include "core/file_reader.h"
#include "core/file_writer.h"
#include "core/lrc_header.h"

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>

namespace versanto {
namespace {

constexpr std::u16string_view kCrLf = u"\r\n";
constexpr char16_t kBom = 0xFEFF;

// One line's scan, in place: each "[" pairs with the first "]" after it; a pair whose inside
// reads identifier:value with a known identifier is cut out and the scan goes on right where
// it stood, anything else is kept and skipped. What is left of the line [from, to) is moved
// down to `write`, which never passes what is still to be read. Returns whether a tag was
// taken.
template <typename Char>
bool takeTagsFromLine(std::basic_string<Char> &text, std::size_t from, std::size_t to,
                      std::size_t &write, HeaderValues &values)
{
    const std::basic_string_view<Char> line =
        std::basic_string_view<Char>(text).substr(from, to - from);
    const auto keep = [&](std::size_t begin, std::size_t end) {
        if (write != from + begin)
            std::char_traits<Char>::move(text.data() + write, text.data() + from + begin,
                                         end - begin);
        write += end - begin;
    };
    bool taken = false;
    std::size_t kept = 0;
    for (;;) {
        const std::size_t open = line.find(Char('['), kept);
        if (open == std::basic_string_view<Char>::npos)
            break;
        const std::size_t close = line.find(Char(']'), open + 1);
        if (close == std::basic_string_view<Char>::npos)
            break;
        const std::basic_string_view<Char> inside = line.substr(open + 1, close - open - 1);
        const std::size_t colon = inside.find(Char(':'));
        // The value is copied out before the text behind it is overwritten.
        if (colon != std::basic_string_view<Char>::npos &&
            values.take(inside.substr(0, colon), inside.substr(colon + 1))) {
            keep(kept, open);
            taken = true;
        } else {
            keep(kept, close + 1);
        }
        kept = close + 1;
    }
    keep(kept, line.size());
    return taken;
}

// Takes the header tags out of the text, line by line, in place. A line that held tags and
// nothing else goes with the break after it; the last line of a text without a final break
// loses only its characters, so the break before it stays, as deleting it in the editor
// does. A lone CR becomes LF, so that it cannot pair with an LF that a deletion brings next
// to it. Returns the text's length in editor positions, where every break counts two.
template <typename Char>
long long takeHeaderTags(std::basic_string<Char> &text, HeaderValues &values)
{
    const std::size_t size = text.size();
    std::size_t read = 0;
    std::size_t write = 0;
    long long loneBreaks = 0;
    while (read < size) {
        const std::basic_string_view<Char> all(text);
        std::size_t end = findLineBreak<Char>(all, read);
        if (end == std::basic_string_view<Char>::npos)
            end = size;
        const bool bracket =
            findCodeUnit<Char>(all.substr(read, end - read), Char('[')) != all.npos;
        const std::size_t breakLength =
            end == size
                ? 0
                : (text[end] == Char('\r') && end + 1 < size && text[end + 1] == Char('\n') ? 2
                                                                                            : 1);
        const std::size_t lineStart = write;
        if (!bracket) {
            if (write != read)
                std::char_traits<Char>::move(text.data() + write, text.data() + read, end - read);
            write += end - read;
        } else if (takeTagsFromLine(text, read, end, write, values) && write == lineStart) {
            read = end + breakLength;
            continue;
        }
        if (breakLength == 2) {
            text[write++] = Char('\r');
            text[write++] = Char('\n');
        } else if (breakLength == 1) {
            text[write++] = Char('\n');
            ++loneBreaks;
        }
        read = end + breakLength;
    }
    text.resize(write);
    return static_cast<long long>(write) + loneBreaks;
}

// Everything is worked out before the document changes, so that a failure (no memory, a
// text too long for the editor's positions) leaves it as it was.
struct LoadedText
{
    std::u16string text;
    HeaderValues values;
    TextEncoding encoding;
    LineEnd lineEnd = LineEnd::CrLf;
};

bool isWide(const std::optional<TextEncoding> &encoding)
{
    using Kind = TextEncoding::Kind;
    return encoding && (encoding->kind == Kind::Utf16LE || encoding->kind == Kind::Utf16BE ||
                        encoding->kind == Kind::Utf32LE || encoding->kind == Kind::Utf32BE);
}

FileError::Cause causeOf(TextFault fault)
{
    switch (fault) {
    case TextFault::NulCharacter:
        return FileError::Cause::NulCharacter;
    case TextFault::PartialCharacter:
        return FileError::Cause::PartialCharacter;
    case TextFault::InvalidCharacter:
        break;
    }
    return FileError::Cause::InvalidCharacter;
}

// Decodes (in `encoding` when one is given, else as detected) and takes the header tags out.
// Returns why the bytes cannot become the document, if they cannot. Throws std::length_error
// for a text too long for the editor's positions.
std::optional<FileError::Cause>
prepareText(std::string_view bytes, const std::optional<TextEncoding> &encoding, LoadedText &loaded)
{
    // UTF-16 without BOM is full of NULs; told to read it so, the user knows it is text.
    if (!isWide(encoding) && holdsBinaryData(bytes))
        return FileError::Cause::BinaryData;
    std::optional<DecodedText> decoded =
        encoding ? decodeTextAs(bytes, *encoding) : decodeText(bytes);
    if (!decoded)
        return FileError::Cause::NotInEncoding;
    if (decoded->fault)
        return causeOf(*decoded->fault);
    loaded.encoding = decoded->encoding;
    loaded.text = std::move(decoded->text);
    // Before the tags go, since a header line's break is the file's first one.
    loaded.lineEnd = firstLineEnd(loaded.text);
    if (takeHeaderTags(loaded.text, loaded.values) > INT_MAX)
        throw std::length_error("text too long for the editor");
    return std::nullopt;
}

void applyText(Document &document, LoadedText loaded, const std::filesystem::path &fileName)
{
    TextBuffer &buffer = document.buffer();
    // First, as the buffer may still refuse the text.
    buffer.setText(loaded.text);
    loaded.text = std::u16string();
    document.resetInfo();
    applyHeaderValues(document, loaded.values);
    buffer.setModified(false);
    document.setCurrentFileName(fileName);
    document.setEncoding(loaded.encoding);
    document.setLineEnd(loaded.lineEnd);
}

// The buffer's text joins its lines with CR LF; each pair becomes the one character.
void replaceCrLf(std::u16string &text, char16_t lineBreak)
{
    std::size_t write = 0;
    const std::size_t size = text.size();
    for (std::size_t read = 0; read < size; ++read) {
        if (text[read] == u'\r' && read + 1 < size && text[read + 1] == u'\n') {
            text[write++] = lineBreak;
            ++read;
        } else {
            text[write++] = text[read];
        }
    }
    text.resize(write);
}

bool isAscii(std::string_view bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

bool startsWithBom(std::span<const std::u16string_view> parts)
{
    for (const std::u16string_view part : parts) {
        if (!part.empty())
            return part.front() == kBom;
    }
    return false;
}

// Whether loading the saved bytes gives back the text they were made from, as far as the
// encoding is not the user's own choice to make again when opening. Loading prefers UTF-8, and
// taking the tags out can join 8-bit bytes into valid UTF-8; a guessed 8-bit encoding must be
// guessed again, though the tags taken out and the headers added change what the detector
// sees; and UTF-8 text that starts with U+FEFF would lose it to BOM detection. UTF-16 and
// UTF-32 carry their BOM, or were asked for without one.
bool readsBackAsWritten(std::string_view bytes, std::span<const std::u16string_view> parts,
                        const TextEncoding &encoding)
{
    using Kind = TextEncoding::Kind;
    switch (encoding.kind) {
    case Kind::Utf16LE:
    case Kind::Utf16BE:
    case Kind::Utf32LE:
    case Kind::Utf32BE:
        return true;
    case Kind::Utf8:
        return encoding.bom || !startsWithBom(parts);
    default:
        if (!encoding.guessed)
            return !isValidUtf8(bytes) || isAscii(bytes);
        break;
    }
    const DecodedText decoded = decodeText(bytes);
    std::u16string_view text = decoded.text;
    for (const std::u16string_view part : parts) {
        if (!text.starts_with(part))
            return false;
        text.remove_prefix(part.size());
    }
    return text.empty();
}

} // namespace

std::optional<FileError> loadLyrics(Document &document, const std::filesystem::path &path,
                                    const std::optional<TextEncoding> &encoding)
{
    TextBuffer &buffer = document.buffer();
    buffer.beginBulkEdit();
    std::optional<FileError> error;
    try {
        std::string bytes;
        if (std::optional<FileError> unread = readRegularFile(path, bytes)) {
            error = std::move(unread);
        } else {
            LoadedText text;
            if (const std::optional<FileError::Cause> cause = prepareText(bytes, encoding, text)) {
                error = FileError{FileError::Kind::Open, *cause, path, {}};
            } else {
                bytes = std::string();
                applyText(document, std::move(text), path);
            }
        }
    } catch (const std::length_error &) {
        error = FileError{FileError::Kind::Open, FileError::Cause::TooLong, path, {}};
    } catch (const std::bad_alloc &) {
        error = FileError{FileError::Kind::Open, FileError::Cause::NoMemory, path, {}};
    }
    buffer.endBulkEdit();
    if (!error)
        document.setCaretLineCol(0, 0);
    document.takeSnapshot();
    return error;
}

std::optional<FileError> loadLyricsBytes(Document &document, std::string_view bytes,
                                         const std::filesystem::path &fileName,
                                         const std::optional<TextEncoding> &encoding)
{
    LoadedText text;
    if (const std::optional<FileError::Cause> cause = prepareText(bytes, encoding, text))
        return FileError{FileError::Kind::Open, *cause, fileName, {}};
    {
        const BulkEdit bulk(document.buffer());
        applyText(document, std::move(text), fileName);
    }
    document.setCaretLineCol(0, 0);
    document.takeSnapshot();
    return std::nullopt;
}

namespace {

// The text a save writes, in the parts that make it one after the other.
struct SavedText
{
    std::u16string headers;
    std::u16string body;
    std::u16string_view end;

    std::array<std::u16string_view, 3> parts() const { return {headers, body, end}; }
};

SavedText savedText(const Document &document)
{
    SavedText saved;
    const std::u16string_view newline = lineBreak(document.lineEnd());
    saved.headers = headerLines(document, newline);
    saved.body = document.buffer().text();
    // Every counted line ends with a break, the last one included.
    if (!saved.body.empty() && !std::u16string_view(saved.body).ends_with(kCrLf))
        saved.end = newline;
    if (document.lineEnd() != LineEnd::CrLf)
        replaceCrLf(saved.body, newline[0]);
    return saved;
}

} // namespace

std::u16string charactersEncodingCannotHold(const Document &document, std::size_t limit)
{
    const SavedText saved = savedText(document);
    return charactersNotHeld(saved.parts(), document.encoding(), limit);
}

std::string lyricsFileBytes(const Document &document, TextEncoding &encoding)
{
    const SavedText saved = savedText(document);
    const std::array<std::u16string_view, 3> parts = saved.parts();
    TextEncoding chosen = encoding;
    std::string bytes = encodeText(parts, chosen);
    if (readsBackAsWritten(bytes, parts, chosen)) {
        encoding = chosen;
        return bytes;
    }
    // UTF-8 reads back as written, given a BOM where the text itself starts with one.
    encoding = TextEncoding{TextEncoding::Kind::Utf8, startsWithBom(parts)};
    bytes = std::string();
    return encodeText(parts, encoding);
}

std::optional<FileError> trySave(Document &document)
{
    document.takeOverDefaults();
    const std::filesystem::path &file = document.currentFileName();
    try {
        TextEncoding encoding = document.encoding();
        const std::string bytes = lyricsFileBytes(document, encoding);
        if (const std::error_code reason = writeFileAtomically(file, bytes))
            return FileError{FileError::Kind::Save, FileError::Cause::System, file, reason};
        // The file now holds this encoding; later saves keep to it.
        document.setEncoding(encoding);
        // What the fields show is in the file now, wherever it came from.
        document.clearLastSongMarks();
        return std::nullopt;
    } catch (const std::bad_alloc &) {
        return FileError{FileError::Kind::Save, FileError::Cause::NoMemory, file, {}};
    } catch (const std::length_error &) {
        return FileError{FileError::Kind::Save, FileError::Cause::TooLong, file, {}};
    }
}

} // namespace versanto
