/*
 * Checks CHashedName, a lower-cased name kept together with its hash: the hash values, the
 * folding, the order and the length limit.
 */
#include "base/hashedname.h"

#include <gtest/gtest.h>

#include <string>

TEST(HashedName, HashValues) {
    struct Case {
        std::string text;
        uint32_t hash;
    } cases[] = {
        {"", 5381u},
        {"abc", 193485963u},
        {"\xB0", 177493u},  // the byte counts as -80
    };
    // The hash starts at 5381, and each step multiplies by 33 and adds the byte as a signed value.
    // For "\xB0" that is 177573 - 80 = 177493.
    for (const auto& c : cases) {
        EXPECT_EQ(CHashedName(c.text).GetHash(), c.hash) << c.text;
        EXPECT_EQ(CHashedName::Hash(c.text), c.hash) << c.text;
    }
    EXPECT_EQ(CHashedName().GetHash(), 5381u);
}

TEST(HashedName, FoldsOnlyAsciiLettersInEveryByte) {
    EXPECT_EQ(CHashedName("Data\\SPRITE\\A.Spr"), CHashedName("data\\sprite\\a.spr"));
    EXPECT_STREQ(CHashedName("Data\\X.TXT").GetText(), "data\\x.txt");
    // Bytes of 0x80 and above stay; an ASCII letter after a lead byte folds too.
    EXPECT_STREQ(CHashedName("\xC0\xC1\xB0\x41").GetText(), "\xC0\xC1\xB0\x61");
    EXPECT_FALSE(CHashedName("\xC0") == CHashedName("\xE0"));
}

TEST(HashedName, OrderingIsHashThenBytes) {
    CHashedName a("abc"), b("abd");
    // The hash decides first, so sorted names are not in alphabetical order.
    EXPECT_EQ(a < b, a.GetHash() < b.GetHash());
    EXPECT_FALSE(a < a);
    EXPECT_TRUE(a == CHashedName("ABC"));
}

TEST(HashedName, LongNamesDoNotFit) {
    std::string longest(CHashedName::kMaxLength, 'a');
    EXPECT_TRUE(CHashedName::Fits(longest));
    EXPECT_FALSE(CHashedName::Fits(longest + "b"));
    // The constructor cuts a long name without reporting it, so two long names can become equal.
    // Fits tells beforehand.
    CHashedName cut(longest + "bcd");
    EXPECT_EQ(std::string(cut.GetText()), longest);
}
