// The character selection window: its controls, the slots it shows, the
// selected character's information and its drawing.
#include "ui/windows/uinewselectcharwnd.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "app/loginrecords.h"
#include "app/loginshared.h"
#include "base/mouse.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "base/timestamp.h"
#include "clientdata/clientdata.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uislotbmpbutton.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/funcdrawwndchar.h"
#include "ui/windows/loginwindowsupport.h"

namespace {

constexpr const char* kSelectCharFolder = "select_character_ver3\\";
// The bitmap is a little larger than the steps between slots, so neighbouring slots overlap by 4
// pixels across (161 against 157) and by 2 pixels down (197 against 195).
constexpr int32_t kSelectCharSlotW = 161, kSelectCharSlotH = 197;
constexpr int32_t kSelectCharColumnStep = 157, kSelectCharRowStep = 195;
constexpr int32_t kSelectCharTextCentreX = 896;
// Message strings of the captions and texts.
constexpr int32_t kSelectCharMsgReserve = 3339, kSelectCharMsgCancel = 3340, kSelectCharMsgStart = 3341;
constexpr int32_t kSelectCharMsgDeleteNow = 3342, kSelectCharMsgNotice = 3343, kSelectCharMsgBilling = 3344;
constexpr int32_t kSelectCharMsgCannotShow = 2420;
// The mode message of the quit and the value shown with a character that cannot be shown.
constexpr int32_t kSelectCharModeQuit = 2;
constexpr int32_t kSelectCharCannotShowCode = 40001;
constexpr uint32_t kSelectCharWhite = 0xFFFFFF;
// Colour values keep red in the lowest byte, so 0x0000FF is red and not blue.
constexpr uint32_t kSelectCharRed = 0x0000FF;

// Returns a temporary string. Callers that pass its c_str() on must use it within the same
// statement, because the text is gone afterwards.
std::string SelectCharPath(const char* name) { return controls::UIPath(kSelectCharFolder) + name; }

// A button from three state bitmaps (and a disabled one), sized to the
// largest bitmap unless a size is given.
template <typename Button>
Button* AddSelectCharButton(UIWindow& parent, int32_t id, int32_t x, int32_t y, const std::string& normal,
                            const std::string& over, const std::string& pressed, const std::string& disabled = {},
                            int32_t w = 0, int32_t h = 0) {
    // The bitmaps go in before Create because the default size is read from them; a width or
    // height of 0 means that default.
    auto button = std::make_unique<Button>();
    button->SetBitmapName(normal.c_str(), UIBitmapButton::BITMAP_NORMAL);
    button->SetBitmapName(over.c_str(), UIBitmapButton::BITMAP_OVER);
    button->SetBitmapName(pressed.c_str(), UIBitmapButton::BITMAP_PRESSED);
    if (!disabled.empty()) button->SetBitmapName(disabled.c_str(), UIBitmapButton::BITMAP_DISABLED);
    button->Create(w ? w : button->GetLargestWidth(), h ? h : button->GetLargestHeight());
    button->Move(x, y);
    button->SetId(static_cast<uint32_t>(id));
    // The parent takes ownership in AddChild, so the plain pointer is fetched before the move and
    // is valid only as long as the parent keeps the child.
    Button* raw = button.get();
    parent.AddChild(std::move(button));
    return raw;
}

// The captions of the "bt_info" buttons: dark, centred; greyed when disabled.
void StyleInfoCaption(UIBmpTextButton& button, int32_t msgId, bool greyDisabled) {
    button.SetCaption(MsgStr(msgId));
    // States 0 to 2 share one look. The separate disabled style is added only for a caption that
    // stays readable while its button is disabled.
    for (int32_t state = 0; state < 3; ++state)
        button.AddTextStyle(state, 12, 0x313131, 0, 1, UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
    if (greyDisabled)
        button.AddTextStyle(UIBmpTextButton::kDisabledStyle, 12, 0x909090, 0, 0, UIBmpTextButton::kCentred,
                            UIBmpTextButton::kCentred);
}

// A disabled button whose look says so stays in view; the others (which
// share their place with another button) are hidden.
void EnableSelectCharButton(UIButton* button, bool enable, bool keepShown) {
    if (!button) return;
    // Enable comes first and SetShow second, so that a button with a disabled look ends up visible
    // whatever Enable did to its visibility.
    button->Enable(enable);
    if (keepShown) button->SetShow(1);
}

}  // namespace

UINewSelectCharWnd::UINewSelectCharWnd() : m_startTime(platform::timeGetTime()) {
    // Slot numbers run through the normal slots first, then the premium ones, then the billing
    // ones; SlotServiceMark relies on the same order.
    m_slotCount = g_login.normalSlots + g_login.premiumSlots + g_login.billingSlots;
    // The login mode's highest occupied slot makes room for itself (slot
    // numbers are one byte).
    int32_t highest = -1;
    // Asks for all 256 possible numbers, since characters may sit beyond the configured slots.
    // With 9 configured slots and a character in slot 12, highest is 12 and the count becomes 13.
    for (int32_t s = 0; s < 256; ++s)
        if (loginwindows::SendModeMsg(kModeMsgCharacterBySlot, s)) highest = s;
    m_slotCount = std::max(m_slotCount, highest + 1);
    // Rounds up to whole pages. If a page held 10 slots, 13 slots would give 2 pages and 20 slot
    // numbers. Both per-slot tables get that rounded size, so each position on a valid page has an
    // entry.
    m_pageCount = m_slotCount / kSlotsPerPage + (m_slotCount % kSlotsPerPage ? 1 : 0);
    m_slotNumberCount = m_pageCount * kSlotsPerPage;
    m_display.assign(static_cast<size_t>(m_slotNumberCount), SlotDisplay{});
    // Everything starts as empty; MarkCharacters clears the mark for the slots that hold a
    // character. Until it has run, IsEmpty answers true for every slot.
    m_empty.assign(static_cast<size_t>(m_slotNumberCount), 1);
}

// Nothing is deleted by hand: the control pointers kept in members refer to children that were
// handed over through AddChild.
UINewSelectCharWnd::~UINewSelectCharWnd() = default;

// This limit and OpenSlotCount are separate numbers from the login data. An empty slot must lie
// below both to be open for creation.
int32_t UINewSelectCharWnd::UsableSlotCount() { return g_login.validSlots; }
int32_t UINewSelectCharWnd::OpenSlotCount() { return g_login.producibleSlots; }

// Stands in for the sex of a record marked kCharSexOfAccount. Without client data the answer is 0.
int32_t UINewSelectCharWnd::DefaultSex() {
    const CClientData* data = InstanceCClientData();
    return data ? data->m_accountSex : 0;
}

// Numbers out of range count as empty, so callers may pass any slot number and need no bounds
// check before they go on to Character.
bool UINewSelectCharWnd::IsEmpty(int32_t slotNumber) const {
    return slotNumber < 0 || slotNumber >= m_slotNumberCount || m_empty[static_cast<size_t>(slotNumber)] != 0;
}

// Asks the login mode anew at each call and keeps no copy, so changes to the record show up at the
// next use. The reply is null when the slot has no character, and callers have to test for it.
const CHARACTER_INFO* UINewSelectCharWnd::Character(int32_t slotNumber) const {
    return reinterpret_cast<const CHARACTER_INFO*>(loginwindows::SendModeMsg(kModeMsgCharacterBySlot, slotNumber));
}

void UINewSelectCharWnd::OnCreate(int32_t, int32_t) {
    int32_t stored = 0;
    // The saved number is split into page and position: if a page held 10 slots, 13 would mean
    // page 1, position 3. A failed read or a negative number leaves both members as they were.
    if (loginwindows::ReadClientNumber(kSlotValue, stored) && stored >= 0) {
        m_page = stored / kSlotsPerPage;
        m_selected = stored % kSlotsPerPage;
    }
    // The slot count may have shrunk since the number was saved. Only the page falls back to the
    // first one; the position stays, as the remainder already lies within a page.
    if (m_page < 0 || m_page >= m_pageCount) m_page = 0;
    if (CClientData* data = InstanceCClientData()) data->SetUserValue(kUserValueSelectionShown, 1);
    SetSelectedSlotNumber();
    // The order matters: MarkCharacters fills the tables that the labels and the information read,
    // and PlaceNameLabels and UpdateInfo write into controls that MakeControls has to create
    // first.
    MakeControls();
    MarkCharacters();
    PlaceNameLabels();
    UpdateInfo();
    m_defaultControlId = ID_START;
}

void UINewSelectCharWnd::MakeControls() {
    for (int32_t j = 0; j < kSlotsPerPage; ++j) {
        auto slot = std::make_unique<UISlotBmpButton>(m_page * kSlotsPerPage + j);
        slot->SetBitmapName(SelectCharPath("img_slot2_normal.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
        slot->SetBitmapName(SelectCharPath("img_slot2_over.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
        slot->SetBitmapName(SelectCharPath("img_slot2_press.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
        slot->SetBitmapName(SelectCharPath("img_slot_lock.bmp").c_str(), UIBitmapButton::BITMAP_DISABLED);
        slot->Create(kSelectCharSlotW, kSelectCharSlotH);
        // Slots fill row by row. The first one is at (10, 21), and the one in column 1, row 1 is
        // at (167, 216).
        slot->Move(10 + kSelectCharColumnStep * (j % kColumns), 21 + kSelectCharRowStep * (j / kColumns));
        // All slot buttons share one id, so a handler has to tell them apart by sender or slot
        // number.
        slot->SetId(ID_SLOT);
        // Stored before the move below, which leaves the local pointer null; the two calls after
        // it therefore go through the member.
        m_slotButtons[static_cast<size_t>(j)] = slot.get();
        AddChild(std::move(slot));
        m_slotButtons[static_cast<size_t>(j)]->SendMsg(this, MSG_SELECT, j == m_selected ? 1 : 0);
        m_slotButtons[static_cast<size_t>(j)]->SetSlotCharacter(m_page * kSlotsPerPage + j);
    }
    auto info = std::make_unique<UIStaticBitmap>();
    info->SetBitmap(SelectCharPath("img_info.bmp").c_str());
    info->Create(info->GetWidth(), info->GetHeight());
    info->Move(809, 26);
    AddChild(std::move(info));

    AddSelectCharButton<UIBitmapButton>(*this, ID_CLOSE, m_w - 52, 5, SelectCharPath("bt_close2_normal.bmp"),
                                        SelectCharPath("bt_close2_over.bmp"), SelectCharPath("bt_close2_press.bmp"));
    const std::string infoNormal = SelectCharPath("bt_info_normal.bmp"), infoOver = SelectCharPath("bt_info_over.bmp"),
                      infoPress = SelectCharPath("bt_info_press.bmp");
    // Shares its place with the "delete now" button created further down, so at most one of the
    // two should be in view. It starts disabled.
    m_billingButton = AddSelectCharButton<UIBmpTextButton>(*this, ID_BILLING_INFO, 830, 351, infoNormal, infoOver,
                                                           infoPress);
    StyleInfoCaption(*m_billingButton, kSelectCharMsgBilling, false);
    EnableSelectCharButton(m_billingButton, false, false);
    // The make and delete buttons lie on the same spot and both start disabled; EnableButton and
    // DisableButton switch them.
    m_makeButton = AddSelectCharButton<UIBitmapButton>(*this, ID_MAKE, 200, 334, controls::UIPath("btn_make.bmp"),
                                                       controls::UIPath("btn_make_a.bmp"),
                                                       controls::UIPath("btn_make_b.bmp"));
    m_deleteButton = AddSelectCharButton<UIBitmapButton>(*this, ID_DELETE, 200, 334, controls::UIPath("btn_del.bmp"),
                                                         controls::UIPath("btn_del_a.bmp"),
                                                         controls::UIPath("btn_del_b.bmp"));
    EnableSelectCharButton(m_makeButton, false, false);
    EnableSelectCharButton(m_deleteButton, false, false);
    m_reserveButton = AddSelectCharButton<UIBmpTextButton>(*this, ID_RESERVE_DELETE, 830, 322, infoNormal, infoOver,
                                                           infoPress, infoNormal);
    StyleInfoCaption(*m_reserveButton, kSelectCharMsgReserve, true);
    // MarkCharacters has not run yet when OnCreate gets here, so the slot still counts as empty
    // and the button starts greyed. UpdateInfo sets the real state.
    EnableSelectCharButton(m_reserveButton, !IsEmpty(SelectedSlotNumber()), true);
    // Takes the same place as the reserve button: a character has either no deletion pending or
    // one that can be cancelled.
    m_cancelDeleteButton = AddSelectCharButton<UIBmpTextButton>(*this, ID_CANCEL_DELETE, 830, 322, infoNormal,
                                                                infoOver, infoPress);
    StyleInfoCaption(*m_cancelDeleteButton, kSelectCharMsgCancel, false);
    EnableSelectCharButton(m_cancelDeleteButton, false, false);
    // The disabled state reuses the normal bitmap, so only the caption's own disabled style below
    // tells the two apart.
    m_startButton = AddSelectCharButton<UIBmpTextButton>(
        *this, ID_START, 816, 407, SelectCharPath("bt_gameStart_off.bmp"), SelectCharPath("bt_gameStart_over.bmp"),
        SelectCharPath("bt_gameStart_press.bmp"), SelectCharPath("bt_gameStart_off.bmp"));
    m_startButton->SetCaption(MsgStr(kSelectCharMsgStart));
    for (int32_t state = 0; state < 3; ++state)
        m_startButton->AddTextStyle(state, 18, kSelectCharWhite, 1, 1, UIBmpTextButton::kCentred, 57);
    m_startButton->AddTextStyle(UIBmpTextButton::kDisabledStyle, 18, 0x7F74DC, 1, 0, UIBmpTextButton::kCentred, 57);
    m_deleteNowButton = AddSelectCharButton<UIBmpTextButton>(*this, ID_DELETE_NOW, 830, 351, infoNormal, infoOver,
                                                             infoPress);
    StyleInfoCaption(*m_deleteNowButton, kSelectCharMsgDeleteNow, false);
    EnableSelectCharButton(m_deleteNowButton, false, false);
    m_pageLeft = AddSelectCharButton<UIBitmapButton>(*this, ID_PAGE_LEFT, 830, 558, SelectCharPath("bt_left_off.bmp"),
                                                     SelectCharPath("bt_left_off.bmp"),
                                                     SelectCharPath("bt_left_off.bmp"));
    m_pageRight = AddSelectCharButton<UIBitmapButton>(*this, ID_PAGE_RIGHT, 939, 558,
                                                      SelectCharPath("bt_right_off.bmp"),
                                                      SelectCharPath("bt_right_off.bmp"),
                                                      SelectCharPath("bt_right_off.bmp"));
    // Both arrows were created with their "off" bitmaps; this gives them the looks for the current
    // page and so has to follow their creation.
    SetArrowLooks();

    const char* notice = MsgStr(kSelectCharMsgNotice);
    const int32_t noticeWidth = GetTextWidth(notice, 0, 0, 12, true);
    // The text is centred by its measured width: a notice 120 pixels wide starts at 896 - 60 =
    // 836. The box is 2 pixels wider than the text.
    UIStaticText* noticeText =
        AddStaticText(*this, kSelectCharTextCentreX - noticeWidth / 2, 538, noticeWidth + 2, 15, 12, 1, 87, 102, 145);
    noticeText->SetText(notice, 0);
    m_pageText = AddStaticText(*this, kSelectCharTextCentreX - 50, 564, 100, 20, 18, 1, 255, 255, 255);
    SetPageText();
    for (int32_t k = 0; k < kInfoTextCount; ++k)
        m_infoTexts[static_cast<size_t>(k)] =
            AddStaticText(*this, 868, k == 11 ? 116 : 133 + 17 * k, 107, 15, 11, 0, 0, 0, 0);
    // These positions are provisional, because the names are not known here. PlaceNameLabel
    // centres each label once it has its text.
    for (int32_t j = 0; j < kSlotsPerPage; ++j)
        m_nameLabels[static_cast<size_t>(j)] = AddStaticText(
            *this, kSelectCharColumnStep * (j % kColumns) + 88, kSelectCharRowStep * (j / kColumns) + 21, 100, 20, 11,
            1, 55, 65, 119);
}

// Fills the per-slot tables from the login mode's records. It only clears empty marks and sets
// none back to 1, so a slot whose character is gone is not emptied by running it again.
void UINewSelectCharWnd::MarkCharacters() {
    for (int32_t s = 0; s < m_slotNumberCount; ++s) {
        const CHARACTER_INFO* c = Character(s);
        if (!c) continue;
        const int32_t sex = c->sex == kCharSexOfAccount ? DefaultSex() : c->sex;
        // A job that does not fit the sex ends the whole scan: the box names the slot, the login
        // mode is told to quit, and the slots after this one stay unmarked.
        if (CClientData::IsJobSexMismatch(c->job, sex)) {
            loginwindows::ShowBox(FormatMsg(MsgStr(kSelectCharMsgCannotShow), s, kSelectCharCannotShowCode),
                                  loginwindows::kKindOk);
            loginwindows::SendModeMsg(kSelectCharModeQuit);
            return;
        }
        m_charIdBySlot[s] = static_cast<int32_t>(c->charId);
        // The tables are indexed by the slot number in the record, and a number beyond them is
        // skipped to keep the accesses in bounds.
        const int32_t p = c->slot;
        if (p >= m_slotNumberCount) continue;
        m_empty[static_cast<size_t>(p)] = 0;
        // The preview position depends only on the place within the page, so it is the same on
        // every page. Column 1, row 1 gives (247, 353).
        const int32_t q = p % kSlotsPerPage;
        SlotDisplay& shown = m_display[static_cast<size_t>(p)];
        shown.x = kSelectCharColumnStep * (q % kColumns) + 90;
        shown.y = kSelectCharRowStep * (q / kColumns) + 158;
        shown.action = c->deleteDate > 0 ? kDeletionAction : 0;
    }
}

void UINewSelectCharWnd::PlaceNameLabels() {
    for (int32_t j = 0; j < kSlotsPerPage; ++j) PlaceNameLabel(j);
}

void UINewSelectCharWnd::PlaceNameLabel(int32_t j) {
    UIStaticText* label = m_nameLabels[static_cast<size_t>(j)];
    if (!label) return;
    const int32_t s = m_page * kSlotsPerPage + j;
    const CHARACTER_INFO* c = IsEmpty(s) ? nullptr : Character(s);
    if (!c) {
        // Labels are reused when the page changes, so an empty slot has to hide the name left by
        // an earlier one.
        label->SetShow(0);
        return;
    }
    // The name field may be filled to its last byte with no terminating zero, so the length is
    // bounded by the field size.
    const std::string name(c->name, strnlen(c->name, sizeof c->name));
    label->SetTextEllipsis(name.c_str());
    const int32_t column = j % kColumns, row = j / kColumns;
    // Measured from the label's own text, since SetTextEllipsis may have shortened the name. A
    // text 40 pixels wide in column 1 then starts at 157 + 88 - 20 = 225.
    const int32_t width = GetTextWidth(label->GetText().c_str(), 0, 0, 12, false);
    label->Move(kSelectCharColumnStep * column + 88 - width / 2, kSelectCharRowStep * row + 189);
    label->SetShow(1);
}

void UINewSelectCharWnd::SetArrowLooks() {
    // With a single page both are true and both arrows look off. Only the bitmaps change here; the
    // buttons are not disabled, so the page limits must also hold where the clicks are handled.
    const bool first = m_page <= 0, last = m_page >= m_pageCount - 1;
    if (m_pageLeft) {
        m_pageLeft->SetBitmapName(SelectCharPath(first ? "bt_left_off.bmp" : "bt_left_on.bmp").c_str(), 0);
        m_pageLeft->SetBitmapName(SelectCharPath(first ? "bt_left_off.bmp" : "bt_left_over.bmp").c_str(), 1);
        m_pageLeft->SetBitmapName(SelectCharPath(first ? "bt_left_off.bmp" : "bt_left_press.bmp").c_str(), 2);
        m_pageLeft->Invalidate();
    }
    if (m_pageRight) {
        m_pageRight->SetBitmapName(SelectCharPath(last ? "bt_right_off.bmp" : "bt_right_on.bmp").c_str(), 0);
        m_pageRight->SetBitmapName(SelectCharPath(last ? "bt_right_off.bmp" : "bt_right_over.bmp").c_str(), 1);
        m_pageRight->SetBitmapName(SelectCharPath(last ? "bt_right_off.bmp" : "bt_right_press.bmp").c_str(), 2);
        m_pageRight->Invalidate();
    }
}

void UINewSelectCharWnd::SetPageText() {
    if (!m_pageText) return;
    // Pages count from 0 inside and from 1 on screen. The text is moved after each change because
    // its width, and with it the centred start, varies with the digits.
    m_pageText->SetText(FormatMsg("%d / %d", m_page + 1, m_pageCount).c_str(), 0);
    const int32_t width = GetTextWidth(m_pageText->GetText().c_str(), 0, 0, 18, true);
    m_pageText->Move(kSelectCharTextCentreX - width / 2, 564);
}

// Brings the information panel, the slot looks and the deletion buttons in line with the selected
// slot. The controls must exist, as most are used without a null test.
void UINewSelectCharWnd::UpdateInfo() {
    const int32_t n = SelectedSlotNumber();
    if (n < 0 || n >= m_slotNumberCount) return;
    const CHARACTER_INFO* c = IsEmpty(n) ? nullptr : Character(n);
    CClientData* data = InstanceCClientData();
    if (c) {
        const int32_t sex = c->sex == kCharSexOfAccount ? DefaultSex() : c->sex;
        const char* job = data ? data->LookupJobSpriteName(c->job, sex) : nullptr;
        // Copies: the record is packed, its fields are not aligned.
        const int32_t level = c->baseLevel, hp = static_cast<int32_t>(c->hp), sp = c->sp;
        const long long exp = static_cast<long long>(c->exp);
        const std::string values[kInfoTextCount - 2] = {
            FormatMsg("%d", level),
            FormatMsg("%lld", exp),
            FormatMsg("%d", hp),
            FormatMsg("%d", sp),
            FormatMsg("%d", static_cast<int32_t>(c->stats[0])),
            FormatMsg("%d", static_cast<int32_t>(c->stats[1])),
            FormatMsg("%d", static_cast<int32_t>(c->stats[2])),
            FormatMsg("%d", static_cast<int32_t>(c->stats[3])),
            FormatMsg("%d", static_cast<int32_t>(c->stats[4])),
            FormatMsg("%d", static_cast<int32_t>(c->stats[5])),
        };
        m_infoTexts[0]->SetText(job ? job : "", 0);
        for (int32_t k = 1; k <= 10; ++k) m_infoTexts[static_cast<size_t>(k)]->SetText(values[k - 1].c_str(), 0);
        // Bounded like the character name, as the field may lack a terminating zero.
        const std::string map(c->mapName, strnlen(c->mapName, sizeof c->mapName));
        m_infoTexts[11]->SetText(data ? data->GetMapDisplayName(map).c_str() : map.c_str(), 0);
    } else {
        for (UIStaticText* text : m_infoTexts) text->SetText("", 0);
    }
    EnableSelectCharButton(m_startButton, c != nullptr, true);
    for (int32_t j = 0; j < kSlotsPerPage; ++j) {
        const int32_t m = m_page * kSlotsPerPage + j;
        // Look 0 is for an empty slot below both limits. With 9 usable and 12 open slots, empty
        // slot 8 gets look 0 and empty slot 9 gets look 1, as does every occupied slot.
        const bool creationLook = m < UsableSlotCount() && IsEmpty(m) && m < OpenSlotCount();
        m_slotButtons[static_cast<size_t>(j)]->SendMsg(this, UISlotBmpButton::MSG_SET_LOOK, creationLook ? 0 : 1);
    }
    Invalidate();
    // Three cases: without a character only the greyed reserve button shows; with no deletion date
    // it can be pressed; with a date, cancel takes its place and "delete now" is enabled only once
    // the date has passed.
    if (!c) {
        EnableSelectCharButton(m_reserveButton, false, true);
        EnableSelectCharButton(m_cancelDeleteButton, false, false);
        EnableSelectCharButton(m_deleteNowButton, false, false);
    } else if (static_cast<int32_t>(c->deleteDate) < 1) {
        EnableSelectCharButton(m_reserveButton, true, true);
        EnableSelectCharButton(m_deleteNowButton, false, false);
        EnableSelectCharButton(m_cancelDeleteButton, false, false);
    } else {
        EnableSelectCharButton(m_reserveButton, false, true);
        EnableSelectCharButton(m_cancelDeleteButton, true, true);
        EnableSelectCharButton(m_deleteNowButton, CTimeStamp().Set(static_cast<int32_t>(c->deleteDate)).IsPast(),
                               false);
    }
}

// Each range includes its first number and excludes its end. With 9 normal, 3 premium and 2
// billing slots, 9 to 11 are premium and 12 to 13 billing. Other slots give an empty text, never
// null, so OnDraw can test the first character.
const char* UINewSelectCharWnd::SlotServiceMark(int32_t j) const {
    const int32_t s = m_page * kSlotsPerPage + j;
    const int32_t normal = g_login.normalSlots, premium = g_login.premiumSlots, billing = g_login.billingSlots;
    if (s >= normal && s < normal + premium) return "Premium ";
    if (s >= normal + premium && s < normal + premium + billing) return "Billing ";
    return "";
}

bool UINewSelectCharWnd::IsSlotLocked(int32_t j) const {
    const int32_t s = m_page * kSlotsPerPage + j;
    // An occupied slot is never locked, even beyond the limits: with 9 usable slots a character in
    // slot 12 can still be picked, while an empty slot 12 is locked.
    return IsEmpty(s) && (s >= UsableSlotCount() || s >= OpenSlotCount());
}

void UINewSelectCharWnd::OnDraw() {
    ClearDC(controls::kColorKey);
    const int32_t selectedNumber = SelectedSlotNumber();
    for (int32_t j = 0; j < kSlotsPerPage; ++j) {
        const int32_t s = m_page * kSlotsPerPage + j;
        // The slot numbers fill whole pages, so for a page in range this stops the loop only when
        // there are no slots at all.
        if (s >= m_slotNumberCount) break;
        const char* mark = SlotServiceMark(j);
        if (*mark) {
            TextOut(163 * j + 136, 50, mark, 0, 1, 15, kSelectCharRed);
            TextOut(163 * j + 142, 63, "Service", 0, 1, 15, kSelectCharRed);
        }
        const CHARACTER_INFO* c = IsEmpty(s) ? nullptr : Character(s);
        SlotDisplay& shown = m_display[static_cast<size_t>(s)];
        if (c) {
            const int32_t sex = c->sex == kCharSexOfAccount ? DefaultSex() : c->sex;
            // The drawer is built anew for each character on each draw, so it takes the record's
            // current looks. The window's start time goes to all of them as a common time base.
            FuncDrawWNDChar drawer(this, shown.x, shown.y, static_cast<uint8_t>(sex), static_cast<int16_t>(c->job),
                                   static_cast<int16_t>(c->body), static_cast<int16_t>(c->hairStyle),
                                   static_cast<int16_t>(c->accessory), static_cast<int16_t>(c->accessory2),
                                   static_cast<int16_t>(c->accessory3), static_cast<int32_t>(c->robePalette), 0, 0,
                                   c->clothesColor, c->hairColor, shown.action, 0, static_cast<int32_t>(m_startTime));
            drawer.Draw(1);
        }
        // Repeated on each draw, so the lock follows the limits and the empty marks without a
        // separate update.
        EnableSelectCharButton(m_slotButtons[static_cast<size_t>(j)], !IsSlotLocked(j), true);
        if (c && c->deleteDate > 0) {
            const bool past = CTimeStamp().Set(static_cast<int32_t>(c->deleteDate)).IsPast();
            // The deletion date can pass while the window is open. Checking here brings up "delete
            // now" without waiting for the next UpdateInfo.
            if (s == selectedNumber && past) EnableSelectCharButton(m_deleteNowButton, true, false);
            // Set after the character has been drawn, so a newly reserved or cancelled deletion
            // changes the pose from the next draw on.
            shown.action = kDeletionAction;
        } else {
            shown.action = 0;
        }
    }
    const CHARACTER_INFO* selected = IsEmpty(selectedNumber) ? nullptr : Character(selectedNumber);
    const bool deletable =
        selected && selected->deleteDate > 0 && CTimeStamp().Set(static_cast<int32_t>(selected->deleteDate)).IsPast();
    // The counterpart to the enabling inside the loop: the button goes away as soon as the
    // selected slot has no character, no deletion date or one still to come.
    if (!deletable) EnableSelectCharButton(m_deleteNowButton, false, false);
}

void UINewSelectCharWnd::OnProcess() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    // Letting go of the left button anywhere closes the open menu window; it is looked up first so
    // that nothing is deleted when none is open.
    if (g_mouse.GetLBtn() == CMouse::kReleased && windows->GetWindow(kMenuWndId)) windows->DeleteWindow(kMenuWndId);
    if (g_mouse.GetLBtn() != CMouse::kUp) Invalidate();
    // Repeated on every pass, so the notice stays above windows that were opened or raised after
    // it.
    if (UIWindow* notice = windows->GetWindow(kNoticeWndId)) windows->BringToTop(notice);
    // The selected slot is processed and redrawn on every pass, even when the mouse is idle.
    // m_selected is used as an index unchecked and must stay below kSlotsPerPage.
    if (UISlotBmpButton* slot = m_slotButtons[static_cast<size_t>(m_selected)]) {
        slot->OnProcess();
        slot->Invalidate();
    }
}

// Handles the make and delete buttons only; other ids are ignored. Enabling one does not disable
// the other on the same spot, so the caller has to do both.
void UINewSelectCharWnd::EnableButton(int32_t id) {
    if (id == ID_MAKE) EnableSelectCharButton(m_makeButton, true, false);
    if (id == ID_DELETE) EnableSelectCharButton(m_deleteButton, true, false);
}

void UINewSelectCharWnd::DisableButton(int32_t id) {
    if (id == ID_MAKE) EnableSelectCharButton(m_makeButton, false, false);
    if (id == ID_DELETE) EnableSelectCharButton(m_deleteButton, false, false);
}

// Copies the selection to the client data for code outside this window. It must be called again
// after each change of page or position, since nothing else here keeps the copy current.
void UINewSelectCharWnd::SetSelectedSlotNumber() {
    if (CClientData* data = InstanceCClientData()) data->m_selectedSlot = SelectedSlotNumber();
}

// Saves the number across the whole list, not the position on the page; OnCreate splits it again
// when the window is next built.
void UINewSelectCharWnd::SaveSlot() const { loginwindows::WriteClientNumber(kSlotValue, SelectedSlotNumber()); }

void RegisterSelectCharWindow() {
    // Has to run before the window is requested by its id. The factory builds a new window at each
    // call and passes ownership to the caller.
    UIWindowMgr::RegisterWindow(UINewSelectCharWnd::kWindowId, [] { return std::make_unique<UINewSelectCharWnd>(); });
}
