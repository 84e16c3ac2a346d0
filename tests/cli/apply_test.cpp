// SPDX-License-Identifier: GPL-3.0-or-later
// versanto-cli apply, run as a process on files in a scratch folder.

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace versanto {
namespace {

using testing_support::readBytes;
using testing_support::ScratchFolder;
using testing_support::writeBytes;

// Every input and every expected output begins with these five header tags, so each row also
// checks that the header survives the action unchanged.
const std::string kHeader = "[ti:Song]\r\n[ar:Me]\r\n[al:Album]\r\n[la:de]\r\n[by:Ed]\r\n";

// status stays -1 unless the process exited normally, and errors holds everything the process
// wrote to stderr.
struct ProcessResult
{
    int status = -1;
    std::string errors;
};

// Runs the tool through the shell with the arguments exactly as given, so the caller must quote
// paths. stdout is discarded and stderr is kept in a file in the folder.
ProcessResult runCli(const ScratchFolder &folder, const std::string &arguments)
{
    const std::filesystem::path errors = folder / "stderr.txt";
    // VERSANTO_CLI_PATH is joined to the quotes by string-literal concatenation, so it must be a
    // string literal.
    const std::string command =
        "'" VERSANTO_CLI_PATH "' " + arguments + " 2>'" + errors.string() + "' >/dev/null";
    const int raw = std::system(command.c_str());
    ProcessResult run;
    // A process ended by a signal counts as -1, which no row expects.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.errors = readBytes(errors);
    return run;
}

std::string quoted(const std::filesystem::path &path)
{
    return "'" + path.string() + "'";
}

TEST(CliApply, RunsTheCommandBetweenLoadAndSave)
{
    // In shift:-250, [00:00.10] would fall below zero and is clamped to [00:00.00]. [1:00.5]
    // becomes 60.25 s, written as [01:00.2] with its single fraction digit kept. In shift:+1500,
    // [99:59] becomes [100:00], with the minutes past 99 and still no fraction.
    const struct
    {
        const char *name;
        const char *action;
        std::string body;
        std::string expected;
    } rows[] = {
        {"all tags go, lines stay, header tags come back from the fields", "remove-all-tags",
         "[00:01.50]Hello [x]\r\n[00:02.00]\r\nBye", "Hello \r\n\r\nBye\r\n"},
        {"hundredths of time-tags only, without asking", "remove-hundredths",
         "[00:01.50]Wait... [x]\r\n[01:02.345]B\r\n[ti2:Mr. X]",
         "[00:01]Wait... [x]\r\n[01:02]B\r\n"
         "[ti2:Mr. X]\r\n"},
        {"html", "remove-html", "<p>a<BR>b</p>\r\n1 < 2 and 3 > 2\r\nx < y",
         "a\r\nb\r\n1  2\r\nx < y\r\n"},
        {"redundant spaces", "remove-redundant-spaces",
         "  a  \r\n\r\n   \r\n\r\nb\r\n\r\n \r\n\r\n", "a\r\n\r\nb\r\n\r\n"},
        {"shift back, every tag of every line, clamped at zero", "shift:-250",
         "[00:00.10]a [x]\r\n[1:00.5][01:30.456]b\r\n",
         "[00:00.00]a [x]\r\n[01:00.2][01:30.206]b\r\n"},
        {"shift forward with a plus sign", "shift:+1500", "[99:59]a\r\n[00:01.00]b",
         "[100:00]a\r\n[00:02.50]b\r\n"},
        {"shift zero keeps every tag as written", "shift:0", "[1:00.5]a", "[1:00.5]a\r\n"},
        {"enhanced lrc: every tag goes", "remove-all-tags",
         "[00:12.00]<00:12.00>Wake <00:12.48>up<00:14.02>", "Wake up\r\n"},
        {"enhanced lrc to simple", "remove-word-tags",
         "[00:12.00]<00:12.00>Wake <00:12.48>up<00:14.02>\r\n<b>x</b>",
         "[00:12.00]Wake up\r\n<b>x</b>\r\n"},
        {"hundredths of word tags, lyrics kept", "remove-hundredths",
         "[00:12.00]<00:12.00>Mr. <00:12.48>X.<00:14.025>]\r\n[00:15.5]Wait... [x]",
         "[00:12]<00:12>Mr. <00:12>X.<00:14>]\r\n[00:15]Wait... [x]\r\n"},
        {"html goes around word tags", "remove-html", "<00:12.00>Wake <i>up</i><00:14.02>",
         "<00:12.00>Wake up<00:14.02>\r\n"},
        {"shift moves word tags with line tags, also without one", "shift:-250",
         "[00:12.00]<00:12.00>Wake <00:12.48>up<00:14.02>\r\n<0:00.10>a\r\n[re:<00:01.00>]",
         "[00:11.75]<00:11.75>Wake <00:12.23>up<00:13.77>\r\n<00:00.00>a\r\n[re:<00:01.00>]\r\n"},
    };
    // Each row gets a fresh folder, so no row can read the output of an earlier one.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchFolder folder;
        writeBytes(folder / "in.lrc", kHeader + row.body);

        const ProcessResult run =
            runCli(folder, std::string("apply ") + row.action + " " + quoted(folder / "in.lrc") +
                               " " + quoted(folder / "out.lrc"));

        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(readBytes(folder / "out.lrc"), kHeader + row.expected);
        // apply writes only OUT, so the input must still hold exactly what was written to it.
        EXPECT_EQ(readBytes(folder / "in.lrc"), kHeader + row.body);
    }
}

// Usage mistakes exit with 2 and a missing input exits with 1. In every case something goes to
// stderr and OUT is never created.
TEST(CliApply, BadUseWritesNothing)
{
    const struct
    {
        const char *name;
        std::string arguments; // IN and OUT are appended
        int status;
        bool haveInput;
    } rows[] = {
        {"unknown action", "apply remove-everything", 2, true},
        {"shift without a number", "apply shift:", 2, true},
        {"shift with a fraction", "apply shift:1.5", 2, true},
        {"shift with a unit", "apply shift:100ms", 2, true},
        {"shift with spaces", "apply 'shift: 100'", 2, true},
        {"action missing", "apply", 2, true},
        {"input missing", "apply remove-html", 1, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchFolder folder;
        if (row.haveInput) {
            // The input-missing row leaves in.lrc unwritten, so its failure comes from loading
            // rather than from parsing the command line.
            writeBytes(folder / "in.lrc", "[00:01.00]x\r\n");
        }

        const ProcessResult run = runCli(folder, row.arguments + " " + quoted(folder / "in.lrc") +
                                                     " " + quoted(folder / "out.lrc"));

        EXPECT_EQ(run.status, row.status);
        EXPECT_NE(run.errors, "");
        EXPECT_FALSE(std::filesystem::exists(folder / "out.lrc"));
    }
}

} // namespace
} // namespace versanto
