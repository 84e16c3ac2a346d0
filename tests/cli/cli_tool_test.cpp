// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_tool_run.h"
#include "scratch_folder.h"
#include "non_regular_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace versanto {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing_support::readBytes;
using testing_support::runTool;
using testing_support::ScratchFolder;
using testing_support::ToolRun;
using testing_support::writeBytes;

bool contains(const std::string &text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

// Help and version are not errors: both exit with status 0 and write their output to stdout.
TEST(VersantoCli, HelpAndVersionGoToStdout)
{
    ScratchFolder folder;
    const ToolRun help = runTool(folder, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(contains(help.out, "Usage: versanto-cli")) << help.out;
    EXPECT_TRUE(contains(help.out, "normalize IN OUT"));
    EXPECT_EQ(help.err, "");
    const ToolRun version = runTool(folder, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("versanto-cli ")) << version.out;
}

// Each row is a usage error and must end with status 2, the usage text on stderr and nothing on
// stdout.
TEST(VersantoCli, WrongUsagePrintsUsageAndExitsWith2)
{
    ScratchFolder folder;
    writeBytes(folder / "in.lrc", "x");
    const std::string in = (folder / "in.lrc").string();
    // The rows cover no arguments, an unknown subcommand, too few and too many operands, a
    // language that is out of range or not a number, an option without its value, a document
    // option after the subcommand, and an option that normalize does not have.
    const std::vector<std::vector<std::string>> rows = {
        {},
        {"bogus", in},
        {"info"},
        {"info", in, in},
        {"--language=144", "info", in},
        {"--language=-1", "info", in},
        {"--language", "x1", "info", in},
        {"--artist"},
        {"info", "--artist=x", in},
        {"normalize", "--force", in, in},
    };
    for (const auto &arguments : rows) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ToolRun run = runTool(folder, arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(contains(run.err, "Usage: versanto-cli")) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// Each row gives the bytes that are read and the exact bytes that are saved, including header
// order, encoding and line ends.
TEST(VersantoCli, NormalizeSavesAsTheEditorDoes)
{
    ScratchFolder folder;
    // The rows run in turn in one folder, and in.txt and out.lrc are written again for each row.
    const struct
    {
        const char *name;
        // Options go before normalize, because document options after the subcommand are usage
        // errors.
        std::vector<std::string> options;
        // In the first row the first break is LF, so every line is saved with LF. [AR:Me] in the
        // middle of a line is read as the artist despite its case and taken out of the line,
        // leaving x. The missing fields get Unknown and the language gets en.
        std::string in;
        // With --language 0041 the header becomes [la:de], and --editor given twice keeps the last
        // value, E2. An empty option leaves its header out, and --language=0 leaves out [la]. In
        // the second row the lone CR of the input stays the line end, and [by:Unknown] comes from
        // the default editor.
        std::string out;
    } rows[] = {
        {"first-run defaults, the first break decides the line ends",
         {},
         "[00:01.00]la\nx[AR:Me]\r\n",
         "[ti:Unknown]\n[ar:Me]\n[al:Unknown]\n[la:en]\n[by:Unknown]\n[00:01.00]la\nx\n"},
        {"read in one encoding, saved in another",
         {"--encoding=koi8-r", "--save-encoding", "WINDOWS-1251", "--language=0", "--album="},
         "[ti:\xF0\xD5\xD3\xD4\xD8]\r[ar:\xE1]\r",
         "[ti:\xCF\xF3\xF1\xF2\xFC]\r[ar:\xC0]\r[by:Unknown]\r"},
        {"text the save encoding cannot hold goes as utf-8",
         {"--save-encoding=windows-1251", "--artist=", "--album=", "--editor=", "--language=0"},
         "\xE2\x82\xAC \xE4\xB9\x9F\r\n",
         "[ti:Unknown]\r\n\xE2\x82\xAC \xE4\xB9\x9F\r\n"},
        {"options give the defaults",
         {"--artist=A", "--album", "Al", "--editor=E", "--editor", "E2", "--language", "0041"},
         "line",
         "[ti:Unknown]\r\n[ar:A]\r\n[al:Al]\r\n[la:de]\r\n[by:E2]\r\nline\r\n"},
        {"empty options leave headers out",
         {"--artist=", "--album=", "--editor=", "--language=0"},
         "[offset:-20]\xEF\xBB\xBF",
         "[ti:Unknown]\r\n[offset:-20]\r\n\xEF\xBB\xBF\r\n"},
        {"utf-16 stays utf-16",
         {"--artist=", "--album=", "--editor=", "--language=0"},
         "\xFF\xFE[\0t\0i\0:\0\xE9\0]\0"s,
         "\xFF\xFE[\0t\0i\0:\0\xE9\0]\0\r\0\n\0"s},
        {"utf-32 stays utf-32",
         {"--artist=", "--album=", "--editor=", "--language=0"},
         "\0\0\xFE\xFF\0\0\0[\0\0\0t\0\0\0i\0\0\0:\0\0\0\xE9\0\0\0]\0\0\0\n"s,
         "\0\0\xFE\xFF\0\0\0[\0\0\0t\0\0\0i\0\0\0:\0\0\0\xE9\0\0\0]\0\0\0\n"s},
        // Without a BOM of its own the U+FEFF would be taken for one on the next load.
        {"U+FEFF left first keeps a BOM before it",
         {"--artist=", "--album=", "--editor=", "--language=0"},
         "[ti:]\xEF\xBB\xBFx\n",
         "\xEF\xBB\xBF\xEF\xBB\xBFx\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        writeBytes(folder / "in.txt", row.in);
        std::vector<std::string> arguments = row.options;
        // normalize and its two paths follow the options.
        arguments.insert(arguments.end(), {"normalize", (folder / "in.txt").string(),
                                           (folder / "out.lrc").string()});
        const ToolRun run = runTool(folder, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(readBytes(folder / "out.lrc"), row.out);
    }
}

// A missing input gives status 1, the path and the system's reason on stderr, and nothing on
// stdout, while out.lrc keeps its old bytes.
TEST(VersantoCli, LoadFailureLeavesOutUntouched)
{
    ScratchFolder folder;
    writeBytes(folder / "out.lrc", "old");
    const fs::path missing = folder / "missing.lrc";
    for (const char *command : {"normalize", "info"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> arguments = {command, missing.string()};
        // Only normalize takes an OUT operand; info takes just the input.
        if (command == std::string_view("normalize"))
            arguments.push_back((folder / "out.lrc").string());
        const ToolRun run = runTool(folder, arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "Unable to open LRC file \"" + missing.string() +
                               "\"\nNo such file or directory\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(readBytes(folder / "out.lrc"), "old");
    // Here OUT is the folder itself, and only the status is checked.
    const ToolRun intoFolder =
        runTool(folder, {"normalize", (folder / "nothing").string(), folder.path().string()});
    EXPECT_EQ(intoFolder.status, 1);
}

// Every command refuses at once what is no regular file of text, with the system's reason or
// its own, and leaves OUT as it was: a FIFO or /dev/zero would otherwise hang the tool or
// fill the memory.
TEST(VersantoCli, EveryCommandRefusesWhatIsNoRegularTextFile)
{
    ScratchFolder folder;
    testing_support::makeFifo(folder / "fifo.lrc");
    testing_support::makeSocket(folder / "socket.lrc");
    // The size is 256 MiB and one byte, one byte past the limit that the message names.
    testing_support::makeSparseFile(folder / "huge.lrc", (std::uint64_t(256) << 20) + 1);
    // UTF-16LE with a BOM, whose text holds a NUL code unit after the header tag.
    writeBytes(folder / "nul.lrc", "\xFF\xFE[\0t\0i\0:\0A\0]\0\0\0x\0"s);
    // UTF-16BE with a BOM, where a high surrogate is followed by an ordinary unit and so stays
    // unpaired.
    writeBytes(folder / "lone.lrc", "\xFE\xFF\xD8\x3D\0a"s);
    // extract-mp3 needs an MP3 operand, while the file under test goes in through --start.
    writeBytes(folder / "song.mp3", "no tags");
    const std::string out = (folder / "out.lrc").string();
    const std::string notRegular =
        "The file is not a regular file but a pipe, a device or a socket.";
    const struct
    {
        std::string file;
        std::string reason;
    } files[] = {
        {(folder / "fifo.lrc").string(), notRegular},
        {"/dev/zero", notRegular},
        {(folder / "socket.lrc").string(), notRegular},
        {folder.path().string(), "Is a directory"},
        {(folder / "missing.lrc").string(), "No such file or directory"},
        {(folder / "huge.lrc").string(), "The file is too large for a lyrics file (over 256 MB)."},
        {(folder / "nul.lrc").string(),
         "The text holds a NUL character (U+0000), which the editor cannot keep."},
        {(folder / "lone.lrc").string(),
         "The text holds an unpaired surrogate or another code that is no character."},
    };
    // Each file is tried with each command, and every run must fail in the same way.
    for (const auto &file : files) {
        const std::vector<std::vector<std::string>> commands = {
            {"normalize", file.file, out},
            {"--encoding=utf-8", "normalize", file.file, out},
            {"info", file.file},
            {"apply", "remove-html", file.file, out},
            {"extract-mp3", "--start", file.file, (folder / "song.mp3").string(), out},
        };
        for (const std::vector<std::string> &arguments : commands) {
            SCOPED_TRACE(testing::PrintToString(arguments));
            // OUT is reset to old before every run, so any write by a failed command would show.
            writeBytes(out, "old");
            const ToolRun run = runTool(folder, arguments);
            // Every refusal gives status 1, with the path and the reason on stderr in the same
            // form as for a missing file.
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err,
                      "Unable to open LRC file \"" + file.file + "\"\n" + file.reason + "\n");
            EXPECT_EQ(readBytes(out), "old");
        }
    }
}

// A program saved as .lrc by mistake is not lyrics: no command reads it, and OUT stays as
// it was. So with bytes that do not come back through the encoding asked for.
TEST(VersantoCli, BinaryOrForeignFileFailsAndLeavesOutUntouched)
{
    ScratchFolder folder;
    // The literal is split after \x7F because a hex escape takes every hex digit that follows it,
    // and E is one. The s suffix keeps the embedded NULs.
    writeBytes(folder / "program.lrc", "\x7F"
                                       "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0"s);
    writeBytes(folder / "latin.lrc", "caf\xE9\n"); // odd: no UTF-16
    writeBytes(folder / "out.lrc", "old");
    const std::string out = (folder / "out.lrc").string();
    const struct
    {
        const char *name;
        std::vector<std::string> arguments;
        std::string file;
        std::string reason;
    } rows[] = {
        {"normalize", {"normalize", "@program.lrc", out}, "program.lrc", "binary data"},
        {"info", {"info", "@program.lrc"}, "program.lrc", "binary data"},
        {"apply", {"apply", "remove-html", "@program.lrc", out}, "program.lrc", "binary data"},
        {"utf-16 asked for",
         {"--encoding=utf-16le", "info", "@latin.lrc"},
         "latin.lrc",
         "not text in"},
        {"not shift_jis",
         {"--encoding=shift_jis", "normalize", "@latin.lrc", out},
         "latin.lrc",
         "not text in"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> arguments = row.arguments;
        // An argument that starts with @ names a file in the folder and is replaced with its full
        // path.
        for (std::string &argument : arguments) {
            if (argument.starts_with('@'))
                argument = (folder / argument.substr(1)).string();
        }
        const ToolRun run = runTool(folder, arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("Unable to open LRC file \"" +
                                        (folder / row.file).string() + "\"\n"))
            << run.err;
        // Only part of the reason has to appear in the message.
        EXPECT_NE(run.err.find(row.reason), std::string::npos) << run.err;
    }
    EXPECT_EQ(readBytes(folder / "out.lrc"), "old");

    // An encoding name the tool does not know is a usage error with status 2, and the message
    // starts listing the names it does know.
    const ToolRun unknown = runTool(folder, {"--save-encoding", "latin-1", "info", out});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(
        unknown.err.starts_with("versanto-cli: unknown encoding latin-1; use one of utf-8, "))
        << unknown.err;
}

TEST(VersantoCli, SaveFailureKeepsTheReadOnlyFile)
{
    ScratchFolder folder;
    writeBytes(folder / "in.lrc", "new");
    const fs::path out = folder / "out.lrc";
    writeBytes(out, "old\r\n");
    // 0444 leaves out.lrc readable but not writable, so the save fails.
    ASSERT_EQ(::chmod(out.c_str(), 0444), 0);
    const ToolRun run = runTool(folder, {"normalize", (folder / "in.lrc").string(), out.string()});
    EXPECT_EQ(run.status, 1);
    // The message names the path with a hint, followed by the system's reason on its own line.
    EXPECT_EQ(run.err, "Unable to save \"" + out.string() +
                           "\". (Maybe it's a read-only file.)\nPermission denied\n");
    // The failed save leaves the old bytes, CRLF included.
    EXPECT_EQ(readBytes(out), "old\r\n");
}

TEST(VersantoCli, InfoPrintsOneJsonObject)
{
    ScratchFolder folder;
    // In the first row the UTF-8 BOM gives utf-8-bom, [la:de] gives language 41 and +250 gives the
    // offset 250. The title's quote, backslash and tab come out escaped, and lines is 2 although
    // the file has three breaks.
    const struct
    {
        const char *name;
        std::vector<std::string> options;
        // Bytes with no BOM that are not UTF-8, such as caf\xE9, are read as windows-1252.
        // line_ends follows the first break: LF in that row and a lone CR in the shift_jis row. A
        // file with no break at all reports crlf.
        std::string bytes;
        // word_tags counts the three tags on lyrics lines. <b> is html and the tag inside [re:...]
        // belongs to a header, so neither is counted.
        std::string json;
    } rows[] = {
        {"tags and escapes",
         {},
         "\xEF\xBB\xBF[ti:Say \"hi\"\\\t][la:de][offset:+250]\r\n[00:01.00]a\r\n\r\n",
         "{\"title\":\"Say \\\"hi\\\"\\\\\\t\",\"artist\":\"Unknown\",\"album\":\"Unknown\","
         "\"editor\":\"Unknown\",\"language\":41,\"language_code\":\"de\",\"offset\":250,"
         "\"lines\":2,\"encoding\":\"utf-8-bom\",\"line_ends\":\"crlf\",\"word_tags\":0}\n"},
        {"defaults from options, any extension",
         {"--artist=S\xC3\xA1mi", "--language=0"},
         "caf\xE9\nx\r\n",
         "{\"title\":\"Unknown\",\"artist\":\"S\xC3\xA1mi\",\"album\":\"Unknown\","
         "\"editor\":\"Unknown\",\"language\":0,\"language_code\":\"\",\"offset\":0,"
         "\"lines\":2,\"encoding\":\"windows-1252\",\"line_ends\":\"lf\",\"word_tags\":0}\n"},
        {"encoding given",
         {"--encoding", "shift_jis"},
         "\x82\xA0\r",
         "{\"title\":\"Unknown\",\"artist\":\"Unknown\",\"album\":\"Unknown\","
         "\"editor\":\"Unknown\",\"language\":31,\"language_code\":\"en\",\"offset\":0,"
         "\"lines\":1,\"encoding\":\"shift_jis\",\"line_ends\":\"cr\",\"word_tags\":0}\n"},
        {"utf-16be",
         {},
         "\xFE\xFF\0x"s,
         "{\"title\":\"Unknown\",\"artist\":\"Unknown\",\"album\":\"Unknown\","
         "\"editor\":\"Unknown\",\"language\":31,\"language_code\":\"en\",\"offset\":0,"
         "\"lines\":1,\"encoding\":\"utf-16be\",\"line_ends\":\"crlf\",\"word_tags\":0}\n"},
        {"word tags of lyrics lines, not of headers or html",
         {},
         "[00:01.00]<00:01.00>a <b>b</b><00:02.00>\r\n<00:03>c\r\n[re:x <00:04.00>]\r\n",
         "{\"title\":\"Unknown\",\"artist\":\"Unknown\",\"album\":\"Unknown\","
         "\"editor\":\"Unknown\",\"language\":31,\"language_code\":\"en\",\"offset\":0,"
         "\"lines\":3,\"encoding\":\"utf-8\",\"line_ends\":\"crlf\",\"word_tags\":3}\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The file is named .html to show that info reads a file with any extension.
        writeBytes(folder / "song.html", row.bytes);
        std::vector<std::string> arguments = row.options;
        arguments.insert(arguments.end(), {"info", (folder / "song.html").string()});
        const ToolRun run = runTool(folder, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, row.json);
        EXPECT_EQ(run.err, "");
    }
}

} // namespace
} // namespace versanto
