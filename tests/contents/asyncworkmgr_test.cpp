/*
 * Checks that the work manager exists once, refuses repeated pools and unknown work names, and
 * holds requests in its queue while it is not started. Works come from a named pool and are moved
 * into the queue, which then owns them.
 */
#include "contents/webservice/asyncworkmgr.h"

#include <gtest/gtest.h>

#include "base/nmessagemgr.h"

namespace {
struct CountedWork : NAsyncWork {
    CountedWork() : NAsyncWork("Counted_Work") {}
    void OnAlloc() override {}
};
}  // namespace

TEST(CAsyncWorkMgr, QueuedWorksGoBackBeforeThePoolsGo) {
    ASSERT_TRUE(NMessageMgr::CreateInstance());
    ASSERT_TRUE(CAsyncWorkMgr::CreateInstance(2));
    EXPECT_FALSE(CAsyncWorkMgr::CreateInstance(2));
    CAsyncWorkMgr* mgr = InstanceCAsyncWorkMgr();
    ASSERT_TRUE(mgr->GetPoolMgr()->AddPool<CountedWork>("Counted_Work"));
    EXPECT_FALSE(mgr->GetPoolMgr()->AddPool<CountedWork>("Counted_Work"));
    EXPECT_FALSE(mgr->MakeWork("No_Such_Work")) << "no pool: nothing is queued";

    // Not started: the works stay queued until the manager goes, and the
    // sanitizer sees them given back to live pools.
    for (int i = 0; i < 3; ++i) {
        NAsyncWorkPtr work = mgr->MakeWork("Counted_Work");
        ASSERT_TRUE(work);
        work->Key = static_cast<uint64_t>(i);
        mgr->Request(std::move(work));
    }
    EXPECT_EQ(mgr->QueuedRequests(), 3u);
    // Destroyed in the reverse order of creation: the work manager goes while NMessageMgr is still
    // there.
    CAsyncWorkMgr::DestroyInstance();
    EXPECT_EQ(InstanceCAsyncWorkMgr(), nullptr);
    NMessageMgr::DestroyInstance();
}
