#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace versanto {

// Plays decoded PCM faster or slower without changing its pitch (waveform-similarity
// overlap-add). Frames are interleaved signed 16-bit samples of `channels` channels; positions
// are song frames. At speed 1.0 the song is copied unchanged. One object follows one listener:
// it keeps the overlap between calls, so output stays continuous across render() calls of any
// size and across speed changes. Not thread-safe: the thread that renders must also be the one
// that changes the speed and seeks, or hold a lock around each call.
class TimeStretch
{
public:
    TimeStretch(int sampleRate, int channels); // channels 1 or 2
    // Clamped to [0.25, 2.0]; a value that is not a number is ignored. Takes effect from the next
    // render (at most one hop, some 15 ms of output, later).
    void setSpeed(double speed);
    double speed() const { return m_speed; }
    // Start again at song frame `frame` (a seek): forget overlap state; the next output starts
    // there.
    void reset(std::int64_t frame);
    // Song frame of the next output frame (where the listener is in the song once what was
    // rendered is heard). Never beyond the song data that render() has seen.
    std::int64_t position() const;
    // Writes up to outFrames interleaved frames to out, reading from `song` (interleaved, all
    // frames decoded so far: song.size() / channels frames; it can grow between calls while
    // decoding goes on). Returns the frames written; fewer than outFrames only when the song data
    // runs out (end of song or not decoded that far yet); the next call goes on from there when
    // more data arrives. While stretching, the last few tens of milliseconds of the data are held
    // back until more arrives or setSongComplete(true) says none will.
    std::size_t render(std::span<const std::int16_t> song, std::int16_t *out,
                       std::size_t outFrames);
    // Whether `song` already holds the whole song, so that render() plays it to its very end
    // instead of waiting for the data after it. False until set; reset() keeps it.
    void setSongComplete(bool complete) { m_songComplete = complete; }

private:
    std::size_t copy(std::span<const std::int16_t> song, std::int16_t *out, std::size_t outFrames);
    bool synthesizeHop(std::span<const std::int16_t> song);
    std::int64_t bestStart(std::span<const std::int16_t> song, std::int64_t continuation,
                           std::int64_t first, std::int64_t last);
    void readFrame(std::span<const std::int16_t> song, std::int64_t start);
    void mixDown(std::span<const std::int16_t> song, std::int64_t start, std::size_t frames,
                 int step, std::vector<float> &mono) const;

    int m_channels;
    int m_hop;        // synthesis hop: half an analysis frame, in frames
    int m_tolerance;  // how far a frame may move from its nominal place to match, in frames
    int m_decimation; // the coarse search looks at every m_decimation-th frame
    double m_speed = 1.0;
    bool m_songComplete = false;

    // Song position of the next hop's first output frame; whole while m_fresh.
    double m_nominal = 0;
    // No overlap pending: the next output is the song from m_nominal on, unchanged.
    bool m_fresh = true;
    // Where the frame whose second half waits in m_overlap was taken from the song.
    std::int64_t m_lastStart = 0;

    std::vector<float> m_window;  // periodic Hann over two hops: its halves add up to one
    std::vector<float> m_overlap; // m_hop frames, interleaved
    std::vector<float> m_frame;   // the frame being added, interleaved, two hops

    // The finished output of the last hop, handed out over as many render() calls as it takes.
    std::vector<std::int16_t> m_ready;
    std::size_t m_readyFrames = 0;
    std::size_t m_readyUsed = 0;
    double m_readyStart = 0; // song position of its first frame
    double m_readySpeed = 1; // song frames per output frame within it

    // Search scratch, kept to avoid allocating in the audio thread.
    std::vector<float> m_target;
    std::vector<float> m_candidates;
};

} // namespace versanto
