<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Encodings</name>
    <message>
        <source>Unicode</source>
        <translation>Unicode</translation>
    </message>
    <message>
        <source>Western European</source>
        <translation>西欧语言</translation>
    </message>
    <message>
        <source>Central European</source>
        <translation>中欧语言</translation>
    </message>
    <message>
        <source>Baltic</source>
        <translation>波罗的海语言</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation>西里尔文</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>希腊语</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>土耳其语</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>希伯来语</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>阿拉伯语</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>泰语</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>越南语</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日语</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韩语</translation>
    </message>
</context>
<context>
    <name>Prompt</name>
    <message>
        <source>Warning: this operation will decrease the precision of time-tags. Proceed anyway?</source>
        <translation>警告：此操作会降低时间标签的精度。仍要继续吗？</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Open Lyrics</source>
        <translation>打开歌词</translation>
    </message>
    <message>
        <source>Tagged Lyrics  (*.lrc)</source>
        <translation>带时间标签的歌词 (*.lrc)</translation>
    </message>
    <message>
        <source>Plain Text (*.txt)</source>
        <translation>纯文本 (*.txt)</translation>
    </message>
    <message>
        <source>HTML File (*.html;*.htm)</source>
        <translation>HTML 文件 (*.html;*.htm)</translation>
    </message>
    <message>
        <source>MP3 with tagged lyrics (*.mp3)</source>
        <translation>含时间标签歌词的 MP3 (*.mp3)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Save Lyrics</source>
        <translation>保存歌词</translation>
    </message>
    <message>
        <source>Tagged Lyrics (*.lrc)</source>
        <translation>带时间标签的歌词 (*.lrc)</translation>
    </message>
    <message>
        <source>Current LRC file has been modified. Do you want to save it?</source>
        <translation>当前 LRC 文件已被修改。是否保存？</translation>
    </message>
    <message>
        <source>The file is not a regular file but a pipe, a device or a socket.</source>
        <translation>该文件不是普通文件，而是管道、设备或套接字。</translation>
    </message>
    <message>
        <source>The file is too large for a lyrics file (over 256 MB).</source>
        <translation>该文件太大，不像歌词文件（超过 256 MB）。</translation>
    </message>
    <message>
        <source>The file holds binary data, not text.</source>
        <translation>该文件包含二进制数据，而不是文本。</translation>
    </message>
    <message>
        <source>The text holds a NUL character (U+0000), which the editor cannot keep.</source>
        <translation>文本中含有 NUL 字符 (U+0000)，编辑器无法保留它。</translation>
    </message>
    <message>
        <source>The text ends in the middle of a character.</source>
        <translation>文本在一个字符的中间结束。</translation>
    </message>
    <message>
        <source>The text holds an unpaired surrogate or another code that is no character.</source>
        <translation>文本中含有未配对的代理项或其他不代表字符的编码。</translation>
    </message>
    <message>
        <source>The text is too long for the editor.</source>
        <translation>文本太长，编辑器无法容纳。</translation>
    </message>
    <message>
        <source>The file&apos;s bytes are not text in the chosen encoding.</source>
        <translation>该文件的字节不是所选编码的文本。</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>内存不足。</translation>
    </message>
    <message>
        <source>Unable to open LRC file &quot;%1&quot;</source>
        <translation>无法打开 LRC 文件“%1”</translation>
    </message>
    <message>
        <source>Unable to open MP3 file &quot;%1&quot;</source>
        <translation>无法打开 MP3 文件“%1”</translation>
    </message>
    <message>
        <source>Unable to save &quot;%1&quot;. (Maybe it&apos;s a read-only file.)</source>
        <translation>无法保存“%1”。（可能是只读文件。）</translation>
    </message>
    <message>
        <source>A backup of &quot;%1&quot; from an interrupted save was found. Restore it?</source>
        <translation>发现“%1”在一次中断的保存中留下的备份。是否恢复？</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program. Reload it and lose your changes, or keep yours?</source>
        <translation>文件“%1”已被其他程序修改。要重新载入它并放弃您的修改，还是保留您的版本？</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>重新载入</translation>
    </message>
    <message>
        <source>Keep mine</source>
        <translation>保留我的版本</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please start Winamp...</source>
        <translation>请启动 Winamp...</translation>
    </message>
    <message>
        <source>Please open a song (File &gt; Open song...) or start a media player.</source>
        <translation>请打开一首歌曲（文件 &gt; 打开歌曲...）或启动一个媒体播放器。</translation>
    </message>
    <message>
        <source>Please open a song (File &gt; Open song...) or start Winamp.</source>
        <translation>请打开一首歌曲（文件 &gt; 打开歌曲...）或启动 Winamp。</translation>
    </message>
    <message>
        <source>LRC file type is saved in the registry!<byte value="xd"/>
Now you can open an LRC file by a simple click in the file explorer.</source>
        <translation>LRC 文件类型已写入注册表！<byte value="xd"/>
现在可以在文件管理器中单击打开 LRC 文件。</translation>
    </message>
    <message>
        <source>LRC file type is removed from the registry.</source>
        <translation>LRC 文件类型已从注册表中移除。</translation>
    </message>
    <message>
        <source>The .LRC file type is not associated with Versanto.<byte value="xd"/>
Would you like to correct it?</source>
        <translation>.LRC 文件类型未与 Versanto 关联。<byte value="xd"/>
是否要修复？</translation>
    </message>
    <message>
        <source>%1 cannot hold some characters (%2). Save as UTF-8 instead?</source>
        <translation>%1 无法容纳某些字符（%2）。改为保存为 UTF-8 吗？</translation>
    </message>
    <message>
        <source>The folder %1 is read-only.</source>
        <translation>文件夹 %1 为只读。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; now holds LRC text. Save it as &quot;%2&quot; beside it?</source>
        <translation>“%1”现在包含 LRC 文本。要在同一位置另存为“%2”吗？</translation>
    </message>
    <message>
        <source>Save as UTF-8</source>
        <translation>保存为 UTF-8</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>Save as .lrc</source>
        <translation>保存为 .lrc</translation>
    </message>
    <message>
        <source>Keep the name</source>
        <translation>保留原名</translation>
    </message>
    <message>
        <source>LRC file type is saved in the desktop&apos;s MIME settings (%1).<byte value="xd"/>
Now you can open an LRC file by a simple click in the file manager.</source>
        <translation>LRC 文件类型已写入桌面的 MIME 设置（%1）。<byte value="xd"/>
现在可以在文件管理器中单击打开 LRC 文件。</translation>
    </message>
    <message>
        <source>LRC file type is removed from the desktop&apos;s MIME settings (%1).</source>
        <translation>LRC 文件类型已从桌面的 MIME 设置（%1）中删除。</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Cannot write the settings to %1.</source>
        <translation>无法将设置写入 %1。</translation>
    </message>
    <message>
        <source>Cannot set the damaged settings file %1 aside.</source>
        <translation>无法将损坏的设置文件 %1 移到一旁。</translation>
    </message>
</context>
<context>
    <name>TimingCheck</name>
    <message>
        <source>Earlier than the time-tag of line %1</source>
        <translation>早于第 %1 行的时间标签</translation>
    </message>
    <message>
        <source>The same time as another tag of this line</source>
        <translation>与本行另一个时间标签的时间相同</translation>
    </message>
    <message>
        <source>The same time as line %1</source>
        <translation>与第 %1 行的时间相同</translation>
    </message>
    <message>
        <source>After the end of the song</source>
        <translation>晚于歌曲的结尾</translation>
    </message>
    <message>
        <source>Earlier than the word time-tag before it</source>
        <translation>早于前一个逐词时间标签</translation>
    </message>
    <message>
        <source>Earlier than the line&apos;s time-tag</source>
        <translation>早于本行的时间标签</translation>
    </message>
    <message>
        <source>Later than the time-tag of line %1</source>
        <translation>晚于第 %1 行的时间标签</translation>
    </message>
</context>
<context>
    <name>versanto::BuiltInPlayer</name>
    <message>
        <source>The file is not a regular file but a pipe, a device or a socket.</source>
        <translation>该文件不是普通文件，而是管道、设备或套接字。</translation>
    </message>
</context>
<context>
    <name>versanto::DocumentRecovery</name>
    <message>
        <source>a new document, kept at %1</source>
        <translation>一个新文档，保存于 %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, kept at %2</source>
        <translation>“%1”，保存于 %2</translation>
    </message>
    <message>
        <source>Versanto was not closed properly. Recover the unsaved lyrics of %1?</source>
        <translation>Versanto 上次未正常关闭。是否恢复未保存的歌词（%1）？</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>丢弃</translation>
    </message>
</context>
<context>
    <name>versanto::HelpWindow</name>
    <message>
        <source>Versanto Help</source>
        <translation>Versanto 帮助</translation>
    </message>
    <message>
        <source>Find in the help</source>
        <translation>在帮助中查找</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一个</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>查找：</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>未找到</translation>
    </message>
</context>
<context>
    <name>versanto::KaraokePreview</name>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
</context>
<context>
    <name>versanto::LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>System</source>
        <translation>跟随系统</translation>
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
        <translation>来自上一首歌；尚未写入文件</translation>
    </message>
</context>
<context>
    <name>versanto::LrclibClient</name>
    <message>
        <source>The server&apos;s answer could not be read</source>
        <translation>无法读取服务器的回应</translation>
    </message>
    <message>
        <source>The server&apos;s answer is larger than 5 MB.</source>
        <translation>服务器的回应超过 5 MB。</translation>
    </message>
    <message>
        <source>The server sent the request on to another kind of address (%1).</source>
        <translation>服务器将请求转发到了另一种地址（%1）。</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>已取消。</translation>
    </message>
    <message>
        <source>No lyrics found.</source>
        <translation>未找到歌词。</translation>
    </message>
    <message>
        <source>The server answered with status %1.</source>
        <translation>服务器返回状态码 %1。</translation>
    </message>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation>服务器在 %1 秒内没有回应。</translation>
    </message>
</context>
<context>
    <name>versanto::LrclibPublishJob</name>
    <message>
        <source>The song&apos;s duration is unknown.</source>
        <translation>歌曲时长未知。</translation>
    </message>
    <message>
        <source>The title is empty.</source>
        <translation>标题为空。</translation>
    </message>
    <message>
        <source>The artist is empty.</source>
        <translation>艺术家为空。</translation>
    </message>
    <message>
        <source>There are no lyrics lines to publish.</source>
        <translation>没有可发布的歌词行。</translation>
    </message>
    <message>
        <source>Line %1 has no time-tag.</source>
        <translation>第 %1 行没有时间标签。</translation>
    </message>
    <message>
        <source>The times run backwards at line %1.</source>
        <translation>第 %1 行的时间比前一行早。</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>已取消。</translation>
    </message>
</context>
<context>
    <name>versanto::LyricsSearchDialog</name>
    <message>
        <source>Find lyrics online</source>
        <translation>在线查找歌词</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source> s</source>
        <translation> 秒</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>搜索(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>标题(&amp;T)：</translation>
    </message>
    <message>
        <source>&amp;Artist:</source>
        <translation>艺术家(&amp;A)：</translation>
    </message>
    <message>
        <source>Al&amp;bum:</source>
        <translation>专辑(&amp;B)：</translation>
    </message>
    <message>
        <source>&amp;Duration:</source>
        <translation>时长(&amp;D)：</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>艺术家</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>专辑</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Lyrics</source>
        <translation>歌词</translation>
    </message>
    <message>
        <source>Instrumental</source>
        <translation>纯音乐</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>导入(&amp;I)</translation>
    </message>
    <message>
        <source>Type a title or an artist to look for.</source>
        <translation>请输入要查找的标题或艺术家。</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>正在搜索...</translation>
    </message>
    <message>
        <source>Synced</source>
        <translation>同步</translation>
    </message>
    <message>
        <source>Plain</source>
        <translation>纯文本</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>%1 (%2 s)</source>
        <translation>%1（%2 秒）</translation>
    </message>
    <message>
        <source>No lyrics found.</source>
        <translation>未找到歌词。</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) found.</source>
        <translation>
            <numerusform>找到 %n 条记录。</numerusform>
        </translation>
    </message>
    <message>
        <source>This record has no lyrics.</source>
        <translation>此记录没有歌词。</translation>
    </message>
</context>
<context>
    <name>versanto::MainWindow</name>
    <message>
        <source>&amp;New</source>
        <translation>新建(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>打开(&amp;O)...</translation>
    </message>
    <message>
        <source>Open so&amp;ng...</source>
        <translation>打开歌曲(&amp;G)...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>另存为(&amp;A)...</translation>
    </message>
    <message>
        <source>Save lyrics into song</source>
        <translation>将歌词保存到歌曲中</translation>
    </message>
    <message>
        <source>&amp;Reopen with Encoding</source>
        <translation>以指定编码重新打开(&amp;R)</translation>
    </message>
    <message>
        <source>Save with &amp;Encoding</source>
        <translation>以指定编码保存(&amp;E)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>撤销(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>剪切(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>全选(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Insert time-tag</source>
        <translation>插入时间标签(&amp;I)</translation>
    </message>
    <message>
        <source>Replace time-tag</source>
        <translation>替换时间标签</translation>
    </message>
    <message>
        <source>&amp;Remove first time-tag</source>
        <translation>删除第一个时间标签(&amp;R)</translation>
    </message>
    <message>
        <source>Remove time-tags from current &amp;line</source>
        <translation>删除当前行的时间标签(&amp;L)</translation>
    </message>
    <message>
        <source>Remove time-tags from current &amp;file</source>
        <translation>删除整个文件的时间标签(&amp;F)</translation>
    </message>
    <message>
        <source>Remove all &amp;HTML tags</source>
        <translation>删除所有 HTML 标记(&amp;H)</translation>
    </message>
    <message>
        <source>Remove redundant &amp;spaces</source>
        <translation>删除多余空格(&amp;S)</translation>
    </message>
    <message>
        <source>Remove &amp;fractal part of time-tags</source>
        <translation>删除时间标签的小数部分(&amp;F)</translation>
    </message>
    <message>
        <source>S&amp;hift time-tags...</source>
        <translation>整体平移时间标签(&amp;H)...</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line later (+0.1 s)</source>
        <translation>本行时间标签微调延后 (+0.1 秒)</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line earlier (-0.1 s)</source>
        <translation>本行时间标签微调提前 (-0.1 秒)</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line later (+0.01 s)</source>
        <translation>本行时间标签微调延后 (+0.01 秒)</translation>
    </message>
    <message>
        <source>Nudge time-tags of the line earlier (-0.01 s)</source>
        <translation>本行时间标签微调提前 (-0.01 秒)</translation>
    </message>
    <message>
        <source>Check the timing</source>
        <translation>检查时间标签</translation>
    </message>
    <message>
        <source>Take song information from the player</source>
        <translation>从播放器获取歌曲信息</translation>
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
        <translation>上一首(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>播放(&amp;P)</translation>
    </message>
    <message>
        <source>Pause/&amp;Resume</source>
        <translation>暂停/继续(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>停止(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Next track</source>
        <translation>下一首(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Forward 5 seconds</source>
        <translation>快进 5 秒(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Back 5 seconds</source>
        <translation>快退 5 秒(&amp;B)</translation>
    </message>
    <message>
        <source>Play from this &amp;line</source>
        <translation>从本行开始播放(&amp;L)</translation>
    </message>
    <message>
        <source>F&amp;ollow playback</source>
        <translation>跟随播放(&amp;O)</translation>
    </message>
    <message>
        <source>Spee&amp;d</source>
        <translation>播放速度(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>字体(&amp;F)...</translation>
    </message>
    <message>
        <source>View &amp;control panel</source>
        <translation>显示控制面板(&amp;C)</translation>
    </message>
    <message>
        <source>View &amp;status bar</source>
        <translation>显示状态栏(&amp;S)</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>波形</translation>
    </message>
    <message>
        <source>&amp;Register LRC file type</source>
        <translation>关联 LRC 文件类型(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Unregister LRC file type</source>
        <translation>取消关联 LRC 文件类型(&amp;U)</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>帮助内容</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>关于...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Tag</source>
        <translation>标签(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Playback</source>
        <translation>播放(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>选项(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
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
        <translation>新的界面语言将在 Versanto 下次启动时生效。</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Versanto - Version %1</source>
        <translation>Versanto - 版本 %1</translation>
    </message>
    <message>
        <source>The Versanto developers (team@versanto.example.org)</source>
        <translation>Versanto 开发者 (team@versanto.example.org)</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 The Versanto developers</source>
        <translation>版权所有 (C) 2026 Versanto 开发者</translation>
    </message>
    <message>
        <source>Versanto edits time-tagged song lyrics,</source>
        <translation>Versanto 用于编辑带时间标签的歌词，</translation>
    </message>
    <message>
        <source>also known as the &quot;LRC files&quot;.</source>
        <translation>即“LRC 文件”。</translation>
    </message>
    <message>
        <source>Versanto is a component of Cantabrel for Winamp.</source>
        <translation>Versanto 是 Cantabrel for Winamp 的组件之一。</translation>
    </message>
    <message>
        <source>It supports LRC, enhanced LRC, Lyrics3 v1</source>
        <translation>它支持 LRC、增强型 LRC、Lyrics3 v1</translation>
    </message>
    <message>
        <source>and Lyrics3 v2 specifications.</source>
        <translation>以及 Lyrics3 v2 规范。</translation>
    </message>
    <message>
        <source>For more information, please visit our website:</source>
        <translation>更多信息请访问我们的网站：</translation>
    </message>
    <message>
        <source>About Versanto</source>
        <translation>关于 Versanto</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed by another program and has been read again.</source>
        <translation>“%1”已被其他程序修改，已重新读取。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was deleted or moved by another program. Save writes it back.</source>
        <translation>“%1”已被其他程序删除或移走。保存时会重新写回。</translation>
    </message>
    <message>
        <source>saved as utf-8: %1 cannot hold the text</source>
        <translation>已保存为 utf-8：%1 无法容纳该文本</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Visit %1</source>
        <translation>访问 %1</translation>
    </message>
    <message>
        <source> Visit %1</source>
        <translation> 访问 %1</translation>
    </message>
    <message>
        <source>Previous Track</source>
        <translation>上一首</translation>
    </message>
    <message>
        <source> Previous track</source>
        <translation> 上一首</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source> Play</source>
        <translation> 播放</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source> Pause</source>
        <translation> 暂停</translation>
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
        <translation>下一首</translation>
    </message>
    <message>
        <source> Next track</source>
        <translation> 下一首</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>快退</translation>
    </message>
    <message>
        <source> Rewind 5 seconds</source>
        <translation> 快退 5 秒</translation>
    </message>
    <message>
        <source>Remove Time-tag</source>
        <translation>删除时间标签</translation>
    </message>
    <message>
        <source> Remove the first time-tag in current line</source>
        <translation> 删除当前行的第一个时间标签</translation>
    </message>
    <message>
        <source>Insert Time-tag</source>
        <translation>插入时间标签</translation>
    </message>
    <message>
        <source> Insert a time-tag at the beginning of current line</source>
        <translation> 在当前行开头插入时间标签</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>快进</translation>
    </message>
    <message>
        <source> Fast forward 5 seconds</source>
        <translation> 快进 5 秒</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>艺术家</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>专辑</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>歌词制作</translation>
    </message>
    <message>
        <source>Offset (ms)</source>
        <translation>偏移 (毫秒)</translation>
    </message>
    <message>
        <source>Unable to open song &quot;%1&quot;</source>
        <translation>无法打开歌曲“%1”</translation>
    </message>
    <message>
        <source>Open song</source>
        <translation>打开歌曲</translation>
    </message>
    <message>
        <source>All audio files</source>
        <translation>所有音频文件</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>所有文件</translation>
    </message>
    <message>
        <source>Unable to read the song &quot;%1&quot;.</source>
        <translation>无法读取歌曲“%1”。</translation>
    </message>
    <message>
        <source>Unable to write the song &quot;%1&quot;: it is read-only.</source>
        <translation>无法写入歌曲“%1”：该文件为只读。</translation>
    </message>
    <message>
        <source>Unable to write the song &quot;%1&quot;.</source>
        <translation>无法写入歌曲“%1”。</translation>
    </message>
    <message>
        <source>The song &quot;%1&quot; did not read back as written; it was left as it was.</source>
        <translation>歌曲“%1”写入后读回的内容与写入的不一致，已保持原样。</translation>
    </message>
    <message>
        <source>No song is open: open the song to save the lyrics into first.</source>
        <translation>没有打开的歌曲：请先打开要保存歌词的歌曲。</translation>
    </message>
    <message>
        <source>This build cannot save lyrics into songs.</source>
        <translation>此版本无法将歌词保存到歌曲中。</translation>
    </message>
    <message>
        <source>The song &quot;%1&quot; holds lyrics too.</source>
        <translation>歌曲“%1”中也含有歌词。</translation>
    </message>
    <message>
        <source>Word timing</source>
        <translation>逐词计时</translation>
    </message>
    <message>
        <source>Remove word time-tags</source>
        <translation>删除逐词时间标签</translation>
    </message>
    <message>
        <source>Play from this &amp;word</source>
        <translation>从本词开始播放(&amp;W)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Find lyrics online...</source>
        <translation>在线查找歌词...</translation>
    </message>
    <message>
        <source>Publish to LRCLIB...</source>
        <translation>发布到 LRCLIB...</translation>
    </message>
    <message>
        <source>LRCLIB server...</source>
        <translation>LRCLIB 服务器...</translation>
    </message>
    <message>
        <source>Too&amp;ls</source>
        <translation>工具(&amp;L)</translation>
    </message>
    <message>
        <source>The address of the LRCLIB server (empty for %1):</source>
        <translation>LRCLIB 服务器的地址（留空则使用 %1）：</translation>
    </message>
    <message>
        <source>LRCLIB server</source>
        <translation>LRCLIB 服务器</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an http or https address.</source>
        <translation>“%1”不是 http 或 https 地址。</translation>
    </message>
    <message>
        <source>Fill in song information from the last song</source>
        <translation>用上一首歌的信息填写歌曲信息</translation>
    </message>
</context>
<context>
    <name>versanto::PlayerMenu</name>
    <message>
        <source>Pla&amp;yer</source>
        <translation>播放器(&amp;Y)</translation>
    </message>
    <message>
        <source>Built-in player</source>
        <translation>内置播放器</translation>
    </message>
    <message>
        <source>%1 (not running)</source>
        <translation>%1（未运行）</translation>
    </message>
</context>
<context>
    <name>versanto::PublishDialog</name>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>%1 s (%2:%3)</source>
        <translation>%1 秒（%2:%3）</translation>
    </message>
    <message>
        <source>Publish to LRCLIB</source>
        <translation>发布到 LRCLIB</translation>
    </message>
    <message>
        <source>Published. Thank you for sharing your timing.</source>
        <translation>已发布。感谢您分享歌词时间轴。</translation>
    </message>
    <message>
        <source>Publishing was canceled.</source>
        <translation>已取消发布。</translation>
    </message>
    <message>
        <source>Not published: %1</source>
        <translation>未发布：%1</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>曲名：</translation>
    </message>
    <message>
        <source>Artist:</source>
        <translation>艺术家：</translation>
    </message>
    <message>
        <source>Album:</source>
        <translation>专辑：</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>时长：</translation>
    </message>
    <message>
        <source>Synced lyrics:</source>
        <translation>同步歌词：</translation>
    </message>
    <message>
        <source>Plain lyrics:</source>
        <translation>纯文本歌词：</translation>
    </message>
    <message>
        <source>These lyrics will be shared with everyone under the song&apos;s name.</source>
        <translation>这些歌词将以该歌曲的名称向所有人公开。</translation>
    </message>
    <message>
        <source>This timing cannot be published: %1</source>
        <translation>无法发布此时间轴：%1</translation>
    </message>
    <message>
        <source>&amp;Publish</source>
        <translation>发布(&amp;P)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Asking the server for its challenge...</source>
        <translation>正在向服务器索取验证题...</translation>
    </message>
    <message>
        <source>Working out the server&apos;s challenge (this may take a minute)...</source>
        <translation>正在解答服务器的验证题（可能需要一分钟）...</translation>
    </message>
    <message>
        <source>Sending the lyrics...</source>
        <translation>正在发送歌词...</translation>
    </message>
</context>
<context>
    <name>versanto::TimingActions</name>
    <message>
        <source>Milliseconds to add to every time-tag of the selected lines (negative to move them earlier):</source>
        <translation>所选各行的每个时间标签要增加的毫秒数（负数表示提前）：</translation>
    </message>
    <message>
        <source>Milliseconds to add to every time-tag of the file (negative to move them earlier):</source>
        <translation>文件中每个时间标签要增加的毫秒数（负数表示提前）：</translation>
    </message>
    <message>
        <source>Shift time-tags</source>
        <translation>整体平移时间标签</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number of milliseconds. Type for example -250 or +1500.</source>
        <translation>“%1”不是整数毫秒数。请输入例如 -250 或 +1500。</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The player knows no title, artist or album for this song.</source>
        <translation>播放器不知道这首歌的标题、艺术家或专辑。</translation>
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
        <translation>时间</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>问题</translation>
    </message>
    <message>
        <source>Check the timing</source>
        <translation>检查时间标签</translation>
    </message>
    <message>
        <source>No timing problems found.</source>
        <translation>未发现时间标签的问题。</translation>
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
        <translation>正在读取歌曲的波形</translation>
    </message>
</context>
<context>
    <name>versanto::WordTiming</name>
    <message>
        <source>Insert Word Time-tag</source>
        <translation>插入逐词时间标签</translation>
    </message>
    <message>
        <source> Insert a time-tag before the next word of current line</source>
        <translation> 在当前行的下一个词前插入时间标签</translation>
    </message>
</context>
</TS>
