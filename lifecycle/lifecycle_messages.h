#pragma once

#include "core/file_error.h"

#include <string>
#include <string_view>

namespace versanto {

// Every text the File commands show, in one place, so that the window can later put each
// through its translations. Plain strings: the lifecycle knows no toolkit.
namespace lifecycle_messages {

inline constexpr std::u16string_view kNotificationCaption = u"Notification";

// "Unable to open LRC file "%s"", "Unable to open MP3 file "%s"" or "Unable to save "%s".
// (Maybe it's a read-only file.)" with the file's full path, then, on a second line, why: the
// system's reason (not found, permission denied...), or what made the file unfit (not a
// regular file, too large, binary data, broken UTF-16...).
std::u16string fileErrorText(const FileError &error);

// The second line of fileErrorText; empty when there is nothing to add.
std::u16string fileErrorReason(const FileError &error);

} // namespace lifecycle_messages
} // namespace versanto
