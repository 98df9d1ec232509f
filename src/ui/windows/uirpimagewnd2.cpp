/*
 * Keeps a picture name and a copy count, and draws that many full copies over a plain quad of the
 * window's size; before the first SetImage it draws nothing.
 */
#include "ui/windows/uirpimagewnd2.h"

#include <memory>

#include "ui/uiwindowmgr.h"

namespace {
constexpr uint32_t kRPImageBackColour = 0;
constexpr uint32_t kRPImageWhite = 0xFFFFFFFFu;
}  // namespace

UIRPImageWnd2::UIRPImageWnd2() : UIFrameWnd(true) {}

void UIRPImageWnd2::SetImage(const std::string& pictureName, int32_t repeatCount) {
    m_pictureName = pictureName;
    m_repeatCount = repeatCount;
    m_pictureSet = 1;
    Invalidate();
}

void UIRPImageWnd2::OnDraw() {
    if (m_pictureSet != 1) return;
    SetColorQuad(m_w, m_h, kRPImageBackColour);
    // A count of 0 or less leaves only the background quad.
    for (int32_t i = 0; i < m_repeatCount; ++i) AddTextureQuad(0, 0, m_pictureName.c_str(), kRPImageWhite, 0, 0);
}

void RegisterRPImageWindow() {
    UIWindowMgr::RegisterWindow(UIRPImageWnd2::kWindowId, [] { return std::make_unique<UIRPImageWnd2>(); });
}
