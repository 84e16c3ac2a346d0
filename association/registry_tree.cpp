/*
 * Reads regedit's REGEDIT4 text export into a map of keys and writes it back. parse splits the
 * bytes at LF and requires the header before any section. Each section goes through createKey, and
 * each name=value line is stored with setValue under the spelling that keyPath returns. format
 * walks the same map in CaseLess order and turns each value back into text with formatValue. The
 * map's comparator is transparent, so string_view lookups need no copy, and each key keeps its
 * values in insertion order. Any value the quoted or dword form cannot carry exactly is written as
 * hex bytes.
 */
#include "association/registry_tree.h"

#include "core/text_lines.h"

#include "core/text_codec.h"

#include <algorithm>
#include <cstdio>

namespace versanto {

namespace {

char lowerAscii(char c)
{
    // Only A–Z change. Bytes above 0x7F, such as those in UTF-8 sequences, pass through unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           equalsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

bool isBelow(std::string_view key, std::string_view ancestor)
{
    // The result is true only for a strict descendant: the ancestor must be followed by a
    // backslash and at least one more character. So "A\B" is below "a", but "AB" and "A\" are not.
    return key.size() > ancestor.size() + 1 && key[ancestor.size()] == '\\' &&
           startsWithIgnoringAsciiCase(key, ancestor);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lowerAscii(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::uint32_t> parseHexNumber(std::string_view digits, size_t maxDigits)
{
    // maxDigits bounds the result: eight digits fit 32 bits, and two fit a byte. "1A" gives 26,
    // and "" or a non-hex character gives nullopt.
    if (digits.empty() || digits.size() > maxDigits)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return value;
}

// A quoted string at the start of `s`, with \\ and \" as its only escapes. On success `s`
// is left just after the closing quote.
std::optional<std::string> takeQuoted(std::string_view &s)
{
    if (s.empty() || s.front() != '"')
        return std::nullopt;
    std::string out;
    for (size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return out;
        }
        if (c == '\\') {
            // A backslash before anything other than a backslash or a quote fails the whole
            // string, and so does reaching the end without a closing quote.
            if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"'))
                return std::nullopt;
            c = s[++i];
        }
        out += c;
    }
    return std::nullopt;
}

// This is the inverse of takeQuoted: say "hi" becomes "say \"hi\"", which parses back to the same
// text.
std::string quote(std::string_view s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::optional<std::string> parseHexBytes(std::string_view list)
{
    std::string out;
    list = trimmedLine(list);
    // "hex:" with nothing after it gives zero bytes. "01, ff" gives 0x01 0xFF, while an empty item
    // between commas or an item of three digits fails.
    if (list.empty())
        return out;
    while (true) {
        size_t comma = list.find(',');
        auto byte = parseHexNumber(trimmedLine(list.substr(0, comma)), 2);
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
        if (comma == std::string_view::npos)
            return out;
        list.remove_prefix(comma + 1);
    }
}

// A text that the quoted form carries exactly: valid UTF-8 without control characters,
// followed by its one NUL.
bool fitsQuotedForm(const std::string &data)
{
    // The one NUL must be the last byte. Any earlier NUL is below 0x20 and also rejects the text.
    if (data.empty() || data.back() != '\0')
        return false;
    std::string_view text(data.data(), data.size() - 1);
    if (std::any_of(text.begin(), text.end(), [](char c) {
            auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7F;
        }))
        return false;
    return isValidUtf8(text);
}

std::string formatHex(std::string_view prefix, const std::string &data)
{
    // Wrapped like regedit's own exports, so long values stay readable in an editor.
    std::string out(prefix);
    size_t lineLength = out.size();
    for (size_t i = 0; i < data.size(); ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(data[i]));
        out += byte;
        lineLength += 2;
        if (i + 1 < data.size()) {
            out += ',';
            ++lineLength;
            // A break comes only after a comma, never after the last byte, so the value never ends
            // in a backslash. The next line opens with two spaces, and parse joins it back on.
            if (lineLength > 76) {
                out += "\\\r\n  ";
                lineLength = 2;
            }
        }
    }
    return out;
}

std::string formatValue(const RegistryValue &value)
{
    // The bytes are little-endian: 0A 00 00 00 gives n = 10 and "dword:0000000a". A DWORD of any
    // other length falls through to "hex(4):".
    if (value.type == kRegDword && value.data.size() == 4) {
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | static_cast<unsigned char>(value.data[static_cast<size_t>(i)]);
        char digits[16];
        std::snprintf(digits, sizeof digits, "dword:%08x", static_cast<unsigned>(n));
        return digits;
    }
    // A REG_SZ that fails fitsQuotedForm falls through to "hex(1):" with its bytes untouched.
    if (value.type == kRegSz && fitsQuotedForm(value.data))
        return quote(std::string_view(value.data.data(), value.data.size() - 1));
    if (value.type == kRegBinary)
        return formatHex("hex:", value.data);
    char prefix[24];
    // The type number is printed in hex, which is how parseValue reads the N of hex(N);
    // kRegExpandSz gives "hex(2):".
    std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.type));
    return formatHex(prefix, value.data);
}

std::optional<RegistryValue> parseValue(std::string_view text)
{
    RegistryValue value;
    if (!text.empty() && text.front() == '"') {
        auto s = takeQuoted(text);
        // Anything other than spaces after the closing quote rejects the value. The appended NUL
        // matches fitsQuotedForm, so the text formats back in quoted form.
        if (!s || !trimmedLine(text).empty())
            return std::nullopt;
        value.type = kRegSz;
        value.data = *s + '\0';
        return value;
    }
    if (startsWithIgnoringAsciiCase(text, "dword:")) {
        // Up to eight digits after "dword:" are stored as four little-endian bytes, the reverse of
        // formatValue.
        auto n = parseHexNumber(trimmedLine(text.substr(6)), 8);
        if (!n)
            return std::nullopt;
        value.type = kRegDword;
        for (int i = 0; i < 4; ++i)
            value.data += static_cast<char>((*n >> (8 * i)) & 0xFF);
        return value;
    }
    if (startsWithIgnoringAsciiCase(text, "hex:")) {
        value.type = kRegBinary;
        text.remove_prefix(4);
    } else if (startsWithIgnoringAsciiCase(text, "hex(")) {
        // A "hex(" with no "):" after it fails. The type number is read in hex from the text
        // between the parentheses.
        size_t close = text.find("):");
        if (close == std::string_view::npos)
            return std::nullopt;
        auto type = parseHexNumber(text.substr(4, close - 4), 8);
        if (!type)
            return std::nullopt;
        value.type = *type;
        text.remove_prefix(close + 2);
    } else {
        return std::nullopt;
    }
    auto bytes = parseHexBytes(text);
    if (!bytes)
        return std::nullopt;
    value.data = std::move(*bytes);
    return value;
}

} // namespace

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // The lengths are compared first, so a mere prefix never matches.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

bool RegistryTree::CaseLess::operator()(std::string_view a, std::string_view b) const
{
    // Comparing lowercased bytes makes "ABC" and "abc" one key. Comparing them as unsigned char
    // sorts bytes above 0x7F after all ASCII, whether char is signed or not.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(lowerAscii(x)) <
               static_cast<unsigned char>(lowerAscii(y));
    });
}

std::optional<RegistryTree> RegistryTree::parse(std::string_view bytes)
{
    // A leading UTF-8 byte order mark is skipped.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);

    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        size_t end = bytes.find('\n');
        lines.push_back(bytes.substr(0, end));
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }

    RegistryTree tree;
    bool header = false;
    std::optional<std::string> key;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = trimmedLine(lines[i]);
        // Blank lines and ';' comments are skipped everywhere, even before the header.
        if (line.empty() || line.front() == ';')
            continue;
        if (!header) {
            if (line != "REGEDIT4")
                return std::nullopt;
            header = true;
            continue;
        }
        if (line.front() == '[') {
            // "[]" and a path that opens with '-' are rejected, as are sections with no closing
            // ']'.
            if (line.back() != ']' || line.size() < 3 || line[1] == '-')
                return std::nullopt;
            std::string_view path = line.substr(1, line.size() - 2);
            if (!tree.createKey(path))
                return std::nullopt;
            // This stores the first spelling of the key, so values under "[hkey_x]" land in the
            // key first spelled "[HKEY_X]".
            key = tree.keyPath(path);
            continue;
        }
        if (!key)
            return std::nullopt;

        std::string name;
        // "@" names the default value, which is stored under an empty name.
        if (line.front() == '@') {
            line.remove_prefix(1);
        } else {
            auto quoted = takeQuoted(line);
            if (!quoted)
                return std::nullopt;
            name = std::move(*quoted);
        }
        line = trimmedLine(line);
        if (line.empty() || line.front() != '=')
            return std::nullopt;
        std::string text(trimmedLine(line.substr(1)));
        // Hex lists run on over the following lines after a trailing backslash.
        while (!text.empty() && text.back() == '\\' && startsWithIgnoringAsciiCase(text, "hex")) {
            text.pop_back();
            if (++i >= lines.size())
                return std::nullopt;
            text += trimmedLine(lines[i]);
        }
        auto value = parseValue(text);
        if (!value)
            return std::nullopt;
        // A repeated name replaces the earlier value in its place, so the last line wins.
        tree.setValue(*key, name, std::move(*value));
    }
    // A file holding only blank lines or comments has no header and fails.
    if (!header)
        return std::nullopt;
    return tree;
}

std::string RegistryTree::format() const
{
    std::string out = "REGEDIT4\r\n";
    for (auto it = m_keys.begin(); it != m_keys.end(); ++it) {
        const auto &[path, values] = *it;
        // A key without values shows only when nothing below it brings it back on reading.
        if (values.empty() && std::any_of(m_keys.begin(), m_keys.end(), [&](const auto &other) {
                return isBelow(other.first, it->first);
            }))
            continue;
        out += "\r\n[" + path + "]\r\n";
        for (const auto &[name, value] : values)
            out +=
                (name.empty() ? std::string("@") : quote(name)) + "=" + formatValue(value) + "\r\n";
    }
    out += "\r\n";
    return out;
}

bool RegistryTree::hasKey(std::string_view path) const
{
    return m_keys.find(path) != m_keys.end();
}

bool RegistryTree::createKey(std::string_view path)
{
    // "A\B\C" creates "A", then "A\B", then "A\B\C". Existing prefixes keep their first spelling.
    if (path.empty() || path.front() == '\\' || path.back() == '\\' ||
        path.find("\\\\") != std::string_view::npos)
        return false;
    size_t pos = 0;
    while (true) {
        size_t end = path.find('\\', pos);
        std::string_view prefix = path.substr(0, end);
        if (m_keys.find(prefix) == m_keys.end())
            m_keys.emplace(std::string(prefix), Values{});
        if (end == std::string_view::npos)
            return true;
        pos = end + 1;
    }
}

bool RegistryTree::deleteKey(std::string_view path)
{
    auto it = m_keys.find(path);
    if (it == m_keys.end())
        return false;
    // The name is copied because the loop erases the entry it belongs to.
    const std::string doomed = it->first;
    for (auto k = m_keys.begin(); k != m_keys.end();) {
        // Descendants need not lie next to their ancestor in CaseLess order: '.' sorts before '\',
        // so "A.x" falls between "A" and "A\B". That is why the whole map is scanned.
        if (equalsIgnoringAsciiCase(k->first, doomed) || isBelow(k->first, doomed))
            k = m_keys.erase(k);
        else
            ++k;
    }
    return true;
}

const RegistryValue *RegistryTree::value(std::string_view key, std::string_view name) const
{
    auto it = m_keys.find(key);
    if (it == m_keys.end())
        return nullptr;
    for (const auto &[n, v] : it->second) {
        if (equalsIgnoringAsciiCase(n, name))
            return &v;
    }
    return nullptr;
}

void RegistryTree::setValue(std::string_view key, std::string_view name, RegistryValue value)
{
    auto it = m_keys.find(key);
    // A missing key is silently ignored. parse always creates the key before it sets any value.
    if (it == m_keys.end())
        return;
    for (auto &[n, v] : it->second) {
        if (equalsIgnoringAsciiCase(n, name)) {
            v = std::move(value);
            return;
        }
    }
    it->second.emplace_back(std::string(name), std::move(value));
}

std::optional<std::string> RegistryTree::keyPath(std::string_view path) const
{
    auto it = m_keys.find(path);
    if (it == m_keys.end())
        return std::nullopt;
    return it->first;
}

} // namespace versanto
