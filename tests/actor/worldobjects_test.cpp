// The small world objects: ground items, attached and floating sprites,
// projectiles, and the game mode's operations that make them.
#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actor/actor_fixture.h"
#include "actor/arroweffect.h"
#include "actor/dummyeffectlauncher.h"
#include "actor/gameactor.h"
#include "actor/item.h"
#include "actor/msgeffect.h"
#include "base/luabridge.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "effect/teveffect.h"
#include "platform/path.h"
#include "resource/attr.h"
#include "support/recording_sound.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiemblemwnd.h"
#include "support/effect_allocators.h"

namespace {

// An actor that does nothing per frame and never asks to be removed, so its position stays what
// the test set.
class StillActor : public CGameActor {
public:
    bool OnProcess() override { return true; }
};

// A world with flat ground and a clock the tests move by hand. Heights grow downwards: the ground
// is at -3 and a smaller y is higher up. Objects measure their age from the clock, so a test that
// makes one late sets start_ again to count its frames from zero.
class WorldObjectsTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        attr_.width = 20;
        attr_.height = 20;
        attr_.cellSize = 10;
        // 20 by 20 cells, all four corners of each at the same height, so the ground height does
        // not depend on where in a cell an object stands.
        attr_.cells.assign(400, CAttrCell{});
        for (CAttrCell& cell : attr_.cells) std::fill(std::begin(cell.height), std::end(cell.height), -3.0f);
        world_.m_attr = &attr_;
        start_ = clock_.Now();
    }
    void TearDown() override {
        // The objects go while the ground data is still hooked up, and the base fixture is taken
        // down last.
        world_.ClearObjects();
        world_.m_attr = nullptr;
        ActorTest::TearDown();
    }
    // The clock this many 24 ms frames after the start.
    void AtFrame(float frames) { clock_.Set(start_ + static_cast<uint32_t>(frames * 24.0f)); }
    // Makes an item the way a drop message does. The record is a local passed by address, so
    // whatever the item needs from it must be copied before SendMsg returns. Every drop has the
    // object id 9001.
    CItem* Drop(int falls, uint16_t dropType) {
        GROUND_ITEM_INFO record;
        std::strcpy(record.itemIdText, "501");
        record.objectId = 9001;
        record.cellX = 5;
        record.cellY = 6;
        record.subX = record.subY = 8;
        record.falls = falls;
        record.count = 2;
        record.identified = 1;
        record.dropEffects = 1;
        record.dropEffectType = dropType;
        // The item enters the world first and is then told to appear, so the message finds it
        // already in place.
        CItem* item = world_.AddItem(std::make_unique<CItem>());
        item->SendMsg(nullptr, CItem::kMsgAppear, 0, 0, reinterpret_cast<intptr_t>(&record));
        return item;
    }
    // The cast holds because the object handed in is a StillActor. The world owns it, and the
    // pointer is good until the actor is removed or the objects are cleared.
    StillActor* AddActor(int32_t id, const C3dVector& pos) {
        auto* actor = static_cast<StillActor*>(world_.AddActor(std::make_unique<StillActor>()));
        actor->SetAID(id);
        actor->m_pos = pos;
        return actor;
    }

    C3dAttr attr_;
    uint32_t start_ = 0;
};

TEST_F(WorldObjectsTest, ADroppedItemRisesThenRestsExactlyOnTheGround) {
    CItem* item = Drop(1, 0);
    EXPECT_EQ(item->m_serverId, 9001);
    EXPECT_EQ(item->m_itemId, 501);
    EXPECT_EQ(world_.GetItem(9001), item);
    float x = 0, z = 0;
    mode_.SubCellToWorld(5, 6, 8, 8, x, z);
    EXPECT_FLOAT_EQ(item->m_pos.x, x);
    // The fall starts 15 above the ground: -3 - 15 = -18.
    EXPECT_FLOAT_EQ(item->m_pos.y, -18.0f);
    float highest = item->m_pos.y;
    // The limit of 60 frames keeps an item that never lands from hanging the test; the check of
    // m_falling after the loop then fails instead.
    for (int frame = 1; frame < 60 && item->m_falling; ++frame) {
        AtFrame(static_cast<float>(frame));
        EXPECT_TRUE(item->OnProcess());
        // Higher means smaller y, so the highest point is the minimum.
        highest = std::min(highest, item->m_pos.y);
    }
    EXPECT_LT(highest, -18.0f) << "it rises first";
    EXPECT_EQ(item->m_falling, 0);
    // Compared exactly, without tolerance: landing sets the ground height itself and not the last
    // step of the fall.
    EXPECT_EQ(item->m_pos.y, -3.0f);

    CItem* still = Drop(0, 0);
    EXPECT_EQ(still->m_falling, 0);
    EXPECT_EQ(still->m_pos.y, -3.0f);
}

TEST_F(WorldObjectsTest, DropEffectsByTypeAndTheBlink) {
    // Type 6 has no effect of its own here, while 2 and 3 give 1186 plus the type, 1188 and 1189.
    EXPECT_TRUE(Drop(0, 6)->GetAttachedEffects().empty());
    // The next drop uses the same object id, so the first item is cleared away.
    world_.ClearObjects();
    CItem* typed = Drop(0, 2);
    EXPECT_TRUE(typed->HasEffect(1188));
    // Two frames in 92 are drawn in the flash colour.
    for (auto [frame, flashing] : {std::pair{89.5f, false}, {90.0f, true}, {91.9f, true}, {92.0f, false},
                                   {182.0f, true}, {183.5f, true}, {184.0f, false}}) {
        // The flash covers frames 90 up to but not including 92 and comes again 92 later, at 182.
        // The clock holds whole milliseconds: 91.9 * 24 = 2205.6 is cut to 2205, which is still
        // below the 2208 of frame 92.
        AtFrame(frame);
        typed->OnProcess();
        EXPECT_EQ(typed->IsFlashing(), flashing) << frame;
    }
    EXPECT_EQ(typed->m_overrideColor, CItem::kFlashColor);

    // A falling item's classic drop effect stands on the ground, not at the
    // height the fall starts from.
    CItem* falling = Drop(1, 3);
    const CTevEffect* effect = falling->FindEffect(1189);
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(falling->m_pos.y, -18.0f);
    EXPECT_FLOAT_EQ(effect->m_pos.y, -3.0f);
    EXPECT_FLOAT_EQ(effect->m_pos.x, falling->m_pos.x);
    EXPECT_FLOAT_EQ(effect->m_pos.z, falling->m_pos.z);
}

TEST_F(WorldObjectsTest, DigitsAndFloatingSprites) {
    // Makes one digit: the kind is bound first, then the value is placed at a point. The point is
    // passed by address and ends with the lambda.
    auto digit = [&](int32_t kind, int32_t value) {
        auto* effect = static_cast<CMsgEffect*>(mode_.AddGameObject(std::make_unique<CMsgEffect>()));
        effect->SendMsg(nullptr, CMsgEffect::MSG_BIND, 1, kind);
        const C3dVector at{10.0f, -5.0f, 20.0f};
        effect->SendMsg(nullptr, CMsgEffect::MSG_PLACE_DIGIT, reinterpret_cast<intptr_t>(&at), value, 3);
        return effect;
    };
    // Value 12 shows motion 0, while 10 and 11 are motions of their own.
    EXPECT_EQ(digit(14, 12)->m_curMotion, 0);
    EXPECT_EQ(digit(14, 10)->m_curMotion, 10);
    EXPECT_EQ(digit(14, 11)->m_curMotion, 11);
    CMsgEffect* rising = digit(22, 4);
    // Kind 22 starts 27 above the point it was given: -5 - 27 = -32.
    EXPECT_FLOAT_EQ(rising->m_pos.y, -32.0f);
    // Runs frame by frame, as the game would, so the growth and the fading are built up in small
    // steps before the later jumps.
    for (int frame = 1; frame <= 90; ++frame) {
        AtFrame(static_cast<float>(frame));
        ASSERT_TRUE(rising->OnProcess());
    }
    EXPECT_FLOAT_EQ(rising->m_scale, 3.0f);
    EXPECT_EQ(rising->GetAlpha(), 250);
    AtFrame(100.0f);
    EXPECT_TRUE(rising->OnProcess());
    // The alpha has dropped by 80 in the ten frames since 90. The sprite still lives at frame 120
    // and ends just after it.
    EXPECT_EQ(rising->GetAlpha(), 170);
    AtFrame(120.0f);
    EXPECT_TRUE(rising->OnProcess());
    AtFrame(120.5f);
    EXPECT_FALSE(rising->OnProcess());

    // The floating message sprite lives while t is at most 80.
    start_ = clock_.Now();
    CMsgEffect* floating = mode_.MakeMsgEffect(C3dVector{0, 0, 0}, 0xFF00FF, 5);
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->m_kind, 13);
    AtFrame(80.0f);
    EXPECT_TRUE(floating->OnProcess());
    AtFrame(80.5f);
    EXPECT_FALSE(floating->OnProcess());
}

TEST_F(WorldObjectsTest, MarksAndNumbersStandInFrontUnlessTheirKindFollowsInTheScene) {
    struct Case {
        int32_t kind;
        uint8_t screenLayer;
        int32_t depthBias;
    };
    for (const Case& c : {Case{0, 1, -1}, Case{1, 1, -1}, Case{4, 1, -1}, Case{14, 1, -1}, Case{3, 0, 0}, Case{27, 0, 0},
                          Case{31, 0, 0}, Case{5, 0, 5}, Case{6, 0, 5}, Case{7, 0, 5}, Case{18, 0, 0}}) {
        // Binding the kind is enough to set the layer and the depth bias, so these effects are
        // never added to the mode or processed.
        CMsgEffect effect;
        effect.SendMsg(nullptr, CMsgEffect::MSG_BIND, 1, c.kind);
        EXPECT_EQ(effect.m_screenLayer, c.screenLayer) << c.kind;
        EXPECT_EQ(effect.m_depthBias, c.depthBias) << c.kind;
    }
}

TEST_F(WorldObjectsTest, LettingGoEndsACartButNotADigit) {
    StillActor* owner = AddActor(77, {0, 0, 0});
    // Sprite number 1 becomes kind 3: the number passed in and the kind stored are different
    // scales.
    CMsgEffect* cart = mode_.CreateMsgEffect(1, owner->m_pos, 77, 1);
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->m_kind, 3);
    auto* bouncing = static_cast<CMsgEffect*>(mode_.AddGameObject(std::make_unique<CMsgEffect>()));
    bouncing->SendMsg(nullptr, CMsgEffect::MSG_BIND, 77, 14);
    bouncing->SendMsg(nullptr, CMsgEffect::MSG_PLACE_DIGIT, reinterpret_cast<intptr_t>(&owner->m_pos), 3, 0);
    // Both are attached and let go in the same way, so the difference below comes from the kind
    // alone.
    for (CMsgEffect* e : {cart, bouncing}) {
        e->SendMsg(owner, CMsgEffect::MSG_ATTACH);
        e->SendMsg(nullptr, CMsgEffect::MSG_DETACH);
    }
    AtFrame(1.0f);
    // The cart ends at the next frame after it was let go. The digit carries on and ends with its
    // own time, which is over by frame 71.
    EXPECT_FALSE(cart->OnProcess());
    EXPECT_TRUE(bouncing->OnProcess());
    AtFrame(71.0f);
    EXPECT_FALSE(bouncing->OnProcess());
}

TEST_F(WorldObjectsTest, SpriteNumbersChooseKindAndAction) {
    // Numbers without an entry, negative ones included, still make an effect, of kind 0 with
    // action 0.
    for (int32_t unknown : {15, 99, -1}) {
        CMsgEffect* plain = mode_.CreateMsgEffect(unknown, C3dVector{}, 1, 1);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->m_kind, 0) << unknown;
        EXPECT_EQ(plain->m_baseAction, 0);
    }
    CMsgEffect* hidden = mode_.CreateMsgEffect(37, C3dVector{}, 1, 0);
    EXPECT_EQ(hidden->m_kind, 28);
    EXPECT_EQ(hidden->m_baseAction, 81);
    // A last argument of 0 clears the display flag; the effect itself is made all the same.
    EXPECT_EQ(hidden->m_displayFlag, 0);
}

TEST_F(WorldObjectsTest, EmotionActionsFromTheScripts) {
    auto bridge = std::make_unique<CLuaBridge>();
    bridge->Init();
    // The script is loaded while the test still holds the bridge, since the move below hands it to
    // the client data and leaves the local pointer empty. The function answers -1 for emotion 3
    // and the number plus 4 otherwise.
    ASSERT_EQ(luaL_dostring(bridge->GetState(),
                            "function GetEmotionAction(e) if e == 3 then return -1 end return e + 4 end"),
              0);
    InstanceCClientData()->SetLuaBridge(std::move(bridge));
    CMsgEffect* none = mode_.MakeEmotionEffect(3, C3dVector{}, 1);
    EXPECT_EQ(none->m_kind, 1);
    // The script's -1 is not used as an action: the effect is made with action 0. Emotion 5 gives
    // 5 + 4 = 9.
    EXPECT_EQ(none->m_baseAction, 0);
    EXPECT_EQ(mode_.MakeEmotionEffect(5, C3dVector{}, 1)->m_baseAction, 9);
}

TEST_F(WorldObjectsTest, ProjectilesFlyEightFramesOrFewer) {
    StillActor* target = AddActor(55, {20.0f, 0.0f, 0.0f});
    mode_.LaunchArrow(C3dVector{0.0f, 0.0f, 0.0f}, 55, 2.0f, 1665);
    mode_.LaunchArrow(C3dVector{0.0f, 0.0f, 0.0f}, 0, 2.0f, 1665);  // no target: nothing
    ASSERT_EQ(world_.m_gameObjectList.size(), 2u);
    // New objects go to the end of the list, which is how these tests reach what the mode has just
    // made. The cast fails if something else was added last.
    auto* arrow = dynamic_cast<CArrowEffect*>(world_.m_gameObjectList.back().get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->m_isVisible);
    AtFrame(1.0f);
    EXPECT_TRUE(arrow->OnProcess());
    // Launched with a delay of 2 frames, it waits at frame 1 and starts at frame 2. Its speed
    // factor of 2 shortens the flight from eight frames to four, so it stands on the target at
    // frame 6 and is gone at 6.5.
    EXPECT_EQ(arrow->m_started, 0);
    AtFrame(2.0f);
    EXPECT_TRUE(arrow->OnProcess());
    EXPECT_FLOAT_EQ(arrow->m_speedFactor, 2.0f);
    EXPECT_FLOAT_EQ(arrow->m_destination.y, -10.0f);
    AtFrame(6.0f);
    EXPECT_TRUE(arrow->OnProcess());
    EXPECT_NEAR(arrow->m_pos.x, 20.0f, 1e-4);
    AtFrame(6.5f);
    EXPECT_FALSE(arrow->OnProcess());
    EXPECT_STREQ(CArrowEffect::ProjectileName(1665), "CANON_BULLET_1");
    EXPECT_STREQ(CArrowEffect::ProjectileName(4219), "su_soulattack");
    // A number without a name of its own falls back to the plain arrow.
    EXPECT_STREQ(CArrowEffect::ProjectileName(7), "skel_archer_arrow");

    // A target that left before the start: the point kept at launch, lower.
    start_ = clock_.Now();
    mode_.LaunchArrow(C3dVector{0.0f, 0.0f, 0.0f}, 55, 1.0f, 7);
    auto* late = dynamic_cast<CArrowEffect*>(world_.m_gameObjectList.back().get());
    ASSERT_NE(late, nullptr);
    // The target moves to 50 and then leaves before the shot starts. The shot flies to 20, the
    // place kept at launch, and so reads nothing from the removed actor. The pointer target is
    // dead after the next line.
    target->m_pos = {50.0f, 0.0f, 0.0f};
    world_.RemoveActor(55);
    AtFrame(1.0f);
    late->OnProcess();
    EXPECT_FLOAT_EQ(late->m_destination.x, 20.0f);
    EXPECT_FLOAT_EQ(late->m_destination.y, -10.0f);
}

TEST_F(WorldObjectsTest, APointShotSinksWithItsMessageAndAgainAtItsStart) {
    mode_.LaunchArrowEffect(C3dVector{0.0f, 0.0f, 0.0f}, C3dVector{100.0f, 0.0f, 0.0f}, 1.0f);
    auto* shot = dynamic_cast<CArrowEffect*>(world_.m_gameObjectList.back().get());
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->m_destination.y, -10.0f);
    AtFrame(1.0f);
    EXPECT_TRUE(shot->OnProcess());
    // The offset of -10 is applied once at launch and once more at the start, which makes -20. The
    // vertical speed still covers a difference of 10, not 20, over the eight frames.
    EXPECT_FLOAT_EQ(shot->m_destination.y, -20.0f);
    EXPECT_FLOAT_EQ(shot->m_velocity.y, -10.0f / 8.0f);
}

TEST_F(WorldObjectsTest, APlantAttackPlaysOnceAtItsTargetAndShowsItsLastFrame) {
    // "몬스터\hydra_atk": three motions.
    ActFile act;
    // One action with three motions and a delay of 4, the smallest file that has a first, a middle
    // and a last picture to tell apart.
    act.actions.assign(1, std::vector<ActMotion>(3));
    act.delays = {4.0f};
    const std::vector<uint8_t> bytes = WriteAct(act);
    // The folder name is given as bytes, so the path does not depend on the encoding of this
    // source file.
    dir_.Write("data/sprite/\xb8\xf3\xbd\xba\xc5\xcd/hydra_atk.act", std::string(bytes.begin(), bytes.end()));
    dir_.Write("data/sprite/\xb8\xf3\xbd\xba\xc5\xcd/mandragora_atk.act", std::string(bytes.begin(), bytes.end()));
    // The files were written behind the back of the path lookup, so remembered results are dropped
    // before anything is loaded.
    platform::ClearPathCache();
    AddActor(56, {30.0f, -3.0f, 40.0f});
    struct Case {
        int32_t job;
        const char* name;
        float speed;
    } cases[] = {{1068, "hydra_atk", 2.0f}, {1020, "mandragora_atk", 4.0f}};
    for (const Case& c : cases) {
        // The first case has moved the clock, so the second counts its frames from its own launch.
        start_ = clock_.Now();
        mode_.LaunchMandraAttackEffect(56, c.job, 1.0f);
        auto* attack = dynamic_cast<CMandraAttackEffect*>(world_.m_gameObjectList.back().get());
        ASSERT_NE(attack, nullptr) << c.job;
        EXPECT_NE(std::string(attack->GetActName()).find(c.name), std::string::npos) << c.job;
        ASSERT_NE(attack->GetActRes(), nullptr) << c.job;
        // The hydra plays with a frame delay of 2, half of the 4 in the file, and the mandragora
        // with the file's 4.
        EXPECT_FLOAT_EQ(attack->m_frameDelay, c.speed) << c.job;
        EXPECT_FLOAT_EQ(attack->m_pos.x, 30.0f);
        EXPECT_FLOAT_EQ(attack->m_pos.z, 40.0f);
        AtFrame(0.5f);
        EXPECT_TRUE(attack->OnProcess());
        EXPECT_EQ(attack->m_isVisible, 0) << "hidden during the delay";
        // After the launch delay of 1, one motion lasts c.speed frames. For the hydra, frame 1 + 2
        // = 3 shows motion 1.
        AtFrame(1.0f + c.speed);
        EXPECT_TRUE(attack->OnProcess());
        EXPECT_EQ(attack->m_isVisible, 1);
        EXPECT_EQ(attack->m_curMotion, 1);
        // For the hydra this is frame 1 + 3 * 2 = 7, when all three motions have run. The motion
        // is held at 2 instead of running to 3, and the object lives on for this frame, so the
        // last picture is seen; it ends at the next one.
        AtFrame(1.0f + 3.0f * c.speed);
        EXPECT_TRUE(attack->OnProcess()) << "the last frame is shown";
        EXPECT_EQ(attack->m_motionFinished, 1);
        EXPECT_EQ(attack->m_curMotion, 2);
        AtFrame(1.0f + 3.0f * c.speed + 1.0f);
        EXPECT_FALSE(attack->OnProcess());
    }
}

TEST_F(WorldObjectsTest, ADummyLauncherWithoutLifetimeLivesThreeHundredFrames) {
    // Both trailing arguments are 0, so the launcher falls back on its own limit: frame 300 still
    // counts and 301 does not. The effect is attached to the launcher, not to the world.
    mode_.MakeDummyEffectLauncher(C3dVector{1.0f, 2.0f, 3.0f}, 60, 0, 0);
    auto* launcher = dynamic_cast<CDummyEffectLauncher*>(world_.m_gameObjectList.back().get());
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->HasEffect(60));
    AtFrame(300.0f);
    EXPECT_TRUE(launcher->OnProcess());
    AtFrame(301.0f);
    EXPECT_FALSE(launcher->OnProcess());
}

TEST_F(WorldObjectsTest, ItemUseEffects) {
    // The account id differs from 77, so the user is an actor other than the player.
    InstanceCClientData()->m_accountId = 4242;
    StillActor* user = AddActor(77, {0, 0, 0});
    mode_.PlayItemUseEffect(501, 77);
    mode_.PlayItemUseEffect(507, 77);
    // Items 501 and 507 share effect 204, and the second use does not leave a second copy on the
    // actor.
    EXPECT_EQ(std::count_if(user->GetAttachedEffects().begin(), user->GetAttachedEffects().end(),
                            [](const CTevEffect* e) { return e && e->GetEffectId() == 204; }),
              1);
    mode_.PlayItemUseEffect(522, 77);  // a sound only
    mode_.PlayItemUseEffect(12045, 77);  // by range
    EXPECT_TRUE(user->HasEffect(593));
    mode_.PlayItemUseEffect(100148, 77);
    EXPECT_TRUE(user->HasEffect(1597));
    EXPECT_TRUE(user->HasEffect(1598));
    // No actor has the id 78, and the call must cope with finding none.
    mode_.PlayItemUseEffect(501, 78);  // nobody
}

TEST_F(WorldObjectsTest, ManagerEffectsOnActorsAndAnItemThatOnlySounds) {
    // The manager is shared, so it is destroyed at the end only if this test made it.
    const bool made = CEffectMgr::CreateInstance();
    CEffectMgr& manager = *InstanceCEffectMgr();
    for (int32_t id : {539, 980}) testsupport::PlaceEffectClass(manager, id, [] { return std::make_unique<CEffect>(); });
    StillActor* source = AddActor(77, {0, 0, 0});
    StillActor* target = AddActor(78, {0, 0, 0});
    StillActor* other = AddActor(79, {0, 0, 0});
    // 539 brings 980 along; only the first takes the level.
    EXPECT_TRUE(mode_.LaunchEffectOnActor(539, source, target, 5));
    ASSERT_NE(manager.FindEffect(77, 539), nullptr);
    ASSERT_NE(manager.FindEffect(77, 980), nullptr);
    EXPECT_EQ(manager.FindEffect(77, 539)->m_launchValue, 5);
    EXPECT_EQ(manager.FindEffect(77, 980)->m_launchValue, 1);
    EXPECT_EQ(manager.OwnerEffectCount(77), 2u);
    // Level -1 keeps the default level.
    EXPECT_TRUE(mode_.LaunchEffectOnActor(539, other, target, -1));
    EXPECT_EQ(manager.FindEffect(79, 539)->m_launchValue, 1);
    // Without a source there is no owner to file the effect under, so the call reports failure
    // even though a target is given.
    EXPECT_FALSE(mode_.LaunchEffectOnActor(539, nullptr, target, 5));

    // Item 522 plays its sound and makes no effect.
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    // Counted before the item is used, so the comparison below does not depend on what the actor
    // already carries.
    const size_t attached = target->GetAttachedEffects().size();
    mode_.PlayItemUseEffect(522, 78);
    EXPECT_EQ(sound.played, std::vector<std::string>{"_heal_effect.wav"});
    EXPECT_EQ(target->GetAttachedEffects().size(), attached);
    EXPECT_EQ(manager.OwnerEffectCount(78), 0u);
    if (made) CEffectMgr::DestroyInstance();
}

TEST_F(WorldObjectsTest, OneEmblemWindowPerActor) {
    UIWindowMgr windows;
    // The local manager takes the place of the global one. The old one must be put back before the
    // test returns, because this one ends with the function.
    UIWindowMgr* old = UIWindowMgr::ReplaceInstance(&windows);
    StillActor* actor = AddActor(77, {0, 0, 0});
    // The guild comes with the emblem data: an appearing actor's own guild
    // is set only after its window is made.
    const int32_t emblem[2] = {55, 3};
    mode_.MakeEmblemWnd(actor, emblem);
    mode_.MakeEmblemWnd(actor, emblem);
    // Missing emblem data makes no window, and the actor's first window stays the one in the list.
    mode_.MakeEmblemWnd(actor, nullptr);
    ASSERT_EQ(mode_.m_actorWindows.size(), 1u);
    const auto* made = dynamic_cast<const UIEmblemWnd*>(mode_.m_actorWindows.front());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGuildId(), 55);
    EXPECT_EQ(made->GetActorId(), 77);
    // Another object of the same id (the actor came back) gets its own window.
    StillActor again;
    // This actor has the same id but is not in the world. Getting its own window shows that the
    // window is remembered per object and not looked up by id.
    again.SetAID(77);
    mode_.MakeEmblemWnd(&again, emblem);
    EXPECT_NE(again.m_emblemWnd, nullptr);
    EXPECT_EQ(mode_.m_actorWindows.size(), 2u);
    // Undoes the window of the second actor, both its pointer and its list entry, so the count for
    // the hidden actor starts from one again.
    again.m_emblemWnd = nullptr;
    mode_.m_actorWindows.pop_back();
    StillActor* hidden = AddActor(78, {0, 0, 0});
    // An actor with this option bit gets neither an emblem window nor a word window; the visible
    // actor gets its word window below.
    hidden->m_optionWord = 0x40;
    mode_.MakeEmblemWnd(hidden, emblem);
    mode_.MakeWordDisplayWnd(hidden);
    EXPECT_EQ(mode_.m_actorWindows.size(), 1u);
    EXPECT_EQ(hidden->m_wordDisplayWnd, nullptr);
    mode_.MakeWordDisplayWnd(actor);
    ASSERT_NE(actor->m_wordDisplayWnd, nullptr);
    EXPECT_EQ(static_cast<UIWordDisplayWnd*>(actor->m_wordDisplayWnd)->GetActorId(), 77);
    actor->m_wordDisplayWnd = nullptr;
    mode_.m_actorWindows.clear();
    UIWindowMgr::ReplaceInstance(old);
}

}  // namespace
