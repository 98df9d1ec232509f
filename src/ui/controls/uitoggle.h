#pragma once
// Toggles and grips: the check box (two bitmaps and a label; optionally tells
// its group after each click), the radio button (its owner selects it with
// message 13), the vertical tab strip drawn from one bitmap per selection,
// and the resizer that drags its parent's size (message 14).
#include <cstdint>
#include <string>

#include "ui/uiwindow.h"

class UICheckBox : public UIWindow {
public:
    static constexpr uint32_t kDefaultId = 197;
    static constexpr int32_t kMsgGroup = 2;
    static constexpr int32_t kLabelGap = 3;

    UICheckBox();
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnSetCursor(int32_t x, int32_t y) override;

    void SetBitmap(const char* onPath, const char* offPath);
    void SetBitmapAndText(const char* onPath, const char* offPath, const char* label);
    void FitToText();
    // Ignored while disabled; tells the parent (message 6).
    void SetCheck(int32_t state);
    void SetCheckNoNotify(int32_t state);
    void SetHidden(bool hidden);
    void SetToolTip(const char* text);
    void SetDisabled(int32_t disabled) { m_disabled = disabled; }
    bool IsDisabled() const { return m_disabled != 0; }
    void SetGroup(int32_t value, int32_t flag) {
        m_groupValue = value;
        m_groupFlag = flag;
    }
    void SetLabelStyle(uint32_t colour, int32_t fontHeight) {
        m_labelColor = colour;
        m_labelFontHeight = fontHeight;
    }
    int32_t GetCheck() const { return m_state; }

private:
    void ApplyCheck(int32_t state, bool notify);

    int32_t m_disabled = 0;
    std::string m_onBitmap;
    std::string m_offBitmap;
    std::string m_label;
    std::string m_toolTip;
    bool m_hidden = false;
    uint32_t m_labelColor = 0;
    int32_t m_labelFontHeight = 12;
    int32_t m_groupValue = -1;
    int32_t m_groupFlag = 0;
};

class UIRadioBtn : public UIWindow {
public:
    static constexpr uint32_t kDefaultId = 199;
    static constexpr int32_t kMsgSetState = 13;

    UIRadioBtn();
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    // Message 13 (wparam 1 or 0) selects or clears the button; answers 0.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void SetText(const char* text);
    void SetEnabled(int32_t enabled) { m_enabled = enabled; }
    void SetAlternateOnLook(int32_t on) { m_alternateOn = on; }
    void SetValue(int32_t value) { m_value = value; }
    void SetToolTip(const char* text) {
        if (text) m_toolTip = text;
    }
    void SetBitmaps(const char* onPath, const char* offPath) {
        m_onBitmap = onPath ? onPath : "";
        m_offBitmap = offPath ? offPath : "";
    }
    void SetLabelStyle(uint32_t colour, int32_t fontHeight) {
        m_labelColor = colour;
        m_fontHeight = fontHeight;
    }

private:
    std::string m_label;
    int32_t m_enabled = 1;
    int32_t m_alternateOn = 0;
    int32_t m_value = 0;
    std::string m_toolTip;
    std::string m_onBitmap;
    std::string m_offBitmap;
    int32_t m_fontHeight = 12;
    uint32_t m_labelColor = 0;
};

class UITab : public UIWindow {
public:
    static constexpr int32_t kMsgTabChanged = 22;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    // Message 13 makes tab wparam current, without telling the parent; answers 0.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void SetTabs(int32_t count, int32_t set) {
        m_tabCount = count;
        m_tabSet = set;
    }
    int32_t GetTabCount() const { return m_tabCount; }

private:
    int32_t m_tabCount = 3;
    int32_t m_tabSet = 0;
};

class UIResizer : public UIWindow {
public:
    enum : int32_t {
        DIR_LEFT = 0, DIR_RIGHT, DIR_TOP, DIR_BOTTOM, DIR_LEFT_TOP, DIR_RIGHT_TOP, DIR_LEFT_BOTTOM, DIR_RIGHT_BOTTOM
    };
    static constexpr int32_t kMsgResize = 14;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t, int32_t) override {}
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;

    void SetBitmap(const char* path);
    void SetColors(uint32_t lineColour, uint32_t fillColour);
    void SetDirection(int32_t direction) { m_direction = direction; }

private:
    // The drag lasts from the press to the release (the manager lets the
    // capture go just before the release reaches the grip).
    bool Dragging() const;

    std::string m_bitmap;
    bool m_dragging = false;
    int32_t m_pressX = 0, m_pressY = 0;
    int32_t m_direction = DIR_LEFT;
    int32_t m_parentWidth = 0, m_parentHeight = 0;
    uint32_t m_lineColor = 0xFFFF00FFu;
    uint32_t m_fillColor = 0xFFFF00FFu;
};
