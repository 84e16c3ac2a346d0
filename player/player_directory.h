// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace versanto {

// The outside players the user can choose from (the MPRIS players on the bus, Winamp on
// Windows), and which one a lookup prefers.
class PlayerDirectory
{
public:
    struct Listing
    {
        std::u16string name;  // what the choice is stored as
        std::u16string label; // what the menu shows
    };

    virtual ~PlayerDirectory() = default;
    // The players there now, in a stable order.
    virtual std::vector<Listing> listPlayers() = 0;
    // The player a lookup takes when it is there; empty for the directory's own default.
    virtual void preferPlayer(std::u16string_view name) = 0;
};

} // namespace versanto
