// The layer a player-shaped character draws at each priority slot (the
// character's own draw and the compositor of the preview windows and of
// player-shaped NPCs ask the same): the fixed places by facing direction and
// the body and head as the .imf file orders them.
#include <gtest/gtest.h>

#include <vector>

#include "actor/gameactor.h"
#include "resource/imfres.h"
#include "support/body_and_head_imf.h"

namespace {

using testsupport::BodyAndHeadImf;

std::vector<int32_t> AllPositions(const CImfRes* imf, int32_t base, int32_t action) {
    std::vector<int32_t> ids;
    for (int32_t position = 0; position < 9; ++position)
        ids.push_back(CPc::GetLayerForPriority(imf, position, base, action, 0));
    return ids;
}

TEST(LayerForPriority, FixedSlotsByDirectionAndTheImfForBodyAndHead) {
    CImfRes bodyFirst;
    BodyAndHeadImf(bodyFirst, 3, 0);
    EXPECT_EQ(AllPositions(&bodyFirst, 0, 3), (std::vector<int32_t>{6, 5, 8, 4, 3, 2, 0, 1, 7}));
    CImfRes headFirst;
    BodyAndHeadImf(headFirst, 8, 1);
    EXPECT_EQ(AllPositions(&headFirst, 8, 8), (std::vector<int32_t>{7, 6, 5, 8, 4, 3, 2, 1, 0}));
}

TEST(LayerForPriority, OutOfRangeAndWhatTheImfDoesNotKnowGiveNoLayer) {
    CImfRes imf;
    BodyAndHeadImf(imf, 0, 0);
    EXPECT_EQ(CPc::GetLayerForPriority(&imf, 9, 0, 0, 0), 9);
    EXPECT_EQ(CPc::GetLayerForPriority(&imf, -1, 0, 0, 0), 9);
    EXPECT_EQ(CPc::GetLayerForPriority(&imf, 0, 0, 8, 0), 9);   // direction 8
    EXPECT_EQ(CPc::GetLayerForPriority(&imf, 0, 8, 0, 0), 9);   // direction -8
    EXPECT_EQ(CPc::GetLayerForPriority(nullptr, 7, 0, 0, 0), 9);
    EXPECT_EQ(CPc::GetLayerForPriority(&imf, 7, 0, 0, 5), 9);  // no such motion
}

}  // namespace
