// The mail list window: the mails of the current box (or of a search) six
// rows a page, the box and search tabs, and the requests of the list.
#include <algorithm>
#include <cstring>
#include <memory>

#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "contents/vumal/vumalsystemmgr.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uibmpradiobtn.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitextbutton.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uivumalwnds.h"

namespace {

// Lists the mails of the store's current box, or the hits of a search, one page at a time. Drawing
// is what binds rows to mails: OnDraw runs DrawRows, which fills the row ids, boxes and buttons,
// and the row commands later act on whatever was drawn last. SendMsg stands in front of the
// commands and drops them while the list is not ready or a mail is being written or read. Requests
// leave as packets or as mode messages. Refresh disables the main buttons, and MSG_RESET enables
// them again.
constexpr int32_t kInboxTabCaptions[3] = {3547, 3546, 3548};
constexpr int32_t kSearchTabCaption = 3549;
constexpr int32_t kNotReadyText = 3190, kNotReadyTitle = 3191, kHeaderSuffix = 3034;
constexpr int32_t kDaysLeft = 2852, kHoursLeft = 2851, kMinutesLeft = 2850, kReturnedMail = 2853;
constexpr int32_t kDeletedTitle = 2907;
constexpr int32_t kAskDeleteSelected = 2854, kAskDeleteAll = 3590, kAskTakeSelected = 3593, kAskTakeAll = 3594;
constexpr int32_t kSelectedDeleteCaption = 3588, kSelectedTakeCaption = 3591;
constexpr int32_t kAllDeleteCaption = 3589, kAllTakeCaption = 3592;
constexpr uint32_t kReadTitleColour = 0xC8C8C8;
constexpr int32_t kInboxFirstRowY = 121;
constexpr int32_t kInboxReadWnd = 265;

CVumalSystemMgr* InboxStore() { return InstanceCVumalSystemMgr(); }

// Either flag counts. DeleteMails uses this to keep such mails, by the same rule as the delete
// button of the read window.
bool InboxMailHasAttachments(const MAIL_RECORD& mail) {
    return (mail.flags & (CVumalSystemMgr::MAIL_FLAG_DUDE | CVumalSystemMgr::MAIL_FLAG_ITEMS)) != 0;
}

// Without a window manager the question can't be shown and counts as a no, so nothing is deleted
// or taken unconfirmed.
bool InboxAskYes(const std::string& question) {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows &&
           windows->ShowModalMessageBox(question, 2, 1, 0, 0, vumalwnd::kBoxCaption, 280, 120, 0) == UIWindowMgr::MODAL_OK;
}

void InboxRefusal(int32_t message) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(message)), vumalwnd::kChatColour, 0);
}

void SendInboxPacket(const ByteWriter& packet) {
    std::vector<uint8_t> bytes = packet.Data();
    InstanceCTevConnection().SendPacket(static_cast<int>(bytes.size()), bytes.data());
}

// The four tabs share one set of blank pictures, and the caption drawn over them tells them apart.
// They also share the id ID_TAB, so OnCommand goes by the sender. The parent owns the tab; the
// returned pointer is for access.
UIBmpRadioBtn* MakeListTab(UIWindow& parent, int32_t x, int32_t caption) {
    auto tab = std::make_unique<UIBmpRadioBtn>();
    const std::string stem = VumalPicture("btn_listtab_empty");
    tab->SetBitmapName((stem + "_out.bmp").c_str(), UIBmpRadioBtn::LOOK_NORMAL);
    tab->SetBitmapName((stem + "_over.bmp").c_str(), UIBmpRadioBtn::LOOK_OVER);
    tab->SetBitmapName((stem + "_press.bmp").c_str(), UIBmpRadioBtn::LOOK_SELECTED);
    // Checked after the pictures are set: if they gave the tab no width, it gets a fixed size so
    // that it still has an area.
    if (tab->GetWidth() == 0) tab->Create(66, 22);
    tab->Move(x, 86);
    tab->SetId(UIVumalInboxWnd::ID_TAB);
    tab->m_caption = MsgStr(caption);
    for (int32_t look : {UIBmpRadioBtn::LOOK_OVER, UIBmpRadioBtn::LOOK_SELECTED})
        tab->AddTextStyle(look, 12, 0x9C3E1F, 0, 0, UIBmpRadioBtn::kCentred, UIBmpRadioBtn::kCentred);
    tab->AddTextStyle(UIBmpRadioBtn::LOOK_NORMAL, 12, 0, 0, 0, UIBmpRadioBtn::kCentred, UIBmpRadioBtn::kCentred);
    UIBmpRadioBtn* made = tab.get();
    parent.AddChild(std::move(tab));
    return made;
}

// Builds the three picture names from one stem: "btn_prev" becomes "btn_prev_out.bmp",
// "btn_prev_over.bmp" and "btn_prev_press.bmp". A tip of 0 means no tooltip, as for the search
// button.
UIBitmapButton* MakeMailButton(UIWindow& parent, int32_t id, int32_t x, int32_t y, const char* stem, int32_t tip) {
    const std::string base = VumalPicture(stem);
    UIBitmapButton* button = AddBitmapButton(parent, id, base + "_out.bmp", base + "_over.bmp", base + "_press.bmp",
                                             tip ? MsgStr(tip) : nullptr);
    button->Move(x, y);
    return button;
}

}  // namespace

UIBasicButton* AddVumalButton(UIWindow& parent, int32_t id, int32_t x, int32_t y, int32_t width, int32_t caption) {
    return AddBasicButton(parent, id, x, y, width, MsgStr(caption));
}

std::string VumalPicture(const char* name) { return controls::UIPath((std::string(kVumalPictureFolder) + name).c_str()); }

// Clearing m_isListReady makes OnDraw show the notice and SendMsg drop everything but the close
// command, until the flag is set again. Both steps use the store and the connection but no child
// control, so they can run before OnCreate.
UIVumalInboxWnd::UIVumalInboxWnd() {
    // The list is not ready until a page says so; the window asks for it.
    if (CVumalSystemMgr* store = InboxStore()) store->m_isListReady = 0;
    SendNewestIds(kOpenListPacket);
}

UIVumalInboxWnd::~UIVumalInboxWnd() = default;

// Gives nullptr for a box number outside 0 to 2, so callers have to test the result.
UIBmpRadioBtn* UIVumalInboxWnd::GetTab(int32_t box) const {
    switch (box) {
        case 0: return m_box0Tab;
        case 1: return m_box1Tab;
        case 2: return m_box2Tab;
        default: return nullptr;
    }
}

// Used both to open the list and to refresh it; only the packet id differs.
void UIVumalInboxWnd::SendNewestIds(uint16_t packetId) {
    CVumalSystemMgr* store = InboxStore();
    ByteWriter packet;
    packet.U16(packetId);
    // The ids go out in the box order 0, 2, 1, not in numeric order. Without a store three zeros
    // are sent, so the packet keeps its shape.
    for (int32_t box : {0, 2, 1}) packet.I64(store ? store->NewestMailId(box) : 0);
    SendInboxPacket(packet);
}

void UIVumalInboxWnd::OnCreate(int32_t w, int32_t) {
    // Done before any row is drawn, so flagged mails don't appear in the new list.
    if (CVumalSystemMgr* store = InboxStore()) store->RemoveFlaggedMails();
    MakeBaseButton();
    MakeCloseButton("", w);
    // On screen the boxes stand in the order 1, 0, 2 with the search tab last, 68 pixels apart.
    // The caption array is indexed by box number, not by this order.
    m_box1Tab = MakeListTab(*this, 19, kInboxTabCaptions[1]);
    m_box0Tab = MakeListTab(*this, 87, kInboxTabCaptions[0]);
    m_box2Tab = MakeListTab(*this, 155, kInboxTabCaptions[2]);
    m_searchTab = MakeListTab(*this, 223, kSearchTabCaption);
    m_refreshButton = MakeMailButton(*this, ID_REFRESH, 248, 20, "btn_refresh", 2849);
    m_writeButton = MakeMailButton(*this, ID_WRITE, 277, 18, "btn_write", 1026);

    const std::string searchOff = VumalPicture("checkbox_search_off.bmp");
    const std::string searchOn = VumalPicture("checkbox_search_on.bmp");
    // Makes the title choice at x 22 and the sender choice at x 73, with the title one switched
    // on.
    for (int32_t i = 0; i < 2; ++i) {
        auto radio = std::make_unique<UIRadioBtn>();
        radio->Create(51, 12);
        radio->Move(22 + 51 * i, 68);
        radio->SetId(ID_TAB);
        // These radios have the same id as the tabs. This value is what lets OnCommand tell a
        // change of the search field from a change of tab.
        radio->SetValue(ID_SEARCH_KIND);
        radio->SetBitmaps(searchOn.c_str(), searchOff.c_str());
        radio->SetText(MsgStr(i == 0 ? 3192 : 3193));
        radio->SendMsg(nullptr, UIRadioBtn::kMsgSetState, i == 0 ? 1 : 0);
        (i == 0 ? m_searchTitleRadio : m_searchSenderRadio) = radio.get();
        AddChild(std::move(radio));
    }
    auto search = std::make_unique<UIEditCtrl>();
    search->Create(132, 18);
    search->Move(133, 65);
    search->SetFrameColor(173, 173, 173);
    search->m_noFrame = 0;
    search->m_maxLength = 16;
    m_searchEdit = search.get();
    AddChild(std::move(search));
    m_searchButton = MakeMailButton(*this, ID_SEARCH, 264, 65, "btn_search", 0);

    const std::string checkOn = VumalPicture("checkbox_on.bmp"), checkOff = VumalPicture("checkbox_off.bmp");
    // Each row gets its three controls once, and they are reused for every page. DrawRow later
    // changes their texts and shows them, so paging creates nothing.
    for (size_t r = 0; r < kRows; ++r) {
        const int32_t y = kInboxFirstRowY + kRowHeight * static_cast<int32_t>(r);
        auto check = std::make_unique<UICheckBox>();
        check->Create(14, 14);
        check->Move(17, y + 7);
        check->SetBitmap(checkOn.c_str(), checkOff.c_str());
        check->SetId(ID_ROW_CHECK);
        m_rowChecks[r] = check.get();
        AddChild(std::move(check));
        auto title = std::make_unique<UITextButton>();
        title->SetText("", 0, 0, 12, false, false);
        title->Move(69, y);
        title->SetId(ID_TITLE);
        title->SetToolTip(MsgStr(2702));
        title->SetColors(0, 0x51417E);
        m_titleButtons[r] = title.get();
        AddChild(std::move(title));
        auto sender = std::make_unique<UITextButton>();
        sender->SetText("", 0x844A42, 0, 11, true, false);
        sender->Move(71, y + 20);
        sender->SetId(ID_SENDER);
        sender->SetColors(0x844A42, 0x51417E);
        m_senderButtons[r] = sender.get();
        AddChild(std::move(sender));
        // Gives the row the id 0, which the other methods read as no mail, and hides its controls
        // until DrawRow fills them.
        HideRow(static_cast<int32_t>(r));
    }
    m_deleteButton = AddVumalButton(*this, ID_DELETE_ALL, 4, 392, 70, kAllDeleteCaption);
    m_receiveButton = AddVumalButton(*this, ID_TAKE_ALL, 84, 392, 70, kAllTakeCaption);
    m_prevButton = MakeMailButton(*this, ID_PREV, 255, 390, "btn_prev", 1297);
    m_nextButton = MakeMailButton(*this, ID_NEXT, 279, 390, "btn_next", 1298);

    // A current box other than 2 selects the box-0 tab, since that is the default of the choice
    // below.
    const uint8_t box = InboxStore() ? InboxStore()->m_currentBox : 0;
    (box == 2 ? m_box2Tab : m_box0Tab)->SendMsg(nullptr, UIBmpRadioBtn::MSG_SELECT, 1);
}

void UIVumalInboxWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Only the title bar drags the list.
    if (y < 16) UIFrameWnd::OnLBtnDown(x, y);
}

// Makes a row inert: id 0, no tick, and buttons both disabled and hidden. m_rowBoxes keeps its old
// value, which is not read for such a row because OpenMail and SelectedMails test the id first.
// The tick goes without a notification, as this also runs in the middle of drawing.
void UIVumalInboxWnd::HideRow(int32_t row) {
    const auto r = static_cast<size_t>(row);
    m_rowIds[r] = 0;
    m_rowExpiry[r].clear();
    if (m_rowChecks[r]) {
        m_rowChecks[r]->SetCheckNoNotify(0);
        m_rowChecks[r]->SetShow(0);
    }
    for (UITextButton* button : {m_senderButtons[r], m_titleButtons[r]}) {
        if (!button) continue;
        button->Enable(false);
        button->SetShow(0);
    }
}

// Removes the ticks only; ids, texts and visibility stay until the next draw. Because the ticks
// are cleared without notifying, the two lower buttons have to be updated here by hand.
void UIVumalInboxWnd::ClearRows() {
    for (UICheckBox* check : m_rowChecks)
        if (check) check->SetCheckNoNotify(0);
    UpdateSelectionButtons();
}

// Non-zero disables, zero enables. The tabs, the row controls and the search button are not in the
// list and stay usable during a wait.
void UIVumalInboxWnd::SetWaiting(int32_t waiting) {
    // The element type is spelled out because the pointers have different button classes, from
    // which the compiler could not deduce one common type.
    for (UIButton* button : std::initializer_list<UIButton*>{m_prevButton, m_nextButton, m_refreshButton,
                                                             m_writeButton, m_deleteButton, m_receiveButton})
        if (button) button->Enable(waiting == 0);
}

// Does not test whether a further page exists; that is up to the caller. On a page past the end of
// a box, DrawRows hides all rows.
void UIVumalInboxWnd::NextPage() {
    ++m_page;
    ClearRows();
    Invalidate();
}

// Goes back to the first page but keeps the current box and the search mode.
void UIVumalInboxWnd::ResetList() {
    m_page = 0;
    ClearRows();
    Invalidate();
}

// The two lower buttons each serve two commands. With at least one tick they get the caption and
// id for the selected mails, with none those for all mails. OnCommand goes by that id, so this has
// to run after every change of the ticks.
void UIVumalInboxWnd::UpdateSelectionButtons() {
    const bool any = std::any_of(m_rowChecks.begin(), m_rowChecks.end(),
                                 [](const UICheckBox* check) { return check && check->GetCheck() != 0; });
    if (m_deleteButton) {
        m_deleteButton->SetCaption(70, MsgStr(any ? kSelectedDeleteCaption : kAllDeleteCaption));
        m_deleteButton->SetId(any ? ID_DELETE_SELECTED : ID_DELETE_ALL);
    }
    if (m_receiveButton) {
        m_receiveButton->SetCaption(70, MsgStr(any ? kSelectedTakeCaption : kAllTakeCaption));
        m_receiveButton->SetId(any ? ID_TAKE_SELECTED : ID_TAKE_ALL);
    }
}

// Selects one tab and deselects the others, then starts its list on page one without ticks, since
// page and ticks belonged to the previous list.
void UIVumalInboxWnd::ChangeTab(UIBmpRadioBtn* tab) {
    for (UIBmpRadioBtn* each : {m_box0Tab, m_box1Tab, m_box2Tab, m_searchTab})
        if (each) each->SendMsg(nullptr, UIBmpRadioBtn::MSG_SELECT, each == tab ? 1 : 0);
    for (UICheckBox* check : m_rowChecks)
        if (check) check->SetCheckNoNotify(0);
    UpdateSelectionButtons();
    m_page = 0;
    if (CVumalSystemMgr* store = InboxStore()) {
        // Only these two tabs change the current box. The search tab leaves it alone, so the store
        // still holds the box chosen before the search.
        if (tab == m_box0Tab) store->m_currentBox = 0;
        if (tab == m_box2Tab) store->m_currentBox = 2;
    }
    m_isSearchMode = tab == m_searchTab;
    Invalidate();
}

void UIVumalInboxWnd::Refresh() {
    if (CVumalSystemMgr* store = InboxStore()) store->RemoveFlaggedMails();
    ClearRows();
    // Comes after the flagged mails are removed, so the newest ids are read from what is left in
    // the store.
    SendNewestIds(kRefreshPacket);
    SetWaiting(1);
}

// Looks through all three boxes, whichever is current, for a case-sensitive substring of the
// stored title or sender name. Empty search text is found in every string, so it lists every mail.
// Hits keep box and id instead of a pointer, so a mail erased later is noticed when FindMail
// returns null.
void UIVumalInboxWnd::Search() {
    const std::string text = m_searchEdit ? m_searchEdit->GetText() : std::string();
    m_searchResults.clear();
    if (CVumalSystemMgr* store = InboxStore()) {
        for (int32_t box : {0, 1, 2})
            for (const auto& [id, mail] : *store->GetBox(box)) {
                const std::string& field = m_searchBySender ? mail.senderName : mail.title;
                if (field.find(text) != std::string::npos) m_searchResults.push_back({box, id});
            }
        // Largest order key first; equal keys keep the box and id order.
        auto key = [store](const SearchHit& hit) {
            // Looks the record up for each comparison; a hit whose record is gone counts as key 0.
            const MAIL_RECORD* mail = store->FindMail(hit.boxType, hit.id);
            return mail ? mail->orderKey : 0;
        };
        std::stable_sort(m_searchResults.begin(), m_searchResults.end(),
                         [&key](const SearchHit& a, const SearchHit& b) { return key(a) > key(b); });
    }
    // Acts like a click on the search tab: the command passes through SendMsg and OnCommand to
    // ChangeTab, which turns search mode on, goes to page one and asks for a redraw.
    SendMsg(m_searchTab, UIFrameWnd::kCommandMsg, ID_TAB);
}

// Returns the whole list across all pages, not just the visible rows. In search mode that means
// the hits from every box, so the commands for all mails then reach beyond the current box. The
// result is a copy, so callers can walk it while the store changes. Without a store it is empty,
// except in search mode, where the last hits are returned.
std::vector<UIVumalInboxWnd::SearchHit> UIVumalInboxWnd::CurrentList() const {
    if (m_isSearchMode) return m_searchResults;
    std::vector<SearchHit> list;
    const CVumalSystemMgr* store = InboxStore();
    const int32_t box = store ? store->m_currentBox : 0;
    if (const CVumalSystemMgr::MailBox* mails = store ? store->GetBox(box) : nullptr)
        for (const auto& entry : *mails) list.push_back({box, entry.first});
    return list;
}

std::vector<UIVumalInboxWnd::SearchHit> UIVumalInboxWnd::SelectedMails() const {
    std::vector<SearchHit> selected;
    for (size_t r = 0; r < kRows; ++r) {
        const UICheckBox* check = m_rowChecks[r];
        // A row counts if it is shown, ticked and bound to a mail: id 0 marks an empty row and -1
        // a mail drawn as deleted. Since rows hold one page, a selection can't span pages.
        if (!check || !check->GetShow() || !check->GetCheck() || m_rowIds[r] == -1 || m_rowIds[r] == 0) continue;
        selected.push_back({m_rowBoxes[r], m_rowIds[r]});
    }
    return selected;
}

// Names the list in the questions about all mails. A box number of 3 or more falls back to the
// caption of box 0, which keeps the index inside the array.
int32_t UIVumalInboxWnd::CurrentTabCaption() const {
    if (m_isSearchMode) return kSearchTabCaption;
    const uint8_t box = InboxStore() ? InboxStore()->m_currentBox : 0;
    return box < 3 ? kInboxTabCaptions[box] : kInboxTabCaptions[0];
}

// Sends one message per mail, but at most one refusal for the whole batch. Of three mails where
// one still holds items, two are sent for deletion, the read window is closed if open, and one
// chat line follows.
void UIVumalInboxWnd::DeleteMails(const std::vector<SearchHit>& mails) {
    CVumalSystemMgr* store = InboxStore();
    if (!store) return;
    bool skipped = false, sent = false;
    for (const SearchHit& hit : mails) {
        // Looked up afresh for each hit, because handling the message for an earlier mail may have
        // changed the store.
        const MAIL_RECORD* mail = store->FindMail(hit.boxType, hit.id);
        if (!mail || InboxMailHasAttachments(*mail)) {
            // A mail that is no longer stored counts as skipped too, so it also leads to the
            // refusal line.
            skipped = true;
            continue;
        }
        controls::SendModeMsg(vumalwnd::kModeDeleteMail, static_cast<intptr_t>(hit.id), hit.boxType);
        sent = true;
    }
    // The read window may be showing one of these mails, so it is closed once anything was sent;
    // if every mail was skipped, it stays.
    if (sent)
        if (UIWindowMgr* windows = InstanceUIWindowMgr(); windows && windows->GetWindow(kInboxReadWnd))
            windows->DeleteWindow(kInboxReadWnd);
    if (skipped) InboxRefusal(vumalwnd::kKeptWithAttachments);
}

// Sends up to two packets per mail, one for each kind of attachment its flags show. The flags are
// not changed here, so calling this again with the same mails would send the same requests while
// the flags stand.
void UIVumalInboxWnd::TakeMails(const std::vector<SearchHit>& mails) {
    CVumalSystemMgr* store = InboxStore();
    if (!store) return;
    for (const SearchHit& hit : mails) {
        const MAIL_RECORD* mail = store->FindMail(hit.boxType, hit.id);
        if (!mail) continue;
        // Items before Dude when a mail has both.
        for (const auto& [flag, packetId] : {std::pair{CVumalSystemMgr::MAIL_FLAG_ITEMS, kTakeItemsPacket},
                                             std::pair{CVumalSystemMgr::MAIL_FLAG_DUDE, kTakeDudePacket}}) {
            // A mail with one kind of attachment gets one packet, and a mail with none gets no
            // packet at all.
            if (!(mail->flags & flag)) continue;
            ByteWriter packet;
            packet.U16(packetId).I64(hit.id).U8(static_cast<uint8_t>(hit.boxType));
            SendInboxPacket(packet);
        }
    }
}

// Finds the row by comparing control pointers. It does not say whether the title or the sender was
// clicked; SendMsg takes that from wparam. A null sender gives -1.
int32_t UIVumalInboxWnd::RowOf(const UIWindow* sender) const {
    for (size_t r = 0; r < kRows; ++r)
        if (sender && (sender == m_titleButtons[r] || sender == m_senderButtons[r])) return static_cast<int32_t>(r);
    return -1;
}

// Expects a row from 0 to kRows - 1, as RowOf returns. Empty rows (0) and mails drawn as deleted
// (-1) do nothing.
void UIVumalInboxWnd::OpenMail(int32_t row) {
    const auto r = static_cast<size_t>(row);
    if (m_rowIds[r] == 0 || m_rowIds[r] == -1) return;
    controls::SendModeMsg(vumalwnd::kModeReadMail, static_cast<intptr_t>(m_rowIds[r]), m_rowBoxes[r]);
}

// Opens the compose window for the sender, provided the current box is 0, the mail is still
// stored, it has a sender name, and neither the flag nor the tag forbids a reply.
void UIVumalInboxWnd::AnswerMail(int32_t row) {
    CVumalSystemMgr* store = InboxStore();
    if (!store || store->m_currentBox != 0) return;
    const MAIL_RECORD* mail = store->FindMail(0, m_rowIds[static_cast<size_t>(row)]);
    if (!mail || (mail->flags & CVumalSystemMgr::MAIL_FLAG_NOREPLY) || mail->senderName.empty() ||
        CTagMgr::RemoveNrTag(mail->senderName).first)
        return;
    // Passes a pointer into the store's record, good only while that mail stays stored.
    controls::SendModeMsg(vumalwnd::kModeCompose, reinterpret_cast<intptr_t>(mail->senderName.c_str()), 0);
}

// Carries out the commands that SendMsg lets through. Lists are collected as copies before they
// are worked on, so changes to rows or store during the work don't disturb the loops.
void UIVumalInboxWnd::OnCommand(UIWindow* sender, int32_t command, intptr_t value) {
    switch (command) {
        case kCloseButtonId: {
            ByteWriter packet;
            packet.U16(kCloseListPacket);
            // The close packet goes out first, because the window is gone after the deletion and
            // the method has to return at once.
            SendInboxPacket(packet);
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            return;
        }
        case ID_ROW_CHECK: UpdateSelectionButtons(); return;
        case ID_TAB:
            // Separates the two search radios from the tabs, as both arrive with ID_TAB. They are
            // set to opposite states, so exactly one shows as chosen. The hits on screen stay as
            // they are until the next search.
            if (value == ID_SEARCH_KIND) {
                m_searchBySender = sender == m_searchSenderRadio;
                if (m_searchTitleRadio) m_searchTitleRadio->SendMsg(nullptr, UIRadioBtn::kMsgSetState, !m_searchBySender);
                if (m_searchSenderRadio) m_searchSenderRadio->SendMsg(nullptr, UIRadioBtn::kMsgSetState, m_searchBySender);
                Invalidate();
                return;
            }
            // The box-1 tab is dead.
            if (sender == m_box1Tab) return;
            // The cast yields null for a sender that is not a tab, and the command is then
            // ignored.
            if (auto* tab = dynamic_cast<UIBmpRadioBtn*>(sender)) ChangeTab(tab);
            return;
        case ID_WRITE:
            if (UIWindowMgr* windows = InstanceUIWindowMgr(); windows && !windows->IsBarterWindowOpen())
                controls::SendModeMsg(vumalwnd::kModeCompose, 0, 0);
            return;
        // Clamped at the first page: from page 0 the result is max(0, -1) = 0.
        case ID_PREV: m_page = std::max(0, m_page - 1); Invalidate(); return;
        case ID_NEXT:
            // Moves on only if the list reaches past the current page. With 12 mails and six rows,
            // page 0 tests 12 > 6 and goes to page 1; there 12 > 12 fails and the page stays.
            if (CurrentList().size() > static_cast<size_t>(m_page + 1) * kRows) ++m_page;
            Invalidate();
            return;
        case ID_SEARCH: Search(); return;
        case ID_REFRESH: Refresh(); return;
        case ID_DELETE_SELECTED: {
            // Has to be read before ClearRows, which removes the ticks that make up the selection.
            const std::vector<SearchHit> selected = SelectedMails();
            if (selected.empty() || !InboxAskYes(MsgStr(kAskDeleteSelected))) return;
            ClearRows();
            DeleteMails(selected);
            return;
        }
        case ID_DELETE_ALL:
            // The question names the current tab, and the list is collected only after a yes, so
            // it reflects the store at that moment.
            if (InboxAskYes(FormatMsg(MsgStr(kAskDeleteAll), MsgStr(CurrentTabCaption())))) DeleteMails(CurrentList());
            return;
        case ID_TAKE_SELECTED: {
            const std::vector<SearchHit> selected = SelectedMails();
            if (!InboxAskYes(MsgStr(kAskTakeSelected))) return;
            TakeMails(selected);
            ClearRows();
            return;
        }
        case ID_TAKE_ALL:
            if (InboxAskYes(FormatMsg(MsgStr(kAskTakeAll), MsgStr(CurrentTabCaption())))) TakeMails(CurrentList());
            return;
        default: return;
    }
}

// Passes a message through two gates before handling it, the first for an open compose or read
// window and the second for the ready flag. A message dropped at a gate returns 0 and does not
// reach the base class either.
intptr_t UIVumalInboxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                  intptr_t y) {
    // While a mail is written or read the list is dead.
    if (UIWindowMgr* windows = InstanceUIWindowMgr();
        windows && (windows->GetWindow(UIVumalComposeWnd::kWindowId) || windows->GetWindow(kInboxReadWnd)))
        return 0;
    const CVumalSystemMgr* store = InboxStore();
    // Closing stays possible while the list is loading. MSG_RESET is dropped here as well, so the
    // ready flag has to be set before that message is sent, or the buttons would stay disabled.
    if (store && store->m_isListReady == 0) {
        if (message == kCommandMsg && wparam == kCloseButtonId) OnCommand(sender, kCloseButtonId, lparam);
        return 0;
    }
    switch (message) {
        case 0:
            // Message 0 starts a search when it comes from the search field; from other senders it
            // goes on to the base class.
            if (sender && sender == m_searchEdit) {
                Search();
                return 0;
            }
            break;
        case kCommandMsg: OnCommand(sender, static_cast<int32_t>(wparam), lparam); return 0;
        case MSG_RESET:
            ResetList();
            SetWaiting(0);
            return 0;
        case MSG_REDRAW: Invalidate(); return 0;
        case MSG_ROW_CLICK: {
            // The row is found by the control that sent the click, and wparam then decides between
            // opening the mail and answering it.
            const int32_t row = RowOf(sender);
            if (row < 0) return 0;
            if (wparam == ID_TITLE) OpenMail(row);
            if (wparam == ID_SENDER) AnswerMail(row);
            return 0;
        }
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

// Draws one mail and binds it to the row in the same pass, so ids, boxes and button texts match
// the picture. Returns false for an expired mail, before the row arrays are written; DrawRows then
// erases that mail.
bool UIVumalInboxWnd::DrawRow(int32_t row, int32_t boxType, int64_t id, MAIL_RECORD& mail) {
    const auto r = static_cast<size_t>(row);
    const int32_t y0 = kRowHeight * row;
    // The returned picture of box 2 comes before the read state, so a returned mail looks the same
    // whether read or not.
    const char* status = boxType == 2      ? "icon_status_mail_returned.bmp"
                         : mail.isRead == 1 ? "icon_status_mail_read.bmp"
                                            : "icon_status_mail_received.bmp";
    DrawBitmap(36, y0 + 124, controls::LoadUIBitmap(VumalPicture(status)), false);
    const bool dude = (mail.flags & CVumalSystemMgr::MAIL_FLAG_DUDE) != 0;
    const bool items = (mail.flags & CVumalSystemMgr::MAIL_FLAG_ITEMS) != 0;
    if (dude || items) {
        DrawBitmap(216, y0 + 139, controls::LoadUIBitmap(VumalPicture("shadow_item_on.bmp")), false);
        const char* icon = dude && items ? "icon_dude_n_item.bmp" : dude ? "icon_dude.bmp" : "icon_item.bmp";
        DrawBitmap(219, y0 + 127, controls::LoadUIBitmap(VumalPicture(icon)), false);
    }
    // Seconds left, in 64 bits: below one second the mail has expired.
    const int64_t left = static_cast<int64_t>(mail.expireTime) - static_cast<int32_t>(platform::CalendarTimeNow());
    if (left < 1) {
        // Marks expiry as the cause of the false result. DrawRows clears the mark again once it
        // has dealt with the mail.
        m_rowExpired = true;
        return false;
    }
    std::string expiry;
    // Shows the largest unit that fits, rounded down: 90000 seconds give 1 day, 7200 give 2 hours,
    // and 59 give 0 minutes.
    if (left / 86400 >= 1)
        expiry = FormatMsg(MsgStr(kDaysLeft), static_cast<int32_t>(left / 86400));
    else if (left / 3600 >= 1)
        expiry = FormatMsg(MsgStr(kHoursLeft), static_cast<int32_t>(left / 3600));
    else
        expiry = FormatMsg(MsgStr(kMinutesLeft), static_cast<int32_t>(left / 60));
    m_rowExpiry[r] = expiry;
    if (boxType == 2) {
        // The text area starts 60 left of x 260 and is 120 wide, so both lines centre on 260.
        TextOutCentered(260 - 60, y0 + 125, MsgStr(kReturnedMail), 120, 0, 11, 0x666673);
        TextOutCentered(260 - 60, y0 + 138, expiry.c_str(), 120, 0, 11, 0x666673);
    } else {
        TextOutCentered(260 - 60, y0 + 130, expiry.c_str(), 120, 0, 11, 0x0A0AE9, true);
    }

    // From here on the row's commands reach this mail. The box is stored with the id because
    // search hits on one page can come from different boxes.
    m_rowIds[r] = id;
    m_rowBoxes[r] = boxType;
    UICheckBox* check = m_rowChecks[r];
    UITextButton* sender = m_senderButtons[r];
    UITextButton* title = m_titleButtons[r];
    check->SetShow(1);
    const auto [noReply, bareTitle] = CTagMgr::RemoveNrTag(mail.title);
    sender->SetToolTip(noReply ? "" : MsgStr(2701));
    if (mail.isDeleted == 1) {
        // The row stays visible with the replacement title, but -1 keeps OpenMail and
        // SelectedMails from acting on it.
        m_rowIds[r] = -1;
        check->SetCheckNoNotify(0);
        sender->Enable(false);
        sender->SetShow(0);
        title->SetText(MsgStr(kDeletedTitle), kReadTitleColour, 0, 12, false, false);
        title->SetColors(kReadTitleColour, 0x51417E);
        title->FitToWidth(140, 14);
        title->Enable(true);
        title->SetShow(1);
        return true;
    }
    sender->SetText(CTagMgr::ReplaceMsgTags(mail.senderName).c_str(), 0x844A42, 0, 11, true, false);
    sender->FitToWidth(140, 13);
    sender->Enable(true);
    sender->SetShow(1);
    // A read mail gets the grey title, an unread one colour 0.
    const uint32_t titleColour = mail.isRead == 1 ? kReadTitleColour : 0;
    title->SetText(CTagMgr::ReplaceMsgTags(bareTitle).c_str(), titleColour, 0, 12, false, false);
    title->SetColors(titleColour, 0x51417E);
    title->FitToWidth(140, 14);
    title->Enable(true);
    title->SetShow(1);
    return true;
}

// Fills the rows of the current page and erases expired mails on the way, so drawing can change
// the store. Search mode goes by position in the hit list, the other mode walks the box itself.
void UIVumalInboxWnd::DrawRows() {
    CVumalSystemMgr* store = InboxStore();
    if (!store) return;
    const size_t first = static_cast<size_t>(m_page) * kRows;
    if (m_isSearchMode) {
        for (int32_t row = 0; row < kRows; ++row) {
            const size_t at = first + static_cast<size_t>(row);
            if (at >= m_searchResults.size()) {
                HideRow(row);
                continue;
            }
            const SearchHit hit = m_searchResults[at];
            MAIL_RECORD* mail = store->FindMail(hit.boxType, hit.id);
            if (!mail) continue;  // no longer stored: the row stays as it was
            if (!DrawRow(row, hit.boxType, hit.id, *mail) && m_rowExpired) {
                m_rowExpired = false;
                // The record behind mail is gone after this, which is why the row is hidden
                // without using it again. The hit stays in m_searchResults; the next draw finds no
                // record for it and leaves the row hidden.
                store->GetBox(hit.boxType)->erase(hit.id);
                HideRow(row);
            }
        }
        return;
    }
    const int32_t boxType = store->m_currentBox;
    CVumalSystemMgr::MailBox* box = store->GetBox(boxType);
    auto it = box ? box->begin() : CVumalSystemMgr::MailBox::iterator{};
    // Steps to the first mail of the page one at a time, for example 12 steps for page 2 with six
    // rows. It stops at the end of the box, so a page that no longer exists shows empty rows.
    for (size_t skip = 0; box && skip < first && it != box->end(); ++skip) ++it;
    for (int32_t row = 0; row < kRows; ++row) {
        // An expired mail is erased and the row takes the next one.
        while (box && it != box->end() && !DrawRow(row, boxType, it->first, it->second)) {
            m_rowExpired = false;
            // Goes on from the iterator that erase returns, since the old one is no longer valid.
            // If the first mail has expired and the second has not, the second fills row 0 and no
            // gap is left.
            it = box->erase(it);
        }
        if (!box || it == box->end()) {
            HideRow(row);
            continue;
        }
        // Steps past the mail just drawn, so the next row starts with the one after it.
        ++it;
    }
}

// Until the list is ready, or without a store, the notice is drawn and DrawRows is not run, so no
// row gets bound to a mail.
void UIVumalInboxWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(VumalPicture("bg_vumal_list.bmp")), false);
    const CVumalSystemMgr* store = InboxStore();
    if (!store || store->m_isListReady == 0) {
        DrawBitmap(31, 154, controls::LoadUIBitmap(VumalPicture("img_notice.bmp")), false);
        DrawMultiLineText(31, 229, MsgStr(kNotReadyText), 248, 2, 0, 0, 12, 0, false);
        TextOutCentered(31, 270, MsgStr(kNotReadyTitle), 248, 0, 18, 0xC89482, true);
        return;
    }
    DrawRows();
    const std::string count = FormatMsg("%d", store->m_headerCount);
    // The number ends at x 273 and the suffix starts there, so the two read as one text however
    // many digits the count has.
    TextOutRightAligned(273, 46, count.c_str(), static_cast<int32_t>(count.size()), 0, 11, 0xC89482, true);
    TextOut(273, 46, MsgStr(kHeaderSuffix), static_cast<int32_t>(std::strlen(MsgStr(kHeaderSuffix))), 0, 11,
            0xC89482, true);
}
