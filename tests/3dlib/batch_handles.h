#pragma once
// What the renderer's batch tests share: texture handles (made-up CTexture
// addresses the renderer resolves to the device textures a test made) and a
// small repeatable generator, so a frame is the same on every library.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/renderer.h"
#include "platform/d3dsurface.h"

namespace batch_test {

// The device textures the handles resolve to while a test draws.
inline std::vector<std::unique_ptr<platform::Texture>>* g_batchTextures = nullptr;

inline CTexture* BatchHandle(int i) { return reinterpret_cast<CTexture*>(static_cast<uintptr_t>(0x4000 + 16 * i)); }
inline platform::Texture* ResolveBatchHandle(CTexture* t) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(t);
    if (!g_batchTextures || at < 0x4000) return nullptr;
    const size_t i = (at - 0x4000) / 16;
    return i < g_batchTextures->size() ? (*g_batchTextures)[i].get() : nullptr;
}

struct Steps {
    uint32_t state = 12345;
    uint32_t Next() { return state = state * 1664525u + 1013904223u; }
    float Between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 8) / 16777216.0f; }
};

// Every field of a vertex from the generator, its corner within `side` of (left, top).
inline void FillVertex(Steps& steps, TLVertex& v, float left, float top, float side) {
    v.x = left + steps.Between(0.0f, side);
    v.y = top + steps.Between(0.0f, side);
    v.z = steps.Between(0.0f, 1.0f);
    v.rhw = 1.0f / steps.Between(20.0f, 1400.0f);
    v.diffuse = steps.Next();
    v.specular = steps.Next();
    v.u = steps.Between(0.0f, 1.0f);
    v.v = steps.Between(0.0f, 1.0f);
}

}  // namespace batch_test
