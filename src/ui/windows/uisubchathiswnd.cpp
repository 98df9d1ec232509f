/*
 * Shows one chat tab as a window of its own, with a title as wide as its name and a history box
 * below. The index set by the SUBCHAT_INDEX message ties it to a record in g_chatSubWndOffList,
 * where moves, resizes and renames are written back. Clicks, keys and new lines arrive through
 * SendMsg, which forwards to the chat window (1) or the options window (132) what is theirs.
 * Dragging, renaming, resizing and dropping it back on the chat window all depend on one client
 * setting. A separate layout record, if one is handed in, supplies the starting place and takes
 * the final one.
 */
#include "ui/windows/uisubchathiswnd.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "3dlib/screenquads.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/chatsubwndlist.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uichathisbox.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"

namespace {

constexpr uint32_t kSubChatTransparent = 0xFFFF00FFu;
constexpr uint32_t kSubChatWhite = 0xFFFFFFFFu;
constexpr uint32_t kSubChatGrey = 0xFF8E8E8Eu;
constexpr uint32_t kSubChatShade = 0x66000000u;
constexpr uint32_t kSubChatNameWhite = 0xFFFFFF;
constexpr int32_t kSubChatFontHeight = 12;
constexpr int32_t kSubChatOptionsWndId = 132;
constexpr int32_t kSubChatChatWndId = 1;
constexpr int32_t kSubChatGripSize = 14;
constexpr int32_t kSubChatButtonGap = 2;
// Parking place for children that should not be seen. For the rename line it is also the mark of
// being closed: SendMsg compares its x with this value.
constexpr int32_t kSubChatOff = -100;
constexpr size_t kSubChatSpeakerBytes = 24;
// Until a name is known the title tab is as wide as the service's longest
// usual name.
constexpr int32_t kSubChatTitleDefault = 71, kSubChatTitleWide = 110, kSubChatTitleMid = 90;
constexpr int32_t kSubChatTitleMin = 25;
// The rename line: its size when made, and the room a name must leave.
constexpr int32_t kSubChatRenameW = 100, kSubChatRenameH = 19;
constexpr int32_t kSubChatRenameSpare = 50;
constexpr const char* kSubChatBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";  // 메시지
constexpr int32_t kSubChatBoxW = 280, kSubChatBoxH = 120;

// Without client data the window counts as locked.
bool SubChatCanDrag() {
    const CClientData* data = InstanceCClientData();
    return data && data->m_bCanDragWnd != 0;
}

UIBitmapButton* SubChatTitleButton(UIWindow& parent, int32_t id, const char* prefix) {
    const std::string base = controls::UIPath((std::string("basic_interface\\") + prefix).c_str());
    // The hover and pressed states share the "_b" picture.
    return AddBitmapButton(parent, id, base + "_a.bmp", base + "_b.bmp", base + "_b.bmp", nullptr);
}

}  // namespace

UISubChatHisWnd::UISubChatHisWnd() : UIFrameWnd(false) {
    // This width holds only until TakeName measures a real name.
    if (g_serviceType == 1 || g_serviceType == 7 || g_serviceType == 11) m_titleWidth = kSubChatTitleWide;
    else if (g_serviceType == 18) m_titleWidth = kSubChatTitleMid;
    else m_titleWidth = kSubChatTitleDefault;
}

// Looked up afresh on each use, since closing a tab erases an entry and renumbers the windows
// after it. The result can be null, and callers check for that.
ChatSubWndInfo* UISubChatHisWnd::Record() const { return g_chatSubWndOffList.Find(m_index); }

void UISubChatHisWnd::OnCreate(int32_t w, int32_t h) {
    m_putBack = SubChatTitleButton(*this, kPutBackId, "stickon");
    m_options = SubChatTitleButton(*this, kOptionsId, "battle_option2");
    m_close = SubChatTitleButton(*this, kMiniButtonId, "wnd_mini");

    auto box = std::make_unique<UIChatHisBox>();
    // The same margins are used in Resize and must stay equal. In a window of 300 by 150 the box
    // is 292 by 115 at (5, 20), so it ends at y 135, just where the grip begins.
    box->Create(w - 8, h - 35);
    box->Move(5, 20);
    box->SetId(477);
    m_box = box.get();
    AddChild(std::move(box));

    auto grip = std::make_unique<UIResizer>();
    grip->Create(kSubChatGripSize, kSubChatGripSize);
    grip->SetDirection(UIResizer::DIR_RIGHT_BOTTOM);
    grip->SetBitmap(controls::UIPath("btn_resize.bmp").c_str());
    grip->Move(w - 15, h - 15);
    m_grip = grip.get();
    AddChild(std::move(grip));

    // Works only if the record can already be found under the current index; otherwise the title
    // keeps the constructor's width.
    if (const ChatSubWndInfo* record = Record()) TakeName(record->tabName);
    auto edit = std::make_unique<UIEditCtrl2>();
    edit->Create(kSubChatRenameW, kSubChatRenameH);
    edit->Move(kSubChatOff, kSubChatOff);
    m_renameEdit = edit.get();
    AddChild(std::move(edit));
    PlaceTitleButtons();
}

void UISubChatHisWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (!m_renameEdit || !SubChatCanDrag()) return;
    // Only the inside of the title tab opens the rename line, not its borders and not the empty
    // strip to its right.
    if (x <= 0 || x >= m_titleWidth || y <= 0 || y >= kTitleHeight) return;
    m_renameEdit->SetText("");
    m_renameEdit->Resize(m_titleWidth - 10, 14);
    m_renameEdit->Move(5, 2);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_renameEdit);
}

void UISubChatHisWnd::Rename() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const std::string name = m_renameEdit->GetText();
    const int32_t oldTitle = m_titleWidth;
    if (!name.empty()) {
        const int32_t width =
            GetTextWidth(name.c_str(), static_cast<int32_t>(name.size()), 0, kSubChatFontHeight, false);
        // The name's tab, text plus 10, must stay narrower than the window less 50. In a window
        // 300 wide a text of 239 passes (249 < 250) and one of 240 is refused with the message
        // box.
        if (width + 10 < GetWidth() - kSubChatRenameSpare) {
            TakeName(name);
            if (ChatSubWndInfo* record = Record()) record->tabName = name;
        } else if (windows) {
            windows->ShowModalMessageBox(MsgStr(kMsgNameTooWide), 0, 1, 0, 0, kSubChatBoxTitle, kSubChatBoxW,
                                         kSubChatBoxH, 0);
        }
    }
    // Reached after success, refusal and empty input alike. Parking the line also hands the Enter
    // key back to the chat window.
    m_renameEdit->SetText("");
    m_renameEdit->Move(kSubChatOff, kSubChatOff);
    Invalidate();
    PlaceTitleButtons();
    if (windows) windows->FocusChatEdit();
    // Clears as far as the wider of the old and new titles, so a shorter name leaves no rest of
    // the longer one behind.
    FillRectColor(kSubChatTransparent, 0, 0, std::max(oldTitle, m_titleWidth) + kSubChatRenameSpare, 26);
    // GetWindow only finds an options window that is already open. The last argument tells it the
    // occasion: 0 when opened from this window, 1 when a tab was closed, 2 after a click or
    // rename.
    if (UIWindow* options = windows ? windows->GetWindow(kSubChatOptionsWndId) : nullptr)
        options->SendMsg(this, kCommandMsg, kOptionsId, m_index, 0, 2);
}

void UISubChatHisWnd::TakeName(const std::string& name) {
    m_name = name;
    // Ten pixels of margin are added and the result is held at 25 or more: a text 8 wide gives 18
    // and so 25, one 60 wide gives 70. An empty name also gives 25.
    m_titleWidth = std::max(kSubChatTitleMin, GetTextWidth(m_name.c_str(), static_cast<int32_t>(m_name.size()), 0,
                                                           kSubChatFontHeight, false) +
                                                  10);
}

void UISubChatHisWnd::PlaceTitleButtons() {
    const int32_t w = GetWidth();
    auto place = [](UIBitmapButton* button, int32_t x, int32_t y) {
        if (button) button->Move(x, y);
    };
    const int32_t closeW = m_close ? m_close->GetWidth() : 0;
    if (SubChatCanDrag()) {
        // Laid out from the right edge inwards. In a window 300 wide with buttons 12 wide, close
        // is at 286, put back at 272 and options at 258.
        int32_t x = w - closeW - kSubChatButtonGap;
        place(m_close, x, 4);
        x -= (m_putBack ? m_putBack->GetWidth() : 0) + kSubChatButtonGap;
        place(m_putBack, x, 4);
        x -= (m_options ? m_options->GetWidth() : 0) + kSubChatButtonGap;
        place(m_options, x, 4);
    } else {
        // In a locked window close and put back are parked outside, and options takes the place at
        // the right edge.
        place(m_close, kSubChatOff, kSubChatOff);
        place(m_putBack, kSubChatOff, kSubChatOff);
        place(m_options, w - (m_options ? m_options->GetWidth() : 0) - kSubChatButtonGap, 4);
    }
    Invalidate();
}

void UISubChatHisWnd::OnDraw() {
    const int32_t w = GetWidth(), h = GetHeight(), t = m_titleWidth;
    ClearDC(kSubChatTransparent);
    const auto len = static_cast<int32_t>(m_name.size());
    // The name is drawn twice, first in colour 0 one pixel down and right as a shadow, then in
    // white on top.
    TextOut(5, 4, m_name.c_str(), len, 0, kSubChatFontHeight, 0);
    TextOut(4, 3, m_name.c_str(), len, 0, kSubChatFontHeight, kSubChatNameWhite);
    // Each row is x, y, width, height. White forms the left and top edges, grey the right and
    // bottom ones, with single pixels rounding the corners. The last white row starts where the
    // title ends: with t 71 and w 300 it covers x 71 to 296, and the grey corner follows at 297.
    const int32_t white[][4] = {{2, 0, t - 5, 1}, {1, 1, 1, 1}, {0, 2, 1, h - 4}, {t, 16, w - t - 3, 1}};
    for (const auto& r : white) FillBox(r[0], r[1], r[2], r[3], kSubChatWhite);
    const int32_t grey[][4] = {{t - 3, 0, 1, 1}, {t - 2, 1, 1, 1},  {t - 1, 2, 1, 15},     {w - 3, 16, 1, 1},
                               {w - 2, 17, 1, 1}, {w - 1, 18, 1, h - 20}, {1, h - 2, 1, 1}, {w - 2, h - 2, 1, 1},
                               {2, h - 1, w - 4, 1}};
    for (const auto& r : grey) FillBox(r[0], r[1], r[2], r[3], kSubChatGrey);
}

void UISubChatHisWnd::Resize(int32_t w, int32_t h) {
    UIFrameWnd::Resize(w, h);
    if (m_box) m_box->ResizeRewrap(w - 8, h - 35, true);
    if (m_grip) m_grip->Move(w - 15, h - 15);
    PlaceTitleButtons();
    if (ChatSubWndInfo* record = Record()) {
        record->width = w;
        record->height = h;
    }
}

void UISubChatHisWnd::Move(int32_t x, int32_t y) {
    UIFrameWnd::Move(x, y);
    if (ChatSubWndInfo* record = Record()) {
        // Read back after the base class has moved the window, so the record holds the position it
        // really has.
        record->x = GetX();
        record->y = GetY();
    }
}

void UISubChatHisWnd::GripResize(int32_t w, int32_t h) {
    w = std::min(w, kMaxW);
    // The size snaps down to whole steps above the minimum. If the minimum were 200 and the step
    // 20, a width of 255 would give 200 + 20 * 2 = 240. Smaller values are caught first, as the
    // division could otherwise lead below the minimum.
    w = w < kMinW ? kMinW : kMinW + kGridStep * ((w - kMinW) / kGridStep);
    h = std::min(h, kMaxH);
    h = h < kMinH ? kMinH : kMinH + kGridStep * ((h - kMinH) / kGridStep);
    // Many grip moves end on the same step; skipping those spares the box a needless rewrap.
    if (w != GetWidth() || h != GetHeight()) Resize(w, h);
}

void UISubChatHisWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (!SubChatCanDrag()) return;
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (UIWindow* options = windows->GetWindow(kSubChatOptionsWndId))
            options->SendMsg(this, kCommandMsg, kOptionsId, m_index, 0, 2);
    UIFrameWnd::OnLBtnDown(x, y);
}

void UISubChatHisWnd::OnMouseMove(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Moves count only while this window holds the capture, that is, during its own drag.
    if (windows && windows->GetCapture() == this) UIFrameWnd::OnMouseMove(x, y);
}

void UISubChatHisWnd::OnLBtnUp(int32_t x, int32_t y) {
    // The base class goes first, so that the position tested below is the final one.
    UIFrameWnd::OnLBtnUp(x, y);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!SubChatCanDrag() || !windows) return;
    UIWindow* chat = windows->GetWindow(kSubChatChatWndId);
    if (!chat) return;
    // Dropped with its lower left corner on the chat window: back as a tab.
    const int32_t cornerX = GetX(), cornerY = GetY() + GetHeight();
    if (cornerX >= chat->GetX() && cornerX <= chat->GetX() + chat->GetWidth() && cornerY >= chat->GetY() &&
        cornerY <= chat->GetY() + chat->GetHeight())
        chat->SendMsg(this, kMsgPutBack);
}

// Reports the body below the title only; DrawCustomBox shades the title as well, as a second
// rectangle.
bool UISubChatHisWnd::HasCustomBox(BOXINFO* box) {
    if (!box) return false;
    box->x = GetX();
    box->y = GetY() + kTitleHeight;
    box->width = GetWidth();
    box->height = GetHeight() - kTitleHeight;
    box->color = kSubChatShade;
    return true;
}

void UISubChatHisWnd::DrawCustomBox() {
    const int32_t x = GetX(), y = GetY();
    FillRect2D(x + 1, y + 1, m_titleWidth - 2, kTitleHeight, kSubChatShade);
    FillRect2D(x + 1, y + kTitleHeight + 1, GetWidth() - 2, GetHeight() - kTitleHeight - 2, kSubChatShade);
}

void UISubChatHisWnd::AddChatLine(const char* text, uint32_t colour, const char* speaker) {
    if (!text || !m_box) return;
    // The speaker is cut to 24 bytes, and a null speaker becomes an empty name.
    const std::string name = speaker ? std::string(speaker).substr(0, kSubChatSpeakerBytes) : std::string();
    m_box->StoreSourceLine(text, colour, name.c_str());
    // A line with an item link goes in through AddLine, all others through AddText. Either way the
    // text was stored as a source line first.
    if (std::strstr(text, "<ITEML>")) m_box->AddLine(text, colour, name.c_str());
    else m_box->AddText(text, colour, name.c_str());
}

void UISubChatHisWnd::CloseTab() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Copied because this window may be gone after CloseSubChatWnd. For the same reason the
    // options window gets a null sender below, and no member is read from there on.
    const int32_t index = m_index;
    g_chatSubWndOffList.Erase(index);
    if (!windows) return;
    // The manager renumbers the windows after this one as the list was.
    windows->CloseSubChatWnd(index);
    if (UIWindow* options = windows->GetWindow(kSubChatOptionsWndId))
        options->SendMsg(nullptr, kCommandMsg, kOptionsId, index, 0, 1);
}

intptr_t UISubChatHisWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    switch (message) {
        case windowmsg::SUBCHAT_INDEX: m_index = static_cast<int32_t>(wparam); return 0;
        case MSG_DEFAULT_ACTION:
            // Enter in the open rename line renames; any other Enter is the
            // chat window's (it sends the chat line).
            if (sender && sender == m_renameEdit && m_renameEdit->GetX() != kSubChatOff) {
                Rename();
            } else if (UIWindow* chat = windows ? windows->GetWindow(kSubChatChatWndId) : nullptr) {
                return chat->SendMsg(this, message, wparam, lparam, x, y);
            }
            return 0;
        case kMsgClearBox:
            if (sender && sender == m_box) {
                // FillRectColor takes the right and bottom edges, unlike FillBox in OnDraw, which
                // takes a width and height.
                FillRectColor(kSubChatTransparent, m_box->GetX(), m_box->GetY(), m_box->GetX() + m_box->GetWidth(),
                              m_box->GetY() + m_box->GetHeight());
                Invalidate();
            }
            return 0;
        case MSG_PAGE_UP:
        case MSG_PAGE_DOWN:
            // Paging is passed on only when the box holds more items than fit.
            if (m_box && m_box->GetItemCount() > m_box->GetVisibleRows())
                m_box->SendMsg(this, message == MSG_PAGE_UP ? 9 : 10);
            return 0;
        case kCommandMsg:
            if (wparam == kOptionsId && windows) {
                // MakeWindow opens the options window if need be, where the other places only
                // notify one that is open.
                if (UIWindow* options = windows->MakeWindow(kSubChatOptionsWndId))
                    options->SendMsg(this, kCommandMsg, kOptionsId, m_index, 0, 0);
            } else if (wparam == kMiniButtonId) {
                CloseTab();
            } else if (wparam == kWhisperNameId && windows) {
                windows->SelectWhisperName(reinterpret_cast<const char*>(lparam));
            } else if (wparam == kPutBackId && windows) {
                if (UIWindow* chat = windows->GetWindow(kSubChatChatWndId)) chat->SendMsg(this, kMsgPutBack);
            }
            return 0;
        case UIResizer::kMsgResize:
            // The new width arrives in lparam and the height in x.
            if (wparam == UIResizer::DIR_RIGHT_BOTTOM && SubChatCanDrag())
                GripResize(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case windowmsg::LAYOUT_RECORD:
            // Only the windows made by id carry a record; 0 and -1 ask for none.
            if (wparam != 0 && wparam != -1) TakeLayout(reinterpret_cast<LayoutRecord*>(wparam));
            return 0;
        case windowmsg::ADD_LINE:
            // The text pointer comes in wparam, the colour in lparam and the speaker pointer in x.
            AddChatLine(reinterpret_cast<const char*>(wparam), static_cast<uint32_t>(lparam),
                        reinterpret_cast<const char*>(x));
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void UISubChatHisWnd::TakeLayout(LayoutRecord* record) {
    // Only the pointer is kept, and StoreInfo writes through it later, so the record must live as
    // long as this window uses it.
    m_layout = record;
    LayoutContext context;
    if (const UIWindowMgr* windows = InstanceUIWindowMgr()) {
        context.screenWidth = windows->GetScreenWidth();
        context.screenHeight = windows->GetScreenHeight();
    }
    // The record is checked against the screen size before its values are used. The Move and
    // Resize that follow also update the list record, if there is one.
    record->Check(context);
    Move(record->X(), record->Y());
    Resize(record->W(), record->H());
}

void UISubChatHisWnd::StoreInfo() {
    // A window that was given no layout record has nothing to store here.
    if (!m_layout) return;
    m_layout->X() = m_x, m_layout->Y() = m_y, m_layout->W() = m_w, m_layout->H() = m_h;
}

void RegisterSubChatWindow() {
    // Both ids create the same class; what sets two windows apart is the index and layout they are
    // sent afterwards.
    for (int32_t id : {UISubChatHisWnd::kWindowId, UISubChatHisWnd::kSecondWindowId})
        UIWindowMgr::RegisterWindow(id, [] { return std::make_unique<UISubChatHisWnd>(); });
}
