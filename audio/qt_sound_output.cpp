// SPDX-License-Identifier: GPL-3.0-or-later
// The sound output through Qt Multimedia's QAudioSink, pulling from the source.
#include "audio/sound_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>

namespace versanto {

namespace {

class SourceDevice : public QIODevice
{
public:
    SourceDevice(SoundSource &source, int frameBytes) : m_source(source), m_frameBytes(frameBytes)
    {
    }

    bool isSequential() const override { return true; }
    // The source always has more: silence when the song has none.
    qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + (1 << 20); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const auto frames = static_cast<std::size_t>(maxSize / m_frameBytes);
        const std::size_t got = m_source.pull(reinterpret_cast<std::int16_t *>(data), frames);
        return static_cast<qint64>(got) * m_frameBytes;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    SoundSource &m_source;
    int m_frameBytes;
};

class QtSoundOutput : public SoundOutput
{
public:
    QtSoundOutput(const QAudioDevice &device, const QAudioFormat &format, int bufferMs)
        : m_sink(device, format), m_frameBytes(format.bytesPerFrame())
    {
        m_sink.setBufferSize(format.bytesForDuration(qint64{bufferMs} * 1000));
    }
    ~QtSoundOutput() override { m_sink.stop(); }

    void start(SoundSource &source) override
    {
        m_device = std::make_unique<SourceDevice>(source, m_frameBytes);
        // Unbuffered: a QIODevice's own read-ahead would take 16 KB from the source at a time,
        // and the source could not tell what the card has been handed.
        m_device->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        m_sink.start(m_device.get());
    }

    void suspend() override { m_sink.suspend(); }
    void resume() override { m_sink.resume(); }

    std::int64_t heardFrames() override
    {
        if (!m_device)
            return 0;
        const std::int64_t processed =
            m_sink.processedUSecs() * m_sink.format().sampleRate() / 1'000'000;
#ifdef _WIN32
        // Qt's WASAPI sink counts everything written into the card's buffer, so what still
        // waits there (its size less the free part) has not been heard yet.
        const qsizetype waiting = m_sink.bufferSize() - m_sink.bytesFree();
        return processed - std::max<qsizetype>(waiting, 0) / m_frameBytes;
#else
        // Qt's PulseAudio sink already counts what the server has taken less the sound card's
        // own latency, running on with the clock between the server's timing reports; what
        // waits in the stream's buffer is not in it.
        return processed;
#endif
    }

private:
    QAudioSink m_sink;
    int m_frameBytes;
    std::unique_ptr<SourceDevice> m_device;
};

} // namespace

bool soundOutputAvailable()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

std::unique_ptr<SoundOutput> makeSoundOutput(int sampleRate, int channels, int bufferMs)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return std::make_unique<QtSoundOutput>(device, format, bufferMs);
}

} // namespace versanto
