// The status words: body state, option word and health word, and what each
// change shows and plays over the actor.
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/blindflag.h"
#include "actor/gameactor.h"
#include "actor/msgeffect.h"
#include "actor/statuseffectrefresh.h"
#include "app/modemgr.h"
#include "app/soundmgr.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint32_t kOptSight = 1u << 0;
constexpr uint32_t kOptHidden = 1u << 1;
constexpr uint32_t kOptCloaked = 1u << 2;
constexpr uint32_t kOptBird = 1u << 4;
constexpr uint32_t kOptInvisible = 1u << 6;
constexpr uint32_t kOptSight2 = 1u << 13;
constexpr uint32_t kOptWolf = 1u << 20;
// The riding bits in the order their messages go.
constexpr int kStatusMountBits[] = {19, 23, 24, 25, 26, 21, 5, 15};

constexpr uint32_t kHealthPoison = 0x01;
constexpr uint32_t kHealthCurse = 0x02;
constexpr uint32_t kHealthSilence = 0x04;
constexpr uint32_t kHealthConfusion = 0x08;
constexpr uint32_t kHealthBlind = 0x10;
constexpr uint32_t kHealthMarker = 0x20;
constexpr uint32_t kHealthDeadlyPoison = 0x80;

// Messages the player classes answer.
constexpr int64_t kMsgLostShadow = 35;
constexpr int64_t kMsgMountOn = 105;
constexpr int64_t kMsgMountOff = 106;
constexpr int32_t kPrivilegeSeeHidden = 7;

constexpr int32_t kEffectSmoke = 16;
constexpr int32_t kEffectShadowMark = 159;
constexpr int32_t kEffectPoisonView = 335;
constexpr int32_t kEffectBlindView = 334;
constexpr int32_t kEffectNoPoisonTint = 812;
constexpr int32_t kEffectBodyState8 = 802;

// XOR leaves the bits that differ, so this is true for a bit turned on and for one turned off;
// callers test the new word to learn which.
bool StatusBitChanged(uint32_t before, uint32_t now, uint32_t bit) { return ((before ^ now) & bit) != 0; }

CGameMode* StatusGameMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetGameMode() : nullptr;
}

void ReleaseRequestHold() {
    if (CGameMode* mode = StatusGameMode()) mode->m_requestHold = 0;
}

bool SeesHiddenActors() {
    const CClientData* data = InstanceCClientData();
    return data && data->HasAccountPrivilege(kPrivilegeSeeHidden);
}

}  // namespace

// The offsets are taken from the world's player, who is the listener, so without a player nothing
// is heard.
void CGameActor::PlayActorSound(const char* name) {
    CSoundMgr* sound = InstanceCSoundMgr();
    CWorld* world = CurrentWorld();
    const CRenderObject* player = world ? reinterpret_cast<const CRenderObject*>(world->m_player) : nullptr;
    if (!sound || !player) return;
    sound->PlayWave(name, m_pos.x - player->m_pos.x, 0.0f, m_pos.z - player->m_pos.z, 250, 40, 1.0f);
}

// Reads m_optionWord, which SetStatusWords has already replaced, so the bird and wolf messages
// follow the new word. The emblem stays on actors that IsGuildMemberAid accepts.
void CGameActor::HideAttachments() {
    const uint32_t option = static_cast<uint32_t>(m_optionWord);
    if (m_cartType > 0) SendMsg(nullptr, ACTOR_MSG_HIDE_CART);
    if (option & kOptBird) SendMsg(nullptr, ACTOR_MSG_HIDE_FALCON);
    if (option & kOptWolf) SendMsg(nullptr, ACTOR_MSG_HIDE_CART_138);
    const CClientData* data = InstanceCClientData();
    if (!data || !data->IsGuildMemberAid(m_serverId)) HideEmblem();
    if (m_wordDisplayWnd) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(m_wordDisplayWnd);
        // The window now belongs to the window manager's deletion, so the pointer is dropped at
        // once and can't be used or handed over again.
        m_wordDisplayWnd = nullptr;
    }
}

void CGameActor::ShowAttachments() {
    const uint32_t option = static_cast<uint32_t>(m_optionWord);
    if (m_cartType > 0) SendMsg(nullptr, ACTOR_MSG_SHOW_CART);
    if (option & kOptBird) SendMsg(nullptr, ACTOR_MSG_SHOW_FALCON);
    if (option & kOptWolf) SendMsg(nullptr, ACTOR_MSG_SHOW_WOLF);
    ShowEmblem();
    if (m_auraPending) UpdateMaxLevelAura();
}

// SetStatusWords runs this for the old state before EnterBodyState for the new one, so a reset of
// colour or freeze here can't undo what the new state sets.
void CGameActor::LeaveBodyState(int32_t bodyState) {
    switch (bodyState) {
    case 1:
        PlayActorSound("_stone_explosion.wav");
        ReleaseRequestHold();
        break;
    case 2:
        SendMsg(nullptr, ACTOR_MSG_HIDE_MARKER_59);
        SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER_62);
        PlayActorSound("_frozen_explosion.wav");
        m_motionFinished = 1;
        m_motionFrozen = 0;
        m_colorLocked = 0;
        // Sets red, green and blue to full and leaves the alpha byte, so a fade in progress keeps
        // its level.
        m_color |= 0x00FFFFFFu;
        ReleaseRequestHold();
        break;
    case 3:
        SendMsg(nullptr, ACTOR_MSG_HIDE_MARKER_72);
        ReleaseRequestHold();
        break;
    case 4:
        SendMsg(nullptr, ACTOR_MSG_HIDE_MARKER_70);
        ReleaseRequestHold();
        break;
    case 7:
        SendMsg(nullptr, ACTOR_MSG_REMOVE_EFFECT_790);
        break;
    case 8:
        while (HasEffect(kEffectBodyState8)) SendMsg(nullptr, EFFECT_MSG_REMOVE, kEffectBodyState8);
        break;
    default:
        break;
    }
}

void CGameActor::EnterBodyState(int32_t bodyState, bool announce) {
    // Packs the colour below the kept alpha byte: 0, 128, 255 becomes 0x0080FF. The lock set with
    // it stays until the state is left or SetStatusWords finds no tint in force.
    const auto tint = [this](uint32_t red, uint32_t green, uint32_t blue) {
        m_colorLocked = 1;
        m_color = (m_color & 0xFF000000u) | red << 16 | green << 8 | blue;
    };
    switch (bodyState) {
    case 0:
        m_motionFrozen = 0;
        break;
    case 1:
        m_motionFinished = 1;
        m_motionFrozen = 1;
        tint(64, 64, 64);
        break;
    case 2:
        SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER_58);
        m_motionFinished = 1;
        m_motionFrozen = 1;
        tint(0, 128, 255);
        if (announce) PlayActorSound("_stonecurse.wav");
        break;
    case 3:
        SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER_71);
        if (announce) PlayActorSound("_stun.wav");
        break;
    case 4:
        SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER_69);
        break;
    case 6:
        tint(128, 128, 128);
        break;
    case 7:
        SendMsg(nullptr, ACTOR_MSG_LAUNCH_EFFECT_790);
        break;
    case 8:
        if (!HasEffect(kEffectBodyState8)) LaunchEffect(kEffectBodyState8, C3dVector{}, 0.0f);
        break;
    default:
        break;
    }
}

// Runs on each call of SetStatusWords, even with an unchanged word, and after the body state, so
// its tints win over that one's. Among its own tints curse comes last and covers poison.
void CGameActor::ApplyHealthWord(bool announce, bool own) {
    const uint32_t health = static_cast<uint32_t>(m_healthState);
    const auto tint = [this](uint32_t red, uint32_t green, uint32_t blue) {
        m_colorLocked = 1;
        m_color = (m_color & 0xFF000000u) | red << 16 | green << 8 | blue;
    };
    if (health & (kHealthDeadlyPoison | kHealthPoison)) {
        if (own) PlayerPoisonedFlag = 1;
        // Deadly poison takes the tint when both bits are set. Effect 812 on the actor suppresses
        // the tint of plain poison, while the sound and the player's flag still apply.
        if (health & kHealthDeadlyPoison)
            tint(255, 50, 255);
        else if (!HasEffect(kEffectNoPoisonTint))
            tint(255, 128, 255);
        if (announce) {
            PlayActorSound("_poison.wav");
            if (own && !HasEffect(kEffectPoisonView)) LaunchEffect(kEffectPoisonView, C3dVector{}, 0.0f);
        }
    } else if (own) {
        // The flag records that the player was poisoned, so the removal of the view effect is sent
        // at the change and not again on later calls.
        if (PlayerPoisonedFlag == 1) SendMsg(nullptr, EFFECT_MSG_REMOVE, kEffectPoisonView);
        PlayerPoisonedFlag = 0;
    }
    if (health & kHealthCurse) {
        SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER_67);
        tint(200, 50, 50);
        if (announce) PlayActorSound("_curse.wav");
    } else {
        SendMsg(nullptr, ACTOR_MSG_HIDE_MARKER_68);
    }
    if (health & kHealthSilence) {
        if (announce) PlayActorSound("_silence.wav");
        SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER_73);
    } else {
        SendMsg(nullptr, ACTOR_MSG_HIDE_MARKER_74);
    }
    SendMsg(nullptr, (health & kHealthMarker) ? ACTOR_MSG_SHOW_MARKER_75 : ACTOR_MSG_HIDE_MARKER_76);
    if ((health & kHealthConfusion) && announce) PlayActorSound("_confusion.wav");
    if (health & kHealthBlind) {
        if (own) PlayerBlindFlag = 1;
        if (announce) {
            PlayActorSound("_blind.wav");
            if (own && !HasEffect(kEffectBlindView)) LaunchEffect(kEffectBlindView, C3dVector{}, 0.0f);
        }
    } else if (own) {
        if (PlayerBlindFlag == 1) SendMsg(nullptr, EFFECT_MSG_REMOVE, kEffectBlindView);
        PlayerBlindFlag = 0;
    }
}

// Stores the three words first, because the helpers below read them from the actor, then compares
// old with new for the option bits and the body state. The health word is applied without a
// comparison. The colour reset has to follow both sources of tint.
void CGameActor::SetStatusWords(int32_t bodyState, int32_t option, int32_t healthState, int32_t announceWord) {
    // Just the low byte counts: 0x100 means no announcement.
    const bool announce = (announceWord & 0xFF) != 0;
    const int32_t oldBody = m_bodyState;
    const uint32_t oldOption = static_cast<uint32_t>(m_optionWord);
    const uint32_t newOption = static_cast<uint32_t>(option);
    m_bodyState = bodyState;
    m_optionWord = option;
    m_healthState = healthState;
    const bool own = IsWorldPlayer();

    if (StatusBitChanged(oldOption, newOption, kOptSight) && (newOption & kOptSight)) PlayActorSound("effect\\EF_Sight.wav");
    if (StatusBitChanged(oldOption, newOption, kOptSight2) && (newOption & kOptSight2)) PlayActorSound("effect\\EF_Sight.wav");

    if (StatusBitChanged(oldOption, newOption, kOptHidden)) {
        RemoveStateEffects();
        if (newOption & kOptHidden) {
            if (announce) {
                SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER_63);
                const int32_t job = GetDisplayJob();
                if (job != 25 && job != 4222) LaunchEffect(kEffectSmoke, C3dVector{}, 0.0f);
            }
            m_notHidden = 0;
            // The player's own character keeps its shadow, and so do other actors when this
            // account has the privilege to see hidden ones.
            if (!own && !SeesHiddenActors()) {
                m_hasShadow = 0;
                SendMsg(nullptr, EFFECT_MSG_REMOVE, kEffectShadowMark);
                SendMsg(nullptr, kMsgLostShadow);
            }
            HideAttachments();
        } else {
            if (announce) {
                SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER_63);
                ReleaseRequestHold();
            }
            m_notHidden = 1;
            if (!own) m_hasShadow = 1;
            ShowAttachments();
        }
    }

    if (StatusBitChanged(oldOption, newOption, kOptCloaked)) {
        RemoveStateEffects();
        if (newOption & kOptCloaked) {
            // Unlike the hidden bit, this one also clears m_isVisible, and it launches no smoke.
            m_isVisible = 0;
            m_notHidden = 0;
            if (!own && !SeesHiddenActors()) {
                m_hasShadow = 0;
                SendMsg(nullptr, kMsgLostShadow);
                SendMsg(nullptr, EFFECT_MSG_REMOVE, kEffectShadowMark);
            }
            HideAttachments();
        } else {
            m_isVisible = 1;
            m_notHidden = 1;
            if (!own) m_hasShadow = 1;
            ShowAttachments();
        }
    }

    // While one of these three bits is on, a change of bird or wolf is not shown. It appears when
    // the hiding ends, because ShowAttachments reads the current word.
    if ((newOption & (kOptHidden | kOptCloaked | kOptInvisible)) == 0) {
        if (StatusBitChanged(oldOption, newOption, kOptBird))
            SendMsg(nullptr, (newOption & kOptBird) ? ACTOR_MSG_SHOW_FALCON : ACTOR_MSG_HIDE_FALCON);
        if (StatusBitChanged(oldOption, newOption, kOptWolf))
            SendMsg(nullptr, (newOption & kOptWolf) ? ACTOR_MSG_SHOW_WOLF : ACTOR_MSG_HIDE_CART_138);
    }

    // Each changed bit sends its own message in table order, so going from bit 19 to bit 23 sends
    // an off and then an on.
    for (int bit : kStatusMountBits) {
        const uint32_t mask = 1u << bit;
        if (StatusBitChanged(oldOption, newOption, mask)) SendMsg(nullptr, (newOption & mask) ? kMsgMountOn : kMsgMountOff);
    }

    if (StatusBitChanged(oldOption, newOption, kOptInvisible)) {
        RemoveStateEffects();
        if (newOption & kOptInvisible) {
            m_hasShadow = 0;
            m_isVisible = 0;
            SendMsg(nullptr, EFFECT_MSG_REMOVE, kEffectShadowMark);
            // The objects attached to the player's own character stay on display while it is
            // invisible; those of other actors are switched off.
            for (CMsgEffect* object : m_attachedObjects) object->m_displayFlag = own ? 1 : 0;
            HideAttachments();
        } else {
            m_isVisible = 1;
            // The shadow stays away from another actor that the hidden or cloaked bit still
            // covers; the player's own comes back either way.
            m_hasShadow = (m_notHidden == 0 && !own) ? 0 : 1;
            for (CMsgEffect* object : m_attachedObjects) object->m_displayFlag = 1;
            ShowAttachments();
        }
    }

    if (oldBody != bodyState) {
        LeaveBodyState(oldBody);
        EnterBodyState(bodyState, announce);
    }

    ApplyHealthWord(announce, own);

    // This runs on unchanged words too, so a freeze set elsewhere, such as by status 416, ends
    // with the next call that carries body state 0.
    if (m_bodyState == 0) m_motionFrozen = 0;

    const uint32_t health = static_cast<uint32_t>(m_healthState);
    const bool tintingBody = m_bodyState == 1 || m_bodyState == 2 || m_bodyState == 6;
    // 0x83 holds the poison, curse and deadly poison bits, the ones ApplyHealthWord tints for;
    // body states 1, 2 and 6 are the ones EnterBodyState tints for. With none of them left the
    // colour goes back to white and is unlocked.
    if ((health & 0x83u) == 0 && !tintingBody && GetInstantValue(3) != 1) {
        m_colorLocked = 0;
        m_color |= 0x00FFFFFFu;
    }

    if (own) {
        const CGameMode* mode = StatusGameMode();
        // The cast relies on IsWorldPlayer having picked out the player's object. The refresh is
        // skipped while the game mode's startup flag is set.
        if (!mode || !mode->m_startupFlag) static_cast<CPlayer*>(this)->RefreshStatusDisplay();
    }
}

void CPlayer::RefreshStatusDisplay() {
    // The aura follows the level cap; the status list's effects are made
    // again once per map.
    UpdateMaxLevelAura();
    const CClientData* data = InstanceCClientData();
    if (data && !data->m_statusRefreshDone) ApplyStatusEffects(this);
}
