// The skill reports through the real dispatcher: the user of the skill gets
// its record (message 37 or 38) and the call-out is shown over it.
#include <memory>

#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/gameactor.h"
#include "actor/skillrecords.h"
#include "base/bytewriter.h"
#include "gamemode_fixture.h"

namespace gamemodetest {
namespace {

// Keeps the messages it gets and copies the skill records.
class SkillUserActor : public CGameActor {
public:
    bool OnProcess() override { return true; }
    // This replaces the base class's handling, so messages are only recorded, in order of arrival.
    // For the two skill messages arg1 holds the record's address. The record is copied during the
    // call, so the test does not depend on how long the sender keeps it.
    void SendMsg(CGameObject*, int64_t message, int64_t arg1, int64_t, int64_t, int64_t) override {
        messages.push_back(message);
        if (message == ACTOR_MSG_SKILL_ATTACK) attack = *reinterpret_cast<const SKILLSTRUCT*>(arg1);
        if (message == ACTOR_MSG_GROUND_SKILL) ground = *reinterpret_cast<const GROUNDSKILLSTRUCT*>(arg1);
    }
    std::vector<int64_t> messages;
    // Only the latest record is kept, and clearing the message list does not reset it. Check the
    // messages to prove that a report arrived.
    SKILLSTRUCT attack;
    GROUNDSKILLSTRUCT ground;
};

class GameSkillHitTest : public GameModeInWorldFixture {
protected:
    void SetUp() override {
        GameModeInWorldFixture::SetUp();
        auto actor = std::make_unique<SkillUserActor>();
        actor->SetAID(60);
        // The plain pointer must be taken before the move, which leaves the unique_ptr empty. From
        // then on the world owns the actor.
        user_ = actor.get();
        world_.AddActor(std::move(actor));
    }
    void Dispatch(const Bytes& packet) {
        // The id is read from the packet's first two bytes, low byte first: 0x14 and 0x01 give
        // 0x0114. The packet must hold at least two bytes.
        mode_.DispatchPacket(static_cast<uint16_t>(packet[0] | packet[1] << 8), packet);
    }
    // The layout depends on the id: 0x0115 adds two cell words, and 0x01DE carries the damage in
    // 32 bits instead of 16.
    static Bytes SkillHit(uint16_t id, uint16_t skill, uint32_t source, uint32_t target) {
        ByteWriter w;
        w.U16(id).U16(skill).U32(source).U32(target).U32(5000).I32(400).I32(576);
        if (id == 0x0115) w.I16(12).I16(13);
        if (id == 0x01DE) w.I32(100000);
        else w.I16(-3);
        w.I16(4).I16(2).U8(8);
        return w.Take();
    }

    SkillUserActor* user_ = nullptr;
};

TEST_F(GameSkillHitTest, TheUserGetsTheRecordAndTheCallOut) {
    Dispatch(SkillHit(0x0114, 5, 60, 61));
    ASSERT_EQ(user_->messages, (std::vector<int64_t>{ACTOR_MSG_SKILL_ATTACK, ACTOR_MSG_CHAT_BALLOON}));
    EXPECT_EQ(user_->attack.skillId, 5);
    EXPECT_EQ(user_->attack.damage, -3);
    EXPECT_EQ(user_->attack.attackType, 8);
    EXPECT_EQ(user_->attack.targetId, 61);
    EXPECT_EQ(user_->attack.startTime, 5000u);
    EXPECT_EQ(user_->attack.level, 4);
    EXPECT_EQ(user_->attack.hitCount, 2);
    // Report 0x0114 has no cell fields, so the record shows -1 here.
    EXPECT_EQ(user_->attack.hitCellX, -1);
    EXPECT_EQ(user_->attack.attackMotionTime, 400);
    EXPECT_EQ(user_->attack.hitDelayValue, 576);

    user_->messages.clear();
    Dispatch(SkillHit(0x0115, 5, 60, 61));
    EXPECT_EQ(user_->attack.hitCellX, 12);
    EXPECT_EQ(user_->attack.hitCellY, 13);
    Dispatch(SkillHit(0x01DE, 6, 60, 61));
    EXPECT_EQ(user_->attack.damage, 100000);
    EXPECT_EQ(user_->attack.skillId, 6);
    // Two reports since the last clear, each giving a record and a balloon, make four messages.
    EXPECT_EQ(user_->messages.size(), 4u);

    // Skill 2242 aimed at the player is not shown; a monster gets no call-out.
    user_->messages.clear();
    Dispatch(SkillHit(0x01DE, 2242, 60, data_->m_accountId));
    EXPECT_TRUE(user_->messages.empty());
    user_->m_job = 1002;
    Dispatch(SkillHit(0x0114, 5, 60, 61));
    EXPECT_EQ(user_->messages, (std::vector<int64_t>{ACTOR_MSG_SKILL_ATTACK}));
}

TEST_F(GameSkillHitTest, GroundSkillsAndShortReports) {
    ByteWriter w;
    w.U16(0x0117).U16(83).U32(60).I16(10).I16(20).I16(21).U32(7000);
    Dispatch(w.Take());
    ASSERT_EQ(user_->messages, (std::vector<int64_t>{ACTOR_MSG_GROUND_SKILL, ACTOR_MSG_CHAT_BALLOON}));
    EXPECT_EQ(user_->ground.skillId, 83);
    EXPECT_EQ(user_->ground.startTime, 7000u);
    EXPECT_EQ(user_->ground.cellX, 20);
    EXPECT_EQ(user_->ground.cellY, 21);
    EXPECT_EQ(user_->ground.level, 10);

    // Cut short: nothing reaches the user; unknown users get nothing.
    user_->messages.clear();
    Bytes cut = SkillHit(0x0114, 5, 60, 61);
    // The full report is 31 bytes. The id at the front survives the cut, so the packet is still
    // dispatched under 0x0114.
    cut.resize(20);
    Dispatch(cut);
    Dispatch(SkillHit(0x0114, 5, 99, 61));
    EXPECT_TRUE(user_->messages.empty());
}

}  // namespace
}  // namespace gamemodetest
