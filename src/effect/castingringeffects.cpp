/*
 * Rings of ribbon quads whose segments are joined through one remembered edge. Init takes the
 * segments ring after ring in index order, and linking depends on that order; segment 0 of a ring
 * only supplies a starting edge. The pillar walls are linked once and then changed through their
 * matrices, while the other two effects relink their edges on each update from age 1 on. In all
 * three m_speed serves as a height, and m_work[1] and m_work[2] hold tilt and sweep in whole
 * degrees.
 */
#include "effect/castingringeffects.h"

#include <algorithm>
#include <array>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "effect/particle.h"
#include "effect/peripheralfx.h"
#include "effect/quadeffect.h"

namespace {

constexpr int32_t kRings = 4;
constexpr int32_t kRingSegments = 21;

// Whole degrees of a ring segment: the sweep cut in 20 steps, turned by the
// start angle.
int32_t SegmentDegrees(const CParticle& p) {
    // A sweep of 360 gives steps of 18 degrees. A sweep of 315 gives 15.75, cut to 15, so 20 steps
    // cover 300 degrees and the band stays open.
    const int32_t step = TruncToInt32(static_cast<float>(p.m_work[2].i) / 20.0f);
    return RibbonSegment::SegmentAngle(step, p.m_index, p.m_angle);
}

// The looks of the pulsing rings by effect id.
constexpr const char* kYellow = "effect\\ring_yellow.tga";
constexpr const char* kWhite = "effect\\ring_white.tga";
constexpr const char* kRed = "effect\\ring_red.tga";
constexpr const char* kBlue = "effect\\ring_blue.tga";
constexpr const char* kBlack = "effect\\ring_black.tga";
constexpr std::array<CSaintCastingEffect::Look, 9> kSaintLooks{{
    {12, true, kYellow, 0, kYellow, 0, 255, 255, 170, 20, 56},
    {58, true, kWhite, 0, kWhite, 0, -1, -1, -1, 20, 56},
    {342, true, kRed, 45, kRed, 25, 255, 89, 182, 20, 1000},
    {367, false, kWhite, 0, kYellow, 0, -1, -1, -1, 15, 60},
    {441, true, kBlue, 0, kBlue, 0, 100, 100, 255, 20, 60},
    {454, true, kBlack, 0, kBlack, 0, 50, 50, 50, 20, 60},
    {564, true, kRed, 45, kRed, 25, 255, 89, 182, 20, 60},
    {826, false, kBlack, 0, kBlack, 0, 50, 50, 50, 20, 60},
    {911, true, kWhite, 0, kWhite, 0, 100, 255, 100, 20, 60},
}};

// The rings that darken instead of adding light.
bool IsDarkRing(int32_t effectId) { return effectId == 454 || effectId == 826; }

}  // namespace

// ---- shared ----

CParticle* CCastingRingEffect::TakeSegment(int32_t index, int32_t ring, const char* texture) {
    CParticle* p = quadfx::TakeQuad(*this, peripheralfx::kStripFlags, 1, index, ring);
    if (p) p->SetTexture(texture);
    return p;
}

// m_ribbon still holds the edge of the segment linked before, so callers go through a ring in
// rising index. Segment 0 gets joined to whatever was linked last, often another ring, which is
// why drawing leaves it out.
void CCastingRingEffect::LinkSegment(CParticle& segment, float h, int32_t tilt) {
    C3dVector inner, outer;
    peripheralfx::TiltedRingEdge(segment.m_size, SegmentDegrees(segment), h, tilt, inner, outer);
    m_ribbon.Link(segment, outer, inner);
}

void CCastingRingEffect::DrawSegments() {
    RibbonSegment::DrawAll(m_particles);
}

void CCastingRingEffect::ReleaseParticles() { FreeParticleList(m_particles); }

// ---- the pillar walls ----

void CMappillarEffect::Init() {
    for (int32_t k = 0; k < kRings; ++k) {
        for (int32_t i = 0; i < kSegments; ++i) {
            CParticle* p = TakeSegment(i, k, "effect\\ring_blue.tga");
            if (!p) continue;
            BuildSegment(*p, k);
            m_particles.push_back(p);
        }
    }
}

// The rings start at ages 0, 30, 60 and 90 and at radii from 11 to 12.5, so the outermost wall
// reaches the rising age first and the innermost last.
void CMappillarEffect::BuildSegment(CParticle& p, int32_t ring) {
    p.m_alpha = 70;
    p.SetColor(100, 100, 255);
    p.m_work[2].i = 360;
    p.m_speed = 120.0f;
    p.m_work[1].i = 89;
    p.m_angle = static_cast<float>(90 * ring);
    p.m_size = 11.0f + 0.5f * static_cast<float>(ring);
    p.m_age = 30 * ring;
    // The wall's shape is fixed here: only its matrix changes later. The
    // last segment of a ring only passes its edge on.
    C3dVector inner, outer;
    peripheralfx::TiltedRingEdge(p.m_size, SegmentDegrees(p), p.m_speed, p.m_work[1].i, inner, outer);
    if (p.m_index >= 1 && p.m_index <= 20) {
        m_ribbon.Link(p, outer, inner);
        return;
    }
    m_ribbon.m_prevOuter = outer;
    m_ribbon.m_prevInner = inner;
}

void CMappillarEffect::Update() {
    for (CParticle* p : m_particles) {
        const int32_t n = p->m_age;
        p->m_pos = m_pos;
        // From age 800 the height loses 1 a frame, so a wall of 120 is flat at age 919.
        if (n >= 800) p->m_speed = std::max(p->m_speed - 1.0f, 0.0f);
        float h = 0.0f;
        // Rises along a quarter sine: nothing at age 200, half the height at 230 and all of it at
        // 290, where the next branch takes over without a jump.
        if (n >= 200 && n <= 290) h = SinDeg(n - 200) * p->m_speed;
        else if (n > 290) h = p->m_speed;
        p->m_work[3].f = std::max(h, 0.0f);
        C3dMatrix turn, stretch;
        turn.MakeYRotation(static_cast<float>(TruncToInt32(p->m_angle - static_cast<float>(n))) / 180.0f *
                           peripheralfx::kPi);
        // The corners were built at the full height, so only y is scaled: 0 keeps the wall flat,
        // and 120 gives 1.32 times the built height.
        stretch.MakeScale(1.0f, p->m_work[3].f / 100.0f * 1.1f, 1.0f);
        p->m_matrix.MakeProduct(turn, stretch);
        ++p->m_age;
    }
}

void CMappillarEffect::Render() {
    for (CParticle* p : m_particles)
        if (p->m_index >= 1 && p->m_index <= 20) RibbonSegment::Draw(*p);
}

// ---- the petals ----

void CFlowerCastingEffect::Init() {
    m_life = kLife;
    peripheralfx::PlayWaveNearPlayer(*this, "effect\\T_\xbe\xc8\xb6\xf4\xc7\xd1\xb8\xb6\xb9\xfd.wav");  // "안락한마법"
    AddLayer(0);
    AddLayer(1);
}

void CFlowerCastingEffect::AddLayer(int32_t layer) {
    struct Band {
        float radius;
        int32_t tilt;
        float height;
        int32_t start;
    };
    static constexpr Band kBands[2][4] = {
        {{4.5f, 85, 27.0f, 0}, {5.0f, 80, 28.0f, 90}, {5.5f, 70, 29.0f, 180}, {5.0f, 75, 30.0f, 270}},
        {{5.5f, 50, 30.0f, 90}, {6.0f, 55, 29.0f, 180}, {6.5f, 65, 28.0f, 270}, {6.0f, 60, 27.0f, 0}},
    };
    const int32_t l = std::clamp(layer, 0, 1);
    for (int32_t k = 0; k < kRings; ++k) {
        const Band& band = kBands[l][k];
        for (int32_t i = 0; i < kRingSegments; ++i) {
            CParticle* p = TakeSegment(i, k, "effect\\ring_blue.tga");
            if (!p) continue;
            p->m_work[2].i = 315;
            p->m_alpha = 0;
            p->m_size = band.radius;
            p->m_work[1].i = band.tilt;
            p->m_speed = band.height;
            p->m_angle = static_cast<float>(band.start);
            p->SetColor(100, 100, 255);
            // Keeps the base height, since m_speed is worked out anew from it as the petals sway.
            p->m_work[4].f = band.height;
            MakeUnitQuad(p->m_corners);
            m_particles.push_back(p);
        }
    }
}

void CFlowerCastingEffect::Update() {
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        UpdateSegment(*p);
        ++p->m_age;
    }
}

void CFlowerCastingEffect::UpdateSegment(CParticle& p) {
    const int32_t n = p.m_age;
    if (n < 1) return;
    p.m_speed = SinDeg(4 * (n % 90)) * 2.5f + p.m_work[4].f;
    // Alpha gains 5 at ages 1 to 19 and stops at 95, holds up to age 110, then loses 1 a frame and
    // is 0 at age 205.
    if (n > 110) p.m_alpha = std::max(p.m_alpha - 1, 0);
    else if (n < 20) p.m_alpha = std::min(p.m_alpha + 5, 180);
    // An arch over the strip: 0 at index 0, the full height at index 10 and 0 again at 20, which
    // forms the petal.
    float h = SinDeg(9 * p.m_index) * p.m_speed;
    // Grows the petal in: the factor is a half at age 30 and 1 at age 90, so leaving it out
    // afterwards shows no jump.
    if (n <= 90) h *= SinDeg(n);
    LinkSegment(p, std::max(h, 0.0f), p.m_work[1].i);
}

void CFlowerCastingEffect::Render() { DrawSegments(); }

// ---- the pulsing rings ----

const CSaintCastingEffect::Look* CSaintCastingEffect::FindLook(int32_t effectId) {
    for (const Look& look : kSaintLooks)
        if (look.effectId == effectId) return &look;
    return nullptr;
}

void CSaintCastingEffect::Init() {
    const Look* look = FindLook(m_effectId);
    if (!look) return;
    if (look->sound) peripheralfx::PlayWaveNearPlayer(*this, "effect\\EF_BeginSpell.wav");
    AddLayer(*look, look->firstTexture, look->firstAlpha);
    AddLayer(*look, look->secondTexture, look->secondAlpha);
    m_life = look->life;
}

void CSaintCastingEffect::AddLayer(const Look& look, const char* texture, int32_t startAlpha) {
    for (int32_t k = 0; k < kRings; ++k) {
        for (int32_t i = 0; i < kRingSegments; ++i) {
            CParticle* p = TakeSegment(i, k, texture);
            if (!p) continue;
            p->m_alpha = startAlpha;
            p->m_work[2].i = 360;
            p->m_size = 4.1f;
            p->m_work[1].i = 80;
            p->m_angle = static_cast<float>(((k + 2) * 90) % 360);
            if (look.effectId == 342) {
                // Id 342 starts lit, with 180, 135, 90 and 45 in the first layer and 20 less in
                // the second. The other ids start dark, each ring 5 frames after the one before.
                p->m_alpha = startAlpha + 135 - 45 * k;
            } else {
                p->m_alpha = 0;
                p->m_age = -5 * k;
            }
            p->m_speed = static_cast<float>(look.topHeight - k);
            p->SetColor(look.red, look.green, look.blue);
            MakeUnitQuad(p->m_corners);
            m_particles.push_back(p);
        }
    }
}

void CSaintCastingEffect::Update() {
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        UpdateSegment(*p);
        ++p->m_age;
    }
}

void CSaintCastingEffect::UpdateSegment(CParticle& p) {
    const int32_t n = p.m_age;
    if (n < 1) return;
    const bool narrow = m_effectId == 367;
    const int32_t leaned = p.m_work[1].i - 1;
    int32_t tilt = std::max(leaned, 10);
    int32_t alpha = leaned >= 10 ? p.m_alpha : 0;
    float radius = p.m_size + 0.07f;
    // A ring widens by 0.07 a frame, brightening below radius 4.0 and losing 3 alpha a frame from
    // there on. Once dark it goes back to 3.37 and a steep tilt for the next pulse, except in the
    // last 30 frames, when it stays dark. The starting radius of 4.1 sends a ring with alpha 0
    // straight to that reset.
    if (radius >= 4.0f) {
        alpha -= 3;
        if (alpha <= 0) {
            alpha = 0;
            if (n < m_life - 30) {
                tilt = narrow ? 64 : 74;
                radius = 3.37f;
            }
        }
    } else {
        alpha += narrow ? 5 : 10;
    }
    p.m_alpha = alpha;
    p.m_size = radius;
    p.m_work[1].i = tilt;
    const int32_t k = p.m_group;
    const int32_t wave = k < 2 ? (90 * k + n) % 360 : (90 * k + 2 * n) % 360;
    // The wave bends the middle and leaves the ends alone, so indices 0 and 20 meet at the same
    // height. With a height of 20, index 10 moves between 14 and 26.
    const float h = SinDeg(9 * p.m_index) * p.m_speed * 0.3f * SinDeg(wave) + p.m_speed;
    LinkSegment(p, h, tilt);
}

void CSaintCastingEffect::Render() {
    const bool dark = IsDarkRing(m_effectId);
    for (CParticle* p : m_particles) {
        if (p->m_index < 1) continue;
        if (dark) p->m_destBlend = peripheralfx::kBlendInverseSourceAlpha;
        RibbonSegment::Draw(*p);
    }
}
