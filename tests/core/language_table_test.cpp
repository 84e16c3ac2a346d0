// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace versanto {
namespace {

TEST(LanguageTable, KnownEntries)
{
    ASSERT_EQ(LanguageCodes.size(), 144u);
    EXPECT_EQ(LanguageCodes[0].nameUtf8, "(Unknown)");
    EXPECT_TRUE(LanguageCodes[0].code.empty());
    EXPECT_EQ(LanguageCodes[31].nameUtf8, "English");
    EXPECT_EQ(languageCode(31), u"en");
    EXPECT_EQ(LanguageCodes[143].nameUtf8, "Zulu");
    EXPECT_EQ(languageCode(143), u"zu");
    EXPECT_EQ(languageCode(-1), u"");
    EXPECT_EQ(languageCode(144), u"");
}

TEST(LanguageTable, AccentedNamesAreUnicode)
{
    EXPECT_EQ(LanguageCodes[86].nameUtf8, "Northern S\xC3\xA1mi");
    EXPECT_EQ(LanguageCodes[86].name, u"Northern S\u00E1mi");
    EXPECT_EQ(LanguageCodes[136].nameUtf8, "Volap\xC3\xBCk");
    EXPECT_EQ(LanguageCodes[136].name, u"Volap\u00FCk");
}

// The two forms of every other name, and the codes, must agree: a typo in one would show a
// different name in the window and in the command-line tool, or save an unreadable code.
TEST(LanguageTable, FormsAgreeAndCodesAreUnique)
{
    std::set<std::u16string_view> codes;
    for (int i = 1; i < kLanguageCount; ++i) {
        SCOPED_TRACE(i);
        const LanguageEntry &entry = LanguageCodes[std::size_t(i)];
        EXPECT_EQ(entry.code.size(), 2u);
        EXPECT_TRUE(codes.insert(entry.code).second);
        if (i == 86 || i == 136)
            continue;
        EXPECT_EQ(std::u16string(entry.nameUtf8.begin(), entry.nameUtf8.end()), entry.name);
    }
}

TEST(LanguageTable, CodeLookupIsExact)
{
    const struct
    {
        const char *name;
        std::u16string code;
        int index;
    } rows[] = {
        {"English", u"en", 31},  {"First", u"om", 1},         {"Last", u"zu", 143},
        {"UpperCase", u"EN", 0}, {"ThreeLetters", u"eng", 0}, {"Unknown", u"xx", 0},
        {"Empty", u"", 0},       {"OneLetter", u"e", 0},      {"Northern Sami", u"se", 86},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(languageIndexOfCode(row.code), row.index);
    }
}

} // namespace
} // namespace versanto
