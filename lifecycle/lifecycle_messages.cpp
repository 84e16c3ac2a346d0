#include "lifecycle/lifecycle_messages.h"

#include "core/path_text.h"
#include "core/text_codec.h"

namespace versanto::lifecycle_messages {

std::u16string fileErrorReason(const FileError &error)
{
    switch (error.cause) {
    case FileError::Cause::System:
        // An open failure keeps the one line it always had; a save names the reason, since
        // "read-only" is only a guess.
        if (error.kind == FileError::Kind::Save && error.reason)
            return fromUtf8(error.reason.message());
        return {};
    case FileError::Cause::BinaryData:
        return u"The file holds binary data, not text.";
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
    std::u16string text =
        error.kind == FileError::Kind::Open
            ? u"Unable to open LRC file \"" + pathText(error.file) + u"\""
            : u"Unable to save \"" + pathText(error.file) + u"\". (Maybe it's a read-only file.)";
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

} // namespace versanto::lifecycle_messages
