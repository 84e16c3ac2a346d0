<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Encodings</name>
    <message>
        <source>Unicode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Western European</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Central European</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baltic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thai</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korean</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Prompt</name>
    <message>
        <source>Warning: this operation will decrease the precision of time-tags. Proceed anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Lyrics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tagged Lyrics  (*.lrc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plain Text (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML File (*.html;*.htm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 with tagged lyrics (*.mp3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Lyrics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tagged Lyrics (*.lrc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current LRC file has been modified. Do you want to save it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a regular file but a pipe, a device or a socket.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is too large for a lyrics file (over 256 MB).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds binary data, not text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text holds a NUL character (U+0000), which the editor cannot keep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text ends in the middle of a character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text holds an unpaired surrogate or another code that is no character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text is too long for the editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file&apos;s bytes are not text in the chosen encoding.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open LRC file &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open MP3 file &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save &quot;%1&quot;. (Maybe it&apos;s a read-only file.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A backup of &quot;%1&quot; from an interrupted save was found. Restore it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program. Reload it and lose your changes, or keep yours?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep mine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please start Winamp...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please open a song (File &gt; Open song...) or start a media player.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LRC file type is saved in the registry!<byte value="xd"/>
Now you can open an LRC file by a simple click in the file explorer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LRC file type is removed from the registry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The .LRC file type is not associated with Versanto.<byte value="xd"/>
Would you like to correct it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Cannot write the settings to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot set the damaged settings file %1 aside.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>versanto::BuiltInPlayer</name>
    <message>
        <source>The file is not a regular file but a pipe, a device or a socket.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>versanto::DocumentRecovery</name>
    <message>
        <source>a new document, kept at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot;, kept at %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versanto was not closed properly. Recover the unsaved lyrics of %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>versanto::LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>versanto::LrclibClient</name>
    <message>
        <source>The server&apos;s answer could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s answer is larger than 5 MB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server sent the request on to another kind of address (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No lyrics found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server answered with status %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>versanto::LrclibPublishJob</name>
    <message>
        <source>The song&apos;s duration is unknown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The title is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The artist is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no lyrics lines to publish.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 has no time-tag.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The times run backwards at line %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>versanto::PlayerMenu</name>
    <message>
        <source>Pla&amp;yer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built-in player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (not running)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>versanto::TMainForm</name>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open so&amp;ng...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save lyrics into song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reopen with Encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save with &amp;Encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Insert time-tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace time-tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove first time-tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove time-tags from current &amp;line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove time-tags from current &amp;file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all &amp;HTML tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove redundant &amp;spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove &amp;fractal part of time-tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;hift time-tags...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nudge time-tags of the line later (+0.1 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nudge time-tags of the line earlier (-0.1 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nudge time-tags of the line later (+0.01 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nudge time-tags of the line earlier (-0.01 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take song information from the player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>75 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>110 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>125 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre&amp;vious track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause/&amp;Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Forward 5 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Back 5 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play from this &amp;line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ollow playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spee&amp;d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View &amp;control panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View &amp;status bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Register LRC file type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Unregister LRC file type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versanto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versanto %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new language applies when Versanto starts again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to show the help file &quot;%1&quot;.
No program to open text files was found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versanto - Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Versanto developers (team@versanto.example.org)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright (C) 2026 The Versanto developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versanto edits time-tagged song lyrics,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>also known as the &quot;LRC files&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versanto is a component of Cantabrel for Winamp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It supports LRC, enhanced LRC, Lyrics3 v1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and Lyrics3 v2 specifications.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For more information, please visit our website:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Versanto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program and has been read again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; was deleted or moved by another program. Save writes it back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>saved as utf-8: %1 cannot hold the text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit %1| Visit %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Track| Previous track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play| Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause| Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop| Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Track| Next track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rewind| Rewind 5 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Time-tag| Remove the first time-tag in current line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Time-tag| Insert a time-tag at the beginning of current line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast Forward| Fast forward 5 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Artist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open song &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All audio files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to read the song &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write the song &quot;%1&quot;: it is read-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write the song &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The song &quot;%1&quot; did not read back as written; it was left as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No song is open: open the song to save the lyrics into first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This build cannot save lyrics into songs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The song &quot;%1&quot; holds lyrics too.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>versanto::TimingActions</name>
    <message>
        <source>Milliseconds to add to every time-tag of the selected lines (negative to move them earlier):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Milliseconds to add to every time-tag of the file (negative to move them earlier):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift time-tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number of milliseconds. Type for example -250 or +1500.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The player knows no title, artist or album for this song.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
