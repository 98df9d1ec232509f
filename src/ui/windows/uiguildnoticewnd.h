#pragma once
// Two small tabs of the guild window: the notice (a subject and a text the
// master sends) and the total-information table, which no server message
// fills yet and so shows its empty grid.
#include <array>
#include <cstdint>

#include "ui/windows/uiguildwnd.h"

class UIEditCtrl3;
class UIEditCtrlVarId;

class UIGuildNoticeWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 65;
    static constexpr int32_t kSubjectId = 265, kSendId = 261;
    static constexpr int32_t kSubjectBytes = 60, kTextBytes = 119;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetTabIndex() const override { return 5; }

    UIEditCtrlVarId* SubjectEdit() const { return m_subjectEdit; }
    UIEditCtrl3* TextEdit() const { return m_textEdit; }
    UIBitmapButton* SendButton() const { return m_sendButton; }

private:
    void Send();

    UIEditCtrlVarId* m_subjectEdit = nullptr;
    UIEditCtrl3* m_textEdit = nullptr;
    UIBitmapButton* m_sendButton = nullptr;
};

class UIGuildTotalInfoWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 66;
    static constexpr int32_t kRows = 12;
    // The page of the guild data this tab asks for.
    static constexpr int32_t kTotalInfoPage = 5;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetTabIndex() const override { return 6; }
    int32_t SelectedRow() const { return m_selectedRow; }

private:
    void UpdateScrollBar();

    std::array<UIStaticText*, kRows> m_nameTexts{};
    UIScrollBar* m_scrollBar = nullptr;
    guildwnd::RowScroll m_scroll{0, 1, kRows, 0};
    int32_t m_selectedRow = 0;
};
