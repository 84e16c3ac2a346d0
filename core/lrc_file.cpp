// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lrc_file.h"

#include "core/code_unit_search.h"
#include "core/file_reader.h"
#include "core/file_writer.h"
#include "core/integer_from_text.h"
#include "core/language_table.h"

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

std::u16string decimal(std::int64_t number)
{
    const std::string digits = std::to_string(number);
    return {digits.begin(), digits.end()};
}

bool equalsIgnoringAsciiCase(std::u16string_view text, std::u16string_view lowerCase)
{
    if (text.size() != lowerCase.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != lowerCase[i])
            return false;
    }
    return true;
}

// The values of the header tags found while loading; a tag that repeats overwrites.
struct HeaderValues
{
    std::optional<std::u16string> title, artist, album, editor;
    std::optional<int> language;
    std::optional<std::int32_t> offset;

    // Takes the tag when its identifier is one of the six, compared in this order.
    bool take(std::u16string_view identifier, std::u16string_view value)
    {
        if (equalsIgnoringAsciiCase(identifier, u"offset"))
            offset = integerFromText(value, 0);
        else if (equalsIgnoringAsciiCase(identifier, u"ar"))
            artist = value;
        else if (equalsIgnoringAsciiCase(identifier, u"ti"))
            title = value;
        else if (equalsIgnoringAsciiCase(identifier, u"al"))
            album = value;
        else if (equalsIgnoringAsciiCase(identifier, u"by"))
            editor = value;
        else if (equalsIgnoringAsciiCase(identifier, u"la"))
            language = value.size() == 2 ? languageIndexOfCode(value) : 0;
        else
            return false;
        return true;
    }

    // The same for UTF-8 text that is known to be valid.
    bool take(std::string_view identifier, std::string_view value)
    {
        // Every identifier is two or six ASCII letters; a time-tag's minutes are not, and
        // pass without a conversion.
        const char first = static_cast<char>(identifier.empty() ? 0 : identifier[0] | 0x20);
        if ((identifier.size() != 2 && identifier.size() != 6) || first < 'a' || first > 'z')
            return false;
        return take(fromUtf8(identifier), fromUtf8(value));
    }
};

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

void applyHeaderValues(Document &document, const HeaderValues &values)
{
    if (values.offset) {
        // Both, as the field that already shows the number runs no rule.
        document.setTimeOffset(*values.offset);
        document.setOffsetText(decimal(*values.offset));
    }
    if (values.artist)
        document.setField(Field::Artist, *values.artist);
    if (values.title)
        document.setField(Field::Title, *values.title);
    if (values.album)
        document.setField(Field::Album, *values.album);
    if (values.editor)
        document.setField(Field::Editor, *values.editor);
    if (values.language)
        document.setLanguage(*values.language);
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

std::u16string_view lineBreak(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf:
        break;
    case LineEnd::Lf:
        return u"\n";
    case LineEnd::Cr:
        return u"\r";
    }
    return kCrLf;
}

void appendHeader(std::u16string &out, std::u16string_view identifier, std::u16string_view value,
                  std::u16string_view lineBreak)
{
    out.append(u"[").append(identifier).append(u":").append(value).append(u"]").append(lineBreak);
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

// The header lines saving writes: ti, ar, al, la, by, offset as far as set.
std::u16string headerLines(const Document &document, std::u16string_view newline)
{
    std::u16string headers;
    if (const std::u16string &title = document.field(Field::Title); !title.empty())
        appendHeader(headers, u"ti", title, newline);
    if (const std::u16string &artist = document.field(Field::Artist); !artist.empty())
        appendHeader(headers, u"ar", artist, newline);
    if (const std::u16string &album = document.field(Field::Album); !album.empty())
        appendHeader(headers, u"al", album, newline);
    if (const std::u16string_view code = languageCode(document.language()); !code.empty())
        appendHeader(headers, u"la", code, newline);
    if (const std::u16string &editor = document.field(Field::Editor); !editor.empty())
        appendHeader(headers, u"by", editor, newline);
    if (document.timeOffset() != 0)
        appendHeader(headers, u"offset", decimal(document.timeOffset()), newline);
    return headers;
}

const char *findByte(const char *from, const char *to, char c)
{
    while (from != to && *from != c)
        ++from;
    return from;
}

// Appends the lines of UTF-8 `text` to `out` as loading and then saving leave them:
// the header tags taken out as takeHeaderTags takes them (a line that held nothing else goes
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
