// Actors leaving the view and changing: vanishing (out of sight, dead,
// logged out, teleported), silent removal of one or many objects, position
// corrections, one part of the look, and the texts of the name card.
#include <cstdio>
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "actor/skill.h"
#include "base/bytereader.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/actorviewops.h"
#include "gamemode/gamemode.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uimerchantitemshopwnd.h"

namespace {

constexpr uint8_t kVanishOutOfSight = 0;
constexpr uint8_t kVanishDied = 1;
constexpr uint8_t kVanishLoggedOut = 2;
constexpr uint8_t kVanishTeleported = 3;
constexpr int32_t kLogoutEffect = 314, kLogoutEffectLife = 600;
constexpr int32_t kTeleportEffect = 304, kTeleportEffectLife = 300;
constexpr int32_t kBrowsedShopWnd = 43;
constexpr int32_t kShopWindowsCloseMsg = 245;
// Tested against the actor's m_optionWord when it teleports: a set bit drops only the effect, and
// the removal and the party notice still run.
constexpr uint32_t kNoTeleportEffectBit = 0x40;
constexpr int32_t kDeathCountedJob = 565;
constexpr uint8_t kMercenaryObject = 9;
constexpr int32_t kPartyWindow = 34;
constexpr int32_t kPartyWindowMemberGone = 6;
constexpr int32_t kEscOptionWindow = 155;
// The windows a dead player can no longer use, deleted in this order.
constexpr int32_t kWindowsClosedOnDeath[] = {48, 16, 17, 25, 22, 23, 24};
constexpr int32_t kPetTalkMessage = 148;
constexpr int32_t kPetDeathSituation = 3;
constexpr int32_t kDeathBoxText = 695;
// "메시지"
constexpr const char* kDeathBoxTitle = "\xB8\xDE\xBD\xC3\xC1\xF6";
constexpr int32_t kTaiwanServiceType = 4;
constexpr int64_t kGroundSkillLookMessage = 47;
constexpr int32_t kEquipWindow = 10;
constexpr int32_t kEquipWindowTitleChanged = 60;
// Width of each of the four texts in RecvNameCard. Changing it moves every later field: after the
// 2-byte header and the 4-byte id the texts start at 6, 30, 54 and 78, and the title id at 102.
constexpr size_t kNameCardTextBytes = 24;
// Display jobs 4001 to 4007 take the stored body palette with a new job.
constexpr int32_t kPaletteJobFirst = 4001, kPaletteJobLast = 4007;
// Display jobs that carry two weapons.
constexpr int32_t kDualWieldJobs[] = {12, 4013, 4035, 4059, 4065, 4101};

UIWindowMgr* RemovalWindows() { return InstanceUIWindowMgr(); }

// Compares as unsigned because the stored account id is cast to the type packets use. Without
// client data the answer is false, so no actor counts as the player's own.
bool IsOwnAid(uint32_t actorId) {
    const CClientData* data = InstanceCClientData();
    return data && static_cast<uint32_t>(data->m_accountId) == actorId;
}

// Only the world pointer is checked here, and m_player is passed on as it is, so callers test the
// result before using it.
CGameActor* WorldPlayer(CWorld* world) { return world ? reinterpret_cast<CGameActor*>(world->m_player) : nullptr; }

// Widens from unsigned, so where intptr_t has 64 bits an id such as 0x80000001 arrives as
// 2147483649 and not as a negative number.
intptr_t AsMsgValue(uint32_t id) { return static_cast<intptr_t>(id); }

// The player died: the windows of trade and talk close, the pet speaks, and
// the options window (or a message box) offers the way back.
void OnPlayerDied(CGameMode& mode) {
    // The player is taken from the world's own pointer, not looked up by id, so this part works
    // even when RecvActorVanish found no actor under the id.
    if (CGameActor* player = WorldPlayer(mode.m_world)) {
        player->SendMsg(nullptr, 13);
        player->SendMsg(nullptr, ACTOR_MSG_DIE_AFTER_HITS);
    }
    // Both flags are set whether or not there is a player, a window manager or client data.
    mode.m_inputLocked = 1;
    mode.m_interactionBlock = 1;
    UIWindowMgr* windows = RemovalWindows();
    if (windows)
        for (int32_t id : kWindowsClosedOnDeath) windows->DeleteWindow(id);
    CClientData* data = InstanceCClientData();
    // A pet id of 0 means there is no pet. The pet must also be in the world, or nothing is said.
    if (data && data->m_petActorId != 0 && mode.m_world && mode.m_world->GetGameActorByAID(data->m_petActorId)) {
        // The pet's talk goes as its talk number, not as a pointer into the
        // client data.
        const int32_t fullness = CClientData::GetPetFullnessGrade(data->m_petFullness);
        const int32_t intimacy = CClientData::GetPetIntimacyGrade(data->m_petIntimacy);
        mode.SendMsg(kPetTalkMessage, data->MakePetTalkCode(data->m_petJob, kPetDeathSituation, fullness));
        mode.SendMsg(kPetTalkMessage, data->GetPetEmotion(fullness, intimacy, kPetDeathSituation));
    }
    if (windows) {
        // The service type picks the way: with the message box, the options window is neither
        // opened nor closed.
        if (g_serviceType == kTaiwanServiceType) {
            windows->ShowModalMessageBox(MsgStr(kDeathBoxText), 0, 1, 1, 0, kDeathBoxTitle, 280, 120, 0);
        } else if (windows->GetWindow(kEscOptionWindow)) {
            windows->DeleteWindow(kEscOptionWindow);
        } else {
            windows->MakeWindow(kEscOptionWindow);
        }
    }
    if (data) data->RefreshPartyDisplays();
}

// Does nothing when the party window is not open. Going out of sight and teleporting use it; the
// other vanish types do not.
void NotifyPartyWindow(uint32_t actorId) {
    UIWindowMgr* windows = RemovalWindows();
    if (UIWindow* party = windows ? windows->GetWindow(kPartyWindow) : nullptr)
        party->SendMsg(nullptr, kPartyWindowMemberGone, kPartyWindow, AsMsgValue(actorId), 0, 0);
}

// `fading`: the actor was told to fade out and so is no longer found by its
// id; it leaves the world when its fade has ended, and counts as removed.
void RemoveFromWorld(CGameMode& mode, uint32_t actorId, bool fading = false) {
    // The mode hears of the removal only if the world really held the actor or the caller says it
    // is fading, so an unknown id sends no message.
    const bool removed = mode.m_world && mode.m_world->RemoveActor(actorId);
    if (removed || fading) mode.SendMsg(CGameMode::MSG_REMOVE_ACTOR, AsMsgValue(actorId));
}

std::string NameCardText(ByteReader& reader) { return reader.FixedString(kNameCardTextBytes); }

}  // namespace

// Reads the id and the vanish type, then lets the type choose effects, notices and the way of
// removal. The fields are read first and checked once, so a short packet changes nothing.
void CGameMode::RecvActorVanish(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint32_t actorId = r.U32();
    const uint8_t type = r.U8();
    if (!r.Ok()) return;
    // May be null, as the server can name an actor that is not in the world here. Each case below
    // has to cope with that.
    CGameActor* actor = m_world ? m_world->GetGameActorByAID(actorId) : nullptr;
    // A dying actor stays in the world with the blows still on their way to
    // it, the killing one among them (a server sends the death with it): it
    // keeps its name card, which their chat lines name it by, until it leaves
    // the world. Every other kind drops the card at once.
    if (type != kVanishDied || !actor) m_nameCards->RemoveCard(actorId);
    switch (type) {
    case kVanishOutOfSight:
        if (actor) {
            actor->SendMsg(nullptr, ACTOR_MSG_VANISH);
            SendMsg(MSG_REMOVE_ACTOR, AsMsgValue(actorId));
        }
        // The actor was looked up before the vanish message went out. That earlier result is
        // passed as the fading flag, because a lookup by id no longer finds the actor now.
        RemoveFromWorld(*this, actorId, actor != nullptr);
        NotifyPartyWindow(actorId);
        return;
    case kVanishDied:
        if (actor) {
            // The player lets go of a target that has just died. The id is cast because
            // m_attackTargetId is compared as a signed number.
            if (CGameActor* player = WorldPlayer(m_world); player && player->m_attackTargetId == static_cast<int32_t>(actorId))
                player->SendMsg(nullptr, ACTOR_MSG_SET_TARGET, 0);
            actor->SendMsg(nullptr, ACTOR_MSG_DIE_AFTER_HITS);
            // The world keeps the dying actor in every case. Only for monsters, companions, the
            // counted job and mercenary objects is the mode told of the removal now.
            const int32_t job = actor->GetDisplayJob();
            if (CGameActor::IsMonsterJob(job) || CClientData::IsCompanionJob(job) || job == kDeathCountedJob ||
                actor->m_objectType == kMercenaryObject)
                SendMsg(MSG_REMOVE_ACTOR, AsMsgValue(actorId));
        }
        // Stands outside the actor check, so the player's own death is handled even if the id was
        // not found in the world.
        if (IsOwnAid(actorId)) OnPlayerDied(*this);
        return;
    case kVanishLoggedOut:
        // The effect takes its place from the actor, so it has to be launched before the removal
        // at the end of this case.
        if (actor) MakeDummyEffectLauncher(actor->m_pos, kLogoutEffect, kLogoutEffectLife, 0);
        // A vendor who logs out takes his shop along: the browse window goes.
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
            // The cast gives null both when no window is open under this id and when it is of
            // another type, so the owner is only compared for a real shop list.
            const auto* shop = dynamic_cast<const UIMerchantListWnd*>(windows->GetWindow(kBrowsedShopWnd));
            if (shop && shop->GetOwnerId() == actorId) {
                SendMsg(kShopWindowsCloseMsg);
                if (CClientData* data = InstanceCClientData()) data->ClearMerchantShopLists();
            }
        }
        RemoveFromWorld(*this, actorId);
        return;
    case kVanishTeleported:
        // Like the logout effect, this needs the actor's position and so comes before the removal.
        if (actor && (static_cast<uint32_t>(actor->m_optionWord) & kNoTeleportEffectBit) == 0)
            MakeDummyEffectLauncher(actor->m_pos, kTeleportEffect, kTeleportEffectLife, 0);
        RemoveFromWorld(*this, actorId);
        NotifyPartyWindow(actorId);
        return;
    default:
        // An unknown type still takes the actor out of the world, but without an effect or a party
        // notice.
        RemoveFromWorld(*this, actorId);
        return;
    }
}

// Removal without a reason: no effect is shown and the party window is not told.
void CGameMode::RecvActorRemove(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint32_t actorId = r.U32();
    if (r.Ok()) RemoveFromWorld(*this, actorId);
}

// Removes a list of ids that may name actors, items or ground skills. Each id is tried in that
// order and the first match ends the search, so an id goes to a single kind.
void CGameMode::RecvObjectsRemove(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint16_t length = r.U16();
    if (!r.Ok() || !m_world) return;
    // The ids that the packet holds, whatever its length field claims.
    const size_t end = std::min<size_t>(length, packet.size());
    // Four header bytes come before the ids. A length of 100 in a packet of 12 bytes gives end 12
    // and 2 ids; a length of 10 gives 1, and the odd bytes are ignored. The test for 4 keeps the
    // unsigned subtraction from wrapping round.
    const size_t count = end >= 4 ? (end - 4) / 4 : 0;
    for (size_t i = 0; i < count; ++i) {
        // No check of the reader is needed in the loop, because count covers only whole ids inside
        // the packet.
        const uint32_t id = r.U32();
        if (m_world->RemoveActor(id))
            SendMsg(MSG_REMOVE_ACTOR, AsMsgValue(id));
        else if (m_world->RemoveItem(id))
            ForgetPickupRequest(static_cast<int32_t>(id));
        else
            m_world->RemoveSkill(id);
    }
}

void MoveActorToCell(CGameMode& mode, uint32_t actorId, int32_t x, int32_t y, int32_t flag) {
    if (!mode.m_world) return;
    // The player comes from the world's own pointer, other actors from the lookup by id. If
    // neither is found, the move is dropped.
    CGameActor* actor = IsOwnAid(actorId) ? WorldPlayer(mode.m_world) : mode.m_world->GetGameActorByAID(actorId);
    if (actor) actor->SendMsg(nullptr, ACTOR_MSG_SLIDE_TO_CELL, x, y, flag);
}

void CGameMode::RecvActorPositionFix(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint32_t actorId = r.U32();
    const int32_t x = r.I16();
    const int32_t y = r.I16();
    if (r.Ok()) MoveActorToCell(*this, actorId, x, y, 0);
}

// Handles two layouts: 0x01D7 carries two 32-bit values, the other form a single byte. For the
// player's own id the stored look changes first, then the actor in the world, so the client data
// stays right even if the actor is missing.
void CGameMode::RecvLookChange(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    const uint16_t id = r.U16();
    const uint32_t actorId = r.U32();
    const uint8_t type = r.U8();
    const bool wide = id == 0x01D7;
    const int32_t value = wide ? r.I32() : r.U8();
    const int32_t value2 = wide ? r.I32() : 0;
    if (!r.Ok() || !m_world) return;
    // The wide form knows types up to 13, the narrow one up to 8. Larger types are dropped before
    // anything is stored.
    if ((wide && type > 13) || (!wide && type > 8)) return;
    CClientData* data = InstanceCClientData();
    const bool own = IsOwnAid(actorId);
    // Packs value into the low half and value2 into the high half. The unsigned casts stop sign
    // extension: value -1 with value2 0 gives 0x00000000FFFFFFFF, leaving the high half clear.
    const int64_t wideValue = static_cast<int64_t>(static_cast<uint32_t>(value)) |
                              static_cast<int64_t>(static_cast<uint32_t>(value2)) << 32;
    const bool paletteJob = value >= kPaletteJobFirst && value <= kPaletteJobLast;
    if (own && data) {
        switch (type) {
        case 0:
            if (wide) {
                // Only a stored palette below 2 follows the job: job 4005 with value2 0 makes it
                // 1, job 4008 makes it 0, while a palette of 5 stays.
                if (data->m_bodyPalette < 2) data->m_bodyPalette = paletteJob && value2 == 0 ? 1 : 0;
                if (wideValue != data->m_playerJob) data->SetPlayerJob(value);
            } else {
                if (data->m_bodyPalette < 2) data->m_bodyPalette = 0;
                data->SetPlayerJob(value);
            }
            break;
        case 1: data->m_hairStyle = value; break;
        case 2:
            if (wide) {
                data->m_appearance64 = wideValue;
                data->m_weapon = value;
                // The shield is replaced only if there is a weapon and value2 has no item view;
                // otherwise the stored shield stays.
                if (value != 0 && CClientData::GetItemViewId(value2) == -1) data->m_shield = value2;
            } else {
                data->m_weapon = value;
            }
            break;
        case 3: data->m_headBottom = value; break;
        case 4: data->m_headTop = value; break;
        case 5: data->m_headMid = value; break;
        case 6: data->m_hairPalette = value; break;
        case 7: data->m_bodyPalette = value; break;
        case 8:
            if (!wide) data->m_shield = value;
            break;
        case 11: data->m_headBottom = data->m_headTop = data->m_headMid = data->m_costume = 0; break;
        case 12: data->m_costume = value; break;
        case 13: data->m_bodyStyle = value; break;
        default: break;
        }
    }
    CGameActor* actor = own ? WorldPlayer(m_world) : m_world->GetGameActorByAID(actorId);
    if (!actor) {
        // The id may belong to a ground skill instead of an actor. Only a change of type 0 is
        // passed on to it.
        if (!own && type == 0)
            if (CSkill* skill = m_world->GetSkill(actorId)) skill->SendMsg(nullptr, kGroundSkillLookMessage, value, value2);
        return;
    }
    switch (type) {
    case 0:
        actor->SetJob(value);
        // Uses the palette stored by the first switch, so the client data must be updated before
        // this point.
        if (wide && own && paletteJob && data) actor->SetBodyPalette(data->m_bodyPalette);
        if (auto* pc = dynamic_cast<CPc*>(actor)) pc->UpdateImf();
        actor->UpdateHeadPalette();
        actor->UpdateBodyPalette();
        break;
    case 1:
        actor->SetHead(value);
        if (auto* pc = dynamic_cast<CPc*>(actor)) pc->UpdateImf();
        actor->UpdateHeadPalette();
        if (auto* pc = dynamic_cast<CPc*>(actor)) pc->RefreshMidHeadgear();
        break;
    case 2: {
        if (!wide) {
            actor->SetWeapon(value, 0);
            break;
        }
        // The weapon value's high half: the second weapon of dual wielders,
        // else the sign of the first; a second value without an item view
        // is the shield.
        bool dual = false;
        for (int32_t job : kDualWieldJobs) dual = dual || job == actor->GetDisplayJob();
        // Say value2 is 1202 and has an item view. Job 12 then gets 1202 as the high half; a job
        // outside the list gets 0, or -1 if value is negative.
        int32_t high = dual ? value2 : (value < 0 ? -1 : 0);
        // Overrides the choice above for any job: a value2 of 0 makes the high half 0 even if
        // value is negative.
        if (value2 == 0 || CClientData::GetItemViewId(value2) == -1) high = value2;
        actor->SetWeapon(value, high);
        break;
    }
    case 3: actor->SetAccessoryBottom(value); break;
    case 4: actor->SetAccessoryTop(value); break;
    case 5: actor->SetAccessoryMid(value); break;
    case 6: actor->SetHeadPalette(value); break;
    case 7: actor->SetBodyPalette(value); break;
    case 8:
        // SetWeapon takes both hands at once, so the current weapon is handed back with the new
        // shield. A weapon of -1 is passed as 0.
        if (!wide) actor->SetWeapon(actor->GetWeapon() == -1 ? 0 : static_cast<int32_t>(actor->GetWeapon()), value);
        break;
    case 9:
        if (wide) actor->m_extraLookValue = value;
        break;
    case 11:
        actor->SetAccessoryBottom(0);
        actor->SetAccessoryTop(0);
        actor->SetAccessoryMid(0);
        actor->SetRobe(0);
        break;
    case 12: actor->SetRobe(value); break;
    case 13: actor->SetBodyStyle(value, 1); break;
    default: break;
    }
}

void CGameMode::RecvTitleChangeResult(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint8_t result = r.U8();
    const uint32_t titleId = r.U32();
    // Any result other than 0 leaves the title, the card and the equipment window as they were.
    if (!r.Ok() || result != 0) return;
    m_playerTitleId = static_cast<int32_t>(titleId);
    CClientData* data = InstanceCClientData();
    if (data) m_nameCards->SetTitleName(static_cast<uint32_t>(data->m_accountId), data->GetTitleString(m_playerTitleId));
    UIWindowMgr* windows = RemovalWindows();
    // Told last, when the new title id and the card are already in place.
    if (UIWindow* equip = windows ? windows->GetWindow(kEquipWindow) : nullptr)
        equip->SendMsg(nullptr, kEquipWindowTitleChanged, 0, 0, 0, 0);
}

void CGameMode::RecvNameCard(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint32_t actorId = r.U32();
    const std::string name = NameCardText(r);
    const std::string party = NameCardText(r);
    const std::string guild = NameCardText(r);
    const std::string position = NameCardText(r);
    const int32_t titleId = r.I32();
    if (!r.Ok()) return;
    // Only the player's own card changes the title the player wears.
    if (IsOwnAid(actorId)) m_playerTitleId = titleId;
    CClientData* data = InstanceCClientData();
    // Without client data the card is still set, with an empty title.
    const std::string title = data ? data->GetTitleString(titleId) : std::string();
    m_nameCards->SetCard(actorId, name, party, guild, position, title, std::string(), 1);
}

void CGameMode::RecvPositionName(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint16_t length = r.U16();
    const uint32_t actorId = r.U32();
    // The text starts at offset 8, after header, length and id. The reader's check proves the
    // packet has these 8 bytes and the length test covers the claimed size, so end - 8 cannot go
    // below zero.
    if (!r.Ok() || length < 8) return;
    const size_t end = std::min<size_t>(length, packet.size());
    const std::string text(reinterpret_cast<const char*>(packet.data()) + 8, end - 8);
    // Cuts the text at its first zero byte; if there is none, find gives npos and the whole text
    // is kept.
    m_nameCards->SetGuildPositionName(actorId, text.substr(0, text.find('\0')));
}
