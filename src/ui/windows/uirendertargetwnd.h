#pragma once
// A small window showing one fixed character drawn by the compositor
// through the window's own quads, on black, with a running effect whose
// pictures the window collects for its own list.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/windows/uiframewnd.h"

class CCharacterRender;
class CEffect;
struct RenderPrim;

class UIRenderTargetWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 293;
    static constexpr int32_t kEffectId = 1090;

    UIRenderTargetWnd();
    ~UIRenderTargetWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override { Invalidate(); }
    void OnDraw() override;

    // The draw callback of the window's effects: the primitive joins the
    // list of window 293, when that window exists, until its next drawing.
    static void CollectEffectPrim(RenderPrim* prim, int32_t renderFlags);

    CCharacterRender* GetCompositor() const { return m_compositor.get(); }
    const std::vector<CEffect*>& GetEffects() const { return m_effects; }

private:
    std::unique_ptr<CCharacterRender> m_compositor;
    std::vector<CEffect*> m_effects;        // the effect manager's; retired with the window
    std::vector<RenderPrim*> m_effectPrims;  // the renderer's, for this frame
};

void RegisterRenderTargetWindow();
