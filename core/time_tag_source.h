// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/time_tag.h"
#include "core/time_tag_shift.h"

#include <cstdint>
#include <optional>
#include <string>

namespace versanto {

// Where the insert command gets the current time-tag from: the player link in the program,
// a script in tests. Returns kNoTimeTag when no time is available (after telling the user,
// unless silent).
class TimeTagSource
{
public:
    virtual ~TimeTagSource() = default;
    virtual std::u16string timeTag(bool silent) = 0;

    // The same moment in milliseconds, for tags of other forms and precisions; nothing when no
    // time is available. Sources that know the time more finely than the tag's hundredths
    // say so here; by default it is the time of timeTag's text.
    virtual std::optional<std::int64_t> time(bool silent)
    {
        const std::u16string tag = timeTag(silent);
        if (tag == kNoTimeTag)
            return std::nullopt;
        const std::optional<TimeTagMatch> match = matchTimeTag(tag, 0);
        return match ? std::optional<std::int64_t>(match->milliseconds) : std::nullopt;
    }
};

} // namespace versanto
