#pragma once
// The classic skill effect: a world object that follows the object that
// launched it, for effect ids the effect manager does not make. The world
// owns and deletes it; its owner only keeps a reference and tells it when it
// goes away (message 24), and it tells its owner when it is destroyed
// (message 23).
#include <cstdint>

#include "actor/renderobject.h"

class CTevEffect : public CRenderObject {
public:
    enum : int64_t {
        MSG_TARGET = 14,      // argument 1: three floats x, height, z
        MSG_OWNER_GONE = 24,  // the owner let the effect go
        MSG_LEVEL = 44,       // argument 1: level (at most 50), or a fixed-value mode
        MSG_RECT = 46,        // argument 1: four 32-bit values
        MSG_VALUE = 80,
        MSG_PARAMS = 127,   // arguments 1 to 3
        MSG_FORWARD = 143,  // arguments 1 and 2: effect id and value
    };
    static constexpr int32_t kMaxLevel = 50;
    static constexpr int64_t kRepeatUntilRemoved = 0xFFFF;
    static constexpr int64_t kFixedValues = 0xFFFE;
    // How long an effect runs until its own behaviour sets its end.
    static constexpr int32_t kDefaultDuration = 100;
    static constexpr int32_t kEndless = 99999999;

    ~CTevEffect() override;

    // Binds the effect to its owner and starts it at the owner's place plus
    // the offset.
    virtual void Init(CAbleToMakeEffect* owner, int32_t effectId, const C3dVector& offset);
    // Follows the owner; false (the world deletes it) once the owner is gone
    // or the end frame is reached.
    bool OnProcess() override;
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    virtual int32_t GetDuration() const { return m_endFrame; }
    virtual void SetDuration(int32_t endFrame) { m_endFrame = endFrame; }

    CAbleToMakeEffect* GetOwner() const { return m_owner; }
    int32_t GetEffectId() const { return m_effectId; }

    C3dVector m_offset;
    C3dVector m_target;
    int32_t m_level = 0;
    int32_t m_frame = 0;
    int32_t m_endFrame = kDefaultDuration;
    int32_t m_value = 0;
    int32_t m_forwardValue = 0;
    // Message 44 with 0xFFFF (repeat until removed) or 0xFFFE sets fixed
    // values for the effect ids argument 2 names instead of the level.
    int32_t m_fixedValueMode = 0;
    int32_t m_fixedValueId = 0;
    uint32_t m_msgRect[4] = {};
    int32_t m_msgParams[3] = {};
    bool m_forceRender = false;  // drawn even while effects are switched off

private:
    CAbleToMakeEffect* m_owner = nullptr;
    int32_t m_effectId = 0;
};

// The spinning blade effect (837): it turns its owner 12 degrees a frame for
// its frame limit while a start sound plays. Spins may overlap on one actor:
// the actor's instant value 0 keeps the facing from before the first spin,
// value 1 counts the running spins, and the last spin to end restores it.
class CRollingCutterTevEffect : public CTevEffect {
public:
    static constexpr int32_t kFrameLimit = 60;
    static constexpr float kDegreesPerFrame = 12.0f;
    // The actor's instant values the spins share.
    static constexpr int32_t kSavedFacingKey = 0;
    static constexpr int32_t kRunningSpinsKey = 1;

    ~CRollingCutterTevEffect() override;
    bool OnProcess() override;
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    // The spin's length; the inherited end frame does not shorten or
    // lengthen it.
    int32_t GetDuration() const override { return m_frameLimit; }

    int32_t m_frameLimit = kFrameLimit;
    int32_t m_frameCount = 0;

private:
    // Counts the spin off the owner's running spins and, for the last one,
    // puts the saved facing back (once per spin).
    void EndSpin(CAbleToMakeEffect* owner);

    bool m_spinEnded = false;
};
