// The rename window on the real window manager: each of its name checks,
// which empty the field, the silent refusals and the question before sending.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/loginrecords.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "support/message_table.h"
#include "ui/controls/control_fixture.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/windows/box_answering_mode.h"
#include "ui/windows/sessionwindows.h"
#include "ui/windows/uichangenamewnd.h"

namespace {

// Runs the window with the answering mode installed as the login mode, so the modal question
// returns by itself and a test can read which box came up.
class ChangeNameWindow : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // A skip in the base SetUp only returns from the base, so it has to be asked for here
        // before anything else is set up.
        if (IsSkipped()) return;
        RegisterSessionWindows();
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, &login);
        // With no as the answer an accepted name stops at the question and the window stays open,
        // so accepted and refused names can share the same checks.
        login.answer = 172;  // no to the question
    }
    void TearDown() override {
        // The login mode is a member of this fixture, so the manager is given the base's mode
        // again before that member goes away.
        if (!IsSkipped()) InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
        ControlTest::TearDown();
    }

    BoxAnsweringMode login;
    ScopedMessageTable table{{{21, "too short"}, {199, "blank edge"}, {531, "too long"}, {2018, "ascii only"},
                              {2812, "no links"}, {3334, "one line"}, {1213, "rename to %s?"}}};
};

TEST_F(ChangeNameWindow, EachCheckRefusesItsNamesAndTheQuestionComesLast) {
    // "가" (ga) twelve times measures 24; eleven and one letter measure 23.
    std::string twelve, elevenAndOne;
    for (int i = 0; i < 12; ++i) twelve += "\xb0\xa1";
    // 22 bytes are eleven whole characters, so the cut does not split one; the letter makes 23.
    elevenAndOne = twelve.substr(0, 22) + "a";
    struct Case {
        const char* label;
        std::string name;
        int32_t service;
        std::vector<std::string> boxes;
        bool emptied;
    };
    // An empty box list with emptied false is a silent refusal. "[gm" in any letter case is
    // refused at positions 0 to 2 and passes at 3. The literals are split before "cd" because a
    // hex escape would take c and d as further digits.
    const std::vector<Case> cases = {
        {"three bytes", "abc", 0, {"too short"}, false},
        {"four bytes", "abcd", 0, {"rename to abcd?"}, false},
        {"twelve double-byte", twelve, 0, {"too long"}, false},
        {"eleven and one", elevenAndOne, 0, {"rename to " + elevenAndOne + "?"}, false},
        {"bracket gm at 0", "[GMabc", 0, {}, false},
        {"bracket gm at 1", "x[gmabc", 0, {}, false},
        {"bracket gm at 2", "xy[Gmabc", 0, {}, false},
        {"bracket gm at 3", "xyz[gm", 0, {"rename to xyz[gm?"}, false},
        {"reserved word", "HalVern7", 0, {}, false},
        {"hangul on service 1", "ab\xb0\xa1" "cd", 1, {"ascii only"}, true},
        {"hangul elsewhere", "ab\xb0\xa1" "cd", 0, {"rename to ab\xb0\xa1" "cd?"}, false},
        {"line feed", "ab\ncd", 0, {"one line"}, true},
        {"link tag", "<ITEML>abcd</ITEML>", 0, {"no links"}, true},
        {"blank edge", " abcd", 0, {"blank edge"}, false},
    };
    CHARACTER_INFO record{};
    record.charId = 150000;
    std::strcpy(record.name, "Hero0");
    for (const Case& c : cases) {
        // This is a global, so it is set in each pass: the case on service 1 must not carry over
        // into the next.
        g_serviceType = c.service;
        login.boxes.clear();
        auto* rename = dynamic_cast<UIChangeNameWnd*>(windows.MakeWindow(UIChangeNameWnd::kWindowId));
        ASSERT_NE(rename, nullptr);
        rename->SendMsg(nullptr, UIChangeNameWnd::kRecordMsg, reinterpret_cast<intptr_t>(&record));
        EXPECT_EQ(rename->GetEdit()->GetText(), "Hero0");
        rename->GetEdit()->SetText(c.name.c_str());
        // Enter presses OK.
        rename->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);
        EXPECT_EQ(login.boxes, c.boxes) << c.label;
        EXPECT_EQ(rename->GetEdit()->GetText().empty(), c.emptied) << c.label;
        // Refused or answered no: the window stays.
        windows.ProcessPostDeletes();
        EXPECT_EQ(windows.GetWindow(UIChangeNameWnd::kWindowId), rename) << c.label;
        windows.DeleteWindow(UIChangeNameWnd::kWindowId);
        windows.ProcessPostDeletes();
    }
}

TEST_F(ChangeNameWindow, TheMeasureCountsDoubleByteCharactersTwice) {
    // The limit is exclusive: 23 is below 24 and passes, 24 does not.
    EXPECT_TRUE(UIChangeNameWnd::IsNameShortEnough(std::string(23, 'a'), 24));
    EXPECT_FALSE(UIChangeNameWnd::IsNameShortEnough(std::string(24, 'a'), 24));
    // A lead byte without its trail counts nothing.
    EXPECT_TRUE(UIChangeNameWnd::IsNameShortEnough(std::string(23, 'a') + "\xb0", 24));
    EXPECT_FALSE(UIChangeNameWnd::IsNameShortEnough(std::string(22, 'a') + "\xb0\xa1", 24));
    // Bytes that are neither a character nor a lead byte count nothing.
    for (const char* illegal : {"\x80", "\xff"})
        EXPECT_TRUE(UIChangeNameWnd::IsNameShortEnough(std::string(23, 'a') + illegal, 24)) << int(illegal[0]);
}

}  // namespace
