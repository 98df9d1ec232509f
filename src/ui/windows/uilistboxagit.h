#pragma once
// The agits of the guild information tab: the list of their names, the
// two-item menu a right click on one opens, and the box that confirms the
// first item with the agit's costs. Rows and the menu keep the agit's id:
// a row's index into the guild's agit ids would name the wrong agit once an
// id without a script name is left out of the rows, and a list that changed
// while the menu was open sends nothing for a gone agit.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/uilistbox.h"
#include "ui/windows/uiframewnd.h"

class UITextViewer;
class UIAgitMessageBox;

namespace agit {
// Messages to the list's parent: show the menu at (x, y); hide it.
inline constexpr int32_t kShowMenuMsg = 162, kHideMenuMsg = 163;
// Game-mode messages of the two menu items.
inline constexpr int32_t kModeFirstItemMsg = 315, kModeSecondItemMsg = 316;
// The agit's name from the scripts; empty when they have none.
std::string AgitName(int32_t id);
}  // namespace agit

class UIListBoxAgit : public UIListBox {
public:
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;

    // Fills the rows from the guild's agit ids, leaving out those without a name.
    void Fill();
    // The agit id of a row; 0 outside the list.
    int32_t IdOfRow(int32_t row) const;

private:
    std::vector<int32_t> m_rowIds;
};

class UIListBoxAgitMenu : public UIListBox {
public:
    static constexpr int32_t kRowHeight = 16;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void SetAgitId(int32_t id) { m_agitId = id; }
    int32_t GetAgitId() const { return m_agitId; }
    int32_t GetHovered() const { return m_selected; }
    // No row hovered (the menu was hidden).
    void ClearSelection() { m_selected = -1; }
    // The confirmation box the first item opened last (null once it closed).
    UIAgitMessageBox* LastBox() const;

private:
    // Runs the chosen item for the agit, when the guild still holds it.
    void RunItem(int32_t row);

    int32_t m_agitId = 0;
    int32_t m_lastBoxSerial = 0;
};

class UIAgitMessageBox : public UIFrameWnd {
public:
    static constexpr int32_t kOkId = 171, kCancelId = 172;
    static constexpr int32_t kWidth = 310, kHeight = 130;

    void Create(const std::string& text, int32_t w, int32_t h);
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    void SetAgitId(int32_t id) { m_agitId = id; }
    int32_t GetAgitId() const { return m_agitId; }
    const std::string& GetText() const { return m_text; }

private:
    using UIWindow::Create;

    int32_t m_agitId = 0;
    std::string m_text;
};
