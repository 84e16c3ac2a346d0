<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Encodings</name>
    <message>
        <source>Unicode</source>
        <translation>Unicode</translation>
    </message>
    <message>
        <source>Western European</source>
        <translation>Westeuropäisch</translation>
    </message>
    <message>
        <source>Central European</source>
        <translation>Mitteleuropäisch</translation>
    </message>
    <message>
        <source>Baltic</source>
        <translation>Baltisch</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation>Kyrillisch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thailändisch</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
</context>
<context>
    <name>Prompt</name>
    <message>
        <source>Warning: this operation will decrease the precision of time-tags. Proceed anyway?</source>
        <translation>Warnung: Dieser Vorgang verringert die Genauigkeit der Zeitstempel. Trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Open Lyrics</source>
        <translation>Liedtext öffnen</translation>
    </message>
    <message>
        <source>Tagged Lyrics  (*.lrc)</source>
        <translation>Liedtext mit Zeitstempeln (*.lrc)</translation>
    </message>
    <message>
        <source>Plain Text (*.txt)</source>
        <translation>Reiner Text (*.txt)</translation>
    </message>
    <message>
        <source>HTML File (*.html;*.htm)</source>
        <translation>HTML-Datei (*.html;*.htm)</translation>
    </message>
    <message>
        <source>MP3 with tagged lyrics (*.mp3)</source>
        <translation>MP3 mit Liedtext mit Zeitstempeln (*.mp3)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Save Lyrics</source>
        <translation>Liedtext speichern</translation>
    </message>
    <message>
        <source>Tagged Lyrics (*.lrc)</source>
        <translation>Liedtext mit Zeitstempeln (*.lrc)</translation>
    </message>
    <message>
        <source>Current LRC file has been modified. Do you want to save it?</source>
        <translation>Die aktuelle LRC-Datei wurde geändert. Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>The file is not a regular file but a pipe, a device or a socket.</source>
        <translation>Die Datei ist keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein Socket.</translation>
    </message>
    <message>
        <source>The file is too large for a lyrics file (over 256 MB).</source>
        <translation>Die Datei ist zu groß für eine Liedtextdatei (über 256 MB).</translation>
    </message>
    <message>
        <source>The file holds binary data, not text.</source>
        <translation>Die Datei enthält Binärdaten, keinen Text.</translation>
    </message>
    <message>
        <source>The text holds a NUL character (U+0000), which the editor cannot keep.</source>
        <translation>Der Text enthält ein NUL-Zeichen (U+0000), das der Editor nicht behalten kann.</translation>
    </message>
    <message>
        <source>The text ends in the middle of a character.</source>
        <translation>Der Text endet mitten in einem Zeichen.</translation>
    </message>
    <message>
        <source>The text holds an unpaired surrogate or another code that is no character.</source>
        <translation>Der Text enthält ein ungepaartes Surrogat oder einen anderen Code, der kein Zeichen ist.</translation>
    </message>
    <message>
        <source>The text is too long for the editor.</source>
        <translation>Der Text ist zu lang für den Editor.</translation>
    </message>
    <message>
        <source>The file&apos;s bytes are not text in the chosen encoding.</source>
        <translation>Die Bytes der Datei sind kein Text in der gewählten Kodierung.</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>Nicht genügend Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>Unable to open LRC file &quot;%1&quot;</source>
        <translation>Die LRC-Datei „%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unable to open MP3 file &quot;%1&quot;</source>
        <translation>Die MP3-Datei „%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unable to save &quot;%1&quot;. (Maybe it&apos;s a read-only file.)</source>
        <translation>„%1“ kann nicht gespeichert werden. (Vielleicht ist die Datei schreibgeschützt.)</translation>
    </message>
    <message>
        <source>A backup of &quot;%1&quot; from an interrupted save was found. Restore it?</source>
        <translation>Eine Sicherung von „%1“ aus einem unterbrochenen Speichervorgang wurde gefunden. Wiederherstellen?</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program. Reload it and lose your changes, or keep yours?</source>
        <translation>Die Datei „%1“ wurde von einem anderen Programm geändert. Neu laden und Ihre Änderungen verwerfen oder Ihre Fassung behalten?</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Keep mine</source>
        <translation>Meine behalten</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Please start Winamp...</source>
        <translation>Bitte starten Sie Winamp...</translation>
    </message>
    <message>
        <source>Please open a song (File &gt; Open song...) or start a media player.</source>
        <translation>Bitte öffnen Sie einen Song (Datei &gt; Song öffnen...) oder starten Sie einen Mediaplayer.</translation>
    </message>
    <message>
        <source>Please open a song (File &gt; Open song...) or start Winamp.</source>
        <translation>Bitte öffnen Sie einen Song (Datei &gt; Song öffnen...) oder starten Sie Winamp.</translation>
    </message>
    <message>
        <source>LRC file type is saved in the registry!<byte value="xd"/>
Now you can open an LRC file by a simple click in the file explorer.</source>
        <translation>Der Dateityp LRC ist in der Registrierung eingetragen.<byte value="xd"/>
Jetzt öffnet ein einfacher Klick im Datei-Explorer eine LRC-Datei.</translation>
    </message>
    <message>
        <source>LRC file type is removed from the registry.</source>
        <translation>Der Dateityp LRC wurde aus der Registrierung entfernt.</translation>
    </message>
    <message>
        <source>The .LRC file type is not associated with Versanto.<byte value="xd"/>
Would you like to correct it?</source>
        <translation>Der Dateityp .LRC ist nicht mit Versanto verknüpft.<byte value="xd"/>
Möchten Sie das korrigieren?</translation>
    </message>
    <message>
        <source>%1 cannot hold some characters (%2). Save as UTF-8 instead?</source>
        <translation>%1 kann einige Zeichen nicht darstellen (%2). Stattdessen als UTF-8 speichern?</translation>
    </message>
    <message>
        <source>The folder %1 is read-only.</source>
        <translation>Der Ordner %1 ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; now holds LRC text. Save it as &quot;%2&quot; beside it?</source>
        <translation>„%1“ enthält jetzt LRC-Text. Daneben als „%2“ speichern?</translation>
    </message>
    <message>
        <source>Save as UTF-8</source>
        <translation>Als UTF-8 speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Save as .lrc</source>
        <translation>Als .lrc speichern</translation>
    </message>
    <message>
        <source>Keep the name</source>
        <translation>Namen behalten</translation>
    </message>
    <message>
        <source>LRC file type is saved in the desktop&apos;s MIME settings (%1).<byte value="xd"/>
Now you can open an LRC file by a simple click in the file manager.</source>
        <translation>Der Dateityp LRC ist in den MIME-Einstellungen der Arbeitsumgebung eingetragen (%1).<byte value="xd"/>
Jetzt öffnet ein einfacher Klick im Dateimanager eine LRC-Datei.</translation>
    </message>
    <message>
        <source>LRC file type is removed from the desktop&apos;s MIME settings (%1).</source>
        <translation>Der Dateityp LRC ist aus den MIME-Einstellungen der Arbeitsumgebung entfernt (%1).</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Cannot write the settings to %1.</source>
        <translation>Die Einstellungen können nicht in %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot set the damaged settings file %1 aside.</source>
        <translation>Die beschädigte Einstellungsdatei %1 kann nicht beiseitegelegt werden.</translation>
    </message>
</context>
<context>
    <name>TimingCheck</name>
    <message>
        <source>Earlier than the time-tag of line %1</source>
        <translation>Früher als der Zeitstempel von Zeile %1</translation>
    </message>
    <message>
        <source>The same time as another tag of this line</source>
        <translation>Dieselbe Zeit wie ein anderer Zeitstempel dieser Zeile</translation>
    </message>
    <message>
        <source>The same time as line %1</source>
        <translation>Dieselbe Zeit wie Zeile %1</translation>
    </message>
    <message>
        <source>After the end of the song</source>
        <translation>Nach dem Ende des Lieds</translation>
    </message>
    <message>
        <source>Earlier than the word time-tag before it</source>
        <translation>Früher als der Wort-Zeitstempel davor</translation>
    </message>
    <message>
        <source>Earlier than the line&apos;s time-tag</source>
        <translation>Früher als der Zeitstempel der Zeile</translation>
    </message>
    <message>
        <source>Later than the time-tag of line %1</source>
        <translation>Später als der Zeitstempel von Zeile %1</translation>
    </message>
</context>
<context>
    <name>versanto::BuiltInPlayer</name>
    <message>
        <source>The file is not a regular file but a pipe, a device or a socket.</source>
        <translation>Die Datei ist keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein Socket.</translation>
    </message>
</context>
<context>
    <name>versanto::DocumentRecovery</name>
    <message>
        <source>a new document, kept at %1</source>
        <translation>ein neues Dokument, aufbewahrt in %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, kept at %2</source>
        <translation>„%1“, aufbewahrt in %2</translation>
    </message>
    <message>
        <source>Versanto was not closed properly. Recover the unsaved lyrics of %1?</source>
        <translation>Versanto wurde nicht ordnungsgemäß beendet. Den nicht gespeicherten Liedtext von %1 wiederherstellen?</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
</context>
<context>
    <name>versanto::HelpWindow</name>
    <message>
        <source>Versanto Help</source>
        <translation>Versanto-Hilfe</translation>
    </message>
    <message>
        <source>Find in the help</source>
        <translation>In der Hilfe suchen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
</context>
<context>
    <name>versanto::KaraokePreview</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>versanto::LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>Spra&amp;che</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Systemsprache</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>versanto::LastSongFields</name>
    <message>
        <source>From the last song; not in the file yet</source>
        <translation>Vom letzten Song; noch nicht in der Datei</translation>
    </message>
</context>
<context>
    <name>versanto::LrclibClient</name>
    <message>
        <source>The server&apos;s answer could not be read</source>
        <translation>Die Antwort des Servers konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>The server&apos;s answer is larger than 5 MB.</source>
        <translation>Die Antwort des Servers ist größer als 5 MB.</translation>
    </message>
    <message>
        <source>The server sent the request on to another kind of address (%1).</source>
        <translation>Der Server hat die Anfrage an eine andere Art von Adresse weitergeleitet (%1).</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>No lyrics found.</source>
        <translation>Kein Liedtext gefunden.</translation>
    </message>
    <message>
        <source>The server answered with status %1.</source>
        <translation>Der Server antwortete mit Status %1.</translation>
    </message>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation>Der Server hat nicht innerhalb von %1 Sekunden geantwortet.</translation>
    </message>
</context>
<context>
    <name>versanto::LrclibPublishJob</name>
    <message>
        <source>The song&apos;s duration is unknown.</source>
        <translation>Die Länge des Songs ist unbekannt.</translation>
    </message>
    <message>
        <source>The title is empty.</source>
        <translation>Der Titel ist leer.</translation>
    </message>
    <message>
        <source>The artist is empty.</source>
        <translation>Der Interpret ist leer.</translation>
    </message>
    <message>
        <source>There are no lyrics lines to publish.</source>
        <translation>Es gibt keine Liedtextzeilen zum Veröffentlichen.</translation>
    </message>
    <message>
        <source>Line %1 has no time-tag.</source>
        <translation>Zeile %1 hat keinen Zeitstempel.</translation>
    </message>
    <message>
        <source>The times run backwards at line %1.</source>
        <translation>In Zeile %1 laufen die Zeiten rückwärts.</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>Abgebrochen.</translation>
    </message>
</context>
<context>
    <name>versanto::LyricsSearchDialog</name>
    <message>
        <source>Find lyrics online</source>
        <translation>Liedtext online suchen</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titel:</translation>
    </message>
    <message>
        <source>&amp;Artist:</source>
        <translation>I&amp;nterpret:</translation>
    </message>
    <message>
        <source>Al&amp;bum:</source>
        <translation>Al&amp;bum:</translation>
    </message>
    <message>
        <source>&amp;Duration:</source>
        <translation>&amp;Dauer:</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Lyrics</source>
        <translation>Liedtext</translation>
    </message>
    <message>
        <source>Instrumental</source>
        <translation>Instrumental</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>Type a title or an artist to look for.</source>
        <translation>Geben Sie einen Titel oder einen Interpreten zum Suchen ein.</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>Synced</source>
        <translation>Synchron</translation>
    </message>
    <message>
        <source>Plain</source>
        <translation>Nur Text</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>%1 (%2 s)</source>
        <translation>%1 (%2 s)</translation>
    </message>
    <message>
        <source>No lyrics found.</source>
        <translation>Kein Liedtext gefunden.</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) found.</source>
        <translation>
            <numerusform>%n Eintrag gefunden.</numerusform>
            <numerusform>%n Einträge gefunden.</numerusform>
        </translation>
    </message>
    <message>
        <source>This record has no lyrics.</source>
        <translation>Dieser Eintrag hat keinen Liedtext.</translation>
    </message>
</context>
<context>
    <name>versanto::MainWindow</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open so&amp;ng...</source>
        <translation>S&amp;ong öffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save lyrics into song</source>
        <translation>Liedtext im Song speichern</translation>
    </message>
    <message>
        <source>&amp;Reopen with Encoding</source>
        <translation>&amp;Mit Kodierung neu öffnen</translation>
    </message>
    <message>
        <source>Save with &amp;Encoding</source>
        <translation>Mit &amp;Kodierung speichern</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles &amp;markieren</translation>
    </message>
    <message>
        <source>&amp;Insert time-tag</source>
        <translation>Zeitstempel &amp;einfügen</translation>
    </message>
    <message>
        <source>Replace time-tag</source>
        <translation>Zeitstempel ersetzen</translation>
    </message>
    <message>
        <source>&amp;Remove first time-tag</source>
        <translation>E&amp;rsten Zeitstempel entfernen</translation>
    </message>
    <message>
        <source>Remove time-tags from current &amp;line</source>
        <translation>Zeitstempel der aktuellen &amp;Zeile entfernen</translation>
    </message>
    <message>
        <source>Remove time-tags from current &amp;file</source>
        <translation>Zeitstempel der aktuellen &amp;Datei entfernen</translation>
    </message>
    <message>
        <source>Remove all &amp;HTML tags</source>
        <translation>Alle &amp;HTML-Tags entfernen</translation>
    </message>
    <message>
        <source>Remove redundant &amp;spaces</source>
        <translation>Überflüssige &amp;Leerzeichen entfernen</translation>
    </message>
    <message>
        <source>Remove &amp;fractal part of time-tags</source>
        <translation>&amp;Nachkommastellen der Zeitstempel entfernen</translation>
    </message>
    <message>
        <source>S&amp;hift time-tags...</source>
        <translation>Zeitstempel &amp;verschieben...</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line later (+0.1 s)</source>
        <translation>Zeitstempel der Zeile etwas später (+0,1 s)</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line earlier (-0.1 s)</source>
        <translation>Zeitstempel der Zeile etwas früher (-0,1 s)</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line later (+0.01 s)</source>
        <translation>Zeitstempel der Zeile etwas später (+0,01 s)</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line earlier (-0.01 s)</source>
        <translation>Zeitstempel der Zeile etwas früher (-0,01 s)</translation>
    </message>
    <message>
        <source>Check the timing</source>
        <translation>Timing prüfen</translation>
    </message>
    <message>
        <source>Take song information from the player</source>
        <translation>Songinformationen vom Player übernehmen</translation>
    </message>
    <message>
        <source>50 %</source>
        <translation>50 %</translation>
    </message>
    <message>
        <source>75 %</source>
        <translation>75 %</translation>
    </message>
    <message>
        <source>90 %</source>
        <translation>90 %</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>110 %</source>
        <translation>110 %</translation>
    </message>
    <message>
        <source>125 %</source>
        <translation>125 %</translation>
    </message>
    <message>
        <source>Pre&amp;vious track</source>
        <translation>&amp;Vorheriger Titel</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Wiedergabe</translation>
    </message>
    <message>
        <source>Pause/&amp;Resume</source>
        <translation>&amp;Pause/Fortsetzen</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>&amp;Next track</source>
        <translation>&amp;Nächster Titel</translation>
    </message>
    <message>
        <source>&amp;Forward 5 seconds</source>
        <translation>5 Sekunden v&amp;orwärts</translation>
    </message>
    <message>
        <source>&amp;Back 5 seconds</source>
        <translation>5 Sekunden &amp;zurück</translation>
    </message>
    <message>
        <source>Play from this &amp;line</source>
        <translation>Ab dieser Zei&amp;le abspielen</translation>
    </message>
    <message>
        <source>F&amp;ollow playback</source>
        <translation>Wiedergabe &amp;folgen</translation>
    </message>
    <message>
        <source>Spee&amp;d</source>
        <translation>&amp;Geschwindigkeit</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Schriftart...</translation>
    </message>
    <message>
        <source>View &amp;control panel</source>
        <translation>&amp;Bedienfeld anzeigen</translation>
    </message>
    <message>
        <source>View &amp;status bar</source>
        <translation>S&amp;tatusleiste anzeigen</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>Wellenform</translation>
    </message>
    <message>
        <source>&amp;Register LRC file type</source>
        <translation>Dateityp LRC &amp;registrieren</translation>
    </message>
    <message>
        <source>&amp;Unregister LRC file type</source>
        <translation>Registrierung des Dateityps LRC &amp;aufheben</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Tag</source>
        <translation>&amp;Zeitstempel</translation>
    </message>
    <message>
        <source>&amp;Playback</source>
        <translation>&amp;Wiedergabe</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Versanto</source>
        <translation>Versanto</translation>
    </message>
    <message>
        <source>Versanto %1</source>
        <translation>Versanto %1</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>The new language applies when Versanto starts again.</source>
        <translation>Die neue Sprache gilt ab dem nächsten Start von Versanto.</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Versanto - Version %1</source>
        <translation>Versanto - Version %1</translation>
    </message>
    <message>
        <source>The Versanto developers (team@versanto.example.org)</source>
        <translation>Die Versanto-Entwickler (team@versanto.example.org)</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 The Versanto developers</source>
        <translation>Copyright (C) 2026 Die Versanto-Entwickler</translation>
    </message>
    <message>
        <source>Versanto edits time-tagged song lyrics,</source>
        <translation>Versanto bearbeitet Liedtexte mit Zeitstempeln,</translation>
    </message>
    <message>
        <source>also known as the &quot;LRC files&quot;.</source>
        <translation>bekannt als „LRC-Dateien“.</translation>
    </message>
    <message>
        <source>Versanto is a component of Cantabrel for Winamp.</source>
        <translation>Versanto ist ein Bestandteil von Cantabrel for Winamp.</translation>
    </message>
    <message>
        <source>It supports LRC, enhanced LRC, Lyrics3 v1</source>
        <translation>Es unterstützt LRC, erweitertes LRC, Lyrics3 v1</translation>
    </message>
    <message>
        <source>and Lyrics3 v2 specifications.</source>
        <translation>und Lyrics3 v2.</translation>
    </message>
    <message>
        <source>For more information, please visit our website:</source>
        <translation>Weitere Informationen finden Sie auf unserer Website:</translation>
    </message>
    <message>
        <source>About Versanto</source>
        <translation>Über Versanto</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program and has been read again.</source>
        <translation>„%1“ wurde von einem anderen Programm geändert und neu eingelesen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was deleted or moved by another program. Save writes it back.</source>
        <translation>„%1“ wurde von einem anderen Programm gelöscht oder verschoben. Speichern schreibt sie zurück.</translation>
    </message>
    <message>
        <source>saved as utf-8: %1 cannot hold the text</source>
        <translation>als utf-8 gespeichert: %1 kann den Text nicht darstellen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Visit %1</source>
        <translation>%1 besuchen</translation>
    </message>
    <message>
        <source> Visit %1</source>
        <translation> %1 besuchen</translation>
    </message>
    <message>
        <source>Previous Track</source>
        <translation>Vorheriger Titel</translation>
    </message>
    <message>
        <source> Previous track</source>
        <translation> Vorheriger Titel</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source> Play</source>
        <translation> Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source> Pause</source>
        <translation> Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source> Stop</source>
        <translation> Stopp</translation>
    </message>
    <message>
        <source>Next Track</source>
        <translation>Nächster Titel</translation>
    </message>
    <message>
        <source> Next track</source>
        <translation> Nächster Titel</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source> Rewind 5 seconds</source>
        <translation> 5 Sekunden zurück</translation>
    </message>
    <message>
        <source>Remove Time-tag</source>
        <translation>Zeitstempel entfernen</translation>
    </message>
    <message>
        <source> Remove the first time-tag in current line</source>
        <translation> Den ersten Zeitstempel der aktuellen Zeile entfernen</translation>
    </message>
    <message>
        <source>Insert Time-tag</source>
        <translation>Zeitstempel einfügen</translation>
    </message>
    <message>
        <source> Insert a time-tag at the beginning of current line</source>
        <translation> Einen Zeitstempel am Anfang der aktuellen Zeile einfügen</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Vorspulen</translation>
    </message>
    <message>
        <source> Fast forward 5 seconds</source>
        <translation> 5 Sekunden vorspulen</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Bearbeiter</translation>
    </message>
    <message>
        <source>Offset (ms)</source>
        <translation>Versatz (ms)</translation>
    </message>
    <message>
        <source>Unable to open song &quot;%1&quot;</source>
        <translation>Der Song „%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Open song</source>
        <translation>Song öffnen</translation>
    </message>
    <message>
        <source>All audio files</source>
        <translation>Alle Audiodateien</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Unable to read the song &quot;%1&quot;.</source>
        <translation>Der Song „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Unable to write the song &quot;%1&quot;: it is read-only.</source>
        <translation>Der Song „%1“ kann nicht geschrieben werden: Er ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Unable to write the song &quot;%1&quot;.</source>
        <translation>Der Song „%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The song &quot;%1&quot; did not read back as written; it was left as it was.</source>
        <translation>Der Song „%1“ ließ sich nicht so zurücklesen, wie er geschrieben wurde; er bleibt unverändert.</translation>
    </message>
    <message>
        <source>No song is open: open the song to save the lyrics into first.</source>
        <translation>Kein Song geöffnet: Öffnen Sie zuerst den Song, in dem der Liedtext gespeichert werden soll.</translation>
    </message>
    <message>
        <source>This build cannot save lyrics into songs.</source>
        <translation>Diese Version kann keinen Liedtext in Songs speichern.</translation>
    </message>
    <message>
        <source>The song &quot;%1&quot; holds lyrics too.</source>
        <translation>Der Song „%1“ enthält ebenfalls einen Liedtext.</translation>
    </message>
    <message>
        <source>Word timing</source>
        <translation>Wort-Timing</translation>
    </message>
    <message>
        <source>Remove word time-tags</source>
        <translation>Wort-Zeitstempel entfernen</translation>
    </message>
    <message>
        <source>Play from this &amp;word</source>
        <translation>Ab diesem Wor&amp;t abspielen</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Find lyrics online...</source>
        <translation>Liedtext online suchen...</translation>
    </message>
    <message>
        <source>Publish to LRCLIB...</source>
        <translation>Auf LRCLIB veröffentlichen...</translation>
    </message>
    <message>
        <source>LRCLIB server...</source>
        <translation>LRCLIB-Server...</translation>
    </message>
    <message>
        <source>Too&amp;ls</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>The address of the LRCLIB server (empty for %1):</source>
        <translation>Adresse des LRCLIB-Servers (leer für %1):</translation>
    </message>
    <message>
        <source>LRCLIB server</source>
        <translation>LRCLIB-Server</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an http or https address.</source>
        <translation>„%1“ ist keine http- oder https-Adresse.</translation>
    </message>
    <message>
        <source>Fill in song information from the last song</source>
        <translation>Songinformationen vom letzten Song übernehmen</translation>
    </message>
</context>
<context>
    <name>versanto::PlayerMenu</name>
    <message>
        <source>Pla&amp;yer</source>
        <translation>Pla&amp;yer</translation>
    </message>
    <message>
        <source>Built-in player</source>
        <translation>Eingebauter Player</translation>
    </message>
    <message>
        <source>%1 (not running)</source>
        <translation>%1 (läuft nicht)</translation>
    </message>
</context>
<context>
    <name>versanto::PublishDialog</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>%1 s (%2:%3)</source>
        <translation>%1 s (%2:%3)</translation>
    </message>
    <message>
        <source>Publish to LRCLIB</source>
        <translation>Auf LRCLIB veröffentlichen</translation>
    </message>
    <message>
        <source>Published. Thank you for sharing your timing.</source>
        <translation>Veröffentlicht. Danke, dass Sie Ihr Timing teilen.</translation>
    </message>
    <message>
        <source>Publishing was canceled.</source>
        <translation>Die Veröffentlichung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Not published: %1</source>
        <translation>Nicht veröffentlicht: %1</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Artist:</source>
        <translation>Interpret:</translation>
    </message>
    <message>
        <source>Album:</source>
        <translation>Album:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>Synced lyrics:</source>
        <translation>Synchroner Liedtext:</translation>
    </message>
    <message>
        <source>Plain lyrics:</source>
        <translation>Liedtext als reiner Text:</translation>
    </message>
    <message>
        <source>These lyrics will be shared with everyone under the song&apos;s name.</source>
        <translation>Dieser Liedtext wird unter dem Namen des Songs mit allen geteilt.</translation>
    </message>
    <message>
        <source>This timing cannot be published: %1</source>
        <translation>Dieses Timing kann nicht veröffentlicht werden: %1</translation>
    </message>
    <message>
        <source>&amp;Publish</source>
        <translation>&amp;Veröffentlichen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Asking the server for its challenge...</source>
        <translation>Der Server wird nach seiner Aufgabe gefragt...</translation>
    </message>
    <message>
        <source>Working out the server&apos;s challenge (this may take a minute)...</source>
        <translation>Die Aufgabe des Servers wird gelöst (das kann eine Minute dauern)...</translation>
    </message>
    <message>
        <source>Sending the lyrics...</source>
        <translation>Liedtext wird gesendet...</translation>
    </message>
</context>
<context>
    <name>versanto::TimingActions</name>
    <message>
        <source>Milliseconds to add to every time-tag of the selected lines (negative to move them earlier):</source>
        <translation>Millisekunden, die zu jedem Zeitstempel der ausgewählten Zeilen addiert werden (negativ, um sie vorzuziehen):</translation>
    </message>
    <message>
        <source>Milliseconds to add to every time-tag of the file (negative to move them earlier):</source>
        <translation>Millisekunden, die zu jedem Zeitstempel der Datei addiert werden (negativ, um sie vorzuziehen):</translation>
    </message>
    <message>
        <source>Shift time-tags</source>
        <translation>Zeitstempel verschieben</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number of milliseconds. Type for example -250 or +1500.</source>
        <translation>„%1“ ist keine ganze Zahl von Millisekunden. Geben Sie zum Beispiel -250 oder +1500 ein.</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>The player knows no title, artist or album for this song.</source>
        <translation>Der Player kennt weder Titel noch Interpret oder Album dieses Songs.</translation>
    </message>
</context>
<context>
    <name>versanto::TimingChecker</name>
    <message>
        <source>%1: %2</source>
        <extracomment>A row of the tooltip of a line with timing problems: the tag&apos;s time, what is wrong.</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>versanto::TimingProblemsDialog</name>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Check the timing</source>
        <translation>Timing prüfen</translation>
    </message>
    <message>
        <source>No timing problems found.</source>
        <translation>Keine Timing-Probleme gefunden.</translation>
    </message>
</context>
<context>
    <name>versanto::WaveformView</name>
    <message>
        <source>Waveform</source>
        <translation>Wellenform</translation>
    </message>
    <message>
        <source>Reading the song&apos;s waveform</source>
        <translation>Die Wellenform des Songs wird gelesen</translation>
    </message>
</context>
<context>
    <name>versanto::WordTiming</name>
    <message>
        <source>Insert Word Time-tag</source>
        <translation>Wort-Zeitstempel einfügen</translation>
    </message>
    <message>
        <source> Insert a time-tag before the next word of current line</source>
        <translation> Einen Zeitstempel vor dem nächsten Wort der aktuellen Zeile einfügen</translation>
    </message>
</context>
</TS>
