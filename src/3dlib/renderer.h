#pragma once
// The renderer: everything on screen is a primitive of pre-transformed,
// pre-lit vertices handed to CRenderer::AddPrimitive during a frame, filed
// into one of eighteen lists by its flag word, and drawn at the end of the
// frame in a fixed order with the states each list needs: opaque geometry,
// the ground with its lightmaps, translucent layers back to front, and the
// screen overlay last in submission order.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "3dlib/matrix.h"

class C3dDevice;
class CTexture;
class CBitmapRes;
struct CSprImage;
struct SpriteCache;
struct TexRect;
struct C3dRay;
namespace platform {
class Direct3DDevice;
class Texture;
struct UploadedRange;
}  // namespace platform
namespace render_order {
struct Scratch;
class AheadSorts;
}  // namespace render_order
namespace render_stream {
class InOrderStream;
struct Streams;
}  // namespace render_stream
struct RenderPart;
class DrawWorkerPool;

// A pre-transformed vertex: screen x and y, depth 0..1, 1/w, diffuse ARGB,
// specular ARGB whose alpha is the fog factor (255 = no fog), u, v.
struct TLVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f, rhw = 0.0f;
    uint32_t diffuse = 0;
    uint32_t specular = 0xFF000000u;
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(TLVertex) == 32);

// The same with a second texture coordinate set.
struct TLVertex2 {
    float x = 0.0f, y = 0.0f, z = 0.0f, rhw = 0.0f;
    uint32_t diffuse = 0;
    uint32_t specular = 0xFF000000u;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};
static_assert(sizeof(TLVertex2) == 40);

struct RenderPrim {
    TLVertex* vertices = nullptr;
    int32_t vertexCount = 0;
    CTexture* texture = nullptr;
    uint16_t* indices = nullptr;
    int32_t indexCount = 0;  // 0: drawn without indices
    uint8_t kind = 1;        // 1: ordinary translucent layer; else a second sprite layer
    // Blend factors: only the lists BlendFirst and Blend draw with them.
    uint32_t srcBlend = 0;
    uint32_t destBlend = 0;
    uint32_t stagePreset = 0;  // 0..15, see CRenderer::ApplyStagePreset
    uint32_t primType = 4;     // 4 triangle list, 5 strip, 6 fan, ...

    // Copies x, y, z and rhw into vertex index.
    void SetVertexPosition(int index, const float position[4]);
    // Draws at once (outside the lists); nothing when there are no vertices.
    void DrawNow(platform::Direct3DDevice* device);
};

// A primitive with room for its own four vertices (a strip by default).
struct RenderQuadPrim : RenderPrim {
    TLVertex quad[4];
    RenderQuadPrim() {
        vertices = quad;
        vertexCount = 4;
        primType = 5;
    }
    RenderQuadPrim(const RenderQuadPrim& o) : RenderPrim(o) {
        for (int i = 0; i < 4; ++i) quad[i] = o.quad[i];
        vertices = quad;
    }
    RenderQuadPrim& operator=(const RenderQuadPrim& o) {
        RenderPrim::operator=(o);
        for (int i = 0; i < 4; ++i) quad[i] = o.quad[i];
        vertices = quad;
        return *this;
    }
};

struct RenderMultiTexPrim {
    TLVertex2* vertices = nullptr;
    int32_t vertexCount = 0;
    uint16_t* indices = nullptr;
    int32_t indexCount = 0;
    CTexture* texture0 = nullptr;
    CTexture* texture1 = nullptr;
    uint32_t primType = 4;

    // Frees the vertex and index arrays (allocated with new[]) of a header
    // its caller owns, and clears both pointers.
    void FreeBuffers();
};

struct RenderMultiTexQuadPrim : RenderMultiTexPrim {
    TLVertex2 quad[4];
    RenderMultiTexQuadPrim() {
        vertices = quad;
        vertexCount = 4;
        primType = 5;
    }
    RenderMultiTexQuadPrim(const RenderMultiTexQuadPrim& o) : RenderMultiTexPrim(o) {
        for (int i = 0; i < 4; ++i) quad[i] = o.quad[i];
        vertices = quad;
    }
    RenderMultiTexQuadPrim& operator=(const RenderMultiTexQuadPrim& o) {
        RenderMultiTexPrim::operator=(o);
        for (int i = 0; i < 4; ++i) quad[i] = o.quad[i];
        vertices = quad;
        return *this;
    }
};

// The triangle record of the effect primitives.
struct RenderTriangle {
    TLVertex vertices[3];
    CTexture* texture = nullptr;
    uint32_t srcBlend = 0;
    uint32_t destBlend = 0;
};

// A holder of one heap array of vertices (n triangles, 3 n vertices).
class CBufferHolder {
public:
    CBufferHolder() = default;
    ~CBufferHolder() { Free(); }
    CBufferHolder(const CBufferHolder&) = delete;
    CBufferHolder& operator=(const CBufferHolder&) = delete;
    // Default vertices for n triangles; the pointer stays null when that fails.
    void Allocate(int triangles);
    void Free();
    TLVertex* m_vertices = nullptr;
};

// The lists, in the order of the flag table.
enum class RenderList : uint8_t {
    Opaque,
    GroundBase,
    GroundLight,
    OpaqueWrap,
    BlendFirst,
    Blend,
    AdditiveFirst,
    AdditiveNoDepth,
    Additive,
    AlphaTest,
    Alpha,
    NoDepth,
    Overlay,
    SpriteWrap,
    Sprite,
    SpriteSecond,
    GroundLightmapped,
    MultiTex,
};
inline constexpr size_t kPrimListCount = 16;  // the lists of RenderPrim entries
// The flag word that queues a primitive in the screen overlay list: drawn
// after the scene, over everything.
inline constexpr uint32_t kScreenOverlayFlags = 0x201;

struct KeyedPrim {
    float key;
    RenderPrim* prim;
};

// Fog factor byte of a vertex with that rhw under the current fog range.
uint8_t FogFactor(float rhw);
// The view's near plane, and the depth between it and the far plane (1500).
inline constexpr float kViewNear = 10.0f;
inline constexpr float kViewDepthRange = 1490.0f;

// Depth buffer value of a vertex with that rhw. In line: every projected
// vertex of a frame asks for it.
inline float GetDepthFromRhw(float rhw) { return (1.0f / rhw - kViewNear) * 1.0067114f * rhw; }

// The device texture a CTexture draws with; null draws untextured.
using DeviceTextureSource = platform::Texture* (*)(CTexture* texture);

class CRenderer {
public:
    CRenderer(C3dDevice* device, int pixelFormat);
    ~CRenderer();
    CRenderer(const CRenderer&) = delete;
    CRenderer& operator=(const CRenderer&) = delete;

    void SetSize(int width, int height);

    // Projection (pure).
    void ProjectPoint(const C3dVector& point, const C3dMatrix& matrix, float* x, float* y, float* rhw) const;
    void ProjectPointInView(const C3dVector& point, const C3dMatrix& matrix, float* x, float* y, float* rhw,
                             int viewWidth, int viewHeight) const;
    // In line: a busy frame projects hundreds of thousands of vertices.
    void ProjectVertex(const C3dVector& point, const C3dMatrix& matrix, TLVertex* vertex) const {
        const C3dVector p = matrix.TransformPoint(point);
        const float r = 1.0f / p.z;
        vertex->x = p.x * r * m_xScale + static_cast<float>(m_halfWidth);
        vertex->y = p.y * r * m_yScale + static_cast<float>(m_halfHeight);
        vertex->z = GetDepthFromRhw(r);
        vertex->rhw = r;
    }
    void ProjectMultiTexVertex(const C3dVector& point, const C3dMatrix& matrix, TLVertex2* vertex) const;
    void ScreenToRay(float screenX, float screenY, const C3dVector& origin, const C3dMatrix& viewToWorld,
                     C3dRay* ray) const;
    float GetScreenScale(float rhw) const { return m_xScale * rhw / 7.0f; }
    float GetScreenXRatio() const { return m_widthRatio; }
    float GetScreenYRatio() const { return m_heightRatio; }

    // Submitting primitives.
    RenderPrim* BorrowPrimitive();
    RenderQuadPrim* BorrowQuadPrimitive();
    RenderMultiTexPrim* BorrowMultiTexQuad();
    TLVertex* AllocVertices(int count);
    // Files a primitive for this frame. The blended lists drawn in the order
    // their primitives came (Blend, BlendFirst) take its vertices, texture,
    // preset, factors and type as they are now; the other lists read the
    // record when the frame is drawn.
    void AddPrimitive(RenderPrim* prim, uint32_t flags);
    void AddTriangle(RenderTriangle* triangle, uint32_t flags);
    // Triangles written in place (each vertex once, every field of it) by
    // the caller between these two calls, drawn as if each had come through
    // AddTriangle with this look: straight into the stream of a streamed
    // list, else into the vertex arena with lent records.
    TLVertex* BeginTriangles(uint32_t flags, CTexture* texture, uint32_t srcBlend, uint32_t destBlend, int triangles);
    void EndTriangles();
    // BeginTriangles and EndTriangles built into the caller
    // (3dlib/renderer_triangles_inline.h), for the hot quad writers: the same
    // triangles in the same place.
    inline TLVertex* BeginTrianglesInline(uint32_t flags, CTexture* texture, uint32_t srcBlend, uint32_t destBlend,
                                          int triangles);
    inline void EndTrianglesInline();
    // As BeginTriangles, for up to `pairs` pairs of triangles drawn alike (a
    // quad's two each), written one after another: room for as many pairs as
    // that many BeginTriangles of two would place together (those the
    // stream's chunk being filled holds, or all of them in a new one), their
    // number in `*granted`. The list and stream are chosen once for all of
    // them. Null where the flags select another list or the streams are off:
    // the caller writes them one at a time. EndTrianglePairs writes the fog
    // of the `granted` pairs at `vertices`.
    TLVertex* BeginTrianglePairs(uint32_t flags, CTexture* texture, uint32_t srcBlend, uint32_t destBlend,
                                 uint32_t pairs, uint32_t* granted);
    void EndTrianglePairs(TLVertex* vertices, uint32_t pairs) const;
    // A quad (four vertices drawn as `primType`, a strip as a quad record
    // draws) written in place by the caller between these two calls, where
    // the flags select a streamed list: where its vertices go, straight into
    // the stream with this look. Null where the flags select another list or
    // the streams are off: the caller files a record as before, and calls
    // no EndQuad.
    TLVertex* BeginQuad(uint32_t flags, CTexture* texture, uint32_t stagePreset, uint32_t srcBlend, uint32_t destBlend,
                        uint32_t primType);
    void EndQuad();
    // BeginQuad and EndQuad built into the caller (3dlib/renderer_quad_inline.h),
    // for the hot vertex builders: the same quad in the same place.
    inline TLVertex* BeginQuadInline(uint32_t flags, CTexture* texture, uint32_t stagePreset, uint32_t srcBlend,
                                     uint32_t destBlend, uint32_t primType);
    inline void EndQuadInline();
    // As BeginQuad, for up to `quads` quads drawn alike, written one after
    // another: room for as many as the quads written one at a time would
    // place together (those the stream's chunk being filled holds, or all
    // of them in a new one), their number in `*granted`. The list and stream
    // are chosen once for all of them. Null as for BeginQuad. EndQuads
    // writes the fog of the `granted` quads at `vertices`.
    TLVertex* BeginQuads(uint32_t flags, CTexture* texture, uint32_t stagePreset, uint32_t srcBlend,
                         uint32_t destBlend, uint32_t primType, uint32_t quads, uint32_t* granted);
    void EndQuads(TLVertex* vertices, uint32_t quads) const;
    // As EndQuads, where only the first `written` (at least one) of the
    // `granted` quads BeginQuads made room for were written: the room of the
    // rest is given back, and the stream is as BeginQuads granting `written`
    // leaves it.
    void EndQuadsWritten(TLVertex* vertices, uint32_t granted, uint32_t written);
    // BeginQuads and EndQuadsWritten built into the caller
    // (3dlib/renderer_quad_inline.h): the same room in the same place.
    inline TLVertex* BeginQuadsInline(uint32_t flags, CTexture* texture, uint32_t stagePreset, uint32_t srcBlend,
                                      uint32_t destBlend, uint32_t primType, uint32_t quads, uint32_t* granted);
    inline void EndQuadsWrittenInline(TLVertex* vertices, uint32_t granted, uint32_t written);
    // Whether the effects' quads are built eight at a time with AVX2 (where
    // the processor has it) or four corners at a time with SSE2; both build
    // the same vertices. Tests turn the wide path off to compare them.
    bool WideVertexBuilding() const { return m_wideVertexBuilding; }
    void SetWideVertexBuilding(bool on) { m_wideVertexBuilding = on && ProcessorHasAvx2(); }
    static bool ProcessorHasAvx2();
    void AddLightmapPrim(RenderMultiTexPrim* prim);
    void AddMultiTexPrim(RenderMultiTexPrim* prim);
    // The list a flag word (and record kind) selects; pure.
    static RenderList SelectList(uint32_t flags, uint8_t kind);

    // The view's drawing pass: each pass gets a number of its own (never 0),
    // held while the pass runs and 0 between passes. A test whose answer
    // depends only on the frame's state and not on the object drawn (the
    // draw test an effect's primitives share) is worked out once a pass by
    // keeping the answer with the pass number it was asked in.
    void BeginDrawPass() {
        if (++m_drawPassesBegun == 0) ++m_drawPassesBegun;
        m_drawPass = m_drawPassesBegun;
    }
    void EndDrawPass() { m_drawPass = 0; }
    uint32_t GetDrawPass() const { return m_drawPass; }

    // The workers a drawing pass is split over: 1 draws it on the calling
    // thread alone; 0 (or less) follows the machine's cores
    // (DefaultDrawWorkers); at most kMostDrawWorkers. Set between passes.
    void SetDrawWorkers(int workers);
    int GetDrawWorkers() const { return m_drawWorkers; }
    // Draws items [0, count) of a pass, split into contiguous shares of
    // equal counts, a few a worker (draw(begin, end) draws a share; this
    // thread draws shares too), each share submitting into a part of its
    // own, and joins the parts in share order: the lists are what
    // draw(0, count) here would have queued. Returns true when the parts were joined, false
    // when the items were drawn here, in order: with one worker, too few
    // items, or after a worker was refused what only this thread may do
    // (its parts are then dropped; the caller drops what else the workers
    // appended).
    // With costs (one an item, any unit), the shares are of equal costs
    // rather than equal counts: where the shares end moves, not what the
    // joined lists hold.
    bool DrawSplit(size_t count, const std::function<void(size_t begin, size_t end)>& draw,
                   const std::vector<uint32_t>& costs = {});
    // A split pass whose shares are handed over as the caller finds them (a
    // walk gathering its items while the workers draw those it has found):
    // OpenSplit wakes the workers (false, opening nothing, when the pass
    // cannot be split: one worker, or within a split), HandOverShare gives
    // them items [begin, end) of draw (draw and the items must live till
    // CloseSplit; cost, any unit, is what the share is thought to take),
    // (false when the split is not open or has no share left: at most
    // SplitSharesLeft() more), and CloseSplit draws the shares no worker has taken, then joins the
    // shares' parts in the order they were handed over and returns true; or,
    // after a worker was refused what only this thread may do, drops them
    // and draws every share again here, in order, and returns false. This
    // thread queues nothing while the split is open.
    using SplitDraw = std::function<void(size_t begin, size_t end)>;
    bool OpenSplit();
    bool SplitIsOpen() const { return m_openSplit; }
    bool HandOverShare(const SplitDraw& draw, size_t begin, size_t end, uint64_t cost);
    // Items [begin, begin + count) of draw handed over as `shares` shares
    // (at least one, at most count) of about equal costs (costs[i] is item
    // begin + i's), each share with its cost. Tapered, for the last shares
    // of a split, each share costs a little less than the one before, the
    // last about half the first: the threads that take the last ones then
    // run out of work at about the same time.
    enum class ShareSizes : uint8_t { Even, Tapered };
    void HandOverSharesByCost(const SplitDraw& draw, size_t begin, size_t count, const uint32_t* costs, size_t shares,
                              ShareSizes sizes = ShareSizes::Even);
    bool CloseSplit();
    // The shares the open split may still be handed (none when none is open).
    size_t SplitSharesLeft() const;
    // What a share of an open split is best made of, from the last split
    // handed over this way: its cost over the shares of a pass split evenly
    // (kSplitSharesPerWorker a worker); 0 before any.
    uint64_t SplitShareCost() const;
    // Fewer items than this are drawn here, unsplit: waking the workers and
    // joining their parts costs tens of microseconds, more than a short run
    // of objects takes to draw (a world where actors and their effects
    // interleave has hundreds of runs of one or two a pass). Tests that
    // split a few items on purpose lower it (at least 1).
    static constexpr size_t kLeastSplitItems = 64;
    // The shares a split pass gives each worker (taken in order by the
    // first worker free; at most draw_worker::kMostWorkers in all).
    static constexpr size_t kSplitSharesPerWorker = 4;
    // The pool split passes run on (made on first use), for work outside
    // a drawing pass split the same way (the effects' step); never while a
    // pass is split.
    DrawWorkerPool& WorkerPool();
    void SetLeastSplitItems(size_t items) { m_leastSplitItems = items < 1 ? 1 : items; }
    size_t GetLeastSplitItems() const { return m_leastSplitItems; }
    // The split passes so far: joined from the workers' parts, and drawn
    // again here after a worker was refused something.
    struct SplitCounts {
        uint64_t joined = 0, redrawn = 0;
    };
    SplitCounts GetSplitCounts() const { return m_splitCounts; }

    // Frame.
    void Clear(bool full);
    void ClearBackground();
    bool DrawScene();
    void Flip(int unused);
    void ResetLists();
    bool LockBackBuffer();
    void SaveBackground();
    void RestoreBackground();

    // State.
    void SetFog(bool on);
    void ApplyFog();
    void ApplyStagePreset(uint32_t preset);
    void SetLight(const C3dVector& direction, const C3dVector& diffuse, const C3dVector& ambient);
    void SetViewPoint(const void*, const void*, const void*) {}
    // Where CTexture pointers get their device textures from.
    void SetDeviceTextureSource(DeviceTextureSource source) { m_textureSource = source; }
    // The lists drawn in the order their primitives came (Blend, BlendFirst)
    // keep copies of their vertices in streams, drawn run by run; off, they
    // are drawn from their records like every other list. The picture is the
    // same. Switched between frames only.
    void SetStreamedLists(bool on);

    // Read access for tests and tools.
    const std::vector<KeyedPrim>& GetList(RenderList list) const;
    const std::vector<RenderMultiTexPrim*>& GetMultiTexList(RenderList list) const;
    size_t VertexArenaSize() const;
    size_t VertexArenaCapacity() const;

    void FlushPrimitives();
    // Fewer bytes of streamed vertices than this are copied into the
    // device's upload on this thread alone: waking the workers would cost
    // more than they save.
    static constexpr size_t kLeastSplitUploadBytes = size_t{1} << 20;
    // Depth-sorted lists drawn late with fewer entries than this are sorted
    // where they are drawn, not by a worker ahead: a worker's share of
    // them costs more than their sort.
    static constexpr size_t kLeastAheadSortEntries = 256;
    // The late lists' sorts queued for the workers so far: done by a
    // worker ahead of the draw, and done at the draw (no worker had taken
    // it yet).
    struct AheadSortCounts {
        uint64_t ahead = 0, atDraw = 0;
    };
    AheadSortCounts GetAheadSortCounts() const;

    // Sprite texture cache: palette frames decoded into cells of shared pages.
    CTexture* FindCachedSprite(const CSprImage* frame, const uint32_t* palette, TexRect* rect);
    CTexture* CacheSprite(const CSprImage* frame, const uint32_t* palette, TexRect* rect);
    void ClearSpriteCache();
    void ReleaseUnusedSpritePages();
    SpriteCache& GetSpriteCache() { return *m_spriteCache; }

    // The finished back buffer: screenshots and the overlays drawn after the scene.
    bool SaveScreenshot(const char* fileName, const CBitmapRes* watermark);
    bool SaveScreenRect(const char* fileName, int left, int top, int right, int bottom);
    void DrawOverlays();
    void DrawScoreboard();

    float m_xScale = 0.0f, m_yScale = 0.0f;
    float m_cotAspect = 0.0f, m_cot = 0.0f;
    float m_aspect = 0.0f;
    float m_widthRatio = 0.0f, m_heightRatio = 0.0f;
    int m_centerX = 0, m_centerY = 0;
    int m_width = 0, m_height = 0;
    int m_halfWidth = 0, m_halfHeight = 0;
    int m_frameCounter = 0;
    int m_backBufferBpp = 0;
    void* m_backBufferPixels = nullptr;
    int m_backBufferPitch = 0;
    int m_fogOn = 0, m_fogDirty = 0, m_vertexFogSupported = 0;
    CTexture* m_boundTexture0 = nullptr;
    CTexture* m_boundTexture1 = nullptr;
    float m_guardLeft = 0.0f, m_guardRight = 0.0f, m_guardTop = 0.0f, m_guardBottom = 0.0f;
    float m_viewVector[3] = {};
    uint32_t m_backgroundColor = 0;
    uint8_t m_twoPassSprites = 0;
    platform::Direct3DDevice* m_device = nullptr;
    int m_pixelFormat = 0;
    int m_screenWidth = 0, m_screenHeight = 0;

private:
    uint32_t m_drawPass = 0;         // the pass under way, 0 between passes
    uint32_t m_drawPassesBegun = 0;  // the last pass number given
    void BindTexture(uint32_t stage, CTexture* texture);
    // The part a submission goes to: during a split pass the part of the
    // worker the calling thread draws for, else the renderer's own. Every
    // submitting entry point starts here.
    RenderPart& SubmitPart();
    // Room in a part's vertex arena for count more vertices without moving it.
    static void MakeArenaRoom(RenderPart& part, size_t count);
    // The vertices appended to a part's arena; where their copies start.
    static TLVertex* CopyToArena(RenderPart& part, const TLVertex* vertices, size_t count);
    void WriteFog(TLVertex* vertices, int count) const;
    void WriteFog(TLVertex2* vertices, int count) const;
    // Puts a primitive whose fog is written at the end of a part's list.
    static void File(RenderPart& part, RenderPrim* prim, RenderList list);
    // The stream of a list drawn in the order its primitives came; null for
    // the other lists.
    render_stream::InOrderStream* StreamOf(RenderPart& part, RenderList list) const;
    // BeginTriangles and BeginQuad where the primitives do not go on the
    // last run of the renderer's own part: the worker's part of a split
    // pass, the list chosen, a run started or a record's vertices lent.
    [[gnu::noinline]] TLVertex* BeginTrianglesAnew(uint32_t flags, CTexture* texture, uint32_t srcBlend,
                                                   uint32_t destBlend, int triangles);
    [[gnu::noinline]] TLVertex* BeginQuadAnew(uint32_t flags, CTexture* texture, uint32_t stagePreset,
                                              uint32_t srcBlend, uint32_t destBlend, uint32_t primType);
    // BeginQuads where the quads do not go into the chunk being filled of
    // the stream the last flags chose in the renderer's own part: a split
    // pass, other flags (the list chosen again), a type the stream does not
    // hold, no quads, or a full chunk.
    [[gnu::noinline]] TLVertex* BeginQuadsAnew(uint32_t flags, CTexture* texture, uint32_t stagePreset,
                                               uint32_t srcBlend, uint32_t destBlend, uint32_t primType,
                                               uint32_t quads, uint32_t* granted);
    // EndTriangles with fog to write, in a split pass, or of triangles
    // written into the vertex arena (a lent record each).
    [[gnu::noinline]] void FileOpenTriangles();
    // The stream primitives written in place with these flags go to (null:
    // none, they take records), kept for the next ones with the same flags.
    render_stream::InOrderStream* InPlaceStream(RenderPart& part, uint32_t flags) const;
    // Every worker's part emptied for the next frame.
    void ClearWorkerParts();
    // What the draw workers do while this thread draws the frame's first
    // lists: the depth sorts of the lists drawn late (QueueAheadSorts), and
    // the copy of the blended layers drawn late (the Blend stream) into the
    // device's upload, where it has one, whose runs are then drawn from it.
    // With one worker the copy is made here at once, and every list sorted
    // where it is drawn. FinishSideWork waits for the workers and hands the
    // upload over.
    void StartSideWork();
    void FinishSideWork();
    // The upload made and its ranges named; the slices of it left to the
    // workers (0: copied here, or no upload).
    size_t UploadStreamVertices(size_t workers);
    // Bytes [begin, end) of the upload, from whichever ranges they come from.
    void CopyUpload(size_t begin, size_t end) const;
    // The late lists whose sorts go to the workers; how many.
    size_t QueueAheadSorts();
    // Sort i of those, unless another thread has taken it.
    void RunAheadSort(size_t i);
    // How a list's primitives are blended: all alike with the states set
    // before it, or each with its own preset and factors.
    enum class ListBlend : uint8_t { Shared, Own };
    void DrawList(RenderList list, ListBlend blend = ListBlend::Shared);
    // The stages and factors in force while a list with its own blend draws:
    // each is handed to the device only when it differs from the one set.
    struct OwnBlendStates {
        bool set = false;
        uint32_t preset = 0, srcBlend = 0, destBlend = 0;
    };
    void ApplyOwnBlend(uint32_t preset, uint32_t srcBlend, uint32_t destBlend, OwnBlendStates& states);
    void DrawRecord(const RenderPrim& prim);
    // Draws a streamed list, run by run, with the states DrawList would set.
    void DrawStream(const std::vector<KeyedPrim>& entries, const render_stream::InOrderStream& stream);
    void DrawMultiTexList(const std::vector<RenderMultiTexPrim*>& list);
    void SortList(RenderList list);
    void SpritePass();
    void SetAddress(uint32_t mode);
    void RS(uint32_t state, uint32_t value);
    void TSS(uint32_t stage, uint32_t state, uint32_t value);
    uint32_t GetRS(uint32_t state) const;

    C3dDevice* m_owner;
    DeviceTextureSource m_textureSource;
    // The lists, streams, lent records and vertices the frame is drawn from.
    std::unique_ptr<RenderPart> m_own;
    // The part of each share of a split pass, kept from frame to frame, and
    // the threads that draw them.
    std::vector<std::unique_ptr<RenderPart>> m_workerParts;
    std::unique_ptr<DrawWorkerPool> m_workers;
    int m_drawWorkers = 1;
    size_t m_leastSplitItems = kLeastSplitItems;
    bool m_splitting = false;  // a split pass is drawing: submissions go to the workers' parts
    // After a split's shares were drawn: their parts joined in order (true),
    // or, when a share's worker was refused something, dropped and the pass
    // drawn again here by redraw (false).
    bool EndSplit(size_t shares, bool refused, const std::function<void()>& redraw);
    // The split handed over share by share, while it is open.
    struct OpenShare {
        const SplitDraw* draw = nullptr;
        size_t begin = 0, end = 0;
    };
    bool m_openSplit = false;
    size_t m_openShares = 0;
    uint64_t m_openCost = 0, m_lastOpenCost = 0;
    std::vector<OpenShare> m_openShareList;  // draw_worker::kMostWorkers, made at the first split
    std::vector<uint8_t> m_openRefused;      // beside it: the share's worker was refused something
    std::function<void(int share)> m_openTask;
    SplitCounts m_splitCounts;
    std::deque<RenderMultiTexPrim> m_multiHeaders;  // nothing borrows them
    std::set<uint32_t> m_loggedPresets;  // unknown presets already reported
    std::unique_ptr<SpriteCache> m_spriteCache;
    std::unique_ptr<render_order::Scratch> m_orderScratch;  // the sorts' and grouping's working memory
    std::vector<platform::UploadedRange> m_uploadRanges;    // what the last upload held, kept for its memory
    bool m_streamedLists = true;
    std::unique_ptr<render_order::AheadSorts> m_aheadSorts;
    // The upload being copied by the workers, and their round of side work
    // (pending until FinishSideWork): its first m_aheadSortShares shares
    // sort, the rest copy the upload's slices.
    uint8_t* m_upload = nullptr;
    size_t m_uploadBytes = 0, m_uploadSlices = 0, m_aheadSortShares = 0;
    bool m_sideWorkPending = false;
    std::function<void(int)> m_sideWork;
    bool m_wideVertexBuilding = ProcessorHasAvx2();
};

extern CRenderer* g_renderer;
extern float g_uiScale;
extern float g_spriteScale[2];
extern float g_baseSpriteScale;
extern float g_fogStart;
extern float g_fogEnd;
extern uint32_t g_fogColor;
extern float g_fogDensity;
