// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace versanto::test {

// A plain 16-bit mono WAV file of the given samples.
inline void writePcmWav(const std::filesystem::path &path, std::uint32_t rate,
                        const std::vector<std::int16_t> &samples)
{
    // Appends v as `bytes` bytes, lowest first, which is the little-endian order RIFF uses.
    auto le = [](std::string &out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    // Two bytes per 16-bit sample, so 1000 samples give 2000 data bytes.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string head = "RIFF";
    // The RIFF size counts everything after this field: 4 for "WAVE", 24 for the fmt chunk and 8
    // for the data header make 36, plus the data.
    le(head, 36 + dataBytes, 4);
    head += "WAVEfmt ";
    // fmt chunk: size 16, format 1 (PCM), one channel, the rate, a byte rate of rate×2, block
    // align 2 and 16 bits per sample.
    le(head, 16, 4);
    le(head, 1, 2);
    le(head, 1, 2);
    le(head, rate, 4);
    le(head, rate * 2, 4);
    le(head, 2, 2);
    le(head, 16, 2);
    head += "data";
    le(head, dataBytes, 4);
    std::ofstream out(path, std::ios::binary);
    out << head;
    for (std::int16_t s : samples) {
        // The unsigned cast makes u >> 8 give only the high byte; -2 is 0xFFFE and is written as
        // FE, then FF.
        const auto u = static_cast<std::uint16_t>(s);
        out.put(static_cast<char>(u & 0xff)).put(static_cast<char>(u >> 8));
    }
}

} // namespace versanto::test
