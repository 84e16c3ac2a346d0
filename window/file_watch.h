// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace versanto {

// Watches the document's file for another program's hand: a write, an atomic replacement (a
// new file renamed over it, which ends a plain watch on the old one), a removal or a move.
// A moment after anything happens to the file or in its folder it runs the check it was
// given, and then watches the file again, whatever is at its name now. While a modal box is
// open, or the check answers false, it tries again a little later.
class FileWatch : public QObject
{
public:
    explicit FileWatch(std::function<bool()> check, QObject *parent = nullptr);

    // The file to watch from now on; empty to watch nothing.
    void watch(const std::filesystem::path &file);
    // How long after the last event the check runs, so that the several events of one save
    // make one check.
    void setSettleTime(int ms) { m_settle.setInterval(ms); }

private:
    void arm();
    void runCheck();

    std::function<bool()> m_check;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_file;
};

} // namespace versanto
