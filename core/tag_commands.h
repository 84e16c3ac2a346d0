// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace versanto {

class Document;
class Prompt;
class TimeTagSource;

// The commands of the Tag menu and the two tag buttons. Each works on the document's buffer
// and caret and reports nothing: a command that finds nothing to do changes nothing.
//
// A "tag" for the removal commands is any bracket pair: a "[" with the first "]" after it and
// everything between, so chorus marks and header tags typed in the text go as well. The
// commands that remove every tag of a line take its word time-tags ("<00:12.48>") too.

// Removes the first bracket pair of `text` in place; false (text untouched) when there is no
// "[" or no "]" after the first "[".
bool deleteFirstTag(std::u16string &text);

// F5: asks `source` for the time-tag (not silent), writes it at the start of the caret's line
// and puts the caret at the start of the next line (at the end of the text on the last line).
// A source that answers kNoTimeTag has already told the user; nothing changes then.
void insertTimeTag(Document &document, TimeTagSource &source);

// F6: removes the first tag of the caret's line, then inserts as F5 does. Without a player the
// old tag is gone and no new one written.
void replaceTimeTag(Document &document, TimeTagSource &source);

// F7: removes the first tag of the caret's line and puts the caret at its start; without a tag
// nothing changes, the caret included.
void removeFirstTimeTag(Document &document);

// Shift+F7: removes every tag of the caret's line; caret as for F7.
void removeTimeTagsInLine(Document &document);

// Shift+Ctrl+F7: removes every tag of every line; lines that become empty stay. Ends with the
// caret at the start of the text, scrolled into view; the keyboard focus stays where it was.
void removeTimeTagsInFile(Document &document);

// Removes every word time-tag and keeps the line tags, turning enhanced LRC into simple LRC;
// caret and view as removeTimeTagsInFile leaves them.
void removeWordTimeTagsInFile(Document &document);

// Removes every "<...>" of the whole text, turning "<br>" (any case) into a line break; a "<"
// without a ">" after it ends the scan and stays with the rest. Word time-tags are no HTML
// and stay. The text is replaced in one
// step, so the caret ends at the start of the text; the modified flag is set when the text
// changed and otherwise stays as it was.
void removeHtmlTags(Document &document);

// Trims the spaces (U+0020 only) at both ends of every line and turns every run of empty lines
// into one. Ends with the caret at the start of the text, scrolled into view; the keyboard
// focus stays where it was.
void removeRedundantSpaces(Document &document);

// Asks first (warning, OK/Cancel, Cancel the default); on OK removes the hundredths as
// removeHundredthsWithoutAsking does. Returns whether the user allowed it.
bool removeHundredths(Document &document, Prompt &prompt);

// Every time-tag "[m:s.f]" (digits, at least one for minutes and seconds) loses its "." and
// the digits after it; nothing else is touched. In a line that holds word time-tags, only
// complete tags, "[m:ss.f]" and "<m:ss.f>" with one to three fraction digits, lose it. Only changed
// lines are written, so the caret stays put when nothing changed and otherwise ends after the last
// changed line's text.
void removeHundredthsWithoutAsking(Document &document);

} // namespace versanto
