// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/lrclib_client.h"

#include "online/lrclib_json.h"
#include "versanto_version.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace versanto {
namespace {

// What one request has gathered so far; shared by the reply's handlers.
struct Exchange
{
    // The bytes read so far, gathered by readyRead and then finished. It is cleared once it passes
    // the limit, so an oversized answer is not kept.
    QByteArray body;
    // The first failure recorded stays: failWith returns when one is already set.
    std::optional<LrclibError> failure; // set before an abort, so that it wins over Canceled
    // Set first thing in the finished handler, so a timer or a late signal after it records
    // nothing.
    bool finished = false;
};

// No server name. A status of 0 means no HTTP answer came.
LrclibError error(LrclibError::Kind kind, QString message, int status = 0)
{
    return LrclibError{kind, status, QString(), std::move(message)};
}

LrclibError unreadableAnswer()
{
    return error(LrclibError::Kind::UnreadableAnswer,
                 LrclibClient::tr("The server's answer could not be read"));
}

LrclibError answerTooLarge()
{
    return error(LrclibError::Kind::AnswerTooLarge,
                 LrclibClient::tr("The server's answer is larger than 5 MB."));
}

LrclibError redirectRefused(const QUrl &to)
{
    return error(LrclibError::Kind::RedirectRefused,
                 LrclibClient::tr("The server sent the request on to another kind of address "
                                  "(%1).")
                     .arg(to.toDisplayString()));
}

// A failed exchange told as the user should read it: the server's own words when it gave some.
LrclibError failureOf(QNetworkReply *reply, const QByteArray &body)
{
    // An abort from failWith never gets here, because its recorded failure is delivered first. So
    // this is an abort with no reason of its own, as from cancelAll.
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return error(LrclibError::Kind::Canceled, LrclibClient::tr("Canceled."));
    // With no HTTP status, the transport's own error text is all there is to show.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0)
        return error(LrclibError::Kind::Network, reply->errorString());
    if (status >= 300 && status <= 399) {
        // A redirect Qt would not follow at all (to a scheme it does not speak).
        const QUrl to = reply->url().resolved(
            reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
        // The target may be relative, so it is resolved against the reply's URL before it is
        // shown.
        return redirectRefused(to);
    }
    // A body that is not JSON, such as an HTML error page, gives empty texts, so the fallbacks
    // below apply.
    const ServerErrorText server = serverErrorFromJson(body);
    LrclibError failure;
    // Example: 404 with {"message":"..."} gives NotFound with the server's text. 500 with an HTML
    // body gives Server with "The server answered with status 500."
    failure.kind = status == 404 ? LrclibError::Kind::NotFound : LrclibError::Kind::Server;
    failure.httpStatus = status;
    failure.name = server.name;
    if (!server.message.isEmpty())
        failure.message = server.message;
    else if (status == 404)
        failure.message = LrclibClient::tr("No lyrics found.");
    else
        failure.message = LrclibClient::tr("The server answered with status %1.").arg(status);
    return failure;
}

// Title and artist are sent even when empty; the album is sent only when known.
QList<std::pair<QString, QString>> namesQuery(const LrclibQuery &query)
{
    QList<std::pair<QString, QString>> items{
        {QStringLiteral("track_name"), query.title},
        {QStringLiteral("artist_name"), query.artist},
    };
    if (!query.album.isEmpty())
        items.append({QStringLiteral("album_name"), query.album});
    return items;
}

} // namespace

// The manager is a child of the client, so it and its replies go when the client does.
LrclibClient::LrclibClient(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_server(defaultServer())
{
}

LrclibClient::~LrclibClient() = default;

QUrl LrclibClient::defaultServer()
{
    return QUrl(QStringLiteral("https://lrclib.net"));
}

QByteArray LrclibClient::userAgent()
{
    return QByteArray("Versanto/") + kVersion + " (" + kProjectAddress + ")";
}

QNetworkRequest LrclibClient::request(const QString &path,
                                      const QList<std::pair<QString, QString>> &query) const
{
    QUrl url = m_server;
    // A server given with a path of its own ("http://host/mirror") keeps it before /api.
    QString basePath = url.path();
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + path);
    // With no items the URL gets no query part at all.
    if (!query.isEmpty()) {
        QUrlQuery items;
        items.setQueryItems(query);
        url.setQuery(items);
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    // Each hop is checked in send(): only within the scheme the request started with.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    // At most five hops, and each one must pass the scheme check in send().
    request.setMaximumRedirectsAllowed(5);
    return request;
}

void LrclibClient::send(const QNetworkRequest &request, const QByteArray &verb,
                        const QByteArray &body, BodyDone done)
{
    // The handlers are connected after sending. The reply emits its signals only once control is
    // back in the event loop, so none are missed.
    QNetworkReply *reply = m_network->sendCustomRequest(request, verb, body);
    auto exchange = std::make_shared<Exchange>();
    // Records the reason and aborts, and the abort then leads to finished, which reports that
    // reason. After finished it does nothing, for example when the timer fires after an answer
    // came.
    const auto failWith = [reply, exchange](LrclibError failure) {
        if (exchange->failure || exchange->finished)
            return;
        exchange->failure = std::move(failure);
        reply->abort();
    };

    // The scheme of the first request, not of the last hop, is what every hop is held to.
    const QString scheme = request.url().scheme();
    connect(reply, &QNetworkReply::redirected, reply, [reply, scheme, failWith](const QUrl &to) {
        // Example: https to https goes on; https to http is refused.
        if (to.scheme() == scheme) {
            Q_EMIT reply->redirectAllowed();
            return;
        }
        failWith(redirectRefused(to));
    });
    // A declared length over the limit is refused before any of it comes; an undeclared one
    // is counted as it arrives.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, failWith] {
        // A missing header reads as 0, so nothing is refused here and readyRead does the counting.
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kAnswerLimit)
            failWith(answerTooLarge());
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, exchange, failWith] {
        exchange->body += reply->readAll();
        // Example: one byte past 5 MB, and the body is dropped and the request fails.
        if (exchange->body.size() > kAnswerLimit) {
            exchange->body.clear();
            failWith(answerTooLarge());
        }
    });
    // The reply is the context, so the timer dies with the reply. A firing after finished is
    // ignored by failWith.
    QTimer::singleShot(m_timeLimit, reply, [limit = m_timeLimit, failWith] {
        // The limit is shown in seconds: 15000 ms gives "15".
        failWith(error(LrclibError::Kind::TimedOut,
                       tr("The server did not answer within %1 seconds.")
                           .arg(std::chrono::duration<double>(limit).count())));
    });
    // The client is the context, so no callback runs once the client is destroyed.
    connect(reply, &QNetworkReply::finished, this, [reply, exchange, done = std::move(done)] {
        exchange->finished = true;
        // Deletion is deferred, so the reply can still be read below.
        reply->deleteLater();
        if (!exchange->failure)
            exchange->body += reply->readAll();
        if (!exchange->failure && exchange->body.size() > kAnswerLimit)
            exchange->failure = answerTooLarge();
        // A recorded failure wins over the reply's own error, which after an abort would be
        // OperationCanceledError.
        if (exchange->failure) {
            done({}, exchange->failure);
            return;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Only a 2xx with no error counts as success, for example 201 from publish.
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            done({}, failureOf(reply, exchange->body));
            return;
        }
        done(exchange->body, std::nullopt);
    });
}

void LrclibClient::get(const LrclibQuery &query,
                       std::function<void(const LrclibResult<LrclibRecord> &)> done)
{
    QList<std::pair<QString, QString>> items = namesQuery(query);
    // A duration of 0 is still sent, since the optional holds a value. Only get sends it.
    if (query.durationSeconds)
        items.append({QStringLiteral("duration"), QString::number(*query.durationSeconds)});
    send(request(QStringLiteral("/api/get"), items), "GET", {},
         [done = std::move(done)](const QByteArray &body,
                                  const std::optional<LrclibError> &failure) {
             if (failure)
                 return done({failure, {}});
             // A 2xx body that is not a valid record becomes UnreadableAnswer.
             std::optional<LrclibRecord> record = recordFromJson(body);
             if (!record)
                 return done({unreadableAnswer(), {}});
             done({std::nullopt, std::move(*record)});
         });
}

namespace {

// Shared by both searches. An empty JSON array is success with an empty list.
auto recordsDone(std::function<void(const LrclibResult<std::vector<LrclibRecord>> &)> done)
{
    return [done = std::move(done)](const QByteArray &body,
                                    const std::optional<LrclibError> &failure) {
        if (failure)
            return done({failure, {}});
        std::optional<std::vector<LrclibRecord>> records = recordsFromJson(body);
        if (!records)
            return done({unreadableAnswer(), {}});
        done({std::nullopt, std::move(*records)});
    };
}

} // namespace

void LrclibClient::search(const LrclibQuery &query,
                          std::function<void(const LrclibResult<std::vector<LrclibRecord>> &)> done)
{
    send(request(QStringLiteral("/api/search"), namesQuery(query)), "GET", {},
         recordsDone(std::move(done)));
}

void LrclibClient::searchText(
    const QString &q, std::function<void(const LrclibResult<std::vector<LrclibRecord>> &)> done)
{
    // Only `q` is sent; no names go with it.
    send(request(QStringLiteral("/api/search"), {{QStringLiteral("q"), q}}), "GET", {},
         recordsDone(std::move(done)));
}

// A POST with an empty body.
void LrclibClient::requestChallenge(std::function<void(const LrclibResult<LrclibChallenge> &)> done)
{
    send(request(QStringLiteral("/api/request-challenge"), {}), "POST", {},
         [done = std::move(done)](const QByteArray &body,
                                  const std::optional<LrclibError> &failure) {
             if (failure)
                 return done({failure, {}});
             std::optional<LrclibChallenge> challenge = challengeFromJson(body);
             if (!challenge)
                 return done({unreadableAnswer(), {}});
             done({std::nullopt, std::move(*challenge)});
         });
}

void LrclibClient::publish(const PublishLyrics &lyrics, const QByteArray &token,
                           std::function<void(const std::optional<LrclibError> &)> done)
{
    // this-> is needed because the local variable hides the member function.
    QNetworkRequest request = this->request(QStringLiteral("/api/publish"), {});
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("X-Publish-Token", token);
    send(request, "POST", publishBody(lyrics),
         [done = std::move(done)](const QByteArray &, const std::optional<LrclibError> &failure) {
             done(failure);
         });
}

void LrclibClient::cancelAll()
{
    // Replies are children of the manager. An abort without a recorded failure reaches failureOf,
    // which gives Canceled.
    for (QNetworkReply *reply : m_network->findChildren<QNetworkReply *>())
        reply->abort();
}

} // namespace versanto
