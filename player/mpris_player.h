// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/player.h"
#include "player/player_directory.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <chrono>
#include <map>
#include <vector>

class QDBusMessage;

namespace versanto {

// MPRIS media players on the D-Bus session bus, watched without ever waiting for one: the
// players are learnt from NameOwnerChanged, their state from PropertiesChanged and Seeked, and
// the position is the last one read plus the time since, times the rate while playing, read
// again in the background about once a second. So a status tick asks nothing of the bus, and
// a player that hangs cannot hold the editor up. Only positionNow() asks the player itself,
// once and for at most kCallTimeoutMs.
//
// A lookup picks the preferred player (the part of its bus name after
// "org.mpris.MediaPlayer2.") when it is there, else one that is playing, else the first by bus
// name. The program's own service (kOwnBusName) is never taken for an outside player.
class MprisPlayer : public QObject, public Player, public PlayerDirectory
{
    Q_OBJECT

public:
    static constexpr int kCallTimeoutMs = 250;
    static constexpr std::chrono::milliseconds kQuietAfterTimeout{1000};
    static constexpr std::chrono::milliseconds kRefreshInterval{1000};
    static inline const QString kBusNamePrefix = QStringLiteral("org.mpris.MediaPlayer2.");
    static inline const QString kOwnBusName = QStringLiteral("org.mpris.MediaPlayer2.versanto");

    explicit MprisPlayer(QDBusConnection bus = QDBusConnection::sessionBus(),
                         QString preferred = qEnvironmentVariable("VERSANTO_PLAYER"),
                         QObject *parent = nullptr);

    // The player a lookup prefers; empty for none.
    void setPreferred(const QString &name) { m_preferred = name; }
    // The outside players on the bus now, by bus name: the part after kBusNamePrefix, shown by
    // the identity the player gives itself.
    std::vector<Listing> listPlayers() override;
    // A name, or empty for the one the program was started with (VERSANTO_PLAYER).
    void preferPlayer(std::u16string_view name) override;
    const QString &preferred() const { return m_preferred; }
    // The bus name of the player found last, whether or not it is still there.
    const QString &foundName() const { return m_found; }

    bool present() override;
    bool find() override;
    PlaybackState state() override;
    std::int64_t position() override;
    std::int64_t positionNow() override;
    std::int64_t length() override;
    std::u16string displayTitle() override;
    TrackInfo track() override;

    void play() override;
    void pause() override;
    void stop() override;
    void previous() override;
    void next() override;
    void back5s() override;
    void forward5s() override;

    bool canSeek() override;
    void seek(std::int64_t milliseconds) override;
    bool canSetSpeed() override;
    double speed() override;
    void setSpeed(double rate) override;

    // The title shown for a player: "Artist - Title" from its metadata (several artists joined
    // by ", "), the title or the artist alone when the other is missing, else its identity.
    static QString composeTitle(const QVariantMap &metadata, const QString &identity);

Q_SIGNALS:
    // A player came, went, or changed what it shows.
    void changed();

private Q_SLOTS:
    void onNameOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);
    void onPropertiesChanged(const QDBusMessage &message);
    void onSeeked(const QDBusMessage &message);

private:
    using Clock = std::chrono::steady_clock;

    struct Peer
    {
        QString owner; // the unique connection name behind the bus name
        QString identity;
        QString status;
        QVariantMap metadata;
        double rate = 1.0;
        double minimumRate = 1.0;
        double maximumRate = 1.0;
        bool canSeek = false;
        // The position read last (microseconds) and when.
        qlonglong positionUs = 0;
        Clock::time_point readAt{};
        bool positionPending = false;
        Clock::time_point quietUntil{};
    };

    static bool isOutsidePlayer(const QString &busName);
    void askForPlayers();
    void addPeer(const QString &busName, const QString &owner);
    void readAll(const QString &busName);
    void readPosition(const QString &busName);
    void applyProperties(Peer &peer, const QVariantMap &properties);
    // Folds the time played so far into the stored position, before the rate or state changes.
    void settlePosition(Peer &peer);
    Peer *peerByOwner(const QString &owner, QString *busName = nullptr);
    Peer *foundPeer();
    qlonglong extrapolatedUs(const Peer &peer) const;
    void call(const QString &method, const QVariantList &arguments = {});
    void refresh();

    QDBusConnection m_bus;
    QString m_preferred;
    QString m_startPreferred;
    std::map<QString, Peer> m_peers; // by bus name, so "the first" is the same every time
    QString m_found;
    QString m_foundOwner;
    QTimer m_refresh;
};

} // namespace versanto
