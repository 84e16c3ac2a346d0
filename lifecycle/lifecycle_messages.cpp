// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/lifecycle_messages.h"

#include "core/path_text.h"
#include "core/text_codec.h"

namespace versanto::lifecycle_messages {

// Gives the English source text for the error's cause, which fileErrorText then localizes; the
// system's message is passed through as it comes. It is empty for a system error that carries no
// error code and for any cause outside the switch, so the caller adds no second line.
std::u16string fileErrorReason(const FileError &error)
{
    switch (error.cause) {
    case FileError::Cause::System:
        // The system's own words: not found, permission denied, is a directory...
        if (error.reason)
            return fromUtf8(error.reason.message());
        return {};
    case FileError::Cause::NotRegularFile:
        return VERSANTO_UI_TEXT("Prompt",
                                "The file is not a regular file but a pipe, a device or a socket.");
    case FileError::Cause::TooLarge:
        return VERSANTO_UI_TEXT("Prompt", "The file is too large for a lyrics file (over 256 MB).");
    case FileError::Cause::BinaryData:
        return VERSANTO_UI_TEXT("Prompt", "The file holds binary data, not text.");
    case FileError::Cause::NulCharacter:
        return VERSANTO_UI_TEXT(
            "Prompt", "The text holds a NUL character (U+0000), which the editor cannot keep.");
    case FileError::Cause::PartialCharacter:
        return VERSANTO_UI_TEXT("Prompt", "The text ends in the middle of a character.");
    case FileError::Cause::InvalidCharacter:
        return VERSANTO_UI_TEXT(
            "Prompt", "The text holds an unpaired surrogate or another code that is no character.");
    case FileError::Cause::TooLong:
        return VERSANTO_UI_TEXT("Prompt", "The text is too long for the editor.");
    case FileError::Cause::NotInEncoding:
        return VERSANTO_UI_TEXT("Prompt", "The file's bytes are not text in the chosen encoding.");
    case FileError::Cause::NoMemory:
        return VERSANTO_UI_TEXT("Prompt", "Not enough memory.");
    }
    return {};
}

std::u16string fileErrorText(const FileError &error, const Prompt &language)
{
    // Each kind picks a pattern with one placeholder, %1, which takes the file's path.
    std::u16string_view pattern;
    switch (error.kind) {
    case FileError::Kind::Open:
        pattern = VERSANTO_UI_TEXT("Prompt", "Unable to open LRC file \"%1\"");
        break;
    case FileError::Kind::OpenMp3:
        pattern = VERSANTO_UI_TEXT("Prompt", "Unable to open MP3 file \"%1\"");
        break;
    case FileError::Kind::Save:
        pattern =
            VERSANTO_UI_TEXT("Prompt", "Unable to save \"%1\". (Maybe it's a read-only file.)");
        break;
    }
    // The pattern is looked up in the user's language before the path is filled in, so the lookup
    // sees the marked source text and never one with a path in it.
    std::u16string text = fillIn(language.localized(pattern), pathText(error.file));
    // A reason is appended only when there is one; a system error without a code stays a single
    // line.
    if (const std::u16string reason = fileErrorReason(error); !reason.empty()) {
        // The system's own words come as they are; the program's own reasons are its texts.
        const bool own = error.cause != FileError::Cause::System;
        text.append(u"\n").append(own ? language.localized(reason) : reason);
    }
    return text;
}

std::u16string restoreBackupQuestion(const std::filesystem::path &file, const Prompt &language)
{
    return fillIn(
        language.localized(VERSANTO_UI_TEXT(
            "Prompt", "A backup of \"%1\" from an interrupted save was found. Restore it?")),
        pathText(file));
}

std::u16string changedOnDiskQuestion(const std::filesystem::path &file, const Prompt &language)
{
    return fillIn(language.localized(VERSANTO_UI_TEXT(
                      "Prompt", "The file \"%1\" was changed by another program. Reload it and "
                                "lose your changes, or keep yours?")),
                  pathText(file));
}

std::u16string encodingQuestion(std::u16string_view encoding, std::u16string_view characters,
                                const Prompt &language)
{
    // The characters are joined with commas. Example: the units A, 0xD834, 0xDD1E, B give A, then
    // the pair, then B, with a comma before the high half at index 1 and none before the low half
    // 0xDD1E at index 2.
    std::u16string listed;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // A character outside the BMP is two code units: no comma between its halves.
        const bool lowHalf = characters[i] >= 0xDC00 && characters[i] <= 0xDFFF;
        if (i > 0 && !lowHalf)
            listed.append(u", ");
        listed.push_back(characters[i]);
    }
    // The encoding's name goes in as given; only the pattern is localized.
    return fillIn(language.localized(VERSANTO_UI_TEXT(
                      "Prompt", "%1 cannot hold some characters (%2). Save as UTF-8 instead?")),
                  encoding, listed);
}

std::u16string readOnlyFolderText(const std::filesystem::path &folder, const Prompt &language)
{
    return fillIn(language.localized(VERSANTO_UI_TEXT("Prompt", "The folder %1 is read-only.")),
                  pathText(folder));
}

std::u16string lrcNameQuestion(const std::filesystem::path &file, const std::filesystem::path &lrc,
                               const Prompt &language)
{
    // Only the last component of each path is shown: the .lrc file lies beside the other one, so
    // their names alone tell the two apart.
    return fillIn(language.localized(VERSANTO_UI_TEXT(
                      "Prompt", "\"%1\" now holds LRC text. Save it as \"%2\" beside it?")),
                  pathText(file.filename()), pathText(lrc.filename()));
}

} // namespace versanto::lifecycle_messages
