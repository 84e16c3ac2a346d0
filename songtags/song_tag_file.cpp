// SPDX-License-Identifier: GPL-3.0-or-later
#include "songtags/song_tag_file.h"

#include <taglib/aifffile.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/synchronizedlyricsframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace versanto::songtags {
namespace {

// TagLib spells the MP4 lyrics atom in Latin-1: the copyright sign, then "lyr".
const char *const kMp4LyricsItem = "\251lyr";

// to8Bit(true) gives the text as UTF-8, matching what SongTags holds.
std::string utf8(const TagLib::String &text)
{
    return text.to8Bit(true);
}

TagLib::String tagString(const std::string &text)
{
    // The std::string is taken as UTF-8, the encoding every SongTags and LyricsForSong text uses.
    return TagLib::String(text, TagLib::String::UTF8);
}

// A null tag adds nothing. Every USLT frame is appended in tag order.
void readId3v2Lyrics(TagLib::ID3v2::Tag *tag, SongTags &tags)
{
    if (tag == nullptr)
        return;
    for (TagLib::ID3v2::Frame *frame : tag->frameList("USLT")) {
        if (auto *lyrics = dynamic_cast<TagLib::ID3v2::UnsynchronizedLyricsFrame *>(frame))
            tags.plainLyrics.push_back(utf8(lyrics->text()));
    }
    // Only SYLT frames with millisecond times and the lyrics content type are taken. The first of
    // them that yields entries ends the loop; one with no entries lets the next be tried.
    for (TagLib::ID3v2::Frame *frame : tag->frameList("SYLT")) {
        auto *lyrics = dynamic_cast<TagLib::ID3v2::SynchronizedLyricsFrame *>(frame);
        // Times counted in MPEG frames would need the stream's frame length; such frames are
        // rare enough to leave out, and a wrong time is worse than none.
        if (lyrics == nullptr ||
            lyrics->timestampFormat() !=
                TagLib::ID3v2::SynchronizedLyricsFrame::AbsoluteMilliseconds ||
            lyrics->type() != TagLib::ID3v2::SynchronizedLyricsFrame::Lyrics)
            continue;
        for (const auto &entry : lyrics->synchedText())
            tags.syncedLyrics.push_back({entry.time, utf8(entry.text)});
        // One set of timed lyrics; a second frame would be another language.
        if (!tags.syncedLyrics.empty())
            break;
    }
}

void readXiphLyrics(TagLib::Ogg::XiphComment *comment, SongTags &tags)
{
    if (comment == nullptr)
        return;
    const TagLib::Ogg::FieldListMap &fields = comment->fieldListMap();
    // LYRICS values come before UNSYNCEDLYRICS values, each field keeping its own order.
    for (const char *name : {"LYRICS", "UNSYNCEDLYRICS"}) {
        if (const auto field = fields.find(name); field != fields.end()) {
            for (const TagLib::String &value : field->second)
                tags.plainLyrics.push_back(utf8(value));
        }
    }
}

void readMp4Lyrics(TagLib::MP4::Tag *tag, SongTags &tags)
{
    // The contains() check returns early when the file has no ©lyr item.
    if (tag == nullptr || !tag->contains(kMp4LyricsItem))
        return;
    for (const TagLib::String &value : tag->item(kMp4LyricsItem).toStringList())
        tags.plainLyrics.push_back(utf8(value));
}

// TagLib's WAV tag is its ID3v2 tag alone, while most tools write the RIFF INFO chunk.
void readWavInfo(TagLib::File *file, SongTags &tags)
{
    // Only fields the generic tag left empty are filled, so a title from ID3v2 is kept over the
    // INFO one.
    auto *wav = dynamic_cast<TagLib::RIFF::WAV::File *>(file);
    if (wav == nullptr || !wav->hasInfoTag())
        return;
    const TagLib::RIFF::Info::Tag *info = wav->InfoTag();
    // Each pair holds a pointer to the SongTags field and the INFO value for it.
    for (auto [field, value] :
         {std::pair{&tags.title, info->title()}, std::pair{&tags.artist, info->artist()},
          std::pair{&tags.album, info->album()}}) {
        if (field->empty())
            *field = utf8(value);
    }
}

void readLyrics(TagLib::File *file, SongTags &tags)
{
    // Dispatches on the file's concrete type. MPEG asks with create=false, and WAV and AIFF check
    // hasID3v2Tag first, so reading never adds a tag. Other types leave both lyrics lists empty.
    if (auto *mpeg = dynamic_cast<TagLib::MPEG::File *>(file))
        readId3v2Lyrics(mpeg->ID3v2Tag(false), tags);
    else if (auto *wav = dynamic_cast<TagLib::RIFF::WAV::File *>(file))
        readId3v2Lyrics(wav->hasID3v2Tag() ? wav->ID3v2Tag() : nullptr, tags);
    else if (auto *aiff = dynamic_cast<TagLib::RIFF::AIFF::File *>(file))
        readId3v2Lyrics(aiff->hasID3v2Tag() ? aiff->tag() : nullptr, tags);
    else if (auto *flac = dynamic_cast<TagLib::FLAC::File *>(file))
        readXiphLyrics(flac->xiphComment(false), tags);
    else if (auto *vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File *>(file))
        readXiphLyrics(vorbis->tag(), tags);
    else if (auto *opus = dynamic_cast<TagLib::Ogg::Opus::File *>(file))
        readXiphLyrics(opus->tag(), tags);
    else if (auto *mp4 = dynamic_cast<TagLib::MP4::File *>(file))
        readMp4Lyrics(mp4->tag(), tags);
}

// Every USLT and SYLT frame goes, so that a reader cannot find an older text first.
void writeId3v2Lyrics(TagLib::ID3v2::Tag *tag, const LyricsForSong &lyrics, bool version3)
{
    // Old frames are removed before the new ones are added, so the file ends with exactly one USLT
    // frame and at most one SYLT frame.
    tag->removeFrames("USLT");
    tag->removeFrames("SYLT");
    // ID3v2.3 has no UTF-8; UTF-16 holds every text in both versions.
    const TagLib::String::Type encoding = version3 ? TagLib::String::UTF16 : TagLib::String::UTF8;
    // The language goes in as the given bytes, "XXX" by default.
    const TagLib::ByteVector language(lyrics.language.data(),
                                      static_cast<unsigned int>(lyrics.language.size()));

    // The USLT frame is written even when the text is empty; addFrame hands the frame to the tag.
    auto *plain = new TagLib::ID3v2::UnsynchronizedLyricsFrame(encoding);
    plain->setLanguage(language);
    plain->setText(tagString(lyrics.text));
    tag->addFrame(plain);

    // Without synced entries the file keeps no SYLT at all, since the old ones were removed above.
    if (lyrics.synced.empty())
        return;
    auto *synced = new TagLib::ID3v2::SynchronizedLyricsFrame(encoding);
    synced->setLanguage(language);
    synced->setTimestampFormat(TagLib::ID3v2::SynchronizedLyricsFrame::AbsoluteMilliseconds);
    synced->setType(TagLib::ID3v2::SynchronizedLyricsFrame::Lyrics);
    TagLib::ID3v2::SynchronizedLyricsFrame::SynchedTextList entries;
    for (const TimedText &entry : lyrics.synced)
        entries.append({entry.milliseconds, tagString(entry.text)});
    synced->setSynchedText(entries);
    tag->addFrame(synced);
}

// The version to write back: the file's own, where TagLib can write it.
TagLib::ID3v2::Version keptVersion(const TagLib::ID3v2::Tag *tag)
{
    // Only a tag whose header says 2.3 stays at v3. No tag, 2.2 or 2.4 gives v4.
    return tag != nullptr && tag->header()->majorVersion() == 3 ? TagLib::ID3v2::v3
                                                                : TagLib::ID3v2::v4;
}

void writeXiphLyrics(TagLib::Ogg::XiphComment *comment, const LyricsForSong &lyrics)
{
    // addField with replace=true drops any earlier LYRICS values, so one value remains.
    comment->removeFields("UNSYNCEDLYRICS");
    comment->addField("LYRICS", tagString(lyrics.text), true);
}

bool writeMpeg(TagLib::MPEG::File &file, const LyricsForSong &lyrics)
{
    // The version is read before ID3v2Tag(true) below can create a tag, which would otherwise make
    // a tagless file look like it has one.
    const TagLib::ID3v2::Version version =
        keptVersion(file.hasID3v2Tag() ? file.ID3v2Tag(false) : nullptr);
    writeId3v2Lyrics(file.ID3v2Tag(true), lyrics, version == TagLib::ID3v2::v3);
    // Only the ID3v2 tag is written: ID3v1, APE and Lyrics3 at the end stay byte for byte.
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version);
}

bool writeWav(TagLib::RIFF::WAV::File &file, const LyricsForSong &lyrics)
{
    const TagLib::ID3v2::Version version =
        keptVersion(file.hasID3v2Tag() ? file.ID3v2Tag() : nullptr);
    writeId3v2Lyrics(file.ID3v2Tag(), lyrics, version == TagLib::ID3v2::v3);
    // The ID3v2 version is passed on so save() writes the same version the frames were built for.
    return file.save(TagLib::RIFF::WAV::File::ID3v2, TagLib::File::StripNone, version);
}

bool writeAiff(TagLib::RIFF::AIFF::File &file, const LyricsForSong &lyrics)
{
    const TagLib::ID3v2::Version version = keptVersion(file.hasID3v2Tag() ? file.tag() : nullptr);
    writeId3v2Lyrics(file.tag(), lyrics, version == TagLib::ID3v2::v3);
    // The AIFF tag is saved in the version chosen above.
    return file.save(version);
}

} // namespace

bool isSongFileName(const std::filesystem::path &path)
{
    // The list is compared with the extension lowered first, so "Song.MP3" matches ".mp3".
    static constexpr std::array<std::string_view, 10> kExtensions = {
        ".mp3", ".flac", ".ogg", ".oga", ".opus", ".m4a", ".mp4", ".wav", ".aif", ".aiff"};
    std::string extension = path.extension().string();
    // Casting through unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

std::optional<SongTags> readSongTags(const std::filesystem::path &path)
{
    // Audio properties are read in fast mode; only the sample rate and length are used below.
    TagLib::FileRef ref(path.c_str(), true, TagLib::AudioProperties::Fast);
    if (ref.isNull() || !ref.file()->isValid())
        return std::nullopt;
    SongTags tags;
    if (const TagLib::Tag *tag = ref.tag()) {
        tags.title = utf8(tag->title());
        tags.artist = utf8(tag->artist());
        tags.album = utf8(tag->album());
    }
    // This runs after the generic tag so that INFO values only fill gaps.
    readWavInfo(ref.file(), tags);
    // TagLib takes any file named .mp3 for one, even without a single frame in it.
    const TagLib::AudioProperties *properties = ref.audioProperties();
    // A sample rate of zero or less is taken to mean the file holds no audio.
    if (properties == nullptr || properties->sampleRate() <= 0)
        return std::nullopt;
    tags.durationMs = properties->lengthInMilliseconds();
    readLyrics(ref.file(), tags);
    return tags;
}

bool writeLyricsTags(const std::filesystem::path &path, const LyricsForSong &lyrics)
{
    // The file is opened without audio properties, since writing needs none.
    TagLib::FileRef ref(path.c_str(), false);
    // A read-only file returns false before any tag is changed.
    if (ref.isNull() || !ref.file()->isValid() || ref.file()->readOnly())
        return false;
    TagLib::File *file = ref.file();
    if (auto *mpeg = dynamic_cast<TagLib::MPEG::File *>(file))
        return writeMpeg(*mpeg, lyrics);
    if (auto *wav = dynamic_cast<TagLib::RIFF::WAV::File *>(file))
        return writeWav(*wav, lyrics);
    if (auto *aiff = dynamic_cast<TagLib::RIFF::AIFF::File *>(file))
        return writeAiff(*aiff, lyrics);
    if (auto *flac = dynamic_cast<TagLib::FLAC::File *>(file)) {
        writeXiphLyrics(flac->xiphComment(true), lyrics);
        return flac->save();
    }
    if (auto *vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File *>(file)) {
        writeXiphLyrics(vorbis->tag(), lyrics);
        return vorbis->save();
    }
    if (auto *opus = dynamic_cast<TagLib::Ogg::Opus::File *>(file)) {
        writeXiphLyrics(opus->tag(), lyrics);
        return opus->save();
    }
    if (auto *mp4 = dynamic_cast<TagLib::MP4::File *>(file)) {
        // setItem replaces the whole ©lyr item with one value.
        mp4->tag()->setItem(kMp4LyricsItem, TagLib::StringList(tagString(lyrics.text)));
        return mp4->save();
    }
    // Types not handled above are left unchanged and reported as not written.
    return false;
}

} // namespace versanto::songtags
