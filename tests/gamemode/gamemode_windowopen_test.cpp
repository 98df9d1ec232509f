// Windows the server opens, on the handler bench: a window by kind (the bank
// request byte-exact, a quest shown in the quest window), the attendance
// answer, the mileage values, the NPC dialog cleared, the warp choice and the
// warp list made afresh with their names cut to 15 bytes, and the styling
// shop's result.
#include <algorithm>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "support/handlerbench.h"
#include "support/loginservers.h"
#include "ui/controls/uilistbox.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/smallwindows.h"
#include "ui/windows/uichoosewnd.h"

namespace {

using testsupport::Bytes;

class WindowOpenTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterNpcTalkWindows();
        RegisterSmallWindows();
        windows_.realIds.insert({UIChooseWarpWnd::kWindowId, UIShowWarpWnd::kWindowId});
    }
    void TearDown() override {
        for (int32_t id : {UIChooseWarpWnd::kWindowId, UIShowWarpWnd::kWindowId}) windows_.DeleteWindow(id);
        windows_.ProcessPostDeletes();
        HandlerBench::TearDown();
    }
    bool Made(int32_t id) const { return std::count(windows_.made.begin(), windows_.made.end(), id) > 0; }
    // The messages a recording window of the id was sent: (message, a, b).
    std::vector<std::vector<intptr_t>> CallsTo(int32_t id) const {
        std::vector<std::vector<intptr_t>> calls;
        for (const testsupport::WindowCall& call : windows_.calls)
            if (call.id == id) calls.push_back({call.message, call.a, call.b});
        return calls;
    }
    static Bytes OpenUi(uint8_t kind, uint32_t value) { return ByteWriter().U16(0x0AE2).U8(kind).U32(value).Take(); }
    // Names of 16 bytes, the last one written whole without a terminator.
    static Bytes Names(uint16_t id, const std::vector<std::string>& names, const Bytes& head, size_t trailing = 0) {
        ByteWriter body;
        body.Bytes(head.data(), head.size());
        for (const std::string& name : names) body.FixedString(name, 16);
        body.Zeros(trailing);
        return testsupport::VarPacket(id, body.Take());
    }
};

TEST_F(WindowOpenTest, AWindowByKind) {
    data_->m_accountId = 0x01020304;
    Feed(OpenUi(0, 0));
    EXPECT_EQ(Requests(0x09AB, 1).front(), (Bytes{0xAB, 0x09, 0x04, 0x03, 0x02, 0x01}));
    // While the bank is open nothing is asked: the second request the
    // listener reads is the one after it closed (another account's).
    windows_.MakeWindow(251);
    Feed(OpenUi(0, 0));
    windows_.DeleteWindow(251);
    data_->m_accountId = 0x0A0B0C0D;
    Feed(OpenUi(0, 0));
    EXPECT_EQ(Requests(0x09AB, 2)[1], (Bytes{0xAB, 0x09, 0x0D, 0x0C, 0x0B, 0x0A}));

    struct Case {
        uint8_t kind;
        int32_t window;  // made, or 0 for none
    };
    for (const Case& c : {Case{1, 281}, Case{2, 284}, Case{3, 286}, Case{5, 315}, Case{6, 321}, Case{7, 328}}) {
        Feed(OpenUi(c.kind, 1001));
        EXPECT_TRUE(Made(c.window)) << int(c.kind);
    }
    EXPECT_EQ(CallsTo(321), (std::vector<std::vector<intptr_t>>{{23, 0, 1001}})) << "the quest shown";
    EXPECT_EQ(CallsTo(328), (std::vector<std::vector<intptr_t>>{{34, 1001, 0}}));
    const size_t made = windows_.made.size();
    Feed({OpenUi(4, 1), OpenUi(8, 1)});
    EXPECT_EQ(windows_.made.size(), made) << "kinds 4 and 8 open nothing";
}

TEST_F(WindowOpenTest, AttendanceMileageAndTheDialogsClearing) {
    auto attendance = [](uint32_t kind, uint32_t value) {
        return ByteWriter().U16(0x0AF0).U32(kind).U32(value).Take();
    };
    Feed(attendance(0, 4));
    EXPECT_TRUE(CallsTo(328).empty()) << "no window, nothing";
    windows_.MakeWindow(328);
    Feed({attendance(0, 4), attendance(2, 4)});
    EXPECT_EQ(CallsTo(328), (std::vector<std::vector<intptr_t>>{{34, 41, 0}}));
    Feed(attendance(1, 0));
    EXPECT_EQ(windows_.GetWindow(328), nullptr);
    ASSERT_FALSE(windows_.chatTexts.empty());
    EXPECT_EQ(windows_.chatTexts.back().text, MsgStr(3472));
    EXPECT_EQ(windows_.chatTexts.back().colour, 0x0000FFu);

    Feed(ByteWriter().U16(0x0A15).U8(7).I8(-3).U32(500).U32(20).Take());
    const std::vector<std::vector<intptr_t>> mileage = CallsTo(267);
    ASSERT_EQ(mileage.size(), 1u);
    EXPECT_EQ(mileage[0], (std::vector<intptr_t>{34, 1, 500}));

    Feed(ByteWriter().U16(0x08D6).U32(0).Take());
    EXPECT_TRUE(CallsTo(16).empty());
    windows_.MakeWindow(16);
    Feed(ByteWriter().U16(0x08D6).U32(0).Take());
    EXPECT_EQ(CallsTo(16), (std::vector<std::vector<intptr_t>>{{75, 0, 0}}));
}

TEST_F(WindowOpenTest, TheWarpChoiceAndTheWarpListAreMadeAfresh) {
    // The choice: its code, the named places (cut to 15 bytes), "cancel".
    Feed(Names(0x0ABE, {"harbor.gat", "", "sixteen_chars_xx"}, ByteWriter().U16(27).Take(), 7));
    auto* choice = dynamic_cast<UIChooseWarpWnd*>(windows_.GetWindow(UIChooseWarpWnd::kWindowId));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetRequestCode(), 27);
    EXPECT_EQ(choice->GetPlaces(), (std::vector<std::string>{"harbor.gat", "sixteen_chars_x", "cancel"}));
    Feed(Names(0x0ABE, {"cove.gat"}, ByteWriter().U16(3).Take()));
    choice = dynamic_cast<UIChooseWarpWnd*>(windows_.GetWindow(UIChooseWarpWnd::kWindowId));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetPlaces(), (std::vector<std::string>{"cove.gat", "cancel"})) << "the old places are gone";

    // The list shown: the names that are not empty, a list made anew each time.
    Feed(Names(0x0ABF, {"Random", "", "small"}, {}, 9));
    auto* list = dynamic_cast<UIShowWarpWnd*>(windows_.GetWindow(UIShowWarpWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetList()->GetItemCount(), 2);
    EXPECT_EQ(std::string(list->GetList()->GetItem(0)), MsgStr(212));
    Feed(Names(0x0ABF, {"cancel"}, {}));
    list = dynamic_cast<UIShowWarpWnd*>(windows_.GetWindow(UIShowWarpWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetList()->GetItemCount(), 1);
    EXPECT_EQ(std::string(list->GetList()->GetItem(0)), MsgStr(218));
    Feed(Names(0x0ABF, {}, {}));
    list = dynamic_cast<UIShowWarpWnd*>(windows_.GetWindow(UIShowWarpWnd::kWindowId));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetList()->GetItemCount(), 0);
}

TEST_F(WindowOpenTest, TheStylingShopsResult) {
    auto result = [](uint8_t value) { return ByteWriter().U16(0x0A47).U8(value).Take(); };
    windows_.MakeWindow(281);
    Feed({result(1), result(2), result(3)});
    EXPECT_EQ(windows_.boxTexts, (std::vector<std::string>{MsgStr(1575), MsgStr(1575)}));
    EXPECT_NE(windows_.GetWindow(281), nullptr);
    Feed(result(0));
    EXPECT_EQ(Requests(0x0A48, 1).front(), (Bytes{0x48, 0x0A}));
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(2836));
    EXPECT_EQ(windows_.GetWindow(281), nullptr) << "done: the shop closes";
}

}  // namespace
