// SPDX-License-Identifier: GPL-3.0-or-later
// Every input the LRC fuzzer ever failed on, run through the fuzzer's own check in the ordinary
// test build: a fault that comes back is caught here without a fuzzing run. The check aborts
// with its reason on stderr, which ctest shows.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

std::vector<std::filesystem::path> regressions()
{
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(VERSANTO_LRC_REGRESSIONS))
        files.push_back(entry.path());
    return files;
}

TEST(LrcFuzzerRegressions, EveryInputOnceFailedOnPassesTheCheck)
{
    const std::vector<std::filesystem::path> files = regressions();
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path &file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()),
                                         bytes.size()),
                  0);
    }
}

} // namespace
