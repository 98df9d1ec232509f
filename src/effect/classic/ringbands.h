#pragma once
// The ring bands of the classic effects: a ring primitive draws up to four
// ring elements from its image records, each with its arc, wall height,
// start angle, brightness, radius and slope from the ground. The routines
// that open rings, pillars, circles and walls under a caster share these
// steps.
#include <cstdint>

class CEffectPrim;
class CTexture;
class CTevEffect;
struct PrimImage;

namespace tevroutines {

struct RingBand {
    int16_t arc;     // swept arc in degrees (360: closed)
    float height;    // wall height of the band
    int16_t start;   // start angle of the arc
    int16_t alpha;
    float radius;
    int16_t slope;   // angle from the ground (90: upright)
};

// The record cleared, active, with the band's values.
void SetRingBand(PrimImage& image, const RingBand& band);
// A primitive at the effect that lives as long as it, drawn additively,
// with the one texture (none for null); kept as the effect's last primitive.
CEffectPrim* LaunchBandPrim(CTevEffect& effect, int32_t primId, const char* texture);
// The image records cleared; the first `count` active.
void ClearImages(CEffectPrim& prim, int32_t count);
// A band primitive of the size with its first `active` records on.
CEffectPrim* LaunchShapePrim(CTevEffect& effect, int32_t primId, const char* texture, float size, int32_t active);
// The texture manager's texture of the name; null without one.
CTexture* ShapeTexture(const char* name);
// A whole degree drawn at random (0..359).
int16_t RandomDegree();
// The restart of the rings that start over: called on frame 99999998 the
// effect goes back to frame 0 and runs until its owner or a message ends
// it (true: started over).
bool TakeRestart(CTevEffect& effect);

// The ground circles: a four-band magic circle (kind 33: the pulsing
// second primitive), and the pair of turning texture rings at a base angle.
void LaunchMagicCirclePrim(CTevEffect& effect, const char* texture, int32_t kind);
void LaunchTexturePrim(CTevEffect& effect, int32_t baseAngle, const char* texture, int32_t kind);
// The same rings as another ring primitive of a fixed colour preset.
void LaunchTextureRings(CTevEffect& effect, int32_t primId, int32_t baseAngle, const char* texture, int32_t kind,
                        float size);

// Light rings, pillars and ring walls (named by the lowest effect id that
// plays them; the variant picks the id's look).
void ProcessEffect344(CTevEffect& effect);
void ProcessEffect314(CTevEffect& effect, const char* texture);
// True unless the frame reached the effect's end.
bool ProcessEffect315(CTevEffect& effect, const char* texture);
bool ProcessEffect754(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect253(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect312(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect317(CTevEffect& effect, int32_t variant);
void ProcessEffect561(CTevEffect& effect, int32_t variant);
void ProcessEffect200(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect650(CTevEffect& effect, const char* texture);
void ProcessEffect231(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect488(CTevEffect& effect, const char* texture, int32_t size, int32_t variant);
void ProcessEffect514(CTevEffect& effect, const char* texture);
void ProcessEffect226(CTevEffect& effect, int32_t variant);
void ProcessEffect226Part2(CTevEffect& effect, int32_t alpha, int32_t variant);
void ProcessEffect339(CTevEffect& effect, const char* texture);
// One of the heart's 20 small rings facing the camera, at (x, z) in it;
// the heart is all of them in the order of its outline.
void ProcessEffect343(CTevEffect& effect, const char* texture, float x, float z);
void ProcessHeartRings(CTevEffect& effect, const char* texture);

// Magic circles and ground rings.
void ProcessEffect537(CTevEffect& effect, const char* texture);
void ProcessEffect222(CTevEffect& effect, const char* texture);
void ProcessEffect939(CTevEffect& effect, const char* texture, int32_t size);
void ProcessEffect239(CTevEffect& effect, const char* texture, int32_t size);
void ProcessEffect441(CTevEffect& effect);
void ProcessEffect342(CTevEffect& effect, const char* texture);
void ProcessEffect454(CTevEffect& effect, int32_t variant);

}  // namespace tevroutines
