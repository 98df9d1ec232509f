#pragma once
// The shortcut bar (window 36) in its first form: one to four rows of nine
// slots of the shown shortcut table, each drawn with its skill or item icon
// and the level or count, the row numbers, and the running skill delays as
// clock faces over their icons. A slot is used by the window manager's hot
// keys (message 41 with a column and a row). Dragging slots, the table
// switch, the row buttons and the tool tips are not here yet.
#include <array>
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class LayoutRecord;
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

    UIShortCutWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnProcess() override;
    bool NeedsRefresh() override { return true; }
    void StoreInfo() override;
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

private:
    void ApplyRows();
    void RefreshSlots();
    void UseSlot(int32_t column, int32_t row);
    void Rotate(int32_t rows, int32_t table);
    // The clocks of the running skill delays over the icons of this draw.
    void DrawClocks();

    LayoutRecord* m_layout = nullptr;
    std::array<const SHORTCUT_SLOT*, kColumns * kMaxRows> m_slots{};
    int32_t m_rows = 1;
};

void RegisterShortCutWindow();
