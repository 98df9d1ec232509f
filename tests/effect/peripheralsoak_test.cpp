// Every effect class that no effect id names, registered for the test under
// ids of its own (and the ids that choose their looks), run together for six
// hundred frames about owners that come and go: no vertex that is not a
// number, no index past its vertices, and every particle back in its pool
// afterwards.
#include <functional>
#include <memory>
#include <vector>

#include "base/random.h"
#include "effect/arcorbiteffects.h"
#include "effect/bursteffects.h"
#include "effect/castingringeffects.h"
#include "effect/hitlineeffects.h"
#include "effect/lightningeffect.h"
#include "effect/ribbonringeffects.h"
#include "effect/sparkleeffects.h"
#include "effect/sparkstareffects.h"
#include "peripheral_fixture.h"

namespace effecttest {
namespace {

struct SoakEntry {
    int32_t effectId;
    std::function<std::unique_ptr<CEffect>()> make;
};

template <class T>
SoakEntry Entry(int32_t effectId) {
    return {effectId, [] { return std::make_unique<T>(); }};
}

std::vector<SoakEntry> PeripheralClasses() {
    std::vector<SoakEntry> entries{
        Entry<CHitLineEffect>(59101),      Entry<CRichManKim>(59102),         Entry<CBash>(59103),
        Entry<CMagnumBreak>(59104),        Entry<CGlassWall>(59105),          Entry<CHealSp>(59106),
        Entry<CSteal>(59107),              Entry<CMappillarEffect>(59108),    Entry<CFlowerCastingEffect>(59109),
        Entry<CElectricEffect>(59110),     Entry<CMapMagicZoneEffect>(59111), Entry<CRedLineEffect>(59112),
        Entry<CRainbowEffect>(59113),      Entry<CSphereWind2Effect>(59114),  Entry<CRotateBgEffect>(59115),
        Entry<CPokJukEffect>(59116),       Entry<CStarEffect>(59117),         Entry<CStormGustEffect>(59118),
        Entry<CSaintCastingEffect>(59119), Entry<CVolcanoEffect>(59120),      Entry<CSphereWindEffect>(59121),
    };
    // The looks chosen by id.
    for (const int32_t id : {12, 58, 342, 367, 441, 454, 564, 826, 911}) entries.push_back(Entry<CSaintCastingEffect>(id));
    for (const int32_t id : {223, 225, 236, 237, 238, 261, 263, 773, 886, 934, 936, 937, 938})
        entries.push_back(Entry<CVolcanoEffect>(id));
    for (const int32_t id : {346, 394}) entries.push_back(Entry<CSphereWindEffect>(id));
    return entries;
}

using PeripheralSoakTest = PeripheralBench;

TEST_F(PeripheralSoakTest, EveryClassRunsSixHundredFramesSoundlyAndGivesItsParticlesBack) {
    ClientSrand(75u);
    constexpr uint32_t kOwnerBase = 475000;
    std::vector<CGameActor*> owners;
    for (uint32_t n = 0; n < 4; ++n) {
        owners.push_back(AddMonster(kOwnerBase + n, PlayerPos() + C3dVector{static_cast<float>(n) * 6.0f - 9.0f, 0.0f,
                                                                            static_cast<float>(n % 2) * 8.0f}));
        ASSERT_NE(owners.back(), nullptr);
        owners.back()->m_dirAngle = static_cast<float>(n) * 97.0f;
    }
    const std::vector<SoakEntry> entries = PeripheralClasses();
    size_t made = 0;
    for (size_t n = 0; n < entries.size(); ++n) {
        testsupport::PlaceEffectClass(*g_effectMgr, entries[n].effectId, entries[n].make);
        const C3dVector at = PlayerPos() + C3dVector{static_cast<float>(n % 7) * 3.0f - 9.0f, 0.0f,
                                                     static_cast<float>(n % 5) * 3.0f - 6.0f};
        const int32_t owner = n % 3 == 0 ? CEffectMgr::kNoOwner : static_cast<int32_t>(kOwnerBase + n % 4);
        if (g_effectMgr->CreateEffect(owner, entries[n].effectId, at.x, at.y, at.z)) ++made;
    }
    ASSERT_EQ(made, entries.size());
    for (int32_t frame = 0; frame < 600; ++frame) {
        if (frame == 300) {
            // Owners go: their effects that follow them end with them.
            mode_.m_world->RemoveActor(kOwnerBase + 1);
            owners[1] = nullptr;
        }
        Tick();
        DrawPass();
        ASSERT_TRUE(QueuedAreSound()) << "frame " << frame;
        EndFrame();
    }
    g_effectMgr->Clear();
    EXPECT_EQ(g_effectMgr->EffectCount(), 0u);
    for (int32_t pool = 0; pool < CEffectMemoryMgr::POOL_COUNT; ++pool)
        EXPECT_EQ(g_effectMemoryMgr->InUseCount(pool), 0u) << "pool " << pool;
}

}  // namespace
}  // namespace effecttest
