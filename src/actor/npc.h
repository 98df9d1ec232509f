#pragma once
// Non-player actors: the NPC drawn from one sprite pair (NPCs, monsters,
// companions), and the NPC that looks like a player character and draws
// itself through the character compositor.
#include <memory>

#include "actor/gameactor.h"

class CCharacterRender;
class CMsgEffect;
class UIPcGage;
class UIPlayerGage;
struct ActorLookFields;

class CNpc : public CGameActor {
public:
    // Display jobs with rules of their own.
    static constexpr int32_t kPortalJob = 45;
    static constexpr int32_t kTimedEffectJob = 104;
    static constexpr int32_t kClickAreaJob = 111;
    static constexpr int32_t kHiddenJob = 139;
    static constexpr int32_t kPortalEffect = 321;
    // No icon shown.
    static constexpr int16_t kNoIcon = 9999;
    // The companion gauge message (current value, maximum).
    static constexpr int64_t kMsgGauge = 34;
    // The game-mode message that sends the pet's talk to the server.
    static constexpr int32_t kModeMsgPetTalk = 148;

    CNpc();
    // Hands both gauges to the window manager.
    ~CNpc() override;
    bool OnProcess() override;
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    // The special jobs keep their own rules; NPCs stand; monsters and
    // companions take their actions by state.
    void SetState(int32_t kind, int32_t flag) override;
    // The portal, the click area and the hidden NPC hold no cell; the
    // timed-effect NPC holds one it never gives up.
    void AddToPositionMap() override;
    void RemoveFromPositionMap() override;
    // The job and sex of the appearance record; an NPC has no model.
    void InstantiateModel(int32_t job, int32_t sex, int32_t flag) override;
    // The job's own sprite and action files, from the folder of its kind.
    void SetRenderJob(int32_t job) override;
    // An NPC takes no equipment.
    void SetHead(int32_t head) override {}
    void SetWeapon(int32_t weapon, int32_t shield) override {}
    void SetAccessoryBottom(int32_t value) override {}
    void Slot29() override {}
    // Mercenary jobs are drawn as layered figures; every other job from the
    // actor's own sprite.
    void Render(const C3dMatrix& viewMatrix) override;
    // The mercenary of a job from its body, head, weapon, weapon glow and
    // accessory layer groups.
    void RenderMercenary(const C3dMatrix& viewMatrix, int32_t job);
    uint32_t m_effectTimer = 0;
    uint8_t m_portalLaunched = 0;
    // Set while the last drawing found the actor's point on screen.
    uint8_t m_onScreen = 0;
    UIPlayerGage* m_companionGauge = nullptr;
    UIPcGage* m_monsterGauge = nullptr;
    CMsgEffect* m_iconEffect = nullptr;
    int16_t m_iconKind = kNoIcon;
    uint16_t m_iconValue = 0;
    int32_t m_sizeValues[2] = {0, 0};
    int32_t m_effectValue = 0;

private:
    void UpdateIcon();
    // The gauges over the actor move with it every frame.
    void FollowWithGauges();
    // Every state change ends on the new state's action and start time.
    void EnterStateTail(int32_t kind);
    // The target mark over what the player's companions were told to attack.
    void UpdateTargetMark();
    // Standing: a pending performance plays once, else the companions'
    // move markers end.
    void EnterStanding();
    void ShowGauge(int32_t value, int32_t maximum);
    // The pick box of the portal and the click area, in screen units each
    // side of the projected point.
    void PickAround(const C3dMatrix& viewMatrix, float halfWidth, float halfHeight);
};

class CCharacterNpc : public CNpc {
public:
    CCharacterNpc();
    ~CCharacterNpc() override;

    // The placement messages also bring the compositor up to date; the
    // first appearance makes it.
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    void Render(const C3dMatrix& viewMatrix) override;
    // The looks come from the appearance messages only.
    void SetRenderJob(int32_t job) override {}

    CCharacterRender* GetCompositor() const { return m_compositor.get(); }

private:
    void SyncCompositor(const ActorLookFields& looks);

    std::unique_ptr<CCharacterRender> m_compositor;
};
