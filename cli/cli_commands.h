// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/cli_options.h"
#include "core/document.h"

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace versanto::cli {

// The subcommands of versanto-cli, in the order the usage text lists them.
std::span<const Subcommand> subcommands();

// Runs the tool on the arguments after the program name; returns the exit status.
int runCli(std::span<const std::string_view> arguments, std::ostream &out, std::ostream &err);

// The document's song information as one JSON object (UTF-8), as `info` prints it.
std::string infoJson(const Document &document);

// A JSON string literal, quotes included, of UTF-8 text.
std::string jsonString(std::string_view utf8);

} // namespace versanto::cli
