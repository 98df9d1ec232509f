#pragma once
// One small sprite attached to an actor (a cart, a falcon, a status mark, an
// emotion, an icon) or floating away from a point (the digits of damage
// numbers, floating message sprites). Its kind selects how it follows its
// owner and how it moves. The game mode makes it and the world owns it;
// while it has an owner it follows it and, when it is destroyed, tells the
// owner (message 48).
#include <cstdint>

#include "actor/renderobject.h"

class CGameActor;

class CMsgEffect : public CAbleToMakeEffect {
public:
    enum : int64_t {
        MSG_START = 14,        // pointer to the position, pointer to two names (sprite, action; may be null), action
        MSG_BIND = 22,         // owner actor id, kind
        MSG_FLY_TO = 29,       // pointer to the position (kinds 18, 27, 31)
        MSG_DETACH = 49,       // lets the owner go (most kinds then end)
        MSG_ATTACH = 50,       // sender: the actor that owns it from now on
        MSG_FINISH = 53,       // ends it at its next update
        MSG_PLACE_DIGIT = 64,  // pointer to the position, digit value, horizontal offset
    };
    // The actor message that tells the owner this object is going.
    static constexpr int64_t kOwnerMsgGone = 48;
    // The owner message kinds 11 and 12 send every 34 frames.
    static constexpr int64_t kOwnerMsgPulse = 77;
    // The action that starts a looping red sprite.
    static constexpr int32_t kRedLoopAction = 1000;
    static constexpr int32_t kRedLoopState = 10000;

    CMsgEffect();
    ~CMsgEffect() override;
    bool OnProcess() override;
    void Render(const C3dMatrix& viewMatrix) override;
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    // The owner is going: nothing is told to it any more.
    void ForgetOwner() { m_owner = nullptr; }
    CGameActor* GetOwner() const { return m_owner; }
    // Frames of 24 ms since the start.
    float Age() const;

    int32_t m_kind = 0;
    int32_t m_ownerId = 0;
    int32_t m_entry = 0;        // digit 0..9, or symbol 10 or 11
    int32_t m_offsetX = 0;      // horizontal offset of a digit in sprite pixels
    int64_t m_value = 0;        // the colour or value the caller gives
    uint8_t m_byteFlag = 1;
    uint8_t m_drawFlag = 1;
    int32_t m_displayFlag = 1;  // drawn only while set
    int32_t m_finished = 0;     // the ending flag
    float m_driftX = 0.0f, m_driftZ = 0.0f;
    float m_bounceOffset = 0.0f;
    float m_startHeight = 0.0f;
    float m_startX = 0.0f, m_startZ = 0.0f;  // or the velocity of a travelling sprite
    float m_startScale = 1.0f;
    float m_travelled = 0.0f;
    int32_t m_stepCounter = 0;
    int32_t m_travelling = 0;
    int32_t m_arrived = 0;
    float m_velocityY = 0.0f;
    uint32_t m_startTime = 0;

private:
    void PlaceAtStart(const C3dVector& point);
    void Follow();
    // False when the sprite ends this frame.
    bool Move(float t);
    bool BounceDigit(float t);
    void FollowOnGround(float distance, float dx, float dz);
    int32_t MotionCount() const;

    CGameActor* m_owner = nullptr;
    int32_t m_lastPulse = -1;
};
