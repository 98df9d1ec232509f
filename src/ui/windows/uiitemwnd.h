#pragma once
// The inventory window (window 8) in its least form: the client data's
// inventory in a grid of 32-pixel cells, one of four tabs by item type, the
// carried count against the limit, and the player's item actions: a press
// starts a drag, a double-click uses or puts on, a drop takes an item in.
#include <cstdint>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;

class UIItemWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 8;
    static constexpr int32_t kTabs = 4;
    static constexpr int32_t kFavoritesTab = 3;
    // The carried items' limit before any extension.
    static constexpr int32_t kBaseItemLimit = 100;
    enum : int32_t { MSG_TAB = 22, MSG_REFRESH = 23, MSG_LAYOUT = 34, MSG_TAKE_DRAG = 38 };

    UIItemWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    bool NeedsRefresh() override { return true; }
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* dragInfo) override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The item in the cell under a window point; an empty record for none.
    ITEM_RECORD GetItemAt(int32_t x, int32_t y) const;
    // Whether an item of the type (favourite or not) shows on the tab.
    bool BelongsToTab(const ITEM_RECORD& item, int32_t tab) const;
    const std::vector<ITEM_RECORD>& GetItems() const { return m_items; }
    int32_t GetTab() const { return m_tab; }

private:
    void Refill();
    void ApplyLayout(LayoutRecord* record);
    void ResizeGrid(int32_t w, int32_t h);
    void ToggleMinimised();
    void TakeDraggedItem();
    int32_t Columns() const;
    int32_t VisibleRows() const;

    LayoutRecord* m_layout = nullptr;
    int32_t m_tab = 0;
    int32_t m_tabFilters[3] = {3, 3, 4};
    int32_t m_fullHeight = 0;
    std::vector<ITEM_RECORD> m_items;
};

void RegisterItemWindow();
