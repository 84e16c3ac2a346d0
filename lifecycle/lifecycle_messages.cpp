#include "lifecycle/lifecycle_messages.h"

#include "core/path_text.h"
#include "core/text_codec.h"

namespace versanto::lifecycle_messages {

std::u16string fileErrorReason(const FileError &error)
{
    switch (error.cause) {
    case FileError::Cause::System:
        // The system's own words: not found, permission denied, is a directory...
        if (error.reason)
            return fromUtf8(error.reason.message());
        return {};
    case FileError::Cause::NotRegularFile:
        return u"The file is not a regular file but a pipe, a device or a socket.";
    case FileError::Cause::TooLarge:
        return u"The file is too large for a lyrics file (over 256 MB).";
    case FileError::Cause::BinaryData:
        return u"The file holds binary data, not text.";
    case FileError::Cause::NulCharacter:
        return u"The text holds a NUL character (U+0000), which the editor cannot keep.";
    case FileError::Cause::PartialCharacter:
        return u"The text ends in the middle of a character.";
    case FileError::Cause::InvalidCharacter:
        return u"The text holds an unpaired surrogate or another code that is no character.";
    case FileError::Cause::TooLong:
        return u"The text is too long for the editor.";
    case FileError::Cause::NotInEncoding:
        return u"The file's bytes are not text in the chosen encoding.";
    case FileError::Cause::NoMemory:
        return u"Not enough memory.";
    }
    return {};
}

std::u16string fileErrorText(const FileError &error)
{
    std::u16string text;
    switch (error.kind) {
    case FileError::Kind::Open:
        text = u"Unable to open LRC file \"" + pathText(error.file) + u"\"";
        break;
    case FileError::Kind::OpenMp3:
        text = u"Unable to open MP3 file \"" + pathText(error.file) + u"\"";
        break;
    case FileError::Kind::Save:
        text = u"Unable to save \"" + pathText(error.file) + u"\". (Maybe it's a read-only file.)";
        break;
    }
    if (const std::u16string reason = fileErrorReason(error); !reason.empty())
        text.append(u"\n").append(reason);
    return text;
}

std::u16string restoreBackupQuestion(const std::filesystem::path &file)
{
    return u"A backup of \"" + pathText(file) +
           u"\" from an interrupted save was found. Restore it?";
}

std::u16string changedOnDiskQuestion(const std::filesystem::path &file)
{
    return u"The file \"" + pathText(file) +
           u"\" was changed by another program. Reload it and lose your changes, or keep yours?";
}

std::u16string encodingQuestion(std::u16string_view encoding, std::u16string_view characters)
{
    std::u16string listed;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // A character outside the BMP is two code units: no comma between its halves.
        const bool lowHalf = characters[i] >= 0xDC00 && characters[i] <= 0xDFFF;
        if (i > 0 && !lowHalf)
            listed.append(u", ");
        listed.push_back(characters[i]);
    }
    return std::u16string(encoding) + u" cannot hold some characters (" + listed +
           u"). Save as UTF-8 instead?";
}

std::u16string readOnlyFolderText(const std::filesystem::path &folder)
{
    return u"The folder " + pathText(folder) + u" is read-only.";
}

std::u16string lrcNameQuestion(const std::filesystem::path &file, const std::filesystem::path &lrc)
{
    return u"\"" + pathText(file.filename()) + u"\" now holds LRC text. Save it as \"" +
           pathText(lrc.filename()) + u"\" beside it?";
}

} // namespace versanto::lifecycle_messages
