// The small display objects the game mode makes for actors: markers,
// emotions and the miss marker, each put into the world.
#include <memory>

#include "3dlib/matrix.h"
#include "3dlib/world.h"
#include "actor/msgeffect.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"

namespace {

constexpr int32_t kEmotionKind = 2;
constexpr int32_t kMissKind = 13;

// The action of an emotion as the scripts number it (the id itself without
// the scripts).
int32_t EmotionAction(int32_t emotion) {
    const CClientData* data = InstanceCClientData();
    CLuaBridge* bridge = data ? data->GetLuaBridge() : nullptr;
    int32_t action = emotion;
    if (bridge && bridge->IsOpen() && !bridge->Call("GetEmotionAction", "d>d", emotion, &action)) action = emotion;
    return action;
}

}  // namespace

CGameObject* CGameMode::AddToWorld(std::unique_ptr<CGameObject> object) {
    if (!m_world || !object) return nullptr;
    return m_world->AddGameObject(std::move(object));
}

CMsgEffect* CGameMode::MakeMsgEffect(int32_t kind, const C3dVector& pos, int32_t ownerId, int32_t displayFlag) {
    if (!m_world) return nullptr;
    auto effect = std::make_unique<CMsgEffect>();
    effect->m_pos = pos;
    effect->m_displayFlag = displayFlag;
    effect->SendMsg(nullptr, CMsgEffect::MSG_BIND, ownerId, kind);
    CMsgEffect::GetKindFiles(kind, effect->m_sprName, effect->m_actName);
    return static_cast<CMsgEffect*>(AddToWorld(std::move(effect)));
}

CMsgEffect* CGameMode::MakeEmotionEffect(int32_t emotion, const C3dVector& pos, int32_t ownerId) {
    CMsgEffect* effect = MakeMsgEffect(kEmotionKind, pos, ownerId, 1);
    if (effect) effect->m_baseAction = EmotionAction(emotion);
    return effect;
}

CMsgEffect* CGameMode::MakeMissEffect(const C3dVector& pos, uint32_t colour, int32_t ownerId) {
    CMsgEffect* effect = MakeMsgEffect(kMissKind, pos, ownerId, 1);
    if (effect) effect->m_value = colour;
    return effect;
}
