/*
 * Runs two dialogs in which the player types an answer for an NPC, one for a number and one for a
 * line of text. Both build their field and OK button in MakeControls, receive the NPC's id by
 * message after creation, and send that id with the answer to the current game mode when OK is
 * pressed. The text dialog overrides OnOk to check the line first, and keeps a tag control beside
 * the field while item links are in it. Sending an answer deletes the dialog, so nothing of it may
 * be used afterwards.
 */
#include "ui/windows/uinpceditdialogwnd.h"

#include <cstdlib>
#include <string>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/itemrecord.h"
#include "contents/replay/replaymgr.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uiitemtagctrl.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/uisaydialogwnd.h"
#include "ui/wordfilter.h"

namespace {

// The margin, right and bottom values are subtracted from the dialog's size: a 176 x 46 dialog
// gets a field 176 - 77 = 99 wide and its OK button at (176 - 55, 46 - 32) = (121, 14).
constexpr int32_t kEditFieldX = 15, kEditFieldY = 22, kEditFieldMargin = 77, kEditFieldH = 16;
constexpr int32_t kEditFieldGrey = 232;
constexpr int32_t kEditOkRight = 55, kEditOkBottom = 32;
constexpr int32_t kEditLabelX = 15, kEditLabelY = 6;
constexpr uint32_t kEditRefusalColour = 0x0000FF;
constexpr uint32_t kEditItemLinkColour = 0x12B8A4;

// The label is fixed text chosen by service type, not an entry of the message table.
const char* NumberLabel() { return g_serviceType == kServiceBrazil ? "Insira o Numero" : "Input number "; }

UIWindowMgr* Windows() { return InstanceUIWindowMgr(); }

}  // namespace

UINpcEditDialogWnd::UINpcEditDialogWnd() : UIFrameWnd(false) {}
UINpcEditDialogWnd::~UINpcEditDialogWnd() = default;

void UINpcEditDialogWnd::MakeControls(int32_t w, int32_t h, int32_t maxLength, const char* text) {
    auto field = std::make_unique<UIEditCtrl>();
    field->Create(w - kEditFieldMargin, kEditFieldH);
    field->Move(kEditFieldX, kEditFieldY);
    field->m_maxLength = maxLength;
    field->SetBackColor(kEditFieldGrey, kEditFieldGrey, kEditFieldGrey);
    field->SetText(text);
    // The raw pointer is taken before the move, which empties the unique_ptr. From AddChild on the
    // child list owns the field and m_field merely refers to it.
    m_field = field.get();
    AddChild(std::move(field));
    if (UIWindowMgr* windows = Windows()) windows->SetFocus(m_field);
    // With the first text selected, typing replaces it, so the "0" of the number dialog need not
    // be erased by hand.
    m_field->SelectAll();
    auto ok = npcwindows::MakeButton("btn_ok", kOkId);
    ok->Move(w - kEditOkRight, h - kEditOkBottom);
    AddChild(std::move(ok));
    // UINT32_MAX marks that no NPC is set yet. MSG_NPC_ID must follow creation, because this
    // assignment overwrites an id set earlier.
    m_npcId = UINT32_MAX;
    m_defaultControlId = kOkId;
}

// The number dialog allows 12 characters and starts at "0".
void UINpcEditDialogWnd::OnCreate(int32_t w, int32_t h) { MakeControls(w, h, kMaxDigits, "0"); }

void UINpcEditDialogWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    const char* label = NumberLabel();
    TextOut(kEditLabelX, kEditLabelY, label, static_cast<int32_t>(std::char_traits<char>::length(label)), 0, 12, 0);
}

// The number as the C library reads it: blanks and a sign first, digits up
// to the first other character, 0 for none.
void UINpcEditDialogWnd::OnOk() {
    // An empty field sends nothing and leaves the dialog open, whereas text with no leading
    // number, such as "abc", is answered as 0.
    if (!m_field || m_field->GetText().empty()) return;
    const int32_t value = std::atoi(m_field->GetText().c_str());
    controls::SendModeMsg(kAnswerRequest, static_cast<intptr_t>(m_npcId), value);
    // kAnswerRequest and kWindowId are looked up in this class at compile time, so this method
    // serves window 56 alone. The text dialog hides both names with its own values and therefore
    // needs its own OnOk.
    if (UIWindowMgr* windows = Windows()) windows->DeleteWindow(kWindowId);
}

intptr_t UINpcEditDialogWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                     intptr_t y) {
    // This test stands before the switch, so while it holds the number dialog ignores OK and
    // MSG_NPC_ID as well.
    if (UISayDialogWnd::RefusedForMail()) return 0;
    switch (message) {
        case kCommandMsg:
            // Commands are recorded before OnOk, since OnOk may delete the dialog.
            RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                          static_cast<int32_t>(y));
            if (wparam == kOkId) OnOk();
            return 0;
        case MSG_NPC_ID: m_npcId = static_cast<uint32_t>(wparam); return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

UINpcTextEditDialogWnd::UINpcTextEditDialogWnd() = default;
UINpcTextEditDialogWnd::~UINpcTextEditDialogWnd() = default;

void UINpcTextEditDialogWnd::OnCreate(int32_t w, int32_t h) {
    MakeControls(w, h, kMaxLength, "");
    // MakeControls has to run first, as it creates the field that gets the id here.
    m_field->SetId(kFieldId);
}

// The links follow the field's markers; none left, no tag control.
void UINpcTextEditDialogWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    if (!m_itemTag || !m_field) return;
    // The text is handed over again at each draw, so links follow what the player has typed or
    // erased since. Drawing can thus destroy m_itemTag: GetItemTag returns null once the last link
    // is gone, and InsertItemLink makes a new control when needed.
    m_itemTag->SetTagText(m_field->GetText(), m_field->GetWidth());
    m_itemTag->BuildTaggedText();
    if (m_itemTag->GetLinks().empty()) m_itemTag.reset();
}

void UINpcTextEditDialogWnd::InsertItemLink(const ITEM_RECORD& item) {
    if (!m_field || !UIItemTagCtrl::FitsLink(item)) return;
    // The tag control is made at the first link, so a plain text answer has none. If CanAddLink
    // refuses the name below, the new control stays without a link until OnDraw drops it.
    if (!m_itemTag) {
        m_itemTag = std::make_unique<UIItemTagOnMegaPhone>();
        m_itemTag->SetHost(this);
        m_itemTag->SetInputLine(m_field);
    }
    std::string name;
    item.MakeFullName(name);
    if (!m_itemTag->CanAddLink(name, m_field->GetWidth())) return;
    // The tag control must know the field's current text before the name is appended; otherwise
    // what was typed since its last update would be missing from the text written back to the
    // field.
    m_itemTag->SetTagText(m_field->GetText(), m_field->GetWidth());
    const std::string text = m_itemTag->AppendLinkName(name);
    m_field->SetText(text.c_str());
    m_field->MoveCaretToEnd();
    m_itemTag->AddItemLink(item, kEditItemLinkColour);
}

// Takes the number of a message text, empties the field and shows the message in the chat. The
// dialog stays open for another try.
void UINpcTextEditDialogWnd::Refuse(int32_t text) {
    if (m_field) m_field->SetText("");
    if (UIWindowMgr* windows = Windows())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(text)), kEditRefusalColour, 0);
}

// Called from OnOk, which has already checked m_field. A null argument means the text carries no
// links, and the mode then receives 0 in place of a third value.
void UINpcTextEditDialogWnd::Answer(const char* linked) {
    // Copies: the answer deletes the dialog and its field with it.
    const std::string text = m_field->GetText();
    const std::string link = linked ? linked : "";
    CModeMgr* modes = InstanceCModeMgr();
    // The mode gets pointers into the two local strings, valid until this method returns. With no
    // current mode nothing is sent, yet the dialog closes all the same.
    if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr)
        mode->SendMsg(kAnswerRequest, static_cast<intptr_t>(m_npcId), reinterpret_cast<intptr_t>(text.c_str()),
                      linked ? reinterpret_cast<intptr_t>(link.c_str()) : 0);
    if (UIWindowMgr* windows = Windows()) windows->DeleteWindow(kWindowId);
}

void UINpcTextEditDialogWnd::OnOk() {
    if (!m_field || m_field->GetText().empty()) return;
    std::string text = m_field->GetText();
    // Only the first line is answered: "abc\ndef" becomes "abc", and the field is updated too
    // because Answer reads the text from there.
    if (const size_t feed = text.find('\n'); feed != std::string::npos) {
        text.resize(feed);
        m_field->SetText(text.c_str());
    }
    if (g_wordFilter.HasForbiddenWord(text.c_str())) {
        // Unlike Refuse, this keeps the text, turned red, so that the player can correct it.
        m_field->SetTextColor(255, 0, 0, 0);
        if (UIWindowMgr* windows = Windows())
            windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kForbiddenText)),
                             kEditRefusalColour, 0);
        return;
    }
    // Link tags standing in the plain text itself are refused; links have to come through the
    // field's link text or the tag control.
    if (CTagMgr::HasLinkTag(text.c_str())) return Refuse(kMixedLinksText);
    const std::string linkText = m_field->GetLinkText();
    const bool itemLinks = m_itemTag && !m_itemTag->GetStoredText().empty();
    // An answer can carry a single linked text, so links from the field and item links from the
    // tag control cannot go together.
    if (!linkText.empty() && itemLinks) return Refuse(kMixedLinksText);
    if (!linkText.empty()) return Answer(linkText.c_str());
    if (itemLinks) {
        const std::string tagged = m_itemTag->GetStoredText();
        if (CTagMgr::HasUnknownItemLink(tagged)) {
            // An item link that cannot be resolved empties the field without a chat line and sends
            // nothing.
            m_field->SetText("");
            return;
        }
        return Answer(tagged.c_str());
    }
    Answer(nullptr);
}

// While a mail is written the dialog takes only its OK.
intptr_t UINpcTextEditDialogWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                         intptr_t x, intptr_t y) {
    // Commands are handled before the mail test, the reverse of the number dialog, so OK still
    // works here while that test would refuse other messages.
    if (message == kCommandMsg) {
        RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                      static_cast<int32_t>(y));
        // Must come before OnOk, which reads the field: in playback the fixed text is answered,
        // whatever the field held.
        if (ReplayPlaybackFlag && m_field) m_field->SetText(kPlaybackText);
        if (wparam == kOkId) OnOk();
        return 0;
    }
    if (UISayDialogWnd::RefusedForMail()) return 0;
    if (message == MSG_NPC_ID) {
        m_npcId = static_cast<uint32_t>(wparam);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterNpcEditDialogWindows() {
    UIWindowMgr::RegisterWindow(UINpcEditDialogWnd::kWindowId, [] { return std::make_unique<UINpcEditDialogWnd>(); });
    UIWindowMgr::RegisterWindow(UINpcTextEditDialogWnd::kWindowId,
                                [] { return std::make_unique<UINpcTextEditDialogWnd>(); });
}
