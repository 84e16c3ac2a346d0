#pragma once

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
};

} // namespace versanto
