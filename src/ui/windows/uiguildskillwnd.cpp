/*
 * Keeps a filtered copy of the guild's skills and lays it out as scrolling rows with level-up
 * buttons. Rebuild copies the list from the client data, then adjusts the scroll position and
 * places the buttons, so drawing, hit tests and clicks all index the same m_skills. Mouse and menu
 * actions end up in SendMsg, which turns them into game-mode messages or opens the description
 * window. A refresh message only places the buttons anew and repaints; new skill data shows after
 * kRebuildMsg.
 */
#include "ui/windows/uiguildskillwnd.h"

#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"

using namespace guildwnd;

namespace {

constexpr int32_t kSkillModeLevelUpMsg = 67, kSkillModeUseMsg = 113;
constexpr int32_t kSkillDescriptionWindow = 46, kSkillDescriptionMsg = 61;
constexpr int32_t kSkillDragKind = 8;
constexpr int32_t kSkillPassiveCostMsg = 286, kSkillDescriptionEntryMsg = 322;
constexpr int32_t kSkillRowsTop = 41;
constexpr uint32_t kSkillUnlearnedColour = 0x787878;

CClientData* SkillData() { return InstanceCClientData(); }

// Read from the client data at each call, so the buttons and the drawn total follow the current
// value; 0 without client data.
int32_t SkillPoints() {
    const CClientData* data = SkillData();
    return data ? data->m_guildSkillPoints : 0;
}

}  // namespace

UIBitmapButton* UIGuildSkillWnd::LevelUpButton(int32_t row) const {
    return row >= 0 && row < kRows ? m_levelUpButtons[static_cast<size_t>(row)] : nullptr;
}

// Null for -1 or an index past the list, so callers can pass m_selected unchecked. The pointer
// leads into m_skills and holds only until the next Rebuild.
const CSkillInfo* UIGuildSkillWnd::SkillAt(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < m_skills.size() ? &m_skills[static_cast<size_t>(index)] : nullptr;
}

void UIGuildSkillWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    CreateTabs();
    // The visible row count is reckoned in 32-pixel rows, though the rows
    // are drawn 34 apart: a 317-high tab shows 7 either way.
    m_scroll = {0, 1, (m_h - 62) / 32, 0};
    m_scrollBar = MakeScrollBar(m_w - 15, 41, m_h - 70);
    // The level-up pictures are named "_a", "_b" and "_c" for normal, hover and pressed.
    const std::string up = UiPicture("basic_interface\\skill_up");
    // The buttons belong to rows, not skills: the ids run from kFirstLevelUpId upward, and each
    // button waits at kParked until LayOutRows finds a skill for its row.
    for (int32_t i = 0; i < kRows; ++i) {
        UIBitmapButton* button =
            AddBitmapButton(*this, kFirstLevelUpId + i, up + "_a.bmp", up + "_b.bmp", up + "_c.bmp", nullptr);
        button->Move(kParked, kParked);
        m_levelUpButtons[static_cast<size_t>(i)] = button;
    }
    // These two keep their own pictures ("_a", "_b" as the others).
    MakeStateButton(kOkId, "btn_use")->Move(46, m_h - 24);
    MakeStateButton(kCloseId, "btn_close")->Move(92, m_h - 24);
    // An empty master name is taken to mean that the guild's basic information isn't there yet.
    // This sends the page message directly, so unlike RequestPage it leaves pageRequested as it
    // was.
    if (g_guildInfo.masterName.empty()) SendModeMsg(107, CGuildInfo::kInfoPage);
    RequestPage(CGuildInfo::kSkillPage);
    // Shows the skills already in the client data without waiting for the page just requested.
    SendMsg(this, kRebuildMsg);
}

// Skills of kind 0 are left out, as are those at level 0 that can't be raised. The selection is an
// index and is dropped when the new list no longer reaches it. The scroll bar comes before the
// rows, because LayOutRows reads the scroll position that UpdateScrollBar has just clamped.
void UIGuildSkillWnd::Rebuild() {
    m_skills.clear();
    if (const CClientData* data = SkillData()) {
        for (int32_t i = 0; i < static_cast<int32_t>(data->m_guildSkills.size()); ++i) {
            const CSkillInfo skill = data->GetGuildSkillAt(i);
            if (skill.kind != 0 && (skill.upgradable || skill.level != 0)) m_skills.push_back(skill);
        }
    }
    if (m_selected >= static_cast<int32_t>(m_skills.size())) m_selected = -1;
    Invalidate();
    UpdateScrollBar();
    LayOutRows();
}

void UIGuildSkillWnd::UpdateScrollBar() { m_scroll.Update(static_cast<int32_t>(m_skills.size()), m_scrollBar); }

// Must run after every change of scroll position, skills, points or master state, since the
// buttons are child windows that don't move with the drawn rows. Only the master sees them, and
// only while points remain and the row's skill can be raised; the others go to kParked.
void UIGuildSkillWnd::LayOutRows() {
    const bool master = g_guildInfo.isMaster != 0;
    const int32_t points = SkillPoints();
    for (int32_t r = 0; r < kRows; ++r) {
        UIBitmapButton* button = m_levelUpButtons[static_cast<size_t>(r)];
        if (!button) continue;
        const int32_t y = 34 + kRowPitch * r;
        const CSkillInfo* skill = SkillAt(m_scroll.scrollPos + r);
        const bool shown = master && r < m_scroll.visibleRows && skill && points != 0 && skill->kind != 0 && skill->upgradable;
        button->Move(shown ? 78 : kParked, shown ? y + 11 : y - 17);
    }
}

// With the list scrolled by 2, y 80 gives (80 - 41) / 34 = row 1 and so index 3. Points left of x
// 40 belong to no row.
int32_t UIGuildSkillWnd::HitTest(int32_t x, int32_t y) const {
    if (x < 40 || y < kSkillRowsTop || y >= kSkillRowsTop + kRowPitch * m_scroll.visibleRows) return -1;
    return m_scroll.IndexOfRow((y - kSkillRowsTop) / kRowPitch, static_cast<int32_t>(m_skills.size()));
}

// A click outside the rows clears the selection. On a learned skill whose type isn't 0 it also
// starts a drag, except during a replay.
void UIGuildSkillWnd::OnLBtnDown(int32_t x, int32_t y) {
    const int32_t hit = HitTest(x, y);
    if (hit != m_selected) {
        m_selected = hit;
        Invalidate();
    }
    const CSkillInfo* skill = SkillAt(m_selected);
    if (skill && !controls::IsReplayPlaying() && skill->kind != 0 && skill->level != 0 && skill->type != 0) {
        CModeMgr* modes = InstanceCModeMgr();
        CGameMode* game = modes ? modes->GetGameMode() : nullptr;
        const CClientData* data = SkillData();
        // A use level of 0 counts as none set, and the drag then carries the skill's full level.
        const int32_t use = data ? data->GetSkillUseLevel(skill->id) : 0;
        if (game) game->BeginDragSkill(kSkillDragKind, skill->id, skill->name, use != 0 ? use : skill->level, -1);
    }
    // Comes last because the base class may switch tabs, which deletes the guild window.
    UIGuildWnd::OnLBtnDown(x, y);
}

void UIGuildSkillWnd::OnRBtnDown(int32_t x, int32_t y) {
    const int32_t hit = HitTest(x, y);
    if (hit == m_selected) return;
    m_selected = hit;
    Invalidate();
}

void UIGuildSkillWnd::OnRBtnUp(int32_t, int32_t) { SendMsg(this, kOpenMenuMsg); }

void UIGuildSkillWnd::OnWheel(int32_t delta) {
    if (m_scroll.canScroll) SendMsg(this, 7, m_scroll.WheelStep(delta));
}

// The entries stay in a member because the menu answers later with an index into them. With no
// skill selected the list is empty, and OpenContextMenu then only closes a menu still open.
void UIGuildSkillWnd::OpenMenu() {
    m_menuEntries.clear();
    if (SkillAt(m_selected)) m_menuEntries.push_back({MsgStr(kSkillDescriptionEntryMsg), kDescriptionCommand});
    OpenContextMenu(m_menuEntries, kWindowId);
}

intptr_t UIGuildSkillWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    switch (message) {
        case controls::kMsgCommand:
            if (wparam == kOkId) {
                // Double duty is avoided by sending kUseSkillMsg to this window, so the button
                // shares that message's handling. Its wparam is the address of an entry in
                // m_skills.
                if (const CSkillInfo* skill = SkillAt(m_selected); skill && skill->level != 0)
                    SendMsg(this, kUseSkillMsg, reinterpret_cast<intptr_t>(skill));
                return 0;
            }
            if (wparam >= kFirstLevelUpId && wparam < kFirstLevelUpId + kRows) {
                // The button's id gives the visible row: id 225 with the list scrolled by 3 means
                // row 2 and index 5.
                const CSkillInfo* skill = SkillAt(m_scroll.scrollPos + static_cast<int32_t>(wparam) - kFirstLevelUpId);
                if (skill && SkillPoints() != 0 && skill->kind != 0) SendModeMsg(kSkillModeLevelUpMsg, skill->id);
                return 0;
            }
            break;
        case 7: case 9: case 10: {
            // Scroll returns the movement left after clamping, so a step at either end of the list
            // neither moves buttons nor repaints.
            const int32_t change = m_scroll.Scroll(message, wparam, static_cast<int32_t>(m_skills.size()), m_scrollBar);
            if (change != 0) {
                LayOutRows();
                Invalidate();
            }
            return change;
        }
        case kRebuildMsg: Rebuild(); return 0;
        case kMenuChosenMsg: {
            const MenuEntry* entry = EntryAt(m_menuEntries, wparam);
            const CSkillInfo* skill = SkillAt(m_selected);
            if (!entry || !skill || entry->command != kDescriptionCommand) return 0;
            if (UIWindowMgr* windows = InstanceUIWindowMgr())
                if (UIWindow* description = windows->MakeWindow(kSkillDescriptionWindow))
                    description->SendMsg(this, kSkillDescriptionMsg, skill->id);
            return 0;
        }
        case kOpenMenuMsg: OpenMenu(); return 0;
        case kUseSkillMsg: {
            const auto* skill = reinterpret_cast<const CSkillInfo*>(wparam);
            const CClientData* data = SkillData();
            if (skill && skill->level != 0)
                SendModeMsg(kSkillModeUseMsg, wparam, data ? data->GetSkillUseLevel(skill->id) : 0);
            return 0;
        }
        // Goes on to the base class, which does the repainting.
        case kRefreshMsg:
            LayOutRows();
            break;
        default: break;
    }
    return UIGuildWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void UIGuildSkillWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    CClientData* data = SkillData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    // Rows are filled without gaps, so the first one without an index ends the list.
    for (int32_t k = 0; k < m_scroll.visibleRows; ++k) {
        const int32_t index = m_scroll.IndexOfRow(k, static_cast<int32_t>(m_skills.size()));
        if (index < 0) break;
        const CSkillInfo& skill = m_skills[static_cast<size_t>(index)];
        const int32_t y = k * kRowPitch;
        if (index == m_selected) {
            // The highlight tells three cases apart: not learned, learned without SP cost, and
            // learned with a cost.
            const uint32_t fill = skill.level == 0 ? Chip(10, 2) : skill.spCost == 0 ? Chip(14, 2) : Chip(6, 2);
            FillBox(104, y + 43, 164, 28, fill);
        }
        // The icon file goes by skill.name, while the text shown comes from Lua when the bridge
        // exists and falls back to skill.name otherwise.
        const std::string icon = FormatMsg("item\\%s.bmp", skill.name);
        if (CBitmapRes* picture = controls::LoadUIBitmap(UiPicture(icon.c_str()))) DrawBitmap(44, y + 45, picture, true);
        if (skill.level != 0) {
            const std::string level = FormatMsg(g_serviceType == 12 ? "Nv : %d" : "Lv : %d", skill.level);
            TextOut(113, y + 58, level.c_str(), 0, 0, 12, 0);
            const std::string cost = skill.type == 0 ? std::string(MsgStr(kSkillPassiveCostMsg)) : FormatMsg("Sp : %d", skill.spCost);
            TextOut(212, y + 58, cost.c_str(), 0, 0, 12, 0);
        }
        const std::string name = lua ? skill.GetSkillName(*lua) : skill.name;
        TextOut(112, y + 46, name.c_str(), 0, 0, 12, skill.level != 0 ? 0 : kSkillUnlearnedColour);
    }
    const std::string points = FormatMsg("SkillPoint : %d", SkillPoints());
    TextOut(m_w - 100, m_h - 20, points.c_str(), 0, 0, 12, 0);
}
