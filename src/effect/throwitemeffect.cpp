/*
 * Throws item pictures from the effect's position to a target, each as a leading quad with
 * optional trailing quads. Init settles the counts, takes the quads and has SetupThrow give each
 * its picture, speed and arc, ending in Aim, which derives direction, distance and flight length.
 * Update then calls Fly on each quad in list order. That order matters: Fly passes place, angle
 * and alpha from one quad to the next through m_lastPos, m_lastAngle and m_trailAlpha. Life, arc
 * height and flight length are shared by the whole effect.
 */
#include "effect/throwitemeffect.h"

#include <algorithm>
#include <cmath>

#include "3dlib/trig.h"
#include "actor/gameactor.h"
#include "effect/particlequadbatch.h"
#include "effect/quadeffect.h"
#include "effect/spritefx.h"

namespace {

// "유저인터페이스\item\" (the item pictures).
#define THROW_ITEM_FOLDER "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\"

constexpr int32_t kThrowFlags = 5;
constexpr int32_t kRingOfKunai = 981;
constexpr int32_t kRingOfCoins = 982;
constexpr int32_t kOrbThrow = 989;
constexpr float kStartDrop = 8.0f;
constexpr float kOrbStartDrop = 15.0f;
// The arc set-ups fly their distance in about this many frames.
constexpr float kArcFrames = 25.0f;
// Past this share of the flight the quads fade where they stopped.
constexpr float kFlightOver = 1.05f;

// Gives null for a kind outside 1 to 4; the caller then leaves the quad's texture as it is.
const char* OrbTexture(int32_t element) {
    switch (element) {
    case 1: return "effect\\WaterOrb.bmp";
    case 2: return "effect\\StoneOrb.bmp";
    case 3: return "effect\\FireOrb.bmp";
    case 4: return "effect\\LightningOrb.bmp";
    default: return nullptr;
    }
}

// The quad's look: size, colour (-1 keeps it), spin angle and speed.
void ThrowLook(CParticle& p, float size, int16_t r, int16_t g, int16_t b, float angle, float speed) {
    p.m_size = size;
    p.SetColor(r, g, b);
    p.m_angle = angle;
    p.m_speed = speed;
    p.m_alpha = 255;
}

}  // namespace

void CThrowItemEffect::Init() {
    if (m_effectId == kRingOfKunai) m_throwCount = 8;
    if (m_effectId == kRingOfCoins) m_throwCount = 10;
    // Without an owner the counts keep their earlier values, and a counter of 0 makes no quads at
    // all.
    if (m_effectId == kOrbThrow) {
        if (const auto* owner = GetEffectOwnerActor(m_ownerId)) {
            // The count is the server's: held to what a ring can show.
            m_throwCount = std::clamp(owner->m_counterCount, 0, kMaxThrows);
            m_trailCount = 1;
        }
    }
    for (int32_t i = 0; i < m_throwCount; ++i) {
        // The trail is the inner loop so that the quads of one throw stand together in
        // m_particles, leader first, as Fly needs.
        for (int32_t j = 0; j < m_trailCount; ++j) {
            CParticle* p = quadfx::TakeQuad(*this, kThrowFlags, 1, j, i);
            if (!p) continue;
            SetupThrow(*p);
            m_particles.push_back(p);
        }
    }
}

void CThrowItemEffect::SetupThrow(CParticle& p) {
    // The offset starts as a world position, not as a distance from the effect, and Fly moves it
    // from there.
    const auto start = [&](float drop) { p.m_offset = {m_pos.x, m_pos.y - drop, m_pos.z}; };
    switch (m_effectId) {
    case 298:
        p.SetTexture(THROW_ITEM_FOLDER "\xBA\xF3\xBA\xB4.bmp");  // 빈병
        m_life = 300;
        m_arcHeight = 30.0f;
        // This early Aim is only for the distance, from which the next line takes the speed. The
        // flight length it finds rests on the old speed and is worked out again by the Aim at the
        // end.
        Aim(p);
        ThrowLook(p, 1.5f, 135, 255, 135, 0.0f, p.m_work[3].f / kArcFrames);
        start(kStartDrop);
        p.m_destBlend = 6;
        break;
    case 299:
        p.SetTexture(THROW_ITEM_FOLDER "\xBA\xF3\xC6\xF7\xBC\xC7\xBA\xB4.bmp");  // 빈포션병
        SetupTintedArc(p, m_launchValue);
        break;
    case 541:
        p.SetTexture(THROW_ITEM_FOLDER "\xB9\xF6\xBC\xAD\xC5\xA9\xC6\xF7\xBC\xC7.bmp");  // 버서크포션
        SetupTintedArc(p, m_launchValue);
        break;
    case 914:
        p.SetTexture(THROW_ITEM_FOLDER "\xC6\xF8\xC5\xBA\xB9\xF6\xBC\xB8\xC6\xF7\xC0\xDA.bmp");  // 폭탄버섯포자
        SetupTintedArc(p, m_launchValue);
        break;
    case 308:
        p.SetTexture(THROW_ITEM_FOLDER "\xB5\xB9.bmp");  // 돌
        m_life = 300;
        m_arcHeight = 10.0f;
        ThrowLook(p, 1.0f, 255, 255, 255, 0.0f, 2.0f);
        start(kStartDrop);
        p.m_destBlend = 6;
        break;
    case 539:
        p.SetTexture(THROW_ITEM_FOLDER "\xC8\xAD\xBF\xB0\xBA\xB4.bmp");  // 화염병
        m_waitFrames = 5;
        SetupPlainArc(p);
        break;
    case 980:
        p.SetTexture(THROW_ITEM_FOLDER "\xBF\xB0\xBB\xEA\xBA\xB4.bmp");  // 염산병
        m_waitFrames = 10;
        SetupPlainArc(p);
        break;
    case 600:
        p.SetTexture(THROW_ITEM_FOLDER "\xBA\xA3\xB3\xD1\xB3\xAA\xC0\xCC\xC7\xC1.bmp");  // 베넘나이프
        SetupSpinner(p);
        break;
    case 613:
        p.SetTexture(THROW_ITEM_FOLDER "\xBC\xF6\xB8\xAE\xB0\xCB.bmp");  // 수리검
        SetupSpinner(p);
        break;
    case 614:
        p.SetTexture(THROW_ITEM_FOLDER "\xC4\xED\xB3\xAA\xC0\xCC_\xB5\xB6.bmp");  // 쿠나이_독
        SetupSpinner(p);
        break;
    case 615:
        p.SetTexture(THROW_ITEM_FOLDER "\xC7\xB3\xB8\xB6_\xBF\xAD\xC8\xAD.bmp");  // 풍마_열화
        SetupSpinner(p);
        break;
    case 616:
        p.SetTexture("effect\\coin_a.bmp");
        SetupSpinner(p);
        break;
    case 983:
        p.SetTexture(THROW_ITEM_FOLDER "\xC4\xED\xB3\xAA\xC0\xCC_\xC8\xAD.bmp");  // 쿠나이_화
        SetupSpinner(p);
        // Replaces the spinner's speed of 3 before the closing Aim, so the flight length fits the
        // slower throw.
        p.m_speed = 1.0f;
        break;
    case kRingOfKunai:
        p.SetTexture(THROW_ITEM_FOLDER "\xC4\xED\xB3\xAA\xC0\xCC_\xB5\xB6.bmp");  // 쿠나이_독
        m_life = 200;
        m_arcHeight = 1.0f;
        ThrowLook(p, 3.0f, 255, 200, 255, 330.0f, 1.5f);
        start(kStartDrop);
        p.m_destBlend = 6;
        // With no target the throw needs some distance to fly, so a point 8 units along negative x
        // stands in. At speed 1.5 Aim makes that 6 frames, since 5 * 1.5 is still short of 8.
        if (m_targetId == 0) m_targetPos = {m_pos.x - 8.0f, m_pos.y, m_pos.z};
        break;
    case kRingOfCoins:
        p.SetTexture("effect\\coin_a.bmp");
        m_life = 200;
        m_arcHeight = 10.0f;
        ThrowLook(p, 2.5f, 255, 200, 0, 330.0f, 2.0f);
        start(kStartDrop);
        p.m_destBlend = 6;
        break;
    case kOrbThrow:
        if (const auto* owner = GetEffectOwnerActor(m_ownerId)) {
            if (const char* texture = OrbTexture(owner->m_counterKind)) p.SetTexture(texture);
            m_life = 200;
            ThrowLook(p, 2.0f, -1, -1, -1, 330.0f, 1.5f);
            start(kOrbStartDrop);
        }
        break;
    default: break;
    }
    // Must stay last: it needs the final speed and target position. The spinners, the rings, the
    // orbs and id 308 are aimed only here.
    Aim(p);
}

// Measures the distance first, because the speed is that distance divided by kArcFrames: near and
// far targets are reached in about the same time.
void CThrowItemEffect::SetupPlainArc(CParticle& p) {
    m_life = 300;
    m_arcHeight = 1.0f;
    Aim(p);
    ThrowLook(p, 1.5f, 255, 255, 255, 0.0f, p.m_work[3].f / kArcFrames);
    p.m_offset = {m_pos.x, m_pos.y - kStartDrop, m_pos.z};
    p.m_destBlend = 6;
}

void CThrowItemEffect::SetupTintedArc(CParticle& p, int32_t kind) {
    m_life = 300;
    m_arcHeight = 30.0f;
    Aim(p);
    ThrowLook(p, 1.5f, -1, -1, -1, 0.0f, p.m_work[3].f / kArcFrames);
    p.m_offset = {m_pos.x, m_pos.y - kStartDrop, m_pos.z};
    // Tint sets the blend as well as the colour, so it follows ThrowLook, whose -1 values leave
    // the colour alone.
    Tint(p, kind);
}

// These ids must match the cases that call SetupTintedArc; one left out here would keep the tint
// it got during Init.
bool CThrowItemEffect::IsTinted(int32_t effectId) { return effectId == 299 || effectId == 541 || effectId == 914; }

void CThrowItemEffect::Tint(CParticle& p, int32_t kind) {
    if (kind == -1) kind = 1;
    // Kinds 4 and 6 are both white and differ only in this blend. A kind outside 1 to 6 keeps its
    // colour but still gets blend 6.
    p.m_destBlend = kind == 6 ? CParticle::kDefaultDestBlend : 6;
    switch (kind) {
    case 1: p.SetColor(255, 135, 135); break;
    case 2: p.SetColor(255, 205, 135); break;
    case 3: p.SetColor(255, 255, 135); break;
    case 4: p.SetColor(255, 255, 255); break;
    case 5: p.SetColor(135, 135, 255); break;
    case 6: p.SetColor(255, 255, 255); break;
    default: break;
    }
}

// Speed is fixed here, so flight time grows with distance: 50 units at speed 3 take 17 frames. It
// does not aim; SetupThrow does that afterwards.
void CThrowItemEffect::SetupSpinner(CParticle& p) {
    m_life = 200;
    m_arcHeight = 1.0f;
    ThrowLook(p, 2.0f, 255, 200, 255, 330.0f, 3.0f);
    p.m_offset = {m_pos.x, m_pos.y - kStartDrop, m_pos.z};
    p.m_destBlend = 6;
}

void CThrowItemEffect::Aim(CParticle& p) {
    const float dx = m_targetPos.x - m_pos.x;
    const float dz = m_targetPos.z - m_pos.z;
    // The start is the effect's ground height; the quads' lowered start
    // rides the same difference.
    m_heightDiff = m_targetPos.y - m_pos.y;
    int32_t direction = static_cast<int32_t>(AngleDegrees2D(dx, dz));
    // Only this ring fans out. Eight throws lie 45 degrees apart, so with a target at 10 degrees
    // throw 3 heads for 145.
    if (m_effectId == kRingOfKunai && m_throwCount > 0) direction += 360 / m_throwCount * p.m_group;
    p.m_work[1].i = direction % 360;
    const float distance = std::sqrt(dx * dx + dz * dz);
    p.m_work[3].f = distance;
    // Finds the first frame count whose travel exceeds the distance: 50 units at speed 2 give 26,
    // because 25 * 2 only equals 50. If no count up to kMaxFlightFrames does, as with speed 0,
    // m_flightFrames keeps its value.
    for (int32_t i = 0; i <= kMaxFlightFrames; ++i) {
        if (static_cast<float>(i) * p.m_speed > distance) {
            m_flightFrames = i;
            break;
        }
    }
}

// Moves one quad by one frame and rebuilds its matrix. It relies on the quad before it in
// m_particles having been handled in the same pass.
void CThrowItemEffect::Fly(CParticle& p) {
    const int32_t f = m_frameCount;
    if (f < m_waitFrames) return;
    if (p.m_index == 0) {
        // The leader turns 45 degrees per frame, wrapped at 360: 330 becomes 15, then 60.
        p.m_angle = static_cast<float>(static_cast<int32_t>(p.m_angle + 45.0f) % 360);
    } else {
        // Each trailing quad is fainter than the one before: behind a leader at 255 come 105, 80
        // and 55. It takes over the previous quad's place and then makes its own step below, which
        // sets the quads one step apart in flight.
        m_trailAlpha -= p.m_index == 1 ? 150 : 25;
        p.m_alpha = m_trailAlpha;
        p.m_offset = m_lastPos;
        p.m_angle = m_lastAngle;
    }
    // A flight of no frames or no distance (the target where the throw
    // starts, or an item without speed) is over at once: the quads fade
    // where they are.
    const bool nowhere = m_flightFrames <= 0 || !(p.m_work[3].f > 0.0f);
    // The value for a flight to nowhere lies past kFlightOver, so it leads to the fade and skips
    // both this division and the one by distance further down.
    const float t = nowhere ? kFlightOver * 2.0f : static_cast<float>(f) / static_cast<float>(m_flightFrames);
    float lift = 0.0f;
    if (t > kFlightOver) {
        // A leader at 255 is gone after 13 frames of fading. No step is taken here, so trailing
        // quads gather on the leader's place.
        p.m_alpha = std::max(0, p.m_alpha - 20);
    } else {
        const float s = p.m_speed;
        const int32_t d = p.m_work[1].i;
        const float distance = p.m_work[3].f;
        // The height difference is spread evenly over the distance: at speed 2 over 50 units, a
        // difference of 10 adds 0.4 per frame.
        p.m_offset.y += s / distance * m_heightDiff;
        p.m_offset.z += SinDeg(d) * s;
        p.m_offset.x += CosDeg(d) * s;
        // A half sine over the flight, full at the midpoint where t is 0.5. It stays out of
        // m_offset, since otherwise it would add up frame after frame and pass on to the trailing
        // quads.
        lift = SinDeg(static_cast<int32_t>(180.0f * t)) * m_arcHeight;
    }
    // Stored before the alpha test below, so the next quad inherits from this one even when it has
    // faded out.
    m_lastPos = p.m_offset;
    m_lastAngle = p.m_angle;
    m_trailAlpha = p.m_alpha;
    if (p.m_alpha < 1) return;
    C3dMatrix m;
    m.MakeScale(p.m_size, p.m_size, 1.0f);
    m.AppendXRotation(quadfx::CameraLatitude());
    m.AppendYRotation(p.m_angle * quadfx::kPi / 180.0f);
    // Translation comes last, so that scale, camera pitch and spin act around the quad's own
    // centre.
    m.AppendTranslate({p.m_offset.x, p.m_offset.y - lift, p.m_offset.z});
    p.m_matrix = m;
    // The leader of the first throw turns the owner along with its spin, 45 degrees ahead. The
    // early returns above end this when that quad is waiting or fully faded.
    if (m_effectId == kRingOfKunai && p.m_index == 0 && p.m_group == 0) {
        if (CGameActor* owner = GetEffectOwnerActor(m_ownerId))
            owner->m_dirAngle = static_cast<float>(static_cast<int32_t>(p.m_angle + 45.0f) % 360);
    }
}

void CThrowItemEffect::Update() {
    // The game mode hands the item's kind over right after making the
    // effect, after Init: the tint follows it before the first frame shows.
    const bool tintNow = m_frameCount == 0 && IsTinted(m_effectId);
    for (CParticle* p : m_particles) {
        if (tintNow) Tint(*p, m_launchValue);
        p->m_pos = m_pos;
        Fly(*p);
        ++p->m_age;
    }
}

void CThrowItemEffect::Render() {
    // The matrix from Fly already carries the world position in its translation.
    DrawQuads(m_particles, kWholePlacedDesc);
}

void CThrowItemEffect::ReleaseParticles() { spritefx::FreeAll(m_particles); }

// Ids without a case here start no sound from this method.
void CThrowItemEffect::PlaySound() {
    switch (m_effectId) {
    case 298: spritefx::QueueStartWave(*this, "_heal_effect.wav"); break;
    case 613:
    case 614:
    case 615:
    case 616: spritefx::QueueStartWave(*this, "effect\\\xB4\xD1\xC0\xDA_\xB4\xF8\xC1\xF6\xB1\xE2.wav"); break;  // 닌자_던지기
    case 914:
        spritefx::QueueStartWave(*this, "effect\\G\xBD\xBA\xC6\xF7\xBE\xEE\xC0\xCD\xBD\xBA\xC7\xC3\xB7\xCE\xC1\xAF.wav");  // G스포어익스플로젼
        break;
    default: break;
    }
}
