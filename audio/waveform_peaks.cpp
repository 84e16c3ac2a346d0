// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/waveform_peaks.h"

#include "audio/audio_decoder.h"
#include "core/file_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace versanto {
namespace {

namespace fs = std::filesystem;

// The lowest and highest of the samples, folded into `low` and `high`. Eight running values
// instead of one: std::minmax_element compares and branches on every sample, which cost a third
// as much again as decoding an MP3; independent lanes leave the processor free to overlap them.
void widen(const float *begin, const float *end, float &low, float &high)
{
    // Lane j sees samples j, j+8, j+16 and so on. Min and max don't depend on order, so splitting
    // the work this way gives the same result as one running value.
    constexpr std::size_t kLanes = 8;
    const auto count = static_cast<std::size_t>(end - begin);
    // Below eight samples the lanes are skipped and the tail loop does all the work. The lanes are
    // seeded from the first eight samples, so no sentinel is needed, and a `low` or `high` passed
    // in that is already wider still wins at the merge.
    if (count >= kLanes) {
        float lows[kLanes];
        float highs[kLanes];
        std::copy_n(begin, kLanes, lows);
        std::copy_n(begin, kLanes, highs);
        std::size_t i = kLanes;
        // This covers whole blocks of eight only. For example, with count 21 the lanes are seeded
        // from samples 0..7 and one block takes 8..15. `i` stops at 16, `begin` moves 16 on, and
        // the tail loop takes samples 16..20.
        for (; i + kLanes <= count; i += kLanes) {
            for (std::size_t lane = 0; lane < kLanes; ++lane) {
                const float sample = begin[i + lane];
                lows[lane] = sample < lows[lane] ? sample : lows[lane];
                highs[lane] = sample > highs[lane] ? sample : highs[lane];
            }
        }
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            low = std::min(low, lows[lane]);
            high = std::max(high, highs[lane]);
        }
        begin += i;
    }
    for (; begin != end; ++begin) {
        low = std::min(low, *begin);
        high = std::max(high, *begin);
    }
}

std::int8_t lowLevel(float sample)
{
    // Clamping keeps the product within -127..127, so the cast cannot overflow. Flooring pushes
    // any negative away from zero: -0.001 gives -0.127, which floors to -1. `highLevel` does the
    // same upward with ceil, so 0.001 gives 1.
    return static_cast<std::int8_t>(std::floor(std::clamp(sample, -1.0F, 1.0F) * 127.0F));
}

std::int8_t highLevel(float sample)
{
    return static_cast<std::int8_t>(std::ceil(std::clamp(sample, -1.0F, 1.0F) * 127.0F));
}

// ---- the cache file
//
// "VSPEAKS" and a format byte, then little-endian: columns per second (u32), the song's size
// (u64) and modification time (i64, the file clock's ticks), the length of the song's path in
// UTF-8 (u32), the number of columns (u64) and an FNV-1a checksum (u64) over the path and the
// columns; then the path, then two bytes (low, high) per column. Every length is checked
// against the file's real size before anything is read by it.

constexpr std::array<char, 8> kMagic = {'V', 'S', 'P', 'E', 'A', 'K', 'S', '\1'};
// This sums to 48 bytes. The fields sit at offsets 8, 12, 20, 28, 32 and 40, which are exactly the
// offsets `load` reads, and the path starts at 48.
constexpr std::size_t kHeaderBytes = 8 + 4 + 8 + 8 + 4 + 8 + 8;
// A day of song; a file that claims more is not one of ours.
constexpr std::uint64_t kMostColumns = std::uint64_t{kPeakColumnsPerSecond} * 60 * 60 * 24;
// This bounds only how large a file `load` is willing to read at all.
constexpr std::size_t kLongestPath = 1 << 16;

struct SongKey
{
    std::string path; // absolute, UTF-8
    std::uint64_t size = 0;
    std::int64_t modified = 0;
};

// `canonical` resolves links and relative parts, so one song reached by two names gets one key.
// Any filesystem error gives no key, and then both `load` and `store` refuse.
std::optional<SongKey> keyOf(const fs::path &song)
{
    std::error_code error;
    fs::path absolute = fs::canonical(song, error);
    if (error)
        return std::nullopt;
    SongKey key;
    const std::u8string name = absolute.u8string();
    key.path.assign(name.begin(), name.end());
    key.size = fs::file_size(absolute, error);
    if (error)
        return std::nullopt;
    const fs::file_time_type modified = fs::last_write_time(absolute, error);
    if (error)
        return std::nullopt;
    // The raw tick count is stored and only ever compared for equality with the song's current
    // value; it is never converted to a date.
    key.modified = static_cast<std::int64_t>(modified.time_since_epoch().count());
    return key;
}

// Passing an earlier hash as the seed chains inputs, so `fnv1a(data, fnv1a(path))` equals the hash
// of the path followed by the data.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ULL)
{
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Low byte first: 0x0102 written with 2 bytes appends 0x02, then 0x01.
void putLe(std::string &out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// No bounds check is done here. In `load`, each header read lies within the 48 bytes whose
// presence is checked first.
std::uint64_t getLe(std::string_view in, std::size_t at, int bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint64_t{static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)])}
                 << (8 * i);
    return value;
}

std::string columnBytes(std::span<const PeakColumn> columns)
{
    std::string bytes;
    bytes.reserve(columns.size() * 2);
    for (const PeakColumn &column : columns) {
        bytes += static_cast<char>(column.low);
        bytes += static_cast<char>(column.high);
    }
    return bytes;
}

// The size is checked before the buffer is allocated, so a file over `most` never gets a buffer of
// its size. A failed or short read also yields nothing.
std::optional<std::string> readSmallFile(const fs::path &file, std::uintmax_t most)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > most)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

} // namespace

// ---- reduction

PeakReducer::PeakReducer(int sampleRate, int channels)
    : m_rate(std::max(sampleRate, 1)), m_channels(static_cast<std::size_t>(std::max(channels, 1))),
      m_columnEnd(m_rate / kPeakColumnsPerSecond)
{
}

void PeakReducer::add(std::span<const float> samples, std::vector<PeakColumn> &out)
{
    // Samples left over from an incomplete last frame are not counted.
    const std::size_t frames = samples.size() / m_channels;
    const float *sample = samples.data();
    for (std::size_t done = 0; done < frames;) {
        // Columns whose frames are all behind us are complete, even an empty one.
        while (m_frame >= m_columnEnd) {
            out.push_back(m_open ? PeakColumn{lowLevel(m_low), highLevel(m_high)} : PeakColumn{});
            m_open = false;
            ++m_column;
            m_columnEnd = (m_column + 1) * m_rate / kPeakColumnsPerSecond;
        }
        // The run stops at the column boundary or the end of the block, whichever comes first, so
        // one `widen` call never mixes two columns. A column split across two `add` calls carries
        // on from its saved low and high.
        const std::size_t run =
            std::min(frames - done, static_cast<std::size_t>(m_columnEnd - m_frame));
        const float *end = sample + run * m_channels;
        if (!m_open) {
            m_low = m_high = *sample;
            m_open = true;
        }
        widen(sample, end, m_low, m_high);
        sample = end;
        done += run;
        m_frame += static_cast<std::int64_t>(run);
    }
}

// A song that ends exactly on a column boundary still has that column open here, because `add`
// closes a column only when more frames arrive.
void PeakReducer::finish(std::vector<PeakColumn> &out)
{
    if (m_open)
        out.push_back({lowLevel(m_low), highLevel(m_high)});
    m_open = false;
}

// ---- cache

fs::path PeakCache::fileFor(const fs::path &song) const
{
    if (m_folder.empty())
        return {};
    std::error_code error;
    fs::path absolute = fs::canonical(song, error);
    // Unlike `keyOf`, this falls back to a lexical absolute path, so a name is still produced.
    // `keyOf` then fails, and `load` or `store` return early anyway.
    if (error)
        absolute = fs::absolute(song, error).lexically_normal();
    const std::u8string name = absolute.u8string();
    char hex[24];
    // The name is 16 hex digits of the path's hash. Two songs whose paths hash alike share a file,
    // and the full path stored inside tells them apart on `load`.
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(
                      fnv1a({reinterpret_cast<const char *>(name.data()), name.size()})));
    return m_folder / (std::string(hex) + ".peaks");
}

std::optional<std::vector<PeakColumn>> PeakCache::load(const fs::path &song) const
{
    const fs::path file = fileFor(song);
    const std::optional<SongKey> key = keyOf(song);
    if (file.empty() || !key)
        return std::nullopt;
    const std::optional<std::string> bytes =
        readSmallFile(file, kHeaderBytes + kLongestPath + 2 * kMostColumns);
    if (!bytes || bytes->size() < kHeaderBytes ||
        std::memcmp(bytes->data(), kMagic.data(), kMagic.size()) != 0)
        return std::nullopt;
    const std::string_view in = *bytes;
    const std::uint64_t perSecond = getLe(in, 8, 4);
    const std::uint64_t size = getLe(in, 12, 8);
    const auto modified = static_cast<std::int64_t>(getLe(in, 20, 8));
    const std::uint64_t pathBytes = getLe(in, 28, 4);
    const std::uint64_t count = getLe(in, 32, 8);
    const std::uint64_t checksum = getLe(in, 40, 8);
    // The exact size equation guards every later substr and index: the data holds exactly 2 *
    // count bytes. Checking `count` against `kMostColumns` first keeps 2 * count from overflowing.
    if (perSecond != kPeakColumnsPerSecond || size != key->size || modified != key->modified ||
        pathBytes != key->path.size() || count > kMostColumns ||
        in.size() != kHeaderBytes + pathBytes + 2 * count)
        return std::nullopt;
    const std::string_view path = in.substr(kHeaderBytes, pathBytes);
    const std::string_view data = in.substr(kHeaderBytes + pathBytes);
    // The path is compared in full, so a clash in the hashed file name reads as no cache.
    if (path != key->path || fnv1a(data, fnv1a(path)) != checksum)
        return std::nullopt;
    std::vector<PeakColumn> columns(static_cast<std::size_t>(count));
    // Each byte is cast back to int8, mirroring the char cast in `columnBytes`.
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = {static_cast<std::int8_t>(data[2 * i]),
                      static_cast<std::int8_t>(data[2 * i + 1])};
    return columns;
}

bool PeakCache::store(const fs::path &song, std::span<const PeakColumn> columns) const
{
    const fs::path file = fileFor(song);
    const std::optional<SongKey> key = keyOf(song);
    if (file.empty() || !key || columns.size() > kMostColumns)
        return false;
    const std::string data = columnBytes(columns);
    std::string head(kMagic.data(), kMagic.size());
    // Fields go in the same order and widths that `load` reads them.
    putLe(head, kPeakColumnsPerSecond, 4);
    putLe(head, key->size, 8);
    putLe(head, static_cast<std::uint64_t>(key->modified), 8);
    putLe(head, key->path.size(), 4);
    putLe(head, columns.size(), 8);
    putLe(head, fnv1a(data, fnv1a(key->path)), 8);
    head += key->path;
    std::error_code error;
    fs::create_directories(m_folder, error);
    if (error)
        return false;
    // The files name the user's songs: the folder is the user's alone.
    fs::permissions(m_folder, fs::perms::owner_all, error);
    const std::string_view parts[] = {head, data};
    // `writeFileAtomically`'s result is negated, so this returns true only when that result
    // converts to false.
    return !writeFileAtomically(file, parts);
}

// ---- computation

PeakComputation::PeakComputation(fs::path song, PeakCache cache, DecoderFactory makeDecoder)
    : m_song(std::move(song)), m_cache(std::move(cache)), m_makeDecoder(std::move(makeDecoder))
{
    // An empty factory falls back to a default AudioDecoder.
    if (!m_makeDecoder)
        m_makeDecoder = [] { return std::make_unique<AudioDecoder>(); };
    // The thread starts last, once every member that `run` reads has been set.
    m_thread = std::jthread([this](std::stop_token stop) { run(std::move(stop)); });
}

PeakComputation::~PeakComputation()
{
    // Stopping first makes the decode loop leave at its next block, so the join doesn't wait for
    // the whole song.
    cancel();
    wait();
}

void PeakComputation::cancel()
{
    // This only requests a stop. `decode` sees it between blocks, and a cache load already under
    // way runs to its end.
    m_thread.request_stop();
}

void PeakComputation::wait()
{
    // The joinable check makes a second wait, or a wait followed by the destructor, do nothing.
    if (m_thread.joinable())
        m_thread.join();
}

std::size_t PeakComputation::columnsReady() const
{
    const std::lock_guard lock(m_mutex);
    return m_columns.size();
}

std::size_t PeakComputation::columns(std::size_t first, std::size_t count, PeakColumn *out) const
{
    const std::lock_guard lock(m_mutex);
    if (first >= m_columns.size())
        return 0;
    // The count is clipped to what is ready: with 100 columns ready, first 90 and count 20, ten
    // are copied.
    const std::size_t take = std::min(count, m_columns.size() - first);
    std::copy_n(m_columns.begin() + static_cast<std::ptrdiff_t>(first), take, out);
    return take;
}

double PeakComputation::progress() const
{
    // Once the work is finished, this returns 1 even for a song that failed.
    if (m_finished.load())
        return 1;
    const std::lock_guard lock(m_mutex);
    // This is -1 while no length is known: before `decode` sets one, or when the decoder gives
    // none.
    if (m_expectedColumns <= 0)
        return -1;
    // A length the container guessed short must not show the bar full while work goes on.
    return std::min(0.99,
                    static_cast<double>(m_columns.size()) / static_cast<double>(m_expectedColumns));
}

void PeakComputation::append(std::vector<PeakColumn> &fresh)
{
    if (fresh.empty())
        return;
    const std::lock_guard lock(m_mutex);
    m_columns.insert(m_columns.end(), fresh.begin(), fresh.end());
    fresh.clear();
}

void PeakComputation::run(std::stop_token stop)
{
    if (std::optional<std::vector<PeakColumn>> cached = m_cache.load(m_song)) {
        {
            const std::lock_guard lock(m_mutex);
            m_columns = std::move(*cached);
            m_expectedColumns = static_cast<std::int64_t>(m_columns.size());
        }
        m_fromCache = true;
        // Both flags are sequentially consistent atomics set in this order, so a reader that sees
        // finished also sees fromCache.
        m_finished = true;
        return;
    }
    // A cancelled or failed decode leaves its columns so far readable but stores nothing.
    if (decode(stop) && !stop.stop_requested()) {
        // The lock is not needed: the thread is the only writer, and it is done writing.
        m_cache.store(m_song, m_columns);
    }
    m_finished = true;
}

bool PeakComputation::decode(const std::stop_token &stop)
{
    const std::unique_ptr<AudioDecoder> decoder = m_makeDecoder();
    if (!decoder || !decoder->open(m_song)) {
        // This also covers a factory that returns null.
        m_failed = true;
        return false;
    }
    const AudioFormat format = decoder->format();
    if (const std::int64_t frames = decoder->durationFrames(); frames > 0) {
        const std::lock_guard lock(m_mutex);
        // Rounds up: 44101 frames at 44100 Hz, with 100 columns a second, gives ceil(100.002),
        // which is 101.
        m_expectedColumns =
            (frames * kPeakColumnsPerSecond + format.sampleRate - 1) / format.sampleRate;
    }
    PeakReducer reducer(format.sampleRate, format.channels);
    constexpr std::size_t kBlockFrames = 4096;
    std::vector<float> samples(kBlockFrames * static_cast<std::size_t>(format.channels));
    std::vector<PeakColumn> fresh;
    while (!stop.stop_requested()) {
        const std::size_t got = decoder->read(samples.data(), kBlockFrames);
        // Zero frames ends the song: `finish` emits the part-filled last column, and the decode
        // counts as complete.
        if (got == 0) {
            reducer.finish(fresh);
            append(fresh);
            return true;
        }
        reducer.add({samples.data(), got * static_cast<std::size_t>(format.channels)}, fresh);
        // Columns are published after every block of 4096 frames, so readers see them grow while
        // decoding goes on.
        append(fresh);
    }
    return false;
}

} // namespace versanto
