// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "online/lrclib_record.h"
#include "online/publish_lyrics.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace versanto {

// Why a request to the lyrics database came to nothing; `message` is for the user.
struct LrclibError
{
    enum class Kind
    {
        Network,          // no connection, refused, TLS...
        TimedOut,         // no whole answer within the time limit
        NotFound,         // 404: the database has no such song
        Server,           // any other answer but success; `message` is the server's own
        UnreadableAnswer, // not the JSON expected, or a field of the wrong type
        AnswerTooLarge,   // over LrclibClient::kAnswerLimit bytes
        RedirectRefused,  // sent on to another scheme
        Canceled
    };
    Kind kind = Kind::Network;
    int httpStatus = 0;
    QString name; // the server's own name of the error, as "IncorrectPublishToken"
    QString message;
};

// A value or the reason there is none.
template <typename T> struct LrclibResult
{
    std::optional<LrclibError> error;
    T value{};
};

// What to look for: title and artist, the album when known, the song's length in whole
// seconds when known (the server matches within 2 s).
struct LrclibQuery
{
    QString title;
    QString artist;
    QString album;
    std::optional<int> durationSeconds;
};

// The work a client must do before it may publish: find a nonce for this prefix whose hash
// is at most the target (proof_of_work.h).
struct LrclibChallenge
{
    QByteArray prefix;
    QByteArray target; // 32 bytes, big-endian
};

// The LRCLIB API over HTTP(S). Every call returns at once; its callback runs later on this
// object's thread, once, unless the client is destroyed first. Each request has its own time
// limit; redirects are followed only within the scheme the request started with; answers over
// kAnswerLimit are refused; every field of an answer is checked for its type.
class LrclibClient : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{15000};
    static constexpr qint64 kAnswerLimit = 5 * 1024 * 1024;

    explicit LrclibClient(QObject *parent = nullptr);
    ~LrclibClient() override;

    static QUrl defaultServer(); // https://lrclib.net
    // "Versanto/VERSION (project address)", sent with every request.
    static QByteArray userAgent();

    void setServer(const QUrl &server) { m_server = server; }
    QUrl server() const { return m_server; }
    void setTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }

    // GET /api/get: the one record of this song, or NotFound.
    void get(const LrclibQuery &query,
             std::function<void(const LrclibResult<LrclibRecord> &)> done);
    // GET /api/search by names, or by free text `q`: a list, maybe empty.
    void search(const LrclibQuery &query,
                std::function<void(const LrclibResult<std::vector<LrclibRecord>> &)> done);
    void searchText(const QString &q,
                    std::function<void(const LrclibResult<std::vector<LrclibRecord>> &)> done);
    // POST /api/request-challenge.
    void requestChallenge(std::function<void(const LrclibResult<LrclibChallenge> &)> done);
    // POST /api/publish with the token "PREFIX:NONCE"; success is 201.
    void publish(const PublishLyrics &lyrics, const QByteArray &token,
                 std::function<void(const std::optional<LrclibError> &)> done);

    // Ends every request under way; their callbacks get Canceled.
    void cancelAll();

private:
    using BodyDone =
        std::function<void(const QByteArray &body, const std::optional<LrclibError> &)>;
    QNetworkRequest request(const QString &path,
                            const QList<std::pair<QString, QString>> &query) const;
    void send(const QNetworkRequest &request, const QByteArray &verb, const QByteArray &body,
              BodyDone done);

    QNetworkAccessManager *m_network;
    QUrl m_server;
    std::chrono::milliseconds m_timeLimit = kDefaultTimeLimit;
};

} // namespace versanto
