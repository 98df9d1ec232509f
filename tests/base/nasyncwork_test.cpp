/*
 * Drives asynchronous works from a pool through the request queue and the worker threads to their
 * completion. A test takes a TestWork from TestPoolMgr through Make and hands it to NAsyncWorkMgr;
 * a worker calls Run, and a later ProcessResponses on the test's thread calls OnComplete. Run and
 * OnComplete write to one shared Journal, and the tests wait for its events or compare their
 * order. Closing a gate in the journal holds a work inside Run, so a test can force the overlap it
 * wants to see without relying on timing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/nasyncwork.h"
#include "base/nasyncworkmgr.h"
#include "base/nasyncworkqueue.h"
#include "base/nasyncworkthread.h"
#include "base/nmessagemgr.h"
#include "base/nrecycleobjectpool.h"
#include "platform/thread.h"

namespace {

// What the works did, in order, shared by the test and the worker threads.
class Journal {
public:
    void Add(const std::string& event) {
        std::lock_guard lock(mutex_);
        events_.push_back(event);
        cv_.notify_all();
    }
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex_);
        return events_;
    }
    bool Has(const std::string& event) {
        std::lock_guard lock(mutex_);
        return std::find(events_.begin(), events_.end(), event) != events_.end();
    }
    // Gives the place of the first match when an event was added more than once, and the list's
    // size when it never came, so callers first make sure that the event is there.
    size_t IndexOf(const std::string& event) {
        std::lock_guard lock(mutex_);
        return std::find(events_.begin(), events_.end(), event) - events_.begin();
    }
    // Waits for an event; a generous limit turns a hang into a failure.
    bool WaitFor(const std::string& event) {
        std::unique_lock lock(mutex_);
        // The condition is tested before the first sleep, so an event added before this call is
        // found at once and no wake-up can be missed.
        return cv_.wait_for(lock, std::chrono::seconds(20), [&] {
            return std::find(events_.begin(), events_.end(), event) != events_.end();
        });
    }
    // Gates: a work named in a gate waits in Run until the gate opens.
    void Close(const std::string& name) {
        std::lock_guard lock(mutex_);
        // The gate has to be closed before the work is requested, or a worker may already have
        // passed it.
        closed_[name] = true;
    }
    void Open(const std::string& name) {
        std::lock_guard lock(mutex_);
        closed_[name] = false;
        cv_.notify_all();
    }
    void PassGate(const std::string& name) {
        std::unique_lock lock(mutex_);
        // Looking up a name that was never closed adds a false entry, so works without a gate pass
        // straight through. Because the look-up can change the map, it needs the lock.
        cv_.wait(lock, [&] { return !closed_[name]; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::string> events_;
    std::map<std::string, bool> closed_;
};

// A worker reads and changes these fields without a lock, so a test sets them before it hands the
// work over. The journal has its own lock and may be used from both sides.
class TestWork : public NAsyncWork {
public:
    TestWork() : NAsyncWork("TestWork") {}
    void OnAlloc() override {}
    bool Run() override {
        journal->Add("start " + name);
        journal->PassGate(name);
        // The count goes up before it is compared: with runsWanted 3 the runs give 1 < 3, 2 < 3
        // and 3 < 3, so Run asks for another turn twice and ends on the third.
        bool again = ++runs < runsWanted;
        journal->Add("end " + name);
        return again;
    }
    void OnComplete() override { journal->Add("complete " + name); }

    Journal* journal = nullptr;
    std::string name;
    int runs = 0, runsWanted = 1;
};

class TestPoolMgr : public NRecycleObjectPoolMgr {
public:
    // Members are built before the constructor's body runs, so the pool already exists when its
    // address is registered.
    TestPoolMgr() { RegisterPool("TestWork", &pool); }
    // The 2 is the reserve: with one work free the pool still makes a new one, and with two free
    // it hands out the one freed first.
    NRecycleObjectPool<TestWork> pool{2};
};

class AsyncWorkTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(NMessageMgr::CreateInstance()); }
    // Runs after the test body's locals are gone, so the message manager outlives every
    // NAsyncWorkMgr made in a test.
    void TearDown() override { NMessageMgr::DestroyInstance(); }

    NAsyncWorkPtr Make(const std::string& name, uint64_t key, int runsWanted = 1) {
        NAsyncWorkPtr work(&pools, "TestWork");
        // The cast holds because the name "TestWork" is registered with a pool of exactly that
        // type.
        auto* w = static_cast<TestWork*>(work.Get());
        w->journal = &journal;
        w->name = name;
        w->Key = key;
        // OnAlloc does nothing, so a work used before may come back with old values; every field
        // is therefore written here.
        w->runs = 0;
        w->runsWanted = runsWanted;
        return work;
    }

    // Completes finished works until `count` have completed.
    void CompleteAll(NAsyncWorkMgr& mgr, size_t count) {
        auto completed = [&] {
            size_t n = 0;
            // Searching backwards from position 0 can match only at the start, which makes this a
            // test for the prefix; the comparison adds 1 or 0.
            for (auto& e : journal.Events()) n += e.rfind("complete ", 0) == 0;
            return n;
        };
        // Completion happens only inside ProcessResponses, so the loop has to keep calling it
        // while the workers run. With 1 ms of sleep a turn it gives up after some 20 seconds.
        for (int i = 0; i < 20000 && completed() < count; ++i) {
            mgr.ProcessResponses(1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(completed(), count);
    }

    TestPoolMgr pools;  // outlives the manager, which gives works back to it
    Journal journal;
};

}  // namespace

TEST_F(AsyncWorkTest, HandlesComeFromPoolsByTypeName) {
    NAsyncWorkPtr none(&pools, "NoSuchWork");
    EXPECT_FALSE(none);
    NAsyncWorkPtr noMgr(nullptr, "TestWork");
    EXPECT_FALSE(noMgr);

    NAsyncWorkPtr a(&pools, "TestWork");
    ASSERT_TRUE(a);
    NAsyncWork* first = a.Get();
    // Moving empties the source, so a single handle is left to give the work back.
    NAsyncWorkPtr moved(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(moved.Get(), first);
    moved.Reset();
    EXPECT_EQ(pools.pool.FreeCount(), 1u);
    // A freed work rests in the reserve of 2 before it is handed out again.
    NAsyncWorkPtr b(&pools, "TestWork");
    EXPECT_NE(b.Get(), first);
    b.Reset();
    NAsyncWorkPtr c(&pools, "TestWork");
    EXPECT_EQ(c.Get(), first);
    // Only the first work and b's were made; c got the first one again.
    EXPECT_EQ(pools.pool.MadeCount(), 2u);

    // Giving back twice, or an object the pool did not make, changes nothing.
    pools.pool.Free(c.Get());
    pools.pool.Free(c.Get());
    TestWork stranger;
    pools.pool.Free(&stranger);
    EXPECT_EQ(pools.pool.FreeCount(), 2u);
}

TEST_F(AsyncWorkTest, RequestQueueLooksAtFortyWorksPastBusyKeys) {
    NAsyncWorkRequestQueue q;
    EXPECT_FALSE(q.Pop()) << "empty queue";
    EXPECT_EQ(q.GetSemaphore().Count(), 0);

    // Popping this work marks key 7 as busy, and it stays busy until ReleaseKey(7).
    q.Push(Make("running", 7));
    NAsyncWorkPtr running = q.Pop();
    ASSERT_TRUE(running);
    for (int i = 0; i < 40; ++i) q.Push(Make("blocked" + std::to_string(i), 7));
    q.Push(Make("other", 8));
    int32_t wakes = q.GetSemaphore().Count();

    EXPECT_FALSE(q.Pop()) << "the 41st work is not looked at";
    EXPECT_FALSE(q.Pop());
    q.ReleaseKey(7);
    q.ReleaseKey(99);  // each release answers one missed wake-up
    // The two failed Pops each missed a wake-up, and the two releases add one each, even though no
    // work here holds key 99.
    EXPECT_EQ(q.GetSemaphore().Count(), wakes + 2);

    NAsyncWorkPtr head = q.Pop();
    ASSERT_TRUE(head);
    EXPECT_EQ(static_cast<TestWork*>(head.Get())->name, "blocked0");
    // Now only 39 blocked works stand before the other key.
    NAsyncWorkPtr other = q.Pop();
    ASSERT_TRUE(other);
    EXPECT_EQ(static_cast<TestWork*>(other.Get())->name, "other");

    // Retry puts a work at the head.
    q.ReleaseKey(7);
    q.Retry(std::move(head));
    NAsyncWorkPtr again = q.Pop();
    EXPECT_EQ(static_cast<TestWork*>(again.Get())->name, "blocked0");
}

TEST_F(AsyncWorkTest, WorksWithTheSameKeyNeverOverlap) {
    // Two workers are needed: one sits in the closed gate while the other is free to take the
    // remaining works.
    NAsyncWorkMgr mgr(2);
    ASSERT_TRUE(mgr.IsOk());
    ASSERT_TRUE(mgr.Start());
    journal.Close("first");
    mgr.Request(Make("first", 1));
    // The first work must be running, and so hold key 1, before another work with that key is
    // queued.
    ASSERT_TRUE(journal.WaitFor("start first"));
    mgr.Request(Make("second", 1));
    mgr.Request(Make("third", 2));
    ASSERT_TRUE(journal.WaitFor("end third")) << "another key runs meanwhile on the idle worker";
    // The second work was requested before the third, so it was passed over because of its key and
    // not because it came later.
    EXPECT_FALSE(journal.Has("start second"));

    journal.Open("first");
    CompleteAll(mgr, 3);
    EXPECT_LT(journal.IndexOf("end first"), journal.IndexOf("start second"));
    mgr.Stop();
}

TEST_F(AsyncWorkTest, WorkAskingToRunAgainRunsNextAndCompletesOnce) {
    // With a single worker the runs form one fixed sequence that can be compared as a whole.
    NAsyncWorkMgr mgr(1);
    ASSERT_TRUE(mgr.Start());
    journal.Close("again");
    mgr.Request(Make("again", 1, /*runsWanted=*/3));
    ASSERT_TRUE(journal.WaitFor("start again"));
    // Queued while the first run is held, so "behind" is already waiting when the work asks to run
    // again and would go next if the work were put at the end.
    mgr.Request(Make("behind", 2));
    journal.Open("again");
    CompleteAll(mgr, 2);
    std::vector<std::string> expected = {"start again", "end again",   "start again",     "end again",
                                         "start again", "end again",   "start behind",    "end behind"};
    std::vector<std::string> events = journal.Events();
    std::vector<std::string> runs;
    for (auto& e : events) {
        // Completions are written by the test's thread and can fall between a worker's events, so
        // only starts and ends are compared.
        if (e.rfind("complete", 0) != 0) runs.push_back(e);
    }
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete again"), 1);
}

TEST_F(AsyncWorkTest, ProcessResponsesCompletesTheOldestUpToTheMaximum) {
    NAsyncWorkMgr mgr(2);
    ASSERT_TRUE(mgr.Start());
    mgr.ProcessResponses(1000);  // nothing there: nothing happens
    // The keys 10 to 14 differ, so both workers can run at once and the order of finishing is not
    // known beforehand; the test reads it from the journal.
    for (int i = 0; i < 5; ++i) mgr.Request(Make("w" + std::to_string(i), 10 + i));
    for (int i = 0; i < 20000 && mgr.QueuedResponses() < 5; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(mgr.QueuedResponses(), 5u);
    // Stopping the workers leaves the finished works queued, and they can still be completed
    // afterwards.
    mgr.Stop();

    mgr.ProcessResponses(0);
    EXPECT_EQ(mgr.QueuedResponses(), 5u);
    mgr.ProcessResponses(2);
    EXPECT_EQ(mgr.QueuedResponses(), 3u);
    // The two completed are the first two that finished.
    std::vector<std::string> ends, completes;
    for (auto& e : journal.Events()) {
        if (e.rfind("end ", 0) == 0) ends.push_back(e.substr(4));
        if (e.rfind("complete ", 0) == 0) completes.push_back(e.substr(9));
    }
    ASSERT_EQ(completes.size(), 2u);
    EXPECT_EQ(completes[0], ends[0]);
    EXPECT_EQ(completes[1], ends[1]);
}

TEST_F(AsyncWorkTest, DestructionGivesQueuedWorksBackUnrun) {
    {
        NAsyncWorkMgr mgr(2);  // never started
        ASSERT_TRUE(mgr.IsOk());
        for (int i = 0; i < 3; ++i) mgr.Request(Make("queued" + std::to_string(i), i));
        mgr.Request(NAsyncWorkPtr());  // an empty handle is ignored
        EXPECT_EQ(mgr.QueuedRequests(), 3u);
        EXPECT_EQ(pools.pool.FreeCount(), 0u);
    }
    // The manager's destructor ran at the closing brace, while the pool belongs to the fixture and
    // is still there to take the works back.
    EXPECT_EQ(pools.pool.FreeCount(), 3u);
    EXPECT_TRUE(journal.Events().empty()) << "neither run nor completed";
}

TEST_F(AsyncWorkTest, WorkersDropOtherMessagesAndRegisterThemselves) {
    NAsyncWorkMgr mgr(1);
    ASSERT_TRUE(mgr.Start());
    for (auto& worker : mgr.Workers()) {
        EXPECT_EQ(worker->GetName(), "AsyncWorkThread");
        EXPECT_EQ(InstanceNMessageMgr->Find(worker->GetId()), worker.get());
        // This message carries no work. That "after" completes later shows that the worker got
        // past it and went on.
        worker->PostMsg(1, 2, 3);
    }
    mgr.Request(Make("after", 1));
    CompleteAll(mgr, 1);
    mgr.Stop();
    for (auto& worker : mgr.Workers()) EXPECT_EQ(worker->GetState(), NThread::kIdle);
    EXPECT_TRUE(mgr.Start()) << "stopped workers start again";
    mgr.Stop();
}
