// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document.h"

#include "core/integer_from_text.h"
#include "core/language_table.h"

#include <algorithm>
#include <limits>

namespace versanto {
namespace {

// Never a number that the offset field can hold, so a text that converts to it is no number.
constexpr std::int32_t kNoOffset = std::numeric_limits<std::int32_t>::max();

// A side field is one line: a break in it would split a header line of the saved file and
// could smuggle in a header of its own.
std::u16string oneLine(std::u16string_view text)
{
    std::u16string line(text);
    std::replace_if(
        line.begin(), line.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
    return line;
}

} // namespace

Document::Document(TextBuffer &buffer) : m_buffer(buffer) {}

void Document::startFresh()
{
    m_buffer.setText(u" ");
    m_buffer.setSelection(0, 0);
    m_buffer.setModified(false);
    setField(Field::Title, kDefaultTitle);
    m_timeOffset = 0;
    setOffsetText(u"0");
    fillFromDefaults();
    m_fileName.clear();
    m_encoding = TextEncoding{};
    m_lineEnd = LineEnd::CrLf;
    takeSnapshot();
}

const std::u16string &Document::field(Field field) const
{
    static const std::u16string noText;
    switch (field) {
    case Field::Title:
        return m_title;
    case Field::Artist:
        return m_artist;
    case Field::Album:
        return m_album;
    case Field::Editor:
        return m_editor;
    case Field::Offset:
        return m_offsetText;
    case Field::Language:
        break;
    }
    return noText;
}

std::u16string &Document::fieldRef(Field field)
{
    switch (field) {
    case Field::Artist:
        return m_artist;
    case Field::Album:
        return m_album;
    case Field::Editor:
        return m_editor;
    default:
        return m_title;
    }
}

void Document::setField(Field field, std::u16string_view text)
{
    if (field == Field::Offset) {
        setOffsetText(text);
        return;
    }
    if (field == Field::Language)
        return;
    setMark(field, false);
    std::u16string line = oneLine(text);
    std::u16string &value = fieldRef(field);
    if (value == line)
        return;
    value = std::move(line);
    notify(field);
}

void Document::setLanguage(int index)
{
    if (index < 0 || index >= kLanguageCount)
        index = 0;
    setMark(Field::Language, false);
    if (m_language == index)
        return;
    m_language = index;
    notify(Field::Language);
}

void Document::setOffsetText(std::u16string_view text)
{
    std::u16string line = oneLine(text);
    // Writing the text a field already holds is no change and runs no rule.
    if (m_offsetText == line)
        return;
    m_offsetText = std::move(line);
    if (integerFromText(m_offsetText, kNoOffset) == kNoOffset) {
        // The field takes "0", and that change runs the rule once more.
        setOffsetText(u"0");
        return;
    }
    m_timeOffset = integerFromText(m_offsetText, 0);
    // Only now, so that an observer sees the text and TimeOffset agree.
    notify(Field::Offset);
}

void Document::resetInfo()
{
    setField(Field::Title, kDefaultTitle);
    // Both: a field that already reads "0" would not run the rule that sets the number.
    m_timeOffset = 0;
    setOffsetText(u"0");
    fillFromDefaults();
}

DocumentDefaults Document::fillValues() const
{
    return m_fillFromLastSong ? m_defaults : DocumentDefaults{u"", u"", u"", 0};
}

void Document::fillFromDefaults()
{
    const DocumentDefaults fill = fillValues();
    setField(Field::Artist, fill.artist);
    setField(Field::Album, fill.album);
    setField(Field::Editor, fill.editor);
    setLanguage(fill.language);
    for (const Field field : {Field::Artist, Field::Album, Field::Editor, Field::Language})
        markFilled(field);
}

bool Document::isFromLastSong(Field field) const
{
    return (m_lastSongMarks & (1u << unsigned(field))) != 0;
}

void Document::setMark(Field field, bool marked)
{
    const unsigned bit = 1u << unsigned(field);
    const unsigned marks = marked ? m_lastSongMarks | bit : m_lastSongMarks & ~bit;
    if (marks == m_lastSongMarks)
        return;
    m_lastSongMarks = marks;
    if (m_lastSongObserver)
        m_lastSongObserver();
}

void Document::markFilled(Field field)
{
    if (!m_fillFromLastSong)
        return;
    // The first run's own values came from no song, and an empty field writes nothing.
    const DocumentDefaults firstRun;
    const auto filled = [](const std::u16string &value, const std::u16string &last,
                           const std::u16string &first) {
        return !value.empty() && value == last && value != first;
    };
    bool marked = false;
    switch (field) {
    case Field::Artist:
        marked = filled(m_artist, m_defaults.artist, firstRun.artist);
        break;
    case Field::Album:
        marked = filled(m_album, m_defaults.album, firstRun.album);
        break;
    case Field::Editor:
        marked = filled(m_editor, m_defaults.editor, firstRun.editor);
        break;
    case Field::Language:
        marked =
            m_language != 0 && m_language == m_defaults.language && m_language != firstRun.language;
        break;
    case Field::Title:
    case Field::Offset:
        break;
    }
    if (marked)
        setMark(field, true);
}

void Document::clearLastSongMarks()
{
    if (m_lastSongMarks == 0)
        return;
    m_lastSongMarks = 0;
    if (m_lastSongObserver)
        m_lastSongObserver();
}

void Document::takeOverDefaults()
{
    m_defaults.artist = m_artist;
    m_defaults.album = m_album;
    m_defaults.editor = m_editor;
    m_defaults.language = m_language;
}

void Document::takeSnapshot()
{
    m_snapshot.offset = m_timeOffset;
    m_snapshot.title = m_title;
    m_snapshot.artist = m_artist;
    m_snapshot.album = m_album;
    m_snapshot.editor = m_editor;
    m_snapshot.language = m_language;
}

bool Document::hasUnsavedChanges() const
{
    return m_buffer.isModified() || m_snapshot.offset != m_timeOffset ||
           m_snapshot.title != m_title || m_snapshot.artist != m_artist ||
           m_snapshot.album != m_album || m_snapshot.editor != m_editor ||
           m_snapshot.language != m_language;
}

CaretPos Document::caretLineCol() const
{
    return m_buffer.selectionStartLineCol();
}

void Document::setCaretLineCol(int line, int column)
{
    line = std::max(line, 0);
    int pos = m_buffer.length();
    if (line < m_buffer.lineCount()) {
        // The column stays within its line rather than running into the next one.
        const int start = m_buffer.lineIndex(line);
        const int next = m_buffer.lineIndex(line + 1);
        const int end = next < 0 ? m_buffer.length() : next - 2;
        pos = start + std::clamp(column, 0, end - start);
    }
    m_buffer.setSelection(pos, pos);
    m_buffer.scrollCaret();
}

void Document::notify(Field field)
{
    if (m_observer)
        m_observer(field);
}

} // namespace versanto
