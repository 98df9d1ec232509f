#pragma once
// Non-player actors: the NPC drawn from one sprite pair (NPCs, monsters,
// companions), and the NPC that looks like a player character and draws
// itself through the character compositor.
#include <memory>

#include "actor/gameactor.h"

class CCharacterRender;
struct ActorLookFields;

class CNpc : public CGameActor {
public:
    bool OnProcess() override {
        FreezeByBodyState();
        RunFrameServices(true);
        return ProcessState();
    }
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
