// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/player_choice.h"

namespace versanto {

// The built-in player is there exactly while it holds a song: asking it costs nothing, and
// looking it up is the same question.
bool PlayerChoice::present()
{
    if (m_first == First::BuiltIn && m_builtIn.present()) {
        m_active = &m_builtIn;
        return true;
    }
    m_active = &m_outside;
    return m_outside.present();
}

bool PlayerChoice::find()
{
    if (m_first == First::BuiltIn && m_builtIn.present()) {
        m_active = &m_builtIn;
        return true;
    }
    m_active = &m_outside;
    if (m_outside.find())
        return true;
    if (m_builtIn.present()) {
        m_active = &m_builtIn;
        return true;
    }
    return false;
}

} // namespace versanto
