// Triangles and quads written once: the effect writers put their vertices
// straight into the frame's stream of a list drawn in the order its
// primitives came, in the device's vertex form with the fog in place, where
// a record of their own, a lent primitive and a copy into the stream would
// each write them again. Another list, or the streams off, takes today's
// records (the vertex arena and a lent record per triangle, as AddTriangle
// does; a quad record), so the picture is the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/renderer_part.h"
#include "3dlib/renderer_quad_inline.h"
#include "3dlib/renderer_stream.h"

namespace {

using render_stream::kTriangleList;

bool IsStreamedList(RenderList list) { return list == RenderList::Blend || list == RenderList::BlendFirst; }

}  // namespace

render_stream::InOrderStream* CRenderer::InPlaceStream(RenderPart& part, uint32_t flags) const {
    render_stream::LastStream& last = part.streams.last;
    if (last.stream && last.flags == flags) [[likely]]
        return last.stream;
    // The streamed lists are chosen by the flags before the record's kind
    // is asked, so the kind a lent record would carry makes no difference.
    render_stream::InOrderStream* stream = StreamOf(part, SelectList(flags, 1));
    if (stream) last = render_stream::LastStream{flags, stream};
    return stream;
}

// The fast paths below take the renderer's own part where no pass is split,
// with no call before the checks; a split pass takes the Anew functions,
// which ask for the worker's part and go on its last run the same way.
TLVertex* CRenderer::BeginTriangles(uint32_t flags, CTexture* texture, uint32_t srcBlend, uint32_t destBlend,
                                    int triangles) {
    if (m_splitting || triangles <= 0) [[unlikely]]
        return BeginTrianglesAnew(flags, texture, srcBlend, destBlend, triangles);
    render_stream::Streams& streams = m_own->streams;
    const auto count = static_cast<uint32_t>(triangles);
    // Most go on the run the last ones were written into: only the pointer
    // and the count are kept for EndTriangles.
    if (TLVertex* to = streams.ContinueLastRun(flags, render_stream::Look{texture, 0, srcBlend, destBlend, kTriangleList},
                                       3, count)) [[likely]] {
        streams.open.vertices = to;
        streams.open.triangles = count;
        streams.open.streamed = true;
        return to;
    }
    return BeginTrianglesAnew(flags, texture, srcBlend, destBlend, triangles);
}

TLVertex* CRenderer::BeginTrianglesAnew(uint32_t flags, CTexture* texture, uint32_t srcBlend, uint32_t destBlend,
                                        int triangles) {
    RenderPart& part = m_splitting ? SubmitPart() : *m_own;
    render_stream::OpenTriangles& open = part.streams.open;
    const uint32_t count = triangles > 0 ? static_cast<uint32_t>(triangles) : 0u;
    const render_stream::Look look{texture, 0, srcBlend, destBlend, kTriangleList};
    if (m_splitting && count > 0)
        if (TLVertex* to = part.streams.ContinueLastRun(flags, look, 3, count)) {
            open.vertices = to;
            open.triangles = count;
            open.streamed = true;
            return to;
        }
    render_stream::InOrderStream* stream = InPlaceStream(part, flags);
    if (stream && count > 0 && 3 * size_t{count} <= render_stream::InOrderStream::kChunkVertices) {
        // No record is lent: equal depths keep the order they were
        // submitted in, so the records the other primitives get make no
        // difference to the picture.
        TLVertex* to = stream->Write(look, 3, count);
        // The renderer's own part with no fog to write leaves nothing for
        // EndTriangles to do.
        const bool filed = m_splitting || m_vertexFogSupported;
        open.vertices = to;
        open.triangles = filed ? count : 0;
        open.streamed = filed;
        return to;
    }
    open = render_stream::OpenTriangles{nullptr, count, flags, false, texture, srcBlend, destBlend};
    open.vertices = AllocVertices(static_cast<int>(3 * count));
    return open.vertices;
}

void CRenderer::EndTriangles() {
    if (m_splitting || m_vertexFogSupported) [[unlikely]]
        return FileOpenTriangles();
    render_stream::OpenTriangles& open = m_own->streams.open;
    // Nothing open: a new run was started with nothing left to file.
    if (!open.streamed && open.triangles == 0) return;
    if (!open.streamed) [[unlikely]]
        return FileOpenTriangles();
    // What a streamed BeginTriangles sets again is all EndTriangles reads
    // of it; an EndTriangles too many files nothing.
    open.streamed = false;
    open.triangles = 0;
}

void CRenderer::FileOpenTriangles() {
    RenderPart& part = SubmitPart();
    render_stream::OpenTriangles& open = part.streams.open;
    if (open.streamed) {
        if (m_vertexFogSupported) WriteFog(open.vertices, static_cast<int>(3 * open.triangles));
        open.streamed = false;
        open.triangles = 0;
        return;
    }
    for (uint32_t t = 0; t < open.triangles; ++t) {
        RenderPrim* p = part.prims.Borrow();
        p->indexCount = 0;
        p->vertices = open.vertices + 3 * t;
        p->vertexCount = 3;
        p->stagePreset = 0;
        p->primType = kTriangleList;
        p->kind = 1;
        p->texture = open.texture;
        p->srcBlend = open.srcBlend;
        p->destBlend = open.destBlend;
        AddPrimitive(p, open.flags);
    }
    open = render_stream::OpenTriangles{};
}

TLVertex* CRenderer::BeginTrianglePairs(uint32_t flags, CTexture* texture, uint32_t srcBlend, uint32_t destBlend,
                                        uint32_t pairs, uint32_t* granted) {
    *granted = 0;
    RenderPart& part = m_splitting ? SubmitPart() : *m_own;
    render_stream::InOrderStream* stream = InPlaceStream(part, flags);
    if (!stream || pairs == 0) return nullptr;
    return stream->WriteGroupsUpTo(render_stream::Look{texture, 0, srcBlend, destBlend, kTriangleList}, 3, 2, pairs,
                                   granted);
}

void CRenderer::EndTrianglePairs(TLVertex* vertices, uint32_t pairs) const {
    if (m_vertexFogSupported) WriteFog(vertices, static_cast<int>(6 * pairs));
}

TLVertex* CRenderer::BeginQuad(uint32_t flags, CTexture* texture, uint32_t stagePreset, uint32_t srcBlend,
                               uint32_t destBlend, uint32_t primType) {
    // As for the triangles: most quads go on the last run.
    return BeginQuadInline(flags, texture, stagePreset, srcBlend, destBlend, primType);
}

TLVertex* CRenderer::BeginQuadAnew(uint32_t flags, CTexture* texture, uint32_t stagePreset, uint32_t srcBlend,
                                   uint32_t destBlend, uint32_t primType) {
    RenderPart& part = m_splitting ? SubmitPart() : *m_own;
    const render_stream::Look look{texture, stagePreset, srcBlend, destBlend, primType};
    TLVertex* vertices = m_splitting ? part.streams.ContinueLastRun(flags, look, 4, 1) : nullptr;
    if (!vertices) {
        render_stream::InOrderStream* stream = InPlaceStream(part, flags);
        if (!stream || !render_stream::InOrderStream::HoldsType(primType)) return nullptr;
        vertices = stream->Write(look, 4, 1);
    }
    part.streams.openQuad.vertices = vertices;
    return vertices;
}

void CRenderer::EndQuad() {
    if (m_vertexFogSupported) [[unlikely]]
        WriteFog(SubmitPart().streams.openQuad.vertices, 4);
}

TLVertex* CRenderer::BeginQuads(uint32_t flags, CTexture* texture, uint32_t stagePreset, uint32_t srcBlend,
                                uint32_t destBlend, uint32_t primType, uint32_t quads, uint32_t* granted) {
    // Most go into the chunk being filled, on the last run or a new one.
    return BeginQuadsInline(flags, texture, stagePreset, srcBlend, destBlend, primType, quads, granted);
}

TLVertex* CRenderer::BeginQuadsAnew(uint32_t flags, CTexture* texture, uint32_t stagePreset, uint32_t srcBlend,
                                    uint32_t destBlend, uint32_t primType, uint32_t quads, uint32_t* granted) {
    *granted = 0;
    RenderPart& part = m_splitting ? SubmitPart() : *m_own;
    render_stream::InOrderStream* stream = InPlaceStream(part, flags);
    if (!stream || !render_stream::InOrderStream::HoldsType(primType) || quads == 0) return nullptr;
    return stream->WriteUpTo(render_stream::Look{texture, stagePreset, srcBlend, destBlend, primType}, 4, quads,
                             granted);
}

void CRenderer::EndQuads(TLVertex* vertices, uint32_t quads) const {
    if (m_vertexFogSupported) WriteFog(vertices, static_cast<int>(4 * quads));
}

void CRenderer::EndQuadsWritten(TLVertex* vertices, uint32_t granted, uint32_t written) {
    // BeginQuads chose the stream by these flags and kept it as the last.
    if (written < granted) {
        RenderPart& part = m_splitting ? SubmitPart() : *m_own;
        part.streams.last.stream->GiveBack(4, granted - written);
    }
    EndQuads(vertices, written);
}

void CRenderer::SetStreamedLists(bool on) {
    m_streamedLists = on;
    // The streams the flags chose while they were on are chosen again.
    m_own->streams.last = {};
    for (const std::unique_ptr<RenderPart>& part : m_workerParts) part->streams.last = {};
}

bool CRenderer::ProcessorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

// The entries of a streamed list hold only the primitives drawn from (or
// copied out of) records; the stream's runs are the list. Tests and tools
// read it whole, so the reading lists every primitive in the order it came,
// with a record made up for each one written in place. The made-up records
// live in the renderer's streams, which a const reading may fill.
const std::vector<KeyedPrim>& CRenderer::GetList(RenderList list) const {
    const std::vector<KeyedPrim>& entries = m_own->lists[static_cast<size_t>(list)];
    if (!m_streamedLists || !IsStreamedList(list)) return entries;
    const bool blend = list == RenderList::Blend;
    render_stream::Streams& streams = m_own->streams;
    const render_stream::InOrderStream& stream = blend ? streams.blend : streams.blendFirst;
    render_stream::ListedStream& listed = blend ? streams.listedBlend : streams.listedBlendFirst;
    listed.entries.clear();
    size_t written = 0;
    for (const render_stream::Run& run : stream.Runs()) {
        if (run.firstEntry != render_stream::kNoEntry) {
            for (uint32_t k = 0; k < run.count; ++k) listed.entries.push_back(entries[run.firstEntry + k]);
            continue;
        }
        for (uint32_t k = 0; k < run.count; ++k, ++written) {
            if (written == listed.written.size()) listed.written.emplace_back();
            RenderPrim& p = listed.written[written];
            p = RenderPrim{};
            p.vertices = const_cast<TLVertex*>(run.vertices) + size_t{k} * run.verticesEach;
            p.vertexCount = static_cast<int32_t>(run.verticesEach);
            p.texture = run.look.texture;
            p.stagePreset = run.look.stagePreset;
            p.srcBlend = run.look.srcBlend;
            p.destBlend = run.look.destBlend;
            p.primType = run.look.primType;
            // The key the list would have filed it with.
            float key = (p.vertices[0].rhw + p.vertices[1].rhw) * 0.5f;
            if (std::isnan(key)) key = 0.0f;
            listed.entries.push_back(KeyedPrim{key, &p});
        }
    }
    return listed.entries;
}
