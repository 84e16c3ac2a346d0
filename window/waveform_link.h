// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <filesystem>

namespace versanto {

class BandTextEdit;
class BuiltInPlayer;
class Document;
class QtTextBuffer;
class WaveformView;

// The waveform pane's part in the window: it gives the pane the built-in player's song (its
// peaks, from the cache folder or made afresh, and its length), the document's offset, the
// caret's and the sung line and the playhead, and turns the pane's clicks and drags into seeks
// and caret moves. The pane shows while the user wants it and the player holds a song.
class WaveformLink : public QObject
{
    Q_OBJECT

public:
    // How often the playhead moves while the pane shows, in milliseconds.
    static constexpr int kFrameInterval = 40;

    // An empty cache folder keeps no peaks between runs.
    WaveformLink(WaveformView &view, BuiltInPlayer &player, QtTextBuffer &buffer,
                 BandTextEdit &editor, Document &document, std::filesystem::path cacheFolder);
    ~WaveformLink() override;

    // Option > Waveform.
    bool wanted() const { return m_wanted; }
    void setWanted(bool wanted);
    WaveformView &view() { return m_view; }

    // The user's cache folder for peaks; empty when the system has none.
    static std::filesystem::path systemCacheFolder();

private:
    void songChanged();
    void updateShown();
    void tick();
    void goToLine(int line);

    WaveformView &m_view;
    BuiltInPlayer &m_player;
    QtTextBuffer &m_buffer;
    BandTextEdit &m_editor;
    Document &m_document;
    std::filesystem::path m_cacheFolder;
    QString m_song;
    bool m_wanted = true;
    QTimer m_frames;
};

} // namespace versanto
