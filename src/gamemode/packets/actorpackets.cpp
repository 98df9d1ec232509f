// The actor packets the dispatcher handles in place: they move, turn, name,
// mark and change the actors in view (other players, monsters, NPCs, the
// player's own character, ground items and ground skill objects). A packet
// about an actor that is not in view does nothing; a packet shorter than the
// fields it carries is dropped. The shop title, chat room and progress bar
// bodies are also what a replay's start state hands over.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/actornamecard.h"
#include "actor/actorrecords.h"
#include "actor/gameactor.h"
#include "actor/hitrecord.h"
#include "actor/skill.h"
#include "base/bytereader.h"
#include "clientdata/clientdata.h"
#include "effect/effectmgr.h"
#include "gamemode/chatroominfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamepackets.h"
#include "gamemode/packetdecoders.h"
#include "gamemode/packets/chatpacketfields.h"
#include "resource/attr.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uipetinfownd.h"

namespace {

// Damage of an action packet that stands for no action at all.
constexpr int32_t kActorPktNoActionDamage = -30000;
// The motion times an action packet's record carries.
constexpr int32_t kActorPktActionAttackMotion = 432;
constexpr int32_t kActorPktActionAttackedMotion = 288;
// Shop signboard titles.
constexpr size_t kActorPktShopTitleSize = 80;
// The player's progress bar: the seconds field's end.
constexpr size_t kActorPktProgressBarSize = 10;
constexpr size_t kActorPktActorNameSize = 24;
// Actor messages these packets send that have no family name.
constexpr int64_t kActorPktActorMsgHeadDirection = 100;
constexpr int64_t kActorPktActorMsgHpGauge = 34;
constexpr int64_t kActorPktActorMsgAttackTarget = 60;
constexpr int64_t kActorPktActorMsgTrapModel = 119;
// The instant-value keys under which an actor keeps the two display values
// of packets 0x02DD and 0x02EF.
constexpr int32_t kActorPktWordValueKey = 0x02DD;
constexpr int32_t kActorPktSecondValueKey = 0x02EF;
// Windows these packets touch.
constexpr int32_t kActorPktEquipmentWindow = 10;
constexpr int32_t kActorPktCartWindow = 40;
constexpr int32_t kActorPktEquipmentRefreshMsg = 60;
// The cart's item limit among the cart values of the client data (count,
// limit, weight, weight limit).
constexpr size_t kActorPktCartItemLimitIndex = 1;
// The effect that marks a locked-on target.
constexpr int32_t kActorPktLockOnEffect = 1114;
// The state from which the end of a cast brings an actor back to state 0.
constexpr int32_t kActorPktStateCasting = 8;
// Display jobs of the trap objects that get their model with 0x01AC.
constexpr int32_t kActorPktFirstTrapJob = 139;
// Both ends belong to the range, so 139 and 153 count as traps.
constexpr int32_t kActorPktLastTrapJob = 153;

// Records and texts go to actors as integer message arguments. The handlers here pass addresses of
// locals, which are gone once the handler returns.
intptr_t ActorPktPtr(const void* p) { return reinterpret_cast<intptr_t>(p); }

CClientData* ActorPktData() { return InstanceCClientData(); }

// Without client data the answer is false, and the id is then treated like that of another actor.
bool ActorPktIsPlayerId(uint32_t id) {
    const CClientData* data = ActorPktData();
    return data && id == data->m_accountId;
}

// The player for the player's own id, else the world's actor of the id.
CGameActor* ActorPktActorOf(CGameMode& mode, uint32_t id) {
    // The result can be null in three ways: no world, no player object for the player's own id, or
    // no actor of that id in view. Callers have to test it.
    if (!mode.m_world) return nullptr;
    if (ActorPktIsPlayerId(id)) return mode.m_world->m_player;
    return mode.m_world->GetGameActorByAID(id);
}

CGameActor* ActorPktPlayerOf(CGameMode& mode) { return mode.m_world ? mode.m_world->m_player : nullptr; }

// A reader positioned after the id; false (the packet is dropped) when the
// packet holds fewer than `size` bytes.
bool ActorPktFits(std::span<const uint8_t> packet, size_t size) {
    // This is a minimum, so longer packets pass; handlers with trailing text rely on that.
    if (packet.size() >= size) return true;
    // The id is put together low byte first, so the bytes 86 00 are logged as 0x0086. A packet of
    // less than two bytes is logged with id 0.
    std::fprintf(stderr, "game packet 0x%04X too short (%zu bytes)\n",
                 packet.size() >= 2 ? static_cast<unsigned>(packet[0] | packet[1] << 8) : 0u, packet.size());
    return false;
}
bool ActorPktFits(const GamePacketArgs& a, size_t size) { return ActorPktFits(a.packet, size); }

// Offsets count from the start of the packet, id included. Each call makes a fresh reader, so the
// single-field reads below do not depend on their order. Nothing here reports a read past the end,
// which is why handlers call ActorPktFits first.
ByteReader ActorPktAt(const GamePacketArgs& a, size_t offset) {
    ByteReader r(a.packet);
    r.Seek(offset);
    return r;
}

uint32_t ActorPktU32At(const GamePacketArgs& a, size_t offset) { return ActorPktAt(a, offset).U32(); }
int16_t ActorPktI16At(const GamePacketArgs& a, size_t offset) { return ActorPktAt(a, offset).I16(); }

// Unpacks the start and target cells and the start's sub-cell position from the packed bytes. The
// callers pass offset 6 after checking for at least 12 bytes, and the tick becomes the start time
// of the walk.
WalkPathRecord ActorPktDecodeWalk(const uint8_t* packed, uint32_t tick) {
    WalkPathRecord record;
    record.startTime = tick;
    DecodeMoveData(packed, record.sourceX, record.sourceY, record.destX, record.destY, record.sourceSubX,
                   record.sourceSubY);
    return record;
}

void ActorPktAdjustTime(uint32_t tick) {
    if (CClientData* data = ActorPktData()) data->AdjustServerTime(tick);
}

// The actor id is at 2, the packed path at 6 and the tick at 12, which makes 16 bytes.
void RecvActorMove(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 16)) return;
    const uint32_t id = ActorPktU32At(a, 2);
    const uint32_t tick = ActorPktU32At(a, 12);
    WalkPathRecord record = ActorPktDecodeWalk(a.packet.data() + 6, tick);
    // Done before the actor is looked up, so the clock is adjusted even by a move of an actor that
    // is not in view.
    ActorPktAdjustTime(tick);
    // The player walks only by 0x0087.
    CGameActor* actor = mode.m_world ? mode.m_world->GetGameActorByAID(id) : nullptr;
    if (actor && actor != ActorPktPlayerOf(mode)) actor->SendMsg(nullptr, ACTOR_MSG_WALK_PATH, ActorPktPtr(&record));
}

// Here the tick comes first, at 2, and the path follows at 6. There is no actor id, so the walk
// goes straight to the player.
void RecvPlayerMove(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 12)) return;
    const uint32_t tick = ActorPktU32At(a, 2);
    WalkPathRecord record = ActorPktDecodeWalk(a.packet.data() + 6, tick);
    ActorPktAdjustTime(tick);
    if (CGameActor* player = ActorPktPlayerOf(mode)) player->SendMsg(nullptr, ACTOR_MSG_WALK_PATH, ActorPktPtr(&record));
}

void RecvActorDirection(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 9)) return;
    CGameActor* actor = ActorPktActorOf(mode, ActorPktU32At(a, 2));
    if (!actor) return;
    const int16_t head = ActorPktI16At(a, 6);
    // A body direction of 2 gives (2 + 4) * 45 = 270 degrees, and 7 gives 495.
    const uint8_t body = a.packet[8];
    // Not wrapped: direction 4 faces 360, as placement has it.
    actor->m_dirAngle = static_cast<float>((body + 4) * 45);
    actor->SendMsg(nullptr, kActorPktActorMsgHeadDirection, head);
}

void RecvActorPlaceOnCell(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 10)) return;
    CGameActor* actor = ActorPktActorOf(mode, ActorPktU32At(a, 2));
    if (!actor) return;
    float x = 0.0f, z = 0.0f;
    mode.CellToWorld(ActorPktI16At(a, 6), ActorPktI16At(a, 8), x, z);
    // Without a world or its ground data the actor is put at height 0.
    const float height = mode.m_world && mode.m_world->m_attr ? mode.m_world->m_attr->GetHeight(x, z) : 0.0f;
    // The destination too: a slide or knock-back under way would otherwise
    // carry the actor back to where it was headed before.
    actor->m_hitPointX = x;
    actor->m_hitPointZ = z;
    // The position is written directly, with no walk message, so the actor is on the new cell at
    // once.
    actor->m_pos = {x, height, z};
}

void RecvActorName(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 6 + kActorPktActorNameSize)) return;
    const uint32_t id = ActorPktU32At(a, 2);
    const std::string name = ActorPktAt(a, 6).FixedString(kActorPktActorNameSize);
    // The name is kept by id whether or not the actor is in view.
    mode.GetNameCards().SetName(id, name);
    CClientData* data = ActorPktData();
    // For ids other than the pet's the work ends here; a pet's name is also kept in the client
    // data and shown in its window.
    if (!data || !data->IsPetId(static_cast<int32_t>(id))) return;
    data->m_petName = name;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // When the pet window is not open the lookup gives null, the cast keeps it null, and just the
    // stored name changes.
    if (auto* pet = dynamic_cast<UIPetInfoWnd*>(windows ? windows->GetWindow(UIPetInfoWnd::kWindowId) : nullptr))
        pet->SetPetName(name);
}

void RecvCharName(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 6 + kActorPktActorNameSize)) return;
    mode.StoreCharName(ActorPktU32At(a, 2), ActorPktAt(a, 6).FixedString(kActorPktActorNameSize));
}

void RecvActorEmotion(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 7)) return;
    const uint32_t id = ActorPktU32At(a, 2);
    const CClientData* data = ActorPktData();
    // Checked before the actor is looked up, so an ignored account's emotion is not shown.
    if (data && data->IsIgnoredAid(static_cast<int32_t>(id))) return;
    if (CGameActor* actor = ActorPktActorOf(mode, id)) actor->SendMsg(nullptr, ACTOR_MSG_EMOTION, a.packet[6]);
}

// A chat room's board over its owner; a live room is the same body as a
// recorded one.
void RecvChatRoomBoard(CGameMode& mode, const GamePacketArgs& a) { mode.ApplyRecordedChatRoom(a.packet); }

// A live shop title is the same body as a recorded one.
void RecvShopSign(CGameMode& mode, const GamePacketArgs& a) { mode.ApplyRecordedShopSign(a.packet); }

void RecvShopSignGone(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 6)) return;
    if (CGameActor* actor = ActorPktActorOf(mode, ActorPktU32At(a, 2))) actor->SendMsg(nullptr, ACTOR_MSG_HIDE_SHOP_TITLE);
}

void RecvActorAction(CGameMode& mode, const GamePacketArgs& a) {
    // Packet id 2, three 32-bit fields 12, four 16-bit fields 8 and the kind 1 make 23 bytes.
    if (!ActorPktFits(a, 23)) return;
    ByteReader r = ActorPktAt(a, 2);
    const uint32_t source = r.U32();
    const uint32_t target = r.U32();
    const uint32_t tick = r.U32();
    // Both delays still have to be read, since the reader must move past them to reach the damage.
    r.I16();  // source delay: the record has no place for it
    r.I16();  // target delay
    const int16_t damage = r.I16();
    const int16_t hits = r.I16();
    const uint8_t kind = r.U8();
    // The marker value would otherwise reach the actor as a real attack with negative damage.
    if (damage == kActorPktNoActionDamage) return;
    CGameActor* actor = ActorPktActorOf(mode, source);
    if (!actor) return;
    ACTSTRUCT record;
    record.damage = damage;
    record.secondDamage = 0;
    record.attackType = kind;
    record.targetId = static_cast<int32_t>(target);
    record.startTime = tick;
    record.hitCount = hits;
    // Both times are fixed values and do not come from the packet.
    record.attackMotionTime = kActorPktActionAttackMotion;
    record.hitDelayValue = kActorPktActionAttackedMotion;
    actor->SendMsg(nullptr, ACTOR_MSG_ATTACK, ActorPktPtr(&record));
}

void RecvActorEffect68(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 6)) return;
    if (CGameActor* actor = ActorPktActorOf(mode, ActorPktU32At(a, 2))) actor->SendMsg(nullptr, ACTOR_MSG_LAUNCH_EFFECT_68);
}

// Shared by the two state packets. For the player's own id it first brings the client data and
// windows up to date, then the actor itself gets the words, as other actors do.
void ActorPktApplyActorState(CGameMode& mode, uint32_t id, int32_t body, int32_t health, int32_t option, uint8_t extra,
                     bool withEffects) {
    // Null is not tested until after the player's part, so the client data follows the packet even
    // while the player has no object.
    CGameActor* actor = ActorPktActorOf(mode, id);
    if (ActorPktIsPlayerId(id)) {
        // Runs while the client data still holds the previous words. Moving it below the stores
        // would change what it can see there.
        if (withEffects) mode.ApplyStateBitEffects(body, health);
        if (CClientData* data = ActorPktData()) {
            data->m_bodyState = static_cast<uint32_t>(body);
            data->m_healthState = static_cast<uint32_t>(health);
            data->m_effectState = static_cast<uint32_t>(option);
            UIWindowMgr* windows = InstanceUIWindowMgr();
            // The refresh comes after the new words are stored, so the window is redrawn with them
            // in place.
            if (UIWindow* equipment = windows ? windows->GetWindow(kActorPktEquipmentWindow) : nullptr)
                equipment->SendMsg(nullptr, kActorPktEquipmentRefreshMsg);
            // An item limit of 0 or less means there is no cart: its items are cleared even when
            // there is no window manager to close the window.
            if (data->m_cartWindowValues[kActorPktCartItemLimitIndex] <= 0) {
                data->ClearCartItems();
                if (windows) windows->DeleteWindow(kActorPktCartWindow);
            }
        }
    }
    if (!actor) return;
    StatusRecord record;
    record.bodyState = body;
    record.healthState = health;
    record.option = option;
    record.pickGroup = extra;
    actor->SendMsg(nullptr, ACTOR_MSG_SET_STATUS_WORDS, ActorPktPtr(&record));
}

void RecvActorState(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 13)) return;
    ByteReader r = ActorPktAt(a, 2);
    const uint32_t id = r.U32();
    const int16_t body = r.I16();
    const int16_t health = r.I16();
    // The option is 16 bits wide in this packet and 32 bits in 0x0229.
    const int16_t option = r.I16();
    // The other fields are read into locals first because the order in which call arguments are
    // evaluated is not fixed. With two reads in this call the fields could be swapped.
    ActorPktApplyActorState(mode, id, body, health, option, r.U8(), false);
}

void RecvActorState2(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 15)) return;
    ByteReader r = ActorPktAt(a, 2);
    const uint32_t id = r.U32();
    const int16_t body = r.I16();
    const int16_t health = r.I16();
    const uint32_t option = r.U32();
    // This packet passes true, so a change of the player's own state also runs the state bit
    // effects.
    ActorPktApplyActorState(mode, id, body, health, static_cast<int32_t>(option), r.U8(), true);
}

// Corrects the cells of the target and the player, stores the attack range, and then names the
// target to the player.
void RecvAttackRange(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 16)) return;
    ByteReader r = ActorPktAt(a, 2);
    const uint32_t target = r.U32();
    const int16_t targetX = r.I16(), targetY = r.I16();
    const int16_t playerX = r.I16(), playerY = r.I16();
    // Stored even when neither actor is found.
    mode.m_attackRange = r.I16();
    if (CGameActor* actor = ActorPktActorOf(mode, target)) actor->SendMsg(nullptr, ACTOR_MSG_SET_CELL, targetX, targetY);
    if (CGameActor* player = ActorPktPlayerOf(mode)) {
        player->SendMsg(nullptr, ACTOR_MSG_SET_CELL, playerX, playerY);
        // Sent last, so both cells are already corrected when the player is told whom to attack.
        player->SendMsg(nullptr, kActorPktActorMsgAttackTarget, target);
    }
}

void RecvAttackRangeOnly(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 4)) return;
    mode.m_attackRange = ActorPktI16At(a, 2);
}

void RecvActorStandUp(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 6)) return;
    const uint32_t id = ActorPktU32At(a, 2);
    if (CGameActor* actor = mode.m_world ? mode.m_world->GetGameActorByAID(id) : nullptr)
        actor->SendMsg(nullptr, ACTOR_MSG_STAND_UP);
    // The remaining steps reset the player's own state; other actors just get the message.
    if (!ActorPktIsPlayerId(id)) return;
    if (CGameActor* player = ActorPktPlayerOf(mode)) player->SendMsg(nullptr, ACTOR_MSG_STAND_UP);
    mode.m_npcDialogFlags[0] = mode.m_npcDialogFlags[1] = 0;
    // Standing again, the player may deal and the menus leave their death forms.
    mode.m_inputLocked = mode.m_interactionBlock = 0;
    // The party list shows the player alive again.
    CClientData* data = ActorPktData();
    if (!data) return;
    // Stops at the first member with this id, and the party displays are refreshed when one is
    // found.
    for (CPartyMemberInfo& member : data->m_partyMembers) {
        if (member.accountId != static_cast<int32_t>(id)) continue;
        member.dead = 0;
        data->RefreshPartyDisplays();
        return;
    }
}

void RecvActorBodyState(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 12)) return;
    CGameActor* actor = ActorPktActorOf(mode, ActorPktU32At(a, 2));
    // The packet takes effect just when its 16-bit field at 6 holds 4; the new body state is the
    // 32-bit value at 8.
    if (actor && ActorPktI16At(a, 6) == 4) actor->SetBodyState(static_cast<int32_t>(ActorPktU32At(a, 8)));
}

void RecvActorModel(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 11)) return;
    // The model number starts at 7; the byte at 6 is not used.
    if (CGameActor* actor = ActorPktActorOf(mode, ActorPktU32At(a, 2)))
        actor->InstantiateModel(static_cast<int32_t>(ActorPktU32At(a, 7)), 0, 0);
}

void RecvActorGuild(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 12)) return;
    if (CGameActor* actor = ActorPktActorOf(mode, ActorPktU32At(a, 2)))
        actor->SetGuildInfo(static_cast<int32_t>(ActorPktU32At(a, 6)), ActorPktI16At(a, 10));
}

// The player's own value is the one others are compared with. An actor with a different value gets
// a display window, and an actor with the same value loses the one it has.
void RecvWordDisplay(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 31)) return;
    const uint32_t id = ActorPktU32At(a, 2);
    // The last of the 31 bytes; those between the id and this one are not used.
    const uint8_t value = a.packet[30];
    if (ActorPktIsPlayerId(id)) {
        mode.m_playerWordValue = value;
        return;
    }
    CGameActor* actor = ActorPktActorOf(mode, id);
    if (!actor) return;
    actor->m_instantVar.SetValue(kActorPktWordValueKey, value);
    // With the player at 1, an actor sent with 2 gets a window; if it is later sent with 1, the
    // window is removed.
    if (value != mode.m_playerWordValue) {
        mode.MakeWordDisplayWnd(actor);
    } else if (actor->m_wordDisplayWnd) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(actor->m_wordDisplayWnd);
        // Cleared together with the delete request, so the actor does not keep a pointer to a
        // window that is going away.
        actor->m_wordDisplayWnd = nullptr;
    }
}

void RecvActorValue2(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 8)) return;
    const uint32_t id = ActorPktU32At(a, 2);
    const uint16_t value = ActorPktAt(a, 6).U16();
    if (ActorPktIsPlayerId(id)) {
        // The player's value is kept in the mode, while other actors keep theirs under an
        // instant-value key.
        mode.m_playerValue2 = value;
        return;
    }
    if (CGameActor* actor = ActorPktActorOf(mode, id)) actor->m_instantVar.SetValue(kActorPktSecondValueKey, value);
}

// A live progress bar is the same body as a recorded one.
void RecvPlayerCastTimer(CGameMode& mode, const GamePacketArgs& a) { mode.ApplyRecordedProgressBar(a.packet); }

void RecvActorCastTimer(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 14)) return;
    // Seconds become milliseconds in 64 bits: 5,000,000 seconds make 5,000,000,000, which would
    // not fit in 32.
    const int64_t ms = static_cast<int64_t>(ActorPktU32At(a, 10)) * 1000;
    if (CGameActor* actor = ActorPktActorOf(mode, ActorPktU32At(a, 2))) actor->SendMsg(nullptr, ACTOR_MSG_SHOW_CAST_GAUGE, ms);
}

void ActorPktStandUpFromCasting(CGameActor& actor) {
    // An actor that has already gone on to another state is left in it.
    if (actor.m_state == kActorPktStateCasting) actor.SetState(0, 1);
}

// No field is read, so the packet needs no size check; it concerns the player alone.
void RecvPlayerCastEnd(CGameMode& mode, const GamePacketArgs&) {
    CGameActor* player = ActorPktPlayerOf(mode);
    if (!player) return;
    player->SendMsg(nullptr, ACTOR_MSG_HIDE_CAST_GAUGE);
    ActorPktStandUpFromCasting(*player);
}

void RecvActorCastCancel(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 6)) return;
    const uint32_t id = ActorPktU32At(a, 2);
    CGameActor* actor = ActorPktActorOf(mode, id);
    if (!actor) return;
    // Both effect slots are released and the gauge is hidden for the player and others alike,
    // before the two cases part.
    actor->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_RELEASE_PRIMARY);
    actor->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_RELEASE_SECONDARY);
    actor->SendMsg(nullptr, ACTOR_MSG_HIDE_CAST_GAUGE);
    // The player's casting state is left alone here; RecvPlayerCastEnd is the handler that ends
    // it.
    if (ActorPktIsPlayerId(id)) return;
    if (CEffectMgr* manager = InstanceCEffectMgr()) manager->DeleteEffectById(static_cast<int32_t>(id), kActorPktLockOnEffect);
    ActorPktStandUpFromCasting(*actor);
}

void ActorPktSendHpGauge(CGameMode& mode, uint32_t id, int32_t value, int32_t maximum) {
    const CClientData* data = ActorPktData();
    // The player's own companions are left out, so these packets do not touch their gauges.
    if (data && data->IsOwnCompanionId(static_cast<int32_t>(id))) return;
    if (CGameActor* actor = ActorPktActorOf(mode, id)) actor->SendMsg(nullptr, kActorPktActorMsgHpGauge, value, maximum);
}

void RecvActorHp(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 34)) return;
    // Value and maximum are 16-bit fields at 30 and 32; the bytes between the id and them are not
    // used.
    ActorPktSendHpGauge(mode, ActorPktU32At(a, 2), ActorPktI16At(a, 30), ActorPktI16At(a, 32));
}

void RecvActorHp2(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 14)) return;
    // The same gauge with 32-bit values, placed directly after the id.
    ActorPktSendHpGauge(mode, ActorPktU32At(a, 2), ActorPktAt(a, 6).I32(), ActorPktAt(a, 10).I32());
}

void RecvGroundItemGone(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 6)) return;
    const uint32_t id = ActorPktU32At(a, 2);
    if (mode.m_world) mode.m_world->RemoveItem(id);
    // Done even without a world, so a pending pickup does not go on waiting for an item that is
    // gone.
    mode.ForgetPickupRequest(static_cast<int32_t>(id));
}

void RecvGroundSkillGone(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 6)) return;
    if (mode.m_world) mode.m_world->RemoveSkill(ActorPktU32At(a, 2));
}

void RecvGroundSkillText(CGameMode& mode, const GamePacketArgs& a) {
    // Just the id is required, so the text may be empty.
    if (!ActorPktFits(a, 6)) return;
    CSkill* skill = mode.m_world ? mode.m_world->GetSkill(ActorPktU32At(a, 2)) : nullptr;
    if (!skill) return;
    // The text ends at the packet's end when it carries no terminator.
    const std::string text(reinterpret_cast<const char*>(a.packet.data() + 6),
                           strnlen(reinterpret_cast<const char*>(a.packet.data() + 6), a.packet.size() - 6));
    skill->SendMsg(nullptr, ACTOR_MSG_CHAT_BALLOON, ActorPktPtr(text.c_str()));
}

void RecvTrapModel(CGameMode& mode, const GamePacketArgs& a) {
    if (!ActorPktFits(a, 6)) return;
    CSkill* skill = mode.m_world ? mode.m_world->GetSkill(ActorPktU32At(a, 2)) : nullptr;
    if (!skill) return;
    const int32_t job = skill->GetDisplayJob();
    // Other ground skills ignore the packet.
    if (job >= kActorPktFirstTrapJob && job <= kActorPktLastTrapJob) skill->SendMsg(nullptr, kActorPktActorMsgTrapModel);
}

// Ties each packet id to its handler. The handlers check the packet size themselves, directly or
// through the shared bodies further down.
constexpr GameInlineRow kActorInlineRows[] = {
    {0x0086, RecvActorMove},      {0x0087, RecvPlayerMove},      {0x009C, RecvActorDirection},
    {0x01FF, RecvActorPlaceOnCell}, {0x0095, RecvActorName},      {0x0194, RecvCharName},
    {0x00C0, RecvActorEmotion},   {0x0131, RecvShopSign},        {0x0132, RecvShopSignGone},
    {0x008B, RecvActorAction},    {0x010C, RecvActorEffect68},   {0x0119, RecvActorState},
    {0x0229, RecvActorState2},    {0x0139, RecvAttackRange},     {0x013A, RecvAttackRangeOnly},
    {0x0148, RecvActorStandUp},   {0x01AB, RecvActorBodyState},  {0x01B0, RecvActorModel},
    {0x01B4, RecvActorGuild},     {0x02DD, RecvWordDisplay},     {0x02EF, RecvActorValue2},
    {0x02F0, RecvPlayerCastTimer}, {0x09D1, RecvActorCastTimer}, {0x02F2, RecvPlayerCastEnd},
    {0x01B9, RecvActorCastCancel}, {0x02E0, RecvActorHp},        {0x0A0E, RecvActorHp2},
    {0x00A1, RecvGroundItemGone}, {0x0120, RecvGroundSkillGone}, {0x0191, RecvGroundSkillText},
    {0x01AC, RecvTrapModel},      {0x00D7, RecvChatRoomBoard},
};
// A row added or removed without changing this count stops the build.
static_assert(std::size(kActorInlineRows) == 32);

}  // namespace

// The table has static storage, so the span stays valid for as long as the program runs.
std::span<const GameInlineRow> ActorInlineRows() { return kActorInlineRows; }

// The bodies of 0x00D7, 0x0131 and 0x02F0: a replay's start state hands them
// over as recorded, the dispatcher the live packets. A body shorter
// than its fixed fields is dropped.
void CGameMode::ApplyRecordedChatRoom(std::span<const uint8_t> body) {
    uint32_t owner = 0;
    ChatRoomInfo room;
    if (!ReadChatRoomPacket(body, owner, room)) return;
    // Noted before the owner is looked up, so a room is remembered even when its owner is not in
    // view.
    NoteChatRoomOwner(static_cast<uint32_t>(room.roomId), owner);
    if (CGameActor* actor = ActorPktActorOf(*this, owner))
        actor->SendMsg(nullptr, ACTOR_MSG_SHOW_CHAT_ROOM_TITLE, ActorPktPtr(&room));
}

// Keeps the map of room owners within its limit. A room that is already listed skips the clearing,
// since giving it a new owner does not make the map larger.
void CGameMode::NoteChatRoomOwner(uint32_t roomId, uint32_t owner) {
    if (!m_chatRoomOwners.contains(roomId) && m_chatRoomOwners.size() >= kMaxChatRoomOwners) {
        // Rooms whose owner cannot be found go first, as their boards have no actor to stand over.
        std::erase_if(m_chatRoomOwners, [this](const auto& entry) { return ActorPktActorOf(*this, entry.second) == nullptr; });
        // If that freed nothing, the container's first entry makes way, so the insert below cannot
        // pass the limit.
        if (m_chatRoomOwners.size() >= kMaxChatRoomOwners) m_chatRoomOwners.erase(m_chatRoomOwners.begin());
    }
    m_chatRoomOwners[roomId] = owner;
}

void CGameMode::ApplyRecordedShopSign(std::span<const uint8_t> body) {
    // The id and owner take 6 bytes and the title field 80, so at least 86 are needed.
    if (!ActorPktFits(body, 6 + kActorPktShopTitleSize)) return;
    ByteReader r(body);
    r.Seek(2);
    // Reading the owner also moves the reader to offset 6, where the title begins.
    CGameActor* actor = ActorPktActorOf(*this, r.U32());
    if (!actor) return;
    const std::string title = r.FixedString(kActorPktShopTitleSize);
    actor->SendMsg(nullptr, ACTOR_MSG_SHOW_SHOP_TITLE, ActorPktPtr(title.c_str()));
}

void CGameMode::ApplyRecordedProgressBar(std::span<const uint8_t> body) {
    if (!ActorPktFits(body, kActorPktProgressBarSize)) return;
    ByteReader r(body);
    // The seconds are at 6 to 9; the four bytes after the packet id are skipped.
    r.Seek(6);
    const int64_t ms = static_cast<int64_t>(r.U32()) * 1000;
    if (CGameActor* player = ActorPktPlayerOf(*this)) player->SendMsg(nullptr, ACTOR_MSG_SHOW_CAST_GAUGE, ms);
    // Set even when there is no player object to show the gauge.
    if (CClientData* data = ActorPktData()) data->m_progressBarRunning = 1;
}
