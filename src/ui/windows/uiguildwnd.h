#pragma once
// The guild window: tabs that look like one framed window with a row of
// tabs, each a window of its own. For now the information tab (window 60:
// the guild's name, master, members and notice) and the members tab (window
// 61: a row each with its name, position, share and contribution). The
// other tabs, the sorting, the position changes and the member menu are not
// part of it yet.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIGuildWnd : public UIFrameWnd {
public:
    static constexpr int32_t kRefreshMsg = 60;

    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    virtual int32_t GetTabIndex() const = 0;
    // A name as the tabs show it: cut before the placeholder's tag.
    static std::string StripNamelessTag(const std::string& name);
};

class UIGuildInfoManageWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 60;

    void OnCreate(int32_t w, int32_t h) override { Resize(w, h); }
    void OnDraw() override;
    int32_t GetTabIndex() const override { return 0; }
    // The lines the tab shows.
    std::vector<std::string> Lines() const;
};

class UIGuildMemberManageWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 61;
    // Read the members' positions again.
    static constexpr int32_t kPositionsMsg = 106;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetTabIndex() const override { return 1; }
    // The rows the tab shows: name, position, share in percent, contribution.
    std::vector<std::string> RowTexts() const;
};

void RegisterGuildWindows();
