// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/audio_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>
#include <vector>

namespace versanto {

namespace {

// Human-readable text for an FFmpeg error code, as written into a fixed buffer of the library's
// maximum message size.
std::string errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

std::string tagOf(AVDictionary *first, AVDictionary *second, const char *key)
{
    // The first non-empty value wins, so file-level tags take precedence over stream-level ones.
    for (AVDictionary *dictionary : {first, second}) {
        if (const AVDictionaryEntry *entry = av_dict_get(dictionary, key, nullptr, 0);
            entry && entry->value && *entry->value)
            return entry->value;
    }
    return {};
}

} // namespace

// Owns every FFmpeg object of one open file together with the resampler state and the buffer of
// converted samples. Each pointer starts null, so a failure partway through open destroys the
// whole struct.
struct AudioDecoder::Ffmpeg
{
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    SwrContext *swr = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *frame = nullptr;
    AVStream *stream = nullptr;
    AudioFormat output;
    // What the resampler was made for; a stream may change format midway.
    int swrRate = 0;
    int swrSampleFormat = -1;
    AVChannelLayout swrLayout{};
    // Converted samples not yet read, from pendingAt on.
    std::vector<float> pending;
    std::size_t pendingAt = 0;
    bool inputEnded = false;
    bool ended = false;

    ~Ffmpeg()
    {
        swr_free(&swr);
        av_channel_layout_uninit(&swrLayout);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // Stream timestamp to output frames counted from the stream's start. With time_base 1/1000,
    // start 0 and timestamp 1500 at 48000 Hz, the result is 72000.
    std::int64_t toOutputFrames(std::int64_t timestamp) const
    {
        if (stream->start_time != AV_NOPTS_VALUE)
            timestamp -= stream->start_time;
        return av_rescale_q(timestamp, stream->time_base, AVRational{1, output.sampleRate});
    }

    bool prepareResampler(const AVFrame &from)
    {
        AVChannelLayout in{};
        // A layout with no order or no channels is replaced by the default layout for the larger
        // of the frame's and the codec's channel counts.
        if (from.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || from.ch_layout.nb_channels == 0)
            av_channel_layout_default(
                &in, std::max(from.ch_layout.nb_channels, codec->ch_layout.nb_channels));
        else
            av_channel_layout_copy(&in, &from.ch_layout);
        // The existing resampler is kept while rate, sample format and layout all match the frame.
        if (swr && swrRate == from.sample_rate && swrSampleFormat == from.format &&
            av_channel_layout_compare(&in, &swrLayout) == 0) {
            av_channel_layout_uninit(&in);
            return true;
        }
        swr_free(&swr);
        AVChannelLayout out{};
        av_channel_layout_default(&out, output.channels);
        const int made = swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_FLT, output.sampleRate, &in,
                                             static_cast<AVSampleFormat>(from.format),
                                             from.sample_rate, 0, nullptr);
        av_channel_layout_uninit(&out);
        av_channel_layout_uninit(&swrLayout);
        // The input layout's ownership passes to swrLayout, whose old contents were released just
        // above.
        swrLayout = in;
        swrRate = from.sample_rate;
        swrSampleFormat = from.format;
        // On false, convert drops this frame's samples.
        return made >= 0 && swr_init(swr) >= 0;
    }

    // Appends the frame's samples, converted, to what is pending; nullptr drains the resampler.
    void convert(const AVFrame *from)
    {
        if (from && !prepareResampler(*from))
            return;
        if (!swr)
            return;
        const int inFrames = from ? from->nb_samples : 0;
        // room is an upper bound. The buffer grows by room frames (e.g. 1152 stereo frames is 2304
        // floats), then shrinks to the frames actually produced. Output is interleaved float, so
        // there is a single plane.
        const int room = swr_get_out_samples(swr, inFrames);
        if (room <= 0)
            return;
        const std::size_t at = pending.size();
        pending.resize(at +
                       static_cast<std::size_t>(room) * static_cast<std::size_t>(output.channels));
        auto *out = reinterpret_cast<std::uint8_t *>(pending.data() + at);
        const int got = swr_convert(
            swr, &out, room,
            from ? const_cast<const std::uint8_t **>(from->extended_data) : nullptr, inFrames);
        // A negative result from swr_convert counts as zero frames.
        pending.resize(at + static_cast<std::size_t>(std::max(got, 0)) *
                                static_cast<std::size_t>(output.channels));
    }

    void dropPending()
    {
        pending.clear();
        pendingAt = 0;
    }

    std::size_t pendingFrames() const
    {
        // Whole interleaved frames remaining after pendingAt.
        return (pending.size() - pendingAt) / static_cast<std::size_t>(output.channels);
    }
};

AudioDecoder::AudioDecoder() = default;

AudioDecoder::~AudioDecoder() = default;

bool AudioDecoder::fail(const std::string &what, int code)
{
    // Dropping m_ff makes isOpen false. A negative code appends FFmpeg's text; zero leaves the
    // message alone.
    m_ff.reset();
    m_error = code < 0 ? what + ": " + errorText(code) : what;
    return false;
}

bool AudioDecoder::open(const std::filesystem::path &file, AudioFormat output)
{
    close();
    m_ff = std::make_unique<Ffmpeg>();
    Ffmpeg &ff = *m_ff;
    // FFmpeg takes file names in UTF-8 on every system.
    const std::u8string name = file.u8string();
    int code = avformat_open_input(&ff.format, reinterpret_cast<const char *>(name.c_str()),
                                   nullptr, nullptr);
    if (code < 0)
        return fail("Cannot open the file", code);
    if ((code = avformat_find_stream_info(ff.format, nullptr)) < 0)
        return fail("Cannot read the file's streams", code);
    const AVCodec *codec = nullptr;
    const int index = av_find_best_stream(ff.format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    // A negative index passes its own error code; a stream without a decoder passes 0.
    if (index < 0 || !codec)
        return fail("The file holds no audio that can be decoded", index < 0 ? index : 0);
    // Cover pictures and other streams are not read at all.
    for (unsigned i = 0; i < ff.format->nb_streams; ++i) {
        if (static_cast<int>(i) != index)
            ff.format->streams[i]->discard = AVDISCARD_ALL;
    }
    ff.stream = ff.format->streams[index];
    ff.codec = avcodec_alloc_context3(codec);
    ff.packet = av_packet_alloc();
    ff.frame = av_frame_alloc();
    if (!ff.codec || !ff.packet || !ff.frame)
        return fail("Out of memory", AVERROR(ENOMEM));
    // The comma expression sets pkt_timebase between copying the parameters and opening the codec;
    // it runs only if the copy succeeded.
    if ((code = avcodec_parameters_to_context(ff.codec, ff.stream->codecpar)) < 0 ||
        (ff.codec->pkt_timebase = ff.stream->time_base,
         code = avcodec_open2(ff.codec, codec, nullptr)) < 0)
        return fail("Cannot decode the file's audio", code);
    // A requested rate or channel count of zero or less keeps the source's own.
    ff.output.sampleRate = output.sampleRate > 0 ? output.sampleRate : ff.codec->sample_rate;
    ff.output.channels = output.channels > 0 ? output.channels : ff.codec->ch_layout.nb_channels;
    if (ff.output.sampleRate <= 0 || ff.output.channels <= 0)
        return fail("The file's audio has no sample rate or channels", 0);

    // Ogg and FLAC keep their tags on the stream, most other containers on the file.
    AVDictionary *fileTags = ff.format->metadata;
    AVDictionary *streamTags = ff.stream->metadata;
    m_tags.title = tagOf(fileTags, streamTags, "title");
    m_tags.artist = tagOf(fileTags, streamTags, "artist");
    if (m_tags.artist.empty())
        m_tags.artist = tagOf(fileTags, streamTags, "album_artist");
    m_tags.album = tagOf(fileTags, streamTags, "album");

    // A file that opens but yields no sound at all is no song.
    if (!decodeMore())
        return fail("The file holds no audio that can be decoded", 0);
    return true;
}

void AudioDecoder::close()
{
    m_ff.reset();
    m_tags = {};
    m_error.clear();
    m_position = 0;
    m_seekTarget = -1;
}

bool AudioDecoder::isOpen() const
{
    return m_ff != nullptr;
}

AudioFormat AudioDecoder::format() const
{
    return m_ff ? m_ff->output : AudioFormat{};
}

AudioFormat AudioDecoder::sourceFormat() const
{
    if (!m_ff)
        return {};
    // The decoder's own rate and channel count, before any resampling.
    return {m_ff->codec->sample_rate, m_ff->codec->ch_layout.nb_channels};
}

std::int64_t AudioDecoder::durationFrames() const
{
    if (!m_ff)
        return -1;
    const Ffmpeg &ff = *m_ff;
    // The stream's duration is preferred. The file's is in AV_TIME_BASE units (microseconds):
    // 180000000 at 44100 Hz gives 7938000 frames. -1 means unknown.
    if (ff.stream->duration != AV_NOPTS_VALUE && ff.stream->duration > 0)
        return av_rescale_q(ff.stream->duration, ff.stream->time_base,
                            AVRational{1, ff.output.sampleRate});
    if (ff.format->duration != AV_NOPTS_VALUE && ff.format->duration > 0)
        return av_rescale(ff.format->duration, ff.output.sampleRate, AV_TIME_BASE);
    return -1;
}

// Decodes until at least one new converted sample is pending or the stream ends, and returns
// whether pending grew.
bool AudioDecoder::decodeMore()
{
    Ffmpeg &ff = *m_ff;
    // Once everything has been read, the buffer is emptied so it does not grow without bound.
    if (ff.pendingAt == ff.pending.size())
        ff.dropPending();
    const std::size_t before = ff.pending.size();
    while (!ff.ended) {
        int code = avcodec_receive_frame(ff.codec, ff.frame);
        if (code == 0) {
            const std::int64_t timestamp = ff.frame->best_effort_timestamp;
            const std::size_t at = ff.pending.size();
            ff.convert(ff.frame);
            av_frame_unref(ff.frame);
            if (m_seekTarget >= 0) {
                // The key point lies before the target: what comes before the target goes.
                const std::int64_t start =
                    timestamp != AV_NOPTS_VALUE ? ff.toOutputFrames(timestamp) : m_seekTarget;
                const std::size_t got =
                    (ff.pending.size() - at) / static_cast<std::size_t>(ff.output.channels);
                // Example: target 48000, frame starting at 47000 with 1152 frames. 1000 are
                // dropped, 152 kept, and the target is cleared. A frame lying wholly before the
                // target is dropped whole and the target stays. A frame with no timestamp is taken
                // to start at the target, so nothing is dropped.
                const std::int64_t drop = std::clamp<std::int64_t>(m_seekTarget - start, 0,
                                                                   static_cast<std::int64_t>(got));
                ff.pending.erase(ff.pending.begin() + static_cast<std::ptrdiff_t>(at),
                                 ff.pending.begin() +
                                     static_cast<std::ptrdiff_t>(
                                         at + static_cast<std::size_t>(drop) *
                                                  static_cast<std::size_t>(ff.output.channels)));
                if (start + static_cast<std::int64_t>(got) > m_seekTarget)
                    m_seekTarget = -1;
            }
            // A frame whose samples were all dropped by the seek trimming does not count; decoding
            // goes on.
            if (ff.pending.size() > before)
                return true;
            continue;
        }
        // Any result but EAGAIN, end of stream included, ends decoding after draining the
        // resampler's buffered samples.
        if (code != AVERROR(EAGAIN)) {
            // The end, or a break in the file: what came before it plays.
            ff.convert(nullptr);
            ff.ended = true;
            break;
        }
        if (ff.inputEnded) {
            ff.ended = true;
            break;
        }
        code = av_read_frame(ff.format, ff.packet);
        if (code < 0) {
            // A null packet puts the decoder in draining mode; later passes of the loop receive
            // its last frames.
            avcodec_send_packet(ff.codec, nullptr);
            ff.inputEnded = true;
            continue;
        }
        // Packets of other streams are skipped, and a send error is ignored.
        if (ff.packet->stream_index == ff.stream->index)
            avcodec_send_packet(ff.codec, ff.packet); // a damaged packet is skipped
        av_packet_unref(ff.packet);
    }
    return ff.pending.size() > before;
}

bool AudioDecoder::seek(std::int64_t frame)
{
    if (!m_ff)
        return false;
    Ffmpeg &ff = *m_ff;
    // Negative frames clamp to 0. The frame is converted to a stream timestamp, and the seek lands
    // on a key point at or before it.
    frame = std::max<std::int64_t>(frame, 0);
    std::int64_t timestamp =
        av_rescale_q(frame, AVRational{1, ff.output.sampleRate}, ff.stream->time_base);
    if (ff.stream->start_time != AV_NOPTS_VALUE)
        timestamp += ff.stream->start_time;
    if (av_seek_frame(ff.format, ff.stream->index, timestamp, AVSEEK_FLAG_BACKWARD) < 0 &&
        avformat_seek_file(ff.format, ff.stream->index, INT64_MIN, timestamp, timestamp, 0) < 0)
        return false;
    // Decoder buffers, the resampler and pending samples all belong to the old position; the
    // resampler is rebuilt from the next frame.
    avcodec_flush_buffers(ff.codec);
    swr_free(&ff.swr);
    ff.dropPending();
    ff.inputEnded = false;
    ff.ended = false;
    // decodeMore discards everything decoded before this frame; m_position reports the target at
    // once.
    m_seekTarget = frame;
    m_position = frame;
    return true;
}

// out must hold frames × channels floats, interleaved. Fewer frames come back only when decoding
// has ended.
std::size_t AudioDecoder::read(float *out, std::size_t frames)
{
    if (!m_ff)
        return 0;
    Ffmpeg &ff = *m_ff;
    const auto channels = static_cast<std::size_t>(ff.output.channels);
    std::size_t done = 0;
    while (done < frames) {
        if (ff.pendingFrames() == 0 && !decodeMore())
            break;
        const std::size_t take = std::min(frames - done, ff.pendingFrames());
        std::memcpy(out + done * channels, ff.pending.data() + ff.pendingAt,
                    take * channels * sizeof(float));
        ff.pendingAt += take * channels;
        done += take;
    }
    // The position moves by the frames actually delivered.
    m_position += static_cast<std::int64_t>(done);
    return done;
}

bool decodeAudioFile(const std::filesystem::path &file, AudioFormat output,
                     const std::function<void(std::span<const float>)> &block, std::string *error)
{
    AudioDecoder decoder;
    if (!decoder.open(file, output)) {
        if (error)
            *error = decoder.error();
        return false;
    }
    const auto channels = static_cast<std::size_t>(decoder.format().channels);
    constexpr std::size_t kBlockFrames = 4096;
    std::vector<float> samples(kBlockFrames * channels);
    // Blocks hold up to 4096 frames, and the last may be shorter. The function returns true
    // whenever the file opened, however decoding ends.
    while (const std::size_t got = decoder.read(samples.data(), kBlockFrames))
        block(std::span<const float>(samples.data(), got * channels));
    return true;
}

} // namespace versanto
