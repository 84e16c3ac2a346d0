// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_commands.h"
#include "cli/cli_options.h"

#include "core/document.h"
#include "core/memory_text_buffer.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace versanto::cli {
namespace {

using Action = CommandLine::Action;

// The real subcommands plus one with options of its own and one whose last operand may be
// left out, as later subcommands have.
std::vector<Subcommand> table()
{
    // Starts from the real table, so the rows also exercise real subcommands such as info and
    // normalize.
    std::vector<Subcommand> rows(subcommands().begin(), subcommands().end());
    // An option with an empty value name is a flag. --quiet=1 is refused, and the usage text shows
    // it as [--quiet].
    rows.push_back({"sample", {"MP3", "OUT"}, {{"--start", "FILE"}, {"--quiet", ""}}, "", nullptr});
    // The 1 lets the last operand be left out, so pick takes one or two operands and is shown as
    // pick IN [SONG].
    rows.push_back({"pick", {"IN", "SONG"}, {}, "", nullptr, 1});
    // --all here stands in for all the operands. batch takes either IN OUT or --all alone, and
    // giving both is refused.
    rows.push_back({"batch", {"IN", "OUT"}, {{"--all", "FOLDER"}}, "", nullptr, 0, "--all"});
    return rows;
}

// The defaults match the parser's own, artist Unknown and language 31, so rows for Help, Version
// or usage errors need only a name, arguments and an action.
struct ParseRow
{
    const char *name;
    std::vector<std::string_view> arguments;
    Action action;
    std::u16string artist = u"Unknown";
    int language = 31;
    std::vector<std::string> operands = {};
    std::string start = "";
};

// Lets gtest print a row by its name alone in failure messages.
void PrintTo(const ParseRow &row, std::ostream *out)
{
    *out << row.name;
}

class ParseCommandLine : public testing::TestWithParam<ParseRow>
{
};

TEST_P(ParseCommandLine, ReadsOptionsThenTheSubcommand)
{
    const ParseRow &row = GetParam();
    const std::vector<Subcommand> subcommands = table();
    const CommandLine commandLine = parseCommandLine(row.arguments, subcommands);
    // The parser's error text is shown when the action is not the expected one.
    EXPECT_EQ(commandLine.action, row.action) << commandLine.error;
    // Only a Run carries defaults, operands and options worth checking.
    if (row.action != Action::Run)
        return;
    EXPECT_EQ(commandLine.defaults.artist, row.artist);
    // No row sets the album, so it stays Unknown in every run.
    EXPECT_EQ(commandLine.defaults.album, u"Unknown");
    EXPECT_EQ(commandLine.defaults.language, row.language);
    EXPECT_EQ(commandLine.operands, row.operands);
    // Options are keyed by their full name, dashes included, and an option that was not given
    // reads as an empty string.
    const auto start = commandLine.options.find("--start");
    EXPECT_EQ(start == commandLine.options.end() ? "" : start->second, row.start);
}

// Test names come from row.name, so each name must be unique and valid for gtest. The language
// rows show that 0 to 143 are accepted, leading zeros included (0041 is 41). Signs, spaces, $ hex,
// empty values and values too large for any integer are refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseCommandLine,
    testing::Values(
        ParseRow{"Defaults", {"info", "a"}, Action::Run, u"Unknown", 31, {"a"}},
        ParseRow{"ValueAfterEquals", {"--artist=A b", "info", "f"}, Action::Run, u"A b", 31, {"f"}},
        ParseRow{"ValueAsNextArgument",
                 {"--artist", "--x", "info", "f"},
                 Action::Run,
                 u"--x",
                 31,
                 {"f"}},
        ParseRow{"EmptyValue", {"--artist=", "info", "f"}, Action::Run, u"", 31, {"f"}},
        ParseRow{
            "ValueIsUtf8", {"--artist=S\xC3\xA1mi", "info", "f"}, Action::Run, u"Sámi", 31, {"f"}},
        ParseRow{"LastValueWins",
                 {"--artist", "A", "--artist=B", "info", "f"},
                 Action::Run,
                 u"B",
                 31,
                 {"f"}},
        ParseRow{"LanguageLeadingZeros",
                 {"--language=0041", "info", "f"},
                 Action::Run,
                 u"Unknown",
                 41,
                 {"f"}},
        ParseRow{"LanguageBounds",
                 {"--language", "0", "--language", "143", "info", "f"},
                 Action::Run,
                 u"Unknown",
                 143,
                 {"f"}},
        ParseRow{"OwnOptionAnywhere",
                 {"sample", "m", "--start", "s", "o"},
                 Action::Run,
                 u"Unknown",
                 31,
                 {"m", "o"},
                 "s"},
        ParseRow{"OwnOptionEquals",
                 {"sample", "--start=s", "--start=t", "m", "o"},
                 Action::Run,
                 u"Unknown",
                 31,
                 {"m", "o"},
                 "t"},
        ParseRow{"Help", {"--help"}, Action::Help},
        ParseRow{"HelpAfterSubcommand", {"info", "--help"}, Action::Help},
        ParseRow{"Version", {"--artist=x", "--version"}, Action::Version},
        ParseRow{"Nothing", {}, Action::UsageError},
        ParseRow{"OnlyOptions", {"--artist=x"}, Action::UsageError},
        ParseRow{"UnknownSubcommand", {"frobnicate", "a"}, Action::UsageError},
        ParseRow{"UnknownOption", {"--title=x", "info", "f"}, Action::UsageError},
        ParseRow{"SingleDashIsNoOption", {"-h"}, Action::UsageError},
        ParseRow{"MissingValue", {"--album"}, Action::UsageError},
        ParseRow{"LanguageTooLarge", {"--language=144", "info", "f"}, Action::UsageError},
        ParseRow{
            "LanguageHuge", {"--language=99999999999999999999", "info", "f"}, Action::UsageError},
        ParseRow{"LanguageNegative", {"--language=-1", "info", "f"}, Action::UsageError},
        ParseRow{"LanguagePlus", {"--language=+5", "info", "f"}, Action::UsageError},
        ParseRow{"LanguageSpace", {"--language= 5", "info", "f"}, Action::UsageError},
        ParseRow{"LanguageHex", {"--language=$1F", "info", "f"}, Action::UsageError},
        ParseRow{"LanguageEmpty", {"--language=", "info", "f"}, Action::UsageError},
        ParseRow{"DocumentOptionAfterSubcommand", {"info", "--artist=x", "f"}, Action::UsageError},
        ParseRow{"ForeignOptionAfterSubcommand", {"info", "--start=x", "f"}, Action::UsageError},
        ParseRow{"DoubleDashAfterSubcommand", {"info", "--", "f"}, Action::UsageError},
        ParseRow{"OptionInsteadOfOperands", {"batch", "--all", "d"}, Action::Run},
        ParseRow{"OptionBesideOperands", {"batch", "--all=d", "i"}, Action::UsageError},
        ParseRow{"OperandsWithoutTheOption",
                 {"batch", "i", "o"},
                 Action::Run,
                 u"Unknown",
                 31,
                 {"i", "o"}},
        ParseRow{"FlagWithValue", {"sample", "--quiet=1", "m", "o"}, Action::UsageError},
        ParseRow{"OwnOptionMissingValue", {"sample", "m", "o", "--start"}, Action::UsageError},
        ParseRow{"TooFewOperands", {"normalize", "a"}, Action::UsageError},
        ParseRow{"TooManyOperands", {"info", "a", "b"}, Action::UsageError},
        ParseRow{"OptionalOperandLeftOut", {"pick", "a"}, Action::Run, u"Unknown", 31, {"a"}},
        ParseRow{
            "OptionalOperandGiven", {"pick", "a", "b"}, Action::Run, u"Unknown", 31, {"a", "b"}},
        ParseRow{"OptionalOperandOnly", {"pick"}, Action::UsageError},
        ParseRow{"OptionalOperandTooMany", {"pick", "a", "b", "c"}, Action::UsageError}),
    [](const testing::TestParamInfo<ParseRow> &row) { return std::string(row.param.name); });

TEST(UsageText, ListsEverySubcommandWithItsOptionsAndOperands)
{
    const std::vector<Subcommand> subcommands = table();
    // Options appear in brackets before the operands, an optional operand appears in brackets, and
    // an option that replaces the operands follows a |.
    const std::string usage = usageText(subcommands);
    EXPECT_NE(usage.find("normalize IN OUT"), std::string::npos);
    EXPECT_NE(usage.find("info FILE"), std::string::npos);
    EXPECT_NE(usage.find("sample [--start FILE] [--quiet] MP3 OUT"), std::string::npos);
    EXPECT_NE(usage.find("pick IN [SONG]"), std::string::npos);
    EXPECT_NE(usage.find("batch IN OUT | --all FOLDER"), std::string::npos);
}

TEST(JsonString, EscapesWhatJsonRequires)
{
    const struct
    {
        // A string_view with an explicit length of 3 lets a row hold a NUL that a plain literal
        // would end at.
        std::string_view text;
        std::string_view json;
    } rows[] = {{"plain", "\"plain\""},
                {"a\"b\\c", "\"a\\\"b\\\\c\""},
                {"\r\n\t", "\"\\r\\n\\t\""},
                {std::string_view("\x01\x1F\0", 3), "\"\\u0001\\u001f\\u0000\""},
                {"/\x7F\xC3\xA9", "\"/\x7F\xC3\xA9\""}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.json);
        EXPECT_EQ(jsonString(row.text), row.json);
    }
}

TEST(InfoJson, HoldsEveryFieldInItsOrder)
{
    MemoryTextBuffer buffer(u"a\r\nb\r\n");
    Document document(buffer);
    document.setField(Field::Title, u"T \"1\"");
    document.setField(Field::Artist, u"Sámi");
    document.setField(Field::Album, u"");
    document.setField(Field::Editor, u"E");
    document.setLanguage(0);
    document.setOffsetText(u"-5");
    document.setEncoding({TextEncoding::Kind::Utf16BE, true});
    document.setLineEnd(LineEnd::Lf);
    // The fields come in a fixed order. Language 0 gives an empty language_code, the offset text
    // -5 becomes the number -5, and a\r\nb\r\n counts as 2 lines because the last break adds no
    // line.
    EXPECT_EQ(infoJson(document),
              "{\"title\":\"T \\\"1\\\"\",\"artist\":\"S\xC3\xA1mi\",\"album\":\"\","
              "\"editor\":\"E\",\"language\":0,\"language_code\":\"\",\"offset\":-5,"
              "\"lines\":2,\"encoding\":\"utf-16be\",\"line_ends\":\"lf\",\"word_tags\":0}");
}

} // namespace
} // namespace versanto::cli
