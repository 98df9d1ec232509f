/*
 * Runs two cooperating windows: a paged grid of emotion sprites and a set of text fields for the
 * Alt shortcuts. The scripts supply the number of emotions, their sprite actions and their command
 * texts, all by the same zero-based index. In the grid a mouse move sets the hovered cell, and the
 * click handlers work from that cell and not from their own coordinates. A click puts the
 * emotion's text into the shortcut window if it is open, otherwise into the chat line; a double
 * click performs the emotion. Both windows keep a pointer to a layout record and write their place
 * back to it in StoreInfo.
 */
#include "ui/windows/uiemotionwnd.h"

#include <algorithm>
#include <memory>

#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "platform/registry.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uispritebutton.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitextbutton.h"
#include "ui/controls/controlservices.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

constexpr int32_t kEmotionListTitle = 542, kEmotionShortcutTitle = 574;
constexpr int32_t kEmotionPreviousText = 1053, kEmotionNextText = 1054;
constexpr int32_t kEmotionFontHeight = 12;
constexpr int32_t kEmotionShownFrame = 5;
constexpr int32_t kEmotionChatWnd = 1;
// Controls that are not on the current page are moved to this coordinate, outside the window,
// instead of being destroyed.
constexpr int32_t kEmotionHidden = -100;
// Without the emotion sprite's action file the list is bounded by this.
constexpr int32_t kEmotionCountLimit = 300;
constexpr int32_t kEmotionFieldBytes = 50;
constexpr int32_t kEmotionHotKeyPage = 3;
// "이팩트\emotion"
constexpr const char* kEmotionSprite = "\xc0\xcc\xc6\xd1\xc6\xae\\emotion.spr";
constexpr const char* kEmotionActions = "\xc0\xcc\xc6\xd1\xc6\xae\\emotion.act";

CLuaBridge* EmotionScripts() {
    CClientData* data = InstanceCClientData();
    return data ? data->GetLuaBridge() : nullptr;
}

// The emotions the sprite can show; the limit when it has no action file.
int32_t EmotionSpriteActions() {
    CResMgr* resources = InstanceCResMgr();
    auto* actions = resources ? dynamic_cast<CActRes*>(resources->GetFromString(kEmotionActions)) : nullptr;
    // The upper limit holds for a loaded action file too, so the result is never above 300.
    return actions ? static_cast<int32_t>(std::min<size_t>(actions->m_actions.size(), kEmotionCountLimit))
                   : kEmotionCountLimit;
}

// Packs the skin's colour with red in the lowest byte and full alpha on top: (225, 179, 159)
// becomes 0xFF9FB3E1. Without a skin manager the colour is opaque black.
uint32_t EmotionChipColour(int32_t column, int32_t row) {
    int32_t r = 0, g = 0, b = 0;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(column, row, r, g, b);
    return 0xFF000000u | static_cast<uint32_t>(b & 0xFF) << 16 | static_cast<uint32_t>(g & 0xFF) << 8 |
           static_cast<uint32_t>(r & 0xFF);
}

// Message 34 of both windows: the record is kept, given its defaults when
// it does not hold a usable layout, and the window goes to its place.
LayoutRecord* TakeEmotionLayout(UIWindow& window, intptr_t value) {
    auto* record = reinterpret_cast<LayoutRecord*>(value);
    // A null record is handed back as null, and StoreEmotionLayout then has nothing to write to
    // and returns.
    if (!record) return nullptr;
    // The check has to come before the move, because it may replace the stored position.
    record->Check(ScreenLayoutContext());
    window.Move(record->X(), record->Y());
    return record;
}

// The record's accessors give references, so these assignments change the record itself, which
// belongs to the sender of the layout message.
void StoreEmotionLayout(UIWindow& window, LayoutRecord* record) {
    if (!record) return;
    record->X() = window.GetX();
    record->Y() = window.GetY();
    record->W() = window.GetWidth();
    record->H() = window.GetHeight();
}

std::string EmotionPageText(int32_t page, int32_t pages) { return FormatMsg("%d / %d", page, pages); }

}  // namespace

// ---- The emotion list ----

UIEmotionListWnd::UIEmotionListWnd() {
    int32_t count = 0;
    // A missing script bridge or a failed call leaves an empty list, whatever the call may have
    // put into count.
    if (CLuaBridge* scripts = EmotionScripts(); !scripts || !scripts->Call("GetEmotionOrderListSize", ">d", &count))
        count = 0;
    // The script's number is not taken as it is: a negative one becomes 0 and one above the
    // sprite's actions is cut, so the list has no more buttons than the sprite has actions to
    // show.
    m_count = std::clamp(count, 0, EmotionSpriteActions());
    // Rounds up: with 30 to a page, 65 emotions give 2 + 1 = 3 pages, 60 give exactly 2 and none
    // give 0.
    m_pageCount = m_count / m_perPage + (m_count % m_perPage != 0 ? 1 : 0);
    // The vector has m_count places from the start, and OnCreate fills them by index; until then
    // GetButton answers null for a valid index.
    m_buttons.assign(static_cast<size_t>(m_count), nullptr);
}

UISpriteButton* UIEmotionListWnd::GetButton(int32_t i) const {
    return i >= 0 && i < m_count ? m_buttons[static_cast<size_t>(i)] : nullptr;
}

void UIEmotionListWnd::StoreInfo() { StoreEmotionLayout(*this, m_layout); }

void UIEmotionListWnd::OnCreate(int32_t w, int32_t) {
    MakeCloseButton("Alt+L", w);
    m_hover = m_previousHover = -1;
    CLuaBridge* scripts = EmotionScripts();
    // One button is made for every emotion of every page. All of them start hidden, and LayoutPage
    // at the end of OnCreate brings out those of the current page.
    for (int32_t i = 0; i < m_count; ++i) {
        auto button = std::make_unique<UISpriteButton>();
        button->Create(kButtonSize, kButtonSize);
        button->SetSprName(kEmotionSprite);
        button->Move(kEmotionHidden, kEmotionHidden);
        button->SetAction(0, kEmotionShownFrame);
        int32_t action = -1;
        // Action 0 set above stays in place when the script fails or answers with a negative
        // number.
        if (scripts && scripts->Call("GetEmotionActionByWndIdx", "d>d", i, &action) && action >= 0)
            button->SetAction(action, kEmotionShownFrame);
        button->SetId(kEmotionButtonId);
        m_buttons[static_cast<size_t>(i)] = button.get();
        AddChild(std::move(button));
    }
    auto makePageButton = [this](int32_t text, int32_t id) {
        auto button = std::make_unique<UITextButton>();
        button->SetText(MsgStr(text), 0x9FB3E1, 0, kEmotionFontHeight, false, false);  // (225, 179, 159)
        button->SetColors(0x9FB3E1, 0x9A9AFF);                                         // hover (255, 154, 154)
        button->SetToolTip(MsgStr(text));
        button->SetId(static_cast<uint32_t>(id));
        button->Move(kEmotionHidden, kEmotionHidden);
        // The raw pointer is taken before AddChild receives the button, since the unique_ptr is
        // empty after the move.
        UITextButton* raw = button.get();
        AddChild(std::move(button));
        return raw;
    };
    m_previousPage = makePageButton(kEmotionPreviousText, kPreviousPageId);
    m_nextPage = makePageButton(kEmotionNextText, kNextPageId);
    LayoutPage();
}

// Puts the current page's buttons into rows, hides the others and sets the page links around the
// centred page text. It must run after every change of m_currentPage.
void UIEmotionListWnd::LayoutPage() {
    int32_t x = kFirstX, y = kFirstY;
    for (int32_t i = 0; i < m_count; ++i) {
        UISpriteButton* button = m_buttons[static_cast<size_t>(i)];
        // Pages count from 1, so with 30 to a page, page 2 shows the indices 30 to 59.
        if (i < m_perPage * (m_currentPage - 1) || i >= m_perPage * m_currentPage) {
            button->Move(kEmotionHidden, kEmotionHidden);
            continue;
        }
        button->Move(x, y);
        // The row goes on while x + 87 is still inside the window, else the next button starts a
        // new row. Columns() works out the row length separately, and both must agree, or the
        // hovered cell would name another emotion than the one under the mouse.
        if (x + 87 < m_w) {
            x += kCell;
        } else {
            x = kFirstX;
            y += kCell;
        }
    }
    const std::string page = EmotionPageText(m_currentPage, m_pageCount);
    const int32_t tw = GetTextWidth(page.c_str(), static_cast<int32_t>(page.size()), 0, kEmotionFontHeight, false);
    // cx is the left edge of the centred page text. The previous link ends 10 pixels before it and
    // the next link starts 10 pixels after the text; each is shown only when there is a page to go
    // to.
    const int32_t cx = (m_w - tw) / 2;
    if (m_previousPage) {
        if (m_currentPage >= 2)
            m_previousPage->Move(cx - m_previousPage->GetWidth() - 10, m_h - 22);
        else
            m_previousPage->Move(kEmotionHidden, kEmotionHidden);
    }
    if (m_nextPage) {
        if (m_currentPage < m_pageCount)
            m_nextPage->Move(cx + tw + 10, m_h - 22);
        else
            m_nextPage->Move(kEmotionHidden, kEmotionHidden);
    }
    // After a page change the same cell stands for another emotion, so the hover is dropped until
    // the mouse moves again.
    m_hover = -1;
    Invalidate();
}

// At least one column is reported even for a very narrow window, because OnDraw divides by this
// value.
int32_t UIEmotionListWnd::Columns() const { return std::max((m_w - kFirstX) / kCell, 1); }

// Turns the hovered cell of the page into an index over the whole list: cell 4 on page 2 with 30
// to a page is 34. The answer is -1 when no emotion is under the mouse, which also covers the
// empty cells of the last page.
int32_t UIEmotionListWnd::HoveredIndex() const {
    if (m_hover < 0 || m_hover >= m_perPage) return -1;
    const int32_t index = m_hover + (m_currentPage - 1) * m_perPage;
    return index < m_count ? index : -1;
}

void UIEmotionListWnd::OnMouseMove(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseMove(x, y);
    // Cells are numbered row by row: the row times the columns, plus the column.
    m_hover = Columns() * ((y - 20) / kCell) + (x - kFirstX) / kCell;
    // A cell past the page's thirty is none either: it would stand for an
    // emotion of the next page, which is not shown.
    if (m_hover < 0 || m_hover >= m_perPage || (m_currentPage - 1) * m_perPage + m_hover >= m_count) m_hover = -1;
    // A redraw is needed only when the mouse enters another cell, not for every move inside one.
    if (m_hover != m_previousHover) {
        Invalidate();
        m_previousHover = m_hover;
    }
}

void UIEmotionListWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kEmotionListTitle), m_w);
    DrawBody(17, m_w, nullptr);
    if (m_hover >= 0 && m_hover < m_count && m_hover < m_perPage) {
        // The cell number is split back into row and column: with 5 columns, cell 7 is row 1,
        // column 2.
        const int32_t row = m_hover / Columns();
        DrawRoundRect((m_hover - Columns() * row) * kCell + kFirstX, row * kCell + kFirstY, kButtonSize, kButtonSize,
                      EmotionChipColour(14, 6));
    }
    const std::string page = EmotionPageText(m_currentPage, m_pageCount);
    TextOutCentered(0, m_h - 20, page.c_str(), m_w, 0, kEmotionFontHeight, 0);
}

// Only buttons that are animating are redrawn each frame.
void UIEmotionListWnd::OnProcess() {
    for (UISpriteButton* button : m_buttons)
        if (button && button->GetAnimate()) button->Invalidate();
}

void UIEmotionListWnd::OnLBtnDblClk(int32_t, int32_t) {
    // The cell comes from the last mouse move; the click's own position is not read.
    const int32_t index = HoveredIndex();
    if (index < 0) return;
    if (CLuaBridge* scripts = EmotionScripts()) scripts->Call("ReqEmotionByIndex", "d", index);
}

void UIEmotionListWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The top strip is left to the frame window; clicks below it are meant for the emotions.
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int32_t index = HoveredIndex();
    if (index < 0) return;
    std::string text;
    // If the script has no text to give, an empty one is used, and it still replaces what the
    // target field holds.
    if (CLuaBridge* scripts = EmotionScripts(); !scripts || !scripts->Call("GetEmotionMsg", "d>s", index, &text))
        text.clear();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // An open shortcut window takes the text before the chat line does, and -1 lets it choose the
    // field with the focus. The return keeps the chat line unchanged even when no field has the
    // focus.
    if (auto* shortcuts = dynamic_cast<UIEmotionWnd*>(windows->GetWindow(UIEmotionWnd::kWindowId))) {
        shortcuts->SetFieldText(text.c_str(), -1);
        return;
    }
    if (auto* chat = dynamic_cast<UINewChatWnd*>(windows->GetWindow(kEmotionChatWnd)))
        if (UIChatEditCtrl* line = chat->GetChatLine()) {
            line->SetText(text.c_str());
            chat->Invalidate();
        }
}

intptr_t UIEmotionListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == kCloseButtonId) {
                // The window is given up here, so the handler returns at once and does not go on
                // to the base class.
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                return 0;
            }
            break;
        case windowmsg::LAYOUT_RECORD: m_layout = TakeEmotionLayout(*this, wparam); return 0;
        case kPageMsg:
            if (wparam == kPreviousPageId || wparam == kNextPageId) {
                // The page stays between 1 and m_pageCount, so a link at either end changes
                // nothing.
                if (wparam == kPreviousPageId && m_currentPage > 1) --m_currentPage;
                if (wparam == kNextPageId && m_currentPage < m_pageCount) ++m_currentPage;
                LayoutPage();
                return 0;
            }
            break;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// ---- The emotion shortcut window ----

void UIEmotionWnd::StoreInfo() {
    // The place goes to the layout record and the texts to the registry; the texts are saved even
    // when no record was received.
    StoreEmotionLayout(*this, m_layout);
    SaveShortCutList();
}

void UIEmotionWnd::OnCreate(int32_t w, int32_t h) {
    m_reserved = 0;
    const CClientData* data = InstanceCClientData();
    for (int32_t i = 0; i < kFields; ++i) {
        const int32_t y = 23 + 21 * i;
        auto field = std::make_unique<UIEditCtrl2>();
        field->Create(270, 16);
        field->Move(83, y - 3);
        field->m_maxLength = kEmotionFieldBytes;
        field->SetBackColor(232, 232, 232);
        // The fields open with the texts in use, kept in the client data tables, and not with a
        // fresh read of the registry.
        if (data) field->SetText(data->Tables().emotionShortcuts[static_cast<size_t>(i)].c_str());
        m_fields[i] = field.get();
        AddChild(std::move(field));
        auto label = std::make_unique<UIStaticText>();
        label->Create(70, 16);
        label->Move(20, y);
        label->SetText(FormatMsg("Alt + %d", i + 1).c_str(), 0);
        m_labels[i] = label.get();
        AddChild(std::move(label));
    }
    // The loop has labelled the last field with its number; its shortcut key is 0, so the label is
    // corrected here.
    m_labels[kFields - 1]->SetText("Alt + 0", 0);
    MakeCloseButton("Alt+M", w);
    const std::string view = controls::UIPath("btn_view");
    m_viewButton = AddBitmapButton(*this, kViewButtonId, view + ".bmp", view + "_a.bmp", view + "_b.bmp", nullptr);
    if (m_viewButton) m_viewButton->Move(w - 50, h - 25);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_fields[0]);
    m_fields[0]->SetCaretPos(255);
    // This runs after the default labels are set, because it overrides them: a hot key record with
    // a filled text2 puts its text1 on the label, and the others leave the Alt text in place.
    if (CClientData* keys = InstanceCClientData())
        for (int32_t i = 0; i < kFields; ++i) {
            const CClientData::HotKeyRecord key = keys->GetHotKey(kEmotionHotKeyPage, i);
            if (!key.text2.empty()) m_labels[i]->SetText(key.text1.c_str(), 0);
        }
}

void UIEmotionWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kEmotionShortcutTitle), m_w);
    DrawBody(17, m_w, nullptr);
    DrawButtonBar(2, m_w, 1);
}

void UIEmotionWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Clicks below the title strip stop here and do not reach the frame window.
    if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

// Sets one field by index, or the focused one when the index is -1. Null text empties the field.
void UIEmotionWnd::SetFieldText(const char* text, int32_t index) {
    if (index == -1) {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        UIWindow* focus = windows ? windows->GetFocus() : nullptr;
        for (int32_t i = kFields - 1; i >= 0 && index == -1; --i)
            if (focus && focus == m_fields[i]) index = i;
    }
    // This also catches an index that is still -1 because none of the fields has the focus.
    if (index < 0 || index >= kFields) return;
    m_fields[index]->SetText(text ? text : "");
}

// Writes each field under its zero-based number, so value "0" holds the text of Alt + 1, and takes
// the filled ones over for immediate use.
void UIEmotionWnd::SaveShortCutList() {
    const std::string key = std::string(g_registryKey) + "\\ShortCutList\\";
    platform::HKEY handle = 0;
    // If the key cannot be opened, the texts in use are left as they were too.
    if (platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, key, &handle) != platform::ERROR_SUCCESS) return;
    CClientData* data = InstanceCClientData();
    for (int32_t i = 0; i < kFields; ++i) {
        const std::string text = m_fields[i] ? m_fields[i]->GetText() : std::string();
        // The size includes the closing zero, which a REG_SZ value is expected to carry.
        platform::RegSetValueExA(handle, std::to_string(i), platform::REG_SZ, text.c_str(),
                                 static_cast<uint32_t>(text.size() + 1));
        // An emptied field is stored empty but leaves the text in use: the
        // default comes back with the next start.
        if (data && !text.empty()) data->Tables().emotionShortcuts[static_cast<size_t>(i)] = text;
    }
    platform::RegCloseKey(handle);
}

intptr_t UIEmotionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (message) {
        // The default action saves the texts and leaves the window open.
        case MSG_DEFAULT_ACTION: SaveShortCutList(); return 0;
        case kCommandMsg:
            if (wparam == kCloseButtonId) {
                if (windows) windows->DeleteWindow(kWindowId);
                return 0;
            }
            if (wparam == kViewButtonId) {
                // The view button is a switch: it opens the emotion list when it is closed and
                // closes it when it is open.
                if (windows && !windows->GetWindow(UIEmotionListWnd::kWindowId))
                    windows->MakeWindow(UIEmotionListWnd::kWindowId);
                else if (windows)
                    windows->DeleteWindow(UIEmotionListWnd::kWindowId);
                return 0;
            }
            break;
        case windowmsg::LAYOUT_RECORD: m_layout = TakeEmotionLayout(*this, wparam); return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Gives the window manager a maker for each window id; the view button asks for the list by that
// id alone.
void RegisterEmotionWindows() {
    UIWindowMgr::RegisterWindow(UIEmotionListWnd::kWindowId, [] { return std::make_unique<UIEmotionListWnd>(); });
    UIWindowMgr::RegisterWindow(UIEmotionWnd::kWindowId, [] { return std::make_unique<UIEmotionWnd>(); });
}
