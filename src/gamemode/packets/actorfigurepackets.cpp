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
#include "gamemode/packetdecoders.h"

namespace {

constexpr size_t kFigureNameBytes = 24;
constexpr uint16_t kFigureWithBodyStyle = 0x0B05;
constexpr int32_t kFigureDirection = 4;
constexpr int64_t kNpcAppearKind = 1;

// A display job of the NPC class for the guild of the accessories.
bool FigureNpcClassJob(int32_t job) {
    return (job >= 46 && job <= 999) || (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999);
}

intptr_t FigureRecordArg(const void* record) { return reinterpret_cast<intptr_t>(record); }

}  // namespace

void CGameMode::RecvNpcStand(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    const uint8_t objectType = r.U8();
    ACTOR_ENTRY e;
    e.id = r.I32();
    e.walkSpeed = r.I16();
    e.bodyState = r.I16();
    e.healthState = r.I16();
    e.option = r.I16();
    e.head = r.I16();
    // The weapon is 16 bits here: widened with its sign, the shield half is
    // 0 or, for a negative weapon, -1.
    e.weapon = r.I16();
    e.shield = e.weapon < 0 ? -1 : 0;
    e.accessoryBottom = r.I16();
    e.job = r.I16();
    e.shieldView = r.I16();
    e.accessoryTop = r.I16();
    e.accessoryMid = r.I16();
    e.headPalette = r.I16();
    e.bodyPalette = r.I16();
    e.headDirection = r.I16();
    e.pickGroup = r.U8();
    e.sex = r.U8();
    uint8_t position[3] = {};
    r.Bytes(position, sizeof position);
    e.xSize = r.U8();
    e.ySize = r.U8();
    const int16_t jobState = r.I16();
    if (!r.Ok() || !m_world) return;
    DecodeCellAndDirection(position, e.cellX, e.cellY, e.direction);
    const auto id = static_cast<uint32_t>(e.id);
    const uint32_t guild = GuildIdOfAccessories(e.accessoryTop, e.accessoryMid);
    CGameActor* actor = m_world->GetGameActorByAID(id);
    if (actor) {
        actor->SendMsg(nullptr, ACTOR_MSG_PLACE_STANDING, FigureRecordArg(&e));
        if (FigureNpcClassJob(actor->GetDisplayJob()) && guild != 0 && actor->GetGuildId() == 0)
            actor->SetGuildInfo(static_cast<int32_t>(guild), e.shieldView);
    } else {
        std::unique_ptr<CGameActor> made = NewNpcActor(e.job);
        if (!made) return;
        e.sex = 0;
        made->m_objectType = objectType;
        made->SetAID(e.id);
        actor = m_world->AddActor(std::move(made));
        if (!actor) return;
        actor->SendMsg(nullptr, ACTOR_MSG_APPEAR_STANDING, FigureRecordArg(&e), kNpcAppearKind);
        if (FigureNpcClassJob(actor->GetDisplayJob()) && guild != 0)
            actor->SetGuildInfo(static_cast<int32_t>(guild), e.shieldView);
    }
    actor->m_baseLevel = jobState;
}

void CGameMode::RecvPcFigure(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    const uint16_t packetId = r.U16();
    ACTOR_ENTRY e;
    e.id = r.I32();
    e.job = r.I32();
    e.cellX = r.I16();
    e.cellY = r.I16();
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
    if (!r.Ok() || !m_world) return;
    e.sex = GetJobFixedSex(e.job, sexByte);
    e.direction = kFigureDirection;
    const auto id = static_cast<uint32_t>(e.id);
    if (!name.empty()) GetNameCards().SetName(id, name);
    if (CGameActor* actor = m_world->GetGameActorByAID(id)) {
        actor->SendMsg(nullptr, ACTOR_MSG_PLACE_STANDING_124, FigureRecordArg(&e));
        return;
    }
    // A figure is a player character whatever its job.
    auto made = std::make_unique<CPc>();
    made->SetAID(e.id);
    if (CGameActor* actor = m_world->AddActor(std::move(made)))
        actor->SendMsg(nullptr, ACTOR_MSG_APPEAR_STANDING_121, FigureRecordArg(&e), 0);
}
