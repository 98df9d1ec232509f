// The player's pet, homunculus and mercenary as the server reports them:
// the pet's state and its talk, feeding results, the homunculus's state,
// values and single parameters, and the mercenary's values and parameters.
#include <string>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "gamemode/chatoutput.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packets/chatpacketfields.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uipetinfownd.h"
#include "ui/windows/uiselectlistwnd.h"

namespace {

// Turns companion packets into changes of the client data, then refreshes the actor and the
// windows that show them. Each handler reads fields at fixed byte offsets, and does nothing when
// there is no client data. The actor may be missing while its packets arrive, so stored values and
// changes to the figure are handled separately. Handlers also depend on each other through the
// client data: a pet state packet saves the fullness that the feeding result uses for the pet's
// talk, and mercenary parameters count only after the hiring packet has set its flag.
constexpr size_t kCompanionName = 24;
constexpr int32_t kPetInfoWnd = 88, kPetEggListWnd = 90, kItemWnd = 8, kHomunInfoWnd = 113, kHomunSkillWnd = 114;
constexpr int32_t kHomunSkillReloadMsg = 23;
// The actor's message that refreshes its figure, and the pet's class byte.
constexpr int32_t kActorRefreshMsg = 34, kActorEmotionMsg = 21;
constexpr uint8_t kPetClassByte = 7;
// The inventory record's damaged byte marks the egg whose pet is out.
constexpr uint8_t kActiveEggMark = 1;
constexpr uint32_t kFeedColour = 0xFFFF64, kFeedFailedColour = 0x1E1EF5, kPetHungryColour = 0x3232FF;
// The chat line and the notice line of the window manager.
constexpr int32_t kChatLineMsg = 1, kNoticeLineMsg = 19;
constexpr int32_t kPetFedSituation = 0;

// Null means that there is no world or that the id has no actor in it, so callers must test the
// result before touching the figure.
CGameActor* CompanionActor(CGameMode& mode, int32_t id) {
    return mode.m_world ? mode.m_world->GetGameActorByAID(static_cast<uint32_t>(id)) : nullptr;
}

// Looks the window up without making it, so a packet refreshes an open window but does not open a
// closed one.
void InvalidateCompanionWnd(int32_t id) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* window = windows ? windows->GetWindow(id) : nullptr) window->Invalidate();
}

// Builds a temporary record just to get the name, so it works even when the last piece of the item
// has left the inventory.
std::string FeedItemName(int32_t itemId) {
    ITEM_RECORD item;
    item.SetItemId(itemId);
    return item.GetItemName();
}

// 0x01A4: the pet's state, by kind.
void RecvPetState(CGameMode& mode, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    // Bytes 0 and 1 hold the packet id, so the kind is at 2, the actor at 3 and the value at 7.
    // What the value means depends on the kind.
    const uint8_t kind = ChatPacketU8(args.packet, 2);
    const auto actorId = static_cast<int32_t>(ChatPacketU32(args.packet, 3));
    const auto value = static_cast<int32_t>(ChatPacketU32(args.packet, 7));
    CGameActor* actor = CompanionActor(mode, actorId);
    switch (kind) {
        case 0:
            // The id is kept even if the actor has not appeared yet; the job is then filled in by
            // a later kind 1 or 2 that finds the actor.
            data->m_petActorId = actorId;
            if (actor) {
                data->m_petJob = actor->GetDisplayJob();
                actor->SendMsg(nullptr, kActorRefreshMsg);
                actor->m_objectType = kPetClassByte;
            }
            return;
        case 1: {
            // Stored before the window is told, because UpdateIntimacy is given no value of its
            // own.
            data->m_petIntimacy = value;
            if (actor) data->m_petJob = actor->GetDisplayJob();
            InvalidateCompanionWnd(kPetInfoWnd);
            // An open pet window shows the new intimacy's word and bar.
            UIWindowMgr* windows = InstanceUIWindowMgr();
            if (auto* pet = dynamic_cast<UIPetInfoWnd*>(windows ? windows->GetWindow(kPetInfoWnd) : nullptr))
                pet->UpdateIntimacy();
            // Uses the fullness left by the last kind 2 packet, and is checked only when an
            // intimacy value arrives. With job 4051, intimacy 99 and fullness 29 the line is
            // printed; with fullness 30 it is not.
            if (const int32_t job = data->GetPlayerJobWithMount();
                job >= 4050 && job <= 4052 && data->m_petIntimacy < 100 && data->m_petFullness < 30)
                PrintChatLine(MsgStr(1188), kPetHungryColour);
            return;
        }
        case 2:
            // The old value must be saved before it is overwritten, since RecvFeedResult needs it.
            // Going from 40 to 60 leaves 40 as the previous fullness and 60 as the current one.
            data->m_petPrevFullness = data->m_petFullness;
            data->m_petFullness = value;
            if (actor) {
                data->m_petJob = actor->GetDisplayJob();
                actor->SendMsg(nullptr, kActorRefreshMsg);
            }
            InvalidateCompanionWnd(kPetInfoWnd);
            return;
        case 3:
            // Both branches change the actor's figure, so without an actor nothing is recorded
            // either.
            if (!actor) return;
            if (value != 0) {
                actor->SetActName(data->GetPetAccActName(value));
                data->m_petAccessory = value;
            } else {
                data->m_petAccessory = 0;
                // Taking the accessory off draws the figure from the actor's own display job
                // again.
                actor->SetRenderJob(actor->GetDisplayJob());
            }
            if (data->IsPetId(actorId)) InvalidateCompanionWnd(kPetInfoWnd);
            return;
        case 4:
            if (actor) {
                actor->SetPetPerformance(value);
                actor->SetState(0, 1);
            }
            return;
        case 6: {
            UIWindowMgr* windows = InstanceUIWindowMgr();
            // Value 1 means that the chosen egg has hatched and 0 that the pet has gone back;
            // other values change nothing.
            if (value == 1) {
                // The egg list stays open after OK until the server hatches
                // the egg it chose; the egg's mark is what the inventory and
                // the pet window know the active pet's egg by.
                UIWindow* list = windows ? windows->GetWindow(kPetEggListWnd) : nullptr;
                if (!list) return;
                ITEM_RECORD egg;
                // An egg no longer carried is not put back: that would add a
                // record the server does not hold.
                if (auto* eggs = dynamic_cast<UIItemIdentifyWnd*>(list);
                    eggs && eggs->GetSelectedItem(egg) && data->HasInventoryIndex(egg.index)) {
                    // The egg is a local copy, so the mark takes effect only through
                    // SetInventoryItem. Its index is remembered so that the value 0 branch can
                    // find the same record and clear the mark.
                    egg.isDamaged = kActiveEggMark;
                    data->SetInventoryItem(egg, false);
                    data->m_petEggIndex = egg.index;
                    InvalidateCompanionWnd(kItemWnd);
                }
                // The list closes even if no carried egg was selected. The manager cannot be null
                // here, because the list was obtained from it.
                windows->DeleteWindow(kPetEggListWnd);
            } else if (value == 0) {
                // Without the egg in the inventory (none remembered, or gone)
                // there is no mark to clear and no record to put back.
                if (data->HasInventoryIndex(data->m_petEggIndex)) {
                    ITEM_RECORD egg = data->GetInventoryItemByIndex(data->m_petEggIndex);
                    egg.isDamaged = 0;
                    data->SetInventoryItem(egg, false);
                }
                // The pet is gone: its job and its egg are forgotten.
                data->ClearPetInfo();
                InvalidateCompanionWnd(kItemWnd);
                if (windows) windows->DeleteWindow(kPetInfoWnd);
            }
            return;
        }
        default: return;
    }
}

// 0x01A3 (the pet) and 0x022F (the homunculus): a feeding's result.
void RecvFeedResult(CGameMode& mode, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    // Both packets have the same layout, so the id in the first two bytes is what tells a pet's
    // meal from a homunculus's.
    const bool pet = ChatPacketU16(args.packet, 0) == 0x01A3;
    const uint8_t result = ChatPacketU8(args.packet, 2);
    const auto itemId = static_cast<int32_t>(ChatPacketU32(args.packet, 3));
    const std::string name = FeedItemName(itemId);
    if (result == 0) {
        // The windows receive a raw pointer to this text, so the string must live until both
        // SendMsg calls have returned.
        const std::string line = FormatMsg(MsgStr(591), name);
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            for (int32_t message : {kChatLineMsg, kNoticeLineMsg})
                windows->SendMsg(message, reinterpret_cast<intptr_t>(line.c_str()), kFeedFailedColour, 0);
        if (!pet)
            if (CGameActor* homun = CompanionActor(mode, data->m_homun.actorId)) homun->SendMsg(nullptr, kActorEmotionMsg, 4);
        return;
    }
    // This is the count the inventory holds when the packet arrives; the handler itself takes no
    // food out.
    const int32_t left = data->FindInventoryItemByItemId(itemId, false).count;
    if (pet) {
        // The talk of a fed pet goes by the fullness before the meal.
        const int32_t now = data->m_petFullness;
        // PetTalk is not told the fullness, so the old value is swapped in around the call. If the
        // last kind 2 packet raised it from 20 to 35, the talk sees 20 and 35 is put back
        // afterwards. Leaving out the second assignment would lose the meal's effect on the stored
        // value.
        data->m_petFullness = data->m_petPrevFullness;
        mode.PetTalk(kPetFedSituation);
        data->m_petFullness = now;
        PrintChatLine(FormatMsg(MsgStr(2578), name, left), kFeedColour);
    } else {
        data->m_homunValues.feedingMark = 29;
        PrintChatLine(FormatMsg(MsgStr(3281), name, left), kFeedColour);
    }
}

// 0x0230: the homunculus's state, by kind (a signed byte).
void RecvHomunState(CGameMode& mode, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    // The fields start one byte later than in the pet's packet: kind at 3, actor at 4, value at 8.
    // The sign matters only for kinds above 127: 0xFF becomes -1 and falls to the default case.
    const auto kind = static_cast<int8_t>(ChatPacketU8(args.packet, 3));
    const auto actorId = static_cast<int32_t>(ChatPacketU32(args.packet, 4));
    const auto value = static_cast<int32_t>(ChatPacketU32(args.packet, 8));
    CGameActor* actor = CompanionActor(mode, actorId);
    HOMUN_VALUES& homun = data->m_homunValues;
    switch (kind) {
        case 0:
            // RecvFeedResult finds the homunculus's actor by this id, so it is stored whether or
            // not the actor exists yet. The presence flag and the job wait for the actor.
            data->m_homun.actorId = actorId;
            if (actor) {
                homun.present = 1;
                homun.job = actor->GetDisplayJob();
            }
            return;
        case 1:
        case 2:
            // Both kinds share the job update and the window refresh below; only a fullness change
            // also calls RedrawHomunInfoWnd.
            if (kind == 1) {
                homun.intimacy = value;
            } else {
                homun.fullness = value;
                data->RedrawHomunInfoWnd();
            }
            if (actor) homun.job = actor->GetDisplayJob();
            InvalidateCompanionWnd(kHomunInfoWnd);
            return;
        case 3:
            if (!actor) return;
            if (value != 0) {
                homun.appearance = value;
            } else {
                // Zero also returns the figure to the actor's display job, while a nonzero
                // appearance is only recorded here.
                homun.appearance = 0;
                actor->SetRenderJob(actor->GetDisplayJob());
            }
            if (data->IsHomunId(actorId)) InvalidateCompanionWnd(kHomunInfoWnd);
            return;
        default: return;
    }
}

// 0x022E (16-bit hit points, with the appearance) and 0x0B2F (32-bit).
void ApplyHomunInfo(std::span<const uint8_t> packet, bool wide) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    HOMUN_VALUES& homun = data->m_homunValues;
    COMPANION_STATE& state = data->m_homun;
    // The name fills 24 bytes from offset 2, which puts the flag at 26.
    state.name = ChatPacketField(packet, 2, kCompanionName);
    homun.flag = ChatPacketU8(packet, 26);
    homun.level = static_cast<int16_t>(ChatPacketU16(packet, 27));
    homun.fullness = static_cast<int16_t>(ChatPacketU16(packet, 29));
    homun.intimacy = static_cast<int16_t>(ChatPacketU16(packet, 31));
    // The narrow layout has a 4-byte appearance at 33, which moves its values to 37. Eight 16-bit
    // values then end at 53 (37 + 16) in the narrow form and at 49 (33 + 16) in the wide one. Two
    // hit point fields of 2 or 4 bytes follow, so both forms meet again at 57 and share the
    // offsets from there on.
    const size_t valuesAt = wide ? 33 : 37;
    if (!wide) homun.appearance = static_cast<int32_t>(ChatPacketU32(packet, 33));
    for (size_t i = 0; i < homun.values.size(); ++i)
        homun.values[i] = static_cast<int16_t>(ChatPacketU16(packet, valuesAt + 2 * i));
    if (wide) {
        state.hp = static_cast<int32_t>(ChatPacketU32(packet, 49));
        state.maxHp = static_cast<int32_t>(ChatPacketU32(packet, 53));
    } else {
        state.hp = static_cast<int16_t>(ChatPacketU16(packet, 53));
        state.maxHp = static_cast<int16_t>(ChatPacketU16(packet, 55));
    }
    state.sp = static_cast<int16_t>(ChatPacketU16(packet, 57));
    state.maxSp = static_cast<int16_t>(ChatPacketU16(packet, 59));
    state.value1 = static_cast<int32_t>(ChatPacketU32(packet, 61));  // experience
    state.value2 = static_cast<int32_t>(ChatPacketU32(packet, 65));  // and its maximum
    data->RedrawHomunInfoWnd();
    homun.skillPoints = static_cast<int16_t>(ChatPacketU16(packet, 69));
    data->UpdateAllWindows();
    homun.h1 = static_cast<int16_t>(ChatPacketU16(packet, 71));
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // The skill window is told to reload only if it is open, after the new skill points have been
    // stored.
    if (UIWindow* skills = windows ? windows->GetWindow(kHomunSkillWnd) : nullptr)
        skills->SendMsg(nullptr, kHomunSkillReloadMsg);
    // A hungry homunculus is warned about once per fullness step.
    const int32_t fullness = homun.fullness;
    // Only the exact values 1, 5 and 10 warn. Packets with fullness 10, 10, 9 and 5 print at the
    // first 10 and at the 5: the second 10 equals the remembered step, and 9 is not a step.
    if ((fullness == 1 || fullness == 5 || fullness == 10) && fullness != homun.warnedFullness) {
        PrintChatLine(MsgStr(1018), kChatRed);
        homun.warnedFullness = fullness;
    }
}

void RecvHomunInfo(CGameMode&, const GamePacketArgs& args) { ApplyHomunInfo(args.packet, false); }
void RecvHomunInfo32(CGameMode&, const GamePacketArgs& args) { ApplyHomunInfo(args.packet, true); }

// 0x07DB: one of the homunculus's values.
void RecvHomunParam(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const uint16_t param = ChatPacketU16(args.packet, 2);
    const auto value = static_cast<int32_t>(ChatPacketU32(args.packet, 4));
    // Only current hit points, spell points and experience are taken here. Other numbers store
    // nothing, though the window is still redrawn.
    switch (param) {
        case 5: data->m_homun.hp = value; break;
        case 7: data->m_homun.sp = value; break;
        case 1: data->m_homun.value1 = value; break;
        default: break;
    }
    data->RedrawHomunInfoWnd();
}

// 0x029B: the mercenary hired.
void RecvMercInfo(CGameMode& mode, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const std::span<const uint8_t> packet = args.packet;
    MERC_VALUES& merc = data->m_mercValues;
    COMPANION_STATE& state = data->m_merc;
    // Skills of an earlier mercenary must not stay listed under the new one.
    data->m_mercSkills.clear();
    state.actorId = static_cast<int32_t>(ChatPacketU32(packet, 2));
    merc.exists = 1;
    // The id is stored just above because the lookup uses it. Without an actor the job keeps its
    // earlier value.
    if (CGameActor* actor = CompanionActor(mode, state.actorId)) merc.job = actor->GetDisplayJob();
    state.name = ChatPacketField(packet, 22, kCompanionName);
    // Eight 16-bit values fit between offset 6 and the name at 22 (6 + 16 = 22); the name's 24
    // bytes then lead to the level at 46.
    for (size_t i = 0; i < merc.values.size(); ++i) merc.values[i] = static_cast<int16_t>(ChatPacketU16(packet, 6 + 2 * i));
    merc.level = static_cast<int16_t>(ChatPacketU16(packet, 46));
    state.hp = static_cast<int32_t>(ChatPacketU32(packet, 48));
    state.maxHp = static_cast<int32_t>(ChatPacketU32(packet, 52));
    state.sp = static_cast<int32_t>(ChatPacketU32(packet, 56));
    state.maxSp = static_cast<int32_t>(ChatPacketU32(packet, 60));
    data->RedrawMerInfoWnd();
    merc.r1 = static_cast<int16_t>(ChatPacketU16(packet, 68));
    merc.r2 = ChatPacketU32(packet, 70);
    merc.r3 = ChatPacketU32(packet, 74);
    merc.r4 = static_cast<int16_t>(ChatPacketU16(packet, 78));
    merc.expiry = ChatPacketU32(packet, 64);
}

// 0x02A2: one of the mercenary's values (only once it was hired).
void RecvMercParam(CGameMode&, const GamePacketArgs& args) {
    CClientData* data = InstanceCClientData();
    // The flag is set by RecvMercInfo, so a parameter arriving before any hiring is dropped
    // without a redraw.
    if (!data || !data->m_mercValues.exists) return;
    const uint16_t param = ChatPacketU16(args.packet, 2);
    const uint32_t value = ChatPacketU32(args.packet, 4);
    MERC_VALUES& merc = data->m_mercValues;
    COMPANION_STATE& state = data->m_merc;
    // The value is kept in both forms: points use the signed one, and the 16-bit fields take the
    // low half of the unsigned one, so 0x00010005 is stored there as 5.
    const auto signedValue = static_cast<int32_t>(value);
    switch (param) {
        case 5: state.hp = signedValue; break;
        case 6: state.maxHp = signedValue; break;
        case 7: state.sp = signedValue; break;
        case 8: state.maxSp = signedValue; break;
        // The parameter numbers do not follow the order of the array. Each slot must match the one
        // RecvMercInfo fills: parameter 53 goes to values[7], which that packet carries at offset
        // 20 (6 + 2 * 7).
        case 41: merc.values[0] = static_cast<int16_t>(value); break;
        case 49: merc.values[2] = static_cast<int16_t>(value); break;
        case 53: merc.values[7] = static_cast<int16_t>(value); break;
        case 165: merc.values[6] = static_cast<int16_t>(value); break;
        case 189: merc.r3 = value; break;
        case 190: merc.r1 = static_cast<int16_t>(value); break;
        default: break;
    }
    data->RedrawMerInfoWnd();
}

// These functions already have the dispatcher's signature, so they need no adapters. The names
// must equal those in the packet rows.
constexpr GameHandlerRoutine kCompanionHandlers[] = {
    {"RecvPetState", RecvPetState},     {"RecvFeedResult", RecvFeedResult}, {"RecvHomunState", RecvHomunState},
    {"RecvHomunInfo", RecvHomunInfo},   {"RecvHomunInfo32", RecvHomunInfo32}, {"RecvHomunParam", RecvHomunParam},
    {"RecvMercInfo", RecvMercInfo},     {"RecvMercParam", RecvMercParam},
};

}  // namespace

// The returned view refers to a static constant array, so callers may keep it.
std::span<const GameHandlerRoutine> CompanionHandlerRoutines() { return kCompanionHandlers; }
