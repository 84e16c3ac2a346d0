// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_options.h"

#include "core/encoding_table.h"
#include "core/language_table.h"
#include "core/text_codec.h"

#include <algorithm>

namespace versanto::cli {
namespace {

// An argument cut at its first "=". An absent inlineValue means there was no "=" at all, which
// differs from "--album=", whose value is present but empty.
struct SplitOption
{
    std::string_view name;
    std::optional<std::string_view> inlineValue; // after "="
};

// Only the first "=" splits, so "--artist=a=b" gives the name "--artist" and the value "a=b".
SplitOption splitOption(std::string_view argument)
{
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos)
        return {argument, std::nullopt};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// Returns a CommandLine that carries only the action and the message. Everything parsed before the
// error is dropped.
CommandLine usageError(std::string message)
{
    CommandLine commandLine;
    commandLine.action = CommandLine::Action::UsageError;
    commandLine.error = std::move(message);
    return commandLine;
}

// Lists the encoding names in table order with ", " between them, for the unknown-encoding
// message. The first name gets no separator because the string is still empty at that point.
std::string encodingNames()
{
    std::string names;
    for (const EncodingInfo &info : encodingTable()) {
        names += names.empty() ? "" : ", ";
        names += info.name;
    }
    return names;
}

// Help and Version leave through here, so any option parsed before them is discarded.
CommandLine action(CommandLine::Action what)
{
    CommandLine commandLine;
    commandLine.action = what;
    return commandLine;
}

} // namespace

// Accepts digits only, so signs, spaces and an empty string give nullopt. For example, "031"
// builds 0, 3, 31 and returns 31.
std::optional<int> parseLanguageIndex(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    int index = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        index = index * 10 + (c - '0');
        // The range is checked after each digit rather than at the end, so a long run of digits is
        // refused before the int can overflow.
        if (index >= kLanguageCount)
            return std::nullopt;
    }
    return index;
}

CommandLine parseCommandLine(std::span<const std::string_view> arguments,
                             std::span<const Subcommand> subcommands)
{
    CommandLine result;
    std::size_t i = 0;
    // Options of the document, up to the subcommand.
    for (; i < arguments.size() && arguments[i].starts_with("--"); ++i) {
        // Each argument is split the same way, whether its value is inline or follows as the next
        // argument.
        const SplitOption option = splitOption(arguments[i]);
        // "--help=x" and "--version=x" are not taken as these actions. They fall through to the
        // name check and are reported as unknown options.
        if (option.name == "--help" && !option.inlineValue)
            return action(CommandLine::Action::Help);
        if (option.name == "--version" && !option.inlineValue)
            return action(CommandLine::Action::Version);
        if (option.name != "--artist" && option.name != "--album" && option.name != "--editor" &&
            option.name != "--language" && option.name != "--encoding" &&
            option.name != "--save-encoding")
            return usageError("unknown option " + std::string(arguments[i]));
        // A value taken from the next argument consumes it even if it starts with "--". For
        // example, "--artist --album" sets the artist to "--album".
        std::string_view value;
        if (option.inlineValue)
            value = *option.inlineValue;
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else
            return usageError("option " + std::string(option.name) + " needs a value");

        // The encoding name must be known to the encoding table. A later repeat of the same option
        // overwrites the earlier one.
        if (option.name == "--encoding" || option.name == "--save-encoding") {
            const std::optional<TextEncoding> encoding = encodingFromName(value);
            if (!encoding)
                return usageError("unknown encoding " + std::string(value) + "; use one of " +
                                  encodingNames());
            (option.name == "--encoding" ? result.encoding : result.saveEncoding) = encoding;
        } else if (option.name == "--language") {
            // "--language=" gives an empty value, which parseLanguageIndex refuses.
            const std::optional<int> index = parseLanguageIndex(value);
            if (!index)
                return usageError("--language takes a number from 0 to 143");
            result.defaults.language = *index;
        } else {
            // Only --artist, --album and --editor can reach this branch, because any other name
            // was rejected above. The UTF-8 value is stored as UTF-16.
            std::u16string &field = option.name == "--artist"  ? result.defaults.artist
                                    : option.name == "--album" ? result.defaults.album
                                                               : result.defaults.editor;
            field = fromUtf8(value);
        }
    }

    // The options ran to the end of the arguments without naming a command.
    if (i == arguments.size())
        return usageError("no command given");
    // Subcommand names must match exactly, and the first matching row wins.
    const auto found = std::find_if(subcommands.begin(), subcommands.end(),
                                    [&](const Subcommand &s) { return s.name == arguments[i]; });
    if (found == subcommands.end())
        return usageError("unknown command " + std::string(arguments[i]));
    const Subcommand &subcommand = *found;
    // The index is stored so the caller can find the row in the same table it passed in.
    result.subcommand = static_cast<std::size_t>(found - subcommands.begin());

    // After the subcommand, every argument that does not start with "--" is an operand, wherever
    // it appears among the options.
    for (++i; i < arguments.size(); ++i) {
        if (!arguments[i].starts_with("--")) {
            result.operands.emplace_back(arguments[i]);
            continue;
        }
        const SplitOption option = splitOption(arguments[i]);
        // "--help" after the subcommand gives the same general Help action as before it.
        if (option.name == "--help" && !option.inlineValue)
            return action(CommandLine::Action::Help);
        // Only the subcommand's own options are accepted here. A document option such as --artist
        // is rejected after the subcommand, unless the subcommand declares an option with the same
        // name, as lrclib-get does.
        const auto own =
            std::find_if(subcommand.options.begin(), subcommand.options.end(),
                         [&](const SubcommandOption &o) { return o.name == option.name; });
        if (own == subcommand.options.end())
            return usageError(std::string(subcommand.name) + " has no option " +
                              std::string(arguments[i]));
        // An option that takes no value is stored with an empty string, so callers test whether it
        // is present rather than what it holds.
        std::string value;
        if (own->valueName.empty()) {
            if (option.inlineValue)
                return usageError("option " + std::string(own->name) + " takes no value");
        } else if (option.inlineValue) {
            value = *option.inlineValue;
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return usageError("option " + std::string(own->name) + " needs a value");
        }
        // insert_or_assign keeps the last value of an option given twice.
        result.options.insert_or_assign(std::string(own->name), std::move(value));
    }
    // When the option that stands for the operands is present, no operand may be given and the
    // count check below is skipped.
    const bool operandsGiven = !subcommand.insteadOfOperands.empty() &&
                               result.options.contains(subcommand.insteadOfOperands);
    if (operandsGiven && !result.operands.empty())
        return usageError(std::string(subcommand.name) + " takes no file arguments with " +
                          std::string(subcommand.insteadOfOperands));
    // This assumes optionalOperands is not larger than operands.size(), since the subtraction is
    // unsigned. For lrclib-publish, with 2 operands of which 1 is optional, least is 1 and most is
    // 2, and the message reads "takes 1 or 2 file arguments".
    const std::size_t most = subcommand.operands.size();
    const std::size_t least = most - subcommand.optionalOperands;
    if (!operandsGiven && (result.operands.size() < least || result.operands.size() > most))
        return usageError(std::string(subcommand.name) + " takes " +
                          (least == most ? std::to_string(most)
                                         : std::to_string(least) + " or " + std::to_string(most)) +
                          " file arguments");
    // Run is set only here, after every check has passed.
    result.action = CommandLine::Action::Run;
    return result;
}

std::string usageText(std::span<const Subcommand> subcommands)
{
    std::string text = "Usage: versanto-cli [OPTIONS] COMMAND ARGUMENTS\n"
                       "Batch work on time-tagged lyrics (LRC) files.\n\n"
                       "Commands:\n";
    // Each row's synopsis is the name, then its bracketed options, then its operands, then the
    // instead-of-operands option as an alternative.
    for (const Subcommand &subcommand : subcommands) {
        std::string line = "  " + std::string(subcommand.name);
        std::string instead;
        for (const SubcommandOption &option : subcommand.options) {
            std::string shown = std::string(option.name);
            if (!option.valueName.empty())
                shown += " " + std::string(option.valueName);
            // The option that replaces the operands is shown last, as "| --x V", instead of in
            // brackets.
            if (option.name == subcommand.insteadOfOperands)
                instead = " | " + shown;
            else
                line += " [" + shown + "]";
        }
        for (std::size_t i = 0; i < subcommand.operands.size(); ++i) {
            // The last optionalOperands operands are bracketed. With 2 operands and 1 optional, i
            // = 1 gives 1 + 1 >= 2, so the row reads "LYRICS [SONG]".
            const bool optional = i + subcommand.optionalOperands >= subcommand.operands.size();
            const std::string operand(subcommand.operands[i]);
            line += optional ? " [" + operand + "]" : " " + operand;
        }
        line += instead;
        // A synopsis too long for its column puts the summary under it.
        if (line.size() > 32)
            line += "\n";
        // Places the summary at column 34. A 20-character synopsis gets 14 spaces. A 40-character
        // one already has "\n" appended (41 characters) and is resized to 75, so 34 spaces start
        // the next line. Summaries that span lines use the same 34-space indent.
        line.resize(line.size() > 32 ? line.size() + 34 : 34, ' ');
        text += line + std::string(subcommand.summary) + "\n";
    }
    text += "\nOptions, before the command (a value follows as the next argument or after \"=\"):\n"
            "  --artist TEXT                   artist of a file without [ar:] (\"Unknown\")\n"
            "  --album TEXT                    album of a file without [al:] (\"Unknown\")\n"
            "  --editor TEXT                   editor of a file without [by:] (\"Unknown\")\n"
            "  --language N                    language index 0 to 143 of a file without [la:]\n"
            "                                  (31, English)\n"
            "  --encoding NAME                 read files without BOM in NAME instead of the\n"
            "                                  detected encoding: utf-8, windows-1251, gb18030,\n"
            "                                  big5, shift_jis... (a file whose bytes do not come\n"
            "                                  back unchanged through NAME is not read)\n"
            "  --save-encoding NAME            save in NAME instead of the file's encoding (text\n"
            "                                  NAME cannot hold is saved as utf-8)\n"
            "  --help                          show this help\n"
            "  --version                       show the version\n\n"
            "Exit status: 0 done, 1 a file could not be read or saved (or no lyrics were found,\n"
            "or the server refused), 2 wrong usage.\n";
    return text;
}

} // namespace versanto::cli
