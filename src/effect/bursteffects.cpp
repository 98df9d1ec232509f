/*
 * Three bursts make their particles in Init, advance them in Update and turn the stored numbers
 * into quad corners in Render. The slots of m_work have no fixed meaning: the code that makes a
 * particle decides it and the loops over the same list read it back, so these places change
 * together. Alpha is stepped by one helper that climbs to a ceiling and switches to a falling step
 * on a single frame. The flash works in pixels about a point projected once, while the others
 * build their corners in space.
 */
#include "effect/bursteffects.h"

#include <algorithm>
#include <cmath>

#include "3dlib/floatconv.h"
#include "3dlib/renderer.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "actor/gameactor.h"
#include "effect/effectmemorymgr.h"
#include "effect/ez2streffect.h"
#include "effect/particle.h"
#include "effect/particlequadbatch.h"
#include "effect/peripheralfx.h"
#include "effect/quadeffect.h"
#include "effect/ribboneffects.h"
#include "effect/strplayback.h"

namespace {

using peripheralfx::Rnd;

// Screen quads lie at the very front.
constexpr float kScreenDepth = 0.000001f;
constexpr float kScreenRhw = 0.999999f;
// A quarter turn in radians: the ring is built in x and y with z at 0, and this turn about x lays
// it flat.
constexpr float kLayFlatTurn = 1.570796f;

// The fade shared by the bursts: from the fade frame on the step takes what
// is left down to 0 at the end of the life (an integer quotient); the alpha
// is kept within 0 and the ceiling.
int32_t FadeStep(int32_t alpha, float& step, int32_t frame, int32_t fadeFrame, int32_t life, int32_t ceiling) {
    // The new step goes back into the caller's variable, so it is worked out on this one frame and
    // then kept. With alpha 170, life 40 and fade frame 30 it becomes -(170 / 10) = -17; a
    // remainder is dropped, so 200 over 13 frames gives -15. The second test keeps the divisor
    // from being 0.
    if (frame == fadeFrame && life != frame) step = static_cast<float>(-(alpha / (life - frame)));
    return std::clamp(TruncToInt32(static_cast<float>(alpha) + step), 0, ceiling);
}

void PlaceBurstVertex(TLVertex& v, float x, float y, float u, float tv, uint32_t colour) {
    v.x = x;
    v.y = y;
    v.z = kScreenDepth;
    v.rhw = kScreenRhw;
    v.diffuse = colour;
    v.u = u;
    v.v = tv;
}

void QueueScreenQuad(CParticle& p) {
    if (!g_renderer || !IsDrawableQuad(p.m_prim.quad, 4)) return;
    p.m_prim.texture = p.m_texture;
    p.m_prim.srcBlend = static_cast<uint32_t>(p.m_srcBlend);
    p.m_prim.destBlend = static_cast<uint32_t>(p.m_destBlend);
    g_renderer->AddPrimitive(&p.m_prim, static_cast<uint32_t>(p.m_renderFlags));
}

C3dVector Polar(float radius, int32_t degrees) { return {radius * CosDeg(degrees), radius * SinDeg(degrees), 0.0f}; }

}  // namespace

// ---- the flash ----

void CBash::Init() {
    // The point is projected here only, so the flash keeps its place on the screen when the camera
    // moves afterwards.
    const CView* view = GetEffectView();
    if (g_renderer && view) {
        TLVertex projected;
        g_renderer->ProjectVertex(m_pos, view->m_viewMatrix, &projected);
        m_screenX = projected.x;
        m_screenY = projected.y - kLift;
    }
    for (int32_t i = 0; i < 10; ++i) {
        CParticle* p = quadfx::TakeQuad(*this, 1, 1, i, 0);
        if (!p) continue;
        p->m_angle = static_cast<float>(36 * i);
        p->m_size = 100.0f;
        p->m_work[3].f = 28.333334f;
        p->m_work[4].f = static_cast<float>(m_life - 10);
        p->m_work[5].f = 170.0f;
        p->m_alpha = 0;
        p->SetTexture("effect\\alpha_down.tga");
        m_ringParticles.push_back(p);
    }
    AddSpikes();
}

// Slot 3 holds the direction in degrees, 4 the turn per frame, 5 the change of that turn, 6 half
// the opening angle, 7 the length in pixels, 8 its growth per frame, and 9 to 11 the alpha
// ceiling, step and fade frame.
void CBash::AddSpikes() {
    const int32_t count = IsMinEffectMode() ? 10 : 20;
    for (int32_t n = 0; n < count; ++n) {
        CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, 1);
        if (!p) continue;
        p->m_work[3].f = static_cast<float>(Rnd(360));
        const float swirl = static_cast<float>(Rnd(60) + 10) / 10.0f;
        p->m_work[4].f = swirl;
        // Slows the turn by two thirds over the life without reversing it: a swirl of 3 changes by
        // 3 / 40 / -1.5 = -0.05 a frame, which leaves 1 after 40 frames.
        p->m_work[5].f = swirl / static_cast<float>(m_life) / -1.5f;
        p->m_work[6].f = static_cast<float>(Rnd(25) + 5) / 10.0f;
        p->m_work[7].f = static_cast<float>(Rnd(40) + 20);
        p->m_work[8].f = static_cast<float>(Rnd(30) + 20) / 10.0f;
        p->m_work[9].f = 200.0f;
        p->m_work[10].f = 20.0f;
        p->m_work[11].f = static_cast<float>(m_life - m_life / 3);
        p->m_alpha = 0;
        p->SetTexture("EFFECT\\alpha_center.tga");
        m_spikeParticles.push_back(p);
    }
}

void CBash::Update() {
    const int32_t f = m_frameCount;
    for (CParticle* p : m_ringParticles) {
        p->m_alpha = FadeStep(p->m_alpha, p->m_work[3].f, f, TruncToInt32(p->m_work[4].f), m_life,
                              TruncToInt32(p->m_work[5].f));
        ++p->m_age;
    }
    for (CParticle* p : m_spikeParticles) {
        p->m_work[4].f += p->m_work[5].f;
        p->m_work[3].f += p->m_work[4].f;
        p->m_work[7].f += p->m_work[8].f;
        p->m_alpha = FadeStep(p->m_alpha, p->m_work[10].f, f, TruncToInt32(p->m_work[11].f), m_life,
                              TruncToInt32(p->m_work[9].f));
        ++p->m_age;
    }
}

void CBash::Render() {
    // A point projected from behind the eye has no place on the screen.
    if (!std::isfinite(m_screenX) || !std::isfinite(m_screenY)) return;
    const float cx = m_screenX, cy = m_screenY;
    for (CParticle* p : m_ringParticles) {
        const int32_t a = TruncToInt32(p->m_angle);
        const float r = p->m_size;
        const float u0 = static_cast<float>(p->m_index % 4) * 0.25f;
        const uint32_t colour = p->PackedColor();
        TLVertex* q = p->m_prim.quad;
        PlaceBurstVertex(q[0], cx + r * CosDeg(a), cy - r * SinDeg(a), u0, 0.0f, colour);
        PlaceBurstVertex(q[1], cx + r * CosDeg(a + 36), cy - r * SinDeg(a + 36), u0 + 0.25f, 0.0f, colour);
        // Both inner corners sit on the centre, which folds the quad into a triangle.
        PlaceBurstVertex(q[2], cx, cy, u0, 1.0f, colour);
        PlaceBurstVertex(q[3], cx, cy, u0, 1.0f, colour);
        QueueScreenQuad(*p);
    }
    for (CParticle* p : m_spikeParticles) {
        const float along = p->m_work[3].f, half = p->m_work[6].f, reach = p->m_work[7].f;
        const int32_t a1 = TruncToInt32(along - half), a2 = TruncToInt32(along + half);
        const uint32_t colour = p->PackedColor();
        TLVertex* q = p->m_prim.quad;
        PlaceBurstVertex(q[0], cx, cy, 0.5f, 0.0f, colour);
        PlaceBurstVertex(q[1], cx + reach * CosDeg(a1), cy - reach * SinDeg(a1), 1.0f, 1.0f, colour);
        PlaceBurstVertex(q[2], cx + reach * CosDeg(a2), cy - reach * SinDeg(a2), 0.0f, 1.0f, colour);
        PlaceBurstVertex(q[3], cx, cy, 0.5f, 0.0f, colour);
        QueueScreenQuad(*p);
    }
}

void CBash::ReleaseParticles() {
    quadfx::FreeAll(m_ringParticles);
    quadfx::FreeAll(m_spikeParticles);
}

// ---- the ring and the sphere ----

void CMagnumBreak::Init() {
    AddRing();
    AddRing();
    const float change = 1.15f / static_cast<float>(m_life) * -0.5f;
    // Five bands of ten tiles, 36 degrees on a side. The azimuth is stored as the index and the
    // elevation as the group, and Render rebuilds the tile from the two.
    for (int32_t e = -90; e <= 54; e += 36) {
        for (int32_t a = 0; a < 360; a += 36) {
            CParticle* p = quadfx::TakeQuad(*this, 1, 1, a, e);
            if (!p) continue;
            p->m_size = 0.0f;
            p->m_speed = 1.15f;
            p->m_work[3].f = change;
            p->m_work[4].f = 3.0f;
            p->m_work[5].f = 0.0f;
            p->SetTexture("effect\\\xb4\xeb\xc6\xf8\xb9\xdf.tga");  // "대폭발" (the great blast)
            m_shellParticles.push_back(p);
        }
    }
}

void CMagnumBreak::AddRing() {
    const float change = 1.75f / static_cast<float>(m_life) * -0.5f;
    for (int32_t i = 0; i < 10; ++i) {
        CParticle* p = quadfx::TakeQuad(*this, 0x201, 1, i, 0);
        if (!p) continue;
        p->m_angle = static_cast<float>(36 * i);
        p->m_size = 0.0f;
        p->m_speed = 1.75f;
        p->m_work[3].f = change;
        p->m_work[4].f = 12.0f;
        p->m_work[5].f = 0.0f;
        p->SetTexture("effect\\ring_yellow.tga");
        m_ringParticles.push_back(p);
    }
}

void CMagnumBreak::Update() {
    const int32_t f = m_frameCount;
    for (CParticle* p : m_ringParticles) {
        const float v = std::max(p->m_work[3].f + p->m_speed, 0.0f);
        // Width and outer radius grow by the same amounts until the width stops at 12, so the ring
        // begins as a filled disc. At the eighth step the radius is about 12.95 and a hole of 0.95
        // opens.
        p->m_size = std::min(p->m_work[4].f, p->m_size + v);
        p->m_speed = v;
        p->m_work[5].f += v;
        p->m_alpha = m_sharedAlpha;
        ++p->m_age;
        p->m_matrix.MakeXRotation(kLayFlatTurn);
    }
    for (CParticle* p : m_shellParticles) {
        p->m_speed += p->m_work[3].f;
        p->m_size += p->m_speed;
        p->m_work[5].f += p->m_work[4].f;
        p->m_alpha = m_sharedAlpha;
        ++p->m_age;
    }
    // Stepped after both loops, so ring and shell show the same alpha in a frame. The first step
    // of 16.93 works as 16, since the fraction is cut each time.
    m_sharedAlpha = FadeStep(m_sharedAlpha, m_alphaStep, f, m_fadeFrame, m_life, 255);
}

void CMagnumBreak::BuildShellQuad(CParticle& p, float r, int32_t s, int32_t a, int32_t e) {
    // Starts from a point at distance r on the z axis, tilts it about x, then swings it about y;
    // in the other order the azimuth would not carry the tilted point round. At elevations -90 and
    // 90 the two corners of an edge meet at a pole, so the tile is a triangle.
    const auto corner = [r](int32_t elevation, int32_t azimuth) {
        C3dMatrix m;
        m.MakeXRotation(DegToRad(elevation));
        m.AppendYRotation(DegToRad(azimuth));
        return m.TransformPoint({0.0f, 0.0f, r});
    };
    SetCorner(p, 0, corner(e, a + s));
    SetCorner(p, 1, corner(e, a + s + 36));
    SetCorner(p, 2, corner(e + 36, a + s));
    SetCorner(p, 3, corner(e + 36, a + s + 36));
}

void CMagnumBreak::Render() {
    for (CParticle* p : m_ringParticles) {
        const float outer = p->m_work[5].f, inner = outer - p->m_size;
        const int32_t a = TruncToInt32(p->m_angle);
        SetCorner(*p, 0, Polar(inner, a));
        SetCorner(*p, 1, Polar(inner, a + 36));
        SetCorner(*p, 2, Polar(outer, a));
        SetCorner(*p, 3, Polar(outer, a + 36));
        ParticleRenderDesc desc;
        desc.vA = 1.0f;
        desc.vB = 0.0f;
        desc.uA = static_cast<float>(p->m_index % 4) * 0.25f;
        desc.uB = desc.uA + 0.25f;
        desc.useDepth = 1;
        p->RenderDesc(desc);
    }
    for (CParticle* p : m_shellParticles) {
        const int32_t a = p->m_index, e = p->m_group;
        BuildShellQuad(*p, p->m_size, TruncToInt32(p->m_work[5].f), a, e);
        ParticleRenderDesc desc;
        // The texture piece follows the unspun azimuth, so the picture turns with the tile.
        // Elevation -18 gives row 72 / 36 = 2 and v from 0.4 to 0.6.
        desc.vA = static_cast<float>(TruncToInt32(static_cast<float>(e + 90) / 36.0f)) * 0.2f;
        desc.vB = desc.vA + 0.2f;
        desc.uA = static_cast<float>(a / 36) * 0.1f;
        desc.uB = desc.uA + 0.1f;
        desc.useDepth = 1;
        p->RenderDesc(desc);
    }
}

void CMagnumBreak::ReleaseParticles() {
    quadfx::FreeAll(m_ringParticles);
    quadfx::FreeAll(m_shellParticles);
}

// ---- the glass panes ----

CGlassWall::CGlassWall() : CEffect(kDefaultId) { m_life = kLife; }

CGlassWall::~CGlassWall() {
    // The animation's particle goes back with it; the manager never held it.
    if (m_strEffect) m_strEffect->ReleaseParticles();
    m_strEffect.reset();
}

void CGlassWall::Init() {
    int32_t a = 180;
    if (const CGameActor* owner = GetEffectOwnerActor(m_ownerId))
        a = TruncToInt32(180.0f - owner->m_dirAngle);
    const int32_t b = a < 0 ? a + 360 : a;
    // At angle 0 the panes close a box of 6 by 5.2, the first pair being turned by 90 degrees to
    // run along x. The offsets do not follow the heading: another angle turns the panes about
    // their own centres.
    AddPane(b + 90, 3.0f, {0.0f, 0.0f, 2.6f});
    AddPane(b + 90, 3.0f, {0.0f, 0.0f, -2.6f});
    AddPane(b, 2.6f, {3.0f, 0.0f, 0.0f});
    AddPane(b, 2.6f, {-3.0f, 0.0f, 0.0f});

    m_strEffect = std::make_unique<CEZ2STREffect>();
    m_strEffect->SetOwner(m_ownerId);
    m_strEffect->SetTarget(m_targetId);
    m_strEffect->m_pos = m_pos;
    m_strEffect->m_effectId = m_effectId;
    m_strEffect->Init();
}

// Slot 3 is the height, 4 to 6 are the alpha step, fade frame and ceiling, and 7 is the number of
// frames between reversals of the sway. Alpha reaches 180 in six steps of 30 and loses 30 a frame
// over the last 6 frames.
void CGlassWall::AddPane(int32_t angle, float halfWidth, const C3dVector& offset) {
    CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, 1);
    if (!p) return;
    p->m_size = halfWidth;
    p->m_speed = 0.25f;
    p->m_alpha = 0;
    p->m_angle = static_cast<float>(angle);
    p->m_offset = offset;
    p->m_work[3].f = 40.0f;
    p->m_work[4].f = 30.0f;
    p->m_work[5].f = static_cast<float>(m_life - 6);
    p->m_work[6].f = 180.0f;
    p->m_work[7].f = 50.0f;
    p->SetTexture("effect\\ring_blue.tga");
    m_panes.push_back(p);
}

void CGlassWall::Update() {
    const int32_t f = m_frameCount;
    for (CParticle* p : m_panes) {
        const float height = p->m_work[3].f + p->m_speed;
        const int32_t period = TruncToInt32(p->m_work[7].f);
        // The sway reverses every 50 frames, so the height swings over 50 * 0.25 = 12.5 units. A
        // period of 0 means no reversal and keeps the remainder from dividing by 0.
        if (period != 0 && f % period == 0) p->m_speed = -p->m_speed;
        p->m_work[3].f = height;
        p->m_alpha = FadeStep(p->m_alpha, p->m_work[4].f, f, TruncToInt32(p->m_work[5].f), m_life,
                              TruncToInt32(p->m_work[6].f));
        C3dMatrix turn, place;
        turn.MakeYRotation(DegToRad(TruncToInt32(p->m_angle)));
        place.MakeTranslate(p->m_pos.x + p->m_offset.x, p->m_pos.y + p->m_offset.y, p->m_pos.z + p->m_offset.z);
        p->m_matrix.MakeProduct(turn, place);
        ++p->m_age;
    }
    if (m_strEffect) m_strEffect->Update();
}

void CGlassWall::Render() {
    {
        ParticleQuadBatch panes;
        for (CParticle* p : m_panes) {
            const float h = p->m_work[3].f, s = p->m_size;
            // Negative y is up, so the pane stands on y 0 and the sway moves its top edge only.
            SetCorner(*p, 0, {0.0f, -h, s});
            SetCorner(*p, 1, {0.0f, -h, -s});
            SetCorner(*p, 2, {0.0f, 0.0f, s});
            SetCorner(*p, 3, {0.0f, 0.0f, -s});
            panes.Add(*p, kWholePlacedDesc);
        }
    }  // the panes drawn before the text
    if (m_strEffect) m_strEffect->Render();
}

// Frees the panes only; the animation's particle is released by the destructor.
void CGlassWall::ReleaseParticles() { quadfx::FreeAll(m_panes); }
