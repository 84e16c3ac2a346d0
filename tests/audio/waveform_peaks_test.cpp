// SPDX-License-Identifier: GPL-3.0-or-later
// The waveform's peaks: the reduction of samples to columns, and their making from a real song
// file through the decoder, with the cache that spares the decoding the next time.
#include "audio/waveform_peaks.h"

#include "audio/audio_decoder.h"
#include "pcm_wav.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

namespace versanto {
namespace {

namespace fs = std::filesystem;

// ---- the reduction

struct ReductionCase
{
    const char *name;
    int rate;
    int channels;
    std::vector<float> samples;
    std::vector<PeakColumn> expected;
};

std::vector<PeakColumn> repeated(std::size_t count, PeakColumn column)
{
    return std::vector<PeakColumn>(count, column);
}

// 8000 Hz: a column is 80 frames.
std::vector<ReductionCase> reductionCases()
{
    std::vector<ReductionCase> cases;
    cases.push_back({"silence", 8000, 1, std::vector<float>(8000, 0.0F), repeated(100, {})});

    std::vector<float> square(2 * 8000);
    for (std::size_t frame = 0; frame < 8000; ++frame) {
        const float level = (frame / 20) % 2 ? -1.0F : 1.0F;
        square[2 * frame] = level;
        square[2 * frame + 1] = -level;
    }
    cases.push_back(
        {"full-scale square wave, stereo", 8000, 2, square, repeated(100, {-127, 127})});

    // Four frames from 78 to 81: the end of column 0 and the start of column 1.
    std::vector<float> click(8000, 0.0F);
    for (std::size_t frame = 78; frame < 82; ++frame)
        click[frame] = frame % 2 ? -0.5F : 0.5F;
    std::vector<PeakColumn> clickColumns = repeated(100, {});
    clickColumns[0] = clickColumns[1] = {-64, 64};
    cases.push_back({"short click between columns", 8000, 1, click, clickColumns});

    // A one-sample tick far below a level step still shows.
    std::vector<float> faint(8000, 0.0F);
    faint[200] = 0.001F;
    std::vector<PeakColumn> faintColumns = repeated(100, {});
    faintColumns[2] = {0, 1};
    cases.push_back({"faint tick", 8000, 1, faint, faintColumns});

    // 22050 Hz does not divide by 100: columns of 220 and 221 frames, and a last short one.
    std::vector<float> odd(22050 + 10, 0.25F);
    cases.push_back(
        {"rate not a multiple of 100, ending mid-column", 22050, 1, odd, repeated(101, {31, 32})});
    cases.push_back(
        {"beyond full scale", 8000, 1, std::vector<float>(160, 3.0F), repeated(2, {127, 127})});
    return cases;
}

TEST(PeakReducer, ReducesSamplesToColumns)
{
    for (const ReductionCase &row : reductionCases()) {
        SCOPED_TRACE(row.name);
        // Whole, and in blocks of 7 frames that end anywhere in a column.
        for (const std::size_t blockFrames : {std::size_t{0}, std::size_t{7}}) {
            PeakReducer reducer(row.rate, row.channels);
            std::vector<PeakColumn> out;
            const std::size_t step =
                blockFrames ? blockFrames * std::size_t(row.channels) : row.samples.size();
            for (std::size_t at = 0; at < row.samples.size(); at += step) {
                const std::size_t take = std::min(step, row.samples.size() - at);
                reducer.add({row.samples.data() + at, take}, out);
            }
            reducer.finish(out);
            EXPECT_EQ(out, row.expected) << "blocks of " << blockFrames << " frames";
        }
    }
}

// ---- made from a song, and cached

constexpr std::uint32_t kRate = 8000;

// Two seconds of silence with a full-scale click at 0.505 s, in column 50.
fs::path writeClickSong(const fs::path &file)
{
    std::vector<std::int16_t> samples(2 * kRate, 0);
    samples[kRate / 2 + 40] = 32767;
    test::writePcmWav(file, kRate, samples);
    return file;
}

// Makes real decoders and counts them: a song read from the cache makes none.
struct CountingDecoders
{
    std::atomic<int> made{0};
    PeakComputation::DecoderFactory factory()
    {
        return [this] {
            ++made;
            return std::make_unique<AudioDecoder>();
        };
    }
};

std::vector<PeakColumn> allColumns(const PeakComputation &peaks)
{
    std::vector<PeakColumn> columns(peaks.columnsReady());
    columns.resize(peaks.columns(0, columns.size(), columns.data()));
    return columns;
}

struct PeakComputationTest : ::testing::Test
{
    test::TempFolder folder;
    fs::path song = writeClickSong(folder / "click song.wav");
    PeakCache cache{folder / "cache"};
    CountingDecoders decoders;

    std::vector<PeakColumn> compute(bool *fromCache = nullptr)
    {
        PeakComputation peaks(song, cache, decoders.factory());
        peaks.wait();
        EXPECT_TRUE(peaks.finished());
        EXPECT_FALSE(peaks.failed());
        EXPECT_EQ(peaks.progress(), 1.0);
        if (fromCache)
            *fromCache = peaks.fromCache();
        return allColumns(peaks);
    }
};

TEST_F(PeakComputationTest, DecodesTheSongOnceAndThenReadsTheCache)
{
    bool fromCache = true;
    const std::vector<PeakColumn> first = compute(&fromCache);
    EXPECT_FALSE(fromCache);
    EXPECT_EQ(decoders.made, 1);
    ASSERT_EQ(first.size(), 200U);
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], (i == 50 ? PeakColumn{0, 127} : PeakColumn{})) << "column " << i;
    EXPECT_TRUE(fs::exists(cache.fileFor(song)));
    EXPECT_EQ(fs::status(folder / "cache").permissions(), fs::perms::owner_all);

    EXPECT_EQ(compute(&fromCache), first);
    EXPECT_TRUE(fromCache);
    EXPECT_EQ(decoders.made, 1) << "the second open read no audio";

    // A changed song is decoded afresh, under the same name.
    std::vector<std::int16_t> louder(3 * kRate, 16384);
    test::writePcmWav(song, kRate, louder);
    const std::vector<PeakColumn> changed = compute(&fromCache);
    EXPECT_FALSE(fromCache);
    EXPECT_EQ(decoders.made, 2);
    EXPECT_EQ(changed.size(), 300U);
}

TEST_F(PeakComputationTest, IgnoresADamagedOrForeignCacheFile)
{
    const std::vector<PeakColumn> good = compute();
    const fs::path file = cache.fileFor(song);
    const std::string bytes = test::readFile(file);
    ASSERT_GT(bytes.size(), 100U);

    const auto withByte = [&](std::size_t at, char value) {
        std::string damaged = bytes;
        damaged[at] = value;
        return damaged;
    };
    const struct
    {
        const char *name;
        std::string content;
    } damages[] = {
        {"empty", ""},
        {"cut short", bytes.substr(0, bytes.size() - 3)},
        {"a column changed", withByte(bytes.size() - 2, '\x40')},
        {"a count far beyond the file", withByte(38, '\x7f')},
        {"another format version", withByte(7, '\x02')},
        {"another song's path", withByte(48, 'Q')},
        {"longer than its count", bytes + "xx"},
        {"foreign", std::string(4096, 'z')},
    };
    for (const auto &damage : damages) {
        SCOPED_TRACE(damage.name);
        test::writeFile(file, damage.content);
        EXPECT_FALSE(cache.load(song).has_value());
        const int before = decoders.made;
        bool fromCache = true;
        EXPECT_EQ(compute(&fromCache), good);
        EXPECT_FALSE(fromCache);
        EXPECT_EQ(decoders.made, before + 1);
        EXPECT_EQ(test::readFile(file), bytes) << "written again whole";
    }
}

TEST_F(PeakComputationTest, CancelledOrFailedWorkIsNotCached)
{
    // The decoder is made only once the cancel has come, so no block is read.
    std::promise<void> cancelled;
    std::shared_future<void> go = cancelled.get_future().share();
    {
        PeakComputation peaks(song, cache, [go] {
            go.wait();
            return std::make_unique<AudioDecoder>();
        });
        peaks.cancel();
        cancelled.set_value();
        peaks.wait();
        EXPECT_TRUE(peaks.finished());
        EXPECT_EQ(peaks.columnsReady(), 0U);
    }
    EXPECT_FALSE(fs::exists(cache.fileFor(song)));

    test::writeFile(folder / "not a song.wav", "RIFF nothing");
    PeakComputation broken(folder / "not a song.wav", cache);
    broken.wait();
    EXPECT_TRUE(broken.failed());
    EXPECT_TRUE(broken.finished());
    EXPECT_FALSE(fs::exists(cache.fileFor(folder / "not a song.wav")));
}

TEST_F(PeakComputationTest, KeepsNothingWithoutACacheFolder)
{
    PeakComputation peaks(song, PeakCache({}), decoders.factory());
    peaks.wait();
    EXPECT_EQ(peaks.columnsReady(), 200U);
    EXPECT_FALSE(fs::exists(folder / "cache"));
}

} // namespace
} // namespace versanto
