#pragma once
// The equipment swap panel: a child panel of the equipment window that shows
// one table of the swap set (ten positions and the ammunition), the worn
// items greyed where the set has nothing, and a preview of the character in
// the set's headgear and garment. Items dropped on it join the set, a
// double-click takes one out (with Ctrl: exchanges only that one), and the
// swap button asks for the exchange with the worn set, unless the player
// trades, is dead, keeps a shop, casts or talks to an NPC. Every change is a
// game mode message that becomes a request.
#include <cstdint>

#include "clientdata/itemrecord.h"
#include "ui/controls/uibutton.h"
#include "ui/windows/uiframewnd.h"

// The swap button: its pictures and caption turn grey for the ten seconds
// after a swap request.
class UISwapBitmapButton : public UIBitmapButton {
public:
    static constexpr uint32_t kCoolDownMs = 10000;
    ~UISwapBitmapButton() override;
    void OnDraw() override;
    void SetCaptionText(const char* caption) { m_caption = caption ? caption : ""; }
    // Whether the last swap request is less than ten seconds old.
    static bool IsCoolingDown();
};

class UISwapEquipmentWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWidth = 280, kHeight = 179;
    static constexpr int32_t kSwapId = 492, kCloseId = 169;
    static constexpr int32_t kAmmunitionSlot = 15;
    enum : int32_t { MSG_REFRESH = 60 };

    UISwapEquipmentWnd();
    ~UISwapEquipmentWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* dragInfo) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // 1 the first swap table, 2 the second.
    void SetTable(int32_t table) { m_table = table; }
    int32_t GetTable() const { return m_table; }
    // The slot under a panel point (-1 none): positions 0-9 and 15.
    int32_t GetSlotAt(int32_t x, int32_t y) const;
    ITEM_RECORD GetSlotItem(int32_t slot) const;
    // The message string of the first reason the swap cannot go now; 0 when it can.
    static int32_t SwapRefusal();
    // The balloon text of an item of the set.
    static std::string BalloonText(const ITEM_RECORD& item);
    UISwapBitmapButton* GetSwapButton() const { return m_swapButton; }
    // The headgear and garment views the last drawing collected: positions 0, 8, 9 and 2.
    int32_t GetBottomView() const { return m_bottomView; }
    int32_t GetTopView() const { return m_topView; }
    int32_t GetMiddleView() const { return m_middleView; }
    int32_t GetRobeView() const { return m_robeView; }
    // Whether the last drawing showed the worn item of the position greyed.
    bool ShowsWornAt(int32_t position) const { return position >= 0 && position < 10 && m_wornShown[position]; }

private:
    void DrawSlots();
    void DrawSlot(int32_t position, const ITEM_RECORD& item, bool greyed);
    void DrawPreview();
    void RequestSwap();

    UISwapBitmapButton* m_swapButton = nullptr;
    int32_t m_table = 1;
    uint32_t m_createdAt = 0;
    int32_t m_bottomView = 0, m_topView = 0, m_middleView = 0, m_robeView = 0;
    int32_t m_draggedPositions[3] = {-1, -1, -1};
    bool m_wornShown[10] = {};
};
