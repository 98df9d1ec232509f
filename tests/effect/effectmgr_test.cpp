// The effect manager's lists per owner and its deletion queue.
#include <gtest/gtest.h>

#include <memory>

#include "effect/effect.h"
#include "effect/effectmgr.h"

namespace {

struct UniqueEffect : CEffect {
    UniqueEffect() { m_unique = true; }
};

class EffectMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t id : {0, 200, 500, 978, 60000}) mgr_.RegisterAllocator(id, [] { return std::make_unique<CEffect>(); });
        mgr_.RegisterAllocator(300, [] { return std::make_unique<UniqueEffect>(); });
        mgr_.RegisterAllocator(301, [] { return std::unique_ptr<CEffect>(); });
    }
    CEffectMgr mgr_;
};

TEST_F(EffectMgrTest, CreationChecksIdsAndFilesEffectsUnderTheirOwner) {
    struct Case {
        int32_t owner, id;
        bool made;
    } cases[] = {
        {7, -1, false}, {7, 60001, false}, {7, 60000, true}, {7, 0, true},
        {7, 123, false},  // not registered
        {7, 301, false},  // the allocator gives nothing
    };
    for (const Case& c : cases) EXPECT_EQ(mgr_.CreateEffect(c.owner, c.id, 1, 2, 3) != nullptr, c.made) << c.id;
    CEffect* first = mgr_.CreateEffect(8, 500, 1.0f, 2.0f, 3.0f, 44, 9);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_ownerId, 8);
    EXPECT_EQ(first->m_targetId, 44);
    EXPECT_EQ(first->m_param, 9);
    EXPECT_EQ(first->m_effectId, 500);
    EXPECT_EQ(first->m_pos.z, 3.0f);
    EXPECT_FALSE(first->m_forceRender);

    // A second request makes a second effect unless reuse is asked or the
    // effect is unique; the map (owner 0) always gets a new one.
    CEffect* second = mgr_.CreateEffect(8, 500, 0, 0, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(mgr_.CreateEffect(8, 500, 0, 0, 0, 0, -1, true), first);
    CEffect* unique = mgr_.CreateEffect(8, 300, 0, 0, 0);
    EXPECT_EQ(mgr_.CreateEffect(8, 300, 0, 0, 0), unique);
    EXPECT_NE(mgr_.CreateEffect(0, 500, 0, 0, 0), mgr_.CreateEffect(0, 500, 0, 0, 0, 0, -1, true));
    EXPECT_EQ(mgr_.FindEffect(8, 500), first);
    EXPECT_EQ(mgr_.FindEffect(9, 500), nullptr);
    EXPECT_EQ(mgr_.OwnerEffectCount(8), 3u);

    // 978 stays away from an owner that wears 200.
    EXPECT_NE(mgr_.CreateEffect(8, 978, 0, 0, 0), nullptr);
    mgr_.CreateEffect(8, 200, 0, 0, 0);
    EXPECT_EQ(mgr_.CreateEffect(8, 978, 0, 0, 0), nullptr);
}

TEST_F(EffectMgrTest, RetiredEffectsWaitForTheFlushAndAreRetiredOnce) {
    CEffect* a = mgr_.CreateEffect(8, 500, 0, 0, 0);
    CEffect* b = mgr_.CreateEffect(8, 500, 0, 0, 0);
    mgr_.CreateEffect(9, 500, 0, 0, 0);
    mgr_.DeleteEffectById(8, 500);
    EXPECT_EQ(mgr_.FindEffect(8, 500), b);
    EXPECT_EQ(mgr_.PendingDeletes(), 1u);
    mgr_.DeleteEffect(a);  // retired already: no second queueing
    mgr_.DeleteEffect(nullptr);
    mgr_.DeleteEffectById(5, 500);
    EXPECT_EQ(mgr_.PendingDeletes(), 1u);
    mgr_.DeleteOwnerEffects(8);
    EXPECT_EQ(mgr_.OwnerEffectCount(8), 0u);
    EXPECT_EQ(mgr_.PendingDeletes(), 2u);
    EXPECT_EQ(mgr_.EffectCount(), 1u);
    mgr_.FlushDeleted();
    EXPECT_EQ(mgr_.PendingDeletes(), 0u);
    mgr_.Clear();
    EXPECT_EQ(mgr_.EffectCount(), 0u);
    EXPECT_EQ(mgr_.PendingDeletes(), 0u);
}

}  // namespace
