#pragma once
// The item merge window (window 227): the inventory entries the server says
// can be merged, as a resizable grid of item cells with a check box under
// each; the player ticks the stacks to merge (Ctrl-click ticks every stack
// of the same item) and OK asks the server to merge them.
#include <cstdint>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UICheckBox;
class UIResizer;
class UIScrollBar;

class CMergeItemWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 227;
    static constexpr int32_t kCell = 35;
    enum : int32_t { ID_OK = 168, ID_CANCEL = 169, ID_CLOSE = 185 };
    enum : int32_t { MSG_BOX = 2, MSG_SCROLL = 7, MSG_RESIZE = 14, MSG_LIST = 34, MSG_MERGED = 60 };
    static constexpr uint16_t kMergeRequest = 0x096E, kMergeCancel = 0x0974;

    CMergeItemWnd();
    ~CMergeItemWnd() override;
    void Resize(int32_t w, int32_t h) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void CreateControls();
    void SnapSize(int32_t width, int32_t height);
    void UpdateScrollBar();
    // The inventory index of the entry whose cell centre is within 10 pixels; -1 for none.
    int32_t HitTestCell(int32_t x, int32_t y) const;
    void SelectSameItems(int32_t index);
    void SendMergeRequest();
    // The item id of an inventory entry; 0 when the inventory does not hold it.
    static int32_t GetItemId(int32_t index);

    int32_t GetColumns() const { return m_columns; }
    int32_t GetVisibleRows() const { return m_visibleRows; }
    int32_t GetFirstRow() const { return m_firstRow; }
    int32_t GetScrollMax() const { return m_scrollMax; }
    // One box per listed entry, and the inventory index each stands for.
    const std::vector<UICheckBox*>& GetBoxes() const { return m_boxes; }
    const std::vector<int32_t>& GetIndexes() const { return m_indexes; }

private:
    // The inventory index of every ticked box whose entry the inventory still holds, in list order.
    std::vector<uint16_t> TickedIndexes() const;

    UIBitmapButton* m_ok = nullptr;
    UIBitmapButton* m_cancel = nullptr;
    UIBitmapButton* m_close = nullptr;
    std::vector<UICheckBox*> m_boxes;
    std::vector<int32_t> m_indexes;
    UIResizer* m_grip = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    int32_t m_count = 0;
    int32_t m_columns = 0;
    int32_t m_visibleRows = 0;
    int32_t m_visibleCells = 0;
    int32_t m_firstRow = 0;
    int32_t m_scrollMax = 0;
};

void RegisterMergeItemWindow();
