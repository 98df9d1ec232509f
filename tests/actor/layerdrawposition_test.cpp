// Draw positions of a player-shaped character's layers: the fixed places by
// facing direction and the body and head as the .imf file orders them.
#include "actor/layerdrawposition.h"

#include <gtest/gtest.h>

#include <vector>

#include "resource/imfres.h"
#include "support/body_and_head_imf.h"

namespace {

using testsupport::BodyAndHeadImf;

std::vector<int32_t> AllPositions(const CImfRes* imf, int32_t base, int32_t action) {
    std::vector<int32_t> ids;
    for (int32_t position = 0; position < 9; ++position)
        ids.push_back(GetLayerAtDrawPosition(imf, position, base, action, 0));
    return ids;
}

TEST(LayerDrawPosition, FixedSlotsByDirectionAndTheImfForBodyAndHead) {
    CImfRes bodyFirst;
    BodyAndHeadImf(bodyFirst, 3, 0);
    EXPECT_EQ(AllPositions(&bodyFirst, 0, 3), (std::vector<int32_t>{6, 5, 8, 4, 3, 2, 0, 1, 7}));
    CImfRes headFirst;
    BodyAndHeadImf(headFirst, 8, 1);
    EXPECT_EQ(AllPositions(&headFirst, 8, 8), (std::vector<int32_t>{7, 6, 5, 8, 4, 3, 2, 1, 0}));
}

TEST(LayerDrawPosition, OutOfRangeGivesNoLayerAndAMissingImfNone) {
    CImfRes imf;
    BodyAndHeadImf(imf, 0, 0);
    EXPECT_EQ(GetLayerAtDrawPosition(&imf, 9, 0, 0, 0), 9);
    EXPECT_EQ(GetLayerAtDrawPosition(&imf, -1, 0, 0, 0), 9);
    EXPECT_EQ(GetLayerAtDrawPosition(&imf, 0, 0, 8, 0), 9);   // direction 8
    EXPECT_EQ(GetLayerAtDrawPosition(&imf, 0, 8, 0, 0), 9);   // direction -8
    EXPECT_EQ(GetLayerAtDrawPosition(nullptr, 7, 0, 0, 0), -1);
    EXPECT_EQ(GetLayerAtDrawPosition(&imf, 7, 0, 0, 5), -1);  // no such motion
}

}  // namespace
