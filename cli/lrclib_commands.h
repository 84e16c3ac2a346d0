// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/cli_options.h"
#include "online/song_information.h"

#include <span>

namespace versanto::cli {

// lrclib-get and lrclib-publish: the online lyrics database from the command line.
std::span<const Subcommand> lrclibSubcommands();

// How lrclib-publish reads a SONG argument. Without one set, naming a song is an error.
void setSongInformationReader(SongInformationReader reader);

} // namespace versanto::cli
