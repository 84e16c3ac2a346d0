// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document.h"

#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace versanto::cli {

// The command line once read: options before the subcommand give the defaults of the
// document; the subcommand takes its operands and its own options.
struct CommandLine
{
    enum class Action
    {
        Run,
        Help,
        Version,
        UsageError
    };
    Action action = Action::UsageError;
    std::string error; // what was wrong, for UsageError
    DocumentDefaults defaults;
    std::optional<TextEncoding> encoding;     // --encoding: read files without BOM in it
    std::optional<TextEncoding> saveEncoding; // --save-encoding: save in it
    std::size_t subcommand = 0;               // index into the subcommand table
    std::vector<std::string> operands;
    // The subcommand's own options, by name with the dashes; a repeated one keeps its last value.
    std::map<std::string, std::string, std::less<>> options;
};

// An option of a subcommand, written after the subcommand's name: "--start FILE".
struct SubcommandOption
{
    std::string_view name;      // "--start"
    std::string_view valueName; // "FILE"; empty for an option without a value
};

using SubcommandRun = int (*)(const CommandLine &, std::ostream &out, std::ostream &err);

// One row of the tool's subcommand table.
struct Subcommand
{
    std::string_view name;
    std::vector<std::string_view> operands; // their names for the usage text
    std::vector<SubcommandOption> options;
    std::string_view summary;
    SubcommandRun run = nullptr;
    std::size_t optionalOperands = 0; // how many of the last operands may be left out
    // An option of `options` that stands for all the operands: given, the subcommand takes none.
    std::string_view insteadOfOperands = {};
};

// Reads the arguments after the program name. Options before the subcommand: --artist,
// --album, --editor, --language, --encoding, --save-encoding (value as the next argument or
// after "="), --help, --version. An unknown encoding name is wrong usage.
// Values are UTF-8. After the subcommand, an argument starting with "--" must be one of its
// own options (or --help).
CommandLine parseCommandLine(std::span<const std::string_view> arguments,
                             std::span<const Subcommand> subcommands);

// A language index from decimal digits only (leading zeros allowed), within 0..143.
std::optional<int> parseLanguageIndex(std::string_view text);

std::string usageText(std::span<const Subcommand> subcommands);

} // namespace versanto::cli
