// SPDX-License-Identifier: GPL-3.0-or-later
#include "songtags/audio_checksum.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
#include <libavutil/hash.h>
#include <libavutil/log.h>
}

#include <array>
#include <cstdint>
#include <memory>

namespace versanto::songtags {
namespace {

// These are deleters for the unique_ptrs below. Each FFmpeg free call takes a pointer to the
// pointer, so it works on the deleter's own copy of it.
struct FormatCloser
{
    void operator()(AVFormatContext *format) const { avformat_close_input(&format); }
};
struct PacketFree
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct HashFree
{
    void operator()(AVHashContext *hash) const { av_hash_freep(&hash); }
};

// Sizes go into the sum too, so that the same bytes split differently do not pass.
void hashSize(AVHashContext *hash, std::uint64_t size)
{
    // The size is written as eight little-endian bytes. For example, 300 (0x12C) gives 2C 01 00 00
    // 00 00 00 00, so every size takes the same width in the sum.
    std::array<std::uint8_t, 8> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(size >> (8 * i));
    av_hash_update(hash, bytes.data(), bytes.size());
}

} // namespace

std::optional<std::string> audioPacketChecksum(const std::filesystem::path &song)
{
    // FFmpeg's notes about a file's tags ("Discarding ID3 tags...") are no news to the tag
    // writer that asks, and nobody else has set a level when it still stands at the default.
    static const bool quieted = [] {
        if (av_log_get_level() == AV_LOG_INFO)
            av_log_set_level(AV_LOG_ERROR);
        return true;
    }();
    (void)quieted;
    AVFormatContext *opened = nullptr;
    // Until this call succeeds, nothing is owned. After it, the unique_ptr below closes the input
    // on every return path.
    if (avformat_open_input(&opened, reinterpret_cast<const char *>(song.u8string().c_str()),
                            nullptr, nullptr) < 0)
        return std::nullopt;
    const std::unique_ptr<AVFormatContext, FormatCloser> format(opened);
    if (avformat_find_stream_info(format.get(), nullptr) < 0)
        return std::nullopt;
    // This is FFmpeg's pick among the audio streams. A file with no audio stream gives nothing.
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream < 0)
        return std::nullopt;

    AVHashContext *made = nullptr;
    if (av_hash_alloc(&made, "SHA256") < 0)
        return std::nullopt;
    const std::unique_ptr<AVHashContext, HashFree> hash(made);
    av_hash_init(hash.get());
    const AVCodecParameters *codec = format->streams[stream]->codecpar;
    // The codec and its setup bytes go in before any packet. The same packets under another codec
    // or setup then give another sum.
    hashSize(hash.get(), static_cast<std::uint64_t>(codec->codec_id));
    hashSize(hash.get(), static_cast<std::uint64_t>(codec->extradata_size));
    if (codec->extradata_size > 0)
        av_hash_update(hash.get(), codec->extradata, static_cast<size_t>(codec->extradata_size));

    const std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    if (!packet)
        return std::nullopt;
    std::uint64_t packets = 0;
    int result = 0;
    // Packets of every stream are read, and only those of the chosen stream are summed. Each
    // packet's size precedes its bytes.
    while ((result = av_read_frame(format.get(), packet.get())) >= 0) {
        if (packet->stream_index == stream) {
            hashSize(hash.get(), static_cast<std::uint64_t>(packet->size));
            av_hash_update(hash.get(), packet->data, static_cast<size_t>(packet->size));
            ++packets;
        }
        // Every packet is unreferenced, summed or not, so the one packet can be reused for the
        // next read.
        av_packet_unref(packet.get());
    }
    // A read error before the end, or a stream without packets, gives nothing rather than a sum
    // over part of the audio.
    if (result != AVERROR_EOF || packets == 0)
        return std::nullopt;
    // The packet count closes the sum.
    hashSize(hash.get(), packets);
    // The buffer holds two hex digits per byte of the largest hash, plus the terminator. SHA-256
    // fills 64 of them.
    std::array<std::uint8_t, 2 * AV_HASH_MAX_SIZE + 1> hex{};
    av_hash_final_hex(hash.get(), hex.data(), static_cast<int>(hex.size()));
    return std::string(reinterpret_cast<const char *>(hex.data()));
}

} // namespace versanto::songtags
