// The server's answers to two requests the player made in a window, on the
// handler bench: a bot report's result in the chat window, and a private
// airship flight's result in the real airship box while it runs.
#include <memory>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "support/handlerbench.h"
#include "ui/windows/uiprivateairplanewnd.h"

namespace {

using testsupport::Bytes;

class ServerAnswersTest : public testsupport::HandlerBench {};

TEST_F(ServerAnswersTest, BotReportResultsAreRedChatLines) {
    for (uint32_t result : {0u, 1u, 2u, 3u, 0xFFFFFFFFu}) Feed(ByteWriter().U16(0x0A57).U32(result).Take());
    const std::vector<std::string> expected = {MsgStr(2877), MsgStr(2878), MsgStr(2879)};
    EXPECT_EQ(windows_.chatLines, expected) << "other results say nothing";
    ASSERT_EQ(windows_.chatTexts.size(), 3u);
    EXPECT_EQ(windows_.chatTexts[0].colour, 0x0000FFu);
    EXPECT_EQ(windows_.chatTexts[0].kind, 0);
}

TEST_F(ServerAnswersTest, AirshipResultsReachTheRunningBoxOnly) {
    auto airshipResult = [](uint32_t result) { return ByteWriter().U16(0x0A4A).U32(result).Take(); };
    windows_.SetModalResult(0);
    Feed(airshipResult(0));
    EXPECT_EQ(windows_.GetModalResult(), 0) << "no box running: nothing";

    auto owned = std::make_unique<UIPrivateAirplaneWnd>();
    UIPrivateAirplaneWnd* box = owned.get();
    box->Create(UIPrivateAirplaneWnd::kWidth, UIPrivateAirplaneWnd::kHeight);
    windows_.AddWindow(std::move(owned));
    windows_.m_modalWindow = box;
    windows_.m_airshipWnd = box;
    struct Case {
        uint32_t result;
        int32_t text;
    };
    for (const Case c : {Case{1, 2825}, Case{3, 3332}, Case{5, 3352}}) {
        Feed(airshipResult(c.result));
        EXPECT_EQ(box->GetNotice(), MsgStr(c.text)) << c.result;
    }
    Feed(airshipResult(6));
    EXPECT_EQ(box->GetNotice(), MsgStr(3352)) << "an unknown result changes nothing";
    EXPECT_EQ(windows_.GetModalResult(), 0);
    Feed(airshipResult(0));
    EXPECT_EQ(windows_.GetModalResult(), UIWindowMgr::MODAL_CANCEL) << "booked: the box ends";
    // A message box run over the airship box: the refusal still reaches the airship box.
    auto message = std::make_unique<UIWindow>();
    windows_.m_modalWindow = message.get();
    Feed(airshipResult(2));
    EXPECT_EQ(box->GetNotice(), MsgStr(3333));
    windows_.m_airshipWnd = nullptr;
    windows_.m_modalWindow = nullptr;
    windows_.DeleteAllWindows();
    windows_.ProcessPostDeletes();
}

}  // namespace
