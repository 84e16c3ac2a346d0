// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mp3_lyrics.h"

#include "core/document.h"
#include "core/integer_from_text.h"
#include "core/text_codec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include "core/win32_file.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace versanto {
namespace {

constexpr std::uint64_t kId3v1Size = 128;
constexpr std::size_t kId3v1FieldSize = 30;
constexpr std::size_t kTitleAt = 3;
constexpr std::size_t kArtistAt = 33;
constexpr std::size_t kAlbumAt = 63;
// The Lyrics3 end marker sits just before the ID3v1 tag.
constexpr std::uint64_t kMarkerFromEnd = 137;
constexpr std::size_t kMarkerSize = 9;
// Version 1: a fixed window before the marker is searched for the start marker.
constexpr std::uint64_t kV1WindowFromEnd = 5237;
constexpr std::size_t kV1WindowSize = 5100;
// The start marker is looked for at one position fewer than fit, so a marker that would leave
// no text is never found; at most 5,089 bytes of lyrics come out.
constexpr std::size_t kV1SearchPositions = 5089;
// Version 2: the 6-digit block size stands before the marker.
constexpr std::uint64_t kV2SizeFromEnd = 143;
constexpr std::size_t kV2SizeDigits = 6;
constexpr std::size_t kFieldHeaderSize = 8;

constexpr std::string_view kTag = "TAG";
constexpr std::string_view kBegin = "LYRICSBEGIN";
constexpr std::string_view kV1End = "LYRICSEND";
constexpr std::string_view kV2End = "LYRICS200";
constexpr std::string_view kLyricsField = "LYR";

#ifdef _WIN32
// The file opened for reading only; a folder or a device has no size, so nothing is read.
class FileByteSource final : public ByteSource
{
public:
    explicit FileByteSource(const std::filesystem::path &file) : m_file(file) {}

    std::optional<std::uint64_t> size() override { return m_file.size(); }
    std::size_t readAt(std::uint64_t pos, std::span<char> out) override
    {
        return m_file.readAt(pos, out);
    }

private:
    Win32File m_file;
};
#else
// The file opened for reading only. Non-blocking, so that a FIFO given as an MP3 does not hang
// the open; it then fails at the size, as any file that cannot seek does.
class FileByteSource final : public ByteSource
{
public:
    explicit FileByteSource(const std::filesystem::path &file)
        : m_fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
    {
    }
    ~FileByteSource() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileByteSource(const FileByteSource &) = delete;
    FileByteSource &operator=(const FileByteSource &) = delete;

    std::optional<std::uint64_t> size() override
    {
        struct stat info = {};
        if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || S_ISDIR(info.st_mode))
            return std::nullopt;
        const off_t end = ::lseek(m_fd, 0, SEEK_END);
        if (end < 0)
            return std::nullopt;
        return std::uint64_t(end);
    }

    std::size_t readAt(std::uint64_t pos, std::span<char> out) override
    {
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t got =
                ::pread(m_fd, out.data() + done, out.size() - done, off_t(pos + done));
            if (got <= 0)
                break;
            done += std::size_t(got);
        }
        return done;
    }

private:
    int m_fd;
};
#endif

bool readExactly(ByteSource &source, std::uint64_t pos, std::span<char> out)
{
    return source.readAt(pos, out) == out.size();
}

std::string_view upToNul(std::string_view bytes)
{
    return bytes.substr(0, std::min(bytes.find('\0'), bytes.size()));
}

// ID3v1 pads with blanks or NULs. Only trailing padding goes; a NUL left inside the field
// still ends its text.
std::string cleanedField(std::string_view field)
{
    std::size_t end = field.size();
    while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0'))
        --end;
    return std::string(upToNul(field.substr(0, end)));
}

// A size text that is no number, or is negative, counts as 0: the walk may stand still but
// never moves back.
std::int64_t sizeFromText(std::string_view text)
{
    return std::max<std::int32_t>(0, integerFromText(upToNul(text), 0));
}

struct Mp3Tags
{
    std::string title;
    std::string artist;
    std::string album;
    std::optional<std::string> lyrics;
};

std::optional<std::string> lyrics3v1(ByteSource &source, std::uint64_t end)
{
    if (end < kV1WindowFromEnd)
        return std::nullopt;
    std::vector<char> window(kV1WindowSize + 1, '\0');
    if (!readExactly(source, end - kV1WindowFromEnd, std::span(window.data(), kV1WindowSize)))
        return std::nullopt;
    const std::string_view bytes(window.data(), window.size());
    for (std::size_t at = 0; at < kV1SearchPositions; ++at) {
        if (bytes.substr(at, kBegin.size()) == kBegin)
            return std::string(upToNul(bytes.substr(at + kBegin.size())));
    }
    return std::nullopt;
}

std::optional<std::string> lyrics3v2(ByteSource &source, std::uint64_t end)
{
    if (end < kV2SizeFromEnd)
        return std::nullopt;
    const std::uint64_t sizeAt = end - kV2SizeFromEnd;
    std::array<char, kV2SizeDigits> digits{};
    if (!readExactly(source, sizeAt, digits))
        return std::nullopt;
    const std::int64_t blockSize = sizeFromText(std::string_view(digits.data(), digits.size()));
    // Strictly inside the file, and not at its very start.
    if (blockSize <= 0 || std::uint64_t(blockSize) >= sizeAt)
        return std::nullopt;

    const std::size_t size = std::size_t(blockSize);
    std::vector<char> block;
    try {
        block.assign(size + 1, '\0');
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
    if (!readExactly(source, sizeAt - size, std::span(block.data(), size)))
        return std::nullopt;
    std::string_view bytes(block.data(), block.size());
    if (size < kBegin.size() || bytes.substr(0, kBegin.size()) != kBegin)
        return std::nullopt;

    // q + left stays equal to the block size, so no field reaches past the block.
    std::size_t q = kBegin.size();
    std::size_t left = size - kBegin.size();
    while (left >= kFieldHeaderSize) {
        left -= kFieldHeaderSize;
        const std::string_view id = upToNul(bytes.substr(q, 3));
        const std::string_view sizeText = bytes.substr(q + 3, 5);
        q += kFieldHeaderSize;
        const std::size_t length = std::min<std::size_t>(std::size_t(sizeFromText(sizeText)), left);
        if (id == kLyricsField) {
            bytes = bytes.substr(0, q + length);
            break;
        }
        q += length;
        left -= length;
    }
    // Without a lyrics field this is what the walk left over: nothing in a well-formed block.
    return std::string(upToNul(bytes.substr(q)));
}

std::optional<Mp3Tags> readMp3Tags(ByteSource &source)
{
    const std::optional<std::uint64_t> end = source.size();
    if (!end || *end < kId3v1Size)
        return std::nullopt;
    std::array<char, kId3v1Size> id3{};
    if (!readExactly(source, *end - kId3v1Size, id3))
        return std::nullopt;
    const std::string_view tag(id3.data(), id3.size());
    if (tag.substr(0, kTag.size()) != kTag)
        return std::nullopt;

    Mp3Tags tags;
    tags.title = cleanedField(tag.substr(kTitleAt, kId3v1FieldSize));
    tags.artist = cleanedField(tag.substr(kArtistAt, kId3v1FieldSize));
    tags.album = cleanedField(tag.substr(kAlbumAt, kId3v1FieldSize));

    if (*end < kMarkerFromEnd)
        return tags;
    std::array<char, kMarkerSize> marker{};
    if (!readExactly(source, *end - kMarkerFromEnd, marker))
        return tags;
    const std::string_view version(marker.data(), marker.size());
    if (version == kV1End)
        tags.lyrics = lyrics3v1(source, *end);
    else if (version == kV2End)
        tags.lyrics = lyrics3v2(source, *end);
    return tags;
}

// The tag bytes carry no encoding. One encoding is chosen for all of them, and the document
// keeps it, so that saving writes the bytes back as they were.
TextEncoding tagEncoding(const Mp3Tags &tags)
{
    const bool utf8 = isValidUtf8(tags.title) && isValidUtf8(tags.artist) &&
                      isValidUtf8(tags.album) && (!tags.lyrics || isValidUtf8(*tags.lyrics));
    return TextEncoding{utf8 ? TextEncoding::Kind::Utf8 : TextEncoding::Kind::Windows1252, false};
}

// The document takes its snapshot whole, but the extraction must leave the snapshot's editor
// and language as they were: they stand in the fields while the snapshot is taken.
void takeSnapshotKeepingEditorAndLanguage(Document &document)
{
    const std::u16string editor = document.field(Field::Editor);
    const int language = document.language();
    const SongInfoSnapshot before = document.snapshot();
    document.setField(Field::Editor, before.editor);
    document.setLanguage(before.language);
    document.takeSnapshot();
    document.setField(Field::Editor, editor);
    document.setLanguage(language);
}

} // namespace

bool extractLyricsFromMp3(Document &document, const std::filesystem::path &file)
{
    FileByteSource source(file);
    return extractLyricsFromMp3(document, source);
}

bool extractLyricsFromMp3(Document &document, ByteSource &source)
{
    const std::optional<Mp3Tags> tags = readMp3Tags(source);
    if (!tags)
        return false;

    const TextEncoding encoding = tagEncoding(*tags);
    const auto decode = [&](std::string_view bytes) {
        return encoding.kind == TextEncoding::Kind::Utf8 ? fromUtf8(bytes) : fromWindows1252(bytes);
    };
    document.setField(Field::Title, decode(tags->title));
    document.setField(Field::Artist, decode(tags->artist));
    document.setField(Field::Album, decode(tags->album));
    // The tags name no editor or language: those of the last song stay, unless the user
    // switched that off.
    const DocumentDefaults fill = document.fillValues();
    document.setField(Field::Editor, fill.editor);
    if (!document.fillsFromLastSong())
        document.setLanguage(fill.language);
    document.setTimeOffset(0);
    document.setOffsetText(u"0");
    takeSnapshotKeepingEditorAndLanguage(document);
    document.markFilled(Field::Editor);
    document.markFilled(Field::Language);
    if (tags->lyrics)
        document.buffer().setText(decode(*tags->lyrics));
    document.setEncoding(encoding);
    // Saving must ask for a name, so the lyrics never overwrite the file shown before.
    document.setCurrentFileName({});
    return true;
}

} // namespace versanto
