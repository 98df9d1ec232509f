/*
 * Ties three window classes together: the upgrade box frame, a list built on the shared
 * UILapineRowList template, and the row class that template is instantiated with. The frame holds
 * the chosen target as a full item record and reaches its list and two buttons through plain
 * pointers. Items pass between the classes as inventory indexes, while the allowed kinds are given
 * as item ids.
 */
#pragma once
// The Lapine upgrade box (window 302): the server opens it when the player
// uses an upgrade box item. It takes one target item out of a list of
// candidates (the script's item ids within its refine range and with at
// least its number of options) and make asks the server to upgrade it.
#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/windows/lapineboxlist.h"
#include "ui/windows/lapineboxsupport.h"
#include "ui/windows/uiframewnd.h"

// UIBitmapButton is used here only as a pointer, so its header need not be included.
class UIBitmapButton;
class UILapineUpgradeBox_IngredientListWnd;
class UILapineUpgradeBoxWnd;

// One candidate of the list.
class UILapineUpgradeBox_IngredientInfoWnd : public UILapineRowWnd {
public:
    ~UILapineUpgradeBox_IngredientInfoWnd() override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;

    int32_t m_count = 1;
};

class UILapineUpgradeBox_IngredientListWnd : public UILapineRowList<UILapineUpgradeBox_IngredientInfoWnd> {
public:
    UILapineUpgradeBox_IngredientListWnd();
    ~UILapineUpgradeBox_IngredientListWnd() override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    bool AddRow(int32_t inventoryIndex) override;
    // Takes an inventory index, whereas HasType takes an item id; both are plain int32_t, so the
    // compiler will not catch a mix-up.
    bool TakeRow(int32_t inventoryIndex);
    bool HasType(int32_t itemId) const;

    // Separate from the window's field of the same name: writing one leaves the other as it was.
    int32_t m_minOptions = 0;
};

class UILapineUpgradeBoxWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = lapinebox::kUpgradeWnd;
    static constexpr const char* kScriptTable = "tblLapineUpgradeBox";

    UILapineUpgradeBoxWnd();
    ~UILapineUpgradeBoxWnd() override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // Yields no bytes whatever the window holds, target and notice included.
    std::vector<uint8_t> GetReplayState() override { return {}; }

    void SetBoxItem(int32_t boxItemId);
    void AddIngredientType(int32_t itemId);
    void SetWaitResult(bool waiting);
    // An index of 0 means no target, so no separate flag has to be kept in step with m_target.
    bool HasTarget() const { return m_target.index != 0; }

    UIBitmapButton* m_make = nullptr;
    UIBitmapButton* m_move = nullptr;
    UILapineUpgradeBox_IngredientListWnd* m_list = nullptr;
    int32_t m_boxItemId = 0;
    std::string m_title;
    ITEM_RECORD m_target;
    int32_t m_minOptions = 0;
    std::string m_sourceText;
    lapinebox::Notice m_notice;
    bool m_requestSent = false;

private:
    bool InTarget(int32_t x, int32_t y) const;
    void TakeTarget(int32_t inventoryIndex);
    void GiveBack(int32_t inventoryIndex);
    void SendMake();
};
