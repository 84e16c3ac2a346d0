// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/player.h"

namespace versanto {

// The player the editor talks to, out of the built-in one and the outside one (MPRIS players
// on Linux, Winamp on Windows). By default the built-in player goes first while it holds a
// song, else the outside player; when the user has chosen the outside player, it goes first
// and the built-in one stands in only while no outside player is there. Every call goes to the
// player that the last present() or find() settled on, so a status tick asks one player only.
class PlayerChoice : public Player
{
public:
    enum class First
    {
        BuiltIn,
        Outside
    };

    PlayerChoice(Player &builtIn, Player &outside) : m_builtIn(builtIn), m_outside(outside) {}

    void setFirst(First first) { m_first = first; }
    First first() const { return m_first; }
    // Whether the calls go to the built-in player now.
    bool builtInActive() const { return m_active == &m_builtIn; }

    bool present() override;
    bool find() override;

    PlaybackState state() override { return m_active->state(); }
    std::int64_t position() override { return m_active->position(); }
    std::int64_t positionNow() override { return m_active->positionNow(); }
    std::int64_t length() override { return m_active->length(); }
    std::u16string displayTitle() override { return m_active->displayTitle(); }
    TrackInfo track() override { return m_active->track(); }
    void play() override { m_active->play(); }
    void pause() override { m_active->pause(); }
    void stop() override { m_active->stop(); }
    void previous() override { m_active->previous(); }
    void next() override { m_active->next(); }
    void back5s() override { m_active->back5s(); }
    void forward5s() override { m_active->forward5s(); }
    bool canSeek() override { return m_active->canSeek(); }
    void seek(std::int64_t milliseconds) override { m_active->seek(milliseconds); }
    bool canSetSpeed() override { return m_active->canSetSpeed(); }
    double speed() override { return m_active->speed(); }
    void setSpeed(double rate) override { m_active->setSpeed(rate); }

private:
    Player &m_builtIn;
    Player &m_outside;
    Player *m_active = &m_outside;
    First m_first = First::BuiltIn;
};

} // namespace versanto
