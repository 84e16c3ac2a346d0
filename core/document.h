// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/text_buffer.h"
#include "core/text_codec.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace versanto {

// The song information of the side fields, and the snapshot taken of it.
enum class Field
{
    Title,
    Artist,
    Album,
    Editor,
    Language,
    Offset
};

struct SongInfoSnapshot
{
    std::int32_t offset = 0;
    std::u16string title;
    std::u16string artist;
    std::u16string album;
    std::u16string editor;
    int language = 0;
};

// The defaults a fresh document starts from; the title default is always "Unknown".
struct DocumentDefaults
{
    std::u16string artist = u"Unknown";
    std::u16string album = u"Unknown";
    std::u16string editor = u"Unknown";
    int language = 31; // English
};

// The one lyrics document: the lines in a TextBuffer, the side-field values, the file name,
// its text encoding, the defaults and the change snapshot. It holds no GUI; the window mirrors
// the field values into its widgets through the field observer and writes user edits back with
// setField/setLanguage/setOffsetText.
class Document
{
public:
    static constexpr std::u16string_view kDefaultTitle = u"Unknown";

    explicit Document(TextBuffer &buffer);

    TextBuffer &buffer() { return m_buffer; }
    const TextBuffer &buffer() const { return m_buffer; }

    // The state of a first run: the text is one line holding a single space, not modified;
    // title "Unknown", artist, album, editor and language from the defaults (so set those
    // first), offset "0", no file name, a new file's encoding and line ends, and a fresh
    // snapshot.
    void startFresh();

    // Title, artist, album and editor. A field holds one line: CR and LF become spaces.
    // Field::Offset reads and writes the offset text (as offsetText/setOffsetText);
    // Field::Language has no text here: it reads empty and writing it does nothing.
    const std::u16string &field(Field field) const;
    void setField(Field field, std::u16string_view text);

    // Index into the language table, 0..143; anything else is taken as 0.
    int language() const { return m_language; }
    void setLanguage(int index);

    // The offset field's text and TimeOffset. Setting the text runs the offset rule: a text
    // that is no number, or is 2147483647, becomes "0".
    const std::u16string &offsetText() const { return m_offsetText; }
    void setOffsetText(std::u16string_view text);
    std::int32_t timeOffset() const { return m_timeOffset; }
    void setTimeOffset(std::int32_t offset) { m_timeOffset = offset; }

    const std::filesystem::path &currentFileName() const { return m_fileName; }
    void setCurrentFileName(std::filesystem::path path) { m_fileName = std::move(path); }

    // How the file came in, so that saving writes it back the same way.
    const TextEncoding &encoding() const { return m_encoding; }
    void setEncoding(TextEncoding encoding) { m_encoding = encoding; }
    // How its lines ended; saving ends every line so. A new document uses CR LF.
    LineEnd lineEnd() const { return m_lineEnd; }
    void setLineEnd(LineEnd lineEnd) { m_lineEnd = lineEnd; }

    DocumentDefaults &defaults() { return m_defaults; }
    const DocumentDefaults &defaults() const { return m_defaults; }

    // Whether a fresh document and a file without those headers take the artist, album,
    // editor and language of the last song (the defaults), as they do unless switched off;
    // off, they start empty and the language unknown. The title is always "Unknown".
    bool fillsFromLastSong() const { return m_fillFromLastSong; }
    void setFillFromLastSong(bool fill) { m_fillFromLastSong = fill; }
    // What startFresh and resetInfo put in the fields.
    DocumentDefaults fillValues() const;
    // Whether the artist, album, editor or language field holds a value filled in from the
    // last song rather than read from the file: set by startFresh and resetInfo for each value
    // that is not the first run's own, cleared when the field is set (also to the value it
    // holds) and for all by a save. Always false for the title and the offset.
    bool isFromLastSong(Field field) const;
    // Marks the field when filling is on and it holds the last song's value by that rule.
    void markFilled(Field field);
    void clearLastSongMarks();
    // Called after the marks changed.
    void setLastSongObserver(std::function<void()> observer)
    {
        m_lastSongObserver = std::move(observer);
    }
    const SongInfoSnapshot &snapshot() const { return m_snapshot; }

    void resetInfo();
    void takeOverDefaults();
    void takeSnapshot();
    bool hasUnsavedChanges() const;

    // Caret at the selection's start. Lines and columns are full ints: no 16-bit cut.
    CaretPos caretLineCol() const;
    // Caret to (line, column) and scrolled into view; a line at or past the count lands at
    // the end of the text.
    void setCaretLineCol(int line, int column);

    // Called after every change of a field value, whoever made it.
    void setFieldObserver(std::function<void(Field)> observer) { m_observer = std::move(observer); }

private:
    void notify(Field field);
    void setMark(Field field, bool marked);
    // Fills artist, album, editor and language from fillValues() and marks them.
    void fillFromDefaults();
    std::u16string &fieldRef(Field field);

    TextBuffer &m_buffer;
    std::u16string m_title{kDefaultTitle};
    std::u16string m_artist{u"Unknown"};
    std::u16string m_album{u"Unknown"};
    std::u16string m_editor{u"Unknown"};
    int m_language = 0;
    std::u16string m_offsetText{u"0"};
    std::int32_t m_timeOffset = 0;
    std::filesystem::path m_fileName;
    TextEncoding m_encoding;
    LineEnd m_lineEnd = LineEnd::CrLf;
    DocumentDefaults m_defaults;
    SongInfoSnapshot m_snapshot;
    std::function<void(Field)> m_observer;
    bool m_fillFromLastSong = true;
    unsigned m_lastSongMarks = 0; // a bit for each Field
    std::function<void()> m_lastSongObserver;
};

} // namespace versanto
