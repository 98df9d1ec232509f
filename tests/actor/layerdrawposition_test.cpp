// Draw positions of a player-shaped character's layers: the fixed places by
// facing direction and the body and head as the .imf file orders them.
#include "actor/layerdrawposition.h"

#include <gtest/gtest.h>

#include <vector>

#include "resource/imfres.h"

namespace {

// An .imf of two layers with one action of one motion: the body (layer 0) at
// `bodyPriority`, the head (layer 1) at the other.
void TwoLayerImf(CImfRes& imf, int32_t action, int32_t bodyPriority) {
    imf.m_layers.resize(2);
    for (int32_t layer = 0; layer < 2; ++layer) {
        imf.m_layers[static_cast<size_t>(layer)].resize(static_cast<size_t>(action) + 1);
        CImfRes::Action& a = imf.m_layers[static_cast<size_t>(layer)][static_cast<size_t>(action)];
        a.priority = {layer == 0 ? bodyPriority : 1 - bodyPriority};
        a.cx = {0};
        a.cy = {0};
    }
    for (int32_t priority = 0; priority < 2; ++priority) {
        imf.m_maxAction[priority] = action + 1;
        imf.m_maxMotion[priority][action] = 1;
    }
}

std::vector<int32_t> AllPositions(const CImfRes* imf, int32_t base, int32_t action) {
    std::vector<int32_t> ids;
    for (int32_t position = 0; position < 9; ++position)
        ids.push_back(GetLayerAtDrawPosition(imf, position, base, action, 0));
    return ids;
}

TEST(LayerDrawPosition, FixedSlotsByDirectionAndTheImfForBodyAndHead) {
    CImfRes bodyFirst;
    TwoLayerImf(bodyFirst, 3, 0);
    EXPECT_EQ(AllPositions(&bodyFirst, 0, 3), (std::vector<int32_t>{6, 5, 8, 4, 3, 2, 0, 1, 7}));
    CImfRes headFirst;
    TwoLayerImf(headFirst, 8, 1);
    EXPECT_EQ(AllPositions(&headFirst, 8, 8), (std::vector<int32_t>{7, 6, 5, 8, 4, 3, 2, 1, 0}));
}

TEST(LayerDrawPosition, OutOfRangeGivesNoLayerAndAMissingImfNone) {
    CImfRes imf;
    TwoLayerImf(imf, 0, 0);
    EXPECT_EQ(GetLayerAtDrawPosition(&imf, 9, 0, 0, 0), 9);
    EXPECT_EQ(GetLayerAtDrawPosition(&imf, -1, 0, 0, 0), 9);
    EXPECT_EQ(GetLayerAtDrawPosition(&imf, 0, 0, 8, 0), 9);   // direction 8
    EXPECT_EQ(GetLayerAtDrawPosition(&imf, 0, 8, 0, 0), 9);   // direction -8
    EXPECT_EQ(GetLayerAtDrawPosition(nullptr, 7, 0, 0, 0), -1);
    EXPECT_EQ(GetLayerAtDrawPosition(&imf, 7, 0, 0, 5), -1);  // no such motion
}

}  // namespace
