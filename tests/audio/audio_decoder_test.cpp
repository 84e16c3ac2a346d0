// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder on real files of each format the player offers, made from one WAV by the ffmpeg
// program: a second-long tick track whose ticks tell where in the song a read is.
#include "audio/audio_decoder.h"

#include "pcm_wav.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

// Passed to posix_spawn so that ffmpeg runs with this process's environment.
extern char **environ;

namespace versanto {
namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 6;
// A tick at 0.5 s, 1.5 s, ... : a short 1 kHz burst, over silence.
constexpr std::int64_t kFirstTick = kRate / 2;

// Mono 16-bit samples. Each tick is 441 samples, 10 ms at 44100 Hz, of a 1 kHz sine at amplitude
// 20000. Ticks start at 22050, 66150 and so on, which gives six ticks; the last ends at 243991,
// before 264600.
std::vector<std::int16_t> tickTrack()
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kRate) * kSeconds, 0);
    for (std::size_t tick = kFirstTick; tick < samples.size(); tick += kRate) {
        for (std::size_t i = 0; i < 441; ++i)
            samples[tick + i] = static_cast<std::int16_t>(
                20000 * std::sin(2 * M_PI * 1000 * static_cast<double>(i) / kRate));
    }
    return samples;
}

// Uses the program path in VERSANTO_FFMPEG; if it is unset or empty, this returns false and
// encode's check fails. Success means the program exited normally with status 0.
bool runFfmpeg(const std::vector<std::string> &arguments)
{
    const char *program = std::getenv("VERSANTO_FFMPEG");
    if (!program || !*program)
        return false;
    std::vector<std::string> all = {program, "-loglevel", "error", "-y"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Frames from the start of `samples` (stereo) to the first that is loud; -1 when none is.
std::int64_t firstLoud(const std::vector<float> &samples)
{
    // Samples are interleaved, so only the left channel is checked at even indices. The burst
    // peaks near 0.61 of full scale, which crosses the 0.2 threshold within a few samples of its
    // start.
    for (std::size_t i = 0; i < samples.size(); i += 2) {
        if (std::abs(samples[i]) > 0.2f)
            return static_cast<std::int64_t>(i / 2);
    }
    return -1;
}

std::vector<float> readFrames(AudioDecoder &decoder, std::size_t frames)
{
    // read returns the frame count, and resize trims to it; size()/2 is therefore 0 once the song
    // has ended.
    std::vector<float> samples(frames * 2);
    samples.resize(decoder.read(samples.data(), frames) * 2);
    return samples;
}

struct Format
{
    const char *extension;
    std::vector<std::string> codec;
};

// Makes gtest print a parameter as its extension.
void PrintTo(const Format &format, std::ostream *out)
{
    *out << format.extension;
}

class AudioDecoderFormats : public ::testing::TestWithParam<Format>
{
protected:
    // The WAV is made once for the whole suite and shared by every format; the folder is deleted
    // in TearDownTestSuite.
    static void SetUpTestSuite()
    {
        folder = new test::TempFolder;
        test::writePcmWav(folder->path() / "ticks.wav", kRate, tickTrack());
    }
    static void TearDownTestSuite() { delete folder; }

    // ffmpeg picks the container from the extension, and the title, artist and album tags are
    // added for the tag checks.
    std::filesystem::path encode()
    {
        const std::filesystem::path out =
            folder->path() / (std::string("song.") + GetParam().extension);
        std::vector<std::string> arguments = {"-i", (folder->path() / "ticks.wav").string()};
        arguments.insert(arguments.end(), GetParam().codec.begin(), GetParam().codec.end());
        for (const char *tag : {"title=Ticks", "artist=Metronome", "album=Timing"})
            arguments.insert(arguments.end(), {"-metadata", tag});
        arguments.push_back(out.string());
        EXPECT_TRUE(runFfmpeg(arguments)) << "ffmpeg could not make the song";
        return out;
    }

    static test::TempFolder *folder;
};

test::TempFolder *AudioDecoderFormats::folder = nullptr;

TEST_P(AudioDecoderFormats, OpensReadsTagsAndSeeksToTheFrame)
{
    const std::filesystem::path song = encode();
    AudioDecoder decoder;
    ASSERT_TRUE(decoder.open(song, {kRate, 2})) << decoder.error();
    EXPECT_EQ(decoder.format(), (AudioFormat{kRate, 2}));
    // Allows 5 percent, 2205 frames, for the padding that lossy codecs add.
    EXPECT_NEAR(static_cast<double>(decoder.durationFrames()), kRate * kSeconds, kRate * 0.05);
    EXPECT_EQ(decoder.tags().title, "Ticks");
    EXPECT_EQ(decoder.tags().artist, "Metronome");
    EXPECT_EQ(decoder.tags().album, "Timing");

    // Within a millisecond of the tick, whatever the codec's own delay.
    constexpr double kFrameSlack = kRate / 1000.0;
    // 44.1 frames of slack; from the start, the first loud frame must be at 22050.
    EXPECT_NEAR(static_cast<double>(firstLoud(readFrames(decoder, kRate))), kFirstTick, kFrameSlack)
        << "from the start";
    for (const std::int64_t target : {kRate * 4 + 1234, kRate / 5, kRate * 2 + kRate / 2 + 600}) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(decoder.seek(target));
        // The decoder must report exactly the requested frame, not the codec's nearest packet.
        EXPECT_EQ(decoder.position(), target);
        // The first tick at or after target. For 4*44100+1234 = 177634: (177634-22050+44099)/44100
        // = 4, so the tick is 4*44100+22050 = 198450, expected 20816 frames after the seek.
        const std::int64_t nextTick =
            (target - kFirstTick + kRate - 1) / kRate * kRate + kFirstTick;
        EXPECT_NEAR(static_cast<double>(firstLoud(readFrames(decoder, kRate))),
                    static_cast<double>(nextTick - target), kFrameSlack);
    }

    // Reading from 5 s to the end must yield about one second of frames.
    ASSERT_TRUE(decoder.seek(kRate * 5));
    std::size_t rest = 0;
    while (const std::size_t got = readFrames(decoder, 4096).size() / 2)
        rest += got;
    EXPECT_NEAR(static_cast<double>(rest), kRate, kRate * 0.05) << "the last second, to the end";
}

// The empty prefix and the extension-based names give test names such as
// "AudioDecoderFormats.OpensReadsTagsAndSeeksToTheFrame/mp3".
INSTANTIATE_TEST_SUITE_P(
    , AudioDecoderFormats,
    ::testing::Values(Format{"wav", {"-c:a", "pcm_s16le"}}, Format{"flac", {"-c:a", "flac"}},
                      Format{"mp3", {"-c:a", "libmp3lame", "-b:a", "192k"}},
                      Format{"ogg", {"-c:a", "libvorbis"}}, Format{"opus", {"-c:a", "libopus"}},
                      Format{"m4a", {"-c:a", "aac"}}),
    [](const ::testing::TestParamInfo<Format> &row) { return std::string(row.param.extension); });

TEST(AudioDecoder, ReadsAWholeFileInItsOwnFormatBlockByBlock)
{
    test::TempFolder folder;
    const std::vector<std::int16_t> samples = tickTrack();
    test::writePcmWav(folder / "ticks.wav", kRate, samples);
    std::size_t frames = 0;
    bool same = true;
    // An empty format asks for the file's own layout. This file is mono, so each float is one
    // frame, and s*32768 rounded must give back the written sample exactly.
    ASSERT_TRUE(decodeAudioFile(folder / "ticks.wav", {}, [&](std::span<const float> block) {
        for (float s : block) {
            same = same && frames < samples.size() && std::lrint(s * 32768) == samples[frames];
            ++frames;
        }
    }));
    EXPECT_EQ(frames, samples.size()) << "mono, at the file's own rate";
    EXPECT_TRUE(same) << "the samples as written";
}

TEST(AudioDecoder, AFileThatIsNoSongIsRefusedWithAReason)
{
    test::TempFolder folder;
    struct Row
    {
        const char *name;
        const char *file;
        const char *content; // nullptr: not made
    };
    // A null content means the file is never made; each row must fail to open, give a reason, stay
    // closed and read nothing.
    const Row rows[] = {
        {"lyrics named as a song", "lyrics.mp3", "[00:01.00]la la\n"},
        {"empty", "empty.ogg", ""},
        {"missing", "gone.flac", nullptr},
        {"cut off in its header", "cut.wav", "RIFF$"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.content)
            std::ofstream(folder / row.file, std::ios::binary) << row.content;
        AudioDecoder decoder;
        EXPECT_FALSE(decoder.open(folder / row.file));
        EXPECT_FALSE(decoder.error().empty());
        EXPECT_FALSE(decoder.isOpen());
        float sink[16];
        EXPECT_EQ(decoder.read(sink, 8), 0u);
    }
}

// A song cut off partway (a download that broke off) plays as far as it goes.
TEST(AudioDecoder, ASongCutShortPlaysToWhereItEnds)
{
    test::TempFolder folder;
    test::writePcmWav(folder / "whole.wav", kRate, tickTrack());
    const std::string bytes = test::readFile(folder / "whole.wav");
    // Keeps the 44-byte header plus 88200 bytes, one second of mono 16-bit samples. The decoder
    // must open the file and yield exactly kRate frames.
    test::writeFile(folder / "cut.wav", std::string_view(bytes).substr(0, 44 + kRate * 2));
    AudioDecoder decoder;
    ASSERT_TRUE(decoder.open(folder / "cut.wav")) << decoder.error();
    std::size_t frames = 0;
    while (const std::size_t got = readFrames(decoder, 4096).size() / 2)
        frames += got;
    EXPECT_EQ(frames, static_cast<std::size_t>(kRate));
}

} // namespace
} // namespace versanto
