// The mail compose window: the recipient checked by the server, the title,
// the text with item links, up to five items and an amount of Dude, and the
// postage worked out as the player writes.
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "base/bytewriter.h"
#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamemode.h"
#include "gamemode/gamemodemsgs.h"
#include "network/connection.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiitemtagctrl.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/itemwindowsupport.h"
#include "ui/windows/uivumalwnds.h"

namespace {

constexpr uint16_t kCheckRecipientPacket = 0x0A13;
// The name field is one byte longer than kLongestName, so even a name of 23 bytes leaves a byte
// over in the packet.
constexpr size_t kComposeNameField = 24;
constexpr int32_t kLongestName = 23;
constexpr int32_t kShortestTitle = 4, kLongestTitle = 51;
// The longest text the server takes; the edit itself stops at its limit.
constexpr size_t kLongestText = 1001;
constexpr int32_t kCheckNameCaption = 3545, kSendCaption = 3544, kWeightLabel = 3035;
constexpr int32_t kNoRecipient = 2595, kNameTooLong = 2599, kNameHasLink = 2812, kBadTitle = 2596,
                  kTextTooLong = 2628, kTooMuchDude = 2613, kCannotPay = 2643, kUnconfirmed = 2611,
                  kTextHasLink = 3042, kUnknownJobMsg = 3388;
constexpr int32_t kUnknownJobs[] = {4046, 4225};
constexpr int32_t kComposeCountBoxWnd = 15, kComposeCountBoxAsk = 13;
constexpr uint32_t kLinkRefusalColour = 0x0000FF;

// Shows a message string as a chat line, or nothing when there is no window manager. It returns
// void so that Send can refuse and leave in a single return statement.
void ComposeChatLine(int32_t message, uint32_t colour = vumalwnd::kChatColour) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(message)), colour, 0);
}

// The returned pointer does not own the field. AddChild takes over the unique_ptr, so the address
// is taken before the move and is good for as long as the parent keeps the child.
UIEditCtrl_Custom* AddComposeField(UIWindow& parent, int32_t x, int32_t y, int32_t w, int32_t h, int32_t limit) {
    auto edit = std::make_unique<UIEditCtrl_Custom>();
    edit->Create(w, h);
    edit->Move(x, y);
    edit->m_maxLength = limit;
    UIEditCtrl_Custom* made = edit.get();
    parent.AddChild(std::move(edit));
    return made;
}

// The line starts hidden and without text. SetReceiverInfo fills and shows it, and Send relies on
// one of these lines staying empty until then.
UIStaticText* AddComposeRecipientLine(UIWindow& parent, int32_t y, int32_t w) {
    auto text = std::make_unique<UIStaticText>();
    text->Create(w, 16);
    text->Move(172, y);
    text->SetFont(0, 11, 0, 0);
    text->SetTextColor(198, 40, 40);
    text->SetShow(0);
    UIStaticText* made = text.get();
    parent.AddChild(std::move(text));
    return made;
}

std::string ComposeGrouped(int64_t value) {
    char buffer[kFormatNumber64BufferSize];
    return FormatNumber64(value, buffer, sizeof buffer);
}

}  // namespace

UIVumalComposeWnd::UIVumalComposeWnd() = default;

// The body runs before the members and the base class are torn down, so the link control can still
// reach the text edit and the host window it was given in InsertItemLink.
UIVumalComposeWnd::~UIVumalComposeWnd() {
    if (m_linkCtrl) m_linkCtrl->ClearLinks();
}

void UIVumalComposeWnd::OnCreate(int32_t w, int32_t) {
    MakeBaseButton();
    MakeCloseButton("", w);
    m_recipientEdit = AddComposeField(*this, 8, 26, 150, 18, 50);
    m_recipientEdit->SetBackColor(255, 255, 255);
    m_recipientEdit->SetFrameColor(166, 166, 166);
    m_recipientEdit->m_noFrame = 0;
    m_recipientEdit->SetTextColor(49, 49, 49, -1);
    // This second field lies exactly over the first. The first takes the typed name; this one is
    // disabled and hidden until SetReceiverInfo swaps the two to show the confirmed name.
    m_recipientNameEdit = AddComposeField(*this, 8, 26, 150, 18, 50);
    m_recipientNameEdit->SetFrameColor(166, 166, 166);
    m_recipientNameEdit->m_noFrame = 0;
    m_recipientNameEdit->SetTextColor(15, 51, 149, -1);
    m_recipientNameEdit->m_disabled = true;
    m_recipientNameEdit->SetShow(0);

    auto check = std::make_unique<UIBmpTextButton>();
    const std::string stem = VumalPicture("btn_confirm_id_empty");
    check->SetBitmapName((stem + "_out.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
    check->SetBitmapName((stem + "_over.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
    check->SetBitmapName((stem + "_press.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
    check->SetBitmapName((stem + "_out.bmp").c_str(), UIBitmapButton::BITMAP_DISABLED);
    // The button takes its size from its pictures, so they must be set before this call. A picture
    // that yields no size still gives a button of at least 1 by 1.
    check->Create(std::max(check->GetLargestWidth(), 1), std::max(check->GetLargestHeight(), 1));
    check->Move(162, 26);
    check->SetId(ID_CHECK_NAME);
    check->SetCaption(MsgStr(kCheckNameCaption));
    for (int32_t state = 0; state < 3; ++state)
        check->AddTextStyle(state, 12, 0x313131, 0, 0, UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
    check->AddTextStyle(UIBmpTextButton::kDisabledStyle, 12, 0xC2C2C2, 0, 0, UIBmpTextButton::kCentred,
                        UIBmpTextButton::kCentred);
    m_checkNameButton = check.get();
    AddChild(std::move(check));

    m_levelText = AddComposeRecipientLine(*this, 25, 256);
    m_jobText = AddComposeRecipientLine(*this, 37, 256);
    m_codeText = AddComposeRecipientLine(*this, 49, 253);

    m_titleEdit = AddComposeField(*this, 6, 50, 155, 14, 50);
    m_titleEdit->SetText("TITLE");

    auto text = std::make_unique<UIVumalEditCtrl3>();
    text->Create(267, 192);
    text->Move(15, 81);
    text->SetId(ID_TEXT);
    text->m_maxLength = kTextLimit;
    text->SetBackColor(189, 206, 247);
    text->SetTextColor(49, 49, 49, -1);
    m_textEdit = text.get();
    AddChild(std::move(text));

    auto dude = std::make_unique<UIEditCtrl_Currency>();
    dude->Create(84, 14);
    dude->Move(45, 348);
    dude->m_maxLength = 13;
    dude->SetText("0");
    m_dudeEdit = dude.get();
    AddChild(std::move(dude));

    auto send = std::make_unique<UIBasicButton>();
    send->SetCaption(70, MsgStr(kSendCaption));
    send->Move(226, 376);
    send->SetId(ID_SEND);
    m_sendButton = send.get();
    AddChild(std::move(send));

    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->SetFocus(m_textEdit);
    // Fetches the attachments at once, so items attached before the window opened appear in the
    // first draw.
    Rebuild();
}

// Only fills the field for typing. The name still counts as unconfirmed, and Send refuses the mail
// until SetReceiverInfo has run.
void UIVumalComposeWnd::SetReceiverName(const std::string& name) {
    if (m_recipientEdit) m_recipientEdit->SetText(name.c_str());
}

// Takes over the confirmed recipient: keeps the character id for Send, shows level, job and code,
// and replaces the typed field and its check button with the fixed name. From then on the button
// cannot start another check. It uses the controls directly, so OnCreate must have run before.
void UIVumalComposeWnd::SetReceiverInfo(uint32_t charId, int32_t job, int32_t level, const std::string& name) {
    m_recipientCharId = charId;
    m_levelText->SetText(FormatMsg("Lv%d", level).c_str(), 0);
    m_levelText->SetShow(1);
    const bool unknownJob = std::find(std::begin(kUnknownJobs), std::end(kUnknownJobs), job) != std::end(kUnknownJobs);
    const CClientData* data = InstanceCClientData();
    // The jobs in kUnknownJobs show a message string instead of a looked-up name. Without client
    // data, or when the lookup gives null, the job line is left empty.
    const char* jobName = unknownJob ? MsgStr(kUnknownJobMsg) : data ? data->LookupJobSpriteName(job, 0) : "";
    m_jobText->SetText(jobName ? jobName : "", 0);
    m_jobText->SetShow(1);
    m_codeText->SetText(CClientData::MakeDisplayCode(charId).c_str(), 0);
    m_codeText->SetShow(1);
    m_recipientEdit->SetShow(0);
    m_checkNameButton->Enable(false);
    m_checkNameButton->SetShow(0);
    m_recipientNameEdit->SetText(name.c_str());
    m_recipientNameEdit->SetShow(1);
    Invalidate();
}

// Sends the typed name to the server if it has 1 to 23 bytes and no link tag; otherwise it answers
// in the chat and sends nothing. It does not wait for a reply, so the window looks the same until
// SetReceiverInfo is called.
void UIVumalComposeWnd::CheckRecipient() {
    const std::string name = m_recipientEdit->GetText();
    const auto n = static_cast<int32_t>(name.size());
    const bool hasLink = CTagMgr::HasLinkTag(name.c_str());
    if (n >= 1 && n <= kLongestName && !hasLink) {
        ByteWriter packet;
        packet.U16(kCheckRecipientPacket).FixedString(name, kComposeNameField);
        std::vector<uint8_t> bytes = packet.Take();
        InstanceCTevConnection().SendPacket(static_cast<int>(bytes.size()), bytes.data());
        return;
    }
    if (n >= 1 && n <= kLongestName) {
        ComposeChatLine(kNameHasLink);
        return;
    }
    if (n > kLongestName) ComposeChatLine(kNameTooLong);
    ComposeChatLine(hasLink ? kNameHasLink : kNoRecipient);
}

int64_t UIVumalComposeWnd::TypedDude() const {
    if (!m_dudeEdit) return 0;
    std::string text = m_dudeEdit->GetText();
    // The amount without its separators; anything but digits reads as 0.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    // The check needs a writable, zero-terminated buffer, hence the copy of the text. Text that
    // fails it counts as 0, so ComputeFee adds no share for it and Send treats it as a mail
    // without Dude.
    if (!CClientData::CheckNumberText(buffer.data())) return 0;
    int64_t amount = 0;
    for (const char* c = buffer.data(); *c; ++c) {
        if (*c < '0' || *c > '9') continue;
        const int64_t digit = *c - '0';
        // Tests for overflow before multiplying and stops at the largest int64_t. Callers that add
        // the postage to this amount must therefore compare by subtraction first, as Send and
        // OnDraw do.
        if (amount > (std::numeric_limits<int64_t>::max() - digit) / 10) return std::numeric_limits<int64_t>::max();
        amount = amount * 10 + digit;
    }
    return amount;
}

int64_t UIVumalComposeWnd::CharacterDude() const {
    const CClientData* data = InstanceCClientData();
    return data ? data->m_dude : 0;
}

// The postage is a fixed price for each attached item plus 2 percent of the Dude, rounded down.
// Hundreds and remainder are reckoned apart to keep the product small: 199 gives 1 * 2 + 99 * 2 /
// 100 = 2 + 1 = 3, and 12345 gives 246 + 0 = 246.
int64_t UIVumalComposeWnd::ComputeFee() const {
    const CClientData* data = InstanceCClientData();
    const int64_t items = data ? data->CountMailAttachments() : 0;
    const int64_t amount = TypedDude();
    // The share of the Dude, without overflow for any typed amount.
    const int64_t share = amount / 100 * 2 + amount % 100 * 2 / 100;
    return kPostagePerItem * items + share;
}

// Checks the mail step by step and leaves at the first refusal with a chat line, so nothing
// reaches the game mode until every check has passed. The postage is worked out again here because
// m_fee otherwise dates from the last draw.
void UIVumalComposeWnd::Send() {
    const std::string recipient = m_recipientEdit->GetText();
    const std::string confirmed = m_recipientNameEdit->GetText();
    const std::string title = m_titleEdit->GetText();
    const int64_t amount = TypedDude();
    const int64_t owned = CharacterDude();
    m_fee = ComputeFee();
    // Either field will do: a recipient set by SetReceiverInfo alone leaves the typed field empty.
    if (recipient.empty() && confirmed.empty()) return ComposeChatLine(kNoRecipient);
    if (title.size() < kShortestTitle || title.size() > kLongestTitle) return ComposeChatLine(kBadTitle);
    const std::string raw = m_textEdit->GetText();
    if (raw.size() > kLongestText) return ComposeChatLine(kTextTooLong);
    if (amount > 0) {
        if (amount > owned) return ComposeChatLine(kTooMuchDude);
        // The subtraction comes first so that the sum cannot overflow. With 1000 owned and no
        // items, 990 costs 19 postage and is refused at 1009, while 980 also costs 19 and passes
        // at 999.
        if (amount > std::numeric_limits<int64_t>::max() - m_fee || amount + m_fee > owned)
            return ComposeChatLine(kCannotPay);
    }
    // Catches a mail with items but no Dude, which skips the block above yet still has to pay its
    // postage.
    if (m_fee > 0 && m_fee > owned) return ComposeChatLine(kCannotPay);
    // The code line gets its text in SetReceiverInfo, so an empty one means that the recipient has
    // not been confirmed.
    if (m_codeText->GetText().empty()) return ComposeChatLine(kUnconfirmed);
    // This looks at the text as the edit holds it, before the link control's stored text takes its
    // place below. Moved after that step, it would test the text built from the window's own item
    // links. A refusal also empties the edit.
    if (CTagMgr::HasLinkTag(raw.c_str())) {
        m_textEdit->SetText("");
        return ComposeChatLine(kTextHasLink, kLinkRefusalColour);
    }
    std::string text;
    const std::vector<std::string>& lines = m_textEdit->GetLines();
    if (lines.empty()) {
        text = raw;
    } else {
        // The edit's lines are joined with nothing between them; when it has no lines the raw text
        // is used.
        for (const std::string& line : lines) text += line;
    }
    if (m_linkCtrl) {
        m_linkCtrl->SetTagText(text, m_textEdit->GetWidth());
        m_linkCtrl->BuildTaggedText();
        // The text built by the link control is used only if there is one; an empty result keeps
        // the plain text. Without item links there is usually no control at all, since SyncLinks
        // drops it.
        if (!m_linkCtrl->GetStoredText().empty()) text = m_linkCtrl->GetStoredText();
    }
    GameMailRecord mail;
    mail.value = static_cast<int32_t>(m_recipientCharId);
    mail.receiver = confirmed;
    mail.title = title;
    mail.text = text;
    mail.money = static_cast<int32_t>(std::min<int64_t>(amount, std::numeric_limits<int32_t>::max()));
    // The record lives on this stack frame and only its address is passed, so the receiver must
    // take what it needs before the call returns.
    controls::SendModeMsg(vumalwnd::kModeSendMail, reinterpret_cast<intptr_t>(&mail), 0);
}

// Takes a fresh copy of the attached items for drawing and hit tests. ComputeFee counts the items
// through the client data instead, so MSG_REFRESH has to follow a change of attachments, or the
// slots and the postage disagree.
void UIVumalComposeWnd::Rebuild() {
    m_attachments = VumalAttachedItems();
    Invalidate();
}

void UIVumalComposeWnd::InsertItemLink(const ITEM_RECORD& item) {
    if (!m_textEdit) return;
    // The link control is made for the first link and bound to the text edit and this window. If
    // the link is then refused, the control has no links and the next draw's SyncLinks frees it.
    if (!m_linkCtrl) {
        m_linkCtrl = std::make_unique<UIItemTagOnMail>();
        m_linkCtrl->SetTextBox(m_textEdit);
        m_linkCtrl->SetHost(this);
    }
    std::string name;
    item.MakeFullName(name);
    // The room for the name is tested before anything changes, so a refused link leaves the text
    // as it was.
    if (!m_linkCtrl->CanAddLink(name, m_textEdit->GetWidth())) return;
    // The control first gets the current text, because AppendLinkName works from what it holds.
    // The edit then shows the lengthened text, and the item itself is recorded last.
    m_linkCtrl->SetTagText(m_textEdit->GetText(), m_textEdit->GetWidth());
    const std::string withLink = m_linkCtrl->AppendLinkName(name);
    m_textEdit->SetText(withLink.c_str());
    m_textEdit->MoveCaretToEnd();
    m_linkCtrl->AddItemLink(item, vumalwnd::kLinkColour);
}

// Brings the link control up to date with what the player has typed; OnDraw calls it at the end of
// every draw. When no links are left the control is freed, so other methods must test m_linkCtrl
// before using it.
void UIVumalComposeWnd::SyncLinks() {
    if (!m_linkCtrl || !m_textEdit) return;
    m_linkCtrl->SetLines(m_textEdit->GetLines());
    m_linkCtrl->SetTagText(m_textEdit->GetText(), m_textEdit->GetWidth());
    m_linkCtrl->BuildTaggedText();
    if (m_linkCtrl->GetLinks().empty()) m_linkCtrl.reset();
}

void UIVumalComposeWnd::DragAndDrop(int32_t, int32_t, const DRAG_INFO* drag) {
    // Only items from the inventory can be attached; any other drop, or a missing drag, just ends
    // the drag.
    if (!drag || drag->kind != DragState::KIND_INVENTORY) {
        controls::SendModeMsg(vumalwnd::kModeEndDrag, 0, 0);
        return;
    }
    if (drag->count == 1) {
        // MSG_ATTACH_DRAG reads the current drag and not the record passed in here, so the drag
        // must still be running at this point.
        SendMsg(this, MSG_ATTACH_DRAG);
        return;
    }
    // A stack asks its count first; the count box answers with message 38.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->SetWindowShow(kComposeCountBoxWnd, 1);
        if (UIWindow* box = windows->GetWindow(kComposeCountBoxWnd)) box->SendMsg(this, kComposeCountBoxAsk, kCountPurpose);
    }
}

void UIVumalComposeWnd::OnProcess() {
    // The amount field gets its processing step only while it has the focus.
    if (m_dudeEdit && m_dudeEdit->IsFocused()) m_dudeEdit->OnProcess();
}

intptr_t UIVumalComposeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                    intptr_t y) {
    switch (message) {
        case kCommandMsg:
            switch (wparam) {
                case kCloseButtonId:
                    // Deleting the window can destroy this object, so the code returns at once and
                    // touches no member afterwards.
                    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
                    return 0;
                case ID_CHECK_NAME: CheckRecipient(); return 0;
                case ID_SEND: Send(); return 0;
                default: return 0;
            }
        case MSG_REFRESH: Rebuild(); return 0;
        case MSG_ATTACH_DRAG:
        case MSG_DETACH_DRAG:
            // Attaching and detaching differ only in the mode message. The item's index and count
            // are read and sent before the drag is ended, and the end message goes out even if
            // there was no drag.
            if (const DragState* drag = itemwindows::CurrentDrag())
                controls::SendModeMsg(message == MSG_ATTACH_DRAG ? vumalwnd::kModeAttach : vumalwnd::kModeDetach, drag->index,
                                      drag->count);
            controls::SendModeMsg(vumalwnd::kModeEndDrag, 0, 0);
            return 0;
        case MSG_ITEM_INFO:
            // The x argument carries the address of an item record, and 0 means there is none.
            // OnRBtnDown passes the address of a local variable, so it is valid only during this
            // call.
            if (x != 0)
                if (UIWindowMgr* windows = InstanceUIWindowMgr())
                    if (UIWindow* info = windows->MakeWindow(kItemInfoWndId)) info->SendMsg(this, kItemInfoShowMsg, x);
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Finds the attachment under a point and remembers its index in m_hoverIndex. A miss, or a slot
// past the last attachment (k = 2 with two items), gives an empty record and leaves m_hoverIndex
// at its old value, so callers must test the record before they use the index.
ITEM_RECORD UIVumalComposeWnd::HitAttachment(int32_t x, int32_t y) {
    const int32_t k = VumalAttachmentAt(x, y);
    if (k < 0 || static_cast<size_t>(k) >= m_attachments.size()) return ITEM_RECORD{};
    m_hoverIndex = k;
    return m_attachments[static_cast<size_t>(k)];
}

void UIVumalComposeWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The top 16 pixels, y = 0 to 15, keep the frame window's handling of a press. Lower presses
    // do not reach it and matter only on an attachment.
    if (y < 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // A press on an attachment drags it back out.
    const ITEM_RECORD item = HitAttachment(x, y);
    if (item.index == 0) return;
    // The drag carries the full count of the attachment, and no count is asked for.
    if (CGameMode* game = itemwindows::CurrentGameMode())
        game->BeginDragItem(DragState::KIND_MAIL_ATTACHMENT, item, item.count, -1);
}

void UIVumalComposeWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = HitAttachment(x, y);
    // The id test also guards m_hoverIndex, which belongs to this item only after a hit.
    if (item.GetItemId() != 0) ShowVumalAttachmentBalloon(*this, item, m_hoverIndex);
}

void UIVumalComposeWnd::OnRBtnDown(int32_t x, int32_t y) {
    ITEM_RECORD item = HitAttachment(x, y);
    if (item.GetItemId() != 0) SendMsg(this, MSG_ITEM_INFO, 0, 0, reinterpret_cast<intptr_t>(&item));
}

// Besides painting, this keeps state current: it recomputes m_fee, colours the amount field and
// syncs the item links. Typed changes to the amount show their postage at the next draw.
void UIVumalComposeWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(VumalPicture("bg_vumal_read.bmp")), false);
    if (m_recipientNameEdit && m_recipientNameEdit->GetShow())
        DrawBitmap(161, 21, controls::LoadUIBitmap(VumalPicture("bg_id_balloon.bmp")), false);
    const std::string limit = FormatMsg("/ %d", kTextLimit);
    TextOut(261, 276, limit.c_str(), static_cast<int32_t>(limit.size()), 0, 10, 0xD66E44);
    const std::string length = FormatMsg("%d", m_textEdit ? m_textEdit->GetTextLength() : 0);
    TextOutRightAligned(258, 276, length.c_str(), static_cast<int32_t>(length.size()), 0, 10, 0xD66E44);

    DrawBitmap(199, 305, controls::LoadUIBitmap(VumalPicture("bg_weight.bmp")), false);
    TextOut(245, 316, MsgStr(kWeightLabel), static_cast<int32_t>(std::strlen(MsgStr(kWeightLabel))), 0, 11, 0x737373);
    const CClientData* data = InstanceCClientData();
    const std::string weight = FormatMsg("%d", data ? data->m_mailAttachWeight : 0);
    TextOutRightAligned(244, 316, weight.c_str(), static_cast<int32_t>(weight.size()), 0, 11, 0x737373);

    FillBox(35, 347, 95, 16, 0xFFFFFFFF);
    DrawRect(35, 347, 95, 16, 0xFFA6A6A6);
    DrawBitmap(19, 342, controls::LoadUIBitmap(VumalPicture("icon_dude.bmp")), false);
    TextOut(135, 350, "/", 1, 0, 11, 0x737373);
    const std::string owned = FormatMsg("%s Dude", ComposeGrouped(CharacterDude()).c_str());
    TextOut(144, 350, owned.c_str(), static_cast<int32_t>(owned.size()), 0, 11, 0x737373, true);

    m_fee = ComputeFee();
    const int64_t amount = TypedDude();
    // True when amount and postage together exceed what the character owns. The first half
    // prevents overflow, since TypedDude can return the largest int64_t, and the second half may
    // add only once that is ruled out.
    const bool overDrawn = amount > std::numeric_limits<int64_t>::max() - m_fee || amount + m_fee > CharacterDude();
    DrawBitmap(9, 377, controls::LoadUIBitmap(VumalPicture("bg_tax.bmp")), false);
    const std::string fee = ComposeGrouped(m_fee);
    TextOutRightAligned(104, 382, fee.c_str(), static_cast<int32_t>(fee.size()), 0, 11, overDrawn ? 0x4E71CF : 0);
    if (m_dudeEdit && !m_dudeEdit->GetText().empty()) m_dudeEdit->m_textColor = overDrawn ? 0x0000FF : 0;

    // This test is narrower than overDrawn: the icons are tinted only when the postage alone is
    // more than the character owns.
    const bool tinted = m_fee > CharacterDude();
    // All slots are painted empty first, then the filled ones are painted over them. The second
    // loop also stops at kSlotCount, so a longer list cannot draw past the last slot.
    for (int32_t k = 0; k < vumalwnd::kSlotCount; ++k)
        DrawBitmap(vumalwnd::kSlotX + vumalwnd::kSlotStep * k, vumalwnd::kSlotY, controls::LoadUIBitmap(VumalPicture("shadow_item_off.bmp")), false);
    for (size_t k = 0; k < m_attachments.size() && k < vumalwnd::kSlotCount; ++k) {
        const auto at = static_cast<int32_t>(k);
        const ITEM_RECORD& item = m_attachments[k];
        DrawBitmap(vumalwnd::kSlotX + vumalwnd::kSlotStep * at, vumalwnd::kSlotY, controls::LoadUIBitmap(VumalPicture("shadow_item_on.bmp")), false);
        if (tinted)
            DrawItemIconTinted(1, vumalwnd::kIconX + vumalwnd::kSlotStep * at, vumalwnd::kIconY, item, item.isIdentified != 0, false);
        else
            DrawItemIconWithCount(vumalwnd::kIconX + vumalwnd::kSlotStep * at, vumalwnd::kIconY, item, item.isIdentified != 0, false);
    }
    SyncLinks();
}

// ---------------------------------------------------------------------------

void UIVumalEditCtrl3::OnCreate(int32_t w, int32_t h) {
    auto bar = std::make_unique<UIVumalScrollBar>();
    // The bar stands at the right edge over the full height, its width equal to the size of its
    // arrows. m_scrollBar only points to it; AddChild takes the ownership.
    bar->CreateAtWithSize(w - UIVumalScrollBar::kArrowSize, 0, h, UIScrollBar::ORIENT_VERTICAL,
                          UIVumalScrollBar::kArrowSize, UIVumalScrollBar::kArrowSize);
    m_scrollBar = bar.get();
    AddChild(std::move(bar));
}

void UIVumalScrollBar::OnDraw() {
    ClearDC(controls::kColorKey);
    if (!m_show || m_orientation != ORIENT_VERTICAL) return;
    FillBox(0, 0, kArrowSize, m_h, 0xFFFFFFFF);
    DrawBitmap(0, 0, controls::LoadUIBitmap(VumalPicture("scrollbar_arrow_upper.bmp")), false);
    const int32_t thumb = GetThumbSize();
    // The track is the height less the two arrows. A thumb larger than that would cover an arrow,
    // so it shrinks to a single pixel.
    const int32_t thumbHeight = thumb > m_h - 2 * kArrowSize ? 1 : thumb;
    // The thumb position counts from the end of the upper arrow, so the arrow's size is added. The
    // maximum keeps a negative position from drawing over that arrow.
    FillBox(0, std::max(kArrowSize, GetThumbPos() + kArrowSize), kArrowSize, thumbHeight, 0xFFE9E9E9);
    DrawBitmap(0, m_h - kArrowSize, controls::LoadUIBitmap(VumalPicture("scrollbar_arrow_down.bmp")), false);
}

// Ties each mail window's id to a function that makes it, and creates no window yet. It has to run
// before the window manager is asked for one of these ids.
void RegisterVumalWindows() {
    UIWindowMgr::RegisterWindow(UIVumalInboxWnd::kWindowId, [] { return std::make_unique<UIVumalInboxWnd>(); });
    UIWindowMgr::RegisterWindow(UIVumalComposeWnd::kWindowId, [] { return std::make_unique<UIVumalComposeWnd>(); });
    UIWindowMgr::RegisterWindow(UIVumalContentsWnd::kWindowId, [] { return std::make_unique<UIVumalContentsWnd>(); });
}
