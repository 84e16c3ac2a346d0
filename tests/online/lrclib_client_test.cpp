// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_lrclib_server.h"
#include "online/lrclib_client.h"
#include "online/lrclib_json.h"
#include "online/lrclib_publish_job.h"
#include "online/proof_of_work.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace versanto {
namespace {

using Kind = LrclibError::Kind;

// Qt's networking and event processing need a QCoreApplication. argc and argv are static because
// QCoreApplication keeps referring to them for as long as it lives. The application is made only
// once and never deleted, so later calls find it and do nothing.
void startApplication()
{
    static int argc = 1;
    static char name[] = "lrclib_client_test";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// Runs the event loop until `done` is set.
void waitFor(const bool &done)
{
    // WaitForMoreEvents blocks until an event arrives, so the loop sleeps instead of spinning.
    // `done` is set by a callback that runs inside processEvents. There is no timeout: if no
    // callback ever fires, the test hangs.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The length is taken in UTF-16 code units from the QString's own buffer. For example, "Fürst"
// gives 5 units, since ü fits in one.
std::u16string u16(const char *utf8)
{
    const QString text = QString::fromUtf8(utf8);
    return std::u16string(reinterpret_cast<const char16_t *>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

// The application object must exist before the server or any client is made. Each test gets a new
// LrclibClient aimed at the shared fake server in SetUp, so a test that changes the server or the
// time limit affects only its own client.
class LrclibClientTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        startApplication();
        s_server = new test::FakeLrclibServer;
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override
    {
        // Stops the test at once if the fake server never reported its port, so no request goes to
        // an empty URL.
        ASSERT_FALSE(s_server->url().empty());
        client.setServer(QUrl(QString::fromStdString(s_server->url())));
    }

    // Turns the client's callback into a blocking call. The callback writes into locals of this
    // frame, which is why waitFor must not return until the callback has run.
    LrclibResult<LrclibRecord> get(const LrclibQuery &query)
    {
        bool done = false;
        LrclibResult<LrclibRecord> result;
        client.get(query, [&](const LrclibResult<LrclibRecord> &answer) {
            result = answer;
            done = true;
        });
        waitFor(done);
        return result;
    }

    // An empty `q` searches by the query's names. Otherwise the free-text search runs and `query`
    // is not used.
    LrclibResult<std::vector<LrclibRecord>> search(const LrclibQuery &query, const QString &q = {})
    {
        bool done = false;
        LrclibResult<std::vector<LrclibRecord>> result;
        const auto take = [&](const LrclibResult<std::vector<LrclibRecord>> &answer) {
            result = answer;
            done = true;
        };
        if (q.isEmpty())
            client.search(query, take);
        else
            client.searchText(q, take);
        waitFor(done);
        return result;
    }

    // What the fake server last took for publishing.
    QJsonObject lastPublished()
    {
        // A separate network manager from the client's, sending the client's own User-Agent.
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(QString::fromStdString(s_server->url() + "/test/published")));
        request.setHeader(QNetworkRequest::UserAgentHeader, LrclibClient::userAgent());
        // The reply is declared after `network`, so it is destroyed first, before the manager that
        // made it.
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        bool done = false;
        QObject::connect(reply.get(), &QNetworkReply::finished, reply.get(), [&] { done = true; });
        waitFor(done);
        // A body that is not a JSON object gives an empty QJsonObject, so the later checks fail on
        // missing values instead of crashing.
        return QJsonDocument::fromJson(reply->readAll()).object();
    }

    static inline test::FakeLrclibServer *s_server = nullptr;
    LrclibClient client;
};

TEST_F(LrclibClientTest, UserAgentNamesTheProgramAndItsAddress)
{
    EXPECT_EQ(LrclibClient::userAgent(), QByteArray("Versanto/4.0 (https://versanto.example.org)"));
    EXPECT_EQ(LrclibClient::defaultServer(), QUrl(QStringLiteral("https://lrclib.net")));
}

// The query asks for length 181 but the record says 180.4, so durationSeconds is shown to come
// from the answer, not from the query.
TEST_F(LrclibClientTest, GetsARecordWithEveryField)
{
    const LrclibResult<LrclibRecord> found =
        get({QStringLiteral("Night Song"), QStringLiteral("The Tests"), QStringLiteral("Fixtures"),
             181});
    ASSERT_FALSE(found.error) << found.error->message.toStdString();
    EXPECT_EQ(found.value.id, 1);
    EXPECT_EQ(found.value.trackName, u"Night Song");
    EXPECT_EQ(found.value.albumName, u"Fixtures");
    EXPECT_EQ(found.value.durationSeconds, 180.4);
    EXPECT_FALSE(found.value.instrumental);
    EXPECT_EQ(found.value.syncedLyrics,
              u"[00:01.00]First line\n[00:05.50]<00:05.50>Second <00:06.00>line\n");

    // An instrumental record: an absent album reads as empty text, and both kinds of lyrics are
    // empty optionals.
    const LrclibResult<LrclibRecord> quiet =
        get({QStringLiteral("Quiet Song"), QStringLiteral("The Tests"), {}, std::nullopt});
    ASSERT_FALSE(quiet.error);
    EXPECT_EQ(quiet.value.albumName, u"");
    EXPECT_TRUE(quiet.value.instrumental);
    EXPECT_FALSE(quiet.value.plainLyrics);
    EXPECT_FALSE(quiet.value.syncedLyrics);
}

struct FaultRow
{
    const char *name;
    const char *track;
    Kind kind;
    // The HTTP status expected in the error; 0 where the fault has no status.
    int status;
    const char *message; // all of it, or a part when `partial`
    bool partial = false;
    // Only the "Slow" row shortens the limit; 300 ms must be worded as "0.3 seconds".
    std::chrono::milliseconds timeLimit = LrclibClient::kDefaultTimeLimit;
};

TEST_F(LrclibClientTest, TellsEachFaultWithItsMessage)
{
    using namespace std::chrono_literals;
    // A body too large is refused both when Content-Length announces it and when it is only found
    // while reading. A refused redirect's message must contain the https target.
    const FaultRow rows[] = {
        {"not found", "Missing", Kind::NotFound, 404, "Failed to find specified track"},
        {"the server's own message", "Broken Server", Kind::Server, 500,
         "The database is being repaired"},
        {"a server error without words", "Bare 503", Kind::Server, 503,
         "The server answered with status 503."},
        {"an answer past the time limit", "Slow", Kind::TimedOut, 0,
         "The server did not answer within 0.3 seconds.", false, 300ms},
        {"malformed JSON", "Malformed", Kind::UnreadableAnswer, 0,
         "The server's answer could not be read"},
        {"a field of the wrong type", "Wrong Type", Kind::UnreadableAnswer, 0,
         "The server's answer could not be read"},
        {"10 MB announced", "Huge", Kind::AnswerTooLarge, 0,
         "The server's answer is larger than 5 MB."},
        {"10 MB without a length", "Huge Unannounced", Kind::AnswerTooLarge, 0,
         "The server's answer is larger than 5 MB."},
        {"a redirect to another scheme", "Moved Elsewhere", Kind::RedirectRefused, 0,
         "https://127.0.0.1", true},
    };
    for (const FaultRow &row : rows) {
        SCOPED_TRACE(row.name);
        // The limit is set on every row so that one row's short limit does not carry into the
        // next.
        client.setTimeLimit(row.timeLimit);
        const LrclibResult<LrclibRecord> answer =
            get({QString::fromUtf8(row.track), QStringLiteral("The Tests"), {}, std::nullopt});
        ASSERT_TRUE(answer.error);
        EXPECT_EQ(answer.error->kind, row.kind);
        EXPECT_EQ(answer.error->httpStatus, row.status);
        if (row.partial)
            EXPECT_TRUE(answer.error->message.contains(QString::fromUtf8(row.message)))
                << answer.error->message.toStdString();
        else
            EXPECT_EQ(answer.error->message.toStdString(), row.message);
    }
}

// "Moved" leads to a redirect that stays on http, and the record at its end is Night Song.
TEST_F(LrclibClientTest, FollowsARedirectWithinTheScheme)
{
    const LrclibResult<LrclibRecord> found =
        get({QStringLiteral("Moved"), QStringLiteral("The Tests"), {}, std::nullopt});
    ASSERT_FALSE(found.error) << found.error->message.toStdString();
    EXPECT_EQ(found.value.trackName, u"Night Song");
}

TEST_F(LrclibClientTest, ANetworkFaultIsTold)
{
    // A port that was free a moment ago: nobody answers there.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    // Closing frees the port, so the request below finds nothing listening and fails as a network
    // fault.
    probe.close();
    client.setServer(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    const LrclibResult<LrclibRecord> answer =
        get({QStringLiteral("Night Song"), QStringLiteral("The Tests"), {}, std::nullopt});
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->kind, Kind::Network);
    // The wording comes from Qt's network layer, so only that there is a message is checked.
    EXPECT_FALSE(answer.error->message.isEmpty());
}

TEST_F(LrclibClientTest, SearchesByNamesOrWords)
{
    const auto ids = [](const std::vector<LrclibRecord> &records) {
        std::vector<std::int64_t> out;
        for (const LrclibRecord &record : records)
            out.push_back(record.id);
        return out;
    };
    const auto byNames =
        search({QStringLiteral("Searched Song"), QStringLiteral("The Tests"), {}, std::nullopt});
    ASSERT_FALSE(byNames.error);
    // Two records match by names, and their order is kept as the server sent it.
    EXPECT_EQ(ids(byNames.value), (std::vector<std::int64_t>{4, 5}));

    const auto byWords = search({}, QStringLiteral("night"));
    ASSERT_FALSE(byWords.error);
    EXPECT_EQ(ids(byWords.value), (std::vector<std::int64_t>{1}));

    // An empty search result counts as success, not as an error, unlike get's NotFound.
    const auto none = search({QStringLiteral("Nothing Like It"), QStringLiteral("Nobody"), {}, 3});
    ASSERT_FALSE(none.error);
    EXPECT_TRUE(none.value.empty());

    // An object where a list belongs.
    const auto wrong =
        search({QStringLiteral("Wrong Type"), QStringLiteral("The Tests"), {}, std::nullopt});
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->kind, Kind::UnreadableAnswer);
}

// Each row changes one field of `good`. The check below makes sure the replace changed something,
// so a mistyped `from` cannot pass without testing anything.
TEST(LrclibJson, ChecksTheTypeOfEveryField)
{
    const char *good = R"({"id":7,"trackName":"T","artistName":"A","albumName":"B",)"
                       R"("duration":1.5,"instrumental":false,"plainLyrics":"p",)"
                       R"("syncedLyrics":"[00:01.00]s"})";
    ASSERT_TRUE(recordFromJson(good));
    const struct
    {
        const char *name;
        const char *from;
        const char *to;
    } rows[] = {
        {"id as text", R"("id":7)", R"("id":"7")"},
        {"id with a fraction", R"("id":7)", R"("id":7.5)"},
        {"id missing", R"("id":7,)", ""},
        {"title as a number", R"("trackName":"T")", R"("trackName":1)"},
        {"title null", R"("trackName":"T")", R"("trackName":null)"},
        {"artist as a list", R"("artistName":"A")", R"("artistName":["A"])"},
        {"album as a number", R"("albumName":"B")", R"("albumName":2)"},
        {"duration as text", R"("duration":1.5)", R"("duration":"1.5")"},
        {"instrumental as text", R"("instrumental":false)", R"("instrumental":"no")"},
        {"plain lyrics as an object", R"("plainLyrics":"p")", R"("plainLyrics":{})"},
        {"synced lyrics as a truth value", R"("syncedLyrics":"[00:01.00]s")",
         R"("syncedLyrics":true)"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray json(good);
        json.replace(row.from, row.to);
        ASSERT_NE(json, QByteArray(good));
        EXPECT_FALSE(recordFromJson(json));
        // One bad element sinks the whole list, even when the element before it is valid.
        EXPECT_FALSE(recordsFromJson("[" + QByteArray(good) + "," + json + "]"));
    }
    EXPECT_TRUE(recordsFromJson("[]"));
    // An object where a list belongs is refused.
    EXPECT_FALSE(recordsFromJson(good));

    // 64 hex digits are accepted. The rejected challenges below have a two-digit target, a numeric
    // target, an empty prefix, no prefix, and an array instead of an object.
    const QByteArray target = "\"" + QByteArray(64, 'f') + "\"";
    EXPECT_TRUE(challengeFromJson(R"({"prefix":"abc","target":)" + target + "}"));
    for (const char *challenge :
         {R"({"prefix":"abc","target":"ff"})", R"({"prefix":"abc","target":1})",
          R"({"prefix":"","target":"00"})", R"({"target":"00"})", R"(["abc","00"])"})
        EXPECT_FALSE(challengeFromJson(challenge)) << challenge;
}

TEST(ProofOfWorkTarget, ReadsSixtyFourHexDigitsOnly)
{
    // One zero byte followed by 31 bytes of 0xff lets roughly one hash in 256 pass, so the
    // expected number of attempts is 256.
    const QString easy = QStringLiteral("00") + QString(62, QLatin1Char('f'));
    ASSERT_TRUE(targetFromHex(easy));
    EXPECT_EQ(targetFromHex(easy)->size(), 32);
    EXPECT_NEAR(expectedAttempts(*targetFromHex(easy)), 256, 1e-9);
    // Upper-case hex digits are accepted. The lines below reject 63 digits, 65 digits, a non-hex
    // letter and a non-ASCII digit.
    EXPECT_TRUE(targetFromHex(QString(64, QLatin1Char('A'))));
    EXPECT_FALSE(targetFromHex(easy.left(63)));
    EXPECT_FALSE(targetFromHex(easy + QLatin1Char('f')));
    EXPECT_FALSE(targetFromHex(easy.left(63) + QLatin1Char('g')));
    EXPECT_FALSE(targetFromHex(easy.left(63) + QChar(0x0660))); // an Arabic-Indic zero

    // The comparison is byte by byte from the first byte, with hash ≤ target passing. With every
    // byte at 0x10, an equal target passes. Lowering the last byte of the target to 0x0f makes it
    // fail. Raising the first byte to 0x11 then outweighs that last byte.
    QByteArray hash(32, '\x10');
    QByteArray target = hash;
    EXPECT_TRUE(meetsTarget(hash, target)); // equal is enough
    target[31] = '\x0f';
    EXPECT_FALSE(meetsTarget(hash, target));
    target[0] = '\x11'; // the first byte weighs most
    EXPECT_TRUE(meetsTarget(hash, target));
}

TEST(ProofOfWorkThread, FindsTheFirstNonceThatMeetsTheTarget)
{
    startApplication();
    // A target with a zero first byte is met by about one nonce in 256, so the search ends
    // quickly.
    const QByteArray target = QByteArray(1, '\0') + QByteArray(31, '\xff');
    ProofOfWork work;
    bool done = false;
    QByteArray token;
    QObject::connect(&work, &ProofOfWork::solved, &work, [&](const QByteArray &solved) {
        token = solved;
        done = true;
    });
    QObject::connect(&work, &ProofOfWork::canceled, &work, [&] { done = true; });
    work.start("prefix", target);
    waitFor(done);
    // The token is "prefix:" plus the nonce. The hash is over "prefix" and the decimal nonce with
    // no colon, as hashOf shows.
    ASSERT_TRUE(token.startsWith("prefix:")) << token.toStdString();
    bool isNumber = false;
    const qulonglong nonce = token.mid(7).toULongLong(&isNumber);
    ASSERT_TRUE(isNumber);
    EXPECT_EQ(token.mid(7), QByteArray::number(nonce)); // plain decimal text
    const auto hashOf = [](qulonglong n) {
        return QCryptographicHash::hash("prefix" + QByteArray::number(n),
                                        QCryptographicHash::Sha256);
    };
    EXPECT_TRUE(meetsTarget(hashOf(nonce), target));
    // Every smaller nonce fails, which shows the search starts at 0 and counts up by one.
    for (qulonglong smaller = 0; smaller < nonce; ++smaller)
        ASSERT_FALSE(meetsTarget(hashOf(smaller), target)) << smaller;
    // Once `solved` has been handled, the worker thread is finished.
    EXPECT_FALSE(work.isRunning());
}

TEST(ProofOfWorkThread, StopsWhenCanceled)
{
    startApplication();
    ProofOfWork work;
    bool progressed = false;
    bool canceled = false;
    bool solved = false;
    QObject::connect(&work, &ProofOfWork::progressed, &work,
                     [&](quint64 attempts, double expected) {
                         // A target of all zero bytes makes the expected count huge, and the check
                         // only asks for more than 1e70.
                         EXPECT_GT(attempts, 0u);
                         EXPECT_GT(expected, 1e70);
                         // Only the first progress report cancels; later reports that were already
                         // queued are still counted.
                         if (!progressed)
                             work.cancel();
                         progressed = true;
                     });
    QObject::connect(&work, &ProofOfWork::canceled, &work, [&] { canceled = true; });
    QObject::connect(&work, &ProofOfWork::solved, &work, [&] { solved = true; });
    // Only a hash of nothing but zero bits would do: the search never ends by itself.
    work.start("prefix", QByteArray(32, '\0'));
    // Waits on the canceled signal itself, so a `solved` signal can never end the wait.
    waitFor(canceled);
    EXPECT_TRUE(progressed);
    EXPECT_FALSE(solved);
    EXPECT_FALSE(work.isRunning());
}

// Only the title changes; it selects how the fake server treats the publish. The ü checks that
// non-ASCII text reaches the JSON body intact.
PublishLyrics publishLyrics(const char *title)
{
    PublishLyrics lyrics;
    lyrics.title = u16(title);
    lyrics.artist = u"The Tests";
    lyrics.album = u"";
    lyrics.durationSeconds = 180.5;
    lyrics.syncedLyrics = u16("[00:01.00]Fürst line\n[00:05.50]<00:05.50>Second");
    lyrics.plainLyrics = u16("Fürst line\nSecond");
    return lyrics;
}

struct JobRun
{
    // Set when publishing reached the server's acceptance, as the published signal reports.
    bool published = false;
    std::optional<LrclibError> error;
    // The number of times the job entered RequestingChallenge.
    int challenges = 0;
    bool solved = false;
};

// The job lives on this stack frame. Each connection uses the job as its context, so the lambdas
// are disconnected when the job is destroyed at return.
JobRun runJob(LrclibClient &client, const PublishLyrics &lyrics)
{
    LrclibPublishJob job(client);
    JobRun run;
    bool done = false;
    QObject::connect(&job, &LrclibPublishJob::stageChanged, &job,
                     [&](LrclibPublishJob::Stage stage) {
                         // A bool adds as 0 or 1, so this counts each entry into the challenge
                         // stage.
                         run.challenges += stage == LrclibPublishJob::Stage::RequestingChallenge;
                         run.solved |= stage == LrclibPublishJob::Stage::Publishing;
                     });
    QObject::connect(&job, &LrclibPublishJob::published, &job, [&] {
        run.published = true;
        done = true;
    });
    QObject::connect(&job, &LrclibPublishJob::failed, &job, [&](const LrclibError &error) {
        run.error = error;
        done = true;
    });
    job.start(lyrics);
    waitFor(done);
    EXPECT_FALSE(job.isRunning());
    return run;
}

TEST_F(LrclibClientTest, PublishesWithAProvenToken)
{
    const JobRun run = runJob(client, publishLyrics("Night Song"));
    ASSERT_FALSE(run.error) << run.error->message.toStdString();
    EXPECT_TRUE(run.published);
    // A token accepted the first time needs exactly one challenge.
    EXPECT_EQ(run.challenges, 1);
    const QJsonObject body = lastPublished();
    EXPECT_EQ(body.value(QStringLiteral("trackName")).toString(), QStringLiteral("Night Song"));
    EXPECT_EQ(body.value(QStringLiteral("artistName")).toString(), QStringLiteral("The Tests"));
    EXPECT_EQ(body.value(QStringLiteral("albumName")).toString(), QString());
    EXPECT_EQ(body.value(QStringLiteral("duration")).toDouble(), 180.5);
    EXPECT_EQ(body.value(QStringLiteral("syncedLyrics")).toString(),
              QString::fromUtf8("[00:01.00]Fürst line\n[00:05.50]<00:05.50>Second"));
    EXPECT_EQ(body.value(QStringLiteral("plainLyrics")).toString(),
              QString::fromUtf8("Fürst line\nSecond"));
}

TEST_F(LrclibClientTest, AnIncorrectTokenGetsOneNewChallenge)
{
    // The server refuses the first token once; the job asks for one new challenge and succeeds,
    // which makes two challenges.
    const JobRun once = runJob(client, publishLyrics("Stale Token"));
    EXPECT_TRUE(once.published);
    EXPECT_EQ(once.challenges, 2);
    EXPECT_EQ(lastPublished().value(QStringLiteral("trackName")).toString(),
              QStringLiteral("Stale Token"));

    // Refused again after the second challenge, the job gives up without a third. Its error
    // carries the server's status 400, the error name and the message.
    const JobRun always = runJob(client, publishLyrics("Always Stale"));
    EXPECT_FALSE(always.published);
    EXPECT_EQ(always.challenges, 2);
    ASSERT_TRUE(always.error);
    EXPECT_EQ(always.error->kind, Kind::Server);
    EXPECT_EQ(always.error->httpStatus, 400);
    EXPECT_EQ(always.error->name, QStringLiteral("IncorrectPublishToken"));
    EXPECT_EQ(always.error->message, QStringLiteral("The provided publish token is incorrect"));
}

TEST_F(LrclibClientTest, APublishStoppedInTheProofEndsCanceled)
{
    // The job's own server would solve its easy target too soon to be stopped in time; a
    // challenge that cannot be met is served by a one-off server of the test's own.
    QTcpServer hard;
    ASSERT_TRUE(hard.listen(QHostAddress::LocalHost));
    QObject::connect(&hard, &QTcpServer::newConnection, &hard, [&] {
        QTcpSocket *socket = hard.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            const QByteArray body = R"({"prefix":"p","target":")" + QByteArray(64, '0') + R"("})";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Content-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
        });
    });
    // Only this test's client points at the one-off server; SetUp aims the next test's client at
    // the fake server again.
    client.setServer(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(hard.serverPort())));
    LrclibPublishJob job(client);
    std::optional<LrclibError> error;
    bool done = false;
    // Cancels as soon as the proof reports progress, long before an all-zero target could be met.
    QObject::connect(&job, &LrclibPublishJob::progressed, &job, [&] { job.cancel(); });
    QObject::connect(&job, &LrclibPublishJob::published, &job, [&] { done = true; });
    QObject::connect(&job, &LrclibPublishJob::failed, &job, [&](const LrclibError &e) {
        error = e;
        done = true;
    });
    job.start(publishLyrics("Night Song"));
    waitFor(done);
    ASSERT_TRUE(error);
    // A cancel is reported through failed with Kind::Canceled, not through a signal of its own.
    EXPECT_EQ(error->kind, Kind::Canceled);
}

} // namespace
} // namespace versanto
