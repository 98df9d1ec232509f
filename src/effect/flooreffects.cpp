/*
 * Builds, moves and draws four ground patterns out of pooled particles that each effect keeps in
 * its own lists. Init releases the old particles before it allocates new ones, Update writes their
 * matrices, angles or texture scroll, and Render hands the lists to the drawing helpers. A failed
 * allocation is skipped, so each particle carries its own index and group instead of relying on
 * its place in the list. Heights are negative: a smaller y is higher above the ground. The info
 * block or the public settings can retune a running effect through OnInfoChanged without building
 * it again.
 */
#include "effect/flooreffects.h"

#include <algorithm>

#include "3dlib/floatconv.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "base/random.h"
#include "effect/effectmemorymgr.h"
#include "effect/multitexparticle.h"
#include "effect/particle.h"
#include "effect/particlequadbatch.h"
#include "gamemode/gamemode.h"

namespace {

constexpr float kFloorPi = 3.141592f;
constexpr float kFloorHalfPi = 1.570796f;
constexpr int32_t kFloorRenderFlags = 5;
// Keys into the effect's info block; the size is read as a float, the angle and the alpha as
// integers.
constexpr int32_t kFloorInfoSize = 42;
constexpr int32_t kFloorInfoAngle = 17;
constexpr int32_t kFloorInfoAlpha = 19;

// Runs parallel to kCircleSteps: quad k takes texture k and step k, so both arrays must keep the
// same length. Update also clamps the index to 0..5 for these six.
constexpr const char* kCircleTextures[] = {"effect\\hero_011.tga", "effect\\hero_001.tga", "effect\\hero_021.tga",
                                           "effect\\hero_002.tga", "effect\\hero_031.tga", "effect\\hero_003.tga"};
// Degrees per update of the circle's quads, by quad.
constexpr int32_t kCircleSteps[] = {1, 1, 2, 2, -1, -1};
constexpr int32_t kRibbonRings = 4;
constexpr int32_t kRibbonAlphaCycle = 300;

// An angle in whole degrees after one step, brought once into 0..359.
float TurnFloorDegrees(float angle, float step) {
    // The fraction is cut off at every step, so a step below one degree would never add up: 10 +
    // 0.5 stays 10. One correction is enough while the step is at most a full turn: 359 + 1
    // becomes 0, and 0 - 1 becomes 359.
    int32_t turned = TruncToInt32(angle + step);
    if (turned >= 360) turned -= 360;
    if (turned < 0) turned += 360;
    return static_cast<float>(turned);
}

// Scale, a turn about z by the angle, then a quarter turn about x: the quad
// lies flat on the ground.
void LayFloorFlat(CParticle& p) {
    // The order matters: the turn about z spins the quad within its own plane, and only then is it
    // laid down. With the two turns swapped the quad would no longer spin flat on the ground.
    p.m_matrix.MakeScale(p.m_size, p.m_size, 1.0f);
    p.m_matrix.AppendZRotation(DegreesToRadians(p.m_angle));
    p.m_matrix.AppendXRotation(kFloorHalfPi);
}

// The info block's circle values, for the magic and the common floor.
void ApplyFloorInfo(CParticle& p, const CEffect& effect) {
    p.m_renderFlags = kFloorRenderFlags;
    p.m_pos = effect.m_pos;
    p.m_size = effect.GetInfoFloat(kFloorInfoSize);
    // Replaces the angle the quad has reached so far, so all quads of the list go on from the same
    // one.
    p.m_angle = static_cast<float>(effect.GetInfoInt(kFloorInfoAngle));
    p.m_alpha = effect.GetInfoInt(kFloorInfoAlpha);
    p.m_srcBlend = 5;
    p.m_destBlend = 7;
    MakeUnitQuad(p.m_corners);
    p.m_age = 0;
}

}  // namespace

// ---- magic floor ----

void CMagicFloorEffect::Init() {
    // Without this a second Init would add a second set on top of the first.
    ReleaseParticles();
    BuildCircle();
    BuildRibbons(0);
    BuildRibbons(1);
}

void CMagicFloorEffect::BuildCircle() {
    for (int32_t k = 0; k < static_cast<int32_t>(std::size(kCircleTextures)); ++k) {
        // May fail; the later quads still get their own texture and step because both follow k,
        // not the list position.
        CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kFloorRenderFlags);
        if (!p) continue;
        p->m_effectId = m_effectId;
        p->m_kind = 1;
        p->SetTexture(kCircleTextures[k]);
        p->m_index = k;
        p->m_group = 0;
        p->m_alpha = 255;
        p->m_angle = 0.0f;
        p->m_size = 30.0f;
        MakeUnitQuad(p->m_corners);
        m_circleParticles.push_back(p);
    }
}

// Adds four rings of 21 segments. Layout 0 gives the narrow, high rings and layout 1 the wide, low
// ones.
void CMagicFloorEffect::BuildRibbons(int32_t layout) {
    for (int32_t r = 0; r < kRibbonRings; ++r) {
        // Drawn once per ring: its segments must share the start angle, since only their index
        // sets them apart around the ring.
        const int32_t start = ClientRand() % 360;
        for (int32_t j = 0; j < kRingSegments; ++j) {
            CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kFloorRenderFlags);
            if (!p) continue;
            p->m_effectId = m_effectId;
            p->m_kind = 1;
            p->SetTexture("effect\\cloud11.tga");
            p->m_index = j;
            p->m_group = r;
            p->m_alpha = 200;
            p->m_angle = static_cast<float>(start);
            // Grows by 3 per update up to 180, so a ring needs 50 updates to open fully.
            p->m_work[2].i = 30;                      // spread
            // From 80 to 100 degrees, drawn for each segment: below 90 the upper edge leans
            // outward, above 90 inward.
            p->m_work[1].i = 80 + ClientRand() % 21;  // tilt
            p->m_work[3].f = 1.0f;                    // band width
            p->SetColor(255, 100, 100);
            const float ring = static_cast<float>(5 * r);
            // The rings stand at heights 48, 43, 38 and 33 in layout 0 and at 28, 23, 18 and 13 in
            // layout 1.
            p->m_speed = (layout == 0 ? 48.0f : 28.0f) - ring;  // height
            p->m_size = layout == 0 ? 11.0f : 22.0f;            // radius
            MakeUnitQuad(p->m_corners);
            m_ribbonParticles.push_back(p);
        }
    }
}

void CMagicFloorEffect::Update() {
    for (CParticle* p : m_circleParticles) {
        p->m_pos = m_pos;
        // Clamped before the cast, because a negative index would turn into a huge unsigned one.
        const size_t k = static_cast<size_t>(std::clamp(p->m_index, 0, 5));
        p->m_angle = TurnFloorDegrees(p->m_angle, static_cast<float>(kCircleSteps[k]));
        LayFloorFlat(*p);
        ++p->m_age;
    }
    for (CParticle* p : m_ribbonParticles) {
        p->m_pos = m_pos;
        MoveRibbonSegment(*p);
        ++p->m_age;
    }
}

// Advances one ribbon segment by one update: angle, spread and alpha first, then the two edge
// points computed from them.
void CMagicFloorEffect::MoveRibbonSegment(CParticle& p) {
    const int32_t a = TruncToInt32(p.m_angle + 5.0f) % 360;
    p.m_angle = static_cast<float>(a);
    const int32_t spread = std::min(p.m_work[2].i + 3, 180);
    p.m_work[2].i = spread;

    // Alpha over one cycle of 300 updates: set to 50 at d = 0 and raised by one in each of the
    // first 12 updates, it reaches 62 at d = 11. It holds until d = 100, then falls by one per
    // update to 0 at d = 162 and stays there until the cycle restarts. The 200 from BuildRibbons
    // is overwritten at d = 0.
    const int32_t d = p.m_age % kRibbonAlphaCycle;
    if (d == 0) p.m_alpha = 50;
    if (d > 100) p.m_alpha = std::max(0, p.m_alpha - 1);
    if (d < 12) ++p.m_alpha;

    // The division is whole, so the ring opens in jumps: a spread of 33 gives 1, 42 gives 2 and
    // the full 180 gives 9.
    const int32_t t = RibbonSegment::SegmentAngle(spread / 20, p.m_index, static_cast<float>(a));
    const float radius = p.m_size, height = p.m_speed, width = p.m_work[3].f;
    const int32_t tilt = p.m_work[1].i;
    const float cosT = CosDeg(t), sinT = SinDeg(t);
    // The outer edge lies one band width from the inner one in the direction of the tilt: the
    // cosine moves it along the radius, the sine raises it. At 90 degrees the band stands upright.
    const float reach = radius + width * CosDeg(tilt);
    const C3dVector inner{radius * cosT, -height, radius * sinT};
    const C3dVector outer{reach * cosT, -height - width * SinDeg(tilt), reach * sinT};
    // One m_lastEdge serves all ribbons, so the list order counts: the segments must come ring by
    // ring with rising index, as BuildRibbons adds them.
    m_lastEdge.Link(p, outer, inner);
}

void CMagicFloorEffect::Render() {
    DrawQuads(m_circleParticles, kWholeBillboardDesc);
    // One texture spans each ring.
    RibbonSegment::DrawAll(m_ribbonParticles);
}

void CMagicFloorEffect::ReleaseParticles() {
    FreeParticleList(m_circleParticles);
    FreeParticleList(m_ribbonParticles);
}

void CMagicFloorEffect::OnInfoChanged() {
    // The ribbons keep their own values. The circle's quads all start from the one info angle and
    // part again through their different steps.
    for (CParticle* p : m_circleParticles) ApplyFloorInfo(*p, *this);
}

// ---- common floor ----

void CCommonFloorEffect::Init() {
    ReleaseParticles();
    for (int32_t k = 0; k < 2; ++k) {
        CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kFloorRenderFlags);
        if (!p) continue;
        p->m_effectId = m_effectId;
        p->m_kind = 1;
        p->SetTexture("effect\\ra_unlimit.tga");
        p->m_index = k;
        p->m_group = 0;
        p->m_alpha = 90;
        // The two discs start half a turn apart and keep that distance, as both turn by the same 6
        // degrees per update, a full turn in 60 updates.
        p->m_angle = static_cast<float>(180 * k);
        p->m_speed = 6.0f;  // degrees per update
        p->m_size = 5.0f;
        MakeUnitQuad(p->m_corners);
        m_particles.push_back(p);
    }
}

void CCommonFloorEffect::Update() {
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        p->m_angle = TurnFloorDegrees(p->m_angle, p->m_speed);
        LayFloorFlat(*p);
        ++p->m_age;
    }
}

void CCommonFloorEffect::Render() {
    DrawQuads(m_particles, kWholeBillboardDesc);
}

void CCommonFloorEffect::ReleaseParticles() { FreeParticleList(m_particles); }

void CCommonFloorEffect::OnInfoChanged() {
    for (CParticle* p : m_particles) ApplyFloorInfo(*p, *this);
}

void CCommonFloorEffect::SetColor(int32_t red, int32_t green, int32_t blue) {
    // Reaches only the particles that exist now; the colour is not stored, so it has to be set
    // after Init.
    PaintParticleList(m_particles, red, green, blue);
}

void CCommonFloorEffect::SetTextureName(std::string name) {
    TextureParticleList(m_particles, name);
}

// ---- evil's paw ----

void CEvilsPawEffect::SetupParticle(CParticle& p) const {
    // Shared by Init and OnInfoChanged, so a changed m_pawSize takes effect without a new
    // particle. The blend modes are set in Init alone.
    p.SetColor(255, 255, 255);
    p.m_alpha = 255;
    p.m_size = static_cast<float>(m_pawSize);
}

void CEvilsPawEffect::Init() {
    ReleaseParticles();
    if (CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kFloorRenderFlags)) {
        p->m_effectId = m_effectId;
        p->m_kind = 1;
        SetupParticle(*p);
        p->m_srcBlend = 5;
        p->m_destBlend = 6;
        MakeUnitQuad(p->m_corners);
        m_particles.push_back(p);
    }
    // Cleared first, or a repeated Init would lengthen the animation by another 20 names.
    m_textureNames.clear();
    // Gives "effect\\1-1.tga" to "effect\\1-10.tga", then "effect\\2-1.tga" to "effect\\2-10.tga",
    // played in this order.
    for (int32_t set = 1; set <= 2; ++set) {
        for (int32_t frame = 1; frame <= 10; ++frame) {
            m_textureNames.push_back("effect\\" + std::to_string(set) + "-" + std::to_string(frame) + ".tga");
        }
    }
}

void CEvilsPawEffect::Update() {
    const CView* view = GetEffectView();
    const size_t index = static_cast<size_t>(m_textureIndex);
    for (CParticle* p : m_particles) {
        // The bound check covers an empty name list; the particle then keeps the texture it has.
        if (index < m_textureNames.size()) p->SetTexture(m_textureNames[index].c_str());
        p->m_matrix.MakeScale(p->m_size, p->m_size, 1.0f);
        p->m_matrix.AppendZRotation(kFloorPi);
        // Tilted anew in every update, so the paw follows the camera's latitude; without a view it
        // gets no tilt.
        p->m_matrix.AppendXRotation(DegreesToRadians(view ? view->m_latitude : 0.0f));
        p->m_pos = m_pos + m_pawOffset;
        ++p->m_age;
    }
    // The test is for below zero, so a delay of 5 shows each picture for 6 updates, and the 20
    // pictures repeat after 120.
    if (--m_frameCountdown < 0) {
        ++m_textureIndex;
        if (m_textureIndex >= static_cast<int32_t>(m_textureNames.size())) m_textureIndex = 0;
        m_frameCountdown = m_frameDelay;
    }
}

void CEvilsPawEffect::Render() {
    DrawQuads(m_particles, kWholeBillboardDesc);
}

void CEvilsPawEffect::ReleaseParticles() { FreeParticleList(m_particles); }

void CEvilsPawEffect::OnInfoChanged() {
    // The offset needs no step here, because Update reads m_pawOffset every time.
    m_textureIndex = 0;
    m_frameCountdown = m_frameDelay;
    for (CParticle* p : m_particles) SetupParticle(*p);
}

// ---- evil land ----

int32_t CEvilLandEffect::Side() const { return std::clamp(m_param, 0, kMaxSide); }

void CEvilLandEffect::Init() {
    ReleaseParticles();
    const int32_t n = Side();
    // Also keeps the divisions by n below from dividing by zero.
    if (n == 0) return;
    CTexture* textures[2] = {};
    float du[2] = {}, dv[2] = {};
    const char* names[2] = {"effect\\EVILLAND\\demonground.tga", "effect\\EVILLAND\\demonground_alpha_translucent.tga"};
    for (int t = 0; t < 2; ++t) {
        textures[t] = g_texMgr ? g_texMgr->GetTexture(names[t], false, false) : nullptr;
        // The used part of the texture is cut into n x n cells.
        float usedU = 1.0f, usedV = 1.0f;
        // Textures may be padded, so only the used share is spread over the cells: 96 used of 128
        // pixels give 0.75, and with n = 6 each cell spans 0.125. A missing texture counts as
        // fully used.
        if (textures[t] && textures[t]->m_width > 0 && textures[t]->m_height > 0) {
            usedU = static_cast<float>(textures[t]->m_usedWidth) / static_cast<float>(textures[t]->m_width);
            usedV = static_cast<float>(textures[t]->m_usedHeight) / static_cast<float>(textures[t]->m_height);
        }
        du[t] = usedU / static_cast<float>(n);
        dv[t] = usedV / static_cast<float>(n);
    }
    // The count grows with the square of the side: at kMaxSide this is 254 x 254 = 64516
    // particles.
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            CMultiTexParticle* p = AllocMultiTexParticle(m_pos.x, m_pos.y, m_pos.z, -1);
            if (!p) continue;
            p->m_effectId = m_effectId;
            p->m_kind = 1;
            // Column and row of the cell; Render places the cell by them, so a skipped one leaves
            // a hole but shifts no other.
            p->m_index = j;
            p->m_group = i;
            p->m_texture1 = textures[0];
            p->m_texture2 = textures[1];
            // Points at the particle's own coordinate arrays, so the writes through uv below land
            // in m_uv1 and m_uv2.
            float(*uv[2])[2] = {p->m_uv1, p->m_uv2};
            for (int t = 0; t < 2; ++t) {
                const float u0 = static_cast<float>(j) * du[t], u1 = static_cast<float>(j + 1) * du[t];
                const float v0 = static_cast<float>(i) * dv[t], v1 = static_cast<float>(i + 1) * dv[t];
                const float corners[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
                for (int c = 0; c < 4; ++c) {
                    uv[t][c][0] = corners[c][0];
                    uv[t][c][1] = corners[c][1];
                }
            }
            p->AllocVertices(4);
            m_particles.push_back(p);
        }
    }
}

void CEvilLandEffect::Update() {
    // The ground texture drifts slowly.
    for (CMultiTexParticle* p : m_particles) p->m_uvScroll[1] += 0.001f;
}

void CEvilLandEffect::Render() {
    const CGameMode* mode = GetEffectGameMode();
    if (!mode) return;
    int32_t cx = 0, cy = 0;
    mode->WorldToCell(m_pos.x, m_pos.z, cx, cy);
    // Whole division centres the patch: a side of 5 covers cells -2 to +2 around the effect, a
    // side of 6 covers -3 to +2.
    const int32_t half = Side() / 2;
    // The patch follows the effect and hugs the ground's heights.
    for (CMultiTexParticle* p : m_particles) p->RenderGroundCell(cx + p->m_index - half, cy + p->m_group - half);
}

void CEvilLandEffect::ReleaseParticles() {
    for (CMultiTexParticle* p : m_particles) FreeParticle(p);
    m_particles.clear();
}
