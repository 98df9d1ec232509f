// Objects lying on the ground: items that lie in view or fall there, and
// the ground skill objects (traps, fields, songs, graffiti) of the five
// packet versions. The world owns what is made here.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "3dlib/world.h"
#include "actor/item.h"
#include "actor/skill.h"
#include "base/bytereader.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"

namespace {

// The unit id of a graffiti object in the variable versions.
constexpr int32_t kGroundGraffitiUnit = 176;
// The packets' fixed parts (a graffiti packet must be longer than these).
constexpr size_t kGroundSkill2Fixed = 19;
constexpr size_t kGroundSkill3Fixed = 22;
constexpr size_t kGroundSkill4Fixed = 23;
constexpr size_t kGroundSkillTextSize = 80;
constexpr size_t kGroundSkillWithTextLength = 17 + kGroundSkillTextSize;

// Where the fields of one ground item packet lie.
struct GroundItemLayout {
    uint16_t packetId;
    size_t length;
    size_t identified, x, y, subX, subY, count;
    size_t type;  // 0: none
    bool falls;
    bool dropEffect;
};

constexpr GroundItemLayout kGroundItemLayouts[] = {
    {0x009D, 19, 10, 11, 13, 17, 18, 15, 0, false, false},
    {0x009E, 19, 10, 11, 13, 15, 16, 17, 0, true, false},
    {0x084B, 21, 12, 13, 15, 17, 18, 19, 10, true, false},
    {0x0ADD, 24, 12, 13, 15, 17, 18, 19, 10, true, true},
};

const GroundItemLayout* GroundItemLayoutOf(uint16_t packetId) {
    const auto* end = std::end(kGroundItemLayouts);
    const auto* row = std::find_if(std::begin(kGroundItemLayouts), end,
                                   [packetId](const GroundItemLayout& l) { return l.packetId == packetId; });
    return row == end ? nullptr : row;
}

// Reads one ground item packet into its record; false for a packet too short
// for its layout or of another id.
bool ReadGroundItem(std::span<const uint8_t> packet, GROUND_ITEM_INFO& record) {
    ByteReader head(packet);
    const GroundItemLayout* layout = GroundItemLayoutOf(head.U16());
    if (!layout || packet.size() < layout->length) return false;
    auto at = [packet](size_t offset) { return ByteReader(packet.subspan(offset)); };
    record = GROUND_ITEM_INFO{};
    record.objectId = at(2).U32();
    std::snprintf(record.itemIdText, sizeof record.itemIdText, "%u", at(6).U32());
    record.identified = at(layout->identified).U8();
    record.cellX = at(layout->x).I16();
    record.cellY = at(layout->y).I16();
    record.subX = at(layout->subX).U8();
    record.subY = at(layout->subY).U8();
    record.count = at(layout->count).I16();
    record.falls = layout->falls ? 1 : 0;
    if (layout->type != 0) record.itemType = at(layout->type).U16();
    if (layout->dropEffect) {
        record.dropEffects = at(21).U8();
        record.dropEffectType = at(22).U16();
    }
    return true;
}

void PlaceGroundItem(CGameMode& mode, std::span<const uint8_t> packet) {
    GROUND_ITEM_INFO record;
    if (!mode.m_world || !ReadGroundItem(packet, record)) return;
    CItem* item = mode.m_world->GetItem(record.objectId);
    if (!item) {
        // The world finds items by their object id from the moment they are added.
        auto made = std::make_unique<CItem>();
        made->m_serverId = static_cast<int32_t>(record.objectId);
        item = mode.m_world->AddItem(std::move(made));
        if (!item) return;
    }
    item->SendMsg(nullptr, CItem::kMsgAppear, 0, 0, reinterpret_cast<intptr_t>(&record));
}

// One ground skill packet as every version reads it.
struct GroundSkillFields {
    SkillUnitRecord record;
    std::string text;
    bool graffiti = false;
};

// How the version treats the game mode's id list and new objects.
enum class GroundSkillVersion { Old, WithText, Variable, Ranged };

// A new object is made only for these unit ids.
bool GroundSkillUnitAccepted(GroundSkillVersion version, int32_t unit) {
    if (version != GroundSkillVersion::Ranged) return unit >= 45;
    return (unit >= 45 && unit <= 999) || (unit >= 1001 && unit <= 3998) || (unit >= 20021 && unit <= 31999);
}

void PlaceGraffiti(CGameMode& mode, const GroundSkillFields& fields) {
    if (!mode.m_world) return;
    auto made = std::make_unique<CGraffiSkill>();
    made->m_serverId = static_cast<int32_t>(fields.record.unitId);
    CSkill* graffiti = mode.m_world->AddSkill(std::move(made));
    if (!graffiti) return;
    graffiti->SendMsg(nullptr, CGraffiSkill::MSG_UNIT_ID, fields.record.unitId);
    graffiti->SendMsg(nullptr, CGraffiSkill::MSG_WRITE, reinterpret_cast<intptr_t>(fields.text.c_str()),
                      fields.record.cellX, fields.record.cellY);
}

void PlaceGroundSkill(CGameMode& mode, GroundSkillVersion version, const GroundSkillFields& fields) {
    if (fields.graffiti) {
        PlaceGraffiti(mode, fields);
        return;
    }
    const SkillUnitRecord& record = fields.record;
    std::list<int32_t>& ids = mode.m_skillUnitList;
    const auto id = static_cast<int32_t>(record.unitId);
    if (version == GroundSkillVersion::Old || version == GroundSkillVersion::WithText) {
        ids.push_back(id);
    } else if (record.visible) {
        ids.push_back(id);
    } else {
        const CClientData* data = InstanceCClientData();
        const bool own = data && record.ownerId == static_cast<uint32_t>(data->m_accountId);
        if (!own) {
            const auto it = std::find(ids.begin(), ids.end(), id);
            if (it != ids.end()) ids.erase(it);
        }
    }
    if (!mode.m_world) return;
    CSkill* skill = mode.m_world->GetSkill(record.unitId);
    if (!skill) {
        if (!GroundSkillUnitAccepted(version, record.unitJob)) return;
        auto made = std::make_unique<CSkill>();
        made->m_serverId = id;
        skill = mode.m_world->AddSkill(std::move(made));
        if (!skill) return;
    }
    if (version != GroundSkillVersion::WithText) skill->m_ownerId = static_cast<int32_t>(record.ownerId);
    skill->SendMsg(nullptr, CSkill::MSG_SET_UP, reinterpret_cast<intptr_t>(&record));
}

// The fields every version shares: object id, owner, cell, from `offset`.
void ReadGroundSkillHead(ByteReader& r, SkillUnitRecord& record) {
    record.unitId = r.U32();
    record.ownerId = r.U32();
    record.cellX = r.I16();
    record.cellY = r.I16();
}

// The variable versions' text: the rest of the packet, to its first zero.
std::string GroundSkillRestText(std::span<const uint8_t> packet, size_t from) {
    if (packet.size() <= from) return std::string();
    ByteReader r(packet.subspan(from));
    return r.FixedString(packet.size() - from);
}

}  // namespace

void CGameMode::RecvGroundItemEntry(std::span<const uint8_t> packet) { PlaceGroundItem(*this, packet); }

void CGameMode::RecvGroundItemFall(std::span<const uint8_t> packet) { PlaceGroundItem(*this, packet); }

void CGameMode::RecvGroundSkill(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    GroundSkillFields f;
    ReadGroundSkillHead(r, f.record);
    f.record.unitJob = r.U8();
    if (!r.Ok()) return;
    f.record.visible = 1;
    PlaceGroundSkill(*this, GroundSkillVersion::Old, f);
}

void CGameMode::RecvGroundSkillWithText(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(2);
    GroundSkillFields f;
    ReadGroundSkillHead(r, f.record);
    f.record.unitJob = r.U8();
    r.Skip(1);
    f.graffiti = r.U8() == 1;
    if (!r.Ok()) return;
    f.record.visible = 1;
    if (f.graffiti) {
        if (packet.size() < kGroundSkillWithTextLength) return;
        f.text = r.FixedString(kGroundSkillTextSize);
    }
    PlaceGroundSkill(*this, GroundSkillVersion::WithText, f);
}

namespace {

// The three newer ground-skill layouts differ only in the unit's width and a
// trailing parameter byte; a graffiti carries its text after the fixed part.
// False when the packet is too short for what it announces.
bool ReadGroundSkillLayout(std::span<const uint8_t> packet, bool wideUnit, bool withParameter, size_t fixed,
                           GroundSkillFields& f) {
    ByteReader r(packet);
    r.Skip(4);
    ReadGroundSkillHead(r, f.record);
    f.record.unitJob = wideUnit ? r.I32() : r.U8();
    f.record.range = r.I8();
    f.record.visible = r.U8();
    if (withParameter) f.record.parameter = r.U8();
    if (!r.Ok()) return false;
    if (f.record.unitJob == kGroundGraffitiUnit) {
        if (packet.size() <= fixed) return false;
        f.graffiti = true;
        f.text = GroundSkillRestText(packet, fixed);
    }
    return true;
}

}  // namespace

void CGameMode::RecvGroundSkill2(std::span<const uint8_t> packet) {
    GroundSkillFields f;
    if (ReadGroundSkillLayout(packet, false, false, kGroundSkill2Fixed, f))
        PlaceGroundSkill(*this, GroundSkillVersion::Variable, f);
}

void CGameMode::RecvGroundSkill3(std::span<const uint8_t> packet) {
    GroundSkillFields f;
    if (ReadGroundSkillLayout(packet, true, false, kGroundSkill3Fixed, f))
        PlaceGroundSkill(*this, GroundSkillVersion::Ranged, f);
}

void CGameMode::RecvGroundSkill4(std::span<const uint8_t> packet) {
    GroundSkillFields f;
    if (ReadGroundSkillLayout(packet, true, true, kGroundSkill4Fixed, f))
        PlaceGroundSkill(*this, GroundSkillVersion::Ranged, f);
}
