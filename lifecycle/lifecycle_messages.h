#pragma once

#include "core/file_error.h"

#include <filesystem>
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

// "A backup of "%1" from an interrupted save was found. Restore it?" with the file's full path.
std::u16string restoreBackupQuestion(const std::filesystem::path &file);

// The second line of fileErrorText; empty when there is nothing to add.
std::u16string fileErrorReason(const FileError &error);

// "The file "%s" was changed by another program. Reload it and lose your changes, or keep
// yours?" with the file's full path, and its two answers.
std::u16string changedOnDiskQuestion(const std::filesystem::path &file);
inline constexpr std::u16string_view kReloadButton = u"Reload";
inline constexpr std::u16string_view kKeepMineButton = u"Keep mine";

// "Big5 cannot hold some characters (专). Save as UTF-8 instead?" with the encoding's name and
// the characters (up to three, separated by commas), and its two answers.
std::u16string encodingQuestion(std::u16string_view encoding, std::u16string_view characters);
inline constexpr std::u16string_view kSaveAsUtf8Button = u"Save as UTF-8";
inline constexpr std::u16string_view kCancelButton = u"Cancel";

// "The folder /home/me/lyrics is read-only." with the folder's full path, and the answer that
// saves elsewhere.
std::u16string readOnlyFolderText(const std::filesystem::path &folder);
inline constexpr std::u16string_view kSaveAsButton = u"Save As...";

// ""song.txt" now holds LRC text. Save it as "song.lrc" beside it?" with the two file names,
// and its two answers.
std::u16string lrcNameQuestion(const std::filesystem::path &file, const std::filesystem::path &lrc);
inline constexpr std::u16string_view kSaveAsLrcButton = u"Save as .lrc";
inline constexpr std::u16string_view kKeepNameButton = u"Keep the name";

} // namespace lifecycle_messages
} // namespace versanto
