// Placing and moving actors by message, the default look operations, and the
// NPC that looks like a player character.
#include <memory>

#include "actor/actor_fixture.h"
#include "actor/actormsgid.h"
#include "actor/actorrecords.h"
#include "actor/gameactor.h"
#include "3dlib/pathfinder.h"
#include "actor/npc.h"
#include "contents/replay/replaymgr.h"
#include "resource/attr.h"
#include "ui/windows/characterrender.h"

namespace {

// OnProcess hands straight on to ProcessState, so a caller of OnProcess gets the same result that
// the vanish test reads from ProcessState directly.
class PlacedActor : public CGameActor {
public:
    bool OnProcess() override { return ProcessState(); }
};

// Each test gets a flat map of 20 by 20 cells with one wall, and one actor with server id 3001
// standing in the world. Tests drive the actor with messages and read the outcome from its fields.
class PlacementTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        CClientData* data = InstanceCClientData();
        data->SetServerTime(500000);
        attr_.width = 20;
        attr_.height = 20;
        attr_.cellSize = 10;
        // 400 is 20 times 20. The three map sizes and this count have to change together.
        attr_.cells.assign(400, CAttrCell{});
        // All four corners share one height, so the ground is -3 at any point of a cell and a
        // placed actor's y can be compared exactly.
        for (CAttrCell& cell : attr_.cells) cell.height[0] = cell.height[1] = cell.height[2] = cell.height[3] = -3.0f;
        // Cells lie row by row, so (x, y) is at x + y * width; (15, 15) is index 315. The tests
        // use this cell as the destination that no path reaches.
        attr_.cells[15 + 15 * 20].type = 1;  // a wall
        // The world only gets the address of the fixture's own map, which is why TearDown takes it
        // back.
        world_.m_attr = &attr_;
        // The world owns the actor from here on; actor_ is a plain pointer into it and is of no
        // use after ClearObjects.
        actor_ = static_cast<PlacedActor*>(world_.AddActor(std::make_unique<PlacedActor>()));
        actor_->m_serverId = 3001;
    }
    // One test switches the shared replay manager to playing, so it is set back for whichever test
    // comes next. The objects go while the map is still attached, and the base fixture is torn
    // down last.
    void TearDown() override {
        InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_IDLE);
        world_.m_pathFinder.reset();
        world_.ClearObjects();
        world_.m_attr = nullptr;
        ActorTest::TearDown();
    }
    void CellCentre(int32_t x, int32_t y, float& wx, float& wz) { mode_.CellToWorld(x, y, wx, wz); }
    // The record travels as an address inside an integer argument. It is taken by non-const
    // reference because a handler may write into it, as the appearing message does with the job.
    template <typename Record>
    void Send(CGameActor* actor, int64_t message, Record& record, int64_t arg2 = 0) {
        actor->SendMsg(nullptr, message, reinterpret_cast<intptr_t>(&record), arg2);
    }

    C3dAttr attr_;
    PlacedActor* actor_ = nullptr;
};

TEST_F(PlacementTest, StandingActorsFaceTheirDirectionOnTheCellCentre) {
    ACTOR_ENTRY record;
    record.cellX = 4;
    record.cellY = 6;
    record.head = 12;
    record.bodyState = 0;
    record.option = 0x8;
    record.guildId = 77;
    // The angle is 180 plus 45 for each direction step and is not brought back below 360:
    // direction 3 gives 180 + 135 = 315, direction 7 gives 180 + 315 = 495.
    struct Case {
        int32_t direction;
        float angle;
    } cases[] = {{0, 180.0f}, {4, 360.0f}, {3, 315.0f}, {7, 495.0f}};
    for (const Case& c : cases) {
        record.direction = c.direction;
        Send(actor_, ACTOR_MSG_PLACE_STANDING, record);
        EXPECT_FLOAT_EQ(actor_->m_dirAngle, c.angle) << c.direction;
    }
    float x = 0, z = 0;
    CellCentre(4, 6, x, z);
    EXPECT_FLOAT_EQ(actor_->m_pos.x, x);
    EXPECT_FLOAT_EQ(actor_->m_pos.z, z);
    EXPECT_FLOAT_EQ(actor_->m_pos.y, -3.0f);
    EXPECT_EQ(actor_->m_head, 12);
    EXPECT_EQ(actor_->m_serverCellX, 4);
    EXPECT_EQ(actor_->m_optionWord, 0x8);
    EXPECT_EQ(actor_->GetGuildId(), 77);
    EXPECT_EQ(actor_->m_state, 0);

    actor_->SendMsg(nullptr, ACTOR_MSG_PLACE_STANDING, 0);  // a null record is ignored
    // This message carries the cell in its two arguments instead of a record, and moves both the
    // position and the server cell.
    actor_->SendMsg(nullptr, ACTOR_MSG_SET_CELL, 9, 9);
    CellCentre(9, 9, x, z);
    EXPECT_FLOAT_EQ(actor_->m_pos.x, x);
    EXPECT_EQ(actor_->m_serverCellY, 9);
    actor_->SendMsg(nullptr, ACTOR_MSG_SET_TARGET, 4444);
    EXPECT_EQ(actor_->m_attackTargetId, 4444);
}

TEST_F(PlacementTest, AppearingActorsTakeTheirLookByMode) {
    ACTOR_ENTRY record;
    record.id = 3002;
    record.job = 4054;
    // Bit 19, sent with mode 1, is what the alpha of 0x44 below depends on.
    record.option = 1 << 19;
    record.cellX = 2;
    record.cellY = 2;
    record.walkSpeed = 200;
    record.pickGroup = 4;
    Send(actor_, ACTOR_MSG_APPEAR_STANDING, record, 1);
    EXPECT_EQ(actor_->GetAID(), 3002);
    // The sender's own record changes, so the later sends in this test start from job 4080, not
    // 4054.
    EXPECT_EQ(record.job, 4080);  // mapped and written back
    EXPECT_EQ(actor_->GetAlpha(), 0x44);
    EXPECT_EQ(actor_->m_walkSpeed, 200);
    EXPECT_EQ(actor_->m_pickGroup, 4);

    record.option = 0;
    Send(actor_, ACTOR_MSG_APPEAR_STANDING, record, 2);
    EXPECT_TRUE(actor_->HasEffect(344));
    // Without this removal the check below could find the 344 left by the first appearance and
    // would not show whether bit 6 keeps it from being launched.
    actor_->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_REMOVE, 344);
    record.option = 1 << 6;
    Send(actor_, ACTOR_MSG_APPEAR_STANDING, record, 2);
    EXPECT_FALSE(actor_->HasEffect(344));

    // Replays place the dead dead and the sitting sitting.
    InstanceCReplayMgr()->SetPlayState(CReplayMgr::STATE_PLAYING);
    record.option = 0;
    // With a replay playing, pose 1 puts the actor in state 3. The mode argument is left at 0
    // here.
    record.bodyPose = 1;
    Send(actor_, ACTOR_MSG_APPEAR_STANDING, record);
    EXPECT_EQ(actor_->m_state, 3);
}

TEST_F(PlacementTest, WalkersStartOnTheirSubCellAndStandWithoutAPath) {
    ACTOR_MOVE_ENTRY record;
    record.id = 3003;
    record.startTime = ServerNow();
    record.sourceX = 5;
    record.sourceY = 5;
    // Sub-cells count sixteenths, so 8 is the middle and adds no shift.
    record.sourceSubX = 8;
    record.sourceSubY = 8;
    record.destX = 8;
    record.destY = 5;
    record.walkSpeed = 150;
    Send(actor_, ACTOR_MSG_APPEAR_WALKING, record);
    float x = 0, z = 0;
    CellCentre(5, 5, x, z);
    EXPECT_FLOAT_EQ(actor_->m_pos.x, x);
    EXPECT_FLOAT_EQ(actor_->m_pos.z, z);
    EXPECT_EQ(actor_->GetAID(), 3003);
    EXPECT_EQ(actor_->m_state, 1);
    EXPECT_EQ(actor_->m_pathStep, 0);
    // The server cell is already the destination (8, 5), although the actor is still drawn at its
    // source (5, 5).
    EXPECT_EQ(actor_->m_serverCellX, 8);

    // A sub-cell off the centre shifts by sixteenths of the cell.
    record.sourceSubX = 12;
    record.sourceSubY = 4;
    Send(actor_, ACTOR_MSG_APPEAR_WALKING_122, record);
    // The shift is (sub - 8) / 16 of a cell of size 10: 12 gives +2.5 on x, 4 gives -2.5 on z.
    EXPECT_FLOAT_EQ(actor_->m_pos.x, x + 2.5f);
    EXPECT_FLOAT_EQ(actor_->m_pos.z, z - 2.5f);

    // Into the wall: no path. Appearing stands, a new path keeps things.
    record.destX = 15;
    record.destY = 15;
    // The failed search leaves the running walk alone: the state stays 1 and the server cell stays
    // at the old destination 8.
    Send(actor_, ACTOR_MSG_REPATH, record);
    EXPECT_EQ(actor_->m_state, 1);
    EXPECT_EQ(actor_->m_serverCellX, 8);
    Send(actor_, ACTOR_MSG_APPEAR_WALKING, record);
    EXPECT_EQ(actor_->m_state, 0);

    WalkPathRecord path{ServerNow(), 5, 5, 8, 8, 15, 15};
    // The failed appearance above left the actor standing. It is put back to walking so that the 0
    // expected next can only come from the message.
    actor_->SetState(1, 1);
    // Unlike ACTOR_MSG_REPATH, this message makes a walking actor stand when there is no path.
    Send(actor_, ACTOR_MSG_WALK_PATH, path);
    EXPECT_EQ(actor_->m_state, 0);
    path.destX = 6;
    path.destY = 7;
    Send(actor_, ACTOR_MSG_WALK_PATH, path);
    EXPECT_EQ(actor_->m_state, 1);
    EXPECT_EQ(actor_->m_serverCellY, 7);
}

TEST_F(PlacementTest, SlidesKeepTheFacingOrFreezeTheMotion) {
    float x = 0, z = 0;
    CellCentre(3, 3, x, z);
    actor_->m_pos = {x, 0.0f, z};
    actor_->m_dirAngle = 90.0f;
    // The arguments are the cell, then a time value, then the choice between keeping and freezing.
    // A third argument of 0 leads to the two milliseconds a cell checked below, over three cells.
    actor_->SendMsg(nullptr, ACTOR_MSG_SLIDE_TO_CELL, 6, 3, 0, 0);
    EXPECT_EQ(actor_->m_state, 1);
    EXPECT_EQ(actor_->m_slideFlag, 1);
    float dx = 0, dz = 0;
    CellCentre(6, 3, dx, dz);
    EXPECT_FLOAT_EQ(actor_->m_hitPointX, dx);  // argument 4 = 0 keeps: the hit point moves along
    // Two milliseconds a cell: the path ends six milliseconds after it began.
    uint32_t end = 0;
    actor_->m_path.GetEndTime(end);
    EXPECT_EQ(end - actor_->m_pathStartTime, 6u);

    // The actor goes back to cell (3, 3) and the hit point to 0, so the second slide covers the
    // same way and a moved hit point would show.
    actor_->m_pos = {x, 0.0f, z};
    actor_->m_hitPointX = 0.0f;
    actor_->SendMsg(nullptr, ACTOR_MSG_SLIDE_TO_CELL, 6, 3, 150, 1);
    EXPECT_EQ(actor_->m_slideFlag, 0);
    EXPECT_EQ(actor_->m_motionFrozen, 1);
    EXPECT_EQ(actor_->m_hitPointX, 0.0f);

    // No way to the wall: the actor stands and the companions' move cells
    // the player set are dropped.
    for (CGameMode::CompanionSelection& selection : mode_.m_companionSelection) {
        // Values other than zero are planted first, so the zeros after the slide prove that the
        // selections were cleared.
        selection.moveMarker = 1;
        selection.cellX = 7;
        selection.cellY = 9;
    }
    actor_->SendMsg(nullptr, ACTOR_MSG_SLIDE_TO_CELL, 15, 15, 0, 0);  // the wall
    EXPECT_EQ(actor_->m_state, 0);
    for (const CGameMode::CompanionSelection& selection : mode_.m_companionSelection) {
        EXPECT_EQ(selection.moveMarker, 0);
        EXPECT_EQ(selection.cellX, 0);
        EXPECT_EQ(selection.cellY, 0);
    }
}

// Vanishing takes the id out of the lookup at once, while the object lives on to fade out.
// ProcessState returns true during the fade and false once it is over.
TEST_F(PlacementTest, AVanishedActorIsNoLongerFoundByItsOldId) {
    ASSERT_EQ(world_.GetGameActorByAID(3001), actor_);
    actor_->m_auraShown = 99;
    actor_->SendMsg(nullptr, ACTOR_MSG_VANISH);
    EXPECT_EQ(world_.GetGameActorByAID(3001), nullptr);
    EXPECT_EQ(actor_->m_auraShown, 0);  // a returning actor shows its aura again
    // The comparison with the current time is exact because the test clock stands still until
    // Advance is called.
    EXPECT_EQ(actor_->m_fadeOutEndTime, platform::timeGetTime() + 510);
    EXPECT_TRUE(actor_->ProcessState());
    // 511 is one millisecond past the end of the 510 millisecond fade.
    clock_.Advance(511);
    EXPECT_FALSE(actor_->ProcessState());

    // The hold belongs to the game mode and the lying flag to the actor; the one stand-up message
    // clears both.
    mode_.m_requestHold = 1;
    actor_->m_isLying = 1;
    actor_->SendMsg(nullptr, ACTOR_MSG_STAND_UP);
    EXPECT_EQ(mode_.m_requestHold, 0);
    EXPECT_EQ(actor_->m_isLying, 0);
    EXPECT_EQ(actor_->m_pickable, 1);
}

TEST_F(PlacementTest, DefaultLookOperationsAndTheCentredDirection) {
    EXPECT_EQ(actor_->GetWeapon(), -1);
    actor_->SetAttackMotionSpeed(600);
    EXPECT_FLOAT_EQ(actor_->m_attackSpeedFactor, 1.0f);
    // The two speeds are checked on different fields: 600 leaves m_attackSpeedFactor at 1, and 216
    // gives a m_speedMultiplier of one half.
    actor_->SetAttackMotionSpeed(216);
    EXPECT_FLOAT_EQ(actor_->m_speedMultiplier, 0.5f);
    EXPECT_EQ(actor_->GetNpcLocationRadius(), 0);  // no scripts
    EXPECT_FALSE(actor_->Slot54());

    // With the view unturned, only the argument decides. Each direction spans 45 degrees around
    // its middle, so 10 still falls to 0, while 30 is past 22.5 and falls to the neighbour, which
    // is 7 because directions count down as the angle grows.
    mode_.m_view->m_rotation = 0.0f;
    EXPECT_EQ(actor_->GetDirection(10.0f), 0);
    EXPECT_EQ(actor_->GetDirection(30.0f), 7);
}

TEST_F(PlacementTest, CharacterShapedNpcsKeepTheirCompositorAndVisibility) {
    std::unique_ptr<CGameActor> made = mode_.NewNpcActor(7);
    // The cast tells which class the game mode chose: job 7 gives a CCharacterNpc, job 1002 does
    // not. The pointer stays good after the move below, since only ownership passes to the world.
    auto* npc = dynamic_cast<CCharacterNpc*>(made.get());
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(dynamic_cast<CCharacterNpc*>(mode_.NewNpcActor(1002).get()), nullptr);
    world_.AddActor(std::move(made));
    EXPECT_EQ(npc->GetWeapon(), -1);

    ACTOR_ENTRY record;
    record.id = 3100;
    record.job = 45;
    record.head = 3;
    record.accessoryTop = 17;
    Send(npc, ACTOR_MSG_PLACE_STANDING, record);  // before the compositor: the actor only
    EXPECT_EQ(npc->GetCompositor(), nullptr);
    // The first appearance creates the compositor and fills it from the record, even though job 45
    // leaves the NPC invisible.
    Send(npc, ACTOR_MSG_APPEAR_STANDING, record);
    EXPECT_EQ(npc->m_isVisible, 0);
    CCharacterRender* compositor = npc->GetCompositor();
    ASSERT_NE(compositor, nullptr);
    EXPECT_EQ(compositor->m_headgearTop, 17);
    EXPECT_EQ(compositor->m_hairStyle, 3);

    record.job = 7;
    record.accessoryTop = 18;
    Send(npc, ACTOR_MSG_APPEAR_STANDING, record);
    EXPECT_EQ(npc->m_isVisible, 1);
    // The compositor is made once and kept, so a pointer taken after the first appearance stays
    // valid.
    EXPECT_EQ(npc->GetCompositor(), compositor);
    EXPECT_EQ(compositor->m_headgearTop, 17);  // a second appearance leaves it
    // Once a compositor exists, placing does carry the look over, which a repeated appearance did
    // not: the headgear goes from 17 to 18.
    Send(npc, ACTOR_MSG_PLACE_STANDING, record);
    EXPECT_EQ(compositor->m_headgearTop, 18);

    ACTOR_MOVE_ENTRY walk;
    walk.bodyPalette = 2;
    // A walk record also brings look values, and its body palette reaches the compositor.
    Send(npc, ACTOR_MSG_REPATH, walk);
    EXPECT_EQ(compositor->m_bodyPalette, 2);
    npc->m_notHidden = 0;
    npc->Render(C3dMatrix{});  // hidden: nothing drawn
}

}  // namespace
