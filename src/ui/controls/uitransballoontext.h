#pragma once
// Balloon texts: small top-level windows with a few lines over the game that
// the mouse passes through. The base sizes itself to its lines; the
// translucent balloon (the mode's tool tip, chat over actors) stands on a box
// the window manager paints behind it; the achievement banner centres bold
// lines; the one-line hover text understands colour escapes.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/uiwindow.h"

class UIBalloonText : public UIWindow {
public:
    static constexpr int32_t kLineGap = 4;
    static constexpr int32_t kTextX = 6;
    static constexpr int32_t kTextY = 4;

    bool IsHitTestable() override { return false; }
    void OnProcess() override { ++m_frameCount; }
    void OnDraw() override;

    // Splits the text into lines of at most maxBytes bytes and fits the
    // window to them; false for an empty text or when no line resulted.
    bool SetText(const char* text, int32_t maxBytes);
    bool SetText(const std::string& text, int32_t maxBytes) { return SetText(text.c_str(), maxBytes); }
    void SplitIntoLines(const char* text, int32_t maxBytes);
    void AddLine(const char* text);
    // Removes every line (the window keeps its size until lines come).
    void ClearLines() { m_lines.clear(); }
    // Index -1 is the last line; an empty line is left as it is.
    void SetLineText(const char* text, int32_t index);
    void SetFontHeight(int32_t height);
    void FitToText();

    const std::vector<std::string>& GetLines() const { return m_lines; }
    // The text last given to SetText.
    const std::string& GetText() const { return m_text; }
    int32_t GetFrameCount() const { return m_frameCount; }
    void SetColorEscapes(bool on) { m_colorEscapes = on ? 1 : 0; }

    uint8_t m_flag = 0;
    int32_t m_fontHeight = 12;
    uint32_t m_textColor = 0xFFFFFF;
    uint32_t m_secondColor = 0;
    int16_t m_style = 0;
    uint8_t m_colorEscapes = 0;

protected:
    std::vector<std::string> m_lines;
    std::string m_text;
    int32_t m_frameCount = 0;
};

class UITransBalloonText : public UIBalloonText {
public:
    static constexpr uint32_t kDefaultBoxColour = 0x66000000;
    static constexpr uint32_t kOutlineColour = 0x5C5C5C;

    // A new size takes effect at once; the picture of that size is made when
    // the balloon is next drawn.
    void Resize(int32_t w, int32_t h) override;
    bool Render(bool force) override;
    void Move(int32_t x, int32_t y) override;
    bool GetBoxInfo(BOXINFO* box) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;

    void AddColoredLine(const char* text, uint32_t colour);
    void SetColoredText(const char* text, uint32_t colour);
    void SetBoxColor(uint32_t argb) { m_boxColor = argb; }
    uint32_t GetBoxColor() const { return m_boxColor; }
    const std::vector<uint32_t>& GetLineColors() const { return m_lineColors; }
    // Line n, or an empty text when the balloon has fewer lines.
    std::string GetLine(size_t n) const { return n < m_lines.size() ? m_lines[n] : std::string(); }
    void SetOutlineColor(uint32_t colour) { m_outlineColor = colour; }

protected:
    int32_t m_boxX = 0, m_boxY = 0, m_boxWidth = 0, m_boxHeight = 0;
    int32_t m_boxValue = 0;
    uint32_t m_boxColor = kDefaultBoxColour;
    int32_t m_boxValue2 = 0;
    std::vector<uint32_t> m_lineColors;
    uint32_t m_outlineColor = kOutlineColour;
    // The back buffer is not of the size yet.
    bool m_pictureStale = false;
};

class UIAchBalloonText : public UITransBalloonText {
public:
    void OnDraw() override;
    int32_t m_fontType = 0;
};

class UIColorTransBalloonText : public UITransBalloonText {
public:
    void OnDraw() override;
};
