// The manager's registries of windows several of which may be open: sub-chat
// windows, whisper windows, browsers and the placed party-member windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/mainwindow.h"
#include "app/webbrowser.h"
#include "base/mouse.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "network/connection.h"
#include "support/loopbackserver.h"
#include "support/message_table.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/windows/uiminipartywnd.h"

namespace {

class NoteWindow : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                     intptr_t y) override {
        messages.push_back(message);
        // Here wparam is a C string; it is copied, so the text can be compared after the sender's
        // buffer is gone. A null wparam leaves no entry.
        if (message == 37 && wparam) texts.emplace_back(reinterpret_cast<const char*>(wparam));
        if (message == 39) selected = static_cast<int32_t>(wparam);
        // A whisper window takes its place from the record.
        if (message == 34 && wparam) {
            auto* record = reinterpret_cast<LayoutRecord*>(wparam);
            Move(record->X(), record->Y());
        }
        return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
    std::vector<int32_t> messages;
    std::vector<std::string> texts;
    // Starts at -1 because 0 is a valid list index: a test can tell a selection of the first name
    // from no message 39 at all.
    int32_t selected = -1;
};

// Lets CWebBrowser objects be created without a real browser behind them: navigation reports
// success and the size reads as 0.
struct NullControl : CBrowserControl {
    bool Navigate(const std::string&) override { return true; }
    std::string GetLocationURL() override { return {}; }
    void SetVisible(bool) override {}
    void SetSize(int32_t, int32_t) override {}
    int32_t GetWidth() override { return 0; }
    int32_t GetHeight() override { return 0; }
};

class Registries : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = UIWindowMgr::ReplaceInstance(&windows_);
        // The result is kept so that TearDown destroys the client data only if this call created
        // it.
        created_ = CClientData::CreateInstance();
        for (int32_t id : {1, 130}) UIWindowMgr::RegisterWindow(id, [] { return std::make_unique<NoteWindow>(); });
        // The title becomes the window's first text, so texts is never empty for a whisper window
        // and texts.back() is the title until a whisper arrives.
        UIWindowMgr::RegisterWhisperWindow([](const std::string&, const std::string& title, const char*) {
            auto window = std::make_unique<NoteWindow>();
            window->texts.push_back(title);
            return window;
        });
        // The expected places and capacities below are worked out for this 800 by 600 screen.
        windows_.SetScreenSize(800, 600);
    }
    void TearDown() override {
        // Windows are destroyed first, while their own manager is still the installed instance and
        // the client data still exists.
        windows_.DeleteAllWindows();
        UIWindowMgr::ReplaceInstance(previous_);
        for (int32_t id : {1, 130}) UIWindowMgr::RegisterWindow(id, nullptr);
        UIWindowMgr::RegisterWhisperWindow(nullptr);
        CWebBrowser::SetControlFactory(nullptr);
        if (created_) CClientData::DestroyInstance();
    }
    // Builds a party-member window as the manager would hold it: account and slot are set before
    // it is handed over, so lookups by either work at once. The returned pointer does not own the
    // window; it is valid only as long as the manager keeps it.
    UIMiniPartyWnd* Place(int32_t accountId, int32_t slot) {
        auto window = std::make_unique<UIMiniPartyWnd>();
        CPartyMemberInfo member;
        member.state = 1;
        member.accountId = accountId;
        // The record travels as the address of a local, which stays valid for this call.
        window->SendMsg(nullptr, UIMiniPartyWnd::MSG_MEMBER_RECORD, reinterpret_cast<intptr_t>(&member));
        window->SetSlot(slot);
        UIMiniPartyWnd* raw = window.get();
        windows_.AddMiniPartyWnd(std::move(window));
        return raw;
    }
    // Gives the slots in the order of the manager's list, without sorting, so comparisons check
    // that order too.
    std::vector<int32_t> Slots() const {
        std::vector<int32_t> slots;
        for (UIMiniPartyWnd* window : windows_.GetMiniPartyWnds()) slots.push_back(window->GetSlot());
        return slots;
    }

    UIWindowMgr windows_;
    UIWindowMgr* previous_ = nullptr;
    bool created_ = false;
};

TEST_F(Registries, SubChatWindowsArePlacedByNumberAndShownAgain) {
    // Coordinates of -1 and sizes of 0 leave the choice to the manager, which gives number 2 the
    // place (120, 140) and the size 300 by 95.
    UIWindow* second = windows_.OpenSubChatWnd(2, -1, -1, 0, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ((std::vector<int32_t>{second->GetX(), second->GetY(), second->GetWidth(), second->GetHeight()}),
              (std::vector<int32_t>{120, 140, 300, 95}));
    second->SetShow(0);
    // Asking for a number that is already open returns the same window and shows it again; the new
    // place and size are ignored, so x stays 120.
    EXPECT_EQ(windows_.OpenSubChatWnd(2, 5, 5, 100, 100), second);
    EXPECT_EQ(second->GetShow(), 1);
    EXPECT_EQ(second->GetX(), 120);
    UIWindow* first = windows_.OpenSubChatWnd(1, 900, 700, 200, 100);
    ASSERT_NE(first, nullptr);
    // The asked x of 900 is off the screen. The window ends at 800 - 200 = 600, its right edge on
    // the screen's edge, while y comes out as 100 and not at the bottom edge's 600 - 100 = 500.
    EXPECT_EQ(first->GetX(), 600);
    EXPECT_EQ(first->GetY(), 100);
    windows_.CloseSubChatWnd(1);
    // Closing only queues the window; this call removes it, and the count falls to the one left,
    // number 2.
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindowIds(nullptr), 1);
}

// A sub-chat window opens where it is asked to, over the basic information
// window too.
TEST_F(Registries, SubChatWindowsOpenWhereAskedEvenOverTheBars) {
    UIWindowMgr::RegisterWindow(0, [] { return std::make_unique<NoteWindow>(); });
    UIWindow* basic = windows_.MakeWindow(0);
    ASSERT_NE(basic, nullptr);
    basic->Resize(220, 134);
    basic->Move(0, 0);
    basic->SetShow(1);
    // The window with id 0 covers x 0 to 220 and y 0 to 134, so (50, 40) lies inside it; the place
    // must come back unchanged.
    UIWindow* sub = windows_.OpenSubChatWnd(3, 50, 40, 300, 95);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetX(), 50);
    EXPECT_EQ(sub->GetY(), 40);
    UIWindowMgr::RegisterWindow(0, nullptr);
}

TEST_F(Registries, PartyMemberSlotsFillColumnsFromTheTop) {
    int32_t x = 0, y = 0;
    // Each row is slot, x, y. Rows are 40 apart, so slot 6 is at 180 + 6 * 40 = 420; a column
    // holds seven, so slot 7 starts the next one at x 174, back at y 180.
    const int32_t expected[][3] = {{0, 20, 180}, {6, 20, 420}, {7, 174, 180}};
    for (const auto& e : expected) {
        windows_.GetMiniPartySlotPlace(e[0], &x, &y);
        EXPECT_EQ(x, e[1]) << e[0];
        EXPECT_EQ(y, e[2]) << e[0];
    }
    // Seven rows in four columns.
    EXPECT_EQ(windows_.GetMiniPartyCapacity(), 28);
    // A screen too low for a single row still lays out one.
    windows_.SetScreenSize(800, 100);
    EXPECT_EQ(windows_.GetMiniPartyCapacity(), 4);
    windows_.SetScreenSize(800, 600);

    UIMiniPartyWnd* a = Place(501, 0);
    Place(502, 1);
    UIMiniPartyWnd* c = Place(503, 3);
    EXPECT_EQ(c->GetY(), 180 + 3 * 40);
    EXPECT_EQ(a->GetX(), 20);
    // Slots 0, 1 and 3 are taken, so the lowest gap is 2. Moving the third window there frees 3,
    // which shows that the answer is worked out from the windows' present slots.
    EXPECT_EQ(windows_.GetFreeMiniPartySlot(), 2);
    c->SetSlot(2);
    EXPECT_EQ(windows_.GetFreeMiniPartySlot(), 3);
    EXPECT_EQ(windows_.FindMiniPartyWndByAid(502), windows_.FindMiniPartyWnd(1));
    EXPECT_TRUE(windows_.HasMiniPartyWnd(503));
    // The general lookup by id reaches the placed windows too: 301 gives the one in slot 0.
    EXPECT_EQ(windows_.GetWindow(301), a);
}

TEST_F(Registries, DroppingOntoATakenSlotPushesTheOthersDown) {
    Place(501, 0);
    Place(502, 1);
    Place(503, 2);
    Place(504, 4);
    int32_t dropped = 0;
    // Slots 0, 1, 2 and 4 are taken. Dropping 501 on 1 sends 502 from 1 to 2 and 503 from 2 to 3;
    // 3 was free, so the push ends there. The slot for the dropped window comes back through the
    // pointer.
    windows_.ShiftMiniPartySlots(501, &dropped, 1, 0);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(windows_.FindMiniPartyWndByAid(502)->GetSlot(), 2);
    EXPECT_EQ(windows_.FindMiniPartyWndByAid(503)->GetSlot(), 3);
    EXPECT_EQ(windows_.FindMiniPartyWndByAid(504)->GetSlot(), 4);  // free slot reached before it
    // Preset to a value that is no slot, to show that the output is not written when the target
    // slot holds no window.
    int32_t untouched = -1;
    windows_.ShiftMiniPartySlots(501, &untouched, 9, 0);  // nobody at 9
    EXPECT_EQ(untouched, -1);
}

// Making the party-member windows again rebuilds a menu that was open for
// the old window of a slot, for the new one, and leaves it where it stood.
TEST_F(Registries, ResetRebuildsTheMenuOfTheSlotWhereItStood) {
    RegisterMenuWindow();
    CClientData* data = InstanceCClientData();
    // The client data may have existed before the test, so leftovers of an earlier party are
    // cleared here, and this test's own members at the end.
    data->ClearPartyMembers();
    data->ClearMiniPartySlots();
    for (int32_t aid : {501, 502}) {
        CPartyMemberInfo member;
        member.state = 1;
        member.accountId = aid;
        member.charName = "Member" + std::to_string(aid);
        data->AddPartyMember(member);
    }
    // The reset makes its windows from these account and slot pairs, which is why both must be in
    // the client data before it is called.
    data->AddMiniPartySlot(501, 0);
    data->AddMiniPartySlot(502, 1);
    UIWindow* menu = windows_.MakeWindow(UIMenuWnd::kWindowId);
    ASSERT_NE(menu, nullptr);
    // The key is the slot, here 1. No party-member window exists yet, so the menu has a target but
    // no entries; entries found after the reset must come from the rebuild.
    menu->SendMsg(nullptr, UIMenuWnd::kSetTargetMsg, UIMenuWnd::kMiniPartyTarget, 1);
    menu->Move(300, 200);
    ASSERT_TRUE(static_cast<UIMenuWnd*>(menu)->GetEntries().empty());

    windows_.ResetMiniPartyWnds();
    // Clears out windows the reset has queued for deletion, so the lookup below can only find the
    // live menu.
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Slots(), (std::vector<int32_t>{0, 1}));
    auto* rebuilt = dynamic_cast<UIMenuWnd*>(windows_.GetWindow(UIMenuWnd::kWindowId));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_FALSE(rebuilt->GetEntries().empty());
    EXPECT_EQ(rebuilt->GetTarget(), UIMenuWnd::kMiniPartyTarget);
    EXPECT_EQ(rebuilt->GetKey(), 1);
    EXPECT_EQ(rebuilt->GetX(), 300);
    EXPECT_EQ(rebuilt->GetY(), 200);
    data->ClearPartyMembers();
    data->ClearMiniPartySlots();
    UIWindowMgr::RegisterWindow(UIMenuWnd::kWindowId, nullptr);
}

TEST_F(Registries, RemovedMembersGoAtTheNextMousePass) {
    Place(501, 0);
    Place(502, 1);
    // Removal is put off: the window can still be found until ProcessInput runs. Code that removes
    // a member must not expect the slot to be free at once.
    windows_.RemoveMiniPartyWnd(501);
    EXPECT_TRUE(windows_.HasMiniPartyWnd(501));
    CMouse mouse;
    windows_.ProcessInput(mouse);
    EXPECT_FALSE(windows_.HasMiniPartyWnd(501));
    // The remaining window keeps slot 1; it does not move up into the gap.
    EXPECT_EQ(Slots(), (std::vector<int32_t>{1}));
    EXPECT_EQ(windows_.GetWindowIds(nullptr), 1);
}

TEST_F(Registries, WhisperWindowsCascadeAndTakeTheirWhispers) {
    CClientData& data = *InstanceCClientData();
    // With the saved place at the origin, the cascade alone decides where the windows go: 0, 17
    // and 34 on both axes.
    windows_.GetLayouts().Whisper().X() = 0;
    windows_.GetLayouts().Whisper().Y() = 0;
    auto* chat = static_cast<NoteWindow*>(windows_.MakeWindow(1));
    ASSERT_NE(chat, nullptr);
    const char* names[] = {"Aster", "Bryn", "Cade"};
    std::vector<UIWindow*> opened;
    for (const char* name : names) {
        EXPECT_EQ(windows_.SendMsg(UIWindowMgr::MSG_OPEN_WHISPER, reinterpret_cast<intptr_t>(name)), 1);
        opened.push_back(windows_.FindWhisperWnd(name));
        ASSERT_NE(opened.back(), nullptr);
    }
    // Opening a name that already has a window gives 0 instead of 1, and the name is not listed a
    // second time.
    EXPECT_EQ(windows_.SendMsg(UIWindowMgr::MSG_OPEN_WHISPER, reinterpret_cast<intptr_t>("Bryn")), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(opened[static_cast<size_t>(i)]->GetX(), 17 * i);
        EXPECT_EQ(opened[static_cast<size_t>(i)]->GetY(), 17 * i);
        // Whisper windows share one id, so they have to be told apart by name, through
        // FindWhisperWnd.
        EXPECT_EQ(opened[static_cast<size_t>(i)]->GetId(), 67u);
    }
    EXPECT_EQ(windows_.m_whisperNames, (std::vector<std::string>{"Aster", "Bryn", "Cade"}));

    // A friend's whisper while only others' whispers open windows opens none;
    // an open window still takes the text.
    CPartyMemberInfo friendInfo;
    friendInfo.charName = "Dara";
    data.AddFriend(friendInfo);
    data.m_isShowWhisperWnd = 1;
    // With the general flag on and the friends' flag off, Dara, a friend, gets no window, while
    // Eldo, who is not on the list, gets one below.
    data.m_isShowWhisperWnd_Friend = 0;
    data.m_isPlayWhisperOpenSound = 0;
    EXPECT_EQ(windows_.OnWhisperReceived("Dara", "hi", 0xFFFF, 9), 0);
    EXPECT_EQ(windows_.FindWhisperWnd("Dara"), nullptr);
    auto* bryn = static_cast<NoteWindow*>(opened[1]);
    EXPECT_EQ(windows_.OnWhisperReceived("Bryn", "hello", 0xFFFF, 9), 1);
    EXPECT_EQ(bryn->texts.back(), "hello");
    EXPECT_EQ(windows_.OnWhisperReceived("Eldo", "first", 0xFFFF, 9), 1);  // a new window
    ASSERT_NE(windows_.FindWhisperWnd("Eldo"), nullptr);
    windows_.RemoveWhisperWnd("Eldo");
    EXPECT_EQ(windows_.FindWhisperWnd("Eldo"), nullptr);
}

TEST_F(Registries, WhisperNamesAreAddedWithoutChangingTheSelection) {
    ASSERT_NE(windows_.MakeWindow(1), nullptr);
    auto* chat = static_cast<NoteWindow*>(windows_.GetWindow(1));
    windows_.AddWhisperName("Aster");
    // An index equal to the list's size means that nothing is selected. After one name that is 1,
    // so the value has to move along as names are added.
    EXPECT_EQ(windows_.m_selectedWhisper, 1);  // still nothing selected
    windows_.AddWhisperName("Bryn");
    windows_.AddWhisperName("Cade");
    windows_.SelectWhisperName("Bryn");
    EXPECT_EQ(chat->selected, 1);
    // A name already listed is not added again, hence four names and not five. Adding Dara leaves
    // the selection on Bryn at index 1.
    windows_.AddWhisperName("Bryn");
    windows_.AddWhisperName("Dara");
    EXPECT_EQ(windows_.m_whisperNames.size(), 4u);
    EXPECT_EQ(windows_.m_selectedWhisper, 1);
    // Selecting an unlisted name adds it at the end and selects it, so the index becomes 4, the
    // size before the call.
    windows_.SelectWhisperName("Eldo");
    EXPECT_EQ(windows_.m_selectedWhisper, 4);
}

TEST_F(Registries, WhisperWindowsAndNamesStopAtTheirBounds) {
    ASSERT_NE(windows_.MakeWindow(1), nullptr);
    CClientData& data = *InstanceCClientData();
    data.m_isShowWhisperWnd = 1;
    data.m_isPlayWhisperOpenSound = 0;
    // Whispers from ever new senders open windows up to the bound; the next
    // sender's whisper finds no window (the handler shows it in the chat).
    const size_t most = UIWindowMgr::kMaxWhisperWindows;
    for (size_t i = 0; i < most; ++i) {
        const std::string name = "Sender" + std::to_string(i);
        ASSERT_EQ(windows_.OnWhisperReceived(name.c_str(), "hi", 0xFFFF, 9), 1) << name;
    }
    EXPECT_EQ(windows_.OnWhisperReceived("OneTooMany", "hi", 0xFFFF, 9), 0);
    EXPECT_EQ(windows_.FindWhisperWnd("OneTooMany"), nullptr);
    EXPECT_EQ(windows_.OnWhisperReceived("Sender3", "again", 0xFFFF, 9), 1);  // an open one still takes it
    // A closed window makes room for a new sender.
    windows_.RemoveWhisperWnd("Sender0");
    EXPECT_EQ(windows_.OnWhisperReceived("OneTooMany", "now", 0xFFFF, 9), 1);

    // The name list keeps the newest names; the selection stays on its name,
    // or is gone with the oldest name.
    struct Case {
        const char* selected;  // selected before the list overflows (null: none)
        int32_t expected;      // the selection after one name too many
    };
    const size_t limit = UIWindowMgr::kMaxWhisperNames;
    // One name over the limit drops Name0 and shifts the rest down by one. Name5 goes from index 5
    // to 4; a selected Name0 is lost, so the index becomes the limit, the same value as with no
    // selection.
    for (const Case c : {Case{nullptr, static_cast<int32_t>(limit)}, Case{"Name5", 4}, Case{"Name0", static_cast<int32_t>(limit)}}) {
        SCOPED_TRACE(c.selected ? c.selected : "none");
        windows_.m_whisperNames.clear();
        // Index 0 in an empty list equals its size, so each case starts with nothing selected.
        windows_.m_selectedWhisper = 0;
        for (size_t i = 0; i < limit; ++i) windows_.AddWhisperName(("Name" + std::to_string(i)).c_str());
        if (c.selected) windows_.SelectWhisperName(c.selected);
        windows_.AddWhisperName("Newest");
        ASSERT_EQ(windows_.m_whisperNames.size(), limit);
        EXPECT_EQ(windows_.m_whisperNames.front(), "Name1");
        EXPECT_EQ(windows_.m_whisperNames.back(), "Newest");
        EXPECT_EQ(windows_.m_selectedWhisper, c.expected);
    }
    // Selecting a name not in a full list drops the oldest and selects it.
    windows_.SelectWhisperName("Typed");
    EXPECT_EQ(windows_.m_whisperNames.size(), limit);
    EXPECT_EQ(windows_.m_whisperNames[static_cast<size_t>(windows_.m_selectedWhisper)], "Typed");
}

TEST_F(Registries, FiveBrowsersOfTheirOwnAtMost) {
    ScopedMessageTable messages;
    CWebBrowser::SetControlFactory([] { return std::make_unique<NullControl>(); });
    auto* chat = static_cast<NoteWindow*>(windows_.MakeWindow(1));
    ASSERT_NE(chat, nullptr);
    std::vector<CWebBrowser*> browsers;
    for (int i = 0; i < 5; ++i) {
        browsers.push_back(windows_.CreateWebBrowser(300, 200));
        ASSERT_NE(browsers.back(), nullptr);
        EXPECT_EQ(browsers.back()->GetOwnerWindow(), nullptr) << "a pop-up, not a child of the main window";
    }
    // The sixth request gives null, and the chat window is sent message 1578 as the explanation.
    EXPECT_EQ(windows_.CreateWebBrowser(300, 200), nullptr);
    ASSERT_FALSE(chat->texts.empty());
    EXPECT_EQ(chat->texts.back(), MsgStr(1578));
    EXPECT_EQ(windows_.FindWebBrowser(browsers[2]->GetHostWindow()), browsers[2]);
    // The browser stays registered until the next ProcessInput carries out the queued close.
    windows_.QueueWebBrowserClose(browsers[2]->GetHostWindow());
    CMouse mouse;
    windows_.ProcessInput(mouse);
    EXPECT_EQ(windows_.GetWebBrowserCount(), 4);
    // The shared browser is made on the first request and counts towards the five, 4 becoming 5. A
    // later request returns the same one even when it asks for another size.
    CWebBrowser* shared = windows_.GetMainWebBrowser(300, 200);
    EXPECT_EQ(windows_.GetMainWebBrowser(10, 10), shared);
    EXPECT_EQ(windows_.GetWebBrowserCount(), 5);
    // The host window is already registered and the five places are full, so this refusal alone
    // does not show which of the two conditions caused it.
    EXPECT_FALSE(windows_.AddWebBrowser(shared->GetHostWindow(), std::make_unique<CWebBrowser>()));
}

TEST_F(Registries, NameRequestCarriesTheNameInTwentyFourBytes) {
    testsupport::LoopbackServer server;
    CTevConnection& connection = InstanceCTevConnection();
    ASSERT_TRUE(connection.Connect(server.Address()));
    ASSERT_TRUE(server.WaitForClient());
    EXPECT_TRUE(windows_.SendNameRequest("Aster"));
    // Thirty characters against a field of 24: the name is cut and fills the field, so the
    // receiver cannot count on a zero at its end.
    const std::string longName(30, 'n');  // no terminator within the field
    EXPECT_TRUE(windows_.SendNameRequest(longName.c_str()));
    // Polling keeps the connection going until the server has both packets; comparing earlier
    // could read a list that is still too short.
    ASSERT_TRUE(testsupport::PollUntil(connection, [&] { return server.Packets().size() >= 2; }));
    // Two bytes of packet id, 0x0202, and 24 of name. The buffer starts as zeros because a short
    // name is padded with them.
    testsupport::Bytes first(26, 0);
    first[0] = 0x02;
    first[1] = 0x02;
    std::copy_n("Aster", 5, first.begin() + 2);
    EXPECT_EQ(server.Packets()[0], first);
    testsupport::Bytes second(26, 'n');
    second[0] = 0x02;
    second[1] = 0x02;
    EXPECT_EQ(server.Packets()[1], second);
    // The connection is shared state, so it is dropped here and not left pointing at a server that
    // ends with this test.
    DestroyCTevConnection();
}

}  // namespace
