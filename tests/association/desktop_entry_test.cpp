// SPDX-License-Identifier: GPL-3.0-or-later
#include "association/desktop_entry.h"
#include "association/mime_apps_list.h"

#include <gtest/gtest.h>

namespace versanto {
namespace {

// Each path is quoted for Exec, escaped for the file, joined with %f, then unescaped and split. It
// must come back as exactly the path and "%f". `quoted` says whether quoting starts with a double
// quote. Plain and Percent paths are left bare, while spaces, quotes, backslashes, shell signs, a
// line break and a leading space force quotes.
TEST(DesktopEntry, ProgramPathsRoundTripThroughExec)
{
    struct Row
    {
        const char *name;
        std::string path;
        bool quoted;
    };
    const Row rows[] = {
        {"Plain", "/usr/bin/versanto", false},
        {"Spaces", "/opt/My Apps/versanto", true},
        {"DoubleQuote", "/tmp/a\"b/versanto", true},
        {"SingleQuote", "/tmp/it's/versanto", true},
        {"Backslash", "/tmp/back\\slash/versanto", true},
        {"Dollar", "/tmp/$HOME/versanto", true},
        {"Backtick", "/tmp/`id`/versanto", true},
        {"Semicolon", "/tmp/a;rm -rf ~/versanto", true},
        {"Percent", "/tmp/100%f/versanto", false},
        {"LineBreak", "/tmp/new\nline/versanto", true},
        {"LeadingSpace", " /tmp/versanto", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::string argument = quoteExecArgument(row.path);
        EXPECT_EQ(argument.front() == '"', row.quoted) << argument;
        std::string line = escapeDesktopString(argument) + " %f";
        // A path with a line break must still be escaped onto a single line of the file.
        EXPECT_EQ(line.find('\n'), std::string::npos) << "one line in the file";
        auto args = splitExecLine(unescapeDesktopString(line));
        ASSERT_TRUE(args.has_value()) << line;
        EXPECT_EQ(*args, (std::vector<std::string>{row.path, "%f"})) << line;
    }
}

TEST(DesktopEntry, MalformedExecLinesAreRejected)
{
    // An unclosed quote, an unknown escape "\q" and text straight after a closing quote must all
    // fail to split.
    for (const char *line : {"\"/unterminated %f", "\"/bad\\q\" %f", "\"/a\"b %f"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(splitExecLine(line).has_value());
    }
    // Only the named group counts, comment lines are skipped and spaces around '=' are trimmed.
    // Here "Exec=no" under [Other] is ignored and the result is "yes %f".
    EXPECT_EQ(keyFileValue("[Other]\nExec=no\n[Desktop Entry]\n# c\nExec = yes %f\n",
                           "Desktop Entry", "Exec"),
              "yes %f");
}

TEST(MimeAppsList, DefaultIsSetAndRemovedWithoutTouchingOtherLines)
{
    struct Row
    {
        const char *name;
        std::string before;
        std::string registered;
    };
    // Each row gives a mimeapps.list before registering and exactly what registering must produce.
    // Other groups and lines are kept, and a missing group is added at the end after a blank line.
    // An earlier default stays second, and a key in other letter case is reused with its own
    // spelling.
    const Row rows[] = {
        {"NoFile", "", "[Default Applications]\ntext/x-lrc=versanto.desktop;\n"},
        {"OtherGroupsOnly", "# mine\n[Added Associations]\ntext/plain=gedit.desktop;\n",
         "# mine\n[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
         "text/x-lrc=versanto.desktop;\n"},
        {"GroupWithoutTheType",
         "[Default Applications]\ntext/plain=gedit.desktop;\n\n[Added Associations]\nx/y=z;\n",
         "[Default Applications]\ntext/plain=gedit.desktop;\ntext/x-lrc=versanto.desktop;\n\n"
         "[Added Associations]\nx/y=z;\n"},
        {"CompetitorKeptSecond",
         "[Default Applications]\ntext/x-lrc=other.desktop;\ntext/plain=gedit.desktop;\n",
         "[Default Applications]\ntext/x-lrc=versanto.desktop;other.desktop;\n"
         "text/plain=gedit.desktop;\n"},
        {"TypeInOtherCase", "[Default Applications]\nText/X-LRC=other.desktop\n",
         "[Default Applications]\nText/X-LRC=versanto.desktop;other.desktop;\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::string registered =
            withDefaultApplication(row.before, "text/x-lrc", "versanto.desktop");
        EXPECT_EQ(registered, row.registered);
        EXPECT_EQ(defaultApplications(registered, "text/x-lrc").front(), "versanto.desktop");
        // Removing must bring the default list back to the one before registering and leave no
        // trace of the name.
        std::string removed = withoutApplication(registered, "versanto.desktop");
        EXPECT_EQ(defaultApplications(removed, "text/x-lrc"),
                  defaultApplications(row.before, "text/x-lrc"));
        EXPECT_EQ(removed.find("versanto"), std::string::npos);
    }
    // A repeated key would leave readers disagreeing about the default.
    EXPECT_EQ(withDefaultApplication("[Default Applications]\ntext/x-lrc=a;\ntext/x-lrc=b;\n",
                                     "text/x-lrc", "versanto.desktop"),
              "[Default Applications]\ntext/x-lrc=versanto.desktop;a;\n");
}

} // namespace
} // namespace versanto
