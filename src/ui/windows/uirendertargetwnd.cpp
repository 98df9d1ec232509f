#include "ui/windows/uirendertargetwnd.h"

#include <vector>

#include "ui/uiwindowmgr.h"
#include "ui/windows/characterrender.h"

namespace {
// The appearance shown.
constexpr int32_t kRenderTargetJob = 4073, kRenderTargetSex = 1, kRenderTargetHairStyle = 1;
constexpr int32_t kRenderTargetAction = 4;
constexpr int32_t kRenderTargetBottom = 1267, kRenderTargetTop = 495, kRenderTargetMiddle = 873;
constexpr int32_t kRenderTargetRobe = 17;
constexpr uint32_t kRenderTargetBlack = 0xFF000000u;
}  // namespace

UIRenderTargetWnd::UIRenderTargetWnd() : UIFrameWnd(true) {}
UIRenderTargetWnd::~UIRenderTargetWnd() = default;

void UIRenderTargetWnd::OnCreate(int32_t w, int32_t h) {
    m_compositor = std::make_unique<CCharacterRender>(w, h);
    CCharacterRender& c = *m_compositor;
    c.m_renderJob = kRenderTargetJob;
    c.m_sex = kRenderTargetSex;
    c.m_hairStyle = kRenderTargetHairStyle;
    c.m_actionIndex = kRenderTargetAction;
    c.m_headgearBottom = kRenderTargetBottom;
    c.m_headgearTop = kRenderTargetTop;
    c.m_headgearMid = kRenderTargetMiddle;
    c.SetRobe(kRenderTargetRobe);
}

void UIRenderTargetWnd::OnDraw() {
    SetColorQuad(m_w, m_h, kRenderTargetBlack);
    if (!m_compositor) return;
    std::vector<RenderQuadPrim*> prims;
    m_compositor->RenderForWindow(prims);
    m_quads.insert(m_quads.end(), prims.begin(), prims.end());
}

void RegisterRenderTargetWindow() {
    UIWindowMgr::RegisterWindow(UIRenderTargetWnd::kWindowId, [] { return std::make_unique<UIRenderTargetWnd>(); });
}
