#pragma once
// The inventory window (window 8): the client data's inventory in the item
// grid, split into four tabs by item type (the last one the favourites),
// with the carried count against the limit, the drop, compare and deal locks
// and the favourites' sort. The player uses, equips and moves items from it:
// a press starts a drag, a double-click uses or puts on, Alt + right-click
// moves an item to the open storage, trade or cart, Ctrl + right-click
// identifies, Shift + click puts a link into the focused text field, and a
// drop takes an item in (or, on the tab strip, into or out of the
// favourites).
#include <cstdint>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiframewnd.h"
#include "ui/windows/uiitembasewnd.h"

class LayoutRecord;
class UIBitmapButton;
class UICheckBox;
class UITabControl;

// The notice over the inventory while the item-deal lock is on: it closes
// itself (presses its own close button) after two seconds.
class UINoticeMessageBox_LockSellItem : public UIFrameWnd {
public:
    static constexpr int32_t kWidth = 242, kHeight = 26;
    static constexpr uint32_t kLifeMs = 2000;

    UINoticeMessageBox_LockSellItem();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnProcess() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

private:
    uint32_t m_createdAt = 0;
};

class UIItemWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kWindowId = 8;
    static constexpr int32_t kTabs = 4;
    static constexpr int32_t kFavoritesTab = 3;
    // The carried items' limit before the extra slots.
    static constexpr int32_t kBaseItemLimit = 100;
    // Control ids of the bottom bar.
    enum : int32_t { ID_DROP_LOCK = 197, ID_SORT = 348, ID_COMPARE = 440, ID_DEAL_LOCK = 491, ID_SLOT_COUNT = 529 };
    enum : int32_t { MSG_TAB = 22, MSG_REFRESH = 23, MSG_LAYOUT = 34, MSG_TAKE_DRAG = 38 };
    // The requests the window builds itself: into or out of the favourites,
    // and identify.
    static constexpr uint16_t kFavoritePacket = 0x0907, kIdentifyPacket = 0x0A35;

    UIItemWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void RenderExtra() override;
    void OnProcess() override;
    bool NeedsRefresh() override { return true; }
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* dragInfo) override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The item in the cell under a window point (no column clamp); an empty
    // record for none.
    ITEM_RECORD GetItemAt(int32_t x, int32_t y) const;
    // Whether an item of the type (favourite or not) shows on the tab.
    bool BelongsToTab(const ITEM_RECORD& item, int32_t tab) const;
    // The favourites sorted by type group, then by full name.
    void RebuildFavouritesSorted();
    // Flag 0: the new marks of the inventory and of the list are cleared.
    void ClearNewMarks(int32_t flag);
    // An inventory item dropped on the tab strip's tab (-1: none).
    void DropOnTab(int32_t tab);

    int32_t GetTab() const { return m_tab; }
    int32_t GetFullHeight() const { return m_fullHeight; }
    UITabControl* GetTabControl() const { return m_tabs; }
    UINoticeMessageBox_LockSellItem* GetDealLockNotice() const { return m_dealNotice; }
    // Whether the carried count is drawn red (at or over the limit).
    bool IsCarriedCountFull() const;
    // The sort group of an item type in the favourites.
    static int32_t FavoriteGroup(int32_t type);

protected:
    void ResizeTo(int32_t w, int32_t h) override;

private:
    void Refill();
    void ApplySavedLayout(LayoutRecord* record);
    void ResizeToTabs(int32_t w, int32_t h);
    void PlaceBottomControls();
    void ToggleMinimised();
    void ToggleDealLock();
    void CloseDealNotice();
    void SetDealLockPictures(bool on);
    void TakeDraggedItem();
    void QuickMove(const ITEM_RECORD& item);
    bool LockLook() const;

    UIBitmapButton* m_closeButton = nullptr;
    UIBitmapButton* m_miniButton = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    int32_t m_tabFilters[3] = {3, 3, 4};
    int32_t m_tab = 0;
    int32_t m_fullHeight = 0;
    UICheckBox* m_dropLock = nullptr;
    UITabControl* m_tabs = nullptr;
    UICheckBox* m_compare = nullptr;
    UIBitmapButton* m_slotCount = nullptr;
    UIBitmapButton* m_dealLock = nullptr;
    UINoticeMessageBox_LockSellItem* m_dealNotice = nullptr;
    UIBitmapButton* m_sort = nullptr;
};

void RegisterItemWindow();
