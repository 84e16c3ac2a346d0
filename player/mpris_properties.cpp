// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/mpris_properties.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QMetaProperty>

namespace versanto {
namespace {

// Reads the name an adaptor declares in its "D-Bus Interface" class info; an adaptor without one
// gets an empty string.
QString interfaceOf(const QObject *adaptor)
{
    const QMetaObject *meta = adaptor->metaObject();
    const int info = meta->indexOfClassInfo("D-Bus Interface");
    return info < 0 ? QString() : QString::fromUtf8(meta->classInfo(info).value());
}

// The D-Bus signature a value came with: QtDBus unpacks basic types into their own QVariant
// types and leaves containers and structures packed.
QByteArray signatureOf(const QVariant &value)
{
    // Example: an int32 arrives as a plain int and maps to "i" through QDBusMetaType; an a{sv}
    // stays packed and reports "a{sv}" itself.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qvariant_cast<QDBusArgument>(value).currentSignature().toUtf8();
    const char *signature = QDBusMetaType::typeToSignature(value.metaType());
    // A type unknown to QtDBus gives an empty signature.
    return signature ? QByteArray(signature) : QByteArray();
}

} // namespace

// Only the parent's direct adaptor children are searched, this one excluded so the Properties
// interface never answers for itself; the first match by name wins.
QObject *MprisPropertiesAdaptor::findInterface(const QString &interfaceName) const
{
    const auto adaptors =
        parent()->findChildren<QDBusAbstractAdaptor *>(QString(), Qt::FindDirectChildrenOnly);
    for (QDBusAbstractAdaptor *adaptor : adaptors) {
        if (adaptor != this && interfaceOf(adaptor) == interfaceName)
            return adaptor;
    }
    return nullptr;
}

QObject *MprisPropertiesAdaptor::findProperty(const QString &interfaceName,
                                              const QString &propertyName, int &index)
{
    const QByteArray name = propertyName.toUtf8();
    // An empty interface name asks every other adaptor in turn and takes the first that has the
    // property.
    if (interfaceName.isEmpty()) {
        const auto adaptors =
            parent()->findChildren<QDBusAbstractAdaptor *>(QString(), Qt::FindDirectChildrenOnly);
        for (QDBusAbstractAdaptor *adaptor : adaptors) {
            if (adaptor == this)
                continue;
            index = adaptor->metaObject()->indexOfProperty(name.constData());
            // Index -1 (not found) and the indexes of QObject's own properties, such as
            // objectName, fall below this bound, so only properties the adaptor declares count.
            if (index >= QObject::staticMetaObject.propertyCount())
                return adaptor;
        }
    } else if (QObject *adaptor = findInterface(interfaceName)) {
        index = adaptor->metaObject()->indexOfProperty(name.constData());
        if (index >= QObject::staticMetaObject.propertyCount())
            return adaptor;
    } else {
        // Each failure reports its error through m_context and returns nullptr, so Get and Set
        // need only check for null.
        m_context.sendErrorReply(QDBusError::UnknownInterface,
                       QStringLiteral("No interface %1 here.").arg(interfaceName));
        return nullptr;
    }
    m_context.sendErrorReply(QDBusError::UnknownProperty,
                   QStringLiteral("No property %1 here.").arg(propertyName));
    return nullptr;
}

QDBusVariant MprisPropertiesAdaptor::Get(const QString &interfaceName, const QString &propertyName)
{
    int index = -1;
    QObject *adaptor = findProperty(interfaceName, propertyName, index);
    if (!adaptor)
        return {};
    return QDBusVariant(adaptor->metaObject()->property(index).read(adaptor));
}

QVariantMap MprisPropertiesAdaptor::GetAll(const QString &interfaceName)
{
    QVariantMap all;
    QObject *adaptor = findInterface(interfaceName);
    if (!adaptor) {
        m_context.sendErrorReply(QDBusError::UnknownInterface,
                       QStringLiteral("No interface %1 here.").arg(interfaceName));
        return all;
    }
    const QMetaObject *meta = adaptor->metaObject();
    // Starts past QObject's own properties as findProperty does; a property whose type has no
    // D-Bus signature is left out rather than failing the whole reply.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isReadable() && QDBusMetaType::typeToSignature(property.metaType()))
            all.insert(QString::fromUtf8(property.name()), property.read(adaptor));
    }
    return all;
}

void MprisPropertiesAdaptor::Set(const QString &interfaceName, const QString &propertyName,
                                 const QDBusVariant &value)
{
    int index = -1;
    QObject *adaptor = findProperty(interfaceName, propertyName, index);
    if (!adaptor)
        return;
    const QMetaProperty property = adaptor->metaObject()->property(index);
    // Writability is checked before the type, so a wrongly typed value for a read-only property
    // reports PropertyReadOnly.
    if (!property.isWritable()) {
        m_context.sendErrorReply(QDBusError::PropertyReadOnly,
                       QStringLiteral("%1 is read-only.").arg(propertyName));
        return;
    }
    // Example: a double property wants "d"; a client sending an int32 "i" is refused with
    // InvalidArgs rather than converted.
    const QByteArray wanted = QDBusMetaType::typeToSignature(property.metaType());
    QVariant given = value.variant();
    if (signatureOf(given) != wanted) {
        m_context.sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("%1 takes a value of D-Bus type \"%2\".")
                           .arg(propertyName, QString::fromLatin1(wanted)));
        return;
    }
    // Containers and structures arrive packed and are demarshalled into a value of the property's
    // own type before the write; basic types are written as they came.
    if (given.metaType() == QMetaType::fromType<QDBusArgument>()) {
        QVariant unpacked{property.metaType()};
        if (!QDBusMetaType::demarshall(qvariant_cast<QDBusArgument>(given), property.metaType(),
                                       unpacked.data())) {
            m_context.sendErrorReply(QDBusError::InvalidArgs,
                           QStringLiteral("%1 could not be read.").arg(propertyName));
            return;
        }
        given = unpacked;
    }
    property.write(adaptor, given);
}

} // namespace versanto
