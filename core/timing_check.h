// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/time_tag_shift.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace versanto {

class TextBuffer;

// The timing checks: what in a document's time-tags cannot be what the singer sings. Header
// lines ("[ti:...]") are no lyrics and are passed over; so are lines without time-tags, except
// for the checks of their own word tags. Times are the tags' own, in milliseconds.
//
// Line tags (anywhere in a line, as every tag command takes them) are checked in passes: a
// line's tags sorted by time, its earliest is in the first pass, its second in the second, and
// so on, so that "[00:12.00][01:10.00]Chorus" is in the first and the second singing of the
// chorus. A tag is out of order when it is earlier than the tag of the same pass on the
// previous tagged line; a line that has no tag of that pass starts the pass afresh. For lines
// with one tag each this is "earlier than the previous tagged line's tag".
enum class TimingProblemKind
{
    OutOfOrder,        // a line tag earlier than the previous tagged line's (same pass)
    DuplicateTime,     // a line tag of the same time as an earlier line tag
    BeyondSongEnd,     // a line or word tag after the song's end (less the offset)
    WordOutOfOrder,    // a word tag earlier than the word tag before it in its line
    WordBeforeLineTag, // a word tag earlier than its line's tag (of its pass)
    WordAfterNextLine, // a word tag later than the next tagged line's tag (of the same pass)
};

struct TimingProblem
{
    int line = 0;             // 0-based
    std::size_t position = 0; // where the tag starts in the line, in UTF-16 code units
    std::size_t length = 0;   // the tag's length, brackets included
    std::int64_t time = 0;    // the tag's time
    TimingProblemKind kind = TimingProblemKind::OutOfOrder;
    TagForm form = TagForm::Line; // a line tag "[...]" or a word tag "<...>"
    // The line whose tag it conflicts with (the earlier tag, the first of the same time, the
    // next line); the problem's own line when the other tag is on it too; -1 for the song's end.
    int otherLine = -1;

    friend bool operator==(const TimingProblem &, const TimingProblem &) = default;
};

struct TimingCheckOptions
{
    // The song's length in milliseconds, when known; without it nothing is past the end.
    std::optional<std::int64_t> songLength;
    // The document's offset: a tag's time in the song is the tag's time minus the offset.
    std::int32_t offset = 0;
};

// Every problem of `lines`, sorted by line, then position in the line, then kind; a tag can
// have several. Costs O(characters) plus a hash of the line tags' times: meant to be run
// again over the whole text after edits.
std::vector<TimingProblem> checkTiming(std::span<const std::u16string> lines,
                                       const TimingCheckOptions &options = {});
std::vector<TimingProblem> checkTiming(const TextBuffer &buffer,
                                       const TimingCheckOptions &options = {});

// The problems on one line, from a list sorted as checkTiming sorts it.
std::span<const TimingProblem> problemsOnLine(std::span<const TimingProblem> problems, int line);

// Whether the tag starting at `position` of `line` has a problem: what a waveform marker of
// that tag shows.
bool isTagFlagged(std::span<const TimingProblem> problems, int line, std::size_t position);

// The description of a problem, as an English pattern marked with VERSANTO_UI_TEXT in the
// context "TimingCheck", for the user's language to be looked up; "%1", where it holds one,
// is timingProblemArgument's text.
std::u16string_view timingProblemPattern(const TimingProblem &problem);
// The 1-based number of the other line, or nothing when the pattern takes none.
std::u16string timingProblemArgument(const TimingProblem &problem);
// The English description whole: the pattern filled in.
std::u16string describeTimingProblem(const TimingProblem &problem);
// The tag's time as a list shows it: "01:23.45", or "01:23.456" when it has milliseconds.
std::u16string timingProblemTimeText(const TimingProblem &problem);

} // namespace versanto
