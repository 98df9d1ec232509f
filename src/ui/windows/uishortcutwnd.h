#pragma once
// The shortcut bar (window 36): one to four rows of nine slots of the shown
// shortcut table, each drawn with its skill or item icon and the level or
// count, the row numbers, and the running skill delays as clock faces over
// their icons. Slots are filled by dragging an item or a skill onto them and
// used by a double click or the window manager's hot keys (message 41 with a
// column and a row); a skill dragged off the bar is removed. The slots
// themselves live in the client data; the bar keeps references only.
#include <array>
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIBitmapButton;
class UICheckBox;
struct SHORTCUT_SLOT;

class UIShortCutWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 36;
    static constexpr int32_t kColumns = 9;
    static constexpr int32_t kMaxRows = 4;
    static constexpr int32_t kRowHeight = 33;
    // Messages: apply the row count, rebuild the slot references, the saved
    // layout, use a slot (column, row), turn a table (rows, table).
    enum : int32_t { MSG_ROWS = 14, MSG_REFRESH = 23, MSG_LAYOUT = 34, MSG_USE = 41, MSG_ROTATE = 143 };
    // Controls: the row buttons and the table check box.
    enum : int32_t { ID_PLUS = 200, ID_MINUS = 201, ID_TABLE = 533 };

    UIShortCutWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnProcess() override;
    bool NeedsRefresh() override { return true; }
    void Move(int32_t x, int32_t y) override;
    void StoreInfo() override;
    void SetShow(int32_t show) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The icon of column c, row r stands at (IconX(c), IconY(r)), 24 x 24.
    static int32_t IconX(int32_t column) { return 16 + 29 * column; }
    static int32_t IconY(int32_t row) { return 4 + kRowHeight * row; }
    int32_t GetRows() const { return m_rows; }
    // The slot shown at a position (column + 9 x row); null outside the bar
    // or before the slots are known.
    const SHORTCUT_SLOT* GetSlot(int32_t position) const {
        return position < 0 || position >= kColumns * kMaxRows ? nullptr : m_slots[static_cast<size_t>(position)];
    }
    // The column under a point of the bar, -1 in a gap or outside; sets the
    // hovered row and the client data's current shortcut row.
    int32_t HitTestSlot(int32_t x, int32_t y);
    int32_t GetHoveredRow() const { return m_hoverRow; }
    // The text of the tool tip over visible position v (empty: none).
    std::string ToolTipText(int32_t position);

private:
    void ApplyRows(bool moveButtons);
    void RefreshSlots();
    void UseSlot(int32_t column, int32_t row);
    void Rotate(int32_t rows, int32_t table);
    void SwitchTable();
    void PressPlus();
    void DropSkill(int32_t x, int32_t y, const DRAG_INFO& drag);
    void DropItem(int32_t x, int32_t y, const DRAG_INFO& drag);
    // The position under a point (column and current row), -1 for none.
    int32_t PositionAt(int32_t x, int32_t y);

    UICheckBox* m_tableBox = nullptr;
    LayoutRecord* m_layout = nullptr;
    UIBitmapButton* m_minus = nullptr;
    UIBitmapButton* m_plus = nullptr;
    std::array<SHORTCUT_SLOT*, kColumns * kMaxRows> m_slots{};
    int32_t m_hoverColumn = -1;
    int32_t m_hoverRow = -1;
    int32_t m_rows = 1;
    // The skill this bar last had described (a second right click closes it).
    int32_t m_describedSkill = 0;
};

void RegisterShortCutWindow();
