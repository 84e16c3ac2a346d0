// SPDX-License-Identifier: GPL-3.0-or-later
// The header tags of a lyrics file ([ti:...], [ar:...], [offset:...]): the ones a load takes
// out of the text into the side fields, and the lines a save writes in front of it. Shared by
// the two ways a file goes from disk to disk: through the document's text buffer, and
// straight from bytes when a file is saved again without being edited.
#pragma once

#include "core/document.h"
#include "core/text_codec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace versanto {

// The values of the header tags found while loading; a tag that repeats overwrites.
struct HeaderValues
{
    std::optional<std::u16string> title, artist, album, editor;
    std::optional<int> language;
    std::optional<std::int32_t> offset;

    // Takes the tag when its identifier is one of the six, compared in this order.
    bool take(std::u16string_view identifier, std::u16string_view value);
    // The same for UTF-8 text that is known to be valid.
    bool take(std::string_view identifier, std::string_view value);
};

// Puts what the header tags said into the side fields.
void applyHeaderValues(Document &document, const HeaderValues &values);

// The break a save writes between lines in the file's style.
std::u16string_view lineBreak(LineEnd lineEnd);

// The header lines a save writes: ti, ar, al, la, by, offset as far as set.
std::u16string headerLines(const Document &document, std::u16string_view newline);

} // namespace versanto
