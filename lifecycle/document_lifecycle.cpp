// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/document_lifecycle.h"

#include "core/encoding_table.h"
#include "core/file_writer.h"
#include "core/lrc_file.h"
#include "core/mp3_lyrics.h"
#include "core/path_text.h"
#include "core/ui_text.h"
#include "lifecycle/lifecycle_messages.h"

#ifdef VERSANTO_SONG_TAGS
#include "songtags/song_document.h"
#endif

#include <initializer_list>
#include <string>
#include <system_error>

namespace versanto {
namespace {

namespace fs = std::filesystem;

// Three conditions count as a refusal by permission: denied, not permitted and a read-only file
// system; any other failure is some other trouble.
bool isPermissionError(const std::error_code &error)
{
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
           error == std::errc::read_only_file_system;
}

// Asks the folder itself whether it takes new files, as its permission bits, ACLs and a
// read-only mount decide together, and as root sees them too.
bool folderTakesNewFiles(const fs::path &folder)
{
    // A folder is probed rather than judged by its bits; the probe folder is removed at once, and
    // a failed removal is ignored.
    const fs::path probe = folder / ".versanto-write-check";
    std::error_code error;
    if (fs::create_directory(probe, error)) {
        fs::remove(probe, error);
        return true;
    }
    // create_directory returns false without an error when the probe already exists, so that case,
    // like any failure other than a permission one, counts as a folder that takes new files; only
    // a plain refusal blames the folder.
    return !isPermissionError(error);
}

// A bare file name has an empty parent, which stands for the working folder "."; when it cannot be
// made absolute, the relative folder is returned as it is.
fs::path folderOf(const fs::path &file)
{
    const fs::path folder = file.parent_path();
    std::error_code error;
    const fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : folder, error);
    return error ? folder : absolute;
}

// The writer's error alone cannot tell a read-only folder from a read-only file.
bool refusedByReadOnlyFolder(const FileError &error)
{
    // True only for a save that failed in the system with a permission error while the folder
    // itself also refuses the probe; a read-only file in a writable folder stays an ordinary
    // error.
    return error.kind == FileError::Kind::Save && error.cause == FileError::Cause::System &&
           isPermissionError(error.reason) && !folderTakesNewFiles(folderOf(error.file));
}

// The text is taken by value so that lowering only ASCII A to Z changes a copy; the choices must
// be given in lower case, as they are compared exactly.
bool isLowerAsciiOneOf(std::u16string text, std::initializer_list<std::u16string_view> choices)
{
    for (char16_t &c : text) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    for (const std::u16string_view choice : choices) {
        if (text == choice)
            return true;
    }
    return false;
}

} // namespace

// Reports what a command changed once it is over, however it ends.
class DocumentLifecycle::ReportAtEnd
{
public:
    // While any of these lives, m_running is above zero and checkFileOnDisk declines to run, so
    // the disk is never checked in the middle of a command; nested guards each report at their
    // end, and reportChanges only calls the listener for what differs.
    explicit ReportAtEnd(DocumentLifecycle &lifecycle) : m_lifecycle(lifecycle)
    {
        ++m_lifecycle.m_running;
    }
    ~ReportAtEnd()
    {
        --m_lifecycle.m_running;
        m_lifecycle.reportChanges();
    }
    ReportAtEnd(const ReportAtEnd &) = delete;
    ReportAtEnd &operator=(const ReportAtEnd &) = delete;

private:
    DocumentLifecycle &m_lifecycle;
};

// The default replacement runs each step at once; every load, clear and recovery below goes
// through m_replace.
DocumentLifecycle::DocumentLifecycle(Document &document, Prompt &prompt)
    : m_document(document), m_prompt(prompt),
      m_replace([](const std::function<void()> &step) { step(); })
{
}

// The current name and state are sent at once, so the listener starts in step; from then on only
// differences are sent.
void DocumentLifecycle::setListener(Listener listener)
{
    m_listener = std::move(listener);
    m_reportedFileName = m_document.currentFileName();
    m_reportedUnsaved = m_document.hasUnsavedChanges();
    if (m_listener.fileNameChanged)
        m_listener.fileNameChanged(m_reportedFileName);
    if (m_listener.modifiedChanged)
        m_listener.modifiedChanged(m_reportedUnsaved);
}

// Compared with what was last reported, so calling this many times, as nested guards do, sends
// each change once.
void DocumentLifecycle::reportChanges()
{
    if (m_document.currentFileName() != m_reportedFileName) {
        m_reportedFileName = m_document.currentFileName();
        if (m_listener.fileNameChanged)
            m_listener.fileNameChanged(m_reportedFileName);
    }
    if (const bool unsaved = m_document.hasUnsavedChanges(); unsaved != m_reportedUnsaved) {
        m_reportedUnsaved = unsaved;
        if (m_listener.modifiedChanged)
            m_listener.modifiedChanged(unsaved);
    }
}

// Filter 0, the lyrics files, is chosen first; fileName is the last file opened, so the dialog
// starts there.
FileDialogOptions DocumentLifecycle::openDialogOptions(const std::filesystem::path &fileName)
{
    FileDialogOptions options;
    options.title = VERSANTO_UI_TEXT("Prompt", "Open Lyrics");
    options.filters = {
        {VERSANTO_UI_TEXT("Prompt", "Tagged Lyrics  (*.lrc)"), u"*.lrc"},
        {VERSANTO_UI_TEXT("Prompt", "Plain Text (*.txt)"), u"*.txt"},
        {VERSANTO_UI_TEXT("Prompt", "HTML File (*.html;*.htm)"), u"*.html;*.htm"},
        {VERSANTO_UI_TEXT("Prompt", "MP3 with tagged lyrics (*.mp3)"), u"*.mp3"},
        {VERSANTO_UI_TEXT("Prompt", "All Files (*.*)"), u"*.*"},
    };
    options.filterIndex = 0;
    options.fileName = fileName;
    options.fileMustExist = true;
    return options;
}

// The dialog itself asks before it replaces a file; the rest of the save relies on that.
FileDialogOptions DocumentLifecycle::saveDialogOptions(const std::filesystem::path &fileName)
{
    FileDialogOptions options;
    options.title = VERSANTO_UI_TEXT("Prompt", "Save Lyrics");
    options.filters = {{VERSANTO_UI_TEXT("Prompt", "Tagged Lyrics (*.lrc)"), u"*.lrc"}};
    options.filterIndex = 0;
    options.defaultExtension = u"lrc";
    options.fileName = fileName;
    options.confirmOverwrite = true;
    return options;
}

// Artist "A" and title "B" give "A - B.lrc"; empty fields give " - .lrc".
std::filesystem::path DocumentLifecycle::proposedName(std::u16string_view artist,
                                                      std::u16string_view title)
{
    std::u16string name(artist);
    name.append(u" - ").append(title).append(u".lrc");
    return pathFromText(name);
}

// "song.MP3": the dot stands at 4, 8 - 4 = 4, and ".MP3" lowers to ".mp3", so true; "a.mp3x"
// leaves 5 after the dot and is false; "a.mp" leaves 3.
bool DocumentLifecycle::isMp3(const std::filesystem::path &path)
{
    // The extension runs from the last dot of the last element, so ".mp3" alone counts too.
    const std::u16string name = pathText(path.filename());
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos || name.size() - dot != 4)
        return false;
    static constexpr std::u16string_view kMp3 = u".mp3";
    for (std::size_t i = 0; i < kMp3.size(); ++i) {
        char16_t c = name[dot + i];
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != kMp3[i])
            return false;
    }
    return true;
}

// No error, no message; any error is shown with an Ok button only.
void DocumentLifecycle::tellIfFailed(const std::optional<FileError> &error)
{
    if (error)
        m_prompt.message(lifecycle_messages::fileErrorText(*error, m_prompt),
                         lifecycle_messages::kNotificationCaption, Prompt::Icon::Error,
                         Prompt::Buttons::Ok, Prompt::Answer::Ok);
}

// Only a refusal by a read-only folder offers Save As; any other failure is told and ends the
// save.
bool DocumentLifecycle::saveOrTell()
{
    const std::optional<FileError> error = trySave(m_document);
    if (!error)
        return true;
    if (!refusedByReadOnlyFolder(*error)) {
        tellIfFailed(error);
        return false;
    }
    const std::filesystem::path file = m_document.currentFileName();
    const int chosen =
        m_prompt.choose(lifecycle_messages::readOnlyFolderText(folderOf(file), m_prompt),
                        lifecycle_messages::kNotificationCaption, Prompt::Icon::Warning,
                        {std::u16string(lifecycle_messages::kSaveAsButton),
                         std::u16string(lifecycle_messages::kCancelButton)},
                        0);
    // Button 0 is Save As; Cancel or closing the question gives false. saveUnderCurrentName comes
    // back here, so a chosen folder that also refuses asks again.
    return chosen == 0 && chooseSaveName(file) && saveUnderCurrentName();
}

bool DocumentLifecycle::encodingAgreed()
{
    // Nothing to ask when the document's encoding can hold every character.
    const std::u16string missing = charactersEncodingCannotHold(m_document);
    if (missing.empty())
        return true;
    const std::u16string question = lifecycle_messages::encodingQuestion(
        fromUtf8(encodingLabel(m_document.encoding())), missing, m_prompt);
    // Any answer but the first button, closing included, stops the save with the encoding
    // unchanged.
    if (m_prompt.choose(question, lifecycle_messages::kConfirmationCaption, Prompt::Icon::Question,
                        {std::u16string(lifecycle_messages::kSaveAsUtf8Button),
                         std::u16string(lifecycle_messages::kCancelButton)},
                        0) != 0)
        return false;
    // Agreeing switches to the default encoding, the one the button offers; the save then goes on
    // with it.
    m_document.setEncoding(TextEncoding{});
    return true;
}

// Both belong together: clearing the buffer flag alone would leave the snapshot of the last save
// behind.
void DocumentLifecycle::markSaved()
{
    m_document.buffer().setModified(false);
    m_document.takeSnapshot();
}

// Without a file name there is nothing on disk to watch, so the stamp goes and mayOverwrite and
// checkFileOnDisk let everything through.
void DocumentLifecycle::rememberDisk()
{
    m_stampedFile = m_document.currentFileName();
    if (m_stampedFile.empty())
        m_diskStamp.reset();
    else
        m_diskStamp = diskStampOf(m_stampedFile);
}

// Only a load that worked takes over the file and its stamp; a failed one leaves those of the file
// before.
std::optional<FileError>
DocumentLifecycle::loadAndStamp(const std::filesystem::path &file,
                                const std::optional<TextEncoding> &encoding)
{
    // Stamped before the read: a change that lands during it then shows as a change later,
    // never the other way round.
    const DiskStamp before = diskStampOf(file);
    std::optional<FileError> error = loadLyrics(m_document, file, encoding);
    if (!error) {
        m_stampedFile = file;
        m_diskStamp = before;
    }
    return error;
}

void DocumentLifecycle::reload()
{
    // Only the caret's line is kept; after the reload the caret goes to that line's start.
    const int line = m_document.caretLineCol().line;
    const std::filesystem::path file = m_document.currentFileName();
    std::optional<FileError> error;
    m_replace([&] { error = loadAndStamp(file, std::nullopt); });
    if (error) {
        // The document no longer matches its file: keep it, as a change to be saved or not.
        m_stampedFile = file;
        m_diskStamp = diskStampOf(file);
        m_document.buffer().setModified(true);
        tellIfFailed(error);
        return;
    }
    m_document.setCaretLineCol(line, 0);
}

// Keep Mine is the default; closing the question, or any answer beyond the two buttons, is
// Undecided.
DocumentLifecycle::OutsideChoice DocumentLifecycle::askAboutOutsideChange()
{
    const int chosen = m_prompt.choose(
        lifecycle_messages::changedOnDiskQuestion(m_document.currentFileName(), m_prompt),
        lifecycle_messages::kConfirmationCaption, Prompt::Icon::Question,
        {std::u16string(lifecycle_messages::kReloadButton),
         std::u16string(lifecycle_messages::kKeepMineButton)},
        1);
    switch (chosen) {
    case 0:
        return OutsideChoice::Reload;
    case 1:
        return OutsideChoice::KeepMine;
    default:
        return OutsideChoice::Undecided;
    }
}

// With no stamp, or a stamp of another file, as after naming the document anew, there is nothing
// to compare, so writing goes ahead.
bool DocumentLifecycle::mayOverwrite()
{
    const std::filesystem::path &file = m_document.currentFileName();
    if (!m_diskStamp || m_stampedFile != file)
        return true;
    const DiskStamp now = diskStampOf(file);
    // A file that went away has nothing to lose: saving writes it back.
    if (now == *m_diskStamp || !now.exists)
        return true;
    switch (askAboutOutsideChange()) {
    case OutsideChoice::KeepMine:
        // The file as it is now becomes the stamp, so the same outside change is not asked about
        // at the next save.
        m_diskStamp = now;
        return true;
    case OutsideChoice::Reload:
        // The reloaded file replaces the document, so the save it was for stops.
        reload();
        return false;
    case OutsideChoice::Undecided:
        break;
    }
    return false;
}

// Returns false only when a command is running and the check is not made; every other path returns
// true after it has checked.
bool DocumentLifecycle::checkFileOnDisk()
{
    if (m_running > 0)
        return false;
    const ReportAtEnd report(*this);
    const std::filesystem::path file = m_document.currentFileName();
    if (!m_diskStamp || file.empty() || m_stampedFile != file)
        return true;
    const DiskStamp now = diskStampOf(file);
    if (now == *m_diskStamp)
        return true;
    const auto tell = [&](FileNotice notice) {
        if (m_listener.fileNotice)
            m_listener.fileNotice(notice, file);
    };
    // The stamp of the gone file stops this from being told again, and the text is marked unsaved
    // so that closing asks about it.
    if (!now.exists) {
        m_diskStamp = now;
        m_document.buffer().setModified(true);
        tell(FileNotice::Gone);
        return true;
    }
    // A document without changes has nothing to lose and is reloaded without a question.
    if (!m_document.hasUnsavedChanges()) {
        reload();
        // A failed reload marks the document unsaved and has told its error, so Reloaded is told
        // only after one that worked.
        if (!m_document.hasUnsavedChanges())
            tell(FileNotice::Reloaded);
        return true;
    }
    switch (askAboutOutsideChange()) {
    case OutsideChoice::Reload:
        reload();
        break;
    case OutsideChoice::KeepMine:
        m_diskStamp = now;
        break;
    case OutsideChoice::Undecided:
        // Closed without an answer: asked again before the next save overwrites it.
        break;
    }
    return true;
}

// The question about unsaved changes comes first, and declining it leaves the document as it is.
bool DocumentLifecycle::recover(const RecoveryCopy &copy)
{
    const ReportAtEnd report(*this);
    if (!confirmBeforeClear())
        return false;
    m_replace([&] { copy.restoreInto(m_document); });
    // The copy's own file and stamp are taken, so a change made on disk since that stamp shows at
    // the next check.
    m_stampedFile = copy.fileName;
    m_diskStamp = copy.diskStamp;
    return true;
}

// The shown name is kept even when the dialog is cancelled; confirmBeforeClear proposes it again
// for an unnamed document.
bool DocumentLifecycle::chooseSaveName(const std::filesystem::path &shown)
{
    m_saveFileName = shown;
    const std::optional<std::filesystem::path> chosen =
        m_prompt.saveFile(saveDialogOptions(m_saveFileName));
    if (!chosen || chosen->empty())
        return false;
    m_saveFileName = *chosen;
    // Named before the write, so a failed write leaves the document bearing the chosen path.
    m_document.setCurrentFileName(*chosen);
    return true;
}

bool DocumentLifecycle::confirmBeforeClear()
{
    const ReportAtEnd report(*this);
    // The defaults are taken over before the question, as a save does before it writes.
    m_document.takeOverDefaults();
    if (!m_document.hasUnsavedChanges())
        return true;
    switch (m_prompt.message(kModifiedQuestion, lifecycle_messages::kConfirmationCaption,
                             Prompt::Icon::Question, Prompt::Buttons::YesNoCancel,
                             Prompt::Answer::Yes)) {
    // No drops the changes; Yes saves; Cancel, closing or any other answer stops the command that
    // asked.
    case Prompt::Answer::No:
        return true;
    case Prompt::Answer::Yes:
        break;
    default:
        return false;
    }
    // An unnamed document goes straight to the dialog with the last shown name, not the artist and
    // title name saveWithDialog proposes.
    if (m_document.currentFileName().empty())
        return chooseSaveName(m_saveFileName) && saveUnderCurrentName();
    return saveDocument();
}

void DocumentLifecycle::newDocument()
{
    const ReportAtEnd report(*this);
    if (!confirmBeforeClear())
        return;
    // Every setting goes back to that of a new file before markSaved, so the cleared document
    // starts unchanged; rememberDisk then drops the stamp, the name being empty.
    m_replace([this] {
        m_document.buffer().clear();
        m_document.setCurrentFileName({});
        // No file to write back the way it came: saved as any new file is.
        m_document.setEncoding(TextEncoding{});
        m_document.setLineEnd(LineEnd::CrLf);
        m_document.resetInfo();
        markSaved();
        rememberDisk();
    });
}

void DocumentLifecycle::offerSaveBackup(const std::filesystem::path &file)
{
    // Nothing is asked when there is no backup for the file.
    const std::optional<std::filesystem::path> backup = findSaveBackup(file);
    if (!backup)
        return;
    // Declined, the backup stays and is offered again, until a save makes it stale.
    if (m_prompt.message(lifecycle_messages::restoreBackupQuestion(file, m_prompt),
                         lifecycle_messages::kConfirmationCaption, Prompt::Icon::Question,
                         Prompt::Buttons::YesNo, Prompt::Answer::Yes) != Prompt::Answer::Yes)
        return;
    // A failed restore is told as a save error on the file itself.
    if (const std::error_code reason = restoreSaveBackup(file, *backup))
        tellIfFailed(FileError{FileError::Kind::Save, FileError::Cause::System, file, reason});
}

void DocumentLifecycle::readOpenFileName()
{
    // MP3 files are never offered a save backup.
    if (!isMp3(m_openFileName))
        offerSaveBackup(m_openFileName);
    // Stays true for songs and MP3 extraction, so m_opened runs for every path here but a lyrics
    // file that failed to load.
    bool read = true;
    m_replace([this, &read] {
#ifdef VERSANTO_SONG_TAGS
        // A song brings the lyrics inside it; an MP3 without any goes on to its Lyrics3 tag
        // there, and a song TagLib cannot read is taken as the lyrics file it may be.
        if (songtags::isSongFileName(m_openFileName) &&
            songtags::loadSongLyrics(m_document, m_openFileName))
            return;
#endif
        if (isMp3(m_openFileName)) {
            // MP3 extraction does not go through loadAndStamp, so it neither takes over the file's
            // stamp nor sets m_stampedFile.
            extractLyricsFromMp3(m_document, m_openFileName);
        } else {
            const std::optional<FileError> error = loadAndStamp(m_openFileName, std::nullopt);
            read = !error;
            tellIfFailed(error);
        }
    });
    if (read && m_opened)
        m_opened(m_openFileName);
}

void DocumentLifecycle::open()
{
    const ReportAtEnd report(*this);
    const std::optional<std::filesystem::path> chosen =
        m_prompt.openFile(openDialogOptions(m_openFileName));
    // A cancelled dialog or an empty choice ends the command before anything is asked.
    if (!chosen || chosen->empty())
        return;
    // Kept even when the question below stops the command: the dialog proposes it next time.
    m_openFileName = *chosen;
    if (!confirmBeforeClear())
        return;
    readOpenFileName();
}

void DocumentLifecycle::openFile(const std::filesystem::path &path)
{
    const ReportAtEnd report(*this);
    if (path.empty())
        return;
    m_openFileName = path;
    if (!confirmBeforeClear())
        return;
    readOpenFileName();
}

// Unlike openFile, this asks nothing about unsaved changes before reading.
void DocumentLifecycle::openAtStart(const std::filesystem::path &path)
{
    const ReportAtEnd report(*this);
    if (path.empty())
        return;
    m_openFileName = path;
    readOpenFileName();
}

void DocumentLifecycle::reopenWithEncoding(const TextEncoding &encoding)
{
    // The load reports its steps on the way (the fields before the snapshot is taken), so the
    // state it ends in is reported once more at the end.
    const ReportAtEnd report(*this);
    const std::filesystem::path file = m_document.currentFileName();
    // Without a file there is nothing to read again; a declined question leaves the document as it
    // is.
    if (file.empty() || !confirmBeforeClear())
        return;
    m_replace([&] { tellIfFailed(loadAndStamp(file, encoding)); });
}

// The encoding is set before the save so that the write and the encoding question use it.
void DocumentLifecycle::saveWithEncoding(const TextEncoding &encoding)
{
    const ReportAtEnd report(*this);
    const TextEncoding before = m_document.encoding();
    m_document.setEncoding(encoding);
    // A cancelled or failed save puts the old encoding back; after a save that worked the document
    // keeps the encoding written, which the encoding question may have turned to the default.
    if (!saveDocument())
        m_document.setEncoding(before);
}

// The order matters: the outside change is checked first, then the encoding question, then the
// write; the saved state and the new disk stamp are taken only after a write that worked.
bool DocumentLifecycle::saveUnderCurrentName()
{
    if (!mayOverwrite() || !encodingAgreed() || !saveOrTell())
        return false;
    markSaved();
    rememberDisk();
    return true;
}

std::optional<std::filesystem::path> DocumentLifecycle::lrcNameToOffer() const
{
    // Only ".txt", ".htm" and ".html", in any ASCII case, and not a file whose name the user chose
    // to keep; "Song.TXT" gives "Song.lrc".
    const std::filesystem::path &file = m_document.currentFileName();
    if (file.empty() || file == m_keptName ||
        !isLowerAsciiOneOf(pathText(file.extension()), {u".txt", u".htm", u".html"}))
        return std::nullopt;
    std::filesystem::path lrc = file;
    lrc.replace_extension(".lrc");
    return lrc;
}

bool DocumentLifecycle::saveUnderLrcNameOrCurrent(const std::filesystem::path &lrc)
{
    const std::filesystem::path file = m_document.currentFileName();
    switch (m_prompt.choose(lifecycle_messages::lrcNameQuestion(file, lrc, m_prompt),
                            lifecycle_messages::kConfirmationCaption, Prompt::Icon::Question,
                            {std::u16string(lifecycle_messages::kSaveAsLrcButton),
                             std::u16string(lifecycle_messages::kKeepNameButton)},
                            0)) {
    // Button 0 saves under the lyrics name; button 1 keeps the name and remembers it, so
    // lrcNameToOffer does not ask again for this file; closing stops the save.
    case 0:
        break;
    case 1:
        m_keptName = file;
        return saveUnderCurrentName();
    default:
        return false;
    }
    std::error_code error;
    // A file of that name already there is the save dialog's to replace, after its question.
    if (fs::exists(lrc, error) || error)
        return chooseSaveName(lrc) && saveUnderCurrentName();
    m_document.setCurrentFileName(lrc);
    if (saveUnderCurrentName())
        return true;
    // Nothing was written under the new name: the document stays the file it was opened as.
    if (m_document.currentFileName() == lrc)
        m_document.setCurrentFileName(file);
    return false;
}

bool DocumentLifecycle::saveWithDialog()
{
    // The dialog proposes "Artist - Title.lrc" from the song information.
    return chooseSaveName(
               proposedName(m_document.field(Field::Artist), m_document.field(Field::Title))) &&
           saveUnderCurrentName();
}

bool DocumentLifecycle::saveDocument()
{
    // An unnamed document needs a name first; a text or web file is then offered its lyrics name;
    // any other file is saved as it is named.
    if (m_document.currentFileName().empty())
        return saveWithDialog();
    if (const std::optional<std::filesystem::path> lrc = lrcNameToOffer())
        return saveUnderLrcNameOrCurrent(*lrc);
    return saveUnderCurrentName();
}

void DocumentLifecycle::save()
{
    const ReportAtEnd report(*this);
    saveDocument();
}

void DocumentLifecycle::saveAs()
{
    const ReportAtEnd report(*this);
    saveWithDialog();
}

} // namespace versanto
