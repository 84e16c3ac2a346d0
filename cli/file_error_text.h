// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/file_error.h"

#include <iosfwd>

namespace versanto::cli {

// Writes what went wrong with a file to `err` (stderr), in the editor's words: "Unable to
// open LRC file "%s"", "Unable to open MP3 file "%s"" or "Unable to save "%s". (Maybe it's a
// read-only file.)", then on a line of its own why (the system's reason, a file that is not
// a regular one or too large, binary data...).
void printFileError(std::ostream &err, const FileError &error);

} // namespace versanto::cli
