#include "base/singleton.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// A manager whose memory cannot be had: its allocation throws as a full heap would.
class Unallocatable : public CSingleton<Unallocatable> {
public:
    static void* operator new(std::size_t) { throw std::bad_alloc(); }
    static void operator delete(void* p) noexcept { ::operator delete(p); }
};

class Plain : public CSingleton<Plain> {};

}  // namespace

TEST(Singleton, AManagerThatCannotBeAllocatedStaysNullAndAnswersFalse) {
    EXPECT_FALSE(Unallocatable::CreateInstance());
    EXPECT_EQ(Unallocatable::Instance(), nullptr);
    Unallocatable::DestroyInstance();

    ASSERT_TRUE(Plain::CreateInstance());
    EXPECT_NE(Plain::Instance(), nullptr);
    EXPECT_FALSE(Plain::CreateInstance());
    Plain::DestroyInstance();
    EXPECT_EQ(Plain::Instance(), nullptr);
}
