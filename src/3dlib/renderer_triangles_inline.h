#pragma once
// CRenderer::BeginTrianglesInline and EndTrianglesInline: BeginTriangles and
// EndTriangles built into their caller. Triangles that go into the chunk
// being filled of the stream the last flags chose (on its last run, or a run
// of their own) cost a few compares and no call, and leave nothing open for
// the end to file; the rest (a split pass, fog to write, other flags, a new
// chunk, records) takes the out-of-line path, whose end files what it
// opened.
#include <cstdint>

#include "3dlib/renderer.h"
#include "3dlib/renderer_part.h"
#include "3dlib/renderer_stream.h"

inline TLVertex* CRenderer::BeginTrianglesInline(uint32_t flags, CTexture* texture, uint32_t srcBlend,
                                                 uint32_t destBlend, int triangles) {
    if (!m_splitting && !m_vertexFogSupported && triangles > 0) [[likely]] {
        if (TLVertex* to = m_own->streams.WriteOnLastStream(
                flags, render_stream::Look{texture, 0, srcBlend, destBlend, render_stream::kTriangleList}, 3,
                static_cast<uint32_t>(triangles))) [[likely]]
            return to;
    }
    return BeginTrianglesAnew(flags, texture, srcBlend, destBlend, triangles);
}

// Every end leaves the open triangles at none, so triangles still open are
// those an out-of-line beginning opened (the only one with fog to write);
// a split pass keeps them in the worker's part.
inline void CRenderer::EndTrianglesInline() {
    if (m_splitting || m_own->streams.open.triangles != 0) [[unlikely]]
        EndTriangles();
}
