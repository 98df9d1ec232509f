/*
 * Animates concentric coloured bands, two kinds of orbiting ribbons, and a funnel of stacked
 * layers with cloud rings around it. Init takes particles, skipping those it can't get, and stores
 * each strip's settings in them. Update then moves every particle and rebuilds its corners or
 * matrix, Render draws the lists, and ReleaseParticles frees them. Neighbouring segments are
 * joined through state kept on the effect, such as the last edge or a running height, size and
 * angle, so the lists must stay in the order Init fills them, with segment 0 of a strip first.
 */
#include "effect/arcorbiteffects.h"

#include <algorithm>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "effect/particle.h"
#include "effect/particlequadbatch.h"
#include "effect/peripheralfx.h"
#include "effect/quadeffect.h"

namespace {

using peripheralfx::Rnd;

constexpr int32_t kArmSegments = 21;

struct BandColour {
    int16_t r, g, b;
};
constexpr BandColour kRainbow[CRainbowEffect::kBands] = {
    {255, 0, 0}, {255, 126, 0}, {255, 255, 0}, {0, 255, 0}, {0, 0, 255}, {115, 50, 200}, {255, 0, 255},
};

// A turn that wraps once it reaches a full circle.
float TurnOn(float angle, float step) {
    angle += step;
    // One subtraction is enough only while the angle starts below 360 and the step is no more than
    // 360: 358 plus 5 gives 363, which becomes 3.
    if (angle >= 360.0f) angle -= 360.0f;
    return angle;
}

}  // namespace

// ---- the rainbow ----

void CRainbowEffect::Init() {
    // The heading is read once, so the bands don't turn with the camera later. The remainder keeps
    // a camera angle of 0 at 0 instead of 360.
    const int32_t direction = (360 - TruncToInt32(peripheralfx::CameraRotationDegrees())) % 360;
    for (int32_t k = 0; k < kBands; ++k) {
        for (int32_t i = 0; i < 21; ++i) {
            CParticle* p = quadfx::TakeQuad(*this, peripheralfx::kStripFlags, 1, i, k);
            if (!p) continue;
            p->SetTexture("effect\\alpha_center.tga");
            p->m_alpha = 0;
            p->m_size = 50.0f;
            p->m_work[2].i = 180;
            p->m_angle = 0.0f;
            p->m_work[1].i = direction;
            MakeUnitQuad(p->m_corners);
            m_particles.push_back(p);
        }
    }
    m_life = kLife;
}

void CRainbowEffect::Update() {
    const C3dMatrix faceWorld = peripheralfx::FaceWorld();
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        // Alpha climbs by one a frame up to age 180 and falls by one up to age 360; the clamp
        // stops it from going negative.
        if (p->m_age <= 180) ++p->m_alpha;
        else if (p->m_age <= 360) --p->m_alpha;
        p->m_alpha = std::clamp(p->m_alpha, 0, 250);
        p->m_angle += 1.0f;
        p->m_matrix = faceWorld;
        BandSegment(*p);
        ++p->m_age;
    }
}

// Works out this segment's outer and inner edge points and joins them to the edge left by the
// segment before it.
void CRainbowEffect::BandSegment(CParticle& p) {
    const int32_t k = std::clamp(p.m_group, 0, kBands - 1);
    const int32_t d = p.m_work[1].i;
    // The 180 degree sweep is shared over the 20 gaps between 21 segments, a step of 9 degrees.
    const int32_t q = RibbonSegment::SegmentAngle(TruncToInt32(static_cast<float>(p.m_work[2].i) / 20.0f), p.m_index,
                                                  p.m_angle);
    const float w = p.m_size;
    const auto point = [&](float f) {
        // The sine term is doubled, so the curve reaches twice as far in y as it does sideways.
        return C3dVector{CosDeg(d) * CosDeg(q) * w * f, 2.0f * SinDeg(q) * w * f, SinDeg(d) * CosDeg(q) * w * f};
    };
    // Each band starts where the one before ends: at size 50, band 0 runs from 50 to 47.5 and band
    // 6 from 35 to 32.5.
    const C3dVector a = point(1.0f - 0.05f * static_cast<float>(k));
    const C3dVector b = point(1.0f - 0.05f * static_cast<float>(k + 1));
    // The new edge goes on corners 0 and 1 here.
    if (p.m_index != 0) {
        SetCorner(p, 0, b);
        SetCorner(p, 1, a);
        SetCorner(p, 2, m_ribbon.m_prevInner);
        SetCorner(p, 3, m_ribbon.m_prevOuter);
    }
    // Segment 0 has no earlier edge to join, but it must still store its own here, or segment 1
    // would link to the previous band's end.
    m_ribbon.m_prevInner = b;
    m_ribbon.m_prevOuter = a;
    p.SetColor(kRainbow[k].r, kRainbow[k].g, kRainbow[k].b);
}

void CRainbowEffect::Render() {
    for (CParticle* p : m_particles) {
        // Segment 0 only supplies the starting edge and has no quad of its own, so the texture
        // steps count from segment 1.
        if (p->m_index < 1) continue;
        ParticleRenderDesc desc;
        desc.vA = static_cast<float>(p->m_index - 1) / 21.0f;
        desc.vB = static_cast<float>(p->m_index) / 21.0f;
        desc.useDepth = 1;
        p->RenderDesc(desc);
    }
}

void CRainbowEffect::ReleaseParticles() { FreeParticleList(m_particles); }

// ---- the orbiting ribbons ----

template <class MakeArm, class Dress>
void COrbitRibbonEffect::AddArms(MakeArm makeArm, Dress dress) {
    for (int32_t set = 0; set < 5; ++set) {
        for (int32_t j = 0; j < 4; ++j) {
            // The 20 arms get planes 9 degrees apart, from 0 to 171. A half turn is enough, since
            // an azimuth 180 degrees further on gives the same plane.
            const int32_t azimuth = 9 * set + 45 * j;
            // Drawn once per arm and not per segment, so that all 21 segments share one delay,
            // phase and speed and stay a continuous ribbon.
            const Arm arm = makeArm();
            for (int32_t i = 0; i < kArmSegments; ++i) {
                CParticle* p = quadfx::TakeQuad(*this, peripheralfx::kStripFlags, 1, i, j);
                if (!p) continue;
                // A negative age holds the arm back in effects that wait for an age above 0.
                p->m_age = -arm.delay;
                p->m_speed = arm.width;
                p->m_angle = static_cast<float>(arm.phase);
                p->m_work[1].i = azimuth;
                p->m_work[2].i = arm.sweep;
                p->m_work[4].f = static_cast<float>(arm.spin);
                dress(*p);
                MakeUnitQuad(p->m_corners);
                m_particles.push_back(p);
            }
        }
    }
}

// Places one segment on a circle of radius m_size that contains the z axis and is tipped by the
// azimuth: 0 gives a circle in the xz plane, 90 one in the yz plane. m_work[3] shifts the centre
// along y.
void COrbitRibbonEffect::OrbitSegment(CParticle& p, int32_t azimuth) {
    const int32_t q = RibbonSegment::SegmentAngle(TruncToInt32(static_cast<float>(p.m_work[2].i) / 20.0f), p.m_index,
                                                  p.m_angle);
    const float r = p.m_size, w = p.m_speed;
    const float sinA = SinDeg(azimuth), cosA = CosDeg(azimuth), cosQ = CosDeg(q);
    const C3dVector centre{r * cosA * cosQ, r * sinA * cosQ + p.m_work[3].f, r * SinDeg(q)};
    // This is at right angles to the circle's plane, so the ribbon is twice m_speed wide; m_speed
    // holds the width here, not a velocity.
    const C3dVector across{w * sinA, -w * cosA, 0.0f};
    m_ribbon.Link(p, centre + across, centre - across);
}

void COrbitRibbonEffect::ReleaseParticles() { FreeParticleList(m_particles); }

void CSphereWind2Effect::Init() {
    AddArms(
        [] {
            Arm arm{};
            arm.delay = Rnd(20);
            arm.width = 2.0f + 0.2f * static_cast<float>(Rnd(11));
            arm.phase = Rnd(360);
            arm.sweep = 180 + Rnd(91);
            arm.spin = 3 + Rnd(4);
            return arm;
        },
        [](CParticle& p) {
            p.m_size = 5.0f;
            p.m_alpha = 0;
            p.m_work[3].f = -10.0f;
            p.SetTexture("effect\\fire_ivy.bmp");
            p.SetColor(255, 89, 182);
        });
    peripheralfx::PlayWaveNearPlayer(*this, "effect\\EF_Blessing.wav");
    m_life = kLife;
}

void CSphereWind2Effect::Update() {
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        if (p->m_age > 0) {
            // Ages 1 to 25 raise alpha to 50, it holds until age 70, and ages 71 to 95 bring it
            // back to 0, where the next line keeps it.
            if (p->m_age <= 25) p->m_alpha += 2;
            else if (p->m_age > 70) p->m_alpha -= 2;
            p->m_alpha = std::max(p->m_alpha, 0);
            p->m_size *= 1.01f;
            int32_t azimuth = p->m_work[1].i + 1;
            if (azimuth >= 360) azimuth = 0;
            p->m_work[1].i = azimuth;
            p->m_angle = TurnOn(p->m_angle, p->m_work[4].f);
            OrbitSegment(*p, azimuth);
        }
        // Counted outside the age test, because a delayed arm would otherwise never reach age 1.
        ++p->m_age;
    }
}

void CSphereWind2Effect::Render() {
    for (CParticle* p : m_particles)
        if (p->m_age > 0) RibbonSegment::Draw(*p);
}

void CSphereWindEffect::Init() {
    const int32_t id = m_effectId;
    AddArms(
        [] {
            // The delay stays 0 from the braces, so these arms all start at once.
            Arm arm{};
            arm.width = 4.0f + 0.2f * static_cast<float>(Rnd(11));
            arm.phase = Rnd(360);
            arm.sweep = 180 + Rnd(91);
            arm.spin = 3 + Rnd(4);
            return arm;
        },
        [id](CParticle& p) {
            p.m_size = 14.0f;
            p.m_alpha = 100;
            p.m_work[3].f = -14.0f;
            // Other effect ids keep whatever texture and colour the particle came with.
            if (id == 346) {
                p.SetTexture("effect\\blue_ivy.bmp");
                p.SetColor(100, 100, 255);
            } else if (id == 394) {
                p.SetTexture("effect\\fire_ivy.bmp");
                p.SetColor(255, 100, 100);
            }
        });
}

void CSphereWindEffect::Update() {
    const C3dMatrix faceWorld = peripheralfx::FaceWorld();
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        p->m_angle = TurnOn(p->m_angle, p->m_work[4].f);
        p->m_matrix = faceWorld;
        // The azimuth is left as Init set it, so the ribbon runs round its circle while the plane
        // stays still.
        OrbitSegment(*p, p->m_work[1].i);
        ++p->m_age;
    }
}

void CSphereWindEffect::Render() {
    RibbonSegment::DrawAll(m_particles);
}

// ---- the storm funnel ----

void CRotateBgEffect::Init() {
    for (int32_t n = 0; n < 2; ++n) {
        // One starting spin serves all ten layers of a stack.
        const int32_t spin = Rnd(360);
        for (int32_t i = 0; i < 10; ++i) {
            CParticle* p = quadfx::TakeQuad(*this, peripheralfx::kStripFlags, 1, i, n);
            if (!p) continue;
            p->SetTexture("effect\\storm2.tga");
            p->m_alpha = 0;
            p->m_size = 2.0f;
            p->SetColor(50, 50, 255);
            p->m_work[3].f = 40.0f;
            p->m_work[4].f = 30.0f;
            p->m_work[5].f = 5.0f;
            p->m_work[1].i = spin;
            m_storm.push_back(p);
        }
    }
    for (int32_t r = 0; r < 4; ++r) {
        const int32_t tilt = 80 + Rnd(21);
        for (int32_t i = 0; i < kArmSegments; ++i) {
            CParticle* p = quadfx::TakeQuad(*this, peripheralfx::kStripFlags, 2, i, r);
            if (!p) continue;
            p->SetTexture("effect\\cloud11.tga");
            p->m_work[2].i = 30;
            p->m_angle = static_cast<float>(90 * r);
            p->m_alpha = 0;
            p->m_work[1].i = tilt;
            p->m_work[3].f = static_cast<float>(28 - 5 * r);
            p->m_size = static_cast<float>(7 - r);
            m_clouds.push_back(p);
        }
    }
}

void CRotateBgEffect::Update() {
    for (CParticle* p : m_storm) {
        p->m_pos = m_pos;
        // Alpha is raised before the test below, because a layer starting at 0 would otherwise
        // never be placed.
        if (m_frameCount <= 40) ++p->m_alpha;
        if (p->m_alpha > 0) StormLayer(*p);
        ++p->m_age;
    }
    for (CParticle* p : m_clouds) {
        p->m_pos = m_pos;
        CloudSegment(*p);
        ++p->m_age;
    }
}

// Layer 0 restarts the running height, size and spin from its own values, and the later layers
// build on them. Both stacks use the same members, so one must be finished before the next begins.
void CRotateBgEffect::StormLayer(CParticle& p) {
    const int32_t i = p.m_index;
    if (i == 0) {
        m_stackHeight = -p.m_work[4].f;
        m_stackSize = p.m_work[3].f;
        m_stormSpin = (p.m_work[1].i + 3 + Rnd(3)) % 360;
        // Only layer 0 keeps the advanced spin; the others take it from the shared member plus 45
        // degrees per layer.
        p.m_work[1].i = m_stormSpin;
    } else {
        m_stackHeight += p.m_work[5].f;
        // The shrink eases off along the stack: from 40, layer 1 loses 4 to reach 36, layer 2
        // loses 3.6 to reach 32.4, and layer 9 ends at 18.4.
        m_stackSize -= (2.2f - 0.2f * static_cast<float>(i)) * p.m_size;
    }
    const int32_t spin = (45 * i + m_stormSpin) % 360;
    const float scale = m_stackSize * 0.5f;
    C3dMatrix shape, place;
    shape.MakeScale(scale, scale, 1.0f);
    C3dMatrix turn;
    turn.MakeZRotation(DegToRad(spin));
    shape.MakeProduct(shape, turn);
    // A quarter turn about x, applied after the z spin so that the layer turns within its own
    // plane.
    shape.AppendXRotation(1.570796f);
    place.MakeTranslate(0.0f, m_stackHeight, 0.0f);
    p.m_matrix.MakeProduct(shape, place);
}

// Segment 0 loads the ring's values from its particle and each segment advances them again, so
// they change along the ring as well as from frame to frame.
void CRotateBgEffect::CloudSegment(CParticle& p) {
    const int32_t i = p.m_index;
    if (i == 0) {
        m_ringAngle = TruncToInt32(p.m_angle);
        m_ringSweep = p.m_work[2].i;
        m_ringAlpha = p.m_alpha;
        m_ringSize = p.m_size;
        m_ringStarted = true;
    } else if (!m_ringStarted) {
        return;
    }
    // From a stored angle of 90, segment 0 gets 95 and segment 20 gets 195; the next frame starts
    // from 95.
    m_ringAngle += 5;
    p.m_angle = static_cast<float>(m_ringAngle % 360);
    m_ringSweep = std::min(m_ringSweep + 3, 180);
    p.m_work[2].i = m_ringSweep;
    if (p.m_age <= 12) {
        // Later segments are brighter while fading in: on the first such frame segment 0 has alpha
        // 1 and segment 20 has 21.
        ++m_ringAlpha;
        p.m_alpha = m_ringAlpha;
    } else {
        m_ringSize += 0.1f;
        p.m_size = m_ringSize;
        if (p.m_age > 50) {
            // The fade runs down along the ring: if segment 0 held 13, it gets 12, segment 1 gets
            // 11, and segment 12 onwards get 0.
            m_ringAlpha = std::max(m_ringAlpha - 1, 0);
            p.m_alpha = m_ringAlpha;
        }
    }
    const int32_t q = RibbonSegment::SegmentAngle(TruncToInt32(static_cast<float>(p.m_work[2].i) / 21.0f), i,
                                                  p.m_angle);
    const int32_t t = p.m_work[1].i;
    const float h = p.m_work[3].f, w = p.m_size;
    const C3dVector inner{w * CosDeg(q), -h, w * SinDeg(q)};
    // The offset has length 1 and leans by the tilt: at 80 degrees it goes about 0.98 along
    // negative y and 0.17 outwards, and past 90 it leans inwards.
    const C3dVector outer = inner + C3dVector{CosDeg(t) * CosDeg(q), -SinDeg(t), CosDeg(t) * SinDeg(q)};
    m_ribbon.Link(p, outer, inner);
}

void CRotateBgEffect::Render() {
    DrawQuads(m_storm, kWholeBillboardDesc);
    RibbonSegment::DrawAll(m_clouds);
}

void CRotateBgEffect::ReleaseParticles() {
    FreeParticleList(m_storm);
    FreeParticleList(m_clouds);
}
