#pragma once
// Combo box controls: the chosen entry in a static text, a drop button (id
// 257) and a drop-down list as children. Opening makes the control taller so
// the list shows inside it; a choice closes it and tells the owner (39).
#include <cstdint>
#include <memory>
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
    // The children one by one: the drop button at (x, y) sized by its
    // bitmaps, a list created at its place and size, the static text.
    UIBitmapButton* AddDropButton(const std::string& normal, const std::string& over, const std::string& pressed);
    void AddList(std::unique_ptr<UIComboBoxEx> list, int32_t x, int32_t y, int32_t w, int32_t h);
    void AddText(int32_t w, int32_t h, const char* text, bool shadow);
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

// The adventurer agency's and the login screens' combo box: drop button
// bitmaps of its folder, a list of the newer look, a text left or centred.
class UIComboBoxDef2Wnd : public UIComboBoxDefWnd {
public:
    enum : int32_t { FOLDER_AGENCY = 0, FOLDER_LOGIN = 1 };
    enum : int32_t { ALIGN_LEFT = 0, ALIGN_CENTRE = 1 };

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // Set before Create.
    void SetFolderStyle(int32_t style) { m_folderStyle = style; }
    void SetTextAlignment(int32_t alignment) { m_alignment = alignment; }
    void SetTextYOffset(int32_t offset) { m_textYOffset = offset; }

private:
    int32_t m_folderStyle = FOLDER_AGENCY;
    int32_t m_alignment = ALIGN_LEFT;
    int32_t m_textYOffset = 0;
    int32_t m_lastCentredX = 0;
};

// The item store's combo box: opens upwards at a fixed x, its list shown
// only while open, blue or pink.
class UIItemStoreComboBoxWnd : public UIComboBoxDefWnd {
public:
    static constexpr int32_t kFixedX = 214;
    static constexpr int32_t kListWidth = 62;
    static constexpr int32_t kListHeight = 45;
    enum : uint8_t { STYLE_BLUE = 0, STYLE_PINK = 1 };

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // Set before Create.
    void SetColorStyle(uint8_t style) { m_colorStyle = style; }

private:
    void ToggleUpwards();

    uint8_t m_colorStyle = STYLE_BLUE;
};
