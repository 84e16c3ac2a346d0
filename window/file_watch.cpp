// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/file_watch.h"

#include "widgets/qt_convert.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace versanto {

FileWatch::FileWatch(std::function<bool()> check, QObject *parent)
    : QObject(parent), m_check(std::move(check))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(200);
    connect(&m_settle, &QTimer::timeout, this, &FileWatch::runCheck);
    const auto settle = [this] { m_settle.start(); };
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, settle);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, settle);
}

void FileWatch::watch(const std::filesystem::path &file)
{
    m_file = file.empty() ? QString() : pathToQString(file);
    m_settle.stop();
    arm();
}

// Watching the folder too sees the file come back after a removal, and sees a replacement
// even where the system reports nothing on the replaced file itself.
void FileWatch::arm()
{
    if (const QStringList watched = m_watcher.files() + m_watcher.directories(); !watched.isEmpty())
        m_watcher.removePaths(watched);
    if (m_file.isEmpty())
        return;
    const QFileInfo info(m_file);
    if (info.exists())
        m_watcher.addPath(m_file);
    if (info.absoluteDir().exists())
        m_watcher.addPath(info.absolutePath());
}

void FileWatch::runCheck()
{
    // A question over another question, or over a dialog, would be answered by mistake.
    if (QApplication::activeModalWidget()) {
        m_settle.start();
        return;
    }
    // Watched again before the check, so that nothing done to the file meanwhile goes unseen:
    // the name may stand for a new file now, also after the program's own save.
    arm();
    if (!m_check())
        m_settle.start();
}

} // namespace versanto
