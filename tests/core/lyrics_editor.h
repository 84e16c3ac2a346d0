// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document.h"
#include "core/memory_text_buffer.h"

namespace versanto::testing_support {

constexpr int kDefaultLanguage = 7; // "ar", to tell it from a language read from a file

// A document as the editor has it after its first start, with defaults that differ from the
// built-in ones so that a test sees where each value came from.
struct Editor
{
    Editor()
    {
        document.defaults() = {u"DefA", u"DefAl", u"DefE", kDefaultLanguage};
        document.startFresh();
    }
    MemoryTextBuffer buffer;
    Document document{buffer};
};

} // namespace versanto::testing_support
