// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusContext>
#include <QDBusVariant>
#include <QString>
#include <QVariantMap>

namespace versanto {

// org.freedesktop.DBus.Properties for the adaptors beside it on the same object, in place of
// QtDBus's own, which converts a value of the wrong type where it can (a text "2" becomes a rate
// of 2) and answers "Internal error" where it cannot. Here a value must come with the
// property's own D-Bus type, or the call fails with org.freedesktop.DBus.Error.InvalidArgs.
// QtDBus hands a call on this interface to an adaptor that declares it before its own filters.
class MprisPropertiesAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.DBus.Properties")
    // Nothing of its own in the introspection data: QtDBus always describes this interface.
    Q_CLASSINFO("D-Bus Introspection", "")

public:
    // `context` is the service's: QtDBus sets the call under way on the adaptors' parent.
    MprisPropertiesAdaptor(QObject *service, QDBusContext &context)
        : QDBusAbstractAdaptor(service), m_context(context)
    {
    }

public Q_SLOTS:
    QDBusVariant Get(const QString &interfaceName, const QString &propertyName);
    QVariantMap GetAll(const QString &interfaceName);
    void Set(const QString &interfaceName, const QString &propertyName, const QDBusVariant &value);

private:
    // The adaptor of `interfaceName` (any holding `propertyName` when the name is empty), with
    // the property's index; answers the error itself and gives nullptr when there is none.
    QObject *findProperty(const QString &interfaceName, const QString &propertyName, int &index);
    QObject *findInterface(const QString &interfaceName) const;

    QDBusContext &m_context;
};

} // namespace versanto
