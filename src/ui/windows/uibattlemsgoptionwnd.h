#pragma once
// The tab options window (window 132): the message kinds a chat tab shows,
// one row each with an on/off mark, for a tab of the chat window or a
// torn-off tab window, and an "all on" check box. A click on a row flips that
// kind in the tab's own record, so the chat window routes by it at once.
#include <array>
#include <cstdint>
#include <string>

#include "ui/windows/uiframewnd.h"

class UICheckBox;
class UIScrollBar;
struct ChatSubWndInfo;

class UIBattleMsgOptionWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 132;
    static constexpr int32_t kKindCount = 22;
    static constexpr int32_t kShowTabId = 177;
    static constexpr int32_t kAllOnId = 197;
    static constexpr int32_t kRowHeight = 20;
    static constexpr int32_t kListTop = 17;
    // How a tab is asked for: a toggle of the options button, after a
    // deletion, or a refresh.
    enum : int32_t { MODE_TOGGLE = 0, MODE_DELETED = 1, MODE_REFRESH = 2 };

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    virtual void UpdateScrollBar();
    // The option index under a point of the list, -1 for none.
    int32_t HitTestRow(int32_t x, int32_t y) const;

    int32_t GetTabIndex() const { return m_tabIndex; }
    bool ShowsMainTab() const { return m_mainTab; }
    const std::array<uint8_t, kKindCount>& GetFlags() const { return m_flags; }
    bool GetAllOn() const { return m_allOn; }
    int32_t GetFirstListed() const { return m_firstListed; }
    int32_t GetVisibleRows() const { return m_visibleRows; }

private:
    ChatSubWndInfo* ShownRecord() const;
    void ShowTab(int32_t index, bool mainTab, int32_t mode);
    void SetAll(bool on);
    void RecomputeAllOn();
    void Close();
    // The options in list order: every kind but the one the list leaves out.
    std::array<int32_t, kKindCount> ListedKinds(int32_t& count) const;
    int32_t Scroll(int32_t rows);

    std::array<uint8_t, kKindCount> m_flags{};
    std::string m_title;
    int32_t m_tabIndex = -1;
    bool m_mainTab = true;
    bool m_allOn = false;
    int32_t m_visibleRows = 0;
    int32_t m_firstListed = 0;
    bool m_scrolls = false;
    int32_t m_markedRow = -1;
    UICheckBox* m_allOnBox = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
};

void RegisterBattleMsgOptionWindow();
