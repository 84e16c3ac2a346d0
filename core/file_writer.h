#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

namespace versanto {

// Replaces the whole content of `target` with `bytes` without ever leaving it half written:
// the bytes go to a temporary file in the same folder, which is renamed over the target and
// keeps its permission bits (and its owner, where that may be set). A target that belongs to
// someone else, or has further hard links, is written in place instead, over its old bytes
// and only then cut to length. A symbolic link is followed, so the link stays.
// Fails, leaving the target as it was, when the folder cannot be written, when the target
// cannot be written, and when its permission bits grant nobody write access (also for root).
// Returns the error, or an empty code on success.
std::error_code writeFileAtomically(const std::filesystem::path &target, std::string_view bytes);
// The same for the bytes of the parts one after the other.
std::error_code writeFileAtomically(const std::filesystem::path &target,
                                    std::span<const std::string_view> parts);

} // namespace versanto
