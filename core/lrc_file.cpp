#include "lrc_file.h"

#include "file_writer.h"
#include "integer_from_text.h"
#include "language_table.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace versanto {
namespace {

constexpr std::u16string_view kCrLf = u"\r\n";

std::error_code readFileBytes(const std::filesystem::path &path, std::string &bytes)
{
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
}

std::u16string pathText(const std::filesystem::path &path)
{
    const std::u8string utf8 = path.u8string();
    return fromUtf8({reinterpret_cast<const char *>(utf8.data()), utf8.size()});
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

// One line's scan: each "[" pairs with the first "]" after it; a pair whose inside reads
// identifier:value with a known identifier is cut out and the scan goes on right where it
// stood, anything else is kept and skipped. Appends what is left of the line to `out` and
// returns whether a tag was taken.
bool takeTagsFromLine(std::u16string_view line, HeaderValues &values, std::u16string &out)
{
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
        if (colon != std::u16string_view::npos &&
            values.take(inside.substr(0, colon), inside.substr(colon + 1))) {
            out.append(line.substr(kept, open - kept));
            taken = true;
        } else {
            out.append(line.substr(kept, close + 1 - kept));
        }
        kept = close + 1;
    }
    out.append(line.substr(kept));
    return taken;
}

// Takes the header tags out of the text, line by line. A line that held tags and nothing
// else goes with the break after it; the last line of a text without a final break loses
// only its characters, so the break before it stays, as deleting it in the editor does.
// Every line break of the result is CR LF.
std::u16string takeHeaderTags(std::u16string_view text, HeaderValues &values)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", start);
        std::size_t next = text.size();
        if (end == std::u16string_view::npos)
            end = text.size();
        else
            next = end +
                   (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
        const std::u16string_view line = text.substr(start, end - start);
        const bool hasBreak = end < text.size();
        const std::size_t before = out.size();
        if (line.find(u'[') == std::u16string_view::npos) {
            out.append(line);
        } else if (takeTagsFromLine(line, values, out) && out.size() == before) {
            start = next;
            continue;
        }
        if (hasBreak)
            out.append(kCrLf);
        start = next;
    }
    return out;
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
};

LoadedText prepareText(std::string_view bytes)
{
    DecodedText decoded = decodeText(bytes);
    LoadedText loaded;
    loaded.encoding = decoded.encoding;
    loaded.text = takeHeaderTags(decoded.text, loaded.values);
    // Positions are ints and a lone CR or LF becomes two of them.
    if (loaded.text.size() > std::size_t(INT_MAX) / 2)
        throw std::length_error("text too long for the editor");
    return loaded;
}

void applyText(Document &document, LoadedText loaded, const std::filesystem::path &fileName)
{
    TextBuffer &buffer = document.buffer();
    document.resetInfo();
    buffer.setText(loaded.text);
    applyHeaderValues(document, loaded.values);
    buffer.setModified(false);
    document.setCurrentFileName(fileName);
    document.setEncoding(loaded.encoding);
}

void appendHeader(std::u16string &out, std::u16string_view identifier, std::u16string_view value)
{
    out.append(u"[").append(identifier).append(u":").append(value).append(u"]").append(kCrLf);
}

} // namespace

bool loadLyrics(Document &document, const std::filesystem::path &path, Prompt &prompt)
{
    TextBuffer &buffer = document.buffer();
    buffer.setVisible(false);
    bool loaded = false;
    try {
        std::string bytes;
        if (!readFileBytes(path, bytes)) {
            LoadedText text = prepareText(bytes);
            bytes = std::string();
            applyText(document, std::move(text), path);
            loaded = true;
        }
    } catch (const std::exception &) {
        loaded = false;
    }
    buffer.setVisible(true);
    if (loaded) {
        document.setCaretLineCol(0, 0);
    } else {
        prompt.message(u"Unable to open LRC file \"" + pathText(path) + u"\"", u"Notification",
                       Prompt::Icon::Error, Prompt::Buttons::Ok, Prompt::Answer::Ok);
    }
    document.takeSnapshot();
    return loaded;
}

void loadLyricsBytes(Document &document, std::string_view bytes,
                     const std::filesystem::path &fileName)
{
    TextBuffer &buffer = document.buffer();
    buffer.setVisible(false);
    applyText(document, prepareText(bytes), fileName);
    buffer.setVisible(true);
    document.setCaretLineCol(0, 0);
    document.takeSnapshot();
}

std::string lyricsFileBytes(const Document &document, TextEncoding &encoding)
{
    std::u16string body = document.buffer().text();
    // Every counted line ends with CR LF, the last one included.
    if (!body.empty() && !std::u16string_view(body).ends_with(kCrLf))
        body.append(kCrLf);

    std::u16string text;
    text.reserve(body.size() + 256);
    if (const std::u16string &title = document.field(Field::Title); !title.empty())
        appendHeader(text, u"ti", title);
    if (const std::u16string &artist = document.field(Field::Artist); !artist.empty())
        appendHeader(text, u"ar", artist);
    if (const std::u16string &album = document.field(Field::Album); !album.empty())
        appendHeader(text, u"al", album);
    if (const std::u16string_view code = languageCode(document.language()); !code.empty())
        appendHeader(text, u"la", code);
    if (const std::u16string &editor = document.field(Field::Editor); !editor.empty())
        appendHeader(text, u"by", editor);
    if (document.timeOffset() != 0)
        appendHeader(text, u"offset", decimal(document.timeOffset()));
    text.append(body);
    body = std::u16string();
    return encodeText(text, encoding);
}

bool trySave(Document &document, Prompt &prompt)
{
    document.takeOverDefaults();
    bool saved = false;
    try {
        TextEncoding encoding = document.encoding();
        const std::string bytes = lyricsFileBytes(document, encoding);
        if (!writeFileAtomically(document.currentFileName(), bytes)) {
            // The file now holds this encoding; later saves keep to it.
            document.setEncoding(encoding);
            saved = true;
        }
    } catch (const std::exception &) {
        saved = false;
    }
    if (!saved) {
        prompt.message(u"Unable to save \"" + pathText(document.currentFileName()) +
                           u"\". (Maybe it's a read-only file.)",
                       u"Notification", Prompt::Icon::Error, Prompt::Buttons::Ok,
                       Prompt::Answer::Ok);
    }
    return saved;
}

} // namespace versanto
