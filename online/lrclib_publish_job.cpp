// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/lrclib_publish_job.h"

#include <QPointer>

namespace versanto {

QString publishRefusalText(const PublishRefusal &refusal)
{
    using Reason = PublishRefusal::Reason;
    switch (refusal.reason) {
    case Reason::NoDuration:
        return LrclibPublishJob::tr("The song's duration is unknown.");
    case Reason::NoTitle:
        return LrclibPublishJob::tr("The title is empty.");
    case Reason::NoArtist:
        return LrclibPublishJob::tr("The artist is empty.");
    case Reason::NoLyrics:
        return LrclibPublishJob::tr("There are no lyrics lines to publish.");
    case Reason::UntaggedLine:
        return LrclibPublishJob::tr("Line %1 has no time-tag.").arg(refusal.line + 1);
    case Reason::TimesBackwards:
        return LrclibPublishJob::tr("The times run backwards at line %1.").arg(refusal.line + 1);
    }
    // Reached only for a value outside the enum, and gives empty text.
    return {};
}

LrclibPublishJob::LrclibPublishJob(LrclibClient &client, QObject *parent)
    : QObject(parent), m_client(client)
{
    connect(&m_work, &ProofOfWork::progressed, this, &LrclibPublishJob::progressed);
    connect(&m_work, &ProofOfWork::solved, this, &LrclibPublishJob::onSolved);
    // A stopped search ends the job as Canceled, the same as a canceled request.
    connect(&m_work, &ProofOfWork::canceled, this, [this] {
        fail({LrclibError::Kind::Canceled, 0, QString(), tr("Canceled.")});
    });
}

void LrclibPublishJob::start(const PublishLyrics &lyrics)
{
    // Kept for the publish step after solving. Each start allows one fresh challenge again.
    m_lyrics = lyrics;
    m_running = true;
    m_newChallengeTaken = false;
    askChallenge();
}

void LrclibPublishJob::cancel()
{
    // When nothing runs, nothing is done and no failed() is emitted.
    if (!m_running)
        return;
    // While solving, no request is under way. Otherwise cancelAll makes the pending callback get
    // Canceled, and that ends the job.
    if (m_work.isRunning()) {
        m_work.cancel(); // canceled() ends the job
        return;
    }
    m_client.cancelAll();
}

void LrclibPublishJob::askChallenge()
{
    Q_EMIT stageChanged(Stage::RequestingChallenge);
    // The client may answer after the job is gone; the guard drops such an answer.
    m_client.requestChallenge(
        [this, self = QPointer(this)](const LrclibResult<LrclibChallenge> &answer) {
            if (!self)
                return;
            if (answer.error)
                return fail(*answer.error);
            Q_EMIT stageChanged(Stage::Solving);
            m_work.start(answer.value.prefix, answer.value.target);
        });
}

void LrclibPublishJob::onSolved(const QByteArray &token)
{
    Q_EMIT stageChanged(Stage::Publishing);
    m_client.publish(
        m_lyrics, token, [this, self = QPointer(this)](const std::optional<LrclibError> &error) {
            if (!self)
                return;
            if (!error) {
                m_running = false;
                Q_EMIT published();
                return;
            }
            // A rejected token gets one retry with a new challenge. A second rejection fails the
            // job.
            if (error->name == QLatin1StringView("IncorrectPublishToken") && !m_newChallengeTaken) {
                m_newChallengeTaken = true;
                askChallenge();
                return;
            }
            fail(*error);
        });
}

void LrclibPublishJob::fail(const LrclibError &error)
{
    // Cleared before the signal, so a handler can call start() again.
    m_running = false;
    Q_EMIT failed(error);
}

} // namespace versanto
