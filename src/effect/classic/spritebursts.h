#pragma once
// Sprite bursts: one sprite animation played once (or looping) at the owner
// for many classic effect ids — item and status pictures, monster skill
// flashes, sword cuts, spheres, traps, fireworks, monster sprites and
// elemental bursts. Each id passes a variant that picks its sprite and look
// from one table.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

class CTevEffect;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// A value drawn as base + rand() % spread (spread 0: just the base).
struct RandomInt {
    int16_t base = 0;
    int16_t spread = 0;
};

struct SpriteBurst {
    // How the action is chosen before the motion is started.
    enum class Choice : uint8_t {
        Fixed,   // actions[0]
        Facing,  // by the quarter the camera sees the effect from: 0-89, 90-179, 180-269, 270-359
        Coin,    // actions[0] when rand() % 2 is 0, else actions[1]
        Eight,   // rand() % 8
    };
    // How the sprite is finished after its sprite file is set.
    enum class Ending : uint8_t {
        ActionsOnly,  // its action file, no motion started
        Motion,       // the action file and the chosen action's motion
        Firework,     // as Motion, with a sound at the listener
    };
    struct Colour {
        int16_t red, green, blue;
    };

    int8_t variant;
    const char* stem;              // "<stem>.spr" and "<stem>.act"
    const char* sound = nullptr;   // at the owner, before the sprite
    std::optional<float> offsetY = std::nullopt;  // the primitive's offset y (else 0)
    std::optional<int32_t> blendFlags = std::nullopt;
    RandomInt frameDelay{2};
    bool loopAnim = false;
    bool clearsFlags = false;
    std::optional<RandomInt> alpha = std::nullopt;
    std::optional<float> size = std::nullopt;
    int16_t sizeSteps = 0;  // size + 0.04 x rand() % sizeSteps
    std::optional<Colour> colour = std::nullopt;
    // Set once the action file is in place.
    bool loopAfterActions = false;
    std::optional<float> offsetYAfterActions = std::nullopt;
    Choice choice = Choice::Fixed;
    std::array<int16_t, 4> actions{};
    Ending ending = Ending::ActionsOnly;
    int16_t motionDelay = 16;
    const char* listenerSound = nullptr;  // Firework's
};

// Every variant, in variant order.
std::span<const SpriteBurst> SpriteBursts();
// The row of a variant; null for a variant no effect id passes.
const SpriteBurst* FindSpriteBurst(int32_t variant);

// The quarter (0 to 3) the camera sees the effect from, looking from its
// target: the camera's turn plus the direction from the target to the
// effect, in whole degrees, by 90.
int32_t ViewQuarter(const CTevEffect& effect);

// One frame of a sprite burst: the sprite is launched on frame 0 (variant
// 30 on frame 30); a frame count of 99999998 set from outside starts it
// over.
void ProcessEffectGroup570(CTevEffect& effect, int32_t variant);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunSpriteBurstRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg);

}  // namespace tevroutines
