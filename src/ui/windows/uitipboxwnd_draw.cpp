// The tip box's painting: the background, the tip's picture with its effect
// icons and lit trail dots, the right-hand panel and the bottom bar.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "3dlib/dc.h"
#include "base/msgstringtable.h"
#include "clientdata/tipboxmgr.h"
#include "resource/actres.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uilistboxkeyed.h"
#include "ui/windows/uitipboxwnd.h"

namespace {

constexpr int32_t kTipboxTitle = 3238;
// The picture area's corner and the cell and scale a tip's own full picture has.
constexpr int32_t kTipAreaX = 1, kTipAreaY = 17;
constexpr int32_t kTipFullPictureCell = 5, kTipFullPictureScale = 100;

// Gives null for a picture that can't be had; the callers test for it and leave that picture out.
CBitmapRes* TipBoxBitmap(const std::string& name) { return controls::LoadUIBitmap(controls::UIPath(("tipbox\\" + name).c_str())); }

}  // namespace

// Paints from back to front. The right panel at x 241 and the bottom bar at y 337 come after the
// picture, icons and dots, so they cover whatever reaches out of the picture area on those sides.
// Drawn earlier, they would be painted over by a large picture.
void UITipboxWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    DrawTitleBar(false, MsgStr(kTipboxTitle), 0);
    if (CBitmapRes* background = TipBoxBitmap("TipboxBG.bmp")) DrawBitmap(0, kTipAreaY, background, true);
    DrawPictureArea();
    for (const EffectIcon& icon : m_effects) {
        if (!icon.visible) continue;
        // The mark's kind picks the file, so kind 3 uses ico_effect3.bmp. The fractional position
        // is cut to whole pixels only here, and the icon keeps the exact one for its next step.
        if (CBitmapRes* picture = TipBoxBitmap("ico_effect" + std::to_string(icon.icon) + ".bmp"))
            DrawBitmap(static_cast<int32_t>(icon.x), static_cast<int32_t>(icon.y), picture, true);
    }
    // Trail dots use picture 6, the same number as kTrailKind, although no EffectIcon is made for
    // that kind.
    for (const TrailDot& d : m_dots)
        if (d.lit)
            if (CBitmapRes* dot = TipBoxBitmap("ico_effect6.bmp"))
                DrawBitmap(static_cast<int32_t>(d.x), static_cast<int32_t>(d.y), dot, true);
    if (CBitmapRes* panel = TipBoxBitmap("bg_tipbox.bmp")) DrawBitmap(241, kTipAreaY, panel, true);
    if (CBitmapRes* bar = TipBoxBitmap("btnbar_bottom.bmp")) DrawBitmap(0, 337, bar, true);
}

// Chooses what fills the left area. An open result list comes before the tip's own picture, so a
// search never shows the picture of the tip it replaced.
void UITipboxWnd::DrawPictureArea() {
    const CTipBoxMgr* tips = CTipBoxMgr::GetInstance();
    if (m_resultList->GetShow()) {
        const bool found = tips && tips->HasSearchResults();
        if (CBitmapRes* picture = TipBoxBitmap(found ? "img_loading.bmp" : "img_NoSearchResults.bmp"))
            DrawBitmap(kTipAreaX, kTipAreaY, picture, true);
        return;
    }
    // Without a manager the kind is PICTURE_NONE, so the bitmap and sprite branches can use tips
    // without a null test. Without a resource manager both are passed over and the "no image"
    // picture is drawn.
    const int32_t kind = tips ? tips->m_pictureKind : CTipBoxMgr::PICTURE_NONE;
    CResMgr* resources = InstanceCResMgr();
    if (kind == CTipBoxMgr::PICTURE_BITMAP && resources) {
        // The cast gives null for a missing resource as well as for one of another type; then
        // nothing is drawn and the background stays visible.
        auto* bitmap = dynamic_cast<CBitmapRes*>(resources->GetFromString(tips->m_picturePath));
        if (!bitmap) return;
        const TipBoxEntry& tip = tips->CurrentTip();
        // This one pairing of cell and scale skips the manager's rectangle: the bitmap goes to the
        // area's corner in its own size.
        if (tip.cell == kTipFullPictureCell && tip.scale == kTipFullPictureScale) {
            DrawBitmap(kTipAreaX, kTipAreaY, bitmap, true);
            return;
        }
        DrawClippedPicture(*bitmap, *tips);
    } else if (kind == CTipBoxMgr::PICTURE_SPRITE && resources) {
        // The path has no extension, as a sprite needs two files: the images and the actions that
        // arrange them. DrawScaledSprite draws nothing if either is missing.
        auto* sprite = dynamic_cast<CSprRes*>(resources->GetFromString(tips->m_picturePath + ".spr"));
        auto* actions = dynamic_cast<CActRes*>(resources->GetFromString(tips->m_picturePath + ".act"));
        DrawScaledSprite(sprite, actions, *tips);
    } else if (CBitmapRes* none = TipBoxBitmap("img_noImage.bmp")) {
        DrawBitmap(kTipAreaX, kTipAreaY, none, true);
    }
}

// The picture stretched at the tip's scale into its rectangle, which the
// manager pushed inside the area's top-left corner: the amounts cut off at
// the left and top shift the source, so nothing is drawn over the title bar
// or the border.
void UITipboxWnd::DrawClippedPicture(const CBitmapRes& bitmap, const CTipBoxMgr& tips) {
    CDCBitmap* dc = GetDC();
    if (!dc || !bitmap.m_pixels || bitmap.m_width <= 0 || bitmap.m_height <= 0) return;
    const float scale = tips.m_pictureScale;
    // Written as a negated test so that a NaN is turned away too; the scale is a divisor below.
    if (!(scale > 0.0f)) return;
    const int32_t cutX = std::max(tips.m_clipX, 0), cutY = std::max(tips.m_clipY, 0);
    // The cut is in window pixels, so dividing by the scale gives bitmap pixels. A 200 pixel wide
    // bitmap at scale 0.5 with 30 cut off skips 60 columns; the 140 left fill 100 - 30 = 70
    // pixels, which is again half.
    const auto sourceX = static_cast<int32_t>(static_cast<float>(cutX) / scale);
    const auto sourceY = static_cast<int32_t>(static_cast<float>(cutY) / scale);
    const int32_t sourceW = bitmap.m_width - sourceX, sourceH = bitmap.m_height - sourceY;
    const int32_t targetW = static_cast<int32_t>(tips.m_pictureWidth) - cutX;
    const int32_t targetH = static_cast<int32_t>(tips.m_pictureHeight) - cutY;
    // A picture that is cut away completely ends here, before a size of zero or less could reach
    // the allocation.
    if (sourceW <= 0 || sourceH <= 0 || targetW <= 0 || targetH <= 0) return;
    // The remaining part is copied row by row into a block exactly sourceW wide, because rows in
    // the bitmap lie m_width apart and PutImageScaled is given no separate row length.
    std::vector<uint32_t> part(static_cast<size_t>(sourceW) * static_cast<size_t>(sourceH));
    for (int32_t row = 0; row < sourceH; ++row) {
        const uint32_t* from = bitmap.m_pixels + static_cast<size_t>(sourceY + row) * static_cast<size_t>(bitmap.m_width) +
                               static_cast<size_t>(sourceX);
        std::copy(from, from + sourceW, part.begin() + static_cast<ptrdiff_t>(row) * sourceW);
    }
    dc->PutImageScaled(static_cast<int32_t>(tips.m_pictureX), static_cast<int32_t>(tips.m_pictureY), sourceW, sourceH,
                       targetW, targetH, part.data(), false);
}

// Frame 0 of action 0 at the tip's x and y at the tip's scale, larger or
// smaller than its own size: its layers' top-left corner at the place.
void UITipboxWnd::DrawScaledSprite(CSprRes* sprite, CActRes* actions, const CTipBoxMgr& tips) {
    CDCBitmap* dc = GetDC();
    if (!dc || !sprite || !actions || actions->m_actions.empty() || actions->m_actions[0].empty()) return;
    const float scale = tips.m_pictureScale;
    if (!(scale > 0.0f)) return;
    const CMotion& frame = actions->m_actions[0][0];
    bool any = false;
    float left = 0.0f, top = 0.0f;
    // Finds the top-left corner over the layers that have an image. The first such layer sets the
    // values instead of being compared with 0, as a frame whose layers all lie right of the origin
    // would otherwise keep a gap at the left.
    for (const CSprClip& clip : frame.m_sprClips) {
        if (clip.sprIndex == -1 || !sprite->GetImage(clip.sprType, clip.sprIndex)) continue;
        const float l = static_cast<float>(clip.x) * clip.zoomX, t = static_cast<float>(clip.y) * clip.zoomY;
        left = any ? std::min(left, l) : l;
        top = any ? std::min(top, t) : t;
        any = true;
    }
    if (!any) return;
    const auto x = static_cast<int32_t>(tips.m_pictureX), y = static_cast<int32_t>(tips.m_pictureY);
    // The offsets bring that corner to the tip's place: a leftmost layer at -20 with scale 1.5
    // gives 30, which cancels its scaled position of -30.
    dc->DrawSpriteLayers(x, y, static_cast<int32_t>(tips.m_pictureWidth), static_cast<int32_t>(tips.m_pictureHeight),
                         sprite, &frame, static_cast<int32_t>(-left * scale), static_cast<int32_t>(-top * scale), scale,
                         sprite->m_palette);
}
