/*
 * Checks that a store of numbers by key reads zero for a missing key and keeps wide values,
 * negative keys and stored zeros.
 */
#include "actor/instantvar.h"

#include <gtest/gtest.h>

#include <limits>

TEST(InstantVarTest, AbsentKeysReadZeroAndStoredValuesKeepAllSixtyFourBits) {
    CInstantVar values;
    EXPECT_EQ(values.GetValue(3), 0);
    EXPECT_EQ(values.Find(3), nullptr);

    // Cut to 32 bits this would read 5, so any narrowing on the way shows.
    constexpr int64_t kWide = std::numeric_limits<int64_t>::min() + 5;
    values.SetValue(3, kWide);
    values.SetValue(-7, 1, 0);
    EXPECT_EQ(values.GetValue(3), kWide);
    EXPECT_EQ(values.GetValue(-7), 1);

    // A stored 0 reads like an absent key but is there.
    values.SetValue(3, 0);
    EXPECT_EQ(values.GetValue(3), 0);
    ASSERT_NE(values.Find(3), nullptr);
    EXPECT_EQ(values.Values().size(), 2u);

    values.Clear();
    EXPECT_TRUE(values.Empty());
}
