// The tab windows asked for by their ids (130 and 131): each is a tab window,
// made hidden at the place and size of its saved layout record, and writes
// them back into the record when it is stored.
#include "chat_bench.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uisubchathiswnd.h"

namespace chattest {
namespace {

class SubChatByIdTest : public ChatBench {
protected:
    void SetUp() override {
        ChatBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterChatWindow();
        windows_.realIds.insert({UISubChatHisWnd::kWindowId, UISubChatHisWnd::kSecondWindowId});
        windows_.SetScreenSize(1024, 768);
    }
    void TearDown() override {
        windows_.DeleteWindow(UISubChatHisWnd::kWindowId);
        windows_.DeleteWindow(UISubChatHisWnd::kSecondWindowId);
        windows_.ProcessPostDeletes();
        ChatBench::TearDown();
    }
};

TEST_F(SubChatByIdTest, BothIdsMakeAHiddenTabWindowAtTheirRecord) {
    for (const int32_t id : {UISubChatHisWnd::kWindowId, UISubChatHisWnd::kSecondWindowId}) {
        SCOPED_TRACE(id);
        LayoutRecord* record = windows_.GetLayouts().ForWindow(id);
        ASSERT_NE(record, nullptr);
        record->X() = 120, record->Y() = 90, record->W() = 320, record->H() = 140;
        auto* window = dynamic_cast<UISubChatHisWnd*>(windows_.MakeWindow(id));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetShow(), 0);
        EXPECT_EQ(window->GetX(), 120);
        EXPECT_EQ(window->GetY(), 90);
        EXPECT_EQ(window->GetWidth(), 320);
        EXPECT_EQ(window->GetHeight(), 140);
        window->Move(200, 210);
        window->StoreInfo();
        EXPECT_EQ(record->X(), 200);
        EXPECT_EQ(record->Y(), 210);
    }
    EXPECT_NE(windows_.GetWindow(UISubChatHisWnd::kWindowId), windows_.GetWindow(UISubChatHisWnd::kSecondWindowId));
}

}  // namespace
}  // namespace chattest
