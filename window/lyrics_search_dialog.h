// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "online/lrclib_client.h"
#include "online/lrclib_record.h"

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace versanto {

// What a search starts from: the song's names and length as the window knows them.
struct LyricsSearchStart
{
    QString title;
    QString artist;
    QString album;
    std::optional<double> durationSeconds;
};

// Finding lyrics in the online database: the song's names and length to look for, the records
// found (the exact lookup's first, then the search's, likeliest first), the chosen one's lyrics
// as they would be imported. It never waits on the network: every answer comes through the event loop. The
// import itself is the owner's (it asks about unsaved changes first); the dialog closes when
// the importer took the record.
class LyricsSearchDialog : public QDialog
{
    Q_OBJECT

public:
    using Importer = std::function<bool(const LrclibRecord &record)>;

    LyricsSearchDialog(const QUrl &server, const LyricsSearchStart &start,
                       QWidget *parent = nullptr);
    ~LyricsSearchDialog() override;

    void setImporter(Importer importer) { m_importer = std::move(importer); }
    LrclibClient &client() { return m_client; }

    // Asks the exact lookup, then the search, for what the fields hold; a search under way
    // is dropped.
    void startSearch();
    bool isSearching() const { return m_searching; }
    const std::vector<LrclibRecord> &records() const { return m_records; }
    // What the dialog says of the search: under way, how many found, none, or why it failed.
    QString statusText() const;
    QString previewText() const;
    // The chosen record to the importer.
    void importChosen();

Q_SIGNALS:
    // A search ended, with records, none, or an error.
    void searchFinished();

private:
    void createControls(const LyricsSearchStart &start);
    LrclibQuery query() const;
    void askSearch(const LrclibQuery &query, quint64 run);
    void addRecords(const std::vector<LrclibRecord> &records);
    void finish(const std::optional<LrclibError> &error, quint64 run);
    void showChosen();
    const LrclibRecord *chosen() const;
    // The length in the duration field; nothing while it says "Unknown".
    std::optional<double> songDuration() const;
    QString durationText(const LrclibRecord &record) const;

    LrclibClient m_client;
    Importer m_importer;
    std::vector<LrclibRecord> m_records;
    quint64 m_run = 0; // which search the answers under way belong to
    bool m_searching = false;

    QLineEdit *m_title = nullptr;
    QLineEdit *m_artist = nullptr;
    QLineEdit *m_album = nullptr;
    QDoubleSpinBox *m_duration = nullptr;
    QPushButton *m_searchButton = nullptr;
    QLabel *m_status = nullptr;
    QTreeWidget *m_list = nullptr;
    QPlainTextEdit *m_preview = nullptr;
    QPushButton *m_importButton = nullptr;
};

} // namespace versanto
