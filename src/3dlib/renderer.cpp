#include "3dlib/renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "3dlib/3ddevice.h"
#include "3dlib/displayoptions.h"
#include "3dlib/drawworkers.h"
#include "3dlib/renderer_order.h"
#include "3dlib/renderer_part.h"
#include "3dlib/renderer_stream.h"
#include "3dlib/spritecache.h"
#include "base/drawworker.h"
#include "base/errortrace.h"
#include "effect/effectmgr.h"
#include "platform/clock.h"
#include "platform/d3ddevice.h"

using namespace platform;

CRenderer* g_renderer = nullptr;
float g_uiScale = 1.0f;
float g_spriteScale[2] = {0.16f, 0.16f};
float g_baseSpriteScale = 0.16f;
float g_fogStart = 0.0f;
float g_fogEnd = 1.0f;
uint32_t g_fogColor = 0;
float g_fogDensity = 1.0f;

namespace {

constexpr float kNear = kViewNear;
constexpr float kDepthRange = kViewDepthRange;
constexpr uint32_t kAlphaRefOpaque = 207;
constexpr uint32_t kAlphaRefSprite = 240;
constexpr const char* kTraceFile = "renderer.cpp";

platform::Texture* NoDeviceTexture(CTexture*) { return nullptr; }

uint32_t FloatBits(float f) { return std::bit_cast<uint32_t>(f); }

bool IsSpriteList(RenderList list) {
    return list == RenderList::SpriteWrap || list == RenderList::Sprite || list == RenderList::SpriteSecond;
}

bool IsTextureSorted(RenderList list) {
    return list == RenderList::Opaque || list == RenderList::GroundBase || list == RenderList::GroundLight ||
           list == RenderList::OpaqueWrap;
}

bool IsKeySorted(RenderList list) {
    switch (list) {
        case RenderList::AdditiveFirst:
        case RenderList::AdditiveNoDepth:
        case RenderList::Additive:
        case RenderList::AlphaTest:
        case RenderList::Alpha:
        case RenderList::NoDepth:
        case RenderList::SpriteWrap:
        case RenderList::Sprite:
        case RenderList::SpriteSecond:
            return true;
        default:
            return false;
    }
}

uintptr_t Id(const void* p) { return reinterpret_cast<uintptr_t>(p); }

}  // namespace

// ---------------------------------------------------------------------------
// Records

void RenderPrim::SetVertexPosition(int index, const float position[4]) {
    // An index outside the primitive would write past its vertices.
    if (!vertices || index < 0 || index >= vertexCount) return;
    vertices[index].x = position[0];
    vertices[index].y = position[1];
    vertices[index].z = position[2];
    vertices[index].rhw = position[3];
}

void RenderPrim::DrawNow(Direct3DDevice* device) {
    if (!device || !vertices || vertexCount <= 0) return;
    if (indexCount > 0)
        device->DrawIndexedPrimitive(primType, D3DFVF_TLVERTEX1, vertices, static_cast<uint32_t>(vertexCount), indices,
                                     static_cast<uint32_t>(indexCount), 0);
    else {
        device->DrawPrimitive(primType, D3DFVF_TLVERTEX1, vertices, static_cast<uint32_t>(vertexCount), 0);
        platform::Sleep(0);  // yields the processor once after each draw without indices
    }
}

void RenderMultiTexPrim::FreeBuffers() {
    delete[] vertices;
    delete[] indices;
    vertices = nullptr;
    indices = nullptr;
}

void CBufferHolder::Allocate(int triangles) {
    Free();
    if (triangles <= 0) return;
    m_vertices = new (std::nothrow) TLVertex[static_cast<size_t>(triangles) * 3];
}

void CBufferHolder::Free() {
    delete[] m_vertices;
    m_vertices = nullptr;
}

// ---------------------------------------------------------------------------
// Depth and fog

uint8_t FogFactor(float rhw) {
    float d = (1.0f / rhw - kNear) / kDepthRange;
    if (g_fogEnd != g_fogStart) d = (d - g_fogStart) / (g_fogEnd - g_fogStart);
    if (!(d > 0.0f)) d = 0.0f;  // also a NaN
    if (d > 1.0f) d = 1.0f;
    return static_cast<uint8_t>(255.0f * (1.0f - d));
}

// ---------------------------------------------------------------------------
// Creation and size

CRenderer::CRenderer(C3dDevice* device, int pixelFormat)
    : m_device(device ? device->m_device : nullptr),
      m_pixelFormat(pixelFormat),
      m_owner(device),
      m_textureSource(NoDeviceTexture) {
    m_own = std::make_unique<RenderPart>(RenderPart::Reserve{1024, 512, 8192, 1000, 10240});
    m_multiHeaders.resize(1000);
    m_spriteCache = std::make_unique<SpriteCache>();
    m_orderScratch = std::make_unique<render_order::Scratch>();
    m_aheadSorts = std::make_unique<render_order::AheadSorts>();
    SetDrawWorkers(g_drawWorkersOption);
}

CRenderer::~CRenderer() {
    // The threads end before the parts they would draw into.
    m_workers.reset();
    ClearSpriteCache();
}

void CRenderer::SetSize(int w, int h) {
    m_width = w;
    m_height = h;
    m_halfWidth = m_centerX = w / 2;
    m_halfHeight = m_centerY = h / 2;
    m_aspect = static_cast<float>(h) / static_cast<float>(w);
    const float tan75 = std::tan(0.13089966773986816f);
    m_yScale = static_cast<float>(h / 2) / tan75;
    m_xScale = static_cast<float>(w / 2) / tan75 * m_aspect;
    m_cot = std::tan(1.4398963451385498f);
    m_cotAspect = m_cot * m_aspect;
    m_widthRatio = static_cast<float>(w) / 640.0f;
    m_heightRatio = static_cast<float>(h) / 480.0f;
    g_uiScale = static_cast<float>(h) * 1.34f / 768.0f;
    g_spriteScale[0] = g_spriteScale[1] = g_baseSpriteScale / m_heightRatio;
}

// ---------------------------------------------------------------------------
// Submitting

RenderPart& CRenderer::SubmitPart() {
    if (!m_splitting) [[likely]]
        return *m_own;
    const int worker = draw_worker::Current();
    if (worker < 0 || static_cast<size_t>(worker) >= m_workerParts.size()) return *m_own;
    return *m_workerParts[static_cast<size_t>(worker)];
}

// A lent record keeps what its last borrower left (a plain record comes back
// without indices): the borrower sets what it draws with.
RenderPrim* CRenderer::BorrowPrimitive() {
    RenderPrim* p = SubmitPart().prims.Borrow();
    p->indexCount = 0;
    return p;
}

// A quad comes back an ordinary layer: the object sprites of a two-pass map
// make theirs the second sprite layer, and a record left so would file the
// next borrower's sprite in a list that a map without two passes never draws.
RenderQuadPrim* CRenderer::BorrowQuadPrimitive() {
    RenderQuadPrim* q = SubmitPart().quads.Borrow();
    q->kind = 1;
    return q;
}

RenderMultiTexPrim* CRenderer::BorrowMultiTexQuad() { return SubmitPart().multiQuads.Borrow(); }

void CRenderer::MakeArenaRoom(RenderPart& part, size_t count) {
    std::vector<TLVertex>& arena = part.arena;
    const size_t size = arena.size();
    if (arena.capacity() >= size + count) return;
    // Grow to exactly what is asked (the capacity is kept from frame to
    // frame, so only the first busy frame grows it) and move the borrowed
    // primitives that point into the old array along (a part's records
    // point only into its own arena).
    std::vector<TLVertex> grown;
    grown.reserve(size + count);
    grown.assign(arena.begin(), arena.end());
    const uintptr_t oldBegin = Id(arena.data());
    const uintptr_t oldEnd = oldBegin + size * sizeof(TLVertex);
    part.prims.ForEachLent([&](RenderPrim& p) {
        const uintptr_t at = Id(p.vertices);
        if (p.vertices && at >= oldBegin && at < oldEnd) p.vertices = grown.data() + (at - oldBegin) / sizeof(TLVertex);
    });
    arena.swap(grown);
}

TLVertex* CRenderer::AllocVertices(int count) {
    RenderPart& part = SubmitPart();
    // A negative count would wrap to a vast allocation: it gives no vertices.
    const size_t n = count < 0 ? 0 : static_cast<size_t>(count);
    MakeArenaRoom(part, n);
    const size_t size = part.arena.size();
    part.arena.resize(size + n);
    return part.arena.data() + size;
}

TLVertex* CRenderer::CopyToArena(RenderPart& part, const TLVertex* vertices, size_t count) {
    MakeArenaRoom(part, count);
    const size_t size = part.arena.size();
    // Appended as copies: the new vertices are written once, not made
    // default first.
    part.arena.insert(part.arena.end(), vertices, vertices + count);
    return part.arena.data() + size;
}

RenderList CRenderer::SelectList(uint32_t flags, uint8_t kind) {
    if (!(flags & 0x1)) {
        if (flags & 0x800) return RenderList::GroundBase;
        if (flags & 0x1000) return RenderList::GroundLight;
        if (flags & 0x20) return RenderList::OpaqueWrap;
        return RenderList::Opaque;
    }
    if (flags & 0x4) return (flags & 0x8) ? RenderList::BlendFirst : RenderList::Blend;
    if (flags & 0x2) {
        if (flags & 0x100) return RenderList::AdditiveFirst;
        if (flags & 0x200) return RenderList::AdditiveNoDepth;
        return RenderList::Additive;
    }
    if (flags & 0x10) return RenderList::AlphaTest;
    if (flags & 0x100) return RenderList::Alpha;
    if (flags & 0x200) return (flags & 0x8) ? RenderList::NoDepth : RenderList::Overlay;
    if (flags & 0x20) return RenderList::SpriteWrap;
    return kind == 1 ? RenderList::Sprite : RenderList::SpriteSecond;
}

void CRenderer::WriteFog(TLVertex* vertices, int count) const {
    if (!vertices) return;
    for (int i = 0; i < count; ++i) vertices[i].specular = static_cast<uint32_t>(FogFactor(vertices[i].rhw)) << 24;
}

void CRenderer::WriteFog(TLVertex2* vertices, int count) const {
    if (!vertices) return;
    for (int i = 0; i < count; ++i) vertices[i].specular = static_cast<uint32_t>(FogFactor(vertices[i].rhw)) << 24;
}

render_stream::InOrderStream* CRenderer::StreamOf(RenderPart& part, RenderList list) const {
    if (!m_streamedLists) return nullptr;
    if (list == RenderList::Blend) return &part.streams.blend;
    if (list == RenderList::BlendFirst) return &part.streams.blendFirst;
    return nullptr;
}

void CRenderer::AddPrimitive(RenderPrim* prim, uint32_t flags) {
    if (!prim) return;
    RenderPart& part = SubmitPart();
    if (m_vertexFogSupported) WriteFog(prim->vertices, prim->vertexCount);
    const RenderList list = SelectList(flags, prim->kind);
    if (render_stream::InOrderStream* stream = StreamOf(part, list)) {
        const auto entry = static_cast<uint32_t>(part.lists[static_cast<size_t>(list)].size());
        if (render_stream::InOrderStream::Holds(*prim))
            stream->Append(render_stream::LookOf(*prim), prim->vertices, static_cast<uint32_t>(prim->vertexCount),
                           entry);
        else
            stream->AppendRecord(entry);
    }
    File(part, prim, list);
}

void CRenderer::File(RenderPart& part, RenderPrim* prim, RenderList list) {
    float key = 0.0f;
    if (prim->vertices && prim->vertexCount > 0) {
        if (IsSpriteList(list) || prim->vertexCount < 2)
            key = prim->vertices[0].rhw;
        else
            key = (prim->vertices[0].rhw + prim->vertices[1].rhw) * 0.5f;
    }
    if (std::isnan(key)) key = 0.0f;  // keeps the sort's order strict
    part.lists[static_cast<size_t>(list)].push_back(KeyedPrim{key, prim});
}

void CRenderer::AddTriangle(RenderTriangle* triangle, uint32_t flags) {
    if (!triangle) return;
    RenderPart& part = SubmitPart();
    RenderPrim* p = part.prims.Borrow();
    p->vertexCount = 3;
    p->indexCount = 0;
    p->stagePreset = 0;
    // A triangle, in the ordinary layer, whatever the record's last borrower
    // left: a record last lent for points, lines or a second sprite layer
    // would draw the triangle as such, and the same triangle would draw
    // differently with the history of the pool it was lent from.
    p->primType = 4;
    p->kind = 1;
    p->texture = triangle->texture;
    p->srcBlend = triangle->srcBlend;
    p->destBlend = triangle->destBlend;
    // The vertices are copied: the record belongs to an object that may be
    // deleted (a map change, an effect's end) before the frame is drawn. A
    // streamed list's copy is the stream's own, which the record points at.
    const RenderList list = SelectList(flags, p->kind);
    render_stream::InOrderStream* stream = StreamOf(part, list);
    if (stream && render_stream::InOrderStream::HoldsType(p->primType)) {
        const auto entry = static_cast<uint32_t>(part.lists[static_cast<size_t>(list)].size());
        p->vertices = stream->Append(render_stream::LookOf(*p), triangle->vertices, 3, entry);
        if (m_vertexFogSupported) WriteFog(p->vertices, 3);
        File(part, p, list);
        return;
    }
    p->vertices = CopyToArena(part, triangle->vertices, 3);
    AddPrimitive(p, flags);
}

void CRenderer::AddLightmapPrim(RenderMultiTexPrim* prim) {
    if (!prim) return;
    if (m_vertexFogSupported) WriteFog(prim->vertices, prim->vertexCount);
    SubmitPart().lightmapped.push_back(prim);
}

void CRenderer::AddMultiTexPrim(RenderMultiTexPrim* prim) {
    if (!prim) return;
    WriteFog(prim->vertices, prim->vertexCount);
    SubmitPart().multiTex.push_back(prim);
}

// ---------------------------------------------------------------------------
// Frame

void CRenderer::Clear(bool full) {
    if (!m_owner) return;
    if (full)
        m_owner->Clear(0xFF000000u);
    else
        m_owner->ClearZBuffer();
}

void CRenderer::ClearBackground() {
    if (m_owner) m_owner->Clear(m_backgroundColor);
}

bool CRenderer::DrawScene() {
    if (m_owner) {
        m_screenWidth = m_owner->m_width;
        m_screenHeight = m_owner->m_height;
    }
    if (!m_device || FAILED(m_device->BeginScene())) {
        ResetLists();
        return false;
    }
    g_errorTraceFile = kTraceFile;
    g_errorTraceLine = 819;
    FlushPrimitives();
    g_errorTraceLine = 821;
    ResetLists();
    g_errorTraceLine = 822;
    m_device->EndScene();
    g_errorTraceLine = 824;
    return true;
}

void CRenderer::ResetLists() {
    if (g_effectMgr) g_effectMgr->FlushDeleted();
    // The streams' chunks are reused: the upload's copy must be done.
    FinishSideWork();
    m_aheadSorts->Clear();
    m_own->Clear();
    ClearWorkerParts();
}

void CRenderer::Flip(int) {
    ++m_frameCounter;
    if (m_owner && m_owner->m_backBuffer) {
        // Only the pointer is noted: the lock neither reads nor writes pixels.
        DDSURFACEDESC2 desc;
        if (SUCCEEDED(m_owner->m_backBuffer->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY | DDLOCK_WRITEONLY))) {
            m_backBufferPixels = desc.surface;
            m_backBufferPitch = static_cast<int>(desc.pitch);
            m_backBufferBpp = static_cast<int>(desc.format.bitCount);
            m_owner->m_backBuffer->Unlock();
        }
    }
    if (m_owner && FAILED(m_owner->ShowFrame())) m_owner->RestoreBackground();
}

bool CRenderer::LockBackBuffer() {
    if (!m_owner || !m_owner->m_backBuffer) return false;
    DDSURFACEDESC2 desc;
    if (FAILED(m_owner->m_backBuffer->Lock(nullptr, &desc, DDLOCK_WAIT))) return false;
    m_backBufferPixels = desc.surface;
    m_backBufferPitch = static_cast<int>(desc.pitch);
    m_backBufferBpp = static_cast<int>(desc.format.bitCount);
    return true;
}

void CRenderer::SaveBackground() {
    if (m_owner) m_owner->SaveBackground();
}

void CRenderer::RestoreBackground() {
    if (m_owner) m_owner->RestoreBackground();
}

// ---------------------------------------------------------------------------
// State

void CRenderer::RS(uint32_t state, uint32_t value) {
    if (m_device) m_device->SetRenderState(state, value);
}

void CRenderer::TSS(uint32_t stage, uint32_t state, uint32_t value) {
    if (m_device) m_device->SetTextureStageState(stage, state, value);
}

uint32_t CRenderer::GetRS(uint32_t state) const {
    uint32_t v = 0;
    if (m_device) m_device->GetRenderState(state, &v);
    return v;
}

void CRenderer::SetAddress(uint32_t mode) { TSS(0, D3DTSS_ADDRESS, mode); }

void CRenderer::BindTexture(uint32_t stage, CTexture* texture) {
    CTexture*& bound = stage == 0 ? m_boundTexture0 : m_boundTexture1;
    if (bound == texture) return;
    if (m_device) m_device->SetTexture(stage, texture ? m_textureSource(texture) : nullptr);
    bound = texture;
}

void CRenderer::SetFog(bool on) {
    D3DDEVICEDESC7 caps;
    m_vertexFogSupported =
        (m_device && SUCCEEDED(m_device->GetCaps(&caps)) && (caps.triCaps.rasterCaps & D3DPRASTERCAPS_FOGVERTEX)) ? 1
                                                                                                                 : 0;
    m_fogOn = on ? 1 : 0;
    RS(D3DRENDERSTATE_FOGENABLE, m_fogOn);
    m_fogDirty = 1;
}

void CRenderer::ApplyFog() {
    if (!m_fogDirty) return;
    m_fogDirty = 0;
    if (!m_fogOn) return;
    const float start = g_fogStart * kDepthRange + kNear;
    const float end = g_fogEnd * kDepthRange + kNear;
    D3DMATRIX identity;
    for (int i = 0; i < 4; ++i) identity.m[i][i] = 1.0f;
    D3DMATRIX projection;
    SetProjectionMatrix(&projection, 0.2617994f, m_aspect, 10.0f, 1500.0f);
    if (m_device) {
        m_device->SetTransform(D3DTRANSFORMSTATE_WORLD, identity);
        m_device->SetTransform(D3DTRANSFORMSTATE_VIEW, identity);
        m_device->SetTransform(D3DTRANSFORMSTATE_PROJECTION, projection);
    }
    RS(D3DRENDERSTATE_FOGCOLOR, g_fogColor);
    if (m_vertexFogSupported) {
        RS(D3DRENDERSTATE_FOGSTART, FloatBits(start));
        RS(D3DRENDERSTATE_FOGEND, FloatBits(end));
        RS(D3DRENDERSTATE_FOGDENSITY, FloatBits(g_fogDensity));
        RS(D3DRENDERSTATE_FOGTABLEMODE, D3DFOG_NONE);
        RS(D3DRENDERSTATE_FOGVERTEXMODE, D3DFOG_LINEAR);
        RS(D3DRENDERSTATE_RANGEFOGENABLE, 1);
    } else {
        RS(D3DRENDERSTATE_FOGENABLE, 0);
    }
}

namespace {

struct StageOps {
    uint32_t colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2;
};

constexpr uint32_t TEX = D3DTA_TEXTURE, DIFF = D3DTA_DIFFUSE, CUR = D3DTA_CURRENT;
constexpr uint32_t INV_TEX = D3DTA_TEXTURE | D3DTA_COMPLEMENT, TEX_ALPHA = D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE;

// Stage 0 and stage 1 of every preset; a stage whose colour op is DISABLE is
// switched off (colour and alpha).
struct Preset {
    StageOps stage0, stage1;
};
constexpr StageOps kOff{D3DTOP_DISABLE, TEX, CUR, D3DTOP_DISABLE, TEX, CUR};
constexpr StageOps kModulateDiffuse{D3DTOP_MODULATE, TEX, DIFF, D3DTOP_SELECTARG2, TEX, DIFF};
constexpr StageOps kTexAlpha1{D3DTOP_SELECTARG1, TEX, CUR, D3DTOP_SELECTARG1, TEX, CUR};
constexpr Preset kPresets[16] = {
    {{D3DTOP_MODULATE, TEX, DIFF, D3DTOP_MODULATE, TEX, DIFF}, kOff},                       // 0
    {{D3DTOP_MODULATE, TEX, DIFF, D3DTOP_SELECTARG1, TEX, DIFF}, kOff},                     // 1
    {{D3DTOP_MODULATE, TEX, DIFF, D3DTOP_SELECTARG1, TEX, DIFF}, kOff},                     // 2
    {{D3DTOP_ADD, TEX, DIFF, D3DTOP_SELECTARG2, TEX, DIFF}, kOff},                          // 3
    {{D3DTOP_BLENDTEXTUREALPHA, TEX, DIFF, D3DTOP_SELECTARG2, TEX, DIFF}, kOff},            // 4
    {kModulateDiffuse, {D3DTOP_MODULATE, TEX, CUR, D3DTOP_SELECTARG1, TEX, CUR}},           // 5
    {{D3DTOP_MODULATE, INV_TEX, DIFF, D3DTOP_SELECTARG2, TEX, DIFF},
     {D3DTOP_MODULATE, INV_TEX, CUR, D3DTOP_SELECTARG1, TEX, CUR}},                         // 6
    {kTexAlpha1, {D3DTOP_MODULATE, TEX_ALPHA, CUR, D3DTOP_SELECTARG1, TEX, CUR}},           // 7
    {{D3DTOP_MODULATE, TEX, DIFF, D3DTOP_SELECTARG1, TEX, DIFF}, {D3DTOP_ADD, TEX, CUR, D3DTOP_SELECTARG1, TEX, CUR}},
    {kModulateDiffuse, {D3DTOP_BLENDTEXTUREALPHA, TEX, CUR, D3DTOP_SELECTARG1, TEX, CUR}},  // 9
    {kModulateDiffuse, {D3DTOP_BLENDDIFFUSEALPHA, TEX, CUR, D3DTOP_SELECTARG1, TEX, CUR}},  // 10
    {kModulateDiffuse, {D3DTOP_ADD, TEX, CUR, D3DTOP_SELECTARG1, TEX, CUR}},                // 11
    {kModulateDiffuse, {D3DTOP_ADD, INV_TEX, CUR, D3DTOP_SELECTARG1, TEX, CUR}},            // 12
    {{D3DTOP_ADD, TEX, DIFF, D3DTOP_SELECTARG1, TEX, DIFF}, {D3DTOP_MODULATE, TEX, CUR, D3DTOP_SELECTARG1, TEX, CUR}},
    {kModulateDiffuse, {D3DTOP_MODULATE2X, TEX, CUR, D3DTOP_SELECTARG1, TEX, CUR}},         // 14
    {kModulateDiffuse, {D3DTOP_ADDSIGNED, TEX, CUR, D3DTOP_SELECTARG1, TEX, CUR}},          // 15
};

}  // namespace

void CRenderer::ApplyStagePreset(uint32_t preset) {
    if (preset >= 16) {
        if (m_loggedPresets.insert(preset).second) std::fprintf(stderr, "renderer: unknown stage preset %u\n", preset);
        return;
    }
    const Preset& p = kPresets[preset];
    auto apply = [&](uint32_t stage, const StageOps& ops) {
        if (ops.colorOp == D3DTOP_DISABLE) {
            TSS(stage, D3DTSS_COLOROP, D3DTOP_DISABLE);
            TSS(stage, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            return;
        }
        TSS(stage, D3DTSS_COLOROP, ops.colorOp);
        TSS(stage, D3DTSS_COLORARG1, ops.colorArg1);
        TSS(stage, D3DTSS_COLORARG2, ops.colorArg2);
        TSS(stage, D3DTSS_ALPHAOP, ops.alphaOp);
        TSS(stage, D3DTSS_ALPHAARG1, ops.alphaArg1);
        TSS(stage, D3DTSS_ALPHAARG2, ops.alphaArg2);
    };
    apply(0, p.stage0);
    apply(1, p.stage1);
}

// ---------------------------------------------------------------------------
// Drawing

void CRenderer::SortList(RenderList list) {
    auto& entries = m_own->lists[static_cast<size_t>(list)];
    if (IsTextureSorted(list)) {
        render_order::SortByTexture(entries, *m_orderScratch);
    }
}

void CRenderer::ApplyOwnBlend(uint32_t preset, uint32_t srcBlend, uint32_t destBlend, OwnBlendStates& states) {
    if (!states.set || preset != states.preset) ApplyStagePreset(preset);
    if (!states.set || srcBlend != states.srcBlend) RS(D3DRENDERSTATE_SRCBLEND, srcBlend);
    if (!states.set || destBlend != states.destBlend) RS(D3DRENDERSTATE_DESTBLEND, destBlend);
    states = OwnBlendStates{true, preset, srcBlend, destBlend};
}

// The lists' draws do not yield the processor after each draw without
// indices as a primitive drawn at once does: a busy frame draws over a
// hundred thousand of them, and a system call each would cost the frame tens
// of milliseconds (a frame rate cut to a fraction) while nothing drawn
// differs (the device batches the draws; no driver queue waits on this
// thread).
void CRenderer::DrawRecord(const RenderPrim& prim) {
    if (prim.indexCount > 0)
        m_device->DrawIndexedPrimitive(prim.primType, D3DFVF_TLVERTEX1, prim.vertices,
                                       static_cast<uint32_t>(prim.vertexCount), prim.indices,
                                       static_cast<uint32_t>(prim.indexCount), 0);
    else
        m_device->DrawPrimitive(prim.primType, D3DFVF_TLVERTEX1, prim.vertices, static_cast<uint32_t>(prim.vertexCount),
                                0);
}

namespace {

// The depth-sorted lists, in the order the frame draws them (SpriteSecond
// only on maps drawn in two sprite passes); all of them draw with the
// states set before them.
constexpr RenderList kLateSortedLists[] = {RenderList::NoDepth,   RenderList::Alpha,      RenderList::AdditiveFirst,
                                           RenderList::Sprite,    RenderList::SpriteWrap, RenderList::SpriteSecond,
                                           RenderList::AlphaTest, RenderList::Additive,   RenderList::AdditiveNoDepth};

}  // namespace

size_t CRenderer::QueueAheadSorts() {
    render_order::AheadSorts& sorts = *m_aheadSorts;
    sorts.Clear();
    for (const RenderList list : kLateSortedLists) {
        if (list == RenderList::SpriteSecond && m_twoPassSprites != 1) continue;
        if (m_own->lists[static_cast<size_t>(list)].size() >= kLeastAheadSortEntries) sorts.Queue(list);
    }
    return sorts.Count();
}

void CRenderer::RunAheadSort(size_t i) {
    render_order::AheadSorts& sorts = *m_aheadSorts;
    const RenderList list = sorts.At(i);
    if (!sorts.Claim(list)) return;
    render_order::SortByDepthAndGroup(m_own->lists[static_cast<size_t>(list)], false, m_width, m_height,
                                      sorts.ScratchOf(list));
    sorts.Done(list, true);
}

CRenderer::AheadSortCounts CRenderer::GetAheadSortCounts() const {
    return AheadSortCounts{m_aheadSorts->SortedAhead(), m_aheadSorts->SortedHere()};
}

void CRenderer::DrawList(RenderList list, ListBlend blend) {
    auto& entries = m_own->lists[static_cast<size_t>(list)];
    if (const render_stream::InOrderStream* stream = StreamOf(*m_own, list)) return DrawStream(entries, *stream);
    if (m_aheadSorts->Queued(list)) {
        // Sorted ahead (or here, when no worker has taken it yet).
        if (m_aheadSorts->Claim(list)) {
            render_order::SortByDepthAndGroup(entries, false, m_width, m_height, m_aheadSorts->ScratchOf(list));
            m_aheadSorts->Done(list, false);
        }
        m_aheadSorts->Await(list);
    } else if (IsKeySorted(list)) {
        render_order::SortByDepthAndGroup(entries, blend == ListBlend::Own, m_width, m_height, *m_orderScratch);
    } else {
        SortList(list);
    }
    // The factors in force while the list draws, so a run of alike primitives
    // changes no state. Neighbours in a sorted list mostly share their stages
    // and blend, and nothing but this loop sets them while it runs: each is
    // handed to the device only when it differs from the one set before.
    OwnBlendStates own;
    for (size_t i = 0; i < entries.size(); ++i) {
        render_order::PrefetchAhead(entries, i);
        RenderPrim* prim = entries[i].prim;
        if (!prim->vertices || prim->vertexCount <= 0) continue;
        if (blend == ListBlend::Own) ApplyOwnBlend(prim->stagePreset, prim->srcBlend, prim->destBlend, own);
        BindTexture(0, prim->texture);
        if (m_device) DrawRecord(*prim);
    }
}

// The lists drawn in the order their primitives came draw each with its own
// preset and factors. Within a run every primitive draws alike, so the
// states are set once for it, as the per-primitive loop would set them for
// its first and leave them for the rest.
void CRenderer::DrawStream(const std::vector<KeyedPrim>& entries, const render_stream::InOrderStream& stream) {
    // The stream whose runs are uploaded waits for the upload.
    if (&stream == &m_own->streams.blend) FinishSideWork();
    OwnBlendStates own;
    std::vector<const void*> loggedAs;  // the records' vertices, only while the device keeps a call log
    for (const render_stream::Run& run : stream.Runs()) {
        if (!run.vertices) {
            const RenderPrim& prim = *entries[run.firstEntry].prim;
            if (!prim.vertices || prim.vertexCount <= 0) continue;
            ApplyOwnBlend(prim.stagePreset, prim.srcBlend, prim.destBlend, own);
            BindTexture(0, prim.texture);
            if (m_device) DrawRecord(prim);
            continue;
        }
        ApplyOwnBlend(run.look.stagePreset, run.look.srcBlend, run.look.destBlend, own);
        BindTexture(0, run.look.texture);
        if (!m_device) continue;
        const void* const* logged = nullptr;
        if (m_device->LogsCalls() && run.firstEntry != render_stream::kNoEntry) [[unlikely]] {
            loggedAs.clear();
            for (uint32_t i = 0; i < run.count; ++i) loggedAs.push_back(entries[run.firstEntry + i].prim->vertices);
            logged = loggedAs.data();
        }
        // The stream's chunks keep their vertices until the next frame is queued.
        m_device->DrawPrimitiveRun(run.look.primType, D3DFVF_TLVERTEX1, run.vertices, run.verticesEach, run.count,
                                   logged, Direct3DDevice::RunVertices::KeptUntilSceneEnds);
    }
}

void CRenderer::DrawMultiTexList(const std::vector<RenderMultiTexPrim*>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        render_order::PrefetchAhead(list, i);
        RenderMultiTexPrim* prim = list[i];
        if (!prim->vertices || prim->vertexCount <= 0) continue;
        BindTexture(0, prim->texture0);
        BindTexture(1, prim->texture1);
        if (!m_device) continue;
        if (prim->indexCount > 0)
            m_device->DrawIndexedPrimitive(prim->primType, D3DFVF_TLVERTEX2, prim->vertices,
                                           static_cast<uint32_t>(prim->vertexCount), prim->indices,
                                           static_cast<uint32_t>(prim->indexCount), 0);
        else
            m_device->DrawPrimitive(prim->primType, D3DFVF_TLVERTEX2, prim->vertices,
                                    static_cast<uint32_t>(prim->vertexCount), 0);
    }
}

void CRenderer::SpritePass() {
    SetAddress(D3DTADDRESS_CLAMP);
    DrawList(RenderList::Sprite);
    SetAddress(D3DTADDRESS_WRAP);
    DrawList(RenderList::SpriteWrap);
    SetAddress(D3DTADDRESS_CLAMP);
}

void CRenderer::FlushPrimitives() {
    StartSideWork();
    auto sortMulti = [&](std::vector<RenderMultiTexPrim*>& list) {
        render_order::SortByTexturePair(list, *m_orderScratch);
    };
    auto setStage = [&](uint32_t stage, uint32_t op, uint32_t arg1, uint32_t arg2, uint32_t aop, uint32_t aarg1,
                        uint32_t aarg2) {
        TSS(stage, D3DTSS_COLOROP, op);
        TSS(stage, D3DTSS_COLORARG1, arg1);
        TSS(stage, D3DTSS_COLORARG2, arg2);
        TSS(stage, D3DTSS_ALPHAOP, aop);
        TSS(stage, D3DTSS_ALPHAARG1, aarg1);
        TSS(stage, D3DTSS_ALPHAARG2, aarg2);
    };
    auto modulateStage0 = [&] {
        setStage(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    };
    auto disableStage1 = [&] {
        TSS(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        TSS(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    };

    // 1-2. Opaque states.
    TSS(0, D3DTSS_MIPFILTER, D3DTFP_LINEAR);
    ApplyFog();
    modulateStage0();
    disableStage1();
    RS(D3DRENDERSTATE_FOGENABLE, m_fogOn);
    RS(D3DRENDERSTATE_ALPHAREF, kAlphaRefOpaque);
    RS(D3DRENDERSTATE_ALPHATESTENABLE, 1);
    RS(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
    RS(D3DRENDERSTATE_ZENABLE, 1);
    RS(D3DRENDERSTATE_ZWRITEENABLE, 1);

    // 3. Opaque geometry.
    SetAddress(D3DTADDRESS_CLAMP);
    DrawList(RenderList::Opaque);
    SetAddress(D3DTADDRESS_WRAP);
    DrawList(RenderList::OpaqueWrap);
    SetAddress(D3DTADDRESS_CLAMP);

    // 4.
    RS(D3DRENDERSTATE_AMBIENT, 0xFFFFFFFFu);
    RS(D3DRENDERSTATE_CULLMODE, D3DCULL_CW);

    // 5. Ground.
    if (g_lightmapOption) {
        if (g_modulateAlphaAddColor) {
            RS(D3DRENDERSTATE_COLORKEYENABLE, 0);
            TSS(1, D3DTSS_COLOROP, D3DTOP_MODULATEALPHA_ADDCOLOR);
            TSS(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            TSS(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
            sortMulti(m_own->lightmapped);
            DrawMultiTexList(m_own->lightmapped);
            RS(D3DRENDERSTATE_COLORKEYENABLE, 1);
            TSS(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        } else {
            DrawList(RenderList::GroundBase);
            RS(D3DRENDERSTATE_COLORKEYENABLE, 0);
            setStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE,
                     D3DTA_DIFFUSE);
            RS(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
            RS(D3DRENDERSTATE_ALPHAREF, 1);
            RS(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
            RS(D3DRENDERSTATE_DESTBLEND, D3DBLEND_SRCALPHA);
            DrawList(RenderList::GroundLight);
            RS(D3DRENDERSTATE_COLORKEYENABLE, 1);
            modulateStage0();
            RS(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
            RS(D3DRENDERSTATE_ALPHAREF, kAlphaRefOpaque);
        }
    } else {
        DrawList(RenderList::GroundBase);
    }

    // 6. Translucent states.
    RS(D3DRENDERSTATE_COLORKEYENABLE, 0);
    RS(D3DRENDERSTATE_AMBIENT, 0);
    RS(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    RS(D3DRENDERSTATE_ALPHAREF, 1);
    RS(D3DRENDERSTATE_ALPHABLENDENABLE, 1);

    // 7. Two-texture primitives.
    if (!m_own->multiTex.empty()) {
        setStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
        setStage(1, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT);
        TSS(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
        TSS(0, D3DTSS_ADDRESS, D3DTADDRESS_WRAP);
        TSS(1, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP);
        sortMulti(m_own->multiTex);
        DrawMultiTexList(m_own->multiTex);
        modulateStage0();
        disableStage1();
        TSS(0, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP);
        TSS(1, D3DTSS_ADDRESS, D3DTADDRESS_BORDER);
        BindTexture(1, nullptr);
    }

    // 8. Blended layers drawn first, each with its own preset and blend.
    const uint32_t fogEnable = GetRS(D3DRENDERSTATE_FOGENABLE);
    const uint32_t depthWrite = GetRS(D3DRENDERSTATE_ZWRITEENABLE);
    RS(D3DRENDERSTATE_FOGENABLE, 0);
    RS(D3DRENDERSTATE_ZWRITEENABLE, 0);
    RS(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
    RS(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
    DrawList(RenderList::BlendFirst, ListBlend::Own);
    ApplyStagePreset(0);
    RS(D3DRENDERSTATE_FOGENABLE, fogEnable);
    RS(D3DRENDERSTATE_ZWRITEENABLE, depthWrite);
    RS(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    RS(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    RS(D3DRENDERSTATE_ZENABLE, 0);

    // 9-11.
    DrawList(RenderList::NoDepth);
    RS(D3DRENDERSTATE_ZENABLE, 1);
    DrawList(RenderList::Alpha);
    RS(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
    RS(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
    DrawList(RenderList::AdditiveFirst);

    // 12.
    RS(D3DRENDERSTATE_ZWRITEENABLE, 0);
    RS(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    RS(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);

    // 13. Sprites.
    if (m_twoPassSprites == 1) {
        const uint32_t keptDepthWrite = GetRS(D3DRENDERSTATE_ZWRITEENABLE);
        const uint32_t keptAlphaTest = GetRS(D3DRENDERSTATE_ALPHATESTENABLE);
        const uint32_t keptAlphaRef = GetRS(D3DRENDERSTATE_ALPHAREF);
        const uint32_t keptAlphaFunc = GetRS(D3DRENDERSTATE_ALPHAFUNC);
        RS(D3DRENDERSTATE_ALPHATESTENABLE, 1);
        RS(D3DRENDERSTATE_ZWRITEENABLE, 1);
        RS(D3DRENDERSTATE_ALPHAREF, kAlphaRefSprite);
        RS(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        SpritePass();
        RS(D3DRENDERSTATE_ZWRITEENABLE, 0);
        RS(D3DRENDERSTATE_ALPHAREF, kAlphaRefSprite);
        RS(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_LESS);
        SpritePass();
        RS(D3DRENDERSTATE_ALPHAREF, 1);
        RS(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        DrawList(RenderList::SpriteSecond);
        RS(D3DRENDERSTATE_ZWRITEENABLE, keptDepthWrite);
        RS(D3DRENDERSTATE_ALPHATESTENABLE, keptAlphaTest);
        RS(D3DRENDERSTATE_ALPHAREF, keptAlphaRef);
        RS(D3DRENDERSTATE_ALPHAFUNC, keptAlphaFunc);
    } else {
        SpritePass();
    }

    // 14.
    const uint32_t alphaRef = GetRS(D3DRENDERSTATE_ALPHAREF);
    RS(D3DRENDERSTATE_ALPHAREF, kAlphaRefOpaque);
    DrawList(RenderList::AlphaTest);
    RS(D3DRENDERSTATE_ALPHAREF, alphaRef);

    // 15.
    RS(D3DRENDERSTATE_FOGENABLE, 0);
    RS(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
    RS(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
    DrawList(RenderList::Additive);

    // 16.
    SetAddress(D3DTADDRESS_WRAP);
    DrawList(RenderList::Blend, ListBlend::Own);
    ApplyStagePreset(0);
    SetAddress(D3DTADDRESS_CLAMP);

    // 17.
    RS(D3DRENDERSTATE_ZENABLE, 0);
    RS(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
    RS(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
    DrawList(RenderList::AdditiveNoDepth);

    // 18. The screen overlay is alpha blended, whatever factors its records
    // carry (only the blended lists read those).
    RS(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    RS(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    DrawList(RenderList::Overlay);

    // 19.
    RS(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    RS(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    TSS(0, D3DTSS_MIPFILTER, D3DTFP_NONE);
    FinishSideWork();
    // Lists drawn again before the next frame's are sorted where they are drawn.
    m_aheadSorts->Clear();
}

// ---------------------------------------------------------------------------
// Draw order

namespace render_order {

namespace {

uintptr_t AddressOf(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Up to this many entries a list is sorted in place; a counting pass per
// key byte costs more than it saves.
constexpr size_t kInsertionSortLimit = 32;

// A stable sort of entries by key. Texture-sorted lists hold a few textures
// over thousands of primitives: counting passes over digits of the key cost
// a few passes over the list where comparisons would cost its length times
// its logarithm. Only the bits in which some keys differ are sorted on
// (textures from one heap share their upper and lowest bits), in digits of
// up to 11 bits whose counts fit the first level cache, and all digits are
// counted in one pass: a few textures take one scatter, depths three.
constexpr unsigned kMostDigitBits = 11;

template <class Item, class KeyOf>
void SortByKey(std::vector<Item>& items, std::vector<Item>& spare, std::vector<uint32_t>& counts, KeyOf keyOf) {
    const size_t n = items.size();
    if (n < 2) return;
    if (n <= kInsertionSortLimit) {
        for (size_t i = 1; i < n; ++i) {
            const Item item = items[i];
            size_t j = i;
            for (; j > 0 && keyOf(items[j - 1]) > keyOf(item); --j) items[j] = items[j - 1];
            items[j] = item;
        }
        return;
    }
    uintptr_t differing = 0;
    const uintptr_t first = keyOf(items[0]);
    for (const Item& item : items) differing |= keyOf(item) ^ first;
    if (differing == 0) return;
    const unsigned low = static_cast<unsigned>(std::countr_zero(differing));
    const unsigned span = static_cast<unsigned>(std::bit_width(differing)) - low;
    const unsigned digits = (span + kMostDigitBits - 1) / kMostDigitBits;
    const unsigned digitBits = (span + digits - 1) / digits;
    const uintptr_t mask = (uintptr_t{1} << digitBits) - 1;
    const size_t buckets = size_t{1} << digitBits;
    counts.assign(static_cast<size_t>(digits) * buckets, 0);
    for (const Item& item : items) {
        const uintptr_t bits = keyOf(item) >> low;
        for (unsigned d = 0; d < digits; ++d) ++counts[d * buckets + ((bits >> (d * digitBits)) & mask)];
    }
    spare.resize(n);
    for (unsigned d = 0; d < digits; ++d) {
        uint32_t* start = counts.data() + d * buckets;
        // A digit in which every key falls in one bucket leaves the order as it is.
        if (std::find(start, start + buckets, static_cast<uint32_t>(n)) != start + buckets) continue;
        uint32_t sum = 0;
        for (size_t b = 0; b < buckets; ++b) sum += std::exchange(start[b], sum);
        const unsigned shift = low + d * digitBits;
        for (const Item& item : items) spare[start[(keyOf(item) >> shift) & mask]++] = item;
        items.swap(spare);
    }
}

// The key of an entry kept beside it.
template <class T>
uintptr_t KeyBeside(const Keyed<T>& item) {
    return item.key;
}

// A depth-sorted entry as the sort moves it: the key's ordered bits above
// the place the entry came at in its list.
uintptr_t DepthOf(uint64_t item) { return static_cast<uintptr_t>(item >> 32); }
uint32_t PlaceOf(uint64_t item) { return static_cast<uint32_t>(item); }

// The screen rectangle a primitive's vertices span, a pixel wider on every
// side for the rasteriser's edge rules; a vertex off the number line makes it
// cover everything, one without vertices nothing.
struct ScreenBox {
    float left = HUGE_VALF, top = HUGE_VALF, right = -HUGE_VALF, bottom = -HUGE_VALF;
};

ScreenBox BoxOf(const RenderPrim& prim) {
    ScreenBox box;
    if (!prim.vertices) return box;
    for (int32_t i = 0; i < prim.vertexCount; ++i) {
        const TLVertex& v = prim.vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return ScreenBox{-HUGE_VALF, -HUGE_VALF, HUGE_VALF, HUGE_VALF};
        box.left = std::min(box.left, v.x - 1.0f);
        box.top = std::min(box.top, v.y - 1.0f);
        box.right = std::max(box.right, v.x + 1.0f);
        box.bottom = std::max(box.bottom, v.y + 1.0f);
    }
    return box;
}

// Points, lines and triangles never share a device draw.
int PrimitiveClassOf(uint32_t primType) { return primType == 1 ? 0 : primType <= 3 ? 1 : 2; }

DrawKey DrawKeyOf(const RenderPrim& p, bool ownBlend) {
    if (!ownBlend) return DrawKey{p.texture, PrimitiveClassOf(p.primType), 0, 0, 0};
    return DrawKey{p.texture, PrimitiveClassOf(p.primType), p.stagePreset, p.srcBlend, p.destBlend};
}

// Records of a list read in the order they came lie in their pool's blocks,
// which need not follow each other: each is asked for this many entries
// before it is read. The grouping reads its places in depth order.
constexpr size_t kInOrderAhead = 16;
constexpr size_t kPlacesAhead = 8;

void PrefetchRecordAhead(const std::vector<KeyedPrim>& entries, size_t i) {
    if (i + kInOrderAhead < entries.size()) __builtin_prefetch(entries[i + kInOrderAhead].prim);
}

// Cells of the overlap grid along each side of the screen. Boxes past the
// screen's edges fall into the border cells, so the grid answers for any box.
constexpr int kGridCells = 64;

int CellOf(float v, float cellSize) {
    const float c = v / cellSize;
    if (!(c >= 0.0f)) return 0;  // left of the screen, or not a number
    if (c >= static_cast<float>(kGridCells - 1)) return kGridCells - 1;
    return static_cast<int>(c);
}

CellRange CellsOf(const ScreenBox& box, float cellWidth, float cellHeight) {
    if (box.left > box.right || box.top > box.bottom) return CellRange{1, 0, 1, 0};
    return CellRange{CellOf(box.left, cellWidth), CellOf(box.right, cellWidth), CellOf(box.top, cellHeight),
                     CellOf(box.bottom, cellHeight)};
}

}  // namespace

// A list holds a few textures over thousands of primitives: each entry gets
// its texture's number in one pass over the records in the order they came,
// the numbers are put in the order of their textures' addresses, and one
// pass moves every entry to its place. Entries of one texture keep their
// order, as a stable sort by the texture's address would leave them.
void SortByTexture(std::vector<KeyedPrim>& entries, Scratch& scratch) {
    const size_t n = entries.size();
    if (n < 2) return;
    TextureBuckets& buckets = scratch.textures;
    auto& bucketOf = scratch.bucketOf;
    auto& counts = scratch.bucketCounts;
    buckets.Clear();
    bucketOf.resize(n);
    counts.clear();
    // Neighbours mostly share a texture: the table is asked only on a change.
    const CTexture* last = entries[0].prim->texture;
    uint32_t lastBucket = buckets.BucketOf(last);
    counts.push_back(0);
    for (size_t i = 0; i < n; ++i) {
        PrefetchRecordAhead(entries, i);
        const CTexture* texture = entries[i].prim->texture;
        if (texture != last) {
            last = texture;
            lastBucket = buckets.BucketOf(texture);
            if (lastBucket == counts.size()) counts.push_back(0);
        }
        bucketOf[i] = lastBucket;
        ++counts[lastBucket];
    }
    const auto& textures = buckets.Textures();
    if (textures.size() == 1) return;
    auto& byAddress = scratch.bucketsByAddress;
    byAddress.resize(textures.size());
    for (uint32_t b = 0; b < byAddress.size(); ++b) byAddress[b] = b;
    std::sort(byAddress.begin(), byAddress.end(),
              [&](uint32_t a, uint32_t b) { return AddressOf(textures[a]) < AddressOf(textures[b]); });
    auto& starts = scratch.bucketStarts;
    starts.resize(textures.size());
    uint32_t at = 0;
    for (const uint32_t b : byAddress) {
        starts[b] = at;
        at += counts[b];
    }
    auto& sorted = scratch.byTexture;
    sorted.resize(n);
    for (size_t i = 0; i < n; ++i) sorted[starts[bucketOf[i]]++] = entries[i];
    // The sorted copy becomes the list; the list's memory is kept for the next sort.
    entries.swap(sorted);
}

void SortByTexturePair(std::vector<RenderMultiTexPrim*>& list, Scratch& scratch) {
    // By texture 1 first: the stable sort by texture 0 that follows keeps
    // that order among equal first textures.
    auto& keyed = scratch.multi;
    keyed.clear();
    for (RenderMultiTexPrim* prim : list) keyed.push_back({AddressOf(prim->texture1), prim});
    SortByKey(keyed, scratch.multiSpare, scratch.digitCounts, KeyBeside<RenderMultiTexPrim*>);
    for (Keyed<RenderMultiTexPrim*>& item : keyed) item.key = AddressOf(item.value->texture0);
    SortByKey(keyed, scratch.multiSpare, scratch.digitCounts, KeyBeside<RenderMultiTexPrim*>);
    for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].value;
}

// The grouping: a primitive joins the latest group of its kind when no
// primitive of a later group shares a grid cell with it, so none of them
// overlaps it on screen: on every pixel the primitives covering it keep
// their depth order, and the picture is the same. Each grid cell remembers
// the latest group that touched it, which makes the test cost the cells a
// primitive covers, not the primitives before it.
void SortByDepthAndGroup(std::vector<KeyedPrim>& entries, bool ownBlend, int width, int height, Scratch& scratch) {
    const size_t n = entries.size();
    if (n < 2) return;
    // The key's bits turned so that unsigned order is the numbers' order;
    // both zeros are one number. The lists hold no NaN keys.
    auto orderedBits = [](float key) {
        const uint32_t bits = key == 0.0f ? 0u : std::bit_cast<uint32_t>(key);
        return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    };
    // One pass in the order the primitives came, which is mostly their
    // order in memory: each one's key, kind and cells are read here, so
    // neither the sort nor the grouping reaches into the records. The sort
    // moves only the key and the place an entry came at, in one word.
    const float cellWidth = static_cast<float>(std::max(width, kGridCells)) / kGridCells;
    const float cellHeight = static_cast<float>(std::max(height, kGridCells)) / kGridCells;
    auto& sorted = scratch.depth;
    auto& places = scratch.places;
    sorted.resize(n);
    places.resize(n);
    for (size_t i = 0; i < n; ++i) {
        PrefetchAhead(entries, i);
        const RenderPrim& prim = *entries[i].prim;
        sorted[i] = uint64_t{orderedBits(entries[i].key)} << 32 | i;
        places[i] = Placed{DrawKeyOf(prim, ownBlend), CellsOf(BoxOf(prim), cellWidth, cellHeight)};
    }
    // The sort is stable: equal keys keep the order they were submitted in,
    // not the order of the records' addresses. The drawing pass is split over
    // workers, each lending records from a pool of its own, and which worker
    // draws an object changes whenever objects come or go: by address, two
    // translucent layers at one depth would swap which one shows on top from
    // frame to frame (a flicker), and records grown past the pools would
    // order by wherever the allocator put them. For records lent from one
    // pool in submission order, as a serial pass lends them, the two rules
    // agree.
    SortByKey(sorted, scratch.depthSpare, scratch.digitCounts, DepthOf);
    // The list is written in its new order beside the old one, which then
    // takes the old one's place (its memory is kept for the next list).
    auto& ordered = scratch.byDepth;
    ordered.resize(n);
    if (n < 3) {
        for (size_t i = 0; i < n; ++i) ordered[i] = entries[PlaceOf(sorted[i])];
        entries.swap(ordered);
        return;
    }

    auto& groups = scratch.groups;
    auto& next = scratch.next;
    auto& latestOfKind = scratch.latestOfKind;
    // Per cell, one past the latest group with a primitive in it (0: none).
    auto& latestInCell = scratch.latestInCell;
    groups.clear();
    next.assign(n, kNoNext);
    latestOfKind.Clear();
    latestInCell.assign(static_cast<size_t>(kGridCells) * kGridCells, 0);
    for (size_t i = 0; i < n; ++i) {
        // The places are read in depth order, which is no order in memory.
        if (i + kPlacesAhead < n) {
            const Placed* ahead = &places[PlaceOf(sorted[i + kPlacesAhead])];
            __builtin_prefetch(ahead);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead + 1) - 1);
        }
        const Placed& place = places[PlaceOf(sorted[i])];
        const CellRange& cells = place.cells;
        const int columns = cells.x1 - cells.x0 + 1;  // 0 or less: no cells
        uint32_t* firstRow = latestInCell.data() + static_cast<size_t>(cells.y0) * kGridCells + cells.x0;
        size_t target = groups.size();
        if (size_t* found = latestOfKind.Find(place.kind)) {
            const uint32_t latest = static_cast<uint32_t>(*found + 1);
            bool blocked = false;
            const uint32_t* row = firstRow;
            for (int y = cells.y0; y <= cells.y1 && !blocked; ++y, row += kGridCells)
                for (int x = 0; x < columns; ++x)
                    if (row[x] > latest) {
                        blocked = true;
                        break;
                    }
            if (!blocked) {
                target = *found;
                next[groups[target].tail] = static_cast<uint32_t>(i);
                groups[target].tail = static_cast<uint32_t>(i);
            } else {
                *found = target;
            }
        } else {
            latestOfKind.Add(place.kind, target);
        }
        if (target == groups.size())
            groups.push_back(Scratch::Group{static_cast<uint32_t>(i), static_cast<uint32_t>(i)});
        // The cells now name this group: a new group is later than any, and
        // a group joined is no earlier than what its cells held (else the
        // primitive would have been blocked).
        const auto mark = static_cast<uint32_t>(target + 1);
        uint32_t* row = firstRow;
        for (int y = cells.y0; y <= cells.y1; ++y, row += kGridCells)
            for (int x = 0; x < columns; ++x) row[x] = mark;
    }
    size_t out = 0;
    for (const Scratch::Group& group : groups)
        for (uint32_t m = group.head; m != kNoNext; m = next[m]) ordered[out++] = entries[PlaceOf(sorted[m])];
    entries.swap(ordered);
}

void AheadSorts::Clear() {
    for (size_t i = 0; i < count_; ++i) StateOf(queued_[i]).store(kIdle, std::memory_order_relaxed);
    count_ = 0;
}

void AheadSorts::Queue(RenderList list) {
    auto& scratch = scratch_[static_cast<size_t>(list)];
    if (!scratch) scratch = std::make_unique<Scratch>();
    StateOf(list).store(kWaiting, std::memory_order_relaxed);
    queued_[count_++] = list;
}

void AheadSorts::Await(RenderList list) {
    // A worker that claimed the sort is sorting it now: a short wait.
    while (StateOf(list).load(std::memory_order_acquire) != kSorted) {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }
    StateOf(list).store(kIdle, std::memory_order_relaxed);
}

}  // namespace render_order
