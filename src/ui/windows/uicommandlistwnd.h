#pragma once
// The command list (window 112): the game's on/off chat commands in two
// columns with an on/off icon each. A click runs the command at once and
// hovering shows its help text from the data script. A hot key opens and
// closes it.
#include <cstdint>

#include "ui/windows/uiframewnd.h"

class UIScrollBar;
class UITab;

class UICommandListWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 112;
    static constexpr int32_t kWidth = 250, kHeight = 200;
    static constexpr int32_t kColumns = 2, kRowHeight = 20, kTop = 17;
    // The game mode's message that runs a chat command by its id.
    static constexpr int32_t kModeMsgRunCommand = 42;
    // The graphics settings window shows the same switches; it is told to refresh.
    static constexpr int32_t kGraphicsWndId = 305, kMsgRefresh = 60;
    // The one command whose help text depends on its state.
    static constexpr int32_t kStatefulHelpCommand = 105;

    UICommandListWnd() : UIFrameWnd(false) {}

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    // The scroll bar's range from the current page's entries.
    virtual void UpdateScroll();

    // The entry under a point of the window, -1 for none.
    int32_t HitTest(int32_t x, int32_t y) const;
    int32_t GetFirstRow() const { return m_firstRow; }
    int32_t GetVisibleRows() const { return m_visibleRows; }
    int32_t GetHovered() const { return m_hovered; }
    bool IsScrolling() const { return m_scrolling; }

private:
    // Entries of the current page: the game mode's on/off list on the first,
    // none on the second.
    int32_t EntryCount() const;
    int32_t CurrentPage() const;
    int32_t ScrollBy(int32_t rows);
    void Hover(int32_t entry);

    UITab* m_tabs = nullptr;
    UIScrollBar* m_bar = nullptr;
    int32_t m_hovered = -1;
    int32_t m_visibleRows = 8;
    bool m_scrolling = false;
    int32_t m_firstRow = 0;
    int32_t m_page = 0;
};

void RegisterCommandListWindow();
