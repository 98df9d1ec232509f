#pragma once
// The effect classes that no effect id names, made as a program that
// registers them would: each test puts the class under an id of its choice
// on the real manager, creates it at the player and runs it through the
// manager's tick and draw passes on the recording renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/texture.h"
#include "effect/effectmgr.h"
#include "effect/particle.h"
#include "effect_fixture.h"
#include "support/effect_allocators.h"

namespace effecttest {

class PeripheralBench : public EffectBench {
protected:
    // The class under the id, made at the point for the owner (0: the map).
    template <class T>
    T* Make(int32_t effectId, const C3dVector& at, int32_t owner = CEffectMgr::kNoOwner) {
        Place<T>(effectId);
        return dynamic_cast<T*>(g_effectMgr->CreateEffect(owner, effectId, at.x, at.y, at.z));
    }
    template <class T>
    T* Make(int32_t effectId) {
        return Make<T>(effectId, PlayerPos());
    }
    template <class T>
    static void Place(int32_t effectId) {
        testsupport::PlaceEffectClass(*g_effectMgr, effectId, [] { return std::make_unique<T>(); });
    }

    // A whole frame: the tick, the draw pass, the end of the frame.
    void Frame() {
        Tick();
        DrawPass();
        EndFrame();
    }
    void Ticks(int32_t count) {
        for (int32_t i = 0; i < count; ++i) Tick();
    }
    // The queued quads of one texture, or of all when null.
    size_t QueuedQuads(const CTexture* texture = nullptr) const {
        size_t count = 0;
        for (const RenderPrim* prim : Queued())
            if (prim->vertexCount == 4 && (!texture || prim->texture == texture)) ++count;
        return count;
    }
    // What the sweep asks of every queued primitive: no vertex that is not
    // a number and no index past the vertices.
    ::testing::AssertionResult QueuedAreSound() const {
        for (const RenderPrim* prim : Queued()) {
            for (int v = 0; v < prim->vertexCount; ++v) {
                const TLVertex& x = prim->vertices[v];
                for (const float value : {x.x, x.y, x.z, x.rhw, x.u, x.v})
                    if (std::isnan(value)) return ::testing::AssertionFailure() << "a vertex is not a number";
            }
            for (int i = 0; i < prim->indexCount; ++i)
                if (prim->indices[i] >= prim->vertexCount)
                    return ::testing::AssertionFailure() << "index " << prim->indices[i] << " of "
                                                         << prim->vertexCount;
        }
        return ::testing::AssertionSuccess();
    }
    static size_t InUse() {
        size_t count = 0;
        for (int32_t pool = 0; pool < CEffectMemoryMgr::POOL_COUNT; ++pool)
            count += g_effectMemoryMgr->InUseCount(pool);
        return count;
    }
    const CTexture* Texture(const char* name) const {
        return g_texMgr ? g_texMgr->GetTexture(name, false, false) : nullptr;
    }
};

}  // namespace effecttest
