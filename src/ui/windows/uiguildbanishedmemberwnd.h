#pragma once
// The guild window's expelled-members tab (names and the reasons given),
// and the two boxes in which a player gives a reason: for leaving the guild
// (window 75) and for expelling a member (window 76).
#include <array>
#include <cstdint>
#include <string>

#include "ui/windows/uiguildwnd.h"

class UIEditCtrl;

class UIGuildBanishedMemberWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 64;
    static constexpr int32_t kRows = 11, kRowHeight = 19;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetTabIndex() const override { return 4; }

    int32_t Selected() const { return m_selected; }
    // The row texts as last drawn: name and reason of each shown record.
    const std::array<UIStaticText*, kRows>& NameTexts() const { return m_nameTexts; }
    const std::array<UIStaticText*, kRows>& ReasonTexts() const { return m_reasonTexts; }
    const guildwnd::RowScroll& Scroll() const { return m_scroll; }

private:
    void UpdateScrollBar();

    guildwnd::RowScroll m_scroll{0, 1, kRows, 0};
    int32_t m_selected = -1;
    UIScrollBar* m_scrollBar = nullptr;
    std::array<UIStaticText*, kRows> m_nameTexts{};
    std::array<UIStaticText*, kRows> m_reasonTexts{};
};

class UIGuildLeaveReasonDescWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 75;
    static constexpr int32_t kReasonChars = 39;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    UIEditCtrl* ReasonEdit() const { return m_reasonEdit; }

protected:
    virtual int32_t CaptionMsg() const { return 523; }
    // OK: the request with the reason typed, then the box closes.
    virtual void Confirm(const std::string& reason);
    void Close();

    UIEditCtrl* m_reasonEdit = nullptr;
    UIStaticText* m_caption = nullptr;
};

class UIGuildBanReasonDescWnd : public UIGuildLeaveReasonDescWnd {
public:
    static constexpr int32_t kWindowId = 76;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    const std::array<int32_t, 3>& Member() const { return m_member; }

protected:
    int32_t CaptionMsg() const override { return 524; }
    void Confirm(const std::string& reason) override;

private:
    // The guild, account and character ids of the member, as the opener gave them.
    std::array<int32_t, 3> m_member{};
    bool m_hasMember = false;
};
