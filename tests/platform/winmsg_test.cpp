/*
 * Packs signed values into message parameters and reads them back: -100 is stored as 0xFF9C in the
 * low word and must return as -100.
 */
#include <gtest/gtest.h>

#include "platform/winmsg.h"

using namespace platform;

TEST(WinMsg, ParameterPackingKeepsSignedCoordinatesAndWheel) {
    LPARAM lp = MAKELPARAM(-100, 767);
    EXPECT_EQ(GET_X_LPARAM(lp), -100);
    EXPECT_EQ(GET_Y_LPARAM(lp), 767);
    WPARAM wp = MAKEWPARAM(MK_LBUTTON, -2 * WHEEL_DELTA);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wp), -240);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(wp), MK_LBUTTON);
    EXPECT_EQ(LOWORD(0x12345678u), 0x5678);
    EXPECT_EQ(HIWORD(0x12345678u), 0x1234);
}
