#pragma once
// The children of the cash shop window: the grid's item cell with its add
// button, the cart of up to eight entries that reports its total, the cart's
// rows with close, plus and minus buttons, and the advertising banner that
// turns every five seconds and opens its page when clicked. The children
// tell their parents through SendMsg; the shop decides what a drop means.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/uiwindow.h"

class UIBmpRadioBtn;
class UIBmpTextButton;
class UIScrollBar_Custom;

class UICashShopWnd_Item : public UIWindow {
public:
    static constexpr int32_t kWidth = 172, kHeight = 126;
    enum : int32_t { ID_ADD = 208, MSG_FILL = 23 };

    ~UICashShopWnd_Item() override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The stock line of a sale item ("??" while the stock is unknown).
    std::string StockText() const;

    UIBmpTextButton* m_add = nullptr;
    ITEM_RECORD m_item;
    bool m_sale = false;
};

class UICashShopWnd_CartItem : public UIWindow {
public:
    static constexpr int32_t kWidth = 172, kHeight = 54;
    enum : int32_t { ID_REMOVE = 195, ID_PLUS = 263, ID_MINUS = 264, MSG_FILL = 23 };

    ~UICashShopWnd_CartItem() override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    ITEM_RECORD m_item;
};

class UICashShopWnd_Cart : public UIWindow {
public:
    static constexpr int32_t kWidth = 185, kHeight = 350;
    static constexpr int32_t kMostEntries = 8, kMostCount = 100, kVisibleRows = 6;
    enum : int32_t {
        MSG_SCROLL = 7,
        MSG_PAGE_BACK = 9,
        MSG_PAGE_FORWARD = 10,
        MSG_ADD = 31,
        MSG_REMOVE = 104,
    };

    ~UICashShopWnd_Cart() override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Price x count over the entries, in 64 bits: eight entries of a
    // hundred pieces can pass what an int holds.
    int64_t Total() const;
    ITEM_RECORD* Find(int32_t itemId);
    // Drops every entry (the shop's empty-cart command).
    void Clear();

    std::vector<UICashShopWnd_CartItem*> m_rows;
    std::vector<ITEM_RECORD> m_entries;
    UIScrollBar_Custom* m_bar = nullptr;
    int32_t m_firstShown = 0;

private:
    intptr_t Add(const ITEM_RECORD* record, int32_t change);
    void Remove(int32_t itemId);
    void Scroll(int32_t rows);
    void ReportTotal();
};

class UICashShopWnd_Banner : public UIWindow {
public:
    static constexpr int32_t kWidth = 531, kHeight = 51;
    static constexpr uint32_t kTurnMs = 5000;
    enum : int32_t { ID_DOT = 199 };

    UICashShopWnd_Banner();
    ~UICashShopWnd_Banner() override;
    void OnProcess() override;
    void OnDraw() override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void AddEntry(const std::string& imageName, const std::string& pageAddress);
    // One dot per entry so far (the shop's banner loading, after the script).
    void MakeDots();

    std::vector<std::pair<std::string, std::string>> m_entries;
    std::vector<UIBmpRadioBtn*> m_dots;
    int32_t m_current = 0;
    uint32_t m_lastSwitch = 0;

private:
    void Select(UIWindow* dot);
};
