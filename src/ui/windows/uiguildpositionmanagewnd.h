#pragma once
// The guild window's positions tab: eleven positions at a time with their
// number, name, three rights and rate. The master edits names, rights and
// rates, each edit queued per position and sent together with OK; other
// members see the same table read-only.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "ui/windows/guildinfo.h"
#include "ui/windows/uiguildwnd.h"

class UICheckBox;
class UIEditCtrlVarId;

class UIGuildPositionManageWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 62;
    static constexpr int32_t kRows = 11;
    static constexpr int32_t kNameEditId = 259, kRateEditId = 260;
    static constexpr int32_t kMaxRate = 50;
    static constexpr uint32_t kOkPause = 400;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    void Invalidate() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetTabIndex() const override { return 2; }

    // A rate as typed: its decimal number (0 for none), and whether it lay
    // outside 0 to 50 before it was kept within.
    static int32_t ParseRate(const std::string& text, bool* outside);

    const std::vector<GUILD_POSITION_RECORD>& List() const { return m_list; }
    const std::map<int32_t, GUILD_POSITION_RECORD>& PendingChanges() const { return m_pendingChanges; }
    int32_t SelectedRow() const { return m_selectedRow; }
    // The list index of the point's row, -1 for none.
    int32_t HitTestRow(int32_t x, int32_t y) const;
    UIEditCtrlVarId* NameEdit(int32_t row) const;
    UIEditCtrlVarId* RateEdit(int32_t row) const;
    UICheckBox* RightBox(int32_t column, int32_t row) const;
    UIBitmapButton* OkButton() const { return m_okButton; }

private:
    void PlaceOkButton();
    void UpdateScrollBar();
    void PressOk();
    // The position shown in the visible row; null past the list.
    GUILD_POSITION_RECORD* PositionOfRow(int32_t row);
    void RightChanged(UIWindow* sender, intptr_t value);
    void NameChanged(UIWindow* sender);
    void RateChanged(UIWindow* sender);
    int32_t RowOfControl(UIWindow* sender, const std::array<UIEditCtrlVarId*, kRows>& edits) const;

    std::array<std::array<UICheckBox*, kRows>, 3> m_rightBoxes{};
    std::array<UIEditCtrlVarId*, kRows> m_rateEdits{};
    std::array<UIEditCtrlVarId*, kRows> m_nameEdits{};
    std::array<UIStaticText*, kRows> m_rateTexts{};
    std::array<UIStaticText*, kRows> m_nameTexts{};
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    guildwnd::RowScroll m_scroll{0, 1, kRows, 0};
    int32_t m_selectedRow = 0;
    std::vector<GUILD_POSITION_RECORD> m_list;
    std::map<int32_t, GUILD_POSITION_RECORD> m_pendingChanges;
    uint32_t m_okPressedAt = 0;
    bool m_releasingFocus = false;
};
