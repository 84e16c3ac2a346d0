// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/integer_from_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace versanto {
namespace {

// One conversion case; an expected value of 7 means the text was rejected.
struct Row
{
    const char *name;
    std::u16string text;
    std::int32_t expected; // with fallback 7
};

class IntegerFromText : public testing::TestWithParam<Row>
{
};

TEST_P(IntegerFromText, Converts)
{
    EXPECT_EQ(integerFromText(GetParam().text, 7), GetParam().expected);
}

// Only leading spaces are skipped, not tabs, and nothing may trail; an optional sign comes before
// digits or a hex prefix ($, x, X, 0x, 0X). Hex is read as a 32-bit pattern of up to eight digits,
// so $FFFFFFFF is -1 and -$80000000 wraps to INT32_MIN; decimal outside int32, a ninth hex digit
// or a full-width digit falls back.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerFromText,
    testing::Values(
        Row{"Plain", u"15", 15}, Row{"LeadingSpaces", u"  15", 15}, Row{"PlusSign", u"+250", 250},
        Row{"Negative", u"-500", -500}, Row{"LeadingZeros", u"-000042", -42},
        Row{"Int32Min", u"-2147483648", INT32_MIN}, Row{"Int32Max", u"2147483647", INT32_MAX},
        Row{"OverMax", u"2147483648", 7}, Row{"UnderMin", u"-2147483649", 7},
        Row{"HugeDigits", u"99999999999999999999999", 7}, Row{"Empty", u"", 7},
        Row{"LoneMinus", u"-", 7}, Row{"Letters", u"abc", 7}, Row{"TrailingSpace", u"15 ", 7},
        Row{"TabIsNoSpace", u"\t15", 7}, Row{"SpaceAfterSign", u"- 5", 7},
        Row{"DollarHex", u"$10", 16}, Row{"LowerXHex", u"x1f", 31}, Row{"UpperXHex", u"XFF", 255},
        Row{"ZeroXHex", u"0x10", 16}, Row{"ZeroUpperXHex", u"0X10", 16},
        Row{"HexAllOnesIsMinusOne", u"$FFFFFFFF", -1}, Row{"NegatedHex", u"-$10", -16},
        Row{"NegatedHexWraps", u"-$80000000", INT32_MIN}, Row{"HexTooLong", u"$123456789", 7},
        Row{"HexWithoutDigits", u"$", 7}, Row{"HexBadDigit", u"$1G", 7},
        Row{"FullWidthDigit", u"\uFF11", 7}),
    [](const testing::TestParamInfo<Row> &row) { return std::string(row.param.name); });

// The narrow form follows the same rules: leading spaces are skipped and trailing letters reject
// the text.
TEST(IntegerFromTextBytes, AgreesWithUtf16Form)
{
    EXPECT_EQ(integerFromText(std::string_view(" -12"), 0), -12);
    EXPECT_EQ(integerFromText(std::string_view("12a"), 3), 3);
}

} // namespace
} // namespace versanto
