// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

namespace versanto {

// A single-producer, single-consumer queue of samples that neither side ever waits on: the
// writer fills what is free, the reader takes what is there. Either side may run on its own
// thread; clear() belongs to the reader (it drops what the writer has put so far).
template <typename T> class RingBuffer
{
public:
    explicit RingBuffer(std::size_t capacity) : m_data(capacity + 1) {}

    std::size_t capacity() const { return m_data.size() - 1; }

    std::size_t available() const
    {
        const std::size_t write = m_write.load(std::memory_order_acquire);
        const std::size_t read = m_read.load(std::memory_order_relaxed);
        return write >= read ? write - read : write + m_data.size() - read;
    }

    std::size_t free() const
    {
        const std::size_t write = m_write.load(std::memory_order_relaxed);
        const std::size_t read = m_read.load(std::memory_order_acquire);
        return capacity() - (write >= read ? write - read : write + m_data.size() - read);
    }

    // Puts as much of the given samples as fits; returns how many.
    std::size_t write(const T *samples, std::size_t count)
    {
        count = std::min(count, free());
        std::size_t write = m_write.load(std::memory_order_relaxed);
        const std::size_t first = std::min(count, m_data.size() - write);
        std::copy_n(samples, first, m_data.begin() + static_cast<std::ptrdiff_t>(write));
        std::copy_n(samples + first, count - first, m_data.begin());
        write = (write + count) % m_data.size();
        m_write.store(write, std::memory_order_release);
        return count;
    }

    // Takes up to `count` samples; returns how many.
    std::size_t read(T *samples, std::size_t count)
    {
        count = std::min(count, available());
        std::size_t read = m_read.load(std::memory_order_relaxed);
        const std::size_t first = std::min(count, m_data.size() - read);
        std::copy_n(m_data.begin() + static_cast<std::ptrdiff_t>(read), first, samples);
        std::copy_n(m_data.begin(), count - first, samples + first);
        read = (read + count) % m_data.size();
        m_read.store(read, std::memory_order_release);
        return count;
    }

    void clear()
    {
        m_read.store(m_write.load(std::memory_order_acquire), std::memory_order_release);
    }

private:
    std::vector<T> m_data;
    // Each index is written by one side only; one slot stays empty so that full and empty
    // differ.
    std::atomic<std::size_t> m_write{0};
    std::atomic<std::size_t> m_read{0};
};

} // namespace versanto
