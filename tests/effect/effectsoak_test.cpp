// The whole family under load on the handler bench: every primitive id of a
// classic effect and every effect id the manager has a class for, run for
// hundreds of frames with their members as launched and scrambled by the
// seeded generator, drawn on the recording renderer each frame. Nothing may
// crash or hang, no primitive may queue more triangles than its records, no
// vertex may be NaN, and the pools get every particle back.
//
// Everything the runs queue (each list's primitives in order, their keys,
// states, textures, vertices and indices, to the bit) is folded into one
// fingerprint per run. The fingerprints were taken before the effects' hot
// paths were reworked for speed: how the work is done must not change what
// is drawn. A change meant to change the look of an effect takes a new
// fingerprint, said as such in its commit.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "base/random.h"
#include "effect/effectmemorymgr.h"
#include "effect/effectmgr.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "effect_fixture.h"

namespace effecttest {
namespace {

// The most triangles one primitive may queue in a frame: the quad writers
// stop two short of its records; the ring, tube and sphere meshes and the
// screen ring fill their records to the last.
size_t MostTriangles(int32_t primId) {
    const bool mesh = primId == 4 || primId == 12 || primId == 13 || primId == 14;
    return static_cast<size_t>(mesh ? CEffectPrim::kTriangleCount : CEffectPrim::kTriangleCount - 2);
}

int32_t SoakInt(int32_t from, int32_t to) { return from + ClientRand() % (to - from + 1); }
float SoakFloat(float from, float to) {
    return from + (to - from) * static_cast<float>(ClientRand()) / static_cast<float>(kClientRandMax);
}
C3dVector SoakPoint(float spread) {
    return {SoakFloat(-spread, spread), SoakFloat(-spread, spread), SoakFloat(-spread, spread)};
}

// Members as a careless effect step might leave them: records half alive,
// angles past a turn, negative sizes and counts, too few or too many
// textures, frames and parts.
void Scramble(CEffectPrim& prim, const C3dVector& around) {
    for (PrimImage& image : prim.m_images) {
        const int32_t alive = SoakInt(0, 5);
        image.active = static_cast<uint8_t>(alive == 0 ? 0 : alive == 5 ? 2 : 1);
        image.alpha = static_cast<int16_t>(SoakInt(-60, 320));
        image.angle = static_cast<int16_t>(SoakInt(-40, 400));
        image.spin = static_cast<int16_t>(SoakInt(-40, 760));
        image.scale = SoakFloat(-5.0f, 30.0f);
        image.counter = SoakInt(-20, 400);
        image.value = static_cast<int16_t>(SoakInt(-400, 400));
        for (float& value : image.values) value = SoakFloat(-200.0f, 400.0f);
        for (int8_t& mark : image.marks) mark = static_cast<int8_t>(SoakInt(-4, 40));
        image.tilt = static_cast<int16_t>(SoakInt(-40, 400));
        image.reach = SoakFloat(-5.0f, 60.0f);
        for (C3dVector& point : image.points) point = SoakPoint(60.0f);
    }
    prim.m_spriteFrameCount = SoakInt(-1, 40);
    prim.AllocTextures(SoakInt(0, 130));
    prim.m_partCount = SoakInt(-2, 60);
    for (PrimPart& part : prim.m_parts) {
        part.pos = around + SoakPoint(30.0f);
        part.size = SoakFloat(0.0f, 3.0f);
        part.radius = SoakFloat(-5.0f, 40.0f);
        part.color = static_cast<uint32_t>(ClientRand()) << 17 ^ static_cast<uint32_t>(ClientRand());
    }
    prim.m_size = static_cast<float>(SoakInt(-2, 40));
    prim.m_radius = SoakFloat(-5.0f, 50.0f);
    prim.m_width = SoakFloat(-5.0f, 50.0f);
    prim.m_length = SoakFloat(-5.0f, 50.0f);
    prim.m_segmentAngle = SoakFloat(-10.0f, 90.0f);
    prim.m_alpha = SoakFloat(-50.0f, 300.0f);
    prim.m_angle = SoakFloat(-400.0f, 400.0f);
    prim.m_pitch = SoakFloat(-400.0f, 400.0f);
    prim.m_roll = SoakFloat(-400.0f, 400.0f);
    prim.m_primFrameDelay = SoakInt(-1, 8);
    prim.m_flags = static_cast<uint32_t>(ClientRand());
    prim.SetPrimSprite("effect_ball");
}

// 64-bit FNV-1a over what the renderer's lists hold. Textures count by the
// order they first appear in, not by their addresses, which the allocator
// picks.
class QueuedFingerprint {
public:
    void Add(const CRenderer& renderer) {
        for (size_t list = 0; list < kPrimListCount; ++list)
            for (const KeyedPrim& keyed : renderer.GetList(static_cast<RenderList>(list))) {
                const RenderPrim& prim = *keyed.prim;
                Fold(static_cast<uint32_t>(list));
                Fold(keyed.key);
                Fold(prim.vertexCount);
                Fold(prim.indexCount);
                Fold(prim.kind);
                Fold(prim.srcBlend);
                Fold(prim.destBlend);
                Fold(prim.stagePreset);
                Fold(prim.primType);
                Fold(TextureNumber(prim.texture));
                if (prim.vertices)
                    for (int32_t v = 0; v < prim.vertexCount; ++v) Fold(prim.vertices[v]);
                if (prim.indices)
                    for (int32_t i = 0; i < prim.indexCount; ++i) Fold(prim.indices[i]);
                ++primitives_;
            }
    }
    uint64_t Value() const { return value_; }
    size_t Primitives() const { return primitives_; }

private:
    template <class T>
    void Fold(const T& item) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &item, sizeof(T));
        for (unsigned char byte : bytes) value_ = (value_ ^ byte) * 0x100000001b3ull;
    }
    uint32_t TextureNumber(const CTexture* texture) {
        if (!texture) return 0;
        return textures_.try_emplace(texture, static_cast<uint32_t>(textures_.size() + 1)).first->second;
    }
    uint64_t value_ = 0xcbf29ce484222325ull;
    size_t primitives_ = 0;
    std::map<const CTexture*, uint32_t> textures_;
};

class EffectSoakTest : public PrimBench {
protected:
    // The vertices of the queued triangles and quads that are not numbers.
    size_t NanVertices() const {
        size_t count = 0;
        for (const RenderPrim* prim : Queued())
            for (int v = 0; v < prim->vertexCount; ++v) {
                const TLVertex& vertex = prim->vertices[v];
                if (std::isnan(vertex.x) || std::isnan(vertex.y) || std::isnan(vertex.z) || std::isnan(vertex.rhw) ||
                    std::isnan(vertex.u) || std::isnan(vertex.v))
                    ++count;
            }
        return count;
    }
    size_t QueuedTriangles() const {
        const std::vector<const RenderPrim*> queued = Queued();
        return static_cast<size_t>(
            std::count_if(queued.begin(), queued.end(), [](const RenderPrim* p) { return p->vertexCount == 3; }));
    }
    std::vector<CEffectPrim*> LivePrims() const {
        std::vector<CEffectPrim*> out;
        for (const auto& object : mode_.m_world->m_gameObjectList)
            if (auto* prim = dynamic_cast<CEffectPrim*>(object.get())) out.push_back(prim);
        return out;
    }
};

// The fingerprints of the runs below.
constexpr uint64_t kPrimsFingerprint = 0x25c3b8cd0a333a8dull, kScrambledPrimsFingerprint = 0x07b710edd2915441ull,
                   kEffectsFingerprint = 0x680bfe548849552eull;

TEST_F(EffectSoakTest, EveryPrimitiveIdRunsThreeHundredFramesWithinItsRecords) {
    effect_->SetDuration(100000);
    for (const bool scrambled : {false, true}) {
        ClientSrand(scrambled ? 7411u : 74u);
        for (int32_t id = 0; id < CEffectPrim::kPrimIdCount; ++id) {
            CEffectPrim* prim = Launch(id);
            ASSERT_NE(prim, nullptr) << id;
            prim->m_lifeFrames = 299;
            if (scrambled) Scramble(*prim, carrier_->m_pos);
        }
        std::vector<bool> drew(CEffectPrim::kPrimIdCount);
        QueuedFingerprint fingerprint;
        for (int32_t frame = 0; frame < 300; ++frame) {
            mode_.m_world->ProcessActors();
            for (CEffectPrim* prim : LivePrims()) {
                g_renderer->ResetLists();
                prim->Render(View());
                fingerprint.Add(*g_renderer);
                const size_t triangles = QueuedTriangles();
                ASSERT_LE(triangles, MostTriangles(prim->m_primId)) << "id " << prim->m_primId << " frame " << frame;
                ASSERT_EQ(NanVertices(), 0u) << "id " << prim->m_primId << " frame " << frame;
                if (triangles > 0 && prim->m_primId >= 0 && prim->m_primId < CEffectPrim::kPrimIdCount)
                    drew[static_cast<size_t>(prim->m_primId)] = true;
            }
            // What the drawings asked to launch is made after the pass.
            g_effectMgr->RunQueuedLaunches();
        }
        EXPECT_EQ(fingerprint.Value(), scrambled ? kScrambledPrimsFingerprint : kPrimsFingerprint)
            << std::hex << fingerprint.Value() << std::dec << " over " << fingerprint.Primitives() << " primitives";
        const auto ours = [&](const CEffectPrim* prim) { return prim->m_owner == effect_; };
        const std::vector<CEffectPrim*> left = LivePrims();
        EXPECT_EQ(std::count_if(left.begin(), left.end(), ours), 0) << "their lives are over";
        if (scrambled) {
            // Scrambled records still mostly make shapes: most of the ids
            // from 135 on that draw triangles drew some.
            const std::vector<int32_t> shapes{135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 148, 149, 150,
                                              154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 170, 173};
            const auto drawn = std::count_if(shapes.begin(), shapes.end(),
                                             [&](int32_t id) { return drew[static_cast<size_t>(id)]; });
            EXPECT_GE(drawn, 24) << "of " << shapes.size();
            // So do the walls, bands, bolts, boxes, tubes and fins.
            const std::vector<int32_t> bands{34, 37, 38, 43, 44, 48, 55, 56, 61, 62, 64, 66, 69, 70, 73,
                                             74, 75, 76, 77, 78, 79, 81, 86, 89, 90, 91, 92, 93, 98, 100,
                                             101, 102, 103, 104, 105, 106, 114, 119, 121, 122, 125, 126, 129, 132};
            const auto bandsDrawn = std::count_if(bands.begin(), bands.end(),
                                                  [&](int32_t id) { return drew[static_cast<size_t>(id)]; });
            EXPECT_GE(bandsDrawn, 34) << "of " << bands.size();
        }
    }
}

// The drawing pass on one thread, and split over four workers: the same
// fingerprint.
class EffectSoakWorkersTest : public EffectSoakTest, public ::testing::WithParamInterface<int> {};

TEST_P(EffectSoakWorkersTest, EveryRegisteredEffectRunsSixHundredTicksAndGivesItsParticlesBack) {
    g_renderer->SetDrawWorkers(GetParam());
    std::vector<int32_t> ids;
    for (int32_t id = 0; id <= CEffectMgr::kMaxEffectId; ++id)
        if (g_effectMgr->IsRegistered(id)) ids.push_back(id);
    ASSERT_FALSE(ids.empty());
    ClientSrand(600u);
    // Owners with targets of their own, apart or standing on one spot.
    constexpr uint32_t kOwnerBase = 471000, kTargetBase = 472000;
    constexpr uint32_t kPairs = 8;
    for (uint32_t pair = 0; pair < kPairs; ++pair) {
        const C3dVector at = PlayerPos() + C3dVector{SoakFloat(-40.0f, 40.0f), 0.0f, SoakFloat(-40.0f, 40.0f)};
        const bool together = pair % 2 == 0;
        ASSERT_NE(AddMonster(kOwnerBase + pair, at), nullptr);
        ASSERT_NE(AddMonster(kTargetBase + pair, together ? at : at + C3dVector{SoakFloat(-30.0f, 30.0f), 0.0f,
                                                                               SoakFloat(-30.0f, 30.0f)}),
                  nullptr);
    }
    for (size_t n = 0; n < ids.size(); ++n) {
        const auto pair = static_cast<uint32_t>(n % kPairs);
        const C3dVector at = n % 3 == 0 ? PlayerPos() : PlayerPos() + SoakPoint(50.0f);
        g_effectMgr->CreateEffect(n % 5 == 0 ? CEffectMgr::kNoOwner : static_cast<int32_t>(kOwnerBase + pair), ids[n],
                                  at.x, at.y, at.z, static_cast<int32_t>(kTargetBase + pair));
    }
    QueuedFingerprint fingerprint;
    for (int32_t tick = 0; tick < 600; ++tick) {
        Tick();
        DrawPass();
        ASSERT_EQ(NanVertices(), 0u) << "tick " << tick;
        fingerprint.Add(*g_renderer);
        EndFrame();
    }
    EXPECT_EQ(fingerprint.Value(), kEffectsFingerprint)
        << std::hex << fingerprint.Value() << std::dec << " over " << fingerprint.Primitives() << " primitives";
    // Split, the workers' parts were joined in most ticks (the first draws
    // of new pictures are drawn again on the main thread).
    const CRenderer::SplitCounts splits = g_renderer->GetSplitCounts();
    if (GetParam() > 1) {
        EXPECT_GT(splits.joined, 500u) << splits.redrawn << " drawn again";
    } else {
        EXPECT_EQ(splits.joined + splits.redrawn, 0u);
    }
    g_effectMgr->Clear();
    EXPECT_EQ(g_effectMgr->EffectCount(), 0u);
    for (int32_t pool = 0; pool < CEffectMemoryMgr::POOL_COUNT; ++pool)
        EXPECT_EQ(g_effectMemoryMgr->InUseCount(pool), 0u) << "pool " << pool;
}

INSTANTIATE_TEST_SUITE_P(Workers, EffectSoakWorkersTest, ::testing::Values(1, 4));

}  // namespace
}  // namespace effecttest
