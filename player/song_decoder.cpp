#include "player/song_decoder.h"

#include <QAudioBuffer>
#include <QFileInfo>
#include <QUrl>

namespace versanto {

SongDecoder::SongDecoder(QObject *parent) : QObject(parent)
{
    m_decoder.setAudioFormat(format());
    connect(&m_decoder, &QAudioDecoder::bufferReady, this, &SongDecoder::take);
    connect(&m_decoder, &QAudioDecoder::finished, this, &SongDecoder::finish);
    connect(&m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
            &SongDecoder::onError);
    // The backend tells the length once it has read the headers and takes it back (-1) at the
    // end; only a real length counts.
    connect(&m_decoder, &QAudioDecoder::durationChanged, this, [this](qint64 ms) {
        if (ms <= 0 || m_finished)
            return;
        m_announcedMs = ms;
        const auto frames = static_cast<std::size_t>(msToFrames(ms) + kSampleRate);
        m_samples.reserve(frames * kChannels);
        Q_EMIT lengthChanged();
    });
}

QAudioFormat SongDecoder::format()
{
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(kChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

void SongDecoder::open(const QString &file)
{
    close();
    // The backend cannot start on a relative path, and says so only in a warning.
    m_decoder.setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    m_decoder.start();
}

void SongDecoder::close()
{
    m_decoder.stop();
    m_samples.clear();
    m_samples.shrink_to_fit();
    m_announcedMs = -1;
    m_finished = false;
}

std::int64_t SongDecoder::lengthMs() const
{
    return m_finished ? framesToMs(framesDecoded()) : m_announcedMs;
}

void SongDecoder::take()
{
    const QAudioBuffer buffer = m_decoder.read();
    if (!buffer.isValid() || m_finished)
        return;
    // The decoder converts to the format asked for; a buffer in any other is not ours to guess.
    if (buffer.format().sampleFormat() != QAudioFormat::Int16 ||
        buffer.format().channelCount() != kChannels || buffer.format().sampleRate() != kSampleRate)
        return;
    const auto *data = buffer.constData<std::int16_t>();
    m_samples.insert(m_samples.end(), data,
                     data + static_cast<std::size_t>(buffer.frameCount()) * kChannels);
    Q_EMIT decoded();
}

void SongDecoder::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT decoded();
    Q_EMIT lengthChanged();
}

void SongDecoder::onError(QAudioDecoder::Error error)
{
    if (error == QAudioDecoder::NoError)
        return;
    // A file that breaks off after some good audio plays as far as it goes.
    if (framesDecoded() > 0) {
        finish();
        return;
    }
    const QString reason = m_decoder.errorString();
    close();
    Q_EMIT failed(reason);
}

} // namespace versanto
