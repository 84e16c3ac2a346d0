// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/mpris_player.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace versanto {

namespace {

// The bus daemon's own name and path, plus the object path and the two interfaces every MPRIS
// player serves; each player's object sits at kMprisPath under its own connection.
const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kMprisPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Background reads may take longer than a stamp's fresh read: nothing waits for them.
constexpr int kBackgroundTimeoutMs = 2000;
// Five seconds in microseconds, the unit MPRIS Seek offsets use; back5s sends its negation.
constexpr qlonglong kSeekStepUs = 5'000'000;

// A dictionary inside a variant stays marshalled.
QVariantMap toMap(const QVariant &value)
{
    // The packed case is unpacked with qdbus_cast; anything else takes QVariant::toMap, which
    // gives an empty map for a value that holds no map.
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

// xesam:artist is a list of strings by the book; some players send one string.
QStringList stringsOf(const QVariant &value)
{
    // Three cases: a packed array, an already unpacked QStringList, or any single value turned
    // into a one-entry list.
    QStringList strings;
    if (value.canConvert<QDBusArgument>())
        strings = qdbus_cast<QStringList>(value.value<QDBusArgument>());
    else if (value.metaType().id() == QMetaType::QStringList)
        strings = value.toStringList();
    else
        strings = QStringList{value.toString()};
    // Empty entries are dropped, so an empty string or no artist at all (an invalid QVariant
    // converts to an empty string) gives an empty list, and callers fall back to the title alone.
    strings.removeAll(QString());
    return strings;
}

// The three error kinds QtDBus gives for a call that got no answer in time; other errors, such as
// a player refusing Get, do not start the quiet period in positionNow.
bool isTimeout(const QDBusError &error)
{
    return error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout ||
           error.type() == QDBusError::TimedOut;
}

} // namespace

// m_startPreferred keeps the name given here, so preferPlayer with an empty name can return to it
// after setPreferred or preferPlayer has changed m_preferred.
MprisPlayer::MprisPlayer(QDBusConnection bus, QString preferred, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_preferred(std::move(preferred)),
      m_startPreferred(m_preferred)
{
    // Signals are subscribed before the list is asked for, so a player that comes or goes while
    // ListNames is in flight is still seen; the later GetNameOwner answer then skips a name
    // already in m_peers.
    m_bus.connect(kBusService, kBusPath, kBusService, QStringLiteral("NameOwnerChanged"), this,
                  SLOT(onNameOwnerChanged(QString, QString, QString)));
    // From any sender: the reply's sender says which player it is.
    m_bus.connect(QString(), kMprisPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"),
                  this, SLOT(onPropertiesChanged(QDBusMessage)));
    // Like PropertiesChanged, Seeked is matched on path and interface only; peerByOwner maps the
    // sender's unique name back to a known player and drops any other sender.
    m_bus.connect(QString(), kMprisPath, kPlayerInterface, QStringLiteral("Seeked"), this,
                  SLOT(onSeeked(QDBusMessage)));
    // The timer re-reads only the chosen player's position, once per kRefreshInterval, so the
    // extrapolated guess cannot drift far.
    m_refresh.setInterval(kRefreshInterval);
    connect(&m_refresh, &QTimer::timeout, this, &MprisPlayer::refresh);
    m_refresh.start();
    // Players already on the bus send no NameOwnerChanged, so they are listed once at start.
    askForPlayers();
}

// Example: "org.mpris.MediaPlayer2.vlc" passes; the bare prefix fails the length test;
// "org.mpris.MediaPlayer2.versanto" and "org.mpris.MediaPlayer2.versanto.instance2" fail as the
// program's own; "org.mpris.MediaPlayer2.versantox" passes, since only the dotted form is
// excluded.
bool MprisPlayer::isOutsidePlayer(const QString &busName)
{
    return busName.startsWith(kBusNamePrefix) && busName.size() > kBusNamePrefix.size() &&
           busName != kOwnBusName && !busName.startsWith(kOwnBusName + QLatin1Char('.'));
}

void MprisPlayer::askForPlayers()
{
    const QDBusMessage list = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService,
                                                             QStringLiteral("ListNames"));
    // The watcher is parented to this, so it is freed with the object if no answer comes;
    // otherwise deleteLater frees it after its handler.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(list, kBackgroundTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        // An error or an empty reply leaves m_peers as it is; NameOwnerChanged still adds players
        // that start later.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return;
        for (const QString &name : reply.arguments().constFirst().toStringList()) {
            // Other services and players already known are skipped; each remaining name needs its
            // unique owner, because signals and replies come from that name, not the well-known
            // one.
            if (!isOutsidePlayer(name) || m_peers.count(name))
                continue;
            QDBusMessage owner = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService,
                                                                QStringLiteral("GetNameOwner"));
            owner.setArguments({name});
            auto *ownerWatcher =
                new QDBusPendingCallWatcher(m_bus.asyncCall(owner, kBackgroundTimeoutMs), this);
            connect(ownerWatcher, &QDBusPendingCallWatcher::finished, this,
                    [this, name](QDBusPendingCallWatcher *ow) {
                        ow->deleteLater();
                        const QDBusMessage answer = ow->reply();
                        // A NameOwnerChanged that came first knows better.
                        if (answer.type() == QDBusMessage::ReplyMessage &&
                            !answer.arguments().isEmpty() && !m_peers.count(name))
                            addPeer(name, answer.arguments().constFirst().toString());
                    });
        }
    });
}

// The old owner is not used: any change drops the peer and, when there is a new owner, starts it
// over with fresh reads, so nothing from the previous connection carries across. An empty new
// owner means the player left.
void MprisPlayer::onNameOwnerChanged(const QString &name, const QString &, const QString &newOwner)
{
    if (!isOutsidePlayer(name))
        return;
    m_peers.erase(name);
    if (!newOwner.isEmpty())
        addPeer(name, newOwner);
    Q_EMIT changed();
}

void MprisPlayer::addPeer(const QString &busName, const QString &owner)
{
    // operator[] makes the entry when absent; resetting it to a default Peer clears whatever an
    // earlier owner of the same name left.
    Peer &peer = m_peers[busName];
    peer = Peer{};
    peer.owner = owner;
    // Gives the extrapolation a base at position 0 until the first reading lands.
    peer.readAt = Clock::now();
    readAll(busName);
}

void MprisPlayer::readAll(const QString &busName)
{
    // The owner is captured by value and each reply is checked against it, so an answer from a
    // connection that has since been replaced is dropped.
    const QString owner = m_peers.at(busName).owner;
    // The root interface gives Identity; the Player interface gives status, metadata, rates,
    // CanSeek and Position. Both requests run at once and may answer in either order.
    for (const QString &interface : {kRootInterface, kPlayerInterface}) {
        QDBusMessage getAll = QDBusMessage::createMethodCall(
            owner, kMprisPath, kPropertiesInterface, QStringLiteral("GetAll"));
        getAll.setArguments({interface});
        // The send time is taken as the moment the returned Position dates from.
        const auto sent = Clock::now();
        auto *watcher =
            new QDBusPendingCallWatcher(m_bus.asyncCall(getAll, kBackgroundTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, busName, owner, sent](QDBusPendingCallWatcher *w) {
                    w->deleteLater();
                    const QDBusMessage reply = w->reply();
                    const auto it = m_peers.find(busName);
                    if (it == m_peers.end() || it->second.owner != owner ||
                        reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                        return;
                    const QVariantMap properties = toMap(reply.arguments().constFirst());
                    Peer &peer = it->second;
                    // Only the Player reply carries Position; it is stored before applyProperties
                    // runs, so a settle there starts from this reading rather than the older one.
                    if (properties.contains(QStringLiteral("Position"))) {
                        peer.positionUs = properties.value(QStringLiteral("Position")).toLongLong();
                        peer.readAt = sent;
                    }
                    applyProperties(peer, properties);
                    Q_EMIT changed();
                });
    }
}

void MprisPlayer::applyProperties(Peer &peer, const QVariantMap &properties)
{
    // The state and the rate decide how the position runs on: what has run so far is kept first.
    if (properties.contains(QStringLiteral("PlaybackStatus")) ||
        properties.contains(QStringLiteral("Rate")))
        settlePosition(peer);
    // Keys not named below are ignored, and a field whose key is absent keeps its value, since
    // PropertiesChanged sends only what changed.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const QString &key = it.key();
        if (key == QLatin1StringView("Identity"))
            peer.identity = it.value().toString();
        else if (key == QLatin1StringView("PlaybackStatus"))
            peer.status = it.value().toString();
        else if (key == QLatin1StringView("Metadata"))
            peer.metadata = toMap(it.value());
        else if (key == QLatin1StringView("Rate"))
            peer.rate = it.value().toDouble();
        else if (key == QLatin1StringView("MinimumRate"))
            peer.minimumRate = it.value().toDouble();
        else if (key == QLatin1StringView("MaximumRate"))
            peer.maximumRate = it.value().toDouble();
        else if (key == QLatin1StringView("CanSeek"))
            peer.canSeek = it.value().toBool();
    }
}

void MprisPlayer::settlePosition(Peer &peer)
{
    const auto now = Clock::now();
    // Example: 10,000,000 µs read 3 s ago while playing at rate 1.0 becomes 13,000,000 with the
    // clock restarted now, so a new rate of 2.0 applies only to time from here on.
    peer.positionUs = extrapolatedUs(peer);
    peer.readAt = now;
}

qlonglong MprisPlayer::extrapolatedUs(const Peer &peer) const
{
    // Paused, Stopped, or a status not yet read holds the position still.
    if (peer.status != QLatin1StringView("Playing"))
        return peer.positionUs;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - peer.readAt).count();
    // Example: 60,000,000 µs read 1.5 s ago at rate 2.0 gives 63,000,000.
    qlonglong us = peer.positionUs + std::llround(static_cast<double>(elapsed) * peer.rate);
    // The player stops at the end of the track; the guess should too.
    const qlonglong length = peer.metadata.value(QStringLiteral("mpris:length")).toLongLong();
    // No length, or a length of 0, leaves the guess unbounded above; the floor of 0 covers a
    // negative rate or reading.
    if (length > 0)
        us = std::min(us, length);
    return std::max<qlonglong>(us, 0);
}

// A linear search by unique name, because signals carry the sender's unique name, not the
// well-known one; busName may be null when the caller needs only the peer.
MprisPlayer::Peer *MprisPlayer::peerByOwner(const QString &owner, QString *busName)
{
    for (auto &[name, peer] : m_peers) {
        if (peer.owner == owner) {
            if (busName)
                *busName = name;
            return &peer;
        }
    }
    return nullptr;
}

void MprisPlayer::onPropertiesChanged(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    // Only changes on the Player interface are used; the third argument, the list of invalidated
    // names, is not read.
    if (arguments.size() < 2 || arguments.at(0).toString() != kPlayerInterface)
        return;
    QString busName;
    // A sender not in m_peers, such as another service on the same path or a player whose
    // GetNameOwner has not yet answered, is ignored.
    Peer *peer = peerByOwner(message.service(), &busName);
    if (!peer)
        return;
    const QVariantMap properties = toMap(arguments.at(1));
    applyProperties(*peer, properties);
    // A new track or a new state moves the position in ways the guess cannot follow.
    if (properties.contains(QStringLiteral("Metadata")) ||
        properties.contains(QStringLiteral("PlaybackStatus")))
        readPosition(busName);
    Q_EMIT changed();
}

void MprisPlayer::onSeeked(const QDBusMessage &message)
{
    QString busName;
    Peer *peer = peerByOwner(message.service(), &busName);
    if (!peer || message.arguments().isEmpty())
        return;
    // Seeked carries the new position in microseconds; it is dated now, then confirmed by a
    // background Get.
    peer->positionUs = message.arguments().constFirst().toLongLong();
    peer->readAt = Clock::now();
    readPosition(busName);
}

void MprisPlayer::readPosition(const QString &busName)
{
    Peer &peer = m_peers.at(busName);
    // At most one Get per peer is in flight, and none is sent during the quiet period after a
    // timed-out positionNow.
    if (peer.positionPending || Clock::now() < peer.quietUntil)
        return;
    peer.positionPending = true;
    QDBusMessage get = QDBusMessage::createMethodCall(peer.owner, kMprisPath, kPropertiesInterface,
                                                      QStringLiteral("Get"));
    get.setArguments({kPlayerInterface, QStringLiteral("Position")});
    const QString owner = peer.owner;
    const auto sent = Clock::now();
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, kBackgroundTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, busName, owner, sent](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                const auto it = m_peers.find(busName);
                // The peer may have left or changed owner while the Get ran; the reply is then
                // dropped, and a fresh Peer starts with positionPending false anyway.
                if (it == m_peers.end() || it->second.owner != owner)
                    return;
                Peer &p = it->second;
                // Cleared before the reply is checked, so a failed or timed-out Get does not block
                // the next one.
                p.positionPending = false;
                const QDBusMessage reply = w->reply();
                if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                    return;
                // The reply left the player somewhere between sending and now; half way is
                // the best guess of when.
                p.positionUs =
                    reply.arguments().constFirst().value<QDBusVariant>().variant().toLongLong();
                // Example: sent at t and answered at t+40 ms, the position is dated t+20 ms.
                p.readAt = sent + (Clock::now() - sent) / 2;
            });
}

void MprisPlayer::refresh()
{
    // Only the player chosen by the last find is re-read; the others rely on their signals.
    if (foundPeer())
        readPosition(m_found);
}

std::vector<PlayerDirectory::Listing> MprisPlayer::listPlayers()
{
    std::vector<Listing> list;
    for (const auto &[busName, peer] : m_peers) {
        // Example: "org.mpris.MediaPlayer2.vlc" is listed as "vlc", labelled with its Identity or,
        // until that is read, with "vlc" itself; the map gives the order by bus name.
        const QString name = busName.mid(kBusNamePrefix.size());
        const QString label = peer.identity.isEmpty() ? name : peer.identity;
        list.push_back({name.toStdU16String(), label.toStdU16String()});
    }
    return list;
}

void MprisPlayer::preferPlayer(std::u16string_view name)
{
    m_preferred = name.empty()
                      ? m_startPreferred
                      : QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
}

MprisPlayer::Peer *MprisPlayer::foundPeer()
{
    const auto it = m_peers.find(m_found);
    // m_found outlives the player; comparing the owner as well means a player that restarted under
    // the same bus name is not present until find runs again.
    if (it == m_peers.end() || it->second.owner != m_foundOwner)
        return nullptr;
    return &it->second;
}

bool MprisPlayer::present()
{
    return foundPeer() != nullptr;
}

bool MprisPlayer::find()
{
    // Example: a preference of "vlc" looks up "org.mpris.MediaPlayer2.vlc".
    const auto wanted = m_peers.find(kBusNamePrefix + m_preferred);
    auto chosen = m_peers.end();
    if (!m_preferred.isEmpty() && wanted != m_peers.end()) {
        chosen = wanted;
    } else {
        // Without the preferred player, the first playing one by bus name is taken, else the first
        // of all; on an empty map both give end().
        chosen = std::find_if(m_peers.begin(), m_peers.end(), [](const auto &entry) {
            return entry.second.status == QLatin1StringView("Playing");
        });
        if (chosen == m_peers.end())
            chosen = m_peers.begin();
    }
    if (chosen == m_peers.end()) {
        m_found.clear();
        m_foundOwner.clear();
        return false;
    }
    // A new choice, or the same name under a new owner, gets its position read at once instead of
    // waiting for the timer.
    const bool fresh = chosen->first != m_found || chosen->second.owner != m_foundOwner;
    m_found = chosen->first;
    m_foundOwner = chosen->second.owner;
    if (fresh)
        readPosition(m_found);
    return true;
}

PlaybackState MprisPlayer::state()
{
    const Peer *peer = foundPeer();
    if (!peer)
        return PlaybackState::Stopped;
    if (peer->status == QLatin1StringView("Playing"))
        return PlaybackState::Playing;
    if (peer->status == QLatin1StringView("Paused"))
        return PlaybackState::Paused;
    return PlaybackState::Stopped;
}

std::int64_t MprisPlayer::position()
{
    const Peer *peer = foundPeer();
    // Microseconds become milliseconds, truncated toward zero.
    return peer ? extrapolatedUs(*peer) / 1000 : 0;
}

std::int64_t MprisPlayer::positionNow()
{
    Peer *peer = foundPeer();
    if (!peer)
        return 0;
    // During the quiet period after a timed-out call, the guess is returned without touching the
    // bus.
    if (Clock::now() < peer->quietUntil)
        return extrapolatedUs(*peer) / 1000;
    QDBusMessage get = QDBusMessage::createMethodCall(peer->owner, kMprisPath, kPropertiesInterface,
                                                      QStringLiteral("Get"));
    get.setArguments({kPlayerInterface, QStringLiteral("Position")});
    const auto sent = Clock::now();
    const QDBusMessage reply = m_bus.call(get, QDBus::Block, kCallTimeoutMs);
    // The blocking call runs no events, so the peer is still where it was.
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        peer->positionUs =
            reply.arguments().constFirst().value<QDBusVariant>().variant().toLongLong();
        peer->readAt = sent + (Clock::now() - sent) / 2;
        // The fresh reading is returned as is, with no extrapolation.
        return std::max<qlonglong>(peer->positionUs, 0) / 1000;
    }
    // Without the pause every key press would wait the full limit again.
    if (isTimeout(QDBusError(reply)))
        peer->quietUntil = Clock::now() + kQuietAfterTimeout;
    return extrapolatedUs(*peer) / 1000;
}

std::int64_t MprisPlayer::length()
{
    const Peer *peer = foundPeer();
    // mpris:length is in microseconds; a player that gives none yields 0.
    return peer ? peer->metadata.value(QStringLiteral("mpris:length")).toLongLong() / 1000 : 0;
}

std::u16string MprisPlayer::displayTitle()
{
    const Peer *peer = foundPeer();
    return peer ? composeTitle(peer->metadata, peer->identity).toStdU16String() : std::u16string();
}

TrackInfo MprisPlayer::track()
{
    const Peer *peer = foundPeer();
    if (!peer)
        return {};
    const QVariantMap &data = peer->metadata;
    // Missing fields become empty strings; several artists are joined by ", " as in composeTitle.
    return {data.value(QStringLiteral("xesam:title")).toString().toStdU16String(),
            stringsOf(data.value(QStringLiteral("xesam:artist")))
                .join(QStringLiteral(", "))
                .toStdU16String(),
            data.value(QStringLiteral("xesam:album")).toString().toStdU16String()};
}

void MprisPlayer::call(const QString &method, const QVariantList &arguments)
{
    const Peer *peer = foundPeer();
    // Without a found player the command is dropped; since nothing waits for a reply, errors from
    // the player are never seen.
    if (!peer)
        return;
    // Sent without waiting for the answer: the player's signals tell what it did.
    QDBusMessage message =
        QDBusMessage::createMethodCall(peer->owner, kMprisPath, kPlayerInterface, method);
    message.setArguments(arguments);
    m_bus.send(message);
}

void MprisPlayer::play()
{
    call(QStringLiteral("Play"));
}

void MprisPlayer::pause()
{
    // PlayPause toggles, so on a paused player this resumes playback.
    call(QStringLiteral("PlayPause"));
}

void MprisPlayer::stop()
{
    call(QStringLiteral("Stop"));
}

void MprisPlayer::previous()
{
    call(QStringLiteral("Previous"));
}

void MprisPlayer::next()
{
    call(QStringLiteral("Next"));
}

void MprisPlayer::back5s()
{
    // Seek offsets are relative to the current position.
    call(QStringLiteral("Seek"), {QVariant::fromValue(-kSeekStepUs)});
}

void MprisPlayer::forward5s()
{
    call(QStringLiteral("Seek"), {QVariant::fromValue(kSeekStepUs)});
}

bool MprisPlayer::canSeek()
{
    const Peer *peer = foundPeer();
    return peer && peer->canSeek;
}

void MprisPlayer::seek(std::int64_t milliseconds)
{
    Peer *peer = foundPeer();
    if (!peer || !peer->canSeek)
        return;
    // A negative target is clamped to 0; milliseconds become microseconds.
    const qlonglong target = std::max<std::int64_t>(milliseconds, 0) * 1000;
    const QVariant trackId = peer->metadata.value(QStringLiteral("mpris:trackid"));
    const QDBusObjectPath path = trackId.value<QDBusObjectPath>();
    // By MPRIS, SetPosition is ignored unless the track id is the current track's, so a seek sent
    // as the track changes does nothing.
    if (!path.path().isEmpty()) {
        call(QStringLiteral("SetPosition"),
             {QVariant::fromValue(path), QVariant::fromValue(target)});
        return;
    }
    // Without a track id SetPosition is to be ignored; a relative seek gets there as well.
    call(QStringLiteral("Seek"), {QVariant::fromValue(target - extrapolatedUs(*peer))});
}

bool MprisPlayer::canSetSpeed()
{
    const Peer *peer = foundPeer();
    // A player with a fixed rate reports equal minimum and maximum (both 1.0 by default in Peer),
    // which reads as no speed control.
    return peer && peer->maximumRate > peer->minimumRate;
}

double MprisPlayer::speed()
{
    const Peer *peer = foundPeer();
    return peer ? peer->rate : 1.0;
}

void MprisPlayer::setSpeed(double rate)
{
    Peer *peer = foundPeer();
    // Non-finite rates such as NaN are dropped, since std::clamp would pass them through
    // unchanged.
    if (!peer || !(peer->maximumRate > peer->minimumRate) || !std::isfinite(rate))
        return;
    // A rate of 0 means pause by the book; the editor never asks for that.
    const double lowest = std::max(peer->minimumRate, 0.01);
    // Example: minimum 0, maximum 4: rate 0.005 gives 0.01 and rate 6 gives 4. The inner max keeps
    // the upper bound at or above the lower one, as std::clamp requires.
    const double clamped = std::clamp(rate, lowest, std::max(peer->maximumRate, lowest));
    QDBusMessage set = QDBusMessage::createMethodCall(peer->owner, kMprisPath, kPropertiesInterface,
                                                      QStringLiteral("Set"));
    // Wrapping the value in a QDBusVariant marshals it as a variant holding a double, the form
    // Properties.Set takes.
    set.setArguments({kPlayerInterface, QStringLiteral("Rate"),
                      QVariant::fromValue(QDBusVariant(QVariant(clamped)))});
    // Nothing waits for a reply; the stored rate changes only when the player reports it through
    // PropertiesChanged.
    m_bus.send(set);
}

QString MprisPlayer::composeTitle(const QVariantMap &metadata, const QString &identity)
{
    const QString artist =
        stringsOf(metadata.value(QStringLiteral("xesam:artist"))).join(QStringLiteral(", "));
    const QString title = metadata.value(QStringLiteral("xesam:title")).toString();
    // Example: artists ["A", "B"] and title "T" give "A, B - T".
    if (!artist.isEmpty() && !title.isEmpty())
        return artist + QStringLiteral(" - ") + title;
    if (!title.isEmpty())
        return title;
    if (!artist.isEmpty())
        return artist;
    return identity;
}

} // namespace versanto
