#pragma once
// Labels and pictures: a one-line text (shortened with "..." when too wide,
// the full text then shown as a hover balloon) and a bitmap with a tool tip.
// Both hand their mouse events on to their owner, so a window can treat the
// area of a label as its own.
#include <cstdint>
#include <string>

#include "ui/controls/uipassthroughwnd.h"
#include "ui/uiwindow.h"

class UIStaticText : public UIPassThroughWnd {
public:
    static constexpr const char* kEllipsis = "...";

    void OnDraw() override;
    // Moving over a cut text shows it whole, then the parent hears the move.
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;

    void SetText(const char* text, int32_t outline);
    // Shows the text, cut by whole characters with "..." when it is wider
    // than the control.
    void SetTextEllipsis(const char* text);
    // The same, cutting by UTF-16 characters.
    void SetTextEllipsisWide(const char* text);
    void SetTextFitWidth(const char* text);
    void SetTextFitOrCut(const char* text, int32_t outline);
    void SetNumber(int32_t n);
    void SetTextColor(int32_t red, int32_t green, int32_t blue);
    void SetFont(int32_t fontType, int32_t fontHeight, uint8_t weight, uint8_t style);
    void SetShadow(int32_t shadow) { m_shadow = shadow; }
    void SetBackground(uint32_t colour) { m_background = colour; }
    void SetOutlineColor(uint32_t colour) { m_outlineColor = colour; }

    const std::string& GetText() const { return m_shownText; }
    // The text colour as a GDI value (red in the low byte).
    uint32_t GetTextColor() const {
        return static_cast<uint32_t>(m_blue & 0xFF) << 16 | static_cast<uint32_t>(m_green & 0xFF) << 8 |
               static_cast<uint32_t>(m_red & 0xFF);
    }
    const std::string& GetFullText() const { return m_fullText; }
    bool IsCut() const { return m_cut; }

private:
    int32_t Width(const std::string& text);
    // Takes `text` as the full text and shows it whole when it fits (or
    // cannot be measured yet); false when it has to be cut.
    bool ShowWholeIfFits(const char* text);
    // Sets the shown text to the longest cut of `text` that fits with "..."
    // (never fewer than the first character).
    template <typename Candidates>
    void CutToWidth(Candidates&& candidates);

    int32_t m_red = 0, m_green = 0, m_blue = 0;
    int32_t m_shadow = 0;
    int32_t m_outline = 0;
    uint32_t m_background = 0xFFFF00FFu;
    uint32_t m_outlineColor = 0x969696;
    int32_t m_fontHeight = 12;
    int32_t m_fontType = 0;
    uint8_t m_weight = 0;
    uint8_t m_style = 0;
    bool m_cut = false;
    std::string m_shownText;
    std::string m_fullText;
};

// Makes a child text at (x, y) of w x h in the window's usual font of the
// given height and weight, coloured r, g, b, and hands it to the parent.
UIStaticText* AddStaticText(UIWindow& parent, int32_t x, int32_t y, int32_t w, int32_t h, int32_t fontHeight,
                            uint8_t weight, int32_t r, int32_t g, int32_t b);

class UIStaticBitmap : public UIPassThroughWnd {
public:
    enum : int32_t { LOOK_BITMAP = 0, LOOK_NONE = 1 };

    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;

    // Takes the bitmap's size without remaking the back buffer (set it before
    // Create, or later with a bitmap of the same size).
    void SetBitmap(const char* path);
    void SetToolTip(const char* text);
    void SetForwardHover(int32_t on) { m_forwardHover = on; }
    void SetLook(int32_t look) { m_state = look; }
    const std::string& GetBitmap() const { return m_bitmap; }

private:
    std::string m_bitmap;
    std::string m_toolTip;
    int32_t m_forwardHover = 0;
};
