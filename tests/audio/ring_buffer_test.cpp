// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/ring_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <thread>
#include <vector>

namespace versanto {
namespace {

TEST(RingBuffer, KeepsOrderAcrossTheWrapAndTakesNoMoreThanFits)
{
    // Capacity 5, so the wrap is reached after only a few writes.
    RingBuffer<int> ring(5);
    const int first[] = {1, 2, 3, 4};
    EXPECT_EQ(ring.write(first, 4), 4u);
    int out[8] = {};
    EXPECT_EQ(ring.read(out, 3), 3u);
    EXPECT_EQ((std::vector<int>(out, out + 3)), (std::vector<int>{1, 2, 3}));
    const int second[] = {5, 6, 7, 8, 9};
    // After 4 in and 3 out, one value is left and four places are free. The write therefore takes
    // 5 to 8, and 9 is dropped.
    EXPECT_EQ(ring.write(second, 5), 4u) << "one was left in, four places free";
    EXPECT_EQ(ring.free(), 0u);
    EXPECT_EQ(ring.available(), 5u);
    EXPECT_EQ(ring.read(out, 8), 5u);
    EXPECT_EQ((std::vector<int>(out, out + 5)), (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_EQ(ring.read(out, 8), 0u);

    ring.write(first, 4);
    // clear restores the full capacity of 5 free places.
    ring.clear();
    EXPECT_EQ(ring.available(), 0u);
    EXPECT_EQ(ring.free(), 5u);
}

// One thread writes a counting sequence while another reads it: every number arrives once and
// in order, whatever the two threads' timing.
TEST(RingBuffer, HandsASequenceFromOneThreadToAnother)
{
    // Two million values through 1000 places force many wraps and many full and empty moments.
    constexpr std::uint32_t kCount = 2'000'000;
    RingBuffer<std::uint32_t> ring(1000);
    std::thread writer([&] {
        std::uint32_t next = 0;
        // Blocks of 257 written and 300 read do not divide 1000, so reads and writes start at
        // changing offsets around the wrap.
        std::vector<std::uint32_t> block(257);
        while (next < kCount) {
            const auto size =
                static_cast<std::uint32_t>(std::min<std::size_t>(block.size(), kCount - next));
            std::iota(block.begin(), block.begin() + size, next);
            // write may take fewer than size values; next advances only by what was taken, so the
            // rest is offered again on the next pass.
            next += static_cast<std::uint32_t>(ring.write(block.data(), size));
        }
    });
    std::uint32_t expected = 0;
    bool inOrder = true;
    std::vector<std::uint32_t> block(300);
    while (expected < kCount && inOrder) {
        const std::size_t got = ring.read(block.data(), block.size());
        for (std::size_t i = 0; i < got; ++i)
            inOrder = inOrder && block[i] == expected++;
    }
    writer.join();
    EXPECT_TRUE(inOrder) << "broken near " << expected;
    EXPECT_EQ(ring.available(), 0u);
}

} // namespace
} // namespace versanto
