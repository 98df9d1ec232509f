/*
 * Lists the hot keys of four tabs and collects the player's changes in m_pending, one map per tab,
 * until OK hands them to the user hot-key manager. GetEntry lays these changes over the client
 * data's list, so drawing, hovering and the conflict check see the edited state. A click selects a
 * row; a captured key press then runs through OnKeyCapture and CheckKeyConflict, which write with
 * SetPendingEntry. Rows count within the shown page, positions within the whole tab, and m_pending
 * is keyed by the index from GetHotKeyListIndex. OnDraw measures the title and button bar heights
 * that hit testing and hint placement use.
 */
#include "ui/windows/uihotkeywnd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/format.h"
#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/hotkey/userhotkeymgr.h"
#include "platform/winmsg.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiitemtagctrl.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/controls/uitoggle.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loginwindowsupport.h"
#include "ui/windows/msgboxwindowsupport.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

using H = UIHotKeyWnd;

constexpr int32_t kTabRowHeight = 20, kMargin = 3, kRowHeight = 20, kKeyCellWidth = 80, kDescWidth = 130;
constexpr int32_t kHintLineBytes = 60;
constexpr int32_t kMsgHint = 1486, kMsgLoneModifier = 1487, kMsgRefused = 1488, kMsgTakeAway = 1489;
constexpr int32_t kMsgTitle = 1494, kMsgNoKeyText = 1700, kMsgNoKey = 1518, kMsgChatMode = 1775;
constexpr int32_t kMsgSaved = 3572, kMsgLeftTip = 1053, kMsgRightTip = 1054;
constexpr int32_t kTabLabels[H::kTabCount] = {1491, 3595, 1492, 1493};
// The failure line: the scripts refused a binding or could not write the file.
constexpr const char* kSaveFailedText = "The hot keys could not be saved.";
constexpr uint32_t kHintColour = 0xFFFFFF, kWarningColour = 0xFFFF;
// Indexed by m_tab, so each tab needs a colour here; the last two tabs share one.
constexpr uint32_t kKeyCellColours[H::kTabCount] = {0xFFEFD6, 0xEFD6FF, 0xDFFFFE, 0xDFFFFE};
constexpr uint32_t kSelectedColour = 0xE1E1FF, kGridColour = 0xC0C0C0, kBlack = 0x000000;
constexpr uint32_t kPageColour = 0x7F3CFF, kPageRestColour = 0x666666, kOutline = 0xFFFFFF;
constexpr int32_t kChatLineKind = 1;
// The entry of page 2 that only takes single keys (or Tab with one).
constexpr int32_t kSingleKeyTab = 2, kSingleKeyEntry = 31;
constexpr int32_t kSpaceKey = 32, kNumLockKey = 144;

// Tab is left out on purpose of the rule: the single-key entry refuses these three but still takes
// a key held with Tab.
bool IsShiftCtrlAlt(int32_t key) {
    return key == platform::VK_MENU || key == platform::VK_CONTROL || key == platform::VK_SHIFT;
}

CLuaBridge* HotKeyScripts() {
    CClientData* data = InstanceCClientData();
    return data ? data->GetLuaBridge() : nullptr;
}

// A binding question of the scripts ("dd>ddss"); false when it fails or
// names no entry.
bool AskBinding(const char* function, int32_t tab, int32_t index, HOTKEY_INFO& info) {
    CLuaBridge* lua = HotKeyScripts();
    int32_t key = 0, modifier = 0;
    const char* text = nullptr;
    const char* description = nullptr;
    // The scripts count tabs from 1 and this window from 0, so tab 0 asks for 1; the index goes
    // over unchanged.
    if (!lua || !lua->Call(function, "dd>ddss", tab + 1, index, &key, &modifier, &text, &description)) return false;
    if (!description || !*description) return false;
    info = {key, modifier, text ? text : "", description};
    return true;
}

// Keeps the description: GetEntry passes over a pending entry without one, and ApplyChanges hands
// it to ChangeUserKey.
HOTKEY_INFO Unbound(const HOTKEY_INFO& entry) { return {0, 0, std::string(), entry.description}; }

}  // namespace

UIHotKeyWnd::UIHotKeyWnd() : UIFrameWnd(false) {}

// The hint belongs to the window manager and not to this window's children, so it has to be
// deleted separately.
UIHotKeyWnd::~UIHotKeyWnd() {
    if (UIWindowMgr* windows = InstanceUIWindowMgr(); windows && m_hint) windows->PostDelete(m_hint);
}

// The control members set here are plain pointers: ownership moves to this window through
// AddChild, or to the window manager for the hint.
void UIHotKeyWnd::OnCreate(int32_t w, int32_t h) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (CClientData* data = InstanceCClientData()) data->AckShortcutNotice();
    MakeBaseButton();
    MakeCloseButton("", w);

    auto hint = std::make_unique<UITransBalloonText>();
    hint->Create(w, 20);
    hint->SetText(MsgStr(kMsgHint), kHintLineBytes);
    hint->SetShow(0);
    m_hint = hint.get();
    // Without a manager the local unique_ptr keeps the hint and destroys it when OnCreate ends, so
    // the member must not go on pointing to it.
    if (windows) windows->AddWindow(std::move(hint));
    else m_hint = nullptr;

    auto tabs = std::make_unique<UITabControl>();
    tabs->Init(UITabControl::STYLE_HORIZONTAL_DOWN, 17, 20, false, false, false, 0, 0, 0, 0, 0, 0);
    // The order of the labels gives the tab numbers that ChangeTab receives and that index
    // m_pending.
    for (int32_t label : kTabLabels) tabs->AddTab(MsgStr(label));
    tabs->Move(kMargin, kMargin + 17);
    m_tabs = tabs.get();
    AddChild(std::move(tabs));

    msgboxwindows::AddButton(*this, msgboxwindows::kOkLooks, ID_OK, w - 139, h - 25);
    msgboxwindows::AddButton(*this, msgboxwindows::kCancelLooks, ID_CANCEL, w - 92, h - 25);
    msgboxwindows::AddButton(*this, {"btn_reset", "btn_reset_a", "btn_reset_b"}, ID_RESET, 5, h - 25);
    msgboxwindows::AddButton(*this, {"btn_close", "btn_close_a", "btn_close_b"}, ID_CLOSE, w - 46, h - 25);

    auto box = std::make_unique<UICheckBox>();
    box->Create(150, 12);
    box->SetBitmapAndText(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str(),
                          MsgStr(kMsgChatMode));
    box->Move(80, h - 22);
    box->SetId(ID_CHAT_MODE);
    // Set before the box joins the window, so that no command is sent.
    box->SetCheckNoNotify(windows && windows->m_changeChatMode != 0 ? 1 : 0);
    m_chatModeBox = box.get();
    AddChild(std::move(box));

    const std::string left = controls::UIPath("basic_interface\\arw_left.bmp");
    const std::string right = controls::UIPath("basic_interface\\arw_right.bmp");
    m_left = AddBitmapButton(*this, ID_LEFT, left, left, left, MsgStr(kMsgLeftTip));
    m_left->Move(w - 80, 25);
    // Both arrows start disabled; ChangeTab enables the right one once a tab has more than
    // kRowsPerPage entries.
    m_left->Enable(false);
    m_right = AddBitmapButton(*this, ID_RIGHT, right, right, right, MsgStr(kMsgRightTip));
    m_right->Move(w - 20, 25);
    m_right->Enable(false);
}

// Gives 0 without client data, so loops over the entries simply do not run.
int32_t UIHotKeyWnd::EntryCount(int32_t tab) const {
    CClientData* data = InstanceCClientData();
    return data ? data->GetHotKeyListSize(tab) : 0;
}

// Turns a position into the list index, then prefers the pending change over the client data's
// record. Callers can tell a position past the list by index -1 and the empty description.
std::pair<int32_t, HOTKEY_INFO> UIHotKeyWnd::GetEntry(int32_t tab, int32_t position) const {
    CClientData* data = InstanceCClientData();
    if (!data || tab < 0 || tab >= kTabCount) return {-1, {}};
    const int32_t index = data->GetHotKeyListIndex(tab, position);
    if (index == -1) return {-1, {}};
    const auto& pending = m_pending[static_cast<size_t>(tab)];
    if (auto found = pending.find(index); found != pending.end() && !found->second.description.empty())
        return {index, found->second};
    const CClientData::HotKeyRecord record = data->GetHotKey(tab, index);
    return {index, HOTKEY_INFO{record.value1, record.value2, record.text1, record.text2}};
}

// A key without a text and no key at all show different messages, so a bound entry never reads as
// unbound.
std::string UIHotKeyWnd::KeyCellText(const HOTKEY_INFO& info) {
    if (!info.keyText.empty()) return info.keyText;
    return MsgStr(info.key != 0 ? kMsgNoKeyText : kMsgNoKey);
}

// Both columns share their row heights: with a title 17 high, row 20 is the right column's third
// row (20 % 18 = 2) and starts at 17 + 20 + 3 + 40 = 80.
int32_t UIHotKeyWnd::RowTop(int32_t row) const {
    return m_titleHeight + kTabRowHeight + kMargin + kRowHeight * (row % kRowsPerColumn);
}

// Works out a row from 0 to 35 on the shown page. With a title 17 high the list starts at 40, so y
// 85 is (85 - 40) / 20 = row 2 on the left and row 20 on the right.
int32_t UIHotKeyWnd::HitTestEntry(int32_t x, int32_t y) const {
    const int32_t top = m_titleHeight + kTabRowHeight + kMargin;
    if (x < kMargin || x > m_w - kMargin || y < top || y > m_h - m_bottomHeight - kMargin) return -1;
    const int32_t inColumn = (y - top) / kRowHeight;
    // Below a column's last row is no entry: counting on would give a point
    // of the left column a row of the right one.
    if (inColumn >= kRowsPerColumn) return -1;
    const int32_t row = inColumn + (x > m_w / 2 ? kRowsPerColumn : 0);
    // The row becomes a position before it is compared with the count: row 20 on page 2 is
    // position 56 and needs at least 57 entries.
    return row + kRowsPerPage * (m_page - 1) < EntryCount(m_tab) ? row : -1;
}

// Sets the text and colour and centres the hint one row above the selected one. With show false it
// does not hide a hint that is already up.
void UIHotKeyWnd::ShowHint(int32_t message, uint32_t colour, bool show) {
    if (!m_hint) return;
    m_hint->SetText(MsgStr(message), kHintLineBytes);
    m_hint->m_textColor = colour;
    int32_t screenX = 0, screenY = 0;
    GetScreenPos(screenX, screenY);
    // With nothing selected the hint is placed as for row 0; -1 would put it one row higher still.
    const int32_t row = std::max(m_selected, 0);
    m_hint->Move(screenX + (m_w - m_hint->GetWidth()) / 2,
                 screenY + m_titleHeight + kMargin + kTabRowHeight + kRowHeight * (row % kRowsPerColumn - 1));
    if (!show) return;
    m_hint->SetShow(1);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->BringToTop(m_hint);
}

// A click on the title goes to the frame first and then on through the selection code, where it
// hits no row, so it clears the selection and hides the hint.
void UIHotKeyWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < m_titleHeight) UIFrameWnd::OnLBtnDown(x, y);
    const int32_t row = HitTestEntry(x, y);
    const bool changed = row != m_selected;
    m_selected = row;
    if (row == -1) {
        if (m_hint) m_hint->SetShow(0);
    } else {
        ShowHint(kMsgHint, kHintColour);
    }
    if (changed) Invalidate();
}

// Shows the full description one row above the entry, because OnDraw may have shortened it. Row 20
// gives column 1, so the balloon starts 20 pixels right of the window's middle.
void UIHotKeyWnd::OnMouseHover(int32_t x, int32_t y) {
    const int32_t row = HitTestEntry(x, y);
    if (row == -1) return;
    const HOTKEY_INFO info = GetEntry(m_tab, row + kRowsPerPage * (m_page - 1)).second;
    if (info.description.empty()) return;
    controls::ShowBalloonAt(*this, info.description, (row / kRowsPerColumn) * (m_w / 2) + 20,
                            m_titleHeight + kMargin + kTabRowHeight + kRowHeight * (row % kRowsPerColumn - 1));
}

// The kind decides what a press does to the selected entry: 0 unbinds it, 1 is ignored, 2 and 3
// show a warning, and 4 binds the key after the conflict check. The single-key entry first
// rewrites the kind by its own rules. True is returned only when the press gets as far as
// SetPendingEntry.
bool UIHotKeyWnd::OnKeyCapture(int32_t kind) {
    // Without a selected row the hint is only set and placed, not brought up.
    ShowHint(kMsgHint, kHintColour, m_selected >= 0);
    Invalidate();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    CClientData* data = InstanceCClientData();
    if (m_selected < 0 || !windows || !data) return false;
    const int32_t key = windows->GetCapturedKey(), modifier = windows->GetCapturedModifier();
    // Code 0 names no key (it marks an unbound entry): such a press is ignored.
    if (key == 0) return false;
    const int32_t position = m_selected + kRowsPerPage * (m_page - 1);
    bool check = false;
    // The single-key entry is found by the entry's own position on its page
    // (the row plus the pages before it): by the row alone, a page after the
    // first would give the single-key rules to another entry.
    if (m_tab == kSingleKeyTab && data->GetHotKeyListIndex(kSingleKeyTab, position) == kSingleKeyEntry) {
        // Shift, Ctrl and Alt are refused here both as the key and as the held modifier, whatever
        // kind came in. A modifier that gets past this test is therefore none of the three.
        if (IsShiftCtrlAlt(key) || IsShiftCtrlAlt(modifier)) {
            kind = 3;
        } else if (key == kSpaceKey || key == kNumLockKey) {
            if (modifier != 0) check = true;
            else kind = 2;
        } else if (kind == 1) {
            return false;
        } else if (kind == 4) {
            // A press without a modifier goes on only if IsReservedHotKey returns true for the
            // key; otherwise it turns into the refused kind 3.
            if (modifier != 0 || UIWindowMgr::IsReservedHotKey(static_cast<uint32_t>(key))) check = true;
            else kind = 3;
        }
    } else {
        if (kind == 1) return false;
        check = kind == 4;
    }
    if (!check && (kind == 2 || kind == 3)) {
        ShowHint(kind == 2 ? kMsgLoneModifier : kMsgRefused, kWarningColour);
        return false;
    }
    // This has to come before the new binding is stored, because it may ask the player and unbind
    // the entry that holds the combination now.
    if (check && CheckKeyConflict(key, modifier) == 1) return false;
    // Past this line there is either a checked combination to bind or kind 0, which stores the
    // entry as Unbound made it.
    if (!check && kind != 0) return false;
    const auto [index, entry] = GetEntry(m_tab, position);
    HOTKEY_INFO info = Unbound(entry);
    if (check) {
        info.key = key;
        info.modifier = modifier;
        // Stays as the text if the script call fails or returns none; if it is empty too,
        // KeyCellText shows a message instead.
        info.keyText = entry.keyText;
        const char* text = nullptr;
        if (CLuaBridge* lua = HotKeyScripts(); lua && lua->Call("GetKeyDes", "dd>s", key, modifier, &text) && text)
            info.keyText = text;
    }
    SetPendingEntry(m_tab, index, info);
    Invalidate();
    return true;
}

// Searches the tabs in order and stops at the first entry with the same key and modifier. It reads
// through GetEntry, so a combination freed by a pending change counts as free and one newly given
// counts as taken.
int32_t UIHotKeyWnd::CheckKeyConflict(int32_t key, int32_t modifier) {
    const int32_t position = m_selected + kRowsPerPage * (m_page - 1);
    for (int32_t tab = 0; tab < kTabCount; ++tab) {
        // The first two pages are never in use together.
        if ((m_tab == 0 && tab == 1) || (m_tab == 1 && tab == 0)) continue;
        const int32_t count = EntryCount(tab);
        for (int32_t q = 0; q < count; ++q) {
            const auto [index, entry] = GetEntry(tab, q);
            // Unbound entries hold key 0 and must not match one another.
            if (entry.key == 0 || entry.key != key || entry.modifier != modifier) continue;
            // The entry already has this combination, so there is nothing to store and nothing to
            // ask.
            if (tab == m_tab && q == position) return 1;
            UIWindowMgr* windows = InstanceUIWindowMgr();
            const std::string question = FormatMsgCut(100, MsgStr(kMsgTakeAway), entry.description.c_str());
            const int32_t answer =
                windows ? windows->ShowModalMessageBox(question, loginwindows::kKindYesNo, 1, 0, 0, loginwindows::kBoxTitle,
                                                       loginwindows::kBoxWidth, loginwindows::kBoxHeight, 0)
                        : 0;
            // Any answer but Yes leaves both entries as they were.
            if (answer != loginwindows::kAnswerYes) return 1;
            // The loss is only a pending change too, so Cancel gives the other entry its key back.
            SetPendingEntry(tab, index, Unbound(entry));
            // The first two tabs skip each other above and so may hold the same combination. When
            // a later tab takes it from the first, the second must give it up as well, and this
            // happens without another question.
            if (tab == 0 && m_tab != 0) {
                for (int32_t k = 0; k < EntryCount(1); ++k) {
                    const auto [other, shared] = GetEntry(1, k);
                    if (shared.key == key && shared.modifier == modifier) SetPendingEntry(1, other, Unbound(shared));
                }
            }
            return 0;
        }
    }
    return 0;
}

// Drops the index -1 that GetEntry returns past the list. A second change to an entry replaces the
// first, so ApplyChanges sends only the last one.
void UIHotKeyWnd::SetPendingEntry(int32_t tab, int32_t index, const HOTKEY_INFO& info) {
    if (tab < 0 || tab >= kTabCount || index < 0) return;
    m_pending[static_cast<size_t>(tab)][index] = info;
}

// Puts the original bindings into m_pending and writes nothing: they take effect with OK, and
// Cancel drops them.
void UIHotKeyWnd::ResetToDefaults() {
    m_selected = -1;
    Invalidate();
    CClientData* data = InstanceCClientData();
    for (int32_t tab = 0; tab < kTabCount; ++tab) {
        m_pending[static_cast<size_t>(tab)].clear();
        const int32_t count = EntryCount(tab);
        for (int32_t j = 0; j < count && data; ++j) {
            const int32_t index = data->GetHotKeyListIndex(tab, j);
            if (index == -1) continue;
            HOTKEY_INFO own, original;
            // The player's own binding is only asked for to see that the scripts know the entry.
            // If either question fails, the entry gets no pending change and shows its stored
            // binding.
            if (AskBinding("GetUserHotKeyInfo", tab, index, own) && AskBinding("GetOriginalHotKeyInfo", tab, index, original))
                SetPendingEntry(tab, index, original);
        }
    }
    Invalidate();
}

// Hands over each pending change, then saves, and reports the result as a chat line. The result is
// false if there is no manager or if a change or the save fails.
bool UIHotKeyWnd::ApplyChanges() {
    CUserHotkeyMgr* keys = InstanceCUserHotkeyMgr();
    bool ok = keys != nullptr;
    for (int32_t tab = 0; tab < kTabCount && keys; ++tab)
        for (const auto& [index, info] : m_pending[static_cast<size_t>(tab)])
            ok = keys->ChangeUserKey(tab, index, info.key, info.modifier, info.description) && ok;
    // The file is saved even after a refused change, so that the accepted ones are kept; ok still
    // stays false.
    ok = keys && keys->SaveUserKeyFile() && ok;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        const std::string line = ok ? FormatMsgCut(500, "%s", MsgStr(kMsgSaved)) : std::string(kSaveFailedText);
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(line.c_str()), kWarningColour,
                         kChatLineKind);
    }
    return ok;
}

// On page 1 of 3 only the right arrow works, on page 3 only the left one.
void UIHotKeyWnd::UpdatePageArrows() {
    if (m_left) m_left->Enable(m_page > 1);
    if (m_right) m_right->Enable(m_page < m_pageCount);
    Invalidate();
}

void UIHotKeyWnd::ChangeTab(int32_t tab) {
    if (tab < 0 || tab >= kTabCount) return;
    if (!(tab == kSingleKeyTab && tab == m_tab)) {
        if (m_left) m_left->Enable(false);
        if (m_right) m_right->Enable(false);
    }
    if (tab == m_tab) return;
    // The selected row and the page belong to the old tab and would point at an unrelated entry in
    // the new one.
    m_selected = -1;
    m_tab = tab;
    m_paged = false;
    m_page = 1;
    const int32_t count = EntryCount(tab);
    if (count > kRowsPerPage) {
        m_paged = true;
        // Rounds up: 40 entries give 1 + 1 = 2 pages, 72 give exactly 2. A tab with 36 entries or
        // fewer is not paged at all.
        m_pageCount = count / kRowsPerPage + (count % kRowsPerPage != 0 ? 1 : 0);
        if (m_right) m_right->Enable(true);
    }
    Invalidate();
}

// Works at once and not with OK, so Cancel does not undo it. The mode is stored in the window
// manager even when the chat window is not open.
void UIHotKeyWnd::SetChatMode(intptr_t value) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->m_changeChatMode = value != 0 ? 1 : 0;
    auto* chat = dynamic_cast<UINewChatWnd*>(windows->GetWindow(UINewChatWnd::kWindowId));
    if (!chat) return;
    if (value != 0) {
        chat->Invalidate();
        return;
    }
    chat->ToggleChatInput();  // with the mode off this opens the chat line
    // The line starts empty: links of an item typed in before go with it.
    if (UIChatEditCtrl* line = chat->GetChatLine())
        if (UIItemTagOnChat* links = line->GetItemTagCtrl()) links->ClearLinks();
}

intptr_t UIHotKeyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                              intptr_t y) {
    if (message == kMsgTab) {
        // A message from the window's own tab control changes the list. From another sender, such
        // as the guide window, it goes to the tab control, so that the marked tab changes as well.
        if (sender == m_tabs) ChangeTab(static_cast<int32_t>(wparam));
        else if (m_tabs) m_tabs->SelectTab(static_cast<int32_t>(wparam));
        return 0;
    }
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (wparam) {
        case ID_OK:
            if (CUserHotkeyMgr* keys = InstanceCUserHotkeyMgr()) ++keys->changeCount;
            ApplyChanges();
            // The changes live in this window, so they must be applied before it is deleted. It
            // closes even when saving failed; the chat line then tells the player.
            if (windows) windows->DeleteWindow(kWindowId);
            break;
        case ID_CLOSE:
            if (windows) windows->DeleteWindow(kWindowId);
            break;
        // Forgets the changes but leaves the window open, unlike ID_CLOSE, which drops them
        // together with the window.
        case ID_CANCEL:
            m_selected = -1;
            for (auto& pending : m_pending) pending.clear();
            Invalidate();
            break;
        case ID_RESET: ResetToDefaults(); break;
        case ID_LEFT:
            if (m_page > 1) --m_page;
            UpdatePageArrows();
            break;
        case ID_RIGHT:
            if (m_page < m_pageCount) ++m_page;
            UpdatePageArrows();
            break;
        case ID_CHAT_MODE: SetChatMode(lparam); break;
        default: break;
    }
    return 0;
}

void UIHotKeyWnd::OnDraw() {
    m_titleHeight = DrawTitleBar(false, MsgStr(kMsgTitle), m_w);
    // When the window is only as high as its title bar there is no list to draw.
    if (m_h == m_titleHeight) return;
    m_bottomHeight = DrawButtonBar(0, m_w, 2);
    DrawBody(m_titleHeight, m_w, nullptr);
    const int32_t half = m_w / 2;
    // Page 2 covers the positions 36 to 71; the loop also stops at the end of the list, so the
    // last page may be partly filled.
    const int32_t first = m_paged ? kRowsPerPage * (m_page - 1) : 0;
    const int32_t last = m_paged ? kRowsPerPage * m_page : kRowsPerPage;
    const int32_t count = EntryCount(m_tab);
    int32_t row = 0;
    for (int32_t i = first; i < last && i < count; ++i) {
        const HOTKEY_INFO info = GetEntry(m_tab, i).second;
        if (info.description.empty()) continue;
        const int32_t y = RowTop(row);
        const bool right = row / kRowsPerColumn != 0;
        const int32_t left = right ? half : kMargin;
        // The key cell sits at the right end of its column: in a window 400 wide it starts at 120
        // on the left and at 317 on the right.
        const int32_t keyLeft = right ? m_w - kMargin - kKeyCellWidth : half - kKeyCellWidth;
        FillBox(keyLeft, y, kKeyCellWidth, kRowHeight - 1, kKeyCellColours[static_cast<size_t>(m_tab)]);
        // Painted after the key cell's colour, so the mark covers the whole row, and before the
        // texts, which stay readable on it.
        if (row == m_selected) FillBox(left + 1, y, half - kMargin - 1, kRowHeight - 1, kSelectedColour);
        FillBox(left, y + kRowHeight - 1, 215, 1, kGridColour);
        FillBox(keyLeft, y, 1, kRowHeight, kGridColour);
        const std::string description = GetShortenedString(info.description.c_str(), kDescWidth, 0, 12, false);
        TextOutCentered(left, y + 5, description.c_str(), keyLeft - left, 0, 12, kBlack);
        const std::string keyText = KeyCellText(info);
        TextOutCentered(keyLeft, y + 5, keyText.c_str(), kKeyCellWidth, 0, 12, kBlack);
        ++row;
    }
    if (m_paged && m_left) {
        // The page number and the rest have different colours and are drawn separately. The whole
        // text is measured first so that the two parts together stand centred between the arrows,
        // which are 60 pixels apart.
        const std::string whole = FormatStdString("%d / %d", m_page, m_pageCount);
        const std::string page = std::to_string(m_page);
        const std::string rest = FormatStdString(" / %d", m_pageCount);
        const int32_t width = GetTextWidth(whole.c_str(), static_cast<int32_t>(whole.size()), 0, 11, true);
        const int32_t x = m_left->GetX() + (m_left->GetWidth() - width + 60) / 2;
        TextOutWithOutline(x, 25, page.c_str(), static_cast<int32_t>(page.size()), kPageColour, kOutline, 0, 11, true);
        const int32_t pageWidth = GetTextWidth(page.c_str(), static_cast<int32_t>(page.size()), 0, 11, true);
        TextOutWithOutline(x + pageWidth, 25, rest.c_str(), static_cast<int32_t>(rest.size()), kPageRestColour, kOutline,
                           0, 11, true);
    }
    // Must match the list top in HitTestEntry and RowTop, or the frame and the clickable rows
    // drift apart.
    const int32_t gridTop = m_titleHeight + kTabRowHeight + kMargin;
    const int32_t gridHeight = m_h - 2 * kMargin - m_bottomHeight - kTabRowHeight - m_titleHeight;
    DrawRect(kMargin, gridTop, m_w - 2 * kMargin, gridHeight, kGridColour);
    FillBox(half, gridTop, 1, gridHeight, kGridColour);
    FillBox(kMargin, gridTop - kMargin, 1, kMargin, kGridColour);
    FillBox(m_w - kMargin - 1, gridTop - kMargin, 1, kMargin, kGridColour);
    const int32_t tabsEnd = m_tabs ? m_tabs->GetX() + m_tabs->GetWidth() : kMargin;
    // Continues the line under the tabs to the right edge; the width is held at 0 if the tabs
    // reach further than that.
    FillBox(tabsEnd, m_titleHeight + kTabRowHeight, std::max(0, m_w - kMargin - tabsEnd), 1, kGridColour);
}

void RegisterHotKeyWindow() {
    UIWindowMgr::RegisterWindow(UIHotKeyWnd::kWindowId, [] { return std::make_unique<UIHotKeyWnd>(); });
}
