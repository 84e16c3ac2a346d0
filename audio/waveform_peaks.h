// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audio/peak_columns.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace versanto {

class AudioDecoder;

// Turns interleaved float samples into peak columns: column c holds the frames from
// c * rate / 100 up to (c + 1) * rate / 100. The low value is rounded down and the high one up,
// so that a sound however short or quiet still shows in its column.
class PeakReducer
{
public:
    PeakReducer(int sampleRate, int channels);

    // Appends to `out` every column the samples complete.
    void add(std::span<const float> samples, std::vector<PeakColumn> &out);
    // Appends the last column, when the song ended part of the way into it.
    void finish(std::vector<PeakColumn> &out);

private:
    int m_rate;
    std::size_t m_channels;
    std::int64_t m_frame = 0;  // frames taken so far
    std::int64_t m_columnEnd;  // the frame that starts the next column
    std::int64_t m_column = 0; // the column being filled
    float m_low = 0;
    float m_high = 0;
    bool m_open = false; // the column being filled has frames
};

// The file a song's peaks are kept in, in the user's cache folder: named after the song's
// absolute path, and holding that path, the song's size and modification time, so that a
// changed song or a name clash is never taken for the song itself.
class PeakCache
{
public:
    // An empty folder keeps nothing.
    explicit PeakCache(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    std::filesystem::path fileFor(const std::filesystem::path &song) const;
    // The song's peaks, when a file made for this very song is there and whole. A damaged,
    // foreign or stale file reads as none.
    std::optional<std::vector<PeakColumn>> load(const std::filesystem::path &song) const;
    // Replaces the song's file in one step; false when it cannot be written.
    bool store(const std::filesystem::path &song, std::span<const PeakColumn> columns) const;

private:
    std::filesystem::path m_folder;
};

// Makes the peaks of one song on a thread of its own, from the cache when it holds them, else
// by decoding the song and then keeping them in the cache. Readable while it runs; destroying
// it (a new song) stops the thread at the next block of samples and waits for it.
class PeakComputation final : public PeakSource
{
public:
    // Makes the decoder each run reads the song with; tests count them.
    using DecoderFactory = std::function<std::unique_ptr<AudioDecoder>()>;

    PeakComputation(std::filesystem::path song, PeakCache cache, DecoderFactory makeDecoder = {});
    ~PeakComputation() override;
    PeakComputation(const PeakComputation &) = delete;
    PeakComputation &operator=(const PeakComputation &) = delete;

    std::size_t columnsReady() const override;
    std::size_t columns(std::size_t first, std::size_t count, PeakColumn *out) const override;
    double progress() const override;
    bool finished() const override { return m_finished.load(); }

    // Stops the work; the columns made so far stay readable, and nothing is cached.
    void cancel();
    // Blocks until the thread is done; for tests and benchmarks.
    void wait();
    // Whether the peaks came from the cache file.
    bool fromCache() const { return m_fromCache.load(); }
    // Whether the song could not be read at all.
    bool failed() const { return m_failed.load(); }

private:
    void run(std::stop_token stop);
    bool decode(const std::stop_token &stop);
    void append(std::vector<PeakColumn> &fresh);

    std::filesystem::path m_song;
    PeakCache m_cache;
    DecoderFactory m_makeDecoder;

    mutable std::mutex m_mutex;
    std::vector<PeakColumn> m_columns;
    std::int64_t m_expectedColumns = -1;
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_fromCache{false};
    std::atomic<bool> m_failed{false};
    // Last, so that it stops before the members it uses go.
    std::jthread m_thread;
};

} // namespace versanto
