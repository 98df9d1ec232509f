/*
 * Shows a single picture, chosen by name through kMsgPicture, in a window that takes the picture's
 * size. LoadPicture keeps only the path, and Picture looks the bitmap up from it whenever it is
 * needed, so no bitmap pointer is held between frames. The setup messages add a title bar or a
 * close button; the title must be set before the picture is, because the window's height is worked
 * out in LoadPicture.
 */
#include "ui/windows/uiillustwnd.h"

#include <memory>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/folderutil.h"
#include "gamemode/gamemode.h"
#include "base/msgstringtable.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr const char* kIllustWndIllustFolder = "Illust\\";
constexpr const char* kIllustWndCardFolder = "cardbmp\\";
constexpr const char* kIllustWndIllustTitleBar = "basic_interface\\titlebar_left.bmp";
constexpr int32_t kIllustWndIllustCloseFromRight = 16, kIllustWndIllustCloseY = 3;

}  // namespace

CBitmapRes* UIIllustWnd::Picture() const {
    if (m_picturePath.empty()) return nullptr;
    CResMgr* resources = InstanceCResMgr();
    const char* resolved = ResolveUIPath(m_picturePath.c_str());
    // A picture found in neither folder is not asked for again each frame.
    if (!resources || !resources->IsExist(resolved)) return nullptr;
    return controls::LoadBitmap(resolved);
}

void UIIllustWnd::LoadPicture(const char* name) {
    // The name comes from the server: one file of the folder, nothing above it.
    const std::string file = name ? name : "";
    // A refused name leaves the picture shown so far in place.
    if (!IsSingleFileName(file)) {
        Invalidate();
        return;
    }
    CResMgr* resources = InstanceCResMgr();
    CBitmapRes* bitmap = nullptr;
    m_picturePath = controls::UIPath((std::string(kIllustWndIllustFolder) + file).c_str());
    if (resources && resources->IsExist(m_picturePath.c_str())) bitmap = Picture();
    if (!bitmap) {
        // The card folder is the second choice. If the file is not there either, the path stays
        // set, Picture returns null and nothing but the cleared background and any title is drawn.
        m_picturePath = controls::UIPath((std::string(kIllustWndCardFolder) + file).c_str());
        bitmap = Picture();
    }
    if (bitmap && (bitmap->m_width != m_w || bitmap->m_height != m_h)) {
        int32_t height = bitmap->m_height;
        // The title bar needs room above the picture: a 200 x 300 picture under a bar 17 high
        // makes the window 200 x 317.
        if (m_hasTitle)
            if (const CBitmapRes* bar = controls::LoadUIBitmap(controls::UIPath(kIllustWndIllustTitleBar))) height += bar->m_height;
        Resize(bitmap->m_width, height);
    }
    Invalidate();
}

void UIIllustWnd::OnDestroy() {
    if (m_picturePath.empty()) return;
    CResMgr* resources = InstanceCResMgr();
    CBitmapRes* bitmap = Picture();
    // Read afresh next time, unless something else still holds the picture.
    if (resources && bitmap && bitmap->GetRefCount() == 0) resources->Unload(bitmap);
}

void UIIllustWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    // Moves the picture down by the bar height for which LoadPicture made room.
    const int32_t top = m_hasTitle ? DrawTitleBar(false, "", 0) : 0;
    if (CBitmapRes* bitmap = Picture()) DrawBitmap(0, top, bitmap, true);
}

// Without a close button the frame does not get to see mouse moves.
void UIIllustWnd::OnMouseMove(int32_t x, int32_t y) {
    if (m_closable) UIFrameWnd::OnMouseMove(x, y);
}

intptr_t UIIllustWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                              intptr_t y) {
    switch (message) {
        case kMsgPicture: LoadPicture(reinterpret_cast<const char*>(wparam)); return 0;
        case kMsgSetup:
            // Reset also removes the close button, which is a child. Any value other than reset
            // and title adds one.
            if (wparam == kSetupReset) {
                m_hasTitle = m_closable = false;
                DeleteAllChildren();
            } else if (wparam == kSetupTitle) {
                m_hasTitle = true;
            } else {
                // Placed by the window's width at this moment, so the picture should have set the
                // size already: at width 200 the button stands at x 184.
                if (UIBitmapButton* close = MakeCloseButton("", 0)) close->Move(m_w - kIllustWndIllustCloseFromRight, kIllustWndIllustCloseY);
                m_closable = true;
                Invalidate();
            }
            return 0;
        case kCommandMsg:
            if (wparam == kCloseButtonId) {
                // The window does not delete itself here; it sends the game mode a picture message
                // with an empty name.
                if (CModeMgr* modes = InstanceCModeMgr())
                    if (CGameMode* mode = modes->GetGameMode())
                        mode->SendMsg(kModeMsgPicture, reinterpret_cast<intptr_t>(""), -1, 1, 0);
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->ReleaseCapture();
            }
            return 0;
        default:
            return m_closable ? UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y)
                              : UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterIllustWindow() {
    UIWindowMgr::RegisterWindow(UIIllustWnd::kWindowId, [] { return std::make_unique<UIIllustWnd>(); });
}
