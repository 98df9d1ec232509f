// The geometry of one compositor layer: its screen rectangle, its culling
// against the screen, the two depth values that stack the layers of one
// character against each other and the world, and the small per-layer depth
// corrections.
#include <cstdint>

#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "resource/actres.h"
#include "resource/sprres.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/characterrender.h"

namespace {

// Below this camera distance the camera counts as near and the headgears
// and the head are pulled forward more.
constexpr float kNearCameraDistance = 320.0f;
// The head's correction under view id 1095 tests a distance of its own.
constexpr float kHeadgear1095NearDistance = 32.0f;
constexpr int32_t kHeadgearLowersHead = 1095;

}  // namespace

CCharacterRender::QuadDepthValues CCharacterRender::CurrentQuadDepthValues() {
    QuadDepthValues values;
    if (const UIWindowMgr* windows = InstanceUIWindowMgr()) {
        values.screenWidth = static_cast<float>(windows->GetScreenWidth());
        values.screenHeight = static_cast<float>(windows->GetScreenHeight());
    }
    values.depthStep = g_distanceScale[0];
    values.scaleDepthFactor = g_distanceScale[1];
    values.uiScale = g_uiScale;
    values.verticalSlope = g_spriteScale[0];
    values.shadowSlope = g_spriteScale[1];
    return values;
}

bool CCharacterRender::BuildLayerQuad(const QuadDepthValues& depth, int32_t n, float s, const CSprClip& clip,
                                      float screenX, float screenY, float viewPointZ, float xShift,
                                      const CSprImage& image, int32_t offsetX, int32_t offsetY, LayerQuad& quad) {
    const float ys = clip.zoomY * s, xs = clip.zoomX * s;
    const float shownHeight = static_cast<float>(image.m_height) * static_cast<float>(1 + image.m_halvedHeight);
    const float shownWidth = static_cast<float>(image.m_width) * static_cast<float>(1 + image.m_halvedWidth);
    const float cy = static_cast<float>(clip.y + offsetY), cx = static_cast<float>(clip.x + offsetX);
    quad.top = cy * ys + screenY;
    quad.bottom = (shownHeight + cy) * ys + screenY + 1.0f;
    const bool mirrored = (clip.mirror & 1) != 0;
    // The left edge is the one worked out from the clip's own x, the right
    // one from its far side; mirroring only swaps which edge the texture's
    // left column goes to.
    const float left = mirrored ? cx * xs + screenX + 1.0f : cx * xs + screenX;
    const float right = mirrored ? (shownWidth + cx) * xs + screenX : (shownWidth + cx) * xs + screenX + 1.0f;
    quad.firstX = mirrored ? right : left;
    quad.secondX = mirrored ? left : right;
    if (quad.top >= depth.screenHeight || quad.bottom <= 0.0f || left >= depth.screenWidth || right <= 0.0f)
        return false;
    const float bias = static_cast<float>(n + 3) * depth.depthStep + s / depth.uiScale * depth.scaleDepthFactor;
    quad.bottomRhw = 1.0f / ((quad.bottom - screenY) * depth.verticalSlope + viewPointZ) + bias;
    quad.topRhw = 1.0f / ((quad.top - screenY) * depth.verticalSlope + viewPointZ) + bias;
    quad.firstX += xShift;
    quad.secondX += xShift;
    quad.colour = (uint32_t{clip.a} << 24) | (uint32_t{clip.r} << 16) | (uint32_t{clip.g} << 8) | clip.b;
    quad.angle = static_cast<float>(clip.angle);
    return true;
}

void CCharacterRender::AdjustHeadgearDepth(int32_t layerId, LayerQuad& quad, float cameraDistance) {
    const bool near = cameraDistance < kNearCameraDistance;
    switch (layerId) {
        case kSlotBottomHeadgear:
            if (near) quad.bottomRhw += 0.000027f, quad.topRhw += 0.000027f;
            break;
        case kSlotTopHeadgear:
            if (near) {
                quad.bottomRhw += 0.00004f;
                quad.topRhw += 0.0001f;
            } else {
                quad.topRhw += 0.000045f;
            }
            break;
        case kSlotMiddleHeadgear:
            if (near) quad.bottomRhw += 0.00003f, quad.topRhw += 0.00003f;
            break;
        default:
            break;
    }
}

void CCharacterRender::AdjustBodyLayerDepth(int32_t layerId, LayerQuad& quad, float cameraDistance,
                                            int32_t topHeadgear) {
    if (layerId != kSlotHead) return;
    if (topHeadgear == kHeadgearLowersHead) {
        const float lower = cameraDistance < kHeadgear1095NearDistance ? 0.000008f : 0.0000005f;
        quad.bottomRhw -= lower;
        quad.topRhw -= lower;
    } else if (cameraDistance < kNearCameraDistance) {
        quad.bottomRhw += 0.000025f;
        quad.topRhw += 0.000025f;
    }
}

void CCharacterRender::SetHeadgearRhw(LayerQuad& quad, float largestBottom, float largestTop, int32_t k) {
    quad.bottomRhw = largestBottom + static_cast<float>(k) * 0.000001f;
    quad.topRhw = largestTop + static_cast<float>(k) * 0.000001f;
}
