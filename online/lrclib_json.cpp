// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/lrclib_json.h"

#include "online/proof_of_work.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace versanto {
namespace {

// Copies the UTF-16 code units as they are, surrogates included, with no conversion.
std::u16string toU16(const QString &text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

QString toQString(const std::u16string &text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A missing key reads as undefined. Both undefined and null mean the field is not there.
bool isAbsent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// A field that must be text.
bool readText(const QJsonObject &object, QLatin1StringView key, std::u16string &out)
{
    // Null, missing or a number all fail; an empty string is accepted.
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return false;
    out = toU16(value.toString());
    return true;
}

// A field that may be text, null or missing.
bool readOptionalText(const QJsonObject &object, QLatin1StringView key,
                      std::optional<std::u16string> &out)
{
    // When the field is absent, `out` is left as it was, which is nullopt for a fresh record.
    const QJsonValue value = object.value(key);
    if (isAbsent(value))
        return true;
    if (!value.isString())
        return false;
    out = toU16(value.toString());
    return true;
}

std::optional<LrclibRecord> recordFromValue(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    LrclibRecord record;

    const QJsonValue id = object.value(QLatin1StringView("id"));
    // The id must be a JSON number with no fraction: 42 passes, while 42.5 or "42" rejects the
    // record.
    if (!id.isDouble() || id.toDouble() != std::floor(id.toDouble()))
        return std::nullopt;
    record.id = id.toInteger();
    if (!readText(object, QLatin1StringView("trackName"), record.trackName) ||
        !readText(object, QLatin1StringView("artistName"), record.artistName))
        return std::nullopt;
    std::optional<std::u16string> album;
    if (!readOptionalText(object, QLatin1StringView("albumName"), album))
        return std::nullopt;
    // A null or missing album becomes empty text.
    record.albumName = album.value_or(std::u16string());

    const QJsonValue duration = object.value(QLatin1StringView("duration"));
    if (!isAbsent(duration)) {
        // NaN and infinities are refused before the value is stored.
        if (!duration.isDouble() || !std::isfinite(duration.toDouble()))
            return std::nullopt;
        // The fraction is kept, for example 215.4.
        record.durationSeconds = duration.toDouble();
    }
    const QJsonValue instrumental = object.value(QLatin1StringView("instrumental"));
    if (!isAbsent(instrumental)) {
        if (!instrumental.isBool())
            return std::nullopt;
        // When the field is absent, the record's default stays.
        record.instrumental = instrumental.toBool();
    }
    if (!readOptionalText(object, QLatin1StringView("plainLyrics"), record.plainLyrics) ||
        !readOptionalText(object, QLatin1StringView("syncedLyrics"), record.syncedLyrics))
        return std::nullopt;
    return record;
}

std::optional<QJsonDocument> parse(const QByteArray &json)
{
    // Any parse error, trailing text included, gives nothing.
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document;
}

} // namespace

std::optional<LrclibRecord> recordFromJson(const QByteArray &json)
{
    const std::optional<QJsonDocument> document = parse(json);
    // The top level must be an object; an array is refused.
    if (!document || !document->isObject())
        return std::nullopt;
    return recordFromValue(document->object());
}

std::optional<std::vector<LrclibRecord>> recordsFromJson(const QByteArray &json)
{
    const std::optional<QJsonDocument> document = parse(json);
    if (!document || !document->isArray())
        return std::nullopt;
    std::vector<LrclibRecord> records;
    // One bad entry rejects the whole list. An empty array gives an empty list.
    for (const QJsonValue &value : document->array()) {
        std::optional<LrclibRecord> record = recordFromValue(value);
        if (!record)
            return std::nullopt;
        records.push_back(std::move(*record));
    }
    return records;
}

std::optional<LrclibChallenge> challengeFromJson(const QByteArray &json)
{
    const std::optional<QJsonDocument> document = parse(json);
    if (!document || !document->isObject())
        return std::nullopt;
    const QJsonValue prefix = document->object().value(QLatin1StringView("prefix"));
    const QJsonValue target = document->object().value(QLatin1StringView("target"));
    // An empty prefix is refused. The form of the target is left to targetFromHex.
    if (!prefix.isString() || !target.isString() || prefix.toString().isEmpty())
        return std::nullopt;
    std::optional<QByteArray> targetNumber = targetFromHex(target.toString());
    if (!targetNumber)
        return std::nullopt;
    // The prefix goes on as UTF-8 bytes.
    return LrclibChallenge{prefix.toString().toUtf8(), std::move(*targetNumber)};
}

ServerErrorText serverErrorFromJson(const QByteArray &json)
{
    const std::optional<QJsonDocument> document = parse(json);
    // A body that is not an object gives both texts empty.
    if (!document || !document->isObject())
        return {};
    const QJsonObject object = document->object();
    const QJsonValue name = object.value(QLatin1StringView("name"));
    const QJsonValue message = object.value(QLatin1StringView("message"));
    return {name.isString() ? name.toString() : QString(),
            message.isString() ? message.toString() : QString()};
}

QByteArray publishBody(const PublishLyrics &lyrics)
{
    // Every field is always sent, and an unknown album goes as an empty string, not null.
    const QJsonObject object{
        {QLatin1StringView("trackName"), toQString(lyrics.title)},
        {QLatin1StringView("artistName"), toQString(lyrics.artist)},
        {QLatin1StringView("albumName"), toQString(lyrics.album)},
        {QLatin1StringView("duration"), lyrics.durationSeconds},
        {QLatin1StringView("plainLyrics"), toQString(lyrics.plainLyrics)},
        {QLatin1StringView("syncedLyrics"), toQString(lyrics.syncedLyrics)},
    };
    // Compact: no whitespace between tokens.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace versanto
