// The geometry of one compositor layer: its screen rectangle, its culling
// against the screen, the two depth values that stack the layers of one
// character against each other and the world, and the small per-layer depth
// corrections.
#include <cstdint>

#include "3dlib/renderer.h"
#include "3dlib/spritecache.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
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
// Blend factors: source alpha and its inverse.
constexpr uint32_t kQuadBlendSourceAlpha = 5, kQuadBlendInverseSourceAlpha = 6;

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

RenderQuadPrim* CCharacterRender::MakeQuadPrim(const LayerQuad& quad, const CSprImage& image, const uint32_t* palette,
                                               float centreShiftX, float centreShiftY) {
    if (!g_renderer) return nullptr;
    CTexture* texture = image.m_texture.get();
    TexRect rect;
    if (texture) {
        if (texture->m_width <= 0 || texture->m_height <= 0) return nullptr;
        rect.right = static_cast<float>(texture->m_usedWidth) / static_cast<float>(texture->m_width);
        rect.bottom = static_cast<float>(texture->m_usedHeight) / static_cast<float>(texture->m_height);
    } else {
        if (!palette) return nullptr;
        texture = g_renderer->FindCachedSprite(&image, palette, &rect);
        if (!texture) texture = g_renderer->CacheSprite(&image, palette, &rect);
        if (!texture) return nullptr;
    }
    RenderQuadPrim* prim = g_renderer->BorrowQuadPrimitive();
    if (!prim) return nullptr;
    prim->texture = texture;
    float xs[4] = {quad.firstX, quad.secondX, quad.firstX, quad.secondX};
    float ys[4] = {quad.top, quad.top, quad.bottom, quad.bottom};
    if (quad.angle > 0.0f) {
        const float w = (quad.secondX - quad.firstX) / 2.0f, h = (quad.bottom - quad.top) / 2.0f;
        const float cx = quad.firstX + w + centreShiftX, cy = quad.top + h + centreShiftY;
        const float c = CosDeg(static_cast<int32_t>(quad.angle)), s = SinDeg(static_cast<int32_t>(quad.angle));
        const float corners[4][2] = {{-w, -h}, {w, -h}, {-w, h}, {w, h}};
        for (int i = 0; i < 4; ++i) {
            xs[i] = corners[i][0] * c - corners[i][1] * s + cx;
            ys[i] = corners[i][0] * s + corners[i][1] * c + cy;
        }
    }
    const float topZ = GetDepthFromRhw(quad.topRhw), bottomZ = GetDepthFromRhw(quad.bottomRhw);
    const float us[4] = {rect.left, rect.right, rect.left, rect.right};
    const float vs[4] = {rect.top, rect.top, rect.bottom, rect.bottom};
    for (int i = 0; i < 4; ++i) {
        TLVertex& v = prim->quad[i];
        v.x = xs[i] + 0.5f;
        v.y = ys[i] + 0.5f;
        v.z = i < 2 ? topZ : bottomZ;
        v.rhw = i < 2 ? quad.topRhw : quad.bottomRhw;
        v.diffuse = quad.colour;
        v.u = us[i];
        v.v = vs[i];
    }
    prim->srcBlend = kQuadBlendSourceAlpha;
    prim->destBlend = kQuadBlendInverseSourceAlpha;
    // An actor's quads are object sprites: on a map drawn with two sprite
    // passes they are the second sprite layer (window quads draw as overlay,
    // where the kind is not read).
    prim->kind = g_renderer->m_twoPassSprites == 1 ? 0 : 1;
    return prim;
}
