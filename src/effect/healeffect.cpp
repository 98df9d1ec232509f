/*
 * Builds and animates three lists of particles: curtains, cones and sparkles. Update finishes the
 * step left from the call before, lets the plan for the effect id add pieces, then snapshots
 * counts, position, fade ages and edges into m_pending and defers the bands. StepSplitItems works
 * from that snapshot, perhaps later and in parts, while the sparkles are stepped on the spot. Code
 * that touches the lists has to call Finish first, as Update, Render and ReleaseParticles do.
 * Within a band the segments are stepped in order, because each is linked to the edge its
 * predecessor left.
 */
#include "effect/healeffect.h"

#include <algorithm>
#include <array>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "base/random.h"
#include "effect/effectmemorymgr.h"
#include "effect/mapeffecttool.h"
#include "effect/particle.h"
#include "effect/particlequadbatch.h"
#include "effect/walkahead.h"

namespace {

constexpr int32_t kHealRenderFlags = 5;
// Segments 0 to 20 at 360 / 20 = 18 degrees each: the extra one brings the band back to where it
// started.
constexpr int32_t kHealBandSegments = 21;
constexpr int32_t kHealBandArc = 360;
constexpr int32_t kCurtainTilt = 90;
constexpr int32_t kHealAlphaRise = 5;
constexpr int32_t kHealAlphaTop = 180;
constexpr int32_t kHealAlphaFall = 2;
// Sixteen frames at 5 each bring the alpha to 80, which takes 40 frames to fade at 2 each. A fade
// from age 60 is therefore over at age 99, just inside kLifeFrames.
constexpr int32_t kHealRiseFrames = 16;
constexpr int32_t kHealGrowFrames = 90;
// On this map the sparkles are held dim.
constexpr const char* kDimSparkleMap = "ecl_fild01.rsw";
constexpr int32_t kDimSparkleAlpha = 100;
// Id 312's sparkles never twinkle.
constexpr int32_t kSteadySparkleId = 312;

constexpr const char* kHealRingWhite = "effect\\ring_white.tga";
constexpr const char* kHealAlphaDown = "effect\\alpha_down.tga";
constexpr const char* kHealRingBlue = "effect\\ring_blue.tga";

using HealRgb = std::array<int16_t, 3>;
constexpr HealRgb kHealGreen{140, 210, 140};
constexpr HealRgb kHealBlue{100, 100, 255};

// A sparkle wave: kind, the last step and the steps (step % every == at).
struct SparkleWave {
    // -1 leaves the wave out. With the defaults below a wave falls on steps 0, 6, 12 and so on up
    // to 48.
    int32_t kind = -1;
    int32_t lastStep = 50;
    int32_t every = 6;
    int32_t at = 0;
};
struct HealPlan {
    int32_t effectId;
    int32_t curtains[2];  // kinds at steps 0 and 1; -1: none
    int32_t cones[2];
    SparkleWave sparkles[2];
};
// Two waves can interleave: id 325 adds kind 1 at steps 0, 6 ... 48 and kind 2, from {2, 50, 9,
// 2}, at steps 2, 11, 20, 29, 38 and 47.
constexpr HealPlan kHealPlans[] = {
    {253, {5, -1}, {5, -1}, {}},
    {312, {4, -1}, {-1, -1}, {{4}}},
    {313, {0, -1}, {0, -1}, {{0}}},
    {320, {3, -1}, {-1, -1}, {{3, 25}}},
    {325, {1, 2}, {1, 2}, {{1}, {2, 50, 9, 2}}},
    {1113, {6, -1}, {-1, -1}, {{6}}},
    {1143, {7, -1}, {-1, -1}, {{7}}},
    {1144, {8, -1}, {-1, -1}, {{8}}},
};

// Null for an id without a plan; HealSchedule then builds nothing but still counts the step.
const HealPlan* PlanOf(int32_t effectId) {
    for (const HealPlan& plan : kHealPlans)
        if (plan.effectId == effectId) return &plan;
    return nullptr;
}

// The index is the loop's own, so when one segment cannot be allocated the others keep their
// angles. Texture, size, speed and tilt are left to the caller.
CParticle* TakeBandSegment(const CEffect& effect, int32_t group, int32_t index) {
    CParticle* p = AllocParticle(effect.m_pos.x, effect.m_pos.y, effect.m_pos.z, kHealRenderFlags);
    if (!p) return nullptr;
    p->m_index = index;
    p->m_group = group;
    p->m_effectId = effect.m_effectId;
    p->m_kind = 1;
    p->m_work[2].i = kHealBandArc;
    p->m_alpha = 0;
    p->m_work[3].i = 0;
    return p;
}

void HealLook(CParticle& p, const char* texture, const HealRgb& colour) {
    p.SetTexture(texture);
    p.SetColor(colour[0], colour[1], colour[2]);
}

}  // namespace

// Tips the points about the x axis, then turns them about the vertical one. At latitude 0, b is
// 90, so y becomes p.z and z becomes -p.y: a quad laid out in the xz plane stands upright. At
// latitude 90, b is 0 and the quad stays flat.
void TurnToCamera(C3dVector (&points)[4], float latitude, float rotation) {
    // The safe accessors take any whole degree: a camera turned past a full
    // circle reads the table's own range.
    const int32_t b = (450 - TruncToInt32(latitude)) % 360;
    const int32_t c = 360 - TruncToInt32(rotation);
    const float cosB = CosDeg(b), sinB = SinDeg(b), cosC = CosDeg(c), sinC = SinDeg(c);
    for (C3dVector& p : points) {
        const float y = p.y * cosB + p.z * sinB;
        const float z = p.z * cosB - p.y * sinB;
        const float x = p.x * cosC - z * sinC;
        p = {x, y, z * cosC + p.x * sinC};
    }
}

void CHealEffect::Init() { m_life = kLifeFrames; }

void CHealEffect::PlaySound() {
    switch (m_effectId) {
    case 253: QueueSound(EffectSoundEntry::KIND_WAVE, "effect\\\xc8\xed\xb1\xe2.wav", 0, 0.0f); break;  // "흡기"
    case 312: case 313: case 320: case 325:
        QueueSound(EffectSoundEntry::KIND_WAVE, "_heal_effect.wav", 0, 0.0f);
        break;
    // Ids 1113, 1143 and 1144 have a plan but queue no sound.
    default: break;
    }
}

void CHealEffect::HealSchedule(int32_t s) {
    if (const HealPlan* plan = PlanOf(m_effectId)) {
        // The plan holds two entries for each kind of piece, so the step has to be 0 or 1 before
        // it serves as an index.
        if (s == 0 || s == 1) {
            if (plan->curtains[s] >= 0) BuildHealCurtains(plan->curtains[s]);
            if (plan->cones[s] >= 0) BuildHealCones(plan->cones[s]);
        }
        for (const SparkleWave& wave : plan->sparkles)
            if (wave.kind >= 0 && s <= wave.lastStep && s % wave.every == wave.at) AddHealSparkles(wave.kind);
    }
    ++m_step;
}

void CHealEffect::BuildHealCurtains(int32_t kind) {
    // Drawn once, so that both bands of kind 3 share one height between 40 and 59.
    const int32_t p0 = 40 + ClientRand() % 20;
    for (int32_t c = 0; c < 2; ++c) {
        const float start = static_cast<float>(180 * c);
        const auto ra = static_cast<float>(ClientRand() % 360);
        const float cf = static_cast<float>(c);
        for (int32_t i = 0; i < kHealBandSegments; ++i) {
            CParticle* p = TakeBandSegment(*this, c, i);
            if (!p) continue;
            p->m_work[1].i = kCurtainTilt;
            switch (kind) {
            case 0: case 1: case 5: case 6:
                HealLook(*p, kind == 5 ? kHealRingBlue : kHealRingWhite,
                     kind == 5 ? kHealBlue : kind == 6 ? HealRgb{115, 25, 115} : kHealGreen);
                p->m_speed = 60.0f;
                p->m_angle = start;
                p->m_size = 4.6f + 0.4f * cf;
                m_curtainFadeFrame = kind == 0 || kind == 6 ? 60 : 40;
                break;
            case 2:
                HealLook(*p, kHealAlphaDown, kHealGreen);
                p->m_speed = 90.0f;
                p->m_angle = start;
                p->m_size = 4.2f + 0.1f * cf;
                m_curtainFadeFrame = 40;
                break;
            case 3:
                HealLook(*p, kHealAlphaDown, {255, 255, 255});
                p->m_speed = static_cast<float>(p0);
                p->m_angle = ra;
                // Drawn for each segment, so the foot wanders between 4.5 and about 5 instead of
                // following a true circle; the second band lies 0.2 further out.
                p->m_size = 4.5f + 0.005f * static_cast<float>(ClientRand() % 100) + 0.2f * cf;
                m_curtainFadeFrame = 30;
                break;
            case 4: case 7: case 8:
                HealLook(*p, kHealAlphaDown, kind == 4 ? kHealGreen : kind == 7 ? HealRgb{0, 255, 255} : HealRgb{255, 255, 0});
                // The draw is multiplied by c, so the first band is an even 40 while the segments
                // of the second vary from 40 to 59.
                p->m_speed = static_cast<float>(40 + c * (ClientRand() % 20));
                p->m_angle = ra;
                p->m_size = 4.6f + 0.2f * cf;
                m_curtainFadeFrame = 60;
                break;
            default: break;  // no look
            }
            MakeUnitQuad(p->m_corners);
            m_curtains.push_back(p);
        }
    }
}

void CHealEffect::BuildHealCones(int32_t kind) {
    static constexpr int32_t kTilts[2] = {50, 48};
    for (int32_t c = 0; c < 2; ++c) {
        const auto ra = static_cast<float>(ClientRand() % 360);
        const float cf = static_cast<float>(c);
        for (int32_t i = 0; i < kHealBandSegments; ++i) {
            CParticle* p = TakeBandSegment(*this, c, i);
            if (!p) continue;
            p->m_angle = ra;
            p->m_work[1].i = kTilts[c];
            switch (kind) {
            case 0: case 1: case 5:
                HealLook(*p, kind == 5 ? kHealRingBlue : kHealRingWhite, kind == 5 ? kHealBlue : kHealGreen);
                p->m_speed = kind == 0 ? 12.0f : 18.0f;
                p->m_size = 5.0f + 0.2f * cf;
                m_coneFadeFrame = kind == 0 ? 60 : 40;
                break;
            case 2:
                HealLook(*p, kHealAlphaDown, kHealGreen);
                p->m_speed = 10.0f;
                p->m_size = 5.3f + 0.1f * cf;
                // Tilts are measured up from the ground, so 46 and 44 in place of 50 and 48 give a
                // wider flare.
                p->m_work[1].i = kTilts[c] - 4;
                // The fade age belongs to the whole list, not to one band: for id 325 the cones of
                // step 1 set 30 for those of step 0 as well, whose own kind had set 40.
                m_coneFadeFrame = 30;
                break;
            default: break;  // no look
            }
            MakeUnitQuad(p->m_corners);
            m_cones.push_back(p);
        }
    }
}

void CHealEffect::AddHealSparkles(int32_t kind) {
    for (int32_t i = 0; i < 4; ++i) {
        CParticle* p = AllocParticle(m_pos.x, m_pos.y, m_pos.z, kHealRenderFlags);
        if (!p) continue;
        p->m_effectId = m_effectId;
        p->m_index = i;
        p->m_group = 0;
        p->m_kind = 1;
        p->SetTexture("effect\\pok1.tga");
        p->m_alpha = 0;
        p->m_angle = 0.0f;
        p->m_work[2].i = 0;
        const auto z = static_cast<float>(ClientRand() % 13 - 6);  // z is drawn first
        const auto x = static_cast<float>(ClientRand() % 13 - 6);
        p->m_offset = {x, 0.0f, z};
        p->SetColor(220, 250, 220);
        MakeUnitQuad(p->m_corners);
        m_sparkles.push_back(p);
        if (kind < 0 || kind > 8 || kind == 5) continue;
        if (kind == 2)
            p->m_size = 0.4f + 0.1f * static_cast<float>(ClientRand() % 40);
        else
            p->m_size = 2.0f + 0.1f * static_cast<float>(ClientRand() % 10);
        // The climb per update comes to 0.60 to 0.99 for kind 1, 0.30 to 0.69 for kind 4 and 0.40
        // to 0.79 for the others.
        const float rise = kind == 1 ? 0.6f : kind == 4 ? 0.3f : 0.4f;
        p->m_work[3].f = rise + 0.01f * static_cast<float>(ClientRand() % 40);
        if (kind == 7) p->SetColor(0, 255, 255);
        if (kind == 8) p->SetColor(255, 255, 0);
    }
}

void CHealEffect::Update() {
    // Has to precede HealSchedule, which appends to the very vectors a waiting step still walks.
    Finish();
    HealSchedule(m_step);
    // Pieces the schedule has just added are counted in, so they take their first step, at age 0,
    // in this round.
    m_pending.curtains = m_curtains.size();
    m_pending.cones = m_cones.size();
    m_pending.pos = m_pos;
    m_pending.curtainFade = m_curtainFadeFrame;
    m_pending.coneFade = m_coneFadeFrame;
    m_pending.curtainEdge = m_curtainEdge;
    m_pending.coneEdge = m_coneEdge;
    Defer(Manager(), m_pending.curtains + m_pending.cones);
    const bool dim = IsCurrentEffectMap(kDimSparkleMap);
    for (CParticle* p : m_sparkles) {
        p->m_pos = m_pos;
        SparkleStep(*p);
        PlaceHealSparkle(*p, dim);
        ++p->m_age;
    }
}

void CHealEffect::StepSplitItems(size_t begin, size_t end) {
    const PendingStep& pending = m_pending;
    const auto bands = [&](const std::vector<CParticle*>& list, size_t count, size_t from, size_t to, bool cone) {
        const RibbonSegment& carried = cone ? pending.coneEdge : pending.curtainEdge;
        const int32_t fade = cone ? pending.coneFade : pending.curtainFade;
        RibbonSegment edge = carried;  // a band's segment 0 takes nothing from it
        ForRibbonRunsIn(list, count, from, to, [&](size_t first, size_t last) {
            for (size_t i = first; i < last; ++i) {
                if (i + walk_ahead::kAhead < last) PrefetchParticleUpdate(list[i + walk_ahead::kAhead]);
                CParticle& p = *list[i];
                p.m_pos = pending.pos;
                HealBandStep(p, cone, fade, edge);
                ++p.m_age;
            }
            // Only the run that ends at the list's last segment stores its edge, so the member
            // ends up as one walk in order would leave it and the other parts do not write to it.
            if (last == count) (cone ? m_coneEdge : m_curtainEdge) = edge;
        });
    };
    const size_t curtains = pending.curtains;
    if (begin < curtains) bands(m_curtains, curtains, begin, std::min(end, curtains), false);
    // With 42 curtains and 42 cones, the range [30, 60) becomes curtains 30 to 41 and cones 0 to
    // 17. The max keeps the unsigned subtraction from wrapping when the range begins among the
    // curtains.
    if (end > curtains) bands(m_cones, pending.cones, std::max(begin, curtains) - curtains, end - curtains, true);
}

void CHealEffect::HealBandStep(CParticle& p, bool cone, int32_t fade, RibbonSegment& edge) {
    if (fade >= 0 && p.m_age >= fade)
        p.m_alpha = std::max(0, p.m_alpha - kHealAlphaFall);
    else if (p.m_age < kHealRiseFrames)
        p.m_alpha = std::min(kHealAlphaTop, p.m_alpha + kHealAlphaRise);

    // Neighbouring segments are 34 degrees apart on the sine, so a ripple runs round the band. The
    // two curtains move it at 4 and 3 degrees a step and drift apart; cones use 2. With a speed of
    // 60 the length swings between 30 and 60.
    const int32_t wave = ((cone ? 2 : 4 - p.m_group) * p.m_age + 34 * p.m_index) % 360;
    float length = p.m_speed * 0.25f * SinDeg(wave) + p.m_speed * 0.75f;
    // The band grows during its first frames.
    if (p.m_age <= kHealGrowFrames) length *= SinDeg(p.m_age);
    length = std::max(0.0f, length);

    const int32_t a = RibbonSegment::SegmentAngle(p.m_work[2].i / 20, p.m_index, p.m_angle);
    const int32_t t = p.m_work[1].i;
    const float s = p.m_size, cosA = CosDeg(a), sinA = SinDeg(a), cosT = CosDeg(t);
    const C3dVector foot{s * cosA, 0.0f, s * sinA};
    // At a tilt of 90 the cosine is 0 and the top stands straight above the foot; at 50 it goes
    // out about 0.64 for every 0.77 it rises. Up is negative y.
    const C3dVector top = foot + C3dVector{cosT * cosA, -SinDeg(t), cosT * sinA} * length;
    edge.Link(p, top, foot);
}

void CHealEffect::SparkleStep(CParticle& p) const {
    p.m_work[2].i -= 5;
    if (p.m_work[2].i < 0) p.m_work[2].i += 360;
    int32_t alpha = p.m_alpha;
    if (p.m_age <= 10) {
        // The 3 taken off below applies here too, so ages 0 to 10 gain 12 each and reach 132; from
        // there the sparkle needs 44 more steps to vanish.
        alpha += 15;
    } else if (m_effectId != kSteadySparkleId) {
        // A two-frame twinkle, one sparkle after the other.
        const int32_t twinkle = 35 - 7 * p.m_index;
        const bool lit = p.m_age == twinkle || p.m_age == twinkle + 1;
        p.SetTexture(lit ? "effect\\pok3.tga" : "effect\\pok1.tga");
    }
    p.m_alpha = std::max(0, alpha - 3);
    p.m_offset.y -= p.m_work[3].f;
}

void CHealEffect::PlaceHealSparkle(CParticle& p, bool dimMap) {
    // The lowered value is stored, so on this map the fade sets out from 100 instead of 132.
    if (dimMap) p.m_alpha = std::min(p.m_alpha, kDimSparkleAlpha);
    C3dVector points[4];
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t b = (p.m_work[2].i + 90 * k) % 360;
        // m_size is the distance from the centre to a corner, not the length of a side.
        points[k] = {CosDeg(b) * p.m_size, 0.0f, SinDeg(b) * p.m_size};
    }
    const CView* view = GetEffectView();
    TurnToCamera(points, view ? view->m_latitude : 0.0f, view ? view->m_rotation : 0.0f);
    // Corners go in two rows, not round the rim: 270 and 0 degrees, then 180 and 90. Going round
    // instead would cross the quad over itself.
    SetCorner(p, 0, p.m_offset + points[3]);
    SetCorner(p, 1, p.m_offset + points[0]);
    SetCorner(p, 2, p.m_offset + points[2]);
    SetCorner(p, 3, p.m_offset + points[1]);
}

void CHealEffect::Render() {
    Finish();
    RibbonSegment::DrawAll(m_curtains);
    RibbonSegment::DrawAll(m_cones);
    DrawQuads(m_sparkles, kWholeBillboardDesc);
}

void CHealEffect::ReleaseParticles() {
    // A pending step is done first, never on particles another effect may
    // have taken.
    Finish();
    FreeParticleList(m_curtains);
    FreeParticleList(m_cones);
    FreeParticleList(m_sparkles);
}
