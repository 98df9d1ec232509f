// Questions about actors and items for the name balloons, the menus and the
// item windows, and the appear packet and emblem blob of the replay snapshots.
#include <algorithm>
#include <cmath>
#include <optional>
#include <iterator>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/npc.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/file.h"
#include "clientdata/clientdata.h"
#include "contents/guild/guildmgr.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "platform/plainfile.h"
#include "ui/controls/uigage.h"

namespace {

// The world's map flags the map-type packets set: PvP, guild war and the
// second PvP kind.
constexpr int kRescuePvpFlag = 0, kRescueGuildWarFlag = 1, kRescueSecondPvpFlag = 2;
// Item ids of which a single one in the inventory is enough for HasRescueItem.
constexpr int32_t kRescueItems[] = {7621, 6833, 6316, 6293, 25310};
constexpr const char* kEmblemTempFolder = "_tmpEmblem/";
// An emblem file larger than this is not packed (the guild emblem limit is 50 KiB).
constexpr size_t kMaxEmblemFile = 1u << 20;
// Values of the actor's m_state that change the packet: moving selects the longer form, while dead
// and seated become 1 and 2 in the state byte of the shorter one.
constexpr uint8_t kPacketStateMoving = 1, kPacketStateDead = 3, kPacketStateSeated = 6;

// x and y of 10 bits and a direction of 4 bits in three bytes.
void WritePackedPosition(ByteWriter& w, int32_t x, int32_t y, int32_t direction) {
    // For x 150, y 200 and direction 4 the bytes are 0x25, 0x8C and 0x84. Bits above the tenth are
    // cut off, so 1024 would be written as 0.
    w.U8(static_cast<uint8_t>(x >> 2));
    w.U8(static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F)));
    w.U8(static_cast<uint8_t>((y << 4) | (direction & 0x0F)));
}

// Four coordinates of 10 bits and two sub-cell values of 4 bits fill exactly six bytes. The first
// 20 bits match WritePackedPosition; from there each field starts where the last one ended.
void WritePackedMove(ByteWriter& w, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t sx, int32_t sy) {
    w.U8(static_cast<uint8_t>(x0 >> 2));
    w.U8(static_cast<uint8_t>((x0 << 6) | ((y0 >> 4) & 0x3F)));
    w.U8(static_cast<uint8_t>((y0 << 4) | ((x1 >> 6) & 0x0F)));
    w.U8(static_cast<uint8_t>((x1 << 2) | ((y1 >> 8) & 0x03)));
    w.U8(static_cast<uint8_t>(y1));
    w.U8(static_cast<uint8_t>((sx << 4) | (sy & 0x0F)));
}

// A position in cell units as a cell and the sixteenths inside it (8 the centre).
void PacketCellAndSub(float v, int32_t& cell, int32_t& sub) {
    // Written as a negated comparison so that NaN is caught along with zero and negatives.
    // Infinity needs the second test, since converting either to an integer is undefined.
    if (!(v > 0.0f) || !std::isfinite(v)) {
        cell = sub = 0;
        return;
    }
    // Whole numbers are cell centres, hence the half: 150.0 gives cell 150 and sub 8, while 150.75
    // gives cell 151 and sub 4. The cap keeps the conversion within integer range.
    const float shifted = std::min(v + 0.5f, 1e6f);
    cell = static_cast<int32_t>(shifted);
    sub = static_cast<int32_t>((shifted - static_cast<float>(cell)) * 16.0f);
}

}  // namespace

// The first match wins, so a yellow or listed account keeps its colour whatever its job is, and
// the NPC test goes before the monster test.
int32_t CGameMode::GetActorNameColor(int32_t job, uint32_t accountId) const {
    if (IsYellowAid(static_cast<int32_t>(accountId))) return 0x0000FFFF;
    if (IsListedAccount(accountId)) return 0x006A6DEE;
    const CClientData* data = InstanceCClientData();
    // Without client data the job alone decides.
    if (data ? data->IsNpcActor(static_cast<int32_t>(accountId), job) : CClientData::IsNpcJob(job)) return 0x00F7B895;
    if (CGameActor::IsMonsterJob(job)) return 0x00C3C3FF;
    return 0x00FFFFFF;
}

bool CGameMode::HasInventoryItem(int32_t itemId) const {
    const CClientData* data = InstanceCClientData();
    return data && data->FindInventoryItemByItemId(itemId, false).count > 0;
}

bool CGameMode::HasRescueItem() const {
    // On such maps the answer is no even if an item is carried. Without a world the flags are
    // skipped and the inventory decides.
    if (m_world && (m_world->m_mapModeFlags[kRescuePvpFlag] || m_world->m_mapModeFlags[kRescueGuildWarFlag] ||
                    m_world->m_mapModeFlags[kRescueSecondPvpFlag]))
        return false;
    return std::any_of(std::begin(kRescueItems), std::end(kRescueItems),
                       [this](int32_t id) { return HasInventoryItem(id); });
}

// Both output arguments are changed only on success. False does not always mean an error: it is
// also the answer for an emblem that is already packed.
bool CGameMode::PackEmblemFile(std::vector<uint8_t>& out, std::vector<std::string>& packedNames,
                               int32_t guildId) const {
    if (guildId < 1 || !g_guildMgr) return false;
    const std::string name = g_guildMgr->GetEmblemName(guildId);
    // The name becomes part of a path: nothing that could leave the folder.
    if (name.empty() || !CFile::IsSafeDataName(name)) return false;
    // Compares names, not guilds, so two guilds with the same emblem name put the file in once.
    if (std::find(packedNames.begin(), packedNames.end(), name) != packedNames.end()) return false;
    // Asks for one byte over the limit: a file of exactly 1048576 bytes passes the size test
    // below, a longer one does not.
    const std::optional<std::string> file =
        platform::ReadPlainFile(kEmblemTempFolder + name, kMaxEmblemFile + 1);
    if (!file || file->size() > kMaxEmblemFile) return false;
    // Layout: name length, name without terminator, file content. A 10-byte name and a 1000-byte
    // file make 1014 bytes, with the content starting at 14.
    std::vector<uint8_t> blob(4 + name.size() + file->size());
    const uint32_t n = static_cast<uint32_t>(name.size());
    // Low byte first, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) blob[static_cast<size_t>(i)] = static_cast<uint8_t>(n >> (8 * i));
    std::copy(name.begin(), name.end(), blob.begin() + 4);
    std::copy(file->begin(), file->end(), blob.begin() + 4 + static_cast<std::ptrdiff_t>(name.size()));
    out = std::move(blob);
    packedNames.push_back(name);
    return true;
}

std::vector<uint8_t> CGameMode::BuildActorPacket(CGameActor& actor, uint16_t packetId) {
    std::string name;
    GetActorName(actor.GetAID(), name);
    const bool pc = actor.m_objectType == 0;
    const bool moving = actor.m_state == kPacketStateMoving;
    const int32_t job = actor.GetDisplayJob();
    const int32_t guild = actor.GetGuildId();
    const int32_t emblem = g_guildMgr ? g_guildMgr->GetEmblemVersion(guild) : 0;
    // An actor without a gauge sends -1 for both values, which goes out as 0xFFFFFFFF.
    const int32_t hp = actor.m_hpGauge ? actor.m_hpGauge->GetValue() : -1;
    const int32_t maxHp = actor.m_hpGauge ? actor.m_hpGauge->GetMaximum() : -1;
    // Size without the name, which must match the writes below. The moving form adds a 4-byte
    // start time and 3 more position bytes but drops the state byte: 84 + 4 + 3 - 1 = 90.
    const uint16_t fixed = moving ? 90 : 84;
    // The looks a player character keeps; other kinds write 0 there. The two
    // position values are kept by the NPC-class actors only.
    const CNpc* npc = dynamic_cast<const CNpc*>(&actor);
    const CPc* pcLooks = pc ? dynamic_cast<const CPc*>(&actor) : nullptr;
    // Reads a field through a member pointer, giving 0 when the actor is no CPc, so the field
    // order and sizes stay the same for all kinds.
    const auto look = [pcLooks](int32_t CPc::*member) { return pcLooks ? pcLooks->*member : 0; };
    const auto pcOnly16 = [pc](ByteWriter& w, int32_t v) { w.U16(static_cast<uint16_t>(pc ? v : 0)); };
    const int32_t stateValue2 = look(&CPc::m_bodyState2Value);
    const int32_t garment = look(&CPc::m_garmentId);
    ByteWriter w;
    w.U16(packetId).U16(static_cast<uint16_t>(fixed + name.size())).U8(actor.m_objectType);
    w.U32(static_cast<uint32_t>(actor.GetAID())).U32(static_cast<uint32_t>(look(&CPc::m_extendedEntryValue)));
    w.U16(static_cast<uint16_t>(actor.m_walkSpeed)).U16(static_cast<uint16_t>(actor.m_bodyState));
    w.U16(static_cast<uint16_t>(actor.m_healthState)).U32(static_cast<uint32_t>(actor.m_optionWord));
    w.U16(static_cast<uint16_t>(job)).U16(static_cast<uint16_t>(actor.m_head));
    // The second body-state value, sign-extended to 64 bits.
    const int64_t wide = stateValue2;
    w.U32(static_cast<uint32_t>(wide)).U32(static_cast<uint32_t>(static_cast<uint64_t>(wide) >> 32));
    pcOnly16(w, look(&CPc::m_accessoryBottom));
    // Sits between the accessory fields, in the moving form only; readers must expect everything
    // after it four bytes later.
    if (moving) w.U32(actor.m_pathStartTime);
    pcOnly16(w, look(&CPc::m_accessoryTop));
    pcOnly16(w, look(&CPc::m_accessoryMid));
    pcOnly16(w, look(&CPc::m_headPalette));
    w.U16(static_cast<uint16_t>(actor.m_usePaletteName));
    pcOnly16(w, look(&CPc::m_headDirection));
    pcOnly16(w, garment);
    w.U32(static_cast<uint32_t>(guild)).U16(static_cast<uint16_t>(emblem));
    pcOnly16(w, look(&CPc::m_bodyStateValue));
    w.U32(static_cast<uint32_t>(stateValue2));
    w.U8(actor.m_pickGroup != 0 ? 1 : 0).U8(static_cast<uint8_t>(actor.m_sex));
    if (moving) {
        float px = 0.0f, py = 0.0f;
        int direction = 0;
        // The start of the move is where the actor is now, not where its path began; the server
        // cell serves as the destination.
        actor.m_path.GetPosition(platform::timeGetTime(), px, py, direction);
        int32_t x0 = 0, y0 = 0, sx = 0, sy = 0;
        PacketCellAndSub(px, x0, sx);
        PacketCellAndSub(py, y0, sy);
        WritePackedMove(w, x0, y0, actor.m_serverCellX, actor.m_serverCellY, sx, sy);
    } else {
        WritePackedPosition(w, actor.m_serverCellX, actor.m_serverCellY, AngleToDirection(actor.m_dirAngle) & 0x0F);
    }
    w.U8(static_cast<uint8_t>(npc ? npc->m_sizeValues[0] : 0)).U8(static_cast<uint8_t>(npc ? npc->m_sizeValues[1] : 0));
    if (!moving) w.U8(actor.m_state == kPacketStateDead ? 1 : actor.m_state == kPacketStateSeated ? 2 : 0);
    w.U16(static_cast<uint16_t>(actor.m_baseLevel)).U16(static_cast<uint16_t>(actor.m_balloonStyle));
    w.U32(static_cast<uint32_t>(maxHp)).U32(static_cast<uint32_t>(hp));
    w.U8(actor.m_gaugeFlag);
    pcOnly16(w, look(&CPc::m_bodyStyle));
    std::vector<uint8_t> packet = w.Take();
    // The name goes last without a terminator; its length follows from the size in the header.
    packet.insert(packet.end(), name.begin(), name.end());
    return packet;
}
