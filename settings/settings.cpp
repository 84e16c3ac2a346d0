// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#ifdef _WIN32
#include "settings/registry_value_type.h"

#include <windows.h>
#endif

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace versanto {

namespace {

using namespace Qt::StringLiterals;

constexpr int kLanguageCount = 144;

enum class Kind
{
    Integer,
    Text
};

// Whether the registry holds the value in the one form its kind is read from. QSettings hides
// the registry type: it hands a REG_BINARY back as a text and copies a REG_DWORD of any length
// into an int, so the type and size are asked of the registry itself. A file has no types.
bool storedAsItsKind([[maybe_unused]] const QSettings &store, [[maybe_unused]] const QString &name,
                     [[maybe_unused]] Kind kind)
{
#ifdef _WIN32
    if (store.format() != QSettings::NativeFormat)
        return true;
    const auto stored = registryValueType(store.fileName(), name);
    if (!stored)
        return false;
    if (kind == Kind::Integer)
        return stored->type == REG_DWORD && stored->size == sizeof(DWORD);
    return stored->type == REG_SZ || stored->type == REG_EXPAND_SZ;
#else
    return true;
#endif
}

std::int32_t readInteger(const QSettings &store, const QString &name, std::int32_t fallback)
{
    if (!storedAsItsKind(store, name, Kind::Integer))
        return fallback;
    const QVariant value = store.value(name);
    if (value.typeId() == QMetaType::Int)
        return value.toInt();
    // A file holds every value as text: a whole number in the 32-bit range is an integer.
    // The registry's texts never are, even when they hold digits.
    if (value.typeId() == QMetaType::QString && store.format() != QSettings::NativeFormat) {
        bool ok = false;
        const int number = value.toString().toInt(&ok, 10);
        if (ok)
            return number;
    }
    return fallback;
}

bool readBool(const QSettings &store, const QString &name, bool fallback)
{
    // Any non-zero integer is true; "true" and "false" are texts like any other.
    return readInteger(store, name, fallback ? 1 : 0) != 0;
}

std::u16string readText(const QSettings &store, const QString &name, std::u16string_view fallback)
{
    if (!storedAsItsKind(store, name, Kind::Text))
        return std::u16string(fallback);
    const QVariant value = store.value(name);
    // A list ("a, b" unquoted in a file, REG_MULTI_SZ) or any other type is not a text.
    if (value.typeId() != QMetaType::QString)
        return std::u16string(fallback);
    return value.toString().toStdU16String();
}

// QSettings writes a byte array as "@ByteArray(...)" in a file and, since it holds NULs, as
// REG_BINARY in the registry; it gives both back as a byte array. Anything else is none.
QByteArray readBytes(const QSettings &store, const QString &name)
{
    const QVariant value = store.value(name);
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

// A registry text ends at its first NUL, and QSettings writes one holding a NUL as REG_BINARY.
QString storedText(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text.substr(0, text.find(u'\0'))));
}

QString absoluteFile(std::u16string_view file)
{
    const QString name = storedText(file);
    // In the system's own form: Qt's absolute paths have forward slashes also on Windows.
    return name.isEmpty() ? name : QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
}

QString damagedCopy(const QString &file)
{
    return file + u".damaged"_s;
}

std::optional<std::u16string> writeAll(QSettings &store, const Settings &s)
{
    // A file holds our values alone: whatever a damaged file left that QSettings could parse
    // goes. The registry key is not emptied first, so a failed write loses no more than the
    // values after it.
    if (store.format() == QSettings::IniFormat)
        store.clear();
    // The geometry replaces the four bounds of earlier versions; the registry still holds
    // them after the first store of this one.
    for (const QString &old : {u"Left"_s, u"Top"_s, u"Width"_s, u"Height"_s})
        store.remove(old);
    if (!s.windowGeometry.isEmpty())
        store.setValue(u"WindowGeometry"_s, s.windowGeometry);
    // Truth values go as integers: QSettings would write a bool as the text "true".
    store.setValue(u"ViewPanel"_s, s.viewPanel ? 1 : 0);
    store.setValue(u"ViewStatus"_s, s.viewStatus ? 1 : 0);
    store.setValue(u"FollowPlayback"_s, s.followPlayback ? 1 : 0);
    store.setValue(u"WordTiming"_s, s.wordTiming ? 1 : 0);
    store.setValue(u"ViewWaveform"_s, s.viewWaveform ? 1 : 0);
    store.setValue(u"DefaultArtist"_s, storedText(s.defaults.artist));
    store.setValue(u"DefaultAlbum"_s, storedText(s.defaults.album));
    store.setValue(u"DefaultEditor"_s, storedText(s.defaults.editor));
    store.setValue(u"DefaultLanguage"_s, s.defaults.language);
    store.setValue(u"FillFromLastSong"_s, s.fillFromLastSong ? 1 : 0);
    store.setValue(u"FontName"_s, storedText(s.font.family));
    store.setValue(u"FontSize"_s, s.font.pointSize);
    store.setValue(u"FontBold"_s, s.font.bold ? 1 : 0);
    store.setValue(u"FontItalic"_s, s.font.italic ? 1 : 0);
    store.setValue(u"FontUnderline"_s, s.font.underline ? 1 : 0);
    // Relative to nothing the next run knows: a name given on the command line is relative to
    // the folder the program was started from.
    store.setValue(u"LastFile"_s, absoluteFile(s.lastFile));
    store.setValue(u"Player"_s, storedText(s.player));
    store.setValue(u"LrclibServer"_s, storedText(s.lrclibServer));
    store.setValue(u"Language"_s, storedText(s.language));
    store.setValue(u"Version"_s, kSettingsVersion);
    store.sync();
    if (store.status() != QSettings::NoError)
        return QCoreApplication::translate("Settings", "Cannot write the settings to %1.")
            .arg(QDir::toNativeSeparators(store.fileName()))
            .toStdU16String();
    if (store.format() != QSettings::NativeFormat)
        QFile::setPermissions(store.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return std::nullopt;
}

Settings readValues(const QSettings &store)
{
    Settings s;
    s.left = readInteger(store, u"Left"_s, s.left);
    s.top = readInteger(store, u"Top"_s, s.top);
    s.width = readInteger(store, u"Width"_s, s.width);
    s.height = readInteger(store, u"Height"_s, s.height);
    s.windowGeometry = readBytes(store, u"WindowGeometry"_s);
    s.viewPanel = readBool(store, u"ViewPanel"_s, s.viewPanel);
    s.viewStatus = readBool(store, u"ViewStatus"_s, s.viewStatus);
    s.followPlayback = readBool(store, u"FollowPlayback"_s, s.followPlayback);
    s.wordTiming = readBool(store, u"WordTiming"_s, s.wordTiming);
    s.viewWaveform = readBool(store, u"ViewWaveform"_s, s.viewWaveform);
    s.defaults.artist = readText(store, u"DefaultArtist"_s, s.defaults.artist);
    s.defaults.album = readText(store, u"DefaultAlbum"_s, s.defaults.album);
    s.defaults.editor = readText(store, u"DefaultEditor"_s, s.defaults.editor);
    s.defaults.language = readInteger(store, u"DefaultLanguage"_s, s.defaults.language);
    // Out of range falls to "(Unknown)", not to the English default.
    if (s.defaults.language < 0 || s.defaults.language >= kLanguageCount)
        s.defaults.language = 0;
    s.fillFromLastSong = readBool(store, u"FillFromLastSong"_s, s.fillFromLastSong);
    s.font.family = readText(store, u"FontName"_s, s.font.family);
    s.font.pointSize = readInteger(store, u"FontSize"_s, s.font.pointSize);
    s.font.bold = readBool(store, u"FontBold"_s, s.font.bold);
    s.font.italic = readBool(store, u"FontItalic"_s, s.font.italic);
    s.font.underline = readBool(store, u"FontUnderline"_s, s.font.underline);
    s.lastFile = readText(store, u"LastFile"_s, s.lastFile);
    s.player = readText(store, u"Player"_s, s.player);
    s.lrclibServer = readText(store, u"LrclibServer"_s, s.lrclibServer);
    s.language = readText(store, u"Language"_s, s.language);
    return s;
}

} // namespace

bool operator==(const Settings &a, const Settings &b)
{
    const DocumentDefaults &x = a.defaults;
    const DocumentDefaults &y = b.defaults;
    return a.windowGeometry == b.windowGeometry && a.left == b.left && a.top == b.top &&
           a.width == b.width && a.height == b.height &&
           a.viewPanel == b.viewPanel && a.viewStatus == b.viewStatus &&
           a.followPlayback == b.followPlayback && a.wordTiming == b.wordTiming &&
           a.viewWaveform == b.viewWaveform && x.artist == y.artist && x.album == y.album &&
           x.editor == y.editor && x.language == y.language &&
           a.fillFromLastSong == b.fillFromLastSong && a.font == b.font &&
           a.lastFile == b.lastFile && a.player == b.player && a.lrclibServer == b.lrclibServer &&
           a.language == b.language;
}

std::unique_ptr<QSettings> openUserSettings()
{
#ifdef _WIN32
    auto store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             u"Morvale"_s, u"Versanto"_s);
    store->setFallbacksEnabled(false);
    return store;
#else
    // The place QSettings itself takes for organisation and application "Versanto", but found
    // at every call: QSettings looks the config folder up once per process.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(folder + u"/Versanto/Versanto.ini"_s, QSettings::IniFormat);
#endif
}

Settings loadSettings(QSettings &store)
{
    Settings s = readValues(store);
    // A file that is cut off or garbled may have lost any value: none of it is trusted. QSettings
    // parses a file as its values are asked for, so its state tells only after the reads. A copy
    // is kept for the user (a hand edit gone wrong is not lost); the next store writes a good
    // file.
    if (store.status() != QSettings::NoError) {
        if (store.status() == QSettings::FormatError) {
            QFile::remove(damagedCopy(store.fileName()));
            QFile::copy(store.fileName(), damagedCopy(store.fileName()));
        }
        return Settings{};
    }
    return s;
}

std::optional<std::u16string> storeSettings(QSettings &store, const Settings &s)
{
    if (store.status() == QSettings::NoError)
        return writeAll(store, s);
    // QSettings keeps a read error for the object's life, and it would hide whether the new
    // file was written: the file is set aside and a fresh object writes a good one.
    const QString file = store.fileName();
    const QString damaged = damagedCopy(file);
    QFile::remove(damaged);
    if (QFileInfo(file).isFile() && !QFile::rename(file, damaged))
        return QCoreApplication::translate("Settings",
                                           "Cannot set the damaged settings file %1 aside.")
            .arg(QDir::toNativeSeparators(file))
            .toStdU16String();
    QSettings fresh(file, store.format());
    return writeAll(fresh, s);
}

} // namespace versanto
