// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace versanto::testing_support {

// A fresh folder under the system's temporary directory, removed with everything in it.
class ScratchFolder
{
public:
    // mkdtemp replaces the trailing XXXXXX in place with a unique name and creates the folder
    // readable by its owner only.
    ScratchFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "versanto-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot make a temporary folder";
        m_path = pattern;
    }
    // Copying is deleted so that only one object ever removes the folder.
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;
    ~ScratchFolder()
    {
        // Errors go into this code so that the destructor never throws; a failed removal leaves
        // the folder behind.
        std::error_code ignored;
        // Tests may have taken write access away; give it back so that removal works.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path &path() const { return m_path; }
    // Joins a name onto the folder; runTool builds its output file paths this way.
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Creates or truncates the file; nothing is reported if it cannot be opened.
inline void writeBytes(const std::filesystem::path &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace versanto::testing_support
