/*
 * Checks the thread wrapper, the message queue, the registry of receivers, object ids and the
 * semaphore. TestThread gives NThread a body that blocks on a condition variable until Quit or
 * Open lets it go, so a test decides when the body ends and can read from the counters how often
 * it ran or was asked to quit. The registry test makes and destroys the global instance itself,
 * and the id test runs in a process of its own because ids are counted per process.
 */
#include "base/nthread.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "base/nmessagemgr.h"
#include "base/nmessagequeue.h"
#include "base/nobject.h"
#include "platform/thread.h"

namespace {

// A body that runs until asked to quit, or until its gate opens when it
// ignores Quit.
class TestThread : public NThread {
public:
    explicit TestThread(bool ignoreQuit = false) : NThread("TestThread"), ignoreQuit_(ignoreQuit) {}
    // The wait has to stand in this destructor: once it ends, the mutex, the condition variable
    // and the counters are destroyed, and a body still running would use them.
    ~TestThread() override { WaitForLingeringThread(); }

    uint32_t Run() override {
        ++runs;
        std::unique_lock lock(mutex_);
        // Opening ends either kind of body; a quit request ends only one that does not ignore it.
        cv_.wait(lock, [&] { return open_ || (quit_ && !ignoreQuit_); });
        ++finishedRuns;  // a field touched after the wait: freed memory here is caught
        return 7;
    }
    void Quit() override {
        ++quits;
        std::lock_guard lock(mutex_);
        quit_ = true;
        cv_.notify_all();
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }

    std::atomic<int> runs{0}, quits{0};
    std::atomic<int> finishedRuns{0};

private:
    bool ignoreQuit_;
    std::mutex mutex_;
    std::condition_variable cv_;
    // Neither flag is set back, so a later run on the same object passes the wait at once if an
    // earlier Open or heeded Quit set one.
    bool quit_ = false, open_ = false;
};

void WaitForState(const NThread& t, NThread::State state) {
    // Polls for up to 10000 steps of 1 ms, as the state changes on the other thread.
    for (int i = 0; i < 10000 && t.GetState() != state; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(t.GetState(), state);
}

}  // namespace

TEST(NThread, StartStopProtocol) {
    TestThread t;
    t.Stop();  // idle: nothing
    EXPECT_EQ(t.GetState(), NThread::kIdle);
    EXPECT_EQ(t.quits, 0);

    ASSERT_TRUE(t.Start());
    EXPECT_NE(t.GetThreadId(), 0u);
    EXPECT_EQ(t.GetState(), NThread::kRunning);
    EXPECT_FALSE(t.Start()) << "a second start makes no second thread";
    t.Stop();
    // Stop called Quit once and returned only after the body had ended, so the run count can be
    // read right away.
    EXPECT_EQ(t.quits, 1);
    EXPECT_EQ(t.GetState(), NThread::kIdle);
    EXPECT_EQ(t.runs, 1);

    // A stopped thread starts again; a body that returned on its own is only
    // closed, never asked to quit.
    ASSERT_TRUE(t.Start());
    t.Open();
    // Waiting for kFinished makes sure that Stop meets a body that has already returned, which is
    // the case under test.
    WaitForState(t, NThread::kFinished);
    t.Stop();
    EXPECT_EQ(t.quits, 1);
    EXPECT_EQ(t.GetState(), NThread::kIdle);
    EXPECT_EQ(t.runs, 2);
}

TEST(NThread, ThreadThatDoesNotStopInTimeOutlivesNoObject) {
    auto t = std::make_unique<TestThread>(/*ignoreQuit=*/true);
    // The body ignores Quit, so Stop waits its 10 ms in vain and returns with the thread still
    // running.
    t->SetStopWaitMs(10);
    ASSERT_TRUE(t->Start());
    t->Stop();
    EXPECT_EQ(t->GetState(), NThread::kIdle) << "treated as stopped";
    EXPECT_TRUE(t->HasLingeringThread());
    EXPECT_FALSE(t->Start()) << "no second body on the object while the first still runs";

    // The opener needs a plain pointer because t is being reset meanwhile. The object cannot be
    // gone before Open is called, since its destructor waits for a body that only Open ends.
    TestThread* raw = t.get();
    std::thread opener([raw] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        raw->Open();
    });
    t.reset();  // waits for the body; the sanitizer catches any use after free
    opener.join();
}

TEST(NMessageQueue, FifoAndEmptyGet) {
    NMessageQueue q;
    ASSERT_TRUE(q.IsOk());
    // The 9s show that a failed Get writes zeros and does not leave the values alone.
    uint32_t m = 9, w = 9, l = 9;
    EXPECT_FALSE(q.Get(m, w, l));
    EXPECT_EQ(m, 0u);
    EXPECT_EQ(w, 0u);
    EXPECT_EQ(l, 0u);

    q.Post(1, 2, 3);
    q.Post(4, 5, 6);
    EXPECT_EQ(q.GetSemaphore().Count(), 2);
    ASSERT_TRUE(q.GetSemaphore().TryAcquire());
    ASSERT_TRUE(q.Get(m, w, l));
    EXPECT_EQ((std::array{m, w, l}), (std::array<uint32_t, 3>{1, 2, 3}));
    // Get does not depend on the semaphore: this second one succeeds without another TryAcquire.
    ASSERT_TRUE(q.Get(m, w, l));
    EXPECT_EQ((std::array{m, w, l}), (std::array<uint32_t, 3>{4, 5, 6}));
}

namespace {
struct Obj : NObject {};

// Reports through the exit code, the only result that the parent process checks: 0 when the ids
// are 1 and 2.
[[noreturn]] void ExitWithFirstIds() {
    Obj first, second;
    std::exit(first.GetId() == 1 && second.GetId() == 2 ? 0 : 1);
}

// Only the address of a receiver matters here, so messages are dropped.
struct Receiver : NInter {
    void PostMsg(uint32_t, uint32_t, uint32_t) override {}
};
}  // namespace

TEST(NMessageMgr, RegisterKeepsFirstAndUnregisterNeedsSameReceiver) {
    ASSERT_TRUE(NMessageMgr::CreateInstance());
    EXPECT_FALSE(NMessageMgr::CreateInstance());
    Receiver a, b;
    EXPECT_TRUE(InstanceNMessageMgr->Register(5, &a));
    EXPECT_FALSE(InstanceNMessageMgr->Register(5, &b));
    EXPECT_EQ(InstanceNMessageMgr->Find(5), &a);
    InstanceNMessageMgr->Unregister(5, &b);
    EXPECT_EQ(InstanceNMessageMgr->Find(5), &a) << "another receiver leaves the entry";
    InstanceNMessageMgr->Unregister(5, &a);
    EXPECT_EQ(InstanceNMessageMgr->Find(5), nullptr);
    NMessageMgr::DestroyInstance();
    EXPECT_EQ(InstanceNMessageMgr, nullptr);
    NMessageMgr::DestroyInstance();  // none: nothing
}

TEST(NObjectDeathTest, FirstObjectsHaveIdsOneAndTwo) {
    // A fresh process, so that no object made by another test counts.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithFirstIds(), testing::ExitedWithCode(0), "");
}

TEST(Semaphore, WaitForAnyPrefersTheFirstAndWakesOnRelease) {
    platform::Semaphore a(0, 10), b(0, 10);
    platform::Semaphore* both[2] = {&a, &b};
    a.Release(1);
    b.Release(1);
    // Both hold one count. The first wait takes that of a, so the second finds a empty and falls
    // through to b.
    EXPECT_EQ(platform::WaitForAny(both, 2), 0u);
    EXPECT_EQ(platform::WaitForAny(both, 2), 1u);
    EXPECT_FALSE(a.Release(11)) << "past the maximum";

    std::thread releaser([&] { b.Release(1); });
    // Either order works: if the release comes first the count is waiting, otherwise the wait
    // sleeps until it comes.
    EXPECT_EQ(platform::WaitForAny(both, 2), 1u);
    releaser.join();
    // Zero also shows that the refused Release(11) added nothing.
    EXPECT_EQ(a.Count() + b.Count(), 0);
}
