#include <gtest/gtest.h>
#include <sched.h>

#include "3dlib/drawworkers.h"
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

}  // namespace
