// The effect manager's creation rules, its lists per owner, the map-effect
// table and the deletion queue, on a manager with the full registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "support/effect_allocators.h"

namespace {

// Records what the manager does to it, in order, into a shared log.
struct LoggingEffect : CEffect {
    explicit LoggingEffect(std::vector<std::string>* log, CEffectMgr* manager) : log_(log), manager_(manager) {}
    // The destructor writes to the log too, so the log must outlive every effect that points to
    // it.
    ~LoggingEffect() override { log_->push_back("destroy " + std::to_string(m_effectId)); }
    void Init() override {
        // The suffix appears only if the manager already finds this owner and id, so a log line
        // without it proves that listing comes later.
        log_->push_back("init " + std::to_string(m_effectId) + (Listed() ? " listed" : ""));
        ++inits;
    }
    void PlaySound() override { log_->push_back("sound " + std::to_string(m_effectId) + (Listed() ? " listed" : "")); }
    void Update() override { log_->push_back("step " + std::to_string(m_effectId)); }
    void Render() override { log_->push_back("draw " + std::to_string(m_effectId)); }
    void ReleaseParticles() override { log_->push_back("release " + std::to_string(m_effectId)); }
    bool IsAlive() override { return alive; }
    // The lookup goes by owner and id, not by address: another effect with the same pair would
    // also count as listed.
    bool Listed() const { return manager_->HasEffect(m_ownerId, m_effectId); }

    std::vector<std::string>* log_;
    CEffectMgr* manager_;
    bool alive = true;
    int inits = 0;
};

struct UniqueEffect : LoggingEffect {
    using LoggingEffect::LoggingEffect;
    // Replaces the logging Init, so this class leaves no init line and its inits stays 0.
    void Init() override { m_unique = true; }
};

// The manager here is the fixture's own, so effects are made, stepped and flushed only when a test
// says so.
class EffectMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ids just outside the range are registered on purpose: their refusal must then come from
        // the range check and not from a missing class.
        for (int32_t id : {-1, 0, 500, 501, 60000, 60001}) Place(id);
        mgr_.RegisterAllocator(300, testsupport::AllocatorOf([this] { return std::make_unique<UniqueEffect>(&log_, &mgr_); }));
        mgr_.RegisterAllocator(301, testsupport::AllocatorOf([] { return std::unique_ptr<CEffect>(); }));
    }
    void Place(int32_t id) {
        testsupport::PlaceEffectClass(mgr_, id, [this] { return std::make_unique<LoggingEffect>(&log_, &mgr_); });
    }
    // The cast is unchecked, so pass only ids that SetUp registered with LoggingEffect or a class
    // derived from it; others go through CreateEffect directly.
    LoggingEffect* Make(int32_t owner, int32_t id, bool reuse = false) {
        return static_cast<LoggingEffect*>(mgr_.CreateEffect(owner, id, 0, 0, 0, 0, -1, reuse));
    }

    // Declared before the manager and therefore destroyed after it, so effects that die with the
    // manager can still write their last lines.
    std::vector<std::string> log_;
    CEffectMgr mgr_;
};

TEST_F(EffectMgrTest, CreationChecksIdsAndSetsTheEffectUpBeforeListingIt) {
    struct Case {
        int32_t id;
        bool made;
    } cases[] = {
        {-1, false}, {60001, false},  // out of range although registered
        {60000, true}, {0, true},
        {45, false},   // not registered
        {301, false},  // the allocator gives nothing
    };
    for (const Case& c : cases) EXPECT_EQ(mgr_.CreateEffect(7, c.id, 1, 2, 3) != nullptr, c.made) << c.id;

    // Drops the lines of the effects made in the table above, so the comparison below sees one
    // creation only.
    log_.clear();
    CEffect* first = mgr_.CreateEffect(8, 500, 1.0f, 2.0f, 3.0f, 44, 9);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_ownerId, 8);
    EXPECT_EQ(first->m_targetId, 0) << "no object of that id: no target";
    EXPECT_EQ(first->m_param, 9);
    EXPECT_EQ(first->m_effectId, 500);
    EXPECT_EQ(first->m_pos.z, 3.0f);
    EXPECT_FALSE(first->m_forceRender);
    EXPECT_EQ(log_, (std::vector<std::string>{"init 500", "sound 500"})) << "set up before it is listed";
    // A caller that gives no parameter gets -1, which keeps it apart from a given 0.
    EXPECT_EQ(mgr_.CreateEffect(8, 501, 0, 0, 0)->m_param, -1);
}

TEST_F(EffectMgrTest, ASecondRequestMakesASecondEffectUnlessUniqueOrReuse) {
    LoggingEffect* first = Make(8, 500);
    EXPECT_NE(Make(8, 500), first);
    // Owner 8 now has two effects of id 500, and reuse hands back the older one.
    EXPECT_EQ(Make(8, 500, true), first);
    EXPECT_EQ(first->inits, 1) << "a reused effect is not set up again";
    CEffect* unique = Make(8, 300);
    EXPECT_EQ(Make(8, 300), unique);
    EXPECT_NE(Make(0, 500), Make(0, 500, true)) << "the map always gets a new one";
    EXPECT_EQ(mgr_.FindEffect(8, 500), first);
    EXPECT_EQ(mgr_.FindEffect(9, 500), nullptr);
    // Three are the two of id 500 and the unique one; the reused and the repeated unique request
    // added none.
    EXPECT_EQ(mgr_.OwnerEffectCount(8), 3u);
    EXPECT_EQ(mgr_.OwnerEffectCount(0), 2u);
}

TEST_F(EffectMgrTest, TheLevelAuraPartsStayAwayFromAnOwnerWearingEffect200) {
    // 978 is accepted while the owner has no 200, so the refusals below are due to that effect and
    // not to the id.
    EXPECT_NE(mgr_.CreateEffect(5, 978, 0, 0, 0), nullptr);
    ASSERT_NE(mgr_.CreateEffect(5, 200, 0, 0, 0), nullptr);
    EXPECT_EQ(mgr_.CreateEffect(5, 978, 0, 0, 0), nullptr);
    EXPECT_EQ(mgr_.CreateEffect(5, 979, 0, 0, 0), nullptr);
    // Owner 6 wears no 200, so owner 5's does not stand in its way.
    EXPECT_NE(mgr_.CreateEffect(6, 979, 0, 0, 0), nullptr);
    ASSERT_NE(mgr_.CreateEffect(0, 200, 0, 0, 0), nullptr);
    EXPECT_EQ(mgr_.CreateEffect(0, 978, 0, 0, 0), nullptr) << "the rule holds for the map too";
}

TEST_F(EffectMgrTest, RetiredEffectsAreDestroyedOnceAtTheFlush) {
    LoggingEffect* a = Make(8, 500);
    LoggingEffect* b = Make(8, 500);
    Make(9, 500);
    log_.clear();
    // Takes the oldest match, a, and leaves b as the one that is found next.
    mgr_.DeleteEffectById(8, 500);
    EXPECT_EQ(mgr_.FindEffect(8, 500), b) << "a queued effect is no longer found";
    mgr_.DeleteEffect(a);  // queued already: not a second time
    mgr_.QueueDelete(a, false);
    mgr_.DeleteEffect(nullptr);
    // An owner without effects, and below it an id that owner 8 does not have, are passed over
    // quietly.
    mgr_.DeleteEffectById(5, 500);
    mgr_.DeleteEffectById(8, 45);
    // This one lives on the stack, so queueing it would make the flush destroy an object the
    // manager never allocated. Its own destroy line comes at the end of the test, after the last
    // look at the log.
    LoggingEffect stranger(&log_, &mgr_);
    mgr_.DeleteEffect(&stranger);  // not the manager's
    EXPECT_EQ(mgr_.PendingDeletes(), 1u);
    EXPECT_TRUE(log_.empty()) << "nothing is destroyed before the flush";

    mgr_.DeleteOwnerEffects(8);
    mgr_.DeleteOwnerEffects(77);
    EXPECT_EQ(mgr_.OwnerEffectCount(8), 0u);
    // Only b is new in the queue: a was there already, and owner 77 has nothing to give.
    EXPECT_EQ(mgr_.PendingDeletes(), 2u);
    Make(8, 501);
    EXPECT_EQ(mgr_.OwnerEffectCount(8), 1u) << "the owner's emptied entry takes new effects";
    mgr_.FlushDeleted();
    // The 501 lines come first because that effect was made before the flush. Then a and b go in
    // the order they were queued, each releasing its particles before its destructor runs.
    EXPECT_EQ(log_, (std::vector<std::string>{"init 501", "sound 501", "release 500", "destroy 500", "release 500",
                                              "destroy 500"}));
    EXPECT_EQ(mgr_.PendingDeletes(), 0u);
    mgr_.Clear();
    // Clear also takes what was never retired: owner 8's 501 and owner 9's 500.
    EXPECT_EQ(mgr_.EffectCount(), 0u);
    EXPECT_EQ(mgr_.PendingDeletes(), 0u);
}

TEST_F(EffectMgrTest, TheTickRetiresDeadEffectsBeforeTheOwnerStepsAndTheDrawFollowsOwnerOrder) {
    LoggingEffect* dead = Make(9, 500);
    Make(9, 501);
    Make(0, 60000);
    Make(4, 0);
    dead->alive = false;
    log_.clear();
    mgr_.UpdateAll();
    // The numbers are effect ids; their owners are 0, 4 and 9, although owner 9's were made first.
    // No "step 500" appears, so a dead effect gets no last step.
    EXPECT_EQ(log_, (std::vector<std::string>{"step 60000", "step 0", "step 501"}));
    EXPECT_FALSE(mgr_.HasEffect(9, 500));
    EXPECT_EQ(mgr_.PendingDeletes(), 1u);
    log_.clear();
    mgr_.RenderAll();
    // The dead effect still exists in the queue here but is not drawn.
    EXPECT_EQ(log_, (std::vector<std::string>{"draw 60000", "draw 0", "draw 501"})) << "owner id, then creation";
    log_.clear();
    mgr_.FlushDeleted();
    EXPECT_EQ(log_, (std::vector<std::string>{"release 500", "destroy 500"}));
}

TEST_F(EffectMgrTest, AnEffectRetiredOutsideTheTickLeavesItsListAndTheMapTable) {
    // A going ground skill asks its effect whether it is dead.
    LoggingEffect* area = Make(70, 500);
    area->alive = false;
    EXPECT_TRUE(area->RemoveIfDead());
    // The list is empty at once, without waiting for a tick.
    EXPECT_EQ(mgr_.OwnerEffectCount(70), 0u);
    mgr_.UpdateAll();
    // The flush destroys the area effect, so its pointer must not be used after this line.
    mgr_.FlushDeleted();

    CEffect* first = mgr_.CreateEffect(0, 1025, 0, 0, 0);
    CEffect* second = mgr_.CreateEffect(0, 1025, 0, 0, 0);
    mgr_.CreateEffect(0, 974, 0, 0, 0);
    EXPECT_EQ(mgr_.GetMapEffect(1025, 0), first);
    EXPECT_EQ(mgr_.GetMapEffect(1025, 1), second);
    // The index counts within one id: three map effects exist, but only two are 1025.
    EXPECT_EQ(mgr_.GetMapEffect(1025, 2), nullptr);
    EXPECT_EQ(mgr_.GetMapEffect(1039, 0), nullptr);
    EXPECT_EQ(mgr_.GetMapEffect(1024, 0), nullptr) << "only the map-addressed ids are kept";
    mgr_.DeleteEffect(first);
    // The second effect moves from index 1 to 0, so an index kept across a deletion may name
    // another effect.
    EXPECT_EQ(mgr_.GetMapEffect(1025, 0), second) << "a retired map effect is named no more";
    mgr_.Clear();
    // Clear has to empty the table along with the lists, or it would go on naming an effect that
    // is gone.
    EXPECT_EQ(mgr_.GetMapEffect(974, 0), nullptr);
}

}  // namespace
