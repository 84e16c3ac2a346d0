#pragma once

#include <string>
#include <string_view>

namespace versanto {

// Every question and notice the program puts to the user goes through this one interface, so
// the window shows real message boxes and the tests answer them from a script.
class Prompt
{
public:
    enum class Icon { None, Error, Warning, Information, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompt() = default;

    // Modal; returns the button pressed, or Cancel (Ok for a box with only OK) when the box is
    // closed without a choice.
    virtual Answer message(std::u16string_view text, std::u16string_view caption, Icon icon,
                           Buttons buttons, Answer defaultButton) = 0;
};

} // namespace versanto
