<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Encodings</name>
    <message>
        <source>Unicode</source>
        <translation>Unicode</translation>
    </message>
    <message>
        <source>Western European</source>
        <translation>Europeo occidental</translation>
    </message>
    <message>
        <source>Central European</source>
        <translation>Europeo central</translation>
    </message>
    <message>
        <source>Baltic</source>
        <translation>Báltico</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation>Cirílico</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griego</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Turco</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebreo</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Árabe</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Tailandés</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamita</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chino</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonés</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Coreano</translation>
    </message>
</context>
<context>
    <name>Prompt</name>
    <message>
        <source>Warning: this operation will decrease the precision of time-tags. Proceed anyway?</source>
        <translation>Atención: esta operación reducirá la precisión de las marcas de tiempo. ¿Continuar de todos modos?</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Open Lyrics</source>
        <translation>Abrir letra</translation>
    </message>
    <message>
        <source>Tagged Lyrics  (*.lrc)</source>
        <translation>Letra con marcas de tiempo (*.lrc)</translation>
    </message>
    <message>
        <source>Plain Text (*.txt)</source>
        <translation>Texto sin formato (*.txt)</translation>
    </message>
    <message>
        <source>HTML File (*.html;*.htm)</source>
        <translation>Archivo HTML (*.html;*.htm)</translation>
    </message>
    <message>
        <source>MP3 with tagged lyrics (*.mp3)</source>
        <translation>MP3 con letra con marcas de tiempo (*.mp3)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
    </message>
    <message>
        <source>Save Lyrics</source>
        <translation>Guardar letra</translation>
    </message>
    <message>
        <source>Tagged Lyrics (*.lrc)</source>
        <translation>Letra con marcas de tiempo (*.lrc)</translation>
    </message>
    <message>
        <source>Current LRC file has been modified. Do you want to save it?</source>
        <translation>El archivo LRC actual se ha modificado. ¿Desea guardarlo?</translation>
    </message>
    <message>
        <source>The file is not a regular file but a pipe, a device or a socket.</source>
        <translation>El archivo no es un archivo normal, sino una tubería, un dispositivo o un socket.</translation>
    </message>
    <message>
        <source>The file is too large for a lyrics file (over 256 MB).</source>
        <translation>El archivo es demasiado grande para ser una letra (más de 256 MB).</translation>
    </message>
    <message>
        <source>The file holds binary data, not text.</source>
        <translation>El archivo contiene datos binarios, no texto.</translation>
    </message>
    <message>
        <source>The text holds a NUL character (U+0000), which the editor cannot keep.</source>
        <translation>El texto contiene un carácter NUL (U+0000), que el editor no puede conservar.</translation>
    </message>
    <message>
        <source>The text ends in the middle of a character.</source>
        <translation>El texto termina en medio de un carácter.</translation>
    </message>
    <message>
        <source>The text holds an unpaired surrogate or another code that is no character.</source>
        <translation>El texto contiene un sustituto sin pareja u otro código que no es un carácter.</translation>
    </message>
    <message>
        <source>The text is too long for the editor.</source>
        <translation>El texto es demasiado largo para el editor.</translation>
    </message>
    <message>
        <source>The file&apos;s bytes are not text in the chosen encoding.</source>
        <translation>Los bytes del archivo no son texto en la codificación elegida.</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>No hay memoria suficiente.</translation>
    </message>
    <message>
        <source>Unable to open LRC file &quot;%1&quot;</source>
        <translation>No se puede abrir el archivo LRC «%1»</translation>
    </message>
    <message>
        <source>Unable to open MP3 file &quot;%1&quot;</source>
        <translation>No se puede abrir el archivo MP3 «%1»</translation>
    </message>
    <message>
        <source>Unable to save &quot;%1&quot;. (Maybe it&apos;s a read-only file.)</source>
        <translation>No se puede guardar «%1». (Puede que sea un archivo de solo lectura.)</translation>
    </message>
    <message>
        <source>A backup of &quot;%1&quot; from an interrupted save was found. Restore it?</source>
        <translation>Se encontró una copia de seguridad de «%1» de un guardado interrumpido. ¿Restaurarla?</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program. Reload it and lose your changes, or keep yours?</source>
        <translation>Otro programa ha modificado el archivo «%1». ¿Volver a cargarlo y perder sus cambios, o conservar su versión?</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Volver a cargar</translation>
    </message>
    <message>
        <source>Keep mine</source>
        <translation>Conservar la mía</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Sugerencia</translation>
    </message>
    <message>
        <source>Please start Winamp...</source>
        <translation>Inicie Winamp...</translation>
    </message>
    <message>
        <source>Please open a song (File &gt; Open song...) or start a media player.</source>
        <translation>Abra una canción (Archivo &gt; Abrir canción...) o inicie un reproductor multimedia.</translation>
    </message>
    <message>
        <source>Please open a song (File &gt; Open song...) or start Winamp.</source>
        <translation>Abra una canción (Archivo &gt; Abrir canción...) o inicie Winamp.</translation>
    </message>
    <message>
        <source>LRC file type is saved in the registry!<byte value="xd"/>
Now you can open an LRC file by a simple click in the file explorer.</source>
        <translation>¡El tipo de archivo LRC se ha guardado en el registro!<byte value="xd"/>
Ahora puede abrir un archivo LRC con un simple clic en el explorador de archivos.</translation>
    </message>
    <message>
        <source>LRC file type is removed from the registry.</source>
        <translation>El tipo de archivo LRC se ha quitado del registro.</translation>
    </message>
    <message>
        <source>The .LRC file type is not associated with Versanto.<byte value="xd"/>
Would you like to correct it?</source>
        <translation>El tipo de archivo .LRC no está asociado con Versanto.<byte value="xd"/>
¿Desea corregirlo?</translation>
    </message>
    <message>
        <source>%1 cannot hold some characters (%2). Save as UTF-8 instead?</source>
        <translation>%1 no puede contener algunos caracteres (%2). ¿Guardar como UTF-8 en su lugar?</translation>
    </message>
    <message>
        <source>The folder %1 is read-only.</source>
        <translation>La carpeta %1 es de solo lectura.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; now holds LRC text. Save it as &quot;%2&quot; beside it?</source>
        <translation>«%1» contiene ahora texto LRC. ¿Guardarlo como «%2» junto a él?</translation>
    </message>
    <message>
        <source>Save as UTF-8</source>
        <translation>Guardar como UTF-8</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Save as .lrc</source>
        <translation>Guardar como .lrc</translation>
    </message>
    <message>
        <source>Keep the name</source>
        <translation>Conservar el nombre</translation>
    </message>
    <message>
        <source>LRC file type is saved in the desktop&apos;s MIME settings (%1).<byte value="xd"/>
Now you can open an LRC file by a simple click in the file manager.</source>
        <translation>El tipo de archivo LRC se ha guardado en la configuración MIME del escritorio (%1).<byte value="xd"/>
Ahora puede abrir un archivo LRC con un simple clic en el gestor de archivos.</translation>
    </message>
    <message>
        <source>LRC file type is removed from the desktop&apos;s MIME settings (%1).</source>
        <translation>El tipo de archivo LRC se ha quitado de la configuración MIME del escritorio (%1).</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Cannot write the settings to %1.</source>
        <translation>No se puede escribir la configuración en %1.</translation>
    </message>
    <message>
        <source>Cannot set the damaged settings file %1 aside.</source>
        <translation>No se puede apartar el archivo de configuración dañado %1.</translation>
    </message>
</context>
<context>
    <name>TimingCheck</name>
    <message>
        <source>Earlier than the time-tag of line %1</source>
        <translation>Anterior a la marca de tiempo de la línea %1</translation>
    </message>
    <message>
        <source>The same time as another tag of this line</source>
        <translation>Coincide con otra marca de tiempo de esta línea</translation>
    </message>
    <message>
        <source>The same time as line %1</source>
        <translation>Coincide con la marca de tiempo de la línea %1</translation>
    </message>
    <message>
        <source>After the end of the song</source>
        <translation>Posterior al final de la canción</translation>
    </message>
    <message>
        <source>Earlier than the word time-tag before it</source>
        <translation>Anterior a la marca de tiempo de palabra que la precede</translation>
    </message>
    <message>
        <source>Earlier than the line&apos;s time-tag</source>
        <translation>Anterior a la marca de tiempo de la línea</translation>
    </message>
    <message>
        <source>Later than the time-tag of line %1</source>
        <translation>Posterior a la marca de tiempo de la línea %1</translation>
    </message>
</context>
<context>
    <name>versanto::BuiltInPlayer</name>
    <message>
        <source>The file is not a regular file but a pipe, a device or a socket.</source>
        <translation>El archivo no es un archivo normal, sino una tubería, un dispositivo o un socket.</translation>
    </message>
</context>
<context>
    <name>versanto::DocumentRecovery</name>
    <message>
        <source>a new document, kept at %1</source>
        <translation>un documento nuevo, guardado en %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, kept at %2</source>
        <translation>«%1», guardado en %2</translation>
    </message>
    <message>
        <source>Versanto was not closed properly. Recover the unsaved lyrics of %1?</source>
        <translation>Versanto no se cerró correctamente. ¿Recuperar la letra sin guardar de %1?</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
</context>
<context>
    <name>versanto::HelpWindow</name>
    <message>
        <source>Versanto Help</source>
        <translation>Ayuda de Versanto</translation>
    </message>
    <message>
        <source>Find in the help</source>
        <translation>Buscar en la ayuda</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Buscar:</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>No encontrado</translation>
    </message>
</context>
<context>
    <name>versanto::KaraokePreview</name>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
</context>
<context>
    <name>versanto::LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Idioma del sistema</translation>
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
        <translation>De la última canción; todavía no está en el archivo</translation>
    </message>
</context>
<context>
    <name>versanto::LrclibClient</name>
    <message>
        <source>The server&apos;s answer could not be read</source>
        <translation>No se pudo leer la respuesta del servidor</translation>
    </message>
    <message>
        <source>The server&apos;s answer is larger than 5 MB.</source>
        <translation>La respuesta del servidor supera los 5 MB.</translation>
    </message>
    <message>
        <source>The server sent the request on to another kind of address (%1).</source>
        <translation>El servidor redirigió la solicitud a otro tipo de dirección (%1).</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>Cancelado.</translation>
    </message>
    <message>
        <source>No lyrics found.</source>
        <translation>No se encontró ninguna letra.</translation>
    </message>
    <message>
        <source>The server answered with status %1.</source>
        <translation>El servidor respondió con el estado %1.</translation>
    </message>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation>El servidor no respondió en %1 segundos.</translation>
    </message>
</context>
<context>
    <name>versanto::LrclibPublishJob</name>
    <message>
        <source>The song&apos;s duration is unknown.</source>
        <translation>Se desconoce la duración de la canción.</translation>
    </message>
    <message>
        <source>The title is empty.</source>
        <translation>El título está vacío.</translation>
    </message>
    <message>
        <source>The artist is empty.</source>
        <translation>El artista está vacío.</translation>
    </message>
    <message>
        <source>There are no lyrics lines to publish.</source>
        <translation>No hay líneas de letra que publicar.</translation>
    </message>
    <message>
        <source>Line %1 has no time-tag.</source>
        <translation>La línea %1 no tiene marca de tiempo.</translation>
    </message>
    <message>
        <source>The times run backwards at line %1.</source>
        <translation>Los tiempos retroceden en la línea %1.</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>Cancelado.</translation>
    </message>
</context>
<context>
    <name>versanto::LyricsSearchDialog</name>
    <message>
        <source>Find lyrics online</source>
        <translation>Buscar letras en línea</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocida</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Título:</translation>
    </message>
    <message>
        <source>&amp;Artist:</source>
        <translation>&amp;Artista:</translation>
    </message>
    <message>
        <source>Al&amp;bum:</source>
        <translation>Ál&amp;bum:</translation>
    </message>
    <message>
        <source>&amp;Duration:</source>
        <translation>&amp;Duración:</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artista</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Álbum</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Lyrics</source>
        <translation>Letra</translation>
    </message>
    <message>
        <source>Instrumental</source>
        <translation>Instrumental</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importar</translation>
    </message>
    <message>
        <source>Type a title or an artist to look for.</source>
        <translation>Escriba un título o un artista que buscar.</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>Synced</source>
        <translation>Sincronizada</translation>
    </message>
    <message>
        <source>Plain</source>
        <translation>Sin sincronizar</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>%1 (%2 s)</source>
        <translation>%1 (%2 s)</translation>
    </message>
    <message>
        <source>No lyrics found.</source>
        <translation>No se encontró ninguna letra.</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) found.</source>
        <translation>
            <numerusform>Se encontró %n registro.</numerusform>
            <numerusform>Se encontraron %n registros.</numerusform>
        </translation>
    </message>
    <message>
        <source>This record has no lyrics.</source>
        <translation>Este registro no tiene letra.</translation>
    </message>
</context>
<context>
    <name>versanto::MainWindow</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Abrir...</translation>
    </message>
    <message>
        <source>Open so&amp;ng...</source>
        <translation>Abrir &amp;canción...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Guardar c&amp;omo...</translation>
    </message>
    <message>
        <source>Save lyrics into song</source>
        <translation>Guardar la letra en la canción</translation>
    </message>
    <message>
        <source>&amp;Reopen with Encoding</source>
        <translation>&amp;Reabrir con codificación</translation>
    </message>
    <message>
        <source>Save with &amp;Encoding</source>
        <translation>Guardar con co&amp;dificación</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rehacer</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cor&amp;tar</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Seleccionar t&amp;odo</translation>
    </message>
    <message>
        <source>&amp;Insert time-tag</source>
        <translation>&amp;Insertar marca de tiempo</translation>
    </message>
    <message>
        <source>Replace time-tag</source>
        <translation>Reemplazar marca de tiempo</translation>
    </message>
    <message>
        <source>&amp;Remove first time-tag</source>
        <translation>Quitar la &amp;primera marca de tiempo</translation>
    </message>
    <message>
        <source>Remove time-tags from current &amp;line</source>
        <translation>Quitar las marcas de tiempo de la &amp;línea actual</translation>
    </message>
    <message>
        <source>Remove time-tags from current &amp;file</source>
        <translation>Quitar las marcas de tiempo del &amp;archivo actual</translation>
    </message>
    <message>
        <source>Remove all &amp;HTML tags</source>
        <translation>Quitar todas las etiquetas &amp;HTML</translation>
    </message>
    <message>
        <source>Remove redundant &amp;spaces</source>
        <translation>Quitar los &amp;espacios sobrantes</translation>
    </message>
    <message>
        <source>Remove &amp;fractal part of time-tags</source>
        <translation>Quitar la parte &amp;decimal de las marcas de tiempo</translation>
    </message>
    <message>
        <source>S&amp;hift time-tags...</source>
        <translation>Despla&amp;zar marcas de tiempo...</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line later (+0.1 s)</source>
        <translation>Retrasar un poco las marcas de tiempo de la línea (+0,1 s)</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line earlier (-0.1 s)</source>
        <translation>Adelantar un poco las marcas de tiempo de la línea (-0,1 s)</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line later (+0.01 s)</source>
        <translation>Retrasar un poco las marcas de tiempo de la línea (+0,01 s)</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line earlier (-0.01 s)</source>
        <translation>Adelantar un poco las marcas de tiempo de la línea (-0,01 s)</translation>
    </message>
    <message>
        <source>Check the timing</source>
        <translation>Comprobar la sincronización</translation>
    </message>
    <message>
        <source>Take song information from the player</source>
        <translation>Tomar la información de la canción del reproductor</translation>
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
        <translation>Pista a&amp;nterior</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Reproducir</translation>
    </message>
    <message>
        <source>Pause/&amp;Resume</source>
        <translation>&amp;Pausa/Continuar</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Detener</translation>
    </message>
    <message>
        <source>&amp;Next track</source>
        <translation>Pista &amp;siguiente</translation>
    </message>
    <message>
        <source>&amp;Forward 5 seconds</source>
        <translation>&amp;Avanzar 5 segundos</translation>
    </message>
    <message>
        <source>&amp;Back 5 seconds</source>
        <translation>Re&amp;troceder 5 segundos</translation>
    </message>
    <message>
        <source>Play from this &amp;line</source>
        <translation>Reproducir desde esta &amp;línea</translation>
    </message>
    <message>
        <source>F&amp;ollow playback</source>
        <translation>Seguir la reproducci&amp;ón</translation>
    </message>
    <message>
        <source>Spee&amp;d</source>
        <translation>&amp;Velocidad</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Fuente...</translation>
    </message>
    <message>
        <source>View &amp;control panel</source>
        <translation>Ver el panel de &amp;control</translation>
    </message>
    <message>
        <source>View &amp;status bar</source>
        <translation>Ver la barra de &amp;estado</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>Forma de onda</translation>
    </message>
    <message>
        <source>&amp;Register LRC file type</source>
        <translation>&amp;Registrar el tipo de archivo LRC</translation>
    </message>
    <message>
        <source>&amp;Unregister LRC file type</source>
        <translation>&amp;Anular el registro del tipo de archivo LRC</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Acerca de...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edición</translation>
    </message>
    <message>
        <source>&amp;Tag</source>
        <translation>&amp;Marcas</translation>
    </message>
    <message>
        <source>&amp;Playback</source>
        <translation>&amp;Reproducción</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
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
        <translation>El nuevo idioma se aplicará la próxima vez que se inicie Versanto.</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Versanto - Version %1</source>
        <translation>Versanto - Versión %1</translation>
    </message>
    <message>
        <source>The Versanto developers (team@versanto.example.org)</source>
        <translation>Los desarrolladores de Versanto (team@versanto.example.org)</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 The Versanto developers</source>
        <translation>Copyright (C) 2026 Los desarrolladores de Versanto</translation>
    </message>
    <message>
        <source>Versanto edits time-tagged song lyrics,</source>
        <translation>Versanto edita letras de canciones con marcas de tiempo,</translation>
    </message>
    <message>
        <source>also known as the &quot;LRC files&quot;.</source>
        <translation>conocidas como «archivos LRC».</translation>
    </message>
    <message>
        <source>Versanto is a component of Cantabrel for Winamp.</source>
        <translation>Versanto es un componente de Cantabrel for Winamp.</translation>
    </message>
    <message>
        <source>It supports LRC, enhanced LRC, Lyrics3 v1</source>
        <translation>Admite las especificaciones LRC, LRC mejorado, Lyrics3 v1</translation>
    </message>
    <message>
        <source>and Lyrics3 v2 specifications.</source>
        <translation>y Lyrics3 v2.</translation>
    </message>
    <message>
        <source>For more information, please visit our website:</source>
        <translation>Para más información, visite nuestro sitio web:</translation>
    </message>
    <message>
        <source>About Versanto</source>
        <translation>Acerca de Versanto</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program and has been read again.</source>
        <translation>Otro programa modificó «%1» y se ha vuelto a leer.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was deleted or moved by another program. Save writes it back.</source>
        <translation>Otro programa eliminó o movió «%1». Al guardar se volverá a escribir.</translation>
    </message>
    <message>
        <source>saved as utf-8: %1 cannot hold the text</source>
        <translation>guardado como utf-8: %1 no puede contener el texto</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Visit %1</source>
        <translation>Visitar %1</translation>
    </message>
    <message>
        <source> Visit %1</source>
        <translation> Visitar %1</translation>
    </message>
    <message>
        <source>Previous Track</source>
        <translation>Pista anterior</translation>
    </message>
    <message>
        <source> Previous track</source>
        <translation> Pista anterior</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source> Play</source>
        <translation> Reproducir</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source> Pause</source>
        <translation> Pausa</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source> Stop</source>
        <translation> Detener</translation>
    </message>
    <message>
        <source>Next Track</source>
        <translation>Pista siguiente</translation>
    </message>
    <message>
        <source> Next track</source>
        <translation> Pista siguiente</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Retroceder</translation>
    </message>
    <message>
        <source> Rewind 5 seconds</source>
        <translation> Retroceder 5 segundos</translation>
    </message>
    <message>
        <source>Remove Time-tag</source>
        <translation>Quitar marca de tiempo</translation>
    </message>
    <message>
        <source> Remove the first time-tag in current line</source>
        <translation> Quitar la primera marca de tiempo de la línea actual</translation>
    </message>
    <message>
        <source>Insert Time-tag</source>
        <translation>Insertar marca de tiempo</translation>
    </message>
    <message>
        <source> Insert a time-tag at the beginning of current line</source>
        <translation> Insertar una marca de tiempo al principio de la línea actual</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Avanzar</translation>
    </message>
    <message>
        <source> Fast forward 5 seconds</source>
        <translation> Avanzar 5 segundos</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artista</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Álbum</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Offset (ms)</source>
        <translation>Desfase (ms)</translation>
    </message>
    <message>
        <source>Unable to open song &quot;%1&quot;</source>
        <translation>No se puede abrir la canción «%1»</translation>
    </message>
    <message>
        <source>Open song</source>
        <translation>Abrir canción</translation>
    </message>
    <message>
        <source>All audio files</source>
        <translation>Todos los archivos de audio</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>Unable to read the song &quot;%1&quot;.</source>
        <translation>No se puede leer la canción «%1».</translation>
    </message>
    <message>
        <source>Unable to write the song &quot;%1&quot;: it is read-only.</source>
        <translation>No se puede escribir la canción «%1»: es de solo lectura.</translation>
    </message>
    <message>
        <source>Unable to write the song &quot;%1&quot;.</source>
        <translation>No se puede escribir la canción «%1».</translation>
    </message>
    <message>
        <source>The song &quot;%1&quot; did not read back as written; it was left as it was.</source>
        <translation>La canción «%1» no se leyó tal como se escribió; se ha dejado como estaba.</translation>
    </message>
    <message>
        <source>No song is open: open the song to save the lyrics into first.</source>
        <translation>No hay ninguna canción abierta: abra primero la canción en la que guardar la letra.</translation>
    </message>
    <message>
        <source>This build cannot save lyrics into songs.</source>
        <translation>Esta versión no puede guardar letras en canciones.</translation>
    </message>
    <message>
        <source>The song &quot;%1&quot; holds lyrics too.</source>
        <translation>La canción «%1» también contiene una letra.</translation>
    </message>
    <message>
        <source>Word timing</source>
        <translation>Sincronización por palabras</translation>
    </message>
    <message>
        <source>Remove word time-tags</source>
        <translation>Quitar las marcas de tiempo de palabras</translation>
    </message>
    <message>
        <source>Play from this &amp;word</source>
        <translation>Reproducir desde esta pala&amp;bra</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Find lyrics online...</source>
        <translation>Buscar letras en línea...</translation>
    </message>
    <message>
        <source>Publish to LRCLIB...</source>
        <translation>Publicar en LRCLIB...</translation>
    </message>
    <message>
        <source>LRCLIB server...</source>
        <translation>Servidor LRCLIB...</translation>
    </message>
    <message>
        <source>Too&amp;ls</source>
        <translation>&amp;Herramientas</translation>
    </message>
    <message>
        <source>The address of the LRCLIB server (empty for %1):</source>
        <translation>Dirección del servidor LRCLIB (vacía para %1):</translation>
    </message>
    <message>
        <source>LRCLIB server</source>
        <translation>Servidor LRCLIB</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an http or https address.</source>
        <translation>«%1» no es una dirección http o https.</translation>
    </message>
    <message>
        <source>Fill in song information from the last song</source>
        <translation>Completar la información de la canción con la de la última canción</translation>
    </message>
</context>
<context>
    <name>versanto::PlayerMenu</name>
    <message>
        <source>Pla&amp;yer</source>
        <translation>Reproduct&amp;or</translation>
    </message>
    <message>
        <source>Built-in player</source>
        <translation>Reproductor integrado</translation>
    </message>
    <message>
        <source>%1 (not running)</source>
        <translation>%1 (no se está ejecutando)</translation>
    </message>
</context>
<context>
    <name>versanto::PublishDialog</name>
    <message>
        <source>Unknown</source>
        <translation>Desconocida</translation>
    </message>
    <message>
        <source>%1 s (%2:%3)</source>
        <translation>%1 s (%2:%3)</translation>
    </message>
    <message>
        <source>Publish to LRCLIB</source>
        <translation>Publicar en LRCLIB</translation>
    </message>
    <message>
        <source>Published. Thank you for sharing your timing.</source>
        <translation>Publicado. Gracias por compartir su sincronización.</translation>
    </message>
    <message>
        <source>Publishing was canceled.</source>
        <translation>Se canceló la publicación.</translation>
    </message>
    <message>
        <source>Not published: %1</source>
        <translation>No publicado: %1</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>Pista:</translation>
    </message>
    <message>
        <source>Artist:</source>
        <translation>Artista:</translation>
    </message>
    <message>
        <source>Album:</source>
        <translation>Álbum:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Duración:</translation>
    </message>
    <message>
        <source>Synced lyrics:</source>
        <translation>Letra sincronizada:</translation>
    </message>
    <message>
        <source>Plain lyrics:</source>
        <translation>Letra sin sincronizar:</translation>
    </message>
    <message>
        <source>These lyrics will be shared with everyone under the song&apos;s name.</source>
        <translation>Esta letra se compartirá con todo el mundo bajo el nombre de la canción.</translation>
    </message>
    <message>
        <source>This timing cannot be published: %1</source>
        <translation>Esta sincronización no se puede publicar: %1</translation>
    </message>
    <message>
        <source>&amp;Publish</source>
        <translation>&amp;Publicar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Asking the server for its challenge...</source>
        <translation>Pidiendo al servidor su desafío...</translation>
    </message>
    <message>
        <source>Working out the server&apos;s challenge (this may take a minute)...</source>
        <translation>Resolviendo el desafío del servidor (puede tardar un minuto)...</translation>
    </message>
    <message>
        <source>Sending the lyrics...</source>
        <translation>Enviando la letra...</translation>
    </message>
</context>
<context>
    <name>versanto::TimingActions</name>
    <message>
        <source>Milliseconds to add to every time-tag of the selected lines (negative to move them earlier):</source>
        <translation>Milisegundos que sumar a cada marca de tiempo de las líneas seleccionadas (negativo para adelantarlas):</translation>
    </message>
    <message>
        <source>Milliseconds to add to every time-tag of the file (negative to move them earlier):</source>
        <translation>Milisegundos que sumar a cada marca de tiempo del archivo (negativo para adelantarlas):</translation>
    </message>
    <message>
        <source>Shift time-tags</source>
        <translation>Desplazar marcas de tiempo</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number of milliseconds. Type for example -250 or +1500.</source>
        <translation>«%1» no es un número entero de milisegundos. Escriba, por ejemplo, -250 o +1500.</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>The player knows no title, artist or album for this song.</source>
        <translation>El reproductor no conoce el título, el artista ni el álbum de esta canción.</translation>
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
        <translation>Línea</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problema</translation>
    </message>
    <message>
        <source>Check the timing</source>
        <translation>Comprobar la sincronización</translation>
    </message>
    <message>
        <source>No timing problems found.</source>
        <translation>No se encontraron problemas de sincronización.</translation>
    </message>
</context>
<context>
    <name>versanto::WaveformView</name>
    <message>
        <source>Waveform</source>
        <translation>Forma de onda</translation>
    </message>
    <message>
        <source>Reading the song&apos;s waveform</source>
        <translation>Leyendo la forma de onda de la canción</translation>
    </message>
</context>
<context>
    <name>versanto::WordTiming</name>
    <message>
        <source>Insert Word Time-tag</source>
        <translation>Insertar marca de tiempo de palabra</translation>
    </message>
    <message>
        <source> Insert a time-tag before the next word of current line</source>
        <translation> Insertar una marca de tiempo antes de la siguiente palabra de la línea actual</translation>
    </message>
</context>
</TS>
