/*
 * Checks the rules that order and place the layers of a character: which scripts decide a priority
 * or the robe's place, how anchors line up a head with a body, and which headgear frame belongs to
 * a moment. The script tests load Lua functions through the fixture and compare the answers with
 * the defaults that hold when a function is absent or fails. The geometry tests need no client
 * data and work on motions built by hand. The frame test drives a fake clock, since the pick
 * depends on the time elapsed since the start.
 */
#include "clientdata/characterlayers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clientdata/tables_fixture.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "support/sprite_writer.h"

namespace {

using charlayers::LayerOffset;

class CharacterLayersTest : public TablesTest {};

// One action of `motions` frames; frame n carries one anchor (n, 10 * n) of
// kind `kind`, so a test can tell which frame it was given.
std::unique_ptr<CActRes> MakeAct(int motions, int32_t kind = 0, float delay = 4.0f) {
    // Each frame gets one clip and one anchor, and the single action gets one delay, as actions
    // and delays run in parallel. The data is written out and loaded again, so the tests use
    // motions that came through the real loader.
    ActFile file;
    std::vector<ActMotion> action;
    for (int n = 0; n < motions; ++n) {
        ActMotion m;
        m.clips.push_back(ActClip{.sprIndex = 0});
        m.attach.push_back(ActAttach{n, 10 * n, kind});
        action.push_back(m);
    }
    file.actions.push_back(action);
    file.delays.push_back(delay);
    auto act = std::make_unique<CActRes>();
    EXPECT_TRUE(act->LoadFromMemory("layer.act", WriteAct(file)));
    return act;
}

CMotion Anchored(std::vector<CAttachPoint> anchors, float zoomX = 1.0f, float zoomY = 1.0f) {
    CMotion m;
    CSprClip clip;
    clip.zoomX = zoomX;
    clip.zoomY = zoomY;
    m.m_sprClips.push_back(clip);
    m.m_attachInfo = std::move(anchors);
    // The count must agree with the list. It is read from the motion's own vector because the
    // parameter has already been moved from.
    m.m_attachCnt = static_cast<int32_t>(m.m_attachInfo.size());
    return m;
}

TEST_F(CharacterLayersTest, ScriptsMissingLeaveTheDefaults) {
    // With no script the answers are fixed: priority -1, robe on top, no ignored riding state and
    // a zero offset. IsHelmRobe hands back its last argument, which is why it is asked with both
    // false and true.
    EXPECT_EQ(charlayers::GetLayerPriority(*data, 0, charlayers::kKindTopHeadgear, 5), -1);
    EXPECT_FALSE(charlayers::IsHelmRobe(*data, 7, false));
    EXPECT_TRUE(charlayers::IsHelmRobe(*data, 7, true));
    EXPECT_FALSE(charlayers::IsIgnoredRidingState(*data, 7));
    EXPECT_TRUE(charlayers::IsRobeOnTop(*data, 7, 1, 4218, 0, 0));
    EXPECT_EQ(charlayers::GetDoramOffset(*data, 0, 3, 1), LayerOffset{});

    // A state without the functions, and functions that fail, answer the same.
    Scripts(R"(
        TB_Layer_Priority = {}
        function GetLayerPriority(d, k, v) error("broken") end
        function DrawOnTop() error("broken") end
        function OffsetItemPos_GetOffsetForDoram() error("broken") end
    )");
    EXPECT_EQ(charlayers::GetLayerPriority(*data, 0, charlayers::kKindTopHeadgear, 5), -1);
    EXPECT_TRUE(charlayers::IsHelmRobe(*data, 7, true));
    EXPECT_FALSE(charlayers::IsIgnoredRidingState(*data, 7));
    EXPECT_TRUE(charlayers::IsRobeOnTop(*data, 7, 1, 4218, 0, 0));
    EXPECT_EQ(charlayers::GetDoramOffset(*data, 0, 3, 1), LayerOffset{});
}

TEST_F(CharacterLayersTest, ScriptAnswersAndTheRobeRuleOfTheLayerTable) {
    Scripts(R"(
        TB_Layer_Priority = {
            IsHelmRobe = function(v) return v == 20 end,
            IsIgnoredRidingState = function(v) return v == 30 end,
        }
        function GetLayerPriority(d, k, v) return d * 1000 + k * 100 + v end
        function DrawOnTop(r, s, j, a, m) return r == 1 end
        function _New_DrawOnTop(r, s, j, a, m) return r == 2, j end
        function OffsetItemPos_GetOffsetForDoram(v, d, s) return v + d, s - 5 end
    )");
    // The formula shows the order of the arguments: 3 * 1000 + 4 * 100 + 17 = 3417, with the
    // middle headgear kind being 4. View 21 is asked with a default of true and still answers
    // false, so a script that answers overrides the default. The offset is (4 + 2, 1 - 5) = (6,
    // -4).
    EXPECT_EQ(charlayers::GetLayerPriority(*data, 3, charlayers::kKindMiddleHeadgear, 17), 3417);
    EXPECT_TRUE(charlayers::IsHelmRobe(*data, 20, false));
    EXPECT_FALSE(charlayers::IsHelmRobe(*data, 21, true));
    EXPECT_TRUE(charlayers::IsIgnoredRidingState(*data, 30));
    EXPECT_FALSE(charlayers::IsIgnoredRidingState(*data, 31));
    EXPECT_EQ(charlayers::GetDoramOffset(*data, 4, 2, 1), (LayerOffset{6, -4}));

    // Both rule functions are loaded, and they accept different robes (1 and 2), so the answers
    // tell which one was called. The second value that the new rule returns has no effect on the
    // result.
    EXPECT_TRUE(charlayers::IsRobeOnTop(*data, 1, 0, 0, 0, 0));
    EXPECT_FALSE(charlayers::IsRobeOnTop(*data, 2, 0, 0, 0, 0));
    data->m_bNew2DLayerTable = 1;  // the new layer table takes the new rule
    EXPECT_FALSE(charlayers::IsRobeOnTop(*data, 1, 0, 0, 0, 0));
    EXPECT_TRUE(charlayers::IsRobeOnTop(*data, 2, 0, 0, 0, 0));
}

TEST(CharacterLayerGeometry, HeadTurnWrapsWithinEightDirections) {
    // The body direction is the action modulo 8. Motion 1 turns the head one step up, motion 2 one
    // step down, and motions 0 and 5 leave it. Action 13 is direction 5, so motion 1 gives 6;
    // action 0 with motion 2 wraps from 0 to 7, and action 7 with motion 1 wraps to 0.
    struct Case {
        int32_t action, motion, direction;
    } cases[] = {{0, 2, 7}, {7, 1, 0}, {3, 0, 3}, {3, 1, 4}, {3, 2, 2}, {13, 1, 6}, {64, 5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(charlayers::HeadTurnedDirection(c.action, c.motion), c.direction) << c.action << "," << c.motion;
}

TEST(CharacterLayerGeometry, OnlyViewIds331And1931HideTheHead) {
    EXPECT_TRUE(charlayers::HidesHead(331));
    EXPECT_TRUE(charlayers::HidesHead(1931));
    EXPECT_FALSE(charlayers::HidesHead(332));
    EXPECT_FALSE(charlayers::HidesHead(0));
}

TEST(CharacterLayerGeometry, EqualPrioritiesKeepTheFirstAndNoPriorityComesFirst) {
    // Entries come out in rising priority whatever the order of entry, and Enter tells the caller
    // whether the layer was taken. Layer 3 enters first with priority 5 but is listed last, after
    // layer 5 without a priority and layer 6 with priority 2.
    charlayers::HeadgearOrder<int> order;
    EXPECT_TRUE(order.Enter(5, 3));
    EXPECT_FALSE(order.Enter(5, 4));  // equal priority: the later layer is not drawn
    EXPECT_TRUE(order.Enter(charlayers::kNoPriority, 5));
    EXPECT_TRUE(order.Enter(2, 6));
    std::vector<int> drawn;
    for (const auto& [priority, layer] : order.Entries()) drawn.push_back(layer);
    EXPECT_EQ(drawn, (std::vector<int>{5, 6, 3}));
}

TEST(CharacterLayerGeometry, AnchorsMatchOnTheKindOfTheFirstPoint) {
    // The second body anchor has another kind and must not affect the result. The shift is body
    // minus head, (30 - 10, 40 - 15) = (20, 25), and it is zero when the kinds differ or a side
    // has no anchor.
    const CMotion body = Anchored({{30, 40, 1}, {0, 0, 9}});
    const CMotion head = Anchored({{10, 15, 1}});
    const CMotion otherKind = Anchored({{10, 15, 2}});
    const CMotion none = Anchored({});
    EXPECT_TRUE(charlayers::AnchorsMatch(body, head));
    EXPECT_FALSE(charlayers::AnchorsMatch(body, otherKind));
    EXPECT_FALSE(charlayers::AnchorsMatch(none, none));
    EXPECT_EQ(charlayers::AnchorShift(body, head), (LayerOffset{20, 25}));
    EXPECT_EQ(charlayers::AnchorShift(body, otherKind), LayerOffset{});
    EXPECT_EQ(charlayers::AnchorShift(body, none), LayerOffset{});

    // A body form divides the body anchor by its clip's zoom, truncating.
    const CMotion zoomed = Anchored({{31, 41, 1}}, 2.0f, 4.0f);
    // 31 / 2 gives 15 and 41 / 4 gives 10 after truncation, and only then is the head anchor (10,
    // 15) subtracted, which leaves (5, -5).
    EXPECT_EQ(charlayers::ZoomedAnchorShift(zoomed, head), (LayerOffset{15 - 10, 10 - 15}));
    // A zero zoom cannot divide: the anchor stays as it is.
    const CMotion flat = Anchored({{31, 41, 1}}, 0.0f, 1.0f);
    EXPECT_EQ(charlayers::ZoomedAnchorShift(flat, head), (LayerOffset{21, 26}));
}

TEST_F(CharacterLayersTest, WholeMultiplesStepInTimeOthersFollowTheIndex) {
    platform::ScopedFakeClock clock(5000);
    const auto headAct = MakeAct(2);
    const auto tripleAct = MakeAct(6);      // 3 frames per head frame
    const auto twoAndHalfAct = MakeAct(5);  // 2.5 per head frame: no stepping
    const auto singleAct = MakeAct(2);
    const CActRes& head = *headAct;
    const CActRes& triple = *tripleAct;
    const CActRes& twoAndHalf = *twoAndHalfAct;
    const CActRes& single = *singleAct;
    const uint32_t start = 5000;

    // Delay 4: one sub-frame every 96 ms.
    std::vector<int32_t> picked;
    // Six headgear frames over two head frames give 3 for each, so head frame 1 owns frames 3 to
    // 5. The elapsed time steps through them and wraps within that group: 0 ms gives 3, 96 gives
    // 4, 192 gives 5, and 288 is three steps, back to 3. The plain frame passed in is 1, so the
    // picks cannot be mistaken for it.
    for (uint32_t elapsed : {0u, 96u, 192u, 288u}) {
        clock.Set(start + elapsed);
        const CMotion& plain = triple.GetMotion(0, 1);
        picked.push_back(
            charlayers::SyncedHeadgearMotion(*data, &head, triple, 0, 1, start, plain).m_attachInfo[0].x);
    }
    EXPECT_EQ(picked, (std::vector<int32_t>{3, 4, 5, 3}));

    // Motion index 0 at the start picks frame 0, the index itself: plain.
    clock.Set(start);
    // The fallback is frame 2 on purpose, not the frame 0 that would be picked. Comparing
    // addresses then proves that the caller's own motion came back and not a fresh lookup by
    // index.
    const CMotion& plain0 = triple.GetMotion(0, 2);
    EXPECT_EQ(&charlayers::SyncedHeadgearMotion(*data, &head, triple, 0, 0, start, plain0), &plain0);

    // At 500 ms five sub-frames of 96 ms have passed, so wrongly stepping the ratios 2.5 and 1
    // would have time to show.
    clock.Set(start + 500);
    const CMotion& plain = twoAndHalf.GetMotion(0, 1);
    EXPECT_EQ(&charlayers::SyncedHeadgearMotion(*data, &head, twoAndHalf, 0, 1, start, plain), &plain);
    const CMotion& same = single.GetMotion(0, 1);
    EXPECT_EQ(&charlayers::SyncedHeadgearMotion(*data, &head, single, 0, 1, start, same), &same);
    // No head action, or an empty headgear action: no stepping, no division.
    EXPECT_EQ(&charlayers::SyncedHeadgearMotion(*data, nullptr, triple, 0, 1, start, plain), &plain);
    CActRes empty;
    EXPECT_EQ(&charlayers::SyncedHeadgearMotion(*data, &head, empty, 0, 1, start, plain), &plain);
}

}  // namespace
