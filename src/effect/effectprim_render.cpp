// Drawing a primitive: the test whether the player may see it, the drawing
// routine of its id, and the two quad writers those routines share.
#include <immintrin.h>

#include <algorithm>
#include <cmath>

#include "3dlib/renderer.h"
#include "3dlib/renderer_triangles_inline.h"
#include "3dlib/trig.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "clientdata/clientdata.h"
#include "clientdata/optionbits.h"
#include "effect/cornerlanes.h"
#include "effect/effect.h"
#include "effect/effectprim.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"

namespace {

// A quad takes two triangles and is refused once the count reaches this bound, so an accepted one
// leaves the count below kTriangleCount.
constexpr int32_t kTwoTriangleRoom = CEffectPrim::kTriangleCount - 2;
// The draw-test effect that carries a second actor in its target's y.
constexpr int32_t kTwoActorEffect = 232;
// Blend factors (Direct3D numbering).
constexpr uint32_t kBlendZero = 1, kBlendOne = 2, kBlendSrcAlpha = 5, kBlendInvSrcAlpha = 6;
// The depth of a quad drawn in front of everything.
constexpr float kFrontDepth = 0.000000001f;
// Added to the reciprocal depth, where a larger value is nearer to the viewer.
constexpr float kDepthPull = 0.000045f;

// Only the destination factor varies between presets: 2 adds to what is behind, 6 blends by alpha.
// WriteCell always uses source alpha as the other factor.
struct CellPreset {
    int32_t size;
    uint8_t red, green, blue;
    uint32_t destBlend;
};
// The colour of DrawPrimCell by the primitive's size; sizes not listed are
// white and additive.
constexpr CellPreset kCellPresets[] = {
    {0, 255, 255, 255, 6},  {1, 255, 175, 175, 2},  {2, 195, 195, 255, 6},  {3, 255, 255, 255, 6},
    {4, 100, 100, 255, 2},  {6, 255, 100, 100, 2},  {7, 100, 255, 100, 2},  {8, 255, 255, 170, 2},
    {9, 140, 210, 140, 2},  {10, 255, 89, 182, 2},  {11, 170, 170, 255, 2}, {12, 50, 50, 50, 6},
    {13, 255, 50, 255, 6},  {14, 120, 120, 255, 6}, {15, 10, 255, 10, 2},   {16, 20, 255, 20, 2},
    {17, 0, 0, 255, 2},     {18, 255, 0, 0, 2},     {19, 0, 255, 0, 2},     {20, 255, 255, 0, 2},
    {21, 255, 0, 255, 2},   {22, 0, 255, 255, 2},   {23, 41, 94, 188, 6},   {24, 10, 66, 114, 2},
    {25, 35, 146, 185, 2},  {26, 164, 205, 254, 2}, {27, 84, 169, 205, 2},  {28, 108, 26, 255, 2},
    {29, 177, 255, 58, 2},  {30, 85, 30, 185, 2},   {31, 244, 187, 124, 2}, {40, 70, 70, 255, 2},
    {41, 30, 30, 255, 2},   {100, 250, 250, 255, 6},
};
constexpr int32_t kDimCell = 3;        // its alpha is forced to 80
constexpr int16_t kDimCellAlpha = 80;
constexpr int32_t kShortCell = 100;    // its near edge sits at v 0.9
constexpr float kShortCellNearV = 0.9f;

// The presets by size 0..100, the unlisted sizes filled in: a wall asks for
// its preset once a cell.
struct CellPresetTable {
    CellPreset bySize[101];
};
// Each slot is first made white and additive, then the listed sizes overwrite theirs. It runs at
// compile time, so a listed size above 100 stops the build instead of writing past the array; such
// a size needs a longer array and a wider range in FindCellPreset.
constexpr CellPresetTable MakeCellPresetTable() {
    CellPresetTable table{};
    for (int32_t k = 0; k <= 100; ++k) table.bySize[k] = {k, 255, 255, 255, kBlendOne};
    for (const CellPreset& preset : kCellPresets) table.bySize[preset.size] = preset;
    return table;
}
constexpr CellPresetTable kCellPresetTable = MakeCellPresetTable();

// The range is tested before the cast, because converting a float that does not fit is undefined.
// Fractions are cut, so 3.7 finds preset 3 and -0.5 finds preset 0. NaN, infinities and sizes
// outside the table give size -1, which matches none of the special sizes in WriteCell.
CellPreset FindCellPreset(float size) {
    const int32_t k = std::isfinite(size) && size > -1.0f && size < 101.0f ? static_cast<int32_t>(size) : -1;
    if (k < 0) return {k, 255, 255, 255, kBlendOne};
    return kCellPresetTable.bySize[k];
}

// The owner effect's colour override over the primitive's own channels; an
// effect that let go overrides nothing.
void OverrideColor(const CTevEffect* owner, uint8_t& red, uint8_t& green, uint8_t& blue) {
    // Each channel is overridden on its own, -1 meaning that it is left alone: {-1, 0, -1} removes
    // the green and keeps red and blue.
    if (!owner) return;
    if (owner->m_primColor[0] != -1) red = static_cast<uint8_t>(owner->m_primColor[0]);
    if (owner->m_primColor[1] != -1) green = static_cast<uint8_t>(owner->m_primColor[1]);
    if (owner->m_primColor[2] != -1) blue = static_cast<uint8_t>(owner->m_primColor[2]);
}

// An alpha beyond a byte is held at full (or none) rather than cut to its
// low bits, which would draw a bright record dim.
uint32_t PrimArgb(int32_t alpha, uint8_t red, uint8_t green, uint8_t blue) {
    // Packed as alpha, red, green, blue from the top byte down. An alpha of 300 becomes 255, where
    // its low byte would be 44, and a negative one becomes 0.
    return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | static_cast<uint32_t>(red) << 16 |
           static_cast<uint32_t>(green) << 8 | blue;
}

C3dVector PrimPlus(const C3dVector& a, const C3dVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The actor check of the draw test: shown, or a party member on a map whose
// flags let party members see each other.
bool IsActorShown(const CWorld& world, const CGameActor& actor, uint32_t accountId) {
    // The party test comes first, so on such a map a party member counts as shown even when the
    // visibility flags or the option bit would hide the actor.
    const CClientData* data = InstanceCClientData();
    const bool partyMap = world.m_mapModeFlags[0] == 1 || world.m_mapModeFlags[2] == 1;
    if (partyMap && data && data->IsPartyMember(static_cast<int32_t>(accountId), true)) return true;
    if (!actor.m_isVisible || !actor.m_notHidden) return false;
    return !IsOptionBit2(static_cast<uint32_t>(actor.m_optionWord));
}

// Null when there is no game mode, so callers test the result before looking up an actor.
CWorld* DrawTestWorld() {
    CGameMode* mode = GetEffectGameMode();
    return mode ? mode->m_world : nullptr;
}

}  // namespace

// Answers from the cheapest facts to the dearest and leans towards showing: a missing owner, game
// mode, carrier, world or actor leads to shown. With effects switched off, just the effects marked
// to be drawn regardless remain.
bool CEffectPrim::IsShownToPlayer() const {
    const CTevEffect* effect = m_owner;
    if (!effect) return true;
    const CGameMode* mode = GetEffectGameMode();
    const bool effectsOn = !mode || mode->m_effectsOn == 1;
    if (!effectsOn) return effect->m_forceRender;
    if (effect->m_forceRender) return true;
    const CAbleToMakeEffect* carrier = effect->GetOwner();
    const CClientData* data = InstanceCClientData();
    const uint32_t playerId = data ? data->m_accountId : 0;
    const auto carrierId = carrier ? static_cast<uint32_t>(carrier->m_serverId) : 0;
    // An id of 0 stands for no carrier here. The player's own effects pass without an actor
    // lookup, so they stay visible even while the player's actor is hidden.
    if (carrierId == 0 || carrierId == playerId) return true;
    CWorld* world = DrawTestWorld();
    CGameActor* actor = world ? world->GetActor(carrierId) : nullptr;
    if (!actor) return true;
    if (actor->m_effectsExempt) return true;
    if (!IsActorShown(*world, *actor, carrierId)) return false;
    // Other effects are settled by the carrier alone. This one also needs its second actor to
    // pass, so a hidden actor at either end hides it, unless the second is the player.
    if (effect->GetEffectId() != kTwoActorEffect) return true;
    const float second = effect->m_targetPos.y;
    // The whole-number id wins when it is set. The float is the fallback and cannot hold each id
    // above 16777216 exactly. Its range is tested before the cast, and a value that is negative,
    // too large or not finite becomes 0.
    const uint32_t secondId = effect->m_targetActorId != 0 ? effect->m_targetActorId
                              : std::isfinite(second) && second >= 0.0f && second < 4294967296.0f
                                  ? static_cast<uint32_t>(second)
                                  : 0;
    if (secondId == playerId) return true;
    CGameActor* other = world->GetActor(secondId);
    if (!other) return true;
    return IsActorShown(*world, *other, secondId);
}

// The answer is kept on the owner effect, so its primitives share one test per draw pass. Within a
// pass it does not change, even if an actor is hidden meanwhile. Without an owner, or with pass
// number 0, there is nothing to key it by and it is worked out afresh.
bool CEffectPrim::IsShownInDrawPass() const {
    const uint32_t pass = g_renderer ? g_renderer->GetDrawPass() : 0;
    if (!m_owner || pass == 0) return IsShownToPlayer();
    if (m_owner->m_drawTestPass != pass) {
        m_owner->m_drawTestShown = IsShownToPlayer();
        m_owner->m_drawTestPass = pass;
        ++m_owner->m_drawTestsWorkedOut;
    }
    return m_owner->m_drawTestShown;
}

// Called for its side effect: it leaves the answer for this pass on the owner, so a later Render
// in the same pass just reads it. The returned value is not needed.
void CEffectPrim::PrepareWorkerDraw() {
    if (m_isVisible) IsShownInDrawPass();
}

void CEffectPrim::Render(const C3dMatrix& viewMatrix) {
    if (!m_isVisible) return;
    PrefetchImages();
    if (!IsShownInDrawPass()) return;
    if (m_primId < 0 || m_primId >= kPrimIdCount) return;
    RunDrawRoutine(viewMatrix);
}

namespace {

using ScreenCorner = CEffectPrim::ScreenCorner;

// WriteQuadTriangles depends on this layout: it stores a corner as the first four floats of a
// vertex and the look as the next four.
static_assert(sizeof(ScreenCorner) == 16 && sizeof(ScreenVertex) == 32, "a corner is the first half of a vertex");

// The two triangles of a quad from its projected corners: (0 1 2) and
// (3 2 0), the texture spanning uLeft..uRight and vNear..vFar, written at
// `out` (six vertices, in the renderer's frame stream). The shared corners
// are projected once. Each vertex is its corner and a second half of
// diffuse, specular, u and v built in a register, written with two stores.
inline void WriteQuadTriangles(ScreenVertex* out, const ScreenCorner (&c)[4], uint32_t diffuse, float uLeft,
                               float uRight, float vNear, float vFar) {
    // The low two lanes hold diffuse and specular. Each movelh below keeps them and puts one u, v
    // pair in the upper two, which gives the second half of a vertex.
    const __m128 colours = _mm_castsi128_ps(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int32_t>(diffuse)), _mm_cvtsi32_si128(static_cast<int32_t>(0xFF000000u))));
    const __m128 left = _mm_set1_ps(uLeft), right = _mm_set1_ps(uRight);
    const __m128 nearV = _mm_set1_ps(vNear), farV = _mm_set1_ps(vFar);
    const __m128 leftNear = _mm_movelh_ps(colours, _mm_unpacklo_ps(left, nearV));
    const __m128 rightNear = _mm_movelh_ps(colours, _mm_unpacklo_ps(right, nearV));
    const __m128 rightFar = _mm_movelh_ps(colours, _mm_unpacklo_ps(right, farV));
    const __m128 leftFar = _mm_movelh_ps(colours, _mm_unpacklo_ps(left, farV));
    const __m128 c0 = _mm_loadu_ps(&c[0].x), c1 = _mm_loadu_ps(&c[1].x);
    const __m128 c2 = _mm_loadu_ps(&c[2].x), c3 = _mm_loadu_ps(&c[3].x);
    auto* f = reinterpret_cast<float*>(out);
    // Vertex i starts at f + 8 * i, so the second triangle begins at f + 24. Corners 2 and 0 are
    // stored twice because the triangles are written without an index list.
    _mm_storeu_ps(f, c0);
    _mm_storeu_ps(f + 4, leftNear);
    _mm_storeu_ps(f + 8, c1);
    _mm_storeu_ps(f + 12, rightNear);
    _mm_storeu_ps(f + 16, c2);
    _mm_storeu_ps(f + 20, rightFar);
    _mm_storeu_ps(f + 24, c3);
    _mm_storeu_ps(f + 28, leftFar);
    _mm_storeu_ps(f + 32, c2);
    _mm_storeu_ps(f + 36, rightFar);
    _mm_storeu_ps(f + 40, c0);
    _mm_storeu_ps(f + 44, leftNear);
}

// Four points through the view side by side (corner_lanes).
inline void ProjectFourCorners(const CRenderer& renderer, const C3dMatrix& t, const C3dVector (&p)[4],
                               ScreenCorner (&out)[4]) {
    // One lane per corner: x, y and z each hold that coordinate of all four points, so a single
    // pass projects the whole quad.
    const __m128 x = _mm_setr_ps(p[0].x, p[1].x, p[2].x, p[3].x);
    const __m128 y = _mm_setr_ps(p[0].y, p[1].y, p[2].y, p[3].y);
    const __m128 z = _mm_setr_ps(p[0].z, p[1].z, p[2].z, p[3].z);
    __m128 px, py, pz;
    corner_lanes::TransformPoints(t, x, y, z, px, py, pz);
    __m128 rhw = _mm_div_ps(_mm_set1_ps(1.0f), pz);
    __m128 sx = corner_lanes::OnScreen(px, rhw, renderer.m_xScale, static_cast<float>(renderer.m_halfWidth));
    __m128 sy = corner_lanes::OnScreen(py, rhw, renderer.m_yScale, static_cast<float>(renderer.m_halfHeight));
    __m128 sz = corner_lanes::DepthFromRhw(rhw);
    // From here the names no longer fit: sx holds x, y, z and rhw of corner 0, sy those of corner
    // 1, sz of corner 2 and rhw of corner 3.
    _MM_TRANSPOSE4_PS(sx, sy, sz, rhw);
    _mm_storeu_ps(&out[0].x, sx);
    _mm_storeu_ps(&out[1].x, sy);
    _mm_storeu_ps(&out[2].x, sz);
    _mm_storeu_ps(&out[3].x, rhw);
}

}  // namespace

void CEffectPrim::DrawPrimQuad(int32_t* count, int16_t alpha, C3dVector p0, C3dVector p1, C3dVector p2,
                               C3dVector p3, const C3dMatrix* view, int16_t blendMode, int8_t textureIndex,
                               bool absolute, uint8_t red, uint8_t green, uint8_t blue, float vFar, float vNear,
                               float uLeft, float uRight, uint8_t depthMode) {
    // A quad is drawn whole or not at all; one that finds no room leaves the count as it was.
    if (!count || *count < 0 || *count >= kTwoTriangleRoom) return;
    OverrideColor(m_owner, red, green, blue);
    const uint32_t diffuse = PrimArgb(alpha, red, green, blue);
    // Relative corners are moved to the primitive's position. They were passed by value, so the
    // caller's points stay as they were.
    if (!absolute) {
        p0 = PrimPlus(p0, m_pos);
        p1 = PrimPlus(p1, m_pos);
        p2 = PrimPlus(p2, m_pos);
        p3 = PrimPlus(p3, m_pos);
    }
    // Mode 10 overwrites what is behind and takes no notice of alpha, mode 0 adds the colour
    // scaled by alpha, and other values blend by alpha.
    uint32_t srcBlend = kBlendSrcAlpha, destBlend = kBlendInvSrcAlpha;
    if (blendMode == 10) {
        srcBlend = kBlendOne;
        destBlend = kBlendZero;
    } else if (blendMode == 0) {
        destBlend = kBlendOne;
    }
    CTexture* texture = GetTextureAt(textureIndex);
    CRenderer* const renderer = g_renderer;
    const auto flags = static_cast<uint32_t>(m_primRenderFlags);
    // The two triangles share two corners: each corner is projected once.
    ScreenCorner corners[4];
    if (renderer && view)
        ProjectFourCorners(*renderer, *view, {p0, p1, p2, p3}, corners);
    // Mode 1 draws in front of everything, mode 2 pulls a little towards
    // the viewer; both act on each corner alike.
    if (depthMode == 1) {
        // An equal rhw on all corners also switches off the perspective correction of the texture.
        for (ScreenCorner& c : corners) {
            c.z = kFrontDepth;
            c.rhw = 1.0f;
        }
    } else if (depthMode == 2) {
        // Depth is worked out again from the raised rhw so that the two keep agreeing.
        for (ScreenCorner& c : corners) {
            c.rhw += kDepthPull;
            c.z = GetDepthFromRhw(c.rhw);
        }
    }
    // Without a renderer nothing is drawn: the records are only counted.
    if (!renderer) {
        *count += 2;
        return;
    }
    // Both triangles go to the renderer as they are written: their vertices
    // are written once, where the frame draws them from.
    ScreenVertex* out = renderer->BeginTrianglesInline(flags, texture, srcBlend, destBlend, 2);
    WriteQuadTriangles(out, corners, diffuse, uLeft, uRight, vNear, vFar);
    if (depthMode == 3) {
        // Mode 3 turns the quad into a billboard standing on the projected
        // position: the p0/p3 side to its right, the p1/p2 side to its left.
        ScreenVertex centre;
        MakeScreenVertex(&centre, view, m_pos);
        const int32_t screenHeight = renderer->m_height;
        // Screen y grows downwards, so the negative lift moves the quad up. The division is in
        // whole numbers: a height of 480 gives -30, and 600 gives -37 rather than -37.5, before
        // the screen scale is applied.
        const float lift = static_cast<float>((-30 * screenHeight) / 480) * m_screenScale;
        // The half width is measured on the triangle's first edge before the loop overwrites its x
        // values. Each triangle measures its own edge, 0-1 for the first and 3-2 for the second.
        const auto billboard = [&](ScreenVertex* v, const bool (&rightSide)[3]) {
            const float half = std::fabs(v[0].x - v[1].x) * 0.5f;
            for (int i = 0; i < 3; ++i) {
                v[i].x = rightSide[i] ? centre.x + half : centre.x - half;
                v[i].y += lift;
                v[i].z = kFrontDepth;
                v[i].rhw = 1.0f;
            }
        };
        // The flags follow the vertex order: corners 0, 1, 2 here and 3, 2, 0 below, with 0 and 3
        // on the right.
        billboard(out, {true, false, false});
        billboard(out + 3, {true, false, true});
    }
    // The batch is closed last, since mode 3 still rewrites the vertices in place.
    renderer->EndTrianglesInline();
    *count += 2;
}

// Expects corners already projected and a count its callers have checked. Without a room each cell
// is a batch of its own; with one, the cells of a strip go into a shared block that is opened by
// the first and closed by the last.
inline void CEffectPrim::WriteCell(int32_t* count, int32_t cell, int16_t alpha, const ScreenCorner (&corners)[4],
                                   int8_t textureIndex, CellRoom* room, int32_t cellsLeft) {
    const CellPreset preset = FindCellPreset(m_size);
    // Replaces whatever alpha the caller passed.
    if (preset.size == kDimCell) alpha = kDimCellAlpha;
    const float nearV = preset.size == kShortCell ? kShortCellNearV : 1.0f;
    uint8_t red = preset.red, green = preset.green, blue = preset.blue;
    OverrideColor(m_owner, red, green, blue);
    const uint32_t diffuse = PrimArgb(alpha, red, green, blue);
    // Cells below 100 take one of 21 columns: cell 0 spans u 0 to 0.048 and cell 20 ends at 1,
    // with later ones running beyond it. Cells 100, 101 and anything higher take three
    // neighbouring strips, each a tenth wide, starting at 0.35, 0.45 and 0.55.
    float uStart = 0.55f, uEnd = 0.65f;
    if (cell < 100) {
        uStart = static_cast<float>(cell) / 21.0f;
        uEnd = static_cast<float>(cell + 1) / 21.0f;
    } else if (cell == 100) {
        uStart = 0.35f;
        uEnd = 0.45f;
    } else if (cell == 101) {
        uStart = 0.45f;
        uEnd = 0.55f;
    }
    CTexture* texture = GetTextureAt(textureIndex);
    CRenderer* const renderer = g_renderer;
    const auto flags = static_cast<uint32_t>(m_primRenderFlags);
    if (!renderer) {
        *count += 2;
        return;
    }
    // Once the renderer has granted nothing, the room stays refused and the remaining cells are
    // written singly below.
    if (room && !room->refused) {
        if (room->cells == 0) {
            // Room for the cells still to come that the records have room
            // for: every cell it holds is written. The strip's cells share
            // this cell's look.
            const int32_t drawable = (kTwoTriangleRoom - *count + 1) / 2;
            // The block must not be larger than the cells that will arrive, as it is closed only
            // when full. With a bound of 98 and a count of 95, two more cells pass the callers'
            // check, at 95 and 97, and (98 - 95 + 1) / 2 gives 2.
            const auto wanted = static_cast<uint32_t>(std::min(cellsLeft, drawable));
            room->first = room->next =
                renderer->BeginTrianglePairs(flags, texture, kBlendSrcAlpha, preset.destBlend, wanted, &room->cells);
            // `cells` counts down as they are written, so the granted number is kept apart for
            // closing the block.
            room->taken = room->cells;
            room->refused = room->cells == 0;
        }
        if (room->cells > 0) {
            WriteQuadTriangles(room->next, corners, diffuse, uStart, uEnd, nearV, 0.0f);
            room->next += 6;
            // If fewer cells were granted than wanted, the next one finds 0 left and opens another
            // block.
            if (--room->cells == 0) renderer->EndTrianglePairs(room->first, room->taken);
            *count += 2;
            return;
        }
    }
    ScreenVertex* out = renderer->BeginTrianglesInline(flags, texture, kBlendSrcAlpha, preset.destBlend, 2);
    WriteQuadTriangles(out, corners, diffuse, uStart, uEnd, nearV, 0.0f);
    renderer->EndTrianglesInline();
    *count += 2;
}

void CEffectPrim::DrawPrimCell(int32_t* count, int32_t cell, int16_t alpha, int16_t, C3dVector p0, C3dVector p1,
                               C3dVector p2, C3dVector p3, const C3dMatrix* view, int8_t textureIndex) {
    // The points are projected as given: unlike DrawPrimQuad, nothing adds the primitive's
    // position. The unnamed parameter has no effect.
    if (!count || *count < 0 || *count >= kTwoTriangleRoom) return;
    const ScreenCorner corners[4] = {ProjectCorner(view, p0), ProjectCorner(view, p1), ProjectCorner(view, p2),
                                     ProjectCorner(view, p3)};
    WriteCell(count, cell, alpha, corners, textureIndex);
}

void CEffectPrim::DrawProjectedCell(int32_t* count, int32_t cell, int16_t alpha, const ScreenCorner (&corners)[4],
                                    int8_t textureIndex) {
    if (!count || *count < 0 || *count >= kTwoTriangleRoom) return;
    WriteCell(count, cell, alpha, corners, textureIndex);
}

void CEffectPrim::DrawProjectedCell(CellRoom& room, int32_t cellsLeft, int32_t* count, int32_t cell, int16_t alpha,
                                    const ScreenCorner (&corners)[4], int8_t textureIndex) {
    // `cellsLeft` includes this cell and must not exceed the calls still to come, or the block
    // stays open. Those calls must also share texture and size, since the block's texture and
    // blend are fixed when it is opened.
    if (!count || *count < 0 || *count >= kTwoTriangleRoom) return;
    WriteCell(count, cell, alpha, corners, textureIndex, &room, cellsLeft);
}

void CEffectPrim::RunDrawRoutine(const C3dMatrix& view) {
    switch (m_primId) {
    case 0:
    case 1:
        RenderPrim0();
        break;
    case 2:
        RenderPrim2();
        break;
    case 3:
    case 19:
        RenderPrim3();
        break;
    case 4:
        RenderPrim4();
        break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 21:
    case 40:
    case 46:
    case 51:
    case 84:
    case 85:
    case 124:
        RenderPrim5(view);
        break;
    case 9:
    case 117:
        RenderPrim9(view);
        break;
    case 10:
    case 11:
        RenderPrim10(view);
        break;
    case 12:
        RenderPrim12(view);
        break;
    case 13:
        RenderPrim13(view);
        break;
    case 14:
        RenderPrim14(view);
        break;
    case 15:
        RenderPrim15(view);
        break;
    case 16:
        RenderPrim16(view);
        break;
    case 20:
        RenderPrim20(view);
        break;
    case 22:
        RenderPrim22(view);
        break;
    case 26:
    case 28:
    case 39:
    case 67:
    case 88:
    case 161:
        RenderPrim26(view);
        break;
    case 23:
    case 24:
    case 25:
    case 30:
    case 31:
    case 41:
    case 50:
    case 57:
    case 60:
    case 63:
    case 65:
    case 107:
    case 108:
    case 113:
    case 118:
    case 139:
        RenderPrim23(view);
        break;
    case 36:
    case 110:
    case 169:
        RenderPrim36(view);
        break;
    case 82:
    case 95:
    case 128:
    case 140:
        RenderPrim82(view);
        break;
    default:
        // Each of these reports whether it took the id, and the next is asked only if it did not,
        // so an id claimed by two of them goes to the earlier one.
        if (RunImageQuadDrawRoutine(view)) break;
        if (RunBandShapeDraw(view)) break;
        // Ids without a drawing draw nothing, like 17, 18, 83.
        RunSkillPrimDraw(view);
        break;
    }
}

namespace {

// `quads` is how often the same square is drawn over itself; with additive blending, two passes
// add twice the light.
struct LevelSquareStyle {
    float style;
    int32_t quads;
    uint8_t red, green, blue;
    int16_t blend;
    uint8_t depthMode;
};
constexpr LevelSquareStyle kLevelSquareStyles[] = {
    {0, 1, 255, 255, 255, 1, 0},   {110, 1, 255, 255, 255, 1, 0}, {100, 2, 255, 255, 255, 0, 0},
    {101, 2, 255, 0, 0, 0, 0},     {102, 1, 255, 255, 0, 0, 0},   {111, 1, 55, 55, 255, 0, 0},
    {112, 1, 105, 225, 105, 0, 0}, {113, 1, 5, 5, 255, 0, 1},     {114, 1, 155, 5, 5, 0, 1},
    {15, 1, 35, 255, 35, 0, 0},    {17, 1, 105, 105, 255, 0, 0},  {18, 1, 35, 35, 255, 0, 0},
};

// Exact comparison works because the listed styles are whole numbers, which a float holds exactly.
// A style not in the table gets one white additive square.
LevelSquareStyle FindLevelSquareStyle(float style) {
    for (const LevelSquareStyle& row : kLevelSquareStyles)
        if (row.style == style) return row;
    return {style, 1, 255, 255, 255, 0, 0};
}

// Whole degrees brought into 0..359 once, as the square's corners need.
int32_t WrapOnce(int32_t degrees) {
    // One turn is enough for -360 to 719. Dir adds up to 270 to a direction already in 0..359, so
    // its largest input is 629, which becomes 269.
    if (degrees < 0) return degrees + 360;
    if (degrees >= 360) return degrees - 360;
    return degrees;
}

C3dVector Dir(int32_t degrees, float length, float height) {
    const int32_t d = WrapOnce(degrees);
    return {CosDeg(d) * length, height, SinDeg(d) * length};
}

}  // namespace

// Draws a flat square for each active record, its corners at one height and relative to the
// primitive's position. The style is held in m_size and picks the look for all of them.
void CEffectPrim::RenderPrim26(const C3dMatrix& view) {
    int32_t count = 0;
    const float style = m_size;
    const LevelSquareStyle look = FindLevelSquareStyle(style);
    for (int32_t k = 0; k < kImageCount; ++k) {
        PrimImage& image = m_images[k];
        if (image.active != 1) continue;
        // Styles outside this list ignore the record's own turn and fan the squares out by index,
        // 23 degrees apart: the third stands at 46.
        const bool ownTurn = style == 0.0f || style == 10.0f || style == 100.0f || style >= 110.0f ||
                             (style == 4.0f && image.values[4] == 4.0f);
        const int32_t r = WrapOnce(ownTurn ? image.value : 23 * k);
        const float s = image.reach;
        // The size breathes between 0.8 and 1.0 of the reach: a tilt of 0 gives 0.9, 90 gives 1.0
        // and 270 gives 0.8.
        const float f = (SinDeg(WrapOnce(image.tilt)) + 1.0f) * s * 0.1f + s * 0.8f;
        const float y = image.values[0];
        const C3dVector a = Dir(r, f, y), b = Dir(r + 90, f, y), c = Dir(r + 180, f, y), d = Dir(r + 270, f, y);
        // The corners are also left in the record, but not in drawing order: points 0 to 3 hold b,
        // c, a and d. They are offsets without the primitive's position.
        image.points[2] = a;
        image.points[0] = b;
        image.points[1] = c;
        image.points[3] = d;
        for (int32_t q = 0; q < look.quads; ++q)
            DrawPrimQuad(&count, image.alpha, a, b, c, d, &view, look.blend, 0, false, look.red, look.green,
                         look.blue, 0.0f, 1.0f, 0.0f, 1.0f, look.depthMode);
    }
}
