#pragma once
// The styling shop (window 281): four tabs (hair, accessories, second
// costume, favourites), each composing a look on its own preview with a
// change panel that prices what differs from the character's look; the buy
// button sends the ticked changes of the shown tab. The look carries over
// from tab to tab through a hidden preview. Also the tab windows of the
// hair, accessory and second-costume tabs.
#include <cstdint>
#include <utility>
#include <vector>

#include "ui/controls/uibutton.h"
#include "ui/controls/uiscrollwnd.h"
#include "ui/controls/uitoggle.h"
#include "ui/windows/uiframewnd.h"

class UIDisplayCharacter;
class UIShowInfoWnd;
class UIStaticBitmap;
class UIStaticText;
class UIMyStyleWnd;

// A bitmap button that stays pressed after a click (the tab buttons and the hair colours).
class UIStylingShopButton : public UIBitmapButton {
public:
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
};

// The base of the tab windows and the favourite slots: a preview and a change panel.
class UIStylingshopTabParentWnd : public UIWindow {
public:
    void OnCreate(int32_t, int32_t) override {}
    void OnDraw() override {}
    intptr_t SendMsg(UIWindow*, int32_t, intptr_t = 0, intptr_t = 0, intptr_t = 0, intptr_t = 0) override { return 0; }

    UIDisplayCharacter* GetPreview() const { return m_preview; }
    UIShowInfoWnd* GetPanel() const { return m_panel; }

protected:
    // Both are children of the tab; made by the tab's OnCreate.
    UIDisplayCharacter* AddPreview(int32_t w, int32_t h, int32_t x, int32_t y, bool displayOnly);
    UIShowInfoWnd* AddPanel(int32_t w, int32_t h, int32_t tab, int32_t x, int32_t y);

    UIDisplayCharacter* m_preview = nullptr;
    UIShowInfoWnd* m_panel = nullptr;
};

class UIStylingShopWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 281;
    static constexpr int32_t kWidth = 400, kHeight = 250;
    enum : int32_t { ID_BUY = 208 };
    static constexpr uint16_t kCloseRequest = 0x0A48;

    struct Tab {
        UIStylingShopButton* button = nullptr;
        UIStylingshopTabParentWnd* window = nullptr;
    };

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // A preview's favourite button: the shown tab's look into the first empty slot.
    bool AddFavorite();
    void RefreshFavoriteButton();

    // The tab of a button id (null when none), the shown tab (null when none).
    Tab* FindTab(int32_t buttonId);
    Tab* ShownTab();
    UIMyStyleWnd* GetFavourites();
    UIDisplayCharacter* GetCarriedLook() const { return m_carried; }
    UIBitmapButton* GetBuyButton() const { return m_buy; }
    UIStaticText* GetMoneyLine() const { return m_money; }
    const std::vector<Tab>& GetTabs() const { return m_tabs; }

private:
    void AddTab(const char* normal, const char* over, const char* pressed, int32_t id,
                std::unique_ptr<UIStylingshopTabParentWnd> window, int32_t toolTip);
    void SwitchTab(int32_t id);
    void Buy();
    void SetMoneyLine();

    UIBitmapButton* m_buy = nullptr;
    UIDisplayCharacter* m_carried = nullptr;
    UIStaticText* m_money = nullptr;
    std::vector<Tab> m_tabs;
};

// The hair tab (184): a grid of hair colours, the preview and its panel.
class UIBasicStylingWnd : public UIStylingshopTabParentWnd {
public:
    enum : int32_t { ID_COLOUR = 479 };
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    const std::vector<UIStylingShopButton*>& GetColourButtons() const { return m_colours; }

private:
    std::vector<UIStylingShopButton*> m_colours;
};

// An accessory of the show case: its kind (0 top, 1 mid, 2 bottom), item id
// and 1-based grid place (the button value). A right click asks for the
// item's information (message 101).
class UIAccBitmapButton : public UIBitmapButton {
public:
    static constexpr int32_t kInfoMsg = 101;
    void OnRBtnUp(int32_t x, int32_t y) override;
    int32_t m_kind = 0;
    int32_t m_itemId = 0;
};

// The scrolling grid of every accessory the shop sells.
class UIAccessoryShowCase : public UIScrollWnd {
public:
    enum : int32_t { ID_ACCESSORY = 173 };
    UIAccessoryShowCase(int32_t w, int32_t h);
    ~UIAccessoryShowCase() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // Fills the grid (after Create).
    void Fill(int32_t w, int32_t h);
    const std::vector<UIAccBitmapButton*>& GetButtons() const { return m_buttons; }
    const std::vector<UIStaticBitmap*>& GetShadows() const { return m_shadows; }

private:
    void FillKind(int32_t kind, int32_t n, int32_t w, int32_t h);
    void Select(UIAccBitmapButton& button);
    void ShowInformation(const UIAccBitmapButton& button);

    std::vector<UIStaticBitmap*> m_shadows;
    std::vector<UIAccBitmapButton*> m_buttons;
};

// The accessory tab (481).
class UIAccessoryCusWnd : public UIStylingshopTabParentWnd {
public:
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    UIAccessoryShowCase* GetShowCase() const { return m_showCase; }

private:
    UIAccessoryShowCase* m_showCase = nullptr;
};

// A check box that a click can tick but never untick.
class UI2ndCostumeCheckBox : public UICheckBox {
public:
    void OnLBtnDown(int32_t x, int32_t y) override;
};

// The second-costume tab (482): normal costume or second costume.
class UI2ndCostumeWnd : public UIStylingshopTabParentWnd {
public:
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // Ticks the normal box for body style 0, the second box otherwise.
    void SetBoxesFromLook();
    UI2ndCostumeCheckBox* GetNormalBox() const { return m_normal; }
    UI2ndCostumeCheckBox* GetSecondBox() const { return m_second; }

private:
    UI2ndCostumeCheckBox* m_normal = nullptr;
    UI2ndCostumeCheckBox* m_second = nullptr;
};

void RegisterStylingShopWindow();
