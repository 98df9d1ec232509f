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

    UIItemStoreFindWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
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

private:
    void ResizeTo(int32_t w, int32_t h) override;
    void Rebuild();
    void SortAgain();
    bool Filter();

    UIStaticText* m_title = nullptr;
    UIBitmapButton* m_close = nullptr;
    std::string m_searchText;
    itemstore::DisplayNameCache m_names;
};

void RegisterItemStoreFindWindow();
