// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/lyrics_search_dialog.h"

#include "widgets/qt_convert.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace versanto {
namespace {

// Column indices of the records list. The title column also holds, under Qt::UserRole, the
// record's index in m_records.
enum Column
{
    TitleColumn,
    ArtistColumn,
    AlbumColumn,
    DurationColumn,
    LyricsColumn,
    InstrumentalColumn,
    ColumnCount
};

// A missing text and a text of only whitespace both count as blank.
bool isBlank(const std::optional<std::u16string> &text)
{
    return !text || toQString(*text).trimmed().isEmpty();
}

// "3:05" for 185.4 seconds.
QString minutesAndSeconds(double seconds)
{
    // Rounds to whole seconds first, so 59.6 seconds gives 60 and shows as "1:00", never "0:60".
    const long long whole = std::llround(seconds);
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// The search's records in the order the song is likeliest among them: within the server's
// 2 s of the song's length, then timed before plain, then the nearest length; records
// without lyrics last.
std::vector<LrclibRecord> likeliestFirst(std::vector<LrclibRecord> records,
                                         std::optional<double> songSeconds)
{
    // Tuples compare element by element, false before true. Without either length the difference
    // is 0, so the record counts as within 2 s. Song 200 s: a plain record of 201 s keys (false,
    // false, true, 1), a synced one of 205 s (false, true, false, 5), so the plain one comes
    // first.
    const auto key = [&](const LrclibRecord &record) {
        const double difference = songSeconds && record.durationSeconds
                                      ? std::abs(*record.durationSeconds - *songSeconds)
                                      : 0;
        return std::tuple(!hasLyrics(record), difference > 2, isBlank(record.syncedLyrics),
                          difference);
    };
    // The stable sort keeps the server's order among records with equal keys.
    std::stable_sort(records.begin(), records.end(),
                     [&](const LrclibRecord &a, const LrclibRecord &b) { return key(a) < key(b); });
    return records;
}

QString trimmed(const QLineEdit *field)
{
    return field->text().trimmed();
}

} // namespace

LyricsSearchDialog::LyricsSearchDialog(const QUrl &server, const LyricsSearchStart &start,
                                       QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LyricsSearchDialog"));
    setWindowTitle(tr("Find lyrics online"));
    m_client.setServer(server);
    createControls(start);
}

// The client goes with the dialog: answers still under way are dropped with it.
LyricsSearchDialog::~LyricsSearchDialog() = default;

void LyricsSearchDialog::createControls(const LyricsSearchStart &start)
{
    const auto field = [this](const char *name, const QString &text) {
        auto *edit = new QLineEdit(text, this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    m_title = field("title", start.title);
    m_artist = field("artist", start.artist);
    m_album = field("album", start.album);
    m_duration = new QDoubleSpinBox(this);
    m_duration->setObjectName(QStringLiteral("duration"));
    m_duration->setDecimals(1);
    // From zero up to a day; the minimum, zero, is where the special text shows.
    m_duration->setRange(0, 24 * 3600);
    // Zero stands for a length nobody knows.
    m_duration->setSpecialValueText(tr("Unknown"));
    m_duration->setSuffix(tr(" s"));
    m_duration->setValue(start.durationSeconds.value_or(0));
    m_searchButton = new QPushButton(tr("&Search"), this);
    m_searchButton->setObjectName(QStringLiteral("search"));
    // As the default button, Search is pressed by Enter in any field.
    m_searchButton->setDefault(true);
    connect(m_searchButton, &QPushButton::clicked, this, &LyricsSearchDialog::startSearch);

    auto *form = new QFormLayout;
    form->addRow(tr("&Title:"), m_title);
    form->addRow(tr("&Artist:"), m_artist);
    form->addRow(tr("Al&bum:"), m_album);
    auto *durationRow = new QHBoxLayout;
    durationRow->addWidget(m_duration);
    durationRow->addStretch(1);
    durationRow->addWidget(m_searchButton);
    // A row of its own layout gets no buddy from the form: the label is given one by hand.
    auto *durationLabel = new QLabel(tr("&Duration:"), this);
    durationLabel->setBuddy(m_duration);
    form->addRow(durationLabel, durationRow);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("records"));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels(
        {tr("Title"), tr("Artist"), tr("Album"), tr("Duration"), tr("Lyrics"), tr("Instrumental")});
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Moving the current row refreshes the preview and the Import button.
    connect(m_list, &QTreeWidget::currentItemChanged, this, &LyricsSearchDialog::showChosen);
    // Activating a row, by double click or Enter, imports it as the Import button does.
    connect(m_list, &QTreeWidget::itemActivated, this, &LyricsSearchDialog::importChosen);

    m_preview = new QPlainTextEdit(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setReadOnly(true);
    m_preview->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_importButton = buttons->addButton(tr("&Import"), QDialogButtonBox::AcceptRole);
    m_importButton->setObjectName(QStringLiteral("import"));
    // Stays off until showChosen finds lyrics in the current record.
    m_importButton->setEnabled(false);
    // The button box's accepted() is left unconnected: only a record the importer took closes.
    connect(m_importButton, &QPushButton::clicked, this, &LyricsSearchDialog::importChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(m_status);
    column->addWidget(m_list, 1);
    column->addWidget(m_preview, 1);
    column->addWidget(buttons);
    resize(680, 560);
}

LrclibQuery LyricsSearchDialog::query() const
{
    // Names go trimmed. The length goes in whole seconds, rounded half away from zero, so 185.5 s
    // is asked as 186. No length is sent while the field says "Unknown".
    LrclibQuery query{trimmed(m_title), trimmed(m_artist), trimmed(m_album), std::nullopt};
    if (const std::optional<double> duration = songDuration())
        query.durationSeconds = static_cast<int>(std::lround(*duration));
    return query;
}

std::optional<double> LyricsSearchDialog::songDuration() const
{
    const double value = m_duration->value();
    return value > 0 ? std::optional<double>(value) : std::nullopt;
}

void LyricsSearchDialog::startSearch()
{
    // Raising the run number first makes every answer of an earlier search, whose callback holds
    // the old number, return unheard. cancelAll drops the requests themselves.
    const quint64 run = ++m_run;
    m_client.cancelAll();
    m_records.clear();
    m_list->clear();
    // With the list empty there is no current record, so the preview clears and Import turns off.
    showChosen();
    const LrclibQuery asked = query();
    // With neither name to look for, no request goes out. searchFinished is still emitted, so
    // anyone waiting sees the search end.
    if (asked.title.isEmpty() && asked.artist.isEmpty()) {
        m_searching = false;
        m_status->setText(tr("Type a title or an artist to look for."));
        Q_EMIT searchFinished();
        return;
    }
    m_searching = true;
    m_status->setText(tr("Searching..."));
    // The exact lookup needs every name and the length; a miss there still leaves the search,
    // which matches more loosely and may find other timings of the song.
    if (asked.title.isEmpty() || asked.artist.isEmpty() || asked.album.isEmpty() ||
        !asked.durationSeconds)
        return askSearch(asked, run);
    // A NotFound answer only means the loose search goes on alone. Any other error ends the search
    // with it and skips the loose search. A found record is added before the search's records, so
    // it heads the list.
    m_client.get(asked, [this, asked, run](const LrclibResult<LrclibRecord> &answer) {
        if (run != m_run)
            return;
        if (answer.error && answer.error->kind != LrclibError::Kind::NotFound)
            return finish(answer.error, run);
        if (!answer.error)
            addRecords({answer.value});
        askSearch(asked, run);
    });
}

void LyricsSearchDialog::askSearch(const LrclibQuery &asked, quint64 run)
{
    // Records are sorted by the duration field as it reads when the answer arrives. finish then
    // reports any error and picks a record.
    const auto done = [this, run](const LrclibResult<std::vector<LrclibRecord>> &answer) {
        if (run != m_run)
            return;
        addRecords(likeliestFirst(answer.value, songDuration()));
        finish(answer.error, run);
    };
    // The search by names needs the title; an artist alone goes as free text.
    if (asked.title.isEmpty())
        m_client.searchText((asked.artist + QLatin1Char(' ') + asked.album).trimmed(), done);
    else
        m_client.search(asked, done);
}

void LyricsSearchDialog::addRecords(const std::vector<LrclibRecord> &records)
{
    for (const LrclibRecord &record : records) {
        // A record whose id is already listed is skipped, for example the exact lookup's record
        // when the search finds it again.
        const bool known = std::any_of(m_records.begin(), m_records.end(),
                                       [&](const LrclibRecord &r) { return r.id == record.id; });
        if (known)
            continue;
        m_records.push_back(record);
        auto *item = new QTreeWidgetItem(m_list);
        // The stored index stays valid because records are only appended, and startSearch clears
        // the records and the list together.
        item->setData(TitleColumn, Qt::UserRole, static_cast<int>(m_records.size() - 1));
        item->setText(TitleColumn, toQString(record.trackName));
        item->setText(ArtistColumn, toQString(record.artistName));
        item->setText(AlbumColumn, toQString(record.albumName));
        item->setText(DurationColumn, durationText(record));
        // When a record has both kinds of lyrics, "Synced" is shown rather than "Plain".
        item->setText(LyricsColumn, !isBlank(record.syncedLyrics)  ? tr("Synced")
                                    : !isBlank(record.plainLyrics) ? tr("Plain")
                                                                   : tr("None"));
        item->setText(InstrumentalColumn, record.instrumental ? tr("Yes") : QString());
    }
}

QString LyricsSearchDialog::durationText(const LrclibRecord &record) const
{
    if (!record.durationSeconds)
        return {};
    QString text = minutesAndSeconds(*record.durationSeconds);
    if (const std::optional<double> song = songDuration()) {
        // Rounded to tenths: a record of 185 s against a song of 185.4 s shows "3:05 (-0.4 s)". A
        // record of 185.98 s against 186 s rounds to -0.0. That compares equal to 0, is set to
        // plain 0 and shows "+0.0".
        double difference = std::round((*record.durationSeconds - *song) * 10) / 10;
        if (difference == 0)
            difference = 0; // no "-0.0" for a length a hair shorter
        const QString signedDifference = (difference >= 0 ? QStringLiteral("+") : QString()) +
                                         QString::number(difference, 'f', 1);
        text = tr("%1 (%2 s)").arg(text, signedDifference);
    }
    return text;
}

void LyricsSearchDialog::finish(const std::optional<LrclibError> &error, quint64 run)
{
    if (run != m_run)
        return;
    m_searching = false;
    const bool anyLyrics = std::any_of(m_records.begin(), m_records.end(),
                                       [](const LrclibRecord &r) { return hasLyrics(r); });
    // A NotFound error counts as no lyrics; any other error shows its own message. The count in
    // the last case includes records without lyrics.
    if (error && error->kind != LrclibError::Kind::NotFound)
        m_status->setText(error->message);
    else if (!anyLyrics)
        m_status->setText(tr("No lyrics found."));
    else
        m_status->setText(tr("%n record(s) found.", nullptr, static_cast<int>(m_records.size())));
    // The first record with lyrics is chosen: the exact lookup's when it found one.
    for (int i = 0; i < m_list->topLevelItemCount() && !m_list->currentItem(); ++i) {
        // Row i shows record i, since items are only appended. The loop ends at the first row with
        // lyrics. A row that is already current, for example one the user picked while the search
        // ran, stops the loop before any change.
        if (hasLyrics(m_records[static_cast<std::size_t>(i)]))
            m_list->setCurrentItem(m_list->topLevelItem(i));
    }
    Q_EMIT searchFinished();
}

// The pointer points into m_records and holds only until the records next change, since an
// appended record may move them.
const LrclibRecord *LyricsSearchDialog::chosen() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    if (!item)
        return nullptr;
    const int index = item->data(TitleColumn, Qt::UserRole).toInt();
    // An index outside the records gives no record instead of a read past the end.
    if (index < 0 || static_cast<std::size_t>(index) >= m_records.size())
        return nullptr;
    return &m_records[static_cast<std::size_t>(index)];
}

void LyricsSearchDialog::showChosen()
{
    const LrclibRecord *record = chosen();
    // The text is what lrcTextOfRecord gives for the import. An empty text counts as no lyrics and
    // keeps Import off.
    const std::u16string text = record ? lrcTextOfRecord(*record) : std::u16string();
    m_importButton->setEnabled(!text.empty());
    if (!record)
        m_preview->clear();
    else if (text.empty())
        m_preview->setPlainText(tr("This record has no lyrics."));
    else
        m_preview->setPlainText(
            toQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString LyricsSearchDialog::statusText() const
{
    return m_status->text();
}

QString LyricsSearchDialog::previewText() const
{
    return m_preview->toPlainText();
}

void LyricsSearchDialog::importChosen()
{
    const LrclibRecord *record = chosen();
    // Nothing happens without a current record that has lyrics, or without an importer set.
    if (!record || !hasLyrics(*record) || !m_importer)
        return;
    // Copies: the importer's question runs an event loop, in which a new search may replace
    // the records, or the dialog may be closed and deleted.
    const LrclibRecord taken = *record;
    // The importer is copied too, so a setImporter during its call cannot destroy the function
    // that is running.
    const Importer importer = m_importer;
    const QPointer<LyricsSearchDialog> self(this);
    // The QPointer turns null if the dialog was deleted during the importer's call. The dialog is
    // accepted only when it still exists and the importer took the record.
    if (importer(taken) && self)
        accept();
}

} // namespace versanto
