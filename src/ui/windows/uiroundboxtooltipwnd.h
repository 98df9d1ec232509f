#pragma once
// The tool tip that shows, next to the mouse, why an item cannot be moved:
// one line per move restriction, in a list box that draws colour escapes.
#include <cstdint>
#include <string>

#include "ui/controls/uilistbox.h"
#include "ui/windows/uiframewnd.h"

class UIColoringTextViewer : public UIListBox {
public:
    // Takes a whole text (wparam), wrapped into rows of at most this many bytes.
    static constexpr int32_t kMsgSetText = 29;
    static constexpr int32_t kRowBytes = 35;

    ~UIColoringTextViewer() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void SetBackgroundColor(uint32_t colour) { m_backgroundColor = colour; }
    void SetRowLimit(int32_t rows) { m_rowLimit = rows; }
    int32_t GetRowLimit() const { return m_rowLimit; }
    uint32_t m_runningColor = 0;  // the text colour, carried from row to row

private:
    int32_t m_rowLimit = 0;
    uint32_t m_backgroundColor = 0;
};

class UIRoundBoxTooltipWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 276;
    static constexpr int32_t kMsgShowItem = 147;
    static constexpr intptr_t kCloseCommand = 185;

    ~UIRoundBoxTooltipWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    UIColoringTextViewer* GetViewer() const { return m_viewer; }

    // The move-restriction lines of an item, joined with line feeds; the count
    // of lines and the widest (in bytes) through the pointers.
    static std::string RestrictionText(int32_t itemId, int32_t* lines, std::string* widest);

private:
    // Sizes and fills the tip; false (and the tip hidden) without restrictions.
    bool ShowFor(int32_t itemId);
    void Raise();

    UIColoringTextViewer* m_viewer = nullptr;
};

// Makes window 276 through the window factory.
void RegisterRoundBoxTooltipWindow();
