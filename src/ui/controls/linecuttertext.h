#pragma once
// One piece of mark-up text in one style, laid out by the mark-up layout and
// owned by the tagged text viewer. It draws its text and hands every mouse
// event to its parent, at the parent's coordinates, so a click on text acts
// as a click on the viewer.
#include <cstdint>
#include <string>

#include "ui/controls/uipassthroughwnd.h"

namespace LineCutter {

class UIText : public UIPassThroughWnd {
public:
    ~UIText() override;

    void OnDraw() override;

    uint32_t m_colour = 0;  // 0x00BBGGRR
    int32_t m_fontSize = 12;
    uint8_t m_bold = 0;
    uint8_t m_italic = 0;
    bool m_outline = false;
    uint32_t m_outlineColour = 0xFFFFFF;
    std::string m_text;
};

}  // namespace LineCutter
