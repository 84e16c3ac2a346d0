#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace versanto {

// Qt 6.4's FFmpeg media backend moves its position only ten times a second and fails without
// an audio device, so the built-in player runs on the GStreamer one unless the user has named
// another in QT_MEDIA_BACKEND. Call before the application object is made.
inline void preferGStreamerBackend()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("gstreamer"));
}

} // namespace versanto
