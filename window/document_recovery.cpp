// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/document_recovery.h"

#include "lifecycle/document_lifecycle.h"
#include "widgets/qt_convert.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QTextDocument>
#include <QtGlobal>

namespace versanto {

// Without a folder no store is made and neither timer nor signal is connected, so every public
// method below returns at once on the null `m_store`; `keepNow` is reached only from paths that
// have already checked it.
DocumentRecovery::DocumentRecovery(Document &document, DocumentLifecycle &lifecycle, Prompt &prompt,
                                   const QTextDocument &text, const std::filesystem::path &folder,
                                   QObject *parent)
    : QObject(parent), m_document(document), m_lifecycle(lifecycle), m_prompt(prompt)
{
    if (folder.empty())
        return;
    m_store = std::make_unique<RecoveryStore>(folder);
    // Single-shot, so one quiet period ends in one write; `documentEdited` restarts it on each
    // edit.
    m_quiet.setSingleShot(true);
    connect(&m_quiet, &QTimer::timeout, this, &DocumentRecovery::keepNow);
    // Edits to the text arrive here directly; edits to side fields come through the public
    // `documentEdited`.
    connect(&text, &QTextDocument::contentsChanged, this, &DocumentRecovery::documentEdited);
}

DocumentRecovery::~DocumentRecovery() = default;

std::filesystem::path DocumentRecovery::systemFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // A platform without a writable data location gives an empty path, which turns recovery off in
    // the constructor.
    if (data.isEmpty())
        return {};
    return toPath(data + QStringLiteral("/recovery"));
}

QString DocumentRecovery::offerText(const RecoveryCopy &copy)
{
    const QString kept =
        QLocale().toString(QDateTime::fromSecsSinceEpoch(copy.keptAt), QLocale::ShortFormat);
    const QString what =
        copy.fileName.empty()
            ? tr("a new document, kept at %1").arg(kept)
            : tr("\"%1\", kept at %2")
                  .arg(QDir::toNativeSeparators(pathToQString(copy.fileName)), kept);
    return tr("Versanto was not closed properly. Recover the unsaved lyrics of %1?").arg(what);
}

void DocumentRecovery::setDelay(int ms)
{
    m_delay = ms;
}

std::filesystem::path DocumentRecovery::ownFile() const
{
    return m_store ? m_store->ownFile() : std::filesystem::path();
}

void DocumentRecovery::documentEdited()
{
    if (!m_store)
        return;
    // Restarted by every edit, so a burst of typing makes one write; but a user who never
    // pauses still gets a copy now and then.
    if (!m_quiet.isActive())
        m_due.setRemainingTime(5 * m_delay);
    // With the default 3000 ms delay, the first edit after a pause sets a 15000 ms deadline. Edits
    // less than 3 s apart keep the quiet timer running, so the deadline is not reset. The first
    // edit after 15 s then writes at once.
    if (m_due.hasExpired()) {
        keepNow();
        return;
    }
    m_quiet.start(m_delay);
}

void DocumentRecovery::modifiedChanged(bool unsaved)
{
    if (!m_store)
        return;
    // Saved or reverted, the document has nothing to recover, so the pending write is stopped and
    // the copy is removed.
    if (unsaved) {
        documentEdited();
        return;
    }
    m_quiet.stop();
    m_store->drop();
}

void DocumentRecovery::closed()
{
    if (!m_store)
        return;
    m_quiet.stop();
    m_store->drop();
}

void DocumentRecovery::keepNow()
{
    // Stopped first, so a write forced by the deadline or by recovery is not repeated when the
    // quiet time runs out.
    m_quiet.stop();
    if (!m_document.hasUnsavedChanges()) {
        m_store->drop();
        return;
    }
    const RecoveryCopy copy =
        RecoveryCopy::of(m_document, m_lifecycle.diskStamp(), QDateTime::currentSecsSinceEpoch());
    // Only the first failure of a run is logged. Later edits still try again, but quietly.
    if (const std::error_code error = m_store->keep(copy); error && !m_warned) {
        // Nothing to ask the user in the middle of their typing; the document itself is fine.
        m_warned = true;
        qWarning("Cannot keep a recovery copy in %s: %s",
                 qPrintable(pathToQString(m_store->folder())), error.message().c_str());
    }
}

void DocumentRecovery::offerLeftovers()
{
    // `std::exchange` marks the offer as made, so a second call returns at once.
    if (!m_store || std::exchange(m_offered, true))
        return;
    for (const RecoveryStore::Leftover &leftover : m_store->leftovers()) {
        const int choice = m_prompt.choose(toU16(offerText(leftover.copy)),
                                           toU16(tr("Confirmation")), Prompt::Icon::Question,
                                           {toU16(tr("Recover")), toU16(tr("Discard"))}, 0);
        // Button 1 is Discard, and its file goes. Any answer other than 0 or 1 leaves the file for
        // the next start.
        if (choice == 1)
            RecoveryStore::discard(leftover.file);
        if (choice != 0)
            continue; // closed without a choice: offered again at the next start
        // If recovery fails, the copy stays on disk and the next leftover is offered.
        if (!m_lifecycle.recover(leftover.copy))
            continue;
        // This run's own copy first, so that a crash right now loses nothing either.
        keepNow();
        // Removed only after this run's copy is written, and the loop ends, so older copies wait
        // for the next start.
        RecoveryStore::discard(leftover.file);
        break;
    }
}

} // namespace versanto
