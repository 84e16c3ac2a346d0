#pragma once

#include "core/file_error.h"

#include <iosfwd>

namespace versanto::cli {

// Writes what went wrong with a file to `err` (stderr), in the editor's words: "Unable to
// open LRC file "%s"" or "Unable to save "%s". (Maybe it's a read-only file.)", then on a
// line of its own why, where there is more to say (the system's reason for a failed save,
// binary data in a file to open...).
void printFileError(std::ostream &err, const FileError &error);

} // namespace versanto::cli
