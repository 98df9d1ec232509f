#pragma once
// The party finder's board (window 324): ten entries of the agency's list to
// a page with the page buttons, a search by level range, wanted roles and
// text, the player's own recruiting entry (or the button that opens the
// registration window 323) and the stop-recruiting button. The board asks
// the agency for pages and the own entry; the agency's replies come back as
// message 60 (the list arrived), `ShowMyParty` and `SetMyPartyMode`.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "contents/webservice/advenpartyinfo.h"
#include "ui/windowmessages.h"
#include "ui/windows/uiframewnd.h"

class LayoutRecord;
class UIBasicButton;
class UIBmpTextButton;
class UIBitmapButton;
class UICheckBox;
class UIComboBoxDefWnd;
class UIJobSlotButton;
class UIPartyInfoWnd;
class UIEditCtrl;

// The name of a party type (empty for a type outside 0 to 6).
const char* GetPartyTypeName(int32_t type);
// The role toggles of the recruitment windows, in their fixed order.
struct AgencyRoleBoxes {
    std::array<UIJobSlotButton*, 4> boxes = {};  // Tanker, Healer, Dealer, Assist
    // Four toggles 18 pixels apart from (x, y) with the roles' tool tips.
    void Make(UIFrameWnd& owner, int32_t x, int32_t y);
    void ReadInto(CAdvenPartyInfo& entry) const;
    void Show(const CAdvenPartyInfo& entry);
    void Clear();
};
// An edit field of the recruitment windows on a grey background.
UIEditCtrl* AddAgencyField(UIWindow& owner, int32_t x, int32_t y, int32_t w, int32_t h, int32_t maxLength,
                           int32_t grey);
void SetAgencyNumber(UIEditCtrl* field, int32_t value);
// The party type's drop-down list (the seven type names, type 0 chosen); it
// tells its owner message 39 with the chosen index.
UIComboBoxDefWnd* AddAgencyTypeCombo(UIWindow& owner, int32_t x, int32_t y, int32_t w);
// A level text that is empty or not all digits becomes the fallback.
void ValidateAgencyLevel(UIEditCtrl* field, int32_t fallback);
// The leading digits of a level field (0 without any).
int32_t AgencyLevelOf(UIEditCtrl* field);
// The saved place of a recruitment window: taken (checked against the
// screen, the window moved there) and written back.
void TakeAgencyLayoutRecord(UIWindow& window, LayoutRecord*& record, intptr_t given);
void StoreAgencyLayoutRecord(const UIWindow& window, LayoutRecord* record);
// The default level range around the player's base level.
int32_t AgencyDefaultMinLevel();
int32_t AgencyDefaultMaxLevel();

class UIAdvenPartyBoardWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 324;
    static constexpr int32_t kWidth = 480, kHeight = 340;
    static constexpr int32_t kCommandMsg = windowmsg::CONTROL_COMMAND;
    static constexpr int32_t kLayoutRecordMsg = 34;
    static constexpr int32_t kTypeChosenMsg = 39;
    // The agency's list changed: the rows are built again from it.
    static constexpr int32_t kRebuildRowsMsg = 60;
    // The page buttons follow the page and the page count.
    static constexpr int32_t kPageButtonsMsg = 165;
    static constexpr int32_t kRowCount = 10;
    // Control ids.
    static constexpr int32_t kNextPageButton = 202, kPreviousPageButton = 230;
    static constexpr int32_t kInitialiseButton = 347, kSearchButton = 349;
    static constexpr int32_t kRowButton = 363;  // value: the row's index
    static constexpr int32_t kStopRecruitingButton = 394;
    static constexpr int32_t kRefreshButton = 399;
    static constexpr int32_t kMyPartyButton = 548, kRecruitButton = 549;

    UIAdvenPartyBoardWnd() : UIFrameWnd(false) {}
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // Asks for the page and, for a party leader, the player's own entry; the
    // page and refresh buttons stay off until the list arrives.
    void Refresh(int32_t page);
    // The agency writes the page count before it sends message 60.
    void SetPageCount(int32_t pages) { m_pageCount = pages; }
    int32_t GetPageCount() const { return m_pageCount; }
    int32_t GetPage() const { return m_page; }
    bool IsSearching() const { return m_searchMode; }
    // Whether the player's party is on the board: the own entry or the
    // recruit button, and the stop button (for a party leader only).
    void SetMyPartyMode(bool hasParty);
    bool IsRecruiting() const { return m_recruiting; }
    void ShowMyParty(const CAdvenPartyInfo& entry);
    const CAdvenPartyInfo& GetMyParty() const { return m_myParty; }
    void EnableStopButton(bool on);
    bool IsStopButtonEnabled() const { return m_stopEnabled; }
    // The entries of the shown page (at most ten).
    const std::vector<CAdvenPartyInfo>& GetRows() const { return m_rows; }
    const std::string& GetPageText() const { return m_pageText; }

    UIEditCtrl* GetMinLevelField() const { return m_minLevel; }
    UIEditCtrl* GetMaxLevelField() const { return m_maxLevel; }
    UIEditCtrl* GetSearchField() const { return m_searchText; }
    UIJobSlotButton* GetRoleBox(size_t role) const { return role < 4 ? m_roles.boxes[role] : nullptr; }
    UIComboBoxDefWnd* GetTypeCombo() const { return m_typeCombo; }
    int32_t GetSelectedType() const { return m_selectedType; }
    UIPartyInfoWnd* GetRowButton(size_t row) const { return row < m_rowButtons.size() ? m_rowButtons[row] : nullptr; }
    UIBmpTextButton* GetRecruitButton() const { return m_recruitButton; }
    UIPartyInfoWnd* GetMyPartyButton() const { return m_myPartyButton; }
    UIBasicButton* GetStopButton() const { return m_stopButton; }
    UIBitmapButton* GetPreviousButton() const { return m_previous; }
    UIBitmapButton* GetNextButton() const { return m_next; }
    UIBitmapButton* GetRefreshButton() const { return m_refresh; }

private:
    void Search(int32_t askedBy);
    void OpenRow(int32_t index);
    void OpenRegistration(const CAdvenPartyInfo* entry);
    void RebuildRows();
    void UpdatePageButtons();
    void ResetSearch();
    void SetPagingEnabled(bool on);

    LayoutRecord* m_record = nullptr;
    std::vector<CAdvenPartyInfo> m_rows;
    CAdvenPartyInfo m_myParty;
    int32_t m_page = 1;
    int32_t m_pageCount = 1;
    int32_t m_selectedType = 0;
    bool m_searchMode = false;
    bool m_recruiting = false;
    bool m_stopEnabled = false;
    std::string m_pageText = "1/1";
    int32_t m_pageTextX = 0;

    UIEditCtrl* m_minLevel = nullptr;
    UIEditCtrl* m_maxLevel = nullptr;
    UIEditCtrl* m_searchText = nullptr;
    AgencyRoleBoxes m_roles;
    UIComboBoxDefWnd* m_typeCombo = nullptr;
    std::array<UIPartyInfoWnd*, kRowCount> m_rowButtons = {};
    UIPartyInfoWnd* m_myPartyButton = nullptr;
    UIBmpTextButton* m_recruitButton = nullptr;
    UIBasicButton* m_stopButton = nullptr;
    UIBitmapButton* m_previous = nullptr;
    UIBitmapButton* m_next = nullptr;
    UIBitmapButton* m_refresh = nullptr;
};

// The board and its registration window, made by the window factory.
void RegisterAdvenPartyWindows();
