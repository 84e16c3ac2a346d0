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

} // namespace
} // namespace versanto
