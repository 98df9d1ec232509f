#pragma once
// The per-effect routines of the classic effects and the steps they share:
// each routine is one frame of its effect ids, called by the effect's step
// table; the ones answering a bool may end the effect where its row says.
#include <cstdint>

#include "3dlib/matrix.h"

class CEffectPrim;
class CTevEffect;
struct DrawModeStep;
class CWorld;

namespace tevroutines {

// The sprites and textures several routines share: "이팩트\particle1" and
// "이팩트\particle2" (effects folder), two rings and the fading column.
inline constexpr const char* kParticle1 = "\xc0\xcc\xc6\xd1\xc6\xae\\particle1";
inline constexpr const char* kParticle2 = "\xc0\xcc\xc6\xd1\xc6\xae\\particle2";
inline constexpr const char* kRingBlue = "effect\\ring_blue.tga";
inline constexpr const char* kAlphaDown = "effect\\alpha_down.tga";
// "effect\대폭발.tga" (the big blast).
inline constexpr const char* kBigBlast = "effect\\\xb4\xeb\xc6\xf8\xb9\xdf.tga";
// Where the routines' key-frame animations stand: 80 above the owner.
inline constexpr float kStrAnchorDy = -80.0f;

inline float Hundredths(int32_t n) { return static_cast<float>(n) / 100.0f; }

// out = in carried through the matrix (its rows the axes, then the move).
inline void TransformByMatrix(C3dVector& out, const C3dVector& in, const C3dMatrix& m) { out = m.TransformPoint(in); }

// The shared steps of the per-effect routines: the effect on its owner,
// a wave at the effect's place, the owner's screen position as the
// anchor of the screen-space primitives, a primitive launched at the
// effect (kept as its last primitive), and the facing the steps turn by.
// The world effects, their primitives and copies join: the game mode's,
// else the current one.
CWorld* EffectWorld();
void FollowOwner(CTevEffect& effect);
void PlayEffectWave(const CTevEffect& effect, const char* name);
void UpdateScreenAnchor(CTevEffect& effect);
CEffectPrim* Launch(CTevEffect& effect, int32_t primId);
int32_t FacingAngle(const CTevEffect& effect);
// What a step asks of its owner. A draw-mode bit is taken only when no
// other effect asked for it since the owner last drew (true: taken). The
// colour bytes not -1 replace the owner's, and stay after the effect.
bool RequestDrawMode(CTevEffect& effect, uint32_t bit);
void SetOwnerArgb(CTevEffect& effect, int32_t alpha, int32_t red, int32_t green, int32_t blue);
// A shake of the view (code 1: a short jolt).
void ShakeView(intptr_t code = 0);
// One frame of an owner draw-mode row.
void RunDrawModeStep(CTevEffect& effect, const DrawModeStep& step);
// Hit flashes and sparks.
void ProcessEffect0(CTevEffect& effect);
void ProcessEffect180(CTevEffect& effect);
void ProcessEffect1(CTevEffect& effect, int32_t tint);
void ProcessEffect2(CTevEffect& effect);
void ProcessEffect3(CTevEffect& effect);
void ProcessEffect4(CTevEffect& effect);
void ProcessEffect5(CTevEffect& effect);
CEffectPrim* LaunchHitRing(CTevEffect& effect, const char* texture, float extentY, float extentX, float lengthSpeed,
                           float lengthAccel, int32_t life, int32_t fadeDivisor);
void LaunchBlueHitRing(CTevEffect& effect);
CEffectPrim* LaunchForwardSpark(CTevEffect& effect, int32_t darkness, int32_t speedRange, int32_t speedBase);
void LaunchSparkA(CTevEffect& effect, int32_t darkness);
void LaunchSparkB(CTevEffect& effect, int32_t darkness);
void LaunchSparkC(CTevEffect& effect);
// Two flashes crossed at a random turn; width and length are drawn as
// rand() % [0] + [1] for each.
void LaunchCrossedFlashes(CTevEffect& effect, const int32_t (&width)[2], const int32_t (&length)[2],
                          float lengthSpeed);
// Screen-space flashes and stat pictures.
void ProcessEffect16(CTevEffect& effect);
void ProcessEffect98(CTevEffect& effect);
void ProcessEffect99(CTevEffect& effect);
void ProcessEffect11(CTevEffect& effect);
void ProcessStatPicture(CTevEffect& effect, int32_t effectId);
void ProcessEffect51(CTevEffect& effect);
void ProcessEffect50(CTevEffect& effect);
// A ray of light turning about the anchor: its length drawn as rand() % [0]
// + [1], its length speed as (rand() % [0] + [1]) / 10.
void LaunchLightRay(CTevEffect& effect, int32_t life, const int32_t (&length)[2], const int32_t (&lengthSpeed)[2]);
// Sprite motes, bursts and owner changes.
// A mote drifting up from near the owner: speed (rand() % [0] + [1]) /
// 100, size (rand() % [0] + [1]) / [2].
void LaunchMote(CTevEffect& effect, const char* sprite, const int32_t (&speed)[2], const int32_t (&size)[3]);
void ProcessEffect21(CTevEffect& effect);
void ProcessEffect20(CTevEffect& effect, int32_t variant);
void ProcessEffect45(CTevEffect& effect);
bool ProcessEffect86(CTevEffect& effect);
bool ProcessEffect10(CTevEffect& effect);
void ProcessEffect120(CTevEffect& effect);
bool ProcessEffect153(CTevEffect& effect);
bool ProcessEffect102(CTevEffect& effect);
void ProcessEffect71(CTevEffect& effect);
void ProcessEffect493(CTevEffect& effect);
// Single sprites and shapes.
void ProcessEffect39(CTevEffect& effect);
void ProcessEffect44(CTevEffect& effect);
void ProcessEffect63(CTevEffect& effect);
void ProcessEffect165(CTevEffect& effect);
void ProcessEffect212(CTevEffect& effect);
void ProcessEffect34(CTevEffect& effect);
void ProcessEffect35(CTevEffect& effect);
// The portal's rising ring (35's, and 36's without the sound).
void LaunchPortalRing(CTevEffect& effect);
void ProcessEffect47(CTevEffect& effect);
void ProcessEffect53(CTevEffect& effect);
void ProcessEffect116(CTevEffect& effect);
void ProcessEffect121(CTevEffect& effect);
void ProcessEffect140(CTevEffect& effect);
// The lock-on (159) and party (160) rings on the ground under the owner.
void ProcessGroundRing(CTevEffect& effect);
void ProcessEffect171(CTevEffect& effect);
void ProcessEffect1051(CTevEffect& effect);
// What effects make in place: copies of the owner (a trail of
// hallucinations closing in on it; afterimages), plants, sprites and a
// rune set up in place, and map effects of the effect manager.
void ProcessEffect1081(CTevEffect& effect);
void ProcessEffect1004(CTevEffect& effect);
void ProcessPlant(CTevEffect& effect);
void ProcessEffect601(CTevEffect& effect);
void ProcessEffect622(CTevEffect& effect);
void MadeInPlace1286(CTevEffect& effect);
void ProcessEffect1448(CTevEffect& effect);
// The sprite standing under its owner for as long as the owner lasts (the
// argument picks the sprite).
void ProcessEffect1240(CTevEffect& effect, int32_t which);
// Ground spikes, ice and stone.
CEffectPrim* LaunchSpike(CTevEffect& effect, int32_t life, float pitch, const char* texture);
void ProcessEffect28(CTevEffect& effect);
void ProcessEffect74(CTevEffect& effect, const char* texture);
void ProcessEffect132(CTevEffect& effect);
void ProcessEffect142(CTevEffect& effect);
void ProcessEffect79(CTevEffect& effect, int32_t variant);
void ProcessEffect27(CTevEffect& effect, int32_t variant);
void ProcessEffect123(CTevEffect& effect);
void AimLineAtTarget(CTevEffect& effect);
// Projectiles and bolts.
void LaunchFireball(CTevEffect& effect, float size, float extraTurn);
void ProcessEffect24(CTevEffect& effect);
void ProcessFallingArrows(CTevEffect& effect, bool fire);
void ProcessEffect216(CTevEffect& effect, int32_t count, bool blue);
void ProcessEffect751(CTevEffect& effect);
// Rings, walls and auras on the owner.
void LaunchRisingMote(CTevEffect& effect, int32_t life, const char* sprite);
void ProcessEffect6(CTevEffect& effect);
void ProcessEffect7(CTevEffect& effect);
void ProcessEffect14(CTevEffect& effect);
void ProcessEffect9(CTevEffect& effect);
void ProcessEffect73(CTevEffect& effect);
void ProcessEffect42(CTevEffect& effect);
void ProcessEffect115(CTevEffect& effect);
bool ProcessWalls(CTevEffect& effect, int32_t effectId);
bool ProcessEffect170(CTevEffect& effect);
void ProcessEffect138(CTevEffect& effect, int32_t variant);
void ProcessEffect119(CTevEffect& effect, int32_t variant);
void ProcessEffect118(CTevEffect& effect);
void ProcessEffect196(CTevEffect& effect);
// The fading column of light several rows launch (its length speed and
// life); the blast, portal and aimed rings; the screen blasts, lock-on
// squares, stone curse and chant.
CEffectPrim* LaunchPrim13(CTevEffect& effect, float lengthSpeed, int32_t life);
void ProcessEffect17(CTevEffect& effect);
void ProcessEffect36(CTevEffect& effect);
void ProcessEffect81(CTevEffect& effect);
void ProcessEffect32(CTevEffect& effect);
void ProcessEffect60(CTevEffect& effect);
void ProcessEffect128(CTevEffect& effect);
bool ProcessEffect87(CTevEffect& effect);
// The bursts and glows thrown in four quarter circles (variant 0 at frame
// 35, 1 at once), and the waterfall with its spray (a, b, c: the bits of
// the id's place among the eight).
void ProcessEffect411(CTevEffect& effect, const char* texture, int32_t angle, int32_t variant);
void ProcessPeongQuarters(CTevEffect& effect, int32_t variant);
void ProcessEffect411Part2(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect349(CTevEffect& effect, int32_t a, int32_t b, int32_t c);
void ProcessEffect349Part2(CTevEffect& effect, int32_t a, int32_t b);
// The blurs and hallucinations of the owner (166, 792, 824, 925).
void ProcessOwnerCopies(CTevEffect& effect);
// The status icons of the player on the screen.
void ProcessEffect164(CTevEffect& effect);

}  // namespace tevroutines
