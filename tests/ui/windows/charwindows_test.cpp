// The character selection and creation windows on the real controls: slots,
// pages and the remembered selection, the buttons a deletion time turns on,
// the requests sent straight to the server, the blocked characters and the
// windows that hold the input; the creation window's name checks, the record
// it hands the login mode, the race and the turning preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "app/loginmode.h"
#include "app/loginrecords.h"
#include "app/loginshared.h"
#include "app/modemgr.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "support/effect_allocators.h"
#include "support/loopbackserver.h"
#include "support/message_table.h"
#include "support/recording_renderer.h"
#include "platform/path.h"
#include "3dlib/dc.h"
#include "support/sprite_writer.h"
#include "ui/controls/control_fixture.h"
#include "ui/controls/uibmpradiobtn.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uislotbmpbutton.h"
#include "ui/controls/uistatic.h"
#include "ui/windows/loginflowwindows.h"
#include "ui/windows/uimessagebox.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/windows/uimakecharwnd.h"
#include "ui/windows/uinewmakecharwnd.h"
#include "ui/windows/uinewselectcharwnd.h"
#include "ui/windows/uirendertargetwnd.h"

namespace {

// WriteSlot writes under this key and SetUp points g_registryKey at it, so the test and the
// windows meet at the same place.
constexpr const char* kCharTestRegistryKey = "Software\\Halvern Soft\\Tervalon";

// A login mode stand-in: owns the characters by slot number, keeps the
// eight new-character values, records what the windows send and answers
// every modal box at once with `answer`.
class CharacterListMode : public CMode {
public:
    // Messages 8, 10015, 10016 and 10017 carry or return pointers and get their own branch; the
    // rest are noted as "message value1", for example "0 10002".
    intptr_t SendMsg(int32_t message, intptr_t value1, intptr_t, intptr_t, intptr_t) override {
        switch (message) {
            // The value is a slot number and 0 means an empty slot. The pointer returned goes into
            // the map, where an entry keeps its address while others are added.
            case 8: {
                auto found = characters.find(static_cast<int32_t>(value1));
                return found == characters.end() ? 0 : reinterpret_cast<intptr_t>(&found->second);
            }
            // The value is the address of the name; it is copied into a string at once, so nothing
            // depends on the sender's buffer afterwards.
            case 10015: sent.push_back("10015 " + std::string(reinterpret_cast<const char*>(value1))); return 0;
            // The caller gets the address of the mode's own array, not a copy, so a write through
            // it changes what the next 10016 returns.
            case 10016: return reinterpret_cast<intptr_t>(values);
            case 10017: {
                // The sender must pass at least eight integers; they are joined into one line such
                // as "10017 5 6 7 8 9 4 2 7" so a test can compare them as text.
                const auto* v = reinterpret_cast<const int32_t*>(value1);
                std::string line = "10017";
                for (int i = 0; i < 8; ++i) line += " " + std::to_string(v[i]);
                sent.push_back(line);
                return 0;
            }
            default: sent.push_back(std::to_string(message) + " " + std::to_string(value1)); return 0;
        }
    }
    // Notes the text of the current box and sets the modal result. A modal window that is not a
    // UIMessageBox is answered too but leaves no text, and with no box at all the cast gives null
    // and the result is still set.
    void OnUpdate() override {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        if (auto* box = dynamic_cast<UIMessageBox*>(windows->GetCurrentMessageBox())) boxes.push_back(box->GetShownText());
        windows->SetModalResult(answer);
    }
    // Puts a character into a slot, replacing one already there. A deleteDate of 0 means no
    // deletion is pending. The reference returned is the map's own entry, so a test can go on to
    // change fields such as job or slotChangeCount.
    CHARACTER_INFO& Add(int32_t slot, uint32_t id, const char* name, uint32_t deleteDate = 0) {
        CHARACTER_INFO& c = characters[slot];
        c = CHARACTER_INFO{};
        c.charId = id;
        c.slot = static_cast<uint8_t>(slot);
        // The record was just zeroed and one byte is held back, so the name is terminated even
        // when it is cut.
        std::strncpy(c.name, name, sizeof c.name - 1);
        c.deleteDate = deleteDate;
        // The deletion test reads this level back from the info text as "12".
        c.baseLevel = 12;
        c.sex = 1;
        return c;
    }

    std::map<int32_t, CHARACTER_INFO> characters;
    // The 10017 lines show the first six unchanged. The last two are the starting hair colour and
    // hair style, which the make windows replace with the player's choice.
    int32_t values[8] = {5, 6, 7, 8, 9, 4, 0, 3};
    // Messages are kept in the order they arrive, and several tests compare the whole list, so an
    // extra or a swapped message fails them.
    std::vector<std::string> sent;
    std::vector<std::string> boxes;
    int32_t answer = 168;
};

// A window that only holds its id (the second-password windows).
class PlaceholderWindow : public UIWindow {};

class CharacterWindows : public TextInputControlTest {
protected:
    void SetUp() override {
        TextInputControlTest::SetUp();
        if (IsSkipped()) return;
        // Remembers whether the client data was made here, so that TearDown destroys it only in
        // that case.
        createdData = CClientData::CreateInstance();
        // The key is a global pointer; the old one is kept so TearDown can put it back.
        savedKey = g_registryKey;
        g_registryKey = kCharTestRegistryKey;
        // The render target test relies on this size: it expects a quarter of it, 256 by 192.
        windows.SetScreenSize(1024, 768);
        InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, &login);
        registry = std::make_unique<platform::ScopedRegistryFile>(dir.Path() / "registry.json");
        // The login data and the current character are global and outlive a test, so they are
        // cleared before a window can read them.
        ResetLoginShared();
        CLoginMode::CurrentCharacter() = CHARACTER_INFO{};
        RegisterLoginFlowWindows();
        // The looks the tests read back (a button keeps only bitmaps that load).
        for (const char* name : {"bt_right_off.bmp", "bt_right_on.bmp", "bt_left_off.bmp", "bt_left_on.bmp",
                                 "bt_gameStart_off.bmp", "bt_gameStart_on.bmp"})
            WriteUIBitmap(std::string("select_character_ver3\\") + name, 8, 8, 0x336699);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            // The windows go first, while the mode they send to, the registry and the client data
            // are still there.
            CloseAllWindows();
            InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
            registry.reset();
            g_registryKey = savedKey;
            ResetLoginShared();
            if (createdData) CClientData::DestroyInstance();
        }
        TextInputControlTest::TearDown();
    }
    // Sets the slot counts a select window is opened with, so it is called before OpenSelect. The
    // same number goes to the valid and the producible slots; 15, 3, 18 gives fifteen normal and
    // three premium ones.
    static void Slots(int32_t normal, int32_t premium, int32_t usable) {
        g_login.normalSlots = normal;
        g_login.premiumSlots = premium;
        g_login.validSlots = usable;
        g_login.producibleSlots = usable;
    }
    // Stores the remembered selection. It has to come before OpenSelect, because the window takes
    // its first page and slot from it while opening.
    static void WriteSlot(uint32_t value) {
        platform::HKEY key = 0;
        ASSERT_EQ(platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, kCharTestRegistryKey, &key), 0);
        platform::RegSetValueExA(key, "CURSLOT", platform::REG_DWORD, &value, sizeof value);
        platform::RegCloseKey(key);
    }
    // Gives null when the window was not made or is of another type, which is why the first test
    // asserts on the result.
    UINewSelectCharWnd* OpenSelect() {
        return dynamic_cast<UINewSelectCharWnd*>(windows.MakeWindow(UINewSelectCharWnd::kWindowId));
    }
    UINewMakeCharWnd* OpenMake() {
        return dynamic_cast<UINewMakeCharWnd*>(windows.MakeWindow(UINewMakeCharWnd::kWindowId));
    }
    // Delivers a command as the frame would get it from a control. The sender matters where
    // several buttons share one id: ID_SLOT with slot button 6 means slot 6, and ID_HAIR_STYLE is
    // told apart in the same way.
    static void Command(UIWindow* window, intptr_t id, intptr_t lparam = 0, UIWindow* sender = nullptr) {
        window->SendMsg(sender, UIFrameWnd::kCommandMsg, id, lparam);
    }
    // Calendar time in the 32-bit form of deleteDate, so a test can add or subtract seconds
    // directly.
    static uint32_t Now() { return static_cast<uint32_t>(platform::CalendarTimeNow()); }
    void CloseAllWindows() {
        // The focus is dropped before the windows are deleted, so the manager does not keep
        // pointing at a control that is gone. The deletions are deferred and take effect in
        // ProcessPostDeletes, so a new window made afterwards starts afresh.
        windows.SetFocus(nullptr);
        windows.DeleteAllWindows();
        windows.ProcessPostDeletes();
    }
    // A name about to be entered in a make window, under the service: the
    // login mode has been told nothing yet.
    void StartNameCase(int32_t service) {
        g_serviceType = service;
        // Whatever an earlier case left here would be counted by ExpectNameOutcome, which looks
        // through the whole list.
        login.sent.clear();
        login.boxes.clear();
    }
    // What the login mode was told of the name entered: the boxes shown,
    // whether the name was handed on (10017 the last request) and whether
    // the character was made (10005 among the requests).
    void ExpectNameOutcome(const char* name, const std::vector<std::string>& boxes, bool handed, bool made) {
        EXPECT_EQ(login.boxes, boxes) << name;
        // rfind with position 0 is a test for the beginning of the string. The check for an empty
        // list comes first because back() needs an element.
        const bool wasHanded = !login.sent.empty() && login.sent.back().rfind("10017", 0) == 0;
        EXPECT_EQ(wasHanded, handed) << name;
        bool wasMade = false;
        // The match is exact: 10005 goes through the mode's default branch with a value of 0 and
        // is noted as "10005 0".
        for (const std::string& sent : login.sent) wasMade = wasMade || sent == "10005 0";
        EXPECT_EQ(wasMade, made) << name;
    }

    // Each text is different, so a box list tells which check spoke. The %s in 823 takes the date,
    // as in "blocked until 2030-01-01".
    ScopedMessageTable table{{{21, "too short"}, {2812, "no links"}, {190, "ascii only"}, {20, "bad word"},
                              {199, "blank edge"}, {531, "too long"}, {823, "blocked until %s"}, {2016, "move?"},
                              {19, "delete?"}, {17, "quit?"}, {3432, "back to the login?"}}};
    CharacterListMode login;
    std::unique_ptr<platform::ScopedRegistryFile> registry;
    const char* savedKey = nullptr;
    bool createdData = false;
};

TEST_F(CharacterWindows, NineEmptySlotsLockTheRestOfThePageAndTheSavedSlotFallsBackToPageZero) {
    Slots(9, 0, 9);
    // A page has 15 slots, so 20 would be slot 5 of page 1. Nine slots fill only one page: the
    // page falls back to 0 while the 5 is kept.
    WriteSlot(20);
    UINewSelectCharWnd* wnd = OpenSelect();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->GetPageCount(), 1);
    EXPECT_EQ(wnd->GetPage(), 0);
    EXPECT_EQ(wnd->GetSelected(), 5);
    EXPECT_EQ(InstanceCClientData()->m_selectedSlot, 5);
    EXPECT_EQ(InstanceCClientData()->GetUserValue(6), 1);
    // Indices 0 to 8 are usable; 9 to 14 are on the page but beyond the nine slots.
    for (int32_t j = 0; j < 15; ++j) EXPECT_EQ(wnd->IsSlotLocked(j), j >= 9) << j;
    // No characters were added, so the selected slot is empty and there is nothing to start or to
    // reserve for deletion.
    EXPECT_TRUE(wnd->GetStartButton()->IsDisabled());
    EXPECT_TRUE(wnd->GetReserveButton()->IsDisabled());
    EXPECT_EQ(wnd->GetPageText()->GetText(), "1 / 1");
    // A huge remembered value gives page 0 as well.
    windows.DeleteAllWindows();
    // The first window has to be really gone, so that the next OpenSelect builds a new one that
    // reads the value again.
    windows.ProcessPostDeletes();
    WriteSlot(0x7FFFFFF0u);
    wnd = OpenSelect();
    EXPECT_EQ(wnd->GetPage(), 0);
}

TEST_F(CharacterWindows, PremiumSlotsMakeASecondPageAndDownStopsAtTheLastSlot) {
    // Fifteen normal slots fill page 0, and the three premium ones, 15 to 17, open page 1.
    Slots(15, 3, 18);
    UINewSelectCharWnd* wnd = OpenSelect();
    ASSERT_EQ(wnd->GetPageCount(), 2);
    EXPECT_EQ(std::string(wnd->SlotServiceMark(0)), "");
    Command(wnd, UINewSelectCharWnd::ID_PAGE_RIGHT);
    EXPECT_EQ(wnd->GetPage(), 1);
    EXPECT_EQ(wnd->GetPageText()->GetText(), "2 / 2");
    // Slot numbers here count within the page: 0 to 2 on page 1 are the premium slots 15 to 17,
    // and 3 is already past the last one.
    for (int32_t j = 0; j < 3; ++j) EXPECT_EQ(std::string(wnd->SlotServiceMark(j)), "Premium ");
    EXPECT_EQ(std::string(wnd->SlotServiceMark(3)), "");
    // On the last page the right arrow has its off look and the left one its on look. The names
    // can be read back because SetUp wrote these bitmaps.
    EXPECT_NE(wnd->GetPageRightButton()->GetBitmapName(0).find("bt_right_off.bmp"), std::string::npos);
    EXPECT_NE(wnd->GetPageLeftButton()->GetBitmapName(0).find("bt_left_on.bmp"), std::string::npos);
    Command(wnd, UINewSelectCharWnd::ID_PAGE_RIGHT);
    EXPECT_EQ(wnd->GetPage(), 1) << "nothing past the last page";

    // The page is three rows of five, so 12 is in the bottom row. Page 1 is the last page, so down
    // has nowhere to go and the selection stays.
    wnd->SendMsg(nullptr, UINewSelectCharWnd::MSG_SELECT, 12);
    wnd->SendMsg(nullptr, UINewSelectCharWnd::MSG_DOWN);
    EXPECT_EQ(wnd->GetSelected(), 12);
    // Up from the top row of page 1 goes back to page 0, bottom row.
    wnd->SendMsg(nullptr, UINewSelectCharWnd::MSG_SELECT, 1);
    // One row up from 1 is 1 - 5 = -4, which becomes 11 on the page before (-4 + 15).
    wnd->SendMsg(nullptr, UINewSelectCharWnd::MSG_UP);
    EXPECT_EQ(wnd->GetPage(), 0);
    EXPECT_EQ(wnd->GetSelected(), 11);
    EXPECT_EQ(InstanceCClientData()->m_selectedSlot, 11);
    // Right past slot 14 wraps into the next page.
    wnd->SendMsg(nullptr, UINewSelectCharWnd::MSG_SELECT, 14);
    wnd->SendMsg(nullptr, UINewSelectCharWnd::MSG_RIGHT);
    EXPECT_EQ(wnd->GetPage(), 1);
    EXPECT_EQ(wnd->GetSelected(), 0);
}

TEST_F(CharacterWindows, DeletionTimesDecideTheDeletionButtons) {
    Slots(9, 0, 9);
    login.Add(0, 501, "Plain");
    // An hour ahead and ten seconds ago are far enough from the present that the running time of
    // the test does not change which side of it they fall on.
    login.Add(1, 502, "Waiting", Now() + 3600);
    login.Add(2, 503, "Due", Now() - 10);
    UINewSelectCharWnd* wnd = OpenSelect();
    EXPECT_EQ(wnd->GetSlotDisplay(1).action, UINewSelectCharWnd::kDeletionAction);
    EXPECT_EQ(wnd->GetSlotDisplay(0).action, 0);
    // The columns are 157 apart and the display starts 90 into its column, so slot 2 is at 404.
    EXPECT_EQ(wnd->GetSlotDisplay(2).x, 157 * 2 + 90);
    EXPECT_EQ(wnd->GetNameLabel(0)->GetText(), "Plain");
    struct Case {
        int32_t slot;
        bool reserve, cancel, deleteNow;
    };
    // Without a date only reserving is possible, with a date still to come only cancelling, and
    // once the date has passed both cancelling and deleting now.
    for (const Case c : {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, true, true}}) {
        wnd->SendMsg(nullptr, UINewSelectCharWnd::MSG_SELECT, c.slot);
        wnd->UpdateInfo();
        wnd->OnDraw();
        EXPECT_EQ(!wnd->GetReserveButton()->IsDisabled(), c.reserve) << c.slot;
        EXPECT_EQ(!wnd->GetCancelDeleteButton()->IsDisabled(), c.cancel) << c.slot;
        EXPECT_EQ(!wnd->GetDeleteNowButton()->IsDisabled(), c.deleteNow) << c.slot;
        // The start button stays enabled in all three cases, so a pending deletion cannot be told
        // from it; the command itself has to refuse.
        EXPECT_FALSE(wnd->GetStartButton()->IsDisabled());
        EXPECT_EQ(wnd->GetInfoText(1)->GetText(), "12");
    }
    // Start on a character waiting for its deletion does nothing.
    login.sent.clear();
    // The loop leaves slot 2 selected, the one whose date has already passed, so this also shows
    // that a passed date still holds the character back.
    Command(wnd, UINewSelectCharWnd::ID_START);
    EXPECT_TRUE(login.sent.empty());
}

TEST_F(CharacterWindows, DeletionAndMoveRequestsGoStraightToTheServer) {
    Slots(9, 0, 9);
    // The four bytes of the id all differ, so the packet check below also fixes the byte order:
    // 0x01020304 goes out as 4, 3, 2, 1.
    login.Add(0, 0x01020304, "Mover").slotChangeCount = 2;
    login.Add(1, 0x0A0B0C0D, "Waiting", Now() + 3600);
    // A real connection to a local server, because these requests are written to the connection
    // and do not pass through the login mode.
    testsupport::LoopbackServer server;
    CTevConnection& connection = InstanceCTevConnection();
    ASSERT_TRUE(connection.Connect(server.Address()));
    ASSERT_TRUE(server.WaitForClient());
    UINewSelectCharWnd* wnd = OpenSelect();
    wnd->SendMsg(nullptr, UINewSelectCharWnd::MSG_SELECT, 0);
    Command(wnd, UINewSelectCharWnd::ID_RESERVE_DELETE);
    wnd->SendMsg(nullptr, UINewSelectCharWnd::MSG_SELECT, 1);
    Command(wnd, UINewSelectCharWnd::ID_CANCEL_DELETE);
    // Move the character of slot 0 to slot 4.
    wnd->SendMsg(nullptr, UINewSelectCharWnd::MSG_SELECT, 0);
    // Moving takes two steps: this marks the selected slot 0 as the source, then another slot is
    // selected and ID_MOVE asks the question. Afterwards the source is back at -1.
    Command(wnd, UINewSelectCharWnd::ID_MOVE_SOURCE);
    EXPECT_EQ(wnd->GetMoveSource(), 0);
    wnd->SendMsg(nullptr, UINewSelectCharWnd::MSG_SELECT, 4);
    // The move is sent only after its question, so the answer has to be OK before ID_MOVE is
    // given.
    login.answer = UIWindowMgr::MODAL_OK;
    Command(wnd, UINewSelectCharWnd::ID_MOVE);
    EXPECT_EQ(wnd->GetMoveSource(), -1);
    // One box in the whole list: reserving and cancelling a deletion asked nothing.
    EXPECT_EQ(login.boxes, (std::vector<std::string>{"move?"}));
    // The bytes arrive some time after the commands, so the connection is polled until the three
    // packets are there; reading the list at once could find it short.
    ASSERT_TRUE(testsupport::PollUntil(connection, [&] { return server.Packets().size() >= 3; }));
    EXPECT_EQ(server.Packets()[0], (testsupport::Bytes{0x27, 0x08, 4, 3, 2, 1}));
    EXPECT_EQ(server.Packets()[1], (testsupport::Bytes{0x2B, 0x08, 0x0D, 0x0C, 0x0B, 0x0A}));
    // After the two bytes of the packet number come three 16-bit values, low byte first: from slot
    // 0, to slot 4, and the character's slotChangeCount of 2.
    EXPECT_EQ(server.Packets()[2], (testsupport::Bytes{0xD4, 0x08, 0, 0, 4, 0, 2, 0}));
    DestroyCTevConnection();
}

TEST_F(CharacterWindows, BlockedCharactersNeitherPlayNorAreDeleted) {
    Slots(9, 0, 9);
    login.Add(0, 777, "Banned");
    // Entry 0 counts only because the count is 1, and it is tied to the character by its id 777,
    // not by its slot.
    g_login.blockedCount = 1;
    g_login.blocked[0].charId = 777;
    std::strcpy(g_login.blocked[0].date, "2030-01-01");
    UINewSelectCharWnd* wnd = OpenSelect();
    wnd->SendMsg(nullptr, UINewSelectCharWnd::MSG_SELECT, 0);
    Command(wnd, UINewSelectCharWnd::ID_START);
    Command(wnd, UINewSelectCharWnd::ID_DELETE_NOW);
    // One box for the start and one for the deletion, both with the date from the blocked entry.
    // Neither command sends anything to the mode or leaves the window busy.
    EXPECT_EQ(login.boxes, (std::vector<std::string>{"blocked until 2030-01-01", "blocked until 2030-01-01"}));
    EXPECT_TRUE(login.sent.empty());
    EXPECT_FALSE(wnd->IsBusy());
}

TEST_F(CharacterWindows, StartPlaysACharacterAndCreatesOnAnEmptySlot) {
    Slots(9, 0, 9);
    login.Add(2, 900, "Hero");
    UINewSelectCharWnd* wnd = OpenSelect();
    wnd->SendMsg(nullptr, UINewSelectCharWnd::MSG_SELECT, 2);
    Command(wnd, UINewSelectCharWnd::ID_START);
    // Message 0 with the value 10002 is the whole exchange: starting a character asks no question.
    EXPECT_EQ(login.sent, (std::vector<std::string>{"0 10002"}));
    EXPECT_STREQ(InstanceCClientData()->GetCharName(), "Hero");
    EXPECT_NE(wnd->GetStartButton()->GetBitmapName(0).find("bt_gameStart_on.bmp"), std::string::npos);

    // A click on empty slot 6 opens the creation window for it.
    Command(wnd, UINewSelectCharWnd::ID_SLOT, 0, wnd->GetSlotButton(6));
    EXPECT_EQ(wnd->GetSelected(), 6);
    ASSERT_NE(windows.GetWindow(UINewMakeCharWnd::kWindowId), nullptr);
    // The chosen slot reaches the creation window through the current character, whose slot has to
    // be set to 6 by now.
    EXPECT_EQ(CLoginMode::CurrentCharacter().slot, 6);
    // The select window closes itself, but it is taken away only when the deferred deletions run.
    windows.ProcessPostDeletes();
    EXPECT_EQ(windows.GetWindow(UINewSelectCharWnd::kWindowId), nullptr);
}

TEST_F(CharacterWindows, NothingActsWhileAnotherWindowHoldsTheInput) {
    Slots(9, 0, 9);
    login.Add(0, 900, "Hero");
    UINewSelectCharWnd* wnd = OpenSelect();
    // Either window is enough to hold the input, so both are tried one after the other, each gone
    // before the next is made.
    for (int32_t id : {199, 200}) {
        UIWindowMgr::RegisterWindow(id, [] { return std::make_unique<PlaceholderWindow>(); });
        ASSERT_NE(windows.MakeWindow(id), nullptr);
        wnd->SendMsg(nullptr, UINewSelectCharWnd::MSG_RIGHT);
        Command(wnd, UINewSelectCharWnd::ID_START);
        EXPECT_EQ(wnd->GetSelected(), 0);
        EXPECT_TRUE(login.sent.empty());
        windows.DeleteWindow(id);
        windows.ProcessPostDeletes();
    }
    // The same message now moves the selection, which shows that it was the other window that held
    // it back before.
    wnd->SendMsg(nullptr, UINewSelectCharWnd::MSG_RIGHT);
    EXPECT_EQ(wnd->GetSelected(), 1);
}

TEST_F(CharacterWindows, CloseQuitsOrGoesBackToTheLoginByTheLoginAgainFlag) {
    struct Case {
        uint8_t loginAgain;
        int32_t answer;
        const char* box;
        std::vector<std::string> sent;
        bool closed;
    };
    // 171 is yes and 172 is no. Without the flag a yes sends message 2 and closes the window; with
    // it a yes sends 10011 and the window stays open. A no sends nothing in either case.
    const Case cases[] = {
        {0, 171, "quit?", {"2 0"}, true},
        {0, 172, "quit?", {}, false},
        {1, 171, "back to the login?", {"10011 0"}, false},
        {1, 172, "back to the login?", {}, false},
    };
    Slots(9, 0, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.loginAgain) << " " << c.answer);
        g_login.loginAgain = c.loginAgain;
        login.answer = c.answer;
        login.sent.clear();
        login.boxes.clear();
        UINewSelectCharWnd* wnd = OpenSelect();
        Command(wnd, UINewSelectCharWnd::ID_CLOSE);
        EXPECT_EQ(login.boxes, (std::vector<std::string>{c.box}));
        EXPECT_EQ(login.sent, c.sent);
        // Without this a window that had asked to close would still be found, and the first case
        // would fail.
        windows.ProcessPostDeletes();
        EXPECT_EQ(windows.GetWindow(UINewSelectCharWnd::kWindowId) == nullptr, c.closed);
        // In three of the four cases the window is still open, and the next case needs a new one
        // opened under its own flag.
        CloseAllWindows();
    }
}

TEST_F(CharacterWindows, ACharacterTheClientCannotShowEndsTheProgram) {
    Slots(9, 0, 9);
    CHARACTER_INFO& odd = login.Add(0, 901, "Odd");
    odd.job = 20;  // a dancer shown as a man
    odd.sex = 1;
    // The check runs while the window opens, so no command follows. One box is shown and then
    // message 2 is sent, the same one as after a confirmed quit.
    OpenSelect();
    ASSERT_EQ(login.boxes.size(), 1u);
    EXPECT_EQ(login.sent, (std::vector<std::string>{"2 0"}));
}

// ---------------------------------------------------------------------------

TEST_F(CharacterWindows, MakeNameChecksShowTheirMessagesAndHandOverAsTheyShould) {
    struct Case {
        int32_t service;
        const char* name;
        std::vector<std::string> boxes;
        bool handed;  // 10015 and 10017 reach the login mode
        bool made;    // 10005
    };
    // Most refusals stop the name before it is handed on, but "ascii only" and "blank edge" still
    // hand it over and only the creation is left out. "[gm" is refused without a box at positions
    // 0 to 2 and passes at 3. A reserved word is found inside a longer name as well.
    const Case cases[] = {
        {0, "abc", {"too short"}, false, false},
        {0, "ab<ITEML>cd", {"no links"}, false, false},
        {1, "na\xb0\xa1me", {"ascii only"}, true, false},
        {0, "[gmtest", {}, false, false},
        {0, "x[GMtest", {}, false, false},
        {0, "xy[gmtest", {}, false, false},
        {0, "xyz[gmtest", {}, true, true},
        {0, "MyHalvernFan", {}, false, false},
        {0, " lead", {"blank edge"}, true, false},
        {0, "Aster", {}, true, true},
    };
    for (const Case& c : cases) {
        StartNameCase(c.service);
        UINewMakeCharWnd* wnd = OpenMake();
        ASSERT_NE(wnd, nullptr);
        wnd->GetNameField()->SetText(c.name);
        wnd->SendMsg(nullptr, UINewMakeCharWnd::kMsgEnter);
        ExpectNameOutcome(c.name, c.boxes, c.handed, c.made);
        CloseAllWindows();
    }
}

TEST_F(CharacterWindows, MakeFillsTheRecordTheCreationRequestIsBuiltFrom) {
    // The slot is set before the window opens, as the select window does it, and has to survive
    // into byte 118 of the finished record.
    CLoginMode::CurrentCharacter().slot = 4;
    InstanceCClientData()->m_accountSex = 1;
    UINewMakeCharWnd* wnd = OpenMake();
    // The colour value equals the button's index, so button 2 gives 2. Hair styles count from 1,
    // so button 6 gives style 7.
    Command(wnd, UINewMakeCharWnd::ID_COLOUR, UINewMakeCharWnd::kColourValue, wnd->GetColourButton(2));
    Command(wnd, UINewMakeCharWnd::ID_HAIR_STYLE, 0, wnd->GetHairStyleButton(6));
    wnd->GetNameField()->SetText("Aster");
    wnd->SendMsg(nullptr, UINewMakeCharWnd::kMsgEnter);
    // The record is read as raw bytes because the creation request is built from these positions;
    // a field that moved inside the structure would fail here.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&CLoginMode::CurrentCharacter());
    // Joins two bytes, low byte first. The shift binds tighter than the or, so bytes 7 and 0 give
    // 7.
    auto u16 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    EXPECT_EQ(u16(64), 0);     // human
    EXPECT_EQ(u16(66), 7);     // hair style button 7
    EXPECT_EQ(u16(84), 2);     // colour button 3
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 88)), "Aster");
    EXPECT_EQ(std::vector<uint8_t>(bytes + 112, bytes + 118), (std::vector<uint8_t>{5, 6, 7, 8, 9, 4}));
    EXPECT_EQ(bytes[118], 4);  // the slot
    EXPECT_EQ(bytes[154], 1);  // the account's sex
    // The order is part of the check: the creation first, then the name, then the eight values.
    // The last two are the chosen colour 2 and style 7 instead of the 0 and 3 the mode began with.
    EXPECT_EQ(login.sent, (std::vector<std::string>{"10005 0", "10015 Aster", "10017 5 6 7 8 9 4 2 7"}));
}

TEST_F(CharacterWindows, MakeRacePicturesPreviewTheChosenSex) {
    InstanceCClientData()->m_accountSex = 1;
    UINewMakeCharWnd* wnd = OpenMake();
    // Both pictures follow the sex, the one of the race that is not selected too. They start with
    // the account's sex and change together with the record.
    for (int32_t race : {UINewMakeCharWnd::RACE_HUMAN, UINewMakeCharWnd::RACE_DORAM})
        EXPECT_EQ(wnd->GetRaceImage(race)->GetSex(), 1);
    Command(wnd, UINewMakeCharWnd::ID_SEX, 0, wnd->GetSexButton(0));
    EXPECT_EQ(wnd->GetRecord().sex, 0);
    for (int32_t race : {UINewMakeCharWnd::RACE_HUMAN, UINewMakeCharWnd::RACE_DORAM})
        EXPECT_EQ(wnd->GetRaceImage(race)->GetSex(), 0);
}

TEST_F(CharacterWindows, MakeRaceHairStyleAndTurning) {
    InstanceCClientData()->m_bDoramMakeable = 1;
    // The bitmap has to exist before the window is made, since a button keeps only bitmaps that
    // load.
    WriteUIBitmap("make_character_ver2\\img_hairStyle_none.bmp", 8, 8, 0x336699);
    UINewMakeCharWnd* wnd = OpenMake();
    // Turning right from 0 gives 7, left from 7 gives 0.
    Command(wnd, UINewMakeCharWnd::ID_TURN_RIGHT);
    EXPECT_EQ(wnd->GetActionIndex(), 7);
    Command(wnd, UINewMakeCharWnd::ID_TURN_LEFT);
    EXPECT_EQ(wnd->GetActionIndex(), 0);
    // Hair style 24 has no human picture: the others lose their mark, the style stays.
    Command(wnd, UINewMakeCharWnd::ID_HAIR_STYLE, 0, wnd->GetHairStyleButton(4));
    Command(wnd, UINewMakeCharWnd::ID_HAIR_STYLE, 0, wnd->GetHairStyleButton(23));
    EXPECT_EQ(static_cast<int32_t>(wnd->GetRecord().hairStyle), 5);
    EXPECT_FALSE(wnd->GetHairStyleButton(4)->IsSelected());
    EXPECT_FALSE(wnd->GetHairStyleButton(23)->IsSelected());
    EXPECT_EQ(wnd->GetHairStyleButton(23)->GetPicture()->IsDisabled(), true);
    // Never shown, it still has the "none" picture for its disabled state.
    const std::string none = wnd->GetHairStyleButton(23)->GetPicture()->GetBitmapName(UIBitmapButton::BITMAP_DISABLED);
    EXPECT_NE(none.find("img_hairStyle_none.bmp"), std::string::npos) << none;
    // Choosing the Doram resets the style and sets its job; human again sets job 0.
    Command(wnd, UINewMakeCharWnd::ID_RACE, 0, wnd->GetRaceImage(UINewMakeCharWnd::RACE_DORAM));
    EXPECT_EQ(wnd->GetSelectedRace(), UINewMakeCharWnd::RACE_DORAM);
    EXPECT_EQ(static_cast<int32_t>(wnd->GetRecord().hairStyle), 1);
    EXPECT_EQ(static_cast<int32_t>(wnd->GetRecord().job), UINewMakeCharWnd::kDoramJob);
    EXPECT_TRUE(wnd->GetHairStyleButton(0)->IsSelected());
    EXPECT_TRUE(wnd->GetHairStyleButton(6)->GetPicture()->IsDisabled()) << "the Doram have six styles";
    // Button 6 would be a seventh style, which the Doram do not have, so the click is ignored and
    // style 1 stays.
    Command(wnd, UINewMakeCharWnd::ID_HAIR_STYLE, 0, wnd->GetHairStyleButton(6));
    EXPECT_EQ(static_cast<int32_t>(wnd->GetRecord().hairStyle), 1);
    Command(wnd, UINewMakeCharWnd::ID_RACE, 0, wnd->GetRaceImage(UINewMakeCharWnd::RACE_HUMAN));
    EXPECT_EQ(static_cast<int32_t>(wnd->GetRecord().job), 0);
    // Without the Doram flag the Doram image is refused.
    InstanceCClientData()->m_bDoramMakeable = 0;
    Command(wnd, UINewMakeCharWnd::ID_RACE, 0, wnd->GetRaceImage(UINewMakeCharWnd::RACE_DORAM));
    EXPECT_EQ(wnd->GetSelectedRace(), UINewMakeCharWnd::RACE_HUMAN);
    // Closing goes back to the character list.
    login.sent.clear();
    Command(wnd, UINewMakeCharWnd::ID_CLOSE);
    EXPECT_EQ(login.sent, (std::vector<std::string>{"0 10004"}));
}

}  // namespace

namespace {

TEST_F(CharacterWindows, TheRenderTargetWindowIsMadeOnceAQuarterOfTheScreen) {
    UIWindow* first = windows.MakeWindow(293);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 1024 / 4);
    EXPECT_EQ(first->GetHeight(), 768 / 4);
    EXPECT_EQ(first->GetX(), 0);
    // A second request gives null, not the window that is already there; that one is still reached
    // through GetWindow.
    EXPECT_EQ(windows.MakeWindow(293), nullptr);
    EXPECT_EQ(windows.GetWindow(293), first);
    first->OnDraw();  // the character on black; no sprites here, so only the black quad
}

// An effect that keeps the draw callback it is given.
class CallbackEffect : public CEffect {
public:
    // Keeping the callback lets the test call it the way an effect would while drawing, without
    // any real drawing by the effect.
    void SetDrawCallback(ParticleDrawCallback callback) override { drawCallback = callback; }
    ParticleDrawCallback drawCallback = nullptr;
};

TEST_F(CharacterWindows, TheRenderTargetWindowShowsItsEffectsPicturesAndRetiresItWithItself) {
    ScopedRecordingRenderer renderer{1024, 768};
    struct Effects {
        // Made by a local object so that the manager is also destroyed when an assertion leaves
        // the test early, and only if this test created it.
        bool made = CEffectMgr::CreateInstance();
        ~Effects() {
            if (made) CEffectMgr::DestroyInstance();
        }
    } effects;
    CallbackEffect* effect = nullptr;
    testsupport::PlaceEffectClass(*InstanceCEffectMgr(), UIRenderTargetWnd::kEffectId, [&effect] {
        auto made = std::make_unique<CallbackEffect>();
        // The plain pointer is taken before ownership passes on with the return. The factory must
        // run while the window opens, or the assertion on it below fails.
        effect = made.get();
        return made;
    });
    auto* window = dynamic_cast<UIRenderTargetWnd*>(windows.MakeWindow(UIRenderTargetWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(window->GetEffects(), (std::vector<CEffect*>{effect}));
    ASSERT_EQ(effect->drawCallback, &UIRenderTargetWnd::CollectEffectPrim);

    // A picture the effect draws this frame lands in the window's own list,
    // once, after the black quad.
    RenderQuadPrim picture;
    // The unusual coordinate marks this picture, so it can be recognised in the window's list.
    picture.quad[2].x = 33.0f;
    effect->drawCallback(&picture, 0);
    window->OnDraw();
    ASSERT_EQ(window->Quads().size(), 2u);
    EXPECT_FLOAT_EQ(window->Quads()[1]->vertices[2].x, 33.0f);
    // The addresses differ, so the window does not depend on the effect's picture living until the
    // list is used.
    EXPECT_NE(window->Quads()[1]->vertices, picture.quad) << "a copy of the window's own";
    window->OnDraw();
    // Nothing was collected since the last draw, so only the black quad is left: a picture is
    // shown for one draw and not repeated.
    EXPECT_EQ(window->Quads().size(), 1u);

    // Closing the window retires its effect.
    EXPECT_EQ(InstanceCEffectMgr()->FindEffect(0, UIRenderTargetWnd::kEffectId), effect);
    EXPECT_TRUE(windows.DeleteWindow(UIRenderTargetWnd::kWindowId));
    windows.ProcessPostDeletes();
    EXPECT_EQ(InstanceCEffectMgr()->FindEffect(0, UIRenderTargetWnd::kEffectId), nullptr);
}

}  // namespace

namespace {

// The older make window: the same rules in its own order.
TEST_F(CharacterWindows, OldMakeWindowChecksTheNameInItsOwnOrder) {
    struct Case {
        int32_t service;
        const char* name;
        std::vector<std::string> boxes;
        bool handed;  // 10015 and 10017 reach the login mode
        bool made;    // 10005
        bool emptied;
    };
    // The differences from the newer window: a name that is too short is still handed on, a name
    // can get two messages in a row, and the link and length checks empty the field. The long name
    // has 24 letters, one more than the 23 that fit.
    const Case cases[] = {
        {0, "abc", {"too short"}, true, false, false},
        {0, "ab<ITEML>cd", {"no links"}, false, false, true},
        {1, " na\xb0\xa1me", {"ascii only", "blank edge"}, true, false, false},
        {0, "[GMtest", {}, false, false, false},
        {0, "xyz[gmtest", {}, true, true, false},
        {0, "abcdefghijklmnopqrstuvwx", {"too long"}, false, false, true},
        {0, "Aster", {}, true, true, false},
    };
    for (const Case& c : cases) {
        StartNameCase(c.service);
        auto* wnd = dynamic_cast<UIMakeCharWnd*>(windows.MakeWindow(UIMakeCharWnd::kWindowId));
        ASSERT_NE(wnd, nullptr);
        // The name field has the focus as soon as the window opens, without a click.
        EXPECT_EQ(windows.GetFocus(), wnd->GetNameField());
        wnd->GetNameField()->SetText(c.name);
        wnd->SendMsg(nullptr, UIMakeCharWnd::MSG_ENTER);
        ExpectNameOutcome(c.name, c.boxes, c.handed, c.made);
        EXPECT_EQ(wnd->GetNameField()->GetText().empty(), c.emptied) << c.name;
        CloseAllWindows();
    }
    // The service type is global and the fixture does not restore it, so it is left at 0 for the
    // tests that follow.
    g_serviceType = 0;
}

TEST_F(CharacterWindows, OldMakeWindowRecordBarsAndTurning) {
    // The hair palette name comes from this manager. The result is kept so that the end of the
    // test destroys it only if it was made here.
    const bool madeNames = CUIResourceMgr::CreateInstance();  // the palette names
    CLoginMode::CurrentCharacter().slot = 2;
    InstanceCClientData()->m_accountSex = 1;
    login.values[7] = 13;  // a man's style 13 becomes 14
    auto* wnd = dynamic_cast<UIMakeCharWnd*>(windows.MakeWindow(UIMakeCharWnd::kWindowId));
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->GetWidth(), 150);
    EXPECT_EQ(static_cast<int32_t>(wnd->GetRecord().hairStyle), 14);
    // The bar counts from 0 and the styles from 1, so style 14 is position 13.
    EXPECT_EQ(wnd->GetHairStyleBar()->GetPos(), 13);
    EXPECT_EQ(wnd->GetAlpha(), 128u);  // it fades in

    // Turning right from 0 gives 7, left from 7 gives 0.
    Command(wnd, UIMakeCharWnd::ID_TURN_RIGHT);
    EXPECT_EQ(wnd->GetDirection(), 7);
    Command(wnd, UIMakeCharWnd::ID_TURN_LEFT);
    EXPECT_EQ(wnd->GetDirection(), 0);

    // The bars: steps are clamped and answered with the real change.
    UIScrollBar* style = wnd->GetHairStyleBar();
    UIScrollBar* colour = wnd->GetHairColourBar();
    // From 13 a step of 20 would reach 33, but the bar ends at 22, so the answer is 9 and the
    // style 23.
    EXPECT_EQ(wnd->SendMsg(style, UIMakeCharWnd::MSG_BAR_STEP, 20), 9);
    EXPECT_EQ(static_cast<int32_t>(wnd->GetRecord().hairStyle), 23);
    EXPECT_EQ(wnd->SendMsg(style, UIMakeCharWnd::MSG_BAR_BACK), -1);
    EXPECT_EQ(static_cast<int32_t>(wnd->GetRecord().hairStyle), 22);
    // The colour bar starts at 0: one step on and then two more bring it to 3.
    EXPECT_EQ(wnd->SendMsg(colour, UIMakeCharWnd::MSG_BAR_ON), 1);
    EXPECT_EQ(wnd->SendMsg(colour, UIMakeCharWnd::MSG_BAR_STEP, 2), 2);
    EXPECT_EQ(colour->GetPos(), 3);
    const std::string paletteName = wnd->GetHairPaletteName();
    EXPECT_FALSE(paletteName.empty());
    // Back to 0: the last palette name stays, the preview uses the sprite's own colours.
    EXPECT_EQ(wnd->SendMsg(colour, UIMakeCharWnd::MSG_BAR_STEP, -9), -3);
    EXPECT_EQ(wnd->GetHairPalette(), 0);
    EXPECT_EQ(wnd->GetHairPaletteName(), paletteName);
    EXPECT_EQ(wnd->SendMsg(nullptr, UIMakeCharWnd::MSG_BAR_ON), 0);  // not one of the bars
    // Leaves the colour at 1, which is what the record and the last message below are checked for.
    wnd->SendMsg(colour, UIMakeCharWnd::MSG_BAR_ON);

    wnd->GetNameField()->SetText("Aster");
    wnd->SendMsg(nullptr, UIMakeCharWnd::MSG_ENTER);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&CLoginMode::CurrentCharacter());
    auto u16 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    EXPECT_EQ(u16(50), 100);
    // The record holds the style itself, not the bar position, which is 21 at this point.
    EXPECT_EQ(u16(66), 22);
    EXPECT_EQ(u16(72), 1);
    EXPECT_EQ(u16(84), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 88)), "Aster");
    EXPECT_EQ(bytes[118], 2);  // the slot
    EXPECT_EQ(bytes[154], 1);  // the account's sex
    // The same three messages in the same order as from the newer window, with the colour 1 and
    // the style 22 from the bars at the end.
    EXPECT_EQ(login.sent, (std::vector<std::string>{"10005 0", "10015 Aster", "10017 5 6 7 8 9 4 1 22"}));
    wnd->OnDraw();  // the preview without files draws nothing

    // Cancel goes back to the character list.
    login.sent.clear();
    wnd = dynamic_cast<UIMakeCharWnd*>(windows.MakeWindow(UIMakeCharWnd::kWindowId));
    Command(wnd, UIMakeCharWnd::ID_CANCEL);
    EXPECT_EQ(login.sent, (std::vector<std::string>{"0 10004"}));
    login.values[7] = 3;
    if (madeNames) CUIResourceMgr::DestroyInstance();
}

}  // namespace
