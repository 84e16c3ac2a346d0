// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/publish_dialog.h"

#include "widgets/qt_convert.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace versanto {
namespace {

QString durationText(const std::optional<double> &seconds)
{
    if (!seconds || *seconds <= 0)
        return PublishDialog::tr("Unknown");
    const long long whole = std::llround(*seconds);
    return PublishDialog::tr("%1 s (%2:%3)")
        .arg(QString::number(*seconds, 'f', 1))
        .arg(whole / 60)
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QLabel *valueLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Selectable, so the user can copy a value out of the form.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPlainTextEdit *lyricsView(QWidget *parent, const QString &name, const std::u16string &text)
{
    auto *view = new QPlainTextEdit(toQString(text), parent);
    view->setObjectName(name);
    view->setReadOnly(true);
    // No wrapping, so each lyric line stays on one row, time-tags and all.
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    return view;
}

} // namespace

PublishDialog::PublishDialog(const QUrl &server, const PublishSongInfo &song,
                             std::span<const std::u16string> lines, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PublishDialog"));
    setWindowTitle(tr("Publish to LRCLIB"));
    m_client.setServer(server);
    // The check is made once, from the lines as passed; m_lyrics is empty when the timing cannot
    // be sent, and m_refusal then says why.
    const PublishCheck check = preparePublish(song, lines);
    m_lyrics = check.lyrics;
    if (check.refusal)
        m_refusal = publishRefusalText(*check.refusal);
    // Must come after the check, since the controls read m_lyrics and m_refusal, and before the
    // connections, whose slots use the widgets.
    createControls(song);

    connect(&m_job, &LrclibPublishJob::stageChanged, this, &PublishDialog::showStage);
    connect(&m_job, &LrclibPublishJob::progressed, this, &PublishDialog::showProgress);
    connect(&m_job, &LrclibPublishJob::published, this,
            [this] { end(true, tr("Published. Thank you for sharing your timing.")); });
    connect(&m_job, &LrclibPublishJob::failed, this, [this](const LrclibError &error) {
        // A cancel reaches the dialog as a failure of the Canceled kind and gets its own wording
        // rather than the error's message.
        end(false, error.kind == LrclibError::Kind::Canceled
                       ? tr("Publishing was canceled.")
                       : tr("Not published: %1").arg(error.message));
    });
}

// A search for the proof of work still under way is stopped and waited for by the job.
PublishDialog::~PublishDialog() = default;

void PublishDialog::createControls(const PublishSongInfo &song)
{
    // What is sent when it can be; the song as it stands when it cannot.
    const PublishLyrics shown =
        m_lyrics.value_or(PublishLyrics{song.title, song.artist, song.album, 0, {}, {}});
    auto *form = new QFormLayout;
    form->addRow(tr("Track:"), valueLabel(this, QStringLiteral("track"), toQString(shown.title)));
    form->addRow(tr("Artist:"),
                 valueLabel(this, QStringLiteral("artist"), toQString(shown.artist)));
    form->addRow(tr("Album:"), valueLabel(this, QStringLiteral("album"), toQString(shown.album)));
    form->addRow(tr("Duration:"),
                 valueLabel(this, QStringLiteral("duration"), durationText(song.durationSeconds)));

    m_synced = lyricsView(this, QStringLiteral("syncedLyrics"), shown.syncedLyrics);
    m_plain = lyricsView(this, QStringLiteral("plainLyrics"), shown.plainLyrics);
    auto *texts = new QGridLayout;
    texts->addWidget(new QLabel(tr("Synced lyrics:"), this), 0, 0);
    texts->addWidget(new QLabel(tr("Plain lyrics:"), this), 0, 1);
    texts->addWidget(m_synced, 1, 0);
    texts->addWidget(m_plain, 1, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status->setText(m_refusal.isEmpty()
                          ? tr("These lyrics will be shared with everyone under the song's name.")
                          : tr("This timing cannot be published: %1").arg(m_refusal));

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    // The bar counts percent; showStage switches it to busy and back.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_publishButton = buttons->addButton(tr("&Publish"), QDialogButtonBox::ActionRole);
    m_publishButton->setObjectName(QStringLiteral("publish"));
    // Publishing stays disabled for good when the check refused the timing.
    m_publishButton->setEnabled(m_refusal.isEmpty());
    // Cancel stops the work, beside the bar that shows it; only Close closes.
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancel"));
    // Cancel is enabled only while a job runs: startPublish turns it on and end turns it off.
    m_cancelButton->setEnabled(false);
    connect(m_publishButton, &QPushButton::clicked, this, &PublishDialog::startPublish);
    connect(m_cancelButton, &QPushButton::clicked, this, &PublishDialog::cancelPublish);
    // Close goes through the reject override below, which gives up any running job.
    connect(buttons->button(QDialogButtonBox::Close), &QPushButton::clicked, this,
            &PublishDialog::reject);

    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    // The lyric views take the extra height when the dialog grows.
    column->addLayout(texts, 1);
    column->addWidget(m_status);
    auto *work = new QHBoxLayout;
    work->addWidget(m_progress, 1);
    work->addWidget(m_cancelButton);
    column->addLayout(work);
    column->addWidget(buttons);
    resize(720, 520);
}

QString PublishDialog::statusText() const
{
    return m_status->text();
}

QString PublishDialog::syncedText() const
{
    return m_synced->toPlainText();
}

QString PublishDialog::plainText() const
{
    return m_plain->toPlainText();
}

void PublishDialog::startPublish()
{
    // startPublish is public, so it checks for itself: nothing happens without lyrics to send or
    // while a job already runs.
    if (!m_lyrics || m_job.isRunning())
        return;
    m_publishButton->setEnabled(false);
    m_cancelButton->setEnabled(true);
    m_job.start(*m_lyrics);
}

void PublishDialog::cancelPublish()
{
    // Only the job is told; the buttons and bar are put back by end once the job reports how it
    // ended.
    m_job.cancel();
}

void PublishDialog::reject()
{
    // Closing while the work runs gives it up; the job's end comes while the dialog is still
    // there, so it is told with the rest.
    if (m_job.isRunning())
        m_job.cancel();
    QDialog::reject();
}

void PublishDialog::showStage(LrclibPublishJob::Stage stage)
{
    switch (stage) {
    case LrclibPublishJob::Stage::RequestingChallenge:
        m_status->setText(tr("Asking the server for its challenge..."));
        // Range 0..0 makes Qt show an endless busy bar.
        m_progress->setRange(0, 0); // busy: how long the server takes is not known
        return;
    case LrclibPublishJob::Stage::Solving:
        m_status->setText(tr("Working out the server's challenge (this may take a minute)..."));
        // The search's length is estimated, so the bar goes back to percent for showProgress to
        // fill.
        m_progress->setRange(0, 100);
        m_progress->setValue(0);
        return;
    case LrclibPublishJob::Stage::Publishing:
        m_status->setText(tr("Sending the lyrics..."));
        m_progress->setRange(0, 0);
        return;
    }
}

void PublishDialog::showProgress(quint64 attempts, double expectedAttempts)
{
    // The number of attempts is a matter of luck: the bar shows the share of the average
    // and waits at its end when the search takes longer.
    if (expectedAttempts <= 0)
        return;
    // Example: 500 attempts of an expected 2000 give a share of 0.25, so the bar shows 25. 3000
    // attempts give 1.5, which is capped at 99. A non-positive expectation is skipped above, which
    // also avoids dividing by zero.
    const double share = static_cast<double>(attempts) / expectedAttempts;
    m_progress->setValue(static_cast<int>(std::min(99.0, share * 100)));
}

void PublishDialog::end(bool published, const QString &text)
{
    m_status->setText(text);
    // The range is reset because a stage may have left the bar busy at 0..0.
    m_progress->setRange(0, 100);
    m_progress->setValue(published ? 100 : 0);
    m_cancelButton->setEnabled(false);
    // A timing is published once; after a failure it may be tried again.
    m_publishButton->setEnabled(!published);
    // Sent after the widgets are updated, for published, failed and canceled ends alike.
    Q_EMIT publishEnded(published);
}

} // namespace versanto
