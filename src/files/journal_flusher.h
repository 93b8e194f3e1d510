#pragma once

// Takes the recovery journal to the disk in the background: a reading is written at once and
// survives the program's death; this flush, at most once a period, makes it survive a power
// cut as well, without any reading waiting for the disk.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zepo {

class JournalFlusher {
public:
    explicit JournalFlusher(std::chrono::milliseconds period = std::chrono::seconds(1))
        : m_period(period) {}
    ~JournalFlusher() { stop(); }
    JournalFlusher(const JournalFlusher&) = delete;
    JournalFlusher& operator=(const JournalFlusher&) = delete;

    /// From now on the journal open as fd (-1: none); the flusher keeps a copy of its own.
    void follow(int fd);
    /// Bytes went to the journal: they are flushed within a period.
    void written() { m_dirty.store(true, std::memory_order_release); }
    /// Flushes what was written last and ends the thread; nothing is flushed after it.
    void stop();
    /// Flushes done so far.
    int flushes() const { return m_flushes.load(std::memory_order_acquire); }

private:
    void run();

    const std::chrono::milliseconds m_period;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_taken;  ///< the thread took a change
    int m_next = -1;                  ///< handed over, not yet taken by the thread
    bool m_changed = false;
    bool m_stop = false;
    std::atomic<bool> m_dirty{false};
    std::atomic<int> m_flushes{0};
    std::thread m_thread;  ///< started with the first journal
};

}  // namespace zepo
