// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "online/lrclib_client.h"
#include "online/proof_of_work.h"
#include "online/publish_lyrics.h"

#include <QObject>
#include <QString>

namespace versanto {

// Why preparePublish refused, as the user reads it.
QString publishRefusalText(const PublishRefusal &refusal);

// Publishing one timing: a challenge from the server, the proof of work on a worker thread,
// then the lyrics with the token. A token the server calls incorrect (it may have expired while
// the work ran) gets one new challenge. Ends with exactly one of published() or failed(); a
// canceled job fails with LrclibError::Kind::Canceled.
class LrclibPublishJob : public QObject
{
    Q_OBJECT

public:
    enum class Stage
    {
        RequestingChallenge,
        Solving,
        Publishing
    };
    Q_ENUM(Stage)

    // The client must outlive the job.
    explicit LrclibPublishJob(LrclibClient &client, QObject *parent = nullptr);

    void start(const PublishLyrics &lyrics);
    void cancel();
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    void stageChanged(versanto::LrclibPublishJob::Stage stage);
    // From the proof of work: nonces tried and how many it takes on average.
    void progressed(quint64 attempts, double expectedAttempts);
    void published();
    void failed(const versanto::LrclibError &error);

private:
    void askChallenge();
    void onSolved(const QByteArray &token);
    void fail(const LrclibError &error);

    LrclibClient &m_client;
    ProofOfWork m_work;
    PublishLyrics m_lyrics;
    bool m_running = false;
    bool m_newChallengeTaken = false;
};

} // namespace versanto
