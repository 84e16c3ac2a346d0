/*
 * Writes a message box's text to the stream as UTF-8 with a newline, flushes, and answers with the
 * box's default button.
 */
#include "cli/stream_prompt.h"

#include "core/text_codec.h"

#include <ostream>

namespace versanto::cli {

Prompt::Answer StreamPrompt::message(std::u16string_view text, std::u16string_view, Icon, Buttons,
                                     Answer defaultButton)
{
    m_stream << toUtf8(text) << '\n';
    m_stream.flush();
    return defaultButton;
}

} // namespace versanto::cli
