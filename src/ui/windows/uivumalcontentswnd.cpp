// The mail read window: the mail the store names as read, its Dude and
// items to take, and the answer and delete buttons.
#include <cstring>
#include <memory>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/bytewriter.h"
#include "base/format.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "contents/vumal/vumalsystemmgr.h"
#include "network/connection.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitextbutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uivumalwnds.h"

namespace {

// Shows the one mail that the store names by m_currentBox and m_readMailId, and turns clicks into
// requests about it. BuildContents copies sender, title and Dude into members once. The items come
// separately: MSG_REFRESH makes RefillAttachments read them from CClientData, and drawing,
// hovering and the take-items command all work on that copy. Take and delete requests read box and
// id from the store again when clicked, so the store has to keep naming the same mail while the
// window is open.
constexpr int32_t kReaderTitleMsg = 2727, kReaderAskDelete = 356;
constexpr int32_t kReaderDeleteCaption = 3542, kReaderAnswerCaption = 3543;
constexpr int32_t kReaderInboxWnd = 263, kReaderInboxRedrawMsg = 60;

}  // namespace

// Rejects points outside the strip first, then tests the slots with strict comparisons. A slot
// therefore takes 23 columns: with its left edge at L, L+1 to L+23 hit, while L and L+24 do not.
// Everything else gives -1.
int32_t VumalAttachmentAt(int32_t x, int32_t y) {
    if (x < 30 || x > 190 || y < 309 || y > 333) return -1;
    for (int32_t k = 0; k < vumalwnd::kSlotCount; ++k)
        if (vumalwnd::kIconX + vumalwnd::kSlotStep * k < x && x < vumalwnd::kIconX + vumalwnd::kSlotStep * k + 24) return k;
    return -1;
}

// Adds the option count to the name when the item is identified and has options. The balloon is
// placed from the slot number and not from the mouse, so it stays put while the pointer moves
// inside one icon.
void ShowVumalAttachmentBalloon(UIWindow& window, const ITEM_RECORD& item, int32_t slot) {
    constexpr int32_t kOptionsText = 2600, kBalloonY = 290;
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    if (!mode || item.GetItemId() == 0) return;
    std::string name;
    item.MakeFullName(name);
    const std::string text = item.isIdentified != 0 && item.optionCount > 0
                                 ? FormatMsg(MsgStr(kOptionsText), name, item.optionCount)
                                 : name;
    int32_t x = vumalwnd::kIconX + vumalwnd::kSlotStep * slot, y = kBalloonY;
    window.GetScreenPos(x, y);
    mode->ShowBalloonText(text, x, y, CClientData::GetItemNameColor(item), 0);
}

// Empty slots are skipped, so the result is packed: with slots 0 and 2 filled, the items land at
// indexes 0 and 1. An index here is a drawing position, not a slot number of CClientData. Without
// client data the list is empty.
std::vector<ITEM_RECORD> VumalAttachedItems() {
    std::vector<ITEM_RECORD> items;
    if (const CClientData* data = InstanceCClientData())
        for (int32_t slot = 0; slot < CClientData::kMailAttachCount; ++slot)
            if (ITEM_RECORD item = data->GetMailAttachment(slot); item.count > 0) items.push_back(item);
    return items;
}

UIVumalContentsWnd::UIVumalContentsWnd() = default;
UIVumalContentsWnd::~UIVumalContentsWnd() = default;

void UIVumalContentsWnd::OnCreate(int32_t w, int32_t) {
    MakeBaseButton();
    MakeCloseButton("", w);
    BuildContents();
}

// Clears the copied fields first, so a mail that can't be found leaves blank texts, no Dude and
// just the delete button. It adds children without removing earlier ones; a second call on the
// same window would stack another set.
void UIVumalContentsWnd::BuildContents() {
    m_senderName.clear();
    m_title.clear();
    m_dude = 0;
    m_isNoReply = false;
    CVumalSystemMgr* store = InstanceCVumalSystemMgr();
    const MAIL_RECORD* mail = store ? store->FindMail(store->m_currentBox, store->m_readMailId) : nullptr;
    if (mail) {
        // The tag is split off the raw title before the other tags are replaced, which gives both
        // the no-reply sign and a title without the marker.
        const auto [noReply, title] = CTagMgr::RemoveNrTag(mail->title);
        m_isNoReply = noReply;
        m_senderName = CTagMgr::ReplaceMsgTags(mail->senderName);
        m_title = CTagMgr::ReplaceMsgTags(title);
        const std::string text = CTagMgr::ReplaceMsgTags(mail->text);
        auto edit = std::make_unique<UIVumalEditCtrl3>();
        edit->Create(267, 192);
        edit->Move(15, 81);
        edit->SetId(ID_TEXT);
        edit->m_maxLength = UIVumalComposeWnd::kTextLimit;
        edit->SetBackColor(189, 206, 247);
        edit->SetTextColor(49, 49, 49, -1);
        edit->m_disabled = true;
        // The raw pointer has to be taken before the move. AddChild then owns the control, and
        // edit is null afterwards.
        m_textEdit = edit.get();
        AddChild(std::move(edit));
        // Either tag alone is enough to send the text as a link message. The message carries a
        // pointer into the local text, which is good only until this block ends.
        if (text.find("<NAVIL>") != std::string::npos || text.find("</NAVIL>") != std::string::npos)
            m_textEdit->SendMsg(this, UIEditCtrl::kMsgInsertNaviLink, reinterpret_cast<intptr_t>(text.c_str()));
        else
            m_textEdit->SetText(text.c_str());
        m_textEdit->SetLinkColor(vumalwnd::kLinkColour);
        const std::string receive = VumalPicture("btn_receive");
        // The two take buttons share their pictures and differ by id and position. Each exists
        // only if the mail had something of its kind at build time, so the methods below test the
        // pointers.
        if (mail->itemCount != 0) {
            m_takeItemsButton = AddBitmapButton(*this, ID_TAKE_ITEMS, receive + "_out.bmp", receive + "_over.bmp",
                                                receive + "_press.bmp", nullptr);
            m_takeItemsButton->Move(252, 312);
        }
        if (mail->dude > 0) {
            m_dude = mail->dude;
            m_takeDudeButton = AddBitmapButton(*this, ID_TAKE_DUDE, receive + "_out.bmp", receive + "_over.bmp",
                                               receive + "_press.bmp", nullptr);
            m_takeDudeButton->Move(252, 345);
        }
        // Two separate signs forbid an answer. The flag, or a box other than 0, means the button
        // is not made at all; the tag in the title leaves it in place but disabled.
        if (store->m_currentBox == 0 && !(mail->flags & CVumalSystemMgr::MAIL_FLAG_NOREPLY))
            m_answerButton = AddVumalButton(*this, ID_ANSWER, 224, 376, 70, kReaderAnswerCaption);
        // Has to follow the creation of m_answerButton, because the handler does nothing while
        // that pointer is null.
        if (m_isNoReply) SendMsg(this, MSG_NO_REPLY);
    }
    m_deleteButton = AddVumalButton(*this, ID_DELETE, 6, 376, 50, kReaderDeleteCaption);
    Invalidate();
}

// Takes a fresh copy of the attachments. BuildContents does not fill this list, so until
// MSG_REFRESH arrives the slots draw empty and the take-items command sends nothing.
void UIVumalContentsWnd::RefillAttachments() {
    m_attachments = VumalAttachedItems();
    Invalidate();
}

// Non-zero disables the button and zero enables it again, which undoes the disabling that
// TakeAttachments does after sending.
void UIVumalContentsWnd::SetItemButtonWaiting(int32_t waiting) {
    if (m_takeItemsButton) m_takeItemsButton->Enable(waiting == 0);
}

void UIVumalContentsWnd::SetDudeButtonWaiting(int32_t waiting) {
    if (m_takeDudeButton) m_takeDudeButton->Enable(waiting == 0);
}

// Hides the button rather than disabling it. The control stays a child of the window, so the
// pointer remains usable.
void UIVumalContentsWnd::DisableItemButton() {
    if (m_takeItemsButton) m_takeItemsButton->SetShow(0);
}

void UIVumalContentsWnd::DisableDudeButton() {
    if (m_takeDudeButton) m_takeDudeButton->SetShow(0);
}

// With m_dude at 0, OnDraw leaves out the amount and the take command sends nothing. The button
// itself is not changed here; DisableDudeButton does that.
void UIVumalContentsWnd::ClearDude() {
    m_dude = 0;
    Invalidate();
}

// Serves both take buttons, which differ only in packet id. A disabled button means a request is
// already waiting, so further commands send nothing until SetItemButtonWaiting or
// SetDudeButtonWaiting is called with 0.
void UIVumalContentsWnd::TakeAttachments(uint16_t packetId, UIBitmapButton* button) {
    const CVumalSystemMgr* store = InstanceCVumalSystemMgr();
    if (!store || !button || button->IsDisabled()) return;
    ByteWriter packet;
    // The order of fields is packet id, mail id, box, the same as in UIVumalInboxWnd::TakeMails.
    // Both places have to change together.
    packet.U16(packetId).I64(store->m_readMailId).U8(store->m_currentBox);
    std::vector<uint8_t> bytes = packet.Take();
    InstanceCTevConnection().SendPacket(static_cast<int>(bytes.size()), bytes.data());
    // The button waits for the answer.
    button->Enable(false);
    Invalidate();
}

void UIVumalContentsWnd::Delete() {
    CVumalSystemMgr* store = InstanceCVumalSystemMgr();
    const MAIL_RECORD* mail = store ? store->FindMail(store->m_currentBox, store->m_readMailId) : nullptr;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!mail || !windows) return;
    // Tested before the question, so the player is not asked to confirm a deletion that would then
    // be refused. Either flag is enough to keep the mail.
    if (mail->flags & (CVumalSystemMgr::MAIL_FLAG_DUDE | CVumalSystemMgr::MAIL_FLAG_ITEMS)) {
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(vumalwnd::kKeptWithAttachments)),
                         vumalwnd::kChatColour, 0);
        return;
    }
    // The record pointer is not used after this dialog; the id and box for the request are read
    // from the store once it has closed.
    if (windows->ShowModalMessageBox(MsgStr(kReaderAskDelete), 2, 1, 0, 0, vumalwnd::kBoxCaption, 280, 120, 0) !=
        UIWindowMgr::MODAL_OK)
        return;
    controls::SendModeMsg(vumalwnd::kModeDeleteMail, static_cast<intptr_t>(store->m_readMailId), store->m_currentBox);
    // Comes last, since no member of this window may be needed once it is deleted.
    windows->DeleteWindow(kWindowId);
}

// Button commands are answered here with 0 even when their condition fails, so they don't reach
// the base class. Messages without a case of their own do.
intptr_t UIVumalContentsWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                     intptr_t y) {
    switch (message) {
        case kCommandMsg:
            switch (wparam) {
                case ID_TAKE_ITEMS:
                    if (!m_attachments.empty()) TakeAttachments(UIVumalInboxWnd::kTakeItemsPacket, m_takeItemsButton);
                    return 0;
                case ID_TAKE_DUDE:
                    if (m_dude > 0) TakeAttachments(UIVumalInboxWnd::kTakeDudePacket, m_takeDudeButton);
                    return 0;
                case kCloseButtonId:
                    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
                        // The list window drops its messages while the read window exists, so the
                        // deletion has to come before the redraw message or the list would ignore
                        // it.
                        windows->DeleteWindow(kWindowId);
                        // Clears the store's note of which mail is being read, now that its window
                        // is closed.
                        if (CVumalSystemMgr* store = InstanceCVumalSystemMgr()) store->m_readMailId = 0;
                        if (UIWindow* inbox = windows->GetWindow(kReaderInboxWnd)) inbox->SendMsg(this, kReaderInboxRedrawMsg);
                    }
                    return 0;
                case ID_DELETE: Delete(); return 0;
                case ID_ANSWER:
                    // The pointer refers to m_senderName and lives no longer than this window.
                    if (!m_isNoReply) controls::SendModeMsg(vumalwnd::kModeCompose, reinterpret_cast<intptr_t>(m_senderName.c_str()), 0);
                    return 0;
                default: return 0;
            }
        case MSG_REFRESH: RefillAttachments(); return 0;
        case MSG_NO_REPLY:
            // Does nothing for a mail that may be answered, so the message can arrive at any time
            // without harm.
            if (m_isNoReply && m_answerButton) m_answerButton->Enable(false);
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

// Returns a copy of the item, or a blank record whose id the callers test as a miss. With two
// items, a point on the third slot gives k = 2, which is not below the size 2, so it is a miss.
// m_hoverIndex changes only on a hit.
ITEM_RECORD UIVumalContentsWnd::HitAttachment(int32_t x, int32_t y) {
    const int32_t k = VumalAttachmentAt(x, y);
    if (k < 0 || static_cast<size_t>(k) >= m_attachments.size()) return ITEM_RECORD{};
    m_hoverIndex = k;
    return m_attachments[static_cast<size_t>(k)];
}

void UIVumalContentsWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Clicks below the title bar stop here, so the base class can't act on them.
    if (y < 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UIVumalContentsWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = HitAttachment(x, y);
    // A non-zero id means HitAttachment has just set m_hoverIndex, so the index belongs to this
    // item.
    if (item.GetItemId() != 0) ShowVumalAttachmentBalloon(*this, item, m_hoverIndex);
}

void UIVumalContentsWnd::OnRBtnDown(int32_t x, int32_t y) {
    // A local copy whose address goes out with the message below; it is gone when this method
    // returns.
    ITEM_RECORD item = HitAttachment(x, y);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (item.GetItemId() == 0 || !windows) return;
    if (UIWindow* info = windows->MakeWindow(kItemInfoWndId))
        info->SendMsg(this, kItemInfoShowMsg, reinterpret_cast<intptr_t>(&item));
}

// Draws from back to front. Texts and amounts come from the members, not from the store, so later
// changes to the mail record show up only through the methods that update those members.
void UIVumalContentsWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(VumalPicture("bg_vumal_read.bmp")), false);
    DrawTitleBar(false, MsgStr(kReaderTitleMsg), 0);
    TextOut(8, 29, m_senderName.c_str(), static_cast<int32_t>(m_senderName.size()), 0, 12, 0x95330F, true);
    TextOut(9, 52, m_title.c_str(), static_cast<int32_t>(m_title.size()), 0, 12, 0x313131);
    DrawBitmap(19, 342, controls::LoadUIBitmap(VumalPicture("icon_dude.bmp")), false);
    if (m_dude > 0) {
        char grouped[kFormatNumber64BufferSize];
        const std::string amount = FormatMsg("%s Dude", FormatNumber64(m_dude, grouped, sizeof grouped));
        TextOut(50, 350, amount.c_str(), static_cast<int32_t>(amount.size()), 0, 11, 0x737373, true);
    }
    // Lays the empty look under all slots first; the loop after it paints the filled look and the
    // icon over the slots in use.
    for (int32_t k = 0; k < vumalwnd::kSlotCount; ++k)
        DrawBitmap(vumalwnd::kSlotX + vumalwnd::kSlotStep * k, vumalwnd::kSlotY, controls::LoadUIBitmap(VumalPicture("shadow_item_off.bmp")), false);
    // Bounded by both the list and the slots on screen, because the list is filled up to a
    // different constant, kMailAttachCount.
    for (size_t k = 0; k < m_attachments.size() && k < vumalwnd::kSlotCount; ++k) {
        const auto at = static_cast<int32_t>(k);
        DrawBitmap(vumalwnd::kSlotX + vumalwnd::kSlotStep * at, vumalwnd::kSlotY, controls::LoadUIBitmap(VumalPicture("shadow_item_on.bmp")), false);
        DrawItemIconWithCount(vumalwnd::kIconX + vumalwnd::kSlotStep * at, vumalwnd::kIconY, m_attachments[k], m_attachments[k].isIdentified != 0,
                              false);
    }
}
