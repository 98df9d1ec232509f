#pragma once
// CRenderer::BeginQuadInline and EndQuadInline: BeginQuad and EndQuad built
// into their caller. A quad that goes on the last run of the renderer's own
// part costs a few compares and no call, so a caller that builds its
// vertices in registers keeps them there until they are stored; the rest
// takes the out-of-line path. BeginQuadsInline and EndQuadsWrittenInline do
// the same for a run of quads.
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

// Room for quads in the chunk being filled of the stream the last flags
// chose costs a few compares and no call where the quads go on its last
// run, and one call where they start a run; a split pass, another list, a
// type the stream does not hold or a full chunk take the out-of-line path.
inline TLVertex* CRenderer::BeginQuadsInline(uint32_t flags, CTexture* texture, uint32_t stagePreset,
                                             uint32_t srcBlend, uint32_t destBlend, uint32_t primType,
                                             uint32_t quads, uint32_t* granted) {
    if (!m_splitting) [[likely]] {
        const render_stream::LastStream& last = m_own->streams.last;
        if (last.stream && last.flags == flags && render_stream::InOrderStream::HoldsType(primType) && quads > 0)
            [[likely]] {
            if (TLVertex* to = last.stream->WriteUpToInChunk<4>(
                    render_stream::Look{texture, stagePreset, srcBlend, destBlend, primType}, quads, granted))
                [[likely]]
                return to;
        }
    }
    return BeginQuadsAnew(flags, texture, stagePreset, srcBlend, destBlend, primType, quads, granted);
}

// The room given back where the renderer's own part took it and no fog is
// written: BeginQuads left the stream it chose as the last.
inline void CRenderer::EndQuadsWrittenInline(TLVertex* vertices, uint32_t granted, uint32_t written) {
    if (!m_splitting && !m_vertexFogSupported) [[likely]] {
        if (written < granted) m_own->streams.last.stream->GiveBack(4, granted - written);
        return;
    }
    EndQuadsWritten(vertices, granted, written);
}
