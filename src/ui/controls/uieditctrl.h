#pragma once
// The single-line edit control, the base of every edit control. It keeps its
// text while it has no focus and lends it to the current text-input object
// (g_language) while it has: the object edits the line; the control pulls
// text, selection and composition back to draw them (with a blinking caret,
// the selection and composition highlight and a horizontal scroll that keeps
// the caret in view) and when it loses the focus. A navigation link put into
// the text shows as its "<label>" with a link button laid over it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/uiwindow.h"

class UINaviLinkButton;

class UIEditCtrl : public UIWindow {
public:
    // The kind GetWindowType answers for edit controls.
    static constexpr int32_t kWindowType = 2;
    // Messages: item information (the item in the fifth argument) and a
    // navigation link to insert (the text in wparam).
    static constexpr int32_t kMsgItemInfo = 98;
    static constexpr int32_t kMsgInsertNaviLink = 153;
    // The caret blinks this long on and off.
    static constexpr uint32_t kCaretBlinkMs = 500;

    UIEditCtrl();
    ~UIEditCtrl() override;

    bool CanGetFocus() override { return !m_disabled; }
    void OnDraw() override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetWindowType() override { return kWindowType; }
    // Replaces the text (cut to the limit); a focused control refills the
    // text-input object's line and selects it all.
    virtual void SetText(const char* text);
    virtual void DrawText();
    // Cuts the text to m_maxLength bytes on a character boundary and pads it
    // with blanks to that length.
    virtual void LimitText();

    // The text (a focused control first pulls the line back).
    const std::string& GetText();
    // The length of the text, or of the live line without a pending composition.
    int32_t GetTextLength();
    // The text with each navigation label in its stored link form.
    std::string GetLinkText() const { return m_linkText; }
    void SetCaretPos(int32_t pos);
    void MoveCaretToEnd();
    void SelectAll();
    void SetBackColor(int32_t r, int32_t g, int32_t b);
    std::array<int32_t, 3> GetBackColor() const { return {m_backColor[0], m_backColor[1], m_backColor[2]}; }
    void SetFrameColor(int32_t r, int32_t g, int32_t b);
    void SetTextColor(int32_t r, int32_t g, int32_t b, int32_t boldColor);
    // Pulls text and selection back from the text-input object and scrolls
    // the text so that the caret stays in view.
    void SyncFromInput();
    bool IsFocused();
    // False while the chat line has the focus but takes no typing.
    bool IsCaretAllowed();
    static bool HasItemLinkTag(const std::string& text);
    static bool HasNaviLinkTag(const std::string& text);

    int32_t GetAnchor() const { return m_anchor; }
    int32_t GetCaret() const { return m_caret; }
    int32_t GetFirstVisible() const { return m_firstVisible; }
    int32_t GetTextY() const { return m_textY; }
    const std::vector<UINaviLinkButton*>& GetNaviLinkButtons() const { return m_linkButtons; }

    // Set by the owning windows after creation.
    int32_t m_maskChar = 0;    // password character; 0 shows the text
    int32_t m_maxLength = 255; // bytes
    int32_t m_noFrame = 1;     // 0: a 1-pixel frame in the frame colour
    int32_t m_parentRefresh = 0;  // draw from the first character and repaint the parent after each draw
    std::string m_tooltip;
    bool m_disabled = false;
    int32_t m_textOffsetY = 0;
    bool m_keepInput = false;  // Enter leaves the live line as it is
    uint32_t m_textColor = 0;  // GDI colour
    int32_t m_boldColor = -1;  // second colour of the bold drawing; -1 draws once

protected:
    // The last character boundary at or below the limit.
    size_t LimitBoundary() const;
    static size_t LimitBoundary(const std::string& text, size_t limit);
    // The focused control's live line cut to the limit, the caret kept in it.
    void CutInputToLimit();
    // Width of the first n bytes of a text in the standard font (0 for none).
    int32_t PrefixWidth(const std::string& text, int32_t n);
    // The shown string drawn plain or bold at (x, m_textY).
    void DrawShownString(int32_t x, const std::string& shown);
    void DrawSelectionBox(int32_t x, int32_t w);
    // Below the control at x (above it when the screen ends): the input
    // method's candidate and key-stroke windows.
    void PlaceImeWindow(int32_t windowId, int32_t x);
    void PlaceCandidateWindow(int32_t x);
    void PlaceKeyStrokeWindow(int32_t x);
    // The label text of a navigation link (no brackets), cut to half the width.
    std::string NaviLabelText(const std::string& linkData);
    void InsertNaviLink(const std::string& text);
    void UpdateNaviLinks();
    // False when the link's label is gone, or was half deleted and is now cut
    // out whole; the button is removed then.
    bool CheckNaviLink(size_t index);
    void RemoveNaviLinkButton(size_t index);
    // Sets the caret in the text-input object (and here).
    void SetInputCaret(int32_t pos);
    // LimitText that also refills a focused control's live line with the cut
    // text (before the blanks are added).
    void LimitTextRefillingInput();
    // Enter in a form: the focus goes to the next field of the same window,
    // wrapping to the first, then the parent hears of it; the line stays.
    intptr_t EnterMovesOn();

    int32_t m_anchor = 0;
    int32_t m_caret = 0;
    int32_t m_backColor[3] = {255, 255, 255};
    int32_t m_frameColor[3] = {0, 0, 0};
    int32_t m_firstVisible = 0;
    int32_t m_textY = 0;
    std::string m_text;
    std::vector<UINaviLinkButton*> m_linkButtons;  // children of this control
    std::string m_linkText;
};

// Enter moves the focus on to the next field of the same window (wrapping to
// the first) and then tells the parent; the typed line stays.
class UIEditCtrl2 : public UIEditCtrl {
public:
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
};
