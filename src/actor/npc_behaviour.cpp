// The sprite NPC's own rules: the special jobs (portal, timed effect, click
// area, hidden NPC), the actions of monsters and companions by state, the
// gauges over companions and monsters and the overhead NPC icon.
#include <algorithm>
#include <string>
#include "base/random.h"

#include "3dlib/renderer.h"
#include "actor/actormsgid.h"
#include "3dlib/world.h"
#include "actor/actorrecords.h"
#include "actor/mercenaryai.h"
#include "actor/mercenarylooks.h"
#include "actor/msgeffect.h"
#include "actor/npc.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemoderecords.h"
#include "platform/clock.h"
#include "ui/controls/uigage.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint8_t kNpcHomunculusKind = 8;
constexpr uint8_t kNpcMercenaryKind = 9;
constexpr uint8_t kNpcSummonKind = 10;
// The homunculus that always attacks with the same action.
constexpr int32_t kNpcSingleAttackHomunculus = 6052;
// The mercenaries whose sprites are human bodies.
constexpr int32_t kNpcFirstHumanMercenary = 6017;
constexpr int32_t kNpcLastHumanMercenary = 6046;
// A job-104 NPC launches at most this often (a size of 0 would be every frame).
constexpr uint32_t kNpcMinTimedEffectPeriodMs = 1000;
// Icon kinds below this show sprite 36 + kind, the rest 54 + kind.
constexpr int32_t kNpcFirstLateIcon = 6;
constexpr int32_t kNpcPetFullnessMax = 100;
// The pet's performances 1-4: their actions and talk situations.
constexpr int32_t kNpcPerformanceActions[4] = {40, 48, 56, 64};
constexpr int32_t kNpcPerformanceSituations[4] = {7, 8, 9, 5};
constexpr int32_t kNpcPlainPerformanceAction = 40;
// An NPC job and an object type whose actors follow their state.
constexpr int32_t kNpcStateFollowingJob = 565;
constexpr uint8_t kNpcStateFollowingType = 12;

CGameMode* NpcGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

bool NpcIsSpecialJob(int32_t job) {
    return job == CNpc::kPortalJob || job == CNpc::kTimedEffectJob || job == CNpc::kClickAreaJob ||
           job == CNpc::kHiddenJob;
}

}  // namespace

CNpc::CNpc() { m_effectTimer = platform::timeGetTime(); }

CNpc::~CNpc() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (m_companionGauge) windows->PostDelete(m_companionGauge);
    if (m_monsterGauge) windows->PostDelete(m_monsterGauge);
}

bool CNpc::OnProcess() {
    const int32_t job = GetDisplayJob();
    bool alive = true;
    if (job == kPortalJob || job == kHiddenJob) {
        alive = UpdateFadeOut();
    } else if (job == kTimedEffectJob) {
        alive = UpdateFadeOut();
        const uint32_t now = platform::timeGetTime();
        const uint32_t period = std::max<uint32_t>(static_cast<uint32_t>(std::max(m_sizeValues[0], 0)) * 1000u,
                                                   kNpcMinTimedEffectPeriodMs);
        if (now - m_effectTimer >= period) {
            m_effectTimer = now;
            LaunchEffect(m_effectValue, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f);
        }
    } else if (job == kClickAreaJob) {
        alive = ProcessState();
    } else {
        FreezeByBodyState();
        RunFrameServices(true);
        alive = ProcessState();
    }
    if (!alive) return false;
    // The player's homunculus and mercenary run their scripts.
    ProcessCompanionAi(*this);
    // The player's pet shows its fullness gauge every frame.
    const CClientData* data = InstanceCClientData();
    if (data && data->IsPetId(m_serverId)) SendMsg(nullptr, kMsgGauge, data->m_petFullness, kNpcPetFullnessMax);
    UpdateTargetMark();
    UpdateIcon();
    return true;
}

void CNpc::UpdateTargetMark() {
    const CGameMode* mode = NpcGameMode();
    bool marked = false;
    if (mode && m_serverId != 0) {
        const uint32_t id = static_cast<uint32_t>(m_serverId);
        marked = mode->m_ownHomunPresent && mode->m_world && mode->m_world->IsTargetId(id);
        const CGameMode::CompanionSelection& merc = mode->m_companionSelection[1];
        marked = marked || (mode->m_ownMercPresent && merc.targetId != 0 && merc.targetId == id);
    }
    SendMsg(this, marked ? ACTOR_MSG_SHOW_MARKER_134 : ACTOR_MSG_HIDE_MARKER_135);
}

void CNpc::EnterStanding() {
    CGameMode* mode = NpcGameMode();
    if (m_petPerformance == 0) {
        if (!mode) return;
        for (CGameMode::CompanionSelection& selection : mode->m_companionSelection) {
            if (!selection.moveMarker) continue;
            selection.moveMarker = 0;
            selection.cellX = 0;
            selection.cellY = 0;
        }
        return;
    }
    const int32_t performance = m_petPerformance;
    m_petPerformance = 0;
    const bool known = performance >= 1 && performance <= 4;
    UpdateMotionSpeed(known ? kNpcPerformanceActions[performance - 1] : kNpcPlainPerformanceAction, 0, 1);
    m_curAction = m_baseAction + GetDirection(m_dirAngle);
    m_motionFinished = 0;
    CClientData* data = InstanceCClientData();
    if (!known || !mode || !data || !data->IsPetId(m_serverId)) return;
    // The talk goes to the server as its talk number.
    const int32_t grade = CClientData::GetPetFullnessGrade(data->m_petFullness);
    mode->SendMsg(kModeMsgPetTalk, data->MakePetTalkCode(data->m_petJob, kNpcPerformanceSituations[performance - 1], grade));
}

void CNpc::UpdateIcon() {
    const CClientData* data = InstanceCClientData();
    if (!(data ? data->IsNpcActor(m_serverId, GetDisplayJob()) : CClientData::IsNpcJob(GetDisplayJob()))) return;
    CGameMode* mode = NpcGameMode();
    const MapMark* record = mode ? mode->FindPositionRecord(static_cast<uint32_t>(m_serverId)) : nullptr;
    const int16_t kind = record ? static_cast<int16_t>(record->kind) : kNoIcon;
    const uint16_t value = record ? static_cast<uint16_t>(record->value) : 0;
    if (kind == kNoIcon) {
        if (m_iconEffect) m_iconEffect->SendMsg(this, CMsgEffect::MSG_FINISH);
        m_iconEffect = nullptr;
        m_iconKind = kNoIcon;
        return;
    }
    if (m_iconEffect && kind == m_iconKind && value == m_iconValue) return;
    if (m_iconEffect) m_iconEffect->SendMsg(this, CMsgEffect::MSG_FINISH);
    m_iconEffect = nullptr;
    const int32_t number = kind < kNpcFirstLateIcon ? 36 + kind : 54 + kind;
    if (CMsgEffect* icon = mode->CreateMsgEffect(number, m_pos, m_serverId, 1)) {
        AttachDisplayObject(icon, &m_iconEffect);
    }
    m_iconKind = kind;
    m_iconValue = value;
}

void CNpc::ShowGauge(int32_t value, int32_t maximum) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    CClientData* data = InstanceCClientData();
    if (!windows) return;
    const int32_t x = m_screenAnchorX - 30;
    const int32_t y = m_screenAnchorY + (g_renderer ? g_renderer->m_height : 480) * 12 / 480;
    if (data && data->IsOwnCompanionId(m_serverId)) {
        if (!m_companionGauge) {
            static constexpr int32_t kPetMax = kNpcPetFullnessMax;
            auto gauge = std::make_unique<UIPlayerGage>();
            int32_t height = 5;
            if (m_objectType == kNpcHomunculusKind) {
                gauge->SetFirstBarSource(&data->m_homun.hp, &data->m_homun.maxHp);
                gauge->SetSecondBarSource(&data->m_homun.sp, &data->m_homun.maxSp);
                gauge->SetThirdBarSource(&data->m_homun.value1, &data->m_homun.value2);
                height = 13;
            } else if (m_objectType == kNpcMercenaryKind || m_objectType == kNpcSummonKind) {
                gauge->SetFirstBarSource(&data->m_merc.hp, &data->m_merc.maxHp);
                gauge->SetSecondBarSource(&data->m_merc.sp, &data->m_merc.maxSp);
                height = 9;
            } else {
                gauge->SetThirdBarSource(&data->m_petFullness, &kPetMax);
            }
            gauge->Create(60, height);
            m_companionGauge = gauge.get();
            windows->AddWindowAtBottom(std::move(gauge));
        }
        m_companionGauge->Move(x, y);
        return;
    }
    if (!m_monsterGauge) {
        auto gauge = std::make_unique<UIPcGage>();
        gauge->Create(60, 5);
        m_monsterGauge = gauge.get();
        windows->AddWindowAtBottom(std::move(gauge));
    }
    m_monsterGauge->SetValue(value, maximum);
    m_monsterGauge->Move(x, y);
}

void CNpc::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3, int64_t arg4) {
    if (message == kMsgGauge) {
        ShowGauge(static_cast<int32_t>(arg1), static_cast<int32_t>(arg2));
        return;
    }
    CGameActor::SendMsg(sender, message, arg1, arg2, arg3, arg4);
    if (message != ACTOR_MSG_APPEAR_STANDING) return;
    const auto* record = reinterpret_cast<const ACTOR_ENTRY*>(static_cast<intptr_t>(arg1));
    if (!record) return;
    if (HasOwnerRecord(m_objectType)) m_ownerId = record->ownerId;
    m_sizeValues[0] = record->xSize;
    m_sizeValues[1] = record->ySize;
    m_effectValue = record->bodyState2Value2;
    const int32_t job = GetDisplayJob();
    m_isVisible = job == kPortalJob || job == kTimedEffectJob || job == kClickAreaJob ? 0 : 1;
}

void CNpc::SetState(int32_t kind, int32_t flag) {
    if (kind == -1) return;
    const int32_t job = GetDisplayJob();
    if (NpcIsSpecialJob(job)) {
        if (job == kPortalJob && !m_portalLaunched && m_onScreen) {
            LaunchEffect(kPortalEffect, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f);
            m_portalLaunched = 1;
        } else if (job == kTimedEffectJob) {
            m_pos.y -= 5.0f * static_cast<float>(m_sizeValues[1]);
        } else if (job == kClickAreaJob) {
            m_sizeValues[0] *= 2;
            m_sizeValues[1] *= 2;
        }
        return;
    }
    // NPCs stand in their first action whatever the state; job 565 and the
    // actors of object type 12 follow the state like monsters.
    const CClientData* data = InstanceCClientData();
    const bool npc = data ? data->IsNpcActor(m_serverId, job) : CClientData::IsNpcJob(job);
    if (npc && job != kNpcStateFollowingJob && m_objectType != kNpcStateFollowingType) {
        UpdateMotionSpeed(0, 0, 0);
        AddToPositionMap();
        m_curAction = m_baseAction + GetDirection(m_dirAngle);
        m_state = kind;
        m_motionStartTime = platform::timeGetTime();
        return;
    }
    // A damage while walking changes nothing; in an attack action neither.
    if (kind == 4 && (m_state == 1 || m_curAction >= 40) && !mercenary::IsMercenaryLookJob(job)) {
        if (m_state != 1) ProcessMotion();
        return;
    }
    CGameActor::SetState(kind, flag);
    if (m_state != kind) return;
    if (kind == 0) {
        EnterStanding();
        return;
    }
    // Monsters and companions number their actions differently from players.
    const bool mercenary = mercenary::IsMercenaryLookJob(job);
    int32_t action = -1;
    switch (kind) {
    case 2:
        if (mercenary) break;
        action = 16;
        if (m_objectType == kNpcHomunculusKind && job != kNpcSingleAttackHomunculus && (ClientRand() & 1) == 0) action = 48;
        break;
    case 3: action = mercenary ? -1 : 32; break;
    case 4: action = mercenary ? -1 : 24; break;
    case 7:
        if (mercenary) action = 96;
        else if (m_objectType == kNpcHomunculusKind || m_objectType == kNpcSummonKind) action = 40;
        else if (m_objectType == kNpcMercenaryKind) action = 16;
        break;
    default: break;
    }
    if (action < 0) return;
    UpdateMotionSpeed(action, 0, 1);
    m_curAction = m_baseAction + GetDirection(m_dirAngle);
    if (kind == 2) m_attackFrame = static_cast<float>(FindAttackFrame());
}

void CNpc::PickAround(const C3dMatrix& viewMatrix, float halfWidth, float halfHeight) {
    m_onScreen = 0;
    if (!g_renderer) return;
    float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, viewMatrix, &sx, &sy, &rhw);
    m_onScreen = rhw > 0.0f && sx >= 0.0f && sy >= 0.0f && sx < static_cast<float>(g_renderer->m_width) &&
                 sy < static_cast<float>(g_renderer->m_height);
    if (!m_onScreen) {
        SetScreenAnchor(sx, sy);
        return;
    }
    const float scale = g_renderer->GetScreenScale(rhw) * g_renderer->GetScreenXRatio();
    PickBox box;
    InitPickBox(box, sx - halfWidth * scale, sy - halfHeight * scale, sx + halfWidth * scale, sy + halfHeight * scale,
                rhw);
    UpdatePickRect(box, sx, sy);
}

void CNpc::SetRenderJob(int32_t job) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    m_scale = data->GetNpcLocationRadius(job, false);
    // The sprite's folder follows the kind of job: NPCs, the mercenaries
    // drawn from human bodies, monsters, and the homunculi.
    const char* folder = "homun\\";
    if (CClientData::IsNpcJob(job))
        folder = "NPC\\";
    else if (job >= kNpcFirstHumanMercenary && job <= kNpcLastHumanMercenary)
        folder = "\xc0\xce\xb0\xa3\xc1\xb7\\\xb8\xf6\xc5\xeb\\";  // 인간족\몸통\ (human bodies)
    else if (!CClientData::IsCompanionJob(job))
        folder = "\xb8\xf3\xbd\xba\xc5\xcd\\";  // 몬스터\ (monsters)
    const std::string base = folder + std::string(data->LookupJobSpriteName(job, -1));
    SetSprName((base + ".spr").c_str());
    SetActName((base + ".act").c_str());
}

void CNpc::InstantiateModel(int32_t job, int32_t sex, int32_t flag) {
    // A known actor's repeated record keeps its state effects unless the
    // job really changes.
    if (flag == 0 || job != m_job) SetJob(job);
    SetSex(sex);
}
