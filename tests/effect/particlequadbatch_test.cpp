// Particles' quads handed over through a batch, in chunks: whatever the
// number added, and wherever a chunk ends (within a run of alike quads or
// where another look starts), the pass draws what RenderDesc one at a time
// draws, to the bit and in the same order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "3dlib/texture.h"
#include "effect/particlequadbatch.h"
#include "effect_fixture.h"

namespace effecttest {
namespace {

class ParticleQuadBatchTest : public EffectBench {
protected:
    // Every word of every vertex the pass queued, with each primitive's look.
    std::vector<uint32_t> DrawnWords() const {
        std::vector<uint32_t> out;
        for (const RenderPrim* prim : Queued()) {
            out.push_back(prim->srcBlend);
            out.push_back(prim->destBlend);
            out.push_back(prim->primType);
            out.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(prim->texture)));
            const auto* words = reinterpret_cast<const uint32_t*>(prim->vertices);
            out.insert(out.end(), words, words + prim->vertexCount * sizeof(TLVertex) / sizeof(uint32_t));
        }
        return out;
    }
};

TEST_F(ParticleQuadBatchTest, QuadsPastAChunkDrawAsOneAtATime) {
    constexpr size_t kChunk = ParticleQuadBatch::kChunk;
    CTexture* other = g_texMgr->GetTexture("effect\\other.bmp", false, false);
    struct Case {
        const char* what;
        size_t count;
        size_t otherFrom;  // quads from here on take another texture (count: none)
    };
    const Case cases[] = {
        {"fewer than a chunk", kChunk / 3, kChunk},
        {"a chunk exactly", kChunk, kChunk},
        {"a run across two chunks' end", 2 * kChunk + 13, 3 * kChunk},
        {"another look where a chunk ends", kChunk + 5, kChunk},
        {"another look just before", kChunk + 5, kChunk - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CParticle*> quads;
        std::vector<ParticleRenderDesc> descs;
        for (size_t i = 0; i < c.count; ++i) {
            CParticle* quad = AllocParticle(0, 0, 0, 0x5);
            ASSERT_NE(quad, nullptr);
            const C3dVector p = PlayerPos();
            quad->m_pos = {p.x + 0.05f * static_cast<float>(i % 40), p.y - 10.0f, p.z};
            quad->SetColor(static_cast<int16_t>(i % 256), 40, static_cast<int16_t>(i / 256));
            quad->m_matrix.MakeScale(1.0f + 0.1f * static_cast<float>(i % 5), 1.0f, 1.0f);
            if (i >= c.otherFrom) quad->m_texture = other;
            ParticleRenderDesc desc;
            desc.uA = static_cast<float>(i % 21) / 21.0f;
            desc.uB = static_cast<float>(i % 21 + 1) / 21.0f;
            desc.useDepth = 1;
            quads.push_back(quad);
            descs.push_back(desc);
        }
        for (size_t i = 0; i < c.count; ++i) quads[i]->RenderDesc(descs[i]);
        const std::vector<uint32_t> alone = DrawnWords();
        EndFrame();
        ASSERT_EQ(Queued().size(), 0u);
        for (const bool wide : {true, false}) {
            SCOPED_TRACE(wide ? "wide" : "narrow");
            g_renderer->SetWideVertexBuilding(wide);
            {
                ParticleQuadBatch batch;
                for (size_t i = 0; i < c.count; ++i) batch.Add(*quads[i], descs[i]);
            }
            EXPECT_EQ(Queued().size(), c.count);
            EXPECT_TRUE(DrawnWords() == alone);
            EndFrame();
            // A Flush between, then more: the same again.
            {
                ParticleQuadBatch batch;
                for (size_t i = 0; i < c.count; ++i) {
                    batch.Add(*quads[i], descs[i]);
                    if (i == c.count / 2) batch.Flush();
                }
                batch.Flush();
            }
            EXPECT_TRUE(DrawnWords() == alone) << "flushed half way";
            EndFrame();
        }
        g_renderer->SetWideVertexBuilding(true);
        for (CParticle* quad : quads) FreeParticle(quad);
    }
}

}  // namespace
}  // namespace effecttest
