// SPDX-License-Identifier: GPL-3.0-or-later
// versanto-cli check-timing, run as a process on files in a scratch folder.
#include "cli_tool_run.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace versanto {
namespace {

using testing_support::runTool;
using testing_support::ScratchFolder;
using testing_support::ToolRun;
using testing_support::writeBytes;

TEST(CheckTimingTool, PrintsEachProblemAtTheFilesOwnLine)
{
    const struct
    {
        const char *name;
        std::string bytes;
        std::vector<std::string> options;
        int status;
        std::string out; // "@" stands for the file's name
    } rows[] = {
        {"in order", "[ti:Song]\r\n[00:01.00]a\r\n[00:02.00]b\r\n", {}, 0, ""},
        {"numbers count the header lines and every kind of break",
         "[ti:Song]\r\n[ar:Me]\n[00:05.00]a\r[00:04.00]b\r\n[00:04.00]c\r\n",
         {},
         1,
         "@:4: 00:04.00: Earlier than the time-tag of line 3\n"
         "@:5: 00:04.00: The same time as line 4\n"},
        {"word tags",
         "[00:12.00]<00:12.00>Wake <00:11.99>up<00:14.02>\n[00:14.00]next",
         {},
         1,
         "@:1: 00:11.99: Earlier than the word time-tag before it\n"
         "@:1: 00:11.99: Earlier than the line's time-tag\n"
         "@:1: 00:14.02: Later than the time-tag of line 2\n"},
        {"past the song's end, with the file's offset",
         "[offset:1000]\n[00:10.00]a\n[00:11.005]b\n",
         {"--length", "10004"},
         1,
         "@:3: 00:11.005: After the end of the song\n"},
        {"a bad length", "[00:01.00]a", {"--length", "10s"}, 2, ""},
        {"a negative length", "[00:01.00]a", {"--length=-5"}, 2, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchFolder folder;
        const std::string file = (folder / "song.lrc").string();
        writeBytes(folder / "song.lrc", row.bytes);
        std::vector<std::string> arguments = {"check-timing"};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        arguments.push_back(file);
        const ToolRun run = runTool(folder, arguments);
        EXPECT_EQ(run.status, row.status) << run.err;
        std::string expected = row.out;
        // The search resumes just past the inserted path, so an @ inside the path itself is never
        // replaced.
        for (std::size_t at = expected.find('@'); at != std::string::npos;
             at = expected.find('@', at + file.size()))
            expected.replace(at, 1, file);
        EXPECT_EQ(run.out, expected);
        // Problems that are found go to stdout with status 1 and leave stderr empty. Only usage
        // errors, with status 2, write to stderr.
        EXPECT_EQ(run.err.empty(), row.status != 2) << run.err;
    }
}

TEST(CheckTimingTool, AFileThatCannotBeReadIsNoSuccess)
{
    ScratchFolder folder;
    const ToolRun run = runTool(folder, {"check-timing", (folder / "missing.lrc").string()});
    // A file that cannot be read ends with 1, as found problems do, but prints its reason only to
    // stderr.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err, "");
}

} // namespace
} // namespace versanto
