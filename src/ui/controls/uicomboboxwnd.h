#pragma once
// Combo box controls: the chosen entry in a static text, a drop button (id
// 257) and a drop-down list as children. Opening makes the control taller so
// the list shows inside it; a choice closes it and tells the owner (39).
#include <cstdint>
#include <string>

#include "ui/uiwindow.h"

class UIBitmapButton;
class UIComboBoxEx;
class UIStaticText;

class UIComboBoxDefWnd : public UIWindow {
public:
    static constexpr uint32_t kDropButtonId = 257;
    static constexpr int32_t kMsgToggled = 23;
    static constexpr int32_t kMsgShowItem = 57;
    static constexpr const char* kNoSelection = "(NO SELECT)";

    UIComboBoxDefWnd();
    ~UIComboBoxDefWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // A release on the body opens or closes the list.
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void AddItem(const char* text, uint32_t colour);
    // Selects the item and shows its text (empty past the items).
    void SetCurSel(int32_t index);
    std::string GetText() const;
    void ResetContent();

    bool IsOpen() const { return m_open != 0; }
    void SetListHeight(int32_t height) { m_listHeight = height; }
    void SetPlainBackground(bool on) { m_plainBackground = on ? 1 : 0; }
    void SetFillColor(int32_t red, int32_t green, int32_t blue);
    void SetBorderColor(int32_t red, int32_t green, int32_t blue);
    UIComboBoxEx* GetList() const { return m_list; }
    UIBitmapButton* GetDropButton() const { return m_button; }
    UIStaticText* GetTextControl() const { return m_text; }

protected:
    // Builds the three children with the button's bitmaps (prefixes of
    // "_out.bmp" style names or whole names given by the caller).
    void BuildChildren(int32_t w, const std::string& normal, const std::string& over, const std::string& pressed);
    void ShowItemText(int32_t index);
    void Toggle();

    UIBitmapButton* m_button = nullptr;
    UIComboBoxEx* m_list = nullptr;
    UIStaticText* m_text = nullptr;
    uint8_t m_plainBackground = 0;
    uint8_t m_open = 0;
    int32_t m_fillRed = 255, m_fillGreen = 255, m_fillBlue = 255;
    int32_t m_borderRed = 0, m_borderGreen = 0, m_borderBlue = 0;
    int32_t m_listHeight = 40;
};

// Drawn from a background bitmap, with the button's bitmaps named by a prefix.
class UIComboBox_BmpWnd : public UIComboBoxDefWnd {
public:
    void OnDraw() override;
    // Instead of Create: the size, the button's bitmap prefix, the background.
    void CreateWithBitmaps(int32_t w, int32_t h, const char* buttonPrefix, const char* backgroundName);

private:
    std::string m_background;
};
