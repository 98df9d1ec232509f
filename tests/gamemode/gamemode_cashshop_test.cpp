// The cash shop's road on the handler bench: the call button asks for the
// shop (not while another shop is open) and the answers open and close the
// shop window; its on/off command; a sale reported by the server reaches the
// sales log.
#include <algorithm>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "clientdata/clientdata.h"
#include "support/handlerbench.h"
#include "ui/windows/smallwindows.h"

namespace {

using testsupport::Bytes;

class CashCallTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterSmallWindows();
        windows_.realIds.insert(UILCash_CallWnd::kWindowId);
        UILCash_CallWnd::SetShownByOption(true);
    }
    void TearDown() override {
        windows_.DeleteWindow(UILCash_CallWnd::kWindowId);
        windows_.ProcessPostDeletes();
        UILCash_CallWnd::SetShownByOption(true);
        HandlerBench::TearDown();
    }
    size_t CashRequests() const {
        const std::vector<Bytes> packets = server_.Packets();
        return static_cast<size_t>(std::count_if(packets.begin(), packets.end(), [](const Bytes& p) {
            return p.size() >= 2 && (p[0] | p[1] << 8) == UILCash_CallWnd::kCashShopRequest;
        }));
    }
    void Press() {
        UIWindow* call = windows_.GetWindow(UILCash_CallWnd::kWindowId);
        ASSERT_NE(call, nullptr);
        call->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UILCash_CallWnd::kIconButton);
    }
};

TEST_F(CashCallTest, ThePressAsksForTheShopUnlessAnotherShopIsOpen) {
    UIWindow* call = windows_.MakeWindow(UILCash_CallWnd::kWindowId);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->GetX(), windows_.GetScreenWidth() - 187);
    EXPECT_EQ(call->GetY(), 16);
    EXPECT_NE(call->GetShow(), 0);
    // The NPC shop and the cash shop window each keep the button quiet.
    for (int32_t blocker : {22, 184}) {
        SCOPED_TRACE(blocker);
        windows_.MakeWindow(blocker);
        Press();
        windows_.DeleteWindow(blocker);
        windows_.ProcessPostDeletes();
    }
    Press();
    EXPECT_EQ(Requests(UILCash_CallWnd::kCashShopRequest, 1).front(), ByteWriter().U16(0x0844).Take());
    EXPECT_EQ(CashRequests(), 1u);

    // Two presses, two requests; the answers open the shop window and close it again.
    Press();
    Requests(UILCash_CallWnd::kCashShopRequest, 2);
    const Bytes answer = ByteWriter().U16(0x0845).U32(5000).U32(120).Take();
    Feed(answer);
    ASSERT_NE(windows_.GetWindow(318), nullptr);
    const auto opened = std::find_if(windows_.calls.begin(), windows_.calls.end(),
                                     [](const testsupport::WindowCall& c) { return c.id == 318 && c.message == 120; });
    ASSERT_NE(opened, windows_.calls.end());
    EXPECT_EQ(opened->a, 5000);
    EXPECT_EQ(opened->b, 120);
    Feed(answer);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(318), nullptr);
}

TEST_F(CashCallTest, ItsCommandFlipsTheButtonWhichKeepsItsPlace) {
    UIWindow* call = windows_.MakeWindow(UILCash_CallWnd::kWindowId);
    ASSERT_NE(call, nullptr);
    call->Move(300, 40);
    mode_.ExecuteCommand(215, nullptr);
    EXPECT_EQ(call->GetShow(), 0);
    // Made again while off, it stays hidden.
    EXPECT_EQ(windows_.MakeWindow(UILCash_CallWnd::kWindowId), call);
    EXPECT_EQ(call->GetShow(), 0);
    mode_.ExecuteCommand(215, nullptr);
    EXPECT_NE(call->GetShow(), 0);
    EXPECT_EQ(call->GetX(), 300);
    EXPECT_EQ(call->GetY(), 40);
}

TEST_F(CashCallTest, ASaleReportReachesTheSalesLog) {
    ITEM_RECORD wares;
    wares.index = 3;
    wares.count = 5;
    wares.SetItemId(1104);
    data_->AddMyShopItem(wares);
    Feed(ByteWriter().U16(0x081B).U32(3).I16(2).U32(1800).Take());
    const auto logged = std::find_if(windows_.calls.begin(), windows_.calls.end(),
                                     [](const testsupport::WindowCall& c) { return c.id == 257 && c.message == 23; });
    ASSERT_NE(logged, windows_.calls.end());
    EXPECT_EQ(logged->b, 0);  // no buyer named
    EXPECT_EQ(data_->GetMyShopItemByIndex(3).count, 3);
}

}  // namespace
