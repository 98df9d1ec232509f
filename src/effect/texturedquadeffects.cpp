/*
 * Four effects drive textured quads by rebuilding each quad's matrix in Update and leaving the
 * drawing to Render. The quads come from quadfx::TakeQuad, which may give none, so an effect can
 * exist with nothing to show. Three of the effects keep their quads in m_particles and draw them
 * as one batch; the cloud holds a single quad, recycles it through Respawn and draws it by itself.
 * Random start values come from ClientRand, and motion is counted in Update calls rather than in
 * elapsed time.
 */
#include "effect/texturedquadeffects.h"

#include <algorithm>
#include <string>

#include "3dlib/trig.h"
#include "base/random.h"
#include "effect/particlequadbatch.h"
#include "effect/quadeffect.h"
#include "effect/spritefx.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kQuadFlags = 5;
constexpr float kQuarterTurn = 1.570796f;

// Scale (size, size, 1), laid flat, then turned against the camera: the quad
// lies on the ground, fixed to the world, whichever way the camera looks.
C3dMatrix FlatOnGround(float size) {
    C3dMatrix m;
    m.MakeScale(size, size, 1.0f);
    m.AppendXRotation(kQuarterTurn);
    m.AppendYRotation(-quadfx::CameraRotationDegrees() / 180.0f * quadfx::kPi);
    return m;
}

void RenderQuadList(const std::vector<CParticle*>& quads) {
    DrawQuads(quads, kWholeBillboardDesc);
}

// A random value below the bound; 0 for a bound of 0 or less.
int32_t DrawBelow(int32_t bound) { return bound > 0 ? ClientRand() % bound : 0; }

}  // namespace

void CFortuneKiss::Init() {
    CParticle* p = quadfx::TakeQuad(*this, kQuadFlags, 1, 0, 0);
    if (!p) return;
    p->SetTexture(m_look.texture);
    p->m_alpha = m_look.alpha;
    p->SetColor(m_look.grey, m_look.grey, m_look.grey);
    p->m_angle = 0.0f;
    p->m_size = 1.0f;
    // Work slot 3 holds the vertical shift and starts at a whole number from -9 to -5; slot 4
    // holds the breadth added to the look's base. Update accumulates into both, so they must be
    // set here.
    p->m_work[3].f = static_cast<float>(-5 - ClientRand() % 5);
    p->m_work[4].f = 0.0f;
    MakeUnitQuad(p->m_corners);
    m_swayAngle = ClientRand() % 359;
    m_particles.push_back(p);
}

void CFortuneKiss::Update() {
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        // The angle belongs to the effect but advances once per quad; with the single quad from
        // Init that is one degree per frame.
        if (++m_swayAngle > 360) m_swayAngle = 0;
        const double c = CosDeg(m_swayAngle);
        // The cosine is summed, not used as a position, so the shift swings smoothly from wherever
        // it started. With the kiss look and an angle near 0, a frame takes -5 to about -5.05 and
        // the breadth from 0 to 0.02, an x scale of 10.02.
        p->m_work[3].f = static_cast<float>(static_cast<double>(p->m_work[3].f) - c * m_look.riseFactor);
        p->m_work[4].f = static_cast<float>(static_cast<double>(p->m_work[4].f) + c * m_look.breadthFactor);
        C3dMatrix m;
        m.MakeScale(p->m_work[4].f + m_look.baseBreadth, m_look.height, 1.0f);
        m.AppendXRotation(quadfx::kPi);
        // The shift comes after the scale and the half turn, so it is neither stretched nor
        // flipped by them.
        m.AppendTranslate({0.0f, p->m_work[3].f, 0.0f});
        p->m_matrix = m;
        ++p->m_age;
    }
}

void CFortuneKiss::Render() { RenderQuadList(m_particles); }

void CFortuneKiss::ReleaseParticles() { spritefx::FreeAll(m_particles); }

void CBindTrapEffect::Init() {
    // Effect ids 1069 to 1071 map to size steps 0 to 2, so 1070 gives a decal of size 15. Under
    // another id Init lays nothing.
    if (m_effectId >= 1069 && m_effectId <= 1071) AddDecal(m_effectId - 1069);
}

void CBindTrapEffect::AddDecal(int32_t sizeStep) {
    CParticle* p = quadfx::TakeQuad(*this, kQuadFlags, 1, 0, 0);
    if (!p) return;
    p->SetTexture("effect\\hero_011.tga");
    p->m_alpha = 255;
    p->m_angle = 0.0f;
    p->m_size = static_cast<float>(sizeStep * 6 + 9);
    MakeUnitQuad(p->m_corners);
    m_particles.push_back(p);
}

void CBindTrapEffect::Update() {
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        // Rebuilt each frame because the matrix depends on the current camera rotation; a matrix
        // kept from Init would turn with the view.
        p->m_matrix = FlatOnGround(p->m_size);
        ++p->m_age;
    }
}

void CBindTrapEffect::Render() { RenderQuadList(m_particles); }

void CBindTrapEffect::ReleaseParticles() { spritefx::FreeAll(m_particles); }

void CWarningPlaneEffect::AddPlane(float x, float y, float z) {
    // The limit counts recorded points, not quads. A point is stored before its quad is taken, so
    // GetPlanes also reports a cell whose quad could not be had.
    if (m_planes.size() >= kMaxPlanes) return;
    m_planes.push_back({x, y, z});
    CParticle* p = quadfx::TakeQuad(*this, kQuadFlags, 1, 0, 0);
    if (!p) return;
    p->SetTexture(kTexture);
    p->m_size = 2.5f;
    p->m_alpha = 150;
    p->SetColor(255, 0, 0);
    p->m_pos = {x, y, z};
    MakeUnitQuad(p->m_corners);
    m_particles.push_back(p);
}

void CWarningPlaneEffect::Update() {
    for (CParticle* p : m_particles) {
        // Unarmed planes only age; their matrix and alpha wait for the end time.
        if (m_endTime != 0) {
            p->m_matrix = FlatOnGround(p->m_size);
            // One direction for all planes, read as the plane before left
            // it: the planes drift out of step.
            if (m_pulseUp == 1) {
                p->m_alpha += 2;
                // The flip already applies to the next quad in the same pass. With two planes
                // falling at 52, the first drops to 50 and turns the pulse, and the second then
                // rises to 54.
                if (p->m_alpha >= 250) m_pulseUp = 0;
            } else {
                p->m_alpha -= 2;
                if (p->m_alpha <= 50) m_pulseUp = 1;
            }
        }
        ++p->m_age;
    }
}

void CWarningPlaneEffect::Render() {
    // Update builds no matrix before the effect is armed, so there is nothing usable to draw until
    // then.
    if (m_endTime != 0) RenderQuadList(m_particles);
}

void CWarningPlaneEffect::ReleaseParticles() { spritefx::FreeAll(m_particles); }

bool CWarningPlaneEffect::IsAlive() {
    // A wrapping difference: the end may lie on the far side of a clock wrap.
    if (m_endTime != 0 && static_cast<int32_t>(platform::timeGetTime() - m_endTime) > 0) return false;
    return IsOwnerPresent();
}

// Scale, pulse and fade values act from the next Update, while colour, spread and height are read
// only in Respawn.
void CCloud::SetLook(const Look& look) {
    m_baseScale = look.baseScale;
    m_pulseAmount = look.pulseAmount;
    m_color[0] = look.red;
    m_color[1] = look.green;
    m_color[2] = look.blue;
    m_fadeInEnd = look.fadeInEnd;
    m_fadeOutStart = look.fadeOutStart;
    m_fadeInStep = look.fadeInStep;
    m_fadeOutStep = look.fadeOutStep;
    m_spreadBase = look.spreadBase;
    m_heightBase = look.heightBase;
    m_spreadRange = look.spreadRange;
    m_heightRange = look.heightRange;
}

void CCloud::Init() {
    m_particle = quadfx::TakeQuad(*this, kQuadFlags, 1, 0, 0);
    if (!m_particle) return;
    m_particle->m_srcBlend = 5;
    m_particle->m_destBlend = 6;
    Respawn();
}

// Starts a new life on the same quad: age and alpha return to 0, and picture, colour, place and
// wander angles are drawn afresh. Init uses it for the first life and Update for each later one.
void CCloud::Respawn() {
    if (!m_particle) return;
    CParticle& p = *m_particle;
    p.m_age = 0;
    p.m_alpha = 0;
    m_wanderX = ClientRand() % 360;
    m_wanderTargetX = ClientRand() % 360;
    m_wanderZ = ClientRand() % 360;
    m_cloudAlpha = 0.0f;
    m_wanderTargetZ = ClientRand() % 360;
    m_pulseAngle = ClientRand() % 360;
    const int32_t n = ClientRand() % 4 + 1;
    p.SetTexture(("effect\\cloud" + std::to_string(n) + ".tga").c_str());
    p.SetColor(m_color[0], m_color[1], m_color[2]);
    // Separate locals fix the order of the random draws: z spread, height, x spread. A range of 0
    // or less uses up no draw.
    const int32_t a = DrawBelow(m_spreadRange);
    const int32_t b = DrawBelow(m_heightRange);
    const int32_t c = DrawBelow(m_spreadRange);
    float x = static_cast<float>(c) + m_spreadBase;
    const float y = static_cast<float>(b) + m_heightBase;
    float z = static_cast<float>(a) + m_spreadBase;
    // The sign is chosen after the base is added, so with a base of 10 and a range of 5 the cloud
    // sits 10 to 14 units from the centre on each axis, on either side.
    if (ClientRand() % 2 == 0) x = -x;
    if (ClientRand() % 2 == 0) z = -z;
    p.m_offset = {x, y, z};
}

namespace {

// One wandering angle toward its target, which moves on once reached.
void WanderStep(int32_t& angle, int32_t& target) {
    if (angle < target) {
        angle = std::min(angle + 1, 359);
        if (angle > target) target = DrawBelow(angle);
    } else {
        // Equality lands here too, which is how a climbing angle gets a new target. At 100 with
        // target 100 it steps back to 99 and the target becomes 261 to 359.
        angle = std::max(angle - 1, 0);
        if (target >= angle) target = 359 - DrawBelow(angle);
    }
}

}  // namespace

// Uses m_particle without a test, so the caller must know that the quad exists, as Update does.
void CCloud::Wander() {
    WanderStep(m_wanderX, m_wanderTargetX);
    WanderStep(m_wanderZ, m_wanderTargetZ);
    CParticle& p = *m_particle;
    // The sine is a velocity, at most 0.05 units per frame on each axis, and the offset gathers it
    // until the next Respawn.
    p.m_offset.x += SinDeg(m_wanderX) * 0.05f;
    p.m_offset.z += SinDeg(m_wanderZ) * 0.05f;
    // Height is taken from the offset alone; only x and z follow the effect's position.
    p.m_pos = {m_pos.x + p.m_offset.x, p.m_offset.y, m_pos.z + p.m_offset.z};
}

void CCloud::Update() {
    if (!m_particle) return;
    CParticle& p = *m_particle;
    p.m_pos = m_pos;
    // With a fade-in end of 100 and step 2, ages 0 to 99 raise alpha to 200. With a fade-out start
    // of 300 and step 1, it falls from age 301, reaches 0 at 500 and goes below 0 at 501, which
    // starts the next life.
    if (p.m_age < m_fadeInEnd) m_cloudAlpha += m_fadeInStep;
    if (p.m_age > m_fadeOutStart) m_cloudAlpha -= m_fadeOutStep;
    if (m_cloudAlpha < 0.0f) Respawn();
    // Copied after the possible Respawn, so a new life begins at alpha 0 and not at the negative
    // value. The float copy keeps fractional fade steps from being lost.
    p.m_alpha = static_cast<int32_t>(m_cloudAlpha);
    Wander();
    if (++m_pulseAngle >= 360) m_pulseAngle -= 360;
    // The size swings around the base: base 20 with pulse amount 0.1 runs between 18 and 22.
    p.m_size = SinDeg(m_pulseAngle) * m_baseScale * m_pulseAmount + m_baseScale;
    p.m_matrix = quadfx::ScaleThenPitch(p.m_size, p.m_size, quadfx::CameraLatitude());
    ++p.m_age;
}

void CCloud::Render() {
    if (m_particle) m_particle->Render(false, 0.0f, 1.0f, 0.0f, 1.0f, 0, true);
}

void CCloud::ReleaseParticles() {
    if (m_particle) FreeParticle(m_particle);
    // Clearing the pointer turns later Update, Render and Respawn calls into no-ops and prevents a
    // second free.
    m_particle = nullptr;
}
