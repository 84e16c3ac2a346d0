// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/mpris_service.h"

#include "player/built_in_player.h"
#include "player/mpris_properties.h"

#include <QDBusMessage>
#include <QUrl>

namespace versanto {

namespace {

// The object path used both to register the service object and as the sender path of
// PropertiesChanged signals.
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

QString fromU16(const std::u16string &text)
{
    return QString::fromStdU16String(text);
}

} // namespace

MprisService::MprisService(BuiltInPlayer &player, QDBusConnection bus, QObject *parent)
    : QObject(parent), m_player(player), m_bus(std::move(bus))
{
    // All three adaptors are children of this object; the properties adaptor also gets this object
    // as the QDBusContext of the call under way.
    new MprisRootAdaptor(this);
    new MprisPropertiesAdaptor(this, *this);
    auto *adaptor = new MprisPlayerAdaptor(this);
    // follow() runs before announce() so that a first song publishes before the signal goes out,
    // and a cleared song unpublishes so that announce() sends nothing.
    connect(&m_player, &BuiltInPlayer::songChanged, this, [this] {
        follow();
        announce({QStringLiteral("Metadata"), QStringLiteral("CanSeek")});
    });
    connect(&m_player, &BuiltInPlayer::stateChanged, this,
            [this] { announce({QStringLiteral("PlaybackStatus")}); });
    connect(&m_player, &BuiltInPlayer::speedChanged, this,
            [this] { announce({QStringLiteral("Rate")}); });
    // mpris:length lives inside Metadata, so a length change re-announces the whole map.
    connect(&m_player, &BuiltInPlayer::lengthChanged, this,
            [this] { announce({QStringLiteral("Metadata")}); });
    connect(&m_player, &BuiltInPlayer::seeked, adaptor,
            [adaptor](std::int64_t ms) { Q_EMIT adaptor->Seeked(ms * 1000); });
    // Publishes at once if the player already holds a song when the service is created.
    follow();
}

MprisService::~MprisService()
{
    // Nothing is unregistered unless follow() had registered it.
    if (m_published) {
        m_bus.unregisterObject(kPath);
        m_bus.unregisterService(kBusName);
    }
}

// On the bus exactly while there is a song to drive.
void MprisService::follow()
{
    // Nothing to do while the published state already matches, so repeated signals cost no bus
    // calls.
    if (m_player.hasSong() == m_published)
        return;
    if (m_player.hasSong()) {
        // Counts as published only when both the object path and the bus name were registered.
        m_published = m_bus.registerObject(kPath, this) && m_bus.registerService(kBusName);
    } else {
        m_bus.unregisterService(kBusName);
        m_bus.unregisterObject(kPath);
        m_published = false;
    }
}

void MprisService::announce(const QStringList &names)
{
    // While off the bus no signal is sent; a client fetches fresh values once the service is
    // published again.
    if (!m_published)
        return;
    const auto *adaptor = findChild<MprisPlayerAdaptor *>();
    QVariantMap changed;
    for (const QString &name : names)
        changed.insert(name, adaptor->property(name.toUtf8().constData()));
    QDBusMessage signal =
        QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The changed values travel in full, so the list of invalidated names stays empty.
    signal.setArguments({kPlayerInterface, changed, QStringList()});
    m_bus.send(signal);
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService *service)
    : QDBusAbstractAdaptor(service), m_service(*service), m_player(service->player())
{
}

QDBusObjectPath MprisPlayerAdaptor::trackId()
{
    // There is only ever one track, so one fixed id serves it, and SetPosition checks against this
    // same path.
    return QDBusObjectPath(QStringLiteral("/io/versanto/track/song"));
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    switch (m_player.state()) {
    case PlaybackState::Playing:
        return QStringLiteral("Playing");
    case PlaybackState::Paused:
        return QStringLiteral("Paused");
    // Any state other than Playing or Paused is reported as Stopped.
    default:
        return QStringLiteral("Stopped");
    }
}

qlonglong MprisPlayerAdaptor::position() const
{
    // Milliseconds to microseconds: 2,500 ms becomes 2,500,000.
    return m_player.position() * 1000;
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    // No song gives an empty map, without even a track id.
    if (!m_player.hasSong())
        return {};
    const TrackInfo track = m_player.track();
    QVariantMap data{
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId())},
        {QStringLiteral("xesam:url"), QUrl::fromLocalFile(m_player.song()).toString()}};
    // Only a known length is sent: 180,000 ms becomes 180,000,000 microseconds, and 0 or less
    // leaves the key out.
    if (const std::int64_t length = m_player.length(); length > 0)
        data.insert(QStringLiteral("mpris:length"), qlonglong{length * 1000});
    QString title = fromU16(track.title);
    // An empty tag title falls back to the player's display title.
    if (title.isEmpty())
        title = fromU16(m_player.displayTitle());
    data.insert(QStringLiteral("xesam:title"), title);
    if (!track.artist.empty())
        data.insert(QStringLiteral("xesam:artist"), QStringList{fromU16(track.artist)});
    if (!track.album.empty())
        data.insert(QStringLiteral("xesam:album"), fromU16(track.album));
    return data;
}

double MprisPlayerAdaptor::rate() const
{
    return m_player.speed();
}

void MprisPlayerAdaptor::setRate(double rate)
{
    // A rate of 0 pauses, by the book.
    if (rate == 0.0)
        m_player.pausePlaying();
    else
        m_player.setSpeed(rate);
}

double MprisPlayerAdaptor::minimumRate() const
{
    return BuiltInPlayer::kMinimumSpeed;
}

double MprisPlayerAdaptor::maximumRate() const
{
    return BuiltInPlayer::kMaximumSpeed;
}

bool MprisPlayerAdaptor::canSeek() const
{
    return m_player.canSeek();
}

void MprisPlayerAdaptor::Play()
{
    m_player.play();
}

void MprisPlayerAdaptor::Pause()
{
    // PlayPause relies on pause() to toggle; Pause calls it only while Playing so that a paused or
    // stopped player is left as it is.
    if (m_player.state() == PlaybackState::Playing)
        m_player.pause();
}

void MprisPlayerAdaptor::PlayPause()
{
    m_player.pause();
}

void MprisPlayerAdaptor::Stop()
{
    m_player.stop();
}

void MprisPlayerAdaptor::Previous()
{
    m_player.previous();
}

void MprisPlayerAdaptor::OpenUri(const QString &uri)
{
    // Over D-Bus the error is what the caller receives; a direct call from C++ does nothing.
    if (m_service.calledFromDBus())
        m_service.sendErrorReply(
            QDBusError::NotSupported,
            QStringLiteral("Versanto opens no URIs from outside: %1").arg(uri));
}

void MprisPlayerAdaptor::Seek(qlonglong offsetUs)
{
    // The offset is truncated to milliseconds: -5,000,000 microseconds moves back 5,000 ms.
    m_player.seek(m_player.position() + offsetUs / 1000);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &track, qlonglong positionUs)
{
    // By the book a stale track id or a time past the end is ignored.
    if (track != trackId() || positionUs < 0 ||
        (m_player.length() > 0 && positionUs / 1000 > m_player.length()))
        return;
    // With a length of 200,000 ms, 90,000,000 microseconds seeks to 90,000 ms, while 250,000,000
    // has already been ignored.
    m_player.seek(positionUs / 1000);
}

} // namespace versanto
