/*
 * Shows a small bar of skill and item shortcuts that can be used, dragged, dropped on and hovered
 * over. The slots themselves live in CClientData; Refresh checks them against the owned skills and
 * the inventory and fills m_copies, which drawing, clicks and tooltips read. A drop therefore
 * writes to CClientData first and then calls Refresh, or the bar would go on showing the old slot.
 * Skill cooldowns run beside this: OnDraw lists the skill icons in g_quickSlotSkillIcons for the
 * clock drawing, while drops move or remove the matching entries in quickSlotClocks.
 */
#include "ui/windows/uiquikslotwnd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/format.h"
#include "base/luabridge.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/skillinfo.h"
#include "gamemode/cooltimer.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/statuslists.h"
#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/shortcutbarsupport.h"

namespace {

constexpr int32_t kQuickIconY = 5;
constexpr int32_t kQuickItemTipMsg = 183;
constexpr uint32_t kQuickBlack = 0x000000, kQuickWhite = 0xFFFFFF;
constexpr const char* kQuickBody = "basic_interface\\quickslot.bmp";
constexpr const char* kQuickSkillIconFormat = "item\\%s.bmp";

}  // namespace

UIQuikSlotWnd::UIQuikSlotWnd() : UIFrameWnd(false) {}

intptr_t UIQuikSlotWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    switch (message) {
        case MSG_REFRESH: Refresh(); return 0;
        case MSG_LAYOUT:
            // Only the place is taken: the size comes from the window placement script.
            m_layout = reinterpret_cast<LayoutRecord*>(wparam);
            // The slots are rebuilt even when the message brings no record; only the move depends
            // on one.
            Refresh();
            if (m_layout) {
                // The record is checked against the screen before its position is used.
                m_layout->Check(ScreenLayoutContext());
                Move(m_layout->X(), m_layout->Y());
            }
            return 0;
        case MSG_USE: UseSlot(static_cast<int32_t>(wparam)); return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Writes place and size into the borrowed record, although MSG_LAYOUT reads only the place back.
// The record must outlive the window's use of it.
void UIQuikSlotWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->X() = m_x;
    m_layout->Y() = m_y;
    m_layout->W() = m_w;
    m_layout->H() = m_h;
}

// Maps a point in the window to a slot number, or to -1 for the gaps and the rest of the bar.
// Callers rely on -1 before they index m_copies.
int32_t UIQuikSlotWnd::HitTestSlot(int32_t x, int32_t y) const {
    // As an unsigned number a negative y becomes huge, so this one test keeps y within 0 to 23.
    if (static_cast<uint32_t>(y) > 23u) return -1;
    if (x >= 59 && x <= m_w - 1) return -1;
    // Slots repeat every 29 pixels from x = 4: x = 40 gives 36 / 29 = 1. Division rounds toward
    // zero, so x from 0 to 3 still falls to slot 0.
    const int32_t slot = (x - 4) / 29;
    if (slot < 0 || slot >= kSlotCount) return -1;
    // Drops the gap between slots: x = 31 computes to slot 0, but that slot ends at 30, so the
    // answer is -1.
    return x <= 29 * slot + 30 ? slot : -1;
}

// Rebuilds the checked copies from the stored slots and asks for a redraw. It must run after a
// stored slot changes.
void UIQuikSlotWnd::Refresh() {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const SHORTCUT_SLOT source = data->m_quickSlots[static_cast<size_t>(i)];
        SHORTCUT_SLOT& copy = m_copies[static_cast<size_t>(i)];
        // The copy starts out empty, so a skill or item that fails the checks below leaves an
        // empty slot on the bar. The stored slot stays as it is, and a later Refresh can bring the
        // shortcut back.
        copy = SHORTCUT_SLOT{};
        if (source.id == 0) continue;
        const int32_t id = static_cast<int32_t>(source.id);
        if (source.type != 0) {
            bool own = false;
            const CSkillInfo skill = shortcutbars::FindOwnedSkill(id, own);
            // A skill that is no longer owned must not leave its cooldown clock behind on this
            // slot.
            if (!own) shortcutbars::ForgetSkillClockKey(&SkillDelayEntry::quickSlotClocks, id, i);
            if (skill.kind == 0 || skill.level == 0) continue;
            // The stored level counts only where GetSkillUseLevel is not 0; otherwise the slot
            // follows the skill's present level. With 3 stored and the skill at 5, the copy holds
            // 3 in the first case and 5 in the second.
            const int32_t count = data->GetSkillUseLevel(id) != 0 ? source.count : skill.level;
            copy = SHORTCUT_SLOT{1, static_cast<uint32_t>(skill.id), static_cast<uint16_t>(count)};
        } else if (!data->FindInventoryItemByItemId(id, true).itemIdText.empty()) {
            copy = SHORTCUT_SLOT{0, source.id, 0};
        }
    }
    Invalidate();
}

void UIQuikSlotWnd::OnDraw() {
    DrawBody(0, m_w, controls::UIPath(kQuickBody).c_str());
    // The hover box is filled before the icons, so it lies behind them.
    if (m_hovered != -1) FillBox(GetSlotX(m_hovered), kQuickIconY, 24, 24, shortcutbars::kHoverColour);
    // The list is shared and is built anew in each draw. Without clearing it, icons of emptied
    // slots would still be there for DrawDelayClocks.
    g_quickSlotSkillIcons.clear();
    const CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    for (int32_t i = 0; i < kSlotCount && data; ++i) {
        const SHORTCUT_SLOT& copy = m_copies[static_cast<size_t>(i)];
        if (copy.id == 0) continue;
        const int32_t x = GetSlotX(i);
        if (copy.type == 0) {
            // The record is fetched at draw time because the copy holds no amount for items; its
            // count is always 0.
            const ITEM_RECORD item = data->FindInventoryItemByItemId(static_cast<int32_t>(copy.id), true);
            if (!item.itemIdText.empty()) DrawItemIconWithCount(x, kQuickIconY, item, true, true);
            continue;
        }
        const CSkillInfo skill = data->GetSkillInfo(static_cast<int32_t>(copy.id));
        if (skill.kind == 0) continue;
        const std::string name = lua ? skill.GetSkillIdName(*lua) : std::string();
        // Only skills get an entry here, so items take no part in the clock drawing below.
        g_quickSlotSkillIcons.push_back({skill.id, i, x, kQuickIconY});
        DrawBitmap(x, kQuickIconY,
                   controls::LoadUIBitmap(controls::UIPath(FormatStdString(kQuickSkillIconFormat, name.c_str()).c_str())),
                   true);
        if (copy.count == 0) continue;
        const std::string text = std::to_string(copy.count);
        const int32_t length = static_cast<int32_t>(text.size());
        // Four white copies, each shifted by one pixel, form an outline. The black number has to
        // follow them, or they would cover it.
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
            TextOut(x + 14 + dx, 20 + dy, text.c_str(), length, 0, 11, kQuickWhite);
        TextOut(x + 14, 20, text.c_str(), length, 0, 11, kQuickBlack);
    }
    // The clip value 0 stands for the icons' own row.
    shortcutbars::DrawDelayClocks(*this, &SkillDelayEntry::quickSlotClocks, g_quickSlotSkillIcons, 0);
}

// Serves both MSG_USE and the double click. The slot number may come straight from a message, so
// the range is checked before the array is read.
void UIQuikSlotWnd::UseSlot(int32_t slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    const SHORTCUT_SLOT& copy = m_copies[static_cast<size_t>(slot)];
    const CClientData* data = InstanceCClientData();
    if (!data || copy.id == 0) return;
    if (copy.type != 0) {
        // UsableSkill fills in the skill and decides whether it may be used; the copy's count is
        // passed on as the level.
        CSkillInfo skill;
        if (shortcutbars::UsableSkill(copy, skill, false)) shortcutbars::UseSkill(skill, copy.count);
        return;
    }
    const ITEM_RECORD item = data->FindInventoryItemByItemId(static_cast<int32_t>(copy.id), true);
    if (!item.itemIdText.empty()) shortcutbars::UseItem(item, true);
}

void UIQuikSlotWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    const CClientData* data = InstanceCClientData();
    const int32_t slot = HitTestSlot(x, y);
    // While the map wait value is above 0, a double click does nothing.
    if (!data || data->GetUserValue(shortcutbars::kMapWaitValue) > 0 || slot < 0) return;
    const SHORTCUT_SLOT& copy = m_copies[static_cast<size_t>(slot)];
    shortcutbars::NoteDoubleClick(copy.type, copy.id);
    UseSlot(slot);
}

// Starts a drag from a filled slot, unless the press is on the window grip, which the frame
// handles.
void UIQuikSlotWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (IsWindowGrip(x)) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int32_t slot = HitTestSlot(x, y);
    CGameMode* game = itemwindows::CurrentGameMode();
    const CClientData* data = InstanceCClientData();
    // No drag starts during a replay.
    if (controls::IsReplayPlaying() || slot < 0 || !game || !data) return;
    const SHORTCUT_SLOT& copy = m_copies[static_cast<size_t>(slot)];
    if (copy.id == 0) return;
    if (copy.type != 0) {
        CSkillInfo skill;
        CLuaBridge* lua = data->GetLuaBridge();
        // The slot number travels with the drag, so that DropSkill can tell which slot the skill
        // came from.
        if (shortcutbars::UsableSkill(copy, skill, false))
            game->BeginDragSkill(DRAG_INFO::KIND_QUICK_SLOT, skill.id, lua ? skill.GetSkillIdName(*lua) : std::string(),
                                 copy.count, slot);
        return;
    }
    const ITEM_RECORD item = data->FindInventoryItemByItemId(static_cast<int32_t>(copy.id), true);
    if (!item.itemIdText.empty()) game->BeginDragItem(DRAG_INFO::KIND_QUICK_SLOT, item, item.count, -1);
}

// Takes a drop on the bar or, for a skill, beside its slots. An item that misses the slots changes
// nothing.
void UIQuikSlotWnd::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    CClientData* data = InstanceCClientData();
    const int32_t slot = HitTestSlot(x, y);
    // The slot is passed on even when it is -1, since that is how DropSkill learns that a skill
    // was pulled off the bar.
    if (drag && data && drag->isSkill != 0) {
        DropSkill(slot, *drag);
    } else if (drag && data && drag->kind != DRAG_INFO::KIND_STORAGE && slot >= 0) {
        // The index is looked up in the inventory, so drags of the storage kind are turned away
        // before this point.
        const ITEM_RECORD item = data->GetInventoryItemByIndex(drag->index);
        if (shortcutbars::AcceptsItem(item)) {
            data->SetQuickSlot(0, static_cast<uint32_t>(item.GetItemId()), 0, slot);
            if (slot != drag->extra) shortcutbars::ForgetClockKey(&SkillDelayEntry::quickSlotClocks, slot);
            Refresh();
        }
    }
    // This is sent on every path, also after a refused drop, so the mode is told each time that
    // the drag is over.
    controls::SendModeMsg(shortcutbars::kModeEndDrag, 0, 0);
}

// Stores, moves or removes a skill shortcut and keeps a running cooldown clock with its slot.
void UIQuikSlotWnd::DropSkill(int32_t slot, const DRAG_INFO& drag) {
    CClientData* data = InstanceCClientData();
    // Only a drag from this bar carries one of its slot numbers.
    const int32_t source = drag.kind == DRAG_INFO::KIND_QUICK_SLOT ? drag.extra : -1;
    const bool fromHere = source >= 0 && source < kSlotCount;
    if (slot < 0) {
        // Dropped off the slots: a skill taken from this bar leaves it.
        if (!fromHere) return;
        // The clock goes together with the shortcut; the skill's clocks on other slots have other
        // keys and stay.
        if (SkillDelayEntry* entry = shortcutbars::DelayEntryOf(drag.index))
            std::erase_if(entry->quickSlotClocks, [source](const CCooltimer& c) { return c.key == source; });
        // An id of 0 marks the slot as empty, and Refresh skips it.
        data->SetQuickSlot(1, 0, 0, source);
        Refresh();
        return;
    }
    const CSkillInfo skill = data->GetSkillInfo(drag.index);
    if (skill.kind == 0 || skill.level == 0) return;
    data->SetQuickSlot(1, static_cast<uint32_t>(drag.index), drag.level, slot);
    // This has to come before the moved clock takes over the slot number as its key, or that clock
    // could be removed with the old one. A skill dropped back on its own slot keeps its clock.
    if (slot != source) shortcutbars::ForgetClockKey(&SkillDelayEntry::quickSlotClocks, slot);
    SkillDelayEntry* entry = shortcutbars::DelayEntryOf(drag.index);
    // The difference is read as signed, so an end time already past counts as below zero and not
    // as a long wait.
    if (entry && static_cast<int32_t>(entry->endTime - GameClockNow()) > 0) {
        std::vector<CCooltimer>& clocks = entry->quickSlotClocks;
        auto moved = std::find_if(clocks.begin(), clocks.end(), [source](const CCooltimer& c) { return c.key == source; });
        // A move within the bar keeps the running clock and changes only key and position: from
        // slot 0 to slot 1, the key turns from 0 to 1. Without fromHere, a source of -1 could
        // match a clock by chance.
        if (fromHere && moved != clocks.end()) {
            moved->key = slot;
            moved->x = GetSlotX(slot);
        } else {
            // The next draw makes the slot's clock anew.
            const int32_t x = GetSlotX(slot);
            std::erase_if(clocks, [x](const CCooltimer& c) { return c.x == x; });
        }
    }
    Refresh();
}

// Opens a description for a filled slot: skills by their id, items from the inventory record found
// now.
void UIQuikSlotWnd::OnRBtnDown(int32_t x, int32_t y) {
    const int32_t slot = HitTestSlot(x, y);
    const CClientData* data = InstanceCClientData();
    if (slot < 0 || IsWindowGrip(x) || !data) return;
    const SHORTCUT_SLOT& copy = m_copies[static_cast<size_t>(slot)];
    if (copy.id == 0) return;
    if (copy.type != 0) {
        shortcutbars::ShowSkillDescription(*this, static_cast<int32_t>(copy.id), x, y, m_describedSkill);
        return;
    }
    const ITEM_RECORD item = data->FindInventoryItemByItemId(static_cast<int32_t>(copy.id), true);
    if (!item.itemIdText.empty()) shortcutbars::ShowItemInformation(item);
}

// Builds the balloon text, which is empty for an empty slot or an unknown skill. Skill names and
// costs come from Lua, so without the bridge a skill has no text.
std::string UIQuikSlotWnd::ToolTipText(int32_t slot) const {
    const CClientData* data = InstanceCClientData();
    if (slot < 0 || slot >= kSlotCount || !data) return {};
    const SHORTCUT_SLOT& copy = m_copies[static_cast<size_t>(slot)];
    if (copy.id == 0) return {};
    CLuaBridge* lua = data->GetLuaBridge();
    if (copy.type != 0) {
        const CSkillInfo skill = data->GetSkillInfo(static_cast<int32_t>(copy.id));
        if (!lua || skill.kind == 0) return {};
        // Skills paid in percent need the sign after the cost: a cost of 10 reads "(Sp : 10%)"
        // instead of "(Sp : 10)".
        const char* format = CClientData::IsSpPercentSkill(skill.id) ? "%s Use Lv %d (Sp : %d%%)" : "%s Use Lv %d (Sp : %d)";
        return FormatStdString(format, skill.GetSkillName(*lua).c_str(), static_cast<int32_t>(copy.count),
                               skill.GetLevelUseSpAmount(*lua, copy.count));
    }
    const ITEM_RECORD item = data->FindInventoryItemByItemId(static_cast<int32_t>(copy.id), true);
    std::string fullName;
    item.MakeFullName(fullName);
    return FormatMsg(MsgStr(kQuickItemTipMsg), fullName.c_str(), item.count);
}

void UIQuikSlotWnd::OnMouseHover(int32_t x, int32_t y) {
    const int32_t slot = HitTestSlot(x, y);
    // A redraw is asked for only when the slot changes, not on each mouse move. Leaving the slots
    // stores -1, which removes the hover box.
    if (slot != m_hovered) {
        m_hovered = slot;
        Invalidate();
    }
    if (slot < 0) return;
    // The balloon lines up with the slot's left edge and not with the mouse: x = 40 gives 29 * 1 +
    // 4 = 33. The negative y puts it above the bar.
    controls::ShowBalloonAt(*this, ToolTipText(slot), 29 * ((x - 4) / 29) + 4, -17);
}

void RegisterQuikSlotWindow() {
    UIWindowMgr::RegisterWindow(UIQuikSlotWnd::kWindowId, [] { return std::make_unique<UIQuikSlotWnd>(); });
}
