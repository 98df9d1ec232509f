#pragma once
// The guild storage log (253): who put items into the guild storage and who
// took them out, ten rows a page under three tabs (all entries, put in,
// taken out). It reads the log the packet handler keeps in the client data
// and empties it when it goes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIStaticText;
class UITabControl;
struct GuildStorageLogRecord;

class UIGuild_Storage_Log : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 253;
    static constexpr int32_t kRows = 10;
    static constexpr int32_t kTabs = 3;
    static constexpr int32_t kCloseId = 168, kNextPageId = 202, kPreviousPageId = 230;
    static constexpr int32_t kTabMsg = 22, kRefreshMsg = 60;

    // Counts the three lists and their pages as they stand now.
    UIGuild_Storage_Log();
    ~UIGuild_Storage_Log() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    int32_t GetCurrentTab() const { return m_currentTab; }
    int32_t GetCurrentPage() const { return m_currentPage; }
    int32_t GetPageCount(int32_t tab) const { return tab >= 0 && tab < kTabs ? m_pageCounts[tab] : 0; }
    // The page text as drawn ("03 / 03").
    std::string PageText() const;
    // A row's four texts (item name, amount, first and second text), 0-based.
    UIStaticText* GetText(int32_t column, int32_t row) const;
    const std::vector<int32_t>& GetPageDirections() const { return m_pageDirections; }

private:
    const std::vector<GuildStorageLogRecord>* TabList(int32_t tab) const;
    void FillPage();
    void GoToPage(int32_t page);

    std::array<UIStaticText*, kRows> m_itemNames{};
    std::array<UIStaticText*, kRows> m_amounts{};
    std::array<UIStaticText*, kRows> m_firstTexts{};
    std::array<UIStaticText*, kRows> m_secondTexts{};
    int32_t m_currentTab = 0;
    UITabControl* m_tabs = nullptr;
    int32_t m_currentPage = 1;
    std::array<int32_t, kTabs> m_pageCounts{};
    int32_t m_nextEntry = 0;
    int32_t m_nextRow = 1;
    std::array<int32_t, kTabs> m_entryCounts{};
    std::vector<int32_t> m_pageDirections;
};

void RegisterGuildStorageLogWindow();
