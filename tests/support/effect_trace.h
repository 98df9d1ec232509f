#pragma once
// A classic effect followed frame by frame in a real world: the world's
// passes run it as the game does, and after each pass the trace keeps what
// the effect did on that frame: the primitives it launched (their key
// values and image records as launched), the sounds it played with their
// place relative to the listener, the game mode's messages (view shakes)
// and its owner's colour. The client's random source is seeded first, so a
// trace is the same on every run.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/matrix.h"
#include "effect/effectprim.h"

class CAbleToMakeEffect;
class CTevEffect;
class CWorld;
class RecordingSound;

namespace testsupport {

struct TracedPrim {
    int32_t frame;  // the pass that launched it (0: the effect's first frame)
    int32_t primId;
    int32_t lifeFrames;
    float size;
    int32_t renderFlags;
    int32_t textureCount;
    C3dVector pos;
    PrimImage images[CEffectPrim::kImageCount];
};

struct TracedSound {
    int32_t frame;
    std::string name;
    float x, y, z;  // relative to the listener
};

struct TracedMessage {
    int32_t frame;
    int32_t message;
    intptr_t value;
};

struct EffectTrace {
    std::vector<TracedPrim> prims;
    std::vector<TracedSound> sounds;
    std::vector<TracedMessage> messages;
    std::vector<uint32_t> ownerColours;  // after each pass (0 once it has none)
    int32_t passes = 0;                  // the passes the effect was run in
    bool ended = false;                  // it left the world within them

    // The passes that launched primitives, each once, in order.
    std::vector<int32_t> LaunchFrames() const;
    // The ids of the primitives launched on a pass, in launch order.
    std::vector<int32_t> PrimIdsOn(int32_t frame) const;
};

// Where the trace reads the game mode's messages (number and first value),
// when the bench records them.
using ModeMessages = std::vector<std::pair<int32_t, intptr_t>>;

// Runs an effect already in the world for up to `passes` world passes (fewer
// once it has left the world).
EffectTrace TraceEffect(CWorld& world, CTevEffect* effect, int32_t passes, RecordingSound* sound = nullptr,
                        const ModeMessages* modeMessages = nullptr);
// Seeds the random source, launches the id on the owner (as an effect packet
// does), sets its duration when `duration` is above 0, and traces it.
EffectTrace RunEffect(CWorld& world, CAbleToMakeEffect& owner, int32_t effectId, int32_t passes, uint32_t seed,
                      RecordingSound* sound = nullptr, const ModeMessages* modeMessages = nullptr,
                      int32_t duration = 0);

}  // namespace testsupport
