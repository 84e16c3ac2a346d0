/*
 * Feeds the sound card from the decoded song through the stretcher. readData asks
 * TimeStretch::render for whole frames of what is decoded so far, and pads the rest with silence
 * while decoding is unfinished. bytesAvailable estimates what is left, scaled by the speed.
 */
#include "player/stretch_feed.h"

#include "core/time_stretch.h"
#include "player/song_decoder.h"

#include <algorithm>
#include <cstring>

namespace versanto {

namespace {
constexpr qint64 kFrameBytes = SongDecoder::kChannels * static_cast<qint64>(sizeof(std::int16_t));
}

StretchFeed::StretchFeed(const SongDecoder &song, TimeStretch &stretch, QObject *parent)
    : QIODevice(parent), m_song(song), m_stretch(stretch)
{
}

qint64 StretchFeed::bytesAvailable() const
{
    // Before decoding ends the rest is unknown, so one second's worth is reported: 44100 frames ×
    // 4 bytes.
    if (!m_song.finished())
        return QIODevice::bytesAvailable() + SongDecoder::kSampleRate * kFrameBytes;
    // Source frames left, divided by speed for output frames; 88200 left at speed 2 gives 44100.
    const qint64 left = std::max<qint64>(m_song.framesDecoded() - m_stretch.position(), 0);
    return QIODevice::bytesAvailable() +
           static_cast<qint64>(static_cast<double>(left) / m_stretch.speed()) * kFrameBytes;
}

qint64 StretchFeed::readData(char *data, qint64 maxSize)
{
    const auto frames = static_cast<std::size_t>(maxSize / kFrameBytes);
    if (frames == 0)
        return 0;
    auto *out = reinterpret_cast<std::int16_t *>(data);
    std::size_t written = m_stretch.render(m_song.samples(), out, frames);
    if (written < frames && !m_song.finished()) {
        std::memset(out + written * SongDecoder::kChannels, 0,
                    (frames - written) * static_cast<std::size_t>(kFrameBytes));
        written = frames;
    }
    return static_cast<qint64>(written) * kFrameBytes;
}

qint64 StretchFeed::writeData(const char *, qint64)
{
    return -1;
}

} // namespace versanto
