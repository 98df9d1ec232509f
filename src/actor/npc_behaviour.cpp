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
#include "gamemode/trackedactor.h"
#include "platform/clock.h"
#include "ui/controls/uigage.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint8_t kNpcPetKind = 7;
constexpr uint8_t kNpcHomunculusKind = 8;
constexpr uint8_t kNpcMercenaryKind = 9;
constexpr uint8_t kNpcSummonKind = 10;
// The homunculus that always attacks with the same action.
constexpr int32_t kNpcSingleAttackHomunculus = 6052;
// The mercenaries whose sprites are human bodies.
constexpr int32_t kNpcFirstHumanMercenary = 6017;
constexpr int32_t kNpcLastHumanMercenary = 6046;
// How long a hit flash shows.
constexpr uint32_t kNpcHitFlashMs = 100;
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
// The messages a mounted actor sends itself when it falls: drop the mount
// and the cart.
constexpr int64_t kNpcMsgDropMount = 59;
constexpr int64_t kNpcMsgDropCart = 62;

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
    if (!UpdateFadeOut()) return false;
    // A hit flash lasts a moment, not until the next hit.
    if (m_overrideColorActive && platform::timeGetTime() - m_overrideTime >= kNpcHitFlashMs) {
        m_overrideColorActive = 0;
        m_overrideColor = kNoOverrideColor;
    }
    const int32_t job = GetDisplayJob();
    bool alive = true;
    if (job == kTimedEffectJob) {
        const uint32_t now = platform::timeGetTime();
        const uint32_t period = static_cast<uint32_t>(std::max(m_sizeValues[0], 0)) * 1000u;
        if (now - m_effectTimer >= period) {
            m_effectTimer = now;
            LaunchEffect(m_effectValue, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f);
        }
    } else if (job == kClickAreaJob) {
        UpdateAttachedWindows();
        alive = ProcessState();
    } else if (job != kPortalJob && job != kHiddenJob) {
        FreezeByBodyState();
        RunFrameServices(true);
        alive = ProcessState();
    }
    // A pet's action files carry no sounds of its own.
    if (m_objectType != kNpcPetKind) PlayMotionSounds();
    // The player's homunculus and mercenary run their scripts.
    ProcessCompanionAi(*this);
    // The player's pet shows its fullness gauge every frame.
    const CClientData* data = InstanceCClientData();
    if (data && data->IsPetId(m_serverId)) SendMsg(nullptr, kMsgGauge, data->m_petFullness, kNpcPetFullnessMax);
    FollowWithGauges();
    // The frame services above already placed the hit-point gauge of the
    // actors that run them.
    if (NpcIsSpecialJob(job)) UpdateHpGauge();
    UpdateTargetMark();
    UpdateIcon();
    return alive;
}

void CNpc::FollowWithGauges() {
    if (!m_companionGauge && !m_monsterGauge) return;
    const int32_t screenHeight = g_renderer ? g_renderer->m_height : 480;
    const int32_t x = m_screenAnchorX - 30;
    const int32_t y = m_screenAnchorY + static_cast<int32_t>(static_cast<float>(screenHeight * 12 / 480) * m_projectedScale);
    for (UIWindow* gauge : {static_cast<UIWindow*>(m_companionGauge), static_cast<UIWindow*>(m_monsterGauge)}) {
        if (!gauge) continue;
        gauge->Move(x, y);
        gauge->Invalidate();
    }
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
        // The moment it came to stand starts the pet's idle-talk clock; a
        // stand that follows a stand keeps the clock running.
        if (m_state != 0) m_petTalkTime = platform::timeGetTime();
        if (mode) mode->ClearCompanionMoveMarkers();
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
            } else if (m_objectType == kNpcMercenaryKind) {
                gauge->SetFirstBarSource(&data->m_merc.hp, &data->m_merc.maxHp);
                gauge->SetSecondBarSource(&data->m_merc.sp, &data->m_merc.maxSp);
                height = 9;
            } else if (m_objectType == kNpcSummonKind) {
                // The summoned companion's values are those its own packets
                // keep for it.
                gauge->SetFirstBarSource(&g_trackedActor.hp, &g_trackedActor.maxHp);
                gauge->SetSecondBarSource(&g_trackedActor.sp, &g_trackedActor.maxSp);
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
    SetGuildInfo(record->guildId, record->emblemVersion);
}

void CNpc::SetState(int32_t kind, int32_t) {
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
        EnterStateTail(kind);
        return;
    }
    // A struck actor stood where the blow pushed it from.
    if (m_state == 4) {
        m_pos.x = m_hitPointX;
        m_pos.z = m_hitPointZ;
    }
    const bool mercenary = mercenary::IsMercenaryLookJob(job);
    const bool heldByBody = m_bodyState == 1 || m_bodyState == 2;
    switch (kind) {
    case 0:
        m_isLying = 0;
        m_pickable = 1;
        UpdateMotionSpeed(0, 0, 0);
        EnterStanding();
        AddToPositionMap();
        break;
    case 1:
        if (!heldByBody) m_motionFrozen = 0;
        UpdateMotionSpeed(8, 0, 0);
        RemoveFromPositionMap();
        break;
    case 2: {
        if (!heldByBody) m_motionFrozen = 0;
        int32_t action = mercenary ? 80 : 16;
        if (m_objectType == kNpcHomunculusKind && job != kNpcSingleAttackHomunculus && (ClientRand() & 1) == 0)
            action = 48;
        UpdateMotionSpeed(action, 0, 1);
        m_attackFrame = static_cast<float>(FindAttackFrame());
        AddToPositionMap();
        // Archers and the attacking plants show their shot when it leaves.
        LaunchRangedAttack(m_attackTargetId, m_frameDelay * m_attackFrame);
        break;
    }
    case 3:
        ReleaseMotionHolds();
        if (m_bodyState == 2) {
            SendMsg(this, kNpcMsgDropMount);
            SendMsg(this, kNpcMsgDropCart);
        }
        m_isLying = 1;
        m_pickable = 0;
        UpdateMotionSpeed(mercenary ? 64 : 32, 0, 1);
        RemoveFromPositionMap();
        break;
    case 4:
        // A blow does not stop a walk, nor an action from 40 on.
        if (m_state == 1) return;
        if (mercenary) {
            UpdateMotionSpeed(48, 0, 1);
        } else if (m_curAction < 40) {
            UpdateMotionSpeed(24, 0, 1);
            AddToPositionMap();
        } else {
            ProcessMotion();
            return;
        }
        break;
    case 7:
        if (m_objectType == kNpcHomunculusKind || m_objectType == kNpcSummonKind)
            UpdateMotionSpeed(40, 0, 1);
        else if (m_objectType == kNpcMercenaryKind)
            UpdateMotionSpeed(16, 0, 1);
        if (mercenary) UpdateMotionSpeed(96, 0, 1);
        break;
    case 10:
        if (m_bodyState == 2) {
            SendMsg(this, kNpcMsgDropMount);
            SendMsg(this, kNpcMsgDropCart);
        }
        // Held in its first frame, already finished: starting the action
        // would clear the finished flag, so it is set after.
        UpdateMotionSpeed(0, 0, 1);
        m_motionFinished = 1;
        m_motionFrozen = 1;
        break;
    default:
        break;
    }
    EnterStateTail(kind);
}

void CNpc::EnterStateTail(int32_t kind) {
    m_curAction = m_baseAction + GetDirection(m_dirAngle);
    m_state = kind;
    m_motionStartTime = platform::timeGetTime();
}

void CNpc::AddToPositionMap() {
    const int32_t job = GetDisplayJob();
    if (job == kPortalJob || job == kClickAreaJob || job == kHiddenJob) return;
    CGameActor::AddToPositionMap();
}

void CNpc::RemoveFromPositionMap() {
    if (NpcIsSpecialJob(GetDisplayJob())) return;
    CGameActor::RemoveFromPositionMap();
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
    // NPCs and monsters are drawn as their own job (its champion size, the
    // shadowless front monster); the others as no job of their own.
    const char* folder = "homun\\";
    m_monsterJob = 0;
    if (CClientData::IsNpcJob(job)) {
        folder = "NPC\\";
        m_monsterJob = job;
    } else if (job >= kNpcFirstHumanMercenary && job <= kNpcLastHumanMercenary) {
        folder = "\xc0\xce\xb0\xa3\xc1\xb7\\\xb8\xf6\xc5\xeb\\";  // 인간족\몸통\ (human bodies)
    } else if (!CClientData::IsCompanionJob(job)) {
        folder = "\xb8\xf3\xbd\xba\xc5\xcd\\";  // 몬스터\ (monsters)
        m_monsterJob = job;
    }
    const std::string base = folder + std::string(data->LookupJobSpriteName(job, -1));
    SetSprName((base + ".spr").c_str());
    SetActName((base + ".act").c_str());
}

void CNpc::InstantiateModel(int32_t job, int32_t sex, int32_t flag) {
    // A known actor's repeated record (every walk of it) keeps its state
    // effects unless the job really changes: setting the job removes them,
    // and the status words that follow launch them only when they change,
    // so a walking monster would lose them for good.
    if (flag == 0 || job != m_job) SetJob(job);
    SetSex(sex);
}
