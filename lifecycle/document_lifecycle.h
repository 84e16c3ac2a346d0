// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document.h"
#include "core/file_error.h"
#include "core/prompt.h"
#include "core/ui_text.h"
#include "lifecycle/disk_stamp.h"
#include "lifecycle/recovery_copy.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace versanto {

// The File commands that begin, replace, store and end the one document (New, Open, Save,
// Save As, the close query) and the question they share before unsaved changes are given up.
// Free of any toolkit: it asks through the Prompt, so the window shows real dialogs and the
// tests answer from a script. Every command reports its failures itself and returns normally.
class DocumentLifecycle
{
public:
    // Runs a step that replaces the document's text. The window brackets it so that the undo
    // history of a given-up text goes with it, and only once the document really is given up.
    using ReplaceRunner = std::function<void(const std::function<void()> &step)>;

    static constexpr std::u16string_view kModifiedQuestion =
        VERSANTO_UI_TEXT("Prompt", "Current LRC file has been modified. Do you want to save it?");

    DocumentLifecycle(Document &document, Prompt &prompt);

    void setReplaceRunner(ReplaceRunner runner) { m_replace = std::move(runner); }
    // Told of each file that Open, a drop or the command line has read into the document (an
    // MP3 file whatever its extraction found), after it was read.
    using OpenedHandler = std::function<void(const std::filesystem::path &file)>;
    void setOpenedHandler(OpenedHandler handler) { m_opened = std::move(handler); }

    // What another program did to the document's file, for the window to say.
    enum class FileNotice
    {
        Reloaded, // changed while the document was clean: read again
        Gone      // deleted or moved away: the document now counts as changed
    };
    // What the lifecycle reports to the window: the document's file (empty for none) and
    // whether it has unsaved changes, each when it changes, and what happened to the file.
    struct Listener
    {
        std::function<void(const std::filesystem::path &fileName)> fileNameChanged;
        std::function<void(bool unsaved)> modifiedChanged;
        std::function<void(FileNotice notice, const std::filesystem::path &file)> fileNotice = {};
    };
    // Reports the present state at once, then every change.
    void setListener(Listener listener);
    // Compares the document with what was last reported and reports what changed. The File
    // commands run it as they end; the window runs it after the user's own edits.
    void reportChanges();

    // The name the open dialog shows next: the file last chosen or opened, preset by the
    // settings or the command line; it is stored at close as the last file.
    const std::filesystem::path &openDialogFileName() const { return m_openFileName; }
    void setOpenDialogFileName(std::filesystem::path path) { m_openFileName = std::move(path); }
    // The name the save dialog holds: the last proposal of Save As or the last path confirmed.
    const std::filesystem::path &saveDialogFileName() const { return m_saveFileName; }

    // True when the document may be given up: it had no unsaved changes, the user declined to
    // save them, or it has been saved. Always takes over the defaults first.
    bool confirmBeforeClear();
    // The close permission of the window; the same question.
    bool closeQuery() { return confirmBeforeClear(); }

    void newDocument();
    // The open dialog first, then the question about the current document, then the file.
    void open();
    // A file chosen outside the dialog (dropped on the window): as Open after its dialog.
    void openFile(const std::filesystem::path &path);
    // The command line's file at start-up, before anything could be edited: no question.
    void openAtStart(const std::filesystem::path &path);
    // Every save asks first when the document's encoding cannot hold its text, and saves
    // nothing unless the user agrees to UTF-8. Save asks once per file whether a lyrics file
    // opened as .txt, .htm or .html is to be saved as NAME.lrc beside it. A save that a
    // read-only folder refuses says so and offers Save As.
    void save();
    void saveAs();
    // Reads the document's file again in `encoding` (a BOM still decides), after the question
    // about unsaved changes as Open asks it. When the bytes do not come back unchanged through
    // the encoding, says so and leaves the document as it was. Nothing without a file.
    void reopenWithEncoding(const TextEncoding &encoding);
    // Saves at once in `encoding`, as Save would, its questions included; when nothing is
    // saved, the document keeps the encoding it had.
    void saveWithEncoding(const TextEncoding &encoding);

    // The document's file may have changed on disk (a watcher saw something). Compared with
    // what was loaded or last saved: unchanged (the program's own save), nothing; changed and
    // the document clean, read again with the caret kept on its line; changed with unsaved
    // changes, the user chooses between the two; gone, the document counts as changed so that
    // Save writes it back. False, with nothing done, while a command of this class is running
    // (its question open): ask again later.
    bool checkFileOnDisk();
    // The file the document was last loaded from or saved to, as it was then; nothing after
    // New, or before anything was read.
    const std::optional<DiskStamp> &diskStamp() const { return m_diskStamp; }
    // Puts back a document kept by the crash recovery in place of this one (after the
    // question about unsaved changes): its text and fields, counted as unsaved changes, with
    // its file name, so that Save writes it there; a file changed since it was kept is asked
    // about before it is overwritten. False when the question kept the present document.
    bool recover(const RecoveryCopy &copy);

    static FileDialogOptions openDialogOptions(const std::filesystem::path &fileName);
    static FileDialogOptions saveDialogOptions(const std::filesystem::path &fileName);
    // "%s - %s.lrc" from the artist and the title, no character replaced or removed.
    static std::filesystem::path proposedName(std::u16string_view artist,
                                              std::u16string_view title);
    // An extension of ".mp3" in any letter case: such files go to the lyrics extraction.
    static bool isMp3(const std::filesystem::path &path);

private:
    class ReportAtEnd;

    // Shows the failure notice for an error, worded by lifecycle_messages.
    void tellIfFailed(const std::optional<FileError> &error);
    // trySave, telling the user when it fails (and offering Save As when the folder is
    // read-only); returns whether the file was written.
    bool saveOrTell();
    // True when the document's encoding holds its text, or the user agreed to UTF-8 instead,
    // which the document then bears.
    bool encodingAgreed();
    // Save's steps, for Save, the close query and Save with Encoding: the file name the
    // document has (or the one the user takes instead), else the save dialog.
    bool saveDocument();
    bool saveWithDialog();
    // The .lrc name offered for a file opened as .txt, .htm or .html, while not yet declined.
    std::optional<std::filesystem::path> lrcNameToOffer() const;
    // Asks about `lrc` and saves there or under the current name; false when nothing was saved.
    bool saveUnderLrcNameOrCurrent(const std::filesystem::path &lrc);
    void markSaved();
    // When a save of `file` was interrupted, offers to put back the whole copy it kept.
    void offerSaveBackup(const std::filesystem::path &file);
    // Loads or extracts the open dialog's file into the document.
    void readOpenFileName();
    // Asks for a name in the save dialog, showing `shown`; false when cancelled.
    bool chooseSaveName(const std::filesystem::path &shown);
    // Writes the document to its file after checking the file was not changed meanwhile;
    // marks it saved; false when nothing was written.
    bool saveUnderCurrentName();
    // Before overwriting: true when the file on disk is still what was loaded or saved, or the
    // user chose to keep their version over another program's.
    bool mayOverwrite();
    enum class OutsideChoice
    {
        Reload,
        KeepMine,
        Undecided
    };
    OutsideChoice askAboutOutsideChange();
    // Loads `file`, remembering its stamp from just before the read.
    std::optional<FileError> loadAndStamp(const std::filesystem::path &file,
                                          const std::optional<TextEncoding> &encoding);
    // Reads the file again in place of the document, the caret kept on its line.
    void reload();
    // Stamps the document's file as it is now: after a save, or as New leaves no file.
    void rememberDisk();

    Document &m_document;
    Prompt &m_prompt;
    ReplaceRunner m_replace;
    OpenedHandler m_opened;
    std::filesystem::path m_openFileName;
    std::filesystem::path m_saveFileName;
    Listener m_listener;
    std::filesystem::path m_reportedFileName;
    bool m_reportedUnsaved = false;
    // The file the stamp was taken of: after a failed Save As the document bears a new name
    // whose file was never seen.
    std::filesystem::path m_stampedFile;
    std::optional<DiskStamp> m_diskStamp;
    int m_running = 0; // commands under way, for checkFileOnDisk
    // The file whose name the user chose to keep when offered its .lrc name.
    std::filesystem::path m_keptName;
};

} // namespace versanto
