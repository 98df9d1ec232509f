// The two one-line prompts on the handler bench: the ground-writing skill's
// text box as the player object opens it (OK sends the skill use with the
// text, Cancel nothing) and the automatic reply's text box as the reply
// command opens it (the text kept, shown selected when it opens again).
#include <string>
#include <vector>

#include "chat_bench.h"
#include "clientdata/skillinfo.h"
#include "ui/controls/uieditctrl.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uigraffistrboxwnd.h"
#include "ui/windows/uinewchatwnd.h"

namespace chattest {
namespace {

class PromptBoxTest : public ChatBench {
protected:
    void SetUp() override {
        ChatBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterChatWindow();
        windows_.realIds.insert({UIGraffiStrboxWnd::kWindowId, UIAutoMessageWnd::kWindowId});
        windows_.SetScreenSize(1024, 768);
        CSkillInfo info;
        info.id = 220;
        info.level = 3;
        info.maxLevel = 3;
        data_->m_skillBundle.AddSkill(info);
    }
    void TearDown() override {
        windows_.DeleteWindow(UIGraffiStrboxWnd::kWindowId);
        windows_.DeleteWindow(UIAutoMessageWnd::kWindowId);
        windows_.ProcessPostDeletes();
        data_->m_autoReplyText.clear();
        data_->m_autoReply = 0;
        ChatBench::TearDown();
    }
    UIGraffiStrboxWnd* OpenGraffiti() {
        // What the player object does once the skill's cell is chosen.
        int32_t record[4] = {220, 150, 200, 0};
        auto* box = dynamic_cast<UIGraffiStrboxWnd*>(windows_.MakeWindow(UIGraffiStrboxWnd::kWindowId));
        if (box) box->SendMsg(nullptr, UIGraffiStrboxWnd::kMsgRequest, reinterpret_cast<intptr_t>(record));
        return box;
    }
};

TEST_F(PromptBoxTest, TheGroundTextGoesOutWithTheSkillOnOkAndNothingOnCancel) {
    UIGraffiStrboxWnd* box = OpenGraffiti();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(windows_.GetFocus(), box->GetTextEdit());
    box->GetTextEdit()->SetText("Hello");
    box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIGraffiStrboxWnd::kCancelId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIGraffiStrboxWnd::kWindowId), nullptr);
    EXPECT_TRUE(SentUntilMarker().empty());

    box = OpenGraffiti();
    ASSERT_NE(box, nullptr);
    box->GetTextEdit()->SetText("Welcome to the square, friends");  // cut to 20 bytes by the field
    box->SendMsg(nullptr, 0);  // the default key is OK
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIGraffiStrboxWnd::kWindowId), nullptr);
    const std::vector<Bytes> sent = SentUntilMarker();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 31u);
    EXPECT_EQ(Bytes(sent[0].begin(), sent[0].begin() + 10), (Bytes{0x67, 0x03, 3, 0, 220, 0, 150, 0, 200, 0}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[0][10])), "Welcome to the squar");
}

TEST_F(PromptBoxTest, TheAutoReplyCommandOpensTheBoxWhichKeepsTheText) {
    const std::string longest(100, 'r');
    for (const auto& [typed, kept] : {std::pair<std::string, std::string>{longest + "xyz", longest},
                                      std::pair<std::string, std::string>{"Away, back soon", "Away, back soon"}}) {
        data_->m_autoReply = 0;
        mode_.ExecuteCommand(150, nullptr);  // the reply command turns the reply on and opens the box
        auto* box = dynamic_cast<UIAutoMessageWnd*>(windows_.GetWindow(UIAutoMessageWnd::kWindowId));
        ASSERT_NE(box, nullptr) << "the reply command opens window 116";
        EXPECT_EQ(box->GetX(), 185 + (1024 - 640) / 2);
        EXPECT_EQ(box->GetY(), 180 + (768 - 480) / 2);
        box->GetTextEdit()->SetText(typed.c_str());
        Forget();
        windows_.GetLayouts().options.chatShow = 0;
        box->SendMsg(nullptr, 0);
        EXPECT_EQ(windows_.GetLayouts().options.chatShow, 0) << "the line is printed; the chat window is not brought up";
        windows_.ProcessPostDeletes();
        EXPECT_EQ(windows_.GetWindow(UIAutoMessageWnd::kWindowId), nullptr);
        EXPECT_EQ(data_->m_autoReplyText, kept);
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0].text, "M942");
        EXPECT_EQ(Texts()[0].colour, 0x64FFFFu);
    }
    // Opened again: the text kept last, all of it selected.
    auto* box = dynamic_cast<UIAutoMessageWnd*>(windows_.MakeWindow(UIAutoMessageWnd::kWindowId));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTextEdit()->GetText(), "Away, back soon");
    EXPECT_EQ(windows_.GetFocus(), box->GetTextEdit());
}

}  // namespace
}  // namespace chattest
