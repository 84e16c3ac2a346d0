// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace versanto::test {

// A mono 16-bit tone with RIFF INFO tags, which mpv passes on as MPRIS metadata. The tone is
// 440 Hz, or in second n of the song the nth of `steps` (the last one held to the end), so that
// what is heard tells where in the song it is.
inline void writeToneWav(const std::filesystem::path &path, const std::string &artist,
                         const std::string &title, int seconds,
                         const std::vector<double> &steps = {})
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
    double phase = 0;
    for (std::uint32_t i = 0; i < kRate * static_cast<std::uint32_t>(seconds); ++i) {
        const std::size_t second = i / kRate;
        const double hz = steps.empty() ? 440 : steps[std::min(second, steps.size() - 1)];
        le16(samples,
             static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(phase))));
        phase = std::fmod(phase + 2 * 3.14159265358979 * hz / kRate, 2 * 3.14159265358979);
    }
    const std::string body =
        "WAVE" + chunk("fmt ", format) + chunk("LIST", info) + chunk("data", samples);
    std::string file = "RIFF";
    le32(file, static_cast<std::uint32_t>(body.size()));
    std::ofstream(path, std::ios::binary) << file << body;
}

} // namespace versanto::test
