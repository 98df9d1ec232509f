// The skill window's controls and input: its children and their places in
// the tree and the simple list, scrolling, resizing, the commands of its
// buttons and the mouse over the grid.
#include "ui/windows/uinewskilllistwnd.h"

#include <algorithm>
#include <memory>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"

namespace {

constexpr int32_t kSkillWndSkillDescribeWnd = 46, kSkillWndSkillDescribeMsg = 61;
constexpr int32_t kSkillWndChatWindow = 1;
constexpr int32_t kSkillWndApplyQuestion = 1377, kSkillWndShowInfoLabel = 1376;
// "메시지"
constexpr const char* kSkillWndSkillBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int32_t kSkillWndSkillBoxOkCancel = 2, kSkillWndSkillBoxOk = 171;
// Cell pitch and origin of both layouts, in window pixels. The simple list steps 32 down from y
// 34; the tree steps 68 across and 56 down from (76, 44). CellAt, IsInGrid and PlaceControls share
// these numbers, so hit testing and control placement must change together.
constexpr int32_t kSkillWndSimpleRow = 32, kSkillWndSimpleTop = 34, kSkillWndCellW = 68, kSkillWndCellH = 56, kSkillWndCellLeft = 76, kSkillWndCellTop = 44;
constexpr int32_t kSkillWndSimpleMaxH = 400;
constexpr int32_t kSkillWndSkillDragKind = DragState::KIND_SKILL_LIST;
// The client data's user values: window double clicks refused, uses of skill 2036.
constexpr int32_t kSkillWndUserValueNoDoubleClick = 5, kSkillWndUserValueSkill2036 = 4, kSkillWndSkill2036 = 2036;

CMode* SkillWndSkillMode() {
    CModeMgr* modes = InstanceCModeMgr();
    return modes ? modes->GetCurrentMode() : nullptr;
}

UIBitmapButton* SkillWndAddStateButton(UIWindow& parent, int32_t id, const std::string& normal, const std::string& over,
                               const std::string& pressed, int32_t x, int32_t y) {
    UIBitmapButton* button = AddBitmapButton(parent, id, normal, over, pressed, nullptr);
    button->Move(x, y);
    return button;
}

}  // namespace

UINewSkillListWnd::UINewSkillListWnd() : UIFrameWnd(false), m_previewClock(platform::timeGetTime()) {}

UINewSkillListWnd::~UINewSkillListWnd() = default;

// The mode lives in the client data and is read afresh on each call, so flipping the flag changes
// nothing on screen until ApplyLayoutSize runs. Without client data the window counts as a tree.
bool UINewSkillListWnd::IsSimple() const {
    const CClientData* data = InstanceCClientData();
    return data && data->m_isSimpleSkillWnd != 0;
}

// A change of what the window shows: the next paint is a whole one (the
// manager's own invalidation each frame repaints only the preview).
void UINewSkillListWnd::Redraw() {
    m_needsRedraw = true;
    Invalidate();
}

// Each child made here is handed to the window by AddChild, so its raw pointer is taken before the
// move empties the unique_ptr. The members only point at the children and own nothing.
void UINewSkillListWnd::OnCreate(int32_t w, int32_t h) {
    auto tabs = std::make_unique<UITabControl>();
    tabs->Init(UITabControl::STYLE_VERTICAL_RIGHT, 17, 15, false, false, false, 0, 0, 0, 0, 0, 0);
    tabs->Move(0, 6);
    m_tabControl = tabs.get();
    AddChild(std::move(tabs));

    m_baseButton = MakeBaseButton();
    m_modeButton = MakeMiniButton("", 0);
    m_closeButton = MakeCloseButton("Alt+S", 0);
    if (m_baseButton) m_baseButton->Move(22, 5);
    if (m_modeButton) m_modeButton->Move(w - 30, 5);
    if (m_closeButton) m_closeButton->Move(w - 16, 5);

    auto scroll = std::make_unique<UIScrollBar>();
    scroll->CreateAt(w - 15, m_topMargin, UIScrollBar::ORIENT_VERTICAL, h - m_topMargin - m_bottomMargin);
    scroll->Move(w - 15, m_topMargin);
    scroll->Resize(scroll->GetWidth(), h - m_topMargin - m_bottomMargin);
    m_scrollBar = scroll.get();
    AddChild(std::move(scroll));

    const std::string basic = controls::UIPath("basic_interface\\");
    // Ids run from 223 to 232, and id minus 223 is the visible row, which the command handler
    // relies on. The positions are provisional: PlaceControls parks these buttons and brings back
    // the usable ones.
    for (int32_t i = 0; i < 10; ++i)
        m_levelUpButtons[i] = SkillWndAddStateButton(*this, ID_FIRST_LEVEL_UP + i, basic + "skill_up_a.bmp",
                                             basic + "skill_up_b.bmp", basic + "skill_up_c.bmp", 78, 21 + 32 * i);
    // Down arrows take ids 0 to 41 and up arrows 42 to 83. The index is a place on screen, a
    // visible row or a visible tree cell, not a skill, so the arrows must be placed again after
    // each scroll.
    for (int32_t i = 0; i < kTreeCells; ++i) {
        const std::string left = basic + "arw_left.bmp", right = basic + "arw_right.bmp";
        m_useLevelDownArrows[i] = SkillWndAddStateButton(*this, i, left, left, left, 106, 34 + 32 * i);
        m_useLevelUpArrows[i] = SkillWndAddStateButton(*this, kTreeCells + i, right, right, right, 198, 34 + 32 * i);
    }
    m_applyButton = SkillWndAddStateButton(*this, ID_APPLY, controls::UIPath("btn_apply.bmp"), controls::UIPath("btn_apply_a.bmp"),
                                   controls::UIPath("btn_apply_b.bmp"), w - 100, h - 27);
    m_resetButton = SkillWndAddStateButton(*this, ID_RESET, controls::UIPath("btn_reset.bmp"), controls::UIPath("btn_reset_a.bmp"),
                                   controls::UIPath("btn_reset_b.bmp"), w - 50, h - 27);
    // With no plan there is nothing to apply or reset; PlaceControls switches both buttons on once
    // m_hasPending is set.
    m_applyButton->Enable(false);
    m_resetButton->Enable(false);

    const CClientData* data = InstanceCClientData();
    m_showInfoCheckBox = MakeCheckBox(ID_SHOW_INFO, 95, 12, MsgStr(kSkillWndShowInfoLabel), w - 130, 5,
                                      data && data->m_bShowSkillDescript ? 1 : 0, nullptr);

    auto resizer = std::make_unique<UIResizer>();
    resizer->Create(16, 16);
    resizer->SetDirection(UIResizer::DIR_BOTTOM);
    resizer->SetBitmap(controls::UIPath("btn_resize.bmp").c_str());
    resizer->Move(w - 15, h - 15);
    resizer->SetColors(controls::kColorKey, controls::kColorKey);
    m_resizer = resizer.get();
    AddChild(std::move(resizer));

    // The refresh comes last because it runs UpdateScroll and PlaceControls, which size and move
    // the children created above.
    BuildTabs();
    SendMsg(this, MSG_REFRESH);
}

// Does nothing until MSG_LAYOUT has supplied a record. ResizeTo moves the window back to the
// stored position, so a move that isn't stored here is undone by the next resize.
void UINewSkillListWnd::StoreInfo() {
    if (!m_layoutInfo) return;
    m_layoutInfo->X() = m_x, m_layoutInfo->Y() = m_y, m_layoutInfo->W() = m_w, m_layoutInfo->H() = m_h;
}

// Only the simple list takes its height from the layout record; the tree is fixed at 560 by 400.
// The message names the bottom direction because the MSG_RESIZE handler ignores any other.
void UINewSkillListWnd::ApplyLayoutSize() {
    const int32_t h = IsSimple() && m_layoutInfo ? m_layoutInfo->H() : kTreeH;
    SendMsg(this, MSG_RESIZE, UIResizer::DIR_BOTTOM, IsSimple() ? 280 : kTreeW, h);
}

void UINewSkillListWnd::ResizeTo(int32_t w, int32_t h) {
    if (IsSimple()) {
        // The list may not become shorter than its tab control plus 12 pixels, though the cap of
        // 400 wins if the two conflict.
        const int32_t least = (m_tabControl ? m_tabControl->GetHeight() : 0) + 12;
        h = std::min(std::max(h, least), kSkillWndSimpleMaxH);
        // Rounds the height up to a whole number of rows below 400, so no row is cut. For h = 350,
        // (400 - 350) / 32 is 1, which gives 368.
        h = kSkillWndSimpleMaxH - kSkillWndSimpleRow * ((kSkillWndSimpleMaxH - h) / kSkillWndSimpleRow);
    }
    // The order matters: UpdateScroll derives m_rows from the new m_h, and PlaceControls then
    // needs m_rows and the clamped scroll row.
    if (w != m_w || h != m_h) {
        Resize(w, h);
        if (m_scrollBar) m_scrollBar->Resize(m_scrollBar->GetWidth(), h - m_bottomMargin - m_topMargin);
        UpdateScroll();
        PlaceControls();
        Redraw();
    }
    // Runs even when the size is unchanged, which is how a freshly received layout record
    // positions the window. The snap rectangle is updated afterwards so that it sees the final
    // place.
    if (m_layoutInfo) Move(m_layoutInfo->X(), m_layoutInfo->Y());
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

// Derives columns, visible rows and scroll range from the mode, the window height and the current
// tab's list. Call it after any of these changes and before PlaceControls.
void UINewSkillListWnd::UpdateScroll() {
    if (IsSimple()) {
        m_columns = 1;
        // At the full height of 400 this is (400 - 32 - 30) / 32 = 10 rows, exactly the number of
        // level-up buttons. Raising the maximum height would need more buttons.
        m_rows = (m_h - m_bottomMargin - 30) / kSkillWndSimpleRow;
    } else {
        m_columns = kTreeColumns;
        m_rows = kTreeRows;
    }
    if (m_scrollBar) m_scrollBar->Move(m_w - 15, m_topMargin);
    const std::vector<CSkillInfo>& list = GetTabList(m_currentTab, false);
    int32_t total = 0;
    if (IsSimple()) {
        total = (static_cast<int32_t>(list.size()) + m_columns - 1) / m_columns;
    } else {
        // The tree has gaps, so its length follows from the highest cell and not from the number
        // of skills. A highest cell of 44 gives (44 + 1 + 6) / 7 = 7 rows, one more than the 6
        // visible. An empty list still counts as one row.
        int32_t largest = 0;
        for (const CSkillInfo& skill : list) largest = std::max(largest, skill.treeCell);
        total = (largest + 1 + m_columns - 1) / m_columns;
    }
    const int32_t overflow = std::max(0, total - m_rows);
    m_canScroll = overflow > 0;
    if (m_scrollBar) {
        if (m_canScroll) {
            m_scrollBar->SetRange(overflow, m_rows, total);
            // A shorter list or a taller window can leave the old scroll row past the end. It is
            // clamped to the new overflow before the bar is given its position.
            m_scrollRow = std::clamp(m_scrollRow, 0, overflow);
            m_scrollBar->SetPos(m_scrollRow);
        } else {
            m_scrollBar->SetRange(0, m_rows, total);
            m_scrollRow = 0;
        }
        m_scrollBar->Invalidate();
    } else if (!m_canScroll) {
        m_scrollRow = 0;
    }
    m_needsRedraw = true;
}

// Hides controls by moving them outside the window, not through their show state. All row and cell
// buttons are parked first, then those that apply to the current tab, scroll row and plan are
// moved in. Run it again after any of these changes.
void UINewSkillListWnd::PlaceControls() {
    const bool simple = IsSimple();
    int32_t margin = 0;
    // Only the simple list can be resized, so the tree parks the grip. The margin of 15 keeps
    // Apply and Reset clear of it: in a 280 wide window they stand at x 165 and 215. The hover is
    // dropped because rows may have shifted under the mouse.
    if (simple) {
        if (m_resizer) m_resizer->Move(m_w - 15, m_h - 15);
        m_hoverCell = -1;
        margin = 15;
    } else if (m_resizer) {
        m_resizer->Move(-100, -100);
    }
    if (m_modeButton) m_modeButton->Move(m_w - 30, 5);
    if (m_closeButton) m_closeButton->Move(m_w - 16, 5);
    for (UIBitmapButton* button : {m_applyButton, m_resetButton}) {
        if (!button) continue;
        button->Move(m_w - margin - (button == m_applyButton ? 100 : 50), m_h - 27);
        button->Enable(m_hasPending);
        // A button disabled by its own click would otherwise keep its pressed or hovered state.
        if (!m_hasPending) button->SetState(UIButton::STATE_NORMAL);
    }
    if (m_showInfoCheckBox) m_showInfoCheckBox->Move(m_w - 130, 5);
    for (UIBitmapButton* button : m_levelUpButtons)
        if (button) button->Move(-200, -200);
    for (int32_t i = 0; i < kTreeCells; ++i) {
        if (m_useLevelDownArrows[i]) m_useLevelDownArrows[i]->Move(-200, -200);
        if (m_useLevelUpArrows[i]) m_useLevelUpArrows[i]->Move(-200, -200);
    }
    CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    // Without client data or its Lua bridge no skill counts as level-use, and no arrows appear.
    auto levelUse = [lua](int32_t id) { return lua && IsLevelUseSkill(*lua, id); };
    const std::vector<CSkillInfo>& list = GetTabList(m_currentTab, false);
    if (simple) {
        for (int32_t i = 0; i < 10; ++i) {
            const CSkillInfo s = GetSkillInRow(i);
            const bool shown = i < m_rows && m_scrollRow + i < static_cast<int32_t>(list.size());
            // A raise button needs a skill below its maximum, marked upgradable, and points left
            // to spend. The tree has no such buttons; there a click on the icon goes through
            // PlanClick.
            if (shown && s.level < s.maxLevel && m_pointsLeft != 0 && s.kind != 0 && s.upgradable != 0)
                m_levelUpButtons[i]->Move(78, kSkillWndSimpleTop + kSkillWndSimpleRow * i);
            // Use-level arrows stay away while a plan is pending, in the tree as well.
            if (!m_hasPending && shown && s.kind != 0 && s.level != 0 && levelUse(s.id)) {
                m_useLevelDownArrows[i]->Move(112, 48 + kSkillWndSimpleRow * i);
                m_useLevelUpArrows[i]->Move(192, 48 + kSkillWndSimpleRow * i);
            }
        }
        return;
    }
    if (m_hasPending) return;
    for (const CSkillInfo& s : list) {
        // treeCell counts from the top of the whole tree, while the arrow arrays count from the
        // first visible row. Cell 16 at scroll row 1 becomes 16 - 7 = 9, column 2 of visible row
        // 1, so its arrows go to x 192 and 247 at y 126. The range test also keeps rel inside the
        // 42-entry arrays.
        const int32_t rel = s.treeCell - m_columns * m_scrollRow;
        if (rel < 0 || rel >= kTreeCells || s.kind == 0 || s.level == 0 || s.treeCell == -1 || !levelUse(s.id)) continue;
        const int32_t y = 70 + kSkillWndCellH * (rel / kTreeColumns);
        m_useLevelDownArrows[rel]->Move(56 + kSkillWndCellW * (rel % kTreeColumns), y);
        m_useLevelUpArrows[rel]->Move(111 + kSkillWndCellW * (rel % kTreeColumns), y);
    }
}

bool UINewSkillListWnd::IsInGrid(int32_t x, int32_t y) const {
    if (IsSimple()) return y >= m_topMargin && y < kSkillWndSimpleRow * m_rows + kSkillWndSimpleTop && x >= 40;
    return y >= m_topMargin && y < kSkillWndCellH * m_rows + kSkillWndCellTop && x >= kSkillWndCellLeft && x <= 504;
}

// Returns a cell of the whole list with scrolling included, or -1 outside the grid and in the gaps
// between icons. The cell may hold no skill, so callers test kind for 0.
int32_t UINewSkillListWnd::CellAt(int32_t x, int32_t y) const {
    if (!IsInGrid(x, y)) return -1;
    if (IsSimple()) return ((y - kSkillWndSimpleTop) / kSkillWndSimpleRow + m_scrollRow) * m_columns;
    const int32_t c = (x - kSkillWndCellLeft) / kSkillWndCellW, r = (y - kSkillWndCellTop) / kSkillWndCellH;
    // Only the icon part of a column counts. At x 150, y 50 the column is 1 and 150 is within 168,
    // so the cell is 1, or 15 at scroll row 2. At x 120 the column is 0 but 120 is past 100, so
    // the result is -1.
    if (x <= kSkillWndCellW * c + 100 && y <= kSkillWndCellH * r + 58) return c + (r + m_scrollRow) * m_columns;
    return -1;
}

void UINewSkillListWnd::SelectTabIndex(int32_t tab) {
    if (m_tabControl) m_tabControl->SelectTab(tab);
}

void UINewSkillListWnd::PlanClick(const CSkillInfo& skill) {
    // RaiseSkill changes the plan, so it is tested last and never reached for a skill that can't
    // be learned. If it refuses, the buttons and m_hasPending stay as they were.
    if (skill.learnable == 0 || skill.kind == 0 || !RaiseSkill(skill.id)) return;
    m_needsRedraw = true;
    m_hasPending = true;
    PlaceControls();
    Redraw();
}

void UINewSkillListWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < m_topMargin) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int32_t cell = CellAt(x, y);
    // The hover is brought up to date here because release and double click act on m_hoverCell,
    // not on a cell worked out from their own coordinates.
    if (cell != m_hoverCell) {
        m_hoverCell = cell;
        Redraw();
    }
    // No drag starts while a plan is pending or a replay is playing.
    if (!IsInGrid(x, y) || m_hasPending || m_hoverCell == -1 || controls::IsReplayPlaying()) return;
    const CSkillInfo s = GetSkillAtCell(m_hoverCell, false);
    if (s.kind == 0 || s.level == 0 || s.type == 0) return;
    CModeMgr* modes = InstanceCModeMgr();
    auto* game = modes ? dynamic_cast<CGameMode*>(modes->GetCurrentMode()) : nullptr;
    const CClientData* data = InstanceCClientData();
    const int32_t use = data ? data->GetSkillUseLevel(s.id) : 0;
    // A use level of 0 means none was chosen, so the skill is dragged at its learned level: a
    // level 10 skill gives 10, or 3 once the use level is 3. In a mode other than CGameMode the
    // press only updates the hover.
    if (game) game->BeginDragSkill(kSkillWndSkillDragKind, s.id, s.name, use != 0 ? use : s.level, -1);
}

void UINewSkillListWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    CClientData* data = InstanceCClientData();
    if (data && data->GetUserValue(kSkillWndUserValueNoDoubleClick) > 0) return;
    if (y < m_topMargin) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (m_hoverCell == -1) return;
    CSkillInfo s = GetSkillAtCell(m_hoverCell, false);
    if (s.kind == 0 || s.level == 0) return;
    if (data) {
        if (s.id == kSkillWndSkill2036)
            data->SetUserValue(kSkillWndUserValueSkill2036, data->GetUserValue(kSkillWndUserValueSkill2036) + 1);
        else
            data->AckShortcutNotice();
    }
    // The message carries the address of a local copy, valid only until this call returns, so a
    // receiver must not keep the pointer.
    SendMsg(this, MSG_USE_SKILL, reinterpret_cast<intptr_t>(&s));
}

void UINewSkillListWnd::OnLBtnUp(int32_t x, int32_t y) {
    if (y < m_topMargin) {
        UIFrameWnd::OnLBtnUp(x, y);
        // The release may end a move of the window by its top strip, so the new position is
        // stored. The grid test below then rejects the same y, and no skill is planned.
        StoreInfo();
    }
    if (IsSimple() || !IsInGrid(x, y)) return;
    PlanClick(GetSkillAtCell(m_hoverCell, false));
}

// Pins the highlights to a cell so that hovering elsewhere no longer rebuilds them. Empty space
// unpins and clears highlights and tab colours, the pinned cell toggles, and another cell takes
// over the pin. m_pinnedCell outlives unpinning, so a third click on the same cell pins it again.
void UINewSkillListWnd::OnRBtnUp(int32_t x, int32_t y) {
    m_hoverCell = CellAt(x, y);
    if (m_hoverCell == -1) {
        m_pinned = false;
        m_highlights.clear();
        if (m_tabControl)
            for (int32_t tab = 0; tab < m_tabControl->GetTabCount(); ++tab) m_tabControl->SetTabColor(tab, -1);
    } else if (m_hoverCell == m_pinnedCell) {
        m_pinned = !m_pinned;
    } else {
        m_pinned = true;
        BuildHighlights();
    }
    if (m_pinned) m_pinnedCell = m_hoverCell;
    m_needsRedraw = true;
    Redraw();
}

void UINewSkillListWnd::ShowDescription(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    const CClientData* data = InstanceCClientData();
    const CSkillInfo s = m_hoverCell != -1 ? GetSkillAtCell(m_hoverCell, false) : CSkillInfo(-1);
    // GetWindow is enough for hiding; the description window is only made once there is something
    // to describe.
    UIWindow* shown = windows->GetWindow(kSkillWndSkillDescribeWnd);
    if (m_hoverCell == -1 || !data || !data->m_bShowSkillDescript || s.kind == 0) {
        if (shown && shown->GetShow()) windows->SetWindowShow(kSkillWndSkillDescribeWnd, 0);
        return;
    }
    UIWindow* describe = windows->MakeWindow(kSkillWndSkillDescribeWnd);
    if (!describe) return;
    // The content is sent before the size is read, since the placement below depends on width and
    // height.
    describe->SendMsg(this, kSkillWndSkillDescribeMsg, s.id, s.upgradable, s.level, 1);
    int32_t px = m_x + x + 24, py = m_y + y;
    // Flips the window to the other side of the cursor with the same 24 pixel gap. With the mouse
    // at screen x 700, a width of 250 and a screen of 800, px goes from 724 to 426, and the right
    // edge lands at 676.
    if (px + describe->GetWidth() > windows->GetScreenWidth()) px = px - 48 - describe->GetWidth();
    if (py + describe->GetHeight() > windows->GetScreenHeight()) py -= describe->GetHeight();
    describe->Move(px, std::max(0, py));
    describe->SetShow(1);
}

void UINewSkillListWnd::OnMouseHover(int32_t x, int32_t y) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // In the simple list only x 40 to 96 opens a description, so the rest of the row stays
    // uncovered. Leaving the area hides the description but keeps the last hover cell and its
    // highlights.
    if (!IsInGrid(x, y) || (IsSimple() && x > 96)) {
        if (windows) windows->SetWindowShow(kSkillWndSkillDescribeWnd, 0);
        return;
    }
    const int32_t cell = CellAt(x, y);
    if (cell != m_hoverCell) {
        m_hoverCell = cell;
        if (!m_pinned) BuildHighlights();
        m_needsRedraw = true;
        Redraw();
    }
    // Called even when the cell is unchanged, so the description follows the mouse.
    ShowDescription(x, y);
}

void UINewSkillListWnd::OnWheel(int32_t delta) {
    if (!m_canScroll) return;
    // With three rows or fewer the step is one less than the view, so a row stays visible for
    // orientation. The six-row tree moves by 3.
    const int32_t step = m_rows <= 3 ? m_rows - 1 : 3;
    SendMsg(m_scrollBar, MSG_SCROLL, delta >= 0 ? -step : step);
}

intptr_t UINewSkillListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    switch (message) {
        case kCommandMsg: {
            const auto id = static_cast<int32_t>(wparam);
            UIWindowMgr* windows = InstanceUIWindowMgr();
            CClientData* data = InstanceCClientData();
            if (id == kCloseButtonId) {
                // The window may be gone after this call, so nothing past it may touch a member.
                if (windows) windows->DeleteWindow(kWindowId);
            } else if (id == kMiniButtonId) {
                // The position must be stored before ApplyLayoutSize, which ends by moving the
                // window to the record's position. The flag in turn must flip first, because the
                // new size is chosen from it.
                StoreInfo();
                m_needsRedraw = true;
                if (data) data->m_isSimpleSkillWnd = data->m_isSimpleSkillWnd ? 0 : 1;
                ApplyLayoutSize();
            } else if (id == ID_SHOW_INFO) {
                if (data) data->m_bShowSkillDescript = data->m_bShowSkillDescript ? 0 : 1;
            } else if (id == ID_NEXT_TAB) {
                // The count test also protects the modulo from dividing by zero. With three tabs,
                // tab 2 wraps round to 0.
                if (m_tabControl && m_tabControl->GetTabCount() > 0)
                    SelectTabIndex((m_tabControl->GetCurrentTab() + 1) % m_tabControl->GetTabCount());
            } else if (id >= ID_FIRST_LEVEL_UP && id < ID_FIRST_LEVEL_UP + 10) {
                if (m_pointsLeft != 0) {
                    // Turns the visible row back into a list cell. With one column and scroll row
                    // 4, id 225 means cell 6.
                    const CSkillInfo s = GetSkillAtCell(m_columns * m_scrollRow + id - ID_FIRST_LEVEL_UP, false);
                    if (s.kind != 0 && s.upgradable != 0 && RaiseSkill(s.id)) {
                        m_needsRedraw = true;
                        m_hasPending = true;
                        PlaceControls();
                        Redraw();
                    }
                }
            } else if (id == ID_APPLY) {
                if (windows && windows->ShowModalMessageBox(MsgStr(kSkillWndApplyQuestion), kSkillWndSkillBoxOkCancel, 1, 0, 0,
                                                            kSkillWndSkillBoxTitle, 280, 120, 0) == kSkillWndSkillBoxOk) {
                    // The plan must be applied before the refresh, because MSG_REFRESH starts by
                    // resetting it.
                    ApplyPlan();
                    SendMsg(this, MSG_REFRESH);
                    // Afterwards the keyboard focus goes to the first child of the chat window
                    // that accepts it.
                    if (UIWindow* chat = windows->GetWindow(kSkillWndChatWindow))
                        for (const auto& child : chat->Children())
                            if (child->CanGetFocus()) {
                                windows->SetFocus(child.get());
                                break;
                            }
                }
            } else if (id == ID_RESET) {
                ResetPlan();
                SendMsg(this, MSG_REFRESH);
            } else {
                // Any id not handled above is taken for a use-level arrow, so a new control needs
                // its own branch before this one.
                ChangeUseLevel(id);
            }
            return 0;
        }
        case MSG_SCROLL:
        case MSG_PAGE_BACK:
        case MSG_PAGE_FORWARD: {
            const int32_t before = m_scrollRow;
            // A page step leaves one row in common with the old view: with 6 rows, paging back
            // from row 7 gives 2. The result tells the sender how many rows were really moved
            // after clamping, 0 at either end.
            int32_t row = message == MSG_SCROLL ? m_scrollRow + static_cast<int32_t>(wparam)
                          : message == MSG_PAGE_BACK ? m_scrollRow - m_rows + 1
                                                     : m_scrollRow + m_rows - 1;
            const int32_t most = m_scrollBar ? m_scrollBar->GetRangeMax() : 0;
            row = std::clamp(row, 0, std::max(0, most));
            if (row != before) {
                m_scrollRow = row;
                UpdateScroll();
                PlaceControls();
                Redraw();
            }
            return m_scrollRow - before;
        }
        case MSG_RESIZE:
            if (wparam == UIResizer::DIR_BOTTOM) ResizeTo(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case MSG_TAB: {
            const auto t = static_cast<int32_t>(wparam);
            // SelectTab below can send this same message again before it returns; the flag stops
            // that nested notice from being treated as a new choice.
            if (m_quietTabChange) return 0;
            // An empty job tab is refused, while the extra tab may be opened without skills.
            if (!IsExtraTab(t) && GetTabList(t, false).empty()) {
                // Back to the shown tab; its own notice changes nothing.
                if (m_tabControl && m_tabControl->GetCurrentTab() != m_currentTab) {
                    m_quietTabChange = true;
                    m_tabControl->SelectTab(m_currentTab);
                    m_quietTabChange = false;
                }
                return 0;
            }
            if (t != m_currentTab) {
                m_hoverCell = -1;
                m_currentTab = t;
                m_needsRedraw = true;
                if (IsExtraTab(t)) {
                    if (m_tabControl) m_tabControl->SetTabFlag(t, false);
                    // The extra skills are seen: their list of new ids empties.
                    // (The bundle's object is not const; it lends the list read-only.)
                    if (CPlayerSkillBundle* bundle = Bundle())
                        const_cast<std::vector<int32_t>&>(bundle->ExtraSkillIds()).clear();
                }
            }
            // Runs even if the tab is unchanged. The scroll row carries over to the new tab, and
            // UpdateScroll cuts it to that tab's range.
            UpdateScroll();
            PlaceControls();
            Redraw();
            return 0;
        }
        case MSG_REFRESH:
            ResetPlan();
            // Numbering comes before the copy, so that m_extraSkills receives its result. The
            // refresh also discards any unapplied plan.
            if (CPlayerSkillBundle* bundle = Bundle()) bundle->NumberExtraSkills();
            m_extraSkills = Bundle() ? Bundle()->ExtraSkills() : std::vector<CSkillInfo>();
            UpdateScroll();
            PlaceControls();
            Redraw();
            return 0;
        case MSG_LAYOUT:
            // The record is kept by pointer, not copied, so it must live as long as this window
            // uses it. It is checked against the screen before its values set the size and
            // position.
            m_layoutInfo = reinterpret_cast<LayoutRecord*>(wparam);
            if (m_layoutInfo) m_layoutInfo->Check(ScreenLayoutContext());
            ApplyLayoutSize();
            return 0;
        case MSG_USE_SKILL: {
            const auto* s = reinterpret_cast<const CSkillInfo*>(wparam);
            const CClientData* data = InstanceCClientData();
            if (s && s->level != 0)
                if (CMode* mode = SkillWndSkillMode())
                    mode->SendMsg(kModeMsgUseSkill, reinterpret_cast<intptr_t>(s), data ? data->GetSkillUseLevel(s->id) : 0,
                                  0, 0);
            return 0;
        }
        case MSG_JOB_CHANGED:
            // The tabs are rebuilt first because the refresh measures and places controls for the
            // current tab.
            BuildTabs();
            SendMsg(this, MSG_REFRESH);
            return 0;
        case MSG_EXTRA_CHANGED:
            if (IsExtraTab(m_currentTab) || !m_tabControl) return 0;
            // The extra tab is the last one in the control. It is flagged while new ids are
            // waiting; when it is already the shown tab, the handler returns before marking it.
            if (CPlayerSkillBundle* bundle = Bundle())
                m_tabControl->SetTabFlag(m_tabControl->GetTabCount() - 1, !bundle->ExtraSkillIds().empty());
            m_tabControl->Invalidate();
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void RegisterSkillListWindow() {
    // Registers a factory under the window id; no window is created here.
    UIWindowMgr::RegisterWindow(UINewSkillListWnd::kWindowId, [] { return std::make_unique<UINewSkillListWnd>(); });
}
