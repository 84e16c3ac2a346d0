// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document.h"
#include "lifecycle/disk_stamp.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace versanto {

// Everything needed to put an unsaved document back after a crash: its text, side fields,
// file name, encoding and line ends, what its file looked like when it was loaded or saved,
// and when the copy was made.
struct RecoveryCopy
{
    std::filesystem::path fileName; // empty for a document without a file
    TextEncoding encoding;
    LineEnd lineEnd = LineEnd::CrLf;
    std::u16string title;
    std::u16string artist;
    std::u16string album;
    std::u16string editor;
    int language = 0;
    std::u16string offsetText;
    std::u16string text;
    std::optional<DiskStamp> diskStamp;
    std::int64_t keptAt = 0; // seconds since 1970 (UTC)

    // The document as it stands now, kept at `keptAt`.
    static RecoveryCopy of(const Document &document, const std::optional<DiskStamp> &diskStamp,
                           std::int64_t keptAt);
    // Into the document: text, fields, file name, encoding and line ends, all counted as
    // unsaved changes (the modified flag set), the caret at the start.
    void restoreInto(Document &document) const;

    // The bytes of a recovery file and back. Every text is kept unit for unit, so nothing a
    // document can hold is changed on the way; parse refuses anything it did not write.
    std::string serialize() const;
    static std::optional<RecoveryCopy> parse(std::string_view bytes);
};

} // namespace versanto
