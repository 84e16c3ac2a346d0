// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory_text_buffer.h"
#include "text_buffer_conformance.h"

#include <gtest/gtest.h>

namespace versanto {
namespace {

INSTANTIATE_TEST_SUITE_P(Memory, TextBufferConformance,
                         testing::Values(TextBufferFactory{
                             "Memory", [] { return std::make_unique<MemoryTextBuffer>(); }}),
                         textBufferFactoryName);

TEST(MemoryTextBuffer, ScrollCaretIsCounted)
{
    MemoryTextBuffer buffer(u"a");
    buffer.scrollCaret();
    EXPECT_EQ(buffer.scrollCount(), 1);
}

// The lines handed over are searched for breaks a word of four code units at a time, so a
// break is tried at every place within and after those words.
TEST(MemoryTextBuffer, BreaksInsideHandedOverLinesSplitThem)
{
    for (const std::u16string_view lineBreak : {u"\r", u"\n", u"\r\n"}) {
        for (std::size_t at = 0; at <= 9; ++at) {
            std::u16string line = u"abcdefghij";
            line.insert(at, lineBreak);
            SCOPED_TRACE(testing::Message() << "break of " << lineBreak.size() << " at " << at);
            MemoryTextBuffer buffer(u"x");
            buffer.setLines({u"first", line});
            EXPECT_EQ(buffer.lineCount(), 3);
            EXPECT_EQ(buffer.line(2), std::u16string(u"abcdefghij").substr(at));
            buffer.setLine(0, line);
            EXPECT_EQ(buffer.lineCount(), 4);
        }
    }
}

} // namespace
} // namespace versanto
