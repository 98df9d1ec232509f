#include <gtest/gtest.h>
#include <sched.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "3dlib/drawworkers.h"
#include "base/drawworker.h"
#include "platform/processors.h"

namespace {

// A program started pinned to one core draws its pass alone: workers beyond
// the cores it may use would only take turns with the main thread.
TEST(DrawWorkersDefault, FollowsTheCoresTheProgramMayRunOn) {
    cpu_set_t kept;
    CPU_ZERO(&kept);
    ASSERT_EQ(sched_getaffinity(0, sizeof(kept), &kept), 0);
    int first = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE && first < 0; ++cpu)
        if (CPU_ISSET(cpu, &kept)) first = cpu;
    ASSERT_GE(first, 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    EXPECT_EQ(platform::UsableProcessorCount(), 1);
    EXPECT_EQ(DefaultDrawWorkers(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof(kept), &kept), 0);
    EXPECT_EQ(platform::UsableProcessorCount(), CPU_COUNT(&kept));
    EXPECT_GE(DefaultDrawWorkers(), 1);
    EXPECT_LE(DefaultDrawWorkers(), kMostDrawWorkers);
}

// A starter as a system that has room for a few threads only: the first
// `Room` are made, every later one is refused.
std::atomic<int> startsAsked{0};
template <int Room>
bool StartWithRoomFor(std::thread& thread, std::function<void()> body) {
    if (startsAsked++ >= Room) return false;
    return DrawWorkerPool::StartThread(thread, std::move(body));
}

// A thread the system refuses used to end the program with an uncaught
// error; the pass is now drawn whole, the missing workers' parts on the
// calling thread, each bound to its own worker, and the refused thread is
// not asked for again at the next pass.
TEST(DrawWorkerPool, APassRunsEveryWorkerWhenTheSystemRefusesThreads) {
    struct Case {
        const char* name;
        DrawWorkerPool::ThreadStarter starter;
        size_t threads;
    };
    const Case cases[] = {
        {"no room for any thread", StartWithRoomFor<0>, 0},
        {"room for two threads", StartWithRoomFor<2>, 2},
    };
    constexpr int kWorkers = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startsAsked = 0;
        DrawWorkerPool pool(c.starter);
        for (int pass = 0; pass < 2; ++pass) {
            std::array<std::atomic<int>, kWorkers> boundTo{};
            for (auto& bound : boundTo) bound = -2;
            pool.Run(kWorkers, [&](int worker) { boundTo[static_cast<size_t>(worker)] = draw_worker::Current(); });
            for (int worker = 0; worker < kWorkers; ++worker)
                EXPECT_EQ(boundTo[static_cast<size_t>(worker)], worker) << "pass " << pass;
            EXPECT_EQ(pool.Threads(), c.threads);
            EXPECT_EQ(draw_worker::Current(), -1);
        }
        EXPECT_EQ(startsAsked, static_cast<int>(c.threads) + 1);
    }
}

// A pass cut into more shares than threads: every share runs once, bound to
// its own share whichever thread takes it, and rounds of fewer threads than
// the pool holds (or of a single share) leave the others out. Many rounds
// back to back, as the runs of one pass follow each other.
TEST(DrawWorkerPool, EveryShareOfARoundRunsOnceBoundToItself) {
    struct Round {
        int workers, shares;
    };
    const Round rounds[] = {{4, 16}, {4, 4}, {2, 9}, {4, 1}, {1, 5}, {3, 32}, {4, 16}};
    DrawWorkerPool pool;
    for (int repeat = 0; repeat < 50; ++repeat) {
        for (const Round& round : rounds) {
            SCOPED_TRACE(testing::Message() << round.workers << " workers, " << round.shares << " shares");
            std::array<std::atomic<int>, draw_worker::kMostWorkers> runs{};
            std::array<std::atomic<int>, draw_worker::kMostWorkers> boundTo{};
            for (auto& bound : boundTo) bound = -2;
            pool.Run(round.workers, round.shares, [&](int share) {
                ++runs[static_cast<size_t>(share)];
                boundTo[static_cast<size_t>(share)] = draw_worker::Current();
            });
            for (int share = 0; share < draw_worker::kMostWorkers; ++share) {
                const bool inRound = share < round.shares;
                EXPECT_EQ(runs[static_cast<size_t>(share)], inRound ? 1 : 0) << "share " << share;
                if (inRound) {
                    EXPECT_EQ(boundTo[static_cast<size_t>(share)], share);
                }
            }
            EXPECT_EQ(draw_worker::Current(), -1);
        }
    }
    EXPECT_EQ(pool.Threads(), 3u);
}

// A pool whose threads are made, and one the system gives no thread.
struct StarterCase {
    const char* name;
    DrawWorkerPool::ThreadStarter starter;
    bool threads;
};
const StarterCase kStarterCases[] = {
    {"threads", DrawWorkerPool::StartThread, true},
    {"no room for any thread", StartWithRoomFor<0>, false},
};

// A round started runs on the pool's threads while the caller goes on (the
// upload's copy while the renderer draws): a share is taken before the
// caller finishes the round, and Finish runs what is left here and returns
// with every share run once, bound to itself. A pool without threads runs
// nothing until Finish, and then every share on the caller.
TEST(DrawWorkerPool, ARoundStartedRunsBesideTheCallerAndFinishRunsWhatIsLeft) {
    constexpr int kShares = 8;
    for (const StarterCase& c : kStarterCases) {
        SCOPED_TRACE(c.name);
        startsAsked = 0;
        DrawWorkerPool pool(c.starter);
        for (int round = 0; round < 20; ++round) {
            std::array<std::atomic<int>, kShares> runs{};
            std::array<std::atomic<int>, kShares> boundTo{};
            std::atomic<int> taken{0};
            const std::function<void(int)> task = [&](int share) {
                ++runs[static_cast<size_t>(share)];
                boundTo[static_cast<size_t>(share)] = draw_worker::Current();
                ++taken;
            };
            pool.Start(4, kShares, task);
            if (c.threads) {
                // The threads take shares without this one.
                while (taken.load() == 0) std::this_thread::yield();
            } else {
                EXPECT_EQ(taken.load(), 0);
            }
            pool.Finish();
            for (int share = 0; share < kShares; ++share) {
                EXPECT_EQ(runs[static_cast<size_t>(share)], 1) << "share " << share;
                EXPECT_EQ(boundTo[static_cast<size_t>(share)], share);
            }
            EXPECT_EQ(draw_worker::Current(), -1);
            // A finished round leaves nothing to finish.
            pool.Finish();
        }
    }
}

// A round opened before its shares are known (a walk handing over what it
// has gathered): the threads take each share once it is published, while
// the caller goes on publishing, and none beyond those published; Finish
// runs what is left here and returns with every published share run once,
// bound to itself. Without threads every share runs in Finish.
TEST(DrawWorkerPool, SharesPublishedOneByOneRunOnceEachAsTheyComeAndFinishRunsTheRest) {
    for (const StarterCase& c : kStarterCases) {
        SCOPED_TRACE(c.name);
        startsAsked = 0;
        DrawWorkerPool pool(c.starter);
        for (int round = 0; round < 20; ++round) {
            // Some rounds end with shares published that no thread has taken.
            const int published = round % 2 ? draw_worker::kMostWorkers : 5 + round;
            std::array<std::atomic<int>, draw_worker::kMostWorkers> runs{};
            std::array<std::atomic<int>, draw_worker::kMostWorkers> boundTo{};
            std::atomic<int> taken{0};
            const std::function<void(int)> task = [&](int share) {
                ++runs[static_cast<size_t>(share)];
                boundTo[static_cast<size_t>(share)] = draw_worker::Current();
                ++taken;
            };
            pool.Open(4, task);
            for (int share = 1; share <= published; ++share) {
                pool.Publish(share);
                // The first shares: each is taken by a thread before the
                // next is published.
                if (c.threads && share <= 3)
                    while (taken.load() < share) std::this_thread::yield();
            }
            if (!c.threads) {
                EXPECT_EQ(taken.load(), 0);
            }
            // Fewer than published is no step back.
            pool.Publish(1);
            pool.Finish();
            for (int share = 0; share < draw_worker::kMostWorkers; ++share) {
                EXPECT_EQ(runs[static_cast<size_t>(share)], share < published ? 1 : 0) << "share " << share;
                if (share < published) {
                    EXPECT_EQ(boundTo[static_cast<size_t>(share)], share);
                }
            }
            EXPECT_EQ(draw_worker::Current(), -1);
            // A plain round after it takes its own shares only.
            std::atomic<int> plain{0};
            pool.Run(4, 6, [&](int) { ++plain; });
            EXPECT_EQ(plain.load(), 6);
        }
    }
}

// A round left running in the background (the effects' steps while the
// world steps) is joined by whatever begins the next round, and by an
// explicit join, Finish, or the pool's end: every one of its shares has run
// once, bound to itself, before its join callback, which runs once, on the
// thread that began the next round, before any share of that round. So
// whoever adds a round needs not know of the one in the background.
TEST(DrawWorkerPool, ARoundBegunWhileABackgroundRoundRunsJoinsItFirstOnTheCallersThread) {
    constexpr int kShares = 12;
    using Pool = std::unique_ptr<DrawWorkerPool>;
    struct Next {
        const char* name;
        std::function<void(Pool& pool, const std::function<void(int)>& task)> begin;
        int shares;  // of the next round's task
    };
    const Next nexts[] = {
        {"Run", [](Pool& pool, const std::function<void(int)>& task) { pool->Run(4, 5, task); }, 5},
        {"Start and Finish",
         [](Pool& pool, const std::function<void(int)>& task) {
             pool->Start(3, 4, task);
             pool->Finish();
         },
         4},
        {"Open, Publish and Finish",
         [](Pool& pool, const std::function<void(int)>& task) {
             pool->Open(4, task);
             pool->Publish(3);
             pool->Finish();
         },
         3},
        {"another background round",
         [](Pool& pool, const std::function<void(int)>& task) {
             pool->StartBackground(4, 2, task, {});
             EXPECT_TRUE(pool->InBackground());
             pool->JoinBackground();
         },
         2},
        {"JoinBackground", [](Pool& pool, const std::function<void(int)>&) { pool->JoinBackground(); }, 0},
        {"Finish", [](Pool& pool, const std::function<void(int)>&) { pool->Finish(); }, 0},
        {"the pool's end", [](Pool& pool, const std::function<void(int)>&) { pool.reset(); }, 0},
    };
    for (const StarterCase& c : kStarterCases) {
        for (const Next& next : nexts) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << next.name);
            startsAsked = 0;
            Pool pool = std::make_unique<DrawWorkerPool>(c.starter);
            for (int round = 0; round < 10 && pool; ++round) {
                std::array<std::atomic<int>, kShares> runs{};
                std::array<std::atomic<int>, kShares> boundTo{};
                std::atomic<int> taken{0}, nextRuns{0}, nextBeforeJoin{0};
                int joins = 0, sharesAtJoin = -1, nextRunsAtJoin = -1;
                std::thread::id joinedOn;
                const std::function<void(int)> background = [&](int share) {
                    ++runs[static_cast<size_t>(share)];
                    boundTo[static_cast<size_t>(share)] = draw_worker::Current();
                    ++taken;
                };
                const std::function<void(int)> task = [&](int) {
                    if (joins == 0) ++nextBeforeJoin;
                    ++nextRuns;
                };
                pool->StartBackground(4, kShares, background, [&] {
                    ++joins;
                    joinedOn = std::this_thread::get_id();
                    sharesAtJoin = taken.load();
                    nextRunsAtJoin = nextRuns.load();
                });
                EXPECT_TRUE(pool->InBackground());
                if (c.threads) {
                    // The threads take shares while this one goes on.
                    while (taken.load() == 0) std::this_thread::yield();
                } else {
                    EXPECT_EQ(taken.load(), 0);
                }
                next.begin(pool, task);
                EXPECT_EQ(joins, 1);
                EXPECT_EQ(joinedOn, std::this_thread::get_id());
                EXPECT_EQ(sharesAtJoin, kShares);
                EXPECT_EQ(nextRunsAtJoin, 0);
                EXPECT_EQ(nextBeforeJoin.load(), 0);
                EXPECT_EQ(nextRuns.load(), next.shares);
                for (int share = 0; share < kShares; ++share) {
                    EXPECT_EQ(runs[static_cast<size_t>(share)], 1) << "share " << share;
                    EXPECT_EQ(boundTo[static_cast<size_t>(share)], share);
                }
                if (pool) {
                    EXPECT_FALSE(pool->InBackground());
                    // Joined once: nothing is left to join.
                    pool->JoinBackground();
                    pool->Run(4, 3, [](int) {});
                    EXPECT_EQ(joins, 1);
                }
            }
        }
    }
}

}  // namespace
