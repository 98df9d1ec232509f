#pragma once
// A hallucination copy of a player character: it takes the character's looks
// (never its headgear) at the moment it is made, lives about 4.5 s, shows
// effect 793 near its end and fades out.
#include <cstdint>

#include "actor/gameactor.h"

struct C3dVector;

class CHalluPC : public CPc {
public:
    // The fade step at construction and after message 0 (on the colour word).
    static constexpr uint32_t kStartFadeStep = 16u << 24;
    static constexpr uint32_t kTintFadeStep = 8u << 24;
    static constexpr int32_t kFadeFromFrame = 106;
    static constexpr int32_t kEffectFrame = 110;
    static constexpr int32_t kEndEffect = 793;

    explicit CHalluPC(CPc& source);

    bool OnProcess() override;
    void Render(const C3dMatrix& viewMatrix) override;
    // 0 (red, green, blue) tints, 1 (alpha mask, step) sets the fade, 2 keeps
    // a value, 3 freezes the motion; the rest go to the character.
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;

    int32_t m_value = 0;
    uint32_t m_fadeStep = kStartFadeStep;
    // The copied character, looked up by id each frame: it may leave the
    // world before its copy does.
    int32_t m_sourceId = 0;
    int32_t m_counter = 0;
    uint32_t m_startTime = 0;
};

// A copy of a character of the given looks at the position, added to the
// world (null without one); alpha -1 keeps the copy opaque.
CHalluPC* SpawnPlayerImage(int32_t job, int32_t sex, int32_t head, const C3dVector& position, int32_t alpha,
                           int32_t bodyPalette, int32_t headPalette, int32_t bodyStyle);
// A copy of the looks of the player character of the id (the world's player
// for the player's own id) at the position; null when no such character is
// in the world.
CHalluPC* SpawnActorImage(uint32_t actorId, const C3dVector& position);
