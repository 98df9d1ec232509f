// Light rings, pillars and ring walls: the portal, the teleport, the glass
// walls, heal and blessing circles with their bubbles, ripples, cross arms,
// the heart of small rings and the rings that fall in one after another.
// Each routine stands the effect on its owner (unless it says otherwise),
// launches on its frames and leaves the animation of the bands to the ring
// primitives.
#include <algorithm>
#include <iterator>

#include "3dlib/texture.h"
#include "effect/classic/ringbands.h"
#include "effect/effectprim.h"
#include "effect/effectprim_util.h"
#include "effect/teveffect.h"
#include "effect/teveffectroutines.h"

using effectprim::RandomFrom;

namespace tevroutines {

// Builds ring primitives from small tables of RingBand rows and times their launches by the
// effect's frame. A routine tests m_frame, and LaunchBands starts the primitive through
// LaunchBandPrim, switches its records off and copies one row into each record it needs. The
// routine then adds what a row does not hold, such as fade ages, codes or counters. Those
// additions must follow the launch, because SetRingBand wipes the whole record. Some routines act
// on one frame alone, while others spread walls, bubbles and sounds over several. The launch
// helpers at the top also serve the other routines in tevroutines.
void SetRingBand(PrimImage& image, const RingBand& band) {
    // Wipes marks, values, angle and points too, so nothing set before this call survives.
    image = PrimImage{};
    image.active = 1;
    image.counter = 0;
    // The record has no fields named after a band, so this mapping is the key to the tables below:
    // spin is the arc in degrees, scale the height, value the start angle, reach the radius and
    // tilt the slope, where 90 stands upright.
    image.spin = band.arc;
    image.scale = band.height;
    image.value = band.start;
    image.alpha = band.alpha;
    image.reach = band.radius;
    image.tilt = band.slope;
    image.points[0].y = 0.0f;
}

CEffectPrim* LaunchBandPrim(CTevEffect& effect, int32_t primId, const char* texture) {
    // The result can be null, and callers pass that on or stop; nothing else is touched in that
    // case.
    CEffectPrim* prim = Launch(effect, primId);
    if (!prim) return nullptr;
    prim->m_primRenderFlags = effectprim::kAdditiveFlags;
    // The life is copied from the effect at launch, so a routine that changes the duration has to
    // do it before launching.
    prim->m_lifeFrames = effect.GetDuration();
    prim->SetPrimTexture(texture);
    return prim;
}

void ClearImages(CEffectPrim& prim, int32_t count) {
    // Goes over all records and not just the first `count`, so the rest end up reset and inactive.
    // A count of 0 switches the whole primitive off until records are set one by one, which is how
    // LaunchBands uses it.
    for (int32_t k = 0; k < CEffectPrim::kImageCount; ++k) {
        prim.m_images[k] = PrimImage{};
        prim.m_images[k].active = k < count ? 1 : 0;
    }
}

CEffectPrim* LaunchShapePrim(CTevEffect& effect, int32_t primId, const char* texture, float size, int32_t active) {
    // The size and the cleared records are set after the base launch, so a caller can fill records
    // as soon as it has the pointer.
    CEffectPrim* prim = LaunchBandPrim(effect, primId, texture);
    if (!prim) return nullptr;
    prim->m_size = size;
    ClearImages(*prim, active);
    return prim;
}

// Gives null when there is no texture manager or no name, so callers need no test of their own
// before asking.
CTexture* ShapeTexture(const char* name) { return g_texMgr && name ? g_texMgr->GetTexture(name, false, false) : nullptr; }

// Gives 0 to 359 and so can never return the -1 of kRandomStart.
int16_t RandomDegree() { return static_cast<int16_t>(RandomFrom(360, 0)); }

}  // namespace tevroutines

namespace {

using tevroutines::FollowOwner;
using tevroutines::LaunchBandPrim;
using tevroutines::PlayEffectWave;
using tevroutines::RandomDegree;
using tevroutines::RingBand;
using tevroutines::SetRingBand;

constexpr const char* kHealCircleWave = "_heal_effect.wav";
constexpr const char* kGlassWallWave = "effect\\EF_GlassWall.wav";
constexpr const char* kCloudTexture = "effect\\cloud11.tga";
// A start angle drawn at random for the band.
constexpr int16_t kRandomStart = -1;
// Not a frame that is counted up to but a mark: TakeRestart reads an m_frame of exactly this value
// as a request to begin again.
constexpr int32_t kRestartFrame = 99999998;

// A ring primitive of `count` bands (the others inactive) on the effect.
CEffectPrim* LaunchBands(CTevEffect& effect, int32_t primId, const char* texture, float size,
                         const RingBand* bands, int32_t count) {
    CEffectPrim* prim = LaunchBandPrim(effect, primId, texture);
    if (!prim) return nullptr;
    prim->m_size = size;
    // All records start inactive; SetRingBand then activates the ones that get a band.
    tevroutines::ClearImages(*prim, 0);
    // Bands beyond the primitive's record count are ignored.
    for (int32_t k = 0; k < count && k < CEffectPrim::kImageCount; ++k) {
        // Works on a copy because the caller's table is const. A start of -1 is replaced by a
        // fresh draw for each band, so -1 cannot be used as a real angle.
        RingBand band = bands[k];
        if (band.start == kRandomStart) band.start = RandomDegree();
        SetRingBand(prim->m_images[k], band);
    }
    return prim;
}

void SetFadeAges(CEffectPrim& prim, const int16_t* ages, int32_t count) {
    // The fade age lives in `angle`. There is no check of `count`, so it must exceed neither the
    // length of `ages` nor the number of records.
    for (int32_t k = 0; k < count; ++k) prim.m_images[k].angle = ages[k];
}

// Fills the whole marks array, so a single mark that should differ has to be written afterwards.
void SetAllCodes(PrimImage& image, int8_t code) { std::fill(std::begin(image.marks), std::end(image.marks), code); }

// Four bubbles of the heal circles rising from near the effect: each of
// the size and rise speed the caller draws.
template <typename SizeAndRise>
void LaunchBubbles(CTevEffect& effect, bool oneTexture, SizeAndRise sizeAndRise) {
    // Launches directly instead of through LaunchBandPrim, since the texture may be one picture or
    // two; flags and life are therefore set here by hand.
    CEffectPrim* bubbles = tevroutines::Launch(effect, 59);
    if (!bubbles) return;
    bubbles->m_primRenderFlags = effectprim::kAdditiveFlags;
    bubbles->m_lifeFrames = effect.GetDuration();
    if (oneTexture) {
        bubbles->SetPrimTexture("effect\\pok1.tga");
    } else {
        // The two slots have to be allocated before they are filled. Without a texture manager
        // both are set to null.
        bubbles->AllocTextures(2);
        bubbles->SetTextureAt(0, g_texMgr ? g_texMgr->GetTexture("effect\\pok1.tga", false, false) : nullptr);
        bubbles->SetTextureAt(1, g_texMgr ? g_texMgr->GetTexture("effect\\pok3.tga", false, false) : nullptr);
    }
    // The primitive's own size stays 0 because each bubble carries its size in `reach`.
    bubbles->m_size = 0.0f;
    bubbles->m_pos = effect.m_pos;
    tevroutines::ClearImages(*bubbles, CEffectPrim::kImageCount);
    for (PrimImage& image : bubbles->m_images) {
        // Offsets are whole units from -6 to 6 on both axes. They are added to the effect's
        // position, so the bubble's point is a world position.
        const auto dx = static_cast<float>(RandomFrom(13, -6));
        const auto dz = static_cast<float>(RandomFrom(13, -6));
        image.points[0] = {effect.m_pos.x + dx, effect.m_pos.y, effect.m_pos.z + dz};
        // A flashing bubble of colour scheme 11.
        image.marks[1] = oneTexture ? 0 : 1;
        image.marks[2] = 11;
        // Runs once per bubble and writes straight into the record, so each bubble gets its own
        // draw. It must come after ClearImages, which would reset both values.
        sizeAndRise(image.reach, image.values[2]);
    }
}

// Turns a whole draw into tenths: RandomFrom(10, 0) gives 0 to 9 and so adds 0.0 to 0.9 to a size.
float RingTenths(int32_t n) { return static_cast<float>(n) / 10.0f; }

// Three glass walls of 754's launches: their heights and radii by the
// launch, their slope from the ground.
void LaunchGlassWalls(CTevEffect& effect, const char* texture, const float (&heights)[3], const float (&radii)[3],
                      int16_t slope) {
    RingBand bands[3];
    // The three walls start with alpha 0 and each at its own random angle; slope 90 stands them
    // upright and 25 lays them low.
    for (int32_t k = 0; k < 3; ++k) bands[k] = {360, heights[k], kRandomStart, 0, radii[k], slope};
    if (CEffectPrim* walls = LaunchBands(effect, 60, texture, 16.0f, bands, 3)) {
        constexpr int16_t kFades[3] = {3080, 3080, 3080};
        SetFadeAges(*walls, kFades, 3);
    }
}

}  // namespace

namespace tevroutines {

void ProcessEffect344(CTevEffect& effect) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // Played before the launch, so the sound is heard even if no primitive is had.
    effectprim::PlayPrimWave("effect\\EF_Portal.wav", effect.m_pos.x, effect.m_pos.z, -150.0f);
    // Two upright walls 30 high stand around two low rings of height 4 that lie almost flat, at
    // slopes 10 and 5.
    const RingBand bands[4] = {{360, 30.0f, kRandomStart, 0, 3.7f, 90}, {360, 30.0f, kRandomStart, 0, 3.4f, 90},
                               {360, 4.0f, kRandomStart, 0, 3.6f, 10}, {360, 4.0f, kRandomStart, 0, 3.7f, 5}};
    CEffectPrim* portal = LaunchBands(effect, 60, kRingBlue, 4.0f, bands, 4);
    if (!portal) return;
    // Fade age and codes can be set just now, since building the bands has reset both.
    for (PrimImage& image : portal->m_images) {
        image.angle = 1400;
        SetAllCodes(image, 2);
    }
}

void ProcessEffect314(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\EF_Teleportation.wav");
    // The rings nest from a tall, narrow pillar to a short, wide one: heights 180, 70, 45, 20 with
    // radii 1.8 to 2.4. The slope drops 2 degrees per ring, and the starts are a quarter turn
    // apart so the textures do not line up.
    const RingBand bands[4] = {{360, 180.0f, 270, 0, 1.8f, 90}, {360, 70.0f, 180, 0, 2.0f, 88},
                               {360, 45.0f, 90, 0, 2.2f, 86}, {360, 20.0f, 0, 0, 2.4f, 84}};
    if (CEffectPrim* rings = LaunchBands(effect, 60, texture, 4.0f, bands, 4)) {
        // The tallest ring fades at 58, slightly ahead of the other three at 60.
        constexpr int16_t kFades[4] = {58, 60, 60, 60};
        SetFadeAges(*rings, kFades, 4);
    }
}

bool ProcessEffect315(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame == 0) {
        PlayEffectWave(effect, kGlassWallWave);
        const RingBand bands[3] = {{360, 34.0f, kRandomStart, 0, 3.6f, 90}, {360, 37.0f, kRandomStart, 0, 3.3f, 90},
                                   {360, 40.0f, kRandomStart, 0, 3.0f, 90}};
        if (CEffectPrim* walls = LaunchBands(effect, 60, texture, 10.0f, bands, 3)) {
            constexpr int16_t kFades[3] = {5500, 3080, 3080};
            SetFadeAges(*walls, kFades, 3);
        }
    }
    // Outside the frame test, because the animation has to be advanced on each call and not just
    // at the launch.
    effect.UpdateStrAnimation(0.0f, kStrAnchorDy, 0.0f);
    // False on the one frame that equals the duration and true on the others, later ones included.
    return effect.m_frame != effect.GetDuration();
}

bool ProcessEffect754(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    constexpr float kRadii[3] = {3.6f, 3.3f, 3.0f};
    // Walls come in steps: a low slanted set on frame 0, an upright one on frame 30 and, for
    // variant 0 alone, a tall thin one on frame 60.
    switch (effect.m_frame) {
    case 0:
        LaunchGlassWalls(effect, texture, {13.0f, 14.0f, 15.0f}, kRadii, 25);
        break;
    case 30:
        PlayEffectWave(effect, kGlassWallWave);
        // The later upright sets share the radii of the first, so they rise from the same
        // footprint. Variant 1 gets lower walls, 24 to 30 against 34 to 40.
        if (variant == 1)
            LaunchGlassWalls(effect, texture, {24.0f, 27.0f, 30.0f}, kRadii, 90);
        else
            LaunchGlassWalls(effect, texture, {34.0f, 37.0f, 40.0f}, kRadii, 90);
        break;
    case 60:
        if (variant == 0) LaunchGlassWalls(effect, texture, {74.0f, 77.0f, 80.0f}, {1.3f, 1.0f, 0.7f}, 90);
        break;
    default:
        break;
    }
    return effect.m_frame != effect.GetDuration();
}

void ProcessEffect253(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    const int32_t frame = effect.m_frame;
    if (frame == 0) {
        // Variant 2 is the quiet form: no sound, size 4 instead of 9, and neither bubbles nor
        // further rings after this frame.
        if (variant != 2) PlayEffectWave(effect, kHealCircleWave);
        const float low = variant == 0 ? 12.0f : 18.0f;
        const RingBand bands[4] = {{360, 60.0f, 0, 0, 4.6f, 90}, {360, 60.0f, 180, 0, 5.0f, 90},
                                   {360, low, kRandomStart, 0, 5.0f, 50}, {360, low, kRandomStart, 0, 5.2f, 48}};
        if (CEffectPrim* rings = LaunchBands(effect, 60, texture, variant == 2 ? 4.0f : 9.0f, bands, 4)) {
            const int16_t fade = variant == 0 ? 60 : 40;
            const int16_t fades[4] = {fade, fade, fade, fade};
            SetFadeAges(*rings, fades, 4);
        }
        // Leaving here keeps frame 0 out of the bubble test below, which it would otherwise pass,
        // as 0 is a multiple of 6.
        return;
    }
    if (variant == 2) return;
    // Frames 6, 12 up to 48 give eight launches. The rise speed is 0.40 to 0.79 for variant 0 and
    // 0.60 to 0.99 for variant 1.
    if (frame <= 48 && frame % 6 == 0) {
        const int32_t riseBase = variant == 0 ? 40 : 60;
        LaunchBubbles(effect, false, [riseBase](float& size, float& rise) {
            size = 2.0f + RingTenths(RandomFrom(10, 0));
            rise = static_cast<float>(riseBase + RandomFrom(40, 0)) / 100.0f;
        });
    }
    if (variant != 1) return;
    // Variant 1 lays a second, taller ring set over the first one frame later: two walls 90 high
    // and two low rings with a shorter fade of 30.
    if (frame == 1) {
        const RingBand bands[4] = {{360, 90.0f, 0, 0, 4.2f, 90}, {360, 90.0f, 90, 0, 4.3f, 90},
                                   {360, 10.0f, kRandomStart, 0, 5.3f, 46}, {360, 10.0f, kRandomStart, 0, 5.4f, 44}};
        if (CEffectPrim* rings = LaunchBands(effect, 60, kAlphaDown, 9.0f, bands, 4)) {
            constexpr int16_t kFades[4] = {40, 40, 30, 30};
            SetFadeAges(*rings, kFades, 4);
        }
    }
    // Frames 2, 11, 20, 29, 38 and 47. Their remainder by 3 is 2, so they never fall on a multiple
    // of 6 and the two bubble streams do not launch on the same frame.
    if (frame < 51 && frame % 9 == 2) {
        LaunchBubbles(effect, false, [](float& size, float& rise) {
            size = 2.4f + RingTenths(RandomFrom(10, 0));
            rise = static_cast<float>(40 + RandomFrom(40, 0)) / 100.0f;
        });
    }
}

void ProcessEffect312(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    const int32_t frame = effect.m_frame;
    if (frame == 0) {
        RingBand bands[2];
        int16_t fade = 60;
        if (variant == 0) {
            bands[0] = {360, 40.0f, kRandomStart, 0, 4.6f, 90};
            bands[1] = {360, 40.0f, kRandomStart, 0, 4.8f, 90};
        } else {
            fade = 30;
            // Height (40 to 59) and radius (4.50 to 4.995) are drawn once for both rings, so the
            // pair stays matched with the second ring 0.2 further out. The start angles are still
            // drawn separately.
            const auto height = static_cast<float>(40 + RandomFrom(20, 0));
            const float radius = 4.5f + 0.005f * static_cast<float>(RandomFrom(100, 0));
            bands[0] = {360, height, kRandomStart, 0, radius, 90};
            bands[1] = {360, height, kRandomStart, 0, radius + 0.2f, 90};
        }
        if (CEffectPrim* rings = LaunchBands(effect, 60, texture, variant == 0 ? 9.0f : 5.0f, bands, 2)) {
            const int16_t fades[2] = {fade, fade};
            SetFadeAges(*rings, fades, 2);
        }
        PlayEffectWave(effect, kHealCircleWave);
        return;
    }
    // Variant 0 launches bubbles on frames 6 to 48, eight times; the others stop after frame 24,
    // having launched four times. Frame 0 has already returned above.
    if (frame % 6 != 0 || frame > (variant == 0 ? 50 : 25)) return;
    // Variant 0 uses the single picture, which also sets marks[1] to 0 in LaunchBubbles.
    const bool oneTexture = variant == 0;
    const int32_t riseBase = variant == 0 ? 30 : 40;
    LaunchBubbles(effect, oneTexture, [riseBase](float& size, float& rise) {
        size = 2.0f + RingTenths(RandomFrom(10, 0));
        rise = static_cast<float>(riseBase + RandomFrom(40, 0)) / 100.0f;
    });
}

void ProcessEffect317(CTevEffect& effect, int32_t variant) {
    // Stands where it was made: only the ripples take the owner's place.
    const bool red = variant == 3;
    const float size = red ? 10.0f : 4.0f;
    switch (effect.m_frame) {
    // The three launches are spread over frames 0, 1 and 2, and each uses another primitive: 60
    // for the walls, 63 for the ripples and 62 for the arcs.
    case 0: {
        const RingBand bands[3] = {{360, 50.0f, kRandomStart, 0, 4.0f, 90}, {360, 50.0f, kRandomStart, 0, 3.0f, 90},
                                   {360, 50.0f, kRandomStart, 0, 2.0f, 90}};
        CEffectPrim* walls =
            LaunchBands(effect, 60, red ? "effect\\ring_red.tga" : "effect\\magic_violet.tga", size, bands, 3);
        if (!walls) return;
        for (int32_t k = 0; k < 3; ++k) {
            walls->m_images[k].angle = 1400;
            SetAllCodes(walls->m_images[k], 1);
        }
        return;
    }
    case 1: {
        // Has to come before the launch, so the ripples start from the owner's current place.
        FollowOwner(effect);
        const RingBand bands[3] = {{360, 6.001f, 0, 0, 0.0f, 2}, {360, 6.001f, 25, 0, 0.0f, 3},
                                   {360, 6.001f, 50, 0, 0.0f, 4}};
        CEffectPrim* ripples = LaunchBands(effect, 63, red ? "effect\\ring_red.tga" : kRingBlue, size, bands, 3);
        if (!ripples) return;
        const int32_t delay = red ? 20 : 10;
        // The counters start below zero to set the ripples off one after another: 0, -10, -20, or
        // 0, -20, -40 for the red variant. The fourth record is inactive and free to carry the
        // variant, which must be written after LaunchBands has reset it.
        for (int32_t k = 0; k < 3; ++k) {
            ripples->m_images[k].angle = 3111;
            ripples->m_images[k].counter = -delay * k;
            SetAllCodes(ripples->m_images[k], 1);
        }
        // The ripple counter's record carries the variant.
        ripples->m_images[3].angle = static_cast<int16_t>(variant);
        return;
    }
    case 2: {
        // Four arcs of 30 degrees, a quarter turn apart, climb inwards like steps: the height
        // grows from 1.5 to 7.5 while the radius shrinks from 9 to 4.5.
        const RingBand bands[4] = {{30, 1.5f, 0, 0, 9.0f, 90}, {30, 3.5f, 90, 0, 7.5f, 90},
                                   {30, 5.5f, 180, 0, 6.0f, 90}, {30, 7.5f, 270, 0, 4.5f, 90}};
        CEffectPrim* arcs = LaunchBands(effect, 62, kCloudTexture, size, bands, 4);
        if (!arcs) return;
        // Fills the whole values array of each arc with the same number, and not just one entry.
        for (PrimImage& image : arcs->m_images) std::fill(std::begin(image.values), std::end(image.values), 1.5f);
        return;
    }
    default:
        return;
    }
}

void ProcessEffect561(CTevEffect& effect, int32_t variant) {
    // Stands where it was made on every frame.
    if (effect.m_frame == 0) {
        // Like the walls of ProcessEffect317 but higher and wider: 80 against 50, with radii 7,
        // 5.5 and 4.
        const RingBand bands[3] = {{360, 80.0f, kRandomStart, 0, 7.0f, 90}, {360, 80.0f, kRandomStart, 0, 5.5f, 90},
                                   {360, 80.0f, kRandomStart, 0, 4.0f, 90}};
        CEffectPrim* walls = LaunchBands(effect, 60, "effect\\magic_violet.tga", 4.0f, bands, 3);
        if (!walls) return;
        for (int32_t k = 0; k < 3; ++k) {
            // Variant 1 stores -1 where the others store a fade age of 1400. The cast is needed
            // because the choice between the two is an int.
            walls->m_images[k].angle = static_cast<int16_t>(variant == 1 ? -1 : 1400);
            SetAllCodes(walls->m_images[k], 3);
        }
    } else if (effect.m_frame == 2) {
        const RingBand bands[4] = {{30, 2.5f, 0, 0, 13.0f, 90}, {30, 5.0f, 90, 0, 11.0f, 90},
                                   {30, 7.5f, 180, 0, 9.0f, 90}, {30, 10.0f, 270, 0, 8.0f, 90}};
        CEffectPrim* arcs = LaunchBands(effect, 62, kCloudTexture, 4.0f, bands, 4);
        if (!arcs) return;
        for (PrimImage& image : arcs->m_images) {
            // Besides the larger radii and heights, this is what sets these arcs apart from those
            // of ProcessEffect317, whose `angle` stays at its reset value.
            image.angle = 3;
            std::fill(std::begin(image.values), std::end(image.values), 1.5f);
        }
    }
}

bool TakeRestart(CTevEffect& effect) {
    // On other frames nothing is changed, so this can be called on each frame. A restart rewinds
    // the frame to 0, clears the earlier cycles and makes the effect endless.
    if (effect.m_frame != kRestartFrame) return false;
    effect.m_frame = 0;
    effect.m_framesOfEarlierCycles = 0;
    effect.SetDuration(CTevEffect::kEndless);
    return true;
}

void ProcessEffect200(CTevEffect& effect, const char* texture, int32_t variant) {
    FollowOwner(effect);
    // Must stand before the frame test and the launch: a restart sets the frame to 0, which lets
    // the launch below run again, and the new rings take their life from the duration just set.
    // The result is not needed, since the frame test covers both cases.
    TakeRestart(effect);
    if (effect.m_frame != 0) return;
    // Arcs of 315 degrees leave a gap of 45. Each band is lower, wider and flatter than the one
    // before, and the starts are 90 degrees apart, so the gaps do not lie over one another.
    const RingBand bands[3] = {{315, 15.0f, 0, 120, 3.9f, 55}, {315, 13.0f, 90, 120, 4.1f, 50},
                               {315, 11.0f, 180, 120, 4.3f, 45}};
    LaunchBands(effect, 23, texture, variant == 1 ? 7.0f : 4.0f, bands, 3);
}

void ProcessEffect650(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // The bands of ProcessEffect200 with each radius 9 larger (3.9 becomes 12.9) and alpha 50
    // instead of 120.
    const RingBand bands[3] = {{315, 15.0f, 0, 50, 12.9f, 55}, {315, 13.0f, 90, 50, 13.1f, 50},
                               {315, 11.0f, 180, 50, 13.3f, 45}};
    CEffectPrim* rings = LaunchBands(effect, 23, texture, 0.0f, bands, 3);
    if (!rings) return;
    // Fade-age 1: the rings keep their first brightness.
    constexpr int16_t kFades[3] = {1, 1, 1};
    SetFadeAges(*rings, kFades, 3);
}

void ProcessEffect231(CTevEffect& effect, const char* texture, int32_t variant) {
    if (effect.m_frame != 0) return;
    // Stands behind the frame test, so the effect takes its owner's place once and this routine
    // does not move it afterwards.
    FollowOwner(effect);
    constexpr float kSizes[4] = {4.0f, 4.0f, 7.0f, 6.0f};
    // The bounds test guards the table; a variant outside 0 to 3 gets the size of variant 0.
    const float size = variant >= 0 && variant < 4 ? kSizes[variant] : kSizes[0];
    const bool wide = variant == 1;
    const int16_t alpha = wide ? 70 : 50;
    // Variant 1 has radii 11.0, 11.5, 12.0 and 12.5; the others run from 2.0 to 3.5.
    const float base = wide ? 11.0f : 2.0f;
    RingBand bands[4];
    for (int32_t k = 0; k < 4; ++k)
        bands[k] = {360, 120.0f, static_cast<int16_t>(90 * k), alpha, base + 0.5f * static_cast<float>(k), 89};
    CEffectPrim* rings = LaunchBands(effect, 41, texture, size, bands, 4);
    if (!rings) return;
    // Spaces the rings 30 counts apart: 0, 30, 60, 90. SetRingBand has put the counter at 0, so
    // this has to follow the launch.
    for (int32_t k = 0; k < 4; ++k) rings->m_images[k].counter = 30 * k;
}

void ProcessEffect488(CTevEffect& effect, const char* texture, int32_t size, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    RingBand bands[4];
    // The second set is a companion to the first: each band has a radius 1 larger, starts a
    // quarter turn further on and leans lower, and the heights run from 30 down to 27 instead of
    // up. Both can thus run together without covering each other.
    if (variant == 0) {
        bands[0] = {315, 27.0f, 0, 0, 4.5f, 85};
        bands[1] = {315, 28.0f, 90, 0, 5.0f, 80};
        bands[2] = {315, 29.0f, 180, 0, 5.5f, 70};
        bands[3] = {315, 30.0f, 270, 0, 5.0f, 75};
    } else {
        bands[0] = {315, 30.0f, 90, 0, 5.5f, 50};
        bands[1] = {315, 29.0f, 180, 0, 6.0f, 55};
        bands[2] = {315, 28.0f, 270, 0, 6.5f, 65};
        bands[3] = {315, 27.0f, 0, 0, 6.0f, 60};
    }
    CEffectPrim* rings = LaunchBands(effect, 108, texture, static_cast<float>(size), bands, 4);
    if (!rings) return;
    // The pulse's base values: the slope and the wall height.
    for (PrimImage& image : rings->m_images) image.points[1] = {static_cast<float>(image.tilt), image.scale, 0.0f};
}

void ProcessEffect514(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    // Radii go inwards from 20 to 18.5 in steps of 0.5, and each ring draws its own start, so the
    // 45 degree gaps fall at random.
    RingBand bands[4];
    for (int32_t k = 0; k < 4; ++k)
        bands[k] = {315, 15.0f, kRandomStart, 0, 20.0f - 0.5f * static_cast<float>(k), 50};
    LaunchBands(effect, 113, texture, 4.0f, bands, 4);
}

void ProcessEffect226(CTevEffect& effect, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* rings =
        LaunchBandPrim(effect, 37, variant == 0 ? "effect\\ring_yellow.tga" : "effect\\ring_black.tga");
    if (!rings) return;
    rings->m_size = 1.0f;
    // Uses bare records instead of bands: two are active, and fields not written below, such as
    // the radius in `reach`, keep their reset values.
    ClearImages(*rings, 2);
    for (int32_t k = 0; k < 2; ++k) {
        PrimImage& image = rings->m_images[k];
        image.scale = 60.0f;
        image.values[0] = 24.0f;
        image.values[1] = 3.2f;
        image.values[2] = 0.0f;
        // The second ring starts a quarter turn after the first.
        image.value = static_cast<int16_t>(90 * k);
    }
}

void ProcessEffect226Part2(CTevEffect& effect, int32_t alpha, int32_t variant) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    PlayEffectWave(effect, "effect\\cru_grand cross.wav");
    const bool dark = variant != 0;
    CEffectPrim* cross = LaunchBandPrim(effect, 34, dark ? "effect\\ring_black.tga" : "effect\\ring_white.tga");
    if (!cross) return;
    cross->m_size = dark ? 12.0f : 1.0f;
    // The four arms: start angle and offset.
    constexpr int16_t kStarts[4] = {180, 90, 0, 270};
    constexpr int8_t kArms[4][2] = {{23, 23}, {23, -23}, {-23, -23}, {-23, 23}};
    for (int32_t k = 0; k < 4; ++k) {
        PrimImage& image = cross->m_images[k];
        // Resets and activates each record itself, so no ClearImages is needed as long as all four
        // are written.
        SetRingBand(image, {90, 120.0f, kStarts[k], static_cast<int16_t>(alpha), 19.9f, 90});
        image.marks[0] = kArms[k][0];
        image.marks[1] = kArms[k][1];
        image.marks[4] = static_cast<int8_t>(variant);
    }
}

void ProcessEffect339(CTevEffect& effect, const char* texture) {
    FollowOwner(effect);
    const int32_t frame = effect.m_frame;
    // The count limits the launches below, so it has to begin at 0 with the effect.
    if (frame == 0) effect.m_counter = 0;
    if (frame == 20) PlayEffectWave(effect, "permeter_attack.wav");
    if (frame == 30) PlayEffectWave(effect, "effect\\EF_MagnumBreak.wav");
    // Passes frames 27, 30 up to 54, which makes ten launches of two bands each. The sounds above
    // have their own frames and must stay before this test.
    if (frame < 25 || frame > 55 || frame % 3 != 0) return;
    // Ten rings at most, however long the effect runs.
    if (effect.m_counter < 11) ++effect.m_counter;
    if (effect.m_counter >= 11) return;
    // Each launch is lower, wider, flatter and turned further than the last. Frame 27 gives u 2:
    // height 18.6, radius 5.4, starts 12 and 21, slopes 66 and 58. By frame 54, with u 29, the
    // slopes are down to 12 and 4.
    const int32_t u = frame - 25;
    const auto uf = static_cast<float>(u);
    RingBand bands[2];
    for (int32_t k = 0; k < 2; ++k)
        bands[k] = {360, 20.0f - 0.7f * uf, static_cast<int16_t>(6 * u + 9 * k), 0, 5.0f + 0.2f * uf,
                    static_cast<int16_t>(2 * (35 - 4 * k - u))};
    CEffectPrim* rings = LaunchBands(effect, 73, texture, 5.0f, bands, 2);
    if (!rings) return;
    // Here `angle` holds the band's index, 0 or 1, and not a fade age.
    for (int32_t k = 0; k < 2; ++k) rings->m_images[k].angle = static_cast<int16_t>(k);
}

}  // namespace tevroutines

namespace {

// The 20 rings of the heart's outline, (x, z) in call order.
struct HeartPoint {
    // Offsets from the effect on the ground plane; ProcessHeartRings passes them on unchanged.
    float x, z;
};
// Runs from the notch at (0, 9.99) along the negative x side to the tip at (0, -16.2) and back up
// the positive side. The array takes its length from the rows, so a point can be added or dropped
// without touching the loop.
constexpr HeartPoint kHeart[] = {
    {0.0f, 9.99f},     {-3.51f, 11.88f}, {-7.83f, 12.96f}, {-12.42f, 11.34f}, {-15.12f, 7.02f},
    {-15.39f, 1.62f},  {-13.77f, -3.24f}, {-10.8f, -7.02f}, {-6.75f, -10.26f}, {-2.7f, -12.69f},
    {0.0f, -16.2f},    {2.97f, -12.69f}, {7.02f, -10.26f}, {11.07f, -7.02f},  {14.04f, -3.24f},
    {15.66f, 1.62f},   {15.39f, 7.02f},  {12.69f, 11.34f}, {8.1f, 12.96f},    {3.78f, 11.88f},
};
// A ring's place in its shape is taken from its record when the record's
// height holds this mark.
constexpr float kPlacedRingMark = 1234.5f;
// Written into all marks of a placed ring by SetAllCodes.
constexpr int8_t kFacesCamera = 33;

}  // namespace

namespace tevroutines {

void ProcessEffect343(CTevEffect& effect, const char* texture, float x, float z) {
    FollowOwner(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim* ring = LaunchBandPrim(effect, 110, texture);
    if (!ring) return;
    ring->m_size = 10.0f;
    ClearImages(*ring, 2);
    constexpr float kHeights[2] = {12.0f, 25.0f};
    constexpr float kRadii[2] = {2.3f, 2.0f};
    constexpr int16_t kSlopes[2] = {86, 90};
    // The end of the fade is worked out in 64 bits and clamped, because `angle` is 16 bits wide
    // and the duration may be far longer: 100 frames give 75, 100000 give 32767, and 10 give -15.
    for (int32_t k = 0; k < 2; ++k) {
        PrimImage& image = ring->m_images[k];
        image.spin = 360;
        image.value = RandomDegree();
        // The rings fade from 25 frames before the effect's end.
        image.angle = static_cast<int16_t>(std::clamp<int64_t>(int64_t{effect.GetDuration()} - 25, -32768, 32767));
        // The y entry is the mark and not a height; it tells that x and z here are the ring's
        // place. SetRingBand would put 0 there, so this routine fills its records by hand.
        image.points[0] = {x, kPlacedRingMark, z};
        SetAllCodes(image, kFacesCamera);
        image.scale = kHeights[k];
        image.reach = kRadii[k];
        image.tilt = kSlopes[k];
    }
}

void ProcessHeartRings(CTevEffect& effect, const char* texture) {
    // Each point launches its own primitive of two rings, so the whole heart takes 20 primitives.
    // The frame test sits inside ProcessEffect343, which makes this harmless to call on later
    // frames: it then just follows the owner.
    for (const HeartPoint& point : kHeart) ProcessEffect343(effect, texture, point.x, point.z);
}

}  // namespace tevroutines
