/*
 * Draws the skill shortcut bar and turns clicks, key messages and drops on its slots into skill or
 * item use. The slots themselves live in the client data; RefreshSlots points m_slots at the ones
 * of the shown table, and drawing, use, dragging and tool tips read through those pointers.
 * HitTestSlot turns a mouse point into a column and leaves the row in the client data, so the row
 * may be read only after it. Changes to slots, table or rotation end in RefreshSlots, which
 * rebuilds the pointers and asks for a redraw. Skill delays are drawn as clocks keyed by bar
 * position, so code that moves a slot must also move or drop its clock.
 */
#include "ui/windows/uishortcutwnd.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "base/format.h"
#include "base/luabridge.h"
#include "base/mouse.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/clientdatatypes.h"
#include "clientdata/itemrecord.h"
#include "clientdata/skillinfo.h"
#include "gamemode/cooltimer.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/statuslists.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/shortcutbarsupport.h"

namespace {

// Covers the bar at its full height, not the rows now shown: slots in rows that are folded away
// stay mapped and usable.
constexpr int32_t kBarSlotCount = UIShortCutWnd::kColumns * UIShortCutWnd::kMaxRows;
constexpr uint32_t kBarRowNumberColour = 0x2F4A4A;
constexpr uint32_t kBarBlack = 0x000000, kBarWhite = 0xFFFFFF;
constexpr int32_t kBarTableTipMsg = 3596;
constexpr int32_t kBarItemTipMsg = 184;
// The slots span x 15 to 275; the row buttons stand right of them.
constexpr int32_t kBarSlotsLeft = 15, kBarSlotsRight = 275, kBarButtonsX = 276;
// A column is 27 pixels that count as a hit and a gap of 2: column 0 answers from x 15 to 41,
// column 1 from 44 to 70.
constexpr int32_t kBarColumnStep = 29;
// "유저인터페이스\" pictures: skill icons, the fallback, the row frame, the
// table check box and the row buttons.
constexpr const char* kBarSkillIconFormat = "item\\%s.bmp";
constexpr const char* kBarMissingSkillIcon = "item\\am_berserkpitcher.bmp";
constexpr const char* kBarRowFrame = "Shortcut\\shortcut_frame.bmp";
constexpr const char* kBarTableOn = "shortcut_2_bts.bmp";
constexpr const char* kBarTableOff = "shortcut_1_bts.bmp";
constexpr const char* kBarMinusLooks[3] = {"Shortcut\\btn_minus_normal.bmp", "Shortcut\\btn_minus_over.bmp",
                                           "Shortcut\\btn_minus_press.bmp"};
constexpr const char* kBarPlusLooks[3] = {"Shortcut\\btn_plus_normal.bmp", "Shortcut\\btn_plus_over.bmp",
                                          "Shortcut\\btn_plus_press.bmp"};
// Serves twice: as the button's real disabled look, and in place of the three normal looks at full
// height, when the button still takes presses.
constexpr const char* kBarPlusDisabledLook = "Shortcut\\btn_plus_disable.bmp";

// Table 0 when there is no client data. The stored value is not limited here; RefreshSlots maps
// slots for tables 0 and 1 alone.
int32_t BarShownTable() {
    const CClientData* data = InstanceCClientData();
    return data ? data->GetUserValue(shortcutbars::kShownTableValue) : 0;
}

// The row HitTestSlot last stored. A miss outside the slot area does not reset it, so the value
// says nothing about the present point unless a hit test has just succeeded.
int32_t BarCurrentRow() {
    const CClientData* data = InstanceCClientData();
    return data ? data->m_shortcutPage : 0;
}

// Swaps the pictures of looks 0 to 2 and leaves the enabled state alone, so a button that looks
// spent can still be pressed.
void SetPlusLooks(UIBitmapButton& plus, bool full) {
    for (int32_t look = 0; look < 3; ++look)
        plus.SetBitmapName(controls::UIPath(full ? kBarPlusDisabledLook : kBarPlusLooks[look]).c_str(), look);
    plus.Invalidate();
}

}  // namespace

UIShortCutWnd::UIShortCutWnd() : UIFrameWnd(false) {}

// Builds the controls and maps the slots once. The row count and position come later with
// MSG_LAYOUT; until then the buttons stand at fixed places.
void UIShortCutWnd::OnCreate(int32_t w, int32_t) {
    if (UIBitmapButton* close = MakeCloseButton("F12", w)) close->Move(w - 10, 0);
    // Cleared first, because RefreshSlots returns early without client data and readers take a
    // null pointer as no slot.
    m_slots.fill(nullptr);
    auto box = std::make_unique<UICheckBox>();
    box->Create(10, 26);
    box->SetBitmap(controls::UIPath(kBarTableOn).c_str(), controls::UIPath(kBarTableOff).c_str());
    box->Move(3, 4);
    box->SetId(ID_TABLE);
    // Set before the box joins the bar, so that no command is sent.
    box->SetCheckNoNotify(BarShownTable() != 0 ? 1 : 0);
    box->SetToolTip(MsgStr(kBarTableTipMsg));
    m_tableBox = box.get();
    AddChild(std::move(box));
    m_minus = AddBitmapButton(*this, ID_MINUS, controls::UIPath(kBarMinusLooks[0]), controls::UIPath(kBarMinusLooks[1]),
                              controls::UIPath(kBarMinusLooks[2]), nullptr);
    m_minus->Move(kBarButtonsX, 0);
    m_minus->Enable(false);
    m_plus = AddBitmapButton(*this, ID_PLUS, controls::UIPath(kBarPlusLooks[0]), controls::UIPath(kBarPlusLooks[1]),
                             controls::UIPath(kBarPlusLooks[2]), nullptr);
    m_plus->SetBitmapName(controls::UIPath(kBarPlusDisabledLook).c_str(), UIBitmapButton::BITMAP_DISABLED);
    m_plus->Move(kBarButtonsX, 19);
    RefreshSlots();
}

// MSG_USE carries column and row, MSG_ROTATE a row count and a table, MSG_LAYOUT a pointer to the
// layout record. Messages not handled here go to the frame window, but unknown commands end here
// with 0.
intptr_t UIShortCutWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                intptr_t y) {
    switch (message) {
        case kCommandMsg:
            switch (wparam) {
                case kCloseButtonId:
                    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetWindowShow(kWindowId, 0);
                    break;
                case ID_PLUS: PressPlus(); break;
                case ID_MINUS:
                    // The bar never folds below one row; at one row ApplyRows then finds the
                    // height unchanged and returns.
                    if (m_rows > 1) --m_rows;
                    ApplyRows(true);
                    break;
                case ID_TABLE: SwitchTable(); break;
                default: break;
            }
            return 0;
        case MSG_ROWS: ApplyRows(true); return 0;
        case MSG_REFRESH: RefreshSlots(); return 0;
        case MSG_LAYOUT: {
            // The pointer is kept, not the contents: StoreInfo writes through it later, so the
            // record must stay alive as long as the bar holds it. A null pointer detaches the bar,
            // and StoreInfo then does nothing.
            m_layout = reinterpret_cast<LayoutRecord*>(wparam);
            if (!m_layout) return 0;
            m_layout->Check(ScreenLayoutContext());
            Resize(m_w, m_layout->H());
            // The row count is not stored by itself; it is worked out from the height, with a part
            // of a row rounded away.
            m_rows = m_layout->H() / kRowHeight;
            // False, because the height has just been set: with true, ApplyRows would see an equal
            // height and return before it updates the button states.
            ApplyRows(false);
            RefreshSlots();
            Move(m_layout->X(), m_layout->Y());
            return 0;
        }
        case MSG_USE: UseSlot(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam)); return 0;
        case MSG_ROTATE: Rotate(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam)); return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Places the window, then pulls it to nearby edges. The wanted position is set before the snap
// offset is asked for, the top is held at 0 or below the screen's upper edge after snapping, and
// the snap rectangle is updated last so that it matches the final place.
void UIShortCutWnd::Move(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    int32_t dx = 0, dy = 0;
    windows->GetSnapOffset(this, &dx, &dy, 0);
    m_x += dx;
    m_y = std::max(0, m_y + dy);
    windows->UpdateSnapRect(this);
}

// Copies position and size into the attached layout record; the height carries the row count,
// which MSG_LAYOUT reads back.
void UIShortCutWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->X() = m_x;
    m_layout->Y() = m_y;
    m_layout->W() = m_w;
    m_layout->H() = m_h;
}

void UIShortCutWnd::SetShow(int32_t show) {
    UIFrameWnd::SetShow(show);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!show) {
        // A hidden bar gives up its snap rectangle, so that other windows do not snap to something
        // unseen.
        if (windows) windows->RemoveSnapRect(this);
        return;
    }
    // Slots may have changed while the bar was hidden, so they are mapped again before it is seen.
    RefreshSlots();
    if (windows) windows->UpdateSnapRect(this);
}

// One control cycles the bar: a hidden bar is shown with the rows it had, a shown one grows by a
// row, and past the last row it hides. With four rows the count goes to 5, which exceeds the
// maximum, so it is reset to 1; the following press therefore shows a bar of one row.
void UIShortCutWnd::PressPlus() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!m_show) {
        if (windows) windows->SetWindowShow(kWindowId, 1);
        return;
    }
    if (++m_rows > kMaxRows) {
        m_rows = 1;
        if (windows) windows->SetWindowShow(kWindowId, 0);
    }
    ApplyRows(true);
}

// Brings height and buttons in line with m_rows, which the caller has already changed. With
// moveButtons an unchanged height ends the work at once; without it, only the looks and enabled
// states are updated.
void UIShortCutWnd::ApplyRows(bool moveButtons) {
    const int32_t h = kRowHeight * m_rows;
    if (moveButtons) {
        if (h == m_h) return;
        Resize(m_w, h);
        if (m_minus && m_plus) {
            // Both buttons hang from the bottom right corner: plus ends 2 pixels above the edge,
            // and minus ends 4 pixels above the top of plus.
            m_minus->Move(m_w - m_minus->GetWidth() - 2, h - m_minus->GetHeight() - m_plus->GetHeight() - 6);
            m_plus->Move(m_w - m_plus->GetWidth() - 2, h - m_plus->GetHeight() - 2);
        }
    }
    if (!m_minus || !m_plus) return;
    m_minus->Enable(m_rows > 1);
    m_plus->Enable(true);
    // At four rows the plus button looks spent, yet its next press hides the bar.
    SetPlusLooks(*m_plus, m_rows == kMaxRows);
}

// Maps each bar position to its stored slot for the shown table. The pointers lead into the client
// data, so later changes to a slot are seen without a copy, but a change of table or rotation
// needs this call again. It also writes: skill slots can get a new level here.
void UIShortCutWnd::RefreshSlots() {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const int32_t table = BarShownTable();
    for (int32_t v = 0; v < kBarSlotCount; ++v) {
        if (table != 0 && table != 1) continue;
        // The position on the bar and the index in storage can differ, so v keys clocks and
        // m_slots while index is used for the stored array alone.
        const int32_t index = data->GetShortcutSlotIndex(v, table);
        if (index < 0 || index >= kBarSlotCount) continue;
        SHORTCUT_SLOT& slot = (table == 0 ? data->m_shortcutSlots : data->m_shortcutSlots2)[static_cast<size_t>(index)];
        m_slots[static_cast<size_t>(v)] = &slot;
        if (slot.type == 0 || slot.id == 0) continue;
        const int32_t id = static_cast<int32_t>(slot.id);
        bool own = false;
        const CSkillInfo skill = shortcutbars::FindOwnedSkill(id, own);
        // A skill the player does not own must not leave a running clock at this position.
        if (!own) shortcutbars::ForgetSkillClockKey(&SkillDelayEntry::shortcutClocks, id, v);
        if (skill.kind == 0) continue;
        // A slot without a chosen use level follows the skill's level.
        if (skill.level != 0 && data->GetSkillUseLevel(id) == 0) slot.count = static_cast<uint16_t>(skill.level);
    }
    Invalidate();
}

// Returns the column, or -1, and has two side effects: it sets m_hoverRow and stores the row in
// the client data, where BarCurrentRow finds it. A point in the gap between columns still sets the
// row.
int32_t UIShortCutWnd::HitTestSlot(int32_t x, int32_t y) {
    m_hoverRow = -1;
    // The lower limit on y keeps (y - 4) from going negative, and the upper one limits hits to the
    // rows now shown.
    if (y <= 3 || y >= kRowHeight * m_rows || x < kBarSlotsLeft || x > kBarSlotsRight) return -1;
    const int32_t row = (y - 4) / kRowHeight;
    m_hoverRow = row;
    if (CClientData* data = InstanceCClientData()) data->m_shortcutPage = static_cast<uint8_t>(row);
    // The two pixels under a row keep the row for the slot, not for the tool tip.
    if (y > kRowHeight * row + 30) m_hoverRow = -1;
    const int32_t column = (x - kBarSlotsLeft) / kBarColumnStep;
    // Rejects the gap right of a slot: x 42 gives column 0 by division, but exceeds 41, so it is a
    // miss.
    return x <= kBarColumnStep * column + 41 ? column : -1;
}

// Bar position counted row by row, the same number that keys m_slots and the clocks. The hit test
// must run first, since it stores the row that is read in the next step.
int32_t UIShortCutWnd::PositionAt(int32_t x, int32_t y) {
    const int32_t column = HitTestSlot(x, y);
    return column < 0 ? -1 : column + kColumns * BarCurrentRow();
}

// Tests the mouse again on each call, so the hover box follows even when the bar moves under a
// resting mouse.
void UIShortCutWnd::OnProcess() {
    int32_t left = 0, top = 0;
    GetScreenPos(left, top);
    m_hoverColumn = HitTestSlot(g_mouse.GetXPos() - left, g_mouse.GetYPos() - top);
    // The clocks move: the bar is drawn again every frame.
    Invalidate();
}

// Paints from back to front: row frames, hover box, icons with their numbers, row numbers, then
// the delay clocks over them. The icon list is rebuilt on each draw and tells the clock drawing
// which skill stands at which position and pixel.
void UIShortCutWnd::OnDraw() {
    CClientData* data = InstanceCClientData();
    CBitmapRes* frame = controls::LoadUIBitmap(controls::UIPath(kBarRowFrame));
    for (int32_t r = 0; r < m_rows; ++r) DrawBitmap(0, kRowHeight * r, frame, false);
    if (m_hoverRow != -1 && m_hoverColumn != -1)
        FillBox(IconX(m_hoverColumn), 5 + kRowHeight * BarCurrentRow(), 24, 24, shortcutbars::kHoverColour);
    g_shortcutSkillIcons.clear();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    for (int32_t r = 0; r < m_rows && data; ++r) {
        for (int32_t c = 0; c < kColumns; ++c) {
            const int32_t v = c + kColumns * r;
            const SHORTCUT_SLOT* slot = m_slots[static_cast<size_t>(v)];
            if (!slot || slot->id == 0) continue;
            const int32_t x = IconX(c), y = IconY(r);
            int32_t number = 0;
            if (slot->type != 0) {
                CSkillInfo skill;
                // A skill that cannot be used draws nothing and is not listed, though its slot
                // stays filled.
                if (!shortcutbars::UsableSkill(*slot, skill)) continue;
                const std::string name = lua ? skill.GetSkillIdName(*lua) : std::string();
                CBitmapRes* icon =
                    controls::LoadUIBitmap(controls::UIPath(FormatStdString(kBarSkillIconFormat, name.c_str()).c_str()));
                if (!icon) icon = controls::LoadUIBitmap(controls::UIPath(kBarMissingSkillIcon));
                g_shortcutSkillIcons.push_back({skill.id, v, x, y});
                DrawBitmap(x, y, icon, true);
                number = slot->count;
            } else {
                // Slots hold an item id, not an inventory index, so the item is looked up anew. An
                // empty id text means none is held: the slot is kept but appears empty.
                const ITEM_RECORD item = data->FindInventoryItemByItemId(static_cast<int32_t>(slot->id), true);
                if (item.itemIdText.empty()) continue;
                DrawItemIcon(x, y, item, true);
                // Items show the amount held, read from the inventory; skills show the level
                // stored in the slot. Zero is not printed.
                number = item.count;
            }
            if (number == 0) continue;
            const std::string text = std::to_string(number);
            TextOutOutlinedRight(x + 27, y + 17, text.c_str(), static_cast<int32_t>(text.size()), kBarBlack, kBarWhite, 0,
                                 11);
        }
    }
    for (int32_t r = 0; r < m_rows; ++r) {
        const std::string label = std::to_string(r + 1);
        TextOut(6, kRowHeight * r + 13, label.c_str(), static_cast<int32_t>(label.size()), 0, 11, kBarRowNumberColour);
    }
    shortcutbars::DrawDelayClocks(*this, &SkillDelayEntry::shortcutClocks, g_shortcutSkillIcons, kRowHeight * m_rows + 4);
}

// Shared by key messages and double clicks. Nothing is used while the map wait value is 1 or more.
void UIShortCutWnd::UseSlot(int32_t column, int32_t row) {
    CClientData* data = InstanceCClientData();
    if (!data || data->GetUserValue(shortcutbars::kMapWaitValue) >= 1) return;
    // Checked against the full height, not m_rows, so keys also reach rows that are folded away.
    // The check must come before the array access, as the numbers arrive in a message.
    if (column < 0 || column >= kColumns || row < 0 || row >= kMaxRows) return;
    const SHORTCUT_SLOT* slot = m_slots[static_cast<size_t>(column + kColumns * row)];
    if (!slot || slot->id == 0) return;
    if (slot->type != 0) {
        CSkillInfo skill;
        if (shortcutbars::UsableSkill(*slot, skill)) shortcutbars::UseSkill(skill, slot->count);
        return;
    }
    const ITEM_RECORD item = data->FindInventoryItemByItemId(static_cast<int32_t>(slot->id), true);
    if (!item.itemIdText.empty()) shortcutbars::UseItem(item, false);
}

// The hit test stores the row, so BarCurrentRow is read after it. The double click is noted before
// the slot is used.
void UIShortCutWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    const int32_t column = HitTestSlot(x, y);
    if (column < 0) return;
    const int32_t row = BarCurrentRow();
    if (const SHORTCUT_SLOT* slot = m_slots[static_cast<size_t>(column + kColumns * row)])
        shortcutbars::NoteDoubleClick(slot->type, slot->id);
    else if (CClientData* data = InstanceCClientData())
        data->AckShortcutNotice();
    UseSlot(column, row);
}

void UIShortCutWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Presses on the margins and the button strip go to the frame window; the rest belongs to the
    // slots and starts a drag when one is filled.
    if (x >= kBarButtonsX || x < kBarSlotsLeft || y < 4) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (controls::IsReplayPlaying()) return;
    const int32_t v = PositionAt(x, y);
    const SHORTCUT_SLOT* slot = v < 0 ? nullptr : m_slots[static_cast<size_t>(v)];
    CGameMode* game = itemwindows::CurrentGameMode();
    CClientData* data = InstanceCClientData();
    if (!slot || slot->id == 0 || !game || !data) return;
    if (slot->type != 0) {
        CSkillInfo skill;
        if (!shortcutbars::UsableSkill(*slot, skill)) return;
        CLuaBridge* lua = data->GetLuaBridge();
        // The last argument is the bar position. DropSkill needs it to empty the slot when the
        // skill is dropped elsewhere, or to carry its clock along.
        game->BeginDragSkill(DRAG_INFO::KIND_SHORTCUT_BAR, skill.id, lua ? skill.GetSkillIdName(*lua) : std::string(),
                             slot->count, v);
        return;
    }
    const ITEM_RECORD item = data->FindInventoryItemByItemId(static_cast<int32_t>(slot->id), true);
    // An item drag carries -1 instead of its position, so a drop cannot tell which slot it left.
    if (!item.itemIdText.empty()) game->BeginDragItem(DRAG_INFO::KIND_SHORTCUT_BAR, item, item.count, -1);
}

// Sends a drop to the skill or item path. Items from the storage are ignored, because DropItem
// reads the drag's index as an inventory index.
void UIShortCutWnd::DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) {
    if (drag) {
        if (drag->isSkill != 0)
            DropSkill(x, y, *drag);
        else if (drag->kind != DRAG_INFO::KIND_STORAGE)
            DropItem(x, y, *drag);
    }
    // Sent on every path, even with no drag or a refused drop, so that the game mode's drag does
    // not stay open.
    controls::SendModeMsg(shortcutbars::kModeEndDrag, 0, 0);
}

// On a slot, the skill is stored there with its dragged level and its delay clock follows; off the
// slots, a skill that came from this bar is removed. Skills from other windows dropped off the
// slots change nothing.
void UIShortCutWnd::DropSkill(int32_t x, int32_t y, const DRAG_INFO& drag) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const int32_t table = BarShownTable();
    // Only a drag from this bar carries one of its positions.
    const int32_t source = drag.kind == DRAG_INFO::KIND_SHORTCUT_BAR ? drag.extra : -1;
    const int32_t v = PositionAt(x, y);
    if (v < 0) {
        // Dropped off the slots: a skill taken from this bar leaves it.
        if (source < 0 || source >= kBarSlotCount) return;
        // The clock goes with the slot; otherwise it would stay keyed to a position that has
        // become empty.
        if (SkillDelayEntry* entry = shortcutbars::DelayEntryOf(drag.index))
            std::erase_if(entry->shortcutClocks, [source](const CCooltimer& c) { return c.key == source; });
        data->SetShortcutSlot(1, 0, 0, source, table);
    } else {
        const CSkillInfo skill = data->GetSkillInfo(drag.index);
        if (skill.kind == 0) return;
        data->SetShortcutSlot(1, static_cast<uint32_t>(drag.index), drag.level, v, table);
        // Clears clocks left at the target by its former content. Dropping a skill back on its own
        // slot skips this and keeps its running clock.
        if (v != source) shortcutbars::ForgetClockKey(&SkillDelayEntry::shortcutClocks, v);
        SkillDelayEntry* entry = shortcutbars::DelayEntryOf(drag.index);
        const int32_t column = v % kColumns, row = v / kColumns;
        // The difference is read as signed, so it stays right when the 32-bit clock wraps: an end
        // of 0x10 and a present time of 0xFFFFFFF0 give 32 still to run.
        if (entry && static_cast<int32_t>(entry->endTime - GameClockNow()) > 0) {
            // Matches a clock from the source position in the same row as the target. That is why
            // the reuse below changes key and x but not y; a drop from another row or window gets
            // a new clock.
            auto moved = std::find_if(entry->shortcutClocks.begin(), entry->shortcutClocks.end(),
                                      [source, row](const CCooltimer& c) { return c.key == source && c.y == IconY(row); });
            if (source >= 0 && moved != entry->shortcutClocks.end()) {
                moved->key = v;
                moved->x = IconX(column);
            } else {
                // The start is worked back from the end, so the clock shows the part already
                // passed: end 10000 and total 3000 give a start of 7000.
                entry->shortcutClocks.emplace_back(v, IconX(column), IconY(row), static_cast<uint32_t>(entry->totalTime),
                                                   entry->endTime - static_cast<uint32_t>(entry->totalTime), 0u, 0);
            }
        }
    }
    RefreshSlots();
}

// Stores the item's id, not its inventory index or amount; both are looked up when needed. Unlike
// a skill, an item dropped off the slots leaves the bar unchanged.
void UIShortCutWnd::DropItem(int32_t x, int32_t y, const DRAG_INFO& drag) {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    // The drag's id is an inventory index, whichever window it came from.
    const ITEM_RECORD item = data->GetInventoryItemByIndex(drag.index);
    if (!shortcutbars::AcceptsItem(item)) return;
    const int32_t v = PositionAt(x, y);
    if (v < 0) return;
    data->SetShortcutSlot(0, static_cast<uint32_t>(item.GetItemId()), 0, v, BarShownTable());
    // A skill that stood here may still have a clock running, which must not be drawn over the
    // item.
    if (v != drag.extra) shortcutbars::ForgetClockKey(&SkillDelayEntry::shortcutClocks, v);
    RefreshSlots();
}

// Shows the item's information or the skill's description. A skill qualifies when its present
// level is at least the one stored in the slot.
void UIShortCutWnd::OnRBtnDown(int32_t x, int32_t y) {
    const int32_t v = PositionAt(x, y);
    const SHORTCUT_SLOT* slot = v < 0 ? nullptr : m_slots[static_cast<size_t>(v)];
    const CClientData* data = InstanceCClientData();
    if (!slot || slot->id == 0 || !data) return;
    if (slot->type == 0) {
        const ITEM_RECORD item = data->FindInventoryItemByItemId(static_cast<int32_t>(slot->id), true);
        if (!item.itemIdText.empty()) shortcutbars::ShowItemInformation(item);
        return;
    }
    CSkillInfo skill;
    if (shortcutbars::UsableSkill(*slot, skill, false) && skill.level >= static_cast<int32_t>(slot->count))
        shortcutbars::ShowSkillDescription(*this, static_cast<int32_t>(slot->id), x, y, m_describedSkill);
}

// Builds the hover text: an empty slot, or a skill that cannot be used at its stored level, gives
// just the key's label, which may be empty. A missing slot or missing client data gives an empty
// text.
std::string UIShortCutWnd::ToolTipText(int32_t position) {
    CClientData* data = InstanceCClientData();
    const SHORTCUT_SLOT* slot = GetSlot(position);
    if (!data || !slot) return {};
    const CClientData::HotKeyRecord key = data->GetHotKey(BarShownTable(), position);
    const std::string label = key.text2.empty() ? std::string() : key.text1;
    if (slot->id == 0) return label;
    CLuaBridge* lua = data->GetLuaBridge();
    if (slot->type != 0) {
        CSkillInfo skill;
        if (!lua || !shortcutbars::UsableSkill(*slot, skill, false) || skill.level < static_cast<int32_t>(slot->count)) return label;
        // Some skills cost a percentage of SP, so the two formats differ in the percent sign after
        // the amount.
        const char* format = CClientData::IsSpPercentSkill(skill.id) ? "%s %s Use Lv %d (Sp : %d%%)"
                                                                      : "%s %s Use Lv %d (Sp : %d)";
        return FormatStdString(format, label.c_str(), skill.GetSkillName(*lua).c_str(), static_cast<int32_t>(slot->count),
                               skill.GetLevelUseSpAmount(*lua, slot->count));
    }
    const ITEM_RECORD item = data->FindInventoryItemByItemId(static_cast<int32_t>(slot->id), true);
    std::string fullName;
    item.MakeFullName(fullName);
    return FormatMsg(MsgStr(kBarItemTipMsg), label.c_str(), fullName.c_str(), item.count);
}

void UIShortCutWnd::OnMouseHover(int32_t x, int32_t y) {
    const int32_t column = HitTestSlot(x, y);
    if (column != m_hoverColumn) {
        m_hoverColumn = column;
        Invalidate();
    }
    // The row is -1 in the strip under a row, where the slot can still be clicked but no tip is
    // shown.
    if (m_hoverColumn == -1 || m_hoverRow == -1) return;
    const std::string text = ToolTipText(column + kColumns * m_hoverRow);
    // Snaps the balloon to the column's left edge, so it stays still while the mouse moves within
    // a slot: x 100 gives column 2 and a left edge of 73.
    controls::ShowBalloonAt(*this, text, kBarSlotsLeft + kBarColumnStep * ((x - kBarSlotsLeft) / kBarColumnStep), -17);
}

// Moves the rows of a table up by the given count, the top ones returning at the bottom. Full
// turns are dropped first: 6 rows count as 2, while 4, 0 and negative counts do nothing.
void UIShortCutWnd::Rotate(int32_t rows, int32_t table) {
    const int32_t n = rows < 4 ? rows : rows % 4;
    if (n < 1) return;
    CClientData* data = InstanceCClientData();
    if (data && (table == 0 || table == 1)) {
        int32_t& shift = data->m_shortcutPageShift[static_cast<size_t>(table)];
        shift += n;
        // One subtraction is enough while the shift stays within 0 to 3: 3 + 3 = 6 becomes 2.
        if (shift >= 4) shift -= 4;
    }
    const uint32_t now = GameClockNow();
    // Entries that have run out are removed whole, so just the running ones need moving.
    std::erase_if(g_skillDelayList, [now](const SkillDelayEntry& e) { return static_cast<int32_t>(e.endTime - now) <= 0; });
    for (SkillDelayEntry& entry : g_skillDelayList) {
        for (CCooltimer& clock : entry.shortcutClocks) {
            // Clocks are keyed by position, so they must travel with their rows. Turned by one, a
            // clock in row 1 goes to row 0, and one in row 0 goes to row -1 and is wrapped to the
            // last row; key and y change together.
            clock.key -= kColumns * n;
            clock.y -= kRowHeight * n;
            if (clock.key < 0) {
                clock.key += kBarSlotCount;
                clock.y += kRowHeight * kMaxRows;
            }
        }
    }
    RefreshSlots();
}

// Flips between tables 0 and 1; a stored value other than 0 goes back to 0. The new value is saved
// before RefreshSlots, which reads it again to choose the slots.
void UIShortCutWnd::SwitchTable() {
    CClientData* data = InstanceCClientData();
    if (!data) return;
    const int32_t table = data->GetUserValue(shortcutbars::kShownTableValue) == 0 ? 1 : 0;
    data->SetUserValue(shortcutbars::kShownTableValue, table);
    if (m_tableBox) {
        // Set without notice, since a command from the box would come back here and flip the table
        // again.
        m_tableBox->SetCheckNoNotify(table);
        m_tableBox->Invalidate();
    }
    // The next draw makes the clocks of the table now shown.
    for (SkillDelayEntry& entry : g_skillDelayList) entry.shortcutClocks.clear();
    RefreshSlots();
}

// Gives the window manager a factory for this window id; the bar itself is built when the factory
// is called.
void RegisterShortCutWindow() {
    UIWindowMgr::RegisterWindow(UIShortCutWnd::kWindowId, [] { return std::make_unique<UIShortCutWnd>(); });
}
