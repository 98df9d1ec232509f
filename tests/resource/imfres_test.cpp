/*
 * Writes small motion tables with WriteImf, parses them with CImfRes::LoadFromMemory and checks
 * which are accepted and what GetPos and GetLayerByPriority then answer. Tables nest as layer,
 * action, motion, and a motion holds a priority and then x and y. The last test shows that a table
 * is taken whole or refused, even when just its final byte is lacking.
 */
#include "resource/imfres.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/media_writer.h"

TEST(ImfRes, VersionCases) {
    struct Case {
        float version;
        bool ok;
    };
    for (const Case c : {Case{1.0f, false}, Case{1.01f, true}, Case{2.0f, true}, Case{1.009f, false},
                        // Only a version below 1.01 is refused, and a NaN is not below it.
                        Case{std::numeric_limits<float>::quiet_NaN(), true}}) {
        CImfRes imf;
        EXPECT_EQ(imf.LoadFromMemory(WriteImf(c.version, {{{{1, 2, 3}}}})), c.ok) << c.version;
    }
    CImfRes none;
    EXPECT_TRUE(none.LoadFromMemory(WriteImf(1.01f, {})));
    EXPECT_TRUE(none.m_layers.empty());
}

TEST(ImfRes, PositionsAndLayerByPriority) {
    // Layers 0 and 1 both hold priority 1 at (0, 0); layer 2 has one action.
    std::vector<std::vector<std::vector<ImfMotion>>> layers = {
        {{{1, 10, 11}, {0, 12, 13}}, {{0, 0, 0}}},
        {{{1, 20, 21}}, {{1, 0, 0}}},
        {{{2, 30, 31}}},
    };
    // Layer 1 grows from two actions to six, and the four new ones carry priority 2. Priority 2
    // thus does occur at action 5, yet the lookup for it below gives -1, because the layer
    // numbered 2 has only one action.
    layers[1].resize(6, {{2, 0, 0}});
    CImfRes imf;
    ASSERT_TRUE(imf.LoadFromMemory(WriteImf(1.5f, layers)));
    EXPECT_EQ(imf.GetPos(0, 0, 1), std::make_pair(12, 13));
    EXPECT_EQ(imf.GetPos(2, 0, 0), std::make_pair(30, 31));
    // An index outside the table, too high or negative, yields (0, 0).
    EXPECT_EQ(imf.GetPos(9, 0, 0), std::make_pair(0, 0));
    EXPECT_EQ(imf.GetPos(0, -1, 0), std::make_pair(0, 0));
    EXPECT_EQ(imf.GetLayerByPriority(1, 0, 0), 0) << "the first layer with it";
    EXPECT_EQ(imf.GetLayerByPriority(0, 0, 1), 0);
    EXPECT_EQ(imf.GetLayerByPriority(2, 0, 0), 2);
    EXPECT_EQ(imf.GetLayerByPriority(15, 0, 0), -1);
    EXPECT_EQ(imf.GetLayerByPriority(-1, 0, 0), -1);
    EXPECT_EQ(imf.GetLayerByPriority(2, 5, 0), -1) << "layer 2 has one action, though layer 1 has six";
    EXPECT_EQ(imf.GetLayerByPriority(1, 0, 5), -1);
    EXPECT_EQ(imf.GetLayerByPriority(3, 0, 0), -1);
}

TEST(ImfRes, RefusesCountsPastTheTables) {
    std::vector<std::vector<std::vector<ImfMotion>>> tooManyLayers(16, {{{0, 0, 0}}});
    EXPECT_FALSE(CImfRes().LoadFromMemory(WriteImf(1.01f, tooManyLayers)));
    std::vector<std::vector<std::vector<ImfMotion>>> tooManyActions = {std::vector<std::vector<ImfMotion>>(105)};
    EXPECT_FALSE(CImfRes().LoadFromMemory(WriteImf(1.01f, tooManyActions)));
    auto bytes = WriteImf(1.01f, {{{{1, 2, 3}}}});
    // Stored low byte first, this makes the count 0x7FFFFFFF, the largest signed 32-bit value; the
    // next pattern is -1 when read as signed.
    bytes[16] = 0xFF, bytes[17] = 0xFF, bytes[18] = 0xFF, bytes[19] = 0x7F;  // motion count
    EXPECT_FALSE(CImfRes().LoadFromMemory(bytes));
    bytes[16] = 0xFF, bytes[17] = 0xFF, bytes[18] = 0xFF, bytes[19] = 0xFF;
    EXPECT_FALSE(CImfRes().LoadFromMemory(bytes));
    const auto good = WriteImf(1.01f, {{{{1, 2, 3}}}, {{{4, 5, 6}}}});
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(CImfRes().LoadFromMemory(std::vector<uint8_t>(good.begin(), good.begin() + n))) << n;
}
