#pragma once
// The storage search window (window 153): every storage entry whose display
// name holds the text the storage window searched for, in the shared order,
// one column of cells with the names beside them. Items are dragged out of
// it as from the storage; nothing is dropped on it.
#include <cstdint>
#include <string>

#include "ui/windows/itemstoreorder.h"
#include "ui/windows/uiitembasewnd.h"

class UIStaticText;
class UIBitmapButton;

class UIItemStoreFindWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kWindowId = 153;
    enum : int32_t { MSG_SORTED = 348, MSG_FILTER = 349 };
    static constexpr int32_t kTitleText = 1095;
    // The icon column's left edge and the name's offset from it.
    static constexpr int32_t kColumnX = 10, kNameX = 50;

    UIItemStoreFindWnd() : UIItemStoreFindWnd(kTitleText, true) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    // The entry's name (with its options' count) over the icon column.
    void OnMouseHover(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void SetSearchText(const std::string& text) { m_searchText = text; }
    const std::string& GetSearchText() const { return m_searchText; }
    // The entry in the icon column under the point; an empty record for none.
    ITEM_RECORD GetColumnItemAt(int32_t x, int32_t y) const;

    // The kind and search windows' sizes: width 140 to 300 and height 145 to
    // 305 in whole cells. Heights between 145 and 160 take 145.
    static void SnapSize(int32_t& width, int32_t& height);

protected:
    // `titleText` the title's message; `withClose` a close button in the title bar.
    UIItemStoreFindWnd(int32_t titleText, bool withClose);
    // Whether a storage entry belongs in this window's list.
    virtual bool Lists(const ITEM_RECORD&) const { return true; }
    void Rebuild();

private:
    void ResizeTo(int32_t w, int32_t h) override;
    void SortAgain();
    bool Filter();

    UIStaticText* m_title = nullptr;
    UIBitmapButton* m_close = nullptr;
    int32_t m_titleText = kTitleText;
    bool m_withClose = true;
    std::string m_searchText;
    itemstore::DisplayNameCache m_names;
};

// A kind's storage window (146 to 152 and 309, kinds 0 to 7): the storage
// entries of its kind whatever tab the storage shows, in the shared order.
// Items are put in and taken out as through the storage window itself. It
// opens and closes by the storage's kind boxes, and has no close button.
class UIItemStoreSubWnd : public UIItemStoreFindWnd {
public:
    static constexpr int32_t kWindowIds[itemstore::kKindCount] = {146, 147, 148, 149, 150, 151, 152, 309};
    static constexpr int32_t kTitleTexts[itemstore::kKindCount] = {1465, 1466, 1467, 1468, 3151, 1469, 1470, 1471};
    enum : int32_t { MSG_TAKE_DROP = 38, MSG_COUNTS = 55, MSG_UNSORTED = 230 };

    explicit UIItemStoreSubWnd(int32_t kind);
    // The kind of a kind window's id; -1 for any other id.
    static int32_t KindOfWindow(int32_t id);
    int32_t GetKind() const { return m_kind; }
    // The storage's "stored/capacity", as its count message last gave it.
    const std::string& GetCountText() const { return m_countText; }
    void OnDraw() override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

protected:
    bool Lists(const ITEM_RECORD& item) const override;

private:
    int32_t m_kind = 0;
    std::string m_countText;
};

// The search window and the eight kind windows of the factory.
void RegisterItemStoreFindWindow();
