#pragma once
// What the lists of the two Lapine boxes share: rows of one inventory stack
// each, stacked from the top under the skinned bar with at most one of them
// selected, the wheel, and the filling from the script's item types. The
// boxes differ in what a row holds and in what taking one means.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/controls/uiscrollwnd.h"
#include "ui/windows/lapineboxsupport.h"
#include "ui/windows/uiframewnd.h"

// A row of a Lapine list: an inventory stack and its shown name.
class UILapineRowWnd : public UIFrameWnd {
public:
    // Rows stand where the list puts them: no snapping.
    void Move(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;

    ITEM_RECORD m_item;
    bool m_selected = false;
    std::string m_nameText;

protected:
    // The row becomes the selected one; the list unmarks the others.
    void Select();
    // The list's colour and, on the selected row, its mark.
    void DrawBackground();
    // The name right of the icon, shortened to fit.
    void DrawName(uint32_t colour);
};

// The list of a Lapine box, its rows of type Row (a UILapineRowWnd).
template <class Row>
class UILapineRowList : public UIScrollWnd {
public:
    UILapineRowList();
    ~UILapineRowList() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override {}
    void OnWheel(int32_t delta) override;
    // Selection, filling and layout; the rest goes to the scroll window.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Lists an inventory stack (or takes it back in); false when the box
    // refuses it.
    virtual bool AddRow(int32_t inventoryIndex) = 0;
    Row* GetSelectedRow() const;
    Row* FindRow(int32_t inventoryIndex) const;

    std::vector<ITEM_RECORD> m_types;
    std::vector<Row*> m_rows;
    int32_t m_minRefine = 0;
    int32_t m_maxRefine = lapinebox::kDefaultMaxRefine;

protected:
    // A new row of the inventory item, named as the box shows it.
    std::unique_ptr<Row> NewRow(const ITEM_RECORD& item);
    // The list takes the row, last, and lays itself out again.
    void AppendRow(std::unique_ptr<Row> row);
    // Stacks back from top to bottom, the hidden rows dropped.
    void Layout();

private:
    // Lists every inventory stack of the script's types; rows whose stack
    // has gone are hidden.
    void Fill();
};
