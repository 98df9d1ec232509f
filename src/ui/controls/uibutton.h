#pragma once
// Push buttons: the button that keeps a drawing state, holds the mouse
// capture while pressed and reports a click released inside it to its parent
// (message 6 with its id and value; a button without a parent tells the
// current mode, message 0), with a hover tool tip; and its looks: one bitmap
// per state, bitmaps with a styled caption, the stretchable 20-pixel text
// button, and the invisible clickable area.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/uiwindow.h"

class UIButton : public UIWindow {
public:
    // Drawing states, kept in the window's state word.
    enum : int32_t { STATE_NORMAL = 0, STATE_OVER = 1, STATE_PRESSED = 2 };
    // The command message a parent receives, with the control id as wparam.
    static constexpr int32_t kCommandMsg = 6;
    // The parents told of every move over their buttons (wparam 255).
    static constexpr uint32_t kBasicInfoWndId = 0;
    static constexpr uint32_t kButtonsOfBasicWndId = 182;
    static constexpr intptr_t kHoverReport = 255;

    UIButton();
    ~UIButton() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    // Screen coordinates: the look drops back to normal once the point is elsewhere.
    void UpdateHover(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;
    // Reports the click to the parent; the parent may delete the button.
    void OnLBtnUp(int32_t x, int32_t y) override;
    // A disabled button is also hidden.
    virtual void Enable(bool enable);
    // Only the disabled flag: the button stays shown, in its disabled
    // picture where it has one, and ignores the mouse.
    void SetDisabledFlag(bool disabled);

    void SetToolTip(const char* text);
    void SetState(int32_t state);
    void SetValue(int32_t value) { m_value = value; }
    int32_t GetValue() const { return m_value; }
    bool IsDisabled() const { return m_disabled; }
    const std::string& GetToolTip() const { return m_toolTip; }
    // The small standard look with its caption (plain buttons draw nothing otherwise).
    void SetStandardLook(bool on, const char* caption);

protected:
    bool IsInside(int32_t x, int32_t y) const { return x >= 0 && x < m_w && y >= 0 && y < m_h; }
    // The tool tip of the behaviour buttons (ids 185 and 186) from the data script.
    void RefreshScriptToolTip();
    void ShowToolTip();

    // Whether the capture is held: the manager's own or the press this button
    // took (the manager lets the capture go just before the release reaches it).
    bool HoldsPress() const;
    // Ends a press at (x, y): the look and the capture go back. True when it
    // ended inside and the parent is to hear of it; a button without a parent
    // tells the mode itself (and may be gone after).
    bool EndPress(int32_t x, int32_t y);

    std::string m_caption;
    std::string m_toolTip;
    bool m_pressed = false;  // pressed here, not yet released
    bool m_disabled = false;
    bool m_standardLook = false;
    int32_t m_value = 0;
};

class CBitmapRes;

class UIBitmapButton : public UIButton {
public:
    enum : int32_t { BITMAP_NORMAL = 0, BITMAP_OVER = 1, BITMAP_PRESSED = 2, BITMAP_DISABLED = 3 };

    void OnDraw() override;
    // False (storing nothing) when the bitmap does not load. The largest size
    // grows to the bitmap's; the owner sizes the button.
    bool SetBitmapName(const char* path, int32_t which);
    const std::string& GetBitmapName(int32_t which) const;
    int32_t GetLargestWidth() const { return m_largestWidth; }
    int32_t GetLargestHeight() const { return m_largestHeight; }
    void SetInvalidateParent(bool on) { m_invalidateParent = on; }

protected:
    int32_t m_largestWidth = 0;
    int32_t m_largestHeight = 0;
    std::string m_bitmaps[4];
    bool m_invalidateParent = false;
};

// Makes a bitmap button of the three state pictures sized to the largest,
// with its id and tool tip (none when null or empty), and adds it to the
// parent; the parent owns it.
UIBitmapButton* AddBitmapButton(UIWindow& parent, int32_t id, const std::string& normal, const std::string& over,
                                const std::string& pressed, const char* toolTip);
// The same for the usual naming: stem + ".bmp", "_a.bmp" (hover), "_b.bmp"
// (pressed) and, when asked, "_c.bmp" (disabled); placed at x, y.
UIBitmapButton* AddStemButton(UIWindow& parent, int32_t id, const std::string& stem, int32_t x, int32_t y,
                              bool withDisabled = false);

class UIBmpTextButton : public UIBitmapButton {
public:
    // Positions given as this are centred with the caption when the style is added.
    static constexpr int32_t kCentred = -1000;
    static constexpr int32_t kDisabledStyle = 3;

    struct TextStyle {
        int32_t state = 0;
        int32_t x = 0, y = 0;
        int32_t fontHeight = 12;
        uint8_t weight = 0;
        uint32_t colour = 0;
        uint8_t shadow = 0;
    };

    void OnDraw() override;
    void SetCaption(const char* text) { m_buttonCaption = text ? text : ""; }
    const std::string& GetCaption() const { return m_buttonCaption; }
    // Ignored for a state that has a style already.
    void AddTextStyle(int32_t state, int32_t fontHeight, uint32_t colour, uint8_t weight, uint8_t shadow, int32_t x,
                      int32_t y);
    const std::vector<TextStyle>& GetTextStyles() const { return m_styles; }

private:
    const TextStyle* FindStyle(int32_t state) const;

    std::string m_buttonCaption;
    std::vector<TextStyle> m_styles;
};

class UIBasicButton : public UIButton {
public:
    static constexpr int32_t kHeight = 20;
    static constexpr int32_t kPieceWidth = 6;

    UIBasicButton();
    void OnDraw() override;
    // Sizes the button to the width; false for a null caption and for one
    // wider than the width (stored all the same).
    bool SetCaption(int32_t width, const char* text);
    void SetInvalidateParent(bool on) { m_invalidateParent = on ? 1 : 0; }

private:
    std::string m_buttonCaption;
    uint8_t m_invalidateParent = 0;
};

// Makes a caption button of the width at x, y with its id and adds it to the
// owner; the owner keeps it.
UIBasicButton* AddBasicButton(UIWindow& owner, int32_t id, int32_t x, int32_t y, int32_t width, const char* caption);

// Draws nothing, takes the mouse like any button.
class UINoneVisibleButton : public UIButton {
public:
    void OnDraw() override;
};
