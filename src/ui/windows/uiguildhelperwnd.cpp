/*
 * Runs the guild guide, the name box that follows it, and the tip viewer. The guide's buttons open
 * and close the other two through the window manager, and the windows find each other by id rather
 * than by kept pointers. While the guide is dragged, its mouse handlers fade the create box and
 * keep it at the guide's right edge. The name box serves two uses chosen by m_variant, which
 * decides its texts, its window id and the mode message that carries the name. The guide's
 * position lives in a layout record that arrives by message and is written back in StoreInfo.
 */
#include "ui/windows/uiguildhelperwnd.h"

#include <memory>

#include "base/msgstringtable.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitextviewer.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/tiptextlist.h"
#include "ui/windows/uiguildwnd.h"

using namespace guildwnd;

namespace {

constexpr int32_t kHelperTitleMsg = 2074, kHelperTextMsg = 2075;
// Index 0 is for naming a new guild and index 1 for confirming a disband, as chosen in
// UICreateGuildWnd::OnDraw.
constexpr int32_t kNameBoxTitleMsg[2] = {2076, 2088}, kNameBoxTextMsg[2] = {2077, 2089};
constexpr int32_t kEmptyNameMsg = 2080, kLinkInNameMsg = 2812, kTipTitleMsg = 2078;
constexpr int32_t kModeDisbandMsg = 106, kModeCreateMsg = 112;
constexpr uint32_t kNameBoxFadedAlpha = 128;

// One base name gives all three pictures: "btn_ok" becomes btn_ok.bmp, btn_ok_a.bmp and
// btn_ok_b.bmp. The returned pointer is for use only; the button is a child of the parent.
UIBitmapButton* AddHelperButton(UIWindow& parent, int32_t id, const std::string& base, int32_t x, int32_t y) {
    UIBitmapButton* button = AddBitmapButton(parent, id, base + ".bmp", base + "_a.bmp", base + "_b.bmp", nullptr);
    button->Move(x, y);
    return button;
}

void CloseWindowOf(int32_t id) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(id);
}

}  // namespace

// ---- The guide ----

void UIGuildHelperWnd::OnCreate(int32_t w, int32_t h) {
    const std::string folder = UiPicture("guild_helper\\");
    AddHelperButton(*this, kHelpId, folder + "btn_help", 8, h - 24);
    AddHelperButton(*this, kCreateId, folder + "create_guild", 70, h - 24);
    AddHelperButton(*this, kOkId, folder + "btn_ok", w - 52, h - 24);
}

void UIGuildHelperWnd::StoreInfo() {
    // The record comes with the LAYOUT_RECORD message; until then there is nowhere to store the
    // place.
    if (!m_record) return;
    m_record->X() = m_x;
    m_record->Y() = m_y;
    m_record->W() = m_w;
    m_record->H() = m_h;
}

void UIGuildHelperWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kHelperTitleMsg), m_w);
    DrawBody(17, m_w, nullptr);
    DrawButtonBar(2, m_w, 1);
    TextOut(15, 32, MsgStr(kHelperTextMsg), 0, 0, 12, 0);
}

// The box stands two pixels right of the guide with equal tops: a guide at x 230 that is 200 wide
// puts it at 432.
void UIGuildHelperWnd::PlaceNameBox(UIWindow& nameBox) const { nameBox.Move(m_x + m_w + 2, m_y); }

void UIGuildHelperWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Only the title row drags the guide.
    if (y > 16) return;
    UIFrameWnd::OnLBtnDown(x, y);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Only the create box, window 213, is looked up. The disband box has another id and is neither
    // faded nor moved along.
    if (UIWindow* nameBox = windows ? windows->GetWindow(UICreateGuildWnd::kCreateWindowId) : nullptr)
        nameBox->StartFade(kNameBoxFadedAlpha);
}

void UIGuildHelperWnd::OnMouseMove(int32_t x, int32_t y) {
    // The base handler must run first, since a drag changes the guide's position there and the box
    // is placed from the new m_x and m_y.
    UIFrameWnd::OnMouseMove(x, y);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (UIWindow* nameBox = windows ? windows->GetWindow(UICreateGuildWnd::kCreateWindowId) : nullptr)
        PlaceNameBox(*nameBox);
}

void UIGuildHelperWnd::OnLBtnUp(int32_t x, int32_t y) {
    UIFrameWnd::OnLBtnUp(x, y);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Full opacity comes back on any release over the guide, whether or not a drag went before;
    // this undoes the fade from OnLBtnDown.
    if (UIWindow* nameBox = windows ? windows->GetWindow(UICreateGuildWnd::kCreateWindowId) : nullptr)
        nameBox->StartFade(255);
}

intptr_t UIGuildHelperWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (message == controls::kMsgCommand && windows) {
        switch (wparam) {
            case kOkId:
                // The guide's own id is last in the list, so its companions are closed before the
                // window whose handler is running.
                for (int32_t id : {UIGuildTipWnd::kWindowId, UICreateGuildWnd::kCreateWindowId, kWindowId})
                    windows->DeleteWindow(id);
                return 0;
            case kHelpId:
                // The button is a toggle: DeleteWindow reports whether the tips were open, and
                // only when they were not is the window made.
                if (!windows->DeleteWindow(UIGuildTipWnd::kWindowId)) windows->MakeWindow(UIGuildTipWnd::kWindowId);
                return 0;
            case kCreateId:
                // This is a toggle too. A second press closes the box, and with it any name typed
                // so far.
                if (windows->DeleteWindow(UICreateGuildWnd::kCreateWindowId)) return 0;
                if (UIWindow* nameBox = windows->MakeWindow(UICreateGuildWnd::kCreateWindowId)) {
                    int32_t sx = 0, sy = 0;
                    // GetScreenPos takes an offset inside the window and turns it into screen
                    // coordinates, so starting from 0, 0 gives the guide's top left corner.
                    GetScreenPos(sx, sy);
                    nameBox->Move(sx + m_w + 2, sy);
                }
                return 0;
            default: break;
        }
    }
    if (message == windowmsg::LAYOUT_RECORD) {
        m_record = reinterpret_cast<LayoutRecord*>(wparam);
        // A null record is kept as null, which also turns StoreInfo into a no-op.
        if (!m_record) return 0;
        // An unusable record is filled with defaults before it is applied, so the Move below works
        // on checked or default values. Only the position is applied here; the size is written to
        // the record but does not resize the window.
        if (!m_record->IsValid(ScreenLayoutContext())) {
            m_record->X() = 230;
            m_record->Y() = 0;
            m_record->W() = 200;
            m_record->H() = 150;
        }
        Move(m_record->X(), m_record->Y());
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// ---- The name box ----

void UICreateGuildWnd::OnCreate(int32_t w, int32_t h) {
    auto edit = std::make_unique<UIEditCtrl>();
    edit->Create(124, 20);
    edit->Move(13, 42);
    // The limit of 23 characters is set on the control itself; SendName does not check the length
    // again.
    edit->m_maxLength = kNameChars;
    edit->SetBackColor(230, 230, 230);
    m_nameEdit = edit.get();
    AddChild(std::move(edit));
    AddHelperButton(*this, kOkId, UiPicture("btn_ok"), w - 92, h - 24);
    AddHelperButton(*this, kCancelId, UiPicture("btn_cancel"), w - 46, h - 24);
    m_defaultControlId = kOkId;
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_nameEdit);
}

void UICreateGuildWnd::OnDraw() {
    // Any variant other than 0 shows the disband texts, which also keeps the index within the
    // two-entry tables.
    const size_t use = m_variant == 0 ? 0 : 1;
    DrawBody(17, m_w, nullptr);
    DrawButtonBar(2, m_w, 1);
    DrawTitleBar(false, MsgStr(kNameBoxTitleMsg[use]), m_w);
    TextOut(16, 23, MsgStr(kNameBoxTextMsg[use]), 0, 0, 12, 0);
}

void UICreateGuildWnd::SendName() {
    if (!m_nameEdit) return;
    const std::string name = m_nameEdit->GetText();
    // The text is selected whatever follows, so after a refusal the player can type over the name
    // at once.
    m_nameEdit->SelectAll();
    if (name.empty()) {
        ChatRefusal(MsgStr(kEmptyNameMsg));
        return;
    }
    // A name holding an item link tag is refused here, before any request goes out. The box stays
    // open, as it does for an empty name.
    if (UIEditCtrl::HasItemLinkTag(name)) {
        ChatRefusal(MsgStr(kLinkInNameMsg));
        return;
    }
    // Disbanding sends the typed name and closes the box at once. The match with the guild's real
    // name is not tested here.
    if (m_variant == 1) {
        SendModeMsg(kModeDisbandMsg, reinterpret_cast<intptr_t>(name.c_str()));
        CloseWindowOf(kDisbandWindowId);
    } else {
        // After a create request the box stays open; within this class only the cancel button
        // closes it.
        SendModeMsg(kModeCreateMsg, reinterpret_cast<intptr_t>(name.c_str()));
    }
}

intptr_t UICreateGuildWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    if (message == controls::kMsgCommand && wparam == kOkId) {
        SendName();
        return 0;
    }
    if (message == controls::kMsgCommand && wparam == kCancelId) {
        CloseWindowOf(OwnWindowId());
        return 0;
    }
    // This goes to UIFrameWnd and passes over the guide, although the guide is the parent class.
    // The guide's handler would answer the OK id by closing three windows and would take over a
    // layout record.
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// ---- The guild tips ----

void UIGuildTipWnd::OnCreate(int32_t w, int32_t h) {
    auto viewer = std::make_unique<UITextViewer>();
    viewer->CreateAt(10, 22, w - 15, h - 55, 0);
    viewer->SetBackgroundColour(Chip(2, 2));
    // The pointer is taken before the move hands the viewer to the child list.
    m_viewer = viewer.get();
    AddChild(std::move(viewer));
    m_lineCount = 0;
    for (const CTipTextList::Tip& tip : CTipTextList::GetGuildTips())
        for (std::string line : tip) {
            // The loop takes each line by copy, so the viewer gets a pointer to a buffer of its
            // own and the shared tip list cannot be changed through it. The last argument is the
            // wrap width.
            m_viewer->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(line.data()), kWrapWidth);
            ++m_lineCount;
        }
    AddHelperButton(*this, kCloseId, UiPicture("btn_close"), w - 50, h - 24);
}

void UIGuildTipWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kTipTitleMsg), m_w);
    DrawBody(17, m_w, nullptr);
    DrawButtonBar(2, m_w, 1);
}

// Whatever the message, the answer is 0 and nothing is passed on to the base class.
intptr_t UIGuildTipWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (message == controls::kMsgCommand && wparam == kCloseId) CloseWindowOf(kWindowId);
    return 0;
}
