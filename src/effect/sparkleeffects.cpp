/*
 * Runs two spark effects: one where sparks rise beside turning walls of light, and one where
 * sparks are thrown out and bounce. Random values are drawn when a spark is made and stored in its
 * m_work slots, and Update adds them up frame by frame. In the first effect the walls are stepped
 * before the sparks, because late sparks copy the alpha the walls have just been given. The second
 * keeps the distance travelled in an array beside the particles, keyed by spark index.
 */
#include "effect/sparkleeffects.h"

#include <algorithm>

#include "3dlib/floatconv.h"
#include "3dlib/trig.h"
#include "effect/effectmemorymgr.h"
#include "effect/particle.h"
#include "effect/peripheralfx.h"
#include "effect/quadeffect.h"
#include "effect/ribboneffects.h"
#include "effect/spritefx.h"
#include "effect/spriteparticle.h"

namespace {

using peripheralfx::Rnd;

// The point at distance d in the ground direction of whole degree a.
C3dVector Toward(float d, int32_t a) {
    C3dMatrix turn;
    turn.MakeYRotation(DegToRad(a));
    return turn.TransformPoint({0.0f, 0.0f, d});
}

template <class List>
void FreeList(List& particles) {
    // The list is emptied once its particles are given back, so it holds no pointer to a freed
    // one.
    for (auto* p : particles) FreeParticle(p);
    particles.clear();
}

}  // namespace

// ---- the rising sparks about the walls ----

void CHealSp::Init() {
    // Equal radii make upright walls. The order matters: the last ring added is the one whose
    // alpha the sparks take over at the end.
    AddRing(2.5f, 2.5f, 15.0f, 16);
    AddRing(3.5f, 3.5f, 25.0f, 32);
    AddRing(4.5f, 4.5f, 35.0f, 64);
}

void CHealSp::AddRing(float innerRadius, float outerRadius, float height, int32_t peakAlpha) {
    for (int32_t i = 0; i < 10; ++i) {
        CParticle* p = quadfx::TakeQuad(*this, 1, 1, i, 0);
        if (!p) continue;
        p->m_speed = 5.0f;
        p->m_size = height;
        p->m_work[3].f = innerRadius;
        p->m_work[4].f = outerRadius;
        // The fade-in step reaches the peak in 30 frames, for example 16 / 30 = 0.53 a frame. The
        // level is a float in m_work[9], since whole numbers would lose such steps.
        p->m_work[5].f = static_cast<float>(peakAlpha) / 30.0f;
        // Copied once: a later change of m_fadeFrame reaches the sparks, which read the member,
        // but not walls already made.
        p->m_work[6].f = static_cast<float>(m_fadeFrame);
        p->m_work[7].f = static_cast<float>(peakAlpha);
        p->m_work[8].f = 0.0f;
        p->m_work[9].f = 0.0f;
        p->SetColor(32, 176, 232);
        p->SetTexture("effect\\alpha_down.tga");
        m_ringParticles.push_back(p);
    }
}

void CHealSp::AddSpark() {
    const int32_t yaw = Rnd(360);
    CSpriteParticle* spark = AllocSpriteParticle(m_pos.x, m_pos.y, m_pos.z, 1);
    if (!spark) return;
    spark->m_life = 0.5f;
    spark->m_size = 0.55f;
    spark->m_work[3].f = 3.0f;
    spark->m_work[4].f = static_cast<float>(yaw);
    spark->m_work[5].f = -1.2f;
    spark->m_work[6].f = 0.02666667f;
    spark->m_work[7].f = 20.0f;
    spark->m_work[8].f = 0.0f;
    spark->m_spriteOffset = Toward(3.0f, yaw);
    spark->SetSprite(SPRITEFX_FOLDER "particle2.spr");
    spark->SetAct(SPRITEFX_FOLDER "particle2.act");
    spark->m_alpha = 254;
    m_sparks.push_back(spark);
}

void CHealSp::Update() {
    const int32_t f = m_frameCount;
    if (f % 2 == 0) AddSpark();
    for (CParticle* p : m_ringParticles) {
        // The speed is added here and again when the angle is stored, so a wall turns 10 degrees a
        // frame.
        const float turn = p->m_work[8].f + p->m_speed;
        p->m_matrix.MakeYRotation(DegToRad(TruncToInt32(turn)));
        float step = p->m_work[5].f;
        // On the fade frame the step becomes one that empties the level over the rest of the life:
        // 64 / (100 - 80) = 3.2 a frame, reaching 0 at frame 99. The second test prevents a
        // division by zero when the fade frame equals the life.
        if (f == TruncToInt32(p->m_work[6].f) && m_life != f) {
            step = -(p->m_work[9].f / static_cast<float>(m_life - f));
            p->m_work[5].f = step;
        }
        const float level = std::clamp(p->m_work[9].f + step, 0.0f,
                                       static_cast<float>(TruncToInt32(p->m_work[7].f)));
        p->m_work[9].f = level;
        m_lastRingAlpha = TruncToInt32(level);
        p->m_alpha = m_lastRingAlpha;
        p->m_work[8].f = turn + p->m_speed;
        ++p->m_age;
    }
    for (auto it = m_sparks.begin(); it != m_sparks.end();) {
        CSpriteParticle* spark = *it;
        // A life of 0.5 times 60 removes the spark at age 30; a life of 0 would exempt it. The
        // erase already yields the next iterator, so this branch must not advance it.
        if (spark->m_life != 0.0f && !(spark->m_life * 60.0f > static_cast<float>(spark->m_age))) {
            FreeParticle(spark);
            it = m_sparks.erase(it);
            continue;
        }
        StepSpark(*spark, f);
        ++it;
    }
}

void CHealSp::StepSpark(CSpriteParticle& spark, int32_t frame) {
    // Starts at -1.2 and gains 0.0267 a frame, which would take 45 frames to reach 0. A spark
    // lives 30, so it slows but does not sink.
    const float rise = spark.m_work[5].f + spark.m_work[6].f;
    spark.m_spriteOffset.y += rise;
    spark.m_work[5].f = rise;
    // The start offset already holds 3 units outwards and this adds 3 more, so the spark rises 6
    // from the centre.
    spark.m_pos = Toward(spark.m_work[3].f, TruncToInt32(spark.m_work[4].f)) + m_pos + spark.m_spriteOffset;
    float alpha = static_cast<float>(spark.m_alpha);
    // Before the fade frame a spark runs its own alpha: 254 until age 20, then 254 / 10 = 25.4
    // less each frame, down to 0 by age 29. From the fade frame on it takes the last wall's alpha,
    // whatever its age, so that sparks and walls go out together.
    if (frame < m_fadeFrame) {
        if (spark.m_age == TruncToInt32(spark.m_work[7].f) && spark.m_age != 30)
            spark.m_work[8].f = -(alpha / static_cast<float>(30 - spark.m_age));
        alpha = std::clamp(alpha + spark.m_work[8].f, 0.0f, 255.0f);
    } else {
        alpha = static_cast<float>(m_lastRingAlpha);
    }
    spark.m_alpha = TruncToInt32(alpha);
    ++spark.m_age;
}

void CHealSp::Render() {
    for (CParticle* p : m_ringParticles) {
        const int32_t i = p->m_index, a = 36 * i;
        const float h = p->m_size, in = p->m_work[3].f, out = p->m_work[4].f;
        SetCorner(*p, 0, {out * CosDeg(a), 0.0f, out * SinDeg(a)});
        SetCorner(*p, 1, {out * CosDeg(a + 36), 0.0f, out * SinDeg(a + 36)});
        SetCorner(*p, 2, {in * CosDeg(a), -h, in * SinDeg(a)});
        SetCorner(*p, 3, {in * CosDeg(a + 36), -h, in * SinDeg(a + 36)});
        ParticleRenderDesc desc;
        desc.vA = 1.0f;
        desc.vB = 0.0f;
        // Four neighbouring pieces share one picture width, so piece 5 shows 0.25 to 0.5.
        desc.uA = static_cast<float>(i % 4) * 0.25f;
        desc.uB = desc.uA + 0.25f;
        desc.useDepth = 1;
        p->RenderDesc(desc);
    }
    for (CSpriteParticle* spark : m_sparks) spark->Render();
}

void CHealSp::ReleaseParticles() {
    quadfx::FreeAll(m_ringParticles);
    FreeList(m_sparks);
}

// ---- the thrown sparks ----

void CSteal::Init() { AddSparks(); }

void CSteal::AddSparks() {
    const auto life = static_cast<float>(m_life);
    for (int32_t i = 0; i < static_cast<int32_t>(kSparks); ++i) {
        const int32_t yaw = Rnd(360);
        const int32_t tilt = Rnd(100) - 50;
        const float across = static_cast<float>(Rnd(50) + 50) / 100.0f;
        const float up = static_cast<float>(Rnd(90) + 60) / -100.0f;
        const float size = static_cast<float>(Rnd(100) + 100) / 100.0f;
        C3dMatrix turn;
        turn.MakeYRotation(DegToRad(yaw));
        turn.AppendXRotation(DegToRad(tilt));
        const auto reach = static_cast<float>(Rnd(4) + 4);
        m_drift[static_cast<size_t>(i)] = {};
        CSpriteParticle* spark = spritefx::TakeSprite(*this, 1, i, 0);
        if (!spark) continue;
        spark->m_size = size;
        spark->m_speed = across;
        spark->m_work[3].f = across / life * -0.5f;
        spark->m_work[4].f = static_cast<float>(yaw);
        spark->m_work[6].f = up;
        // Gravity is scaled from the spark's own throw, so each one peaks at half the life: a
        // throw of -1.0 with life 50 gains 0.04 a frame and stops rising after 25.
        spark->m_work[7].f = up / life * -2.0f;
        // Brings the size to 0 over the life, while the sideways speed only halves.
        spark->m_work[8].f = -(size / life);
        spark->m_spriteOffset = turn.TransformPoint({0.0f, 0.0f, reach}) + C3dVector{0.0f, -10.0f, 0.0f};
        spark->SetSprite(SPRITEFX_FOLDER "particle7.spr");
        spark->SetAct(SPRITEFX_FOLDER "particle7.act");
        spark->m_alpha = 255;
        m_sparks.push_back(spark);
    }
}

void CSteal::Update() {
    for (CSpriteParticle* spark : m_sparks) {
        C3dVector& drift = m_drift[static_cast<size_t>(std::clamp(spark->m_index, 0, static_cast<int32_t>(kSparks) - 1))];
        float fall = spark->m_work[6].f + spark->m_work[7].f;
        const float across = std::max(spark->m_speed + spark->m_work[3].f, 0.0f);
        // The fall is added before the ground test, so a bounce shows from the next frame, 0.9
        // down becoming 0.6 up. Testing for a positive fall leaves alone a spark that is below
        // ground but already rising.
        drift = drift + Toward(across, TruncToInt32(spark->m_work[4].f)) + C3dVector{0.0f, fall, 0.0f};
        const C3dVector at = m_pos + spark->m_spriteOffset + drift;
        // Below the ground (y grows downwards) a falling spark turns back up
        // with two thirds of its speed; its place is not corrected.
        if (fall > 0.0f && at.y > peripheralfx::GroundHeight(at.x, at.z)) fall = fall / -1.5f;
        spark->m_size += spark->m_work[8].f;
        spark->m_speed = across;
        spark->m_work[6].f = fall;
        spark->m_pos = at;
        ++spark->m_age;
    }
}

void CSteal::Render() {
    for (CSpriteParticle* spark : m_sparks) spark->Render();
}

void CSteal::ReleaseParticles() { FreeList(m_sparks); }
