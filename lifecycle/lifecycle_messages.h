// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/file_error.h"
#include "core/prompt.h"
#include "core/ui_text.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace versanto {

// Every text the File commands show, in one place. Plain strings, marked for the translators
// in the context "Prompt": the prompt that shows a text looks it up; a text with a file name
// is looked up through the prompt before the name goes in.
namespace lifecycle_messages {

inline constexpr std::u16string_view kNotificationCaption =
    VERSANTO_UI_TEXT("Prompt", "Notification");
inline constexpr std::u16string_view kConfirmationCaption =
    VERSANTO_UI_TEXT("Prompt", "Confirmation");

// "Unable to open LRC file "%1"", "Unable to open MP3 file "%1"" or "Unable to save "%1".
// (Maybe it's a read-only file.)" with the file's full path, then, on a second line, why: the
// system's reason (not found, permission denied...), or what made the file unfit (not a
// regular file, too large, binary data, broken UTF-16...).
std::u16string fileErrorText(const FileError &error, const Prompt &language);

// "A backup of "%1" from an interrupted save was found. Restore it?" with the file's full path.
std::u16string restoreBackupQuestion(const std::filesystem::path &file, const Prompt &language);

// The second line of fileErrorText, in English; empty when there is nothing to add.
std::u16string fileErrorReason(const FileError &error);

// "The file "%1" was changed by another program. Reload it and lose your changes, or keep
// yours?" with the file's full path, and its two answers.
std::u16string changedOnDiskQuestion(const std::filesystem::path &file, const Prompt &language);
inline constexpr std::u16string_view kReloadButton = VERSANTO_UI_TEXT("Prompt", "Reload");
inline constexpr std::u16string_view kKeepMineButton = VERSANTO_UI_TEXT("Prompt", "Keep mine");

// "Big5 cannot hold some characters (专). Save as UTF-8 instead?" with the encoding's name and
// the characters (up to three, separated by commas), and its two answers.
std::u16string encodingQuestion(std::u16string_view encoding, std::u16string_view characters,
                                const Prompt &language);
inline constexpr std::u16string_view kSaveAsUtf8Button =
    VERSANTO_UI_TEXT("Prompt", "Save as UTF-8");
inline constexpr std::u16string_view kCancelButton = VERSANTO_UI_TEXT("Prompt", "Cancel");

// "The folder /home/me/lyrics is read-only." with the folder's full path, and the answer that
// saves elsewhere.
std::u16string readOnlyFolderText(const std::filesystem::path &folder, const Prompt &language);
inline constexpr std::u16string_view kSaveAsButton = VERSANTO_UI_TEXT("Prompt", "Save As...");

// ""song.txt" now holds LRC text. Save it as "song.lrc" beside it?" with the two file names,
// and its two answers.
std::u16string lrcNameQuestion(const std::filesystem::path &file, const std::filesystem::path &lrc,
                               const Prompt &language);
inline constexpr std::u16string_view kSaveAsLrcButton = VERSANTO_UI_TEXT("Prompt", "Save as .lrc");
inline constexpr std::u16string_view kKeepNameButton = VERSANTO_UI_TEXT("Prompt", "Keep the name");

} // namespace lifecycle_messages
} // namespace versanto
