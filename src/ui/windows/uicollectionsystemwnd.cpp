/*
 * Plays a slot-machine sprite animation, sends an item on the first click, then runs to the frame
 * named by message 80 and closes the window. OnDraw advances m_frame and OnProcess compares it
 * with m_targetFrame, so the window depends on both being called repeatedly. The target starts at
 * -1, a value m_frame never takes, so the reels spin until a target arrives. Setting m_stopping
 * hands m_time over from OnDraw, which paces the frames with it, to OnProcess, which times the
 * closing.
 */
#include "ui/windows/uicollectionsystemwnd.h"

#include <cmath>
#include <memory>

#include "3dlib/dc.h"
#include "3dlib/renderer.h"
#include "3dlib/spritecache.h"
#include "3dlib/texture.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr const char* kSlotMachineAction = "collection_slotmachine.act";
constexpr const char* kSlotMachineSprite = "collection_slotmachine.spr";
// Game-mode message: send the collected item.
constexpr int32_t kModeCollectItem = 282;

// Packs the clip's tint as 0xAARRGGBB: a 255, r 16, g 32, b 48 gives 0xFF102030. Widening before
// the shift keeps a high alpha out of the sign bit of an int.
uint32_t ClipColour(const CSprClip& clip) {
    return static_cast<uint32_t>(clip.a) << 24 | static_cast<uint32_t>(clip.r) << 16 |
           static_cast<uint32_t>(clip.g) << 8 | clip.b;
}

}  // namespace

CUICollectionSystemWnd::CUICollectionSystemWnd() : UIFrameWnd(false), m_time(platform::timeGetTime()) {}

intptr_t CUICollectionSystemWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                         intptr_t x, intptr_t y) {
    if (message != kMsgSet) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    // The item has to arrive before the click, or the click sends the initial -1. A target
    // restarts the animation at frame 0 with the slower 200 ms step, so it plays through from the
    // start up to the target.
    if (wparam == 0) {
        m_item = static_cast<int32_t>(lparam);
    } else {
        m_targetFrame = static_cast<int32_t>(lparam);
        m_frame = 0;
        m_frameDelay = kResultDelay;
    }
    return 0;
}

void CUICollectionSystemWnd::OnLBtnDown(int32_t, int32_t) {
    // Only the first click asks the server.
    if (m_started) return;
    m_started = true;
    controls::SendModeMsg(kModeCollectItem, m_item, 0);
}

void CUICollectionSystemWnd::OnProcess() {
    Invalidate();
    if (m_frame != m_targetFrame) return;
    const uint32_t now = platform::timeGetTime();
    if (!m_stopping) {
        m_stopping = true;
        m_time = now;
    }
    // The unsigned difference stays right when the tick counter wraps round to 0.
    if (now - m_time > kCloseAfter)
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
}

void CUICollectionSystemWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    CResMgr* resources = InstanceCResMgr();
    auto* actions = resources ? dynamic_cast<CActRes*>(resources->GetFromString(kSlotMachineAction)) : nullptr;
    auto* sprite = resources ? dynamic_cast<CSprRes*>(resources->GetFromString(kSlotMachineSprite)) : nullptr;
    if (!actions || !sprite) return;
    const uint32_t action = m_started ? 1 : 0;
    const int32_t count = actions->GetMotionCount(action);
    if (count <= 0) return;
    // The click switches from action 0 to action 1, whose frame count may be smaller, so the old
    // index is checked before GetMotion uses it.
    if (m_frame < 0 || m_frame >= count) m_frame = 0;
    const CMotion& motion = actions->GetMotion(action, static_cast<uint32_t>(m_frame));
    for (const CSprClip& clip : motion.m_sprClips) {
        const CSprImage* image = clip.sprIndex < 0 ? nullptr : sprite->GetImage(clip.sprType, clip.sprIndex);
        if (!image || !m_dc) continue;
        CTexture* texture = nullptr;
        TexRect rect;
        if (clip.sprType == CSprRes::ARGB_IMAGE) {
            texture = image->m_texture.get();
        } else if (g_renderer) {
            // A paletted image shares a cache texture with others, and rect receives its place
            // there as fractions. CacheSprite runs only when the lookup misses.
            texture = g_renderer->FindCachedSprite(image, sprite->m_palette, &rect);
            if (!texture) texture = g_renderer->CacheSprite(image, sprite->m_palette, &rect);
        }
        if (!texture) continue;
        // Turns the fraction into texels: a left of 0.25 in a texture 256 wide gives u = 64.
        const auto u = static_cast<int>(std::lround(rect.left * static_cast<float>(texture->m_width)));
        const auto v = static_cast<int>(std::lround(rect.top * static_cast<float>(texture->m_height)));
        m_dc->DrawTextureEx(0, 0, m_w, m_h, texture, image->m_width, image->m_height, clip.zoomX, clip.zoomY,
                            ClipColour(clip), clip.mirror != 0, m_w / 2 + clip.x, m_h / 2 + clip.y, u, v);
    }
    // The target frame keeps being drawn but no longer steps, and m_time must stay untouched
    // because OnProcess measures the closing delay from it.
    if (m_stopping) return;
    const uint32_t now = platform::timeGetTime();
    if (now - m_time > static_cast<uint32_t>(m_frameDelay)) {
        if (++m_frame >= count) m_frame = 0;
        m_time = now;
    }
}

void RegisterCollectionSystemWindow() {
    UIWindowMgr::RegisterWindow(CUICollectionSystemWnd::kWindowId,
                                [] { return std::make_unique<CUICollectionSystemWnd>(); });
}
