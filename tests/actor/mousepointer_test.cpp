// The walking-destination marker: made by the game mode into its world,
// shown and hidden by messages, animated whether shown or not.
#include "actor/actor_fixture.h"
#include "actor/mousepointer.h"
#include "resource/attr.h"

namespace {

// Checks the marker against a hand-set clock. SetUp writes a small sprite before the game mode
// makes the marker, then keeps a borrowed pointer to it. The tests send show and hide messages,
// run world updates at chosen times and read the marker's fields back.
class MousePointerTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        ActFile act;
        act.actions.assign(4, {ActMotion{}});
        // Action 3 gets five motions and the others one, so a motion number above 0 can come from
        // action 3 alone.
        act.actions[3].assign(5, ActMotion{});
        act.delays.assign(4, 2.0f);
        WriteSprite("cursors.act", WriteAct(act));
        WriteSprite("cursors.spr", WriteSpr(SprFile{}));
        mode_.MakeMousePointer();
        pointer_ = mode_.m_mousePointer;
    }
    // One world update this long after the marker was made.
    void UpdateAt(uint32_t ms) {
        // The time counts from start_, not from the last call: UpdateAt(48 * 3) after UpdateAt(48)
        // moves the clock on by 96 ms.
        clock_.Set(start_ + ms);
        world_.ProcessActors();
    }

    uint32_t start_ = clock_.Now();
    CMousePointer* pointer_ = nullptr;
};

TEST_F(MousePointerTest, TheGameModeMakesOneHiddenLoopingMarker) {
    ASSERT_NE(pointer_, nullptr);
    ASSERT_EQ(world_.m_gameObjectList.size(), 1u);
    EXPECT_EQ(world_.m_gameObjectList.front().get(), pointer_);
    EXPECT_FALSE(pointer_->m_isVisible);
    EXPECT_TRUE(pointer_->m_screenLayer);
    EXPECT_EQ(pointer_->m_baseAction, CMousePointer::kMarkerAction);
    EXPECT_FLOAT_EQ(pointer_->m_frameDelay, 2.0f);
    // It never leaves by itself; the world forgetting it clears the game mode's hold.
    UpdateAt(10);
    EXPECT_EQ(world_.m_gameObjectList.size(), 1u);
    world_.ClearObjects();
    EXPECT_EQ(mode_.m_mousePointer, nullptr);
}

TEST_F(MousePointerTest, MessageTwoWithThreeHidesItAtTheThirdUpdate) {
    C3dAttr attr;
    attr.width = attr.height = 2;
    attr.cellSize = 5;
    attr.cells.assign(4, CAttrCell{});
    // With equal corner heights the ground is -7 wherever the point falls in a cell, so the
    // expected y needs no interpolation.
    for (CAttrCell& cell : attr.cells)
        for (float& h : cell.height) h = -7.0f;
    world_.m_attr = &attr;
    const float point[2] = {1.0f, 2.0f};
    pointer_->SendMsg(nullptr, CMousePointer::MSG_SHOW_AT, reinterpret_cast<intptr_t>(point), 1);
    // attr lives on this test's stack, so the world must let go of it before the test returns.
    world_.m_attr = nullptr;
    EXPECT_TRUE(pointer_->m_isVisible);
    EXPECT_EQ(pointer_->m_pos, (C3dVector{1.0f, -7.0f, 2.0f}));
    EXPECT_EQ(pointer_->m_color, 0xFFFF0000u);

    // The 3 counts updates, not milliseconds: the updates at 0 and 1 ms leave the marker visible
    // and the third hides it.
    pointer_->SendMsg(nullptr, CMousePointer::MSG_HIDE, 3);
    UpdateAt(0);
    EXPECT_TRUE(pointer_->m_isVisible);
    UpdateAt(1);
    EXPECT_TRUE(pointer_->m_isVisible);
    UpdateAt(2);
    EXPECT_FALSE(pointer_->m_isVisible);

    pointer_->SendMsg(nullptr, CMousePointer::MSG_SHOW_AT, reinterpret_cast<intptr_t>(point), 0);
    EXPECT_EQ(pointer_->m_color, 0xFFFFFFFFu);
    pointer_->SendMsg(nullptr, CMousePointer::MSG_HIDE, 0);
    EXPECT_FALSE(pointer_->m_isVisible);
    pointer_->SendMsg(nullptr, CMousePointer::MSG_SHOW_AT, 0);  // no point: ignored
    EXPECT_FALSE(pointer_->m_isVisible);
}

TEST_F(MousePointerTest, TheAnimationRunsOnWhileHidden) {
    // Two ticks of 24 ms a frame, five frames.
    UpdateAt(48);
    EXPECT_EQ(pointer_->m_curMotion, 1);
    EXPECT_FALSE(pointer_->m_isVisible);
    // 144 / 48 = 3: the motion comes from elapsed time, so one late update passes over motion 2.
    UpdateAt(48 * 3);
    EXPECT_EQ(pointer_->m_curMotion, 3);
    const float point[2] = {0.0f, 0.0f};
    pointer_->SendMsg(nullptr, CMousePointer::MSG_SHOW_AT, reinterpret_cast<intptr_t>(point), 0);
    UpdateAt(48 * 4);
    EXPECT_EQ(pointer_->m_curMotion, 4);
    UpdateAt(48 * 5);
    EXPECT_EQ(pointer_->m_curMotion, 0);
    EXPECT_EQ(pointer_->m_curAction, CMousePointer::kMarkerAction);
}

}  // namespace
