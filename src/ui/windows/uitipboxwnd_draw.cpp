// The tip box's painting: the background, the tip's picture with its effect
// icons and lit trail dots, the right-hand panel and the bottom bar.
#include <string>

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

CBitmapRes* TipBoxBitmap(const std::string& name) { return controls::LoadUIBitmap(controls::UIPath(("tipbox\\" + name).c_str())); }

}  // namespace

void UITipboxWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    DrawTitleBar(false, MsgStr(kTipboxTitle), 0);
    if (CBitmapRes* background = TipBoxBitmap("TipboxBG.bmp")) DrawBitmap(0, kTipAreaY, background, true);
    DrawPictureArea();
    for (const EffectIcon& icon : m_effects) {
        if (!icon.visible) continue;
        if (CBitmapRes* picture = TipBoxBitmap("ico_effect" + std::to_string(icon.icon) + ".bmp"))
            DrawBitmap(static_cast<int32_t>(icon.x), static_cast<int32_t>(icon.y), picture, true);
    }
    for (const TrailDot& d : m_dots)
        if (d.lit)
            if (CBitmapRes* dot = TipBoxBitmap("ico_effect6.bmp"))
                DrawBitmap(static_cast<int32_t>(d.x), static_cast<int32_t>(d.y), dot, true);
    if (CBitmapRes* panel = TipBoxBitmap("bg_tipbox.bmp")) DrawBitmap(241, kTipAreaY, panel, true);
    if (CBitmapRes* bar = TipBoxBitmap("btnbar_bottom.bmp")) DrawBitmap(0, 337, bar, true);
}

void UITipboxWnd::DrawPictureArea() {
    const CTipBoxMgr* tips = CTipBoxMgr::GetInstance();
    if (m_resultList->GetShow()) {
        const bool found = tips && tips->HasSearchResults();
        if (CBitmapRes* picture = TipBoxBitmap(found ? "img_loading.bmp" : "img_NoSearchResults.bmp"))
            DrawBitmap(kTipAreaX, kTipAreaY, picture, true);
        return;
    }
    const int32_t kind = tips ? tips->m_pictureKind : CTipBoxMgr::PICTURE_NONE;
    CResMgr* resources = InstanceCResMgr();
    if (kind == CTipBoxMgr::PICTURE_BITMAP && resources) {
        auto* bitmap = dynamic_cast<CBitmapRes*>(resources->GetFromString(tips->m_picturePath));
        if (!bitmap) return;
        const TipBoxEntry& tip = tips->CurrentTip();
        if (tip.cell == kTipFullPictureCell && tip.scale == kTipFullPictureScale) {
            DrawBitmap(kTipAreaX, kTipAreaY, bitmap, true);
            return;
        }
        // The amounts cut off at the left and top shift the picture's source.
        DrawBitmapScaled(static_cast<int32_t>(tips->m_pictureX) - tips->m_clipX,
                         static_cast<int32_t>(tips->m_pictureY) - tips->m_clipY,
                         static_cast<int32_t>(tips->m_pictureWidth), static_cast<int32_t>(tips->m_pictureHeight), bitmap);
    } else if (kind == CTipBoxMgr::PICTURE_SPRITE && resources) {
        auto* sprite = dynamic_cast<CSprRes*>(resources->GetFromString(tips->m_picturePath + ".spr"));
        auto* actions = dynamic_cast<CActRes*>(resources->GetFromString(tips->m_picturePath + ".act"));
        DrawSpriteFrame(sprite, actions, static_cast<int32_t>(tips->m_pictureX), static_cast<int32_t>(tips->m_pictureY),
                        static_cast<int32_t>(tips->m_pictureWidth), static_cast<int32_t>(tips->m_pictureHeight), 0, true,
                        nullptr);
    } else if (CBitmapRes* none = TipBoxBitmap("img_noImage.bmp")) {
        DrawBitmap(kTipAreaX, kTipAreaY, none, true);
    }
}
