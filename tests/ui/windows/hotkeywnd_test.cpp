// The hot-key settings window and the hot-key guide through the window manager's key handling:
// selecting an entry and pressing keys, the refused presses, taking a
// combination from another entry, the one entry that takes single keys only,
// paging, Reset and Cancel, and OK handing the changes to the scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <lua5.1/lua.hpp>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/hotkey/userhotkeymgr.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "support/data_script.h"
#include "support/handlerbench.h"
#include "support/recording_renderer.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiitemtagctrl.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/windows/uihotkeyguidewnd.h"
#include "ui/windows/uihotkeywnd.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

using H = UIHotKeyWnd;

constexpr int32_t kF2 = 0x71, kF3 = 0x72;

// Four pages: page 1 F1-F9, page 2 the same keys (never in use with page 1),
// page 3 forty Alt keys (its entry 31 takes single keys only), page 4 fifty
// Ctrl keys. The changes and the save are logged in CALLS.
constexpr const char* kHotKeyScript = R"lua(
PAGES = { {}, {}, {}, {} }
for i = 0, 8 do
  PAGES[1][i] = { 112 + i, 0, "Slot " .. i }
  PAGES[2][i] = { 112 + i, 0, "Second slot " .. i }
end
for i = 0, 39 do PAGES[3][i] = { 65 + i % 26, 18, "Window " .. i } end
for i = 0, 49 do PAGES[4][i] = { 48 + i % 10, 17, "Emotion " .. i } end
USER = { {}, {}, {}, {} }
CALLS = {}
function GetOriginalHotKeyListSize(page)
  local n = 0
  while PAGES[page][n] do n = n + 1 end
  return n
end
function GetKeyDes(key, modifier) return (modifier ~= 0 and (modifier .. "+") or "") .. key end
local function Entry(page, index, user)
  local b = (user and USER[page][index]) or PAGES[page][index]
  if not b then return 0, 0, "", "" end
  return b[1], b[2], GetKeyDes(b[1], b[2]), b[3]
end
function GetHotKey(page, index) return Entry(page, index, true) end
function GetOriginalHotKeyInfo(page, index) return Entry(page, index, false) end
function GetUserHotKeyInfo(page, index)
  if not USER[page][index] then return 0, 0, "", "" end
  return Entry(page, index, true)
end
function ChangeUserHotKey(page, index, desc, key1, key2)
  CALLS[#CALLS + 1] = page .. ":" .. index .. ":" .. key1 .. ":" .. key2
  USER[page][index] = { key1, key2, desc }
end
function SaveUserHotKeys(path) CALLS[#CALLS + 1] = "save " .. path end
function GetWindowInfo(id)
  if id == 156 then return 436, 450, 294, 150 end
  return 0, 0, 0, 0
end
)lua";

class HotKeyWndTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(testsupport::InstallDataScript(*data_, kHotKeyScript), "");
        RegisterHotKeyWindow();
        windows_.realIds = {H::kWindowId};
        window_ = dynamic_cast<H*>(windows_.MakeWindow(H::kWindowId));
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        windows_.DeleteWindow(H::kWindowId);
        windows_.ProcessPostDeletes();
        UIWindowMgr::RegisterWindow(H::kWindowId, nullptr);
        HandlerBench::TearDown();
    }
    // A click on row r of the shown page (before the first draw the title is 17 high).
    void Select(int32_t row) {
        const int32_t x = row < H::kRowsPerColumn ? 10 : window_->GetWidth() / 2 + 10;
        window_->OnLBtnDown(x, 17 + 23 + 20 * (row % H::kRowsPerColumn) + 5);
    }
    // A key pressed while the given keys are held.
    void Key(int32_t key, std::vector<int32_t> held = {}) {
        platform::SetKeyStateSource([held](int32_t k) { return std::find(held.begin(), held.end(), k) != held.end(); });
        windows_.OnKeyDown(static_cast<uint32_t>(key), 0, 1);
        platform::SetKeyStateSource(nullptr);
    }
    void Tab(int32_t tab) { window_->SendMsg(nullptr, H::kMsgTab, tab); }
    HOTKEY_INFO Entry(int32_t tab, int32_t position) { return window_->GetEntry(tab, position).second; }
    std::string Calls() {
        lua_State* state = testsupport::DataScriptState(*data_);
        EXPECT_EQ(luaL_dostring(state, "return table.concat(CALLS, ' ')"), 0);
        std::string calls = lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
        lua_pop(state, 1);
        return calls;
    }
    std::string Hint() const { return window_->GetHint() ? window_->GetHint()->GetText() : std::string(); }
    H* window_ = nullptr;
};

TEST_F(HotKeyWndTest, KeysRebindTheSelectedEntryAndTakenCombinationsAreAskedAbout) {
    // Nothing selected: a key only sets the hint, which stays hidden.
    Key(platform::VK_F12);
    EXPECT_TRUE(window_->GetPending(0).empty());
    ASSERT_NE(window_->GetHint(), nullptr);
    EXPECT_EQ(Hint(), MsgStr(1486));
    EXPECT_EQ(window_->GetHint()->GetShow(), 0);
    Select(2);
    ASSERT_EQ(window_->GetSelectedRow(), 2);
    // The entry's own combination changes nothing and asks nothing.
    Key(kF3);
    EXPECT_TRUE(window_->GetPending(0).empty());
    EXPECT_TRUE(windows_.boxTexts.empty());
    // A free key is taken with the scripts' text for it.
    Key(platform::VK_F12);
    EXPECT_EQ(Entry(0, 2).key, platform::VK_F12);
    EXPECT_EQ(Entry(0, 2).keyText, "123");
    // Esc clears it: the key cell shows "no key".
    Key(platform::VK_ESCAPE);
    EXPECT_EQ(Entry(0, 2).key, 0);
    EXPECT_EQ(H::KeyCellText(Entry(0, 2)), MsgStr(1518));
    // Another entry's key: No keeps both, Yes moves it.
    windows_.boxAnswer = 172;
    Key(platform::VK_F1);
    ASSERT_EQ(windows_.boxTexts.size(), 1u);
    EXPECT_EQ(Entry(0, 0).key, platform::VK_F1);
    EXPECT_EQ(Entry(0, 2).key, 0);
    windows_.boxAnswer = 171;
    Key(platform::VK_F1);
    EXPECT_EQ(Entry(0, 0).key, 0);
    EXPECT_EQ(Entry(0, 2).key, platform::VK_F1);
    // The second page's entries share the first page's keys: its own F1
    // asks nothing, though the first page's entry 2 holds F1 now.
    Tab(1);
    EXPECT_EQ(window_->GetCurrentTab(), 1);
    Select(0);
    Key(platform::VK_F1);
    EXPECT_EQ(windows_.boxTexts.size(), 2u);
    EXPECT_EQ(Entry(1, 0).key, platform::VK_F1);
    EXPECT_EQ(Entry(0, 2).key, platform::VK_F1);
    // A third-page entry taking F2 (page 1, entry 1) clears it on page 1 and
    // every page-2 entry with it.
    Tab(2);
    Select(0);
    Key(kF2);
    EXPECT_EQ(Entry(2, 0).key, kF2);
    EXPECT_EQ(Entry(0, 1).key, 0);
    EXPECT_EQ(Entry(1, 1).key, 0);
}

TEST_F(HotKeyWndTest, LoneModifiersAndSomeCombinationsAreRefused) {
    Select(0);
    struct Press {
        int32_t key;
        std::vector<int32_t> held;
        int32_t hint;  // message string of the hint after the press
    };
    const Press presses[] = {
        {platform::VK_SHIFT, {}, 1487}, {platform::VK_CONTROL, {}, 1487}, {platform::VK_MENU, {}, 1487}, {platform::VK_TAB, {}, 1487},
        {platform::VK_TAB, {platform::VK_MENU}, 1488}, {platform::VK_TAB, {platform::VK_SHIFT}, 1488},
    };
    for (const Press& press : presses) {
        Key(press.key, press.held);
        EXPECT_EQ(Hint(), MsgStr(press.hint)) << press.key;
        EXPECT_TRUE(window_->GetPending(0).empty()) << press.key;
    }

    // Page 3's entry 31 (list position 30: entry 30 is hidden) takes single
    // keys: Tab, Enter, Caps Lock, Insert, F1-F12, or Tab with a key.
    Tab(2);
    ASSERT_EQ(data_->GetHotKeyListIndex(2, 30), 31);
    Select(30);
    struct SingleKey {
        int32_t key;
        std::vector<int32_t> held;
        bool taken;
        int32_t hint;
    };
    const SingleKey keys[] = {
        {'K', {platform::VK_MENU}, false, 1488}, {'K', {platform::VK_CONTROL}, false, 1488}, {'K', {}, false, 1488},
        {platform::VK_SPACE, {}, false, 1487},  {0x90, {}, false, 1487},          {platform::VK_SPACE, {platform::VK_TAB}, true, 1486},
        {platform::VK_F10, {}, true, 1486},      {platform::VK_INSERT, {}, true, 1486},
    };
    for (const SingleKey& k : keys) {
        Key(k.key, k.held);
        EXPECT_EQ(Entry(2, 30).key == k.key, k.taken) << k.key;
        EXPECT_EQ(Hint(), MsgStr(k.hint)) << k.key;
    }
}

TEST_F(HotKeyWndTest, ALongPagePagesAndResetIsUndoneByCancel) {
    Tab(3);
    EXPECT_EQ(window_->GetPageCount(), 2);
    window_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, H::ID_RIGHT);
    EXPECT_EQ(window_->GetPage(), 2);
    // Page 2 lists entries 36-49: rows 0-13.
    EXPECT_EQ(window_->HitTestEntry(10, 17 + 23 + 20 * 13 + 5), 13);
    EXPECT_EQ(window_->HitTestEntry(10, 17 + 23 + 20 * 14 + 5), -1);
    Select(13);
    Key('Q', {platform::VK_CONTROL});
    EXPECT_EQ(Entry(3, 49).key, 'Q');
    window_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, H::ID_LEFT);
    EXPECT_EQ(window_->GetPage(), 1);

    // The player's own binding; Reset puts the default back in the list,
    // Cancel takes the player's again (nothing was saved).
    ASSERT_EQ(luaL_dostring(testsupport::DataScriptState(*data_), "USER[1][3] = { 123, 0, 'Slot 3' }"), 0);
    EXPECT_EQ(Entry(0, 3).key, 123);
    window_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, H::ID_RESET);
    EXPECT_EQ(Entry(0, 3).key, 115);
    EXPECT_TRUE(window_->GetPending(3).empty());
    window_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, H::ID_CANCEL);
    EXPECT_EQ(Entry(0, 3).key, 123);
    EXPECT_EQ(Calls(), "");
}

TEST_F(HotKeyWndTest, OkHandsTheChangesToTheScriptsInOrderAndSavesThem) {
    Select(5);
    Key(platform::VK_F11);
    Select(1);
    Key(platform::VK_F12);
    Tab(2);
    Select(0);
    Key('1', {platform::VK_MENU});
    CUserHotkeyMgr* keys = InstanceCUserHotkeyMgr();
    ASSERT_NE(keys, nullptr);
    const int32_t changes = keys->changeCount;
    window_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, H::ID_OK);
    EXPECT_EQ(Calls(), "1:1:123:0 1:5:122:0 3:0:49:18 save SaveData\\UserKeys_s.lua");
    EXPECT_EQ(keys->changeCount, changes + 1);
    ASSERT_FALSE(windows_.chatLines.empty());
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(3572));
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(H::kWindowId), nullptr);
}

TEST_F(HotKeyWndTest, AFailedSaveIsReportedNotPraised) {
    ASSERT_EQ(luaL_dostring(testsupport::DataScriptState(*data_), "function SaveUserHotKeys(path) error('disk full') end"), 0);
    Select(0);
    Key(platform::VK_F11);
    window_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, H::ID_OK);
    ASSERT_FALSE(windows_.chatLines.empty());
    EXPECT_NE(windows_.chatLines.back(), MsgStr(3572));
}

TEST_F(HotKeyWndTest, TheChatModeBoxOpensAnEmptyChatLineWithoutItsLinks) {
    RegisterChatWindow();
    windows_.realIds.insert(UINewChatWnd::kWindowId);
    auto* chat = dynamic_cast<UINewChatWnd*>(windows_.MakeWindow(UINewChatWnd::kWindowId));
    ASSERT_NE(chat, nullptr);
    UIChatEditCtrl* line = chat->GetChatLine();
    ASSERT_NE(line, nullptr);
    windows_.m_changeChatMode = 1;
    chat->ToggleChatInput();
    ItemDescTable()[1201].identifiedName = "Knife";
    ITEM_RECORD knife;
    knife.SetItemId(1201);
    knife.isIdentified = 1;
    line->InsertItemLink(knife);
    ItemDescTable().erase(1201);
    ASSERT_NE(line->GetItemTagCtrl(), nullptr);
    ASSERT_EQ(line->GetItemTagCtrl()->GetLinks().size(), 1u);

    // Turned on again: the chat line is left as it is.
    window_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, H::ID_CHAT_MODE, 1);
    EXPECT_EQ(line->GetItemTagCtrl()->GetLinks().size(), 1u);
    // Off: the line opens empty, focused, and its links are gone with the text.
    window_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, H::ID_CHAT_MODE, 0);
    EXPECT_EQ(windows_.m_changeChatMode, 0);
    EXPECT_EQ(windows_.m_chatInputOpen, 1);
    EXPECT_EQ(windows_.GetFocus(), line);
    EXPECT_EQ(line->GetText(), "");
    EXPECT_TRUE(line->GetItemTagCtrl()->GetLinks().empty());
    windows_.SetFocus(nullptr);
    windows_.DeleteWindow(UINewChatWnd::kWindowId);
    windows_.ProcessPostDeletes();
}

// The guide reads the second hot-key page: entry 47 (Status) Ctrl + A,
// entry 9 (Inventory) Shift + I, entry 42 a key that is not on the
// picture, and entry 10 a call that fails.
class HotkeyGuideTest : public HotKeyWndTest {
protected:
    using G = UIHotkeyGuideWnd;
    void SetUp() override {
        HotKeyWndTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(luaL_dostring(testsupport::DataScriptState(*data_), R"lua(
PAGES[2][47] = { 65, 17, "Status" }
PAGES[2][9] = { 73, 16, "Inventory" }
PAGES[2][42] = { 229, 0, "Odd" }
local plain = GetHotKey
function GetHotKey(page, index)
  if page == 2 and index == 10 then error("broken") end
  return plain(page, index)
end
)lua"),
                  0);
        // The guide makes the settings window itself.
        windows_.DeleteWindow(H::kWindowId);
        windows_.ProcessPostDeletes();
        window_ = nullptr;
        RegisterHotkeyGuideWindow();
        windows_.realIds.insert(G::kWindowId);
        guide_ = dynamic_cast<G*>(windows_.MakeWindow(G::kWindowId));
        ASSERT_NE(guide_, nullptr);
    }
    void TearDown() override {
        windows_.DeleteWindow(G::kWindowId);
        windows_.ProcessPostDeletes();
        UIWindowMgr::RegisterWindow(G::kWindowId, nullptr);
        HotKeyWndTest::TearDown();
    }
    const HOTKEY_GUIDE_ENTRY& EntryNamed(int32_t name) {
        for (const HOTKEY_GUIDE_ENTRY& entry : guide_->GetEntries())
            if (entry.nameMsgId == name) return entry;
        ADD_FAILURE() << "no entry " << name;
        return guide_->GetEntries().front();
    }
    UIButton* ButtonNamed(int32_t name) {
        for (UIBasicButton* button : guide_->GetEntryButtons())
            if (static_cast<int32_t>(button->GetId()) == name) return button;
        ADD_FAILURE() << "no button " << name;
        return nullptr;
    }
    G* guide_ = nullptr;
};

TEST_F(HotkeyGuideTest, TheKeyboardAndTheFunctionsAreLaidOutAndNamed) {
    ASSERT_EQ(guide_->GetWidth(), G::kWidth);
    ASSERT_EQ(guide_->GetHeight(), G::kHeight);
    EXPECT_EQ(guide_->GetKeys().size(), 99u);
    ASSERT_EQ(guide_->GetEntries().size(), 18u);
    ASSERT_EQ(guide_->GetEntryButtons().size(), 18u);
    // Entry n at (26 + 246 c, 310 + 30 r), c = n / 6, r = n % 6.
    const UIBasicButton* thirteenth = guide_->GetEntryButtons()[13];
    EXPECT_EQ(static_cast<int32_t>(thirteenth->GetId()), 2646);
    EXPECT_EQ(thirteenth->GetX(), 26 + 246 * 2);
    EXPECT_EQ(thirteenth->GetY(), 310 + 30 * 1);

    const struct {
        int32_t name;
        const char* combination;
    } combinations[] = {
        {105, "Ctrl + A"},  // second key first
        {106, "Shift + I"},
        {104, "F2"},        // only a first key
        {265, "Esc"},       // whatever the scripts say
        {2353, ""},         // a key not on the picture
        {3134, "Non"},      // the call failed
    };
    for (const auto& c : combinations) EXPECT_EQ(guide_->CombinationText(EntryNamed(c.name)), c.combination) << c.name;
    EXPECT_EQ(EntryNamed(265).firstKey, 0x1B);
    EXPECT_EQ(guide_->KeyLabel(0x19), MsgStr(3147));
    EXPECT_EQ(guide_->KeyLabel(0x26), "\xA1\xE8");
    EXPECT_EQ(guide_->KeyLabel(0xE5), "");
    EXPECT_FALSE(guide_->GetKeys().at('A').secondCap.visible);
    EXPECT_TRUE(guide_->GetKeys().at(0x10).secondCap.visible);

    // Drawn whole without a fault.
    ScopedRecordingRenderer renderer(1024, 768);
    guide_->OnDraw();
}

TEST_F(HotkeyGuideTest, KeyPlacesAreLitFromTheirPiecesAndLabelsAligned) {
    using Piece = G::CapPiece;
    const auto path = [](const char* name) { return controls::UIPath((std::string("hotkey_guide\\") + name).c_str()); };
    const auto& keys = guide_->GetKeys();
    // The 55-pixel Ctrl key: a left piece, middles at +6 ... +42 and +43, a right piece at +49.
    std::vector<Piece> ctrl = {{path("bt_left.bmp"), 21, 249}};
    for (int32_t dx : {6, 12, 18, 24, 30, 36, 42, 43}) ctrl.push_back({path("bt_mid.bmp"), 21 + dx, 249});
    ctrl.push_back({path("bt_right.bmp"), 21 + 49, 249});
    EXPECT_EQ(G::KeyCapPieces(keys.at(0x11).mainCap), ctrl);
    // The numpad's tall keys take the one tall picture; a plain key the square one.
    const auto one = [](std::string picture, int32_t x, int32_t y) { return std::vector<Piece>{Piece{picture, x, y}}; };
    EXPECT_EQ(G::KeyCapPieces(keys.at(0x6B).mainCap), one(path("bt_enter2.bmp"), 876, 132));
    EXPECT_EQ(G::KeyCapPieces(keys.at(0x0D).secondCap), one(path("bt_enter2.bmp"), 876, 210));
    EXPECT_EQ(G::KeyCapPieces(keys.at('Q').mainCap), one(path("bt_keyboard.bmp"), 79, 132));
    // A 60-wide key: (60 - 12) / 6 middles and no extra one.
    KEY_CAP even;
    even.width = 60;
    EXPECT_EQ(G::KeyCapPieces(even).size(), 2u + 8u);

    // Labels: centred with halves truncated, after or before the margin, else at x.
    const struct {
        int32_t code;
        bool second;
        int32_t textWidth;
        std::pair<int32_t, int32_t> at;
    } labels[] = {
        {'Q', false, 9, {79 + 13, 132 + 12}},            // (36 - 9) / 2 = 13.5
        {0x11, false, 20, {21 + 15, 249 + 12}},          // left, margin 15
        {0x10, true, 25, {508 + 95 - 20 - 25, 210 + 12}},// right, margin 20
        {0x6B, false, 8, {876 + 14, 132 + 31}},          // (75 - 12) / 2 = 31.5
    };
    for (const auto& l : labels) {
        const HOTKEY_GUIDE_KEY& key = keys.at(l.code);
        EXPECT_EQ(G::KeyLabelPosition(l.second ? key.secondCap : key.mainCap, l.textWidth), l.at) << l.code;
    }
    KEY_CAP odd;
    odd.x = 7;
    odd.align = 3;
    EXPECT_EQ(G::KeyLabelPosition(odd, 10).first, 7);
}

TEST_F(HotkeyGuideTest, HoldingANameLightsItsKeysUntilReleased) {
    EXPECT_EQ(guide_->GetPressedEntry(), G::kNoEntry);
    UIButton* status = ButtonNamed(105);
    ASSERT_NE(status, nullptr);
    status->OnLBtnDown(2, 2);
    guide_->OnProcess();
    EXPECT_EQ(guide_->GetPressedEntry(), 105);
    EXPECT_EQ(guide_->GetLitKeys(), (std::vector<int32_t>{'A', 0x11}));
    // Held on: nothing changes.
    guide_->OnProcess();
    EXPECT_EQ(guide_->GetLitKeys().size(), 2u);
    status->OnLBtnUp(2, 2);
    guide_->OnProcess();
    EXPECT_EQ(guide_->GetPressedEntry(), G::kNoEntry);
    EXPECT_TRUE(guide_->GetLitKeys().empty());

    // Shift + I lights Shift (both its places are drawn) and I.
    UIButton* inventory = ButtonNamed(106);
    ASSERT_NE(inventory, nullptr);
    inventory->OnLBtnDown(2, 2);
    guide_->OnProcess();
    EXPECT_EQ(guide_->GetLitKeys(), (std::vector<int32_t>{'I', 0x10}));
    inventory->OnLBtnUp(2, 2);
    // A failed call lights nothing.
    UIButton* failed = ButtonNamed(3134);
    ASSERT_NE(failed, nullptr);
    failed->OnLBtnDown(2, 2);
    guide_->OnProcess();
    EXPECT_EQ(guide_->GetPressedEntry(), 3134);
    EXPECT_TRUE(guide_->GetLitKeys().empty());
    failed->OnLBtnUp(2, 2);
}

TEST_F(HotkeyGuideTest, TheKeySettingsButtonOpensTheSettingsOnTheGuidesTab) {
    windows_.realIds.insert(H::kWindowId);
    guide_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, G::ID_KEY_SETTINGS);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(G::kWindowId), nullptr);
    auto* settings = dynamic_cast<H*>(windows_.GetWindow(H::kWindowId));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetCurrentTab(), 1);

    // The close button only closes.
    guide_ = dynamic_cast<G*>(windows_.MakeWindow(G::kWindowId));
    ASSERT_NE(guide_, nullptr);
    guide_->SendMsg(nullptr, UIFrameWnd::kCommandMsg, G::ID_CLOSE);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(G::kWindowId), nullptr);
}

}  // namespace
