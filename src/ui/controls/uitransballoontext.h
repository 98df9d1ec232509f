#pragma once
// A short text in a translucent box, shown over the game for a moment.
#include <cstdint>
#include <string>

#include "ui/uiwindow.h"

class UIBalloonText : public UIWindow {
public:
    // Breaks the text into lines of at most `bytesPerLine` bytes (never inside
    // a double-byte character) and sizes the window to them.
    void SetText(const std::string& text, int32_t bytesPerLine);
    const std::string& GetText() const { return m_text; }
    uint32_t m_textColor = 0xFFFFFF;
    uint8_t m_style = 0;

protected:
    std::string m_text;
    int32_t m_lines = 0;
};

class UITransBalloonText : public UIBalloonText {
public:
    void SetBoxColor(uint32_t argb) { m_boxColor = argb; }
    uint32_t GetBoxColor() const { return m_boxColor; }

private:
    uint32_t m_boxColor = 0x88000000;
};
