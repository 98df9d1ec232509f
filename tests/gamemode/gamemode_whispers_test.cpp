// Whispers both ways on the handler bench: a line typed in the real chat
// window to a name goes out as 0x0096; the answers come back labelled by
// who sent them, into the chat window, the whisper window and the balloons;
// the away reply, the silence count and the results.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "3dlib/fontmgr.h"
#include "3dlib/world.h"
#include "actor/actormsgid.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "chat_bench.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "clientdata/partymemberinfo.h"
#include "contents/playername/playernamedictionary.h"
#include "contents/whisper/whisperblockmgr.h"
#include "gamemode/gamemode.h"
#include "support/font_fixture.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uinameballoontext.h"
#include "ui/controls/uitextbutton.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/windows/uinewchatwnd.h"
#include "ui/windows/uiwhisperwnd.h"

namespace chattest {
namespace {

using Text = testsupport::RecordingGameWindows::ChatText;

constexpr uint32_t kAnnId = 150777;

Bytes Whisper(const std::string& name, const std::string& text, bool gm = false) {
    ByteWriter body;
    body.FixedString(name, 24).U32(gm ? 1 : 0).Bytes(text);
    return Var(0x0097, body.Take());
}

Bytes WhisperWithId(uint32_t id, const std::string& name, const std::string& text) {
    ByteWriter body;
    body.U32(id).FixedString(name, 24).U8(0).Bytes(text);
    return Var(0x09DE, body.Take());
}

Bytes WhisperRequest(const std::string& name, const std::string& text) {
    ByteWriter w;
    w.U16(0x0096).U16(static_cast<uint16_t>(28 + text.size())).FixedString(name, 24).Bytes(text);
    return w.Take();
}

Bytes Result(uint8_t result, uint32_t id) { return ByteWriter().U16(0x09DF).U8(result).U32(id).Take(); }

class WhisperTest : public ChatBench {
protected:
    void SetUp() override {
        ChatBench::SetUp();
        if (HasFatalFailure()) return;
        madeNames_ = CPlayerNameDictionary::CreateInstance();
        madeBlocks_ = CWhisperBlockMgr::Instance() == nullptr;
        if (madeBlocks_) CWhisperBlockMgr::CreateInstance();
        data_->m_isShowWhisperWnd = 0;
        data_->m_isShowWhisperWnd_Friend = 0;
    }
    void TearDown() override {
        if (madeNames_) CPlayerNameDictionary::DestroyInstance();
        if (madeBlocks_) CWhisperBlockMgr::DestroyInstance();
        ChatBench::TearDown();
    }
    void AddFriend(const std::string& name, int32_t charId) {
        CPartyMemberInfo member;
        member.charId = charId;
        member.charName = name;
        data_->AddFriend(member);
    }
    std::string Code(uint32_t id) const { return CClientData::MakeDisplayCode(id); }
    bool madeNames_ = false, madeBlocks_ = false;
};

TEST_F(WhisperTest, TypedInTheChatWindowAndAnsweredByTheListener) {
    RegisterChatWindow();
    RegisterWhisperWindow();
    windows_.realIds.insert(UINewChatWnd::kWindowId);
    windows_.routeMessages = true;
    windows_.m_changeChatMode = 0;  // the input line stays open
    auto* chat = dynamic_cast<UINewChatWnd*>(windows_.MakeWindow(UINewChatWnd::kWindowId));
    ASSERT_NE(chat, nullptr);
    UIChatHisBox* history = chat->GetTabBoxes().front();

    // The whisper channel: the name in the whisper field, the line typed.
    chat->GetWhisperField()->SetText("Ann");
    chat->GetChatLine()->SetText("hello Ann");
    chat->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UINewChatWnd::kSendId);
    EXPECT_EQ(Sent(1), std::vector<Bytes>{WhisperRequest("Ann", "hello Ann")});

    // Delivered: the line sent, labelled, in the chat window.
    Feed(Result(0, kAnnId));
    ASSERT_GE(history->GetItemCount(), 1);
    EXPECT_EQ(history->GetItem(history->GetItemCount() - 1), "( To Ann (" + Code(kAnnId) + ") : hello Ann");

    // A game master's answer: the chat window and the announcement balloon;
    // a broadcast cut at its tag stands in the notice balloon below it.
    Feed({Whisper("Ann", "hi Mage", true), Var(0x009A, ByteWriter().Bytes("Ann#tag: see you").Take())});
    EXPECT_EQ(history->GetItem(history->GetItemCount() - 2), "[ Ann ] : hi Mage");
    EXPECT_EQ(history->GetItem(history->GetItemCount() - 1), "Ann: see you");
    ASSERT_NE(mode_.m_noticeBalloon, nullptr);
    ASSERT_NE(mode_.m_extraBalloon, nullptr);
    EXPECT_EQ(mode_.m_noticeBalloon->GetLines(), std::vector<std::string>{"[ Ann ] : hi Mage"});
    EXPECT_EQ(mode_.m_extraBalloon->GetLines(), std::vector<std::string>{"Ann: see you"});
    EXPECT_EQ(mode_.m_extraBalloon->GetY(),
              mode_.m_noticeBalloon->GetY() + mode_.m_noticeBalloon->GetHeight() + 17);

    // With whisper windows on, the next whisper opens Ann's window.
    data_->m_isShowWhisperWnd = 1;
    Feed(Whisper("Ann", "window now"));
    auto* window = dynamic_cast<UIWhisperWnd*>(windows_.FindWhisperWnd("Ann"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetHistory()->GetSourceLines(), std::vector<std::string>{"Ann : window now"});
    EXPECT_EQ(window->GetCaption().substr(0, 9), "With  Ann");

    // The name reply: the dictionary, the chat link waiting for it, and
    // (as the actor's names) the actor's name balloon.
    data_->m_pendingLinkNames.insert(static_cast<int32_t>(kAnnId));
    Feed(ByteWriter().U16(0x0AF7).I16(3).U32(kAnnId).FixedString("Ann", 24).Take());
    EXPECT_EQ(CPlayerNameDictionary::GetInstance()->GetName(kAnnId), "Ann");
    EXPECT_FALSE(data_->m_pendingLinkNames.contains(static_cast<int32_t>(kAnnId)));
    CGameActor* ann = StandPlayerCharacter(2000555, 1);
    ASSERT_NE(ann, nullptr);
    Feed(ByteWriter().U16(0x0195).U32(2000555).FixedString("Ann", 24).FixedString("Party", 24).Zeros(48).Take());
    mode_.ShowActorName(2000555);
    mode_.ShowActorName(2000555);
    ASSERT_NE(mode_.m_nameWindow, nullptr);
    EXPECT_EQ(mode_.GetNameCards().GetName(2000555), "Ann");
    EXPECT_EQ(mode_.m_nameWindow->m_textColor, 0xFFFFFFu);
}

TEST_F(WhisperTest, LabelsFollowTheSendersRelation) {
    AddFriend("Bob", 1);
    AddFriend("Carl", 2);
    struct Case {
        Bytes packet;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {WhisperWithId(kAnnId, "Bob", "a"), {"[ Friend Bob (" + Code(kAnnId) + ") ] : a"}},
        {Whisper("Bob", "b"), {"[ Friend Bob ] : b"}},
        {Whisper("Dan", "c", true), {"[ Dan ] : c"}},
        {WhisperWithId(kAnnId, "Eve", "d"), {"( From Eve [" + Code(kAnnId) + "] ) : d"}},
        // A name like a friend's first warns.
        {Whisper("Car1", "e"), {"M917", "( From Car1 ) : e"}},
    };
    for (const Case& c : cases) {
        Forget();
        Feed(c.packet);
        std::vector<std::string> lines;
        for (const Text& line : Texts()) lines.push_back(line.text);
        EXPECT_EQ(lines, c.lines);
    }
    // The player's own name: no line, no partner.
    Forget();
    Feed(Whisper("Mage", "self"));
    EXPECT_TRUE(Texts().empty());
    // A blocked sender leaves no trace.
    CWhisperBlockMgr::Instance()->Add("Zed");
    Feed(Whisper("Zed", "blocked"));
    EXPECT_TRUE(Texts().empty());
}

TEST_F(WhisperTest, TheAwayReplyAnswersOnceAndNeverAnotherReply) {
    data_->m_autoReply = 1;
    data_->m_autoReplyText = " back soon";
    Feed({Whisper("Ann", "are you there"), Whisper("Ann", "M941 back soon"), Whisper("Mage", "to myself")});
    // One reply to Ann; a whisper to oneself is refused before it is sent.
    EXPECT_EQ(SentUntilMarker(), std::vector<Bytes>{WhisperRequest("Ann", "M941 back soon")});
}

TEST_F(WhisperTest, ResultsAndTheSilenceCount) {
    mode_.m_lastWhisperName = "Ann";
    mode_.m_lastWhisperText = "sent";
    mode_.m_silentWhisperCount = 2;
    Feed({Result(0, kAnnId), Result(1, kAnnId)});
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(mode_.m_silentWhisperCount, 0);
    mode_.m_silentWhisperCount = 1;
    Feed({Result(2, kAnnId), Result(3, kAnnId), Result(9, kAnnId)});
    std::vector<std::string> lines;
    for (const Text& line : Texts()) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"(Ann)M149", "(Ann)M150", "(Ann)M148"}));
    EXPECT_EQ(mode_.m_silentWhisperCount, 1);
    // Only a delivered whisper brings up the chat window; the refusals add
    // their line to it as it stands.
    mode_.m_silentWhisperCount = 0;
    Feed({Result(1, kAnnId), Result(4, kAnnId)});
    EXPECT_EQ(Texts().size(), 5u);
    EXPECT_EQ(Count(3), 0);
    Feed(Result(0, kAnnId));
    EXPECT_EQ(Texts().size(), 6u);
    EXPECT_EQ(Count(3), 1);
}

TEST_F(WhisperTest, AnItemLinkWaitingForItsMakersNameShowsItWhenTheReplyComes) {
    // The history wraps a linked line by measuring it.
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
    struct Fonts {
        bool made = CFontMgr::CreateInstance();
        ~Fonts() {
            if (made) CFontMgr::DestroyInstance();
        }
    } fonts;
    RegisterChatWindow();
    windows_.realIds.insert(UINewChatWnd::kWindowId);
    windows_.routeMessages = true;
    auto* chat = dynamic_cast<UINewChatWnd*>(windows_.MakeWindow(UINewChatWnd::kWindowId));
    ASSERT_NE(chat, nullptr);
    UIChatHisBox* history = chat->GetTabBoxes().front();
    ItemDescTable()[1201].identifiedName = "Knife";
    // A knife signed by a character whose name nobody asked for yet.
    ITEM_RECORD knife;
    knife.SetItemId(1201);
    knife.slot[0] = ITEM_RECORD::kSignedMark;
    knife.slot[2] = static_cast<int32_t>(kAnnId & 0xFFFF);
    knife.slot[3] = static_cast<int32_t>(kAnnId >> 16);
    const std::string link = "<ITEML>" + CTagMgr::MakeItemLinkBody(knife) + "</ITEML>";
    Feed(Whisper("Bob", "look " + link));
    const auto caption = [&] {
        for (const auto& group : history->GetItemLinkGroups())
            for (const UIItemTagButton* button : group) return button->GetCaption();
        return std::string();
    };
    EXPECT_NE(caption().find("M581"), std::string::npos) << caption();
    EXPECT_TRUE(data_->m_pendingLinkNames.contains(static_cast<int32_t>(kAnnId)));

    // The name reply reaches the chat window's tabs: the caption names her.
    Feed(ByteWriter().U16(0x0AF7).I16(3).U32(kAnnId).FixedString("Ann", 24).Take());
    EXPECT_EQ(caption().find("M581"), std::string::npos) << caption();
    EXPECT_NE(caption().find("Ann"), std::string::npos) << caption();
    EXPECT_FALSE(data_->m_pendingLinkNames.contains(static_cast<int32_t>(kAnnId)));
    // A balloon over an actor shows the link by its name, not its code.
    CGameActor* bob = StandPlayerCharacter(2000556, 1);
    ASSERT_NE(bob, nullptr);
    bob->SendMsg(nullptr, ACTOR_MSG_CHAT_BALLOON, reinterpret_cast<intptr_t>(("Bob : " + link).c_str()), 0);
    ASSERT_NE(bob->m_balloon, nullptr);
    EXPECT_EQ(bob->m_balloon->GetText().find("<ITEML>"), std::string::npos) << bob->m_balloon->GetText();
    ItemDescTable().erase(1201);
}

// The whisper window's line: the transparent key behind white text drawn
// once; typed item tags are refused but navigation tags go out; after a
// recalled line is sent the next newer one shows.
TEST_F(WhisperTest, TheWindowsLineRefusesOnlyItemTagsAndShowsTheNextNewerLine) {
    RegisterChatWindow();
    RegisterWhisperWindow();
    windows_.realIds.insert(UINewChatWnd::kWindowId);
    windows_.routeMessages = true;
    UIWindow* chatWindow = windows_.MakeWindow(UINewChatWnd::kWindowId);
    ASSERT_NE(chatWindow, nullptr);
    data_->m_isShowWhisperWnd = 1;
    Feed(Whisper("Ann", "hello there"));
    auto* window = dynamic_cast<UIWhisperWnd*>(windows_.FindWhisperWnd("Ann"));
    ASSERT_NE(window, nullptr);
    UIChatEditCtrl* line = window->GetInputLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetBackColor(), (std::array<int32_t, 3>{255, 0, 255}));
    EXPECT_EQ(line->m_textColor, 0xFFFFFFu);
    EXPECT_EQ(line->m_boldColor, -1);
    auto send = [&](const char* text) {
        if (text) line->SetText(text);
        window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIWhisperWnd::kSendId);
    };

    send("<NAVIL>Pelmor</NAVIL>");
    EXPECT_EQ(Sent(1), std::vector<Bytes>{WhisperRequest("Ann", "<NAVIL>Pelmor</NAVIL>")});
    send("see <ITEML>");
    EXPECT_EQ(line->GetText(), "") << "a typed item tag empties the line";

    send("one");
    send("two");
    EXPECT_EQ(Sent(2), (std::vector<Bytes>{WhisperRequest("Ann", "one"), WhisperRequest("Ann", "two")}));
    line->SendMsg(nullptr, 18);
    line->SendMsg(nullptr, 18);
    ASSERT_EQ(line->GetText(), "one");
    send(nullptr);
    EXPECT_EQ(line->GetText(), "two") << "the next newer line after the recalled one";
}

TEST_F(WhisperTest, TheWindowsMenuSavesTheTalkOrAsksThePartnerForFriendship) {
    RegisterChatWindow();
    RegisterWhisperWindow();
    RegisterMenuWindow();
    windows_.realIds.insert({UINewChatWnd::kWindowId, UIMenuWnd::kWindowId});
    windows_.routeMessages = true;
    ASSERT_NE(windows_.MakeWindow(UINewChatWnd::kWindowId), nullptr);
    data_->m_isShowWhisperWnd = 1;
    Feed(Whisper("Ann", "hello there"));
    auto* window = dynamic_cast<UIWhisperWnd*>(windows_.FindWhisperWnd("Ann"));
    ASSERT_NE(window, nullptr);
    auto rightClick = [&] {
        window->OnRBtnUp(20, 40);
        return dynamic_cast<UIMenuWnd*>(windows_.GetWindow(UIMenuWnd::kWindowId));
    };

    UIMenuWnd* menu = rightClick();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetEntries(), (std::vector<std::string>{"M312", "M358"}));
    EXPECT_EQ(mode_.m_contextName, "Ann") << "the game mode runs the entries on the partner";
    // The first entry comes back to the window, which saves the talk.
    menu->OnLBtnUp(5, 1);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIMenuWnd::kWindowId), nullptr);
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "Whisper" / "Ann.txt"));

    // The second asks the partner for friendship by name.
    menu = rightClick();
    ASSERT_NE(menu, nullptr);
    menu->OnLBtnUp(5, 2 * UIMenuWnd::kHalfRow + 1);
    ByteWriter request;
    request.U16(0x0202).FixedString("Ann", 24);
    EXPECT_EQ(Sent(1), std::vector<Bytes>{request.Take()});

    // A friend is offered no friendship.
    AddFriend("Ann", 77);
    menu = rightClick();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetEntries(), std::vector<std::string>{"M312"});
}

}  // namespace
}  // namespace chattest
