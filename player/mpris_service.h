// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace versanto {

class BuiltInPlayer;

// Publishes the built-in player on the session bus as org.mpris.MediaPlayer2.versanto while it
// holds a song, so that media keys, the desktop's media controls and playerctl drive it. The
// D-Bus call under way is known here, not in the adaptors: QtDBus gives it to their parent.
class MprisService : public QObject, public QDBusContext
{
    Q_OBJECT

public:
    static inline const QString kBusName = QStringLiteral("org.mpris.MediaPlayer2.versanto");

    explicit MprisService(BuiltInPlayer &player,
                          QDBusConnection bus = QDBusConnection::sessionBus(),
                          QObject *parent = nullptr);
    ~MprisService() override;

    bool published() const { return m_published; }
    BuiltInPlayer &player() { return m_player; }
    QDBusConnection &bus() { return m_bus; }

private:
    void follow();
    void announce(const QStringList &names);

    BuiltInPlayer &m_player;
    QDBusConnection m_bus;
    bool m_published = false;
};

// org.mpris.MediaPlayer2: who the player is; it cannot be raised or quit from outside.
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(bool CanQuit READ no)
    Q_PROPERTY(bool CanRaise READ no)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)

public:
    explicit MprisRootAdaptor(QObject *service) : QDBusAbstractAdaptor(service) {}
    QString identity() const { return QStringLiteral("Versanto"); }
    QString desktopEntry() const { return QStringLiteral("versanto"); }
    bool no() const { return false; }
    QStringList none() const { return {}; }

public Q_SLOTS:
    void Raise() {}
    void Quit() {}
};

// org.mpris.MediaPlayer2.Player over the built-in player.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ minimumRate)
    Q_PROPERTY(double MaximumRate READ maximumRate)
    Q_PROPERTY(double Volume READ volume)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ yes)
    Q_PROPERTY(bool CanControl READ yes)
    Q_PROPERTY(bool CanGoPrevious READ yes)
    Q_PROPERTY(bool CanGoNext READ no)

public:
    explicit MprisPlayerAdaptor(MprisService *service);

    QString playbackStatus() const;
    qlonglong position() const;
    QVariantMap metadata() const;
    double rate() const;
    void setRate(double rate);
    double minimumRate() const;
    double maximumRate() const;
    double volume() const { return 1.0; }
    bool canSeek() const;
    bool yes() const { return true; }
    bool no() const { return false; }

    // The one track's id.
    static QDBusObjectPath trackId();

public Q_SLOTS:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next() {}
    void Previous();
    void Seek(qlonglong offsetUs);
    void SetPosition(const QDBusObjectPath &track, qlonglong positionUs);
    // The player opens nothing from outside (SupportedUriSchemes is empty), and says so.
    void OpenUri(const QString &uri);

Q_SIGNALS:
    void Seeked(qlonglong positionUs);

private:
    MprisService &m_service;
    BuiltInPlayer &m_player;
};

} // namespace versanto
