// The actor packets the dispatcher handles in place, fed as the map server
// sends them (through a loopback server into the connection and the game
// mode's dispatcher) to real actors in the world of a loaded map.
#include <chrono>
#include <functional>
#include <thread>

#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/msgeffect.h"
#include "actor/skill.h"
#include "base/bytewriter.h"
#include "clientdata/itemrecord.h"
#include "gamemode_fixture.h"
#include "support/loopbackserver.h"

namespace gamemodetest {
namespace {

using testsupport::LoopbackServer;

constexpr uint32_t kNpcId = 110000001;
constexpr uint32_t kOtherId = 110000002;
constexpr uint32_t kSkillId = 120000001;

// A ground skill object that only stays (its own behaviour is not tested here).
class StillSkill : public CSkill {
public:
    bool OnProcess() override { return true; }
};

// The six bytes of a packed move.
void PackedMove(ByteWriter& w, int sx, int sy, int dx, int dy, int subX, int subY) {
    w.U8(static_cast<uint8_t>(sx >> 2));
    w.U8(static_cast<uint8_t>(((sx & 3) << 6) | (sy >> 4)));
    w.U8(static_cast<uint8_t>(((sy & 0xF) << 4) | (dx >> 6)));
    w.U8(static_cast<uint8_t>(((dx & 0x3F) << 2) | (dy >> 8)));
    w.U8(static_cast<uint8_t>(dy & 0xFF));
    w.U8(static_cast<uint8_t>((subX << 4) | subY));
}

class ActorPacketsTest : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        game_ = std::make_unique<CGameMode>();
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, game_.get());
        game_->OnInit("small.rsw");
        ASSERT_NE(game_->m_world, nullptr);
        ASSERT_NE(game_->m_world->m_player, nullptr);
        world_ = game_->m_world;
        player_ = world_->m_player;
        npc_ = AddNpc(kNpcId, 1002);
        other_ = AddNpc(kOtherId, 1002);
        ASSERT_TRUE(InstanceCTevConnection().Connect(server_.Address()));
        ASSERT_TRUE(server_.WaitForClient());
    }
    void TearDown() override {
        game_->OnExit();
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
        game_.reset();
        GameModeFixture::TearDown();
    }
    CGameActor* AddNpc(uint32_t id, int32_t job) {
        std::unique_ptr<CGameActor> actor = game_->NewNpcActor(job);
        actor->SetAID(static_cast<int32_t>(id));
        actor->SetJob(job);
        return world_->AddActor(std::move(actor));
    }
    // Sends the packets from the map server and runs frames of the
    // dispatcher until `done`.
    bool Serve(const Bytes& bytes, const std::function<bool()>& done) {
        if (!server_.Send(bytes)) return false;
        for (int i = 0; i < 3000; ++i) {
            game_->ProcessPackets();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    static Bytes Walk(uint16_t id, uint32_t actorId, uint32_t tick, int dx, int dy) {
        ByteWriter w;
        w.U16(id);
        if (id == 0x0086) w.U32(actorId);
        else w.U32(tick);
        PackedMove(w, 40, 41, dx, dy, 8, 8);
        if (id == 0x0086) w.U32(tick);
        return w.Take();
    }
    static Bytes Action(uint32_t source, uint32_t target, int16_t damage) {
        ByteWriter w;
        w.U16(0x008B).U32(source).U32(target).U32(1000).I16(20).I16(20).I16(damage).I16(1).U8(0);
        return w.Take();
    }
    static Bytes Join(std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }

    LoopbackServer server_;
    std::unique_ptr<CGameMode> game_;
    CWorld* world_ = nullptr;
    CPlayer* player_ = nullptr;
    CGameActor* npc_ = nullptr;
    CGameActor* other_ = nullptr;
};

TEST_F(ActorPacketsTest, WalksGoToTheirOwnActors) {
    // 0x0086 naming the player's own id leaves the player alone; the npc's
    // walk in the same batch arrives.
    const Bytes batch = Join({Walk(0x0086, data_->m_accountId, 5000, 44, 45), Walk(0x0086, kNpcId, 5100, 43, 41)});
    ASSERT_TRUE(Serve(batch, [&] { return npc_->m_serverCellX == 43; }));
    EXPECT_EQ(npc_->m_serverCellY, 41);
    EXPECT_NE(player_->m_serverCellX, 44);
    // 0x0087 is the player's own walk.
    ASSERT_TRUE(Serve(Walk(0x0087, 0, 5200, 42, 44), [&] { return player_->m_serverCellX == 42; }));
    EXPECT_EQ(player_->m_serverCellY, 44);
}

TEST_F(ActorPacketsTest, ActionsStateAndDirection) {
    // Damage -30000 stands for no action; -29999 is played.
    ASSERT_TRUE(Serve(Join({Action(kNpcId, 7, -30000), Action(kOtherId, 8, -29999)}),
                      [&] { return other_->m_attackTargetId == 8; }));
    EXPECT_NE(npc_->m_attackTargetId, 7);

    // Facing: body direction 0 faces 180 degrees, 4 faces 360 (not wrapped).
    ByteWriter turn;
    turn.U16(0x009C).U32(kNpcId).I16(0).U8(0);
    turn.U16(0x009C).U32(kOtherId).I16(0).U8(4);
    other_->m_dirAngle = 90.0f;
    ASSERT_TRUE(Serve(turn.Take(), [&] { return other_->m_dirAngle == 360.0f; }));
    EXPECT_FLOAT_EQ(npc_->m_dirAngle, 180.0f);

    // The player's state with a cart limit of 0: the cart is emptied and its
    // window closed before the actor gets the new status words.
    ITEM_RECORD item;
    item.SetItemId(501);
    item.count = 3;
    ASSERT_TRUE(data_->AddCartItem(item));
    ASSERT_NE(windows_.MakeWindow(40), nullptr);
    data_->m_cartWindowValues[1] = 0;
    ByteWriter state;
    state.U16(0x0119).U32(data_->m_accountId).I16(1).I16(0).I16(0x0008).U8(0);
    ASSERT_TRUE(Serve(state.Take(), [&] { return data_->m_bodyState == 1u; }));
    EXPECT_EQ(data_->m_effectState, 0x0008u);
    EXPECT_EQ(data_->GetCartItemCount(), 0);
    EXPECT_EQ(windows_.GetWindow(40), nullptr);
    EXPECT_EQ(player_->m_optionWord, 0x0008);
    // Another actor's state leaves the cart alone.
    ASSERT_TRUE(data_->AddCartItem(item));
    ByteWriter other;
    other.U16(0x0229).U32(kNpcId).I16(0).I16(0).U32(0x20).U8(0);
    ASSERT_TRUE(Serve(other.Take(), [&] { return npc_->m_optionWord == 0x20; }));
    EXPECT_EQ(data_->GetCartItemCount(), 1);
}

TEST_F(ActorPacketsTest, PlacementOnACellSetsPositionAndDestination) {
    // 0x01FF puts the actor on the cell at once: its position and the point
    // it is headed for both become the cell's world point.
    float x = 0.0f, z = 0.0f;
    game_->CellToWorld(45, 46, x, z);
    npc_->m_hitPointX = npc_->m_hitPointZ = -1234.0f;
    ByteWriter place;
    place.U16(0x01FF).U32(kNpcId).I16(45).I16(46);
    ASSERT_TRUE(Serve(place.Take(), [&] { return npc_->m_pos.x == x; }));
    EXPECT_FLOAT_EQ(npc_->m_pos.z, z);
    EXPECT_FLOAT_EQ(npc_->m_hitPointX, x);
    EXPECT_FLOAT_EQ(npc_->m_hitPointZ, z);
}

TEST_F(ActorPacketsTest, EmotionsOfIgnoredAccountsAreDropped) {
    data_->m_blockedActors.push_back(static_cast<int32_t>(kNpcId));
    data_->m_blockedActors.push_back(static_cast<int32_t>(data_->m_accountId));
    ByteWriter w;
    w.U16(0x00C0).U32(kNpcId).U8(3);
    w.U16(0x00C0).U32(data_->m_accountId).U8(3);
    w.U16(0x00C0).U32(kOtherId).U8(3);
    ASSERT_TRUE(Serve(w.Take(), [&] { return !other_->GetAttachedObjects().empty(); }));
    EXPECT_TRUE(npc_->GetAttachedObjects().empty());
    EXPECT_TRUE(player_->GetAttachedObjects().empty());
    EXPECT_EQ(other_->GetAttachedObjects().front()->m_kind, 1);
}

TEST_F(ActorPacketsTest, WordDisplayFollowsThePlayersValue) {
    auto word = [](uint32_t id, uint8_t value) {
        ByteWriter w;
        w.U16(0x02DD).U32(id).Zeros(24).U8(value).U8(0);
        return w.Take();
    };
    ASSERT_TRUE(Serve(Join({word(data_->m_accountId, 5), word(kNpcId, 3)}),
                      [&] { return npc_->m_wordDisplayWnd != nullptr; }));
    EXPECT_EQ(game_->m_playerWordValue, 5);
    EXPECT_EQ(npc_->GetInstantValue(0x02DD), 3);
    // The same value as the player's removes the window.
    ASSERT_TRUE(Serve(word(kNpcId, 5), [&] { return npc_->m_wordDisplayWnd == nullptr; }));
    EXPECT_EQ(npc_->GetInstantValue(0x02DD), 5);
}

TEST_F(ActorPacketsTest, GroundObjectsAndTexts) {
    auto skill = std::make_unique<StillSkill>();
    skill->SetAID(static_cast<int32_t>(kSkillId));
    CSkill* ground = world_->AddSkill(std::move(skill));
    ByteWriter text;
    text.U16(0x0191).U32(kSkillId).FixedString("Hello", 21);
    ASSERT_TRUE(Serve(text.Take(), [&] { return ground->m_balloon != nullptr; }));

    // The ground skill goes with 0x0120.
    ByteWriter gone;
    gone.U16(0x0120).U32(kSkillId);
    ASSERT_TRUE(Serve(gone.Take(), [&] { return world_->GetSkill(kSkillId) == nullptr; }));

    // Names are kept even for actors not in view.
    ByteWriter name;
    name.U16(0x0095).U32(kOtherId + 50).FixedString("Wanderer", 24);
    ASSERT_TRUE(Serve(name.Take(), [&] {
        std::string kept;
        game_->GetActorName(static_cast<int32_t>(kOtherId + 50), kept);
        return kept == "Wanderer";
    }));
}

TEST_F(ActorPacketsTest, ShortPacketsAreDroppedCleanly) {
    const uint16_t ids[] = {0x0086, 0x0087, 0x008B, 0x0095, 0x009C, 0x00A1, 0x00C0, 0x010C, 0x0119, 0x0120, 0x0131,
                            0x0132, 0x0139, 0x013A, 0x0148, 0x0191, 0x0194, 0x01AB, 0x01AC, 0x01B0, 0x01B4, 0x01B9,
                            0x01FF, 0x0229, 0x02DD, 0x02E0, 0x02EF, 0x02F0, 0x02F2, 0x09D1, 0x0A0E};
    const float x = npc_->m_pos.x;
    for (uint16_t id : ids) {
        ASSERT_EQ(GetGamePacketEntry(id).kind, GamePacketKind::Inline) << std::hex << id;
        for (size_t length : {2u, 5u}) {
            Bytes packet{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), 0x01, 0x6F, 0x8E};
            packet.resize(length);
            game_->DispatchPacket(id, packet);
        }
    }
    EXPECT_FLOAT_EQ(npc_->m_pos.x, x);
}

}  // namespace
}  // namespace gamemodetest
