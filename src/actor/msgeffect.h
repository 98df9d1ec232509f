#pragma once
// One small sprite over an actor: a cart or bird that follows it, a status
// or emotion icon, or a floating digit of a damage number. The game mode
// makes it and the world owns it; while it has an owner it follows it and,
// when it is destroyed, tells the owner (message 48).
#include <cstdint>
#include <string>

#include "actor/renderobject.h"

class CGameActor;

class CMsgEffect : public CAbleToMakeEffect {
public:
    enum : int64_t {
        MSG_BIND = 22,         // owner actor id, kind
        MSG_FLY_TO = 29,       // pointer to the position (kinds 18, 27, 31)
        MSG_ATTACH = 50,       // sender: the actor that owns it from now on
        MSG_FINISH = 53,       // ends it at its next update
        MSG_PLACE_DIGIT = 64,  // pointer to the position, entry, horizontal offset
    };
    // The actor message that tells the owner this object is going.
    static constexpr int64_t kOwnerMsgGone = 48;

    ~CMsgEffect() override;
    bool OnProcess() override;
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    // The sprite and action file stems of the kind (empty for an unknown kind).
    static bool GetKindFiles(int32_t kind, std::string& sprite, std::string& action);
    // The owner is going: nothing is told to it any more.
    void ForgetOwner() { m_owner = nullptr; }
    CGameActor* GetOwner() const { return m_owner; }

    int32_t m_kind = 0;
    int32_t m_ownerId = 0;
    int32_t m_entry = 0;        // digit 0..9, or symbol 10 or 11
    int32_t m_offsetX = 0;      // horizontal offset in pixels
    int64_t m_value = 0;        // the colour or value the caller gives
    uint8_t m_byteFlag = 1;
    uint8_t m_drawFlag = 1;
    int32_t m_displayFlag = 1;
    int32_t m_finished = 0;
    std::string m_sprName;
    std::string m_actName;

private:
    CGameActor* m_owner = nullptr;
    int32_t m_flying = 0;
    float m_flyStepX = 0.0f, m_flyStepY = 0.0f, m_flyStepZ = 0.0f;
    int32_t m_flySteps = 0;
};
