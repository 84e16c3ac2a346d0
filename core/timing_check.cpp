// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timing_check.h"

#include "core/code_unit_search.h"
#include "core/text_buffer.h"
#include "core/time_tag_shift.h"
#include "core/ui_text.h"
#include "core/word_time_tag.h"

#include <algorithm>
#include <utility>

namespace versanto {
namespace {

struct Tag
{
    std::size_t position;
    std::size_t length;
    std::int64_t time;
};

void collectTags(std::u16string_view text, TagForm form, std::vector<Tag> &tags)
{
    tags.clear();
    const char16_t open = form == TagForm::Line ? u'[' : u'<';
    for (std::size_t i = findCodeUnit(text, open); i != std::u16string_view::npos;
         i = findCodeUnit(text, open, i + 1)) {
        if (const std::optional<TimeTagMatch> tag = matchTimeTag(text, i, form)) {
            tags.push_back({i, tag->length, tag->milliseconds});
            i += tag->length - 1;
        }
    }
}

// The first line of each line tag's time, by open addressing in one flat array: a document
// has about as many tags as lines, and a node-based map spent most of a check allocating
// nodes. A slot holds the time and its line together, so a lookup touches one place.
class FirstLineOfTime
{
public:
    explicit FirstLineOfTime(std::size_t expected)
    {
        std::size_t capacity = 16;
        while (capacity < expected * 2)
            capacity *= 2;
        m_slots.assign(capacity, Slot{});
    }

    // The line that had `time` first; nothing when none had, and `line` is noted as that one.
    std::optional<int> firstLine(std::int64_t time, int line)
    {
        Slot &slot = find(time);
        if (slot.time == time)
            return slot.line;
        slot = {time, line};
        if (++m_count * 2 > m_slots.size())
            grow();
        return std::nullopt;
    }

private:
    static constexpr std::int64_t kEmpty = -1; // no tag's time is negative
    struct Slot
    {
        std::int64_t time = kEmpty;
        int line = 0;
    };

    Slot &find(std::int64_t time)
    {
        const std::size_t mask = m_slots.size() - 1;
        // Fibonacci hashing spreads times that step by a fixed amount.
        std::size_t at = std::size_t((std::uint64_t(time) * 0x9E3779B97F4A7C15u) >> 24) & mask;
        while (m_slots[at].time != kEmpty && m_slots[at].time != time)
            at = (at + 1) & mask;
        return m_slots[at];
    }

    void grow()
    {
        const std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(m_slots.size() * 2));
        for (const Slot &slot : old) {
            if (slot.time != kEmpty)
                find(slot.time) = slot;
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

// A line's word tags wait for the next tagged line, the one they must not run into.
struct WaitingWords
{
    int line;
    std::size_t pass;
    std::vector<Tag> words;
};

class Checker
{
public:
    Checker(const TimingCheckOptions &options, std::size_t lineCount)
        : m_options(options), m_firstLineOfTime(lineCount)
    {
    }

    void checkLine(int line, std::u16string_view text)
    {
        if (isHeaderLine(text))
            return;
        collectTags(text, TagForm::Line, m_tags);
        collectTags(text, TagForm::Word, m_words);
        if (!m_tags.empty())
            checkLineTags(line);
        if (!m_words.empty())
            checkWordTags(line);
    }

    std::vector<TimingProblem> takeProblems()
    {
        std::sort(m_problems.begin(), m_problems.end(),
                  [](const TimingProblem &a, const TimingProblem &b) {
                      if (a.line != b.line)
                          return a.line < b.line;
                      if (a.position != b.position)
                          return a.position < b.position;
                      return a.kind < b.kind;
                  });
        return std::move(m_problems);
    }

private:
    void report(int line, const Tag &tag, TimingProblemKind kind, int otherLine,
                TagForm form = TagForm::Line)
    {
        m_problems.push_back({line, tag.position, tag.length, tag.time, kind, form, otherLine});
    }
    void reportWord(int line, const Tag &tag, TimingProblemKind kind, int otherLine)
    {
        report(line, tag, kind, otherLine, TagForm::Word);
    }

    void checkSongEnd(int line, const Tag &tag, TagForm form)
    {
        if (m_options.songLength && tag.time - m_options.offset > *m_options.songLength)
            report(line, tag, TimingProblemKind::BeyondSongEnd, -1, form);
    }

    void checkLineTags(int line)
    {
        for (const Tag &tag : m_tags) {
            if (const std::optional<int> first = m_firstLineOfTime.firstLine(tag.time, line))
                report(line, tag, TimingProblemKind::DuplicateTime, *first);
            checkSongEnd(line, tag, TagForm::Line);
        }
        // The order of a line's own tags means nothing to a player; their order in time
        // says which singing of the line each one is.
        std::vector<Tag> &passes = m_passes;
        passes.assign(m_tags.begin(), m_tags.end());
        std::stable_sort(passes.begin(), passes.end(),
                         [](const Tag &a, const Tag &b) { return a.time < b.time; });
        const std::size_t common = std::min(passes.size(), m_previousPasses.size());
        for (std::size_t k = 0; k < common; ++k) {
            if (passes[k].time < m_previousPasses[k].time)
                report(line, passes[k], TimingProblemKind::OutOfOrder, m_previousLine);
        }
        for (const WaitingWords &waiting : m_waiting) {
            if (waiting.pass >= passes.size())
                continue;
            for (const Tag &word : waiting.words) {
                if (word.time > passes[waiting.pass].time)
                    reportWord(waiting.line, word, TimingProblemKind::WordAfterNextLine, line);
            }
        }
        m_waiting.clear();
        std::swap(m_previousPasses, m_passes);
        m_previousLine = line;
    }

    void checkWordTags(int line)
    {
        // checkLineTags has just taken this line's tags, if it has any.
        const bool tagged = m_previousLine == line;
        // The words are sung in the pass of the latest line tag not after the first word.
        std::size_t pass = 0;
        if (tagged) {
            const auto after = std::upper_bound(
                m_previousPasses.begin(), m_previousPasses.end(), m_words.front().time,
                [](std::int64_t time, const Tag &tag) { return time < tag.time; });
            if (after != m_previousPasses.begin())
                pass = std::size_t(after - m_previousPasses.begin()) - 1;
        }
        for (std::size_t i = 0; i < m_words.size(); ++i) {
            const Tag &word = m_words[i];
            if (i > 0 && word.time < m_words[i - 1].time)
                reportWord(line, word, TimingProblemKind::WordOutOfOrder, line);
            if (tagged && word.time < m_previousPasses[pass].time)
                reportWord(line, word, TimingProblemKind::WordBeforeLineTag, line);
            checkSongEnd(line, word, TagForm::Word);
        }
        m_waiting.push_back({line, pass, m_words});
    }

    const TimingCheckOptions &m_options;
    std::vector<TimingProblem> m_problems;
    FirstLineOfTime m_firstLineOfTime;
    std::vector<Tag> m_previousPasses; // the previous tagged line's tags, sorted by time
    int m_previousLine = -1;
    std::vector<WaitingWords> m_waiting;
    std::vector<Tag> m_tags;   // the current line's, reused from line to line
    std::vector<Tag> m_words;  // likewise
    std::vector<Tag> m_passes; // the current line's tags sorted by time, likewise
};

} // namespace

std::vector<TimingProblem> checkTiming(std::span<const std::u16string> lines,
                                       const TimingCheckOptions &options)
{
    Checker checker(options, lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        checker.checkLine(int(i), lines[i]);
    return checker.takeProblems();
}

std::vector<TimingProblem> checkTiming(const TextBuffer &buffer, const TimingCheckOptions &options)
{
    return checkTiming(buffer.lines(), options);
}

std::span<const TimingProblem> problemsOnLine(std::span<const TimingProblem> problems, int line)
{
    const auto first = std::lower_bound(
        problems.begin(), problems.end(), line,
        [](const TimingProblem &problem, int wanted) { return problem.line < wanted; });
    const auto last =
        std::upper_bound(first, problems.end(), line, [](int wanted, const TimingProblem &problem) {
            return wanted < problem.line;
        });
    return {first, last};
}

bool isTagFlagged(std::span<const TimingProblem> problems, int line, std::size_t position)
{
    const std::span<const TimingProblem> onLine = problemsOnLine(problems, line);
    return std::any_of(onLine.begin(), onLine.end(),
                       [&](const TimingProblem &problem) { return problem.position == position; });
}

std::u16string_view timingProblemPattern(const TimingProblem &problem)
{
    switch (problem.kind) {
    case TimingProblemKind::OutOfOrder:
        return VERSANTO_UI_TEXT("TimingCheck", "Earlier than the time-tag of line %1");
    case TimingProblemKind::DuplicateTime:
        if (problem.otherLine == problem.line)
            return VERSANTO_UI_TEXT("TimingCheck", "The same time as another tag of this line");
        return VERSANTO_UI_TEXT("TimingCheck", "The same time as line %1");
    case TimingProblemKind::BeyondSongEnd:
        return VERSANTO_UI_TEXT("TimingCheck", "After the end of the song");
    case TimingProblemKind::WordOutOfOrder:
        return VERSANTO_UI_TEXT("TimingCheck", "Earlier than the word time-tag before it");
    case TimingProblemKind::WordBeforeLineTag:
        return VERSANTO_UI_TEXT("TimingCheck", "Earlier than the line's time-tag");
    case TimingProblemKind::WordAfterNextLine:
        return VERSANTO_UI_TEXT("TimingCheck", "Later than the time-tag of line %1");
    }
    return {};
}

std::u16string timingProblemArgument(const TimingProblem &problem)
{
    if (problem.otherLine < 0 || problem.otherLine == problem.line)
        return {};
    const std::string number = std::to_string(problem.otherLine + 1);
    return std::u16string(number.begin(), number.end());
}

std::u16string describeTimingProblem(const TimingProblem &problem)
{
    return fillIn(timingProblemPattern(problem), timingProblemArgument(problem));
}

// Not timeTagText: a tag written beyond the reachable range shows its own time, not the limit.
std::u16string timingProblemTimeText(const TimingProblem &problem)
{
    const std::int64_t time = std::max<std::int64_t>(problem.time, 0);
    const auto twoDigits = [](std::int64_t n) {
        return std::string(1, char('0' + n / 10)) + char('0' + n % 10);
    };
    const std::int64_t minutes = time / 60000;
    std::string text = minutes < 10 ? "0" + std::to_string(minutes) : std::to_string(minutes);
    text += ":" + twoDigits(time / 1000 % 60) + ".";
    const std::int64_t fraction = time % 1000;
    text +=
        fraction % 10 != 0 ? std::to_string(fraction + 1000).substr(1) : twoDigits(fraction / 10);
    return std::u16string(text.begin(), text.end());
}

} // namespace versanto
