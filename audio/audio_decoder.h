// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace versanto {

// Sample rate in Hz and channel count of interleaved 32-bit float samples.
struct AudioFormat
{
    int sampleRate = 0;
    int channels = 0;

    bool operator==(const AudioFormat &) const = default;
};

// The song's own tags, in UTF-8; empty when the file has none.
struct AudioTags
{
    std::string title;
    std::string artist;
    std::string album;
};

// Reads a song with FFmpeg as a stream of interleaved float samples in the format asked for,
// whatever the file holds (MP3, Ogg, Opus, FLAC, M4A, WAV and anything else FFmpeg reads).
// Memory does not grow with the song: a few packets are decoded at a time. Not thread-safe;
// one thread at a time may use it, and it may move between threads.
class AudioDecoder
{
public:
    AudioDecoder();
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder &) = delete;
    AudioDecoder &operator=(const AudioDecoder &) = delete;

    // Opens the file's first audio stream; a field of `output` left 0 takes the file's own.
    // False when the file cannot be read as audio: error() says why, and nothing is open.
    bool open(const std::filesystem::path &file, AudioFormat output = {});
    void close();
    bool isOpen() const;
    const std::string &error() const { return m_error; }

    // The samples read() gives.
    AudioFormat format() const;
    // The format the file itself is in.
    AudioFormat sourceFormat() const;
    // In frames of format(); -1 when the file does not tell.
    std::int64_t durationFrames() const;
    const AudioTags &tags() const { return m_tags; }

    // Moves to the given frame exactly: decoding starts at the key point before it and what
    // lies before the frame is dropped. A frame past the end leaves the decoder at the end.
    bool seek(std::int64_t frame);
    // The frame the next read() starts at.
    std::int64_t position() const { return m_position; }
    // Reads up to `frames` frames into `out` (frames * channels floats); 0 at the end of the
    // song. A file that breaks off ends where its good audio ends.
    std::size_t read(float *out, std::size_t frames);

private:
    struct Ffmpeg;
    bool decodeMore();
    bool fail(const std::string &what, int code);

    std::unique_ptr<Ffmpeg> m_ff;
    AudioTags m_tags;
    std::string m_error;
    std::int64_t m_position = 0;
    // Frames still to drop after a seek, once the decoder tells where it landed.
    std::int64_t m_seekTarget = -1;
};

// Decodes a whole file block by block in the given format (0 fields: the file's own), handing
// each block of interleaved samples to `block`; false (with `error` set) when it cannot be
// opened. For checksums or peaks over the decoded audio.
bool decodeAudioFile(const std::filesystem::path &file, AudioFormat output,
                     const std::function<void(std::span<const float>)> &block,
                     std::string *error = nullptr);

} // namespace versanto
