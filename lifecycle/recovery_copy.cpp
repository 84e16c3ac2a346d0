// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/recovery_copy.h"

#include <charconv>
#include <map>

namespace versanto {
namespace {

// The first line of every recovery file; records refuses bytes that do not begin with it, so any
// other file is never read as a copy.
constexpr std::string_view kMagic = "Versanto recovery 1\n";

// Each value is a record "name length\n" followed by `length` bytes and "\n", so a text may
// hold anything, line breaks and NULs included.
void putRecord(std::string &out, std::string_view name, std::string_view value)
{
    // Example: the name kept with the value 42 gives "kept 2\n42\n". The length lets the reader
    // step over the value without searching it for a delimiter.
    out.append(name).append(" ").append(std::to_string(value.size())).append("\n");
    out.append(value).append("\n");
}

// UTF-16 as little-endian bytes: unit for unit, lone surrogates included.
std::string unitsBytes(std::u16string_view text)
{
    // Low byte first: the unit 0x00E9 becomes the bytes E9 00. Every unit takes exactly two bytes,
    // so a record's length is twice its unit count.
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::optional<std::u16string> unitsFrom(std::string_view bytes)
{
    // unitsBytes never writes an odd count, so one here marks the record as broken.
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return text;
}

// The path as the system holds it (bytes here, UTF-16 on Windows), so no name is changed.
std::string pathBytes(const std::filesystem::path &path)
{
    // native() holds char on POSIX and wchar_t on Windows; the bytes are taken as they lie in
    // memory, sizeof(native[0]) for each unit.
    const auto &native = path.native();
    return std::string(reinterpret_cast<const char *>(native.data()),
                       native.size() * sizeof(native[0]));
}

std::optional<std::filesystem::path> pathFrom(std::string_view bytes)
{
    using Char = std::filesystem::path::value_type;
    // A count that is not a whole number of native units cannot have come from pathBytes.
    if (bytes.size() % sizeof(Char) != 0)
        return std::nullopt;
    std::basic_string<Char> native(bytes.size() / sizeof(Char), Char{});
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char *>(native.data()));
    return std::filesystem::path(std::move(native));
}

template <typename T> std::optional<T> numberFrom(std::string_view text)
{
    T value{};
    // from_chars must consume all the text: "12x", an empty string and, for an unsigned type, "-1"
    // all give nothing, which parse treats as a broken record.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::map<std::string, std::string_view, std::less<>>> records(std::string_view bytes)
{
    // Splits what follows the magic line into a map from name to value. Each value is a view into
    // `bytes`, so the map is valid only while those bytes live.
    if (bytes.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    bytes.remove_prefix(kMagic.size());
    std::map<std::string, std::string_view, std::less<>> found;
    while (!bytes.empty()) {
        const std::size_t lineEnd = bytes.find('\n');
        // The name is what precedes the first blank, so that blank must lie before the end of the
        // header line; otherwise the header has no name part.
        const std::size_t blank = bytes.find(' ');
        if (lineEnd == std::string_view::npos || blank == std::string_view::npos || blank > lineEnd)
            return std::nullopt;
        const auto length = numberFrom<std::size_t>(bytes.substr(blank + 1, lineEnd - blank - 1));
        const std::string_view rest = bytes.substr(lineEnd + 1);
        // The value must be followed by its own line break. With "kept 2\n42\n", rest is "42\n", 2
        // is below its size 3, and rest[2] is '\n'. A length that overruns the bytes fails here.
        if (!length || *length >= rest.size() || rest[*length] != '\n')
            return std::nullopt;
        // emplace leaves an existing entry alone, so of two records with the same name the first
        // wins.
        found.emplace(std::string(bytes.substr(0, blank)), rest.substr(0, *length));
        bytes = rest.substr(*length + 1);
    }
    return found;
}

} // namespace

RecoveryCopy RecoveryCopy::of(const Document &document, const std::optional<DiskStamp> &diskStamp,
                              std::int64_t keptAt)
{
    RecoveryCopy copy;
    copy.fileName = document.currentFileName();
    copy.encoding = document.encoding();
    copy.lineEnd = document.lineEnd();
    copy.title = document.field(Field::Title);
    copy.artist = document.field(Field::Artist);
    copy.album = document.field(Field::Album);
    copy.editor = document.field(Field::Editor);
    copy.language = document.language();
    copy.offsetText = document.offsetText();
    copy.text = document.buffer().text();
    copy.diskStamp = diskStamp;
    copy.keptAt = keptAt;
    return copy;
}

void RecoveryCopy::restoreInto(Document &document) const
{
    document.buffer().setText(text);
    document.setCurrentFileName(fileName);
    document.setEncoding(encoding);
    document.setLineEnd(lineEnd);
    document.setField(Field::Title, title);
    document.setField(Field::Artist, artist);
    document.setField(Field::Album, album);
    document.setField(Field::Editor, editor);
    document.setLanguage(language);
    document.setOffsetText(offsetText);
    // Whatever the fields say against the snapshot, the text counts as changed: the copy was
    // kept only because the document had unsaved changes.
    document.buffer().setModified(true);
}

std::string RecoveryCopy::serialize() const
{
    // parse looks records up by name, so their order in the file does not matter. The disk record
    // is written only when there is a stamp.
    std::string out(kMagic);
    putRecord(out, "file", pathBytes(fileName));
    // Example: a kind of 3 with a BOM is written "3 bom", and without one just "3".
    putRecord(out, "encoding",
              std::to_string(static_cast<int>(encoding.kind)) + (encoding.bom ? " bom" : ""));
    putRecord(out, "lineend", std::to_string(static_cast<int>(lineEnd)));
    putRecord(out, "title", unitsBytes(title));
    putRecord(out, "artist", unitsBytes(artist));
    putRecord(out, "album", unitsBytes(album));
    putRecord(out, "editor", unitsBytes(editor));
    putRecord(out, "language", std::to_string(language));
    putRecord(out, "offset", unitsBytes(offsetText));
    if (diskStamp)
        putRecord(out, "disk",
                  std::to_string(diskStamp->exists) + " " + std::to_string(diskStamp->size) + " " +
                      std::to_string(diskStamp->modifiedNs));
    putRecord(out, "kept", std::to_string(keptAt));
    putRecord(out, "text", unitsBytes(text));
    return out;
}

std::optional<RecoveryCopy> RecoveryCopy::parse(std::string_view bytes)
{
    const auto found = records(bytes);
    if (!found)
        return std::nullopt;
    const auto value = [&](std::string_view name) -> std::optional<std::string_view> {
        const auto it = found->find(name);
        if (it == found->end())
            return std::nullopt;
        return it->second;
    };
    RecoveryCopy copy;
    bool whole = true;
    // Each text record must be present and of even length. A failure clears `whole`, and the copy
    // is then refused below, so no partly read copy is returned.
    const auto units = [&](std::string_view name, std::u16string &into) {
        const auto raw = value(name);
        const auto text = raw ? unitsFrom(*raw) : std::nullopt;
        whole = whole && text;
        if (text)
            into = *text;
    };
    units("title", copy.title);
    units("artist", copy.artist);
    units("album", copy.album);
    units("editor", copy.editor);
    units("offset", copy.offsetText);
    units("text", copy.text);

    const auto file = value("file");
    const auto path = file ? pathFrom(*file) : std::nullopt;
    const auto encoding = value("encoding");
    // The kind is the number before the first blank. Without a BOM suffix, find gives npos and
    // substr takes the whole value.
    const auto kind =
        encoding ? numberFrom<int>(encoding->substr(0, encoding->find(' '))) : std::nullopt;
    const auto lineEnd = numberFrom<int>(value("lineend").value_or(""));
    const auto language = numberFrom<int>(value("language").value_or(""));
    const auto keptAt = numberFrom<std::int64_t>(value("kept").value_or(""));
    // Every required record must parse. The kind must lie from 0 up to EucKr and the line end from
    // 0 up to Cr before either is cast to its enumeration.
    if (!whole || !path || !kind || *kind < 0 ||
        *kind > static_cast<int>(TextEncoding::Kind::EucKr) || !lineEnd || *lineEnd < 0 ||
        *lineEnd > static_cast<int>(LineEnd::Cr) || !language || !keptAt)
        return std::nullopt;
    copy.fileName = *path;
    copy.encoding.kind = static_cast<TextEncoding::Kind>(*kind);
    // encoding is present here, because kind is only set when it is.
    copy.encoding.bom = encoding->ends_with(" bom");
    copy.lineEnd = static_cast<LineEnd>(*lineEnd);
    copy.language = *language;
    copy.keptAt = *keptAt;
    // The disk record is optional, but when it is present all three numbers must parse, or the
    // whole copy is refused.
    if (const auto disk = value("disk")) {
        const std::size_t first = disk->find(' ');
        const std::size_t second = disk->find(' ', first + 1);
        const auto exists = numberFrom<int>(disk->substr(0, first));
        // With "1 4096 17", first is 1 and second is 6, giving exists 1, size 4096 and modified
        // 17. A missing blank leaves size or modified empty.
        const auto size =
            first == std::string_view::npos
                ? std::nullopt
                : numberFrom<std::uintmax_t>(disk->substr(first + 1, second - first - 1));
        const auto modified = second == std::string_view::npos
                                  ? std::nullopt
                                  : numberFrom<std::int64_t>(disk->substr(second + 1));
        if (!exists || !size || !modified)
            return std::nullopt;
        copy.diskStamp = DiskStamp{*exists != 0, *size, *modified};
    }
    return copy;
}

} // namespace versanto
