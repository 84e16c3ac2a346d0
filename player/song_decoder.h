#pragma once

#include <QAudioDecoder>
#include <QAudioFormat>
#include <QObject>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace versanto {

// Decodes a whole song into memory as interleaved 16-bit stereo at 44.1 kHz, so that playing
// can start anywhere at once and run at any speed. Decoding runs ahead of playing by far (an
// eleven-second Ogg file takes some 40 ms), and what is decoded so far can be played while the
// rest comes in. Four minutes of a song take about 42 MB.
class SongDecoder : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    explicit SongDecoder(QObject *parent = nullptr);

    static QAudioFormat format();

    // Forgets the song held and starts decoding the file; failed() follows when it cannot be
    // decoded at all.
    void open(const QString &file);
    void close();

    std::span<const std::int16_t> samples() const { return m_samples; }
    std::int64_t framesDecoded() const
    {
        return static_cast<std::int64_t>(m_samples.size()) / kChannels;
    }
    bool finished() const { return m_finished; }
    // The song's length as the file tells it while decoding, exact once finished; -1 while
    // not known.
    std::int64_t lengthMs() const;

    static std::int64_t framesToMs(std::int64_t frames) { return frames * 1000 / kSampleRate; }
    static std::int64_t msToFrames(std::int64_t ms) { return ms * kSampleRate / 1000; }

Q_SIGNALS:
    // More of the song was decoded.
    void decoded();
    // The length became known or exact.
    void lengthChanged();
    void failed(const QString &reason);

private:
    void take();
    void onError(QAudioDecoder::Error error);
    void finish();

    QAudioDecoder m_decoder;
    std::vector<std::int16_t> m_samples;
    std::int64_t m_announcedMs = -1;
    bool m_finished = false;
};

} // namespace versanto
