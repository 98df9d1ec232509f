/*
 * Exercises the object pools behind the web service works at three levels: the table of registered
 * work types, a single pool's reuse of objects, and the manager built on top of them. A pool owns
 * the objects it makes; callers borrow one with Alloc and return it with Free.
 */
#include <gtest/gtest.h>

#include "base/nmessagemgr.h"
#include "contents/webservice/asyncworkmgr.h"
#include "contents/webservice/webserviceworks.h"

namespace {

// Counts its own hand-outs, so a test can tell a reused object from a fresh one.
struct PoolProbeWork : NAsyncWork {
    PoolProbeWork() : NAsyncWork("Probe_Work") {}
    void OnAlloc() override { ++allocs; }
    int allocs = 0;
};

}  // namespace

TEST(CAsyncWorkRecycleObjectPoolMgr, RegistersTheFourteenWorkTypesInOrder) {
    const auto& table = CAsyncWorkRecycleObjectPoolMgr::WorkPoolTable();
    ASSERT_EQ(table.size(), 14u);
    // Both the order and the spelling count, since the names are compared with the table row by
    // row and are also the keys for Alloc and Free.
    const std::vector<std::string> names = {
        "AccountLinkedUserData_Load", "AccountLinkedUserData_Save", "CharacterLinkedUserData_Load",
        "CharacterLinkedUserData_Save", "TwitterData_Send", "Emblem_Upload", "Emblem_Download",
        "MerchantStoreInformation_Load", "MerchantStoreInformation_Save", "PartyList_Load", "MyParty_Load",
        "Register_Party", "Stop_Recruiting", "Change_PartyMaster"};
    CAsyncWorkRecycleObjectPoolMgr pools;
    EXPECT_TRUE(pools.IsOk());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(table[i].typeName, names[i]);
        NRecycleObject* work = pools.Alloc(names[i]);
        ASSERT_NE(work, nullptr) << names[i];
        EXPECT_EQ(work->GetTypeName(), names[i]) << "each work carries its pool's name";
        pools.Free(names[i], work);
    }
    EXPECT_EQ(pools.Alloc("Unknown_Work"), nullptr);
}

TEST(CAsyncWorkRecycleObjectPoolMgr, OneWorkAtATimeMakesTwoObjectsAndReusesTheOldest) {
    NRecycleObjectPool<PoolProbeWork> pool(CAsyncWorkRecycleObjectPoolMgr::kPoolReserve);
    NRecycleObjectPool<PoolProbeWork> other(CAsyncWorkRecycleObjectPoolMgr::kPoolReserve);
    NRecycleObject* first = pool.Alloc();
    pool.Free(first);
    NRecycleObject* second = pool.Alloc();
    EXPECT_NE(second, first) << "one free object is below the reserve: a new one is made";
    pool.Free(second);
    NRecycleObject* third = pool.Alloc();
    EXPECT_EQ(third, first) << "the oldest free object goes first";
    EXPECT_EQ(pool.MadeCount(), 2u);
    // The first object went out twice, once new and once reused, so its own counter stands at 2.
    EXPECT_EQ(static_cast<PoolProbeWork*>(first)->allocs, 2) << "every hand-out calls OnAlloc";

    // Null, foreign and doubled frees change nothing.
    NRecycleObject* foreign = other.Alloc();
    pool.Free(nullptr);
    pool.Free(foreign);
    pool.Free(third);
    pool.Free(third);
    // The second object was already free and the first free of `third` adds one more. The repeated
    // free must not list it again, or two callers could be handed the same object.
    EXPECT_EQ(pool.FreeCount(), 2u);
    EXPECT_EQ(pool.MadeCount(), 2u);
    // The pools delete their objects, handed out or not, when they go.
}

TEST(CAsyncWorkMgr, ADuplicateWorkNameFailsCreation) {
    ASSERT_TRUE(NMessageMgr::CreateInstance());
    auto rows = CAsyncWorkRecycleObjectPoolMgr::WorkPoolTable();
    // `rows` is a copy, so the shared table keeps its fourteen entries. The added row repeats the
    // name of the fourth.
    rows.push_back(rows[3]);
    EXPECT_FALSE(CAsyncWorkMgr::CreateInstance(2, rows));
    EXPECT_EQ(InstanceCAsyncWorkMgr(), nullptr);
    NMessageMgr::DestroyInstance();
}

TEST(CAsyncWorkMgr, ARequestWithoutAWorkChangesNothing) {
    ASSERT_TRUE(NMessageMgr::CreateInstance());
    ASSERT_TRUE(CAsyncWorkMgr::CreateInstance(2, {}));
    CAsyncWorkMgr* mgr = InstanceCAsyncWorkMgr();
    // The manager was created with an empty table, so there is no pool to take a work from and the
    // request fails before anything is queued.
    EXPECT_FALSE(mgr->RequestAccountLinkedUserDataLoad(1, "Lumen", "http://127.0.0.1:1/load"));
    EXPECT_EQ(mgr->QueuedRequests(), 0u);
    CAsyncWorkMgr::DestroyInstance();
    NMessageMgr::DestroyInstance();
}
