#include "files/journal_flusher.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zepo {
namespace {

void closeFd(int fd) {
#ifdef _WIN32
    if (fd >= 0) ::_close(fd);
#else
    if (fd >= 0) ::close(fd);
#endif
}

}  // namespace

void JournalFlusher::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard lock(m_mutex);
    closeFd(m_next);
    m_next = -1;
}

void JournalFlusher::follow(int fd) {
#ifdef _WIN32
    const int copy = fd >= 0 ? ::_dup(fd) : -1;
#else
    const int copy = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
#endif
    {
        std::lock_guard lock(m_mutex);
        closeFd(m_next);  // never taken: only the thread closes what it took
        m_next = copy;
        m_changed = true;
        if (copy >= 0 && !m_thread.joinable() && !m_stop) m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
    // The thread lets go of the old journal before the caller goes on: on Windows an open file
    // can be neither deleted nor replaced; elsewhere a journal given up (a failed write, a
    // removed journal) would keep its space taken by the thread's copy, and on a full disk
    // the next try would fail for want of the room just freed.
#ifndef _WIN32
    if (fd >= 0) return;
#endif
    std::unique_lock lock(m_mutex);
    m_taken.wait(lock, [this] { return !m_changed || !m_thread.joinable() || m_stop; });
}

void JournalFlusher::run() {
    int fd = -1;
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_changed) {
            closeFd(fd);
            fd = m_next;
            m_next = -1;
            m_changed = false;
            m_taken.notify_all();
        }
        if (fd >= 0 && m_dirty.exchange(false, std::memory_order_acq_rel)) {
            lock.unlock();
#ifdef _WIN32
            ::FlushFileBuffers(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)));
#else
            ::fdatasync(fd);
#endif
            m_flushes.fetch_add(1, std::memory_order_acq_rel);
            lock.lock();
            continue;  // a new journal may have come meanwhile
        }
        if (m_stop) break;
        m_wake.wait_for(lock, m_period, [this] { return m_stop || m_changed; });
    }
    closeFd(fd);
}

}  // namespace zepo
