#pragma once
// Small picture controls: a radio-style button drawn from up to four bitmaps
// with a caption styled per look, the captcha picture of the anti-macro
// windows, and the stacked texture behind the character windows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/uiwindow.h"

class CBitmapRes;

class UIBmpRadioBtn : public UIWindow {
public:
    enum : int32_t { LOOK_NORMAL = 0, LOOK_OVER = 1, LOOK_SELECTED = 2, LOOK_FOURTH = 3 };
    enum : int32_t { MSG_SELECT = 13 };
    static constexpr uint32_t kDefaultId = 199;
    // A style position given as this centres the caption when the style is added.
    static constexpr int32_t kCentred = -1000;

    struct TextStyle {
        int32_t look = 0;
        int32_t x = 0, y = 0;
        int32_t fontHeight = 12;
        uint8_t weight = 0;
        uint32_t colour = 0;
        uint8_t shadow = 0;
    };

    UIBmpRadioBtn();

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;

    // False when the bitmap does not load; else the button grows to it and
    // the path of states 0 to 3 is kept.
    bool SetBitmapName(const char* path, int32_t state);
    // Replaces the style of the look when there is one.
    void AddTextStyle(int32_t look, int32_t fontHeight, uint32_t colour, uint8_t weight, uint8_t shadow, int32_t x,
                      int32_t y);
    // The look drawn now.
    int32_t CurrentLook() const;
    const std::string& GetBitmapName(int32_t state) const;
    const std::vector<TextStyle>& GetTextStyles() const { return m_styles; }

    std::string m_caption;
    std::string m_toolTip;
    int32_t m_fourthLook = 0;
    int32_t m_value = 0;

private:
    const TextStyle* FindStyle(int32_t look) const;
    void DrawStyledCaption(int32_t look, const TextStyle& style);
    void DrawCentredCaption(int32_t look);

    std::string m_bitmaps[4];
    bool m_hovered = false;
    std::vector<TextStyle> m_styles;
};

class UICaptchaImage : public UIWindow {
public:
    UICaptchaImage();
    ~UICaptchaImage() override;

    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    // The picture the owning window loads.
    CBitmapRes& Picture() { return *m_picture; }

    std::string m_toolTip;

private:
    std::unique_ptr<CBitmapRes> m_picture;
};

class UIRPImageWnd : public UIWindow {
public:
    UIRPImageWnd(const char* texturePath, int32_t copies);
    void OnDraw() override;

private:
    std::string m_texturePath;
    int32_t m_copies = 0;
};
