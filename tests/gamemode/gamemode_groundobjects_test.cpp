// Ground items and ground skill objects arriving from the map listener on
// the handler bench.
#include <algorithm>
#include <string>

#include "3dlib/world.h"
#include "actor/item.h"
#include "actor/skill.h"
#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "support/handlerbench.h"

namespace {

using testsupport::Bytes;

constexpr uint32_t kGroundItem = 500001;
constexpr uint32_t kGroundUnit = 600001;
constexpr uint32_t kGroundOwner = 330009;
constexpr uint8_t kGraffitiUnit = 176;

using testsupport::GroundItemPacket;

Bytes GroundSkillOld(uint32_t objectId, uint8_t unit) {
    return testsupport::GroundSkillOldPacket(objectId, kGroundOwner, 42, 43, unit);
}

Bytes GroundSkillVariable(uint16_t id, uint32_t objectId, uint32_t owner, int32_t unit, uint8_t visible,
                          const std::string& text = {}) {
    ByteWriter w;
    w.U16(id).U16(0).U32(objectId).U32(owner).I16(42).I16(43);
    if (id == 0x08C7) w.U8(static_cast<uint8_t>(unit));
    else w.I32(unit);
    w.I8(2).U8(visible);
    if (id == 0x09CA) w.U8(5);
    w.Bytes(text);
    Bytes packet = w.Take();
    packet[2] = static_cast<uint8_t>(packet.size());
    packet[3] = static_cast<uint8_t>(packet.size() >> 8);
    return packet;
}

Bytes GraffitiWithText(uint32_t objectId, const std::string& text) {
    ByteWriter w;
    w.U16(0x01C9).U32(objectId).U32(kGroundOwner).I16(42).I16(43).U8(kGraffitiUnit).U8(1).U8(1);
    w.FixedString(text, 80);
    return w.Take();
}

class GroundObjectsTest : public testsupport::HandlerBench {
protected:
    size_t Items() { return World().m_itemList.size(); }
    size_t Skills() { return World().m_skillList.size(); }
    size_t Graffiti() {
        return static_cast<size_t>(std::count_if(World().m_skillList.begin(), World().m_skillList.end(),
                                                  [](CSkill* s) { return dynamic_cast<CGraffiSkill*>(s) != nullptr; }));
    }
    bool Listed(uint32_t id) {
        const auto& ids = mode_.m_skillUnitList;
        return std::find(ids.begin(), ids.end(), static_cast<int32_t>(id)) != ids.end();
    }
};

TEST_F(GroundObjectsTest, AnItemLyingInViewThenFallingAgainIsOneObject) {
    const size_t before = Items();
    Feed(GroundItemPacket(0x009D, kGroundItem, 512, 41, 42, 3));
    CItem* item = World().GetItem(kGroundItem);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Items(), before + 1);
    EXPECT_EQ(item->m_falling, 0);
    EXPECT_EQ(item->m_itemId, 512);
    float x = 0.0f, z = 0.0f;
    mode_.SubCellToWorld(41, 42, 3, 4, x, z);
    EXPECT_FLOAT_EQ(item->m_pos.x, x);
    EXPECT_FLOAT_EQ(item->m_pos.z, z);
    // The same object id falls: updated in place.
    Feed(GroundItemPacket(0x009E, kGroundItem, 512, 41, 42, 3));
    EXPECT_EQ(World().GetItem(kGroundItem), item);
    EXPECT_EQ(Items(), before + 1);
    EXPECT_EQ(item->m_falling, 1);
    // The typed versions fall too; 0x00A1 takes the item away.
    Feed({GroundItemPacket(0x084B, kGroundItem + 1, 513, 40, 40, 1),
          GroundItemPacket(0x0ADD, kGroundItem + 2, 514, 40, 40, 1)});
    ASSERT_NE(World().GetItem(kGroundItem + 2), nullptr);
    EXPECT_EQ(World().GetItem(kGroundItem + 1)->m_itemType, 7);
    // The type is an unsigned 16-bit number.
    Bytes typed = GroundItemPacket(0x084B, kGroundItem + 3, 515, 40, 40, 1);
    typed[10] = 0x40;
    typed[11] = 0x9C;
    Feed(typed);
    ASSERT_NE(World().GetItem(kGroundItem + 3), nullptr);
    EXPECT_EQ(World().GetItem(kGroundItem + 3)->m_itemType, 40000);
    EXPECT_EQ(World().GetItem(kGroundItem + 2)->m_falling, 1);
    ByteWriter gone;
    gone.U16(0x00A1).U32(kGroundItem);
    Feed(gone.Take());
    EXPECT_EQ(World().GetItem(kGroundItem), nullptr);
    EXPECT_EQ(Items(), before + 3);
}

TEST_F(GroundObjectsTest, ShortItemPacketsMakeNothing) {
    const size_t before = Items();
    Bytes packet = GroundItemPacket(0x0ADD, kGroundItem, 512, 41, 42, 3);
    for (size_t size : {size_t{2}, size_t{10}, packet.size() - 1}) {
        mode_.RecvGroundItemFall(std::span<const uint8_t>(packet.data(), size));
        EXPECT_EQ(Items(), before) << size;
    }
}

TEST_F(GroundObjectsTest, UnitIdsDecideWhatIsMadeAndKnownObjectsAreUpdated) {
    const size_t before = Skills();
    Feed(GroundSkillOld(kGroundUnit, 30));
    EXPECT_EQ(World().GetSkill(kGroundUnit), nullptr);
    EXPECT_TRUE(Listed(kGroundUnit));  // the old versions always list the id
    Feed(GroundSkillOld(kGroundUnit, 145));
    CSkill* trap = World().GetSkill(kGroundUnit);
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->GetDisplayJob(), 145);
    EXPECT_EQ(trap->m_ownerId, static_cast<int32_t>(kGroundOwner));
    // A known object takes any unit id.
    Feed(GroundSkillOld(kGroundUnit, 30));
    EXPECT_EQ(World().GetSkill(kGroundUnit), trap);
    EXPECT_EQ(trap->GetDisplayJob(), 30);

    Feed(GroundSkillVariable(0x099F, kGroundUnit + 1, kGroundOwner, 1000, 1));
    EXPECT_EQ(World().GetSkill(kGroundUnit + 1), nullptr);
    Feed(GroundSkillVariable(0x099F, kGroundUnit + 1, kGroundOwner, 1002, 1));
    ASSERT_NE(World().GetSkill(kGroundUnit + 1), nullptr);
    EXPECT_EQ(World().GetSkill(kGroundUnit + 1)->m_range, 2);
    Feed(GroundSkillVariable(0x09CA, kGroundUnit + 2, kGroundOwner, 20021, 1));
    ASSERT_NE(World().GetSkill(kGroundUnit + 2), nullptr);
    EXPECT_EQ(World().GetSkill(kGroundUnit + 2)->m_parameter, 5);
    EXPECT_EQ(Skills(), before + 3);
}

TEST_F(GroundObjectsTest, VisibilityKeepsTheIdList) {
    Feed(GroundSkillVariable(0x08C7, kGroundUnit, kGroundOwner, 145, 1));
    ASSERT_NE(World().GetSkill(kGroundUnit), nullptr);
    EXPECT_TRUE(Listed(kGroundUnit));
    // Invisible for another owner: off the list, the object still updated.
    Feed(GroundSkillVariable(0x08C7, kGroundUnit, kGroundOwner, 146, 0));
    EXPECT_FALSE(Listed(kGroundUnit));
    EXPECT_EQ(World().GetSkill(kGroundUnit)->GetDisplayJob(), 146);
    // The player's own invisible object stays listed.
    Feed(GroundSkillVariable(0x08C7, kGroundUnit + 1, kPlayerAid, 145, 1));
    Feed(GroundSkillVariable(0x08C7, kGroundUnit + 1, kPlayerAid, 145, 0));
    EXPECT_TRUE(Listed(kGroundUnit + 1));
}

TEST_F(GroundObjectsTest, GraffitiIsAlwaysANewObjectAndNeedsItsText) {
    const size_t before = Graffiti();
    Feed({GraffitiWithText(kGroundUnit, "HELLO"), GraffitiWithText(kGroundUnit, "HELLO")});
    EXPECT_EQ(Graffiti(), before + 2);
    auto* graffiti = dynamic_cast<CGraffiSkill*>(World().m_skillList.back());
    ASSERT_NE(graffiti, nullptr);
    EXPECT_EQ(graffiti->m_text, "HELLO");
    EXPECT_EQ(graffiti->m_centreX, 42);
    EXPECT_EQ(graffiti->m_centreY, 43);
    // The variable versions: text needed.
    Feed(GroundSkillVariable(0x099F, kGroundUnit + 1, kGroundOwner, 176, 1));
    EXPECT_EQ(Graffiti(), before + 2);
    Feed(GroundSkillVariable(0x09CA, kGroundUnit + 1, kGroundOwner, 176, 1, std::string("HI\0junk", 7)));
    EXPECT_EQ(Graffiti(), before + 3);
    EXPECT_EQ(dynamic_cast<CGraffiSkill*>(World().m_skillList.back())->m_text, "HI");
}

}  // namespace
