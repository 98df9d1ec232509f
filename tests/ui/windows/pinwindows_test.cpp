// The PIN windows on the real window manager: the key table a seed gives,
// the indices the keys type, the steps of both windows with their refusals,
// the reset's visual reshuffle, the random placement and the cancel question.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "app/loginshared.h"
#include "app/modemgr.h"
#include "base/random.h"
#include "platform/clock.h"
#include "support/message_table.h"
#include "ui/controls/control_fixture.h"
#include "ui/controls/uibutton.h"
#include "ui/windows/box_answering_mode.h"
#include "ui/windows/secondpwdrandom.h"
#include "ui/windows/sessionwindows.h"
#include "ui/windows/uisecondpasswordwnd.h"

namespace {

using Pin = UISecondPasswordInputWnd;

class PinWindows : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        if (IsSkipped()) return;
        ResetLoginShared();
        RegisterSessionWindows();
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, &login);
        windows.SetScreenSize(800, 600);
        g_login.secondPasswordSeed = 0x12345678u;
    }
    void TearDown() override {
        if (!IsSkipped()) {
            InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
            ResetLoginShared();
        }
        ControlTest::TearDown();
    }
    Pin* Open(int32_t id) { return dynamic_cast<Pin*>(windows.MakeWindow(id)); }
    // Presses the keys that show these digits.
    static void Type(Pin& pin, const std::string& digits) {
        for (char d : digits) pin.SendMsg(nullptr, UIFrameWnd::kCommandMsg, Pin::ID_FIRST_DIGIT + (d - '0'));
    }
    static void Command(Pin& pin, int32_t control, intptr_t value = 0) {
        pin.SendMsg(nullptr, UIFrameWnd::kCommandMsg, control, value);
    }
    static std::string Field(const Pin& pin, int32_t index) { return pin.GetField(index); }

    platform::ScopedFakeClock clock{5000};
    BoxAnsweringMode login;
    ScopedMessageTable table{{{1887, "four keys"}, {1016, "they differ"}, {17, "quit?"}}};
};

TEST(SecondPwdRandom, ASeedAlwaysGivesTheSameKeyTable) {
    struct Case {
        uint32_t seed;
        SecondPwdConstants constants;
        std::array<uint8_t, 10> table;
    };
    const Case cases[] = {
        {0, {0, 0}, {9, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {5, {1, 0}, {4, 3, 2, 1, 0, 9, 5, 6, 7, 8}},
        {0x12345678u, {}, {4, 2, 6, 9, 0, 3, 8, 5, 1, 7}},
        {77, {}, {5, 4, 9, 8, 7, 6, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeSecondPwdKeyTable(c.seed, c.constants), c.table) << c.seed;
        EXPECT_EQ(MakeSecondPwdKeyTable(c.seed, c.constants), c.table) << c.seed;
    }
    // Fewer than two values stay as they are.
    CSecondPwdRandom random(1, {});
    std::array<uint8_t, 1> one{7};
    random.Shuffle(one);
    EXPECT_EQ(one[0], 7);
}

TEST_F(PinWindows, KeysTypeTheirIndicesAndAFifthPressIsRefused) {
    g_login.secondPasswordMode = 2;  // the PIN is asked
    Pin* pin = Open(Pin::kWindowId);
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->GetStep(), Pin::STEP_PIN);
    EXPECT_NE(pin->GetOkButton()->GetShow(), 0);
    EXPECT_EQ(pin->GetNextButton()->GetShow(), 0);
    // Key i shows digit table[i], carries the digit's id and sits at place i.
    const std::array<uint8_t, 10> table = {4, 2, 6, 9, 0, 3, 8, 5, 1, 7};
    EXPECT_EQ(pin->GetKeyTable(), table);
    EXPECT_EQ(pin->GetKey(0)->GetId(), static_cast<uint32_t>(Pin::ID_FIRST_DIGIT + 4));
    EXPECT_EQ(pin->GetKey(4)->GetX(), 279);
    EXPECT_EQ(pin->GetKey(4)->GetY(), 138);
    Type(*pin, "1234");
    EXPECT_EQ(Field(*pin, 0), "8150");
    Type(*pin, "9");
    EXPECT_EQ(Field(*pin, 0), "8150");
    EXPECT_EQ(login.boxes, (std::vector<std::string>{"four keys"}));
    // OK sends; the field and its stars stay while the answer is awaited, so
    // a further press is refused with the box.
    Command(*pin, Pin::ID_OK);
    EXPECT_EQ(Field(*pin, 0), "8150");
    Type(*pin, "1");
    EXPECT_EQ(login.boxes, (std::vector<std::string>{"four keys", "four keys"}));
}

TEST_F(PinWindows, ChangingThePinWalksItsStepsAndAMismatchReturnsToTheNewPin) {
    g_login.secondPasswordMode = 3;
    Pin* pin = Open(Pin::kWindowId);
    ASSERT_NE(pin, nullptr);
    Command(*pin, Pin::ID_CHANGE);
    EXPECT_EQ(pin->GetStep(), Pin::STEP_CURRENT);
    EXPECT_EQ(pin->GetOkButton()->GetShow(), 0);
    EXPECT_NE(pin->GetNextButton()->GetShow(), 0);
    EXPECT_TRUE(pin->GetChangeButton()->IsDisabled());
    EXPECT_NE(pin->GetChangeButton()->GetShow(), 0);
    // Too few keys: refused, the step stays with its field empty.
    Type(*pin, "12");
    Command(*pin, Pin::ID_NEXT);
    EXPECT_EQ(pin->GetStep(), Pin::STEP_CURRENT);
    EXPECT_EQ(Field(*pin, 0), "");
    Type(*pin, "1111");
    Command(*pin, Pin::ID_NEXT);
    EXPECT_EQ(pin->GetStep(), Pin::STEP_NEW);
    EXPECT_EQ(pin->GetStarRow(), 130);
    Type(*pin, "2222");
    Command(*pin, Pin::ID_NEXT);
    EXPECT_EQ(pin->GetStep(), Pin::STEP_CONFIRM);
    EXPECT_NE(pin->GetOkButton()->GetShow(), 0);
    Type(*pin, "2223");
    Command(*pin, Pin::ID_OK);
    EXPECT_EQ(pin->GetStep(), Pin::STEP_NEW);
    EXPECT_EQ(Field(*pin, 1), "");
    EXPECT_EQ(Field(*pin, 2), "");
    EXPECT_EQ(Field(*pin, 0), "8888");  // the current PIN's key indices stay
    EXPECT_NE(pin->GetNextButton()->GetShow(), 0);
    EXPECT_EQ(login.boxes, (std::vector<std::string>{"four keys", "they differ"}));

    // Reset at the confirmation: back to the current PIN, all empty, the keys
    // in new places but each still sending its own digit's index.
    Type(*pin, "2222");
    Command(*pin, Pin::ID_NEXT);
    std::vector<std::pair<int32_t, int32_t>> before;
    for (int32_t i = 0; i < Pin::kKeyCount; ++i) before.push_back({pin->GetKey(i)->GetX(), pin->GetKey(i)->GetY()});
    clock.Set(123457);
    Command(*pin, Pin::ID_RESET);
    EXPECT_EQ(pin->GetStep(), Pin::STEP_CURRENT);
    for (int32_t f = 0; f < 3; ++f) EXPECT_EQ(Field(*pin, f), "") << f;
    std::vector<std::pair<int32_t, int32_t>> after;
    for (int32_t i = 0; i < Pin::kKeyCount; ++i) after.push_back({pin->GetKey(i)->GetX(), pin->GetKey(i)->GetY()});
    EXPECT_NE(after, before);
    EXPECT_EQ(std::set(after.begin(), after.end()), std::set(before.begin(), before.end()));
    Type(*pin, "1234");
    EXPECT_EQ(Field(*pin, 0), "8150");
}

TEST_F(PinWindows, RegistrationStartsAtTheNewPinAndTheEditWindowSkipsTheCurrentOne) {
    g_login.secondPasswordMode = 4;
    g_login.pinMaking = true;
    Pin* pin = Open(UISecondPasswordEditWnd::kWindowId);
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->GetStep(), Pin::STEP_NEW);
    // As the login mode does: change, then OK (the current PIN is not asked).
    Command(*pin, Pin::ID_CHANGE);
    Command(*pin, Pin::ID_OK, 1);
    EXPECT_EQ(pin->GetStep(), Pin::STEP_NEW);
    Type(*pin, "5555");
    Command(*pin, Pin::ID_NEXT);
    Type(*pin, "5555");
    Command(*pin, Pin::ID_OK);
    EXPECT_TRUE(login.boxes.empty()) << login.boxes.front();
    // Sent: the fields stay while the answer is awaited.
    EXPECT_EQ(Field(*pin, 0), "");
    EXPECT_EQ(Field(*pin, 1), Field(*pin, 2));
    EXPECT_EQ(Field(*pin, 2).size(), 4u);
}

TEST_F(PinWindows, ThePlaceIsRandomInTheLowerRightOfTheFreeAreaOrCentredOnASmallScreen) {
    // x from 51 to 99 and y from 58 to 114 on a 640 x 480 screen; a place
    // near the screen's edge snaps onto it, as every frame window does.
    windows.SetScreenSize(640, 480);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        ClientSrand(seed);
        UIWindow* pin = windows.MakeWindow(Pin::kWindowId);
        ASSERT_NE(pin, nullptr);
        EXPECT_GE(pin->GetX(), 51);
        EXPECT_LE(pin->GetX(), 100);
        EXPECT_GE(pin->GetY(), 58);
        EXPECT_LE(pin->GetY(), 115);
        windows.DeleteWindow(Pin::kWindowId);
        windows.ProcessPostDeletes();
    }
    // Two pixels to spare across: no place qualifies, the window stands in the middle.
    windows.SetScreenSize(542, 400);
    UIWindow* pin = windows.MakeWindow(Pin::kWindowId);
    ASSERT_NE(pin, nullptr);
    EXPECT_GE(pin->GetX(), 0);
    EXPECT_LE(pin->GetX(), 2);
    EXPECT_EQ(pin->GetY(), 17);
}

TEST_F(PinWindows, CancelAsksBeforeEndingTheProgram) {
    Pin* pin = Open(Pin::kWindowId);
    ASSERT_NE(pin, nullptr);
    login.answer = 172;  // no
    Command(*pin, Pin::ID_CANCEL);
    windows.ProcessPostDeletes();
    EXPECT_TRUE(login.sent.empty());
    ASSERT_EQ(windows.GetWindow(Pin::kWindowId), pin);
    login.answer = 171;  // yes
    Command(*pin, Pin::ID_CANCEL);
    windows.ProcessPostDeletes();
    EXPECT_EQ(login.sent, (std::vector<int32_t>{2}));
    EXPECT_EQ(windows.GetWindow(Pin::kWindowId), nullptr);
    EXPECT_EQ(login.boxes, (std::vector<std::string>{"quit?", "quit?"}));
}

}  // namespace
