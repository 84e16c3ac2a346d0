#include "core/lrc_file.h"

#include "core/file_writer.h"
#include "core/integer_from_text.h"
#include "core/language_table.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#ifdef _WIN32
#include "core/win32_file.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace versanto {
namespace {

constexpr std::u16string_view kCrLf = u"\r\n";

std::error_code readFileBytes(const std::filesystem::path &path, std::string &bytes)
{
#ifdef _WIN32
    return Win32File(path).readAll(bytes);
#else
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {errno, std::generic_category()};
    std::error_code error;
    struct stat st
    {
    };
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = {errno, std::generic_category()};
            break;
        }
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return error;
#endif
}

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
};

// One line's scan, in place: each "[" pairs with the first "]" after it; a pair whose inside
// reads identifier:value with a known identifier is cut out and the scan goes on right where
// it stood, anything else is kept and skipped. What is left of the line [from, to) is moved
// down to `write`, which never passes what is still to be read. Returns whether a tag was
// taken.
bool takeTagsFromLine(std::u16string &text, std::size_t from, std::size_t to, std::size_t &write,
                      HeaderValues &values)
{
    const std::u16string_view line = std::u16string_view(text).substr(from, to - from);
    const auto keep = [&](std::size_t begin, std::size_t end) {
        if (write != from + begin)
            std::char_traits<char16_t>::move(text.data() + write, text.data() + from + begin,
                                             end - begin);
        write += end - begin;
    };
    bool taken = false;
    std::size_t kept = 0;
    for (;;) {
        const std::size_t open = line.find(u'[', kept);
        if (open == std::u16string_view::npos)
            break;
        const std::size_t close = line.find(u']', open + 1);
        if (close == std::u16string_view::npos)
            break;
        const std::u16string_view inside = line.substr(open + 1, close - open - 1);
        const std::size_t colon = inside.find(u':');
        // The value is copied out before the text behind it is overwritten.
        if (colon != std::u16string_view::npos &&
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
long long takeHeaderTags(std::u16string &text, HeaderValues &values)
{
    const std::size_t size = text.size();
    std::size_t read = 0;
    std::size_t write = 0;
    long long loneBreaks = 0;
    while (read < size) {
        std::size_t end = read;
        bool bracket = false;
        for (; end < size; ++end) {
            const char16_t c = text[end];
            if (c == u'\r' || c == u'\n')
                break;
            bracket = bracket || c == u'[';
        }
        const std::size_t breakLength =
            end == size ? 0
                        : (text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n' ? 2 : 1);
        const std::size_t lineStart = write;
        if (!bracket) {
            if (write != read)
                std::char_traits<char16_t>::move(text.data() + write, text.data() + read,
                                                 end - read);
            write += end - read;
        } else if (takeTagsFromLine(text, read, end, write, values) && write == lineStart) {
            read = end + breakLength;
            continue;
        }
        if (breakLength == 2) {
            text[write++] = u'\r';
            text[write++] = u'\n';
        } else if (breakLength == 1) {
            text[write++] = u'\n';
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

bool isUtf16(const std::optional<TextEncoding> &encoding)
{
    return encoding && (encoding->kind == TextEncoding::Kind::Utf16LE ||
                        encoding->kind == TextEncoding::Kind::Utf16BE);
}

// Decodes (in `encoding` when one is given, else as detected) and takes the header tags out.
// Returns why the bytes cannot become the document, if they cannot. Throws std::length_error
// for a text too long for the editor's positions.
std::optional<FileError::Cause>
prepareText(std::string_view bytes, const std::optional<TextEncoding> &encoding, LoadedText &loaded)
{
    // UTF-16 without BOM is full of NULs; told to read it so, the user knows it is text.
    if (!isUtf16(encoding) && holdsBinaryData(bytes))
        return FileError::Cause::BinaryData;
    std::optional<DecodedText> decoded =
        encoding ? decodeTextAs(bytes, *encoding) : decodeText(bytes);
    if (!decoded)
        return FileError::Cause::NotInEncoding;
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

} // namespace

std::optional<FileError> loadLyrics(Document &document, const std::filesystem::path &path,
                                    const std::optional<TextEncoding> &encoding)
{
    TextBuffer &buffer = document.buffer();
    buffer.beginBulkEdit();
    std::optional<FileError> error;
    try {
        std::string bytes;
        if (const std::error_code reason = readFileBytes(path, bytes)) {
            error = FileError{FileError::Kind::Open, FileError::Cause::System, path, reason};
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

std::string lyricsFileBytes(const Document &document, TextEncoding &encoding)
{
    const std::u16string_view newline = lineBreak(document.lineEnd());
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

    std::u16string body = document.buffer().text();
    // Every counted line ends with a break, the last one included.
    const bool lastBreakMissing = !body.empty() && !std::u16string_view(body).ends_with(kCrLf);
    if (document.lineEnd() != LineEnd::CrLf)
        replaceCrLf(body, newline[0]);
    const std::u16string_view parts[] = {headers, body, lastBreakMissing ? newline : u""};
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
        return std::nullopt;
    } catch (const std::bad_alloc &) {
        return FileError{FileError::Kind::Save, FileError::Cause::NoMemory, file, {}};
    } catch (const std::length_error &) {
        return FileError{FileError::Kind::Save, FileError::Cause::TooLong, file, {}};
    }
}

} // namespace versanto
