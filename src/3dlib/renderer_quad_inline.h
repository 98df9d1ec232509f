#pragma once
// CRenderer::BeginQuadInline and EndQuadInline: BeginQuad and EndQuad built
// into their caller. A quad that goes on the last run of the renderer's own
// part costs a few compares and no call, so a caller that builds its
// vertices in registers keeps them there until they are stored; the rest
// takes the out-of-line path.
#include <cstdint>

#include "3dlib/renderer.h"
#include "3dlib/renderer_part.h"
#include "3dlib/renderer_stream.h"

inline TLVertex* CRenderer::BeginQuadInline(uint32_t flags, CTexture* texture, uint32_t stagePreset,
                                            uint32_t srcBlend, uint32_t destBlend, uint32_t primType) {
    if (!m_splitting) [[likely]] {
        render_stream::Streams& streams = m_own->streams;
        if (TLVertex* to = streams.ContinueLastRun(
                flags, render_stream::Look{texture, stagePreset, srcBlend, destBlend, primType}, 4, 1)) [[likely]] {
            streams.openQuad.vertices = to;
            return to;
        }
    }
    return BeginQuadAnew(flags, texture, stagePreset, srcBlend, destBlend, primType);
}

// Only the fog is written out of line.
inline void CRenderer::EndQuadInline() {
    if (m_vertexFogSupported) [[unlikely]]
        EndQuad();
}
