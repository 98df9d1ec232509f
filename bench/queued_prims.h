#pragma once
// What the renderer holds queued for this frame, read before its lists are
// reset: a benchmark and its reference can show that they queued the same
// primitives, and a benchmark can do something for every primitive drawn.
#include <cstddef>

#include "3dlib/renderer.h"

namespace effectbench {

// Calls visit(const RenderPrim&) for every primitive of the renderer's
// primitive lists, list by list.
template <class Visit>
void ForEachQueuedPrim(const CRenderer& renderer, Visit&& visit) {
    for (size_t list = 0; list < kPrimListCount; ++list)
        for (const KeyedPrim& entry : renderer.GetList(static_cast<RenderList>(list)))
            if (entry.prim) visit(*entry.prim);
}

// The primitives queued on every list, the multi-texture ones included.
inline size_t QueuedPrimCount(const CRenderer& renderer) {
    size_t count = 0;
    for (size_t list = 0; list < kPrimListCount; ++list) count += renderer.GetList(static_cast<RenderList>(list)).size();
    count += renderer.GetMultiTexList(RenderList::GroundLightmapped).size();
    count += renderer.GetMultiTexList(RenderList::MultiTex).size();
    return count;
}

}  // namespace effectbench
