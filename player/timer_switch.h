// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace versanto {

// The status poll's timer, as far as the player link needs it: held off while the link's
// modal box is open so that no poll runs beneath it.
class TimerSwitch
{
public:
    virtual ~TimerSwitch() = default;
    virtual void setEnabled(bool enabled) = 0;
};

} // namespace versanto
