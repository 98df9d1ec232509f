// Small operations of the game mode: the overweight guard, attacking or
// casting on a target, skill ranges, pending replies, the NPC illustration,
// the command switches scripts read and set, display refreshes and the
// invisible effect anchors.
#include <algorithm>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "actor/dummyeffectlauncher.h"
#include "actor/gameactor.h"
#include "actor/mousepointer.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kOpsIllustWnd = 78;
constexpr int32_t kOpsPartyWnd = 34;
constexpr int32_t kOverweightMessage = 307;
constexpr int32_t kOverweightPercent = 90;
constexpr int32_t kNoOverweightTestSkill = 10000;
constexpr int32_t kOverweightGoesOnSkill = 40000;
constexpr int32_t kOpsRed = 255;
// Actor messages of the attack and skill orders.
constexpr int64_t kActorMsgAttack = 10;
constexpr int64_t kActorMsgSkillOnActor = 41;
constexpr int64_t kActorMsgSkillLevel = 90;
constexpr int64_t kActorMsgMousePointer = 2;
// Mode message 140: a pending reply's name arrived.
constexpr int32_t kMsgPendingName = 140;

void ShowOverweightLine(int32_t message, uint32_t colour) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->SendMsg(3);
    windows->SendMsg(1, reinterpret_cast<intptr_t>(MsgStr(message)), static_cast<intptr_t>(colour));
}

}  // namespace

bool CGameMode::IsOverweight90() {
    const CClientData* data = InstanceCClientData();
    if (!data) return false;
    const int64_t divisor = data->m_maxWeight < 2 ? 1 : data->m_maxWeight;
    if (static_cast<int64_t>(data->m_weight) * 100 / divisor < kOverweightPercent) return false;
    ShowOverweightLine(kOverweightMessage, kOpsRed);
    return true;
}

void CGameMode::AttackOrCastOn(uint32_t targetId, int32_t flag) {
    if (m_skillTarget.skillId != kNoOverweightTestSkill && IsOverweight90() &&
        m_skillTarget.skillId != kOverweightGoesOnSkill)
        return;
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player) return;
    switch (m_skillTarget.useKind) {
        case 0:
            player->SendMsg(nullptr, kActorMsgAttack, targetId, flag);
            break;
        case 2:
        case 4:
            player->SendMsg(nullptr, kActorMsgSkillOnActor, targetId, m_skillTarget.skillId);
            player->SendMsg(nullptr, kActorMsgSkillLevel, m_skillTarget.level);
            break;
        default:
            break;
    }
}

int32_t CGameMode::GetSkillRange(int32_t skillId, int32_t level) const {
    if (skillId == kNoOverweightTestSkill) return 5;
    CClientData* data = InstanceCClientData();
    if (!data) return 1;
    CSkillInfo record = data->GetSkillInfo(skillId);
    int32_t recordLevel = record.level;
    int32_t askedLevel = level;
    if (record.kind == 0) {
        const CSkillInfo* fallback = data->m_skillBundle.FindTreeSkill(skillId);
        if (!fallback) return 1;
        record = *fallback;
        // The table's record stands for both levels.
        recordLevel = askedLevel = record.level;
    }
    int32_t a = 1, b = 0;
    if (CLuaBridge* lua = data->GetLuaBridge()) {
        int32_t ra = 0, rb = 0;
        if (lua->Call("GetSkillAttackRange", "ddd>dd", skillId, askedLevel, recordLevel, &ra, &rb)) {
            // A result the script leaves out keeps its default.
            if (!lua->LastResultWasNil(0)) a = ra;
            if (!lua->LastResultWasNil(1)) b = rb;
        }
    }
    return a + (record.range - b);
}

void CGameMode::ResolvePendingName(int32_t id, const char* name) {
    const auto it = m_pendingReplies.find(id);
    if (it == m_pendingReplies.end()) return;
    const int32_t value = it->second;
    m_pendingReplies.erase(it);
    SendMsg(kMsgPendingName, reinterpret_cast<intptr_t>(name), value);
}

void CGameMode::ShowIllust() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    UIWindow* window = windows->GetWindow(kOpsIllustWnd);
    if (m_illustPosition == -1) {
        if (window) windows->DeleteWindow(kOpsIllustWnd);
        return;
    }
    if (m_illustName.empty()) return;
    if (window) {
        if (m_illustPosition == m_illustShownPosition && m_illustName == m_illustShownName) return;
    } else {
        window = windows->MakeWindow(kOpsIllustWnd);
        if (!window) return;
    }
    m_illustShownPosition = m_illustPosition;
    m_illustShownName = m_illustName;
    const intptr_t picture = reinterpret_cast<intptr_t>(m_illustName.c_str());
    window->SendMsg(nullptr, 34, -1);
    const int32_t screenW = windows->GetScreenWidth(), screenH = windows->GetScreenHeight();
    const int32_t halfW = g_renderer ? g_renderer->m_halfWidth : screenW / 2;
    const int32_t halfH = g_renderer ? g_renderer->m_halfHeight : screenH / 2;
    switch (m_illustPosition) {
        case 0:
        case 1:
        case 2: window->SendMsg(nullptr, 78, picture); break;
        case 3:
            window->SendMsg(nullptr, 34, -2);
            window->SendMsg(nullptr, 78, picture);
            window->SendMsg(nullptr, 34, 3);
            break;
        case 4:
            window->SendMsg(nullptr, 78, picture);
            window->SendMsg(nullptr, 34, 4);
            break;
        default: break;
    }
    // Placed by the size the picture gave the window.
    const int32_t w = window->GetWidth(), h = window->GetHeight();
    int32_t x = 160 - w / 2, y = 0;
    switch (m_illustPosition) {
        case 0:
        case 1:
        case 2:
            x = (m_illustPosition == 0 ? 200 : m_illustPosition == 1 ? halfW : screenW - 200) - w / 2;
            y = screenH - h;
            break;
        case 3:
        case 4:
            x = halfW - w / 2;
            y = halfH - h / 2;
            break;
        default: break;
    }
    window->Move(x, y);
}

int32_t* CGameMode::GetCmdOnOffSwitch(const char* command, int32_t& index) {
    index = 3;
    if (!command || !*command) return nullptr;
    CClientData* data = InstanceCClientData();
    if (!data) return nullptr;
    std::string first, second, third;
    int32_t code = 3;
    data->ProcessChatCommand(command, code, first, second, third);
    index = code;
    // The battle mode, the battle chat, the button-sound-only switch and the
    // fourth display switch belong to their commands alone: no script reads
    // or sets them.
    if (index == 132 || index == 183 || index == 192 || index == 240) return nullptr;
    return GameCommandSwitch(*this, index);
}

void CGameMode::SetCmdOnOffSwitch(const char* command, int32_t value) {
    int32_t index = 3;
    int32_t* target = GetCmdOnOffSwitch(command, index);
    if (!target || index == 3) return;
    *target = value;
    if (index == 226) {
        if (CClientData* data = InstanceCClientData()) data->m_bShowEmblemFrame = value;
    }
    m_cmdOnOffList.push_back({command, index, target});
}

void CGameMode::RefreshStateEffects(bool playerOnly) {
    if (!m_world) return;
    if (CPlayer* player = m_world->m_player) {
        player->RemoveStateEffects();
        player->UpdateMaxLevelAura();
    }
    if (playerOnly) return;
    // Actors that showed their level aura show it again as the options now say.
    for (CGameActor* actor : m_world->m_actorList) {
        if (!actor || !actor->m_auraPending) continue;
        actor->RemoveStateEffects();
        actor->UpdateMaxLevelAura();
    }
}

void CGameMode::RefreshHpDisplays() {
    if (m_gaugeWindow) m_gaugeWindow->Invalidate();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const CClientData* data = InstanceCClientData();
    if (!windows || !data) return;
    if (UIWindow* party = windows->GetWindow(kOpsPartyWnd)) party->SendMsg(nullptr, 6, 34, data->m_accountId);
    windows->SendMsgToMiniPartyWnds(static_cast<int32_t>(data->m_accountId), data->m_hp, data->m_maxHp);
}

uint64_t CGameMode::MakeDummyEffectLauncher(const C3dVector& position, int32_t effectId, int32_t lifetime,
                                            int32_t extra) {
    if (!m_world) return 0;
    auto launcher = std::make_unique<CDummyEffectLauncher>();
    launcher->SendMsg(nullptr, CDummyEffectLauncher::kMsgStart, reinterpret_cast<int64_t>(&position), effectId,
                      lifetime, extra);
    const uint64_t id = launcher->GetObjectId();
    m_world->AddGameObject(std::move(launcher));
    return id;
}

void CGameMode::AttachMousePointer(int32_t value) {
    if (m_mousePointer) m_mousePointer->SendMsg(nullptr, kActorMsgMousePointer, value);
}
