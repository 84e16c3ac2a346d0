// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/time_tag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace versanto {
namespace {

// Each row pairs milliseconds with the expected tag text. Fractions are cut, not rounded: 83456
// gives .45. Minutes grow past two digits: INT32_MAX is 35791 min 23.647 s. A negative time shows
// as zero.
TEST(FormatTimeTag, CutsHundredthsAndKeepsMinutesUnbounded)
{
    const struct
    {
        std::int32_t ms;
        std::u16string_view expected;
    } rows[] = {
        {0, u"[00:00.00]"},        {5, u"[00:00.00]"},
        {999, u"[00:00.99]"},      {59999, u"[00:59.99]"},
        {60000, u"[01:00.00]"},    {83456, u"[01:23.45]"},
        {6000000, u"[100:00.00]"}, {INT32_MAX, u"[35791:23.64]"},
        {-1, u"[00:00.00]"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.ms);
        // The trace prints the row's milliseconds, so a failure names the row that broke.
        EXPECT_EQ(formatTimeTag(row.ms), row.expected);
    }
}

} // namespace
} // namespace versanto
