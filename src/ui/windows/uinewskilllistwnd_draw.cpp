// The skill window's painting: bands and frame, the points line, the tree of
// skill cells, the simple list rows and the animated character preview.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "3dlib/dc.h"
#include "base/clientinfo.h"
#include "base/folderutil.h"
#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/skinmgr.h"
#include "ui/windows/uinewskilllistwnd.h"

namespace {

// The colours below leave the top byte at zero. This value fills it where they go to FillBox and
// DrawRoundRect; the text calls take them as they stand.
constexpr uint32_t kSkillDrawOpaque = 0xFF000000u;
constexpr uint32_t kSkillDrawWhite = 0xFFFFFF, kSkillDrawBlack = 0x000000, kSkillDrawFrameGrey = 0xC3C3C3;
constexpr uint32_t kSkillDrawHighlightFill = 0xCCC0FF, kSkillDrawHighlightFrame = 0xC1B6FF, kSkillDrawRaisableFill = 0xF0C4AF;
constexpr uint32_t kSkillDrawTreeRaised = 0xFF3C7F, kSkillDrawListRaised = 0xFF0000, kSkillDrawUseBelowLevel = 0x7F3CFF, kSkillDrawPlanned = 0x0000FF;
constexpr int32_t kSkillDrawTitleMsg = 283, kSkillDrawSimplePointsMsg = 284, kSkillDrawPassiveMsg = 286, kSkillDrawTreePointsMsg = 2343;
// The 80-byte buffers of the points lines.
constexpr size_t kSkillDrawPointsLineBytes = 79;
constexpr int32_t kSkillDrawTreeGrey = 0x66, kSkillDrawUnlearnedGrey = 0x78;
constexpr int32_t kSkillDrawPreviewAction = 23, kSkillDrawPreviewStepMs = 300, kSkillDrawPreviewFrames = 3;
constexpr int32_t kSkillDrawServiceUsesNv = 12;

CBitmapRes* SkillDrawPiece(const char* name) {
    return controls::LoadUIBitmap(controls::UIPath((std::string("basic_interface\\") + name).c_str()));
}

// A missing picture counts as size 0, so the placement sums in OnDraw need no separate null
// branch.
int32_t SkillDrawWidthOf(const CBitmapRes* b) { return b ? b->m_width : 0; }
int32_t SkillDrawHeightOf(const CBitmapRes* b) { return b ? b->m_height : 0; }

// A skill's icon, or the stand-in picture; null when neither loads.
CBitmapRes* SkillDrawSkillIcon(const std::string& name) {
    CResMgr* resources = InstanceCResMgr();
    if (resources && IsSingleFileName(name + ".bmp")) {
        const std::string path = ResolveUIPath(controls::UIPath(("item\\" + name + ".bmp").c_str()).c_str());
        if (resources->IsExist(path.c_str())) return controls::LoadBitmap(path);
    }
    return controls::LoadUIBitmap(controls::UIPath("item\\am_berserkpitcher.bmp"));
}

// Repeats one byte in all three colour channels: 0x66 becomes 0x666666. The input must stay within
// 0 to 255, or it would carry into the neighbouring channel.
uint32_t SkillDrawGrey(int32_t g) { return static_cast<uint32_t>(g) * 0x010101u; }

CLuaBridge* SkillDrawDrawLua() {
    CClientData* data = InstanceCClientData();
    return data ? data->GetLuaBridge() : nullptr;
}

}  // namespace

// With 10 points in total and 7 left, the line reads 7(3) / 10, the 3 being the planned points;
// without a plan it is just the total. The ^ groups are colour marks inside the text, which is why
// OnDraw passes the line to DrawMultiLineText.
std::string UINewSkillListWnd::TreePointsText() const {
    const CClientData* data = InstanceCClientData();
    const int32_t total = data ? data->m_skillPoints : 0;
    if (m_pointsLeft < total)
        return FormatMsgCut(kSkillDrawPointsLineBytes, "%s^0000ff%d^000000(^ff0000%d^000000) / %d", MsgStr(kSkillDrawTreePointsMsg),
                            m_pointsLeft, total - m_pointsLeft, total);
    return FormatMsgCut(kSkillDrawPointsLineBytes, "%s%d", MsgStr(kSkillDrawTreePointsMsg), total);
}

void UINewSkillListWnd::OnDraw() {
    const int32_t w = m_w, h = m_h;
    // The tab strip takes up the left edge, so the frame, the bands and the body start at its
    // width.
    const int32_t a = m_tabControl ? m_tabControl->GetWidth() : 0;
    const bool simple = IsSimple();
    // The tree view repaints in full only when m_needsRedraw is set. On other calls just the
    // preview is refreshed, which keeps the animation running without rebuilding the cells. Code
    // that changes what the tree shows therefore has to set the flag. The simple list has no
    // preview and is painted whole on each call.
    if (!simple && !m_needsRedraw) {
        // Wipes the preview's box first, or the previous frame would show around the new one.
        FillBox(a + 10, 302, 45, 60, kSkillDrawOpaque | kSkillDrawWhite);
        DrawCharacterPreview();
        return;
    }
    ClearDC(controls::kColorKey);
    FillBox(a, m_topMargin, w - a, h - m_bottomMargin - m_topMargin, kSkillDrawOpaque | kSkillDrawWhite);
    DrawRoundRect(a, 0, w - a, h, kSkillDrawOpaque | kSkillDrawFrameGrey);
    DrawRoundRect(a + 2, 2, w - a - 4, h - 4, kSkillDrawOpaque | kSkillDrawFrameGrey);
    // The bands: left, right and a middle tile every 5 pixels between them.
    CBitmapRes* upLeft = SkillDrawPiece("skill_upbar_left.bmp");
    CBitmapRes* upRight = SkillDrawPiece("skill_upbar_right.bmp");
    CBitmapRes* upMid = SkillDrawPiece("skill_upbar_mid.bmp");
    DrawBitmap(a, 0, upLeft, false);
    if (upRight) DrawBitmap(w - upRight->m_width, 0, upRight, false);
    // The count is rounded up so that no gap is left before the right end. For w - a = 280 the
    // span between the two 12-pixel ends is 256, and (256 + 4) / 5 gives 52 tiles, 260 pixels.
    for (int32_t k = 0; upMid && k < (w - a - 24 + 4) / 5; ++k) DrawBitmap(a + 12 + 5 * k, 0, upMid, false);
    CBitmapRes* botLeft = SkillDrawPiece("skill_botbar_left.bmp");
    CBitmapRes* botRight = SkillDrawPiece("skill_botbar_right.bmp");
    CBitmapRes* botMid = SkillDrawPiece("skill_botbar_mid.bmp");
    DrawBitmap(a, h - SkillDrawHeightOf(botLeft), botLeft, false);
    if (botRight) DrawBitmap(w - botRight->m_width, h - botRight->m_height, botRight, false);
    const int32_t midW = SkillDrawWidthOf(botMid);
    // The width is tested before the division, because a picture that is missing or has no width
    // would otherwise divide by zero.
    for (int32_t k = 0; botMid && midW > 0 && k < (w - a - 24 + midW - 1) / midW; ++k)
        DrawBitmap(a + 12 + 5 * k, h - botMid->m_height, botMid, false);
    const char* title = MsgStr(kSkillDrawTitleMsg);
    // The white copy is drawn one pixel down and right, then the black one over it. In the other
    // order the white would cover parts of the black letters.
    TextOut(41, 6, title, 0, 0, 12, kSkillDrawWhite);
    TextOut(40, 5, title, 0, 0, 12, kSkillDrawBlack);
    if (simple) {
        // The table message is itself the format string, so its text must hold a single integer
        // placeholder for the points left.
        const std::string points = FormatMsgCut(kSkillDrawPointsLineBytes, MsgStr(kSkillDrawSimplePointsMsg), m_pointsLeft);
        TextOut(30, h - 23, points.c_str(), 0, 0, 12, kSkillDrawBlack);
        DrawSimpleList();
    } else {
        const std::string points = TreePointsText();
        DrawMultiLineText(80, h - 23, points.c_str(), w - 80, 0, 0, 0, 12, kSkillDrawBlack, false);
        DrawTree();
        DrawCharacterPreview();
    }
    m_needsRedraw = false;
}

// Paints one page of the tree. The empty cell pictures go down first, then each skill of the tab
// is placed by its treeCell, with its ground, icon, level, name and markers on top of one another
// in that order. Planned raises come from m_pending and the bundle, highlights from the list that
// BuildHighlights left.
void UINewSkillListWnd::DrawTree() {
    CPlayerSkillBundle* bundle = Bundle();
    CLuaBridge* lua = SkillDrawDrawLua();
    const CClientData* data = InstanceCClientData();
    CBitmapRes* empty = SkillDrawPiece("no_skill.bmp");
    // Cells are 68 pixels apart across and 56 down. With 7 columns, for example, cell 8 is column
    // 1 of row 1 and lands at (144, 100).
    for (int32_t i = 0; i < kTreeCells; ++i)
        DrawBitmap(76 + 68 * (i % kTreeColumns), 44 + 56 * (i / kTreeColumns), empty, true);
    const bool extra = IsExtraTab(m_currentTab);
    const int32_t first = m_scrollRow * kTreeColumns;
    for (const CSkillInfo& r : GetTabList(m_currentTab, false)) {
        const int32_t p = r.treeCell;
        // Only cells from first to first + kTreeCells - 1 belong to the visible page. Skills
        // without a cell carry -1 and are left out.
        if (p == -1 || p < first || p > first + kTreeCells - 1) continue;
        // x and y are the origin of the whole cell, not of the icon: x + 4 and y + 44 give the
        // same corner as the empty picture drawn above.
        const int32_t rel = p - first, x = 72 + 68 * (rel % kTreeColumns), y = 56 * (rel / kTreeColumns);
        int32_t g = kSkillDrawTreeGrey;
        const bool highlighted = !extra && IsHighlighted(r.id);
        // A highlight takes precedence over the raisable mark, so a cell shows one of the two
        // grounds. On the extra tab no cell is highlighted, but the raisable mark can still appear
        // while points are left.
        const bool raisable = !highlighted && m_pointsLeft != 0 && r.kind != 0 && r.upgradable != 0;
        if (highlighted || raisable) {
            FillBox(x + 3, y + 43, 26, 26, kSkillDrawOpaque | (highlighted ? kSkillDrawHighlightFill : kSkillDrawRaisableFill));
            DrawRoundRect(x + 2, y + 42, 28, 28, kSkillDrawOpaque | (highlighted ? kSkillDrawHighlightFrame : kSkillDrawRaisableFill));
        } else {
            FillBox(x + 3, y + 43, 26, 26, kSkillDrawOpaque | kSkillDrawWhite);
        }
        // Without an icon the required level and the planned increase are skipped as well; the
        // level and the name below are still drawn.
        if (CBitmapRes* icon = SkillDrawSkillIcon(r.name)) {
            if (highlighted) {
                DrawTintedBitmap(1, x + 4, y + 44, icon, true, false);
                const std::string need = GetRequiredLevelText(r.id);
                if (!need.empty()) TextOutWithOutline(x + 30, y + 58, need.c_str(), 0, kSkillDrawWhite, kSkillDrawBlack, 0, 11, true);
            } else if (raisable) {
                DrawTintedBitmap(3, x + 4, y + 44, icon, true, false);
            } else if (r.level == 0) {
                DrawTintedBitmap(0, x + 4, y + 44, icon, true, false);
                // The level and name further down use g, so they fade together with the icon. An
                // unlearned skill that is highlighted or raisable does not come through here and
                // keeps the darker grey.
                g = kSkillDrawUnlearnedGrey;
            } else {
                DrawBitmap(x + 4, y + 44, icon, true);
            }
            const CSkillInfo* held = bundle ? bundle->FindTreeSkill(r.id) : nullptr;
            // The badge is measured from the server value in the bundle, not from r.level: a
            // target of 5 over a server value of 3 shows +2. Extra skills that are not in a tree
            // have no held entry and get no badge.
            if (held && GetPendingLevel(r.id) - held->serverValue > 0) {
                const std::string plus = "+" + std::to_string(GetPendingLevel(r.id) - held->serverValue);
                TextOut(x + 30, y + 44, plus.c_str(), 0, 0, 11, kSkillDrawPlanned);
            }
        }
        // Compares the window's copy with the bundle's entry for the same cell, so a level raised
        // only in the window changes colour.
        const uint32_t levelColour = r.level > GetSkillAtCell(p, true).level ? kSkillDrawTreeRaised : SkillDrawGrey(g);
        if (r.level != 0) {
            if (lua && IsLevelUseSkill(*lua, r.id)) {
                int32_t use = data ? data->GetSkillUseLevel(r.id) : 0;
                // A chosen use level outside 1 to r.level counts as the full level, so a skill
                // without a stored choice shows its highest.
                if (use < 1 || use > r.level) use = r.level;
                // The second number is the highest of the planned, tree and extra levels: planned
                // 5, tree 3 and extra 4 show 5.
                int32_t shown = std::max(GetPendingLevel(r.id), bundle ? bundle->GetTreeSkillLevel(r.id) : 0);
                if (const CSkillInfo* extraSkill = bundle ? bundle->FindExtraSkill(r.id) : nullptr)
                    shown = std::max(shown, extraSkill->level);
                char whole[32];
                std::snprintf(whole, sizeof whole, "%d / %d", use, r.level);
                // The joined text is used only for measuring. The parts are drawn one by one
                // because their colours differ, with tx moved on by the width of each. The text is
                // centred on the 24-pixel icon, and a wider one sticks out on both sides: 36
                // pixels start 6 to the left.
                int32_t tx = x + 4 + (24 - GetTextWidth(whole, static_cast<int32_t>(std::strlen(whole)), 0, 11, true)) / 2;
                const std::string useText = std::to_string(use), shownText = std::to_string(shown);
                TextOutWithOutline(tx, y + 70, useText.c_str(), 0, use == r.level ? SkillDrawGrey(g) : kSkillDrawUseBelowLevel, kSkillDrawWhite, 0, 11, true);
                tx += GetTextWidth(useText.c_str(), static_cast<int32_t>(useText.size()), 0, 11, true);
                TextOutWithOutline(tx, y + 70, " / ", 0, SkillDrawGrey(g), kSkillDrawWhite, 0, 11, true);
                tx += GetTextWidth(" / ", 3, 0, 11, true);
                TextOutWithOutline(tx, y + 70, shownText.c_str(), 0, levelColour, kSkillDrawWhite, 0, 11, true);
            } else {
                const std::string level = std::to_string(r.level);
                const int32_t tx = x + 4 + (24 - GetTextWidth(level.c_str(), static_cast<int32_t>(level.size()), 0, 11, true)) / 2;
                TextOutWithOutline(tx, y + 70, level.c_str(), 0, levelColour, kSkillDrawWhite, 0, 11, true);
            }
        }
        const std::string name = lua ? r.GetSkillName(*lua) : r.name;
        const int32_t full = GetTextWidth(name.c_str(), static_cast<int32_t>(name.size()), 0, 11, false);
        const char* cut = GetShortenedText(name.c_str(), 48, 0, 11, false);
        // Names get 48 pixels, from x - 8 to x + 40, which has the same centre as the icon. A name
        // of 30 pixels starts at x + 1; a shortened one starts at the left edge.
        const int32_t nx = full < 48 ? x - 8 + (48 - full) / 2 : x - 8;
        TextOut(nx, y + 30, cut, 0, 0, 11, SkillDrawGrey(g));
        // Drawn last so that the marker lies over the icon's lower part.
        if (bundle && bundle->IsTreeSkillAboveValue(r.id)) DrawBitmap(x + 8, y + 58, SkillDrawPiece("item_skill.bmp"), true);
    }
}

// Paints the rows of the simple list from the window's copy of the tab and reads the bundle's list
// beside it to spot raised levels. Unlike the tree, position follows list order, and treeCell
// plays no part.
void UINewSkillListWnd::DrawSimpleList() {
    CLuaBridge* lua = SkillDrawDrawLua();
    const CClientData* data = InstanceCClientData();
    const std::vector<CSkillInfo>& list = GetTabList(m_currentTab, false);
    const std::vector<CSkillInfo>& server = GetTabList(m_currentTab, true);
    // Clamped before the cast, because a negative start would turn into a huge unsigned index and
    // the list would come out empty.
    const size_t start = static_cast<size_t>(std::max(0, m_scrollRow * m_columns));
    // index runs through the list while d counts the places on screen. With one column and scroll
    // row 3, entry 3 is drawn at the top with d = 0.
    for (size_t index = start, d = 0; index < list.size() && d < static_cast<size_t>(m_rows * m_columns); ++index, ++d) {
        const CSkillInfo& r = list[index];
        const int32_t x = 32 * static_cast<int32_t>(d % m_columns), y = 32 * static_cast<int32_t>(d / m_columns);
        int32_t g = 0;
        // In this view m_hoverCell is a list index, so it is compared with index and not with d.
        // For the chip the level is asked before the cost: an unlearned skill takes column 10 even
        // when its cost is 0.
        if (static_cast<int32_t>(index) == m_hoverCell) {
            const int32_t chipX = r.level == 0 ? 10 : r.spCost == 0 ? 14 : 6;
            FillBox(x + 104, y + 32, 164, 28, SkinChipFill(chipX, 2));
        }
        if (CBitmapRes* icon = SkillDrawSkillIcon(r.name)) {
            if (r.level == 0) {
                DrawTintedBitmap(0, x + 44, y + 34, icon, true, false);
                g = kSkillDrawUnlearnedGrey;
            } else {
                DrawBitmap(x + 44, y + 34, icon, true);
            }
        }
        // The lists are paired by position. An entry beyond the end of the bundle's list counts as
        // level 0 there, so a level above 0 appears as raised.
        const int32_t serverLevel = index < server.size() ? server[index].level : 0;
        const uint32_t levelColour = r.level > serverLevel ? kSkillDrawListRaised : SkillDrawGrey(g);
        const bool levelUse = lua && IsLevelUseSkill(*lua, r.id);
        int32_t use = data ? data->GetSkillUseLevel(r.id) : 0;
        if (use < 1 || use > r.level) use = r.level;
        if (r.level != 0) {
            const char* label = g_serviceType == kSkillDrawServiceUsesNv ? "Nv :" : "Lv :";
            // The condition covers the whole "or". The label moves 11 pixels left while a plan is
            // pending, and for skills without a use level, which matches the number columns at x +
            // 137 and x + 149 below.
            TextOut(m_hasPending || !levelUse ? x + 113 : x + 124, y + 47, label, 0, 0, 12, SkillDrawGrey(g));
            char text[16];
            if (levelUse) {
                std::snprintf(text, sizeof text, "%2d", use);
                // Gives x + 137 during a plan, the same column as the plain level, and x + 149
                // otherwise. The slash and the full level follow at measured widths, so they move
                // along.
                const int32_t ux = x + 112 + (m_hasPending ? 25 : 37);
                TextOut(ux, y + 47, text, 0, 0, 12, use == r.level ? SkillDrawGrey(g) : kSkillDrawPlanned);
                const int32_t sx = ux + GetTextWidth(text, static_cast<int32_t>(std::strlen(text)), 0, 12, false) + 7;
                TextOut(sx, y + 47, "/ ", 0, 0, 12, SkillDrawGrey(g));
                std::snprintf(text, sizeof text, "%2d", r.level);
                TextOut(sx + GetTextWidth("/ ", 2, 0, 12, false), y + 47, text, 0, 0, 12, levelColour);
            } else {
                std::snprintf(text, sizeof text, "%d", r.level);
                TextOut(x + 137, y + 47, text, 0, 0, 12, levelColour);
            }
            std::string sp;
            if (r.type == 0) {
                sp = MsgStr(kSkillDrawPassiveMsg);
            } else {
                // By default the cost shown is the one for the level in the window's copy, planned
                // raises included. A skill with a chosen use level that the bundle already has as
                // learned shows the cost at that level instead: level 5 used at 3 shows the cost
                // of 3. A zero from the script, or no script, falls back to spCost.
                int32_t amount = lua ? r.GetLevelUseSpAmount(*lua, r.level) : 0;
                if (levelUse && IsLearnedInTab(r.id)) {
                    const int32_t atUse = lua ? r.GetLevelUseSpAmount(*lua, use) : 0;
                    amount = atUse != 0 && use <= r.level ? atUse : r.spCost;
                }
                sp = FormatMsgCut(31, CClientData::IsSpPercentSkill(r.id) ? "Sp : %d%%" : "Sp : %d", amount);
            }
            TextOut(x + 212, y + 47, sp.c_str(), 0, 0, 12, SkillDrawGrey(g));
        }
        const std::string name = lua ? r.GetSkillName(*lua) : r.name;
        TextOut(x + 112, y + 35, name.c_str(), 0, 0, 12, SkillDrawGrey(g));
    }
}

// Draws the character in two layers, body and then head, into the box that OnDraw has cleared.
// Both use the same action and the same clock, and the head is shifted so that its attach point
// meets the body's. If the client data, the resource manager or the device is absent, nothing is
// drawn.
void UINewSkillListWnd::DrawCharacterPreview() {
    CClientData* data = InstanceCClientData();
    CResMgr* resources = InstanceCResMgr();
    CDCBitmap* dc = GetDC();
    if (!data || !resources || !dc) return;
    const int32_t job = data->GetPlayerJobWithMount(), sex = data->GetCharSex();
    int32_t hair = data->m_hairStyle;
    // Each row holds the action, sprite and palette paths in that order, and the load calls below
    // index them so. A palette number of 0 leaves the path empty, which ends as a null palette in
    // DrawSprite.
    const std::string paths[2][3] = {
        {data->GetBodyActName(job, sex, data->m_costume, data->m_bodyStyle),
         data->GetBodySprName(job, sex, data->m_costume, data->m_bodyStyle),
         data->m_bodyPalette != 0 ? data->GetBodyPaletteName(job, sex, data->m_bodyPalette, data->m_costume, data->m_bodyStyle)
                                  : std::string()},
        {data->GetHeadActName(job, sex, hair), data->GetHeadSprName(job, sex, hair),
         data->m_hairPalette != 0 ? data->GetHeadPaletteName(hair, job, sex, data->m_hairPalette) : std::string()}};
    // The layer file is loaded with the others (kept in the resource manager), not drawn from.
    if (const std::string imf = data->GetImfName(job, sex); !imf.empty() && resources->IsExistString(imf))
        resources->Get(imf);
    // Stays at zero for other jobs and when no script is available. Both layers start from this
    // offset, so body and head move together.
    int32_t baseDx = 0, baseDy = 0;
    if (CClientData::IsDoramJob(job))
        if (CLuaBridge* lua = data->GetLuaBridge())
            lua->Call("OffsetItemPos_GetOffsetForDoram", "ddd>dd", 0, kSkillDrawPreviewAction, sex, &baseDx, &baseDy);
    const uint32_t now = platform::timeGetTime();
    const CActRes* bodyAct = nullptr;
    int32_t bodyFrame = 0;
    auto load = [resources](const std::string& path) {
        // An empty or unknown path gives null without asking the manager for it. The casts below
        // pass null on and also turn a resource of another type into null.
        return !path.empty() && resources->IsExistString(path) ? resources->Get(path) : nullptr;
    };
    for (int32_t layer = 0; layer < 2; ++layer) {
        const auto* act = dynamic_cast<const CActRes*>(load(paths[layer][0]));
        const auto* spr = dynamic_cast<const CSprRes*>(load(paths[layer][1]));
        // A layer that lacks one of its files is skipped by itself. Without a body, bodyAct stays
        // null and the head is drawn at the base offset.
        if (!act || !spr) continue;
        // One frame lasts 300 ms times the action's motion count. With 3 motions, 2000 ms gives 6
        // steps and frame 2, and 2700 ms gives 9 steps and 3, which starts the cycle again.
        int32_t frame = static_cast<int32_t>(static_cast<float>(now - m_previewClock) / kSkillDrawPreviewStepMs) /
                        act->GetMotionCount(kSkillDrawPreviewAction);
        if (frame >= kSkillDrawPreviewFrames) {
            frame = 0;
            // The clock is shared by both layers. When the body restarts it, the head computes an
            // elapsed time of 0 in the same pass and also begins at frame 0.
            m_previewClock = now;
        }
        m_previewFrame = frame;
        const CMotion& motion = act->GetMotion(kSkillDrawPreviewAction, static_cast<uint32_t>(frame));
        int32_t dx = baseDx, dy = baseDy;
        if (layer == 0) {
            bodyAct = act;
            // Kept for the head, whose own frame can differ when the two actions have different
            // motion counts.
            bodyFrame = frame;
        } else if (bodyAct) {
            const CMotion& body = bodyAct->GetMotion(kSkillDrawPreviewAction, static_cast<uint32_t>(bodyFrame));
            // The points are matched only if both motions have one and their attributes agree.
            // With the body's at (2, -40) and the head's at (0, -38), the head moves by (2, -2).
            if (!body.m_attachInfo.empty() && !motion.m_attachInfo.empty() &&
                body.m_attachInfo[0].attribute == motion.m_attachInfo[0].attribute) {
                dx += body.m_attachInfo[0].x - motion.m_attachInfo[0].x;
                dy += body.m_attachInfo[0].y - motion.m_attachInfo[0].y;
            }
        }
        const auto* palette = dynamic_cast<const CPaletteRes*>(load(paths[layer][2]));
        // The body draws its first layer, the head its second; an empty one draws nothing.
        const CSprClip* clip = &motion.GetClip(static_cast<uint32_t>(layer));
        if (clip->sprIndex == -1) continue;
        // Both layers use the same origin, 48 pixels from the left and 25 above the bottom edge,
        // so only the clip position and the offsets separate them.
        const int32_t px = clip->x + 48 + dx, py = m_h - 25 + clip->y + dy;
        // A true-colour picture is drawn as it is, centred on the clip's point
        // as the palette pictures are.
        if (clip->sprType == CSprRes::ARGB_IMAGE) {
            const CSprImage* image = spr->GetImage(clip->sprType, clip->sprIndex);
            if (image && image->m_texture)
                dc->DrawTexture(px - image->m_width / 2, py - image->m_height / 2, image->m_texture.get(), 0, 0,
                                image->m_width, image->m_height, clip->mirror != 0, 1, 1);
            continue;
        }
        // DrawSprite takes a whole motion. Wrapping just this clip keeps the frame's other clips
        // off the screen; the wrapper has to live until the call returns.
        CMotion one;
        one.m_sprClips.push_back(*clip);
        dc->DrawSprite(px, py, spr, &one, palette ? palette->m_palette : nullptr);
    }
}
