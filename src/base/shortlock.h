#pragma once
// A lock for sections of a few dozen instructions that another thread may
// need at any moment (a cache look-up taken every frame). A thread that
// finds it held spins for a while before it sleeps: the section ends long
// before a sleeping thread would be woken and scheduled again. Only a holder
// that the system took off its core while inside makes the waiter sleep.
#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

class CShortLock {
public:
    // About a few tens of microseconds of spinning, far beyond any section
    // this lock is meant for.
    static constexpr int kSpins = 2000;

    void lock() {
        for (int i = 0; i < kSpins; ++i) {
            if (m_mutex.try_lock()) return;
            Pause();
        }
        m_mutex.lock();
    }
    bool try_lock() { return m_mutex.try_lock(); }
    void unlock() { m_mutex.unlock(); }

private:
    static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }

    std::mutex m_mutex;
};
