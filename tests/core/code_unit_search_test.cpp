// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/code_unit_search.h"

#include <gtest/gtest.h>

#include <string>

namespace versanto {
namespace {

// The word-at-a-time searches against the library's own, over texts where the sought unit
// stands in every lane of a word and past the last whole word, among neighbours that differ
// from it by one bit or in the high bit only, and with a start before, on and after it.
template <typename Char> void expectSameAsLibrary()
{
    using String = std::basic_string<Char>;
    using View = std::basic_string_view<Char>;
    const Char sought[] = {Char('<'), Char('\r'), Char('\n')};
    const Char fillers[] = {Char('a'),
                            Char('<' ^ 1),
                            Char('\r' ^ 1),
                            Char('\n' ^ 2),
                            static_cast<Char>(Char('<') | (Char(1) << (8 * sizeof(Char) - 1))),
                            static_cast<Char>(-1),
                            Char(0)};
    for (const Char filler : fillers) {
        for (std::size_t size = 0; size <= 19; ++size) {
            for (std::size_t at = 0; at <= size; ++at) {
                String text(size, filler);
                if (at < size)
                    text[at] = sought[at % 3];
                const View view(text);
                for (std::size_t from = 0; from <= size; ++from) {
                    SCOPED_TRACE(testing::Message()
                                 << "unit size " << sizeof(Char) << ", filler " << int(filler)
                                 << ", size " << size << ", at " << at << ", from " << from);
                    for (const Char c : sought)
                        ASSERT_EQ(findCodeUnit<Char>(view, c, from), view.find(c, from));
                    ASSERT_EQ(findLineBreak<Char>(view, from),
                              view.find_first_of(View(sought + 1, 2), from));
                }
            }
        }
    }
}

TEST(CodeUnitSearch, FindsWhatTheLibraryFinds)
{
    expectSameAsLibrary<char>();
    expectSameAsLibrary<char16_t>();
}

} // namespace
} // namespace versanto
