/*
 * Builds and animates quads whose corners or pictures are worked out here: a sphere and ring
 * swelling out of a point, ribbons wound round a ground item, and a flash that changes picture
 * each frame. Init takes particles and keeps their pointers, Update changes matrix, alpha or
 * picture, Render draws, and ReleaseParticles hands the particles back. The sphere and ring derive
 * size and alpha from each particle's own age. The ribbons are shaped once in Init, where a
 * segment starts from the edge its predecessor left in two shared members, and afterwards only
 * turn.
 */
#include "effect/shapedquadeffects.h"

#include <algorithm>
#include <cstdlib>

#include "3dlib/world.h"
#include "effect/particlequadbatch.h"
#include "effect/quadeffect.h"
#include "gamemode/gamemode.h"

namespace {

constexpr int32_t kSphereFlags = 1;
constexpr int32_t kRingFlags = 513;
constexpr int32_t kRibbonFlags = 5;
constexpr int32_t kFlashFlags = 515;
// The id that plays in and back out: it lives 60 frames, closing to a point by the middle and
// opening again, while other ids only open, for 30.
constexpr int32_t kLongStarEmperor = 1203;

// Turns the unit vector along -z by the latitude, then the longitude. The result has length 1, so
// the scale put in a patch's matrix is directly the sphere's radius.
C3dVector SpherePoint(float latitude, float longitude) {
    C3dMatrix m;
    m.MakeXRotation(DegreesToRadians(latitude));
    m.AppendYRotation(DegreesToRadians(longitude));
    return m.TransformPoint({0.0f, 0.0f, -1.0f});
}

// Writes the position only; texture coordinates already in the corner stay.
void SetCorner(TLVertex& corner, const C3dVector& at) {
    corner.x = at.x;
    corner.y = at.y;
    corner.z = at.z;
}

}  // namespace

// ---- the growing sphere and ring ----

void CStarEmperorEffect::Init() {
    // A repeated Init must give back the old quads first, or the new ones would join lists that
    // still hold them.
    ReleaseParticles();
    // Must be set before the first Update, since the radius and alpha formulas divide by the life
    // or a part of it.
    m_life = m_effectId == kLongStarEmperor ? 60 : 30;
    CreateSphere();
    CreateRing();
}

void CStarEmperorEffect::CreateSphere() {
    for (int32_t r = 0; r < kRows; ++r) {
        for (int32_t c = 0; c < kColumns; ++c) {
            CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kSphereFlags);
            if (!p) continue;
            p->SetTexture("effect\\star_emperor\\boom.tga");
            // Row 0 spans latitudes -90 to -60 and row 5 spans 60 to 90; column 11 ends at -360,
            // which closes the sphere.
            const auto l0 = static_cast<float>(r * 30 - 90), l1 = static_cast<float>((r + 1) * 30 - 90);
            const auto g0 = static_cast<float>(-30 * c), g1 = static_cast<float>(-30 * (c + 1));
            SetCorner(p->m_corners[0], SpherePoint(l0, g0));
            SetCorner(p->m_corners[1], SpherePoint(l0, g1));
            SetCorner(p->m_corners[2], SpherePoint(l1, g0));
            SetCorner(p->m_corners[3], SpherePoint(l1, g1));
            // The picture is wrapped once over the sphere: row 2, column 3 takes u 0.25 to 0.333
            // and v 0.333 to 0.5. Corners 0 and 3 lie diagonally, so they hold both ends of each
            // range, which Render reads back.
            const float u0 = static_cast<float>(c) / kColumns, u1 = static_cast<float>(c + 1) / kColumns;
            const float v0 = static_cast<float>(r) / kRows, v1 = static_cast<float>(r + 1) / kRows;
            const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
            for (int i = 0; i < 4; ++i) {
                p->m_corners[i].u = std::clamp(us[i], 0.0f, 1.0f);
                p->m_corners[i].v = std::clamp(vs[i], 0.0f, 1.0f);
            }
            m_sphere.push_back(p);
        }
    }
}

// Leaves the corners to Update, which reshapes them each frame. A failed allocation leaves a gap
// of one segment, because the angle comes from the index and not from the place in the list.
void CStarEmperorEffect::CreateRing() {
    for (int32_t i = 0; i < kRingSegments; ++i) {
        CParticle* p = quadfx::TakeQuad(*this, kRingFlags, 1, i, 0);
        if (!p) continue;
        p->SetTexture("effect\\star_emperor\\ring_white.tga");
        p->m_work[1].i = 36;  // degrees per segment
        m_ring.push_back(p);
    }
}

// For 1203 the value runs 30, 0, 30 as the age goes 0, 30, 60, so what is derived from it plays
// backwards, then forwards. Other ids count up from 1, so their first frame already has a size.
int32_t CStarEmperorEffect::Growth(int32_t age) const {
    if (m_effectId == kLongStarEmperor) return std::abs(age - m_life / 2);
    return age + 1;
}

// With a life of 30, alpha climbs by 17 a frame from 17 at age 0 to 255 at age 14, then falls from
// 238 at age 15 to 0 at age 29. With a life of 60 it follows the growth, full from 15 upwards, so
// the effect fades out at mid-life and comes back.
int32_t CStarEmperorEffect::AlphaOf(int32_t age) const {
    const int32_t a = Growth(age);
    if (m_effectId == kLongStarEmperor) {
        const int32_t q = std::max(m_life / 4, 1);
        const int32_t step = 255 / q;
        // Past a quarter of the life the fade would leave the channel's
        // range; it is held within it.
        return quadfx::ClampAlpha(a < q ? step * a : step * (m_life - a));
    }
    const int32_t h = std::max(m_life / 2, 1);
    const int32_t step = 255 / h;
    return quadfx::ClampAlpha(age < h ? step * a : step * (m_life - a));
}

// Each growth step adds 1.75 / (2 * life) less than the one before. At life 30 and growth 30 this
// gives 52.5 - 13.56, about 38.9.
float CStarEmperorEffect::OuterRadius(int32_t growth) const {
    const auto a = static_cast<float>(growth);
    const auto sum = static_cast<float>(growth * (growth + 1) / 2);
    return a * 1.75f + sum * (1.75f / static_cast<float>(m_life) * -0.5f);
}

void CStarEmperorEffect::Update() {
    for (CParticle* p : m_sphere) {
        const int32_t a = Growth(p->m_age);
        const auto fa = static_cast<float>(a);
        // The ring's slowing curve with 1.15 as the step: growth 30 at life 30 gives a radius of
        // about 25.6, so the ring runs ahead of the sphere.
        const float s = fa * 1.15f + static_cast<float>(a * (a + 1) / 2) * (1.15f / static_cast<float>(m_life) * -0.5f);
        p->m_matrix.MakeScale(s, s, s);
        // The turn follows the growth, so in 1203 the sphere spins back as it closes and forward
        // as it opens.
        p->m_matrix.AppendYRotation(DegreesToRadians(fa * 3.0f));
        p->m_alpha = AlphaOf(p->m_age);
        p->m_pos = m_pos;
        ++p->m_age;
    }
    for (CParticle* p : m_ring) {
        const float outer = OuterRadius(Growth(p->m_age));
        // A full disc until the radius passes 12, then a band 12 wide; at life 30 the hole first
        // opens at growth 8, where the radius is about 12.95.
        const float inner = outer > 12.0f ? outer - 12.0f : 0.0f;
        const int32_t a0 = p->m_work[1].i * p->m_index, a1 = p->m_work[1].i * (p->m_index + 1);
        const float c0 = quadfx::TableCos(a0), s0 = quadfx::TableSin(a0);
        const float c1 = quadfx::TableCos(a1), s1 = quadfx::TableSin(a1);
        SetCorner(p->m_corners[0], {c0 * outer, s0 * outer, 0.0f});
        SetCorner(p->m_corners[1], {c1 * outer, s1 * outer, 0.0f});
        SetCorner(p->m_corners[2], {c0 * inner, s0 * inner, 0.0f});
        SetCorner(p->m_corners[3], {c1 * inner, s1 * inner, 0.0f});
        p->m_matrix.MakeXRotation(1.570796f);  // flat on the ground
        p->m_alpha = AlphaOf(p->m_age);
        p->m_pos = m_pos;
        ++p->m_age;
    }
}

void CStarEmperorEffect::Render() {
    for (CParticle* p : m_sphere)
        p->Render(false, p->m_corners[0].v, p->m_corners[3].v, p->m_corners[0].u, p->m_corners[3].u, 0, true);
    // The segments show the first quarter of the ring picture's width.
    for (CParticle* p : m_ring) p->Render(false, 0.0f, 1.0f, 0.0f, 0.25f, 0, true);
}

void CStarEmperorEffect::ReleaseParticles() {
    quadfx::FreeAll(m_sphere);
    quadfx::FreeAll(m_ring);
}

void CStarEmperorEffect::PlaySound() {
    if (m_effectId != kLongStarEmperor) return;
    QueueSound(EffectSoundEntry::KIND_WAVE, "effect\\wizard_fire_pillar_a.wav", 1, 0.0f);
    QueueSound(EffectSoundEntry::KIND_WAVE, "effect\\wizard_fire_pillar_b.wav", 31, 0.0f);
}

// ---- the ribbons over a ground item ----

void CRandomOptEffect::Init() {
    ReleaseParticles();
    constexpr int32_t kAlphas[kRibbons] = {50, 40, 30};
    for (int32_t k = 0; k < kRibbons; ++k) {
        // Segments must be built in rising order, because PlaceSegment joins each to the one
        // placed before it.
        for (int32_t i = 0; i < kSegments; ++i) {
            CParticle* p = quadfx::TakeQuad(*this, kRibbonFlags, 3, i, k);
            if (!p) continue;
            p->SetTexture("effect\\alpha_down.tga");
            p->m_srcBlend = 5;
            p->m_destBlend = 6;  // plain alpha blending
            p->m_alpha = kAlphas[k];
            p->SetColor(100, 100, 255);
            p->m_angle = static_cast<float>(120 * k);
            p->m_work[2].f = 360.0f;
            const auto fk = static_cast<float>(k);
            p->m_speed = 100.0f - 10.0f * fk;
            p->m_size = 0.5f + 0.2f * fk;
            // The cast drops the half, giving tilts of 90, 90 and 91 degrees.
            p->m_work[1].i = static_cast<int32_t>(90.0f + 0.5f * fk);
            p->m_work[3].f = 0.0f;
            // The effect id picks the tint; 1186 is also a fifth taller and wider. An id not
            // listed keeps the blue set above.
            switch (m_effectId) {
            case 1186:
                p->SetColor(255, 200, 255);
                p->m_speed = 120.0f - 12.0f * fk;
                p->m_size = 0.6f + 0.24f * fk;
                break;
            case 1187: p->SetColor(192, 192, 192); break;
            case 1188: p->SetColor(0, 100, 150); break;
            case 1189: p->SetColor(255, 255, 128); break;
            case 1190: p->SetColor(128, 0, 255); break;
            case 1191: p->SetColor(255, 128, 0); break;
            default: break;
            }
            MakeUnitQuad(p->m_corners);
            m_particles.push_back(p);
            PlaceSegment(*p);
        }
    }
}

// The height follows a sine: 0 at segment 0, the full m_speed at segment 10, 0 again at segment
// 20. With a tilt near 90 nearly all of it goes into y, where negative is up, so the outer edge
// stays close to the column.
void CRandomOptEffect::PlaceSegment(CParticle& p) {
    const int32_t i = p.m_index;
    const float height = quadfx::TableSin(9 * i) * p.m_speed;
    // 360 / 20 gives 18 degrees a segment, so 20 steps make one full winding.
    const int32_t step = static_cast<int32_t>(p.m_work[2].f / 20.0f);
    const int32_t around = static_cast<int32_t>(static_cast<float>(step * i) + p.m_angle) % 360;
    const int32_t tilt = p.m_work[1].i;
    const float reach = height * quadfx::TableCos(tilt) + p.m_size;
    const float cosP = quadfx::TableCos(around), sinP = quadfx::TableSin(around);
    const std::array<float, 3> outer = {reach * cosP, -(height * quadfx::TableSin(tilt)), reach * sinP};
    const std::array<float, 3> inner = {p.m_size * cosP, 0.0f, p.m_size * sinP};
    SetCorner(p.m_corners[1], {outer[0], outer[1], outer[2]});
    SetCorner(p.m_corners[3], {inner[0], inner[1], inner[2]});
    if (i > 0) {
        SetCorner(p.m_corners[0], {m_prevOuter[0], m_prevOuter[1], m_prevOuter[2]});
        SetCorner(p.m_corners[2], {m_prevInner[0], m_prevInner[1], m_prevInner[2]});
    }
    m_prevOuter = outer;
    m_prevInner = inner;
}

void CRandomOptEffect::Update() {
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        // Ribbons 0, 1 and 2 turn by 3, 4 and 5 degrees a frame and so slide past each other. Only
        // the matrix changes; the corners stay as Init left them.
        p->m_angle = static_cast<float>(static_cast<int32_t>(static_cast<float>(p->m_group) + p->m_angle + 3.0f));
        // Kept within a turn: the angle grows every frame for as long as the item lies.
        if (p->m_angle >= 360.0f) p->m_angle -= 360.0f;
        p->m_matrix.MakeYRotation(DegreesToRadians(p->m_angle));
        ++p->m_age;
    }
}

void CRandomOptEffect::Render() {
    // Segment 0 only starts the chain; the texture spans the other 21.
    for (CParticle* p : m_particles) {
        if (p->m_index <= 0) continue;
        const float uA = static_cast<float>(p->m_index - 1) / 21.0f, uB = static_cast<float>(p->m_index) / 21.0f;
        p->Render(false, 0.0f, 1.0f, uA, uB, 0, true);
    }
}

void CRandomOptEffect::ReleaseParticles() { quadfx::FreeAll(m_particles); }

// The item is looked up by id on each call and no pointer to it is kept. A zero owner id or a
// missing mode or world also ends the effect.
bool CRandomOptEffect::IsAlive() {
    if (m_ownerId == 0) return false;
    CGameMode* mode = GetEffectGameMode();
    if (!mode || !mode->m_world) return false;
    return mode->m_world->GetItem(static_cast<uint32_t>(m_ownerId)) != nullptr;
}

// Recolours only the quads that exist now, so it has to come after Init, which gives new ones the
// tint of the effect id.
void CRandomOptEffect::SetColor(int32_t red, int32_t green, int32_t blue) {
    for (CParticle* p : m_particles)
        p->SetColor(static_cast<int16_t>(red), static_cast<int16_t>(green), static_cast<int16_t>(blue));
}

void CRandomOptEffect::SetTextureName(std::string name) {
    for (CParticle* p : m_particles) p->SetTexture(name.c_str());
}

// ---- the cycling flash ----

void CJupitelThunderHit::Init() {
    // Each Init adds the five names and a flash to those it has.
    for (const char* name : {"effect\\thunder_plazma_blast_a.bmp", "effect\\thunder_plazma_blast_b.bmp",
                             "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"})
        m_textureNames.emplace_back(name);
    // Found once: the flash shows the next picture every frame.
    m_pictures.Load(m_textureNames);
    CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kFlashFlags);
    if (!p) return;
    // Update raises the age before testing it, so its tenth call reaches 0 and shows the flash.
    // That call also steps the picture, so number 1 is seen first and number 0 after the wrap.
    p->m_age = -10;  // waits ten frames
    p->m_size = 7.5f;
    p->m_phase = 0;
    m_pictures.Apply(*p, 0);
    m_particles.push_back(p);
}

void CJupitelThunderHit::Update() {
    const float latitude = quadfx::CameraLatitude();
    if (!m_particles.empty()) m_pictures.MarkUsed();
    for (CParticle* p : m_particles) {
        ++p->m_age;
        if (p->m_age < 0) continue;
        size_t next = static_cast<size_t>(p->m_phase) + 1;
        if (next >= m_textureNames.size()) next = 0;
        m_pictures.Apply(*p, next);
        p->m_phase = static_cast<uint8_t>(next);
        p->m_matrix = quadfx::ScaleThenPitch(p->m_size, p->m_size, latitude);
        p->m_pos = m_pos + C3dVector{0.0f, -5.0f, 0.0f};
    }
}

void CJupitelThunderHit::Render() {
    ParticleQuadBatch batch;
    // Skips a flash that still waits, since Update has not yet given it a matrix or its raised
    // position.
    for (CParticle* p : m_particles)
        if (p->m_age >= 0) batch.Add(*p, kWholeBillboardDesc);
}

void CJupitelThunderHit::ReleaseParticles() { quadfx::FreeAll(m_particles); }
