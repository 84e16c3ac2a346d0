#pragma once

#include "prompt.h"

#include <string>
#include <vector>

namespace versanto::testing_support {

// Answers every message box with its default button and keeps what was shown.
class RecordingPrompt : public Prompt
{
public:
    struct Shown
    {
        std::u16string text;
        std::u16string caption;
        Icon icon;
        Buttons buttons;
    };

    Answer message(std::u16string_view text, std::u16string_view caption, Icon icon,
                   Buttons buttons, Answer defaultButton) override
    {
        shown.push_back({std::u16string(text), std::u16string(caption), icon, buttons});
        return defaultButton;
    }

    std::vector<Shown> shown;
};

} // namespace versanto::testing_support
