/*
 * Keeps the state of a Direct3D 7 style device and merges its draw calls into batches that a
 * Rasterizer draws later. Setters check a value, then call StateChanged before storing a new one,
 * because Flush hands the batch over with state_ as it is at that moment. Draws pass through
 * Queue, AppendRun or AppendKeptRun, which add vertices and indices to pending_ and keep its fill
 * levels in the pending counters. A batch holds pieces in draw order, some with vertices copied
 * into it and some that point at the caller's memory. A render target flushes its device before
 * its pixels are read, and RecordingRasterizer stands at the far end, noting what it is given
 * instead of drawing it.
 */
#include "platform/d3ddevice.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>

namespace platform {

namespace {

// Above this many vertices a merged draw is handed over, so merging never
// holds an unbounded amount of memory. 8,192 vertices (320 KB) stay in a
// core's second-level cache while the batch is written and handed over.
constexpr size_t kMaxBatchVertices = kMostBatchVertices;

// The quads' indices of a piece of kMaxBatchVertices, then the triangle
// lists'.
constexpr size_t kMostBatchQuads = kMaxBatchVertices / 4;
// With 8,192 vertices this is 2,048 quads and 12,288 indices; the triangle lists' part of the
// table starts right after them.
constexpr size_t kQuadIndexCount = kMostBatchQuads * 6;
// Runs at compile time. Each quad is a strip of two triangles in the same order WriteElements
// gives such a strip, so a run may switch from shared to written indices without changing its
// triangles.
constexpr std::array<uint32_t, kQuadIndexCount + kMaxBatchVertices> MakeSharedIndices() {
    std::array<uint32_t, kQuadIndexCount + kMaxBatchVertices> o{};
    for (uint32_t k = 0, first = 0; k < kMostBatchQuads; ++k, first += 4) {
        const size_t at = size_t{k} * 6;
        // Quad 1 has first = 4 and gets 4, 5, 6 and then 6, 5, 7. The second triangle starts with
        // its vertices swapped to keep the winding of the first.
        o[at] = first, o[at + 1] = first + 1, o[at + 2] = first + 2;
        o[at + 3] = first + 2, o[at + 4] = first + 1, o[at + 5] = first + 3;
    }
    // The lists' part simply counts up from 0, since a triangle list uses its vertices in order.
    for (uint32_t k = 0; k < kMaxBatchVertices; ++k) o[kQuadIndexCount + k] = k;
    return o;
}
constexpr std::array<uint32_t, kQuadIndexCount + kMaxBatchVertices> kSharedIndices = MakeSharedIndices();

// The shared indices a kept run of this shape draws with; null for the
// shapes that write their own.
const uint32_t* SharedIndicesOf(uint32_t type, uint32_t verticesEach) {
    // Both tables number vertices from 0, so they fit a piece that numbers its own vertices the
    // same way.
    if (type == D3DPT_TRIANGLESTRIP && verticesEach == 4) return QuadIndices();
    // A list qualifies only if no vertex is left over. With 4 vertices each, the second list would
    // have to start at index 4 and skip vertex 3, which a plain count cannot do. Lists of 3 and of
    // 6 vertices get the same table and can share a piece.
    if (type == D3DPT_TRIANGLELIST && verticesEach % 3 == 0) return SequentialIndices();
    return nullptr;
}

bool InRange(uint32_t v, uint32_t lo, uint32_t hi) { return v >= lo && v <= hi; }

// The low bits choose the source, and the two bits above them may add the complement and alpha
// replicate modifiers. So 0x12 passes as source 2 with a modifier, while 0x05 fails on the source
// and 0x42 on a bit outside the mask.
bool ValidArgument(uint32_t v) { return (v & D3DTA_SELECTMASK) <= D3DTA_SPECULAR && (v & ~0x3Fu) == 0; }

uint32_t FloatBits(float f) { return std::bit_cast<uint32_t>(f); }

D3DMATRIX Identity() {
    D3DMATRIX m;
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    return m;
}

// Whether a render state is one the device keeps, and the value is allowed.
enum class Check { Unknown, BadValue, Ok };
// Also serves as the bounds check for state_.render: SetRenderState indexes the array only after
// this has recognised the state. A state added here must therefore have a slot in that array.
Check CheckRenderState(uint32_t state, uint32_t value) {
    switch (state) {
        case D3DRENDERSTATE_SRCBLEND:
        case D3DRENDERSTATE_DESTBLEND:
            return InRange(value, D3DBLEND_ZERO, D3DBLEND_BOTHINVSRCALPHA) ? Check::Ok : Check::BadValue;
        case D3DRENDERSTATE_ZFUNC:
        case D3DRENDERSTATE_ALPHAFUNC:
            return InRange(value, D3DCMP_NEVER, D3DCMP_ALWAYS) ? Check::Ok : Check::BadValue;
        case D3DRENDERSTATE_CULLMODE:
            return InRange(value, D3DCULL_NONE, D3DCULL_CCW) ? Check::Ok : Check::BadValue;
        case D3DRENDERSTATE_FOGTABLEMODE:
        case D3DRENDERSTATE_FOGVERTEXMODE:
            return InRange(value, D3DFOG_NONE, D3DFOG_LINEAR) ? Check::Ok : Check::BadValue;
        case D3DRENDERSTATE_ZENABLE:
            return value <= 2 ? Check::Ok : Check::BadValue;
        case D3DRENDERSTATE_FILLMODE:
            return InRange(value, 1, 3) ? Check::Ok : Check::BadValue;
        case D3DRENDERSTATE_SHADEMODE:
            return InRange(value, 1, 3) ? Check::Ok : Check::BadValue;
        case D3DRENDERSTATE_TEXTUREPERSPECTIVE:
        case D3DRENDERSTATE_ZWRITEENABLE:
        case D3DRENDERSTATE_ALPHATESTENABLE:
        case D3DRENDERSTATE_ALPHAREF:
        case D3DRENDERSTATE_DITHERENABLE:
        case D3DRENDERSTATE_ALPHABLENDENABLE:
        case D3DRENDERSTATE_FOGENABLE:
        case D3DRENDERSTATE_SPECULARENABLE:
        case D3DRENDERSTATE_FOGCOLOR:
        case D3DRENDERSTATE_FOGSTART:
        case D3DRENDERSTATE_FOGEND:
        case D3DRENDERSTATE_FOGDENSITY:
        case D3DRENDERSTATE_COLORKEYENABLE:
        case D3DRENDERSTATE_ZBIAS:
        case D3DRENDERSTATE_RANGEFOGENABLE:
        case D3DRENDERSTATE_TEXTUREFACTOR:
        case D3DRENDERSTATE_LIGHTING:
        case D3DRENDERSTATE_AMBIENT:
        case D3DRENDERSTATE_COLORVERTEX:
            // These take any value, as flags, colours and floats stored as bits have no range to
            // test here.
            return Check::Ok;
        default:
            return Check::Unknown;
    }
}

// Does for a stage's states what CheckRenderState does for render states; the stage number itself
// is for the caller to check first.
Check CheckStageState(uint32_t state, uint32_t value) {
    switch (state) {
        case D3DTSS_COLOROP:
        case D3DTSS_ALPHAOP:
            return InRange(value, D3DTOP_DISABLE, D3DTOP_LAST) ? Check::Ok : Check::BadValue;
        case D3DTSS_COLORARG1:
        case D3DTSS_COLORARG2:
        case D3DTSS_ALPHAARG1:
        case D3DTSS_ALPHAARG2:
            return ValidArgument(value) ? Check::Ok : Check::BadValue;
        case D3DTSS_ADDRESS:
        case D3DTSS_ADDRESSU:
        case D3DTSS_ADDRESSV:
            return InRange(value, D3DTADDRESS_WRAP, D3DTADDRESS_BORDER) ? Check::Ok : Check::BadValue;
        case D3DTSS_MAGFILTER:
        case D3DTSS_MINFILTER:
            return InRange(value, 1, 5) ? Check::Ok : Check::BadValue;
        case D3DTSS_MIPFILTER:
            return InRange(value, D3DTFP_NONE, D3DTFP_LINEAR) ? Check::Ok : Check::BadValue;
        case D3DTSS_TEXCOORDINDEX:
            // The value must be a plain set number, so the flags that Direct3D puts in the high
            // bits to ask for generated coordinates are refused.
            return value < kMaxTextureStages ? Check::Ok : Check::BadValue;
        case D3DTSS_BORDERCOLOR:
        case D3DTSS_MIPMAPLODBIAS:
        case D3DTSS_MAXMIPLEVEL:
        case D3DTSS_MAXANISOTROPY:
            return Check::Ok;
        default:
            return Check::Unknown;
    }
}

// The client's own vertex formats have the back end's layout up to their
// last field: a TLVertex is a batch vertex without the second coordinate
// set, a two-texture vertex is one exactly. They are copied whole; any other
// format goes field by field.
static_assert(sizeof(BatchVertex) == 40 && offsetof(BatchVertex, u0) == 24 && offsetof(BatchVertex, u1) == 32);

// A TLVertex is the first 32 bytes of a batch vertex.
inline void CopyTlVertex(const uint8_t* source, BatchVertex& out) {
    std::memcpy(static_cast<void*>(&out), source, 32);
    // The batch array is not cleared between batches, so without this the second coordinate set
    // would still hold whatever an earlier batch left there.
    out.u1 = out.v1 = 0.0f;
}

// Turns the client's vertices into batch vertices. The two formats that match the layout exactly
// are copied and ignore `stride`, as their sizes are fixed at 40 and 32 bytes; any other mix of
// fields is taken apart one vertex at a time. `out` must have room for `count` vertices.
[[gnu::noinline]] void ConvertVertices(uint32_t fvf, uint32_t stride, const uint8_t* source, uint32_t count,
                                       BatchVertex* out) {
    if (fvf == D3DFVF_TLVERTEX2) {
        std::memcpy(static_cast<void*>(out), source, static_cast<size_t>(count) * sizeof(BatchVertex));
        return;
    }
    if (fvf == D3DFVF_TLVERTEX1) {
        // A long run's vertices were written long before and are mostly out
        // of the cache: each line is asked for a kilobyte ahead, so
        // reading them overlaps with the copying.
        for (uint32_t i = 0; i < count; ++i, source += 32) {
            // Two 32-byte vertices fill a 64-byte cache line, so one request for every second
            // vertex is enough. Near the end the address lies past the source, which does no harm
            // because a prefetch is only a hint and does not fault.
            if (i % 2 == 0) __builtin_prefetch(source + 1024);
            CopyTlVertex(source, out[i]);
        }
        return;
    }
    // The position is four floats, 16 bytes, and the optional fields follow it in a fixed order.
    // With a diffuse colour and no specular, specularAt and texAt are both 20: an absent field
    // takes no space.
    const uint32_t diffuseAt = 16;
    const uint32_t specularAt = diffuseAt + ((fvf & D3DFVF_DIFFUSE) ? 4 : 0);
    const uint32_t texAt = specularAt + ((fvf & D3DFVF_SPECULAR) ? 4 : 0);
    // A vertex format code holds its number of texture coordinate sets in bits 8 to 11.
    const uint32_t texSets = (fvf >> 8) & 0xF;
    for (uint32_t i = 0; i < count; ++i, source += stride) {
        BatchVertex& v = out[i];
        std::memcpy(&v.x, source, 16);
        v.diffuse = 0xFFFFFFFFu;
        v.specular = 0xFF000000u;
        if (fvf & D3DFVF_DIFFUSE) std::memcpy(&v.diffuse, source + diffuseAt, 4);
        if (fvf & D3DFVF_SPECULAR) std::memcpy(&v.specular, source + specularAt, 4);
        v.u0 = v.v0 = v.u1 = v.v1 = 0.0f;
        if (texSets >= 1) std::memcpy(&v.u0, source + texAt, 8);
        // A batch vertex has room for two sets, so a third one or later is passed over by the
        // stride.
        if (texSets >= 2) std::memcpy(&v.u1, source + texAt + 8, 8);
    }
}

// The first element of a batch array with room for `needed` in all. The
// arrays are kept as long as their memory (their elements left as they are),
// so this resizes only when a batch outgrows every one before it.
template <class T>
T* MakeRoom(std::vector<T, UninitializedAllocator<T>>& array, size_t needed) {
    // The size of these arrays says nothing about how full they are; the pending counters do.
    // Growing to the full capacity when that is enough avoids a new allocation. Growing beyond it
    // moves the array, so a pointer from an earlier call must not be used after this one.
    if (array.size() < needed) array.resize(std::max(needed, array.capacity()));
    return array.data();
}

// The class decides what may share a batch. Strips, fans and lists of triangles all become
// separate indexed triangles, so they can be merged with each other but not with lines or points.
PrimitiveClass ClassOf(uint32_t type) {
    if (type == D3DPT_POINTLIST) return PrimitiveClass::Points;
    if (type == D3DPT_LINELIST || type == D3DPT_LINESTRIP) return PrimitiveClass::Lines;
    return PrimitiveClass::Triangles;
}

// The primitives a draw of `count` elements makes (too few make none), and
// the indices they take: 1, 2 or 3 per primitive.
struct Elements {
    uint32_t prims, indices;
};

// Leftover elements are dropped: 7 elements of a triangle list make 2 triangles and 6 indices, and
// 5 of a strip or fan make 3 triangles and 9 indices. The default case stands for strips and fans,
// so callers check the type first.
Elements ElementsOf(uint32_t type, uint32_t count) {
    switch (type) {
        case D3DPT_POINTLIST: return {count, count};
        case D3DPT_LINELIST: return {count / 2, count / 2 * 2};
        // The test for two elements is needed because count - 1 is unsigned and would wrap to a
        // huge number for an empty draw.
        case D3DPT_LINESTRIP: return count >= 2 ? Elements{count - 1, 2 * (count - 1)} : Elements{0, 0};
        case D3DPT_TRIANGLELIST: return {count / 3, count / 3 * 3};
        default: return count >= 3 ? Elements{count - 2, 3 * (count - 2)} : Elements{0, 0};
    }
}

// Element i of a draw, numbered after the vertices already in the batch.
struct SequentialElements {
    uint32_t base;
    uint32_t operator()(uint32_t i) const { return base + i; }
};
// Widens the client's 16-bit indices to 32 bits, so adding the base cannot wrap at 65,536. Queue
// has checked each index against the vertex count before one of these is made.
struct IndexedElements {
    uint32_t base;
    const uint16_t* indices;
    uint32_t operator()(uint32_t i) const { return base + indices[i]; }
};

// The elements of `prims` primitives of one type, 1, 2 or 3 per primitive;
// the type is looked at once, not per primitive.
template <class Element>
[[gnu::noinline]] void WriteElements(uint32_t type, uint32_t prims, Element element, uint32_t* o) {
    // Writes exactly as many indices as ElementsOf counts for the same draw; the caller must have
    // made that much room at `o`.
    switch (type) {
        case D3DPT_POINTLIST:
            for (uint32_t k = 0; k < prims; ++k) *o++ = element(k);
            break;
        case D3DPT_LINELIST:
        case D3DPT_TRIANGLELIST:
            // Lists use their elements in order, two or three at a time.
            for (uint32_t k = 0, n = prims * (type == D3DPT_LINELIST ? 2 : 3); k < n; ++k) *o++ = element(k);
            break;
        case D3DPT_LINESTRIP:
            // Inner points are written twice, as the end of one line and the start of the next:
            // three points give 0, 1, 1, 2.
            for (uint32_t k = 0; k < prims; ++k) {
                *o++ = element(k);
                *o++ = element(k + 1);
            }
            break;
        case D3DPT_TRIANGLESTRIP:
            // Every other triangle of a strip is turned so all keep the winding of the first.
            for (uint32_t k = 0; k < prims; ++k) {
                // Triangle 0 is 0, 1, 2; triangle 1 is 2, 1, 3 rather than 1, 2, 3; triangle 2 is
                // 2, 3, 4. Without the swap, culling would drop every second triangle.
                const bool even = k % 2 == 0;
                *o++ = element(even ? k : k + 1);
                *o++ = element(even ? k + 1 : k);
                *o++ = element(k + 2);
            }
            break;
        default:
            // A fan: each triangle starts at element 0, so five elements give 0, 1, 2, then 0, 2,
            // 3, then 0, 3, 4.
            for (uint32_t k = 0; k < prims; ++k) {
                *o++ = element(0);
                *o++ = element(k + 1);
                *o++ = element(k + 2);
            }
            break;
    }
}

}  // namespace

// One line of text per logged call. A draw of three TLVertex vertices as a triangle list reads
// "DRAW 4 0x1c4 3". Vertex addresses are left out, but a texture is printed as its address, so
// those lines can differ from run to run.
std::string DeviceCall::ToString() const {
    char text[96];
    switch (kind) {
        case Kind::RenderState: std::snprintf(text, sizeof text, "RS %u %u", a, b); break;
        case Kind::StageState: std::snprintf(text, sizeof text, "TSS %u %u %u", a, b, c); break;
        case Kind::SetTexture: std::snprintf(text, sizeof text, "TEX %u %p", a, static_cast<const void*>(texture)); break;
        case Kind::Draw: std::snprintf(text, sizeof text, "DRAW %u 0x%x %u", a, b, c); break;
        case Kind::DrawIndexed: std::snprintf(text, sizeof text, "DRAWI %u 0x%x %u %u", a, b, c, d); break;
        case Kind::Clear: std::snprintf(text, sizeof text, "CLEAR %u 0x%08x", a, b); break;
        case Kind::BeginScene: std::snprintf(text, sizeof text, "BEGIN"); break;
        case Kind::EndScene: std::snprintf(text, sizeof text, "END"); break;
        case Kind::Transform: std::snprintf(text, sizeof text, "XFORM %u", a); break;
        case Kind::Light: std::snprintf(text, sizeof text, "LIGHT %u", a); break;
        case Kind::LightEnable: std::snprintf(text, sizeof text, "LIGHTON %u %u", a, b); break;
    }
    return text;
}

// ---------------------------------------------------------------------------

RenderTargetSurface::RenderTargetSurface(uint32_t width, uint32_t height, uint32_t caps,
                                         std::shared_ptr<Rasterizer> rasterizer)
    : Surface(width, height, ArgbPixelFormat(), caps), rasterizer_(std::move(rasterizer)) {}

RenderTargetSurface::~RenderTargetSurface() {
    // Draws still waiting may be meant for this surface, so they go out while its target exists.
    if (device_) device_->Flush();
    // Id 0 stands for the main target, which does not belong to a surface and is left alone.
    if (targetId_ != 0 && rasterizer_) rasterizer_->DeleteOffscreenTarget(targetId_);
}

void RenderTargetSurface::BeforeRead() {
    // The flush has to come before the test of fresh_: it may draw to this surface and call
    // Invalidate on it, and testing first could then return old pixels.
    if (device_) device_->Flush();
    if (fresh_ || !rasterizer_) return;
    // Reading works on the selected target, so this one is selected for the copy and the former
    // one put back. Otherwise later draws would land in the wrong target.
    const uint32_t selected = rasterizer_->SelectedTarget();
    rasterizer_->SelectTarget(targetId_);
    rasterizer_->ReadPixels(reinterpret_cast<uint32_t*>(Bits()), Pitch());
    rasterizer_->SelectTarget(selected);
    fresh_ = true;
}

void RenderTargetSurface::FlushPending() {
    if (device_) device_->Flush();
}

// Sends the whole surface to its target after the CPU has changed it. Nothing is flushed here:
// draws queued before the write must already have gone out, or they would be drawn over the new
// pixels.
void RenderTargetSurface::AfterWrite() {
    if (!rasterizer_) return;
    const uint32_t selected = rasterizer_->SelectedTarget();
    rasterizer_->SelectTarget(targetId_);
    rasterizer_->WritePixels(reinterpret_cast<const uint32_t*>(Bits()), Pitch());
    rasterizer_->SelectTarget(selected);
    // Both copies now hold the same pixels, so the next BeforeRead need not fetch them again.
    fresh_ = true;
}

// ---------------------------------------------------------------------------

Direct3DDevice::Direct3DDevice(std::shared_ptr<Rasterizer> rasterizer, RenderTargetSurface* target,
                               const D3DDEVICEDESC7& caps)
    : rasterizer_(std::move(rasterizer)), target_(target), caps_(caps) {
    // Written straight into the state rather than through SetRenderState: no batch is pending yet,
    // and the start values do not belong in the call log.
    auto& rs = state_.render;
    rs[D3DRENDERSTATE_TEXTUREPERSPECTIVE] = 1;
    rs[D3DRENDERSTATE_ZENABLE] = 1;
    rs[D3DRENDERSTATE_FILLMODE] = 3;
    rs[D3DRENDERSTATE_SHADEMODE] = 2;
    rs[D3DRENDERSTATE_ZWRITEENABLE] = 1;
    rs[D3DRENDERSTATE_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRENDERSTATE_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRENDERSTATE_CULLMODE] = D3DCULL_CCW;
    rs[D3DRENDERSTATE_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRENDERSTATE_ALPHAFUNC] = D3DCMP_ALWAYS;
    rs[D3DRENDERSTATE_FOGEND] = FloatBits(1.0f);
    rs[D3DRENDERSTATE_FOGDENSITY] = FloatBits(1.0f);
    rs[D3DRENDERSTATE_LIGHTING] = 1;
    rs[D3DRENDERSTATE_COLORVERTEX] = 1;
    rs[D3DRENDERSTATE_TEXTUREFACTOR] = 0xFFFFFFFFu;
    for (uint32_t s = 0; s < kMaxTextureStages; ++s) {
        auto& st = state_.stage[s];
        // Only stage 0 is on at first. It multiplies the texture's colour with the incoming one,
        // and its alpha comes from the texture alone. A disabled stage ends the chain.
        st[D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        st[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        st[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        st[D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        st[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        st[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        // Each stage starts with the coordinate set of its own number.
        st[D3DTSS_TEXCOORDINDEX] = s;
        st[D3DTSS_ADDRESS] = st[D3DTSS_ADDRESSU] = st[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
        st[D3DTSS_MAGFILTER] = D3DTFG_POINT;
        st[D3DTSS_MINFILTER] = D3DTFN_POINT;
        st[D3DTSS_MIPFILTER] = D3DTFP_NONE;
        st[D3DTSS_MAXANISOTROPY] = 1;
    }
    for (auto& m : state_.transform) m = Identity();
    // The viewport starts as the whole target. The target is told of its device so that it can ask
    // for a flush before its pixels are read. Without a target the device still keeps state, but
    // its draws do nothing.
    if (target_) {
        state_.viewport.width = target_->Width();
        state_.viewport.height = target_->Height();
        target_->SetDevice(this);
    }
}

// The batch goes out first, while the target and the textures are still attached. Then both are
// told that the device is gone, so that they do not call it afterwards.
Direct3DDevice::~Direct3DDevice() {
    Flush();
    for (Texture* t : known_) t->device_ = nullptr;
    if (target_) target_->SetDevice(nullptr);
}

HRESULT Direct3DDevice::GetCaps(D3DDEVICEDESC7* desc) const {
    if (!desc) return DDERR_INVALIDPARAMS;
    *desc = caps_;
    return S_OK;
}

// Every refusal is counted, but each pair of text and value is printed once, so a bad call
// repeated each frame does not flood the output. Callers drop the result and return their own
// error after the comma.
bool Direct3DDevice::Refuse(const char* what, uint32_t value) {
    ++stats_.refusedCalls;
    if (logged_.emplace(what, value).second) std::fprintf(stderr, "3d device: refused %s %u\n", what, value);
    return false;
}

HRESULT Direct3DDevice::SetRenderState(uint32_t state, uint32_t value) {
    // Logged before the checks, so the call log also shows calls that are refused.
    Record({DeviceCall::Kind::RenderState, state, value});
    const Check check = CheckRenderState(state, value);
    if (check == Check::Unknown) return Refuse("render state", state), D3DERR_INVALIDCALL;
    // State and value are packed into one number for the log, the state above the low 16 bits of
    // the value: state 19 with value 99 gives 1,245,283. Different bad values of one state thus
    // count as different messages.
    if (check == Check::BadValue) return Refuse("render state value", state << 16 | (value & 0xFFFF)), D3DERR_INVALIDCALL;
    // Setting a state to the value it already has leaves the batch alone, so redundant calls do
    // not stop draws from merging.
    if (state_.render[state] != value) {
        // Must come before the store: pending draws were made under the old value, and a flush
        // after the store would draw them with the new one.
        StateChanged();
        state_.render[state] = value;
    }
    return S_OK;
}

HRESULT Direct3DDevice::GetRenderState(uint32_t state, uint32_t* value) const {
    // The 0 is only there to ask whether the state is known. If 0 is not an allowed value the
    // answer is BadValue, which still means the state can be read.
    if (!value || state >= D3DRENDERSTATE_COUNT || CheckRenderState(state, 0) == Check::Unknown)
        return D3DERR_INVALIDCALL;
    *value = state_.render[state];
    return S_OK;
}

HRESULT Direct3DDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
    Record({DeviceCall::Kind::StageState, stage, state, value});
    if (stage >= kMaxTextureStages) return Refuse("texture stage", stage), D3DERR_INVALIDCALL;
    const Check check = CheckStageState(state, value);
    if (check == Check::Unknown) return Refuse("stage state", state), D3DERR_INVALIDCALL;
    if (check == Check::BadValue) return Refuse("stage state value", state << 16 | (value & 0xFFFF)), D3DERR_INVALIDCALL;
    auto& st = state_.stage[stage];
    // Compares and stores one state at a time, so setting the single address state reaches U and V
    // even if it has not changed itself. With the address at wrap and U at clamp, setting wrap
    // again still puts U back to wrap.
    auto set = [&](uint32_t s, uint32_t v) {
        if (st[s] != v) {
            StateChanged();
            st[s] = v;
        }
    };
    set(state, value);
    // The single address state sets both directions.
    if (state == D3DTSS_ADDRESS) {
        set(D3DTSS_ADDRESSU, value);
        set(D3DTSS_ADDRESSV, value);
    }
    return S_OK;
}

HRESULT Direct3DDevice::GetTextureStageState(uint32_t stage, uint32_t state, uint32_t* value) const {
    // As in GetRenderState, the value passed is a dummy and only Unknown counts as a failure.
    if (!value || stage >= kMaxTextureStages || CheckStageState(state, 1) == Check::Unknown) return D3DERR_INVALIDCALL;
    *value = state_.stage[stage][state];
    return S_OK;
}

HRESULT Direct3DDevice::SetTexture(uint32_t stage, Texture* texture) {
    DeviceCall call{DeviceCall::Kind::SetTexture, stage};
    call.texture = texture;
    Record(call);
    if (stage >= kMaxTextureStages) return Refuse("texture stage", stage), D3DERR_INVALIDCALL;
    // Binding the texture that is already bound changes nothing and does not end the batch. A null
    // texture is accepted and unbinds the stage.
    if (state_.texture[stage] == texture) return S_OK;
    StateChanged();
    state_.texture[stage] = texture;
    // A texture belongs to one device at a time. The former owner draws what still uses it and
    // unbinds it before this device takes over. It stays in known_ after it is unbound here, so
    // the destructor can still clear its device pointer.
    if (texture && texture->device_ != this) {
        if (texture->device_) texture->device_->ForgetTexture(texture);
        texture->device_ = this;
        known_.insert(texture);
    }
    return S_OK;
}

HRESULT Direct3DDevice::GetTexture(uint32_t stage, Texture** texture) const {
    if (!texture || stage >= kMaxTextureStages) return D3DERR_INVALIDCALL;
    *texture = state_.texture[stage];
    return S_OK;
}

HRESULT Direct3DDevice::SetTransform(uint32_t which, const D3DMATRIX& matrix) {
    Record({DeviceCall::Kind::Transform, which});
    // Besides refusing unknown matrices, this keeps `which` inside state_.transform.
    if (which < D3DTRANSFORMSTATE_WORLD || which > D3DTRANSFORMSTATE_PROJECTION)
        return Refuse("transform", which), D3DERR_INVALIDCALL;
    state_.transform[which] = matrix;
    return S_OK;
}

HRESULT Direct3DDevice::GetTransform(uint32_t which, D3DMATRIX* matrix) const {
    if (!matrix || which < D3DTRANSFORMSTATE_WORLD || which > D3DTRANSFORMSTATE_PROJECTION) return D3DERR_INVALIDCALL;
    *matrix = state_.transform[which];
    return S_OK;
}

HRESULT Direct3DDevice::SetLight(uint32_t index, const D3DLIGHT7& light) {
    Record({DeviceCall::Kind::Light, index});
    if (index >= 8) return Refuse("light", index), D3DERR_INVALIDCALL;
    state_.light[index] = light;
    return S_OK;
}

HRESULT Direct3DDevice::LightEnable(uint32_t index, bool on) {
    Record({DeviceCall::Kind::LightEnable, index, on ? 1u : 0u});
    if (index >= 8) return Refuse("light", index), D3DERR_INVALIDCALL;
    state_.lightEnabled[index] = on;
    return S_OK;
}

HRESULT Direct3DDevice::SetViewport(const D3DVIEWPORT7& viewport) {
    // The sums are made in 64 bits, because in 32 an x of 0xFFFFFFFF plus a width of 2 would wrap
    // to 1 and pass. A viewport that touches the far edge of the target is allowed.
    if (!target_ || viewport.width == 0 || viewport.height == 0 ||
        uint64_t{viewport.x} + viewport.width > target_->Width() ||
        uint64_t{viewport.y} + viewport.height > target_->Height())
        return DDERR_INVALIDPARAMS;
    // Unlike the render states, the viewport is not compared with the present one, so each
    // accepted call reports a change.
    StateChanged();
    state_.viewport = viewport;
    return S_OK;
}

HRESULT Direct3DDevice::GetViewport(D3DVIEWPORT7* viewport) const {
    if (!viewport) return DDERR_INVALIDPARAMS;
    *viewport = state_.viewport;
    return S_OK;
}

HRESULT Direct3DDevice::SetRenderTarget(RenderTargetSurface* target) {
    // A surface of another rasterizer is refused, since its target id would mean nothing to this
    // one.
    if (!target || target->GetRasterizer() != rasterizer_.get()) return DDERR_INVALIDPARAMS;
    // The pending draws belong to the old target and must reach it before another is selected;
    // Flush also marks target_ as changed, so it has to run while that is still the old one.
    Flush();
    // The old target stops asking this device for flushes. Setting the same target again skips
    // this step.
    if (target_ && target_ != target) target_->SetDevice(nullptr);
    target_ = target;
    target_->SetDevice(this);
    rasterizer_->SelectTarget(target_->TargetId());
    return S_OK;
}

HRESULT Direct3DDevice::GetRenderTarget(RenderTargetSurface** target) const {
    if (!target) return DDERR_INVALIDPARAMS;
    *target = target_;
    return target_ ? S_OK : D3DERR_INVALIDCALL;
}

HRESULT Direct3DDevice::BeginScene() {
    Record({DeviceCall::Kind::BeginScene});
    if (inScene_) return D3DERR_SCENE_IN_SCENE;
    inScene_ = true;
    return S_OK;
}

HRESULT Direct3DDevice::EndScene() {
    Record({DeviceCall::Kind::EndScene});
    if (!inScene_) return D3DERR_SCENE_NOT_IN_SCENE;
    // The order matters: the batch may point at kept vertices, whose promise ends here, and at
    // data in the upload. So it is drawn first, then the upload is dropped, and only then is the
    // scene closed.
    Flush();
    EndUpload();
    inScene_ = false;
    return S_OK;
}

// Returns null outside a scene, for zero bytes or when the rasterizer has no memory to give. The
// caller fills the memory and then calls EndVertexUpload to say which of its own vertices lie
// where.
uint8_t* Direct3DDevice::BeginVertexUpload(size_t bytes) {
    if (!inScene_ || bytes == 0) return nullptr;
    // A second upload in a scene replaces the first: what is pending may
    // lie in the first, so it is drawn before that goes.
    Flush();
    EndUpload();
    uint8_t* memory = rasterizer_->MapVertexUpload(bytes);
    // A size other than zero is what marks an upload as open, so it is set only once the mapping
    // has worked.
    if (memory) uploadBytes_ = bytes;
    return memory;
}

void Direct3DDevice::EndVertexUpload(const std::vector<UploadedRange>& ranges) {
    // Does nothing without an open upload, or if the ranges were already given: the memory is
    // handed over only once.
    if (uploadBytes_ == 0 || uploaded_) return;
    // Ranges out of order, overlapping or past the upload would draw the
    // wrong vertices: only those that keep the promise are handed over.
    std::vector<UploadedRange> kept;
    kept.reserve(ranges.size());
    // End address of the last range kept. Demanding that each range starts at or after it leaves
    // them sorted and free of overlap, which the binary search in FindUploaded depends on.
    uintptr_t end = 0;
    for (const UploadedRange& range : ranges) {
        const auto data = reinterpret_cast<uintptr_t>(range.data);
        // The offset is tested before it is subtracted, so the subtraction cannot wrap. In an
        // upload of 100 bytes, a range of 30 at offset 80 is dropped, since only 20 bytes remain
        // there.
        if (!range.data || range.bytes == 0 || data < end || range.offset > uploadBytes_ ||
            range.bytes > uploadBytes_ - range.offset)
            continue;
        kept.push_back(range);
        end = data + range.bytes;
    }
    rasterizer_->UnmapVertexUpload(kept);
    uploaded_ = true;
}

// Closes the upload, if there is one, and gives its memory up. Draws that lie in it must have been
// flushed before; both callers do so.
void Direct3DDevice::EndUpload() {
    if (uploadBytes_ == 0) return;
    // An upload never named is handed over empty: the back end's memory
    // must not stay mapped.
    if (!uploaded_) rasterizer_->UnmapVertexUpload({});
    rasterizer_->DropVertexUpload();
    uploadBytes_ = 0;
    uploaded_ = false;
}

const uint32_t* QuadIndices() { return kSharedIndices.data(); }
const uint32_t* SequentialIndices() { return kSharedIndices.data() + kQuadIndexCount; }
SharedIndexTable SharedIndices() { return {kSharedIndices.data(), kSharedIndices.size()}; }

// Finds where in the upload a piece of client memory was copied. `ranges` must be sorted by
// address without overlap. For a range at address 1,000 with 400 bytes at offset 64, data at 1,100
// of 200 bytes gives 164. Data that runs from one range into the next is not found, even if the
// two touch.
std::optional<size_t> FindUploaded(const std::vector<UploadedRange>& ranges, const uint8_t* data, size_t bytes) {
    const auto at = reinterpret_cast<uintptr_t>(data);
    // The last range that starts at or before the data.
    auto it = std::upper_bound(ranges.begin(), ranges.end(), at, [](uintptr_t a, const UploadedRange& range) {
        return a < reinterpret_cast<uintptr_t>(range.data);
    });
    // The data lies before the first range, or there are no ranges; stepping back from here would
    // leave the array.
    if (it == ranges.begin()) return std::nullopt;
    --it;
    const uintptr_t into = at - reinterpret_cast<uintptr_t>(it->data);
    if (into > it->bytes || bytes > it->bytes - into) return std::nullopt;
    return it->offset + into;
}

HRESULT Direct3DDevice::Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) {
    Record({DeviceCall::Kind::Clear, flags, argb});
    if (!target_) return D3DERR_INVALIDCALL;
    // Draws made before the clear must be under it, so they go out first.
    Flush();
    rasterizer_->Clear(state_.viewport, flags, argb, z);
    target_->Invalidate();
    return S_OK;
}

// In line in both draw calls: a frame makes thousands, mostly of a triangle
// or a quad each, and a call of its own would cost each a stack frame.
[[gnu::always_inline]] inline HRESULT Direct3DDevice::Queue(uint32_t type, uint32_t fvf, const void* vertexData,
                                                            uint32_t vertexCount, const uint16_t* indices,
                                                            uint32_t indexCount) {
    // The checks come before any change to the batch, so a refused draw leaves nothing half added.
    // A draw with no vertices, no target or too few elements succeeds without doing anything.
    if (type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN) return Refuse("primitive type", type), D3DERR_INVALIDCALL;
    const uint32_t stride = VertexStride(fvf);
    if (stride == 0) return Refuse("vertex format", fvf), D3DERR_INVALIDCALL;
    if (!vertexData || vertexCount == 0 || !target_) return S_OK;
    const uint32_t count = indices ? indexCount : vertexCount;  // elements that make primitives
    // Checked up front because the indices are later shifted by the vertices already in the piece:
    // one that is too large would then point at some other draw's vertices.
    if (indices) {
        for (uint32_t i = 0; i < indexCount; ++i)
            if (indices[i] >= vertexCount) return Refuse("index past the vertices", indices[i]), D3DERR_INVALIDCALL;
    }
    const PrimitiveClass kind = ClassOf(type);
    const auto [prims, elements] = ElementsOf(type, count);
    if (prims == 0) return S_OK;
    ++stats_.primitiveCalls;
    // pendingVertices_ counts all of the batch's vertices and is held against the cap, while
    // pendingOwn_ counts only those copied into the batch's array. They differ once a kept piece
    // has joined.
    size_t base = pendingVertices_;
    // A draw joins only a batch of its own class with room for it: with 8,190 vertices pending,
    // one of 4 flushes first. An empty batch takes a draw of any size, so a single large one is
    // not split.
    if (base != 0 && (pending_.kind != kind || base + vertexCount > kMaxBatchVertices)) {
        Flush();
        base = 0;
    }
    pending_.kind = kind;
    ++pending_.primitiveCalls;

    BatchPiece& piece = OwnPiece();
    // Numbered from the piece's first vertex (all of the batch's, unless a
    // kept piece came before).
    const uint32_t first = piece.vertexCount;
    piece.vertexCount += vertexCount;
    piece.indexCount += elements;
    // The fill levels before this draw are where its vertices and indices will be written, so they
    // are read before the counters move on.
    const size_t firstIndex = pendingIndices_, own = pendingOwn_;
    pendingVertices_ = base + vertexCount;
    pendingIndices_ = firstIndex + elements;
    pendingOwn_ = own + vertexCount;
    // Taken after the counters grow, because making room may move the array.
    BatchVertex* to = MakeRoom(pending_.vertices, pendingOwn_) + own;
    uint32_t* o = MakeRoom(pending_.indices, pendingIndices_) + firstIndex;
    const auto* source = static_cast<const uint8_t*>(vertexData);
    // Most of a frame's draws are one triangle or one quad (a strip of two)
    // of the client's own vertices: those are written here without a loop;
    // the rest go through the general conversion and element loops.
    if (!indices) {
        if (fvf == D3DFVF_TLVERTEX1 && type == D3DPT_TRIANGLELIST && vertexCount == 3) {
            CopyTlVertex(source, to[0]), CopyTlVertex(source + 32, to[1]), CopyTlVertex(source + 64, to[2]);
            o[0] = first, o[1] = first + 1, o[2] = first + 2;
            return S_OK;
        }
        if (type == D3DPT_TRIANGLESTRIP && vertexCount == 4 &&
            (fvf == D3DFVF_TLVERTEX1 || fvf == D3DFVF_TLVERTEX2)) {
            if (fvf == D3DFVF_TLVERTEX1) {
                CopyTlVertex(source, to[0]), CopyTlVertex(source + 32, to[1]);
                CopyTlVertex(source + 64, to[2]), CopyTlVertex(source + 96, to[3]);
            } else {
                std::memcpy(static_cast<void*>(to), source, 4 * sizeof(BatchVertex));  // the layout is the same
            }
            o[0] = first, o[1] = first + 1, o[2] = first + 2;
            o[3] = first + 2, o[4] = first + 1, o[5] = first + 3;
            return S_OK;
        }
    }
    // All vertices of the draw are converted, including those an indexed draw does not use; its
    // indices would no longer fit otherwise.
    ConvertVertices(fvf, stride, source, vertexCount, to);
    // The indices of all its primitives are written in one go.
    if (indices)
        WriteElements(type, prims, IndexedElements{first, indices}, o);
    else
        WriteElements(type, prims, SequentialElements{first}, o);
    return S_OK;
}

namespace {

// Out of the draw's way: only tests keep a call log, and building the record
// in line would cost every draw a stack frame.
[[gnu::noinline]] void LogDraw(std::vector<DeviceCall>& log, uint32_t type, uint32_t fvf, const void* vertices,
                               uint32_t count) {
    DeviceCall call{DeviceCall::Kind::Draw, type, fvf, count};
    call.vertices = vertices;
    log.push_back(call);
}

}  // namespace

HRESULT Direct3DDevice::DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t count,
                                      uint32_t flags) {
    if (log_) [[unlikely]]
        LogDraw(*log_, type, fvf, vertices, count);
    return Queue(type, fvf, vertices, count, nullptr, 0);
}

HRESULT Direct3DDevice::DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                                             const uint16_t* indices, uint32_t indexCount, uint32_t flags) {
    DeviceCall call{DeviceCall::Kind::DrawIndexed, type, fvf, vertexCount, indexCount};
    call.vertices = vertices;
    Record(call);
    if (!indices || indexCount == 0) return S_OK;  // nothing to draw
    return Queue(type, fvf, vertices, vertexCount, indices, indexCount);
}

HRESULT Direct3DDevice::DrawPrimitiveRun(uint32_t type, uint32_t fvf, const void* vertices, uint32_t verticesEach,
                                         uint32_t count, const void* const* loggedAs, RunVertices life) {
    const uint32_t stride = VertexStride(fvf);
    const auto* source = static_cast<const uint8_t*>(vertices);
    const size_t bytesEach = size_t{verticesEach} * stride;
    // The log gets one entry per primitive, as if each had been drawn by a call of its own.
    // `loggedAs`, if given, supplies the addresses to log instead of the places in the run.
    if (log_) [[unlikely]]
        for (uint32_t i = 0; i < count; ++i)
            LogDraw(*log_, type, fvf, loggedAs ? loggedAs[i] : source + i * bytesEach, verticesEach);
    if (type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN || stride == 0) {
        // Refused as each of its draws would be, one by one.
        for (uint32_t i = 0; i < count; ++i) Queue(type, fvf, source, verticesEach, nullptr, 0);
        // An empty run succeeds even with a bad type or format, just as making no calls at all
        // would.
        return count ? D3DERR_INVALIDCALL : S_OK;
    }
    if (!source || verticesEach == 0 || !target_ || ElementsOf(type, verticesEach).prims == 0) return S_OK;
    const PrimitiveClass kind = ClassOf(type);
    // Kept vertices are read where they lie only while the promise holds:
    // it ends with the scene, and outside one nothing ends the batch.
    const bool kept = life == RunVertices::KeptUntilSceneEnds && inScene_ &&
                      (fvf == D3DFVF_TLVERTEX1 || fvf == D3DFVF_TLVERTEX2);
    // Each pass adds as many primitives as still fit. With 8,180 vertices pending and five quads
    // to draw, 12 places are left, so three quads join; the next pass finds the batch full,
    // flushes it and starts a new one with the other two.
    for (uint32_t done = 0; done < count;) {
        size_t base = pendingVertices_;
        if (base != 0 && (pending_.kind != kind || base + verticesEach > kMaxBatchVertices)) {
            Flush();
            base = 0;
        }
        // The primitives that join the batch before the cap hands it over;
        // an empty batch takes at least one, however large.
        const size_t fit = base == 0 ? std::max<size_t>(1, kMaxBatchVertices / verticesEach)
                                     : (kMaxBatchVertices - base) / verticesEach;
        const auto n = static_cast<uint32_t>(std::min<size_t>(fit, count - done));
        if (kept)
            AppendKeptRun(type, stride, source, verticesEach, n);
        else
            AppendRun(type, fvf, stride, source, verticesEach, n);
        source += n * bytesEach;
        done += n;
    }
    return S_OK;
}

namespace {

// The indices of `count` primitives of `verticesEach` vertices each, stored
// one after another from vertex `first`. Quads (strips of two) and single
// triangles are most runs: their indices are written without a call per
// primitive.
void WriteRunIndices(uint32_t type, uint32_t verticesEach, uint32_t count, uint32_t first, uint32_t* o) {
    if (type == D3DPT_TRIANGLESTRIP && verticesEach == 4) {
        for (uint32_t k = 0; k < count; ++k, first += 4, o += 6)
            o[0] = first, o[1] = first + 1, o[2] = first + 2, o[3] = first + 2, o[4] = first + 1, o[5] = first + 3;
        return;
    }
    if (type == D3DPT_TRIANGLELIST && verticesEach == 3) {
        for (uint32_t k = 0, n = 3 * count; k < n; ++k) o[k] = first + k;
        return;
    }
    // Each primitive gets its indices on its own, so the last vertices of one strip are not joined
    // to the first of the next. Strips of 5 vertices step `first` by 5 and `o` by 9.
    const Elements each = ElementsOf(type, verticesEach);
    for (uint32_t k = 0; k < count; ++k, first += verticesEach, o += each.indices)
        WriteElements(type, each.prims, SequentialElements{first}, o);
}

}  // namespace

// Gives the last piece if it holds copied vertices, or else starts one. Copied vertices cannot go
// into a kept piece, whose vertices lie in the caller's memory, nor into an earlier piece, as that
// would change the drawing order. The reference holds until another piece is added.
BatchPiece& Direct3DDevice::OwnPiece() {
    auto& pieces = pending_.pieces;
    if (pieces.empty() || pieces.back().kept) [[unlikely]] {
        BatchPiece piece;
        // A new piece starts at the present ends of both arrays, so these must be read before the
        // counters take in the new draw.
        piece.ownFirst = static_cast<uint32_t>(pendingOwn_);
        piece.firstIndex = static_cast<uint32_t>(pendingIndices_);
        pieces.push_back(piece);
    }
    return pieces.back();
}

// Copies a run into the batch as Queue does a single draw, but with one conversion and one index
// pass for all its primitives. The caller has already flushed a batch of another class and cut the
// run to what fits.
void Direct3DDevice::AppendRun(uint32_t type, uint32_t fvf, uint32_t stride, const uint8_t* source,
                               uint32_t verticesEach, uint32_t count) {
    const Elements each = ElementsOf(type, verticesEach);
    stats_.primitiveCalls += count;
    pending_.kind = ClassOf(type);
    pending_.primitiveCalls += count;
    BatchPiece& piece = OwnPiece();
    const auto first = piece.vertexCount;
    const uint32_t vertexCount = count * verticesEach, indexCount = count * each.indices;
    piece.vertexCount += vertexCount;
    piece.indexCount += indexCount;
    const size_t own = pendingOwn_, firstIndex = pendingIndices_;
    pendingOwn_ = own + vertexCount;
    pendingVertices_ += vertexCount;
    pendingIndices_ = firstIndex + indexCount;
    BatchVertex* to = MakeRoom(pending_.vertices, pendingOwn_) + own;
    uint32_t* o = MakeRoom(pending_.indices, pendingIndices_) + firstIndex;
    ConvertVertices(fvf, stride, source, vertexCount, to);
    WriteRunIndices(type, verticesEach, count, first, o);
}

// Adds a run without copying its vertices: the piece only points at them, so they must stay in
// place and unchanged until the batch is flushed. Quads and whole triangle lists need no indices
// of their own either, and then only the counters move.
void Direct3DDevice::AppendKeptRun(uint32_t type, uint32_t stride, const uint8_t* source, uint32_t verticesEach,
                                   uint32_t count) {
    const Elements each = ElementsOf(type, verticesEach);
    stats_.primitiveCalls += count;
    pending_.kind = ClassOf(type);
    pending_.primitiveCalls += count;
    auto& pieces = pending_.pieces;
    // A piece of one shape alone draws with that shape's shared indices; a
    // run of another shape joining it has them written out first.
    const uint32_t* shared = SharedIndicesOf(type, verticesEach);
    // A run that starts where the last kept piece ends (the next run of the
    // same stream) joins it, so the back end draws both at once.
    if (pieces.empty() || !pieces.back().kept || pieces.back().stride != stride ||
        pieces.back().kept + size_t{pieces.back().vertexCount} * stride != source) {
        BatchPiece piece;
        piece.kept = source;
        piece.stride = stride;
        piece.firstIndex = static_cast<uint32_t>(pendingIndices_);
        piece.sharedIndices = shared;
        pieces.push_back(piece);
    } else if (pieces.back().sharedIndices && pieces.back().sharedIndices != shared) [[unlikely]] {
        // After two quads with 12 shared indices, a triangle may follow in the same memory. The 12
        // are copied into the batch, and 8, 9, 10 are written after them. From then on the piece
        // has its indices written out.
        WriteSharedIndices(pieces.back());
    }
    BatchPiece& piece = pieces.back();
    const auto first = piece.vertexCount;
    const uint32_t vertexCount = count * verticesEach, indexCount = count * each.indices;
    piece.vertexCount += vertexCount;
    piece.indexCount += indexCount;
    pendingVertices_ += vertexCount;
    // A piece holds at most a batch's vertices, so its indices are all in
    // the shared ones.
    if (piece.sharedIndices) {
        // Counted apart from pendingIndices_, which says how full the index array is. Flush looks
        // at both, since a batch of shared pieces alone has nothing in that array.
        pendingShared_ += indexCount;
        return;
    }
    const size_t firstIndex = pendingIndices_;
    pendingIndices_ = firstIndex + indexCount;
    WriteRunIndices(type, verticesEach, count, first, MakeRoom(pending_.indices, pendingIndices_) + firstIndex);
}

// Gives a piece its own copy of the indices it shared. This works only for the last piece, because
// a piece's indices must lie together and more are about to be added. They are copied unchanged,
// as both number vertices from the start of the piece.
void Direct3DDevice::WriteSharedIndices(BatchPiece& piece) {
    // The last piece: its indices go at the end of the batch's.
    const size_t firstIndex = pendingIndices_;
    pendingIndices_ = firstIndex + piece.indexCount;
    std::memcpy(MakeRoom(pending_.indices, pendingIndices_) + firstIndex, piece.sharedIndices,
                size_t{piece.indexCount} * sizeof(uint32_t));
    // The indices move from one count to the other, so the sum of both stays the same.
    pendingShared_ -= piece.indexCount;
    piece.firstIndex = static_cast<uint32_t>(firstIndex);
    piece.sharedIndices = nullptr;
}

void Direct3DDevice::Flush() {
    // Nothing was queued that makes a primitive, so the back end is not called and the target is
    // not marked as changed.
    if (pendingIndices_ == 0 && pendingShared_ == 0) {
        pendingVertices_ = pendingOwn_ = 0;
        pending_.primitiveCalls = 0;
        pending_.pieces.clear();
        return;
    }
    // The arrays are normally as long as their memory; for the back end they are cut to the part
    // this batch filled, so that their sizes can be relied on. Shrinking a vector does not move
    // it.
    pending_.vertices.resize(pendingOwn_);
    pending_.indices.resize(pendingIndices_);
    rasterizer_->Draw(state_, pending_);
    ++stats_.backendDraws;
    // The surface's copy of the pixels is now out of date, and the next read has to fetch them
    // again.
    if (target_) target_->Invalidate();
    pendingVertices_ = pendingIndices_ = pendingOwn_ = pendingShared_ = 0;
    pending_.primitiveCalls = 0;
    // Also drops the pointers to kept vertices, which may go away once they have been drawn.
    pending_.pieces.clear();
    // Back to the whole of their memory for the next batch (nothing is filled).
    pending_.vertices.resize(pending_.vertices.capacity());
    pending_.indices.resize(pending_.indices.capacity());
}

// The batch is drawn with the textures bound now, so looking through the stages tells whether it
// needs this one. If it does not, it can go on growing.
void Direct3DDevice::FlushIfUsing(const Texture* texture) {
    if (pendingIndices_ == 0 && pendingShared_ == 0) return;
    for (const Texture* t : state_.texture)
        if (t == texture) return Flush();
}

void Direct3DDevice::TextureChanging(const Texture* texture) {
    // Pending draws should show the texture as it was when they were made, so they go out before
    // the rasterizer hears of the change.
    FlushIfUsing(texture);
    rasterizer_->TextureChanging(texture);
}

void Direct3DDevice::ForgetTexture(Texture* texture) {
    // Must run before the loop below, which clears the very bindings it looks for. It also means
    // the stages can be cleared without StateChanged.
    FlushIfUsing(texture);
    for (auto& t : state_.texture)
        if (t == texture) t = nullptr;
    known_.erase(texture);
    texture->device_ = nullptr;
    rasterizer_->ForgetTexture(texture);
}

void Direct3DDevice::EvictManagedTextures() {
    // Waiting draws may still need a texture that is about to be evicted.
    Flush();
    rasterizer_->EvictTextures();
}

// ---------------------------------------------------------------------------

bool RecordingRasterizer::CreateTargets(uint32_t width, uint32_t height, uint32_t depthBits) {
    width_ = width;
    height_ = height;
    // The main target starts as opaque black, one 32-bit value per pixel with no gap between rows.
    colour_.assign(static_cast<size_t>(width) * height, 0xFF000000u);
    return true;
}

// The edges are 64-bit so that x + width cannot wrap and the rectangle's signed edges compare
// correctly. An area from 0 to 640 under a limit of 100 to 300 becomes 100 to 300. If the two do
// not meet, right ends up at or below left, or bottom at or below top, and the caller has nothing
// to fill. Offscreen targets ignore the limit.
LimitedEdges LimitArea(const D3DVIEWPORT7& area, const std::optional<RECT>& limit, bool mainTarget) {
    LimitedEdges e{area.x, area.y, int64_t{area.x} + area.width, int64_t{area.y} + area.height};
    if (mainTarget && limit) {
        e.left = std::max<int64_t>(e.left, limit->left);
        e.top = std::max<int64_t>(e.top, limit->top);
        e.right = std::min<int64_t>(e.right, limit->right);
        e.bottom = std::min<int64_t>(e.bottom, limit->bottom);
    }
    return e;
}

void RecordingRasterizer::Clear(const D3DVIEWPORT7& area, uint32_t flags, uint32_t argb, float z) {
    // Only colour is kept here, so a clear of depth alone leaves nothing to do.
    if (!(flags & D3DCLEAR_TARGET)) return;
    auto [left, top, right, bottom] = LimitArea(area, limit_, current_ == 0);
    // Cuts the area at the target's far edges so the loop stays inside colour_. The near edges
    // need no such cut: they start from unsigned values and the limit can only raise them.
    right = std::min<int64_t>(right, width_);
    bottom = std::min<int64_t>(bottom, height_);
    for (int64_t y = top; y < bottom; ++y)
        for (int64_t x = left; x < right; ++x) colour_[static_cast<size_t>(y) * width_ + static_cast<size_t>(x)] = argb;
}

// Puts all pieces of a batch, copied and kept, into one vertex array and one index array. `into`
// must be a different batch, as its arrays are resized and overwritten while `batch` is read.
void FlattenBatch(const DrawBatch& batch, DrawBatch& into) {
    into.kind = batch.kind;
    into.primitiveCalls = batch.primitiveCalls;
    into.pieces.clear();
    into.vertices.resize(batch.VertexCount());
    into.indices.resize(batch.IndexCount());
    BatchVertex* v = into.vertices.data();
    uint32_t* o = into.indices.data();
    batch.ForEachSpan([&](const VertexSpan& span) {
        // Vertices of the full 40 bytes are copied in one go; shorter ones are read one at a time
        // through the span.
        if (span.stride == sizeof(BatchVertex))
            std::memcpy(static_cast<void*>(v), span.data, size_t{span.vertexCount} * sizeof(BatchVertex));
        else
            for (uint32_t i = 0; i < span.vertexCount; ++i) v[i] = span.Vertex(i);
        v += span.vertexCount;
        // A span's indices count from its own first vertex, so its place in the joined array is
        // added: 0, 1, 2 in a span that starts at vertex 8 become 8, 9, 10.
        for (uint32_t i = 0; i < span.indexCount; ++i) *o++ = span.firstVertex + span.indices[i];
    });
}

// Draws nothing, but notes what the batch held and the main state it came with. The limit is noted
// only for the main target, the one it applies to.
void RecordingRasterizer::Draw(const DeviceState& state, const DrawBatch& batch) {
    Recorded recorded{batch.kind, batch.VertexCount(),
                      static_cast<uint32_t>(batch.IndexCount()), batch.primitiveCalls, state.texture[0],
                      state.render[D3DRENDERSTATE_SRCBLEND], state.render[D3DRENDERSTATE_DESTBLEND],
                      current_, current_ == 0 ? limit_ : std::nullopt};
    // Checks the uploads as well: each span that lies in a named range is compared with the bytes
    // at its place in the upload. A span outside them is passed over, and a single differing byte
    // counts all the vertices of its span as wrong.
    if (!uploadRanges_.empty())
        batch.ForEachSpan([&](const VertexSpan& span) {
            const size_t bytes = size_t{span.vertexCount} * span.stride;
            const std::optional<size_t> at = FindUploaded(uploadRanges_, span.data, bytes);
            if (!at) return;
            recorded.uploadedVertices += span.vertexCount;
            if (std::memcmp(upload_.data() + *at, span.data, bytes) != 0) recorded.uploadedWrong += span.vertexCount;
        });
    draws_.push_back(recorded);
}

uint8_t* RecordingRasterizer::MapVertexUpload(size_t bytes) {
    upload_.resize(bytes);
    // The old ranges describe the former contents, so they go until UnmapVertexUpload names new
    // ones.
    uploadRanges_.clear();
    return upload_.data();
}

void RecordingRasterizer::UnmapVertexUpload(const std::vector<UploadedRange>& ranges) { uploadRanges_ = ranges; }

// Keeps a copy of the rectangle, so the pointer is needed only during the call. Null lifts the
// limit.
void RecordingRasterizer::LimitDrawing(const RECT* area) {
    limit_ = area ? std::optional<RECT>(*area) : std::nullopt;
}

uint32_t RecordingRasterizer::CreateOffscreenTarget(uint32_t width, uint32_t height) {
    // 0 is the main target's id, so it can also tell the caller that no target was made.
    if (width == 0 || height == 0) return 0;
    const uint32_t id = nextTarget_++;
    // A new target starts out parked and becomes the drawing target only through SelectTarget. Its
    // pixels start as 0, which unlike the main target's black is fully transparent.
    ColourTarget& target = parked_[id];
    target.width = width;
    target.height = height;
    target.colour.assign(static_cast<size_t>(width) * height, 0u);
    ++offscreenCount_;
    return id;
}

void RecordingRasterizer::DeleteOffscreenTarget(uint32_t id) {
    if (id == 0) return;
    // The selected target's pixels are in colour_, not in parked_. Going back to the main target
    // parks them first, so that the erase below finds them.
    if (id == current_) SelectTarget(0);
    if (parked_.erase(id)) --offscreenCount_;
}

// The selected target lives in colour_, width_ and height_, and all the others in parked_. Going
// from 0 to 3 parks the main target's pixels under 0, brings in those of 3 and erases entry 3, so
// no target is in both places. The pixels are swapped, not copied. An unknown id changes nothing.
void RecordingRasterizer::SelectTarget(uint32_t id) {
    if (id == current_ || (id != 0 && !parked_.count(id))) return;
    ColourTarget& parked = parked_[current_];
    parked.width = width_;
    parked.height = height_;
    parked.colour.swap(colour_);
    ColourTarget& next = parked_[id];
    width_ = next.width;
    height_ = next.height;
    colour_.swap(next.colour);
    parked_.erase(id);
    current_ = id;
}

// Copies row by row because the caller's rows may be longer than the pixels in them. With 5 pixels
// and a pitch of 32, 20 bytes are written and the other 12 left alone. The pitch is in bytes,
// hence the cast before adding it.
void RecordingRasterizer::ReadPixels(uint32_t* argb, uint32_t pitchBytes) {
    ++readBacks_;
    for (uint32_t y = 0; y < height_; ++y)
        std::memcpy(reinterpret_cast<uint8_t*>(argb) + static_cast<size_t>(y) * pitchBytes,
                    colour_.data() + static_cast<size_t>(y) * width_, width_ * 4u);
}

// The reverse of ReadPixels for the selected target; it reads height_ rows, so the source must be
// at least as large as that target.
void RecordingRasterizer::WritePixels(const uint32_t* argb, uint32_t pitchBytes) {
    ++writeBacks_;
    for (uint32_t y = 0; y < height_; ++y)
        std::memcpy(colour_.data() + static_cast<size_t>(y) * width_,
                    reinterpret_cast<const uint8_t*>(argb) + static_cast<size_t>(y) * pitchBytes, width_ * 4u);
}

bool RecordingRasterizer::Present(const RECT&, const RECT&) {
    ++presents_;
    return true;
}

}  // namespace platform
