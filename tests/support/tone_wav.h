#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace versanto::test {

// A mono 16-bit tone with RIFF INFO tags, which mpv passes on as MPRIS metadata.
inline void writeToneWav(const std::filesystem::path &path, const std::string &artist,
                         const std::string &title, int seconds)
{
    constexpr std::uint32_t kRate = 8000;
    auto le16 = [](std::string &out, std::uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    auto le32 = [&](std::string &out, std::uint32_t v) {
        le16(out, static_cast<std::uint16_t>(v & 0xffff));
        le16(out, static_cast<std::uint16_t>(v >> 16));
    };
    auto chunk = [&](const std::string &id, std::string body) {
        if (body.size() % 2)
            body += '\0';
        std::string out = id;
        le32(out, static_cast<std::uint32_t>(body.size()));
        return out + body;
    };
    std::string format;
    le16(format, 1);
    le16(format, 1);
    le32(format, kRate);
    le32(format, kRate * 2);
    le16(format, 2);
    le16(format, 16);
    const std::string info = "INFO" + chunk("INAM", title + '\0') + chunk("IART", artist + '\0');
    std::string samples;
    for (std::uint32_t i = 0; i < kRate * static_cast<std::uint32_t>(seconds); ++i)
        le16(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(
                          8000 * std::sin(2 * 3.14159265358979 * 440 * i / kRate))));
    const std::string body =
        "WAVE" + chunk("fmt ", format) + chunk("LIST", info) + chunk("data", samples);
    std::string file = "RIFF";
    le32(file, static_cast<std::uint32_t>(body.size()));
    std::ofstream(path, std::ios::binary) << file << body;
}

} // namespace versanto::test
