#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace versanto {

// Registry value types, numbered as Windows numbers them.
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

// A value as the registry holds it: its type and its raw bytes. Texts are UTF-8 followed by
// one NUL; a REG_DWORD is four bytes, little-endian. Types this program does not use keep
// their bytes untouched, so a rewrite of the file never changes them.
struct RegistryValue
{
    std::uint32_t type = kRegNone;
    std::string data;

    friend bool operator==(const RegistryValue &, const RegistryValue &) = default;
};

// Keys and values in memory, read from and written to the text form of a registry export:
// a "REGEDIT4" header, one "[ROOT\path]" section per key, then `"Name"="text"`,
// `"Name"=dword:0000000a`, `"Name"=hex(N):..` lines (`@` names the default value). Key paths
// are full, root first ("HKEY_USERS\.DEFAULT\Software"), and are matched ignoring ASCII case.
class RegistryTree
{
public:
    // nullopt when the bytes are not such a file: a missing header, a line that is neither a
    // section nor a value, a value outside any section, a malformed string or number.
    static std::optional<RegistryTree> parse(std::string_view bytes);
    // UTF-8 with CR LF line ends. A text value that holds a line break, another control
    // character or invalid UTF-8, or lacks its single closing NUL, is written as hex(1) bytes
    // so that it comes back exactly.
    std::string format() const;

    bool hasKey(std::string_view path) const;
    // Creates the key and every key above it; false for a malformed path (an empty part).
    bool createKey(std::string_view path);
    // Deletes the key with every key below it; false when it was not there.
    bool deleteKey(std::string_view path);

    // nullptr when the key or the value is absent. Value names match ignoring ASCII case.
    const RegistryValue *value(std::string_view key, std::string_view name) const;
    // The key must exist; a value of that name keeps its place and its spelling.
    void setValue(std::string_view key, std::string_view name, RegistryValue value);

    // The spelling of the key's path as first created, for callers that build subpaths.
    std::optional<std::string> keyPath(std::string_view path) const;

private:
    struct CaseLess
    {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using Values = std::vector<std::pair<std::string, RegistryValue>>;

    std::map<std::string, Values, CaseLess> m_keys;
};

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace versanto
