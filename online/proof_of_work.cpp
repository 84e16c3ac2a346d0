// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/proof_of_work.h"

#include <QCryptographicHash>
#include <QThread>

#include <cmath>
#include <algorithm>
#include <array>
#include <cstring>

namespace versanto {
namespace {

// Often enough for a smooth bar, rarely enough that the queue of signals stays short.
constexpr std::uint64_t kProgressStep = 1 << 15;

} // namespace

std::optional<QByteArray> targetFromHex(const QString &hex)
{
    if (hex.size() != 64)
        return std::nullopt;
    for (const QChar c : hex) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return std::nullopt;
    }
    return QByteArray::fromHex(hex.toLatin1());
}

bool meetsTarget(const QByteArray &hash, const QByteArray &target)
{
    return hash.size() == 32 && target.size() == 32 &&
           std::memcmp(hash.constData(), target.constData(), 32) <= 0;
}

double expectedAttempts(const QByteArray &target)
{
    // The leading bytes decide the size; the rest only refine it beyond a double's precision.
    double fraction = 0;
    double scale = 1;
    for (const char byte : target) {
        scale /= 256;
        fraction += static_cast<unsigned char>(byte) * scale;
    }
    fraction += scale; // the target itself is allowed: target + 1 values
    return 1 / fraction;
}

std::optional<std::uint64_t> findNonce(const QByteArray &prefix, const QByteArray &target,
                                       const std::atomic<bool> &cancel,
                                       const std::function<void(std::uint64_t tried)> &progress)
{
    // Both as 32 unsigned bytes, compared as big-endian numbers. Copied once, so the loop
    // compares fixed-size arrays (GCC's -O3 cannot tell that a QByteArray holds 32 bytes and
    // warns that a 32-byte memcmp over-reads it).
    using Digest = std::array<unsigned char, 32>;
    Digest limit{};
    std::memcpy(limit.data(), target.constData(),
                std::min<std::size_t>(limit.size(), static_cast<std::size_t>(target.size())));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (std::uint64_t nonce = 0;; ++nonce) {
        if (nonce % kProgressStep == 0) {
            if (cancel.load(std::memory_order_relaxed))
                return std::nullopt;
            if (nonce != 0 && progress)
                progress(nonce);
        }
        hash.reset();
        hash.addData(prefix);
        hash.addData(QByteArray::number(static_cast<qulonglong>(nonce)));
        const QByteArrayView result = hash.resultView();
        Digest digest{};
        std::memcpy(digest.data(), result.data(),
                    std::min<std::size_t>(digest.size(), static_cast<std::size_t>(result.size())));
        if (digest <= limit)
            return nonce;
    }
}

ProofOfWork::ProofOfWork(QObject *parent) : QObject(parent) {}

ProofOfWork::~ProofOfWork()
{
    stopThread();
}

void ProofOfWork::start(const QByteArray &prefix, const QByteArray &target)
{
    stopThread();
    m_cancel = false;
    if (target.size() != 32) {
        // Not a target at all: nothing would ever meet it, so there is nothing to search.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT canceled(); }, Qt::QueuedConnection);
        return;
    }
    const double expected = expectedAttempts(target);
    const quint64 run = ++m_run;
    m_thread = QThread::create([this, run, prefix, target, expected] {
        const auto report = [this, run, expected](std::uint64_t tried) {
            QMetaObject::invokeMethod(
                this,
                [this, run, tried, expected] {
                    if (run == m_run)
                        Q_EMIT progressed(tried, expected);
                },
                Qt::QueuedConnection);
        };
        const std::optional<std::uint64_t> nonce = findNonce(prefix, target, m_cancel, report);
        // Results go through the owner's event loop; a search canceled by the destructor has
        // nobody left to tell, and the queued call dies with the object.
        QMetaObject::invokeMethod(
            this,
            [this, run, nonce,
             token =
                 prefix + ':' + QByteArray::number(static_cast<qulonglong>(nonce.value_or(0)))] {
                // A search replaced by a newer one has already been waited for.
                if (run != m_run)
                    return;
                stopThread();
                if (nonce)
                    Q_EMIT solved(token);
                else
                    Q_EMIT canceled();
            },
            Qt::QueuedConnection);
    });
    m_thread->start();
}

void ProofOfWork::cancel()
{
    m_cancel = true;
}

void ProofOfWork::stopThread()
{
    if (!m_thread)
        return;
    m_cancel = true;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

} // namespace versanto
