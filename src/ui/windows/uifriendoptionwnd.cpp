/*
 * Shows three check boxes that mirror whisper settings held in the client data. OnCreate fills the
 * boxes from those settings, and each later click arrives in SendMsg, which writes the new state
 * straight back, so there is no separate step to apply changes. A box, its row and its setting are
 * tied together by one index, which FoSetting turns into the field to read or write. The window's
 * place comes from a layout record that is handed over by message, and StoreInfo writes size and
 * position back into it.
 */
#include "ui/windows/uifriendoptionwnd.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"

namespace {

constexpr uint32_t kFoLineColour = 0xC0C0C0;

struct FoBoxRow {
    int32_t y;
    int32_t label;
};
// Indexed by UIFriendOptionWnd::Box, so the order must match that enum and the cases in FoSetting.
// A swapped row would put a label beside the wrong setting.
constexpr FoBoxRow kFoRows[3] = {{21, 361}, {37, 359}, {53, 362}};

// Returns the address of the field, so OnCreate can read and SendMsg can write through the same
// mapping. Any index other than kOthers and kFriends ends at the sound setting.
int32_t* FoSetting(CClientData& data, int32_t box) {
    switch (box) {
        case UIFriendOptionWnd::kOthers: return &data.m_isShowWhisperWnd;
        case UIFriendOptionWnd::kFriends: return &data.m_isShowWhisperWnd_Friend;
        default: return &data.m_isPlayWhisperOpenSound;
    }
}

}  // namespace

void UIFriendOptionWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    CClientData* data = InstanceCClientData();
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const char* label = MsgStr(kFoRows[i].label);
        auto box = std::make_unique<UICheckBox>();
        // The label's width plus 12 pixels, but at most the window's width less 15: 198 in a
        // window 213 wide.
        const int32_t width =
            std::min(GetTextWidth(label, static_cast<int32_t>(std::strlen(label)), 0, 12, false) + 12, w - 15);
        box->Create(width, 12);
        box->SetBitmapAndText(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str(),
                              label);
        box->Move(6, kFoRows[i].y);
        // Set before it has a parent: nothing is told yet.
        box->SetCheck(data ? *FoSetting(*data, static_cast<int32_t>(i)) : 0);
        // Kept without ownership, for finding the sender later. It must be taken before the box is
        // moved into the window.
        m_boxes[i] = box.get();
        AddChild(std::move(box));
    }
    MakeCloseButton("Alt+I", w);
}

void UIFriendOptionWnd::OnDraw() {
    const int32_t top = DrawTitleBar(false, MsgStr(355), m_w);
    DrawBody(top, m_w, nullptr);
    const int32_t bar = DrawButtonBar(0, m_w, 1);
    // A line along the upper edge of the button bar: a bar 21 high in a window of 90 puts it at y
    // 69.
    FillBox(0, m_h - bar, m_w, 1, kFoLineColour);
}

void UIFriendOptionWnd::StoreInfo() {
    // No record is known until kLayoutRecordMsg has brought one, and until then there is nowhere
    // to store the place.
    if (!m_record) return;
    m_record->W() = m_w;
    m_record->H() = m_h;
    m_record->X() = m_x;
    m_record->Y() = m_y;
}

intptr_t UIFriendOptionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    if (message == kCommandMsg && wparam == kCloseButtonId) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    // The boxes share the default id, so the id only says that some check box was clicked. The
    // sender's position in m_boxes tells which one, and an unknown sender changes nothing.
    if (message == kCommandMsg && wparam == UICheckBox::kDefaultId) {
        CClientData* data = InstanceCClientData();
        const auto found = std::find(m_boxes.begin(), m_boxes.end(), sender);
        if (data && found != m_boxes.end())
            *FoSetting(*data, static_cast<int32_t>(found - m_boxes.begin())) = static_cast<int32_t>(lparam);
        return 0;
    }
    if (message == kLayoutRecordMsg) {
        m_record = reinterpret_cast<LayoutRecord*>(wparam);
        if (m_record) {
            // Checked against the present screen before its position is read for the move.
            m_record->Check(ScreenLayoutContext());
            Move(m_record->X(), m_record->Y());
        }
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterFriendOptionWindow() {
    UIWindowMgr::RegisterWindow(UIFriendOptionWnd::kWindowId, [] { return std::make_unique<UIFriendOptionWnd>(); });
}
