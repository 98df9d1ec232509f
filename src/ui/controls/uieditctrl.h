#pragma once
// The single-line edit control, so far the part every typed text needs: the
// control keeps its text while it has no focus and lends it to the current
// text-input object (g_language) while it has: the object edits the line,
// the control pulls it back to draw it and when it loses the focus.
#include <cstdint>
#include <string>

#include "ui/uiwindow.h"

class UIEditCtrl : public UIWindow {
public:
    UIEditCtrl();
    ~UIEditCtrl() override;

    bool CanGetFocus() override { return !m_disabled; }
    void OnDraw() override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    int32_t GetWindowType() override { return 2; }
    // Replaces the text (cut to the limit); a focused control refills the
    // text-input object's line and selects it all.
    virtual void SetText(const char* text);
    virtual void DrawText();
    // Cuts the text to m_maxLength bytes on a character boundary and pads it
    // with blanks to that length.
    virtual void LimitText();

    // The text (a focused control first pulls the line back).
    const std::string& GetText();
    int32_t GetTextLength();
    // Pulls text and selection back from the text-input object.
    void SyncFromInput();
    bool IsFocused();

    int32_t m_maskChar = 0;    // password character; 0 shows the text
    int32_t m_maxLength = 255; // bytes
    bool m_disabled = false;
    uint32_t m_textColor = 0;  // GDI colour

protected:
    int32_t m_anchor = 0;
    int32_t m_caret = 0;
    std::string m_text;
};
