// SPDX-License-Identifier: GPL-3.0-or-later
#include "association/desktop_entry.h"

#include "core/text_lines.h"

namespace versanto {

namespace {

// Characters that force an Exec argument into double quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// The only characters a backslash may precede inside a quoted Exec argument.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

// Collapses "%%" to "%" and leaves a single % untouched, so "100%%" becomes "100%" and "%f" stays
// "%f".
std::string unescapePercent(const std::string &arg)
{
    std::string out;
    for (size_t i = 0; i < arg.size(); ++i) {
        out += arg[i];
        if (arg[i] == '%' && i + 1 < arg.size() && arg[i + 1] == '%')
            ++i;
    }
    return out;
}

} // namespace

std::string escapeDesktopString(std::string_view value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case ' ':
            // Only a leading space needs the \s escape; inner spaces are kept as they are.
            out += i == 0 ? "\\s" : " ";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string unescapeDesktopString(std::string_view value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default: // not a string escape: left for the Exec rules to judge
            out += '\\';
            out += value[i];
        }
    }
    return out;
}

std::string quoteExecArgument(std::string_view argument)
{
    std::string percentSafe;
    for (char c : argument) {
        percentSafe += c;
        if (c == '%')
            percentSafe += '%';
    }
    // An empty argument always gets quotes, giving "" so that it still counts as an argument.
    if (!percentSafe.empty() && percentSafe.find_first_of(kReserved) == std::string::npos)
        return percentSafe;
    std::string out = "\"";
    for (char c : percentSafe) {
        if (kEscapedInQuotes.find(c) != std::string_view::npos)
            out += '\\';
        // Example: a b$ becomes "a b\$".
        out += c;
    }
    out += '"';
    return out;
}

std::optional<std::vector<std::string>> splitExecLine(std::string_view line)
{
    std::vector<std::string> args;
    size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i == line.size())
            return args;
        std::string arg;
        if (line[i] == '"') {
            ++i;
            while (true) {
                // The line ended inside quotes.
                if (i == line.size())
                    return std::nullopt;
                char c = line[i++];
                if (c == '"')
                    break;
                if (c == '\\') {
                    if (i == line.size() ||
                        kEscapedInQuotes.find(line[i]) == std::string_view::npos)
                        return std::nullopt;
                    c = line[i++];
                }
                arg += c;
            }
            // A quoted argument ends the word.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t')
                return std::nullopt;
        } else {
            // An unquoted word is copied as it is, including any quote character inside it.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                arg += line[i++];
        }
        // Percent unescaping comes after quote removal, so a quoted "%%" also becomes "%".
        args.push_back(unescapePercent(arg));
    }
}

std::optional<std::string> keyFileValue(std::string_view contents, std::string_view group,
                                        std::string_view key)
{
    bool inGroup = false;
    while (!contents.empty()) {
        size_t end = contents.find('\n');
        std::string_view line = trimmedLine(contents.substr(0, end));
        // The last line is handled whether or not it ends in a newline.
        contents = end == std::string_view::npos ? std::string_view() : contents.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // The header must be exactly [group]. Any other header ends the group, so keys below
            // it are ignored until the group appears again.
            inGroup = line.size() == group.size() + 2 && line.substr(1, group.size()) == group &&
                      line.back() == ']';
            continue;
        }
        size_t eq = line.find('=');
        // Returns at the first matching key, so later repeats of that key are never seen.
        if (inGroup && eq != std::string_view::npos && trimmedLine(line.substr(0, eq)) == key)
            return std::string(trimmedLine(line.substr(eq + 1)));
    }
    return std::nullopt;
}

} // namespace versanto
