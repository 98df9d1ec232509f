// The moderators' ban list (window 103) as the menu over a character opens
// it, on the handler bench: the bans of the account on this server only, and
// the command list whose entries act only for the configured moderators.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "base/mouse.h"
#include "chat_bench.h"
#include "clientdata/chatbanlog.h"
#include "clientdata/clientdatatypes.h"
#include "platform/clock.h"
#include "platform/winmsg.h"
#include "ui/windows/uicntwnd.h"
#include "ui/windows/uidropdownwnd.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uiprohibitlistwnd.h"

namespace chattest {
namespace {

using Bans = UIProhibitListWnd;
constexpr int32_t kTarget = 4242, kOwnAccount = 1000;

CHAT_BAN_RECORD Ban(int32_t account, const char* name, const char* server, uint32_t minutes, int32_t day) {
    CHAT_BAN_RECORD record;
    record.targetAid = account;
    record.minutes = minutes;
    record.date = PackBanDate(2026, 12, day);
    record.time = PackBanTime(4, 5, 6);
    std::strncpy(record.targetName, name, sizeof record.targetName - 1);
    std::strncpy(record.serverName, server, sizeof record.serverName - 1);
    return record;
}

class ProhibitListTest : public ClickingChatBench {
protected:
    void SetUp() override {
        ClickingChatBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterChatWindow();
        RegisterDropDownWindows();
        windows_.realIds.insert({Bans::kWindowId, UIComboBoxWnd::kWindowId});
        windows_.SetScreenSize(1024, 768);
        data_->m_accountId = kOwnAccount;
        data_->m_serverName = "Varnholt";
        data_->m_chatBanLog = {Ban(kTarget, "Orrin", "Varnholt", 10, 17), Ban(kTarget, "Orrin", "Duskmere", 20, 18),
                               Ban(77, "Wren", "Varnholt", 30, 19), Ban(kTarget, "Orrin", "Varnholt", 45, 20)};
        // The menu over the character: its line "ban log" opens the window.
        mode_.m_contextMenuActorId = kTarget;
        mode_.m_contextMenuItems = {35};
        mode_.SendMsg(24, 0);
        list_ = dynamic_cast<Bans*>(windows_.GetWindow(Bans::kWindowId));
        ASSERT_NE(list_, nullptr);
    }
    void TearDown() override {
        g_adminAids.clear();
        g_yellowAids.clear();
        data_->m_chatBanLog.clear();
        windows_.DeleteWindow(Bans::kWindowId);
        windows_.DeleteWindow(UIComboBoxWnd::kWindowId);
        windows_.ProcessPostDeletes();
        ClickingChatBench::TearDown();
    }
    // Opens the command list by the wide button in front of it (the bench
    // loads no pictures, so the picture button has no size) and clicks an entry.
    void Choose(int32_t row) {
        int32_t x = 350 + 60, y = 59 + 9;
        list_->GetScreenPos(x, y);
        Click(x, y);
        auto* drop = dynamic_cast<UIComboBoxWnd*>(windows_.GetWindow(UIComboBoxWnd::kWindowId));
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->GetWidth(), 130);
        EXPECT_EQ(drop->GetX(), list_->GetX() + 160);
        Click(drop->GetX() + 20, drop->GetY() + row * 16 + 8);
    }
    int32_t WindowCount() const { return windows_.GetWindowIds(nullptr); }

    Bans* list_ = nullptr;
};

TEST_F(ProhibitListTest, TheMenuOpensTheBansOfTheAccountOnThisServerOnly) {
    EXPECT_EQ(list_->GetAccount(), kTarget);
    EXPECT_EQ(list_->GetX(), 100 + (1024 - 640) / 2);
    EXPECT_EQ(list_->GetY(), 100 * 768 / 480);
    const std::vector<std::string> want = {
        "AID : 4242        CharacterName : Orrin",
        "ServerName : Varnholt",
        "ProhibitTime : 10\xba\xd0   LogTime : 2026\xb3\xe2 12\xbf\xf9 17\xc0\xcf   4\xbd\xc3 5\xba\xd0 6\xc3\xca",
        "ProhibitTime : 45\xba\xd0   LogTime : 2026\xb3\xe2 12\xbf\xf9 20\xc0\xcf   4\xbd\xc3 5\xba\xd0 6\xc3\xca",
    };
    EXPECT_EQ(list_->ShownLines(), want);
    list_->SendMsg(nullptr, Bans::kMsgAccount, 5);
    EXPECT_TRUE(list_->ShownLines().empty()) << "no bans: not even the account line";
}

TEST_F(ProhibitListTest, TheCommandsActOnlyForTheirModeratorLists) {
    // Neither list: no entry does anything.
    for (int32_t row = 0; row < 3; ++row) {
        const int32_t before = WindowCount();
        Choose(row);
        EXPECT_EQ(WindowCount(), before) << row;
    }
    EXPECT_TRUE(SentUntilMarker().empty());

    g_yellowAids = {kOwnAccount};
    const int32_t before = WindowCount();
    Choose(Bans::kTimedLoggedBan);
    EXPECT_EQ(WindowCount(), before + 1) << "the count box of the logged ban";
    Choose(Bans::kLongestBanNow);
    EXPECT_TRUE(SentUntilMarker().empty()) << "the longest ban is the administrators' own";

    g_adminAids = {kOwnAccount};
    Choose(Bans::kLongestBanNow);
    const std::vector<Bytes> sent = SentUntilMarker();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0x49, 0x01, 0x92, 0x10, 0, 0, 0, 0x30, 0x75}));
}

// A ban given through the count box is sent and logged with the target's
// name and the server, in memory and in the log file.
TEST_F(ProhibitListTest, ABanGivenIsSentAndLogged) {
    ASSERT_NE(StandPlayerCharacter(kTarget, 0), nullptr);
    const size_t before = data_->m_chatBanLog.size();
    SentUntilMarker();
    mode_.SendMsg(152, 25);
    const std::vector<Bytes> sent = SentUntilMarker();
    ASSERT_EQ(sent.size(), 1u) << "the ban request";
    EXPECT_EQ(sent[0][0], 0x49);
    ASSERT_EQ(data_->m_chatBanLog.size(), before + 1);
    const CHAT_BAN_RECORD& logged = data_->m_chatBanLog.back();
    EXPECT_EQ(logged.targetAid, kTarget);
    EXPECT_EQ(logged.minutes, 25u);
    EXPECT_STREQ(logged.serverName, "Varnholt");
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "ProhibitionLog.gd"));
    // A target no longer in sight is not logged.
    mode_.m_contextMenuActorId = 999999;
    mode_.SendMsg(152, 5);
    EXPECT_EQ(data_->m_chatBanLog.size(), before + 1);
}

}  // namespace
}  // namespace chattest
