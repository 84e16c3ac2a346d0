// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace versanto::songtags {

// A fingerprint of a song's audio that a change of its tags leaves alone; nothing when the
// audio cannot be read. Two fingerprints of the same kind are compared for equality only.
using AudioChecksum = std::function<std::optional<std::string>(const std::filesystem::path &)>;

// SHA-256 over the first audio stream's codec setup and packets as FFmpeg's demuxer splits
// them: the coded audio itself, so equal sums mean every frame decodes the same.
std::optional<std::string> audioPacketChecksum(const std::filesystem::path &song);

} // namespace versanto::songtags
