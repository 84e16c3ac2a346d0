#include "cli_tool_run.h"
#include "mp3_fixture.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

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

// An empty new document: the header lines and no body at all.
const std::string kNewDocument = "[ti:Unknown]\r\n[ar:Unknown]\r\n[al:Unknown]\r\n[la:en]\r\n"
                                 "[by:Unknown]\r\n";
const std::string kStart = "[ti:Old]\r\n[by:Start Ed]\r\n[la:de]\r\n[offset:300]\r\nold text\r\n";

struct Row
{
    const char *name;
    // Arguments; "@" stands for the scratch folder. song.mp3 and start.lrc are there.
    std::vector<std::string> arguments;
    std::string mp3;
    int status;
    // What out.lrc holds; nothing when it must not be written.
    std::optional<std::string> out;
    std::string err;
};

void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.name;
}

const std::vector<std::string> kPlain = {"extract-mp3", "@/song.mp3", "@/out.lrc"};

const Row kRows[] = {
    {"NoTagSavesTheNewDocument", kPlain, audio(500), 0, kNewDocument, ""},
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
    {"StartWithoutTagIsSavedAsLoaded",
     {"extract-mp3", "--start=@/start.lrc", "@/song.mp3", "@/out.lrc"},
     audio(500),
     0,
     "[ti:Old]\r\n[ar:Unknown]\r\n[al:Unknown]\r\n[la:de]\r\n[by:Start Ed]\r\n[offset:300]\r\n"
     "old text\r\n",
     ""},
    {"Mp3IsFolder",
     {"extract-mp3", "@", "@/out.lrc"},
     audio(500),
     1,
     std::nullopt,
     "Unable to open LRC file \"@\"\n"},
    {"Mp3Missing",
     {"extract-mp3", "@/missing.mp3", "@/out.lrc"},
     audio(500),
     1,
     std::nullopt,
     "Unable to open LRC file \"@/missing.mp3\"\n"},
    {"StartMissing",
     {"extract-mp3", "--start", "@/missing.lrc", "@/song.mp3", "@/out.lrc"},
     audio(10) + id3v1("T", "A", "B"),
     1,
     std::nullopt,
     "Unable to open LRC file \"@/missing.lrc\"\n"},
    {"StartIsFolder",
     {"extract-mp3", "--start", "@", "@/song.mp3", "@/out.lrc"},
     audio(10) + id3v1("T", "A", "B"),
     1,
     std::nullopt,
     "Unable to open LRC file \"@\"\n"},
};

std::string inFolder(std::string text, const ScratchFolder &folder)
{
    for (std::size_t at = text.find('@'); at != std::string::npos;
         at = text.find('@', at + folder.path().string().size()))
        text.replace(at, 1, folder.path().string());
    return text;
}

class ExtractMp3Command : public testing::TestWithParam<Row>
{
};

TEST_P(ExtractMp3Command, SavesWhatTheExtractionMakes)
{
    const Row &row = GetParam();
    ScratchFolder folder;
    writeBytes(folder / "song.mp3", row.mp3);
    writeBytes(folder / "start.lrc", kStart);
    std::vector<std::string> arguments;
    for (const std::string &argument : row.arguments)
        arguments.push_back(inFolder(argument, folder));

    const ToolRun run = runTool(folder, arguments);

    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(run.err, inFolder(row.err, folder));
    if (row.out)
        EXPECT_EQ(readBytes(folder / "out.lrc"), *row.out);
    else
        EXPECT_FALSE(fs::exists(folder / "out.lrc"));
    EXPECT_EQ(readBytes(folder / "song.mp3"), row.mp3);
    EXPECT_EQ(readBytes(folder / "start.lrc"), kStart);
}

INSTANTIATE_TEST_SUITE_P(Rows, ExtractMp3Command, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row> &row) { return row.param.name; });

} // namespace
} // namespace versanto
