// The object tree's identity, directions, place and colour.
#include <cmath>
#include <limits>
#include <memory>

#include "actor/actor_fixture.h"
#include "actor/direction.h"
#include "actor/gameactor.h"
#include "actor/renderobject.h"
#include "resource/actres.h"

namespace {

// Identity, direction, placement, colour and sprite rules are checked here on objects built
// directly or handed to the fixture's world_. World updates keep an object only while its
// OnProcess returns true, so this actor, which always does, serves wherever a test needs one that
// stays. Camera tests steer results through mode_.m_view->m_rotation and set it before asking for
// a direction.
class StayingActor : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

using GameObjectTest = ActorTest;

TEST_F(GameObjectTest, IdsRunOnAndKeepGrowingAcrossAMapChange) {
    // Ids are compared with the counter's current value, not with fixed numbers, because objects
    // made earlier in the process have already advanced it.
    const uint64_t before = CGameObjectIDGenerator::Last();
    CGameObject* a = world_.AddGameObject(std::make_unique<StayingActor>());
    CGameObject* b = world_.AddGameObject(std::make_unique<StayingActor>());
    EXPECT_EQ(a->GetObjectId(), before + 1);
    EXPECT_EQ(b->GetObjectId(), before + 2);
    // Copied out first: the world owns b, so the pointer must not be read once the world is
    // cleared.
    const uint64_t last = b->GetObjectId();
    world_.ClearObjects();  // the next map
    CGameObject* c = world_.AddGameObject(std::make_unique<StayingActor>());
    EXPECT_EQ(c->GetObjectId(), last + 1);
}

TEST_F(GameObjectTest, DirectionSectorsOfTheCamera) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float rotation, angle;
        // The expected sectors fit -(rotation + angle) wrapped to 0..360 and cut into 45-degree
        // steps; centred adds half a step first. Angle 10 gives 350, sector 7, but centred 372.5
        // wraps to 12.5, sector 0. Rotation 90 with angle 10 gives 260, sector 5.
        bool centred;
        int32_t sector;
    } cases[] = {
        {0, 0, false, 0},    {0, 10, false, 7},    {0, -10, false, 0}, {0, 10, true, 0},
        {0, 30, true, 7},    {0, 90, false, 6},    {90, 10, false, 5}, {0, -22.5f, true, 1},
        {0, nan, false, 0},  {0, inf, true, 0},    {0, 719.0f, false, 0}, {0, -1e-8f, false, 0},
    };
    for (const Case& c : cases) {
        mode_.m_view->m_rotation = c.rotation;
        EXPECT_EQ(GetCameraDirection(c.angle, c.centred), c.sector) << c.rotation << " " << c.angle << " " << c.centred;
    }
    // Huge angles give some sector at once.
    for (float huge : {1e30f, -1e30f, 3e38f}) {
        // At this size a float is too coarse for subtracting 360 to change it, so wrapping by
        // repeated subtraction would never end.
        EXPECT_LT(GetCameraDirection(huge, false), 8);
        EXPECT_GE(GetCameraDirection(huge, true), 0);
    }
    StayingActor actor;
    mode_.m_view->m_rotation = 0;
    // The qualified call runs the base version whatever a subclass overrides. Sector 7 shows that
    // it uses the uncentred rule, as centred would give 0.
    EXPECT_EQ(actor.CGameObject::GetDirection(10.0f), 7);
    // Without a game mode every angle faces sector 0.
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
    EXPECT_EQ(GetCameraDirection(10.0f, false), 0);
    EXPECT_EQ(GetCameraRelativeAngle(10.0f), 0);
}

TEST_F(GameObjectTest, AnglesBetweenPointsAndRelativeToTheCamera) {
    // Angles start at 0 towards negative z and grow towards positive x, so negative x is 270
    // rather than -90.
    EXPECT_FLOAT_EQ(GetAngleBetween(0, 0, 0, -10), 0.0f);
    EXPECT_NEAR(GetAngleBetween(0, 0, 10, 0), 90.0f, 1e-3f);
    EXPECT_NEAR(GetAngleBetween(0, 0, -10, 0), 270.0f, 1e-3f);
    // With rotation 30, angle 10 gives -40, wrapped to 320. The fraction is dropped: -30.5 leaves
    // 0.5, which becomes 0.
    mode_.m_view->m_rotation = 30.0f;
    struct Case {
        float angle;
        int32_t relative;
    } cases[] = {{10.0f, 320}, {-30.5f, 0}, {-31.0f, 1}, {330.0f, 0}, {std::nanf(""), 0}};
    for (const Case& c : cases) EXPECT_EQ(GetCameraRelativeAngle(c.angle), c.relative) << c.angle;
}

TEST_F(GameObjectTest, ABareRenderObjectLeavesTheWorldAtItsFirstUpdate) {
    world_.AddGameObject(std::make_unique<CRenderObject>());
    world_.AddGameObject(std::make_unique<CAbleToMakeEffect>());
    CGameObject* stays = world_.AddGameObject(std::make_unique<StayingActor>());
    world_.ProcessActors();
    // Must hold before front() is called, which is undefined on an empty list.
    ASSERT_EQ(world_.m_gameObjectList.size(), 1u);
    EXPECT_EQ(world_.m_gameObjectList.front().get(), stays);
}

TEST_F(GameObjectTest, ColourBytesPlaceAndFacing) {
    CRenderObject object;
    EXPECT_EQ(object.m_color, 0xFFFFFFFFu);
    object.SetArgb(-1, -1, -1, 128);
    EXPECT_EQ(object.m_color, 0xFFFFFF80u);
    // -1 keeps a byte as it is: the last one stays 0x80 from the call before instead of becoming
    // 0xFF. The first argument fills the top byte.
    object.SetArgb(16, 1, -1, -1);
    EXPECT_EQ(object.m_color, 0x1001FF80u);

    object.m_pos = {10.0f, 0.0f, 20.0f};
    object.m_dirAngle = 45.0f;
    object.TurnTo(10.0f, 20.0f);  // its own place: no change
    EXPECT_EQ(object.m_dirAngle, 45.0f);
    object.TurnTo(0.0f, 20.0f);
    EXPECT_NEAR(object.m_dirAngle, 270.0f, 1e-3f);
    // Height plays no part here: offsets 3 and 4 give 5. The 3D form adds the height offset 12 and
    // gives 13.
    EXPECT_FLOAT_EQ(object.GetDistance(13.0f, 24.0f), 5.0f);
    EXPECT_FLOAT_EQ(object.GetDistance3D(13.0f, 12.0f, 24.0f), 13.0f);
}

TEST_F(GameObjectTest, ActorPositionsByServerIdWithTheMirroredFallback) {
    // The player is looked up by this account id, other actors by their m_serverId.
    InstanceCClientData()->m_accountId = 2000001;
    world_.CreatePlayer();
    world_.m_player->m_pos = {1.0f, 2.0f, 3.0f};
    auto monster = std::make_unique<StayingActor>();
    monster->m_serverId = 77;
    monster->m_pos = {50.0f, 0.0f, 60.0f};
    world_.AddActor(std::move(monster));
    CRenderObject arrow;
    arrow.m_pos = {11.0f, 12.0f, 13.0f};
    C3dVector out;
    EXPECT_TRUE(arrow.GetActorPosition(2000001, out));
    EXPECT_EQ(out, (C3dVector{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(arrow.GetActorPosition(77, out));
    EXPECT_EQ(out, (C3dVector{50.0f, 0.0f, 60.0f}));
    EXPECT_FALSE(arrow.GetActorPosition(78, out));
    // A failed lookup still writes a position: the caller's own with 10 added on each axis.
    EXPECT_EQ(out, (C3dVector{21.0f, 22.0f, 23.0f}));
}

TEST_F(GameObjectTest, NewObjectsWearTheNpcSpriteOfJob46) {
    ActFile act;
    act.actions = {{ActMotion{}}};
    WriteSprite("npc/guide.act", WriteAct(act));
    SprFile spr;
    WriteSprite("npc/guide.spr", WriteSpr(spr));
    // The files and the job name must be in place before the object is constructed, since
    // construction already loads the sprite.
    InstanceCClientData()->SetJobName(CRenderObject::kDefaultSpriteJob, "guide");
    CRenderObject object;
    ASSERT_NE(object.GetActRes(), nullptr);
    ASSERT_NE(object.GetSprRes(), nullptr);
    EXPECT_STREQ(object.GetActName(), "sprite\\npc\\guide.act");
    // One reference means that the object is the sole holder.
    EXPECT_EQ(object.GetActRes()->GetRefCount(), 1);
    object.SetActName("missing.act");  // the old one is given back
    EXPECT_EQ(object.GetActRes(), nullptr);
    EXPECT_EQ(object.GetActName(), nullptr);
}

TEST_F(GameObjectTest, InitForgetsTheObjectsInstantValues) {
    CRenderObject object;
    object.m_instantVar.SetValue(3, 9);
    object.Init();
    // Null means the entry itself is gone, not merely reset to zero.
    EXPECT_EQ(object.m_instantVar.Find(3), nullptr);
}

}  // namespace
