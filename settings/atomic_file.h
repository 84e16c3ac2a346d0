#pragma once

#include <filesystem>
#include <string_view>

namespace versanto {

// Replaces `target` with `bytes` so that a reader sees either the old file or the whole new
// one: the bytes go to a temporary file in the same folder, are flushed to disk and renamed
// over the target. The new file gets exactly `mode`, whatever the old one had and whatever the
// umask says. A symbolic link is followed, so the link stays and its target is replaced.
// Throws std::system_error naming the file when any step fails; the target is then unchanged
// and no temporary file is left behind.
void replaceFileAtomically(const std::filesystem::path &target, std::string_view bytes,
                           std::filesystem::perms mode);

} // namespace versanto
