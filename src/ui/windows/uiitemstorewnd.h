#pragma once
// The storage window (window 33): the storage's name, the items of the
// client data's storage list of the kind the tab strip shows, in one column
// of cells with their names and in the shared sort order, scrolled by its
// bar and the wheel when the kind holds more than the rows show, the used
// and total slots, and a waiting notice while the server is still sending
// the list.
#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/windows/itemstoreorder.h"
#include "ui/windows/uiitembasewnd.h"

class LayoutRecord;
class UIBitmapEditCtrl;
class UICheckBox;
class UIStaticText;
class UITab;
class UIItemStoreComboBoxWnd;

class UIItemStoreWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kWindowId = 33;
    enum : int32_t { MSG_GRIP = 14, MSG_TAB = 22, MSG_REFRESH = 23, MSG_TAKE_DROP = 38, MSG_COUNTS = 55 };
    // The kind boxes, one per kind, each opening that kind's window; their
    // ids are the kind windows' ids.
    static constexpr int32_t kKindBoxSize = 23, kKindBoxX = 5, kKindBoxStep = 26, kKindBoxBottom = 52;
    // Heights: 458 and whole rows above it, at most 7/10 of the screen; the
    // rows are what the height leaves above the bottom controls.
    static constexpr int32_t kMinHeight = 458, kBottomMargin = 74;
    // The kind tab strip: eight tabs one above the other.
    static constexpr int32_t kTabX = 0, kTabY = 18, kTabW = 20, kTabH = 235;
    // The search button's id, also the default action (Enter in the field).
    static constexpr int32_t kSearchId = 349;
    static constexpr int32_t kSearchLimit = 20;

    UIItemStoreWnd();
    // The alternative storage ends with its window.
    ~UIItemStoreWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // A press drags the entry out; a right click shows it, with Alt it moves
    // at once to the open bag or cart, one move at a time.
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    // The entry's name (with its options' count) over the icon column.
    void OnMouseHover(int32_t x, int32_t y) override;
    // The entry in the icon column under the point; an empty record for none.
    ITEM_RECORD GetColumnItemAt(int32_t x, int32_t y) const;
    bool NeedsRefresh() override { return true; }
    // Items come in from the inventory and the cart: one piece at once, a
    // stack through the count box.
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The name label (a long name is shortened with an ellipsis).
    void SetStoreName(const std::string& name);
    std::string GetStoreName() const;
    // The older list forms carry the whole list at once; a list that comes
    // in pieces clears this at its start and sets it at its end. Until then
    // the window shows the waiting notice alone.
    void SetListComplete(bool complete);
    bool IsListComplete() const { return m_listComplete; }
    int32_t GetStoredCount() const { return m_stored; }
    // The kind the tab strip shows (0 to 7).
    int32_t GetTab() const { return m_tab; }
    // The player's choice of order (none, ascending, descending): kept for
    // every storage window, the list sorted again or, for none, rebuilt.
    void ChooseSortOrder(int32_t order);
    UIBitmapEditCtrl* GetSearchField() const { return m_search; }
    int32_t GetCapacity() const { return m_capacity; }
    UICheckBox* GetKindBox(int32_t kind) const;
    // The sort order's box: none, ascending, descending.
    UIItemStoreComboBoxWnd* GetSortBox() const { return m_sortBox; }
    // The window manager unchecks a kind's box when it deletes its window.
    void SetKindCheck(int32_t kind, int32_t state);
    std::vector<uint8_t> GetReplayState() override;
    static int32_t SnapHeight(int32_t wanted, int32_t screenHeight);

    // What the storage and its kind windows share: a drop from the bag or
    // the cart onto `target` (refused into a locked alternative storage or
    // one without permission, while trading, for other drags and for the
    // worn ammunition; a stack asks its count), the confirmed drop's
    // request, and a right click on an entry (Alt: the quick move).
    static void DropInto(UIWindow& target, const DRAG_INFO* drag);
    static void PutInDragged();
    static void ShowOrQuickMove(const ITEM_RECORD& shown);

private:
    void OnKindBox(int32_t kind, int32_t state);
    void Close();
    void ApplyStoreLayout(LayoutRecord* record);
    void ResizeHeight(int32_t wanted);
    void ResizeTo(int32_t, int32_t h) override { ResizeHeight(h); }
    void PlaceBottomControls();
    int32_t* SubWindowMask() const;
    // Each open kind window gets the message.
    void TellKindWindows(int32_t message);
    void TellKindWindowsCounts();
    // `reason` kSearchId filters the refilled list by the search field's text.
    void Rebuild(intptr_t reason = 0);
    void SortEntries();
    void Search();
    void TakeDrop();
    UIWindow* SearchWindow() const;
    void DrawWaitingNotice();

    UIStaticText* m_title = nullptr;
    UITab* m_tabs = nullptr;
    UIBitmapEditCtrl* m_search = nullptr;
    UIWindow* m_searchButton = nullptr;
    UIWindow* m_closeButton = nullptr;
    UICheckBox* m_kindBoxes[itemstore::kKindCount] = {};
    UIItemStoreComboBoxWnd* m_sortBox = nullptr;
    int32_t m_tab = 0;
    itemstore::DisplayNameCache m_names;
    int32_t m_stored = 0, m_capacity = 0;
    // True at the start: the older list forms never send the list's end, so
    // a window that waited for it would show the waiting notice for ever.
    bool m_listComplete = true;
};

void RegisterItemStoreWindow();
