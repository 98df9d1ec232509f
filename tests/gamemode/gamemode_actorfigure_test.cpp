// The NPC-only stand packet and the player-shaped figures on the handler
// bench.
#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "base/bytewriter.h"
#include "support/handlerbench.h"

namespace {

using testsupport::Bytes;

constexpr uint32_t kFigureId = 440001;
constexpr uint32_t kStandNpcId = 440002;

// Written field by field in the order of the figure layout: id, job, cell,
// sex, head, weapon, shield, the three accessories, the two palettes, the
// robe, the name and (0x0B05) the body style.
Bytes FigurePacket(uint16_t id, int32_t job, const std::string& name) {
    ByteWriter w;
    w.U16(id).U32(kFigureId).U32(static_cast<uint32_t>(job)).I16(42).I16(43).U8(1).I16(5).U32(1101).U32(0);
    w.I16(21).I16(22).I16(23).I16(2).I16(0).I16(0).FixedString(name, 24);
    if (id == 0x0B05) w.I16(1);
    return w.Take();
}

Bytes NpcStandPacket(int16_t job, int16_t weapon, int16_t accessoryTop, int16_t accessoryMid, int16_t jobState) {
    ByteWriter w;
    w.U16(0x007C).U8(6).U32(kStandNpcId).I16(150).I16(0).I16(0).I16(0).I16(0).I16(weapon).I16(0).I16(job).I16(3);
    w.I16(accessoryTop).I16(accessoryMid).I16(0).I16(0).I16(0).U8(0).U8(1);
    w.U8(0x0A).U8(0x82).U8(0xB4).U8(0).U8(0).I16(jobState);
    return w.Take();
}

class ActorFigureTest : public testsupport::HandlerBench {};

TEST_F(ActorFigureTest, AFigureIsAPlayerCharacterFacingDirectionFour) {
    Feed(FigurePacket(0x0B05, 1002, std::string("Vessa\0tail", 10)));
    CGameActor* figure = Actor(kFigureId);
    ASSERT_NE(figure, nullptr);
    EXPECT_NE(dynamic_cast<CPc*>(figure), nullptr);  // a monster job, still a character
    EXPECT_TRUE(figure->m_isFigure);
    EXPECT_EQ(mode_.GetNameCards().GetName(kFigureId), "Vessa");
    int32_t x = 0, y = 0;
    CellOf(*figure, x, y);
    EXPECT_EQ(x, 42);
    EXPECT_EQ(y, 43);
    auto* pc = dynamic_cast<CPc*>(figure);
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->m_head, 5);
    EXPECT_EQ(pc->GetWeapon(), 1101);
    EXPECT_EQ(pc->m_accessoryBottom, 21);
    EXPECT_EQ(pc->m_accessoryTop, 22);
    EXPECT_EQ(pc->m_accessoryMid, 23);
    EXPECT_EQ(pc->m_headPalette, 2);
    EXPECT_EQ(pc->m_bodyStyle, 1);
    // Again through the shorter version: the same actor.
    Feed(FigurePacket(0x0A89, 1002, ""));
    EXPECT_EQ(Actor(kFigureId), figure);
}

// An actor that came in by an ordinary appearance is no figure until a figure
// packet names it.
TEST_F(ActorFigureTest, AFigurePacketMarksAKnownActorAsAFigure) {
    CGameActor* actor = StandPlayerCharacter(kFigureId, 4);
    ASSERT_NE(actor, nullptr);
    EXPECT_FALSE(actor->m_isFigure);
    Feed(FigurePacket(0x0B05, 4, "Vessa"));
    EXPECT_EQ(Actor(kFigureId), actor);
    EXPECT_TRUE(actor->m_isFigure);
}

TEST_F(ActorFigureTest, TheNpcStandTakesTheGuildOfItsAccessoriesAndItsJobState) {
    Feed(NpcStandPacket(722, -1, 2, 0x1234, 7));
    CGameActor* npc = Actor(kStandNpcId);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(dynamic_cast<CPc*>(npc), nullptr);
    EXPECT_EQ(npc->GetDisplayJob(), 722);
    EXPECT_EQ(npc->GetGuildId(), 0x00021234);
    EXPECT_EQ(npc->m_baseLevel, 7);
    int32_t x = 0, y = 0;
    CellOf(*npc, x, y);
    EXPECT_EQ(x, 42);
    EXPECT_EQ(y, 43);
    // A known NPC keeps the guild it has; short packets are dropped.
    Feed(NpcStandPacket(722, 0, 3, 0x1, 9));
    EXPECT_EQ(npc->GetGuildId(), 0x00021234);
    EXPECT_EQ(npc->m_baseLevel, 9);
    Bytes shortPacket = NpcStandPacket(722, 0, 3, 0x1, 11);
    mode_.RecvNpcStand(std::span<const uint8_t>(shortPacket.data(), shortPacket.size() - 1));
    EXPECT_EQ(npc->m_baseLevel, 9);
}

}  // namespace
