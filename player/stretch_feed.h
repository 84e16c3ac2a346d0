#pragma once

#include <QIODevice>

namespace versanto {

class SongDecoder;
class TimeStretch;

// What the sound card pulls: the song from the stretcher's position on, at its speed. Where
// decoding has not got that far yet it gives silence rather than nothing, so that the sound
// card's stream keeps running; at the end of the song it gives nothing.
class StretchFeed : public QIODevice
{
public:
    StretchFeed(const SongDecoder &song, TimeStretch &stretch, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    const SongDecoder &m_song;
    TimeStretch &m_stretch;
};

} // namespace versanto
