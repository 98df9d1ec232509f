// The registry of effect ids: every class with its ids, the spare effect-file
// ids, the hat effects the scripts count, and the ids nobody registers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "clientdata/clientdata.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/effectregistry.h"
#include "effect/ez2streffect.h"
#include "effect/placeholdereffect.h"
#include "effect/tetraballeffect.h"
#include "platform/messagebox.h"
#include "support/data_script.h"

namespace {

// The client data with its script host running `script` (none: no scripts).
class ScriptedClientData {
public:
    // A null script leaves the new client data without any script, while an empty one is still
    // installed and so counts as a script that defines nothing. The instance is destroyed and
    // created again first, so nothing a former test left there is seen. The expected "" is the
    // installer's answer when it has no error to report.
    explicit ScriptedClientData(const char* script) {
        CClientData::DestroyInstance();
        CClientData::CreateInstance();
        if (script) {
            EXPECT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), script), "");
        }
    }
    // Each test declares this object before its CEffectMgr, so the manager is destroyed first and
    // the client data outlives it.
    ~ScriptedClientData() { CClientData::DestroyInstance(); }
};

TEST(EffectRegistryTest, EveryClassHasItsIdsAndNoIdIsTakenTwice) {
    ScriptedClientData data(nullptr);
    const std::map<std::string, int> expected = {
        {"CAnimatedEmitterEffect", 1}, {"CBindTrapEffect", 3}, {"CCartCannon", 1}, {"CCellRangeEffect", 1},
        {"CCherryBlossomEffect", 1}, {"CCloud", 1}, {"CCloudKillEffect", 1}, {"CCommonFloorEffect", 1},
        {"CEZ2STREffect", 337}, {"CEmitterEffect", 1}, {"CEnergyOrbEffect", 6}, {"CEvilLandEffect", 1},
        {"CEvilsPawEffect", 1}, {"CFallenAngelEffect", 1}, {"CFortuneKiss", 1}, {"CFriggSongEffect", 1},
        {"CHalvernControlEffect", 1}, {"CHealEffect", 8}, {"CJupitelThunderHit", 1}, {"CLevel150Effect", 3},
        {"CLevel150SubEffect", 3}, {"CLevel99Effect", 1}, {"CLevel99Orb1Effect", 1}, {"CLevel99Orb2Effect", 1},
        {"CLightSphereEffect", 3}, {"CMagicFloorEffect", 1}, {"CMapChainEffect", 1}, {"CMeteorEffect", 4},
        {"CNewCloudKillEffect", 1}, {"CNyanggrassEffect", 1}, {"CPowderingEffect", 1}, {"CRandomOptEffect", 6},
        {"CRectUpEffect", 1}, {"CRichsCoinEffect", 1}, {"CRootTwistEffect", 1}, {"CRotateItemEffect", 1},
        {"CRotateLineEffect", 2}, {"CScatterEffect", 1}, {"CSevereRainStorm", 1}, {"CSmokeEffect", 1},
        {"CSoulCollectEffect", 1}, {"CSoulUnityEffect", 1}, {"CSpriteEffect", 30}, {"CSpriteMableEffect", 1},
        {"CSquareRangeEffect", 1}, {"CStarEmperorEffect", 2}, {"CStemSpearEffect", 1}, {"CStormKickEffect", 2},
        {"CSunStanceEffect", 4}, {"CSvgSpiritEffect", 1}, {"CTetraBallEffect", 4}, {"CThrowItemEffect", 16},
        {"CTriangleShotArrow", 1}, {"CTunaPartyEffect", 1}, {"CWarningPlaneEffect", 1}};
    std::map<std::string, int> counted;
    std::set<int32_t> ids;
    int total = 0;
    for (const EffectClassEntry& entry : EffectClassTable()) {
        for (const EffectIdRange& range : entry.ids) {
            // Both ends of a range belong to it, so a range whose first and last are equal still
            // adds one id.
            for (int32_t id = range.first; id <= range.last; ++id) {
                // The insert answers false for an id already in the set, which catches overlaps
                // inside one class as well as between two classes.
                EXPECT_TRUE(ids.insert(id).second) << id << " twice";
                ++counted[entry.className];
                ++total;
            }
        }
    }
    // The maps are compared whole: a class missing from the table, a new one and a changed count
    // all fail here. A new class needs its entry above and the totals below raised.
    EXPECT_EQ(counted, expected);
    EXPECT_EQ(total, 472);
    // The set is ordered, so its first and last elements are the lowest and highest fixed ids.
    EXPECT_EQ(*ids.begin(), 44);
    EXPECT_EQ(*ids.rbegin(), 1619);

    CEffectMgr manager;
    EXPECT_TRUE(manager.IsInitialised());
    // 472 fixed ids and 10 spare ones make 482; with no script loaded, no hat id is added.
    EXPECT_EQ(manager.RegisteredCount(), 482u) << "the fixed ids and the ten spare effect-file ids";
    for (int32_t id : {44, 141, 200, 1243, 1244, 1253, 1254, 1255, 1262, 1619}) EXPECT_TRUE(manager.IsRegistered(id)) << id;
    for (int32_t id : {0, 45, 142, 1000001, 1256, 1257, 1286, 1861, 1862, -1}) EXPECT_FALSE(manager.IsRegistered(id)) << id;
    EXPECT_FALSE(manager.RegisterAllocator(1262, MakeEffectFileAllocator())) << "a taken id stays as it is";
    // The refused registration must leave the old allocator in place: id 1262 still makes a tetra
    // ball, not the effect-file effect the refused allocator would have made.
    std::unique_ptr<CEffect> balls = manager.GetAllocator(1262)->Create();
    EXPECT_NE(dynamic_cast<CTetraBallEffect*>(balls.get()), nullptr);

    // A null allocator takes the id out and hands back its class; an id
    // without one stays out.
    std::unique_ptr<CAllocator> taken = manager.ReplaceAllocator(1262, nullptr);
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(manager.IsRegistered(1262));
    EXPECT_EQ(manager.CreateEffect(0, 1262, 0, 0, 0), nullptr);
    // Replacing works only on an id that has an allocator, so a removed id can come back only
    // through RegisterAllocator, as the kept allocator does below.
    EXPECT_EQ(manager.ReplaceAllocator(1262, MakeEffectFileAllocator()), nullptr);
    EXPECT_FALSE(manager.IsRegistered(1262));
    EXPECT_TRUE(manager.RegisterAllocator(1262, std::move(taken)));
    EXPECT_EQ(manager.RegisteredCount(), 482u);
}

TEST(EffectRegistryTest, TheScriptsHatTableAddsOneEffectFileIdPerEntry) {
    struct Case {
        const char* script;
        uint32_t hats;
    } cases[] = {
        {"hatEffectTable = { 'a', 'b', 'c' }\n"
         "function GetTableSizeForC(name) local t = rawget(_G, name) return type(t) == 'table' and #t or 0 end\n",
         3},
        {"function GetTableSizeForC(name) return -5 end\n", 0},
        {"function GetTableSizeForC(name) error('broken') end\n", 0},
        {"", 0},  // the function is missing
        // A table far beyond the id range registers only what fits.
        {"function GetTableSizeForC(name) return 2000000000 end\n", 60000 - 1862 + 1},
    };
    platform::RecordingMessageBoxes boxes;
    for (const Case& c : cases) {
        ScriptedClientData data(c.script);
        // Built only after this case's script is installed, because the hat ids are already
        // expected in the count right after construction.
        CEffectMgr manager;
        EXPECT_TRUE(manager.IsInitialised()) << c.script;
        // Three hats give 485 ids; the oversized table is cut at id 60000, which leaves 58139 hats
        // and 58621 ids in all. A negative size, a script error and a missing function each count
        // as no hats, and the manager still initialises.
        EXPECT_EQ(manager.RegisteredCount(), 482u + c.hats) << c.script;
        EXPECT_FALSE(manager.IsRegistered(1861));
        EXPECT_EQ(manager.IsRegistered(1862), c.hats >= 1);
        EXPECT_EQ(manager.IsRegistered(1864), c.hats >= 3);
        // The first id past the hats must be free: 1865 after three hats, 1862 itself with none,
        // and 60001 after the oversized table.
        EXPECT_FALSE(manager.IsRegistered(1862 + static_cast<int32_t>(c.hats)));
    }
}

// Every registered class is written: no id is played by the stand-in.
TEST(EffectRegistryTest, NoClassStandsIn) {
    ScriptedClientData data(nullptr);
    std::set<std::string> standingIn;
    for (const EffectClassEntry& entry : EffectClassTable()) {
        std::unique_ptr<CEffect> made = entry.makeAllocator()->Create();
        ASSERT_NE(made, nullptr) << entry.className;
        // Names are gathered instead of failing at the first one, so that the comparison below
        // shows every class concerned at once.
        if (dynamic_cast<CPlaceholderEffect*>(made.get())) standingIn.insert(entry.className);
    }
    EXPECT_EQ(standingIn, std::set<std::string>{});
    // The hats and the spare ids are effect-file effects too.
    EXPECT_NE(dynamic_cast<CEZ2STREffect*>(MakeEffectFileAllocator()->Create().get()), nullptr);
}

}  // namespace
