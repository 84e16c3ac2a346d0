// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lifecycle/status_poll.h"

#include <string>
#include <string_view>

namespace versanto::test {

// A status display with no widgets: it keeps what the status tick last wrote, so a test can
// read it back and a benchmark can time the tick without drawing anything.
class RecordingStatusView : public StatusView
{
public:
    std::u16string caretText() const override { return caret; }
    void setCaretText(std::u16string_view text) override { caret = text; }
    void setTimeTag(std::u16string_view text) override { timeTag = text; }
    std::u16string playerTitle() const override { return title; }
    void setPlayerTitle(std::u16string_view text) override { title = text; }
    void setProgress(int percent) override { progress = percent; }
    std::u16string caret, timeTag, title;
    int progress = 0;
};

} // namespace versanto::test
