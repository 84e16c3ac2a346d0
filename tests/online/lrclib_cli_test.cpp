// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_tool_run.h"
#include "fake_lrclib_server.h"
#include "scratch_folder.h"
#include "song_maker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace versanto {
namespace {

using testing_support::readBytes;
using testing_support::runTool;
using testing_support::ScratchFolder;
using testing_support::ToolRun;
using testing_support::writeBytes;

// An empty `part` matches any text, because find of an empty string returns 0; the success rows of
// GetWritesTheLyricsOrSaysWhy rely on this, since their err is "" and is checked only when the
// status is not 0.
bool contains(const std::string &text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

// One fake server serves the whole suite, so its record of the last publish carries over from test
// to test. Each test object gets its own ScratchFolder, so files never leak between tests.
class LrclibCliTest : public ::testing::Test
{
protected:
    // The suite hooks are static, so the server is reached through a static pointer. If it fails
    // to start, its constructor has already added a failure and its url() stays empty.
    static void SetUpTestSuite() { s_server = new test::FakeLrclibServer; }
    static void TearDownTestSuite()
    {
        // Deleting runs the destructor, which sends SIGTERM to the Python process and waits for it
        // to exit. Resetting to null keeps a later suite setup from seeing a dead server.
        delete s_server;
        s_server = nullptr;
    }

    // versanto-cli COMMAND --server URL ARGUMENTS...
    ToolRun run(const char *command, std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), {command, "--server", s_server->url()});
        return runTool(folder, arguments);
    }

    static inline test::FakeLrclibServer *s_server = nullptr;
    ScratchFolder folder;
};

// One case for lrclib-get; the test appends the output path after `options`.
struct GetRow
{
    const char *name;
    std::vector<std::string> options;
    // The exit status expected: 0 when the file is written, 1 when the lookup fails, 2 for wrong
    // usage.
    int status;
    const char *lrc; // the file written, when status is 0
    const char *err; // a part of the error output otherwise
};

TEST_F(LrclibCliTest, GetWritesTheLyricsOrSaysWhy)
{
    // The title of each row selects what the fake server does, as the expectations show: a
    // redirect-free record, a search, a 500 with a message, malformed or oversized JSON. A written
    // file gets [ti:], [ar:] and [al:] lines and CRLF line ends. "--duration=121.4" checks that
    // the option=value form is read like the two-word form.
    const GetRow rows[] = {
        {"the exact record, synced lyrics with word tags",
         {"--title", "Night Song", "--artist", "The Tests", "--album", "Fixtures", "--duration",
          "180"},
         0,
         "[ti:Night Song]\r\n[ar:The Tests]\r\n[al:Fixtures]\r\n[00:01.00]First line\r\n"
         "[00:05.50]<00:05.50>Second <00:06.00>line\r\n",
         ""},
        {"plain lyrics when there are no synced ones",
         {"--title", "Plain Song", "--artist", "The Tests"},
         0,
         "[ti:Plain Song]\r\n[ar:The Tests]\r\n[al:Fixtures]\r\nOnly words\r\n\r\nNo times\r\n",
         ""},
        {"the search's record nearest the length",
         {"--title", "Searched Song", "--artist", "The Tests", "--duration", "120"},
         0,
         "[ti:Searched Song]\r\n[ar:The Tests]\r\n[al:Fixtures]\r\n[00:02.00]Right one\r\n",
         ""},
        {"a miss of the exact lookup leaves the search",
         {"--title=Searched Song", "--artist=The Tests", "--album=Fixtures", "--duration=121.4"},
         0,
         "[ti:Searched Song]\r\n[ar:The Tests]\r\n[al:Fixtures]\r\n[00:02.00]Right one\r\n",
         ""},
        {"not found",
         {"--title", "Missing", "--artist", "The Tests", "--album", "X", "--duration", "9"},
         1,
         nullptr,
         "No lyrics found.\n"},
        {"an empty search",
         {"--title", "Nothing Like It", "--artist", "Nobody"},
         1,
         nullptr,
         "No lyrics found.\n"},
        {"a record without lyrics",
         {"--title", "Quiet Song", "--artist", "The Tests"},
         1,
         nullptr,
         "No lyrics found.\n"},
        {"the server's message",
         {"--title", "Broken Server", "--artist", "The Tests"},
         1,
         nullptr,
         "versanto-cli: The database is being repaired\n"},
        {"an unreadable answer",
         {"--title", "Malformed", "--artist", "The Tests"},
         1,
         nullptr,
         "versanto-cli: The server's answer could not be read\n"},
        {"an answer too large",
         {"--title", "Huge", "--artist", "The Tests"},
         1,
         nullptr,
         "larger than 5 MB"},
        {"no title", {"--artist", "The Tests"}, 2, nullptr, "needs --title and --artist"},
        {"an empty artist", {"--title", "T", "--artist="}, 2, nullptr, "needs --title"},
        {"a length that is no number",
         {"--title", "T", "--artist", "A", "--duration", "3:20"},
         2,
         nullptr,
         "--duration"},
    };
    for (const GetRow &row : rows) {
        // Puts the row's name into any failure message from this iteration.
        SCOPED_TRACE(row.name);
        const std::string out = (folder / "out.lrc").string();
        // "old" is written first so a failing row can show the tool left the file as it was, and a
        // successful row shows the tool replaced it.
        writeBytes(out, "old");
        std::vector<std::string> arguments = row.options;
        arguments.push_back(out);
        const ToolRun result = run("lrclib-get", arguments);
        EXPECT_EQ(result.status, row.status) << result.err;
        if (row.status == 0) {
            EXPECT_EQ(readBytes(out), row.lrc);
            EXPECT_EQ(result.err, "");
        } else {
            EXPECT_EQ(readBytes(out), "old"); // untouched
            EXPECT_TRUE(contains(result.err, row.err)) << result.err;
        }
    }
}

// The variable is set before the tool runs so the spawned process inherits it. It is unset right
// after so later tests get the default limit. 300 ms must appear in the message as "0.3 seconds".
TEST_F(LrclibCliTest, GetGivesUpAfterTheTimeLimit)
{
    ::setenv("VERSANTO_LRCLIB_TIME_LIMIT_MS", "300", 1);
    const ToolRun result = run(
        "lrclib-get", {"--title", "Slow", "--artist", "The Tests", (folder / "o.lrc").string()});
    ::unsetenv("VERSANTO_LRCLIB_TIME_LIMIT_MS");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "versanto-cli: The server did not answer within 0.3 seconds.\n");
    // Unlike GetRow, no file is made beforehand, so this checks that a timeout creates none.
    EXPECT_FALSE(std::filesystem::exists(folder / "o.lrc"));
}

// Uses runTool directly, so no --server is added; only the first two rows name a server. The rows
// cover a non-HTTP scheme, an address that cannot be parsed, a missing output path, an unknown
// option, publish with no lyrics file, publish with too many paths, and a negative length.
TEST_F(LrclibCliTest, WrongUsageExitsWith2)
{
    const std::string out = (folder / "out.lrc").string();
    const std::vector<std::vector<std::string>> rows = {
        {"lrclib-get", "--server", "ftp://127.0.0.1", "--title", "T", "--artist", "A", out},
        {"lrclib-get", "--server", "not an address", "--title", "T", "--artist", "A", out},
        {"lrclib-get", "--title", "T", "--artist", "A"},
        {"lrclib-get", "--title", "T", "--artist", "A", "--lyrics", out},
        {"lrclib-publish"},
        {"lrclib-publish", out, out, out},
        {"lrclib-publish", "--duration", "-5", out},
    };
    for (const std::vector<std::string> &arguments : rows) {
        // The last argument labels the row in failure messages.
        SCOPED_TRACE(arguments.back());
        const ToolRun result = runTool(folder, arguments);
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_TRUE(result.err.starts_with("versanto-cli: ")) << result.err;
    }
    // No row may create the output file, even the rows that name it.
    EXPECT_FALSE(std::filesystem::exists(out));
}

// The [offset:+500] tag moves every time 500 ms earlier in what is sent: 00:01.00 becomes
// 00:00.50, and 00:05.50 becomes 00:05.00, inside the word tag too. The blank line is dropped from
// the synced text but kept as "\n\n" in the plain text. Tag lines are left out and CRLF becomes
// \n.
TEST_F(LrclibCliTest, PublishSendsTheTimedLyrics)
{
    const std::string lyrics = (folder / "song.lrc").string();
    writeBytes(lyrics, "[ti:Night Song]\r\n[ar:The Tests]\r\n[offset:+500]\r\n"
                       "[00:01.00]First line\r\n\r\n[00:05.50]<00:05.50>Second\r\n");
    const ToolRun result = run("lrclib-publish", {"--duration", "180.5", lyrics});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Published.\n");
    EXPECT_EQ(result.err, "");
    // Asks the shared server for the body it last received; the tests run one after another, so
    // this is the body from the run above.
    const std::string body = s_server->lastPublished();
    EXPECT_TRUE(contains(body, R"("trackName": "Night Song")")) << body;
    EXPECT_TRUE(contains(body, R"("artistName": "The Tests")")) << body;
    // The file has no [al:] tag, so the album is sent as an empty string.
    EXPECT_TRUE(contains(body, R"("albumName": "")")) << body;
    EXPECT_TRUE(contains(body, R"("duration": 180.5)")) << body;
    EXPECT_TRUE(
        contains(body, R"("syncedLyrics": "[00:00.50]First line\n[00:05.00]<00:05.00>Second")"))
        << body;
    EXPECT_TRUE(contains(body, R"("plainLyrics": "First line\n\nSecond")")) << body;
}

#ifdef VERSANTO_SONG_TAGS
// What the lyrics file leaves out comes from the song: its names and its length.
TEST_F(LrclibCliTest, PublishTakesTheNamesAndLengthFromTheSong)
{
    // The assertions below expect the song's tags to give Tone, Band and Album, and its length to
    // give 3 seconds.
    const std::string song =
        testing_support::makeSong(folder.path(), "tone.flac", "", 3).string();
    const std::string lyrics = (folder / "tone.lrc").string();
    // Only a timed line, with no [ti:] or [ar:] tags and no --duration below, so every name and
    // the length must come from the song.
    writeBytes(lyrics, "[00:01.00]Only line\r\n");
    const ToolRun result = run("lrclib-publish", {lyrics, song});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string body = s_server->lastPublished();
    EXPECT_TRUE(contains(body, R"("trackName": "Tone")")) << body;
    EXPECT_TRUE(contains(body, R"("artistName": "Band")")) << body;
    EXPECT_TRUE(contains(body, R"("albumName": "Album")")) << body;
    EXPECT_TRUE(contains(body, R"("duration": 3)")) << body;
}
#endif

struct PublishRow
{
    const char *name;
    const char *lyrics;
    std::vector<std::string> arguments; // before LYRICS
    bool song;                          // a SONG after LYRICS
    // A part of the expected error output.
    const char *err;
};

TEST_F(LrclibCliTest, PublishRefusesWithTheReason)
{
    // Valid lyrics with a title and an artist, for rows whose fault lies elsewhere.
    const char *timed = "[ti:Night Song]\r\n[ar:The Tests]\r\n[00:01.00]A\r\n";
    const PublishRow rows[] = {
        {"no length", timed, {}, false, "versanto-cli: The song's duration is unknown.\n"},
        {"no title",
         "[ar:The Tests]\r\n[00:01.00]A\r\n",
         {"--duration", "60"},
         false,
         "versanto-cli: The title is empty.\n"},
        {"no artist",
         "[ti:T]\r\n[00:01.00]A\r\n",
         {"--duration", "60"},
         false,
         "versanto-cli: The artist is empty.\n"},
        {"a line without a tag",
         "[ti:T]\r\n[ar:A]\r\n[00:01.00]A\r\nB\r\n",
         {"--duration", "60"},
         false,
         "versanto-cli: Line 2 has no time-tag.\n"},
        {"times backwards",
         "[ti:T]\r\n[ar:A]\r\n[00:03.00]A\r\n[00:02.00]B\r\n",
         {"--duration", "60"},
         false,
         "versanto-cli: The times run backwards at line 2.\n"},
        {"a song that is none", timed, {"--duration", "60"}, true, "song.ogg: "},
        {"the server keeps calling the token incorrect",
         "[ti:Always Stale]\r\n[ar:The Tests]\r\n[00:01.00]A\r\n",
         {"--duration", "60"},
         false,
         "versanto-cli: The provided publish token is incorrect\n"},
    };
    for (const PublishRow &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string lyrics = (folder / "song.lrc").string();
        // Every row rewrites the same song.lrc, so no row inherits lyrics from the one before.
        writeBytes(lyrics, row.lyrics);
        std::vector<std::string> arguments = row.arguments;
        arguments.push_back(lyrics);
        if (row.song) {
            // The bytes are not audio, so reading the song fails, and the error must name
            // song.ogg.
            writeBytes(folder / "song.ogg", "not really a song");
            arguments.push_back((folder / "song.ogg").string());
        }
        const ToolRun result = run("lrclib-publish", arguments);
        // Every refusal exits with 1 and prints nothing on stdout, so "Published." never appears.
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(contains(result.err, row.err)) << result.err;
    }
    // A lyrics file that does not exist must fail with status 1, and the error must name the file.
    const ToolRun missing =
        run("lrclib-publish", {"--duration", "60", (folder / "none.lrc").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(contains(missing.err, "none.lrc")) << missing.err;
}

} // namespace
} // namespace versanto
