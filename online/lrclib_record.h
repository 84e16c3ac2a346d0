// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document.h"

#include <cstdint>
#include <optional>
#include <string>

namespace versanto {

// One song of the LRCLIB database as its API answers it.
struct LrclibRecord
{
    std::int64_t id = 0;
    std::u16string trackName;
    std::u16string artistName;
    std::u16string albumName;
    std::optional<double> durationSeconds; // may be fractional
    bool instrumental = false;
    std::optional<std::u16string> plainLyrics;
    std::optional<std::u16string> syncedLyrics; // LRC lines
};

// Whether the record carries lyrics of either kind that are not just blanks.
bool hasLyrics(const LrclibRecord &record);

// The record as a lyrics file's text: [ti:], [ar:] and [al:] from its names (an empty name
// leaves its line out), then the synced lyrics, or the plain ones as lines to time when there
// are none; CR LF after every line. Empty when the record has no lyrics.
std::u16string lrcTextOfRecord(const LrclibRecord &record);

// Puts the record's lyrics file text into the document as opening a file would, but as a new
// document without a file name: title, artist and album from the record, the other fields
// from the document's defaults, UTF-8 with CR LF. A record without lyrics changes nothing.
// Returns whether the document took the record. Asking about unsaved changes first is the
// caller's part.
bool importRecord(Document &document, const LrclibRecord &record);

} // namespace versanto
