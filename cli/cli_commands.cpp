// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_commands.h"

#include "cli/file_error_text.h"
#ifdef VERSANTO_HAVE_LRCLIB
#include "cli/lrclib_commands.h"
#endif
#include "core/file_reader.h"
#include "core/language_table.h"
#include "core/lrc_file.h"
#include "core/memory_text_buffer.h"
#include "core/mp3_lyrics.h"
#include "core/tag_commands.h"
#include "core/text_codec.h"
#include "core/time_tag_shift.h"
#include "core/timing_check.h"
#include "core/word_time_tag.h"
#include "versanto_version.h"

#ifdef VERSANTO_SONG_TAGS
#include "cli/song_commands.h"
#endif

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

namespace versanto::cli {
namespace {

// A file named on the command line. Operands are UTF-8 on Windows (main takes them from the
// wide command line) and the name's own bytes elsewhere; built from char8_t, the path takes
// them so on both, without the C locale's conversion that Windows would otherwise apply.
std::filesystem::path operandPath(std::string_view operand)
{
    return std::filesystem::path(std::u8string(operand.begin(), operand.end()));
}

// The document as the editor has it after its first start, with the command line's defaults.
struct FreshDocument
{
    // The defaults are put in first, so that startFresh runs with the command line's defaults in
    // place.
    explicit FreshDocument(const DocumentDefaults &defaults)
    {
        document.defaults() = defaults;
        document.startFresh();
    }
    // Declared before the document, so it exists when the document is built on it.
    MemoryTextBuffer buffer;
    Document document{buffer};
};

// The document as File > New leaves it: no text at all, the fields from the defaults.
struct EmptyDocument : FreshDocument
{
    explicit EmptyDocument(const DocumentDefaults &defaults) : FreshDocument(defaults)
    {
        // The snapshot is taken after the clear, so it follows the empty buffer, not the text of
        // the fresh start.
        buffer.clear();
        document.takeSnapshot();
    }
};

// Loads PATH, in --encoding if it was given; on failure the error is printed to ERR and false
// comes back.
bool loadOrTell(Document &document, const std::filesystem::path &path,
                const CommandLine &commandLine, std::ostream &err)
{
    const std::optional<FileError> error = loadLyrics(document, path, commandLine.encoding);
    if (error)
        printFileError(err, *error);
    return !error;
}

// Saves to OUT, in --save-encoding if given; returns the exit status.
int saveTo(Document &document, const std::string &out, const CommandLine &commandLine,
           std::ostream &err)
{
    // The encoding and the name are set before trySave, which writes with both.
    if (commandLine.saveEncoding)
        document.setEncoding(*commandLine.saveEncoding);
    document.setCurrentFileName(operandPath(out));
    const std::optional<FileError> error = trySave(document);
    if (error)
        printFileError(err, *error);
    return error ? 1 : 0;
}

// IN is operands[0] and OUT operands[1]; a file error exits with 1.
int runNormalize(const CommandLine &commandLine, std::ostream &, std::ostream &err)
{
    FreshDocument fresh(commandLine.defaults);
    // Without encodings to apply, the file goes the batch way, around the text buffer.
    if (!commandLine.encoding && !commandLine.saveEncoding) {
        const std::optional<FileError> error =
            resaveLyricsFile(fresh.document, operandPath(commandLine.operands[0]),
                             operandPath(commandLine.operands[1]));
        if (error)
            printFileError(err, *error);
        return error ? 1 : 0;
    }
    if (!loadOrTell(fresh.document, operandPath(commandLine.operands[0]), commandLine, err))
        return 1;
    return saveTo(fresh.document, commandLine.operands[1], commandLine, err);
}

int runInfo(const CommandLine &commandLine, std::ostream &out, std::ostream &err)
{
#ifdef VERSANTO_SONG_TAGS
    // Only in builds with song tags, and only for a song operand, does info describe a song rather
    // than a lyrics file.
    if (isSongOperand(operandPath(commandLine.operands[0])))
        return runSongInfo(commandLine, out, err);
#endif
    FreshDocument fresh(commandLine.defaults);
    if (!loadOrTell(fresh.document, operandPath(commandLine.operands[0]), commandLine, err))
        return 1;
    out << infoJson(fresh.document) << '\n';
    return 0;
}

// The document commands that need neither a player nor a question; the hundredths are
// removed without the editor's confirmation, since naming the action is the consent.
struct ApplyAction
{
    std::string_view name;
    void (*run)(Document &);
};

// The 5 must match the rows: with fewer rows, the rest would be value-initialized, with empty
// names and null run pointers.
const std::array<ApplyAction, 5> kApplyActions = {
    ApplyAction{"remove-all-tags", removeTimeTagsInFile},
    ApplyAction{"remove-word-tags", removeWordTimeTagsInFile},
    ApplyAction{"remove-hundredths", removeHundredthsWithoutAsking},
    ApplyAction{"remove-html", removeHtmlTags},
    ApplyAction{"remove-redundant-spaces", removeRedundantSpaces},
};

// Joins the names in table order with ", " between them, for the message about an unknown action.
std::string applyActionNames()
{
    std::string names;
    for (const ApplyAction &action : kApplyActions) {
        names += names.empty() ? "" : ", ";
        names += action.name;
    }
    return names;
}

constexpr std::string_view kShiftPrefix = "shift:";

int runApply(const CommandLine &commandLine, std::ostream &, std::ostream &err)
{
    const std::string_view name = commandLine.operands[0];
    std::function<void(Document &)> run;
    // Example: "shift:-250" leaves "-250" for parseShift; a bad number is a usage error, so it
    // exits with 2, not 1.
    if (name.starts_with(kShiftPrefix)) {
        const std::optional<std::int64_t> shift = parseShift(name.substr(kShiftPrefix.size()));
        if (!shift) {
            err << "versanto-cli: " << name
                << ": shift takes a signed whole number of milliseconds, as in shift:-250 or "
                   "shift:+1500\n";
            return 2;
        }
        // The milliseconds are captured by value, and the tags on every line, from 0 to the last,
        // are shifted.
        run = [ms = *shift](Document &document) {
            TextBuffer &buffer = document.buffer();
            shiftTimeTagsInLines(buffer, 0, buffer.lineCount() - 1, ms);
        };
    } else {
        // An exact match, looked up by walking the table.
        const auto action = std::find_if(kApplyActions.begin(), kApplyActions.end(),
                                         [&](const ApplyAction &a) { return a.name == name; });
        if (action == kApplyActions.end()) {
            err << "versanto-cli: unknown action " << name << "; use one of " << applyActionNames()
                << ", shift:MS\n";
            return 2;
        }
        run = action->run;
    }
    // The action is settled before anything is read, so a bad ACTION exits with 2 without touching
    // IN or OUT.
    FreshDocument fresh(commandLine.defaults);
    if (!loadOrTell(fresh.document, operandPath(commandLine.operands[1]), commandLine, err))
        return 1;
    run(fresh.document);
    return saveTo(fresh.document, commandLine.operands[2], commandLine, err);
}

// An empty new document, or FILE loaded and given up as Open gives it up, then the extraction.
int runExtractMp3(const CommandLine &commandLine, std::ostream &, std::ostream &err)
{
    // The base is the empty new document; with --start, FILE is loaded over it and then given up
    // with takeOverDefaults.
    EmptyDocument empty(commandLine.defaults);
    Document &document = empty.document;
    if (const auto start = commandLine.options.find("--start");
        start != commandLine.options.end()) {
        if (!loadOrTell(document, operandPath(start->second), commandLine, err))
            return 1;
        document.takeOverDefaults();
    }
    // The extraction itself stays silent about a file it cannot read, as the window wants; the
    // tool must fail instead, and so it must when there was nothing to take, rather than
    // write a file of bare headers over OUT.
    const std::filesystem::path mp3 = operandPath(commandLine.operands[0]);
    if (std::optional<FileError> error = checkRegularFile(mp3)) {
        // The kind is set to OpenMp3 so that the message names the MP3 as the file that could not
        // be opened.
        error->kind = FileError::Kind::OpenMp3;
        printFileError(err, *error);
        return 1;
    }
    // False when the tags gave nothing to take; OUT is then left unwritten.
    if (!extractLyricsFromMp3(document, mp3)) {
        err << "No lyrics or song information found in \"" << commandLine.operands[0] << "\".\n";
        return 1;
    }
    return saveTo(document, commandLine.operands[1], commandLine, err);
}

// The text of FILE's lines as the file has them, header lines included, so that the numbers
// printed are the file's own.
std::optional<std::vector<std::u16string>>
fileLines(const std::filesystem::path &path, const TextEncoding &encoding, std::ostream &err)
{
    std::string bytes;
    if (const std::optional<FileError> error = readRegularFile(path, bytes)) {
        printFileError(err, *error);
        return std::nullopt;
    }
    // A text that cannot be decoded gives nullopt, and the caller exits with 1.
    const std::optional<DecodedText> decoded = decodeTextAs(bytes, encoding);
    if (!decoded)
        return std::nullopt;
    // Starts with one empty line and opens a new one at each break; "\r\n", "\r" and "\n" each
    // count as one break. Example: "a\r\nb\n" becomes {"a", "b", ""}.
    std::vector<std::u16string> lines(1);
    const std::u16string &text = decoded->text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// Prints each problem as "FILE:LINE: TIME: WHAT" and exits 1 when there is one; the offset is
// the file's, the song's length --length's.
int runCheckTiming(const CommandLine &commandLine, std::ostream &out, std::ostream &err)
{
    TimingCheckOptions options;
    if (const auto length = commandLine.options.find("--length");
        length != commandLine.options.end()) {
        const std::string &text = length->second;
        std::int64_t ms = 0;
        // from_chars takes a leading '-' but not a '+'; "12ms" stops early and fails the end test,
        // and "-5" parses but fails ms < 0.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || ms < 0) {
            err << "versanto-cli: --length takes the song's length in milliseconds, as in "
                   "--length 215000\n";
            return 2;
        }
        options.songLength = ms;
    }
    FreshDocument fresh(commandLine.defaults);
    const std::string &name = commandLine.operands[0];
    if (!loadOrTell(fresh.document, operandPath(name), commandLine, err))
        return 1;
    // The offset is the one the loaded file set.
    options.offset = fresh.document.timeOffset();
    // The lines are read again from the file, not from the buffer, so that header lines keep their
    // place in the numbering.
    const std::optional<std::vector<std::u16string>> lines =
        fileLines(operandPath(name), fresh.document.encoding(), err);
    if (!lines)
        return 1;
    const std::vector<TimingProblem> problems = checkTiming(*lines, options);
    for (const TimingProblem &problem : problems) {
        // problem.line counts from 0, and the printed number from 1.
        out << name << ':' << problem.line + 1 << ": " << toUtf8(timingProblemTimeText(problem))
            << ": " << toUtf8(describeTimingProblem(problem)) << '\n';
    }
    return problems.empty() ? 0 : 1;
}

// The continuation lines of a description are indented so that they line up under its first line
// in the usage text.
const std::array<Subcommand, 5> kSubcommands = {
    Subcommand{"normalize",
               {"IN", "OUT"},
               {},
               "load IN as the editor does and save it to OUT",
               runNormalize},
    Subcommand{"info",
               {"FILE"},
               {},
               "print the song information of FILE as one JSON object; of a song:\n"
               "                                  where its lyrics come from, its tags and length",
               runInfo},
    Subcommand{
        "apply",
        {"ACTION", "IN", "OUT"},
        {},
        "load IN, run ACTION on it and save it to OUT, where ACTION is\n"
        "                                  remove-all-tags, remove-word-tags, remove-hundredths,\n"
        "                                  remove-html, remove-redundant-spaces or shift:MS\n"
        "                                  (add MS, a signed number of milliseconds, to every\n"
        "                                  time-tag)",
        runApply},
    Subcommand{"extract-mp3",
               {"MP3", "OUT"},
               {{"--start", "FILE"}},
               "save the song information and lyrics of MP3's tags (over FILE) to OUT",
               runExtractMp3},
    Subcommand{
        "check-timing",
        {"FILE"},
        {{"--length", "MS"}},
        "print each timing problem of FILE's time-tags on a line\n"
        "                                  of its own and exit with 1 when there is one; MS\n"
        "                                  is the song's length in milliseconds, for tags\n"
        "                                  beyond its end",
        runCheckTiming},
};

// Header lines hold song information, not lyrics, so their word tags are not counted.
long long lyricsWordTagCount(const TextBuffer &buffer)
{
    // Summed in a long long, over lines that are not header lines.
    long long count = 0;
    for (const std::u16string &line : buffer.lines()) {
        if (!isHeaderLine(line))
            count += countWordTimeTags(line);
    }
    return count;
}

} // namespace

std::span<const Subcommand> subcommands()
{
    // Built on the first call only; the built-in commands come first, then the online ones, then
    // the song ones. Parsing and running both index this same list, so commandLine.subcommand
    // names the same row in each.
    static const std::vector<Subcommand> all = [] {
        std::vector<Subcommand> rows(kSubcommands.begin(), kSubcommands.end());
#ifdef VERSANTO_HAVE_LRCLIB
        const std::span<const Subcommand> online = lrclibSubcommands();
        rows.insert(rows.end(), online.begin(), online.end());
#endif
#ifdef VERSANTO_SONG_TAGS
        for (Subcommand &row : songSubcommands())
            rows.push_back(std::move(row));
#endif
        return rows;
    }();
    return all;
}

// The exit status is 0 for help and version, 2 for a usage error, and otherwise the subcommand's
// own.
int runCli(std::span<const std::string_view> arguments, std::ostream &out, std::ostream &err)
{
    const CommandLine commandLine = parseCommandLine(arguments, subcommands());
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        out << usageText(subcommands());
        return 0;
    case CommandLine::Action::Version:
        out << "versanto-cli " << kVersion << "\n";
        return 0;
    case CommandLine::Action::UsageError:
        err << "versanto-cli: " << commandLine.error << "\n\n" << usageText(subcommands());
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    // The index that parseCommandLine chose out of the list it was given, so it is always within
    // that list.
    return subcommands()[commandLine.subcommand].run(commandLine, out, err);
}

// Quotes and escapes one string for JSON; bytes from 0x80 up pass through untouched, so UTF-8
// stays as it is.
std::string jsonString(std::string_view utf8)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string infoJson(const Document &document)
{
    // The fields are UTF-16, so each one is turned into UTF-8 before escaping.
    const auto text = [](std::u16string_view value) { return jsonString(toUtf8(value)); };
    std::string json = "{";
    json += "\"title\":" + text(document.field(Field::Title));
    json += ",\"artist\":" + text(document.field(Field::Artist));
    json += ",\"album\":" + text(document.field(Field::Album));
    json += ",\"editor\":" + text(document.field(Field::Editor));
    // The language is written twice: as its number, and by way of languageCode as its code.
    json += ",\"language\":" + std::to_string(document.language());
    json += ",\"language_code\":" + text(languageCode(document.language()));
    json += ",\"offset\":" + std::to_string(document.timeOffset());
    json += ",\"lines\":" + std::to_string(document.buffer().lineCount());
    json += ",\"encoding\":" + jsonString(encodingName(document.encoding()));
    json += ",\"line_ends\":" + jsonString(lineEndName(document.lineEnd()));
    // Counts only the word tags of the lyrics; header lines are left out.
    json += ",\"word_tags\":" + std::to_string(lyricsWordTagCount(document.buffer()));
    json += "}";
    return json;
}

} // namespace versanto::cli
