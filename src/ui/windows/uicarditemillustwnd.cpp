/*
 * Runs two small pop-up windows: one shows a card's picture with the item name across its title
 * bar, the other puts together a still image from the sprite layers of a named monster. In both, a
 * message stores what to show and invalidates the window, and OnDraw later works from those stored
 * members alone. The close button of either asks the window manager to delete the window by its
 * id.
 */
#include "ui/windows/uicarditemillustwnd.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "3dlib/dc.h"
#include "3dlib/renderer.h"
#include "3dlib/spritecache.h"
#include "3dlib/texture.h"
#include "base/msgstringtable.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/controls/controlservices.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/itemnamesegments.h"

namespace {
// The text shown as the card's id before any card came.
constexpr int32_t kIllustNoCardText = 527;
constexpr int32_t kIllustTitleHeight = 17;
}  // namespace

UICardItemIllustWnd::UICardItemIllustWnd() : UIFrameWnd(false) {}

void UICardItemIllustWnd::OnCreate(int32_t, int32_t) {
    m_identified = 0;
    // This text also stands as the current card, so ShowCard compares the first incoming id with
    // it.
    m_cardIdText = MsgStr(kIllustNoCardText);
    MakeCloseButton("", 0);
}

void UICardItemIllustWnd::ShowCard(const char* itemIdText, bool identified) {
    m_identified = identified ? 1 : 0;
    const std::string text = itemIdText ? itemIdText : "";
    const int32_t id = std::atoi(text.c_str());
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // Works as a toggle: asking for the card already on show closes the window, as does an id that
    // is no card. The comparison is on text, not on the number, so "4001" and "04001" count as two
    // cards.
    if (!IsCardItem(id) || text == m_cardIdText) {
        if (windows) windows->DeleteWindow(kWindowId);
        return;
    }
    m_cardIdText = text;
    // A card the illustration table does not know names no picture.
    const char* name = GetCardIllustName(id);
    // The path is non-empty even for an unknown card, so the empty check in OnDraw covers only the
    // time before a first card.
    m_path = controls::UIPath((std::string("cardBmp\\") + (name ? name : "") + ".bmp").c_str());
    Invalidate();
    if (windows) windows->BringToTop(this);
}

void UICardItemIllustWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (!m_path.empty())
        if (CBitmapRes* picture = controls::LoadUIBitmap(m_path)) DrawBitmap(0, kIllustTitleHeight, picture, false);
    // A temporary record with just the id text and the identified flag is filled in for the name
    // drawing; at y 3 the name lies over the title bar, so it is drawn after it.
    ITEM_RECORD card;
    card.itemIdText = m_cardIdText;
    card.isIdentified = static_cast<uint8_t>(m_identified);
    DrawItemNameSegments(*this, 10, 3, card, 0, false);
}

intptr_t UICardItemIllustWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    // wparam carries the id as text, not as a number; lparam is non-zero for an identified card.
    if (message == MSG_SHOW_CARD) {
        ShowCard(reinterpret_cast<const char*>(wparam), lparam != 0);
        return 0;
    }
    if (message == kCommandMsg && wparam == kCloseButtonId) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// ---- The monster display ----

UIMonsterDisplayWnd::UIMonsterDisplayWnd() : UIFrameWnd(false) {}

void UIMonsterDisplayWnd::OnCreate(int32_t, int32_t) { MakeCloseButton("", 0); }

// Shifts all layers by one common offset, which keeps their positions relative to each other, then
// cuts them to the box. On each axis the layer reaching furthest left or up sets the offset and is
// the one centred. For a box 100 wide, layers at x -20 (width 40) and -5 give left 20 and dx 30,
// so they land at 30 and 45. The result keeps the input's order and length, which OnDraw relies
// on.
std::vector<UIMonsterDisplayWnd::Placed> UIMonsterDisplayWnd::PlaceLayers(const std::vector<Layer>& layers) {
    int32_t left = 0, top = 0, dx = 0, dy = 0;
    for (const Layer& layer : layers) {
        // Layers at 0 or above never pass this test, so if none is negative, left and dx stay 0.
        if (left < -layer.x) {
            left = -layer.x;
            dx = (kBoxWidth - layer.width) / 2;
        }
        if (top < -layer.y) {
            top = -layer.y;
            dy = (kBoxHeight - layer.height) / 2;
        }
    }
    std::vector<Placed> placed;
    placed.reserve(layers.size());
    for (const Layer& layer : layers) {
        Placed p;
        // A layer wider than the box gets a negative dx and is held at 0, so it loses columns on
        // its right side only.
        p.x = std::max(0, layer.x + dx + left);
        p.y = std::max(0, layer.y + dy + top);
        // A layer starting past the box has nothing left to copy.
        p.width = std::max(0, p.x + layer.width <= kBoxWidth ? layer.width : kBoxWidth - p.x);
        p.height = std::max(0, p.y + layer.height <= kBoxHeight ? layer.height : kBoxHeight - p.y);
        placed.push_back(p);
    }
    return placed;
}

void UIMonsterDisplayWnd::OnDraw() {
    DrawTitleBar(true, "", 0);
    // Starts below the title bar and leaves 21 rows free at the bottom: a window 100 high is
    // filled from row 17 to row 78.
    FillBox(0, kIllustTitleHeight, m_w, m_h - 38, SkinChipFill(2, 2));
    CResMgr* resources = InstanceCResMgr();
    if (!resources || m_spriteName.empty()) return;
    const std::string base = "npc\\" + m_spriteName;
    if (!resources->IsExistString(base + ".spr") || !resources->IsExistString(base + ".act")) return;
    auto* sprite = dynamic_cast<CSprRes*>(resources->GetFromString(base + ".spr"));
    auto* action = dynamic_cast<CActRes*>(resources->GetFromString(base + ".act"));
    if (!sprite || !action || action->GetMotionCount(0) <= 0) return;
    const CMotion& frame = action->GetMotion(0, 0);
    // Three parallel lists: entry i of each describes the same layer, so a clip must be skipped
    // before the first push or in none of them.
    std::vector<const CSprClip*> clips;
    std::vector<const CSprImage*> images;
    std::vector<Layer> layers;
    for (const CSprClip& clip : frame.m_sprClips) {
        if (clip.sprIndex == -1) continue;
        const CSprImage* image =
            sprite->GetImage(clip.sprType == 1 ? CSprRes::ARGB_IMAGE : CSprRes::PALETTE_IMAGE, clip.sprIndex);
        if (!image) continue;
        clips.push_back(&clip);
        images.push_back(image);
        layers.push_back({clip.x, clip.y, image->m_width, image->m_height});
    }
    CDCBitmap* dc = GetDC();
    if (!dc) return;
    const std::vector<Placed> placed = PlaceLayers(layers);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        if (p.width <= 0 || p.height <= 0) continue;
        const CSprImage& image = *images[i];
        CTexture* texture = nullptr;
        int32_t sourceX = 0, sourceY = 0;
        if (clips[i]->sprType != 1) {
            if (!g_renderer) continue;
            TexRect rect;
            // Palette images are drawn from the renderer's sprite cache and added to it on a miss.
            texture = g_renderer->FindCachedSprite(&image, sprite->m_palette, &rect);
            if (!texture) texture = g_renderer->CacheSprite(&image, sprite->m_palette, &rect);
            if (!texture) continue;
            // The rectangle holds fractions of the texture, turned into pixels here: left 0.25 of
            // a 256 wide texture gives column 64.
            sourceX = static_cast<int32_t>(rect.left * static_cast<float>(texture->m_width));
            sourceY = static_cast<int32_t>(rect.top * static_cast<float>(texture->m_height));
        } else {
            texture = image.m_texture.get();
            if (!texture) continue;
        }
        dc->DrawTexture(p.x, p.y, texture, sourceX, sourceY, p.width, p.height, (clips[i]->mirror & 1) != 0,
                        1 + image.m_halvedWidth, 1 + image.m_halvedHeight);
    }
}

intptr_t UIMonsterDisplayWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    if (message == MSG_SHOW_MONSTER) {
        // A name too long for its file names, or one that would leave the
        // sprite folder, shows no monster.
        const std::string name = wparam ? reinterpret_cast<const char*>(wparam) : "";
        const bool safe = name.size() <= kMaxSpriteName && name.find_first_of("\\/:") == std::string::npos &&
                          name.find("..") == std::string::npos;
        // A refused name leaves this empty, so OnDraw stops after filling the box, though the
        // window still comes to the top.
        m_spriteName = safe ? name : std::string();
        Invalidate();
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->BringToTop(this);
        return 0;
    }
    if (message == kCommandMsg && wparam == kCloseButtonId) {
        // No member is touched after this call, which must stay so in case the manager destroys
        // the window at once.
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterCardIllustWindow() {
    UIWindowMgr::RegisterWindow(UICardItemIllustWnd::kWindowId, [] { return std::make_unique<UICardItemIllustWnd>(); });
    UIWindowMgr::RegisterWindow(UIMonsterDisplayWnd::kWindowId, [] { return std::make_unique<UIMonsterDisplayWnd>(); });
}
