#pragma once
// Short-lived copies of actors that the afterimage and hallucination effects
// add to the world: copies of a player character (an afterimage and two
// hallucinations) that share its layer files but never its headgear, a
// hallucination of any other actor, and the plant figure. Each fades and
// ends by itself.
#include <cstdint>

#include "actor/gameactor.h"
#include "actor/npc.h"

// What the copies of a player character share: the copy made at
// construction, the colour and fade messages, the frozen byte.
class CPcCopy : public CPc {
public:
    // Messages: 0 (red, green, blue) tints the copy at alpha 180 and slows the
    // fade, 1 (mask, step) masks the alpha and sets the fade step, 2 stores a
    // value, 3 freezes the motion; the rest go to the character.
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;

    int32_t m_value = 0;
    uint32_t m_fadeStep = 16u << 24;
    // Only compared with the world's objects' flags while it lives; the
    // effect that made the copy keeps the source alive as long.
    const CPc* m_source = nullptr;
    int32_t m_counter = 0;
    uint32_t m_startTime = 0;

protected:
    explicit CPcCopy(CPc& source);
    // The tint of message 0 (the red hallucination forces its own).
    virtual void Tint(int32_t red, int32_t green, int32_t blue);
    // The scale pulse of the source while it pulses.
    void FollowSourcePulse();
    // Draws the character as it draws itself with the pass's draw mode
    // values; the shadow only when asked.
    void RenderCopy(const C3dMatrix& viewMatrix, int32_t drawMode, uint8_t drawSubMode, bool shadow);
};

// An afterimage: fades out by the fade step every frame (16 frames).
class CBlurPC : public CPcCopy {
public:
    explicit CBlurPC(CPc& source) : CPcCopy(source) {}
    bool OnProcess() override;
    void Render(const C3dMatrix& viewMatrix) override;
};

// A hallucination: holds 106 frames, then fades a step every fourth frame,
// with effect 793 at frame 110.
class CHalluPC : public CPcCopy {
public:
    explicit CHalluPC(CPc& source);
    bool OnProcess() override;
    void Render(const C3dMatrix& viewMatrix) override;
};

// The red hallucination: fades as an afterimage, always tinted red.
class CHalluPC2 : public CPcCopy {
public:
    explicit CHalluPC2(CPc& source) : CPcCopy(source) {}
    bool OnProcess() override;
    void Render(const C3dMatrix& viewMatrix) override;

protected:
    void Tint(int32_t red, int32_t green, int32_t blue) override;
};

// A hallucination of any other actor, with the hallucination's timing.
class CHalluNPC : public CNpc {
public:
    explicit CHalluNPC(const CGameActor& source);
    bool OnProcess() override;
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    void Render(const C3dMatrix& viewMatrix) override;

    int32_t m_value = 0;
    uint32_t m_fadeStep = 16u << 24;
    int32_t m_counter = 0;
};

// The blue plant figure; lives 60 frames.
class CHalluPlant : public CNpc {
public:
    CHalluPlant();
    bool OnProcess() override;
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    void Render(const C3dMatrix& viewMatrix) override;

    static constexpr int32_t kPlantJob = 1079;
    int32_t m_counter = 0;
};
