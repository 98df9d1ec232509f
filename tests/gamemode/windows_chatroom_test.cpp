// The chat room window as the packet handlers make it, on the handler bench:
// the grip's size steps, the saved layout, who said a line, what Enter hands
// the game mode, the member menu and the window's replay state.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "chat_bench.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "ui/controls/tagmgr.h"
#include "ui/language.h"
#include "gamemode/chatroominfo.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/replaywindowstate.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uichatroomwnd.h"
#include "ui/windows/uimenuwnd.h"

namespace chattest {
namespace {

using Room = UIChatRoomWnd;

// Tests drive the room window through SendMsg, as the packet handlers do, with pointers to rooms,
// names, lines and layout records passed as integers. Results are read from the window's own
// getters, from the messages the game mode recorded and from the packets the listener read. The
// player is called "Mage", so a member of that name stands for the player, and role 0 marks the
// room's owner while 1 marks a plain member. room_ must point at the living window, because the
// helpers use it.
class ChatRoomWndTest : public ChatBench {
protected:
    void SetUp() override {
        ChatBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterChatRoomWindow();
        RegisterMenuWindow();
        // Both ids are listed because the room opens the menu window itself when the member menu
        // is asked for.
        windows_.realIds.insert({Room::kWindowId, UIMenuWnd::kWindowId});
        windows_.SetScreenSize(1024, 768);
        room_ = MakeRoom();
        ASSERT_NE(room_, nullptr);
    }
    void TearDown() override {
        windows_.DeleteWindow(Room::kWindowId);
        windows_.DeleteWindow(UIMenuWnd::kWindowId);
        windows_.ProcessPostDeletes();
        ChatBench::TearDown();
    }
    Room* MakeRoom() { return dynamic_cast<Room*>(windows_.MakeWindow(Room::kWindowId)); }
    // The member list is cleared before the names are added, so a second call replaces the earlier
    // members and their roles.
    void Fill(Room* room, const std::map<std::string, int32_t>& members) {
        // The last three numbers are the users, the limit and the room id, as the replay test
        // reads them back. The 1 before them selects the title prefix: 1 gives "M90", 0 gives
        // "M89".
        ChatRoomInfo info{"Tea", "pw", 1, 3, 20, 77};
        room->SendMsg(nullptr, Room::kMsgRoom, reinterpret_cast<intptr_t>(&info));
        room->SendMsg(nullptr, Room::kMsgClearMembers);
        for (const auto& [name, role] : members)
            room->SendMsg(nullptr, Room::kMsgAddMember, reinterpret_cast<intptr_t>(name.c_str()), role);
    }
    // A name that is not in the list leaves the selection as it was.
    void Select(const std::string& name) {
        UIMemberListBox* list = room_->GetMemberList();
        for (int32_t i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItem(i) == name) list->SendMsg(nullptr, UIListBoxCore::MSG_SELECT_INDEX, i);
    }
    // The texts come in menu order, and a text's index is the number that kMsgMenuChoice takes.
    std::vector<std::string> Menu() {
        room_->SendMsg(nullptr, Room::kMsgMemberMenu);
        std::vector<std::string> texts;
        for (const Room::MenuEntry& entry : room_->GetMenuEntries()) texts.push_back(entry.text);
        return texts;
    }
    std::vector<std::string> Speakers() {
        std::vector<std::string> speakers;
        UIChatHisBox2* history = room_->GetHistory();
        for (int32_t i = 0; i < history->GetItemCount(); ++i) {
            // A line without a speaker may have a null extra, which must not reach std::string, so
            // it is listed as "".
            const char* extra = history->GetLineExtra(i);
            speakers.push_back(extra ? extra : "");
        }
        return speakers;
    }
    Room* room_ = nullptr;
};

TEST_F(ChatRoomWndTest, TheGripStepsBy32WithinItsLimits) {
    // Sizes are the minimum of 280 x 120 plus whole steps of 32, rounded down. 311 is 31 over and
    // falls back to 280, while 312 is one full step. The largest size is 504 x 376, which is 7
    // steps wide and 8 steps high.
    const struct {
        int32_t w, h, wantW, wantH;
    } cases[] = {{600, 500, 504, 376}, {300, 130, 280, 120}, {311, 151, 280, 120}, {312, 152, 312, 152}, {-5, 0, 280, 120}};
    for (const auto& c : cases) {
        room_->SendMsg(nullptr, Room::kMsgResize, 7, c.w, c.h);
        EXPECT_EQ(room_->GetWidth(), c.wantW) << c.w;
        EXPECT_EQ(room_->GetHeight(), c.wantH) << c.h;
    }
    room_->SendMsg(nullptr, Room::kMsgResize, 7, 600, 500);
    // The member list keeps its 56 parts in 280 of the width. 504 * 56 / 280 is 100.8, which
    // integer division cuts to 100, so the list starts at x 403 and the history is 401 wide.
    const int32_t mw = 504 * 56 / 280;
    EXPECT_EQ(room_->GetMemberList()->GetWidth(), mw);
    EXPECT_EQ(room_->GetMemberList()->GetX(), 504 - mw - 1);
    EXPECT_EQ(room_->GetHistory()->GetWidth(), 504 - mw - 3);
    EXPECT_EQ(room_->GetInputLine()->GetY(), 376 - 18);
    // The minimum size would shrink the window if grip 3 were obeyed, so an unchanged 504 shows
    // that it was ignored.
    room_->SendMsg(nullptr, Room::kMsgResize, 3, 280, 120);
    EXPECT_EQ(room_->GetWidth(), 504) << "only the right-bottom grip resizes";
}

TEST_F(ChatRoomWndTest, ASavedLayoutTooSmallFallsBackToTheDefault) {
    LayoutRecord* record = windows_.GetLayouts().ForWindow(Room::kWindowId);
    ASSERT_NE(record, nullptr);
    record->values = {};
    // Only the width is bad, one below the minimum of 280, yet the position and height are
    // replaced too. The defaults are written into the record itself as well as applied to the
    // window.
    record->X() = 10, record->Y() = 10, record->W() = 279, record->H() = 200;
    room_->SendMsg(nullptr, Room::kMsgLayout, reinterpret_cast<intptr_t>(record));
    EXPECT_EQ((std::vector<int32_t>{record->X(), record->Y(), record->W(), record->H()}),
              (std::vector<int32_t>{500, 180, 280, 120}));
    EXPECT_EQ(room_->GetX(), 500);
    EXPECT_EQ(room_->GetY(), 180);
    // 344 x 184 is two steps above the minimum both ways, so the saved size is kept unchanged.
    record->X() = 20, record->Y() = 30, record->W() = 344, record->H() = 184;
    room_->SendMsg(nullptr, Room::kMsgLayout, reinterpret_cast<intptr_t>(record));
    EXPECT_EQ(room_->GetWidth(), 344);
    EXPECT_EQ(room_->GetHeight(), 184);
}

TEST_F(ChatRoomWndTest, SpeakersTitleAndLinks) {
    // The title line stops at the carriage return and shows only "abc" of this title.
    ChatRoomInfo info{"abc\rdef", "", 0, 3, 20, 1};
    room_->SendMsg(nullptr, Room::kMsgRoom, reinterpret_cast<intptr_t>(&info));
    EXPECT_EQ(room_->GetTitleLine(), "M89abc (3/20)");
    // "(Ann)님이 입장 하였습니다."
    const std::string entered = "(Ann)\xb4\xd4\xc0\xcc \xc0\xd4\xc0\xe5 \xc7\xcf\xbf\xb4\xbd\xc0\xb4\xcf\xb4\xd9.";
    // A name of 24 characters is too long to be taken as a speaker, so this line gets none. The
    // player's own line, "Mage : mine", gets none either.
    const std::string late = std::string(24, 'x') + " : hi";
    for (const std::string& line : {entered, std::string("Bob : hello"), late, std::string("Mage : mine")})
        room_->SendMsg(nullptr, Room::kMsgAddLine, reinterpret_cast<intptr_t>(line.c_str()), 0);
    EXPECT_EQ(Speakers(), (std::vector<std::string>{"Ann", "Bob", "", ""}));

    // The line is 227 characters long with its link, and it must still become a single history
    // item.
    const std::string link = "Bob : " + std::string(200, 'a') + "<ITEML>000001</ITEML>";
    const int32_t before = room_->GetHistory()->GetItemCount();
    room_->SendMsg(nullptr, Room::kMsgAddLine, reinterpret_cast<intptr_t>(link.c_str()), 0);
    EXPECT_EQ(room_->GetHistory()->GetItemCount(), before + 1) << "a link is never split";
}

TEST_F(ChatRoomWndTest, RightToLeftLinesTakeTheSpeakerAfterTheMark) {
    // "(Ann)님이 입장 하였습니다."
    const std::string mark = "\xb4\xd4\xc0\xcc \xc0\xd4\xc0\xe5 \xc7\xcf\xbf\xb4\xbd\xc0\xb4\xcf\xb4\xd9.";
    const std::string entered = "(Ann)" + mark;
    struct Case {
        int32_t service;
        uint8_t rightToLeft;
        std::vector<std::string> speakers;
    };
    // Only service 19 and right-to-left together change how the speaker is found. Either one alone
    // gives the usual "Ann" and "hi". The mark is 21 bytes long, so the 24-byte cut keeps it
    // whole.
    const Case cases[] = {
        {19, 0, {"Ann", "hi"}},
        {0, 1, {"Ann", "hi"}},
        // Right to left: what follows the mark's ")" (24 bytes at most), and
        // the text from " :" on.
        {19, 1, {mark.substr(0, 24), " : Bob"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.service << " " << int(c.rightToLeft));
        g_serviceType = c.service;
        windows_.m_rightToLeft = c.rightToLeft;
        // The history is emptied for each case, so Speakers() answers for just the two lines added
        // below.
        room_->GetHistory()->ClearItems();
        for (const std::string& line : {entered, std::string("hi : Bob")})
            room_->SendMsg(nullptr, Room::kMsgAddLine, reinterpret_cast<intptr_t>(line.c_str()), 0);
        EXPECT_EQ(Speakers(), c.speakers);
    }
    windows_.m_rightToLeft = 0;
}

TEST_F(ChatRoomWndTest, EnterWhispersToTheChosenMemberOrSpeaksToTheRoom) {
    Fill(room_, {{"Ann", 0}, {"Mage", 1}});
    // Message 0 stands for Enter. Of the messages the mode recorded only 11 (whisper) and 42
    // (speech to the room) are kept, so other traffic does not disturb the comparisons.
    const auto enter = [this](const char* text) {
        mode_.messages.clear();
        room_->GetInputLine()->SetText(text);
        room_->SendMsg(nullptr, 0);
        std::vector<std::pair<int32_t, intptr_t>> sent;
        for (const auto& m : mode_.messages)
            if (m.first == 11 || m.first == 42) sent.push_back(m);
        return sent;
    };
    EXPECT_EQ(enter("hello"), (std::vector<std::pair<int32_t, intptr_t>>{{42, 49}}));
    Select("Ann");
    const auto whisper = enter("psst");
    ASSERT_EQ(whisper.size(), 1u);
    EXPECT_EQ(whisper[0].first, 11);
    // The whisper request names the member and carries the line.
    bool whispered = false;
    // The packets are searched for the name and the text as plain bytes, so the check does not
    // depend on the request's layout.
    for (const Bytes& packet : SentUntilMarker()) {
        const std::string bytes(packet.begin(), packet.end());
        whispered |= bytes.find("Ann") != std::string::npos && bytes.find("psst") != std::string::npos;
    }
    EXPECT_TRUE(whispered);
    // Ann is still selected here, so it is the leading slash that keeps the line from being
    // whispered.
    for (const auto& m : enter("/sit")) EXPECT_NE(m.first, 11) << "a command never whispers";
    // Choosing one's own name does not whisper; the line goes to the whole room.
    Select("Mage");
    EXPECT_EQ(enter("all of you"), (std::vector<std::pair<int32_t, intptr_t>>{{42, 49}}));
    EXPECT_EQ(room_->GetInputLine()->GetText(), "");
}

TEST_F(ChatRoomWndTest, AnItemLinkTypedInGoesInItsStoredForm) {
    CLanguage language;
    // g_language points at a local object during this test, so the old pointer has to be back
    // before the function returns.
    CLanguage* previous = g_language;
    g_language = &language;
    // The item table is shared, and this entry is erased at the end. Its name is what the edit
    // line shows between the angle brackets.
    ItemDescTable()[1201].identifiedName = "Knife";
    UIChatEditCtrl* input = room_->GetInputLine();
    // InsertText carries no target, so the input line needs the focus to receive the "ab".
    windows_.SetFocus(input);
    language.InsertText("ab");
    ITEM_RECORD knife;
    knife.SetItemId(1201);
    knife.isIdentified = 1;
    input->InsertItemLink(knife);
    input->OnDraw();
    ASSERT_EQ(input->GetText(), "ab<Knife>");
    // The edit line shows "<Knife>", but what is sent holds the item's data between the link tags,
    // so a receiver can rebuild the item from it.
    const std::string stored = "ab<ITEML>" + CTagMgr::MakeItemLinkBody(knife) + "</ITEML>";
    mode_.messages.clear();
    room_->SendMsg(nullptr, 0);
    // The room's chat request carries the link's stored form, not its marker.
    bool chat = false;
    for (const auto& m : mode_.messages) chat |= m == std::pair<int32_t, intptr_t>{42, 49};
    EXPECT_TRUE(chat);
    EXPECT_EQ(windows_.GetLastChatText(), stored);
    EXPECT_EQ(input->GetText(), "");
    windows_.SetFocus(nullptr);
    g_language = previous;
    ItemDescTable().erase(1201);
}

TEST_F(ChatRoomWndTest, TheMemberMenuFollowsRoles) {
    // The player owns the room in this half. Further down the roles are swapped, and the same
    // selections give the shorter menus of a plain member.
    Fill(room_, {{"Ann", 1}, {"Mage", 0}});
    EXPECT_EQ(Menu(), (std::vector<std::string>{"M126", "M312"})) << "the owner, nobody chosen";
    Select("Ann");
    EXPECT_EQ(Menu(), (std::vector<std::string>{"M127", "M128", "M129", "M358", "M126"}));
    Select("Mage");
    EXPECT_EQ(Menu(), (std::vector<std::string>{"M129", "M126"})) << "the owner on his own name";
    auto* menu = dynamic_cast<UIMenuWnd*>(windows_.GetWindow(UIMenuWnd::kWindowId));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetEntries(), (std::vector<std::string>{"M129", "M126"}));
    EXPECT_EQ(menu->GetTarget(), Room::kWindowId);

    // The settings entry opens the settings window with the game mode's room.
    mode_.m_chatRoom = ChatRoomInfo{"Tea", "pw", 1, 3, 20, 77};
    // Mage's menu is still the current one, so choice 1 is its second entry, "M126". It must open
    // window 30 and send it message 34.
    room_->SendMsg(menu, Room::kMsgMenuChoice, 1);
    ASSERT_NE(windows_.GetWindow(30), nullptr);
    const auto sent = std::find_if(windows_.calls.begin(), windows_.calls.end(),
                                   [](const testsupport::WindowCall& c) { return c.id == 30 && c.message == 34; });
    ASSERT_NE(sent, windows_.calls.end());

    Fill(room_, {{"Ann", 0}, {"Mage", 1}});
    EXPECT_EQ(Menu(), (std::vector<std::string>{"M312"})) << "a member, nobody chosen";
    Select("Ann");
    EXPECT_EQ(Menu(), (std::vector<std::string>{"M129", "M358"}));
    mode_.messages.clear();
    // Choice 0 is "M129" in the menu just built for Ann, and it answers with a message box.
    room_->SendMsg(nullptr, Room::kMsgMenuChoice, 0);
    EXPECT_EQ(windows_.boxTexts.back(), "M191");
    // Mage is missing from this list, so the window finds no role for the player and offers
    // nothing.
    Fill(room_, {{"Ann", 1}});
    EXPECT_TRUE(Menu().empty()) << "the player is not in the room";
}

TEST_F(ChatRoomWndTest, TheReplayStateComesBackOnAFreshWindow) {
    Fill(room_, {{"Ann", 1}, {"Bob", 1}, {"Mage", 0}});
    // The state is held in a vector of its own, so it outlives the window it came from.
    const std::vector<uint8_t> state = room_->GetReplayState();
    windows_.DeleteWindow(Room::kWindowId);
    // The old window has to be gone before the next one is made, otherwise the checks could read
    // the members it already held.
    windows_.ProcessPostDeletes();
    Room* fresh = MakeRoom();
    ASSERT_NE(fresh, nullptr);
    // The old pointer is dead by now, and later use of the helpers goes through room_.
    room_ = fresh;
    fresh->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(state.data()),
                   static_cast<intptr_t>(state.size()));
    EXPECT_EQ(fresh->GetRoom().title, "Tea");
    EXPECT_EQ(fresh->GetRoom().password, "pw");
    EXPECT_EQ(fresh->GetRoom().users, 3);
    EXPECT_EQ(fresh->GetRoom().limit, 20);
    EXPECT_EQ(fresh->GetRoom().roomId, 77);
    EXPECT_EQ(fresh->GetTitleLine(), "M90Tea (3/20)");
    EXPECT_EQ(fresh->GetMembers(), (std::map<std::string, int32_t>{{"Ann", 1}, {"Bob", 1}, {"Mage", 0}}));
    EXPECT_EQ(mode_.m_chatRoom.title, "Tea") << "the game mode's room follows";

    // Cut records stop where they break; a long title is bounded.
    for (size_t cut = 0; cut < state.size(); cut += 5)
        fresh->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(state.data()), static_cast<intptr_t>(cut));
    // Only the title stands between the begin and end blocks. Of its 400 characters kTlvTextLimit
    // arrive in the room.
    std::vector<uint8_t> longTitle;
    MakeTlvBlock(longTitle, Room::kTagBegin, {});
    MakeTlvTextBlock(longTitle, Room::kTagTitle, std::string(400, 't'));
    MakeTlvBlock(longTitle, Room::kTagEnd, {});
    fresh->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(longTitle.data()),
                   static_cast<intptr_t>(longTitle.size()));
    EXPECT_EQ(fresh->GetRoom().title.size(), kTlvTextLimit);
}

}  // namespace
}  // namespace chattest
