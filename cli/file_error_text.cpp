// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/file_error_text.h"

#include <ostream>
#include <string>

namespace versanto::cli {
namespace {

// The path's bytes as given: the tool prints what the user typed.
std::string pathText(const std::filesystem::path &path)
{
    return path.string();
}

// System returns nullptr, so the caller prints the error code's own message instead. The return
// after the switch covers a value outside the listed causes.
const char *causeText(FileError::Cause cause)
{
    switch (cause) {
    case FileError::Cause::System:
        return nullptr;
    case FileError::Cause::NotRegularFile:
        return "The file is not a regular file but a pipe, a device or a socket.";
    case FileError::Cause::TooLarge:
        return "The file is too large for a lyrics file (over 256 MB).";
    case FileError::Cause::BinaryData:
        return "The file holds binary data, not text.";
    case FileError::Cause::NulCharacter:
        return "The text holds a NUL character (U+0000), which the editor cannot keep.";
    case FileError::Cause::PartialCharacter:
        return "The text ends in the middle of a character.";
    case FileError::Cause::InvalidCharacter:
        return "The text holds an unpaired surrogate or another code that is no character.";
    case FileError::Cause::TooLong:
        return "The text is too long for the editor.";
    case FileError::Cause::NotInEncoding:
        return "The file's bytes are not text in the chosen encoding.";
    case FileError::Cause::NoMemory:
        return "Not enough memory.";
    }
    return nullptr;
}

} // namespace

// Writes one line chosen by the kind of failure, then one line for the cause. The cause line is
// omitted when the cause is System and the error code holds no error.
void printFileError(std::ostream &err, const FileError &error)
{
    switch (error.kind) {
    case FileError::Kind::Open:
        err << "Unable to open LRC file \"" << pathText(error.file) << "\"\n";
        break;
    case FileError::Kind::OpenMp3:
        err << "Unable to open MP3 file \"" << pathText(error.file) << "\"\n";
        break;
    case FileError::Kind::Save:
        err << "Unable to save \"" << pathText(error.file)
            << "\". (Maybe it's a read-only file.)\n";
        break;
    }
    if (const char *cause = causeText(error.cause))
        err << cause << '\n';
    else if (error.reason)
        err << error.reason.message() << '\n';
    // The lines reach err at once instead of waiting in the stream's buffer.
    err.flush();
}

} // namespace versanto::cli
