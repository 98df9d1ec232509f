/*
 * Lists a companion's skills and lets the player raise, set up, use, drag or describe them;
 * m_owner picks whose data is read and written. Refill copies the wanted skills from the client
 * data into m_skills, and drawing, hit tests and button placement all work on that copy through
 * m_scrollRow. Buttons, scroll bar, grip and menu report back through SendMsg, which passes the
 * work to the private methods. Whatever changes the list, the scroll position or the size has to
 * run UpdateScrollBar before PlaceRowButtons, since the first clamps the row the second reads.
 * Both windows share one highlight state.
 */
#include "ui/windows/uiskilllistwnd.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/clientinfo.h"
#include "base/format.h"
#include "base/luabridge.h"
#include "base/mouse.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/shortcutbarsupport.h"
#include "ui/windows/uimenuwnd.h"

namespace {

using SkillsWnd = UISkillListWnd;

constexpr int32_t kSkillsMsgHomunTitle = 937, kSkillsMsgMercTitle = 1262, kSkillsMsgPoints = 284;
constexpr int32_t kSkillsMsgPassive = 286, kSkillsMsgDescribe = 322;
constexpr int32_t kSkillsModeRaise = 67;
// The first pair must stay equal to UISkillDescribeWnd::kWindowId and kMsgShow, which are defined
// separately.
constexpr int32_t kSkillsDescribeWnd = 46, kSkillsDescribeMsg = 61, kSkillsNameWnd = 55, kSkillsNameMsg = 68;
constexpr int32_t kSkillsMenuDescribe = 3, kSkillsMenuName = 14;
constexpr int32_t kSkillsGripSize = 16;
constexpr uint32_t kSkillsGripColour = 0xFFFF00FFu;
// The icon column is 32 pixels wide with both ends included, 40 to 71.
constexpr int32_t kSkillsIconLeft = 40, kSkillsIconRight = 71, kSkillsNameX = 112;
// Saved with the layout: the player chose a homunculus skill's use level.
constexpr int32_t kSkillsUseLevelChosenKey = 8;
// The service whose level labels read "Nv".
constexpr int32_t kSkillsNvService = 12;
constexpr uint32_t kSkillsBlack = 0x000000, kSkillsRed = 0x0000FF, kSkillsGrey = 0x787878, kSkillsWhite = 0xFFFFFF;
constexpr int32_t kSkillsMinW = 232, kSkillsMaxW = 320, kSkillsMaxH = 288, kSkillsMinH = 120;
constexpr int32_t kSkillsDefaultX = 360, kSkillsDefaultY = 200, kSkillsDefaultW = 280, kSkillsDefaultH = 240;

// Packs a skin colour with red in the low byte and full alpha on top: r 255, g 0, b 0 gives
// 0xFF0000FF. Without a skin manager the result is opaque black.
uint32_t SkillsChip(int32_t column, int32_t row) {
    int32_t r = 0, g = 0, b = 0;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(column, row, r, g, b);
    return 0xFF000000u | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(r);
}

uint32_t SkillsNow() { return platform::timeGetTime(); }

std::string SkillsUiPath(const char* rest) { return controls::UIPath(rest); }

}  // namespace

// One static object serves both windows, so a change of count seen by one list lights the title of
// the other as well.
UISkillListWnd::Highlight& UISkillListWnd::SharedHighlight() {
    static Highlight highlight;
    return highlight;
}

UISkillListWnd::UISkillListWnd(int32_t owner) : UIFrameWnd(false), m_owner(owner) {}

UISkillListWnd::~UISkillListWnd() = default;

// Writes the window's place and size into the record that MSG_LAYOUT handed over. Before that
// message there is no record and nothing is stored.
void UISkillListWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->X() = m_x;
    m_layout->Y() = m_y;
    m_layout->W() = m_w;
    m_layout->H() = m_h;
}

// Builds the children at their places for the given size. The refill comes last because it sets
// the scroll bar's range and places the row buttons, which must exist by then.
void UISkillListWnd::OnCreate(int32_t w, int32_t h) {
    auto grip = std::make_unique<UIResizer>();
    grip->Create(kSkillsGripSize, kSkillsGripSize);
    grip->SetBitmap(SkillsUiPath("btn_resize.bmp").c_str());
    grip->SetColors(kSkillsGripColour, kSkillsGripColour);
    grip->SetDirection(UIResizer::DIR_BOTTOM);
    grip->Move(w - 15, h - 15);
    m_grip = grip.get();
    AddChild(std::move(grip));
    auto bar = std::make_unique<UIScrollBar>();
    bar->CreateAtWithSize(w - 15, 14, std::max(1, h - 38), UIScrollBar::ORIENT_VERTICAL,
                          UIScrollBar::kDefaultArrowSize, UIScrollBar::kDefaultThickness);
    m_scrollBar = bar.get();
    AddChild(std::move(bar));
    m_use = AddBitmapButton(*this, ID_USE, SkillsUiPath("btn_use.bmp"), SkillsUiPath("btn_use_a.bmp"),
                            SkillsUiPath("btn_use_b.bmp"), nullptr);
    m_use->Move(w - 107, h - 24);
    m_close = AddBitmapButton(*this, ID_CLOSE, SkillsUiPath("btn_close.bmp"), SkillsUiPath("btn_close_a.bmp"),
                              SkillsUiPath("btn_close_b.bmp"), nullptr);
    m_close->Move(w - 61, h - 24);
    MakeBaseButton();
    MakeCloseButton("Alt+S", w);
    const std::string left = SkillsUiPath("basic_interface\\arw_left.bmp");
    const std::string right = SkillsUiPath("basic_interface\\arw_right.bmp");
    // Buttons are made for the largest row count once and later only moved. The ids rely on
    // kMaxRows being 7: the down arrows take 237 to 243 and the up arrows start at 244, so an
    // eighth row would make the two ranges collide.
    for (int32_t r = 0; r < kMaxRows; ++r) {
        m_skillUp[r] = AddBitmapButton(*this, ID_SKILL_UP + r, SkillsUiPath("basic_interface\\skill_up_a.bmp"),
                                       SkillsUiPath("basic_interface\\skill_up_b.bmp"),
                                       SkillsUiPath("basic_interface\\skill_up_c.bmp"), nullptr);
        m_levelDown[r] = AddBitmapButton(*this, ID_LEVEL_DOWN + r, left, left, left, nullptr);
        m_levelUp[r] = AddBitmapButton(*this, ID_LEVEL_UP + r, right, right, right, nullptr);
    }
    // A height of 240 gives (240 - 17 - 21) / 32 = 6 rows. The upper clamp keeps the count within
    // the button arrays.
    m_visibleRows = std::clamp((h - kTop - 21) / kRowHeight, 2, kMaxRows);
    SendMsg(this, MSG_REFILL);
}

// The mercenary's 0 keeps its raise buttons parked and makes RaiseRow return at once.
int32_t UISkillListWnd::SkillPoints() const {
    const CClientData* data = InstanceCClientData();
    return data && m_owner == 0 ? data->m_homunValues.skillPoints : 0;
}

int32_t UISkillListWnd::UseLevel(int32_t skillId) const {
    const CClientData* data = InstanceCClientData();
    if (!data) return 0;
    return m_owner == 0 ? data->GetHomunSkillUseLevel(skillId) : data->GetMercSkillUseLevel(skillId);
}

// Only a level the player chose with the arrows marks the homunculus's use
// levels for saving (`chosen`); a correction of the refill does not.
void UISkillListWnd::SetUseLevel(int32_t skillId, int32_t level, bool chosen) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    if (m_owner == 0) {
        data->SetHomunSkillUseLevel(skillId, level);
        if (chosen) data->SetUserValue(kSkillsUseLevelChosenKey, 1);
    } else {
        // The mercenary's levels carry no saved mark, so `chosen` has no effect here.
        data->SetMercSkillUseLevel(skillId, level);
    }
}

// Answers false while the client data or the script is missing; such a skill then shows its plain
// level without arrows.
bool UISkillListWnd::IsLevelSelectable(const CSkillInfo& skill) const {
    const CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    return lua && IsLevelUseSkill(*lua, skill.id);
}

// Rebuilds the list from the client data. A skill is kept if its kind is set and it is either
// learned or can be raised. m_selected is a list index and is left as it was; if it now lies past
// the end, GetSkillByListIndex answers with an empty skill.
void UISkillListWnd::Refill() {
    CClientData* data = InstanceCClientData();
    m_skills.clear();
    if (data)
        for (const CSkillInfo& skill : m_owner == 0 ? data->m_homunSkills : data->m_mercSkills)
            if (skill.kind != 0 && (skill.upgradable != 0 || skill.level > 0)) m_skills.push_back(skill);
    for (const CSkillInfo& skill : m_skills) {
        if (skill.level <= 0 || !IsLevelSelectable(skill)) continue;
        const int32_t use = UseLevel(skill.id);
        // A use level outside 1 to the skill's level is replaced by the full level: 0 or 7 on a
        // level 5 skill becomes 5.
        if (use < 1 || use > skill.level) SetUseLevel(skill.id, skill.level, false);
    }
    Highlight& highlight = SharedHighlight();
    const int32_t count = static_cast<int32_t>(m_skills.size());
    if (count != highlight.skillCount) {
        highlight.skillCount = count;
        // The first change of count only records the time, so filling the list at the start does
        // not light the title. Later changes do.
        if (highlight.timeSet) highlight.on = true;
        highlight.since = SkillsNow();
        highlight.timeSet = true;
    }
    Invalidate();
    UpdateScrollBar();
    PlaceRowButtons();
}

// No timer runs here: the check is made on each message and each mouse hover, so the light goes
// off at the first of these after the time is up. With `since` at 5000 it still burns at 6000 and
// ends at 6001.
void UISkillListWnd::CheckHighlight() {
    Highlight& highlight = SharedHighlight();
    if (!highlight.on) return;
    const uint32_t now = SkillsNow();
    // A clock that went back also ends it.
    if (now < highlight.since || now - highlight.since > kHighlightMs) {
        highlight.on = false;
        Invalidate();
    }
}

// An index outside the list, such as the -1 of an empty selection, gives a skill of kind 0.
// Callers test the kind instead of the index. The result is a copy and survives a later refill.
CSkillInfo UISkillListWnd::GetSkillByListIndex(int32_t n) const {
    if (n < 0 || n >= static_cast<int32_t>(m_skills.size())) {
        CSkillInfo none;
        none.kind = 0;
        return none;
    }
    return m_skills[static_cast<size_t>(n)];
}

CSkillInfo UISkillListWnd::GetVisibleSkill(int32_t row) const { return GetSkillByListIndex(m_scrollRow + row); }

// Returns an index into the whole list, not a row on screen. With m_scrollRow at 2, a y of 85 is
// (85 - 17) / 32 = 2 rows down and gives index 4. Points left of the icons, outside the visible
// rows or below the last skill give -1.
int32_t UISkillListWnd::GetRowIndexAt(int32_t x, int32_t y) const {
    if (x < kSkillsIconLeft || y < kTop || y >= kTop + kRowHeight * m_visibleRows) return -1;
    const int32_t index = m_scrollRow + (y - kTop) / kRowHeight;
    return index < static_cast<int32_t>(m_skills.size()) ? index : -1;
}

// Answers for the icon column alone, which is why a drag starts from the icon and not from the
// name.
CSkillInfo UISkillListWnd::GetSkillAt(int32_t x, int32_t y) const {
    if (x < kSkillsIconLeft || x > kSkillsIconRight) return GetSkillByListIndex(-1);
    return GetSkillByListIndex(GetRowIndexAt(x, y));
}

void UISkillListWnd::UpdateScrollBar() {
    const int32_t total = static_cast<int32_t>(m_skills.size());
    // Ten skills in six rows leave 4 as the last scroll position. A list that fits leaves 0, which
    // also switches the wheel off through m_scrollActive.
    const int32_t most = std::max(total - m_visibleRows, 0);
    m_scrollActive = most > 0 ? 1 : 0;
    // Clamped even without a scroll bar, since a shorter list or a taller window can leave the old
    // row past the end.
    m_scrollRow = std::clamp(m_scrollRow, 0, most);
    if (!m_scrollBar) return;
    m_scrollBar->SetRange(most, m_visibleRows, total);
    m_scrollBar->SetPos(m_scrollRow);
    m_scrollBar->Invalidate();
}

// Moves each row's buttons into place or out of sight at kParkedX. It must run after a change of
// list, scroll row, row count or skill points, because the buttons do not follow by themselves.
void UISkillListWnd::PlaceRowButtons() {
    const int32_t points = SkillPoints();
    for (int32_t r = 0; r < kMaxRows; ++r) {
        // The three buttons of a row are made together in OnCreate, so testing one covers all of
        // them.
        if (!m_skillUp[r]) continue;
        const int32_t y = 34 + kRowHeight * r;
        const CSkillInfo skill = GetVisibleSkill(r);
        const bool shown = r < m_visibleRows && m_scrollRow + r < static_cast<int32_t>(m_skills.size());
        // The raise button needs both a point to spend and a skill that can still go up.
        if (shown && points > 0 && skill.kind != 0 && skill.upgradable != 0) m_skillUp[r]->Move(78, y - 13);
        else m_skillUp[r]->Move(kParkedX, y - 17);
        const bool arrows = shown && skill.kind != 0 && skill.level > 0 && IsLevelSelectable(skill);
        m_levelDown[r]->Move(arrows ? 112 : kParkedX, y);
        m_levelUp[r]->Move(arrows ? 192 : kParkedX, y);
    }
}

// Asks the game mode to raise the skill; neither the level nor the points change here.
void UISkillListWnd::RaiseRow(int32_t row) {
    if (SkillPoints() <= 0) return;
    const CSkillInfo skill = GetVisibleSkill(row);
    if (skill.kind == 0) return;
    Highlight& highlight = SharedHighlight();
    // Just after the list changed only the skill raised last may go on rising.
    if (highlight.on && skill.id != highlight.lastRaised) return;
    highlight.lastRaised = skill.id;
    controls::SendModeMsg(kSkillsModeRaise, skill.id, 0);
}

// Moves the use level by one and keeps it between 1 and the learned level. On a level 5 skill, up
// from 5 stays at 5 and down from 1 stays at 1. The arrows stand only beside learned skills, so
// the upper limit is at least 1.
void UISkillListWnd::StepUseLevel(int32_t row, bool up) {
    const CSkillInfo skill = GetVisibleSkill(row);
    if (skill.kind == 0) return;
    const int32_t use = UseLevel(skill.id);
    int32_t next = up ? (use >= 0 ? use + 1 : 1) : (use >= 2 ? use - 1 : 1);
    next = std::min(next, skill.level);
    SetUseLevel(skill.id, next, true);
    Invalidate();
}

void UISkillListWnd::ResizeTo(int32_t width, int32_t height) {
    width = std::clamp(width, kSkillsMinW, kSkillsMaxW);
    // Widths snap to steps of 32 around 280, and the division rounds towards zero: 300 becomes
    // 280, 320 becomes 312, 250 becomes 280 and 232 becomes 248.
    width = 280 + (width - 280) / 32 * 32;
    height = std::min(height, kSkillsMaxH);
    // Heights snap to whole rows, with two rows at 120. A height of 240 gives k = 3, so 216 and
    // five rows; the limit of 288 gives k = 5, so 280 and seven rows, exactly kMaxRows.
    const int32_t k = (std::max(height, kSkillsMinH) - kSkillsMinH) / kRowHeight;
    height = kSkillsMinH + kRowHeight * k;
    m_visibleRows = k + 2;
    if (width != m_w || height != m_h) {
        Resize(width, height);
        m_columns = 1;
        if (m_grip) m_grip->Move(width - 15, height - 15);
        if (m_use) m_use->Move(width - 107, height - 24);
        if (m_close) m_close->Move(width - 61, height - 24);
        if (m_scrollBar) {
            m_scrollBar->Move(width - 15, 14);
            m_scrollBar->Resize(m_scrollBar->GetWidth(), std::max(1, height - 38));
        }
        // Needs the new m_visibleRows, since a taller window can lower the last scroll position.
        UpdateScrollBar();
        PlaceRowButtons();
    }
    // Done even when the size stayed the same, because MSG_LAYOUT moves the window just before it
    // resizes.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->UpdateSnapRect(this);
}

// Returns the number of rows really moved, after clamping. From row 3 with 4 as the last position,
// a wish for 6 ends at 4 and returns 1; at either end it returns 0 and skips the redraw.
int32_t UISkillListWnd::Scroll(int32_t wanted) {
    const int32_t old = m_scrollRow;
    m_scrollRow = std::max(wanted, 0);
    UpdateScrollBar();
    if (m_scrollRow == old) return 0;
    PlaceRowButtons();
    Invalidate();
    return m_scrollRow - old;
}

// Builds the right-click menu for the selected skill, replacing a menu that is already open.
// m_menu has to stay unchanged while the menu is up, because the choice comes back as a position
// in it.
void UISkillListWnd::OpenMenu() {
    m_menu.clear();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (windows->GetWindow(UIMenuWnd::kWindowId)) windows->DeleteWindow(UIMenuWnd::kWindowId);
    if (GetSkillByListIndex(m_selected).kind != 0) m_menu.emplace_back(MsgStr(kSkillsMsgDescribe), kSkillsMenuDescribe);
    if (m_menu.empty()) return;
    UIWindow* menu = windows->MakeWindow(UIMenuWnd::kWindowId);
    if (!menu) return;
    for (const auto& entry : m_menu)
        menu->SendMsg(this, UIMenuWnd::kAddEntryMsg, reinterpret_cast<intptr_t>(entry.first.c_str()));
    menu->SendMsg(this, UIMenuWnd::kSetTargetMsg, WindowId());
    menu->SendMsg(this, UIMenuWnd::kFitMsg);
    // Opens one pixel off the mouse but keeps the menu on the screen: with a screen 800 wide and a
    // menu of 100, a mouse at 750 gives x = 700.
    const int32_t x = std::min(windows->GetScreenWidth() - menu->GetWidth(), std::max(1, g_mouse.GetXPos() + 1));
    const int32_t y = std::min(windows->GetScreenHeight() - menu->GetHeight(), std::max(1, g_mouse.GetYPos() + 1));
    menu->Move(x, y);
}

void UISkillListWnd::OnDraw() {
    const bool lit = SharedHighlight().on;
    CBitmapRes* left = controls::LoadUIBitmap(SkillsUiPath(lit ? "basic_interface\\titlebar_left2.bmp" : "basic_interface\\titlebar_left.bmp"));
    CBitmapRes* right = controls::LoadUIBitmap(SkillsUiPath(lit ? "basic_interface\\titlebar_right2.bmp" : "basic_interface\\titlebar_right.bmp"));
    CBitmapRes* middle = controls::LoadUIBitmap(SkillsUiPath(lit ? "basic_interface\\titlebar_mid2.bmp" : "basic_interface\\titlebar_mid.bmp"));
    // The tile count is rounded up, so the last tile may run under the right cap, which is drawn
    // afterwards. A width of 280 takes 267 / 12 = 22 tiles.
    for (int32_t i = 0; i < (m_w - 24 + 11) / 12; ++i) DrawBitmap(12 + 12 * i, 0, middle, false);
    DrawBitmap(0, 0, left, false);
    if (right) DrawBitmap(m_w - right->m_width, 0, right, false);
    const char* title = MsgStr(m_owner == 0 ? kSkillsMsgHomunTitle : kSkillsMsgMercTitle);
    // The white copy one pixel down and right goes first, so the black title lies on top of it.
    TextOut(17, 4, title, 0, 0, 12, kSkillsWhite);
    TextOut(16, 3, title, 0, 0, 12, kSkillsBlack);
    // At the height of the title bar alone there is no body to draw.
    if (m_h == kTop) return;
    DrawBody(kTop, m_w, nullptr);
    DrawButtonBar(2, m_w, 1);
    for (int32_t r = 0; r < m_visibleRows; ++r) DrawItemWinMid(kSkillsIconLeft, kTop + kRowHeight * r);
    // Fills the area right of the icons and stops 16 pixels before the edge, where the scroll bar
    // has its place: at width 280 it is 192 wide, from 72 to 264.
    FillBox(72, kTop, kRowHeight * ((m_w - 40) / kRowHeight) - kRowHeight, kRowHeight * m_visibleRows, SkillsChip(2, 2));
    if (m_owner == 0) {
        const std::string points = FormatMsg(MsgStr(kSkillsMsgPoints), SkillPoints());
        TextOut(16, m_h - 20, points.c_str(), 0, 0, 12, kSkillsBlack);
    }
    const CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    const char* levelLabel = g_serviceType == kSkillsNvService ? "Nv :" : "Lv :";
    for (int32_t r = 0; r < m_visibleRows; ++r) {
        const int32_t index = m_scrollRow + r;
        if (index >= static_cast<int32_t>(m_skills.size())) break;
        const CSkillInfo& skill = m_skills[static_cast<size_t>(index)];
        const int32_t y0 = kRowHeight * r;
        if (index == m_selected) {
            // The selected row's colour tells three cases apart: not learned, learned without an
            // SP cost, and learned with one.
            const uint32_t chip = skill.level == 0 ? SkillsChip(10, 2) : skill.spCost == 0 ? SkillsChip(14, 2) : SkillsChip(6, 2);
            FillBox(104, y0 + 19, 164, 28, chip);
        }
        if (lua) {
            const std::string icon = FormatStdString("item\\%s.bmp", skill.GetSkillIdName(*lua).c_str());
            DrawBitmap(44, y0 + 21, controls::LoadUIBitmap(SkillsUiPath(icon.c_str())), true);
        }
        if (skill.level > 0) {
            const bool selectable = IsLevelSelectable(skill);
            int32_t use = UseLevel(skill.id);
            // Corrects the level for drawing only; the stored use level is not touched.
            if (use < 1 || use > skill.level) use = skill.level;
            if (selectable) {
                TextOut(124, y0 + 34, levelLabel, 0, 0, 12, kSkillsBlack);
                const std::string chosen = FormatStdString("%2d", use);
                // Red marks a use level below the learned one.
                TextOut(149, y0 + 34, chosen.c_str(), 0, 0, 12, use == skill.level ? kSkillsBlack : kSkillsRed);
                const std::string most = FormatStdString("/ %2d", skill.level);
                TextOut(168, y0 + 34, most.c_str(), 0, 0, 12, kSkillsBlack);
            } else {
                const std::string level = FormatStdString("%s %d", levelLabel, skill.level);
                TextOut(113, y0 + 34, level.c_str(), 0, 0, 12, kSkillsBlack);
            }
            if (skill.type != 0) {
                int32_t sp = skill.spCost;
                if (selectable && lua) {
                    // The script gives the cost at the chosen level; an answer of 0 falls back to
                    // the skill's own spCost.
                    const int32_t atUse = skill.GetLevelUseSpAmount(*lua, use);
                    if (atUse != 0 && skill.level >= use) sp = atUse;
                }
                const std::string cost = FormatStdString("Sp : %d", sp);
                TextOut(212, y0 + 34, cost.c_str(), 0, 0, 12, kSkillsBlack);
            } else {
                TextOut(212, y0 + 34, MsgStr(kSkillsMsgPassive), 0, 0, 12, kSkillsBlack);
            }
        }
        // A skill without a script name draws no name.
        const std::string name = lua ? skill.GetSkillName(*lua) : std::string();
        // The width limit must match the one in OnMouseHover, which shows the full name in a
        // balloon when it does not fit here.
        const std::string shown = GetShortenedString(name.c_str(), m_w - 132, 0, 12, false);
        TextOut(kSkillsNameX, y0 + 22, shown.c_str(), 0, 0, 12, skill.level == 0 ? kSkillsGrey : kSkillsBlack);
    }
}

// Selects the row under the mouse, or clears the selection on empty space, and starts a drag if
// the press hit the icon of a learned skill that is not passive. The title bar is left to the base
// window.
void UISkillListWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int32_t row = GetRowIndexAt(x, y);
    if (row != m_selected) {
        m_selected = row;
        Invalidate();
    }
    const CSkillInfo skill = GetSkillAt(x, y);
    if (skill.kind == 0 || skill.level <= 0 || skill.type == 0) return;
    const CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    // The drag carries the use level as it is at this moment.
    if (CGameMode* mode = itemwindows::CurrentGameMode())
        mode->BeginDragSkill(8, skill.id, lua ? skill.GetSkillIdName(*lua) : std::string(), UseLevel(skill.id), -1);
}

void UISkillListWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (y < kTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // Works on the selection, not on the position of the click. The message carries the address of
    // this local copy, which is valid because SendMsg finishes before the method returns.
    const CSkillInfo skill = GetSkillByListIndex(m_selected);
    if (skill.kind != 0 && skill.level > 0 && skill.spCost != 0) SendMsg(this, MSG_USE, reinterpret_cast<intptr_t>(&skill));
}

void UISkillListWnd::OnMouseHover(int32_t x, int32_t y) {
    CheckHighlight();
    const int32_t index = GetRowIndexAt(x, y);
    const CSkillInfo skill = GetSkillByListIndex(index);
    const CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    if (skill.kind == 0 || !lua || x <= kSkillsNameX) return;
    const std::string name = skill.GetSkillName(*lua);
    if (GetTextWidth(name.c_str(), static_cast<int32_t>(name.size()), 0, 12, false) <= m_w - 132) return;
    // Subtracting m_scrollRow turns the list index back into a row on screen.
    controls::ShowBalloonAt(*this, name, 104, kTop + kRowHeight * (index - m_scrollRow));
}

// The press selects the row and the release opens the menu, so the menu speaks about the row that
// was pressed.
void UISkillListWnd::OnRBtnDown(int32_t x, int32_t y) {
    const int32_t row = GetRowIndexAt(x, y);
    if (row == m_selected) return;
    m_selected = row;
    Invalidate();
}

void UISkillListWnd::OnRBtnUp(int32_t, int32_t) { SendMsg(this, MSG_MENU); }

void UISkillListWnd::OnWheel(int32_t delta) {
    if (!m_scrollActive) return;
    // Five rows scroll by 3 and two rows by 1, so at least one row stays in view from before.
    const int32_t step = std::min(m_visibleRows - 1, 3);
    Scroll(m_scrollRow + (delta < 0 ? step : -step));
}

// Takes the messages of the child controls, the menu and the window's own methods. Pointers travel
// in wparam as integers, so the sender must pass the type the message expects. The scroll messages
// return the rows moved.
intptr_t UISkillListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    CheckHighlight();
    switch (message) {
        case kCommandMsg: {
            const int32_t id = static_cast<int32_t>(wparam);
            if (id == ID_USE) {
                const CSkillInfo skill = GetSkillByListIndex(m_selected);
                if (skill.kind != 0 && skill.level > 0 && skill.spCost != 0)
                    SendMsg(this, MSG_USE, reinterpret_cast<intptr_t>(&skill));
            } else if (id == ID_CLOSE) {
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(WindowId());
            } else if (id >= ID_SKILL_UP && id < ID_SKILL_UP + kMaxRows) {
                RaiseRow(id - ID_SKILL_UP);
            } else if (id >= ID_LEVEL_DOWN && id < ID_LEVEL_DOWN + kMaxRows) {
                StepUseLevel(id - ID_LEVEL_DOWN, false);
            } else if (id >= ID_LEVEL_UP && id < ID_LEVEL_UP + kMaxRows) {
                StepUseLevel(id - ID_LEVEL_UP, true);
            }
            return 0;
        }
        case MSG_SCROLL_BY: return Scroll(m_scrollRow + static_cast<int32_t>(wparam));
        case MSG_PAGE_UP: return Scroll(m_scrollRow - (m_visibleRows - 1));
        case MSG_PAGE_DOWN: return Scroll(m_scrollRow + (m_visibleRows - 1));
        case MSG_RESIZE:
            // For this message lparam is the wanted width and x the wanted height.
            if (wparam == UIResizer::DIR_BOTTOM) ResizeTo(static_cast<int32_t>(lparam), static_cast<int32_t>(x));
            return 0;
        case MSG_REFILL: Refill(); return 0;
        case MSG_LAYOUT: {
            auto* record = reinterpret_cast<LayoutRecord*>(wparam);
            if (!record) return 0;
            // The pointer is kept for StoreInfo, so the record must outlive its use by this
            // window.
            m_layout = record;
            const LayoutContext context = ScreenLayoutContext();
            // One bad value, such as a place partly off the screen, replaces all four with the
            // defaults.
            if (record->W() < kSkillsDefaultW || record->H() < kSkillsMinH || record->X() < 0 || record->Y() < 0 ||
                record->X() + record->W() > context.screenWidth || record->Y() + record->H() > context.screenHeight) {
                record->X() = kSkillsDefaultX;
                record->Y() = kSkillsDefaultY;
                record->W() = kSkillsDefaultW;
                record->H() = kSkillsDefaultH;
            }
            Move(record->X(), record->Y());
            // ResizeTo snaps the size, so the default height of 240 becomes 216 on screen; the
            // record keeps 240 until StoreInfo runs.
            SendMsg(this, MSG_RESIZE, UIResizer::DIR_BOTTOM, record->W(), record->H());
            return 0;
        }
        case MSG_MENU_CHOSEN: {
            const CSkillInfo skill = GetSkillByListIndex(m_selected);
            const size_t entry = static_cast<size_t>(wparam);
            UIWindowMgr* windows = InstanceUIWindowMgr();
            // A negative position turns into a huge unsigned one and fails the same bounds test.
            if (skill.kind == 0 || entry >= m_menu.size() || !windows) return 0;
            if (m_menu[entry].second == kSkillsMenuDescribe) {
                // Only the id is sent, so the hover value stays 0 and the description window shows
                // its close button.
                if (UIWindow* describe = windows->MakeWindow(kSkillsDescribeWnd))
                    describe->SendMsg(this, kSkillsDescribeMsg, skill.id);
            } else if (m_menu[entry].second == kSkillsMenuName) {
                if (UIWindow* names = windows->MakeWindow(kSkillsNameWnd)) names->SendMsg(this, kSkillsNameMsg, skill.id);
            }
            return 0;
        }
        case MSG_MENU: OpenMenu(); return 0;
        case MSG_USE: {
            const auto* skill = reinterpret_cast<const CSkillInfo*>(wparam);
            // A skill not yet learned is ignored; otherwise it is used at the chosen level, not
            // the learned one.
            if (skill && skill->level != 0) shortcutbars::UseSkill(*skill, UseLevel(skill->id));
            return 0;
        }
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// The owner given here must agree with WindowId, since closing and the menu's answer go by that
// id.
void RegisterCompanionSkillListWindows() {
    UIWindowMgr::RegisterWindow(SkillsWnd::kHomunWindowId, [] { return std::make_unique<UISkillListWnd>(0); });
    UIWindowMgr::RegisterWindow(SkillsWnd::kMercWindowId, [] { return std::make_unique<UISkillListWnd>(1); });
}
