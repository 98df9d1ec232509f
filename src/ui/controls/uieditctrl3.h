#pragma once
// The multi-line edit control (mail bodies, posts, free-text boxes): one text
// with "\r\n" paragraph breaks laid out into display lines that fit the
// width, a vertical scroll bar, a caret that steps over line breaks and
// between lines, and item links of a given text turned into link buttons
// over their "<name>" labels. While focused the live text is the text-input
// object's; the control keeps the layout and the caret geometry.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/uieditctrl.h"

class UIScrollBar3;
class UIItemTagButton;

class UIEditCtrl3 : public UIEditCtrl2 {
public:
    // Messages besides those of the single-line control.
    enum : int32_t { MSG_CARET_UP = 18, MSG_CARET_DOWN = 19, MSG_KEY_DOWN = 256 };
    // The answer to a key that the text-input object must not see again.
    static constexpr intptr_t kKeyHandled = 3;
    // Lines past this index keep only what fits their first display line.
    static constexpr size_t kMaxReflowLine = 40;

    UIEditCtrl3();
    ~UIEditCtrl3() override;

    void Resize(int32_t w, int32_t h) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // Item links in the text become labels with buttons over them.
    void SetText(const char* text) override;
    void DrawText() override;
    // A cut text also refills the live line of a focused control.
    void LimitText() override;
    virtual void UpdateScrollBar();

    void ClearLines();
    // The whole text with each navigation label in its stored link form; ""
    // when taken already since the last draw.
    std::string TakeLinkText();
    // Colours of every item-link button, shown at their next draw.
    void SetLinkColor(uint32_t colour);

    const std::vector<std::string>& GetLines() const { return m_lines; }
    const std::vector<bool>& GetHardBreaks() const { return m_hardBreak; }
    const std::vector<std::vector<UIItemTagButton*>>& GetLinkGroups() const { return m_linkGroups; }
    int32_t GetLineCount() const { return m_lineCount; }
    int32_t GetFirstLine() const { return m_firstLine; }
    int32_t GetCaretLine() const { return m_textY; }  // the caret's display line lives in textY here
    bool IsScrollActive() const { return m_scrollActive != 0; }
    UIScrollBar3* GetScrollBar() const { return m_scrollBar; }

    int32_t m_lineHeight = 14;
    uint8_t m_extraLine = 0;  // Enter without Shift goes to the parent

protected:
    // Lays the text out at the width: wrap, then keep labels on one line.
    void LayOut(const std::string& laid, int32_t width);
    void ReflowLines();
    int32_t TextWidth() const;
    int32_t LineWidth(const std::string& text, size_t n);
    void ParseItemLinks(const std::string& text);
    void ClearItemLinks();
    // Moves the caret one line up or down (messages 18 and 19).
    void MoveCaretVertically(bool up);
    // Bytes from the start of a line copy to the boundary nearest to x.
    int32_t ColumnOf(const std::string& line, int32_t x);
    intptr_t OnKeyDown(uint32_t key);
    intptr_t ScrollBy(int32_t delta);
    void UpdateNaviLinksOnLine(size_t line, int32_t y, int32_t x0, int32_t firstDrawn, int32_t lastDrawn);

    std::vector<std::vector<UIItemTagButton*>> m_linkGroups;
    std::vector<std::string> m_drawnLines;
    UIScrollBar3* m_scrollBar = nullptr;
    int32_t m_scrollActive = 0;
    int32_t m_lineCount = 0;
    int32_t m_caretLineLength = 0;
    int32_t m_caretOffset = 0;
    int32_t m_bytesToLineEnd = 0;
    int32_t m_caretX = 0;
    int32_t m_vMoveLength = 0;
    int32_t m_vMoveCaret = -1;
    int32_t m_firstLine = 0;
    uint8_t m_userScrolled = 0;
    uint8_t m_movedUp = 0;
    uint8_t m_movedDown = 0;
    std::string m_previousLine;
    std::string m_nextLine;
    std::vector<std::string> m_lines;
    std::vector<bool> m_hardBreak;
    uint8_t m_caretAtLineEnd = 0;
    bool m_linkTextTaken = false;
};
