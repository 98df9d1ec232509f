#pragma once
// How a particle hands a finished quad on: the primitive and the render flags
// it is queued with. By default straight to the renderer; an effect may route
// its effect-file layers elsewhere.
#include <cstdint>

struct RenderPrim;

using ParticleDrawCallback = void (*)(RenderPrim* prim, int32_t renderFlags);
