#pragma once
// The scrollable viewer of mark-up paragraphs (NPC dialogs, quest texts):
// each paragraph is laid out into text pieces and link buttons that become
// the viewer's children and scroll as a whole by pixels; a link button's
// click (message 98) runs the link. The scrolling base keeps the unscrolled
// place of every child and one vertical bar.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/uiwindow.h"

class UIScrollBar;

namespace TagTextViewer {

class UIScroll : public UIWindow {
public:
    static constexpr int32_t kBarWidth = 13;
    static constexpr int32_t kScrollStep = 10;
    enum : int32_t { MSG_VSCROLL = 7, MSG_SCROLL_UP = 9, MSG_SCROLL_DOWN = 10, MSG_KEY_UP = 18, MSG_KEY_DOWN = 19 };

    UIScroll();
    ~UIScroll() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // Shows the bar and shifts the children when the content is taller than
    // the viewer (the offset clamped to its range); hides the bar otherwise.
    void UpdateScroll();

    int32_t GetScrollOffset() const { return m_scrollOffset; }
    UIScrollBar* GetScrollBar() const { return m_scrollBar; }
    // The greatest stored bottom edge of the children, 0 when none.
    int32_t GetContentHeight() const;

protected:
    // Messages 7, 9 and 10 and their answer; false for any other message.
    bool HandleScroll(int32_t message, intptr_t wparam, intptr_t& result);

    int32_t m_scrollOffset = 0;
    UIScrollBar* m_scrollBar = nullptr;
    std::map<UIWindow*, std::pair<float, float>> m_childPositions;
};

}  // namespace TagTextViewer

class UITagTextViewer : public TagTextViewer::UIScroll {
public:
    enum : int32_t { MSG_ADD_TEXT = 29, MSG_LINK = 98 };

    UITagTextViewer();
    ~UITagTextViewer() override;

    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // Drops every paragraph's pieces (deleted later); the offset stays.
    virtual void Clear();
    // Starts guidance (or a search) from a navigation link's parameters.
    void OnNaviLink(const std::vector<std::string>& params);
    const std::list<std::string>& GetTexts() const { return m_texts; }

    uint32_t m_backgroundColour = 0xFFFFFF;  // 0x00BBGGRR; 0xFF00FF shows through
    int32_t m_lineWidth = 0;                 // 0: set by the first paragraph
    int32_t m_lineGap = 6;
    int32_t m_leftMargin = 3;
    int32_t m_topMargin = 4;
    uint32_t m_textColour = 0;
    int32_t m_fontSize = 12;
    uint16_t m_styleFlags = 0;  // low byte bold, high byte italic
    uint8_t m_outline = 0;
    uint32_t m_outlineColour = 0xFFFFFF;

private:
    void AddParagraph(const char* text);
    // The link parameters of a link button; false for a sender that is none.
    static bool LinkParamsOf(UIWindow* sender, std::vector<std::string>& params);

    std::list<std::string> m_texts;
};
