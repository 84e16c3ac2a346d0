// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

class QThread;

namespace versanto {

// The publish challenge: a nonce, written as decimal text, such that SHA-256 of the prefix
// followed by the nonce, read as a 256-bit big-endian number, is at most the target.

// The target as its 32 bytes, from exactly 64 hex digits; nothing for anything else.
std::optional<QByteArray> targetFromHex(const QString &hex);

// Whether a 32-byte hash is at most the 32-byte target, both big-endian.
bool meetsTarget(const QByteArray &hash, const QByteArray &target);

// How many nonces a search tries on average for this target: 2^256 / (target + 1).
double expectedAttempts(const QByteArray &target);

// Tries the nonces 0, 1, 2... until one meets the target; nothing when `cancel` was set first.
// `progress` is told the number tried now and then, from the calling thread.
std::optional<std::uint64_t> findNonce(const QByteArray &prefix, const QByteArray &target,
                                       const std::atomic<bool> &cancel,
                                       const std::function<void(std::uint64_t tried)> &progress);

// The search on a worker thread of its own, so that whoever waits for it (a dialog, the
// command line's event loop) stays responsive. Its signals come on the thread that owns it.
class ProofOfWork : public QObject
{
    Q_OBJECT

public:
    explicit ProofOfWork(QObject *parent = nullptr);
    // Cancels a search under way and waits for its thread.
    ~ProofOfWork() override;

    // Starts a search; one at a time (a search under way is canceled first).
    void start(const QByteArray &prefix, const QByteArray &target);
    // Stops the search; `canceled` follows.
    void cancel();
    bool isRunning() const { return m_thread != nullptr; }

Q_SIGNALS:
    void progressed(quint64 attempts, double expectedAttempts);
    // The publish token, "PREFIX:NONCE".
    void solved(const QByteArray &token);
    void canceled();

private:
    void stopThread();

    QThread *m_thread = nullptr;
    std::atomic<bool> m_cancel{false};
    quint64 m_run = 0; // which search the queued results belong to
};

} // namespace versanto
