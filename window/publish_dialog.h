// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "online/lrclib_client.h"
#include "online/lrclib_publish_job.h"
#include "online/publish_lyrics.h"

#include <QDialog>
#include <QString>
#include <QUrl>

#include <optional>
#include <span>
#include <string>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace versanto {

// Publishing the document's timing to the online database: shows what would be sent, or why
// it cannot be, and sends it on the user's word. The server's proof of work runs on a worker
// thread behind a progress bar; Cancel stops it, and so does closing the dialog.
class PublishDialog : public QDialog
{
    Q_OBJECT

public:
    // The song's names and length and the document's lines, as they are now: what is sent
    // does not follow later edits.
    PublishDialog(const QUrl &server, const PublishSongInfo &song,
                  std::span<const std::u16string> lines, QWidget *parent = nullptr);
    ~PublishDialog() override;

    LrclibClient &client() { return m_client; }
    // Why the document cannot be published, for the user; empty when it can.
    const QString &refusal() const { return m_refusal; }
    bool isRunning() const { return m_job.isRunning(); }
    QString statusText() const;
    QString syncedText() const;
    QString plainText() const;

    void startPublish();
    void cancelPublish();

Q_SIGNALS:
    // Publishing ended: published, failed or canceled.
    void publishEnded(bool published);

protected:
    void reject() override;

private:
    void createControls(const PublishSongInfo &song);
    void showStage(LrclibPublishJob::Stage stage);
    void showProgress(quint64 attempts, double expectedAttempts);
    void end(bool published, const QString &text);

    // The job works through the client: it is made after it and goes before it.
    LrclibClient m_client;
    LrclibPublishJob m_job{m_client};
    std::optional<PublishLyrics> m_lyrics;
    QString m_refusal;

    QLabel *m_status = nullptr;
    QPlainTextEdit *m_synced = nullptr;
    QPlainTextEdit *m_plain = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_publishButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace versanto
