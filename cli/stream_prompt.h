#pragma once

#include "core/prompt.h"

#include <iosfwd>

namespace versanto::cli {

// Message boxes for a tool without a window: the text goes to a stream (stderr) as UTF-8 on
// one line, and the box is taken as answered with its default button.
class StreamPrompt : public Prompt
{
public:
    explicit StreamPrompt(std::ostream &stream) : m_stream(stream) {}

    Answer message(std::u16string_view text, std::u16string_view caption, Icon icon,
                   Buttons buttons, Answer defaultButton) override;

private:
    std::ostream &m_stream;
};

} // namespace versanto::cli
