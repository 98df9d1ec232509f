#pragma once
// The guild window's members tab: five members at a time with their head,
// name, position, job, level, share and contribution and last login, sorted
// by any column either way and optionally online members first. The master
// gives members positions through a drop-down per row and sends them with
// OK; a context menu on a member leaves, expels, hands the mastership over,
// invites to the party, whispers or reports.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/windows/guildinfo.h"
#include "ui/windows/uiguildwnd.h"

class UICheckBox;

class UIGuildMemberManageWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 61;
    // Read the members' positions again (from the member-position packet).
    static constexpr int32_t kPositionsMsg = 106;
    static constexpr int32_t kPositionButtonId = 257;
    static constexpr int32_t kRowControls = 6;
    static constexpr int32_t kColumns = 6;
    // The menu's commands.
    enum : int32_t {
        kInviteCommand = 5,
        kExpelCommand = 16,
        kLeaveCommand = 17,
        kWhisperCommand = 20,
        kReportCommand = 58,
        kHandOverCommand = 59,
    };
    // After OK the button stays disabled this long.
    static constexpr uint32_t kOkPause = 400;

    // One shown member with its sort keys (converted once, when copied).
    struct Row {
        GUILD_MEMBER_RECORD member;
        std::u16string nameKey;
        std::u16string jobKey;
    };

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;
    int32_t GetTabIndex() const override { return 1; }

    // The text sort key of a CP949 name: its UTF-16 code units, at most 260.
    static std::u16string SortKey(const std::string& text);
    // Sorts the rows by a column (0 name ... 5 contribution): ascending, then
    // descending on the same column again.
    void SortBy(int32_t column);

    // The program's one online-first option (outlives the tab).
    static bool OnlineFirst();
    static void SetOnlineFirst(bool on);

    const std::vector<Row>& Rows() const { return m_rows; }
    // The selected member's row index; -1 for none (or a member gone from the list).
    int32_t SelectedIndex() const;
    const std::map<int32_t, GUILD_MEMBER_POSITION>& PendingChanges() const { return m_pendingChanges; }
    const std::vector<guildwnd::MenuEntry>& MenuEntries() const { return m_menuEntries; }
    int32_t SortColumn() const { return m_sortColumn; }
    int32_t SortDirection(int32_t column) const;
    UIBitmapButton* OkButton() const { return m_okButton; }
    UIBitmapButton* PositionButton(int32_t row) const;
    const guildwnd::RowScroll& Scroll() const { return m_scroll; }

private:
    void CopyMembers();
    void UpdateScrollBar();
    void SelectAt(int32_t x, int32_t y);
    void PlaceOkButton();
    void OpenPositionList(UIWindow* sender);
    void ChangePosition(int32_t positionId);
    void OpenMenu();
    void RunMenuCommand(intptr_t index);
    void PressOk();
    void PositionsChanged();
    void SortRows(int32_t column, int32_t direction);
    void DrawHead(const GUILD_MEMBER_RECORD& member, int32_t x, int32_t y);
    int32_t Pitch() const { return m_extraRowHeight + 36; }
    GUILD_MEMBER_RECORD* SelectedMember();

    std::array<UIStaticText*, kRowControls> m_nameTexts{};
    std::array<UIStaticText*, kRowControls> m_positionTexts{};
    std::array<UIStaticText*, kRowControls> m_jobTexts{};
    std::array<UIBitmapButton*, kRowControls> m_positionButtons{};
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    std::vector<guildwnd::MenuEntry> m_menuEntries;
    guildwnd::RowScroll m_scroll{0, 1, 6, 0};
    // The selected member by character id: rows move on every sort.
    bool m_hasSelection = false;
    int32_t m_selectedCharId = 0;
    int32_t m_extraRowHeight = 0;
    std::vector<Row> m_rows;
    std::map<int32_t, GUILD_MEMBER_POSITION> m_pendingChanges;  // by character id
    int32_t m_sortColumn = -1;
    std::map<int32_t, int32_t> m_sortDirection;  // 1 ascending, 2 descending
    UICheckBox* m_onlineCheck = nullptr;
    uint32_t m_okPressedAt = 0;
};
