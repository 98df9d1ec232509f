// Small packets that change how one actor is shown: its HP gauge, the HP and
// SP of the tracked actor, two actors locked together, a motion hold, the
// shop title closed and a speech balloon.
#include <algorithm>
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "gamemode/trackedactor.h"

// RecvTrackedActorStats replaces this record as a whole and RecvTrackedActorStat changes one value
// of it. An actorId of -1 means that no actor is tracked.
TrackedActorRecord g_trackedActor;

namespace {

constexpr int64_t kTrackedStatsMessage = 34;
constexpr int32_t kLockInstantKey = 3;
// About 27.8 hours, so in practice the lock lasts until the unlock packet replaces it with a hold
// of 1 ms.
constexpr uint32_t kLockHoldMs = 99999999;
// The lock's motion holds its one frame and then stays put; it never starts over.
constexpr int32_t kLockNoLoop = 0;
constexpr size_t kBalloonTextLimit = 255;

// Gives null both without a world and for an id that is not in view, so callers test the result
// once.
CGameActor* ViewActor(CGameMode& mode, uint32_t actorId) {
    return mode.m_world ? mode.m_world->GetGameActorByAID(actorId) : nullptr;
}

// The player's own object for the player's id, else the actor in view.
CGameActor* PlayerOrViewActor(CGameMode& mode, uint32_t actorId) {
    // A matching id returns the player pointer even when it is null; there is no second lookup in
    // that case.
    const CClientData* data = InstanceCClientData();
    if (mode.m_world && data && static_cast<uint32_t>(data->m_accountId) == actorId)
        return reinterpret_cast<CGameActor*>(mode.m_world->m_player);
    return ViewActor(mode, actorId);
}

// The actor is looked up anew for each message because it may have left view since the record was
// stored. The message carries no values, so the record has to be up to date before this call.
void TellTrackedActor(CGameMode& mode) {
    if (CGameActor* actor = ViewActor(mode, static_cast<uint32_t>(g_trackedActor.actorId)))
        actor->SendMsg(nullptr, kTrackedStatsMessage);
}

void GreyHold(CGameActor& actor, bool on) {
    // 64 of 255 is about a quarter of full brightness. Releasing sets full 255, not a tint the
    // actor had before the lock.
    const int32_t shade = on ? 64 : 255;
    actor.SetArgb(-1, shade, shade, shade);
    actor.m_instantVar.SetValue(kLockInstantKey, on ? 1 : 0);
}

}  // namespace

void CGameMode::RecvActorHpGauge(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint32_t actorId = r.U32();
    const int32_t hp = r.I32();
    const int32_t maxHp = r.I32();
    if (!r.Ok()) return;
    if (CGameActor* actor = ViewActor(*this, actorId))
        actor->SendMsg(nullptr, ACTOR_MSG_HP_GAUGE, static_cast<int64_t>(hp), static_cast<int64_t>(maxHp), 0);
}

void CGameMode::RecvActorHpGaugeStep(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint32_t actorId = r.U32();
    // The gauge is sent as a value out of 20, so 15 shows three quarters. The byte is signed.
    const int32_t twentieths = r.I8();
    if (!r.Ok()) return;
    if (CGameActor* actor = ViewActor(*this, actorId))
        actor->SendMsg(nullptr, ACTOR_MSG_HP_GAUGE, static_cast<int64_t>(twentieths), 20, 0);
}

void CGameMode::RecvTrackedActorStats(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    // Read into a local first, so that a short packet leaves the shared record untouched.
    TrackedActorRecord record;
    record.actorId = r.I32();
    record.hp = r.I32();
    record.maxHp = r.I32();
    record.sp = r.I32();
    record.maxSp = r.I32();
    if (!r.Ok()) return;
    g_trackedActor = record;
    // The tracked actor is the player's summoned companion: its gauge is an
    // own companion's, and the hit-point gauge packets leave it alone.
    if (CClientData* data = InstanceCClientData()) data->m_fourthCompanionId = record.actorId;
    TellTrackedActor(*this);
}

void CGameMode::RecvTrackedActorStat(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint16_t parameter = r.U16();
    const int32_t value = r.I32();
    // Single values are dropped until a full packet has named the tracked actor.
    if (!r.Ok() || g_trackedActor.actorId == -1) return;
    // Parameter 7 with value 120, for example, sets sp to 120. Other numbers change nothing, but
    // the actor is still told.
    switch (parameter) {
    case 5: g_trackedActor.hp = value; break;
    case 6: g_trackedActor.maxHp = value; break;
    case 7: g_trackedActor.sp = value; break;
    case 8: g_trackedActor.maxSp = value; break;
    default: break;
    }
    TellTrackedActor(*this);
}

void CGameMode::RecvCloseShopTitle(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint32_t actorId = r.U32();
    if (!r.Ok()) return;
    if (CGameActor* actor = ViewActor(*this, actorId)) actor->SendMsg(nullptr, ACTOR_MSG_HIDE_SHOP_TITLE2);
}

void CGameMode::RecvActorLock(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint32_t firstId = r.U32();
    const uint32_t secondId = r.U32();
    const int32_t locked = r.I32();
    if (!r.Ok()) return;
    CGameActor* first = PlayerOrViewActor(*this, firstId);
    CGameActor* second = PlayerOrViewActor(*this, secondId);
    if (locked != 0) {
        // Locking needs both actors; with one missing, neither is changed, so no actor is held
        // without its partner.
        if (!first || !second) return;
        first->SetActionOverride(96, 4, 4, 96, 4, 1, kLockHoldMs, kLockNoLoop);
        first->m_colorLocked = 1;
        GreyHold(*first, true);
        second->m_motionFrozen = 1;
        second->m_colorLocked = 1;
        GreyHold(*second, true);
        return;
    }
    // Unlocking treats the two separately, so the one still present is freed even when the other
    // has gone.
    if (first) {
        // The same action as in the lock, but held for 1 ms in place of the long hold.
        first->SetActionOverride(96, 4, 4, 96, 4, 1, 1, kLockNoLoop);
        first->m_colorLocked = 0;
        GreyHold(*first, false);
    }
    if (second) {
        second->m_motionFrozen = 0;
        second->m_colorLocked = 0;
        GreyHold(*second, false);
    }
}

void CGameMode::RecvActorDelay(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint32_t actorId = r.U32();
    const uint32_t delay = r.U32();
    if (!r.Ok()) return;
    // Stored by id even when the actor is not in view.
    if (CClientData* data = InstanceCClientData())
        data->SetActorOverrideDuration(static_cast<int32_t>(actorId), static_cast<int32_t>(delay));
    if (CGameActor* actor = PlayerOrViewActor(*this, actorId)) actor->SetOverrideEndTime(delay);
}

void CGameMode::RecvActorBalloonText(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const int32_t length = r.I16();
    const uint32_t actorId = r.U32();
    // The length counts the 8 header bytes (packet id, length, actor id), so 8 or less means no
    // text. This also stops negative lengths before the cast to an unsigned size below.
    if (!r.Ok() || length <= 8) return;
    CGameActor* actor = PlayerOrViewActor(*this, actorId);
    if (!actor) return;
    // The smaller of the stated and the real size wins: a stated 40 in a 30-byte packet gives 22
    // bytes of text. Both are at least 8 here, so end - 8 cannot wrap.
    const size_t end = std::min(static_cast<size_t>(length), packet.size());
    std::string text(reinterpret_cast<const char*>(packet.data()) + 8, end - 8);
    // Without a terminator find returns the largest size_t, and the limit of 255 then decides the
    // cut.
    text = text.substr(0, std::min(text.find('\0'), kBalloonTextLimit));
    actor->SendMsg(nullptr, ACTOR_MSG_CHAT_BALLOON, reinterpret_cast<intptr_t>(text.c_str()));
}
