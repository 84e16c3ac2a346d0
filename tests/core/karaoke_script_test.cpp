// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/karaoke_script.h"

#include "core/memory_text_buffer.h"

#include <gtest/gtest.h>

namespace versanto {
namespace {

TEST(KaraokeScript, ShowsTheSungLineWordByWordAndTheTwoAfterIt)
{
    // The header line's time tag inside brackets times no lyric, the untagged line never shows,
    // and Chorus carries two stamps, so it is sung at 15 and again at 30 seconds.
    const MemoryTextBuffer buffer(u"[re:x <00:01.00>]\r\n"
                                  u"[00:10.00]<00:10.00>Wake <00:11.00>up<00:12.00>\r\n"
                                  u"[00:13.00]Plain [x] line\r\n"
                                  u"untagged\r\n"
                                  u"[00:15.00][00:30.00]Chorus\r\n");
    const KaraokeScript script(buffer);
    // Positions are milliseconds and the offset is added: 10000 with -500 reads as 9500, with 1000
    // as 11000. sungEnd counts the characters of the sung line reached so far: 4 covers "Wake" at
    // 10500, 7 the whole line once "up" begins at 11000. next holds the next two lines in time,
    // empty after the last.
    const struct
    {
        const char *name;
        std::int64_t position;
        std::int32_t offset;
        KaraokeFrame frame;
    } rows[] = {
        {"before the first line", 5000, 0, {u"", 0, {u"Wake up", u"Plain [x] line"}}},
        {"the first word", 10500, 0, {u"Wake up", 4, {u"Plain [x] line", u"Chorus"}}},
        {"the last word", 11000, 0, {u"Wake up", 7, {u"Plain [x] line", u"Chorus"}}},
        {"a line without word tags is sung whole",
         13000,
         0,
         {u"Plain [x] line", 14, {u"Chorus", u"Chorus"}}},
        {"a line sung a second time", 31000, 0, {u"Chorus", 6, {}}},
        {"a negative offset: later", 10000, -500, {u"", 0, {u"Wake up", u"Plain [x] line"}}},
        {"a positive offset: sooner", 10000, 1000, {u"Wake up", 7, {u"Plain [x] line", u"Chorus"}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const KaraokeFrame frame = script.frameAt(row.position, row.offset);
        EXPECT_EQ(frame.sung, row.frame.sung);
        EXPECT_EQ(frame.sungEnd, row.frame.sungEnd);
        EXPECT_EQ(frame.next[0], row.frame.next[0]);
        EXPECT_EQ(frame.next[1], row.frame.next[1]);
    }
}

} // namespace
} // namespace versanto
