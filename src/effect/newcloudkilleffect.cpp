/*
 * Animates a cloud around the effect's position: a flat spinning circle, a ring of puffs, rising
 * clouds, a lightning flash and small drifters. Init takes the particles and draws their first
 * values, Update steps each group once a call, and Render picks each quad's part of its texture.
 * The circle and the puffs fade once, then wait hidden until a wall-clock stamp is older than
 * kRestartMs; the other groups restart themselves by their own counters. m_phase differs by group:
 * a hidden flag for circle and puffs, a fade-out flag for risers and drifters, a countdown for the
 * lightning.
 */
#include "effect/newcloudkilleffect.h"

#include <algorithm>

#include "base/random.h"
#include "effect/particlequadbatch.h"
#include "effect/quadeffect.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kCloudFlags = 5;
constexpr const char* kCircleTexture = "effect\\new_cloud_kill\\ef_cloud_circle.tga";
constexpr const char* kLightningTexture = "effect\\new_cloud_kill\\ef_comm_lightning_cloud.tga";
constexpr const char* kCloudKillTexture = "effect\\new_cloud_kill\\ef_cloud_kill.tga";

// Each draw moves the ClientRand sequence on, so adding, dropping or reordering draws in the Init
// functions changes the numbers that later draws get.
int32_t CloudDraw() { return ClientRand(); }
int32_t CloudDrawBelow(int32_t n) { return ClientRand() % n; }

// The wall clock has passed the stamp by more than the restart time. The
// unsigned difference survives the counter's wrap.
bool RestartDue(uint32_t now, uint32_t stamp) { return now - stamp > CNewCloudKillEffect::kRestartMs; }

// Scale (size, size, 1), a spin about Z by whole degrees, then about X.
C3dMatrix SpunAndPitched(float size, float spinDegrees, float pitch) {
    // The spin comes before the pitch, so the quad turns within its own plane and is tilted
    // afterwards.
    C3dMatrix m;
    m.MakeScale(size, size, 1.0f);
    m.AppendZRotation(DegreesToRadians(spinDegrees));
    m.AppendXRotation(pitch);
    return m;
}

// Drops any fraction and wraps: 359 becomes 0.
float NextWholeDegree(float degrees) { return static_cast<float>((static_cast<int32_t>(degrees) + 1) % 360); }

}  // namespace

void CNewCloudKillEffect::InitPuff(CParticle& p) {
    p.m_variant = static_cast<uint8_t>(CloudDraw() & 1);
    const int32_t a = CloudDrawBelow(360);
    // A random point on a circle of radius 18 around the effect.
    p.m_offset = {quadfx::TableCos(a) * 18.0f, 0.0f, quadfx::TableSin(a) * 18.0f};
    p.m_alpha = 255;
    p.m_size = 2.0f + static_cast<float>(CloudDrawBelow(31)) * 0.1f;
    p.m_phase = 0;
    p.m_speed = 0.05f + static_cast<float>(CloudDrawBelow(31)) * 0.01f;
    MakeUnitQuad(p.m_corners);
}

void CNewCloudKillEffect::InitRiser(CParticle& p) {
    p.m_alpha = 0;
    p.m_phase = 0;
    p.m_age = 0;
    MakeUnitQuad(p.m_corners);
    // Set before the offset, which starts the riser half its size towards negative y: size 7 gives
    // -3.5.
    p.m_size = 7.0f + static_cast<float>(CloudDrawBelow(51)) * 0.1f;
    // The distance is drawn before the angle; b gives 2 to 14 units, c the direction.
    const int32_t b = CloudDraw();
    const int32_t c = CloudDraw();
    const int32_t a = c % 360;
    const auto d = static_cast<float>(2 + b % 13);
    p.m_offset = {quadfx::TableCos(a) * d, p.m_size * -0.5f, quadfx::TableSin(a) * d};
    p.m_variant = static_cast<uint8_t>(CloudDraw() & 3);
    // The peak alpha, 50 to 200, at which UpdateRiser turns from fading in to fading out.
    p.m_work[0].i = 50 + CloudDrawBelow(151);
    p.m_speed = 0.05f + static_cast<float>(CloudDrawBelow(10)) * 0.01f;
}

void CNewCloudKillEffect::InitDrifter(CParticle& p) {
    p.m_alpha = 0;
    // The peak alpha, 150 to 199; UpdateDrifter also divides by it, so it must never be 0.
    p.m_work[0].i = 150 + CloudDrawBelow(50);
    p.m_phase = 0;
    p.m_age = 0;
    MakeUnitQuad(p.m_corners);
    const int32_t b = CloudDraw();
    const int32_t a = CloudDrawBelow(360);
    const auto d = static_cast<float>(2 + b % 15);
    p.m_offset = {quadfx::TableCos(a) * d, 0.0f, quadfx::TableSin(a) * d};
    p.m_size = 0.5f + static_cast<float>(CloudDrawBelow(10)) * 0.1f;
    p.m_speed = 0.05f + static_cast<float>(CloudDrawBelow(30)) * 0.01f;
}

void CNewCloudKillEffect::InitLightning(CParticle& p) {
    p.m_size = 10.0f + static_cast<float>(CloudDrawBelow(5));
    // Counted down by UpdateLightning, which derives the alpha from it.
    p.m_phase = 10;
    p.m_variant = static_cast<uint8_t>(CloudDraw() & 3);
    // The strike's length in updates, 10 to 59, including the dark time after the flash.
    p.m_work[1].i = 10 + CloudDrawBelow(50);
    p.m_angle = static_cast<float>(CloudDrawBelow(360));
    // z is drawn before x; inside the braces below, x would come first.
    const int32_t z = CloudDrawBelow(10);
    const int32_t x = CloudDrawBelow(10);
    p.m_offset = {static_cast<float>(x - 5), -10.0f, static_cast<float>(z - 5)};
    p.m_age = 0;
    MakeUnitQuad(p.m_corners);
}

void CNewCloudKillEffect::ResetCircle(CParticle& p) {
    p.m_alpha = 255;
    p.m_angle = 0.0f;
    // Sixty visible updates: UpdateCircle multiplies this by 4.25, so 60 gives the full 255 and 30
    // gives 127.
    p.m_age = 60;
    p.m_phase = 0;
    MakeUnitQuad(p.m_corners);
}

CParticle* CNewCloudKillEffect::TakeCloudQuad(const char* texture, int32_t index) {
    CParticle* p = quadfx::TakeQuad(*this, kCloudFlags, 1, index, 0);
    if (p) p->SetTexture(texture);
    return p;
}

void CNewCloudKillEffect::Init() {
    // Frees what an earlier Init took, so a second call does not add to lists that are still
    // filled.
    ReleaseParticles();
    m_circleStamp = platform::timeGetTime();
    m_puffStamp = platform::timeGetTime();
    // A quad that cannot be taken is left out of its list, so the lists may be shorter than the
    // constants and the updates need no null test.
    if (CParticle* p = TakeCloudQuad(kCircleTexture, 1)) {
        p->m_size = 20.0f;
        ResetCircle(*p);
        m_circle.push_back(p);
    }
    for (int32_t i = 0; i < kPuffs; ++i) {
        if (CParticle* p = TakeCloudQuad(kCloudKillTexture, i)) {
            InitPuff(*p);
            m_puffs.push_back(p);
        }
    }
    for (int32_t i = 0; i < kRisers; ++i) {
        if (CParticle* p = TakeCloudQuad(kCloudKillTexture, i)) {
            InitRiser(*p);
            // Must follow InitRiser, which sets the age to 0. The negative age is a delay of up to
            // 70 updates, so the risers do not all start together.
            p->m_age = -CloudDrawBelow(71);
            m_risers.push_back(p);
        }
    }
    if (CParticle* p = TakeCloudQuad(kLightningTexture, 1)) {
        p->m_alpha = 255;
        p->m_depthBias = 0.035f;
        InitLightning(*p);
        p->m_work[1].i = 50;  // the first strike lasts 50 frames
        m_lightning.push_back(p);
    }
    for (int32_t i = 0; i < kDrifters; ++i) {
        if (CParticle* p = TakeCloudQuad(kCloudKillTexture, i)) {
            InitDrifter(*p);
            // A delay of up to 79 updates, set after InitDrifter for the same reason as with the
            // risers.
            p->m_age = -CloudDrawBelow(80);
            m_drifters.push_back(p);
        }
    }
}

void CNewCloudKillEffect::UpdateCircle(CParticle& p, uint32_t now) {
    if (RestartDue(now, m_circleStamp)) ResetCircle(p);
    // Below 0 this branch runs again, but m_phase stays 1 until ResetCircle, so Render still skips
    // the circle.
    if (p.m_age != 0) {
        p.m_alpha = static_cast<int32_t>(static_cast<float>(p.m_age) * 4.25f);
        p.m_angle = NextWholeDegree(p.m_angle);
        p.m_matrix = SpunAndPitched(p.m_size, p.m_angle, 1.570796f);  // flat, spinning
        p.m_pos = m_pos;
    } else {
        p.m_phase = 1;  // hidden until the next restart
    }
    --p.m_age;
    // Left hidden for a long time the count would run on for ever: it is
    // held where it cannot reach 0 again before a restart.
    p.m_age = std::max(p.m_age, -1000);
}

void CNewCloudKillEffect::UpdatePuff(CParticle& p, uint32_t now, float latitude) {
    if (RestartDue(now, m_puffStamp)) InitPuff(p);
    // From 255 in steps of 3, the 85th update reaches 0 and hides the puff. Returning there also
    // keeps the division below from dividing by 0.
    p.m_alpha = std::max(p.m_alpha - 3, 0);
    if (p.m_alpha == 0) {
        p.m_phase = 1;
        return;
    }
    // The loss grows as the puff fades: 1/252 of the size at the first step, a third at alpha 3.
    p.m_size -= p.m_size / static_cast<float>(p.m_alpha);
    p.m_offset.y -= p.m_speed;
    p.m_pos = m_pos + p.m_offset;
    p.m_angle = NextWholeDegree(p.m_angle);
    p.m_matrix = SpunAndPitched(p.m_size, p.m_angle, latitude);
}

void CNewCloudKillEffect::UpdateRiser(CParticle& p, float latitude) {
    ++p.m_age;
    // Still waiting out its delay; Render tests the same age, so nothing is drawn either.
    if (p.m_age <= 0) return;
    if (p.m_phase == 0) {
        // Capped at the peak: with a peak of 51 the alpha goes 48, 50, 51, and the fade-out starts
        // at the next update.
        p.m_alpha = std::min(p.m_alpha + 2, p.m_work[0].i);
        if (p.m_alpha >= p.m_work[0].i) p.m_phase = 1;
    } else {
        p.m_alpha = std::max(p.m_alpha - 1, 0);
        // Restarts without a new delay: the age is 0 again, so the riser is skipped in this
        // drawing and moves on at the next update. Leaving here also avoids dividing by an alpha
        // of 0.
        if (p.m_alpha == 0) {
            InitRiser(p);
            return;
        }
        // Taking 1/alpha at each step of 1 makes the size shrink evenly: from a peak of 50, it is
        // 24/49 of the start at alpha 25 and 0 at alpha 1.
        p.m_size -= p.m_size / static_cast<float>(p.m_alpha);
    }
    p.m_offset.y -= p.m_speed;
    p.m_pos = m_pos + p.m_offset;
    p.m_matrix = quadfx::ScaleThenPitch(p.m_size, p.m_size, latitude);
}

void CNewCloudKillEffect::UpdateLightning(CParticle& p, float latitude, float rotation) {
    if (p.m_age >= p.m_work[1].i) {
        InitLightning(p);  // a new strike
    } else {
        // After InitLightning sets 10, the steps give alpha 225, 200 and so on to 0 at the tenth.
        // The first strike of 50 updates is thus lit for nine and dark for the rest. The clamp
        // holds the count at 0 during the dark time instead of wrapping.
        const int32_t n = std::max(static_cast<int32_t>(p.m_phase) - 1, 0);
        p.m_alpha = n * 25;
        p.m_phase = static_cast<uint8_t>(n);
        p.m_matrix = SpunAndPitched(p.m_size, p.m_angle, latitude);
        // The offset turns with the camera: it stays put on the screen.
        C3dMatrix turn;
        turn.MakeYRotation(rotation);
        p.m_pos = m_pos + turn.TransformDirection(p.m_offset);
    }
    ++p.m_age;
}

void CNewCloudKillEffect::UpdateDrifter(CParticle& p, float latitude) {
    ++p.m_age;
    if (p.m_age <= 0) return;
    if (p.m_phase == 0) {
        p.m_alpha = std::min(p.m_alpha + 5, p.m_work[0].i);
        if (p.m_alpha >= p.m_work[0].i) p.m_phase = 1;
    } else {
        p.m_alpha = std::max(p.m_alpha - 2, 0);
        if (p.m_alpha == 0) {
            InitDrifter(p);
            return;
        }
        // The factor is applied to the already reduced size, so the shrinking compounds: with a
        // peak of 150, alpha 148 scales by 0.987, then 146 scales that result by 0.973.
        p.m_size = p.m_size / static_cast<float>(p.m_work[0].i) * static_cast<float>(p.m_alpha);
    }
    p.m_offset.y -= p.m_speed;
    p.m_pos = m_pos + p.m_offset;
    p.m_matrix = quadfx::ScaleThenPitch(p.m_size, p.m_size, latitude);
}

void CNewCloudKillEffect::Update() {
    const uint32_t now = platform::timeGetTime();
    const float latitude = quadfx::CameraLatitude();
    const float rotation = quadfx::CameraRotation();
    for (CParticle* p : m_circle) UpdateCircle(*p, now);
    // Moved on only after the circle has compared it with the same `now`; earlier, the circle
    // could miss its restart.
    if (RestartDue(now, m_circleStamp)) m_circleStamp = platform::timeGetTime();
    for (CParticle* p : m_puffs) UpdatePuff(*p, now, latitude);
    // Likewise after the whole loop, so that all puffs see the old stamp and restart in the same
    // update.
    if (RestartDue(now, m_puffStamp)) m_puffStamp = platform::timeGetTime();
    for (CParticle* p : m_risers) UpdateRiser(*p, latitude);
    for (CParticle* p : m_lightning) UpdateLightning(*p, latitude, rotation);
    for (CParticle* p : m_drifters) UpdateDrifter(*p, latitude);
}

void CNewCloudKillEffect::Render() {
    ParticleQuadBatch batch;
    // A part of the atlas: v from vA to vB, u from uA to uB.
    const auto cell = [](float vA, float vB, float uA, float uB) {
        ParticleRenderDesc desc = kWholeBillboardDesc;
        desc.vA = vA;
        desc.vB = vB;
        desc.uA = uA;
        desc.uB = uB;
        return desc;
    };
    // For the circle and the puffs, phase 0 means visible.
    for (CParticle* p : m_circle)
        if (p->m_phase == 0) batch.Add(*p, kWholeBillboardDesc);
    // Cells 1 and 2 of the atlas's row 2.
    for (CParticle* p : m_puffs)
        if (p->m_phase == 0) batch.Add(*p, cell(0.5f, 0.75f, (p->m_variant + 1) * 0.25f, (p->m_variant + 2) * 0.25f));
    // Cells 0..3 of row 0.
    for (CParticle* p : m_risers)
        if (p->m_age > 0) batch.Add(*p, cell(0.0f, 0.25f, p->m_variant * 0.25f, (p->m_variant + 1) * 0.25f));
    // A quarter of the lightning picture.
    for (CParticle* p : m_lightning) {
        // Here phase 0 means the flash has burnt out.
        if (p->m_phase == 0) continue;
        // Variants 0 to 3 index a two by two grid: variant 3 is column 1, row 1, so u and v both
        // run from 0.5 to 1.
        const int32_t column = p->m_variant % 2, row = p->m_variant / 2;
        batch.Add(*p, cell(row * 0.5f, (row + 1) * 0.5f, column * 0.5f, (column + 1) * 0.5f));
    }
    // Cell 0 of row 2, beside the two cells the puffs use.
    for (CParticle* p : m_drifters)
        if (p->m_age > 0) batch.Add(*p, cell(0.5f, 0.75f, 0.0f, 0.25f));
}

// Each list that Init fills has to be freed here, since Init relies on this call before filling
// them again.
void CNewCloudKillEffect::ReleaseParticles() {
    quadfx::FreeAll(m_circle);
    quadfx::FreeAll(m_puffs);
    quadfx::FreeAll(m_risers);
    quadfx::FreeAll(m_lightning);
    quadfx::FreeAll(m_drifters);
}
