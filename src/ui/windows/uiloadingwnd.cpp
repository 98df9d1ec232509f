#include "ui/windows/uiloadingwnd.h"

#include <memory>
#include <string>

#include "base/clientinfo.h"
#include "base/file.h"
#include "base/msgstringtable.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"
#include "ui/controls/uibargraph.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/loadingscreen.h"

namespace {

constexpr int32_t kLoadingBarW = 240, kLoadingBarH = 15;
// The bar's fill colour's cell of the skin's colour chip.
constexpr int32_t kLoadingBarChipX = 22, kLoadingBarChipY = 2;

// The picture from the resource manager, or null when it cannot be loaded
// (the manager reports a missing one once per path): the wallpaper then goes.
CBitmapRes* LoadLoadingPicture(const std::string& path) {
    CResMgr* res = InstanceCResMgr();
    if (!res || path.empty()) return nullptr;
    auto* bitmap = dynamic_cast<CBitmapRes*>(res->Get(ResolveUIPath(path.c_str())));
    return bitmap && bitmap->m_pixels ? bitmap : nullptr;
}

}  // namespace

UILoadingWnd::UILoadingWnd() : UIFrameWnd(false) {}

void UILoadingWnd::OnCreate(int32_t, int32_t) {
    auto bar = std::make_unique<UIBarGraph2>();
    bar->Create(kLoadingBarW, kLoadingBarH);
    bar->Move(0, 0);
    bar->SetPercent(0.0f);
    int32_t red = 0, green = 0, blue = 0;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(kLoadingBarChipX, kLoadingBarChipY, red, green, blue);
    bar->m_barRed = red, bar->m_barGreen = green, bar->m_barBlue = blue;
    m_bar = bar.get();
    AddChild(std::move(bar));
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    CBitmapRes* picture = LoadLoadingPicture(ChooseLoadingScreen(g_loadingScreens));
    windows->SetWallpaper(picture);
    // The wallpaper keeps its own copy of the pixels.
    if (picture) InstanceCResMgr()->Unload(picture);
}

intptr_t UILoadingWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (message == kSetPercentMsg && m_bar) m_bar->SetPercent(static_cast<float>(static_cast<int32_t>(wparam)));
    return 0;
}

void RegisterLoadingWindow() {
    UIWindowMgr::RegisterWindow(UILoadingWnd::kWindowId, [] { return std::make_unique<UILoadingWnd>(); });
}
