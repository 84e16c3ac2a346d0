// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/lrclib_commands.h"

#include "cli/file_error_text.h"
#include "core/file_writer.h"
#include "core/lrc_file.h"
#include "core/memory_text_buffer.h"
#include "core/text_codec.h"
#include "online/lrclib_client.h"
#include "online/lrclib_publish_job.h"
#include "online/lrclib_record.h"
#include "online/publish_lyrics.h"
#ifdef VERSANTO_SONG_TAGS
#include "songtags/song_tag_file.h"
#endif

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace versanto::cli {
namespace {

#ifdef VERSANTO_SONG_TAGS
// Fails with a reason in `why` when the tags cannot be read. Otherwise it converts the UTF-8
// title, artist and album to UTF-16 and leaves the length unset unless the tags give one.
std::optional<SongInformation> songInformationFromTags(const std::filesystem::path &song,
                                                       std::string &why)
{
    const std::optional<songtags::SongTags> tags = songtags::readSongTags(song);
    if (!tags) {
        why = "not a song this build can read";
        return std::nullopt;
    }
    SongInformation information{fromUtf8(tags->title), fromUtf8(tags->artist),
                                fromUtf8(tags->album), std::nullopt};
    // TagLib gives 0 when it could not work out the length: that is no length at all.
    if (tags->durationMs > 0)
        information.durationSeconds = static_cast<double>(tags->durationMs) / 1000.0;
    return information;
}
#endif

// A function-local static, so setSongInformationReader replaces the reader for every later call.
// Without song-tag support it starts empty, and readPublishSource then explains that tags cannot
// be read.
SongInformationReader &songReader()
{
#ifdef VERSANTO_SONG_TAGS
    static SongInformationReader reader = songInformationFromTags;
#else
    static SongInformationReader reader;
#endif
    return reader;
}

// The argument's bytes are taken as UTF-8 through u8string when the path is built.
std::filesystem::path operandPath(std::string_view operand)
{
    return std::filesystem::path(std::u8string(operand.begin(), operand.end()));
}

QString qText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Returns a copy of the option's value. An absent option (nullopt) is kept apart from one given
// with an empty value.
std::optional<std::string> option(const CommandLine &commandLine, std::string_view name)
{
    const auto found = commandLine.options.find(name);
    if (found == commandLine.options.end())
        return std::nullopt;
    return found->second;
}

// Seconds as digits with an optional fraction ("215", "215.4"), more than zero.
std::optional<double> parseSeconds(std::string_view text)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Rejects an empty whole part, more than 9 whole digits, a non-digit, a second ".", or a
    // trailing ".". For example, "215." and ".5" give nullopt, while "215.4" gives 215.4. "0" and
    // "0.0" parse, but the check below refuses them.
    if (whole.empty() || whole.size() > 9 || !digits(whole) || !digits(fraction) ||
        (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    const double seconds = std::stod(std::string(text));
    return seconds > 0 ? std::optional<double>(seconds) : std::nullopt;
}

// The application object the network classes need, unless the caller made one.
class EventLoopApplication
{
public:
    // A QCoreApplication is made only when none exists yet, and it lives only as long as this
    // object. Callers therefore keep it in scope for the whole network exchange.
    EventLoopApplication()
    {
        if (!QCoreApplication::instance())
            m_app.emplace(m_argc, m_argv);
    }

private:
    // QCoreApplication keeps a reference to argc and the argv pointers. These members are declared
    // before m_app, so they are built before it and destroyed after it.
    int m_argc = 1;
    // 12 characters plus the terminating NUL.
    char m_name[13] = "versanto-cli";
    char *m_argv[2] = {m_name, nullptr};
    std::optional<QCoreApplication> m_app;
};

// Runs the event loop until `finish` has been called by what `start` set going.
void runUntilFinished(const std::function<void(std::function<void()> finish)> &start)
{
    // The flag skips exec when finish already ran inside start, so the loop is not entered after
    // its only quit has come.
    QEventLoop loop;
    bool finished = false;
    start([&] {
        finished = true;
        loop.quit();
    });
    if (!finished)
        loop.exec();
}

// The client of --server (else the public server). The time limit can be shortened through
// VERSANTO_LRCLIB_TIME_LIMIT_MS, so that the tests of a server that never answers end soon.
bool setUpClient(LrclibClient &client, const CommandLine &commandLine, std::ostream &err)
{
    // The address must parse in strict mode, name a host, and use http or https. Otherwise the
    // caller exits with status 2.
    if (const std::optional<std::string> server = option(commandLine, "--server")) {
        const QUrl url(qText(*server), QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty() ||
            (url.scheme() != QLatin1StringView("https") &&
             url.scheme() != QLatin1StringView("http"))) {
            err << "versanto-cli: --server takes an http or https address, as "
                   "https://lrclib.net\n";
            return false;
        }
        client.setServer(url);
    }
    bool ok = false;
    // A value that is not a number, or is zero or less, leaves the client's default time limit.
    const int limit = qEnvironmentVariableIntValue("VERSANTO_LRCLIB_TIME_LIMIT_MS", &ok);
    if (ok && limit > 0)
        client.setTimeLimit(std::chrono::milliseconds(limit));
    return true;
}

void printError(std::ostream &err, const LrclibError &error)
{
    err << "versanto-cli: " << error.message.toStdString() << '\n';
}

// Of the records found, the one to take: with lyrics, within the server's 2 s of the song's
// length when that is known, synced before plain, then the nearest length.
const LrclibRecord *bestRecord(const std::vector<LrclibRecord> &records,
                               std::optional<double> durationSeconds)
{
    const LrclibRecord *best = nullptr;
    // Tuples compare in order: first within 2 s, then synced, then the smallest difference. An
    // unknown length on either side counts as difference 0. With a 215 s song, plain at 214 gives
    // (false, true, 1), synced at 220 gives (true, false, 5), and synced at 216 gives (false,
    // false, 1), so the last wins.
    auto key = [&](const LrclibRecord &record) {
        const double difference = durationSeconds && record.durationSeconds
                                      ? std::abs(*record.durationSeconds - *durationSeconds)
                                      : 0;
        const bool synced = record.syncedLyrics && !record.syncedLyrics->empty();
        return std::tuple(difference > 2, !synced, difference);
    };
    for (const LrclibRecord &record : records) {
        // Records without lyrics are skipped. The strict < keeps the earlier of two equal records.
        // The result is nullptr when none has lyrics.
        if (hasLyrics(record) && (!best || key(record) < key(*best)))
            best = &record;
    }
    return best;
}

// Saves the record as UTF-8 LRC text at OUT through an atomic write. On failure it prints a save
// error and returns 1.
int writeRecord(const LrclibRecord &record, const std::string &out, std::ostream &err)
{
    const std::filesystem::path path = operandPath(out);
    const std::string bytes = toUtf8(lrcTextOfRecord(record));
    if (const std::error_code reason = writeFileAtomically(path, bytes)) {
        printFileError(err,
                       FileError{FileError::Kind::Save, FileError::Cause::System, path, reason});
        return 1;
    }
    return 0;
}

// Usage problems return 2. Server failures and "nothing found" return 1.
int runLrclibGet(const CommandLine &commandLine, std::ostream &, std::ostream &err)
{
    const std::optional<std::string> title = option(commandLine, "--title");
    const std::optional<std::string> artist = option(commandLine, "--artist");
    if (!title || title->empty() || !artist || artist->empty()) {
        err << "versanto-cli: lrclib-get needs --title and --artist\n";
        return 2;
    }
    std::optional<double> duration;
    if (const std::optional<std::string> text = option(commandLine, "--duration")) {
        duration = parseSeconds(*text);
        if (!duration) {
            err << "versanto-cli: --duration takes the song's length in seconds, as 215\n";
            return 2;
        }
    }
    EventLoopApplication app;
    LrclibClient client;
    if (!setUpClient(client, commandLine, err))
        return 2;
    // The album is empty when it is not given. lround rounds the length to whole seconds, so 215.4
    // becomes 215 and 215.5 becomes 216.
    LrclibQuery query{qText(*title), qText(*artist),
                      qText(option(commandLine, "--album").value_or(std::string())), std::nullopt};
    if (duration)
        query.durationSeconds = static_cast<int>(std::lround(*duration));

    std::optional<LrclibRecord> found;
    std::optional<LrclibError> failure;
    runUntilFinished([&](std::function<void()> finish) {
        // finish is copied into the callbacks. The rest is captured by reference, which holds
        // because runUntilFinished returns only after finish has run.
        const auto search = [&, finish] {
            client.search(query,
                          [&, finish](const LrclibResult<std::vector<LrclibRecord>> &answer) {
                              // A NotFound error stored here is not reported as a failure. The
                              // check after the loop turns it into "No lyrics found."
                              failure = answer.error;
                              if (const LrclibRecord *best = bestRecord(answer.value, duration))
                                  found = *best;
                              finish();
                          });
        };
        // The exact lookup needs the album and the length; a miss there still leaves the
        // search, which matches more loosely.
        if (query.album.isEmpty() || !query.durationSeconds)
            return search();
        // A record with lyrics ends the lookup. An error other than NotFound ends it as a failure.
        // NotFound, or a record without lyrics, falls back to the search.
        client.get(query, [&, finish, search](const LrclibResult<LrclibRecord> &answer) {
            if (!answer.error && hasLyrics(answer.value)) {
                found = answer.value;
                return finish();
            }
            if (answer.error && answer.error->kind != LrclibError::Kind::NotFound) {
                failure = answer.error;
                return finish();
            }
            search();
        });
    });
    if (failure && failure->kind != LrclibError::Kind::NotFound) {
        printError(err, *failure);
        return 1;
    }
    if (!found) {
        err << QCoreApplication::translate("versanto-cli", "No lyrics found.").toStdString()
            << '\n';
        return 1;
    }
    // The parser has already required exactly one operand for lrclib-get, so operands[0] exists.
    return writeRecord(*found, commandLine.operands[0], err);
}

// Title, artist and album from the lyrics file's header, what it lacks from the song.
struct PublishSource
{
    PublishSongInfo song;
    std::vector<std::u16string> lines;
};

// A field equal to Document::kDefaultTitle also counts as unset, for the artist and album as well
// as the title.
bool isUnset(const std::u16string &field)
{
    return field.empty() || field == Document::kDefaultTitle;
}

std::optional<PublishSource> readPublishSource(const CommandLine &commandLine,
                                               std::optional<double> duration, std::ostream &err)
{
    MemoryTextBuffer buffer;
    Document document(buffer);
    // Empty defaults, so that a field the file does not set stays empty.
    document.defaults() = DocumentDefaults{u"", u"", u"", 0};
    document.startFresh();
    // The lyrics are read in the --encoding, if one was given. A read error is printed, and the
    // caller exits with status 1.
    if (const std::optional<FileError> error =
            loadLyrics(document, operandPath(commandLine.operands[0]), commandLine.encoding)) {
        printFileError(err, *error);
        return std::nullopt;
    }
    PublishSource source;
    source.song.title = document.field(Field::Title);
    source.song.artist = document.field(Field::Artist);
    source.song.album = document.field(Field::Album);
    source.song.durationSeconds = duration;
    source.song.offset = document.timeOffset();
    // The buffer holds the loaded lines, which are copied for the publish check.
    source.lines = buffer.lines();
    // With only the lyrics operand, the header alone supplies the names, and the length comes only
    // from --duration.
    if (commandLine.operands.size() < 2)
        return source;

    std::string why;
    std::optional<SongInformation> song;
    if (songReader())
        song = songReader()(operandPath(commandLine.operands[1]), why);
    else
        why = "this build cannot read a song's tags; give --duration and the names in the "
              "lyrics file's [ti:] and [ar:]";
    if (!song) {
        err << "versanto-cli: " << commandLine.operands[1] << ": " << why << '\n';
        return std::nullopt;
    }
    // Only fields the header left unset take the song's value. The header always wins.
    for (auto [field, fromSong] : {std::pair{&source.song.title, &song->title},
                                   std::pair{&source.song.artist, &song->artist},
                                   std::pair{&source.song.album, &song->album}}) {
        if (isUnset(*field))
            *field = *fromSong;
    }
    // A --duration given on the command line wins. Otherwise the song's length is used, which may
    // also be unknown.
    if (!duration)
        source.song.durationSeconds = song->durationSeconds;
    return source;
}

int runLrclibPublish(const CommandLine &commandLine, std::ostream &out, std::ostream &err)
{
    std::optional<double> duration;
    if (const std::optional<std::string> text = option(commandLine, "--duration")) {
        duration = parseSeconds(*text);
        if (!duration) {
            err << "versanto-cli: --duration takes the song's length in seconds, as 215.4\n";
            return 2;
        }
    }
    EventLoopApplication app;
    LrclibClient client;
    // The server address is checked before any file is read, so a bad --server exits with 2
    // without touching the lyrics.
    if (!setUpClient(client, commandLine, err))
        return 2;
    const std::optional<PublishSource> source = readPublishSource(commandLine, duration, err);
    if (!source)
        return 1;
    // A refusal is printed and nothing is sent to the server.
    const PublishCheck check = preparePublish(source->song, source->lines);
    if (check.refusal) {
        err << "versanto-cli: " << publishRefusalText(*check.refusal).toStdString() << '\n';
        return 1;
    }

    LrclibPublishJob job(client);
    std::optional<LrclibError> failure;
    runUntilFinished([&](std::function<void()> finish) {
        // Both connections use the job as their context, so they end with it. Either signal quits
        // the loop.
        QObject::connect(&job, &LrclibPublishJob::published, &job, finish);
        QObject::connect(&job, &LrclibPublishJob::failed, &job,
                         [&, finish](const LrclibError &error) {
                             failure = error;
                             finish();
                         });
        // Started only after both signals are connected, so a signal emitted at once is not lost.
        job.start(*check.lyrics);
    });
    if (failure) {
        printError(err, *failure);
        return 1;
    }
    out << QCoreApplication::translate("versanto-cli", "Published.").toStdString() << '\n';
    return 0;
}

// The summaries carry their own line breaks and 34-space indents to match usageText's column. The
// trailing 1 on lrclib-publish lets SONG be left out.
const std::array<Subcommand, 2> kLrclibSubcommands = {
    Subcommand{"lrclib-get",
               {"OUT"},
               {{"--server", "URL"},
                {"--title", "T"},
                {"--artist", "A"},
                {"--album", "B"},
                {"--duration", "SECONDS"}},
               "save the song's lyrics from the LRCLIB database, synced\n"
               "                                  or else plain, as the LRC file OUT; --title and\n"
               "                                  --artist are needed",
               runLrclibGet},
    Subcommand{"lrclib-publish",
               {"LYRICS", "SONG"},
               {{"--server", "URL"}, {"--duration", "SECONDS"}},
               "publish the timed LYRICS to the LRCLIB database: title,\n"
               "                                  artist and album from its header, else from\n"
               "                                  SONG's tags; the length from SONG unless given",
               runLrclibPublish,
               1},
};

} // namespace

// A span over a static array, so it stays valid for the whole run.
std::span<const Subcommand> lrclibSubcommands()
{
    return kLrclibSubcommands;
}

// Replaces the reader used by every later publish. An empty reader makes a SONG operand an error.
void setSongInformationReader(SongInformationReader reader)
{
    songReader() = std::move(reader);
}

} // namespace versanto::cli
