/*
 * Shows a paged list of parties with search conditions, and opens the windows to apply to a party
 * or to register one. Commands reach SendMsg, which asks the agency service for a page through
 * Refresh or Search; both grey the paging buttons first. Separate messages then run RebuildRows,
 * which copies the service's list into the row buttons, and UpdatePageButtons, which brings the
 * page into range and frees the buttons. m_searchMode decides whether an arrow repeats the search
 * or loads the plain list. The player's own party has two buttons in one place, switched by
 * SetMyPartyMode.
 */
#include "ui/windows/uiadvenpartyboardwnd.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <memory>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/webservice/adventureragencymgr.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/agencycontrols.h"
#include "ui/windows/uiapplyforpartywnd.h"
#include "ui/windows/uiregisterpartywnd.h"

namespace {

constexpr int32_t kBoardApplyWindow = UIApplyForPartyWnd::kWindowId;
constexpr int32_t kBoardTitleMsg = 3504;
constexpr int32_t kBoardSearchMsg = 3366, kBoardInitialiseMsg = 3367;
constexpr int32_t kBoardRecruitMsg = 3357, kBoardRecruitOwnMsg = 3356, kBoardStopMsg = 3375;
// Indexed by party type, 0 to 6; the type combo lists them in this order, so its selected index is
// the type itself.
constexpr int32_t kBoardTypeNameMsgs[7] = {3377, 3360, 3361, 3362, 3363, 3364, 3365};
// In the box order of AgencyRoleBoxes: Tanker, Healer, Dealer, Assist.
constexpr int32_t kBoardRoleTipMsgs[4] = {3420, 3491, 3444, 3508};
// Base level 50 gives a default range of 45 to 55; base level 3 gives 1 to 8, as the lower end
// stops at 1.
constexpr int32_t kBoardLevelSpread = 5;
constexpr int32_t kBoardLevelDigits = 3, kBoardSearchChars = 150;
constexpr int32_t kBoardFieldGrey = 242;
// Rows start at y 73, 97, 121 and so on; a height of 22 in a step of 24 leaves 2 pixels between
// them.
constexpr int32_t kBoardRowTop = 73, kBoardRowStep = 24, kBoardRowWidth = 478, kBoardRowHeight = 22;
constexpr int32_t kBoardFooterY = 319, kBoardPageGap = 3;
constexpr uint32_t kBoardTextColour = 0x000000;

std::string BoardAgencyPicture(const char* name) { return controls::UIPath((std::string("UIadventurerAgency\\") + name).c_str()); }

// A bitmap button greyed out while its request is under way, still shown.
class AgencyPageButton : public UIBitmapButton {
public:
    void SetGreyed(bool greyed) {
        m_disabled = greyed;
        // A press under way is dropped too, so the button does not come back still pressed when it
        // is freed.
        if (greyed) m_pressed = false;
        Invalidate();
    }
};

// The board's pictures of a button: stem ".bmp", "_over", "_press" (each the
// plain picture where the button has none of its own) and "_disable".
void SetAgencyPictures(UIBitmapButton& button, const char* stem, bool ownOver, bool ownPress) {
    const std::string base = BoardAgencyPicture(stem);
    button.SetBitmapName((base + ".bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
    button.SetBitmapName((base + (ownOver ? "_over.bmp" : ".bmp")).c_str(), UIBitmapButton::BITMAP_OVER);
    button.SetBitmapName((base + (ownPress ? "_press.bmp" : ".bmp")).c_str(), UIBitmapButton::BITMAP_PRESSED);
    button.SetBitmapName((base + "_disable.bmp").c_str(), UIBitmapButton::BITMAP_DISABLED);
}

// The new button has no position yet; the caller moves it. One flag covers both hover and press:
// without pictures of its own, the button shows the plain one for both.
AgencyPageButton* AddAgencyPageButton(UIWindow& board, int32_t id, const char* stem, bool ownPress) {
    auto button = std::make_unique<AgencyPageButton>();
    SetAgencyPictures(*button, stem, ownPress, ownPress);
    // The pictures must be set before this, since the size comes from the largest of them.
    button->Create(button->GetLargestWidth(), button->GetLargestHeight());
    button->SetId(static_cast<uint32_t>(id));
    AgencyPageButton* raw = button.get();
    board.AddChild(std::move(button));
    return raw;
}

UIBasicButton* AddAgencyButton(UIWindow& owner, int32_t id, int32_t x, int32_t y, int32_t width, const char* caption) {
    return AddBasicButton(owner, id, x, y, width, caption);
}

// A picture button with its caption centred in black; hover shows the normal
// picture when the button has no picture of its own for it.
UIBmpTextButton* AddAgencyTextButton(UIWindow& board, int32_t id, int32_t x, int32_t y, const char* stem,
                                     bool ownHover, const char* caption) {
    auto button = std::make_unique<UIBmpTextButton>();
    SetAgencyPictures(*button, stem, ownHover, true);
    // At least one pixel each way, even when the pictures report no size.
    button->Create(std::max(1, button->GetLargestWidth()), std::max(1, button->GetLargestHeight()));
    button->SetCaption(caption);
    // The disabled state needs a style of its own as well, so that the caption is also drawn while
    // the button is off.
    for (int32_t state : {static_cast<int32_t>(UIButton::STATE_NORMAL), static_cast<int32_t>(UIButton::STATE_OVER),
                          static_cast<int32_t>(UIButton::STATE_PRESSED), UIBmpTextButton::kDisabledStyle})
        button->AddTextStyle(state, 12, kBoardTextColour, 0, 0, UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
    button->Move(x, y);
    button->SetId(static_cast<uint32_t>(id));
    UIBmpTextButton* raw = button.get();
    board.AddChild(std::move(button));
    return raw;
}

// The search text: white, with its hint while empty.
UIEditCtrl* AddAgencySearchField(UIWindow& board, int32_t x, int32_t y) {
    constexpr int32_t kSearchHintMsg = 3419, kSearchHintColour = 0x646464;
    auto field = std::make_unique<UIEditCtrl5>();
    field->Create(116, 14);
    field->Move(x, y);
    field->m_maxLength = kBoardSearchChars;
    field->SetBackColor(255, 255, 255);
    field->SetHintText(MsgStr(kSearchHintMsg));
    field->SetHintColor(kSearchHintColour);
    field->SetShowHint(true);
    UIEditCtrl* raw = field.get();
    board.AddChild(std::move(field));
    return raw;
}

UIPartyInfoWnd* AddAgencyRow(UIWindow& board, int32_t id, int32_t x, int32_t y, const char* normal, const char* over,
                             const char* pressed, const char* disabled) {
    auto row = std::make_unique<UIPartyInfoWnd>();
    row->SetBitmapName(BoardAgencyPicture(normal).c_str(), UIBitmapButton::BITMAP_NORMAL);
    row->SetBitmapName(BoardAgencyPicture(over).c_str(), UIBitmapButton::BITMAP_OVER);
    row->SetBitmapName(BoardAgencyPicture(pressed).c_str(), UIBitmapButton::BITMAP_PRESSED);
    row->SetBitmapName(BoardAgencyPicture(disabled).c_str(), UIBitmapButton::BITMAP_DISABLED);
    // The row is never smaller than 478 by 22, whatever size its pictures report.
    row->Create(std::max(row->GetLargestWidth(), kBoardRowWidth), std::max(row->GetLargestHeight(), kBoardRowHeight));
    row->Move(x, y);
    row->SetId(static_cast<uint32_t>(id));
    UIPartyInfoWnd* raw = row.get();
    board.AddChild(std::move(row));
    return raw;
}

// A party value other than 0 counts as leading; without client data the answer is no.
bool AgencyLeadsParty() {
    const CClientData* data = InstanceCClientData();
    return data && data->m_partyValue != 0;
}

void AgencyGreyed(UIBitmapButton* button, bool greyed) {
    // The cast is unchecked, so only buttons made by AddAgencyPageButton may be passed: the two
    // arrows and refresh. Null stays null through the cast and is skipped.
    if (auto* page = static_cast<AgencyPageButton*>(button)) page->SetGreyed(greyed);
}

}  // namespace

// The owner window keeps the field; the returned pointer is only borrowed and is good for as long
// as the owner holds the child.
UIEditCtrl* AddAgencyField(UIWindow& owner, int32_t x, int32_t y, int32_t w, int32_t h, int32_t maxLength,
                           int32_t grey) {
    auto field = std::make_unique<UIEditCtrl2>();
    field->Create(w, h);
    field->Move(x, y);
    field->m_maxLength = maxLength;
    field->SetBackColor(grey, grey, grey);
    UIEditCtrl* raw = field.get();
    owner.AddChild(std::move(field));
    return raw;
}

void SetAgencyNumber(UIEditCtrl* field, int32_t value) {
    if (!field) return;
    // The longest 32-bit value, -2147483648, needs 11 characters and the end mark, so 16 are
    // enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    field->SetText(text);
}

UIComboBoxDefWnd* AddAgencyTypeCombo(UIWindow& owner, int32_t x, int32_t y, int32_t w) {
    // The list height of 126 is seven times 18, the combo's own height, for the seven type names.
    constexpr int32_t kTypeComboHeight = 18, kTypeListHeight = 126;
    auto combo = std::make_unique<UIComboBoxDef2Wnd>();
    combo->SetFolderStyle(UIComboBoxDef2Wnd::FOLDER_AGENCY);
    combo->SetListHeight(kTypeListHeight);
    combo->Create(w, kTypeComboHeight);
    combo->Move(x, y);
    for (size_t type = 0; type < std::size(kBoardTypeNameMsgs); ++type)
        combo->AddItem(GetPartyTypeName(static_cast<int32_t>(type)), kBoardTextColour);
    // Type 0 is chosen from the start, in step with the 0 that ResetSearch gives m_selectedType.
    combo->SetCurSel(0);
    UIComboBoxDefWnd* raw = combo.get();
    owner.AddChild(std::move(combo));
    return raw;
}

const char* GetPartyTypeName(int32_t type) {
    // A type outside the table, such as -1 or 7, gives an empty name instead of a read past its
    // ends.
    if (type < 0 || type >= static_cast<int32_t>(std::size(kBoardTypeNameMsgs))) return "";
    return MsgStr(kBoardTypeNameMsgs[type]);
}

// A step of 18 leaves 2 pixels between boxes of 16: starting from x 160, as on the board, they
// stand at 160, 178, 196 and 214. The owner keeps the boxes; the array holds plain pointers to
// them.
void AgencyRoleBoxes::Make(UIFrameWnd& owner, int32_t x, int32_t y) {
    constexpr int32_t kRoleSize = 16, kRoleStep = 18;
    for (size_t i = 0; i < boxes.size(); ++i) {
        auto toggle = std::make_unique<UIJobSlotButton>(AgencyRolePicture(i, true), AgencyRolePicture(i, false));
        toggle->SetOn(0);
        toggle->Create(kRoleSize, kRoleSize);
        toggle->Move(x + kRoleStep * static_cast<int32_t>(i), y);
        toggle->SetToolTip(MsgStr(kBoardRoleTipMsgs[i]));
        boxes[i] = toggle.get();
        owner.AddChild(std::move(toggle));
    }
}

void AgencyRoleBoxes::ReadInto(CAdvenPartyInfo& entry) const {
    // This order ties a box's index to its role and must match Show and the tooltip table. A box
    // that was not made reads as off.
    bool* roles[4] = {&entry.Tanker, &entry.Healer, &entry.Dealer, &entry.Assist};
    for (size_t i = 0; i < boxes.size(); ++i) *roles[i] = boxes[i] && boxes[i]->isOn != 0;
}

void AgencyRoleBoxes::Show(const CAdvenPartyInfo& entry) {
    const bool roles[4] = {entry.Tanker, entry.Healer, entry.Dealer, entry.Assist};
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]) boxes[i]->SetOn(roles[i] ? 1 : 0);
}

// Relies on the role flags that a default-made entry has.
void AgencyRoleBoxes::Clear() { Show(CAdvenPartyInfo()); }

// Replaces a text that is not purely digits by the fallback: "", "12a" and "-5" are replaced,
// while "0" and "007" stay as typed. Only the form is checked, not the range or whether the
// minimum lies below the maximum.
void ValidateAgencyLevel(UIEditCtrl* field, int32_t fallback) {
    if (!field) return;
    const std::string& text = field->GetText();
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        // The cast matters because isdigit is undefined for negative values, which a plain char
        // can have for bytes above 127.
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (!digits) SetAgencyNumber(field, fallback);
}

int32_t AgencyLevelOf(UIEditCtrl* field) {
    if (!field) return 0;
    // The fields take three characters: the value always fits.
    int32_t value = 0;
    for (char c : field->GetText()) {
        // Reading ends at the first character that is not a digit, so "12a" gives 12 and an empty
        // field gives 0. The size check stops the sum after six significant digits: "1234567"
        // gives 123456, far below the 32-bit limit.
        if (!std::isdigit(static_cast<unsigned char>(c)) || value > 99999) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

void TakeAgencyLayoutRecord(UIWindow& window, LayoutRecord*& record, intptr_t given) {
    // Stored even when null, so that a later StoreAgencyLayoutRecord knows there is nothing to
    // write to. The record is borrowed, not owned.
    record = reinterpret_cast<LayoutRecord*>(given);
    if (!record) return;
    // Check has to run before the move, so that the window goes to the place it has approved.
    record->Check(ScreenLayoutContext());
    window.Move(record->X(), record->Y());
}

// Saves the size along with the position, though taking the record restores only the position.
void StoreAgencyLayoutRecord(const UIWindow& window, LayoutRecord* record) {
    if (!record) return;
    record->X() = window.GetX();
    record->Y() = window.GetY();
    record->W() = window.GetWidth();
    record->H() = window.GetHeight();
}

int32_t AgencyDefaultMinLevel() {
    const CClientData* data = InstanceCClientData();
    // Without client data the level counts as 0, and 0 - 5 is raised to 1.
    return std::max(1, (data ? data->m_baseLevel : 0) - kBoardLevelSpread);
}

int32_t AgencyDefaultMaxLevel() {
    const CClientData* data = InstanceCClientData();
    // No upper cap is applied; without client data the result is 5.
    return (data ? data->m_baseLevel : 0) + kBoardLevelSpread;
}

void UIAdvenPartyBoardWnd::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    m_minLevel = AddAgencyField(*this, 10, 24, 25, 14, kBoardLevelDigits, kBoardFieldGrey);
    m_maxLevel = AddAgencyField(*this, 46, 24, 25, 14, kBoardLevelDigits, kBoardFieldGrey);
    m_typeCombo = AddAgencyTypeCombo(*this, 76, 22, 76);
    m_roles.Make(*this, 160, 23);
    m_searchText = AddAgencySearchField(*this, 238, 24);
    // Comes after the fields, combo and role boxes are made, because it skips those that are still
    // null and they would stay without their defaults.
    ResetSearch();
    AddAgencyTextButton(*this, kSearchButton, 354, 22, "btn_search", true, MsgStr(kBoardSearchMsg));
    AddAgencyTextButton(*this, kInitialiseButton, 401, 22, "btn_initialize", true, MsgStr(kBoardInitialiseMsg));
    m_refresh = AddAgencyPageButton(*this, kRefreshButton, "btn_refresh", true);
    m_refresh->Move(452, 22);
    // Shares its place at (1, 49) with the recruit button below. Both start disabled until
    // SetMyPartyMode picks the one that fits.
    m_myPartyButton = AddAgencyRow(*this, kMyPartyButton, 1, 49, "btn_recruit_on.bmp", "btn_recruit_on.bmp",
                                   "btn_recruit_press.bmp", "btn_recruit_disable.bmp");
    m_myPartyButton->Enable(false);
    m_recruitButton = AddAgencyTextButton(*this, kRecruitButton, 1, 49, "btn_recruit", false, MsgStr(kBoardRecruitMsg));
    m_recruitButton->Enable(false);
    for (int32_t i = 0; i < kRowCount; ++i) {
        UIPartyInfoWnd* row = AddAgencyRow(*this, kRowButton, 1, kBoardRowTop + kBoardRowStep * i, "btn_list.bmp",
                                           "btn_list_over.bmp", "btn_list_press.bmp", "btn_list_disable.bmp");
        // The rows share one command id, so this value is what tells them apart: it comes back as
        // lparam and OpenRow uses it as the index into m_rows.
        row->SetValue(i);
        row->Clear();
        m_rowButtons[static_cast<size_t>(i)] = row;
    }
    m_previous = AddAgencyPageButton(*this, kPreviousPageButton, "btn_list_left", false);
    // This x and the one for the next arrow hold only until RebuildRows sets both arrows around
    // the page text.
    m_previous->Move(199, kBoardFooterY);
    m_next = AddAgencyPageButton(*this, kNextPageButton, "btn_list_right", false);
    m_next->Move(265, kBoardFooterY);
    m_pageTextX = w / 2 - GetTextWidth(m_pageText.c_str(), 0, 0, 12, false) / 2;
    const char* stop = MsgStr(kBoardStopMsg);
    // The width follows the caption, with 10 pixels to spare, so a longer translation still fits.
    m_stopButton = AddAgencyButton(*this, kStopRecruitingButton, 343, 317, GetTextWidth(stop, 0, 0, 12, false) + 10, stop);
    m_stopButton->Enable(false);
    AddBitmapButton(*this, kCloseButtonId, controls::UIPath("basic_interface\\btn_close.bmp"),
                    controls::UIPath("basic_interface\\btn_close_a.bmp"),
                    controls::UIPath("basic_interface\\btn_close_b.bmp"), nullptr)
        ->Move(408, 317);
    MakeBigCloseButton("", w);
    m_defaultControlId = kSearchButton;
    // Last, because it greys the arrows and refresh, and a button not yet made would be passed
    // over.
    Refresh(1);
}

void UIAdvenPartyBoardWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    // The background goes first, since the title bar, button bar and texts are drawn over it.
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(kAgencyListBackground)), false);
    DrawTitleBar(false, MsgStr(kBoardTitleMsg), m_w);
    DrawButtonBar(2, m_w, 1);
    TextOut(36, 25, "~", 0, 0, 12, kBoardTextColour);
    // The x was worked out when the text was set; whoever changes m_pageText must update
    // m_pageTextX with it, as RebuildRows does.
    TextOut(m_pageTextX, kBoardFooterY, m_pageText.c_str(), 0, 0, 12, kBoardTextColour);
}

void UIAdvenPartyBoardWnd::StoreInfo() { StoreAgencyLayoutRecord(*this, m_record); }

intptr_t UIAdvenPartyBoardWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    CAdventurerAgencyMgr* agency = InstanceCAdventurerAgencyMgr();
    if (message == kRebuildRowsMsg) {
        RebuildRows();
        return 0;
    }
    if (message == kPageButtonsMsg) {
        UpdatePageButtons();
        return 0;
    }
    if (message == kLayoutRecordMsg) {
        TakeAgencyLayoutRecord(*this, m_record, wparam);
        return 0;
    }
    // The choice is noted in m_selectedType, which Search reads instead of asking the combo. The
    // sender test keeps other controls from changing it.
    if (message == kTypeChosenMsg && sender && sender == m_typeCombo) {
        m_selectedType = static_cast<int32_t>(wparam);
        return 0;
    }
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    switch (wparam) {
        case kCloseButtonId:
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            return 0;
        case kNextPageButton:
        case kPreviousPageButton: {
            const bool next = wparam == kNextPageButton;
            // Previous is off on page 1; a command sent anyway asks for page 1,
            // never for page 0 that the service has not got.
            m_page = next ? m_page + 1 : std::max(1, m_page - 1);
            if (next) {
                AgencyGreyed(m_previous, true);
                AgencyGreyed(m_next, true);
            }
            // The search is run again through its own command with the arrow's id as x. Search
            // sees that id and keeps m_page, where an ordinary click on the search button starts
            // over at page 1.
            if (m_searchMode)
                SendMsg(this, kCommandMsg, kSearchButton, m_page, wparam);
            else
                Refresh(m_page);
            return 0;
        }
        case kInitialiseButton:
            // Only the conditions and the mode are reset: no list is requested, so the rows on
            // show stay until the next request.
            ResetSearch();
            m_searchMode = false;
            InvalidateAll();
            return 0;
        case kSearchButton: Search(static_cast<int32_t>(x)); return 0;
        case kRowButton: OpenRow(static_cast<int32_t>(lparam)); return 0;
        case kStopRecruitingButton:
            if (agency) agency->StopRecruiting();
            return 0;
        case kRefreshButton:
            // Cleared along with the refresh, so that the arrows afterwards page through the plain
            // list and not the last search.
            m_searchMode = false;
            Refresh(1);
            return 0;
        case kMyPartyButton: OpenRegistration(&m_myParty); return 0;
        case kRecruitButton: OpenRegistration(nullptr); return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

void UIAdvenPartyBoardWnd::Refresh(int32_t page) {
    m_page = page;
    // Greyed before the request goes out: if the answer were handled within the call, greying
    // afterwards would undo its freeing of the buttons.
    SetPagingEnabled(false);
    CAdventurerAgencyMgr* agency = InstanceCAdventurerAgencyMgr();
    if (!agency) return;
    agency->LoadPartyList(page);
    // The player's own party is asked for separately, and only for a leader, as it need not be on
    // the page being loaded.
    if (AgencyLeadsParty()) agency->LoadMyParty();
}

// Gathers the conditions and asks for one page of matches. askedBy is the id of the arrow that
// wants another page; with any other value the search starts at page 1.
void UIAdvenPartyBoardWnd::Search(int32_t askedBy) {
    CAdventurerAgencyMgr* agency = InstanceCAdventurerAgencyMgr();
    m_searchMode = true;
    // Must come before the levels are read below: a blank or malformed field is first filled with
    // its default, and the player sees the value that is searched for.
    ValidateAgencyLevel(m_minLevel, AgencyDefaultMinLevel());
    ValidateAgencyLevel(m_maxLevel, AgencyDefaultMaxLevel());
    CAdvenPartyInfo conditions;
    m_roles.ReadInto(conditions);
    if (m_minLevel && !m_minLevel->GetText().empty()) conditions.MinLV = AgencyLevelOf(m_minLevel);
    if (m_maxLevel && !m_maxLevel->GetText().empty()) conditions.MaxLV = AgencyLevelOf(m_maxLevel);
    conditions.Type = m_selectedType;
    if (m_searchText) conditions.Memo = m_searchText->GetText();
    if (const CClientData* data = InstanceCClientData()) conditions.CharName = data->GetCharName();
    SetPagingEnabled(false);
    // A new search goes back to page 1, because the page reached in the former list means nothing
    // in the new one.
    if (askedBy != kPreviousPageButton && askedBy != kNextPageButton) m_page = 1;
    if (agency) agency->SearchPartyList(conditions, m_page);
}

void UIAdvenPartyBoardWnd::OpenRow(int32_t index) {
    // A button beyond the filled rows has an index but no entry: with 4 parties listed, index 4
    // stops here.
    if (index < 0 || index >= static_cast<int32_t>(m_rows.size())) return;
    // A copy, so the entry stays valid even if m_rows is rebuilt while windows are closed and
    // opened below.
    const CAdvenPartyInfo entry = m_rows[static_cast<size_t>(index)];
    const CClientData* data = InstanceCClientData();
    // The player's own entry opens in the registration window; one does not apply to one's own
    // party.
    if (data && entry.AID == data->m_accountId) {
        OpenRegistration(&entry);
        return;
    }
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // The apply and registration windows take each other's place: opening one closes the other,
    // here and in OpenRegistration.
    windows->DeleteWindow(UIRegisterPartyWnd::kWindowId);
    UIWindow* made = windows->MakeWindow(UIApplyForPartyWnd::kWindowId);
    if (!made) return;
    // The entry is handed over before the repaint is asked for, so the window draws with its party
    // set.
    if (auto* apply = dynamic_cast<UIApplyForPartyWnd*>(made)) apply->m_party = entry;
    made->Invalidate();
    windows->BringToTop(made);
}

// With an entry the form opens filled from it; with null it opens without one, for a new
// registration. The pointer is used only during the call, so a caller may pass a local entry.
void UIAdvenPartyBoardWnd::OpenRegistration(const CAdvenPartyInfo* entry) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    windows->DeleteWindow(kBoardApplyWindow);
    UIWindow* made = windows->MakeWindow(UIRegisterPartyWnd::kWindowId);
    if (!made) return;
    if (auto* registration = dynamic_cast<UIRegisterPartyWnd*>(made); registration && entry)
        registration->SetPartyInfo(*entry);
    windows->BringToTop(made);
}

void UIAdvenPartyBoardWnd::RebuildRows() {
    CAdventurerAgencyMgr* agency = InstanceCAdventurerAgencyMgr();
    // Cleared before the service is looked up, so without a service the old entries go and the
    // rows end up blank.
    m_rows.clear();
    if (agency) {
        const std::vector<CAdvenPartyInfo>& list = agency->GetPartyList();
        // Takes no more than kRowCount entries, and the whole list when it is shorter; this keeps
        // m_rows from outgrowing the buttons.
        m_rows.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(list.size(), kRowCount)));
    }
    for (size_t i = 0; i < m_rowButtons.size(); ++i) {
        UIPartyInfoWnd* row = m_rowButtons[i];
        if (!row) continue;
        // Each row is emptied first, so a short last page shows no leftovers from the page before.
        row->Clear();
        if (i < m_rows.size()) row->SetPartyInfo(m_rows[i]);
        row->Invalidate();
    }
    char text[48];
    std::snprintf(text, sizeof text, "%d / %d", m_page, m_pageCount);
    m_pageText = text;
    const int32_t t = GetTextWidth(m_pageText.c_str(), 0, 0, 12, false);
    // The text is centred and the arrows stand 3 pixels from its ends. With a window width of 500
    // and a text width of 40, the text starts at 230, the previous arrow ends at 227 and the next
    // one begins at 273.
    m_pageTextX = m_w / 2 - t / 2;
    if (m_previous) m_previous->Move(m_w / 2 - m_previous->GetWidth() - t / 2 - kBoardPageGap, kBoardFooterY);
    if (m_next) m_next->Move(m_w / 2 + t / 2 + kBoardPageGap, kBoardFooterY);
    SetMyPartyMode(agency && agency->IsRecruiting());
    // Goes through the message handler to UpdatePageButtons, which frees the buttons greyed for
    // the request.
    SendMsg(this, kPageButtonsMsg);
    InvalidateAll();
}

void UIAdvenPartyBoardWnd::UpdatePageButtons() {
    // A count the service got wrong (0 or below) still leaves a page 1.
    m_page = std::max(1, std::min(m_page, m_pageCount));
    // On the last page nothing is done here, so the next arrow keeps the grey it was given when
    // the page was requested.
    if (m_page != m_pageCount) AgencyGreyed(m_next, false);
    AgencyGreyed(m_previous, m_page == 1);
    Invalidate();
    // Someone who leads no party gets the disabled picture on the own-party row.
    if (!AgencyLeadsParty() && m_myPartyButton) m_myPartyButton->SetState(UIPartyInfoWnd::kDisabledState);
    AgencyGreyed(m_refresh, false);
}

void UIAdvenPartyBoardWnd::ResetSearch() {
    SetAgencyNumber(m_minLevel, AgencyDefaultMinLevel());
    SetAgencyNumber(m_maxLevel, AgencyDefaultMaxLevel());
    // Set directly as well as through the combo, so the reset does not depend on the combo
    // reporting the change.
    m_selectedType = 0;
    if (m_typeCombo) m_typeCombo->SetCurSel(0);
    m_roles.Clear();
    if (m_searchText) m_searchText->SetText("");
}

// Refresh and Search pass false to lock paging during a request. UpdatePageButtons frees the
// buttons one by one instead, because which arrow may be used depends on the page.
void UIAdvenPartyBoardWnd::SetPagingEnabled(bool on) {
    AgencyGreyed(m_previous, !on);
    AgencyGreyed(m_next, !on);
    AgencyGreyed(m_refresh, !on);
}

void UIAdvenPartyBoardWnd::SetMyPartyMode(bool hasParty) {
    m_recruiting = hasParty;
    if (AgencyLeadsParty()) {
        // For a leader exactly one of the two overlapping buttons is enabled: the own-party row
        // while recruiting, the recruit button otherwise. Stopping is possible only in the first
        // case.
        if (m_myPartyButton) m_myPartyButton->Enable(hasParty);
        if (m_recruitButton) {
            m_recruitButton->SetCaption(MsgStr(kBoardRecruitOwnMsg));
            m_recruitButton->Enable(!hasParty);
        }
        EnableStopButton(hasParty);
    } else {
        if (m_myPartyButton) m_myPartyButton->Enable(false);
        if (m_recruitButton) {
            // Shown in its disabled picture without a caption: only a leader registers.
            m_recruitButton->SetCaption("");
            m_recruitButton->SetDisabledFlag(true);
            m_recruitButton->SetShow(1);
        }
    }
    InvalidateAll();
}

void UIAdvenPartyBoardWnd::ShowMyParty(const CAdvenPartyInfo& entry) {
    // Kept as the board's own copy, because a click on the own-party row passes its address to
    // OpenRegistration later, when the caller's entry may be gone.
    m_myParty = entry;
    if (m_myPartyButton) m_myPartyButton->SetPartyInfo(entry);
    SetMyPartyMode(true);
}

void UIAdvenPartyBoardWnd::EnableStopButton(bool on) {
    m_stopEnabled = on;
    if (m_stopButton) m_stopButton->Enable(on);
}

// Hands the manager a maker for the board and one for the registration window. MakeWindow can
// build a window by id only once its maker is registered, so this has to run before either is
// opened.
void RegisterAdvenPartyWindows() {
    UIWindowMgr::RegisterWindow(UIAdvenPartyBoardWnd::kWindowId, [] { return std::make_unique<UIAdvenPartyBoardWnd>(); });
    UIWindowMgr::RegisterWindow(UIRegisterPartyWnd::kWindowId, [] { return std::make_unique<UIRegisterPartyWnd>(); });
}
