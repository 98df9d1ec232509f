#pragma once
// A small window showing one fixed character drawn by the compositor
// through the window's own quads, on black.
#include <cstdint>
#include <memory>

#include "ui/windows/uiframewnd.h"

class CCharacterRender;

class UIRenderTargetWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 293;

    UIRenderTargetWnd();
    ~UIRenderTargetWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override { Invalidate(); }
    void OnDraw() override;

    CCharacterRender* GetCompositor() const { return m_compositor.get(); }

private:
    std::unique_ptr<CCharacterRender> m_compositor;
};

void RegisterRenderTargetWindow();
