// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_tool_run.h"
#include "mp3_fixture.h"
#include "scratch_folder.h"
#include "non_regular_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// Passed to posix_spawn so the spawned tool runs with this test process's environment.
extern char **environ;

namespace versanto {
namespace {

namespace fs = std::filesystem;
using namespace mp3fixture;
using testing_support::readBytes;
using testing_support::runTool;
using testing_support::ScratchFolder;
using testing_support::ToolRun;
using testing_support::writeBytes;

// The start document given through --start. Rows that use it expect its [la:de], [by:Start Ed] and
// "old text" line to reach out.lrc. Its title is replaced by the tag's, and its [offset:300] does
// not appear.
const std::string kStart = "[ti:Old]\r\n[by:Start Ed]\r\n[la:de]\r\n[offset:300]\r\nold text\r\n";

// Compared only after inFolder has replaced "@" with the scratch folder's path.
const std::string kNothingFound = "No lyrics or song information found in \"@/song.mp3\".\n";
// Appended to the open-failure line when the MP3 or the start file is a FIFO or /dev/zero.
const std::string kNotRegular =
    "The file is not a regular file but a pipe, a device or a socket.\n";

// Fixed seed 7, so the same bytes are produced on every run and the row is repeatable. Each byte
// is the low 8 bits of one draw.
std::string randomBytes(std::size_t size)
{
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

// One row of the table: how the tool is invoked, what song.mp3 holds, and what must come out.
struct Row
{
    // Also becomes the gtest test name through the lambda given to INSTANTIATE_TEST_SUITE_P, so it
    // may hold only letters, digits and underscores.
    const char *name;
    // Arguments; "@" stands for the scratch folder. song.mp3 and start.lrc are there.
    std::vector<std::string> arguments;
    // Written to song.mp3 before the run, and expected back byte for byte afterwards.
    std::string mp3;
    int status;
    // What out.lrc holds; nothing when it must be left as it was.
    std::optional<std::string> out;
    // The whole of stderr, compared exactly after "@" is replaced.
    std::string err;
};

// Makes gtest print only the row's name for a failing parameter, instead of the raw MP3 bytes.
void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.name;
}

const std::vector<std::string> kPlain = {"extract-mp3", "@/song.mp3", "@/out.lrc"};

// Successful rows expect the header in the order ti, ar, al, la, by with CRLF ends. Empty tag
// fields give no header line, as in BlankTagSavesTheNewDocument. --language=0 drops [la:], and
// each CR or LF in a tag becomes a space, so "[offset:99999]" stays inside the ti line.
const Row kRows[] = {
    {"NoTagIsRefused", kPlain, audio(500), 1, std::nullopt, kNothingFound},
    {"TextFileIsRefused", kPlain, "[00:01.00]la la\r\n", 1, std::nullopt, kNothingFound},
    {"RandomBytesAreRefused", kPlain, randomBytes(3000), 1, std::nullopt, kNothingFound},
    {"BlankTagSavesTheNewDocument", kPlain, audio(10) + id3v1("", "", ""), 0,
     "[la:en]\r\n[by:Unknown]\r\n", ""},
    {"TagBytesAreSavedUnchanged", kPlain,
     audio(10) + lyrics3v2(field("LYR", "la \xe9t\xe9\r\nsing")) + id3v1("Caf\xe9", "Art", "Alb"),
     0,
     "[ti:Caf\xe9]\r\n[ar:Art]\r\n[al:Alb]\r\n[la:en]\r\n[by:Unknown]\r\nla \xe9t\xe9\r\nsing\r\n",
     ""},
    {"OptionsGiveTheDefaults",
     {"--editor", "Me", "--language=0", "extract-mp3", "@/song.mp3", "@/out.lrc"},
     audio(10) + id3v1("T", "A", "B"),
     0,
     "[ti:T]\r\n[ar:A]\r\n[al:B]\r\n[by:Me]\r\n",
     ""},
    {"LineBreakInTagAddsNoHeader", kPlain, audio(10) + id3v1("x]\r\n[offset:99999", "A", "B"), 0,
     "[ti:x]  [offset:99999]\r\n[ar:A]\r\n[al:B]\r\n[la:en]\r\n[by:Unknown]\r\n", ""},
    {"StartKeepsItsEditorLanguageAndText",
     {"--editor", "Me", "extract-mp3", "--start", "@/start.lrc", "@/song.mp3", "@/out.lrc"},
     audio(10) + id3v1("T", "A", "B"),
     0,
     "[ti:T]\r\n[ar:A]\r\n[al:B]\r\n[la:de]\r\n[by:Start Ed]\r\nold text\r\n",
     ""},
    {"StartTakesLyrics",
     {"extract-mp3", "--start=@/start.lrc", "@/song.mp3", "@/out.lrc"},
     audio(6000) + lyrics3v1("sung") + id3v1("T", "A", "B"),
     0,
     "[ti:T]\r\n[ar:A]\r\n[al:B]\r\n[la:de]\r\n[by:Start Ed]\r\nsung\r\n",
     ""},
    {"StartWithoutTagIsRefused",
     {"extract-mp3", "--start=@/start.lrc", "@/song.mp3", "@/out.lrc"},
     audio(500),
     1,
     std::nullopt,
     kNothingFound},
    {"Mp3IsFolder",
     {"extract-mp3", "@", "@/out.lrc"},
     audio(500),
     1,
     std::nullopt,
     "Unable to open MP3 file \"@\"\nIs a directory\n"},
    {"Mp3Missing",
     {"extract-mp3", "@/missing.mp3", "@/out.lrc"},
     audio(500),
     1,
     std::nullopt,
     "Unable to open MP3 file \"@/missing.mp3\"\nNo such file or directory\n"},
    {"Mp3IsFifo",
     {"extract-mp3", "@/fifo", "@/out.lrc"},
     audio(500),
     1,
     std::nullopt,
     "Unable to open MP3 file \"@/fifo\"\n" + kNotRegular},
    {"Mp3IsDevice",
     {"extract-mp3", "/dev/zero", "@/out.lrc"},
     audio(500),
     1,
     std::nullopt,
     "Unable to open MP3 file \"/dev/zero\"\n" + kNotRegular},
    {"StartMissing",
     {"extract-mp3", "--start", "@/missing.lrc", "@/song.mp3", "@/out.lrc"},
     audio(10) + id3v1("T", "A", "B"),
     1,
     std::nullopt,
     "Unable to open LRC file \"@/missing.lrc\"\nNo such file or directory\n"},
    {"StartIsFolder",
     {"extract-mp3", "--start", "@", "@/song.mp3", "@/out.lrc"},
     audio(10) + id3v1("T", "A", "B"),
     1,
     std::nullopt,
     "Unable to open LRC file \"@\"\nIs a directory\n"},
    {"StartIsFifo",
     {"extract-mp3", "--start", "@/fifo", "@/song.mp3", "@/out.lrc"},
     audio(10) + id3v1("T", "A", "B"),
     1,
     std::nullopt,
     "Unable to open LRC file \"@/fifo\"\n" + kNotRegular},
};

// Replaces every "@". Each search resumes just past the inserted path, so an "@" inside the path
// itself is never replaced. For example, with folder "/t/x", "@/a" becomes "/t/x/a" and the next
// search starts at 4.
std::string inFolder(std::string text, const ScratchFolder &folder)
{
    for (std::size_t at = text.find('@'); at != std::string::npos;
         at = text.find('@', at + folder.path().string().size()))
        text.replace(at, 1, folder.path().string());
    return text;
}

// Empty; it exists only to make Row the test parameter.
class ExtractMp3Command : public testing::TestWithParam<Row>
{
};

TEST_P(ExtractMp3Command, SavesWhatTheExtractionMakes)
{
    const Row &row = GetParam();
    ScratchFolder folder;
    writeBytes(folder / "song.mp3", row.mp3);
    writeBytes(folder / "start.lrc", kStart);
    // Preset to "old", so a refused run can be shown to have left out.lrc untouched.
    writeBytes(folder / "out.lrc", "old");
    // Needed by the Mp3IsFifo and StartIsFifo rows.
    testing_support::makeFifo(folder / "fifo");
    std::vector<std::string> arguments;
    for (const std::string &argument : row.arguments)
        arguments.push_back(inFolder(argument, folder));

    const ToolRun run = runTool(folder, arguments);

    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(run.err, inFolder(row.err, folder));
    // With no out given, the file must still read "old".
    EXPECT_EQ(readBytes(folder / "out.lrc"), row.out.value_or("old"));
    // Neither the song nor the start document may ever be modified, whatever the outcome.
    EXPECT_EQ(readBytes(folder / "song.mp3"), row.mp3);
    EXPECT_EQ(readBytes(folder / "start.lrc"), kStart);
}

INSTANTIATE_TEST_SUITE_P(Rows, ExtractMp3Command, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row> &row) { return row.param.name; });

} // namespace
} // namespace versanto
