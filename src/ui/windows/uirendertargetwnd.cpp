/*
 * Shows one fixed character together with an effect on a black ground. OnCreate sets up the
 * character and starts the effect with a draw callback; the callback gathers the effect's
 * primitives in m_effectPrims, and OnDraw turns them into window quads behind the character's in
 * the list, then empties the gathered ones.
 */
#include "ui/windows/uirendertargetwnd.h"

#include <algorithm>
#include <vector>

#include "3dlib/renderer.h"
#include "effect/effect.h"
#include "effect/effectmgr.h"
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
// The effects come from the manager and the window merely lists them, so it has to have them
// deleted here or they would outlive it.
UIRenderTargetWnd::~UIRenderTargetWnd() {
    if (CEffectMgr* effects = InstanceCEffectMgr())
        for (CEffect* effect : m_effects) effects->DeleteEffect(effect, true);
}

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
    CEffectMgr* effects = InstanceCEffectMgr();
    // Without the effect the character stands on black alone.
    CEffect* effect = effects ? effects->CreateEffect(0, kEffectId, 0.0f, 0.0f, 0.0f) : nullptr;
    if (!effect) return;
    effect->SetDrawCallback(&UIRenderTargetWnd::CollectEffectPrim);
    m_effects.push_back(effect);
}

// Being static, the callback has no window of its own and looks it up by id; primitives arriving
// while none is open are dropped. Only the pointer is stored, not a copy.
void UIRenderTargetWnd::CollectEffectPrim(RenderPrim* prim, int32_t) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* window = windows ? dynamic_cast<UIRenderTargetWnd*>(windows->GetWindow(kWindowId)) : nullptr;
    if (window && prim) window->m_effectPrims.push_back(prim);
}

void UIRenderTargetWnd::OnDraw() {
    SetColorQuad(m_w, m_h, kRenderTargetBlack);
    if (!m_compositor) {
        // Emptied on this path too, or pointers from earlier frames would pile up.
        m_effectPrims.clear();
        return;
    }
    std::vector<RenderQuadPrim*> prims;
    m_compositor->RenderForWindow(prims);
    m_quads.insert(m_quads.end(), prims.begin(), prims.end());
    // The effect's pictures of this frame join as quads of the window's own.
    for (const RenderPrim* prim : m_effectPrims) {
        // Only four vertices without an index list fit a quad; a primitive with six vertices, for
        // example, is skipped.
        if (!g_renderer || prim->vertexCount != 4 || !prim->vertices || prim->indexCount != 0) continue;
        RenderQuadPrim* quad = g_renderer->BorrowQuadPrimitive();
        if (!quad) continue;
        // The base assignment also copies the vertices pointer, which still refers to the effect's
        // array. The corners are therefore copied into the quad's own storage and the pointer is
        // redirected there.
        static_cast<RenderPrim&>(*quad) = *prim;
        std::copy(prim->vertices, prim->vertices + 4, quad->quad);
        quad->vertices = quad->quad;
        m_quads.push_back(quad);
    }
    m_effectPrims.clear();
}

void RegisterRenderTargetWindow() {
    UIWindowMgr::RegisterWindow(UIRenderTargetWnd::kWindowId, [] { return std::make_unique<UIRenderTargetWnd>(); });
}
