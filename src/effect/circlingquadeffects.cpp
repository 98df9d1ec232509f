/*
 * Puts textured quads around an effect's owner: Init takes particles from quadfx::TakeQuad into a
 * vector, Update moves them, Render draws them and ReleaseParticles gives them back. The circling
 * effects keep an angle, advance it on each Update and turn it into a place with OnCircle, so
 * their speed depends on how often Update runs. Emblems and coins hold their angle in radians per
 * particle in m_work[3], while the souls share one angle in degrees in m_info. The emblem that
 * hangs above the owner has no angle and builds its whole placement into its matrix.
 */
#include "effect/circlingquadeffects.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "3dlib/3ddevice.h"
#include "3dlib/texture.h"
#include "actor/gameactor.h"
#include "effect/particlequadbatch.h"
#include "effect/quadeffect.h"

namespace {

constexpr int32_t kCircleFlags = 5;
constexpr int32_t kUnityFlags = 0;
// The circle-angle slot of m_info the souls share.
constexpr size_t kSoulAngleSlot = 18;

constexpr const char* kSunTexture = "effect\\sun_stance\\sun_stance.tga";
constexpr const char* kLunarTexture = "effect\\sun_stance\\lunar_stance.tga";
constexpr const char* kStarTexture = "effect\\sun_stance\\star_stance.tga";
constexpr const char* kCoinPrefix = "effect\\rl_richs_coin_b\\rcoin";  // then 1..5 and ".bmp"
constexpr const char* kCoinLight = "effect\\rl_richs_coin_b\\light.bmp";
constexpr const char* kSoulTexture = "effect\\soul_collect\\soul_collect.bmp";
constexpr const char* kUnityTexture = "effect\\soul_unity\\soul_unity.bmp";

// (x + sin a x r, y - 10, z + cos a x r): a point of the circle about the owner.
C3dVector OnCircle(const C3dVector& centre, float angle, float radius) {
    // The angle is in radians, with 0 on the +z side and a quarter turn on +x. About the origin
    // with radius 8, angle 0 gives (0, -10, 8).
    return {centre.x + std::sin(angle) * radius, centre.y - 10.0f, centre.z + std::cos(angle) * radius};
}

// One row serves five consecutive souls, picked by soul number / 5 in UpdateSoul. topAlpha is
// where the fade-in stops, not the alpha a soul starts with.
struct SoulLook {
    float size;
    int16_t r, g, b;
    int32_t topAlpha;
};
constexpr SoulLook kSoulLooks[] = {
    {2.0f, 0, 255, 0, 150}, {3.5f, 0, 255, 0, 150}, {3.5f, 255, 0, 0, 255}, {5.5f, 255, 0, 0, 255}};

}  // namespace

QuadTexelArea TexelExactArea(const CParticle& p, bool upsideDown) {
    const CTexture* t = p.m_texture;
    // Without a texture size there is nothing to divide by, so the whole 0..1 range is returned,
    // still flipped when asked.
    if (!t || t->m_width <= 0 || t->m_height <= 0) return upsideDown ? QuadTexelArea{1, 0, 0, 1} : QuadTexelArea{0, 1, 0, 1};
    const auto W = static_cast<float>(t->m_width), H = static_cast<float>(t->m_height);
    const auto w = static_cast<float>(t->m_usedWidth), h = static_cast<float>(t->m_usedHeight);
    // Both edges shift by the same offset, so the span stays used size / full size. With 64 of 128
    // rows used and an offset of 0.5, top is 0.5/128 and bottom 64.5/128.
    const float top = g_texelOffsetV / H, bottom = (h + g_texelOffsetV) / H;
    const float left = g_texelOffsetU / W, right = (w + g_texelOffsetU) / W;
    return upsideDown ? QuadTexelArea{bottom, top, left, right} : QuadTexelArea{top, bottom, left, right};
}

// ---- the stance emblems ----

const char* CSunStanceEffect::TextureOf(int32_t effectId, int32_t i) {
    // 1217 mixes the three pictures, one for each quad; the other ids show one picture on all
    // three.
    switch (effectId) {
    case 1215: return kLunarTexture;
    case 1216: return kStarTexture;
    case 1217: return i == 0 ? kSunTexture : i == 1 ? kLunarTexture : kStarTexture;
    default: return kSunTexture;
    }
}

void CSunStanceEffect::Init() {
    // A second Init starts over instead of doubling the emblems.
    quadfx::FreeAll(m_particles);
    for (int32_t i = 0; i < 3; ++i) {
        CParticle* p = quadfx::TakeQuad(*this, kCircleFlags, 1, 1, 0);
        // A quad that can't be had is skipped. The others keep their places, since the angle comes
        // from i and not from the vector size.
        if (!p) continue;
        p->SetTexture(TextureOf(m_effectId, i));
        p->m_alpha = 255;
        p->m_size = 3.0f;
        p->m_work[3].f = static_cast<float>(i) * 2.0943947f;  // a third of a turn apart
        MakeUnitQuad(p->m_corners);
        m_particles.push_back(p);
    }
}

void CSunStanceEffect::Update() {
    // The camera pitch is read again on each update, because the quads must be tilted anew
    // whenever the camera moves.
    const float latitude = quadfx::CameraLatitude();
    for (CParticle* p : m_particles) {
        p->m_matrix = quadfx::ScaleThenPitch(p->m_size, p->m_size, latitude);
        // 0.02 radians a step makes a full turn in about 314 updates.
        p->m_work[3].f += 0.02f;
        p->m_pos = OnCircle(m_pos, p->m_work[3].f, 8.0f);
    }
}

void CSunStanceEffect::Render() {
    DrawQuads(m_particles, kWholeBillboardDesc);
}

void CSunStanceEffect::ReleaseParticles() { quadfx::FreeAll(m_particles); }

// ---- the coins ----

int32_t CRichsCoinEffect::CoinFrame(float angle, float cameraRotation) {
    // Takes the camera rotation off the coin's angle, so the picture depends on how the coin
    // stands to the viewer. Angle 0 under a rotation of 90 gives -90, wrapped to 270; 270 / 36 is
    // 7 in whole numbers, 7 % 5 is 2, and picture 3 shows.
    float d = angle / quadfx::kPi * 180.0f - cameraRotation;
    // Casting NaN or infinity to an integer is undefined, so such an angle falls back to the first
    // picture.
    if (!std::isfinite(d)) return 1;
    // Above a full turn the fraction is dropped first: 400.7 becomes 400, then 40. Exactly 360
    // passes unchanged and still gives picture 1, as 10 % 5 is 0.
    if (d > 360.0f) d = std::fmod(std::trunc(d), 360.0f);
    if (d < 0.0f) d = std::fmod(d, 360.0f) + 360.0f;  // the same as adding 360 until it is not negative
    // A turn has ten steps of 36 degrees, so the five pictures run through twice.
    return static_cast<int32_t>(d / 36.0f) % 5 + 1;
}

void CRichsCoinEffect::Init() {
    // The handler makes the effect (its Init, with a count of 0, adds
    // nothing), sets the count and runs Init again; a changed count always
    // comes as a new effect.
    // The five pictures of the turning coin, found once: each coin may change
    // its picture every frame.
    if (m_coinPictures.Size() == 0)
        m_coinPictures.Load(EffectTextureSet::NumberedNames(kCoinPrefix, 1, kCoinPictureCount, 0, ".bmp"));
    const int32_t coins = std::min(m_coinCount, kMaxCoins);
    for (int32_t i = 0; i < coins; ++i) {
        CParticle* p = quadfx::TakeQuad(*this, kCircleFlags, 0, 0, 0);
        if (!p) continue;
        m_coinPictures.Apply(*p, 0);
        // The division by coins is reached only when coins is at least 1, because the loop doesn't
        // run for a count of 0 or less. Three coins stand 120 degrees apart.
        p->m_work[3].f = DegreesToRadians(static_cast<float>(360 / coins * i)) - 10.0f;
        p->m_work[4].f = 0.0f;
        MakeUnitQuad(p->m_corners);
        m_coins.push_back(p);
    }
    const int32_t lights = m_coinCount - kMaxCoins;
    for (int32_t j = 0; j < lights; ++j) {
        CParticle* p = quadfx::TakeQuad(*this, kCircleFlags, 0, 0, 0);
        if (!p) continue;
        p->SetTexture(kCoinLight);
        // Lights exist only when there are five coins to spread, which stand 72 degrees apart as
        // well. Light j therefore starts at the angle of coin j, and a count of 7 lights up the
        // places of coins 0 and 1.
        p->m_work[3].f = DegreesToRadians(static_cast<float>(72 * j)) - 10.0f;
        p->m_work[4].f = 0.0f;
        p->m_size = 1.5f;
        // Set once here, as Update moves the lights without touching their matrix.
        p->m_matrix.MakeScale(1.5f, 1.5f, 1.0f);
        p->m_alpha = 70;
        MakeUnitQuad(p->m_corners);
        m_lights.push_back(p);
    }
}

void CRichsCoinEffect::Update() {
    const float rotation = quadfx::CameraRotationDegrees();
    if (!m_coins.empty()) m_coinPictures.MarkUsed();
    for (CParticle* p : m_coins) {
        p->m_work[3].f += 0.015f;
        p->m_pos = OnCircle(m_pos, p->m_work[3].f, 7.0f);
        // CoinFrame counts from 1, the picture set from 0.
        m_coinPictures.Apply(*p, static_cast<size_t>(CoinFrame(p->m_work[3].f, rotation) - 1));
        ++p->m_age;
    }
    for (CParticle* p : m_lights) {
        // Must stay equal to the step of the coins, or the lights would drift away from them.
        p->m_work[3].f += 0.015f;
        p->m_pos = OnCircle(m_pos, p->m_work[3].f, 7.0f);
        ++p->m_age;
    }
}

void CRichsCoinEffect::Render() {
    ParticleQuadBatch batch;
    for (CParticle* p : m_coins) batch.Add(*p, kWholeBillboardDesc);
    for (CParticle* p : m_lights) batch.Add(*p, kWholeBillboardDesc);
}

void CRichsCoinEffect::ReleaseParticles() {
    quadfx::FreeAll(m_coins);
    quadfx::FreeAll(m_lights);
}

// ---- the souls ----

CSoulCollectEffect::CSoulCollectEffect() { SetCircleAngle(0.0f); }

float CSoulCollectEffect::CircleAngle() const { return std::bit_cast<float>(m_info[kSoulAngleSlot]); }

// Stores the bits of the float, not its value as a number: a plain conversion to an integer would
// cut the half-degree steps of Update.
void CSoulCollectEffect::SetCircleAngle(float degrees) { m_info[kSoulAngleSlot] = std::bit_cast<uint32_t>(degrees); }

// Can run again with a new m_param: souls are added or taken at the end of the vector, so those
// that stay keep their number, their alpha and the common angle.
void CSoulCollectEffect::Init() {
    if (m_param < 0) return;
    // The count comes from the server: held at what can be shown.
    const int32_t wanted = std::min(m_param, kMaxSouls);
    while (SoulCount() < wanted) {
        const size_t before = m_particles.size();
        AddSoul();
        // With no growth the count can't reach the wanted number, and the loop would not end.
        if (m_particles.size() == before) break;  // the pool is dry
    }
    while (SoulCount() > wanted) RemoveSoul();
}

void CSoulCollectEffect::AddSoul() {
    // The new soul's number is the count of complete pairs, read before the loop adds to the
    // vector: six particles make it soul 3.
    const auto soul = static_cast<int32_t>(m_particles.size() / 2);
    for (int32_t group = 0; group < 2; ++group) {
        CParticle* p = quadfx::TakeQuad(*this, kCircleFlags, 1, soul, group);
        if (!p) {
            // Souls are pairs: a half-made one goes back.
            if (group == 1) {
                // Group 1 is reached only after group 0 was added in this same call, so the last
                // particle is this soul's first half. SoulCount and the pair numbering rely on an
                // even vector size.
                FreeParticle(m_particles.back());
                m_particles.pop_back();
            }
            return;
        }
        p->SetTexture(kSoulTexture);
        p->m_alpha = 0;
        // Both quads of a soul get the same position, so different depth biases keep them from
        // lying at equal depth.
        p->m_depthBias = group == 0 ? 0.00001f : 0.00002f;
        MakeUnitQuad(p->m_corners);
        m_particles.push_back(p);
    }
}

void CSoulCollectEffect::RemoveSoul() {
    for (int i = 0; i < 2 && !m_particles.empty(); ++i) {
        FreeParticle(m_particles.back());
        m_particles.pop_back();
    }
}

void CSoulCollectEffect::UpdateSoul(CParticle& p) {
    const int32_t k = p.m_index;
    const int32_t souls = SoulCount();
    // With 12 souls, numbers 0 to 6 are hidden and 7 to 11 show. Alpha 0 makes Render skip a
    // hidden soul, and it fades in afresh if the count later drops and it is shown again.
    if (k < souls - kShownSouls) {
        p.m_alpha = 0;
        return;
    }
    // Past the four looks a soul keeps its size and colour and shows at full
    // alpha.
    int32_t top = 255;
    if (const int32_t row = k / 5; row >= 0 && row < static_cast<int32_t>(std::size(kSoulLooks))) {
        const SoulLook& look = kSoulLooks[row];
        p.m_size = look.size;
        p.SetColor(look.r, look.g, look.b);
        top = look.topAlpha;
    }
    if (p.m_group == 1) {
        p.m_size *= 0.5f;
        p.SetColor(255, 255, 255);
        top = 255;
    }
    C3dMatrix m;
    m.MakeScale(p.m_size, p.m_size, 1.0f);
    m.AppendZRotation(quadfx::kPi);  // upside down
    m.AppendXRotation(quadfx::CameraLatitude());
    p.m_matrix = m;
    // Two steps of alpha an update: a cap of 150 is reached after 75 updates.
    p.m_alpha = std::min(top, p.m_alpha + 2);
    // A particle in the vector means at least one soul, so the divisor is not 0. Three souls stand
    // 120 degrees apart; with seven, the shown souls 2 to 6 take slots 2, 3, 4, 0 and 1, which
    // differ because the five numbers are consecutive.
    const int32_t spread = 360 / std::min(souls, kShownSouls);
    const float degrees = static_cast<float>(spread * (k % 5)) + CircleAngle();
    p.m_pos = OnCircle(m_pos, DegreesToRadians(degrees), 10.0f);
}

void CSoulCollectEffect::Update() {
    for (CParticle* p : m_particles) UpdateSoul(*p);
    // Moved on after all souls are placed, so one update uses one angle for the whole circle. Half
    // a degree a step makes a turn in 720 updates.
    float angle = CircleAngle() + 0.5f;
    if (angle > 360.0f) angle -= 360.0f;
    SetCircleAngle(angle);
}

void CSoulCollectEffect::Render() {
    for (CParticle* p : m_particles) {
        if (p->m_alpha <= 0) continue;
        const QuadTexelArea a = TexelExactArea(*p, false);
        p->Render(false, a.vA, a.vB, a.uA, a.uB, 0, true);
    }
}

void CSoulCollectEffect::ReleaseParticles() { quadfx::FreeAll(m_particles); }

// ---- the floating emblem ----

void CSoulUnityEffect::Init() {
    CParticle* p = quadfx::TakeQuad(*this, kUnityFlags, 1, 1, 0);
    if (!p) return;
    p->SetTexture(kUnityTexture);
    p->m_size = 2.5f;
    p->m_depthBias = 0.035f;
    MakeUnitQuad(p->m_corners);
    m_particles.push_back(p);
}

void CSoulUnityEffect::Update() {
    // The cast gives null both for a missing owner and for an actor that is not a CPc; either way
    // the lower height of -15 is used.
    const auto* owner = dynamic_cast<const CPc*>(GetEffectOwnerActor(m_ownerId));
    const float height = owner && owner->m_altForm ? -20.0f : -15.0f;
    C3dMatrix turn;
    turn.MakeXRotation(quadfx::CameraLatitude());
    turn.AppendYRotation(quadfx::CameraRotation());
    // The lift is turned by the same matrix as the quad, so the emblem moves along the quad's own
    // upright and not along the world's.
    const C3dVector lift = turn.TransformDirection({0.0f, height, 0.0f});
    for (CParticle* p : m_particles) {
        C3dMatrix m;
        m.MakeScale(p->m_size, p->m_size, 1.0f);
        m.MakeProduct(m, turn);
        // Translation comes last, as a turn applied after it would swing the emblem about the
        // origin. The place is held in the matrix alone; m_pos of the particle is not written
        // here.
        m.AppendTranslate(m_pos + lift);
        p->m_matrix = m;
    }
}

void CSoulUnityEffect::Render() {
    for (CParticle* p : m_particles) {
        if (!p->m_texture) continue;
        // The picture is flipped through its texture coordinates, where the souls get their half
        // turn from the matrix.
        const QuadTexelArea a = TexelExactArea(*p, true);
        p->Render(true, a.vA, a.vB, a.uA, a.uB, 0, true);
    }
}

void CSoulUnityEffect::ReleaseParticles() { quadfx::FreeAll(m_particles); }
