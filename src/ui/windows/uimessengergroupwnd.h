#pragma once
// The party and friends window (window 34, opened through 69): two tabs, the
// friends tab listing the client data's friends and the party tab its party
// members, each row one member. Under the list a bar of ten command buttons
// (whisper, party settings or friend options, expel or delete, the lock pair,
// create, leave, invite and the recruitment board); a right click on a row
// opens the row menu; in the party tab every row has its job icon and HP
// gauge, and a row dragged out of the window becomes a mini party window.
// The window has a full and a compact layout and a resize grip; while the
// messenger lock is set no party or friend action runs.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/partymemberinfo.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIBitmapButton;
class UIJobIconButton;
class UIPcGage;
class UIRadioBtn;
class UIResizer;
class UIScrollBar;
class UIStaticText;

class UIMessengerGroupWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 34, kOpenerId = 69;
    static constexpr int32_t kFriendsTab = 0, kPartyTab = 1;
    static constexpr int32_t kFullLayout = 0, kCompactLayout = 1;
    static constexpr int32_t kFullWidth = 273, kFullHeight = 326, kCompactWidth = 243, kCompactHeight = 179;
    static constexpr int32_t kMaxRows = 40, kMaxVisibleRows = 12, kFriendRowHeight = 23;
    // Messages: a command, scrolling, a resize request, the rows rebuilt,
    // the layout record, a menu entry chosen, the row menu wanted.
    static constexpr int32_t kScrollMsg = 7, kPageUpMsg = 9, kPageDownMsg = 10, kResizeMsg = 14, kRefreshMsg = 23,
                             kLayoutRecordMsg = 34, kMenuChosenMsg = 48, kMenuMsg = 49;
    // Controls: the HP update, close, compact, tab buttons, the commands, full layout.
    enum Control : int32_t {
        kHpUpdate = 34, kClose = 185, kCompact = 186, kTab = 199, kWhisper = 216, kUnused = 217, kOptions = 218,
        kRemove = 219, kLeave = 220, kLockPair = 361, kCreateParty = 429, kLeaveParty = 430, kInvite = 431,
        kFullSize = 507, kBoard = 528
    };
    // The row menu's action codes.
    enum Action : int32_t {
        kActExpel = 0, kActInvite = 5, kActWhisper = 7, kActLeave = 9, kActDeleteFriend = 19, kActHandOver = 43,
        kActReport = 58, kActOpenMini = 60, kActCloseMini = 61
    };
    // The messenger lock, shared with the mini party windows (0 unlocked).
    static uint8_t s_locked;

    UIMessengerGroupWnd();

    void StoreInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The row under a point (window coordinates); it becomes the selected
    // row (none: an empty record and no selection).
    CPartyMemberInfo HitTestRow(int32_t x, int32_t y);
    CPartyMemberInfo GetRowAt(int32_t index) const;
    void UpdateScrollBar();
    void PlaceGauges();
    // A mini party window for the member at the slot, remembered by the client data.
    void OpenMiniPartyWnd(int32_t slot, const CPartyMemberInfo& member);

    int32_t GetTab() const { return m_tab; }
    int32_t GetLayoutMode() const { return m_layoutMode; }
    int32_t GetRowHeight() const { return m_rowHeight; }
    int32_t GetFirstRow() const { return m_firstRow; }
    int32_t GetVisibleRows() const { return m_visibleRows; }
    int32_t GetSelectedRow() const { return m_selected; }
    const std::string& GetTitle() const { return m_title; }
    const std::vector<CPartyMemberInfo>& GetRows() const { return m_rows; }
    // The offered menu's texts and action codes.
    const std::vector<std::pair<std::string, int32_t>>& GetMenuEntries() const { return m_menu; }
    UIPcGage* GetGauge(int32_t index) const { return m_gauges[static_cast<size_t>(index)]; }
    UIJobIconButton* GetJobIcon(int32_t index) const { return m_jobIcons[static_cast<size_t>(index)]; }
    UIBitmapButton* GetCommandButton(int32_t index) const { return m_buttons[static_cast<size_t>(index)]; }
    UIRadioBtn* GetTabButton(int32_t tab) const { return m_tabButtons[static_cast<size_t>(tab)]; }
    // The text a row shows: "Lv.<level> <name>(<map>)" in the party tab (no
    // map while the member is away), the name in the friends tab.
    std::string RowText(const CPartyMemberInfo& row) const;

private:
    void Rebuild();
    void Relayout(int32_t w, int32_t h);
    void UpdateTitle();
    void UpdateBoardButton();
    void PlaceBarButtons();
    void SelectTab(UIWindow* sender, intptr_t value);
    intptr_t OnCommand(UIWindow* sender, int32_t control, intptr_t lparam, intptr_t x, intptr_t y);
    intptr_t OnHpUpdate(int32_t accountId, int32_t current, int32_t maximum);
    void ShowMenu();
    void OnMenuChosen(int32_t entry);
    void TakeLayoutRecord(LayoutRecord* record);
    int32_t Scroll(int32_t newFirst);
    // The selected member found again in the rows by its ids (a refresh may
    // have reordered them); an empty record when it is gone.
    CPartyMemberInfo SelectedMember() const;
    void Select(int32_t index);
    bool IsOwnRow(const CPartyMemberInfo& row) const;
    std::string PartyNameText(const CPartyMemberInfo& row) const;
    // The tab's settings window: party settings (53, or 207 while a party is
    // being made) or the friend options (68).
    UIWindow* SettingsWindow() const;
    // The companion window of the tab: its settings window, in the party tab
    // else the invitation window (208).
    UIWindow* CompanionWindow() const;
    // Glues the window of the id, or with 0 the companion window.
    void GlueCompanion(int32_t id);
    void GlueWindow(UIWindow* window);
    void StartDrag(int32_t x, int32_t y);

    LayoutRecord* m_record = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    std::array<UIRadioBtn*, 2> m_tabButtons = {};
    UIBitmapButton* m_closeButton = nullptr;
    std::array<UIBitmapButton*, 10> m_buttons = {};
    UIResizer* m_resizer = nullptr;
    UIStaticText* m_titleText = nullptr;
    std::vector<CPartyMemberInfo> m_rows;
    std::vector<std::pair<std::string, int32_t>> m_menu;
    int32_t m_scrollable = 0;
    int32_t m_firstRow = 0;
    int32_t m_columns = 1;
    int32_t m_visibleRows = 5;
    int32_t m_selected = -1;
    int32_t m_selectedAid = 0, m_selectedCharId = 0;
    int32_t m_rowHeight = kFriendRowHeight;
    std::array<UIPcGage*, kMaxRows> m_gauges = {};
    std::array<UIJobIconButton*, kMaxRows> m_jobIcons = {};
    int32_t m_layoutMode = kFullLayout;
    struct RowLayout {
        int32_t x, y, rowHeight;
    };
    std::array<RowLayout, 2> m_layouts = {RowLayout{5, 5, 34}, RowLayout{4, 1, 27}};
    UIBitmapButton* m_miniButton = nullptr;
    UIBitmapButton* m_maxButton = nullptr;
    int32_t m_tab = kPartyTab;
    std::string m_title;
};

void RegisterMessengerGroupWindow();
