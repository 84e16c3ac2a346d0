// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lifecycle/recovery_store.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <filesystem>
#include <memory>

class QTextDocument;

namespace versanto {

class Document;
class DocumentLifecycle;
class Prompt;

// Keeps a recovery copy of the unsaved document in the recovery folder, a few seconds after
// the edits stop (and at the latest a little later while they go on), removes it once the
// document is saved, given up or closed, and offers the copies of crashed runs at the start.
class DocumentRecovery : public QObject
{
    Q_OBJECT

public:
    // Without a folder nothing is kept or offered (the tests' windows, which must leave the
    // user's own folder alone).
    DocumentRecovery(Document &document, DocumentLifecycle &lifecycle, Prompt &prompt,
                     const QTextDocument &text, const std::filesystem::path &folder,
                     QObject *parent = nullptr);
    ~DocumentRecovery() override;

    // The user's: the application's local data folder, "recovery" in it.
    static std::filesystem::path systemFolder();
    // The question that offers `copy`.
    static QString offerText(const RecoveryCopy &copy);

    // The quiet time after an edit before the copy is written; the longest wait is five times
    // it.
    void setDelay(int ms);
    // This run's copy, written or not; empty without a folder.
    std::filesystem::path ownFile() const;

    // A side field changed (the text's changes are seen without help).
    void documentEdited();
    void modifiedChanged(bool unsaved);
    // The window closes after the close query allowed it: the document was saved or given up.
    void closed();
    // Offers the copies left by runs that ended without closing, oldest first, once; the first
    // one recovered becomes the document, and any left after it wait for the next start.
    void offerLeftovers();

private:
    void keepNow();

    Document &m_document;
    DocumentLifecycle &m_lifecycle;
    Prompt &m_prompt;
    std::unique_ptr<RecoveryStore> m_store;
    QTimer m_quiet;
    QDeadlineTimer m_due;
    int m_delay = 3000;
    bool m_offered = false;
    bool m_warned = false;
};

} // namespace versanto
