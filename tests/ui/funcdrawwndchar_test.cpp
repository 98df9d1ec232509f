#include "ui/windows/funcdrawwndchar.h"

#include <gtest/gtest.h>

#include <vector>

#include "clientdata/tables_fixture.h"
#include "resource/actres.h"
#include "resource/sprres.h"
#include "support/sprite_writer.h"

namespace {

class WindowCharacterDrawTest : public TablesTest {
protected:
    FuncDrawWNDChar Make(int16_t bottom, int16_t top, int16_t middle, int32_t robe, int32_t bodyForm = 0) {
        return FuncDrawWNDChar(nullptr, 50, 100, 1, 7, 0, 3, bottom, top, middle, robe, 0, bodyForm, 0, 0, 0, 0, 0);
    }
};

using Order = std::vector<int32_t>;

TEST_F(WindowCharacterDrawTest, HeadgearOrderWithEqualAndMissingPriorities) {
    Scripts(R"(
        TB_Layer_Priority = { IsHelmRobe = function(v) return v == 40 end }
        local priorities = { [10] = 5, [11] = 5, [12] = 1, [40] = 3 }
        function GetLayerPriority(d, k, v) return priorities[v] or -1 end
        function DrawOnTop(r) return r ~= 41 end
    )");
    // Middle 10 and top 11 share priority 5: the middle (entered first) stays.
    EXPECT_EQ(Make(12, 11, 10, 0).BuildLayerOrder(), (Order{1, 2, 5, 3}));
    // No answer (-1) is entered like any other priority and so comes first.
    EXPECT_EQ(Make(12, 99, 0, 0).BuildLayerOrder(), (Order{1, 2, 4, 5}));
    // A robe drawn as a headgear joins the headgears and is also drawn as a robe.
    EXPECT_EQ(Make(12, 0, 0, 40).BuildLayerOrder(), (Order{1, 7, 2, 5, 6}));
    // A robe behind the body comes first.
    EXPECT_EQ(Make(0, 0, 0, 41).BuildLayerOrder(), (Order{0, 1, 2}));
}

TEST_F(WindowCharacterDrawTest, WithoutScriptsTheRobeIsInFrontAndNotAHeadgear) {
    const FuncDrawWNDChar drawer = Make(0, 0, 0, 40);
    EXPECT_EQ(drawer.m_robeAsHeadgear, 0);
    EXPECT_EQ(drawer.m_robeInFront, 1);
    EXPECT_EQ(drawer.BuildLayerOrder(), (Order{1, 7, 2}));
}

// In its alternate form the character's robe is asked about with the form's
// job by the new layer rule, with the job itself by the old one.
TEST_F(WindowCharacterDrawTest, TheOldLayerRuleIsAskedWithTheJobItself) {
    Scripts(R"(
        function DrawOnTop(r, s, j) return j == 7 end
        function _New_DrawOnTop(r, s, j) return j == 4199, 0 end
    )");
    for (const bool newTable : {false, true}) {
        data->m_bNew2DLayerTable = newTable;
        const FuncDrawWNDChar drawer(nullptr, 50, 100, 1, 7, 0, 3, 0, 0, 0, 41, 1, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(drawer.m_robeInFront, 1) << newTable;
    }
    data->m_bNew2DLayerTable = false;
}

TEST_F(WindowCharacterDrawTest, MissingFilesLeaveTheirLayersOut) {
    FuncDrawWNDChar drawer = Make(12, 11, 10, 40, 2);
    EXPECT_TRUE(drawer.PlaceLayers().empty());
    EXPECT_TRUE(drawer.m_layers.empty());
    drawer.Draw(1);  // no target: nothing happens
}

TEST_F(WindowCharacterDrawTest, ADoramsOffsetIsAskedWithTheLoggedInCharactersSex) {
    Scripts("function OffsetItemPos_GetOffsetForDoram(v, d, s) return d, 10 * s + 1 end");
    const OnePictureLayer body = WriteOnePictureLayer(4, 4, 0);
    CSprRes sprite;
    CActRes action;
    ASSERT_TRUE(sprite.LoadFromMemory("body.spr", body.spr));
    ASSERT_TRUE(action.LoadFromMemory("body.act", body.act));
    for (const int32_t loggedIn : {0, 1}) {
        SCOPED_TRACE(loggedIn);
        data->SetCharSex(loggedIn);
        // A male Doram (job 4218) facing direction 0.
        FuncDrawWNDChar drawer(nullptr, 50, 100, 1, 4218, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        drawer.m_layers[FuncDrawWNDChar::kBody] = {&sprite, &action};
        const std::vector<FuncDrawWNDChar::PlacedLayer> placed = drawer.PlaceLayers();
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].x, 50);
        EXPECT_EQ(placed[0].y, 100 + 10 * loggedIn + 1);
    }
}

TEST(WindowCharacterBackBuffer, RowsAboveTheTopAreCutInSourceRows) {
    using Rows = FuncDrawWNDChar::BackBufferRows;
    const auto same = [](Rows a, Rows b) { return a.y == b.y && a.sourceY == b.sourceY && a.height == b.height; };
    EXPECT_TRUE(same(FuncDrawWNDChar::CutAboveBackBuffer(-5, 20), Rows{0, 5, 15}));
    EXPECT_TRUE(same(FuncDrawWNDChar::CutAboveBackBuffer(3, 20), Rows{3, 0, 20}));
    EXPECT_TRUE(same(FuncDrawWNDChar::CutAboveBackBuffer(-30, 20), Rows{0, 30, 0}));
}

}  // namespace
