/*
 * Turns the resource names of a character being made into placed sprite layers and paints them
 * zoomed. Place looks up the action, sprite and palette resources and returns at most two layers,
 * body before head; CopyZoomed then draws one such layer through the window's bitmap. The layers
 * point into those resources, so they must not outlive them.
 */
#include "ui/windows/makecharpreview.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "3dlib/dc.h"
#include "3dlib/renderer.h"
#include "3dlib/spritecache.h"
#include "3dlib/texture.h"
#include "clientdata/characterlayers.h"
#include "resource/actres.h"
#include "resource/imfres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/uiwindow.h"

namespace makecharpreview {

std::vector<FuncDrawWNDChar::PlacedLayer> Place(const Names& names, int32_t direction, int32_t motionIndex, int32_t x0,
                                                int32_t y0) {
    std::vector<FuncDrawWNDChar::PlacedLayer> placed;
    CResMgr* resources = InstanceCResMgr();
    if (!resources) return placed;
    // A dynamic_cast of null gives null, so an empty name, a missing resource and one of another
    // type all end as a null pointer for the callers below.
    const auto cached = [resources](const std::string& name) {
        return name.empty() ? nullptr : resources->GetFromString(name);
    };
    const auto* imf = dynamic_cast<const CImfRes*>(cached(names.imfName));
    // A negative value becomes 0 here, since the cast alone would turn -1 into 4294967295.
    const auto action = static_cast<uint32_t>(std::max(direction, 0));
    const auto motionAt = static_cast<uint32_t>(std::max(motionIndex, 0));
    const CMotion* bodyMotion = nullptr;
    for (int32_t layer = 0; layer < 2; ++layer) {
        const auto* act = dynamic_cast<const CActRes*>(cached(names.actNames[static_cast<size_t>(layer)]));
        const auto* spr = dynamic_cast<const CSprRes*>(cached(names.sprNames[static_cast<size_t>(layer)]));
        if (!act || !spr) continue;
        const CMotion& motion = act->GetMotion(action, motionAt);
        auto [x, y] = imf ? imf->GetPos(layer, direction, motionIndex) : std::pair<int32_t, int32_t>{0, 0};
        // The head's shift is measured from this motion, so the body must come first in the loop.
        // It is kept before the clip tests: a body with nothing to draw still anchors the head,
        // but one without its files does not.
        if (layer == 0) bodyMotion = &motion;
        if (layer == 1 && bodyMotion) {
            const charlayers::LayerOffset shift = charlayers::AnchorShift(*bodyMotion, motion);
            x += shift.x;
            y += shift.y;
        }
        // The sprite's own palette stays in use when the palette number is below 1 or the palette
        // resource is not found.
        const uint32_t* palette = spr->m_palette;
        const std::string& paletteName = layer == 0 ? names.bodyPaletteName : names.hairPaletteName;
        if ((layer == 0 ? names.bodyPalette : names.hairPalette) >= 1)
            if (const auto* own = dynamic_cast<const CPaletteRes*>(cached(paletteName))) palette = own->m_palette;
        const CSprClip& clip = motion.GetClip(layer == 0 ? 0 : 1);
        if (clip.sprIndex == -1) continue;
        const CSprImage* image = spr->GetImage(clip.sprType, clip.sprIndex);
        if (!image) continue;
        placed.push_back({layer, x0 + x, y0 + y, &clip, image, palette});
    }
    return placed;
}

void CopyZoomed(UIWindow& target, const FuncDrawWNDChar::PlacedLayer& layer) {
    CDCBitmap* dc = target.GetDC();
    if (!dc || !layer.image || !layer.clip) return;
    const CSprImage& image = *layer.image;
    CTexture* texture = nullptr;
    TexRect rect;
    // A palette image has to be coloured into a cached texture first, and `rect` then tells where
    // in that texture it lies. Other images bring their own texture.
    if (layer.clip->sprType == CSprRes::PALETTE_IMAGE) {
        if (!g_renderer || !layer.palette) return;
        texture = g_renderer->FindCachedSprite(&image, layer.palette, &rect);
        if (!texture) texture = g_renderer->CacheSprite(&image, layer.palette, &rect);
    } else {
        texture = image.m_texture.get();
    }
    if (!texture || texture->m_width <= 0 || texture->m_height <= 0) return;
    // `rect` is in fractions of the texture: a left edge of 0.25 in a texture 256 wide gives pixel
    // 64.
    const auto u = static_cast<int>(std::lround(rect.left * static_cast<float>(texture->m_width)));
    const auto v = static_cast<int>(std::lround(rect.top * static_cast<float>(texture->m_height)));
    // An image stored at half width has m_halvedWidth 1, so a zoom of 1.5 becomes 3.0; with 0 it
    // stays 1.5.
    const float zoomX = layer.clip->zoomX * static_cast<float>(1 + image.m_halvedWidth);
    const float zoomY = layer.clip->zoomY * static_cast<float>(1 + image.m_halvedHeight);
    dc->DrawTextureEx(0, 0, target.GetWidth(), target.GetHeight(), texture, image.m_width, image.m_height, zoomX, zoomY,
                      0xFFFFFFFFu, (layer.clip->mirror & 1) != 0, layer.x + layer.clip->x, layer.y + layer.clip->y,
                      u, v);
}

}  // namespace makecharpreview
