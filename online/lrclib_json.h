// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "online/lrclib_client.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace versanto {

// Reading the server's JSON. Each reader checks every field it takes for its type and answers
// nothing when one is wrong or the text is no JSON; a field the server may leave out (album,
// duration, lyrics) may also be null or missing.
std::optional<LrclibRecord> recordFromJson(const QByteArray &json);
std::optional<std::vector<LrclibRecord>> recordsFromJson(const QByteArray &json);
std::optional<LrclibChallenge> challengeFromJson(const QByteArray &json);

// The name and message of an error answer ({"code":404,"name":"TrackNotFound",
// "message":"..."}); empty texts for what the body does not hold.
struct ServerErrorText
{
    QString name;
    QString message;
};
ServerErrorText serverErrorFromJson(const QByteArray &json);

// The body of POST /api/publish.
QByteArray publishBody(const PublishLyrics &lyrics);

} // namespace versanto
