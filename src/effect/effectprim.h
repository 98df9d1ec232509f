#pragma once
// One animated, textured shape of a classic skill effect: a ring, a fan, a
// beam, a trail, a billboard. Its primitive id picks both its per-frame update
// and its drawing. The world owns it like any other object; the effect that
// launched it only refers to it, and the two tell each other when they go
// (message 25 from the primitive, message 24 from the effect).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "3dlib/matrix.h"
#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "actor/prefetch.h"
#include "actor/renderobject.h"

class CTexture;
class CTevEffect;

// The renderer's pre-transformed vertex, as the quad writers fill it.
using ScreenVertex = TLVertex;
// One triangle handed to the renderer: three vertices, texture, blends.
using PrimTriangle = RenderTriangle;

// A sub-image record: a shown part with its own alpha, angle and points.
struct PrimImage {
    uint8_t active = 0;
    int16_t alpha = 0;
    int16_t angle = 0;
    int16_t spin = 0;
    float scale = 0.0f;
    int32_t counter = 0;
    int16_t value = 0;
    float values[21] = {};
    int8_t marks[21] = {};
    int16_t tilt = 0;
    float reach = 0.0f;
    C3dVector points[4];
    // A target account id also kept as an integer: the float copies of
    // neighbouring large ids are equal (0 when only the float was given).
    uint32_t targetId = 0;
};

// A part record: one copy of the shape, or one step of a trail.
struct PrimPart {
    C3dVector pos;
    C3dVector corners[4];
    float radius = 0.0f;
    float size = 0.0f;
    float angle = 0.0f;
    C3dMatrix matrix;
    int32_t red = 0, green = 0, blue = 0;
    float alpha = 0.0f;
    uint32_t color = 0;
};

// The triangle records that the shape drawings fill and hand to the
// renderer, which keeps pointers to them until the frame is drawn: kCount
// records in chunks of kChunk, each chunk made (zeroed) the first time a
// drawing asks for one of its records and kept (so the records never move)
// until the primitive goes. Most primitives fill a few records only, and
// the whole set would be most of a primitive's size.
class PrimTriangleBlock {
public:
    static constexpr size_t kCount = 512;
    static constexpr size_t kChunk = 16;
    PrimTriangle& operator[](size_t index) { return Record(index); }
    const PrimTriangle& operator[](size_t index) const { return Record(index); }

private:
    PrimTriangle& Record(size_t index) const {
        std::unique_ptr<PrimTriangle[]>& chunk = m_chunks[index / kChunk];
        if (!chunk) chunk = std::make_unique<PrimTriangle[]>(kChunk);
        return chunk[index % kChunk];
    }
    mutable std::unique_ptr<PrimTriangle[]> m_chunks[kCount / kChunk];
};

// The part records of the primitives that draw copies or trail steps: one
// block of kCount records, made the first time a routine asks for one. Most
// primitives never ask, and the block would be most of their size.
class PrimPartBlock {
public:
    static constexpr size_t kCount = 50;
    PrimPart& operator[](size_t index) { return Records()[index]; }
    const PrimPart& operator[](size_t index) const { return Records()[index]; }
    PrimPart* begin() { return Records(); }
    PrimPart* end() { return Records() + kCount; }
    const PrimPart* begin() const { return Records(); }
    const PrimPart* end() const { return Records() + kCount; }

private:
    PrimPart* Records() const {
        if (!m_records) m_records = std::make_unique<PrimPart[]>(kCount);
        return m_records.get();
    }
    mutable std::unique_ptr<PrimPart[]> m_records;
};

class CEffectPrim : public CRenderObject {
public:
    static constexpr int32_t kPrimIdCount = 174;  // ids 0..173
    static constexpr int32_t kImageCount = 4;
    static constexpr int32_t kPartCount = static_cast<int32_t>(PrimPartBlock::kCount);
    static constexpr int32_t kTriangleCount = static_cast<int32_t>(PrimTriangleBlock::kCount);
    // The scheduled-change members hold this while nothing is scheduled.
    static constexpr float kUnset = 0.0001f;
    // Flag bits the shared steps read.
    static constexpr uint32_t kFlagAlphaSwing = 0x80;
    static constexpr uint32_t kFlagHoldLastFrame = 0x800;
    // Messages.
    static constexpr int64_t kMsgOwnerGone = 24;
    static constexpr int64_t kMsgPrimGone = 25;

    CEffectPrim();
    ~CEffectPrim() override;

    // Binds the primitive to its effect at the effect's place plus the
    // launch offset.
    void Init(CTevEffect* owner, int32_t primId, float dx, float dy, float dz);
    // One frame: false once the owner is gone, the id's step ends it or the
    // frame count passed the life.
    bool OnProcess() override;
    // The lines the step writes (the frame count beside the owner, the
    // image records) are fetched for writing; the position, stored only
    // when the owner moved, for reading.
    void PrefetchStep() const override {
        __builtin_prefetch(&m_pos);
        // The image-record routines first look for launches their drawing
        // asked for.
        __builtin_prefetch(&m_pendingLaunches);
        prefetch::ForWrite(&m_owner);
        prefetch::ForWrite<sizeof(m_images)>(m_images);
    }
    void PrefetchDraw() const override {
        __builtin_prefetch(&m_isVisible);
        __builtin_prefetch(&m_owner);
        __builtin_prefetch(&m_lifeFrames);
        PrefetchImages();
    }
    void Render(const C3dMatrix& viewMatrix) override;
    // The primitives of an effect share its once-a-pass draw test, which the
    // first one asked works out: before they are drawn on workers it is
    // worked out here, so that drawing only reads it.
    bool DrawsOnWorker() const override { return true; }
    void PrepareWorkerDraw() override;
    // Message 24 with a first argument of 0 forgets the owner; nothing else.
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;

    // The shared steps of the per-id routines.
    // The position taken from the owner effect, stored only when it moved:
    // the drawing workers read the line the position lies on, and a store
    // of the same value would still have the step wait for that line to
    // come back from them. Bit for bit, so that a signed zero or a NaN is
    // taken as it stands.
    void FollowOwner();
    bool AdvanceSpriteFrame();
    bool AdvanceFrameCount();
    void ApplyTimedValues();
    void ApplyToAllParts();
    void ShiftParts();

    // Whether the owning effect's primitives may be shown to this player.
    bool IsShownToPlayer() const;
    // IsShownToPlayer, worked out once per drawing pass for the owning
    // effect and kept on it for the pass's other primitives; outside a pass
    // (or without an effect) asked each time.
    bool IsShownInDrawPass() const;
    // Two triangles of the quad p0 p1 p2 p3 into the records at *count.
    void DrawPrimQuad(int32_t* count, int16_t alpha, C3dVector p0, C3dVector p1, C3dVector p2, C3dVector p3,
                      const C3dMatrix* view, int16_t blendMode, int8_t textureIndex, bool absolute, uint8_t red,
                      uint8_t green, uint8_t blue, float vFar, float vNear, float uLeft, float uRight,
                      uint8_t depthMode);
    // Two triangles of one cell of a strip texture, coloured by the preset of
    // the primitive's size.
    void DrawPrimCell(int32_t* count, int32_t cell, int16_t alpha, int16_t unused, C3dVector p0, C3dVector p1,
                      C3dVector p2, C3dVector p3, const C3dMatrix* view, int8_t textureIndex);

    // A corner through the view: its place on screen, depth and rhw.
    struct ScreenCorner {
        float x = 0.0f, y = 0.0f, z = 0.0f, rhw = 0.0f;
    };
    // `point` through the view; all 0 without a renderer or a view.
    // In line: every quad of a wall projects its corners.
    static ScreenCorner ProjectScreenCorner(const CRenderer* renderer, const C3dMatrix* view, const C3dVector& point) {
        if (!renderer || !view) return {};
        ScreenVertex out;
        renderer->ProjectVertex(point, *view, &out);
        return {out.x, out.y, out.z, out.rhw};
    }
    // The primitive's position plus `local` through the view.
    ScreenCorner ProjectCorner(const C3dMatrix* view, const C3dVector& local) const {
        return ProjectScreenCorner(g_renderer, view, {local.x + m_pos.x, local.y + m_pos.y, local.z + m_pos.z});
    }
    // DrawPrimCell of corners already through the view (each corner being
    // the position plus the point): a strip of cells projects each corner it
    // shares once.
    void DrawProjectedCell(int32_t* count, int32_t cell, int16_t alpha, const ScreenCorner (&corners)[4],
                           int8_t textureIndex);
    // Room in the renderer's stream taken once for the cells of a strip
    // still to come, which draw alike.
    struct CellRoom {
        ScreenVertex* next = nullptr;   // where the next cell's triangles go
        ScreenVertex* first = nullptr;  // the room's first cell, for its fog
        uint32_t cells = 0;             // cells it still holds
        uint32_t taken = 0;             // cells it held
        bool refused = false;           // the stream takes none: one at a time
    };
    // DrawProjectedCell of one of a strip's cells, `cellsLeft` of them this
    // one and those after it: they go into room taken for as many as will be
    // drawn, in the place one at a time would put them.
    void DrawProjectedCell(CellRoom& room, int32_t cellsLeft, int32_t* count, int32_t cell, int16_t alpha,
                           const ScreenCorner (&corners)[4], int8_t textureIndex);

    // Two triangles of one segment of a rainbow band: the texture's v runs
    // along the band by the segment, its u across it.
    void DrawBandQuad(int32_t* count, int32_t segment, int16_t alpha, int16_t unused, C3dVector p0, C3dVector p1,
                      C3dVector p2, C3dVector p3, const C3dMatrix* view, int16_t blendMode, uint8_t red,
                      uint8_t green, uint8_t blue);

    // The set-up steps the effects give a new primitive: its texture (as
    // many entries as sprite frames, the first this one), its sprite
    // ("<stem>.spr" and "<stem>.act"), its heading, a point ahead on it, and
    // a braking that halves the speed over the life.
    void SetPrimTexture(const char* name);
    void SetPrimSprite(const char* stem);
    void HeadingXThenY(float pitch, float angle);
    void HeadingYThenX(float pitch, float angle);
    void HeadingY(float angle);
    C3dVector Forward(float distance) const;
    void Brake();

    // The primitive's textures (one entry per sprite frame); the effect's
    // step fills them.
    void AllocTextures(int32_t count);
    // In line: every quad a primitive draws asks for its texture.
    CTexture* GetTextureAt(int32_t index) const {
        if (index < 0 || static_cast<size_t>(index) >= m_textures.size()) return nullptr;
        return m_textures[static_cast<size_t>(index)];
    }
    int32_t GetTextureCount() const { return static_cast<int32_t>(m_textures.size()); }
    void SetTextureAt(int32_t index, CTexture* texture);
    // The triangle records of the drawing routines that keep them (the
    // screen shapes, panels and meshes fill a record, then queue it). The
    // quad, cell and band writers keep none: they write their triangles
    // straight into the renderer's frame, where tests read them.
    const PrimTriangle& GetTriangle(int32_t index) const { return m_triangles[static_cast<size_t>(index)]; }
    // Whether `index` names an entry of the textures (a quad whose texture
    // index lies outside them is not drawn).
    bool HasTextureSlot(int32_t index) const { return index >= 0 && index < GetTextureCount(); }
    // The owner effect's colour override, channel by channel where set.
    void GetOwnerColor(uint8_t& red, uint8_t& green, uint8_t& blue) const;
    // The spiral column of 36 turned squares of a record (id 136), the
    // squares `sizeFactor` times the breathing size.
    void DrawQuadColumn(const C3dMatrix& view, int32_t* count, float sizeFactor, int32_t record, int16_t blend,
                        uint8_t red, uint8_t green, uint8_t blue);

    // What every step and every drawing reads first, on one cache line: the
    // walks over a busy frame's objects find most of them out of the cache.
    CTevEffect* m_owner = nullptr;  // not owned; null once the effect let go
    int32_t m_primId = 0;
    int32_t m_frameCounter = 0;
    int32_t m_lifeFrames = 100;
    int32_t m_changeDone = 0;
    int32_t m_variant = 0;
    int32_t m_arrived = 0;
    int32_t m_alphaSpeedKeyed = 0;
    int32_t m_alphaKeyed = 0;
    int32_t m_radiusKeyed = 0;
    int32_t m_endFadeStarted = 0;
    C3dMatrix m_moveMatrix;
    C3dMatrix m_drawMatrix;
    // The packed colour is the inherited m_color (ARGB, white at start).
    int32_t m_primRenderFlags = 1;  // the flags the triangles are queued with
    uint8_t m_useRenderFlags = 0;
    int32_t m_flipPeriod = 0;
    int32_t m_stopFrame = 0;
    int32_t m_keyIndex = 0;
    uint32_t m_flags = 0;
    int32_t m_primFrameDelay = 4;  // updates per sprite frame
    int32_t m_moveStartFrame = -1;
    int32_t m_fadeOutFrame = -1;
    int32_t m_partCount = 1;
    int32_t m_colorStepCounter = 0;
    int32_t m_changeFrame = -1;
    int32_t m_spriteFrameCount = 1;
    int32_t m_subMode = 0;
    int32_t m_colorStepDelay = 0;
    int32_t m_red = 255, m_green = 255, m_blue = 255;
    int32_t m_redStep = 0, m_greenStep = 0, m_blueStep = 0;
    uint8_t m_loop = 1;
    std::vector<float> m_keyFrames;
    std::vector<float> m_keyValues;
    std::vector<float> m_keyValues2;
    float m_segmentAngle = 36.0f;
    C3dVector m_primTargetPos;
    float m_nextMoveSpeed = kUnset, m_nextMoveAccel = kUnset;
    C3dVector m_nextVelocity, m_nextAcceleration;
    float m_moveSpeed = 0.0f, m_moveAccel = 0.0f;
    float m_nextWidthAccel = kUnset, m_nextWidthSpeed = kUnset;
    float m_nextLengthSpeed = kUnset, m_nextLengthAccel = kUnset;
    float m_alphaMax = 254.0f;
    float m_alphaMin = 0.0f;
    float m_uMin = 0.0f, m_uMax = 1.0f;
    float m_vMin = 0.0f, m_vMax = 1.0f;
    float m_riseSpeed = 0.0f, m_riseAccel = 0.0f;
    float m_extentX = 0.0f, m_extentY = 0.0f;
    float m_extentXSpeed = 0.0f, m_extentYSpeed = 0.0f, m_extentXAccel = 0.0f, m_extentYAccel = 0.0f;
    float m_angle = 0.0f, m_pitch = 0.0f, m_roll = 0.0f;
    float m_size = 1.0f;
    float m_sizeSpeed = 0.0f, m_sizeAccel = 0.0f;
    float m_alpha = 254.0f;
    float m_alphaSpeed = 0.0f;
    float m_fadeFactor = 1.0f;
    float m_angleSpeed = 0.0f, m_pitchSpeed = 0.0f, m_rollSpeed = 0.0f;
    float m_angleAccel = 0.0f, m_pitchAccel = 0.0f, m_rollAccel = 0.0f;
    float m_radius = 0.0f, m_radiusSpeed = 0.0f, m_radiusAccel = 0.0f;
    float m_width = 0.0f, m_widthSpeed = 0.0f, m_widthAccel = 0.0f;
    float m_length = 0.0f, m_lengthSpeed = 0.0f, m_lengthAccel = 0.0f;
    float m_lengthMax = 100.0f;
    C3dVector m_velocity;
    C3dVector m_origin;
    C3dVector m_offset;
    C3dVector m_anchorOffset;
    C3dVector m_drift;
    C3dVector m_acceleration;
    C3dVector m_corners[4];
    PrimImage m_images[kImageCount];
    PrimPartBlock m_parts;
    // The sprite frame the sprite routines show (also a texture index).
    int32_t m_frameIndex = 0;
    int32_t m_actionIndex = 0;
    float m_screenScale = 1.0f;

private:
    // Asks the cache for the image records before a routine reads them: a
    // busy frame finds most primitives' records out of the cache, and the
    // routines would otherwise wait for them one record after the other.
    void PrefetchImages() const {
        const char* bytes = reinterpret_cast<const char*>(m_images);
        for (size_t at = 0; at < sizeof(m_images); at += 64) __builtin_prefetch(bytes + at);
    }
    // The update routine of the primitive id (true for ids whose routine is
    // still to come) and its drawing routine (nothing for those).
    bool RunUpdateRoutine();
    bool RunRingWallRoutine();
    void RunDrawRoutine(const C3dMatrix& view);
    // Steered movers (ids 5, 21; 15, 16; 22).
    bool ProcessPrim5();
    bool ProcessPrim21();
    bool ProcessPrim15();
    bool ProcessPrim22();
    // Shared by the steerers (5, 21) and the beam movers (15, 16, 22).
    bool SteerStep(bool anchorFollows);
    bool BeamStep(bool anchorFollows);
    // Anchored movers and risers (ids 6, 7, 8, 9, 12, 13, 18, 117).
    bool ProcessPrim6();
    bool ProcessPrim7();
    bool ProcessPrim8();
    bool ProcessPrim9();
    bool ProcessPrim12();
    bool ProcessPrim13();
    bool ProcessPrim18();
    bool ProcessPrim117();
    // Anchored orbits, fans and ribbons (ids 0 to 4, 10, 11, 14, 19, 20, 28).
    bool ProcessPrim0();
    bool ProcessPrim1();
    bool ProcessPrim3();
    bool ProcessPrim4();
    bool ProcessPrim10();
    bool ProcessPrim14();
    bool ProcessPrim20();
    bool ProcessPrim28();
    // The countdown of a clock primitive: whole seconds left, 999 for none.
    void RefreshCountdown();
    // Ring walls of four records whose 21 segment heights rise, wave,
    // breathe or blink (ids 23, 24, 25, 30, 31, 34, 36, 37, 41, 50, 60, 63,
    // 65, 107, 108, 110, 113, 118, 121, 169).
    void ProcessPrim23();
    void ProcessPrim25();
    void ProcessPrim34();
    void ProcessPrim37();
    void ProcessPrim41();
    void ProcessPrim60();
    void ProcessPrim63();
    void ProcessPrim108();
    void ProcessPrim113();
    void ProcessPrim118();
    void ProcessPrim121();
    void ProcessPrim24();
    void ProcessPrim30();
    void ProcessPrim31();
    void ProcessPrim36();
    void ProcessPrim50();
    void ProcessPrim65();
    void ProcessPrim107();
    void ProcessPrim169();
    // Walls that wave by a size code and stop (57), breathe about their
    // first height (66, 129) or carry a trail of past angles (70, 100, 101,
    // 102).
    // Envelopes of the records at their owner: fades by their own counts,
    // spins, swells, turns with the carrier or the player, respawns.
    void ProcessPrim26();
    void ProcessPrim39();
    void ProcessPrim44();
    void ProcessPrim48();
    void ProcessPrim61();
    void ProcessPrim62();
    void ProcessPrim64();
    void ProcessPrim67();
    void ProcessPrim69();
    void ProcessPrim73();
    void ProcessPrim74();
    void ProcessPrim75();
    void ProcessPrim76();
    void ProcessPrim77();
    void ProcessPrim79();
    void ProcessPrim81();
    void ProcessPrim88();
    void ProcessPrim89();
    void ProcessPrim91();
    void ProcessPrim93();
    void ProcessPrim98();
    void ProcessPrim103();
    void ProcessPrim104();
    void ProcessPrim105();
    void ProcessPrim106();
    void ProcessPrim112();
    void ProcessPrim114();
    void ProcessPrim132();
    void ProcessPrim57();
    void ProcessPrim66();
    void ProcessPrim129();
    void ProcessPrim70();
    void ProcessPrim100();
    void ProcessPrim101();
    void ProcessPrim102();
    // The ring walls drawn as curtains of 21 texture cells around the
    // position: 20 steps of the span (id 23 and its family), or 10 steps
    // with an optional turned offset (ids 36, 110, 169).
    void RenderPrim23(const C3dMatrix& view);
    void RenderPrim36(const C3dMatrix& view);
    // The glowing marks over heads: turned to the camera, pulsing, spinning
    // and fading by kind (id 82), drawn by style (ids 82, 95, 128, 140).
    bool ProcessPrim82();
    void RenderPrim82(const C3dMatrix& view);

    // Screen-space shapes (ids 0 to 4, 19).
    void RenderPrim0();
    void RenderPrim2();
    void RenderPrim3();
    void RenderPrim4();
    // Projected meshes (ids 12, 13, 14; 9 and 117).
    void RenderPrim12(const C3dMatrix& view);
    void RenderPrim13(const C3dMatrix& view);
    void RenderPrim14(const C3dMatrix& view);
    void RenderPrim9(const C3dMatrix& view);
    // Projected panels, part quads and slivers (ids 15, 16, 10, 11, 20, 22).
    void RenderPrim15(const C3dMatrix& view);
    void RenderPrim16(const C3dMatrix& view);
    void RenderPrim10(const C3dMatrix& view);
    void RenderPrim20(const C3dMatrix& view);
    void RenderPrim22(const C3dMatrix& view);
    // The sprite of every part record (ids 5 to 8, 21, 40, 46, 51, 84, 85, 124).
    void RenderPrim5(const C3dMatrix& view);
    // The level square that turns and breathes at a height (ids 26, 28, 39,
    // 67, 88, 161): one or two quads per active image record.
    void RenderPrim26(const C3dMatrix& view);
    // Camera-facing billboards, trails and homing bolts, wandering motes and
    // sprite creatures: their own dispatch, false for an id not theirs.
    bool RunImageRecordRoutine(bool* keep);
    bool RunImageQuadDrawRoutine(const C3dMatrix& view);
    // Envelopes of camera-facing records (ids 43, 49, 54, 55, 56, 58, 71,
    // 95, 128, 133, 134).
    void ProcessPrim43();
    void ProcessPrim49();
    void ProcessPrim54();
    void ProcessPrim55();
    void ProcessPrim56();
    void ProcessPrim58();
    void ProcessPrim71();
    void ProcessPrim95();
    void ProcessPrim128();
    void ProcessPrim133();
    void ProcessPrim134();
    // Trails, homing images and links.
    void ProcessPrim38();
    void ProcessPrim42();
    void ProcessPrim45();
    void ProcessPrim47();
    void ProcessPrim53();
    void ProcessPrim86();
    void ProcessPrim87();
    void ProcessPrim92();
    void ProcessPrim97();
    void ProcessPrim116();
    void ProcessPrim119();
    void ProcessPrim120();
    void ProcessPrim122();
    void ProcessPrim125();
    void ProcessPrim126();
    void ProcessPrim127();
    void ProcessPrim171();
    // The head record flies out, turns and fades (ids 42 and 97).
    void FlyOutStep(PrimImage& head, bool launchesOnTheWay);
    // The bolts' shared homing (ids 122 and 125).
    void HomingStep(bool lostState);
    // Wandering sparks and drops.
    void ProcessPrim27();
    void ProcessPrim29();
    bool ProcessPrim32();
    void ProcessPrim33();
    void ProcessPrim40();
    void ProcessPrim59();
    void ProcessPrim78();
    void ProcessPrim80();
    void ProcessPrim94();
    void ProcessPrim96();
    void ProcessPrim109();
    void ProcessPrim111();
    void ProcessPrim115();
    void ProcessPrim123();
    void ProcessPrim124();
    void ProcessPrim130();
    // Flag 0x20 turns a sprite with the camera; then the sprite steps.
    void SpriteTail(bool applyTimed);
    // Sprite creatures, ground circles and bursts.
    void ProcessPrim35();
    void ProcessPrim46();
    void ProcessPrim51();
    void ProcessPrim52();
    void ProcessPrim68();
    void ProcessPrim72();
    void ProcessPrim84();
    void ProcessPrim85();
    void ProcessPrim90();
    void ProcessPrim131();
    // Camera-facing image quads.
    void RenderPrim29(const C3dMatrix& view);
    void RenderPrim68(const C3dMatrix& view);
    void RenderPrim131(const C3dMatrix& view);
    void RenderPrim71(const C3dMatrix& view);
    void RenderPrim54(const C3dMatrix& view);
    void RenderPrim99(const C3dMatrix& view);
    // Pulsing styled billboards.
    void RenderPrim33(const C3dMatrix& view);
    void RenderPrim32(const C3dMatrix& view);
    void RenderPrim134(const C3dMatrix& view);
    void RenderPrim133(const C3dMatrix& view);
    // Camera-facing quads.
    void RenderPrim35(const C3dMatrix& view, float scale, uint8_t red, uint8_t green, uint8_t blue);
    void RenderPrim27(const C3dMatrix& view);
    void RenderPrim94(const C3dMatrix& view);
    void RenderPrim96(const C3dMatrix& view);
    void RenderPrim109(const C3dMatrix& view);
    void RenderPrim111(const C3dMatrix& view);
    void RenderPrim130(const C3dMatrix& view);
    void RenderPrim171(const C3dMatrix& view);
    void RenderPrim52(const C3dMatrix& view);
    void RenderPrim72(const C3dMatrix& view);
    void RenderPrim172(const C3dMatrix& view);

public:
    // An effect a primitive asks its target to launch. Asked from the
    // drawing pass, it waits for the primitive's next update; each
    // primitive makes a bounded number in all.
    struct PendingLaunch {
        uint32_t targetId = 0;
        int32_t effectId = 0;
        C3dVector point;
    };
    static constexpr int32_t kMaxLaunches = 256;
    void AskLaunch(uint32_t targetId, int32_t effectId, const C3dVector& point);
    void MakePendingLaunches();
    // Launches made so far (tests).
    int32_t GetLaunchesMade() const { return m_launchesMade; }

private:
    std::vector<PendingLaunch> m_pendingLaunches;
    int32_t m_launchesMade = 0;

    // Walls, bands, bolts, boxes, tubes, fins and ground decals drawn at
    // fixed orientations, and the envelopes of the records at their owner:
    // their own dispatch, false for an id not theirs.
    bool RunBandShapeDraw(const C3dMatrix& view);
    bool RunOwnerEnvelopeUpdate();
    // Cell-strip walls and vertical rings.
    void RenderPrim74(const C3dMatrix& view);
    void RenderPrim34(const C3dMatrix& view);
    void RenderPrim106(const C3dMatrix& view);
    void RenderPrim105(const C3dMatrix& view);
    // Upright diamonds, walls between points, ground rectangles and strips,
    // upright squares.
    void RenderPrim98(const C3dMatrix& view);
    void RenderPrim48(const C3dMatrix& view);
    void RenderPrim55(const C3dMatrix& view);
    void RenderPrim56(const C3dMatrix& view);
    void RenderPrim132(const C3dMatrix& view);
    // Flat rings, prisms, tilted squares and spikes.
    void RenderPrim129(const C3dMatrix& view);
    void RenderPrim66(const C3dMatrix& view);
    void RenderPrim78(const C3dMatrix& view);
    void RenderPrim89(const C3dMatrix& view);
    // Flickering bolt tubes.
    void RenderPrim101(const C3dMatrix& view);
    void RenderPrim102(const C3dMatrix& view);
    // Flat, thrown and stacked squares.
    void RenderPrim43(const C3dMatrix& view);
    void RenderPrim44(const C3dMatrix& view);
    void RenderPrim103(const C3dMatrix& view);
    void RenderPrim119(const C3dMatrix& view);
    void RenderPrim86(const C3dMatrix& view);
    void RenderPrim126(const C3dMatrix& view);
    // Boxes, the runner, the cube, the sphere and the shells.
    void RenderPrim37(const C3dMatrix& view);
    void RenderPrim64(const C3dMatrix& view);
    void RenderPrim90(const C3dMatrix& view);
    void RenderPrim114(const C3dMatrix& view);
    void RenderPrim104(const C3dMatrix& view);
    void RenderPrim61(const C3dMatrix& view);
    // Arc bands: sheets, funnels, tilted rings, the rainbow, the flaps.
    void RenderPrim121(const C3dMatrix& view);
    void RenderPrim73(const C3dMatrix& view);
    void RenderPrim77(const C3dMatrix& view);
    void RenderPrim62(const C3dMatrix& view);
    void RenderPrim93(const C3dMatrix& view);
    void RenderPrim76(const C3dMatrix& view);
    // Tubes along hops and between points.
    void RenderPrim70(const C3dMatrix& view);
    void RenderPrim100(const C3dMatrix& view);
    void RenderPrim38(const C3dMatrix& view);
    void RenderPrim69(const C3dMatrix& view);
    // The scrolling strip, fins and the spike.
    void RenderPrim79(const C3dMatrix& view);
    void RenderPrim75(const C3dMatrix& view);
    void RenderPrim81(const C3dMatrix& view);
    // The target decal on the ground cells and the launcher on the player.
    void RenderPrim112(const C3dMatrix& view);
    void RenderPrim120(const C3dMatrix& view);

    // The skill-effect shapes of ids 135 and up: their updates (the result
    // counts for 138, 145 and 167 only) and drawings.
    bool RunSkillPrimUpdate();
    void RunSkillPrimDraw(const C3dMatrix& view);
    // Ripple and wave ring walls (ids 137, 139, 144, 146, 149, 158, 161, 173).
    void ProcessPrim137();
    void ProcessPrim139();
    void ProcessPrim144();
    void ProcessPrim146();
    void ProcessPrim149();
    void ProcessPrim158();
    void ProcessPrim161();
    void ProcessPrim173();
    void RenderPrim137(const C3dMatrix& view);
    void RenderPrim144(const C3dMatrix& view);
    void RenderPrim146(const C3dMatrix& view);
    void RenderPrim149(const C3dMatrix& view);
    void RenderPrim158(const C3dMatrix& view);
    void RenderPrim173(const C3dMatrix& view);
    // Camera-facing orbs and markers (ids 136, 138, 140, 145, 156, 157, 160).
    void ProcessPrim136();
    bool ProcessPrim138();
    void ProcessPrim140();
    bool ProcessPrim145();
    void ProcessPrim156();
    void ProcessPrim157();
    void ProcessPrim160();
    void RenderPrim136(const C3dMatrix& view);
    void RenderPrim138(const C3dMatrix& view);
    void RenderPrim145(const C3dMatrix& view);
    void RenderPrim156(const C3dMatrix& view);
    void RenderPrim157(const C3dMatrix& view);
    void RenderPrim160(const C3dMatrix& view);
    // Ground squares, wedges and boards (ids 142, 143, 147, 148, 154, 159, 162).
    void ProcessPrim142();
    void ProcessPrim143();
    void ProcessPrim147();
    void ProcessPrim148();
    void ProcessPrim154();
    void ProcessPrim159();
    void ProcessPrim162();
    void RenderPrim142(const C3dMatrix& view);
    void RenderPrim143(const C3dMatrix& view);
    void RenderPrim148(const C3dMatrix& view);
    void RenderPrim154(const C3dMatrix& view);
    void RenderPrim159(const C3dMatrix& view);
    void RenderPrim162(const C3dMatrix& view);
    // Sprite copies (ids 152, 153, 167, 168).
    bool ProcessPrim152();
    bool ProcessPrim153();
    bool ProcessPrim167();
    bool ProcessPrim168();
    void RenderPrim152(const C3dMatrix& view);
    void RenderPrim153(const C3dMatrix& view);
    void RenderPrim167(const C3dMatrix& view);
    void RenderPrim168(const C3dMatrix& view);
    // Arc tubes with membranes (id 135).
    void ProcessPrim135();
    void RenderPrim135(const C3dMatrix& view);
    // Camera-facing sparks, particles and beams (ids 141, 150, 151, 155, 170).
    void ProcessPrim141();
    void ProcessPrim150();
    void ProcessPrim151();
    void ProcessPrim155();
    void ProcessPrim170();
    void RenderPrim141(const C3dMatrix& view);
    void RenderPrim150(const C3dMatrix& view);
    void RenderPrim151(const C3dMatrix& view);
    void RenderPrim155(const C3dMatrix& view);
    // Arrow rows and flowing bands (ids 163 to 166).
    void ProcessPrim163();
    void ProcessPrim164();
    void ProcessPrim165();
    void ProcessPrim166();
    void RenderPrim163(const C3dMatrix& view);
    void RenderPrim164(const C3dMatrix& view);
    void RenderPrim165(const C3dMatrix& view);
    void RenderPrim166(const C3dMatrix& view);
    // Hands record `index` to the renderer with the shapes' blend pair
    // (source alpha over inverse source alpha) unless `keepBlend`.
    void QueueTriangle(int32_t index, uint32_t renderFlags, bool keepBlend = false);
    // The cell writer DrawPrimCell and DrawProjectedCell share.
    inline void WriteCell(int32_t* count, int32_t cell, int16_t alpha, const ScreenCorner (&corners)[4],
                          int8_t textureIndex, CellRoom* room = nullptr, int32_t cellsLeft = 1);
    // The key-table step of ApplyTimedValues: true when an entry matched.
    bool KeyStep(bool alphaAndCeiling);

    std::vector<CTexture*> m_textures;  // not owned: the texture manager's
    PrimTriangleBlock m_triangles;
};

// The whole degree 0..360 of the direction (x, y) from the +x axis towards +y;
// 180 for the zero vector.
void VectorToAngle(float x, float y, int16_t* out);
// Turns the four points about the x axis by b, then about the y axis by a
// (whole degrees 0..360). In line: every billboard quad is turned.
inline void RotateQuadPoints(C3dVector* p0, C3dVector* p1, C3dVector* p2, C3dVector* p3, int16_t a, int16_t b) {
    // The tables hold whole degrees 0..360; anything else is brought there.
    const auto wrap = [](int16_t d) { return static_cast<int32_t>(((d % 360) + 360) % 360); };
    const float cb = CosTable[wrap(b)], sb = SinTable[wrap(b)];
    const float ca = CosTable[wrap(a)], sa = SinTable[wrap(a)];
    for (C3dVector* p : {p0, p1, p2, p3}) {
        if (!p) continue;
        const float y = p->y * cb + p->z * sb;
        const float z1 = p->z * cb - p->y * sb;
        const float x = p->x * ca - z1 * sa;
        const float z = z1 * ca + p->x * sa;
        *p = {x, y, z};
    }
}
// A zeroed vertex with the point projected through the view. In line: the
// primitives make six for every quad they draw.
inline ScreenVertex* MakeScreenVertex(ScreenVertex* out, const C3dMatrix* view, C3dVector point) {
    if (!out) return out;
    *out = ScreenVertex{};
    out->specular = 0xFF000000u;
    if (g_renderer && view) g_renderer->ProjectVertex(point, *view, out);
    out->diffuse = 0;
    out->u = 0.0f;
    out->v = 0.0f;
    return out;
}
// The packed ARGB of an alpha 0..255 (truncated) and three channels.
uint32_t PackPrimColor(float alpha, int32_t red, int32_t green, int32_t blue);
