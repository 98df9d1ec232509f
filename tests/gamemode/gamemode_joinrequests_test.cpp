// Join requests to the player's recruiting party on the handler bench: the
// server's 0x0AE7 through the real dispatcher into the request manager and
// its window, answered by the player's clicks as 0x0AF8.
#include <string>
#include <vector>

#include "chat_bench.h"
#include "ui/controls/uitextviewer.h"
#include "ui/controls/uitoggle.h"
#include "ui/windows/partybookingsupport.h"
#include "ui/windows/uirequestjoinpartymgr.h"
#include "ui/windows/uirequestjoinpartywnd.h"

namespace chattest {
namespace {

// The default level and job serve the requests whose test checks only ids, names or order.
Bytes JoinRequest(uint32_t idA, uint32_t idB, const std::string& name, uint16_t level = 40, uint16_t job = 7) {
    return ByteWriter().U16(0x0AE7).U32(idA).U32(idB).FixedString(name, 24).U16(level).U16(job).Take();
}

// The last byte is 1 for accept and 0 for refuse; closing the window also counts as a refusal.
Bytes Answer(uint32_t idA, uint32_t idB, uint8_t accepted) {
    return ByteWriter().U16(0x0AF8).U32(idA).U32(idB).U8(accepted).Take();
}

// The request manager is a single shared instance, so the fixture has to leave it as it found it,
// or waiting requests and blocks would leak into later tests.
class JoinRequests : public ChatBench {
protected:
    void SetUp() override {
        ChatBench::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so this one has to
        // stop by itself.
        if (HasFatalFailure()) return;
        // True only when no manager existed and this call made one; TearDown then destroys just
        // what was made here.
        made_ = !UIRequestJoinPartyMgr::Instance() && UIRequestJoinPartyMgr::CreateInstance();
        ASSERT_NE(InstanceUIRequestJoinPartyMgr(), nullptr);
        RegisterPartyBookingWindows();
        windows_.realIds.insert(UIRequestJoinPartyWnd::kWindowId);
    }
    void TearDown() override {
        windows_.DeleteWindow(UIRequestJoinPartyWnd::kWindowId);
        // DeleteWindow only marks the window for removal. It has to be really gone before the
        // manager, and then the bench, are taken down.
        windows_.ProcessPostDeletes();
        if (made_) UIRequestJoinPartyMgr::DestroyInstance();
        ChatBench::TearDown();
    }
    UIRequestJoinPartyWnd* Window() {
        return dynamic_cast<UIRequestJoinPartyWnd*>(windows_.GetWindow(UIRequestJoinPartyWnd::kWindowId));
    }
    // Carries out pending deletes after the click, so a window closed by the last answer is
    // already gone at the next Window() call. The assert ends only this helper, not the calling
    // test.
    void Press(int32_t control) {
        ASSERT_NE(Window(), nullptr);
        Window()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, control);
        windows_.ProcessPostDeletes();
    }
    UIRequestJoinPartyMgr& Requests() { return *InstanceUIRequestJoinPartyMgr(); }
    bool made_ = false;
};

TEST_F(JoinRequests, QueuedRequestsAreAnsweredInOrderAndBlockedApplicantsDropped) {
    Feed({JoinRequest(11, 21, "Ann", 52, 4010), JoinRequest(12, 22, "Bo"), JoinRequest(13, 23, "Cy")});
    UIRequestJoinPartyWnd* window = Window();
    ASSERT_NE(window, nullptr) << "another player's request opens window 326";
    EXPECT_EQ(window->GetIdA(), 11u);
    EXPECT_EQ(window->GetIdB(), 21u);
    EXPECT_EQ(window->GetLevel(), 52);
    EXPECT_EQ(window->GetJob(), 4010);
    EXPECT_EQ(window->GetRequestText()->GetItemCount(), 1);
    EXPECT_EQ(window->GetRequestText()->GetY(), 30) << "one line stands lower than three";
    // The first request went straight to the window, so only two of the three wait.
    EXPECT_EQ(Requests().GetRequests().size(), 2u);

    // Accept: the answer, then the next request.
    Press(UIRequestJoinPartyWnd::kAcceptButton);
    EXPECT_EQ(Sent(1), std::vector<Bytes>{Answer(11, 21, 1)});
    // The window is reused for the next request, which keeps this pointer valid until the last
    // answer.
    ASSERT_EQ(Window(), window);
    EXPECT_EQ(window->GetIdA(), 12u);

    // Refuse and block: 22's later request is dropped, and so is a queued one.
    Feed({JoinRequest(14, 22, "Bo"), JoinRequest(15, 25, "Di"), JoinRequest(16, 26, "Ed")});
    // 13 was still waiting, and the three new ones make four.
    EXPECT_EQ(Requests().GetRequests().size(), 4u);
    // Set without a notification; the box takes effect only when the refusal is pressed.
    window->GetBlockBox()->SetCheckNoNotify(1);
    Press(UIRequestJoinPartyWnd::kRefuseButton);
    EXPECT_EQ(Sent(1), std::vector<Bytes>{Answer(12, 22, 0)});
    EXPECT_EQ(window->GetBlockBox()->GetCheck(), 0) << "the box is cleared after each answer";
    EXPECT_EQ(window->GetIdA(), 13u);
    Feed(JoinRequest(17, 22, "Bo"));
    // 13 is now on display, leaving 14, 15 and 16. 14 comes from the blocked 22 but stays queued
    // until its turn, while the new 17 is turned away on arrival.
    EXPECT_EQ(Requests().GetRequests().size(), 3u);
    Requests().Block(26);

    // Closing refuses and shows the next; 14 (blocked) is skipped.
    Press(UIFrameWnd::kCloseButtonId);
    EXPECT_EQ(Sent(1), std::vector<Bytes>{Answer(13, 23, 0)});
    EXPECT_EQ(window->GetIdA(), 15u);
    Press(UIRequestJoinPartyWnd::kAcceptButton);
    EXPECT_EQ(Sent(1), std::vector<Bytes>{Answer(15, 25, 1)});
    EXPECT_EQ(Window(), nullptr) << "after the last answer the window closes (16 was blocked)";
    EXPECT_TRUE(Requests().GetRequests().empty());
}

TEST_F(JoinRequests, NamesAndFloodsOfRequestsAreCappedWhileBlocksStayUntilTheEnd) {
    Feed(JoinRequest(1, 2, std::string(24, 'n')));
    ASSERT_NE(Window(), nullptr);
    // Request 1 is on display and takes no place in the queue. Six more than the cap arrive, so
    // 100 to 105 are pushed out and 106 becomes the front.
    for (uint32_t i = 0; i < UIRequestJoinPartyMgr::kQueueCap + 6; ++i) Feed(JoinRequest(100 + i, 200 + i, "Flood"));
    ASSERT_EQ(Requests().GetRequests().size(), UIRequestJoinPartyMgr::kQueueCap);
    EXPECT_EQ(Requests().GetRequests().front().idA, 106u) << "the oldest waiting requests go first";
    // Called directly, because the packet's name field could not carry 40 characters. The name is
    // cut to 23, and the full queue still takes the newcomer at its end.
    Requests().AddRequest(300, 301, std::string(40, 'x'), 1, 1);
    EXPECT_EQ(Requests().GetRequests().back().name, std::string(23, 'x'));
    // The block list only grows: the first applicant blocked stays blocked
    // however many follow.
    for (uint32_t i = 0; i < 1100; ++i) Requests().Block(5000 + i);
    EXPECT_EQ(Requests().GetBlocked().size(), 1100u);
    EXPECT_TRUE(Requests().IsBlocked(5000));
    Feed(JoinRequest(7000, 5000, "Again"));
    // The last entry is still 300, added before the blocks.
    EXPECT_NE(Requests().GetRequests().back().idA, 7000u) << "a request from the first blocked applicant is dropped";
}

}  // namespace
}  // namespace chattest
