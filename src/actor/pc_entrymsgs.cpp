// The player character's messages: the entries that place a character and
// give it its looks (the base actor places it, the character adds its looks,
// posture, head direction and the values only characters keep), the HP gauge
// over it, the standing frame, the look reloads and the rank.
#include <memory>

#include "actor/actormsgid.h"
#include "actor/actorrecords.h"
#include "actor/gameactor.h"
#include "ui/controls/uigage.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int64_t kPcMsgShowGauge = 34;
constexpr int64_t kPcMsgHideGauge = 35;
constexpr int64_t kPcMsgIgnored = 77;
constexpr int64_t kPcMsgStandingFrame = 100;
constexpr int64_t kPcMsgReloadLooks105 = 105;
constexpr int64_t kPcMsgReloadLooks106 = 106;
constexpr int64_t kPcMsgReloadLooks136 = 136;
constexpr int64_t kPcMsgRank = 114;
constexpr int32_t kPcGaugeWidth = 60;
constexpr int32_t kPcGaugeHeight = 5;
// An appearing character spawned (appearance kind 2) shows effect 344
// unless option bit 6 is set.
constexpr int32_t kPcSpawnAppearance = 2;
constexpr int32_t kPcSpawnEffect = 344;
constexpr uint32_t kPcNoSpawnEffectOption = 1u << 6;

template <typename Entry>
Entry* PcEntryOf(int64_t word) {
    return reinterpret_cast<Entry*>(static_cast<intptr_t>(word));
}

int32_t PcLow32(int64_t value) { return static_cast<int32_t>(static_cast<uint64_t>(value) & 0xFFFFFFFFu); }

// The state a standing entry's posture asks for: 0 standing, 3 dead, 6 seated.
int32_t PcPostureState(int32_t posture) { return posture == 1 ? 3 : posture == 2 ? 6 : 0; }

// The looks an entry carries: the old form names the shield by its view,
// the extended form takes it from the left hand and adds the garment.
template <typename Entry>
void ApplyPcEntryLooks(CPc& pc, const Entry& entry, bool extended) {
    if (extended) {
        pc.SetAppearance2({entry.job, entry.sex, entry.head, entry.weapon, entry.shield, entry.accessoryBottom,
                           entry.accessoryTop, entry.accessoryMid, entry.headPalette, entry.bodyPalette,
                           entry.option});
        pc.SetGarment(entry.robe, 0);
    } else {
        pc.SetAppearance({entry.job, entry.sex, entry.head, entry.weapon, entry.shield, entry.accessoryBottom,
                          entry.accessoryTop, entry.accessoryMid, entry.shieldView, entry.headPalette,
                          entry.bodyPalette});
    }
    pc.SetGuildInfo(entry.guildId, entry.emblemVersion);
    pc.SetBodyState2(entry.bodyState2Value1, entry.bodyState2Value2);
}

// Every layer again for the current display job (mounts, hidden states,
// alternate forms).
void ReloadPcLooks(CPc& pc) {
    pc.SetRenderJob(pc.GetDisplayJob());
    pc.UpdateImf();
    // A weapon type 1 to 104 with no left hand draws by type.
    const uint64_t weapon = static_cast<uint64_t>(pc.GetWeapon());
    if (weapon - 1 < 104)
        pc.SetWeaponByType(pc.m_weapon, pc.m_leftHand);
    else
        pc.SetWeapon(pc.m_weapon, pc.m_leftHand);
    pc.SetShield(pc.m_shieldView);
    pc.UpdateHeadPalette();
    pc.UpdateBodyPalette();
}

}  // namespace

void CPc::SendMsg(CGameObject* sender, int64_t message, int64_t arg1, int64_t arg2, int64_t arg3, int64_t arg4) {
    switch (message) {
    case ACTOR_MSG_PLACE_STANDING:
    case ACTOR_MSG_APPEAR_STANDING:
    case ACTOR_MSG_APPEAR_STANDING_121:
    case ACTOR_MSG_PLACE_STANDING_124: {
        auto* entry = PcEntryOf<ACTOR_ENTRY>(arg1);
        if (!entry) return;
        const bool extended = message == ACTOR_MSG_APPEAR_STANDING_121 || message == ACTOR_MSG_PLACE_STANDING_124;
        const bool appearing = message == ACTOR_MSG_APPEAR_STANDING || message == ACTOR_MSG_APPEAR_STANDING_121;
        if (extended) m_bodyStyle = entry->bodyStyle;
        // The base places the character (and maps the job of an appearing
        // one); the old placing form leaves the job to the character. The
        // appearance kind stays here: a character is never drawn see-through
        // for it, and its spawn effect comes after the posture.
        CGameActor::SendMsg(sender, appearing ? ACTOR_MSG_APPEAR_STANDING : ACTOR_MSG_PLACE_STANDING, arg1,
                            appearing ? 0 : arg2, arg3, arg4);
        if (!appearing) entry->job = MapJobForOption(entry->job, entry->option);
        ApplyPcEntryLooks(*this, *entry, extended);
        m_headDirection = entry->headDirection;
        if (extended) m_extendedEntryValue = entry->ownerId;
        SetState(PcPostureState(entry->bodyPose), 1);
        if (!appearing) return;
        if (PcLow32(arg2) == kPcSpawnAppearance && (static_cast<uint32_t>(entry->option) & kPcNoSpawnEffectOption) == 0)
            LaunchEffect(kPcSpawnEffect, C3dVector{}, 0.0f);
        ShowPartyMarker(entry->id);
        return;
    }
    case ACTOR_MSG_REPATH:
    case ACTOR_MSG_REPATH_123:
    case ACTOR_MSG_APPEAR_WALKING:
    case ACTOR_MSG_APPEAR_WALKING_122: {
        auto* entry = PcEntryOf<ACTOR_MOVE_ENTRY>(arg1);
        if (!entry) return;
        const bool extended = message == ACTOR_MSG_REPATH_123 || message == ACTOR_MSG_APPEAR_WALKING_122;
        if (extended || message == ACTOR_MSG_REPATH) m_bodyStyle = entry->bodyStyle;
        SetAID(entry->id);
        m_headDirection = 0;
        // The looks come first so the walk starts in the right body.
        entry->job = MapJobForOption(entry->job, entry->option);
        const int32_t mappedJob = entry->job;
        ApplyPcEntryLooks(*this, *entry, extended);
        CGameActor::SendMsg(sender, message, arg1, arg2, arg3, arg4);
        entry->job = mappedJob;
        if (message != ACTOR_MSG_APPEAR_WALKING) m_extendedEntryValue = entry->ownerId;
        if (message == ACTOR_MSG_REPATH_123) m_bodyStyle = entry->bodyStyle;
        ShowPartyMarker(entry->id);
        return;
    }
    case kPcMsgShowGauge: {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        if (!m_pcGauge) {
            if (!windows) return;
            auto gauge = std::make_unique<UIPcGage>();
            gauge->Create(kPcGaugeWidth, kPcGaugeHeight);
            m_pcGauge = gauge.get();
            windows->AddWindowAtBottom(std::move(gauge));
        }
        m_pcGauge->SetValue(PcLow32(arg1), PcLow32(arg2));
        m_pcGauge->SetSecondValue(0, 0);
        m_pcGauge->Move(m_screenAnchorX - 30, m_screenAnchorY + (windows ? windows->ScaleToScreenHeight(12) : 12));
        return;
    }
    case kPcMsgHideGauge:
        if (m_pcGauge) {
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(m_pcGauge);
            m_pcGauge = nullptr;
        }
        return;
    case kPcMsgIgnored:
        return;
    case kPcMsgStandingFrame:
        if (m_state == 0 || m_state == 6) m_curMotion = PcLow32(arg1);
        return;
    case kPcMsgReloadLooks105:
    case kPcMsgReloadLooks106:
    case kPcMsgReloadLooks136:
        ReloadPcLooks(*this);
        return;
    case kPcMsgRank:
        m_rank = PcLow32(arg2);
        m_rankCount = PcLow32(arg1);
        return;
    default:
        CGameActor::SendMsg(sender, message, arg1, arg2, arg3, arg4);
        return;
    }
}
