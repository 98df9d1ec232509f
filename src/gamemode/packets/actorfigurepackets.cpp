// Two single-purpose appearance packets: the older stand packet that only
// NPCs use, and the player-shaped figures that stand and show a look and a
// name.
#include <memory>
#include <string>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/actornamecard.h"
#include "actor/actorrecords.h"
#include "actor/gameactor.h"
#include "base/bytereader.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/gamemode.h"

namespace {

constexpr size_t kFigureNameBytes = 24;
// Packets with this id carry a 16-bit body style after the name; for other ids the entry keeps its
// default.
constexpr uint16_t kFigureWithBodyStyle = 0x0B05;
constexpr uint16_t kFigureNpcStandId = 0x007C;
constexpr int32_t kFigureDirection = 4;
constexpr int64_t kNpcAppearKind = 1;

// The address travels as an integer, so a receiver may use it just while the caller's local record
// is alive.
intptr_t FigureRecordArg(const void* record) { return reinterpret_cast<intptr_t>(record); }

}  // namespace

void CGameMode::RecvNpcStand(std::span<const uint8_t> packet) {
    // The layout is looked up by the fixed id above, not by the id in the packet's first bytes.
    const ActorAppearLayout* layout = FindActorAppearLayout(kFigureNpcStandId);
    ActorAppearFields f;
    if (!layout || !ReadActorAppearFields(*layout, packet, f) || !m_world) return;
    ACTOR_ENTRY e;
    FillActorStandEntry(*layout, f, e);
    // NPCs take the sex byte as it is.
    e.sex = f.sexByte;
    CGameActor* actor = m_world->GetGameActorByAID(f.actorId);
    if (actor) {
        // An NPC already in view keeps its object, and the true passed below keeps a guild id it
        // already has.
        actor->SendMsg(nullptr, ACTOR_MSG_PLACE_STANDING, FigureRecordArg(&e));
        ApplyAccessoryGuild(*actor, f, true);
    } else {
        std::unique_ptr<CGameActor> made = NewNpcActor(e.job);
        if (!made) return;
        // A new NPC is shown with sex 0; the packet's own byte goes to an NPC that is already in
        // view.
        e.sex = 0;
        made->m_objectType = f.objectType;
        made->SetAID(e.id);
        // Ownership moves to the world here, so the code goes on with the returned pointer, which
        // may be null.
        actor = m_world->AddActor(std::move(made));
        if (!actor) return;
        actor->SendMsg(nullptr, ACTOR_MSG_APPEAR_STANDING, FigureRecordArg(&e), kNpcAppearKind);
        ApplyAccessoryGuild(*actor, f, false);
    }
    actor->m_baseLevel = static_cast<int16_t>(f.jobState);
}

void CGameMode::RecvPcFigure(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    const uint16_t packetId = r.U16();
    ACTOR_ENTRY e;
    e.id = r.I32();
    e.job = r.I32();
    e.cellX = r.I16();
    e.cellY = r.I16();
    // Held apart because the effective sex is worked out from the job as well.
    const uint8_t sexByte = r.U8();
    e.head = r.I16();
    e.weapon = r.I32();
    e.shield = r.I32();
    e.accessoryBottom = r.I16();
    e.accessoryTop = r.I16();
    e.accessoryMid = r.I16();
    e.headPalette = r.I16();
    e.bodyPalette = r.I16();
    e.robe = r.I16();
    const std::string name = r.FixedString(kFigureNameBytes);
    if (packetId == kFigureWithBodyStyle) e.bodyStyle = r.I16();
    // One check covers the reads above, so a short packet leaves before a name card or actor is
    // touched.
    if (!r.Ok() || !m_world) return;
    e.sex = GetEffectiveSex(e.job, sexByte);
    e.direction = kFigureDirection;
    const auto id = static_cast<uint32_t>(e.id);
    // An empty name leaves the stored name card as it is.
    if (!name.empty()) GetNameCards().SetName(id, name);
    CGameActor* actor = m_world->GetGameActorByAID(id);
    if (actor) {
        actor->SendMsg(nullptr, ACTOR_MSG_PLACE_STANDING_124, FigureRecordArg(&e));
    } else {
        // A figure is a player character whatever its job.
        auto made = std::make_unique<CPc>();
        made->SetAID(e.id);
        actor = m_world->AddActor(std::move(made));
        if (!actor) return;
        actor->SendMsg(nullptr, ACTOR_MSG_APPEAR_STANDING_121, FigureRecordArg(&e), 0);
    }
    // Set for a known actor as well as for a new one.
    actor->m_isFigure = true;
}
