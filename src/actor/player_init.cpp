// The local player's set-up when the world makes it: its place and facing on
// the map entry's start cell, its own ids, cleared orders, its walk speed and
// sex, the player mark, and the request that tells the map server whether effects
// are drawn.
#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "actor/statuseffectrefresh.h"
#include "clientdata/clientdata.h"
#include "effect/teveffect.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamerequest.h"
#include "platform/clock.h"
#include "resource/attr.h"
#include "ui/windows/guildinfo.h"

namespace {

constexpr int32_t kPlayerInitStatusIconEffect = 164;
// The effect carrier's message that removes its effects of an id.
constexpr int64_t kPlayerInitPlayerMarkRemove = 109;
// The effects-shown request, sent again on every map.
constexpr uint16_t kPlayerInitEffectsShownRequest = 0x021D;

// The looks come from the client data, chosen while the state words hold
// the client data's (the mount and costume rules read them); the actor's own
// words are put back afterwards.
void InitLooks(CPlayer& player, const CClientData& data) {
    const int32_t bodyState = player.m_bodyState;
    const int32_t option = player.m_optionWord;
    const int32_t health = player.m_healthState;
    player.m_bodyState = static_cast<int32_t>(data.m_bodyState);
    player.m_optionWord = static_cast<int32_t>(data.m_effectState);
    player.m_healthState = static_cast<int32_t>(data.m_healthState);
    player.SetMountVariant(data.m_mountFlag);
    player.SetBodyStyle(data.m_bodyStyle, 0);
    player.SetAppearance2({data.GetPlayerJobWithMount(), data.GetCharSex(), data.m_hairStyle, data.m_weapon,
                           data.m_shield, data.m_headBottom, data.m_headTop, data.m_headMid, data.m_hairPalette,
                           data.m_bodyPalette, static_cast<int32_t>(data.m_effectState)});
    player.SetGarment(data.m_costume, 0);
    // The status-856 look outlives the player object.
    if (data.m_status856Value != 0)
        player.SendMsg(nullptr, ACTOR_MSG_STATUS_EFFECT, 856, 1, data.m_status856Value);
    player.m_bodyState = bodyState;
    player.m_optionWord = option;
    player.m_healthState = health;
}

}  // namespace

void CPlayer::Init(CGameMode* mode) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    if (mode) {
        float x = 0.0f, z = 0.0f;
        mode->CellToWorld(data->m_playerX, data->m_playerY, x, z);
        m_pos.x = x;
        m_pos.z = z;
        if (mode->m_world && mode->m_world->m_attr) m_pos.y = mode->m_world->m_attr->GetHeight(x, z);
        int32_t cellX = 0, cellY = 0;
        mode->WorldToCell(x, z, cellX, cellY);
        m_localMoveX = cellX;
        m_localMoveY = cellY;
        // Server directions count from south; direction 4 faces 0 degrees.
        m_dirAngle = static_cast<float>(((data->m_playerDir + 4) & 7) * 45);
    }
    SetAID(static_cast<int32_t>(data->m_accountId));
    // The guild outlives the player object across maps.
    SetGuildId(g_guildInfo.guildId);
    m_attackTargetId = -1;
    m_order = ORDER_NONE;
    m_orderTarget = 0;
    m_attackCount = 0;
    m_attackSent = 0;
    m_deferredMove = 0;
    m_deferredX = -1;
    m_deferredY = -1;
    const uint32_t past = platform::timeGetTime() - kAttackInterval;
    m_lastAttackTime = past;
    m_lastChaseTime = past;
    m_lastMoveRequestTime = past;
    // Until the first frame projects it, the player stands at the screen's
    // centre.
    if (g_renderer) {
        m_screenAnchorX = g_renderer->m_centerX;
        m_screenAnchorY = g_renderer->m_centerY;
    }
    m_pickable = 1;
    CPc::SetState(0, 1);
    m_walkSpeed = data->m_moveSpeed;
    SetSex(data->GetCharSex());
    InitLooks(*this, *data);
    SetStatusWords(static_cast<int32_t>(data->m_bodyState), static_cast<int32_t>(data->m_effectState),
                   static_cast<int32_t>(data->m_healthState), 0);
    SendMsg(nullptr, kPlayerInitPlayerMarkRemove, kPlayerInitStatusIconEffect);
    LaunchStatusIconEffect();
    // Effects belong to the map they were made on: the statuses still
    // running show theirs again, once per map.
    if (!data->m_statusRefreshDone) ApplyStatusEffects(this);
    // The server hears on every map whether effects are drawn: 0 while the
    // effects switch is on, 1 while it is off.
    GameRequest(kPlayerInitEffectsShownRequest).U32(2, mode && mode->m_effectsOn == 0 ? 1u : 0u).Send();
}

CTevEffect* CPlayer::GetStatusIconEffect() const {
    return IsAttached(m_statusIconEffect) ? m_statusIconEffect : nullptr;
}

CTevEffect* CPlayer::LaunchStatusIconEffect() {
    m_statusIconEffect = LaunchEffect(kPlayerInitStatusIconEffect, C3dVector{}, 0.0f);
    return m_statusIconEffect;
}
