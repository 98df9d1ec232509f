#pragma once
// A strip of text tabs drawn with filled rectangles. The strip runs across
// (tabs side by side) or down (tabs stacked, labels one character per line)
// and its tabs open towards the panel they belong to. A click makes a tab
// current and tells the parent (message 22); a horizontal strip may let the
// user rename the current tab in place with a double click.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/uiwindow.h"

class UIEditCtrl2;

class UITabControl : public UIWindow {
public:
    // Styles: which way the strip runs and where its panel lies.
    enum : int32_t { STYLE_VERTICAL_RIGHT = 0, STYLE_HORIZONTAL_DOWN = 1, STYLE_VERTICAL_LEFT = 2,
                     STYLE_HORIZONTAL_UP = 3 };
    // Messages to the parent.
    static constexpr int32_t kMsgTabChanged = 22;
    static constexpr int32_t kMsgTabDraw = 116;  // zeros at every draw; text, index, old width after a rename
    static constexpr int32_t kMsgTabDragged = 117;
    // The rename that would make the strip too wide for its parent.
    static constexpr int32_t kMsgRenameTooWide = 1577;
    // Where the rename edit waits while no rename runs.
    static constexpr int32_t kParkedAt = -100;
    static constexpr uint32_t kDefaultBody = 0xFFFFFF;
    static constexpr uint32_t kDefaultOutline = 0xC3C3C3;

    UITabControl();
    ~UITabControl() override;

    void DragAndDrop(int32_t x, int32_t y, const DRAG_INFO* dragInfo) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Sets the strip up (a colour of 0 takes its default) and clears every tab.
    void Init(int32_t style, int32_t tabHeight, int32_t margin, bool uniformLengths, bool noBodyFill,
              bool renameAllowed, uint32_t currentBody, uint32_t otherBody, uint32_t currentOutline,
              uint32_t otherOutline, uint32_t currentText, uint32_t otherText);
    void AddTab(const char* label);
    void RemoveTab(int32_t index);
    void RemoveAllTabs();
    void SelectTab(int32_t index);
    int32_t GetTabCount() const { return static_cast<int32_t>(m_labels.size()); }
    int32_t HitTestTab(int32_t x, int32_t y) const;
    void SetTabFlag(int32_t index, bool on);
    void Relayout();
    void ResizeToTabs();
    void EndRename();

    int32_t GetCurrentTab() const { return m_currentTab; }
    const std::vector<std::string>& GetLabels() const { return m_labels; }
    const std::vector<int32_t>& GetTabLengths() const { return m_tabLengths; }
    // Where tab i starts along the strip: neighbouring tabs share one pixel.
    int32_t TabOffset(int32_t index) const;
    // A tab's own body colour (-1: the strip's).
    void SetTabColor(int32_t index, int32_t colour);
    UIEditCtrl2* GetRenameEdit() const { return m_renameEdit; }
    bool IsRenaming() const;
    bool IsVertical() const { return m_style == STYLE_VERTICAL_RIGHT || m_style == STYLE_VERTICAL_LEFT; }

private:
    int32_t MeasureLabel(const std::string& label);
    void ParkRenameEdit();
    void MakeCurrent(int32_t index);
    void AcceptRename();
    void DrawTabHorizontal(int32_t index);
    void DrawTabVertical(int32_t index);
    void DrawTabBody(int32_t index, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t defaultColour);
    void DrawTabOutline(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);

    int32_t m_currentTab = -1;
    int32_t m_style = STYLE_HORIZONTAL_DOWN;
    int32_t m_tabHeight = 0;
    int32_t m_margin = 0;
    uint8_t m_uniformLengths = 0;
    uint32_t m_currentBody = kDefaultBody;
    uint32_t m_otherBody = kDefaultBody;
    uint32_t m_currentOutline = kDefaultOutline;
    uint32_t m_otherOutline = kDefaultOutline;
    uint32_t m_currentText = 0;
    uint32_t m_otherText = 0;
    uint8_t m_renameAllowed = 0;
    uint8_t m_noBodyFill = 0;
    int32_t m_lastDragX = 0, m_lastDragY = 0;
    // Where the last press chose a tab.
    int32_t m_pressX = 0, m_pressY = 0;
    std::vector<std::string> m_labels;
    std::vector<int32_t> m_tabColors;
    std::vector<int32_t> m_tabLengths;
    UIEditCtrl2* m_renameEdit = nullptr;  // owned as a child
    int32_t m_fontHeight = 12;
    std::vector<bool> m_newFlags;
};
