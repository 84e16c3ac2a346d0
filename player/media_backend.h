#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace versanto {

// The built-in player decodes its songs on Qt 6.4's GStreamer media backend unless the user has
// named another in QT_MEDIA_BACKEND: the FFmpeg one cuts a few milliseconds off the end of a
// song when it converts the sample rate. Call before the application object is made.
inline void preferGStreamerBackend()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("gstreamer"));
}

} // namespace versanto
