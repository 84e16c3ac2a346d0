// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/cli_options.h"

#include <filesystem>
#include <iosfwd>
#include <vector>

namespace versanto::cli {

// The subcommands on lyrics inside songs: embed and extract.
std::vector<Subcommand> songSubcommands();

// Whether `info` takes FILE as a song rather than as lyrics: by its extension.
bool isSongOperand(const std::filesystem::path &file);

// `info` on a song: where its lyrics come from, its title, artist, album and length, as one
// JSON object.
int runSongInfo(const CommandLine &commandLine, std::ostream &out, std::ostream &err);

} // namespace versanto::cli
