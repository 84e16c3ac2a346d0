// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/song_commands.h"

#include "cli/cli_commands.h"
#include "cli/file_error_text.h"
#include "core/lrc_file.h"
#include "core/memory_text_buffer.h"
#include "songtags/song_document.h"
#include "songtags/song_embed.h"

#include <algorithm>
#include <cctype>
#include <ostream>

namespace versanto::cli {
namespace {

namespace fs = std::filesystem;
using songtags::EmbedResult;

// As cli_commands.cpp: the operand's own bytes, on every platform.
fs::path operandPath(std::string_view operand)
{
    // Building from a u8string makes the path read the operand's bytes as UTF-8, which matches the
    // UTF-8 arguments main passes on Windows, instead of converting them through the narrow code
    // page.
    return fs::path(std::u8string(operand.begin(), operand.end()));
}

// A lyrics document with its own in-memory buffer, started as a fresh document from the command
// line's defaults.
struct SongDocument
{
    explicit SongDocument(const DocumentDefaults &defaults)
    {
        // The defaults go in before startFresh, because startFresh fills artist, album, editor and
        // language from them.
        document.defaults() = defaults;
        document.startFresh();
    }
    // Declared before document, which keeps a reference to it: members are built in declaration
    // order, so swapping the two would hand Document a buffer not yet built.
    MemoryTextBuffer buffer;
    Document document{buffer};
};

void printSongUnreadable(std::ostream &err, const fs::path &song)
{
    err << "Unable to read the song \"" << song.string() << "\".\n";
}

// Says why the song was not written; it is as it was in every case.
void printEmbedError(std::ostream &err, const fs::path &song, const EmbedResult &result)
{
    // Done prints nothing and returns before the flush, so a successful embed leaves err
    // untouched.
    switch (result.status) {
    case EmbedResult::Status::Done:
        return;
    case EmbedResult::Status::CannotRead:
        printSongUnreadable(err, song);
        break;
    case EmbedResult::Status::ReadOnly:
        err << "Unable to write the song \"" << song.string() << "\": it is read-only.\n";
        break;
    case EmbedResult::Status::CannotWrite:
        err << "Unable to write the song \"" << song.string() << "\".\n";
        // The extra line is printed only when the result carries a reason.
        if (result.reason)
            err << result.reason.message() << '\n';
        break;
    case EmbedResult::Status::CheckFailed:
        err << "The song \"" << song.string()
            << "\" did not read back as written; it was left as it was.\n";
        break;
    }
    err.flush();
}

// Loads the lyrics file and writes it into the song; false after telling why not.
bool embedFile(const CommandLine &commandLine, const fs::path &lyricsFile, const fs::path &song,
               std::ostream &err)
{
    // A new document for each call, so nothing read from one lyrics file carries over to the next
    // in the --beside loop.
    SongDocument lyrics(commandLine.defaults);
    if (const std::optional<FileError> error =
            loadLyrics(lyrics.document, lyricsFile, commandLine.encoding)) {
        printFileError(err, *error);
        return false;
    }
    const EmbedResult result =
        songtags::embedLyrics(song, songtags::lyricsForSong(lyrics.document));
    printEmbedError(err, song, result);
    // printEmbedError has already reported any other status; here only the outcome is passed on.
    return result.status == EmbedResult::Status::Done;
}

bool hasLrcExtension(const fs::path &path)
{
    std::string extension = path.extension().string();
    // Lower-cased so that ".LRC" or ".Lrc" also match; the cast to unsigned char keeps
    // std::tolower away from negative char values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".lrc";
}

// Every NAME.lrc of the folder into each song NAME.* beside it, in name order.
int runEmbedBeside(const CommandLine &commandLine, const fs::path &folder, std::ostream &out,
                   std::ostream &err)
{
    // The same error_code is given to the folder iterator and to each entry's type check. Each
    // call clears it on success, so only an error still set when the loop ends stops the run, and
    // then nothing is written.
    std::error_code error;
    std::vector<fs::path> lyricsFiles;
    std::vector<fs::path> songs;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder, error)) {
        // Folders, links to nowhere and other non-regular entries are passed over.
        if (!entry.is_regular_file(error))
            continue;
        if (hasLrcExtension(entry.path()))
            lyricsFiles.push_back(entry.path());
        else if (songtags::isSongFileName(entry.path()))
            songs.push_back(entry.path());
    }
    if (error) {
        err << "Unable to read the folder \"" << folder.string() << "\".\n"
            << error.message() << '\n';
        return 1;
    }
    // Directory order is unspecified, so both lists are sorted to make the report and the writes
    // come in name order.
    std::sort(lyricsFiles.begin(), lyricsFiles.end());
    std::sort(songs.begin(), songs.end());

    int written = 0;
    int failed = 0;
    int alone = 0;
    // Each lyrics file is compared with every song by exact stem, so one file can go into several
    // songs: a.lrc beside a.mp3 and a.flac is written into both and counts as two.
    for (const fs::path &lyricsFile : lyricsFiles) {
        bool found = false;
        for (const fs::path &song : songs) {
            if (song.stem() != lyricsFile.stem())
                continue;
            found = true;
            if (embedFile(commandLine, lyricsFile, song, err)) {
                ++written;
                out << lyricsFile.filename().string() << " -> " << song.filename().string()
                    << ": written\n";
            } else {
                ++failed;
                out << lyricsFile.filename().string() << " -> " << song.filename().string()
                    << ": failed\n";
            }
        }
        // Only a lyrics file that matched no song at all counts here; its failed embeds count as
        // failures instead.
        if (!found) {
            ++alone;
            out << lyricsFile.filename().string() << ": no song beside it\n";
        }
    }
    out << written << " written, " << failed << " failed, " << alone << " without a song\n";
    // Lyrics without a song do not fail the run: 2 written, 0 failed, 1 alone prints that summary
    // and returns 0.
    return failed == 0 ? 0 : 1;
}

int runEmbed(const CommandLine &commandLine, std::ostream &out, std::ostream &err)
{
    // With --beside the folder mode runs and the operands are not read.
    if (const auto beside = commandLine.options.find("--beside");
        beside != commandLine.options.end())
        return runEmbedBeside(commandLine, operandPath(beside->second), out, err);
    return embedFile(commandLine, operandPath(commandLine.operands[0]),
                     operandPath(commandLine.operands[1]), err)
               ? 0
               : 1;
}

int runExtract(const CommandLine &commandLine, std::ostream &, std::ostream &err)
{
    const fs::path song = operandPath(commandLine.operands[0]);
    SongDocument lyrics(commandLine.defaults);
    // No value means the song could not be read; a song that was read but holds no lyrics comes
    // back with source None.
    const std::optional<songtags::SongLoad> load = songtags::loadSongLyrics(lyrics.document, song);
    if (!load) {
        printSongUnreadable(err, song);
        return 1;
    }
    if (load->source == songtags::LyricsSource::None) {
        err << "No lyrics in \"" << song.string() << "\".\n";
        return 1;
    }
    Document &document = lyrics.document;
    // A new document's form, whatever the Lyrics3 reading guessed.
    document.setEncoding(commandLine.saveEncoding.value_or(TextEncoding{}));
    document.setLineEnd(LineEnd::CrLf);
    // trySave writes to the document's current file name, so OUT is set here.
    document.setCurrentFileName(operandPath(commandLine.operands[1]));
    const std::optional<FileError> error = trySave(document);
    if (error)
        printFileError(err, *error);
    return error ? 1 : 0;
}

} // namespace

// The handler of each entry receives the parsed command line with its operands in the order listed
// here.
std::vector<Subcommand> songSubcommands()
{
    return {
        Subcommand{
            "embed",
            {"LYRICS", "SONG"},
            {{"--beside", "FOLDER"}},
            "write the lyrics file LYRICS into SONG (MP3, FLAC, Ogg, Opus, M4A,\n"
            "                                  WAV, AIFF), or every NAME.lrc of FOLDER into\n"
            "                                  the songs NAME.* beside it",
            runEmbed,
            0,
            "--beside"},
        Subcommand{"extract",
                   {"SONG", "OUT"},
                   {},
                   "save the lyrics held in SONG's tags to OUT",
                   runExtract},
    };
}

bool isSongOperand(const fs::path &file)
{
    // The same test runEmbedBeside uses to pick the songs in a folder.
    return songtags::isSongFileName(file);
}

int runSongInfo(const CommandLine &commandLine, std::ostream &out, std::ostream &err)
{
    const fs::path song = operandPath(commandLine.operands[0]);
    // The document only receives the lyrics as part of the load; they are dropped, and just the
    // source and tags are printed.
    SongDocument scratch(commandLine.defaults);
    const std::optional<songtags::SongLoad> load = songtags::loadSongLyrics(scratch.document, song);
    if (!load) {
        printSongUnreadable(err, song);
        return 1;
    }
    std::string json = "{\"lyrics\":" + jsonString(songtags::lyricsSourceName(load->source));
    json += ",\"title\":" + jsonString(load->tags.title);
    json += ",\"artist\":" + jsonString(load->tags.artist);
    json += ",\"album\":" + jsonString(load->tags.album);
    // The duration is written as a bare number, the other values as JSON strings, giving an object
    // like {"lyrics":…,"title":…,"artist":…,"album":…,"duration_ms":215000}.
    json += ",\"duration_ms\":" + std::to_string(load->tags.durationMs);
    out << json << "}\n";
    return 0;
}

} // namespace versanto::cli
