/*
 * Animates three particle effects: fireworks that climb unseen, burst and start over; stars that
 * drift and pulse; and two ice shards that travel for a set number of frames and stop. Init fills
 * a particle list with random start values, Update steps each particle and then raises its age,
 * and Render draws the list. Age is the clock for the state changes, so a restart sets it to 0 in
 * mid-step and Update raises it to 1. The fireworks keep further state in arrays reached through
 * SparkOf.
 */
#include "effect/sparkstareffects.h"

#include <algorithm>
#include <string>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "effect/effectmemorymgr.h"
#include "effect/particle.h"
#include "effect/particlequadbatch.h"
#include "effect/peripheralfx.h"
#include "effect/quadeffect.h"
#include "effect/ribboneffects.h"
#include "effect/strplayback.h"

namespace {

using peripheralfx::Rnd;

constexpr C3dVector kLaunchPoint{-15.0f, 0.0f, 0.0f};
// A spark climbs on ages 1 to 155, which is 155 * 0.25 = 38.75 units, and switches to bursting on
// the last of them.
constexpr int32_t kBurstAge = 154;
// The burst loses 1 or 2 alpha a frame from 250, so it is gone by about age 405 and the spark
// waits unseen until this age.
constexpr int32_t kRestartAge = 2000;

struct SparkColour {
    int16_t r, g, b;
};
constexpr SparkColour kSparkColours[5] = {
    {70, 70, 255}, {255, 70, 70}, {70, 255, 70}, {255, 255, 90}, {255, 70, 255},
};

// Gives 0.4 to 0.796. A burst spark keeps 98 percent of its speed each frame, so it flies about 50
// times this value in all, some 20 to 40 units.
float RandomSparkSpeed() { return 0.4f + 0.004f * static_cast<float>(Rnd(100)); }

// A wandering value one step toward its target; a target reached is drawn
// anew below 360.
void WanderStep(ParticleWord& current, ParticleWord& target) {
    int32_t now = TruncToInt32(current.f);
    int32_t goal = TruncToInt32(target.f);
    if (goal > now) {
        now = std::min(now + 1, 359);
    } else {
        // A target met while climbing is replaced one call later: from 10 with target 11 the value
        // goes to 11, then back to 10, and a new target of 359 - Rnd(10), so 350 to 359, is drawn.
        // At 0 the target is set directly, so Rnd is not given an empty range.
        now = std::max(now - 1, 0);
        if (now <= goal) goal = now == 0 ? 359 : 359 - Rnd(now);
    }
    current.f = static_cast<float>(now);
    target.f = static_cast<float>(goal);
}

}  // namespace

// ---- the fireworks ----

size_t CPokJukEffect::SparkOf(const CParticle& p) {
    // Groups lie one after another in the per-spark arrays; the clamp keeps an unexpected group or
    // index inside them.
    const int32_t b = kSparksPerGroup * p.m_group + p.m_index;
    return static_cast<size_t>(std::clamp(b, 0, static_cast<int32_t>(kSparks) - 1));
}

void CPokJukEffect::Init() {
    // By the spark's picture number: 0 plain, 1 and 2 the flicker.
    m_pictures.Load({"effect\\pok1.tga", "effect\\pok3.tga", "effect\\pok2.tga"});
    for (int32_t g = 0; g < kGroups; ++g) {
        for (int32_t i = 0; i < kSparksPerGroup; ++i) {
            CParticle* p = quadfx::TakeQuad(*this, peripheralfx::kStripFlags, 1, i, g);
            if (!p) continue;
            // A negative age is a waiting time: SparkStep does nothing until it passes 0, so the
            // sparks set off at different moments.
            p->m_age = -300 - Rnd(50);
            p->m_angle = static_cast<float>(Rnd(360));
            // Zero alpha makes Render skip the spark during the climb; the burst raises it to 250.
            p->m_alpha = 0;
            p->m_speed = 2.0f;
            p->m_size = RandomSparkSpeed();
            p->m_work[2].i = Rnd(360);
            p->m_work[1].i = Rnd(360);
            MakeUnitQuad(p->m_corners);
            m_particles.push_back(p);
            const SparkColour& colour = kSparkColours[Rnd(5)];
            p->SetColor(colour.r, colour.g, colour.b);
            const size_t b = SparkOf(*p);
            m_sparkState[b] = RISING;
            m_sparkTexture[b] = 0;
            m_flickerStart[b] = 20 * Rnd(4);
            m_trails[b].fill(kLaunchPoint);
        }
    }
}

void CPokJukEffect::Update() {
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        SparkStep(*p);
        ++p->m_age;
    }
}

void CPokJukEffect::SparkStep(CParticle& p) {
    const int32_t t = p.m_age;
    if (t <= 0) return;
    const size_t b = SparkOf(p);
    Trail& trail = m_trails[b];
    // Points are shifted from the oldest end, otherwise the head would be copied into all of them.
    // Point 1 lags the head by one to three steps and places the fainter second quad in Render.
    if (t % 3 == 0) {
        trail[3] = trail[2];
        trail[2] = trail[1];
        trail[1] = trail[0];
    }
    const int32_t flicker = m_flickerStart[b];
    int32_t picture = 0;
    // The start is a multiple of 20, so the beat is 0 where the window opens. With a start of 40
    // the window is ages 200 to 220, and pictures 1, 2 and 1 show at 215, 217 and 219.
    if (t >= flicker + 160 && t <= flicker + 180) {
        const int32_t beat = t % 20;
        picture = beat == 15 || beat == 19 ? 1 : beat == 17 ? 2 : 0;
    }
    m_sparkTexture[b] = picture;
    p.m_angle = static_cast<float>((TruncToInt32(p.m_angle) + 5) % 360);
    if (m_sparkState[b] == RISING) {
        trail[0].y -= 0.25f;
        if (t > kBurstAge) {
            m_sparkState[b] = BURSTING;
            p.m_alpha = 250;
        }
    } else {
        const float s = p.m_size;
        const int32_t e = p.m_work[2].i, a = p.m_work[1].i;
        // The two angles give a direction of length 1, scaled by the shrinking speed; the constant
        // 0.02 pulls the spark down and prevails once the burst has slowed.
        trail[0] = trail[0] + C3dVector{CosDeg(a) * CosDeg(e) * s, SinDeg(e) * s + 0.02f, SinDeg(a) * CosDeg(e) * s};
        p.m_size = s * 0.98f;
        p.m_alpha = std::max(p.m_alpha - (Rnd(2) == 0 ? 2 : 1), 0);
    }
    if (t > kRestartAge) {
        // The next climb starts at once, without the long wait Init gives.
        p.m_age = 0;
        p.m_work[1].i = Rnd(360);
        p.m_size = RandomSparkSpeed();
        trail[0] = kLaunchPoint;
        m_sparkState[b] = RISING;
    }
}

C3dVector CPokJukEffect::FaceCamera(const C3dVector& offset, int32_t latitude, int32_t rotation) {
    // Turns a quad lying in the ground plane about x, then about y. Latitude 0 gives p = 90 and
    // stands it upright; latitude 90 gives p = 0 and leaves it flat. The extra full turn in 450
    // keeps the remainder from going negative.
    const int32_t p = (450 - latitude) % 360;
    const int32_t q = 360 - rotation;
    const float cosP = CosDeg(p), sinP = SinDeg(p), cosQ = CosDeg(q), sinQ = SinDeg(q);
    const float y = offset.y * cosP + offset.z * sinP;
    const float z = offset.z * cosP - offset.y * sinP;
    return {offset.x * cosQ - z * sinQ, y, z * cosQ + offset.x * sinQ};
}

void CPokJukEffect::Render() {
    const int32_t latitude = TruncToInt32(peripheralfx::CameraLatitudeDegrees());
    const int32_t rotation = TruncToInt32(peripheralfx::CameraRotationDegrees());
    m_pictures.MarkUsed();
    for (CParticle* p : m_particles) {
        if (p->m_alpha <= 0) continue;
        const size_t b = SparkOf(*p);
        const int32_t alpha = p->m_alpha;
        // Draws one particle twice, head and then trail, by rewriting its corners and alpha. At
        // alpha 250 the head gets 250 and the smaller trail quad 125, each halved again while a
        // flicker picture shows.
        for (int32_t k = 0; k < 2; ++k) {
            const float half = p->m_speed - (k == 0 ? 0.0f : 0.5f);
            C3dVector offsets[4];
            for (int32_t j = 0; j < 4; ++j) {
                const int32_t a = TruncToInt32(static_cast<float>(90 * j) + p->m_angle) % 360;
                offsets[j] = FaceCamera({CosDeg(a) * half, 0.0f, SinDeg(a) * half}, latitude, rotation);
            }
            const C3dVector& at = m_trails[b][static_cast<size_t>(k)];
            // The offsets run round the quad, while its corners go round in the order 0, 1, 3, 2,
            // hence the mixed indices.
            SetCorner(*p, 0, at + offsets[3]);
            SetCorner(*p, 1, at + offsets[0]);
            SetCorner(*p, 2, at + offsets[2]);
            SetCorner(*p, 3, at + offsets[1]);
            m_pictures.Apply(*p, static_cast<size_t>(m_sparkTexture[b]));
            p->m_destBlend = peripheralfx::kBlendOne;
            p->m_srcBlend = peripheralfx::kBlendSourceAlpha;
            int32_t shown = alpha / (k + 1);
            if (m_sparkTexture[b] != 0) shown /= 2;
            p->m_alpha = shown;
            ParticleRenderDesc desc;
            desc.useDepth = 1;
            p->RenderCopy(desc);
            // SparkStep fades from m_alpha, so the reduced value must not stay in it.
            p->m_alpha = alpha;
        }
    }
}

void CPokJukEffect::ReleaseParticles() { FreeParticleList(m_particles); }

// ---- the stars ----

void CStarEffect::Init() {
    // Has to come before the loop, because ResetStar applies the first picture.
    m_pictures.Load(EffectTextureSet::NumberedNames("effect\\star", 1, kPictures, 2, ".bmp"));
    for (int32_t g = 0; g < kGroups; ++g) {
        for (int32_t i = 0; i < kStarsPerGroup; ++i) {
            CParticle* p = quadfx::TakeQuad(*this, peripheralfx::kStripFlags, 1, i, g);
            if (!p) continue;
            ResetStar(*p);
            m_particles.push_back(p);
        }
    }
}

void CStarEffect::ResetStar(CParticle& p) {
    p.m_age = 0;
    p.m_alpha = 0;
    // Slots 3 and 5 are wandering angles, 4 and 6 their targets.
    for (int32_t w = 3; w <= 6; ++w) p.m_work[w].f = static_cast<float>(Rnd(360));
    p.m_work[8].f = 1.0f;
    p.m_work[7].f = static_cast<float>(300 + Rnd(200));
    p.m_work[9].f = static_cast<float>(20 + Rnd(20));
    p.m_work[10].f = static_cast<float>(Rnd(360));
    m_pictures.Apply(p, 0);
    const int32_t m = Rnd(200);
    const int32_t n = Rnd(10);
    int32_t x = 25 + Rnd(200);
    int32_t z = 25 + m;
    // The signs are drawn separately, so stars spread over all four quarters, and none starts
    // nearer than 25 on either axis.
    if (Rnd(2) == 0) x = -x;
    if (Rnd(2) == 0) z = -z;
    p.m_offset = {static_cast<float>(x), static_cast<float>(80 + n), static_cast<float>(z)};
}

void CStarEffect::Update() {
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        StarStep(*p);
        ++p->m_age;
    }
}

void CStarEffect::StarStep(CParticle& p) {
    const int32_t t = p.m_age;
    if (t % kPictureFrames == 0) {
        int32_t picture = TruncToInt32(p.m_work[8].f) + 1;
        if (picture > kPictures || picture < 1) picture = 1;
        p.m_work[8].f = static_cast<float>(picture);
        m_pictures.Apply(p, static_cast<size_t>(picture - 1));
    }
    int32_t alpha = p.m_alpha;
    // Eighty steps of 3 bring a first star to 240, which holds until the age in m_work[7], 300 to
    // 499, and then drops by 1 a frame.
    if (t < 80) alpha += 3;
    if (t > TruncToInt32(p.m_work[7].f)) {
        --alpha;
        // Alpha is 0 or less here, so the assignment below agrees with the reset, and the rest of
        // the step works on the new star's values.
        if (alpha <= 0) ResetStar(p);
    }
    p.m_alpha = std::max(alpha, 0);
    WanderStep(p.m_work[3], p.m_work[4]);
    WanderStep(p.m_work[5], p.m_work[6]);
    p.m_offset.x += SinDeg(TruncToInt32(p.m_work[3].f)) * 0.05f;
    p.m_offset.z += SinDeg(TruncToInt32(p.m_work[5].f)) * 0.05f;
    // The star follows the effect in x and z, but its height is its own.
    p.m_pos = {m_pos.x + p.m_offset.x, p.m_offset.y, m_pos.z + p.m_offset.z};
    int32_t pulse = TruncToInt32(p.m_work[10].f + 1.0f);
    if (pulse >= 360) pulse -= 360;
    // The size swings 5 percent about its base, 19 to 21 for a base of 20, once in 360 frames.
    p.m_size = SinDeg(pulse) * p.m_work[9].f * 0.05f + p.m_work[9].f;
    p.m_work[10].f = static_cast<float>(pulse);
    C3dMatrix scale, tilt;
    scale.MakeScale(p.m_size, p.m_size, 1.0f);
    tilt.MakeXRotation(DegreesToRadians(peripheralfx::CameraLatitudeDegrees()));
    p.m_matrix.MakeProduct(scale, tilt);
}

void CStarEffect::Render() {
    m_pictures.MarkUsed();
    DrawQuads(m_particles, kWholeBillboardDesc);
}

void CStarEffect::ReleaseParticles() { FreeParticleList(m_particles); }

// ---- the ice shards ----

void CStormGustEffect::Init() {
    // In this mode the list stays empty, so Update and Render have nothing to do.
    if (IsMinEffectMode()) return;
    for (int32_t k = 0; k < 2; ++k) {
        CParticle* p = quadfx::TakeQuad(*this, 1, 1, k, 0);
        if (!p) continue;
        p->SetTexture("effect\\ice.tga");
        p->m_alpha = 250;
        const auto reach = static_cast<float>(3 + Rnd(25));
        const int32_t direction = Rnd(360);
        p->m_offset = {SinDeg(direction) * reach, 20.0f, -CosDeg(direction) * reach};
        p->m_speed = 1.5f;
        p->m_size = static_cast<float>(400 + Rnd(100)) / 100.0f;
        // This is 100 degrees, ten past upright, so the path is mostly vertical with a slight lean
        // towards the random yaw.
        p->m_rotation.MakeXRotation(1.7453293f);
        p->m_rotation.AppendYRotation(DegToRad(Rnd(360)));
        m_particles.push_back(p);
    }
}

void CStormGustEffect::Update() {
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        // Tested before the move, so the shard moves on ages below kMovingFrames and then rests
        // where it is.
        if (p->m_age == kMovingFrames) p->m_speed = 0.0f;
        const C3dMatrix& r = p->m_rotation;
        p->m_offset = p->m_offset + C3dVector{r.m20, r.m21, r.m22} * p->m_speed + C3dVector{r.tx, r.ty, r.tz};
        C3dMatrix scale, place;
        scale.MakeScale(p->m_size, p->m_size, 1.0f);
        place.MakeTranslate(p->m_offset.x, p->m_offset.y, p->m_offset.z);
        // m_rotation only steers the path; it is left out of this matrix, so the drawn quad is not
        // tilted by it.
        p->m_matrix.MakeProduct(scale, place);
        p->m_alpha = std::clamp(p->m_alpha, 0, 254);
        ++p->m_age;
    }
}

void CStormGustEffect::Render() {
    DrawQuads(m_particles, kWholeBillboardDesc);
}

void CStormGustEffect::ReleaseParticles() { FreeParticleList(m_particles); }
