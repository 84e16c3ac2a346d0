#pragma once

#include "player/window_system.h"

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <map>
#include <optional>

class QDBusMessage;

namespace versanto {

// The window-system layer over MPRIS media players on the D-Bus session bus. A lookup of the
// player class picks a player that is playing, else the first by bus name; a preferred player
// (the part of its bus name after "org.mpris.MediaPlayer2.") wins when it is there. A handle
// stands for one bus name with the owner it had when found, so a player that quits and starts
// again gets a new handle, as a new window would. The messages of the player's table map to
// MPRIS: version (live while the owner stays), Position, Metadata mpris:length, and the
// transport methods. Every call waits at most kCallTimeoutMs; a player that does not answer
// in time answers 0, and is left alone for a while so that a hung player cannot freeze the
// editor tick after tick.
class MprisWindowSystem : public WindowSystem
{
public:
    static constexpr int kCallTimeoutMs = 250;
    static constexpr std::chrono::milliseconds kQuietAfterTimeout{1000};
    // The version reply of a player that is still there: above the readiness threshold.
    static constexpr std::int32_t kLiveVersion = 0x5666;

    explicit MprisWindowSystem(QDBusConnection bus = QDBusConnection::sessionBus(),
                               QString preferredPlayer = qEnvironmentVariable("VERSANTO_PLAYER"));

    WindowHandle findWindow(std::string_view className) override;
    std::int32_t sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) override;
    std::u16string windowText(WindowHandle window) override;

    // The title shown for a player: "Artist - Title" from its metadata (several artists joined
    // by ", "), the title or the artist alone when the other is missing, else its identity.
    static QString composeTitle(const QVariantMap &metadata, const QString &identity);

private:
    struct Player
    {
        QString busName;
        QString owner; // the unique connection name that owned busName when it was found
    };

    std::optional<QDBusMessage> call(const QString &service, const QString &path,
                                     const QString &interface, const QString &method,
                                     const QVariantList &arguments = {});
    std::optional<QVariant> property(const QString &owner, const QString &interface,
                                     const QString &name);
    QString nameOwner(const QString &busName);
    QStringList playerNames();
    bool isPlaying(const QString &owner);
    WindowHandle handleFor(const QString &busName, const QString &owner);
    // The player behind a handle while its bus name keeps the same owner.
    std::optional<Player> livePlayer(WindowHandle window);

    std::int32_t position(const Player &player);
    std::int32_t trackLength(const Player &player);
    void command(const Player &player, int number);
    QVariantMap metadata(const Player &player);

    QDBusConnection m_bus;
    QString m_preferred;
    std::map<WindowHandle, Player> m_players;
    WindowHandle m_lastHandle = 0;
    std::map<QString, std::chrono::steady_clock::time_point> m_quietUntil;
};

} // namespace versanto
