// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ui_text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace versanto {

class Document;
class PlayerLink;

// The places the status poll keeps current: the caret and time-tag panels of the status bar,
// the player title of the top bar and the progress bar.
class StatusView
{
public:
    virtual ~StatusView() = default;
    virtual std::u16string caretText() const = 0;
    virtual void setCaretText(std::u16string_view text) = 0;
    virtual void setTimeTag(std::u16string_view text) = 0;
    virtual std::u16string playerTitle() const = 0;
    virtual void setPlayerTitle(std::u16string_view text) = 0;
    virtual void setProgress(int percent) = 0;
};

// One tick of the 200 ms status poll. It keeps nothing between ticks: the caret text and the
// title are compared with what the view shows and written only when they differ, so a quiet
// tick leaves them alone; the time-tag and the progress are written every tick. An empty title
// leaves the last one while the player is there, and gives kNoTitle once it is gone.
class StatusPoll
{
public:
    // The title panel's text without a player, as the window starts; the window shows it in
    // the user's language.
    static constexpr std::u16string_view kNoTitle =
        VERSANTO_UI_TEXT("versanto::MainWindow", "Title");

    StatusPoll(const Document &document, PlayerLink &player, StatusView &view);

    void tick();

    // "001 - 001" for the caret at line 0, column 0: both counted from 1, at least 3 digits.
    static std::u16string caretText(int line, int column);
    // Percent played, 0..100, from the position and the length in milliseconds, cut toward
    // zero; 0 when the length is unknown (0 or less).
    static int progress(std::int64_t positionMs, std::int64_t lengthMs);

private:
    const Document &m_document;
    PlayerLink &m_player;
    StatusView &m_view;
};

} // namespace versanto
