// The memo edit window of the mini-map and the registration of both windows.
#include <memory>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/minimapmemo.h"
#include "ui/windows/uiminimapwnd.h"

namespace {
constexpr uint32_t kMemoEditEditWhite = 0xFFFFFFFFu;
constexpr int32_t kMemoEditTipClose = 2741, kMemoEditTipText = 2753, kMemoEditTipOk = 2754, kMemoEditEditTitle = 2755;
constexpr int32_t kMemoEditEditX = 5, kMemoEditEditY = 19, kMemoEditEditW = 200, kMemoEditEditH = 18, kMemoEditOkX = 205, kMemoEditOkY = 19;
}  // namespace

void UIEditctrlWnd::OnCreate(int32_t w, int32_t) {
    MakeCloseButton(MsgStr(kMemoEditTipClose), 0)->Move(w - 14, 3);
    MakeBitmapButton(kOkId, kMemoEditOkX, kMemoEditOkY, "minimap\\memo_ok", MsgStr(kMemoEditTipOk), true);
    auto edit = std::make_unique<UIEditCtrl>();
    edit->Create(kMemoEditEditW, kMemoEditEditH);
    edit->Move(kMemoEditEditX, kMemoEditEditY);
    edit->m_maxLength = kMaxTextBytes;
    edit->SetBackColor(232, 232, 232);
    edit->SetFrameColor(200, 100, 100);
    edit->m_noFrame = 0;
    edit->m_tooltip = MsgStr(kMemoEditTipText);
    // AddChild takes over the ownership; m_edit is a plain pointer and has to be read before the
    // move empties edit.
    m_edit = edit.get();
    AddChild(std::move(edit));
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_edit);
}

void UIEditctrlWnd::OnDraw() {
    ClearDC(kMemoEditEditWhite);
    DrawTitleBar(true, MsgStr(kMemoEditEditTitle), 0);
}

// Writes the field's text with the pending place to the memo file of the current map. Only when
// that succeeds does it refresh the minimap and close the window.
void UIEditctrlWnd::AppendMemo() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    const CClientData* data = InstanceCClientData();
    // The memo belongs to the map, open minimap or not.
    const std::string path = data ? minimapmemo::FilePath(data->m_mapName) : std::string();
    // An unwritable file leaves the window open with the text.
    if (!minimapmemo::Append(path, g_pendingMemoPlace.x, g_pendingMemoPlace.y, m_edit ? m_edit->GetText() : ""))
        return;
    // The memo is already written at this point; without a window manager there is nothing to
    // refresh or close.
    if (!windows) return;
    // An open minimap reads the file again, so the new memo shows at once. With no minimap window
    // the cast gives null and the step is skipped.
    if (auto* minimap = dynamic_cast<UIMiniMapWnd*>(windows->GetWindow(UIMiniMapWnd::kWindowId))) minimap->LoadMemoFile();
    // Closing comes last, so that nothing of this window is used after it has been given up.
    windows->DeleteWindow(kWindowId);
}

intptr_t UIEditctrlWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    switch (message) {
        case MSG_DEFAULT_ACTION:
            // The field's default action is passed on as the OK command and so saves the same way
            // as the button, but an empty field stops here. The same action from another sender is
            // left to the frame.
            if (sender && sender == m_edit) {
                if (!m_edit->GetText().empty()) SendMsg(this, kCommandMsg, kOkId);
                return 0;
            }
            return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
        case kCommandMsg:
            if (wparam == kOkId) {
                AppendMemo();
            } else if (wparam == kCloseButtonId) {
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            }
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterMiniMapWindows() {
    UIWindowMgr::RegisterWindow(UIMiniMapWnd::kWindowId, [] { return std::make_unique<UIMiniMapWnd>(); });
    UIWindowMgr::RegisterWindow(UIEditctrlWnd::kWindowId, [] { return std::make_unique<UIEditctrlWnd>(); });
}
