// The compositor's drawing entry points where no sprite is at hand, and the
// riding exception of the middle headgears.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "3dlib/renderer.h"
#include "support/recording_renderer.h"
#include "ui/windows/characterrender.h"

namespace {

TEST(CharacterCompose, NothingIsDrawnWithoutFilesOrAGameView) {
    ScopedRecordingRenderer renderer(800, 600);
    CCharacterRender window(200, 150);
    window.m_renderJob = 7;
    window.m_sex = 1;
    window.SetRobe(17);
    // The vector starts with a null entry, so finding it empty shows that the call clears its
    // output even when it has nothing to draw.
    std::vector<RenderQuadPrim*> prims{nullptr};
    window.RenderForWindow(prims);
    EXPECT_TRUE(prims.empty());

    CCharacterRender actor(0, 0);
    std::vector<std::pair<uint32_t, RenderPrim*>> pairs{{1u, nullptr}};
    // Starting from 7 proves that the count is written by the call and not left as the caller had
    // it.
    int32_t drawn = 7;
    actor.RenderForActor(pairs, true, drawn);
    EXPECT_TRUE(pairs.empty());
    EXPECT_EQ(drawn, 0) << "no game view: an NPC only anchors itself";
}

TEST(CharacterCompose, MountedMiddleHeadgearsByAction) {
    CCharacterRender render(0, 0);
    render.m_headgearMid = 1582;
    struct Case {
        int32_t actionIndex;
        int32_t id;
        bool ignored;
    };
    // For item 1582 the middle slot is ignored at action indices 0, 13 and 64 but not at 24 or 65,
    // so 64 and 65 pin a boundary. The last row repeats index 0 with the top slot, which shows
    // that the slot matters too.
    const Case cases[] = {
        {0, CCharacterRender::kSlotMiddleHeadgear, true},   {13, CCharacterRender::kSlotMiddleHeadgear, true},
        {64, CCharacterRender::kSlotMiddleHeadgear, true},  {65, CCharacterRender::kSlotMiddleHeadgear, false},
        {24, CCharacterRender::kSlotMiddleHeadgear, false}, {0, CCharacterRender::kSlotTopHeadgear, false},
    };
    for (const Case& c : cases) {
        render.m_actionIndex = c.actionIndex;
        EXPECT_EQ(render.IsRidingIgnoredHeadgear(c.id), c.ignored) << c.actionIndex << " " << c.id;
    }
    // Same slot and action index as the first row, so the item number alone turns the answer to
    // false.
    render.m_headgearMid = 1583;
    render.m_actionIndex = 0;
    EXPECT_FALSE(render.IsRidingIgnoredHeadgear(CCharacterRender::kSlotMiddleHeadgear));
}

}  // namespace
