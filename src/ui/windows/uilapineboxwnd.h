#pragma once
// The Lapine synthesis box (window 290): the server opens it when the player
// uses a synthesis box item. The list on its right holds one row per
// inventory stack the box's script names as an ingredient; the player moves
// ingredients into the box (drag, double click or the arrow) until it holds
// the script's number of them, and make sends their inventory indexes and
// counts. Each stack gives at most one ingredient: a row is locked after its
// first take, and a locked row explains itself on a double click.
#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/windows/lapineboxlist.h"
#include "ui/windows/lapineboxsupport.h"
#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UILapineBox_IngredientListWnd;
class UILapineBoxWnd;

// One row of the list: an inventory stack with the pieces still free for the box.
class UIIngredientInfoWnd : public UILapineRowWnd {
public:
    ~UIIngredientInfoWnd() override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;

    bool m_locked = false;
    int32_t m_perIngredient = 0;

private:
    UILapineBox_IngredientListWnd* List() const;
};

class UILapineBox_IngredientListWnd : public UILapineRowList<UIIngredientInfoWnd> {
public:
    UILapineBox_IngredientListWnd();
    ~UILapineBox_IngredientListWnd() override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* drag) override;
    void OnCreate(int32_t w, int32_t h) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    bool AddRow(int32_t inventoryIndex) override;
    bool ExplainRow(int32_t inventoryIndex);
    const ITEM_RECORD* FindType(int32_t itemId) const;
    UILapineBoxWnd* Box() const;

private:
    intptr_t TakeOne(int32_t inventoryIndex);
};

class UILapineBoxWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = lapinebox::kSynthesisWnd;
    static constexpr const char* kScriptTable = "tblLapineDdukddakBox";

    UILapineBoxWnd();
    ~UILapineBoxWnd() override;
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
    // The box is opened by the server, never by a replay.
    std::vector<uint8_t> GetReplayState() override { return {}; }

    void SetBoxItem(int32_t boxItemId);
    void AddIngredientType(int32_t itemId, int32_t count);
    bool AddSelectedItem(int32_t inventoryIndex, int32_t count);
    ITEM_RECORD GetSelectedItemAt(int32_t x, int32_t y) const;
    void GetSlotPos(int32_t index, int32_t& x, int32_t& y) const;
    void SetWaitResult(bool waiting);

    // Whether the box takes one more entry.
    bool HasRoom() const { return static_cast<int32_t>(m_entries.size()) < m_neededCount; }
    // Whether make may be pressed: exactly the needed count of entries.
    bool IsComplete() const;

    UIBitmapButton* m_cancel = nullptr;
    UIBitmapButton* m_make = nullptr;
    UIBitmapButton* m_move = nullptr;
    UILapineBox_IngredientListWnd* m_list = nullptr;
    int32_t m_boxItemId = 0;
    std::string m_title;
    std::vector<ITEM_RECORD> m_entries;
    int32_t m_neededCount = 0;
    std::string m_sourceText;
    lapinebox::Notice m_notice;
    bool m_requestSent = false;

private:
    int32_t EntryAt(int32_t x, int32_t y) const;
    void SendMake();
    void MoveSelected();
    void RemoveEntry(int32_t inventoryIndex);
};

// Windows 290 and 302 of the factory.
void RegisterLapineBoxWindows();
