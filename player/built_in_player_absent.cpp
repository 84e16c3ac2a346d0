// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in player of a build without Qt Multimedia (the Windows Qt built from Debian's
// source has none): it holds no song, so the outside player is the only one, and a song the
// user opens is refused with the usual message.
#include "player/built_in_player.h"

namespace versanto {

BuiltInPlayer::BuiltInPlayer(QObject *parent) : QObject(parent) {}

BuiltInPlayer::~BuiltInPlayer() = default;

void BuiltInPlayer::open(const QString &file)
{
    Q_EMIT failed(file, QStringLiteral("This build has no built-in player."));
}

void BuiltInPlayer::close() {}

PlaybackState BuiltInPlayer::state()
{
    return PlaybackState::Stopped;
}

std::int64_t BuiltInPlayer::position()
{
    return 0;
}

std::int64_t BuiltInPlayer::length()
{
    return 0;
}

std::u16string BuiltInPlayer::displayTitle()
{
    return {};
}

TrackInfo BuiltInPlayer::track()
{
    return {};
}

void BuiltInPlayer::play() {}
void BuiltInPlayer::pause() {}
void BuiltInPlayer::pausePlaying() {}
void BuiltInPlayer::stop() {}
void BuiltInPlayer::previous() {}
void BuiltInPlayer::back5s() {}
void BuiltInPlayer::forward5s() {}

bool BuiltInPlayer::canSeek()
{
    return false;
}

void BuiltInPlayer::seek(std::int64_t) {}

double BuiltInPlayer::speed()
{
    return 1.0;
}

void BuiltInPlayer::setSpeed(double) {}

} // namespace versanto
