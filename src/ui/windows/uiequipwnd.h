#pragma once
// The equipment window in its least form. Window 10 shows the player's worn
// equipment (ten positions and the ammunition, two tabs) and takes the
// player's equip and unequip actions; window 139 shows the equipment of the
// character the player viewed and only displays it. The own window holds
// the equipment swap panel.
#include <array>
#include <cstdint>
#include <string>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UISwapEquipmentWnd;
class UIBasicButton;
class UIBitmapButton;
class UICheckBox;
class UIListBoxTitle;
class UITabControl;

class UIEquipWnd : public UIFrameWnd {
public:
    static constexpr int32_t kOwnWindowId = 10, kViewWindowId = 139;
    static constexpr int32_t kSwapId = 492, kTitleListId = 464;
    static constexpr int32_t kReleaseId = 232, kCartId = 233, kOpenEquipBoxId = 197;
    static constexpr int32_t kTitleTab = 2;
    static constexpr int32_t kAmmunitionPosition = 15;
    static constexpr int32_t kBaseHeight = 167;
    enum : int32_t { MSG_TAB = 22, MSG_LAYOUT = 34, MSG_RELEASE_KIND = 48, MSG_REFRESH = 60 };
    // The character drawn between the columns: job, sex, hair style, the
    // bottom, top and middle headgears' views, hair and body palettes, the
    // robe's view and the body style.
    struct PreviewLook {
        int32_t job = 0, sex = 0, hairStyle = 0;
        int32_t bottomView = 0, topView = 0, middleView = 0;
        int32_t hairPalette = 0, bodyPalette = 0, robeView = 0, bodyStyle = 0;
    };

    // Mode 0: the player's own equipment; 1: a viewed character's.
    explicit UIEquipWnd(int32_t mode);
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    bool NeedsRefresh() override { return true; }
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    // The item of the row under the point goes to the item information window.
    void OnRBtnDown(int32_t x, int32_t y) override;
    // A row's item shows its name in a balloon; an inventory item dragged
    // over the window lights the positions it would take.
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* dragInfo) override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetMode() const { return m_mode; }
    int32_t GetTab() const { return m_tab; }
    // The item at a position of the current tab's table (-1 and the titles
    // tab: an empty record).
    ITEM_RECORD GetItemAtPosition(int32_t position) const;
    // The position of the icon under a window point; -1 for none.
    int32_t HitTestIcon(int32_t x, int32_t y) const;
    // The same over the icon and name of each row.
    int32_t HitTestRow(int32_t x, int32_t y) const;
    UISwapEquipmentWnd* GetSwapPanel() const { return m_swapPanel; }
    UITabControl* GetTabs() const { return m_tabs; }
    UIListBoxTitle* GetTitleList() const { return m_titleList; }
    // The positions lit under a dragged item (-1: none).
    const std::array<int32_t, 3>& GetDropHighlight() const { return m_dropHighlight; }
    bool IsSwapPanelShown() const;
    // Fills the preview's look from the player (or the viewed character) and
    // the current page's worn items; a piece worn at several head positions
    // is drawn once.
    void UpdatePreviewLook();
    const PreviewLook& GetPreviewLook() const { return m_look; }
    // Neither a cart nor anything ridden or worn as a companion to let go.
    static bool IsNothingToRelease();
    // The kind of release sent for a menu entry (0: the cart when there is one).
    static int32_t ReleaseKind(int32_t entry);
    UIBitmapButton* GetReleaseButton() const { return m_releaseButton; }
    UIBitmapButton* GetCartButton() const { return m_cartButton; }
    UICheckBox* GetOpenEquipBox() const { return m_openEquipBox; }
    // The client data calls it after it changed a swap table.
    static void RefreshSwapEquipment();

private:
    int32_t HitTest(int32_t x, int32_t y, bool wholeRow) const;
    void ChooseTab(int32_t tab);
    void FillTitleList();
    void SendTitle(int32_t titleId);
    void DrawTitlePage();
    // `byButton`: the player's own press, which the panel remembers across
    // the titles page; the window's own toggles leave that memory alone.
    void ToggleSwapPanel(bool byButton);
    void ToggleCollapsed();
    void ApplyLayout(LayoutRecord* record);
    int32_t Strip() const { return m_mode == 0 ? 20 : 0; }
    void MakeOwnControls(int32_t w);
    void PlaceReleaseButtons();
    void Release();
    void RequestRelease(int32_t entry);
    void ToggleCart();
    void DrawPreview();

    int32_t m_mode = 0;
    int32_t m_tab = 0;
    int32_t m_fullHeight = 0;
    LayoutRecord* m_layout = nullptr;
    UIBasicButton* m_swapButton = nullptr;
    UISwapEquipmentWnd* m_swapPanel = nullptr;
    UITabControl* m_tabs = nullptr;
    UIListBoxTitle* m_titleList = nullptr;
    std::array<int32_t, 3> m_dropHighlight = {-1, -1, -1};
    UIBitmapButton* m_releaseButton = nullptr;
    UIBitmapButton* m_cartButton = nullptr;
    UICheckBox* m_openEquipBox = nullptr;
    uint32_t m_startTime = 0;
    PreviewLook m_look;
};

void RegisterEquipWindows();
