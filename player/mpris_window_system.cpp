/*
 * Makes MPRIS media players on the session bus answer the window-and-message calls of the
 * WindowSystem layer. A lookup asks the bus for player names and their owners and keeps a handle
 * per name and owner pair. Each later message or title request first checks, through livePlayer,
 * that the name still has that owner, then turns into a property Get or a Player method call.
 * Every bus call goes through call(), which blocks for at most kCallTimeoutMs and skips a service
 * for kQuietAfterTimeout after it times out.
 */
#include "player/mpris_window_system.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace versanto {

namespace {

const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kMprisPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString kMprisPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Five seconds in microseconds, the unit of the MPRIS Seek offset; command() sends it as is or
// negated.
constexpr qlonglong kSeekStepMicroseconds = 5'000'000;

// Saturates instead of wrapping, so 3,000,000,000 becomes 2,147,483,647 and a huge negative value
// becomes the int32 minimum.
std::int32_t clampToInt32(qlonglong value)
{
    return static_cast<std::int32_t>(std::clamp<qlonglong>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The error types QtDBus may report for a reply that did not come in time; only these start a
// quiet period in call().
bool isTimeout(const QDBusError &error)
{
    return error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout ||
           error.type() == QDBusError::TimedOut;
}

// A property value comes wrapped in a variant; a dictionary inside it stays marshalled.
QVariantMap toMap(const QVariant &value)
{
    // A dictionary inside the variant arrives as a QDBusArgument and needs qdbus_cast; anything
    // else is converted directly.
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

// xesam:artist is a list of strings by the book; some players send one string.
QString artistOf(const QVariant &value)
{
    // Handles a marshalled list, a plain QStringList or a single value, so {"A", "", "B"} and "A"
    // give "A, B" and "A".
    QStringList artists;
    if (value.canConvert<QDBusArgument>())
        artists = qdbus_cast<QStringList>(value.value<QDBusArgument>());
    else if (value.metaType().id() == QMetaType::QStringList)
        artists = value.toStringList();
    else
        artists = QStringList{value.toString()};
    // Drops empty entries so that no stray ", " separators appear in the joined text.
    artists.removeAll(QString());
    return artists.join(QStringLiteral(", "));
}

} // namespace

// An empty preferredPlayer means no preference; playerNames() then lists every player.
MprisWindowSystem::MprisWindowSystem(QDBusConnection bus, QString preferredPlayer)
    : m_bus(std::move(bus)), m_preferred(std::move(preferredPlayer))
{
}

// Returns the reply only for a real method reply; error replies, timeouts and services still in
// their quiet period all give nullopt.
std::optional<QDBusMessage> MprisWindowSystem::call(const QString &service, const QString &path,
                                                    const QString &interface, const QString &method,
                                                    const QVariantList &arguments)
{
    const auto now = std::chrono::steady_clock::now();
    // An expired quiet entry is erased, so the next call is attempted again and the map does not
    // keep stale services.
    if (const auto quiet = m_quietUntil.find(service); quiet != m_quietUntil.end()) {
        if (now < quiet->second)
            return std::nullopt;
        m_quietUntil.erase(quiet);
    }
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // Blocks this thread for at most kCallTimeoutMs, which bounds how long any single query can
    // stall the caller.
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return reply;
    // Without the pause every query of every poll tick would wait the full timeout again.
    if (isTimeout(QDBusError(reply)))
        m_quietUntil[service] = std::chrono::steady_clock::now() + kQuietAfterTimeout;
    return std::nullopt;
}

// Properties.Get answers with one variant wrapped in a QDBusVariant; this unwraps it to the bare
// value, which may still hold a marshalled dictionary.
std::optional<QVariant> MprisWindowSystem::property(const QString &owner, const QString &interface,
                                                    const QString &name)
{
    const auto reply =
        call(owner, kMprisPath, kPropertiesInterface, QStringLiteral("Get"), {interface, name});
    if (!reply || reply->arguments().isEmpty())
        return std::nullopt;
    return reply->arguments().constFirst().value<QDBusVariant>().variant();
}

// Gives the unique connection name now owning busName, or empty when the call fails, including
// when nobody owns the name.
QString MprisWindowSystem::nameOwner(const QString &busName)
{
    const auto reply =
        call(kBusService, kBusPath, kBusService, QStringLiteral("GetNameOwner"), {busName});
    if (!reply || reply->arguments().isEmpty())
        return {};
    return reply->arguments().constFirst().toString();
}

QStringList MprisWindowSystem::playerNames()
{
    // ListNames returns every name on the bus, most of them unrelated to media players.
    const auto reply = call(kBusService, kBusPath, kBusService, QStringLiteral("ListNames"));
    if (!reply || reply->arguments().isEmpty())
        return {};
    QStringList names;
    for (const QString &name : reply->arguments().constFirst().toStringList()) {
        // The bare prefix "org.mpris.MediaPlayer2." with nothing after it is not a player name and
        // is skipped.
        if (name.startsWith(kMprisPrefix) && name.size() > kMprisPrefix.size())
            names.append(name);
    }
    // The bus lists names in no particular order; sorting makes "the first" the same each time.
    names.sort();
    // With a preferred player of "vlc" present, only "org.mpris.MediaPlayer2.vlc" is returned;
    // when it is absent, all players are returned as a fallback.
    if (!m_preferred.isEmpty() && names.contains(kMprisPrefix + m_preferred))
        return {kMprisPrefix + m_preferred};
    return names;
}

// False both for any other status and when the property cannot be read.
bool MprisWindowSystem::isPlaying(const QString &owner)
{
    const auto status = property(owner, kPlayerInterface, QStringLiteral("PlaybackStatus"));
    return status && status->toString() == QStringLiteral("Playing");
}

// Only the player class is looked up; any other class gives 0, the handle meaning none. The first
// playing player wins at once, otherwise the first by sorted bus name.
WindowHandle MprisWindowSystem::findWindow(std::string_view className)
{
    if (className != winamp::kWindowClass)
        return 0;
    std::optional<Player> first;
    for (const QString &name : playerNames()) {
        const QString owner = nameOwner(name);
        if (owner.isEmpty())
            continue; // gone between the listing and now
        if (isPlaying(owner))
            return handleFor(name, owner);
        if (!first)
            first = Player{name, owner};
    }
    return first ? handleFor(first->busName, first->owner) : 0;
}

// A handle is reused only for the same name and owner; the same name under a new owner drops its
// old entry and gets a fresh handle.
WindowHandle MprisWindowSystem::handleFor(const QString &busName, const QString &owner)
{
    for (auto it = m_players.begin(); it != m_players.end();) {
        if (it->second.busName != busName) {
            ++it;
        } else if (it->second.owner == owner) {
            return it->first;
        } else {
            // The name has a new owner, so the old handle can never be live again.
            it = m_players.erase(it);
        }
    }
    // m_lastHandle starts at 0 and is incremented first, so handles begin at 1 and never collide
    // with the 0 that means no window.
    const WindowHandle handle = ++m_lastHandle;
    m_players.emplace(handle, Player{busName, owner});
    return handle;
}

// Costs one GetNameOwner call per use, so each message checks again that the player has not quit
// or restarted under the same name.
std::optional<MprisWindowSystem::Player> MprisWindowSystem::livePlayer(WindowHandle window)
{
    const auto it = m_players.find(window);
    if (it == m_players.end())
        return std::nullopt;
    if (nameOwner(it->second.busName) != it->second.owner)
        return std::nullopt;
    return it->second;
}

// Anything not recognised, or sent to a handle whose player is gone, answers 0, as a missing
// player does.
std::int32_t MprisWindowSystem::sendMessage(WindowHandle window, std::uint32_t message,
                                            std::uintptr_t wParam, std::intptr_t lParam)
{
    const auto player = livePlayer(window);
    if (!player)
        return 0;
    if (message == winamp::kWmCommand) {
        command(*player, static_cast<int>(wParam));
        return 0;
    }
    if (message != winamp::kWmUser)
        return 0;
    // The live version is only reached after livePlayer succeeded, so it signals that the player
    // is still there.
    if (lParam == winamp::kQueryVersion)
        return kLiveVersion;
    if (lParam == winamp::kQueryOutputTime && wParam == winamp::kOutputTimePosition)
        return position(*player);
    if (lParam == winamp::kQueryOutputTime && wParam == winamp::kOutputTimeLength)
        return trackLength(*player);
    return 0;
}

std::int32_t MprisWindowSystem::position(const Player &player)
{
    const auto value = property(player.owner, kPlayerInterface, QStringLiteral("Position"));
    // MPRIS positions are microseconds; this returns milliseconds, so 12,345,678 gives 12,345.
    return value ? clampToInt32(value->toLongLong() / 1000) : 0;
}

QVariantMap MprisWindowSystem::metadata(const Player &player)
{
    const auto value = property(player.owner, kPlayerInterface, QStringLiteral("Metadata"));
    return value ? toMap(*value) : QVariantMap();
}

// Answers in whole seconds, not milliseconds, so 180,500,000 microseconds gives 180; 0 when the
// player reports no length.
std::int32_t MprisWindowSystem::trackLength(const Player &player)
{
    const QVariant length = metadata(player).value(QStringLiteral("mpris:length"));
    return length.isValid() ? clampToInt32(length.toLongLong() / 1'000'000) : 0;
}

// The pause number maps to PlayPause, so it toggles. Unknown numbers send nothing, and the reply
// of the call is not looked at.
void MprisWindowSystem::command(const Player &player, int number)
{
    QString method;
    QVariantList arguments;
    switch (number) {
    case winamp::kPrevious:
        method = QStringLiteral("Previous");
        break;
    case winamp::kPlay:
        method = QStringLiteral("Play");
        break;
    case winamp::kPause:
        method = QStringLiteral("PlayPause");
        break;
    case winamp::kStop:
        method = QStringLiteral("Stop");
        break;
    case winamp::kNext:
        method = QStringLiteral("Next");
        break;
    case winamp::kForward5s:
        method = QStringLiteral("Seek");
        arguments = {QVariant::fromValue(kSeekStepMicroseconds)};
        break;
    case winamp::kBack5s:
        method = QStringLiteral("Seek");
        arguments = {QVariant::fromValue(-kSeekStepMicroseconds)};
        break;
    default:
        return;
    }
    call(player.owner, kMprisPath, kPlayerInterface, method, arguments);
}

std::u16string MprisWindowSystem::windowText(WindowHandle window)
{
    const auto player = livePlayer(window);
    if (!player)
        return {};
    const QVariantMap data = metadata(*player);
    // Passes an empty identity so that the Identity property is fetched only when the metadata
    // yields no text.
    QString title = composeTitle(data, QString());
    if (title.isEmpty()) {
        const auto identity = property(player->owner, kRootInterface, QStringLiteral("Identity"));
        title = identity ? identity->toString() : QString();
    }
    return title.toStdU16String();
}

// For example, artists ["A", "B"] and title "T" give "A, B - T"; a title alone gives "T"; empty
// metadata gives identity.
QString MprisWindowSystem::composeTitle(const QVariantMap &metadata, const QString &identity)
{
    const QString artist = artistOf(metadata.value(QStringLiteral("xesam:artist")));
    const QString title = metadata.value(QStringLiteral("xesam:title")).toString();
    if (!artist.isEmpty() && !title.isEmpty())
        return artist + QStringLiteral(" - ") + title;
    if (!title.isEmpty())
        return title;
    if (!artist.isEmpty())
        return artist;
    return identity;
}

} // namespace versanto
