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

const char *causeText(FileError::Cause cause)
{
    switch (cause) {
    case FileError::Cause::System:
        return nullptr;
    case FileError::Cause::BinaryData:
        return "The file holds binary data, not text.";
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

void printFileError(std::ostream &err, const FileError &error)
{
    if (error.kind == FileError::Kind::Open)
        err << "Unable to open LRC file \"" << pathText(error.file) << "\"\n";
    else
        err << "Unable to save \"" << pathText(error.file)
            << "\". (Maybe it's a read-only file.)\n";
    if (const char *cause = causeText(error.cause))
        err << cause << '\n';
    else if (error.kind == FileError::Kind::Save && error.reason)
        err << error.reason.message() << '\n';
    err.flush();
}

} // namespace versanto::cli
