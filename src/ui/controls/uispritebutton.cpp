/*
 * Draws buttons from the layers of a sprite's action file. SetSprName derives both file names, and
 * the drawing and measuring methods fetch the two resources through LoadFiles at each call, doing
 * nothing or answering 0 when either is missing. Images reach the back buffer through CopyImage,
 * tinted with their layer's colour. Drawing also moves the animation on, so its speed follows the
 * number of draws. Mouse events are passed to the top-level window as well, moved by the button's
 * position.
 */
#include "ui/controls/uispritebutton.h"

#include <cmath>

#include "3dlib/dc.h"
#include "3dlib/renderer.h"
#include "3dlib/spritecache.h"
#include "3dlib/texture.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"

namespace {

// The dot is not counted, so it stays at the end of the stem.
constexpr int32_t kSpriteExtensionLength = 3;
// Layers count from 0, so this is the second one.
constexpr uint32_t kHeadsprLayer = 1;

// Packs alpha into the top byte, then red, green and blue: 255, 128, 64, 32 gives 0xFF804020.
uint32_t SpriteLayerColour(const CSprClip& clip) {
    return static_cast<uint32_t>(clip.a) << 24 | static_cast<uint32_t>(clip.r) << 16 |
           static_cast<uint32_t>(clip.g) << 8 | clip.b;
}

}  // namespace

// The last three characters are cut off whatever they are, so "icon.bmp" gives "icon.spr" and
// "icon.act". A refused name leaves the earlier names in place. An action file with another stem
// has to be set with SetActName afterwards, since this overwrites it.
bool UISpriteButton::SetSprName(const char* fileName) {
    if (!fileName) return false;
    const std::string name = fileName;
    // Without this check the subtraction below would wrap around for a shorter name.
    if (name.size() < static_cast<size_t>(kSpriteExtensionLength)) return false;
    const std::string stem = name.substr(0, name.size() - kSpriteExtensionLength);
    if (stem.size() > kMaxNameLength) return false;
    m_sprName = stem + "spr";
    m_actName = stem + "act";
    return true;
}

// Use the two pointers only when the answer is true: on failure one may be set and the other null.
// A resource of the wrong type fails the cast and counts as missing.
bool UISpriteButton::LoadFiles(CSprRes*& sprite, CActRes*& actions) const {
    CResMgr* resources = InstanceCResMgr();
    if (!resources || m_sprName.empty() || m_actName.empty()) return false;
    actions = dynamic_cast<CActRes*>(resources->GetFromString(m_actName));
    sprite = dynamic_cast<CSprRes*>(resources->GetFromString(m_sprName));
    return actions && sprite;
}

// Call this after LoadFiles has succeeded, which proves that the resource manager exists. A
// palette that is unnamed or cannot be loaded gives way to the sprite's own.
const uint32_t* UISpriteButton::Palette(CSprRes& sprite) const {
    if (!m_palName.empty()) {
        if (auto* palette = dynamic_cast<CPaletteRes*>(InstanceCResMgr()->GetFromString(m_palName)))
            return palette->m_palette;
    }
    return sprite.m_palette;
}

void UISpriteButton::CopyImage(const CSprImage* image, int32_t type, const uint32_t* palette, uint32_t colour,
                               int32_t x, int32_t y) {
    if (!image || !m_dc) return;
    CTexture* texture = nullptr;
    TexRect rect;
    // An ARGB image brings its own texture. Other images need a palette, so they are looked up in
    // the renderer's sprite cache by image and palette and added when absent; without a renderer
    // they are not drawn.
    if (type == CSprRes::ARGB_IMAGE) {
        texture = image->m_texture.get();
    } else if (g_renderer) {
        texture = g_renderer->FindCachedSprite(image, palette, &rect);
        if (!texture) texture = g_renderer->CacheSprite(image, palette, &rect);
    }
    if (!texture) return;
    // The cache gives the image's place as fractions of the texture: 0.25 in a texture 1024 wide
    // is pixel 256. Rounding keeps a product just under a whole number from landing one pixel too
    // low.
    const auto u = static_cast<int>(std::lround(rect.left * static_cast<float>(texture->m_width)));
    const auto v = static_cast<int>(std::lround(rect.top * static_cast<float>(texture->m_height)));
    m_dc->DrawTextureEx(0, 0, m_w, m_h, texture, image->m_width, image->m_height, 1.0f, 1.0f, colour, false, x, y, u,
                        v);
}

const CSprImage* UISpriteButton::FirstImage(int32_t action, int32_t frame) {
    CSprRes* sprite = nullptr;
    CActRes* actions = nullptr;
    // Negative numbers are refused before the casts below, which would turn them into huge
    // unsigned indices.
    if (!LoadFiles(sprite, actions) || action < 0 || frame < 0) return nullptr;
    const CSprClip& clip =
        actions->GetMotion(static_cast<uint32_t>(action), static_cast<uint32_t>(frame)).GetClip(0);
    return clip.sprIndex < 0 ? nullptr : sprite->GetImage(clip.sprType, clip.sprIndex);
}

int32_t UISpriteButton::GetFrameWidth(int32_t action, int32_t frame) {
    const CSprImage* image = FirstImage(action, frame);
    return image ? image->m_width : 0;
}

int32_t UISpriteButton::GetFrameHeight(int32_t action, int32_t frame) {
    const CSprImage* image = FirstImage(action, frame);
    return image ? image->m_height : 0;
}

void UISpriteButton::OnDraw() {
    CSprRes* sprite = nullptr;
    CActRes* actions = nullptr;
    if (!LoadFiles(sprite, actions)) return;
    const uint32_t* palette = Palette(*sprite);
    if (m_action >= 0 && m_frame >= 0) {
        const CMotion& motion = actions->GetMotion(static_cast<uint32_t>(m_action), static_cast<uint32_t>(m_frame));
        // Every further layer is placed from the first one, which is centred.
        int32_t firstX = 0, firstY = 0, firstW = 0, firstH = 0;
        for (size_t i = 0; i < motion.m_sprClips.size(); ++i) {
            const CSprClip& clip = motion.m_sprClips[i];
            const CSprImage* image = clip.sprIndex < 0 ? nullptr : sprite->GetImage(clip.sprType, clip.sprIndex);
            if (i == 0 && image) {
                firstX = clip.x;
                firstY = clip.y;
                firstW = image->m_width;
                firstH = image->m_height;
            }
            if (!image) continue;
            // The first layer is centred by its size and its own offset is ignored. For later
            // layers only the offset's difference from the first counts: in a button 100 wide, a
            // first image 40 wide at offset 5 starts at 30, and a layer at offset 15 starts at 50
            // + 15 - 5 - 20 = 40. If the first layer has no image, the subtracted values stay 0.
            int32_t x = m_w / 2 - image->m_width / 2, y = m_h / 2 - image->m_height / 2;
            if (i > 0) {
                x = m_w / 2 + clip.x - firstX - firstW / 2;
                y = m_h / 2 + clip.y - firstY - firstH / 2;
            }
            CopyImage(image, clip.sprType, palette, SpriteLayerColour(clip), x, y);
        }
    }
    if (!m_animate) return;
    // The frame advances after drawing, so the one given to SetAction is seen first. An action
    // outside the file falls back to action 0, frame 0, before its motion count is asked for.
    ++m_frame;
    if (m_action < 0 || static_cast<size_t>(m_action) >= actions->m_actions.size()) {
        m_action = 0;
        m_frame = 0;
    }
    if (m_frame >= actions->GetMotionCount(static_cast<uint32_t>(m_action))) m_frame = 0;
}

// Null when the button is itself the root; forwarding would otherwise call the same handler
// without end.
UIWindow* UISpriteButton::EventTarget() {
    UIWindow* root = GetRootWindow();
    return root == this ? nullptr : root;
}

void UISpriteButton::OnLBtnDown(int32_t x, int32_t y) {
    UIButton::OnLBtnDown(x, y);
    if (UIWindow* root = EventTarget()) root->OnLBtnDown(x + m_x, y + m_y);
}

void UISpriteButton::OnLBtnDblClk(int32_t x, int32_t y) {
    // The root receives a press first and then the double click.
    UISpriteButton::OnLBtnDown(x, y);
    if (UIWindow* root = EventTarget()) root->OnLBtnDblClk(x + m_x, y + m_y);
}

void UISpriteButton::OnMouseMove(int32_t x, int32_t y) {
    // The button's own move handling is left to OnMouseHover; here the event is only passed on.
    if (UIWindow* root = EventTarget()) root->OnMouseMove(x + m_x, y + m_y);
}

void UISpriteButton::OnMouseHover(int32_t x, int32_t y) {
    RefreshScriptToolTip();
    // A disabled button neither reacts nor shows its tooltip, but the root still gets the hover.
    if (!m_disabled) {
        UIButton::OnMouseMove(x, y);
        ShowToolTip();
    }
    if (UIWindow* root = EventTarget()) root->OnMouseHover(x + m_x, y + m_y);
}

// Always shows motion 0 of the action, whatever frame or animation is set, and puts the image at
// the corner without using the layer's offset.
void UIHeadsprButton::OnDraw() {
    CSprRes* sprite = nullptr;
    CActRes* actions = nullptr;
    if (!m_dc || !LoadFiles(sprite, actions) || m_action < 0) return;
    const CSprClip& clip = actions->GetMotion(static_cast<uint32_t>(m_action), 0).GetClip(kHeadsprLayer);
    if (clip.sprIndex < 0) return;
    CopyImage(sprite->GetImage(clip.sprType, clip.sprIndex), clip.sprType, Palette(*sprite), SpriteLayerColour(clip), 0, 0);
}
