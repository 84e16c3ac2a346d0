<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Encodings</name>
    <message>
        <source>Unicode</source>
        <translation>Unicode</translation>
    </message>
    <message>
        <source>Western European</source>
        <translation>西ヨーロッパ言語</translation>
    </message>
    <message>
        <source>Central European</source>
        <translation>中央ヨーロッパ言語</translation>
    </message>
    <message>
        <source>Baltic</source>
        <translation>バルト言語</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation>キリル文字</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>ギリシャ語</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>トルコ語</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>ヘブライ語</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>アラビア語</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>タイ語</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>ベトナム語</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中国語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韓国語</translation>
    </message>
</context>
<context>
    <name>Prompt</name>
    <message>
        <source>Warning: this operation will decrease the precision of time-tags. Proceed anyway?</source>
        <translation>警告: この操作を行うとタイムタグの精度が下がります。続行しますか?</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Open Lyrics</source>
        <translation>歌詞を開く</translation>
    </message>
    <message>
        <source>Tagged Lyrics  (*.lrc)</source>
        <translation>タイムタグ付き歌詞 (*.lrc)</translation>
    </message>
    <message>
        <source>Plain Text (*.txt)</source>
        <translation>テキスト (*.txt)</translation>
    </message>
    <message>
        <source>HTML File (*.html;*.htm)</source>
        <translation>HTML ファイル (*.html;*.htm)</translation>
    </message>
    <message>
        <source>MP3 with tagged lyrics (*.mp3)</source>
        <translation>タイムタグ付き歌詞入りの MP3 (*.mp3)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>Save Lyrics</source>
        <translation>歌詞を保存</translation>
    </message>
    <message>
        <source>Tagged Lyrics (*.lrc)</source>
        <translation>タイムタグ付き歌詞 (*.lrc)</translation>
    </message>
    <message>
        <source>Current LRC file has been modified. Do you want to save it?</source>
        <translation>現在の LRC ファイルは変更されています。保存しますか?</translation>
    </message>
    <message>
        <source>The file is not a regular file but a pipe, a device or a socket.</source>
        <translation>このファイルは通常のファイルではなく、パイプ、デバイスまたはソケットです。</translation>
    </message>
    <message>
        <source>The file is too large for a lyrics file (over 256 MB).</source>
        <translation>歌詞ファイルとしては大きすぎます (256 MB 超)。</translation>
    </message>
    <message>
        <source>The file holds binary data, not text.</source>
        <translation>このファイルはテキストではなくバイナリデータです。</translation>
    </message>
    <message>
        <source>The text holds a NUL character (U+0000), which the editor cannot keep.</source>
        <translation>テキストに NUL 文字 (U+0000) が含まれています。エディターはこれを保持できません。</translation>
    </message>
    <message>
        <source>The text ends in the middle of a character.</source>
        <translation>テキストが文字の途中で終わっています。</translation>
    </message>
    <message>
        <source>The text holds an unpaired surrogate or another code that is no character.</source>
        <translation>テキストに対になっていないサロゲートなど、文字ではないコードが含まれています。</translation>
    </message>
    <message>
        <source>The text is too long for the editor.</source>
        <translation>テキストが長すぎてエディターで扱えません。</translation>
    </message>
    <message>
        <source>The file&apos;s bytes are not text in the chosen encoding.</source>
        <translation>このファイルのバイト列は、選択したエンコーディングのテキストではありません。</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>メモリが不足しています。</translation>
    </message>
    <message>
        <source>Unable to open LRC file &quot;%1&quot;</source>
        <translation>LRC ファイル &quot;%1&quot; を開けません</translation>
    </message>
    <message>
        <source>Unable to open MP3 file &quot;%1&quot;</source>
        <translation>MP3 ファイル &quot;%1&quot; を開けません</translation>
    </message>
    <message>
        <source>Unable to save &quot;%1&quot;. (Maybe it&apos;s a read-only file.)</source>
        <translation>&quot;%1&quot; を保存できません。(読み取り専用ファイルかもしれません。)</translation>
    </message>
    <message>
        <source>A backup of &quot;%1&quot; from an interrupted save was found. Restore it?</source>
        <translation>中断された保存による &quot;%1&quot; のバックアップが見つかりました。復元しますか?</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program. Reload it and lose your changes, or keep yours?</source>
        <translation>ファイル &quot;%1&quot; が別のプログラムによって変更されました。再読み込みして変更を破棄しますか、それとも自分の版を残しますか?</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>再読み込み</translation>
    </message>
    <message>
        <source>Keep mine</source>
        <translation>自分の版を残す</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>ヒント</translation>
    </message>
    <message>
        <source>Please start Winamp...</source>
        <translation>Winamp を起動してください...</translation>
    </message>
    <message>
        <source>Please open a song (File &gt; Open song...) or start a media player.</source>
        <translation>曲を開く (ファイル &gt; 曲を開く...) か、メディアプレーヤーを起動してください。</translation>
    </message>
    <message>
        <source>Please open a song (File &gt; Open song...) or start Winamp.</source>
        <translation>曲を開く (ファイル &gt; 曲を開く...) か、Winamp を起動してください。</translation>
    </message>
    <message>
        <source>LRC file type is saved in the registry!<byte value="xd"/>
Now you can open an LRC file by a simple click in the file explorer.</source>
        <translation>LRC ファイルの種類をレジストリに登録しました。<byte value="xd"/>
ファイルエクスプローラーから LRC ファイルをクリックするだけで開けます。</translation>
    </message>
    <message>
        <source>LRC file type is removed from the registry.</source>
        <translation>LRC ファイルの種類をレジストリから削除しました。</translation>
    </message>
    <message>
        <source>The .LRC file type is not associated with Versanto.<byte value="xd"/>
Would you like to correct it?</source>
        <translation>.LRC ファイルの種類が Versanto に関連付けられていません。<byte value="xd"/>
修正しますか?</translation>
    </message>
    <message>
        <source>%1 cannot hold some characters (%2). Save as UTF-8 instead?</source>
        <translation>%1 では一部の文字 (%2) を表せません。代わりに UTF-8 で保存しますか?</translation>
    </message>
    <message>
        <source>The folder %1 is read-only.</source>
        <translation>フォルダー %1 は読み取り専用です。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; now holds LRC text. Save it as &quot;%2&quot; beside it?</source>
        <translation>&quot;%1&quot; には LRC のテキストが入っています。同じ場所に &quot;%2&quot; として保存しますか?</translation>
    </message>
    <message>
        <source>Save as UTF-8</source>
        <translation>UTF-8 で保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>名前を付けて保存...</translation>
    </message>
    <message>
        <source>Save as .lrc</source>
        <translation>.lrc で保存</translation>
    </message>
    <message>
        <source>Keep the name</source>
        <translation>名前を変えない</translation>
    </message>
    <message>
        <source>LRC file type is saved in the desktop&apos;s MIME settings (%1).<byte value="xd"/>
Now you can open an LRC file by a simple click in the file manager.</source>
        <translation>LRC ファイルの種類をデスクトップの MIME 設定 (%1) に登録しました。<byte value="xd"/>
ファイルマネージャーから LRC ファイルをクリックするだけで開けます。</translation>
    </message>
    <message>
        <source>LRC file type is removed from the desktop&apos;s MIME settings (%1).</source>
        <translation>LRC ファイルの種類をデスクトップの MIME 設定 (%1) から削除しました。</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Cannot write the settings to %1.</source>
        <translation>設定を %1 に書き込めません。</translation>
    </message>
    <message>
        <source>Cannot set the damaged settings file %1 aside.</source>
        <translation>破損した設定ファイル %1 を退避できません。</translation>
    </message>
</context>
<context>
    <name>TimingCheck</name>
    <message>
        <source>Earlier than the time-tag of line %1</source>
        <translation>%1 行目のタイムタグより前です</translation>
    </message>
    <message>
        <source>The same time as another tag of this line</source>
        <translation>この行の別のタイムタグと同じ時刻です</translation>
    </message>
    <message>
        <source>The same time as line %1</source>
        <translation>%1 行目と同じ時刻です</translation>
    </message>
    <message>
        <source>After the end of the song</source>
        <translation>曲の終わりより後です</translation>
    </message>
    <message>
        <source>Earlier than the word time-tag before it</source>
        <translation>前の単語のタイムタグより前です</translation>
    </message>
    <message>
        <source>Earlier than the line&apos;s time-tag</source>
        <translation>行のタイムタグより前です</translation>
    </message>
    <message>
        <source>Later than the time-tag of line %1</source>
        <translation>%1 行目のタイムタグより後です</translation>
    </message>
</context>
<context>
    <name>versanto::BuiltInPlayer</name>
    <message>
        <source>The file is not a regular file but a pipe, a device or a socket.</source>
        <translation>このファイルは通常のファイルではなく、パイプ、デバイスまたはソケットです。</translation>
    </message>
</context>
<context>
    <name>versanto::DocumentRecovery</name>
    <message>
        <source>a new document, kept at %1</source>
        <translation>新規ドキュメント (%1 に保管)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, kept at %2</source>
        <translation>&quot;%1&quot; (%2 に保管)</translation>
    </message>
    <message>
        <source>Versanto was not closed properly. Recover the unsaved lyrics of %1?</source>
        <translation>Versanto は正常に終了しませんでした。%1 の未保存の歌詞を復元しますか?</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>復元</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>破棄</translation>
    </message>
</context>
<context>
    <name>versanto::HelpWindow</name>
    <message>
        <source>Versanto Help</source>
        <translation>Versanto ヘルプ</translation>
    </message>
    <message>
        <source>Find in the help</source>
        <translation>ヘルプ内を検索</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>検索:</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>見つかりません</translation>
    </message>
</context>
<context>
    <name>versanto::KaraokePreview</name>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
</context>
<context>
    <name>versanto::LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システムに合わせる</translation>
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
        <translation>前の曲から引き継いだ値です。まだファイルには書き込まれていません</translation>
    </message>
</context>
<context>
    <name>versanto::LrclibClient</name>
    <message>
        <source>The server&apos;s answer could not be read</source>
        <translation>サーバーの応答を読み取れませんでした</translation>
    </message>
    <message>
        <source>The server&apos;s answer is larger than 5 MB.</source>
        <translation>サーバーの応答が 5 MB を超えています。</translation>
    </message>
    <message>
        <source>The server sent the request on to another kind of address (%1).</source>
        <translation>サーバーがリクエストを別の種類のアドレス (%1) に転送しました。</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>キャンセルしました。</translation>
    </message>
    <message>
        <source>No lyrics found.</source>
        <translation>歌詞が見つかりません。</translation>
    </message>
    <message>
        <source>The server answered with status %1.</source>
        <translation>サーバーがステータス %1 を返しました。</translation>
    </message>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation>サーバーが %1 秒以内に応答しませんでした。</translation>
    </message>
</context>
<context>
    <name>versanto::LrclibPublishJob</name>
    <message>
        <source>The song&apos;s duration is unknown.</source>
        <translation>曲の長さが不明です。</translation>
    </message>
    <message>
        <source>The title is empty.</source>
        <translation>タイトルが空です。</translation>
    </message>
    <message>
        <source>The artist is empty.</source>
        <translation>アーティストが空です。</translation>
    </message>
    <message>
        <source>There are no lyrics lines to publish.</source>
        <translation>公開する歌詞の行がありません。</translation>
    </message>
    <message>
        <source>Line %1 has no time-tag.</source>
        <translation>%1 行目にタイムタグがありません。</translation>
    </message>
    <message>
        <source>The times run backwards at line %1.</source>
        <translation>%1 行目で時刻が前の行より戻っています。</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>キャンセルしました。</translation>
    </message>
</context>
<context>
    <name>versanto::LyricsSearchDialog</name>
    <message>
        <source>Find lyrics online</source>
        <translation>オンラインで歌詞を検索</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source> s</source>
        <translation> 秒</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>検索(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>タイトル(&amp;T):</translation>
    </message>
    <message>
        <source>&amp;Artist:</source>
        <translation>アーティスト(&amp;A):</translation>
    </message>
    <message>
        <source>Al&amp;bum:</source>
        <translation>アルバム(&amp;B):</translation>
    </message>
    <message>
        <source>&amp;Duration:</source>
        <translation>長さ(&amp;D):</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>アーティスト</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>アルバム</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>長さ</translation>
    </message>
    <message>
        <source>Lyrics</source>
        <translation>歌詞</translation>
    </message>
    <message>
        <source>Instrumental</source>
        <translation>インストゥルメンタル</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>インポート(&amp;I)</translation>
    </message>
    <message>
        <source>Type a title or an artist to look for.</source>
        <translation>検索するタイトルかアーティストを入力してください。</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>検索しています...</translation>
    </message>
    <message>
        <source>Synced</source>
        <translation>同期</translation>
    </message>
    <message>
        <source>Plain</source>
        <translation>テキストのみ</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>%1 (%2 s)</source>
        <translation>%1 (%2 秒)</translation>
    </message>
    <message>
        <source>No lyrics found.</source>
        <translation>歌詞が見つかりません。</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) found.</source>
        <translation>
            <numerusform>%n 件見つかりました。</numerusform>
        </translation>
    </message>
    <message>
        <source>This record has no lyrics.</source>
        <translation>このレコードには歌詞がありません。</translation>
    </message>
</context>
<context>
    <name>versanto::MainWindow</name>
    <message>
        <source>&amp;New</source>
        <translation>新規(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <source>Open so&amp;ng...</source>
        <translation>曲を開く(&amp;G)...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>上書き保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>名前を付けて保存(&amp;A)...</translation>
    </message>
    <message>
        <source>Save lyrics into song</source>
        <translation>歌詞を曲に保存</translation>
    </message>
    <message>
        <source>&amp;Reopen with Encoding</source>
        <translation>エンコーディングを指定して開き直す(&amp;R)</translation>
    </message>
    <message>
        <source>Save with &amp;Encoding</source>
        <translation>エンコーディングを指定して保存(&amp;E)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>やり直し(&amp;R)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>切り取り(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>すべて選択(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Insert time-tag</source>
        <translation>タイムタグを挿入(&amp;I)</translation>
    </message>
    <message>
        <source>Replace time-tag</source>
        <translation>タイムタグを置換</translation>
    </message>
    <message>
        <source>&amp;Remove first time-tag</source>
        <translation>先頭のタイムタグを削除(&amp;R)</translation>
    </message>
    <message>
        <source>Remove time-tags from current &amp;line</source>
        <translation>現在の行のタイムタグを削除(&amp;L)</translation>
    </message>
    <message>
        <source>Remove time-tags from current &amp;file</source>
        <translation>ファイル全体のタイムタグを削除(&amp;F)</translation>
    </message>
    <message>
        <source>Remove all &amp;HTML tags</source>
        <translation>HTML タグをすべて削除(&amp;H)</translation>
    </message>
    <message>
        <source>Remove redundant &amp;spaces</source>
        <translation>余分な空白を削除(&amp;S)</translation>
    </message>
    <message>
        <source>Remove &amp;fractal part of time-tags</source>
        <translation>タイムタグの小数部を削除(&amp;D)</translation>
    </message>
    <message>
        <source>S&amp;hift time-tags...</source>
        <translation>タイムタグを一括でずらす(&amp;H)...</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line later (+0.1 s)</source>
        <translation>行のタイムタグを少し遅らせる (+0.1 秒)</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line earlier (-0.1 s)</source>
        <translation>行のタイムタグを少し早める (-0.1 秒)</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line later (+0.01 s)</source>
        <translation>行のタイムタグを少し遅らせる (+0.01 秒)</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line earlier (-0.01 s)</source>
        <translation>行のタイムタグを少し早める (-0.01 秒)</translation>
    </message>
    <message>
        <source>Check the timing</source>
        <translation>タイミングを確認</translation>
    </message>
    <message>
        <source>Take song information from the player</source>
        <translation>プレーヤーから曲の情報を取得</translation>
    </message>
    <message>
        <source>50 %</source>
        <translation>50%</translation>
    </message>
    <message>
        <source>75 %</source>
        <translation>75%</translation>
    </message>
    <message>
        <source>90 %</source>
        <translation>90%</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>110 %</source>
        <translation>110%</translation>
    </message>
    <message>
        <source>125 %</source>
        <translation>125%</translation>
    </message>
    <message>
        <source>Pre&amp;vious track</source>
        <translation>前の曲(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>再生(&amp;P)</translation>
    </message>
    <message>
        <source>Pause/&amp;Resume</source>
        <translation>一時停止/再開(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>停止(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Next track</source>
        <translation>次の曲(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Forward 5 seconds</source>
        <translation>5 秒早送り(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Back 5 seconds</source>
        <translation>5 秒巻き戻し(&amp;B)</translation>
    </message>
    <message>
        <source>Play from this &amp;line</source>
        <translation>この行から再生(&amp;L)</translation>
    </message>
    <message>
        <source>F&amp;ollow playback</source>
        <translation>再生位置に追従(&amp;O)</translation>
    </message>
    <message>
        <source>Spee&amp;d</source>
        <translation>再生速度(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>フォント(&amp;F)...</translation>
    </message>
    <message>
        <source>View &amp;control panel</source>
        <translation>コントロールパネルを表示(&amp;C)</translation>
    </message>
    <message>
        <source>View &amp;status bar</source>
        <translation>ステータスバーを表示(&amp;S)</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>波形</translation>
    </message>
    <message>
        <source>&amp;Register LRC file type</source>
        <translation>LRC ファイルの種類を登録(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Unregister LRC file type</source>
        <translation>LRC ファイルの種類の登録を解除(&amp;U)</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>目次</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>バージョン情報...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Tag</source>
        <translation>タグ(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Playback</source>
        <translation>再生(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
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
        <translation>新しい言語は Versanto の次回起動時に反映されます。</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Versanto - Version %1</source>
        <translation>Versanto - バージョン %1</translation>
    </message>
    <message>
        <source>The Versanto developers (team@versanto.example.org)</source>
        <translation>Versanto 開発者 (team@versanto.example.org)</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 The Versanto developers</source>
        <translation>Copyright (C) 2026 Versanto 開発者</translation>
    </message>
    <message>
        <source>Versanto edits time-tagged song lyrics,</source>
        <translation>Versanto はタイムタグ付きの歌詞、</translation>
    </message>
    <message>
        <source>also known as the &quot;LRC files&quot;.</source>
        <translation>いわゆる「LRC ファイル」を編集します。</translation>
    </message>
    <message>
        <source>Versanto is a component of Cantabrel for Winamp.</source>
        <translation>Versanto は Cantabrel for Winamp の構成要素です。</translation>
    </message>
    <message>
        <source>It supports LRC, enhanced LRC, Lyrics3 v1</source>
        <translation>LRC、拡張 LRC、Lyrics3 v1</translation>
    </message>
    <message>
        <source>and Lyrics3 v2 specifications.</source>
        <translation>および Lyrics3 v2 の仕様に対応しています。</translation>
    </message>
    <message>
        <source>For more information, please visit our website:</source>
        <translation>詳しくはウェブサイトをご覧ください:</translation>
    </message>
    <message>
        <source>About Versanto</source>
        <translation>Versanto について</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program and has been read again.</source>
        <translation>&quot;%1&quot; が別のプログラムによって変更されたため、読み込み直しました。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was deleted or moved by another program. Save writes it back.</source>
        <translation>&quot;%1&quot; が別のプログラムによって削除または移動されました。保存すると書き戻されます。</translation>
    </message>
    <message>
        <source>saved as utf-8: %1 cannot hold the text</source>
        <translation>utf-8 で保存: %1 ではこのテキストを表せません</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>Visit %1</source>
        <translation>%1 を開く</translation>
    </message>
    <message>
        <source> Visit %1</source>
        <translation> %1 を開く</translation>
    </message>
    <message>
        <source>Previous Track</source>
        <translation>前の曲</translation>
    </message>
    <message>
        <source> Previous track</source>
        <translation> 前の曲</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>再生</translation>
    </message>
    <message>
        <source> Play</source>
        <translation> 再生</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source> Pause</source>
        <translation> 一時停止</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source> Stop</source>
        <translation> 停止</translation>
    </message>
    <message>
        <source>Next Track</source>
        <translation>次の曲</translation>
    </message>
    <message>
        <source> Next track</source>
        <translation> 次の曲</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>巻き戻し</translation>
    </message>
    <message>
        <source> Rewind 5 seconds</source>
        <translation> 5 秒巻き戻し</translation>
    </message>
    <message>
        <source>Remove Time-tag</source>
        <translation>タイムタグを削除</translation>
    </message>
    <message>
        <source> Remove the first time-tag in current line</source>
        <translation> 現在の行の先頭のタイムタグを削除</translation>
    </message>
    <message>
        <source>Insert Time-tag</source>
        <translation>タイムタグを挿入</translation>
    </message>
    <message>
        <source> Insert a time-tag at the beginning of current line</source>
        <translation> 現在の行の先頭にタイムタグを挿入</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>早送り</translation>
    </message>
    <message>
        <source> Fast forward 5 seconds</source>
        <translation> 5 秒早送り</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>アーティスト</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>アルバム</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>作成者</translation>
    </message>
    <message>
        <source>Offset (ms)</source>
        <translation>オフセット (ミリ秒)</translation>
    </message>
    <message>
        <source>Unable to open song &quot;%1&quot;</source>
        <translation>曲 &quot;%1&quot; を開けません</translation>
    </message>
    <message>
        <source>Open song</source>
        <translation>曲を開く</translation>
    </message>
    <message>
        <source>All audio files</source>
        <translation>すべての音声ファイル</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>すべてのファイル</translation>
    </message>
    <message>
        <source>Unable to read the song &quot;%1&quot;.</source>
        <translation>曲 &quot;%1&quot; を読み込めません。</translation>
    </message>
    <message>
        <source>Unable to write the song &quot;%1&quot;: it is read-only.</source>
        <translation>曲 &quot;%1&quot; に書き込めません: 読み取り専用です。</translation>
    </message>
    <message>
        <source>Unable to write the song &quot;%1&quot;.</source>
        <translation>曲 &quot;%1&quot; に書き込めません。</translation>
    </message>
    <message>
        <source>The song &quot;%1&quot; did not read back as written; it was left as it was.</source>
        <translation>曲 &quot;%1&quot; を読み戻した内容が書き込んだ内容と一致しなかったため、元のままにしました。</translation>
    </message>
    <message>
        <source>No song is open: open the song to save the lyrics into first.</source>
        <translation>曲が開かれていません。歌詞を保存する曲を先に開いてください。</translation>
    </message>
    <message>
        <source>This build cannot save lyrics into songs.</source>
        <translation>このビルドでは歌詞を曲に保存できません。</translation>
    </message>
    <message>
        <source>The song &quot;%1&quot; holds lyrics too.</source>
        <translation>曲 &quot;%1&quot; にも歌詞が含まれています。</translation>
    </message>
    <message>
        <source>Word timing</source>
        <translation>単語ごとのタイミング</translation>
    </message>
    <message>
        <source>Remove word time-tags</source>
        <translation>単語のタイムタグを削除</translation>
    </message>
    <message>
        <source>Play from this &amp;word</source>
        <translation>この単語から再生(&amp;W)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Find lyrics online...</source>
        <translation>オンラインで歌詞を検索...</translation>
    </message>
    <message>
        <source>Publish to LRCLIB...</source>
        <translation>LRCLIB に公開...</translation>
    </message>
    <message>
        <source>LRCLIB server...</source>
        <translation>LRCLIB サーバー...</translation>
    </message>
    <message>
        <source>Too&amp;ls</source>
        <translation>ツール(&amp;L)</translation>
    </message>
    <message>
        <source>The address of the LRCLIB server (empty for %1):</source>
        <translation>LRCLIB サーバーのアドレス (空欄なら %1):</translation>
    </message>
    <message>
        <source>LRCLIB server</source>
        <translation>LRCLIB サーバー</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an http or https address.</source>
        <translation>&quot;%1&quot; は http または https のアドレスではありません。</translation>
    </message>
    <message>
        <source>Fill in song information from the last song</source>
        <translation>曲の情報を前の曲から引き継ぐ</translation>
    </message>
</context>
<context>
    <name>versanto::PlayerMenu</name>
    <message>
        <source>Pla&amp;yer</source>
        <translation>プレーヤー(&amp;Y)</translation>
    </message>
    <message>
        <source>Built-in player</source>
        <translation>内蔵プレーヤー</translation>
    </message>
    <message>
        <source>%1 (not running)</source>
        <translation>%1 (起動していません)</translation>
    </message>
</context>
<context>
    <name>versanto::PublishDialog</name>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>%1 s (%2:%3)</source>
        <translation>%1 秒 (%2:%3)</translation>
    </message>
    <message>
        <source>Publish to LRCLIB</source>
        <translation>LRCLIB に公開</translation>
    </message>
    <message>
        <source>Published. Thank you for sharing your timing.</source>
        <translation>公開しました。タイミングを共有していただきありがとうございます。</translation>
    </message>
    <message>
        <source>Publishing was canceled.</source>
        <translation>公開をキャンセルしました。</translation>
    </message>
    <message>
        <source>Not published: %1</source>
        <translation>公開されませんでした: %1</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>曲名:</translation>
    </message>
    <message>
        <source>Artist:</source>
        <translation>アーティスト:</translation>
    </message>
    <message>
        <source>Album:</source>
        <translation>アルバム:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>長さ:</translation>
    </message>
    <message>
        <source>Synced lyrics:</source>
        <translation>同期歌詞:</translation>
    </message>
    <message>
        <source>Plain lyrics:</source>
        <translation>テキストのみの歌詞:</translation>
    </message>
    <message>
        <source>These lyrics will be shared with everyone under the song&apos;s name.</source>
        <translation>この歌詞は曲名とともに誰でも見られるように共有されます。</translation>
    </message>
    <message>
        <source>This timing cannot be published: %1</source>
        <translation>このタイミングは公開できません: %1</translation>
    </message>
    <message>
        <source>&amp;Publish</source>
        <translation>公開(&amp;P)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Asking the server for its challenge...</source>
        <translation>サーバーにチャレンジを要求しています...</translation>
    </message>
    <message>
        <source>Working out the server&apos;s challenge (this may take a minute)...</source>
        <translation>サーバーのチャレンジを解いています (1 分ほどかかることがあります)...</translation>
    </message>
    <message>
        <source>Sending the lyrics...</source>
        <translation>歌詞を送信しています...</translation>
    </message>
</context>
<context>
    <name>versanto::TimingActions</name>
    <message>
        <source>Milliseconds to add to every time-tag of the selected lines (negative to move them earlier):</source>
        <translation>選択した行のすべてのタイムタグに加えるミリ秒数 (負の値で早める):</translation>
    </message>
    <message>
        <source>Milliseconds to add to every time-tag of the file (negative to move them earlier):</source>
        <translation>ファイルのすべてのタイムタグに加えるミリ秒数 (負の値で早める):</translation>
    </message>
    <message>
        <source>Shift time-tags</source>
        <translation>タイムタグを一括でずらす</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number of milliseconds. Type for example -250 or +1500.</source>
        <translation>&quot;%1&quot; はミリ秒の整数ではありません。例えば -250 や +1500 のように入力してください。</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>The player knows no title, artist or album for this song.</source>
        <translation>プレーヤーはこの曲のタイトル、アーティスト、アルバムを知りません。</translation>
    </message>
</context>
<context>
    <name>versanto::TimingChecker</name>
    <message>
        <source>%1: %2</source>
        <extracomment>A row of the tooltip of a line with timing problems: the tag&apos;s time, what is wrong.</extracomment>
        <translation>%1：%2</translation>
    </message>
</context>
<context>
    <name>versanto::TimingProblemsDialog</name>
    <message>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>問題</translation>
    </message>
    <message>
        <source>Check the timing</source>
        <translation>タイミングを確認</translation>
    </message>
    <message>
        <source>No timing problems found.</source>
        <translation>タイミングの問題は見つかりませんでした。</translation>
    </message>
</context>
<context>
    <name>versanto::WaveformView</name>
    <message>
        <source>Waveform</source>
        <translation>波形</translation>
    </message>
    <message>
        <source>Reading the song&apos;s waveform</source>
        <translation>曲の波形を読み込み中</translation>
    </message>
</context>
<context>
    <name>versanto::WordTiming</name>
    <message>
        <source>Insert Word Time-tag</source>
        <translation>単語のタイムタグを挿入</translation>
    </message>
    <message>
        <source> Insert a time-tag before the next word of current line</source>
        <translation> 現在の行の次の単語の前にタイムタグを挿入</translation>
    </message>
</context>
</TS>
