#pragma once
// The Direct3D 7 style drawing device: render states and texture-stage states
// that can be read back, two texture stages, transforms and lights kept as
// state, scenes, clears and the drawing of pre-transformed vertices. The
// drawing itself goes to a back end (OpenGL, or a recording one for tests).
// Consecutive draws with the same states, textures and kind of primitive are
// merged into one back-end draw, in order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/d3dsurface.h"
#include "platform/d3dtypes.h"

namespace platform {

class Rasterizer;

// The states a draw depends on.
struct DeviceState {
    std::array<uint32_t, D3DRENDERSTATE_COUNT> render{};
    std::array<std::array<uint32_t, D3DTSS_COUNT>, kMaxTextureStages> stage{};
    std::array<Texture*, kMaxTextureStages> texture{};
    D3DMATRIX transform[4];  // indexed by D3DTRANSFORMSTATE_*
    D3DLIGHT7 light[8];
    bool lightEnabled[8] = {};
    D3DVIEWPORT7 viewport;
};

// One vertex as the back ends take it, whatever format it came in.
struct BatchVertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u0, v0, u1, v1;
};

enum class PrimitiveClass : uint8_t { Points, Lines, Triangles };

// An allocator whose elements made by growing (resize) are left as they are:
// a merged draw grows by every client draw and then writes each new vertex
// and index whole, so filling them with zeros first is work thrown away.
// Copies and explicit values are made as std::allocator makes them.
template <class T>
struct UninitializedAllocator {
    using value_type = T;
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    T* allocate(size_t n) { return std::allocator<T>{}.allocate(n); }
    void deallocate(T* p, size_t n) noexcept { std::allocator<T>{}.deallocate(p, n); }
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const UninitializedAllocator<U>&) const noexcept {
        return true;
    }
};

// A stretch of a merged draw's vertices that lie one after another, and the
// indices that draw from it: copies the batch owns (its `vertices`, from
// ownFirst), or vertices its caller keeps in place until the scene ends,
// read where they lie (kept: the first of them).
struct BatchPiece {
    const uint8_t* kept = nullptr;
    uint32_t stride = sizeof(BatchVertex);  // of kept vertices: 32 (TLVertex) or 40 (two coordinate sets)
    uint32_t ownFirst = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;  // in the batch's indices
    // A kept piece of one shape alone (quads, or triangle lists): its
    // indices are the first indexCount of that shape's shared indices, not
    // written into the batch's (firstIndex unused).
    const uint32_t* sharedIndices = nullptr;
};

// The most vertices one merged draw holds, and so one piece.
inline constexpr size_t kMostBatchVertices = size_t{1} << 13;
// Indices made once for the pieces of one shape: the numbers a kept run of
// that shape would otherwise have written anew every frame. QuadIndices:
// quads (strips of four vertices), the k-th drawn as triangles 4k, 4k+1,
// 4k+2 and 4k+2, 4k+1, 4k+3; SequentialIndices: triangle lists, vertex k
// as index k. Both lie in one table (SharedIndices), which a back end may
// keep in memory of its own.
const uint32_t* QuadIndices();
const uint32_t* SequentialIndices();
struct SharedIndexTable {
    const uint32_t* data;
    size_t count;
    // Whether indices point into the table, and where.
    bool Holds(const uint32_t* indices) const { return indices >= data && indices < data + count; }
};
SharedIndexTable SharedIndices();

// A piece as a back end reads it. A vertex of 32 bytes is a batch vertex
// without the second coordinate set, which reads as zeros; one of 40 bytes
// has the batch vertex's layout.
struct VertexSpan {
    const uint8_t* data;      // the first vertex
    uint32_t stride;          // 32 or 40
    uint32_t firstVertex;     // its first vertex's number in the whole batch
    uint32_t vertexCount;
    const uint32_t* indices;  // numbered from the span's first vertex
    uint32_t indexCount;

    BatchVertex Vertex(uint32_t i) const {
        BatchVertex v;
        const uint8_t* p = data + size_t{i} * stride;
        std::memcpy(static_cast<void*>(&v), p, 32);
        if (stride >= sizeof(BatchVertex))
            std::memcpy(&v.u1, p + 32, 8);
        else
            v.u1 = v.v1 = 0.0f;
        return v;
    }
    bool SecondSet() const { return stride >= sizeof(BatchVertex); }
};

// A merged draw: one or more primitives with equal states, drawn piece by
// piece in order. Every element up to size() is written by the device
// before the back end sees it.
struct DrawBatch {
    PrimitiveClass kind = PrimitiveClass::Triangles;
    std::vector<BatchVertex, UninitializedAllocator<BatchVertex>> vertices;  // the batch's own
    // 1, 2 or 3 per primitive, each numbered from the first vertex of its
    // piece (none for the pieces with shared indices).
    std::vector<uint32_t, UninitializedAllocator<uint32_t>> indices;
    // In drawing order. None: one piece of all the own vertices and indices.
    std::vector<BatchPiece> pieces;
    uint32_t primitiveCalls = 0;     // client draws merged into this batch

    // Own and kept vertices together.
    uint32_t VertexCount() const {
        if (pieces.empty()) return static_cast<uint32_t>(vertices.size());
        uint32_t n = 0;
        for (const BatchPiece& p : pieces) n += p.vertexCount;
        return n;
    }
    // The indices of all pieces: the batch's own and the shared ones.
    size_t IndexCount() const {
        size_t n = indices.size();
        for (const BatchPiece& p : pieces) n += p.sharedIndices ? p.indexCount : 0;
        return n;
    }
    // Calls f(const VertexSpan&) for every piece, in order.
    template <class F>
    void ForEachSpan(F&& f) const {
        if (pieces.empty()) {
            if (!indices.empty() || !vertices.empty())
                f(VertexSpan{reinterpret_cast<const uint8_t*>(vertices.data()), sizeof(BatchVertex), 0,
                             static_cast<uint32_t>(vertices.size()), indices.data(),
                             static_cast<uint32_t>(indices.size())});
            return;
        }
        uint32_t first = 0;
        for (const BatchPiece& p : pieces) {
            const uint8_t* data = p.kept ? p.kept : reinterpret_cast<const uint8_t*>(vertices.data() + p.ownFirst);
            f(VertexSpan{data, p.kept ? p.stride : static_cast<uint32_t>(sizeof(BatchVertex)), first, p.vertexCount,
                         p.sharedIndices ? p.sharedIndices : indices.data() + p.firstIndex, p.indexCount});
            first += p.vertexCount;
        }
    }
};

// A stretch of the caller's vertex memory copied into a vertex upload: the
// `bytes` bytes at `data` lie at `offset` in the upload.
struct UploadedRange {
    const uint8_t* data = nullptr;
    size_t bytes = 0;
    size_t offset = 0;
};

// Where `bytes` bytes at `data` lie in an upload whose ranges are sorted by
// their data and lie apart: the offset, or nothing where no one range holds
// all of them.
std::optional<size_t> FindUploaded(const std::vector<UploadedRange>& ranges, const uint8_t* data, size_t bytes);

// The same draw with every vertex the batch's own, in the batch's order, and
// the indices numbered across the whole batch (no pieces): what a back end
// that keeps a draw beyond the scene holds, and what tests compare.
void FlattenBatch(const DrawBatch& batch, DrawBatch& into);

// One call the client made, as recorded for tests.
struct DeviceCall {
    enum class Kind : uint8_t {
        RenderState,    // a = state, b = value
        StageState,     // a = stage, b = state, c = value
        SetTexture,     // a = stage, texture
        Draw,           // a = primitive type, b = vertex format, c = vertex count
        DrawIndexed,    // a = primitive type, b = vertex format, c = vertex count, d = index count
        Clear,          // a = flags, b = colour
        BeginScene,
        EndScene,
        Transform,      // a = which
        Light,          // a = index
        LightEnable,    // a = index, b = on
    };
    Kind kind;
    uint32_t a = 0, b = 0, c = 0, d = 0;
    const Texture* texture = nullptr;
    const void* vertices = nullptr;

    // Compact text for test expectations: "RS 19 5", "TSS 0 1 4", "TEX 0 <name>",
    // "DRAW 5 0x1c4 4", "DRAWI 4 0x1c4 4 6", "CLEAR 3 0xff000000", "BEGIN", "END",
    // "XFORM 3", "LIGHT 0", "LIGHTON 0 1".
    std::string ToString() const;
};

// Counters of a device, for tests and benchmarks.
struct DeviceStats {
    uint64_t primitiveCalls = 0;  // accepted client draws
    uint64_t backendDraws = 0;    // draws after merging
    uint64_t refusedCalls = 0;    // calls refused for bad arguments
};

// The surface the device renders into. Its pixels live in the back end; a
// lock reads them back only when it may read (not DDLOCK_WRITEONLY), and an
// unlock writes them back only when it may have written (not DDLOCK_READONLY).
class RenderTargetSurface : public Surface {
public:
    RenderTargetSurface(uint32_t width, uint32_t height, uint32_t caps, std::shared_ptr<Rasterizer> rasterizer);

    Rasterizer* GetRasterizer() const { return rasterizer_.get(); }
    // Set when the device draws into it, so pending draws are done before a read.
    void SetDevice(Direct3DDevice* device) { device_ = device; }
    // Off-screen targets are made with their own colour target in the back
    // end (released with the surface); 0 is the main one.
    void SetTargetId(uint32_t id) { targetId_ = id; }
    uint32_t TargetId() const { return targetId_; }
    ~RenderTargetSurface() override;
    // Marks the memory copy out of date (the back end drew or cleared).
    void Invalidate() { fresh_ = false; }
    // Hands pending draws to the back end (before the frame is shown).
    void FlushPending();

protected:
    void BeforeRead() override;
    void AfterWrite() override;

private:
    std::shared_ptr<Rasterizer> rasterizer_;
    Direct3DDevice* device_ = nullptr;
    bool fresh_ = false;
    uint32_t targetId_ = 0;
};

class Direct3DDevice {
public:
    Direct3DDevice(std::shared_ptr<Rasterizer> rasterizer, RenderTargetSurface* target, const D3DDEVICEDESC7& caps);
    ~Direct3DDevice();
    Direct3DDevice(const Direct3DDevice&) = delete;
    Direct3DDevice& operator=(const Direct3DDevice&) = delete;

    HRESULT GetCaps(D3DDEVICEDESC7* desc) const;

    // Unknown states, and values outside the ranges of blend factors,
    // comparisons, cull modes, fog modes, addressing and texture operations,
    // are refused (D3DERR_INVALIDCALL) and logged once.
    HRESULT SetRenderState(uint32_t state, uint32_t value);
    HRESULT GetRenderState(uint32_t state, uint32_t* value) const;
    HRESULT SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value);
    HRESULT GetTextureStageState(uint32_t stage, uint32_t state, uint32_t* value) const;
    HRESULT SetTexture(uint32_t stage, Texture* texture);
    HRESULT GetTexture(uint32_t stage, Texture** texture) const;
    HRESULT SetTransform(uint32_t which, const D3DMATRIX& matrix);
    HRESULT GetTransform(uint32_t which, D3DMATRIX* matrix) const;
    HRESULT SetLight(uint32_t index, const D3DLIGHT7& light);
    HRESULT LightEnable(uint32_t index, bool on);
    HRESULT SetViewport(const D3DVIEWPORT7& viewport);
    HRESULT GetViewport(D3DVIEWPORT7* viewport) const;
    // Later clears and draws go to the target. The viewport stays as it is.
    HRESULT SetRenderTarget(RenderTargetSurface* target);
    HRESULT GetRenderTarget(RenderTargetSurface** target) const;

    HRESULT BeginScene();
    HRESULT EndScene();
    bool InScene() const { return inScene_; }
    // Clears target and/or depth over the viewport.
    HRESULT Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil);
    // Draws pre-transformed vertices. Empty draws are skipped; an unknown
    // primitive type or vertex format, or an index past the vertices, is refused.
    HRESULT DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t count, uint32_t flags);
    HRESULT DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                                 const uint16_t* indices, uint32_t indexCount, uint32_t flags);
    // Draws `count` primitives of one type, each of `verticesEach` vertices
    // stored one after another: the same batches, counts and flush points as
    // one DrawPrimitive per primitive, without a call per primitive. A call
    // log records one draw per primitive, at loggedAs[i] when given (the
    // vertices the caller knows the primitive by), else where it lies here.
    //
    // With KeptUntilSceneEnds the caller promises that the vertices stay
    // where they are, unchanged, until EndScene: inside a scene, runs of the
    // client's own vertex formats are then drawn from where they lie, not
    // copied (the back end reads them once). Outside a scene, or in another
    // format, they are copied as any draw's.
    enum class RunVertices : uint8_t { Copied, KeptUntilSceneEnds };
    HRESULT DrawPrimitiveRun(uint32_t type, uint32_t fvf, const void* vertices, uint32_t verticesEach, uint32_t count,
                             const void* const* loggedAs = nullptr, RunVertices life = RunVertices::Copied);

    // Inside a scene: memory of the back end's own for `bytes` bytes of the
    // vertices that runs kept until the scene ends are drawn from (null
    // outside a scene, or where the back end has none). The caller fills it,
    // from any of its threads, and then names what it copied where with
    // EndVertexUpload: from then to the scene's end, a kept piece that lies
    // in one of the ranges is drawn from the upload, so the back end's
    // driver copies nothing of it at the draw. The rest is drawn as before.
    uint8_t* BeginVertexUpload(size_t bytes);
    // The ranges copied into the upload (sorted by their data, apart, each
    // within it; ranges that are not are dropped).
    void EndVertexUpload(const std::vector<UploadedRange>& ranges);

    // Hands the pending merged draw to the back end.
    void Flush();
    void FlushIfUsing(const Texture* texture);
    // A texture is about to change: draws that use it are done first.
    void TextureChanging(const Texture* texture);
    void ForgetTexture(Texture* texture);
    // Evicts the managed textures: the back end drops its copy of every
    // texture (pending draws are done first) and makes each again from its
    // texture when it is next drawn.
    void EvictManagedTextures();

    const DeviceState& State() const { return state_; }
    const DeviceStats& Stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }
    // Tests: every call is appended to the log while one is set (null: none).
    void SetCallLog(std::vector<DeviceCall>* log) { log_ = log; }
    bool LogsCalls() const { return log_ != nullptr; }

private:
    void Record(const DeviceCall& call) {
        if (log_) log_->push_back(call);
    }
    bool Refuse(const char* what, uint32_t value);
    void StateChanged() { Flush(); }
    HRESULT Queue(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                  uint32_t indexCount);
    // Appends `count` primitives of `verticesEach` vertices of a valid type
    // and format, all of which fit the pending batch.
    void AppendRun(uint32_t type, uint32_t fvf, uint32_t stride, const uint8_t* source, uint32_t verticesEach,
                   uint32_t count);
    // The same for vertices kept where they lie: only their indices are written.
    void AppendKeptRun(uint32_t type, uint32_t stride, const uint8_t* source, uint32_t verticesEach, uint32_t count);
    // The shared indices of the last piece written into the batch's own,
    // before a run of another shape joins it.
    void WriteSharedIndices(BatchPiece& piece);
    // The scene's vertex upload handed over (an empty one where it was not
    // named) and dropped.
    void EndUpload();
    // The piece the next copies join: the last one, or a new one after a kept one.
    BatchPiece& OwnPiece();

    std::shared_ptr<Rasterizer> rasterizer_;
    RenderTargetSurface* target_;
    D3DDEVICEDESC7 caps_;
    DeviceState state_;
    DeviceStats stats_;
    bool inScene_ = false;
    std::vector<DeviceCall>* log_ = nullptr;
    DrawBatch pending_;
    std::set<Texture*> known_;  // textures that point back at this device
    std::set<std::pair<std::string, uint32_t>> logged_;
    // The vertices and indices of the pending batch in use. Between draws its
    // arrays stay as long as their memory, so a draw rarely resizes them;
    // the back end sees them cut to these counts.
    // pendingOwn_ counts the batch's own copies, pendingVertices_ those and
    // the kept ones.
    // pendingShared_ counts the indices of kept pieces that read shared
    // indices and write none.
    size_t pendingVertices_ = 0, pendingIndices_ = 0, pendingOwn_ = 0, pendingShared_ = 0;
    size_t uploadBytes_ = 0;  // of the scene's vertex upload (0: none)
    bool uploaded_ = false;   // its ranges were handed over: the back end drops them when the scene ends
};

// The drawing back end of a device.
class Rasterizer {
public:
    virtual ~Rasterizer() = default;
    // Creates the colour target of width x height and a depth buffer of that
    // many bits (0: none). False when the back end cannot.
    virtual bool CreateTargets(uint32_t width, uint32_t height, uint32_t depthBits) = 0;
    virtual void Clear(const D3DVIEWPORT7& area, uint32_t flags, uint32_t argb, float z) = 0;
    virtual void Draw(const DeviceState& state, const DrawBatch& batch) = 0;
    // The whole colour target as 32-bit ARGB rows, top row first.
    virtual void ReadPixels(uint32_t* argb, uint32_t pitchBytes) = 0;
    virtual void WritePixels(const uint32_t* argb, uint32_t pitchBytes) = 0;
    // Shows the source rectangle of the colour target in the destination
    // rectangle of the window. The colour target keeps its content.
    virtual bool Present(const RECT& source, const RECT& destination) = 0;
    // A texture is about to change: what the back end still has to draw
    // with it must be drawn with the content it has now.
    virtual void TextureChanging(const Texture* texture) {}
    // A texture is gone: drop what the back end keeps for it.
    virtual void ForgetTexture(const Texture* texture) = 0;
    // Drops the copies of every texture the back end keeps.
    virtual void EvictTextures() {}
    // Memory for `bytes` bytes of vertices the scene's draws will read,
    // filled by the caller (from any thread) before UnmapVertexUpload; null
    // where the back end has none.
    virtual uint8_t* MapVertexUpload(size_t bytes) { return nullptr; }
    // The upload is filled: until DropVertexUpload, a span of a draw whose
    // vertices lie in one of the ranges (as FindUploaded finds them) may be
    // drawn from the upload rather than from where it lies (its data stays
    // readable there too).
    virtual void UnmapVertexUpload(const std::vector<UploadedRange>& ranges) {}
    // The scene ended: its upload is no longer drawn from.
    virtual void DropVertexUpload() {}
    // Until called again with null, the clears and draws of the main target
    // change only the pixels inside the area (right and bottom excluded); the
    // rest keeps what it holds. A back end that cannot limit them draws
    // everywhere, which is the same picture when the caller draws outside the
    // area exactly what is there already.
    virtual void LimitDrawing(const RECT* area) {}
    virtual uint64_t DrawCount() const = 0;
    // Colour targets beside the main one (target 0), for pictures drawn off
    // the screen: made cleared to transparent black (0: the back end cannot),
    // selected for the clears, draws, reads and writes that follow, deleted
    // (the main one is selected again when the deleted one was).
    virtual uint32_t CreateOffscreenTarget(uint32_t width, uint32_t height) = 0;
    virtual void DeleteOffscreenTarget(uint32_t id) = 0;
    virtual void SelectTarget(uint32_t id) = 0;
    virtual uint32_t SelectedTarget() const = 0;
};

// The edges of a clear's or draw's area on its target, narrowed to the limit
// LimitDrawing set when the target is the main one (wide enough for any
// viewport; an empty area has right <= left or bottom <= top).
struct LimitedEdges {
    int64_t left, top, right, bottom;
};
LimitedEdges LimitArea(const D3DVIEWPORT7& area, const std::optional<RECT>& limit, bool mainTarget);

// The recording back end: draws nothing, keeps every merged draw, and
// clears a memory colour target so clears can be read back.
class RecordingRasterizer : public Rasterizer {
public:
    struct Recorded {
        PrimitiveClass kind;
        uint32_t vertexCount;
        uint32_t indexCount;
        uint32_t primitiveCalls;
        const Texture* texture0;
        uint32_t srcBlend, destBlend;
        uint32_t target;  // 0: the main target
        std::optional<RECT> limit;  // what LimitDrawing allowed of the main target
        // Vertices drawn from the scene's upload, and those of them whose
        // upload differs from the memory they were copied from.
        uint32_t uploadedVertices = 0, uploadedWrong = 0;
    };
    bool CreateTargets(uint32_t width, uint32_t height, uint32_t depthBits) override;
    void Clear(const D3DVIEWPORT7& area, uint32_t flags, uint32_t argb, float z) override;
    void Draw(const DeviceState& state, const DrawBatch& batch) override;
    void ReadPixels(uint32_t* argb, uint32_t pitchBytes) override;
    void WritePixels(const uint32_t* argb, uint32_t pitchBytes) override;
    bool Present(const RECT& source, const RECT& destination) override;
    void ForgetTexture(const Texture*) override {}
    void EvictTextures() override { ++evictions_; }
    uint8_t* MapVertexUpload(size_t bytes) override;
    void UnmapVertexUpload(const std::vector<UploadedRange>& ranges) override;
    void DropVertexUpload() override { uploadRanges_.clear(); }
    void LimitDrawing(const RECT* area) override;
    uint64_t DrawCount() const override { return draws_.size(); }
    uint32_t CreateOffscreenTarget(uint32_t width, uint32_t height) override;
    void DeleteOffscreenTarget(uint32_t id) override;
    void SelectTarget(uint32_t id) override;
    uint32_t SelectedTarget() const override { return current_; }
    // Off-screen targets that exist now.
    size_t OffscreenTargetCount() const { return offscreenCount_; }

    const std::vector<Recorded>& Draws() const { return draws_; }
    uint32_t Presents() const { return presents_; }
    uint32_t ReadBacks() const { return readBacks_; }
    uint32_t WriteBacks() const { return writeBacks_; }
    uint32_t Evictions() const { return evictions_; }

private:
    struct ColourTarget {
        uint32_t width = 0, height = 0;
        std::vector<uint32_t> colour;
    };
    // The selected target is held in the fields below, the others here.
    uint32_t width_ = 0, height_ = 0;
    std::vector<uint32_t> colour_;
    uint32_t current_ = 0;
    uint32_t nextTarget_ = 1;
    size_t offscreenCount_ = 0;
    std::map<uint32_t, ColourTarget> parked_;
    std::vector<Recorded> draws_;
    std::vector<uint8_t, UninitializedAllocator<uint8_t>> upload_;
    std::vector<UploadedRange> uploadRanges_;
    std::optional<RECT> limit_;
    uint32_t presents_ = 0, readBacks_ = 0, writeBacks_ = 0, evictions_ = 0;
};

}  // namespace platform
