// SPDX-License-Identifier: GPL-3.0-or-later
#include "association/mime_apps_list.h"

#include "association/ascii_case.h"
#include "core/text_lines.h"

#include <algorithm>
#include <optional>

namespace versanto {

namespace {

// The group headers are compared exactly with the trimmed line, so a header with other letter case
// is treated as some other group and passes through untouched.
constexpr std::string_view kDefaults = "[Default Applications]";
constexpr std::string_view kAdded = "[Added Associations]";

// The loop stops once nothing is left, so a final newline gives no empty last line. joinLines then
// ends every line with a newline, so "a\nb" comes back as "a\nb\n".
std::vector<std::string> splitLines(std::string_view contents)
{
    std::vector<std::string> lines;
    while (!contents.empty()) {
        size_t end = contents.find('\n');
        lines.emplace_back(contents.substr(0, end));
        if (end == std::string_view::npos)
            break;
        contents.remove_prefix(end + 1);
    }
    return lines;
}

std::string joinLines(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &line : lines)
        out += line + '\n';
    return out;
}

bool isGroupHeader(std::string_view line)
{
    return !line.empty() && line.front() == '[';
}

// The key of an assignment line in a list group, when it is one.
std::optional<std::string_view> keyOf(std::string_view line)
{
    line = trimmedLine(line);
    if (line.empty() || line.front() == '#' || isGroupHeader(line))
        return std::nullopt;
    // A line without '=' is not an assignment and is skipped, so it survives every edit unchanged.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return trimmedLine(line.substr(0, eq));
}

// Empty entries are dropped, so "a.desktop;;b.desktop;" gives two ids and the trailing ';' that
// assignment writes never yields an empty id.
std::vector<std::string> splitIds(std::string_view list)
{
    std::vector<std::string> ids;
    while (!list.empty()) {
        size_t end = list.find(';');
        std::string_view id = trimmedLine(list.substr(0, end));
        if (!id.empty())
            ids.emplace_back(id);
        if (end == std::string_view::npos)
            break;
        list.remove_prefix(end + 1);
    }
    return ids;
}

// Callers pass only lines that keyOf accepted, so find never returns npos here; the value is
// everything after the first '='.
std::string_view valueOf(std::string_view line)
{
    return trimmedLine(line.substr(line.find('=') + 1));
}

// Each id is followed by ';': key "text/plain" with ids {a, b} gives "text/plain=a;b;". Any
// spacing around '=' in the old line is not kept.
std::string assignment(std::string_view key, const std::vector<std::string> &ids)
{
    std::string line(key);
    line += '=';
    for (const std::string &id : ids)
        line += id + ';';
    return line;
}

} // namespace

// Only the first matching key counts, even when the group appears twice. The result is empty when
// the group or the key is absent.
std::vector<std::string> defaultApplications(std::string_view contents, std::string_view mimeType)
{
    bool inDefaults = false;
    for (const std::string &line : splitLines(contents)) {
        std::string_view text = trimmedLine(line);
        if (isGroupHeader(text)) {
            inDefaults = text == kDefaults;
            continue;
        }
        auto key = keyOf(text);
        // MIME types are compared ignoring case, as the shared MIME database does.
        if (inDefaults && key && equalsIgnoringAsciiCase(*key, mimeType))
            return splitIds(valueOf(text));
    }
    return {};
}

std::string withDefaultApplication(std::string_view contents, std::string_view mimeType,
                                   std::string_view desktopId)
{
    std::vector<std::string> lines = splitLines(contents);
    bool inDefaults = false;
    bool sawGroup = false;
    bool written = false;
    size_t groupEnd = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = trimmedLine(lines[i]);
        if (isGroupHeader(text)) {
            if (inDefaults && groupEnd == lines.size())
                groupEnd = i;
            inDefaults = text == kDefaults;
            sawGroup = sawGroup || inDefaults;
            continue;
        }
        auto key = keyOf(text);
        if (!inDefaults || !key || !equalsIgnoringAsciiCase(*key, mimeType))
            continue;
        if (written) {
            // A repeated key would let readers disagree about the default: keep one.
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i--));
            continue;
        }
        std::vector<std::string> ids = splitIds(valueOf(text));
        // Removing the id before inserting it moves an entry up instead of listing it twice:
        // "b;a;" set to "a" becomes "a;b;".
        ids.erase(std::remove(ids.begin(), ids.end(), desktopId), ids.end());
        ids.insert(ids.begin(), std::string(desktopId));
        // The key keeps its spelling from the file, not the spelling of mimeType.
        lines[i] = assignment(*key, ids);
        written = true;
    }
    if (written)
        return joinLines(lines);

    std::string line = assignment(mimeType, {std::string(desktopId)});
    if (sawGroup) {
        // After the group's last assignment, before the blank lines that part it from the next.
        size_t at = groupEnd;
        // Example: header, "x=y", "", "[Added Associations]" gives groupEnd 3. The loop steps back
        // over the blank line to 2, so the new line goes straight after "x=y".
        while (at > 0 && trimmedLine(lines[at - 1]).empty())
            --at;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    } else {
        // A blank line separates the new group from the existing text, except in an empty file or
        // one that already ends in a blank line.
        if (!lines.empty() && !trimmedLine(lines.back()).empty())
            lines.emplace_back();
        lines.emplace_back(kDefaults);
        lines.push_back(line);
    }
    return joinLines(lines);
}

std::string withoutApplication(std::string_view contents, std::string_view desktopId)
{
    std::vector<std::string> lines = splitLines(contents);
    bool inLists = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = trimmedLine(lines[i]);
        if (isGroupHeader(text)) {
            // Assignments in any other group are left as they are.
            inLists = text == kDefaults || text == kAdded;
            continue;
        }
        auto key = keyOf(text);
        if (!inLists || !key)
            continue;
        std::vector<std::string> ids = splitIds(valueOf(text));
        auto end = std::remove(ids.begin(), ids.end(), desktopId);
        // std::remove only reorders the ids. An end equal to ids.end() means the id was not in the
        // list, so the line is kept byte for byte.
        if (end == ids.end())
            continue;
        ids.erase(end, ids.end());
        if (ids.empty())
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i--));
        else
            lines[i] = assignment(*key, ids);
    }
    return joinLines(lines);
}

} // namespace versanto
