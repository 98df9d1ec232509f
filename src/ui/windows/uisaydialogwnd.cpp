/*
 * Runs the NPC talk window and the two dialogs in which the player types a number or a text for an
 * NPC. Messages fill the talk window with lines and offer its button, and a press sends the
 * current request with the NPC's id to the game mode. The edit dialogs share MakeControls; their
 * OK checks the field, sends the answer and deletes the dialog. The NPC id comes in by message, so
 * it must arrive before the press that uses it. While the mail compose window is open,
 * RefusedForMail drops messages, except the text dialog's commands.
 */
#include "ui/windows/uisaydialogwnd.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/mode.h"
#include "app/modemgr.h"
#include "base/bytereader.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/itemrecord.h"
#include "contents/replay/replaymgr.h"
#include "platform/clock.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uiitemtagctrl.h"
#include "ui/controls/uitagtextviewer.h"
#include "ui/replaywindowstate.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/wordfilter.h"

namespace {

constexpr int32_t kSayViewerMargin = 10;
constexpr int32_t kSayViewerBottom = 40;
constexpr int32_t kSayWrapMargin = 65;
constexpr uint32_t kSayViewerGrey = 0xF2F2F2;
constexpr int32_t kSayButtonGap = 4;
constexpr int32_t kSayButtonBottom = 24;
constexpr int32_t kSayMailRefusal = 2730;
constexpr uint32_t kSayMailRefusalColour = 0x64FFFF;

// The time of the last accepted press of the talk's button or the menu's OK.
uint32_t g_lastNpcPress = 0;
// Tells "no press yet" from a press at time 0; without it, a press in the first kPressGapMs of the
// clock would be refused.
bool g_npcPressTaken = false;

}  // namespace

void UISayDialogWnd::ForgetLastPress() { g_npcPressTaken = false; }

// The unsigned difference stays right when the clock wraps: a last press at 0xFFFFFFF0 and now at
// 0x10 give 32 ms. A refused press does not move the stored time, so constant clicking cannot hold
// off the next accepted press.
bool UISayDialogWnd::TakePress() {
    const uint32_t now = platform::timeGetTime();
    if (g_npcPressTaken && now - g_lastNpcPress < kPressGapMs) return false;
    g_lastNpcPress = now;
    g_npcPressTaken = true;
    return true;
}

// More than a query: each refusal also writes a chat line, so call it once per message.
bool UISayDialogWnd::RefusedForMail() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows || !windows->GetWindow(kMailComposeWnd)) return false;
    windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kSayMailRefusal)),
                     kSayMailRefusalColour, 0);
    return true;
}

UISayDialogWnd::UISayDialogWnd() : UIFrameWnd(false) {}

void UISayDialogWnd::OnCreate(int32_t w, int32_t h) {
    auto viewer = std::make_unique<UITagTextViewer>();
    viewer->Create(w - 2 * kSayViewerMargin, h - kSayViewerBottom);
    viewer->m_backgroundColour = kSayViewerGrey;
    // Lines wrap narrower than the viewer: a window 300 wide gets a viewer of 280 and a line width
    // of 235.
    viewer->m_lineWidth = w - kSayWrapMargin;
    viewer->UpdateScroll();
    viewer->Move(kSayViewerMargin, kSayViewerMargin);
    m_viewer = viewer.get();
    AddChild(std::move(viewer));
    m_npcId = 0;
    m_defaultControlId = static_cast<int32_t>(kNoId);
    m_clearOnNextText = 0;
}

void UISayDialogWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

void UISayDialogWnd::Resize(int32_t w, int32_t h) {
    UIFrameWnd::Resize(w, h);
    if (m_viewer) m_viewer->Resize(w - 2 * kSayViewerMargin, h - kSayViewerBottom);
}

// Writes size and place straight into the record bound by BindLayout; before a record is bound
// there is nowhere to store them.
void UISayDialogWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->W() = m_w, m_layout->H() = m_h, m_layout->X() = m_x, m_layout->Y() = m_y;
}

// The message carries the record's address and the window keeps that pointer, so the record must
// stay alive as long as StoreInfo can be called.
void UISayDialogWnd::BindLayout(intptr_t record) {
    m_layout = reinterpret_cast<LayoutRecord*>(record);
    npcwindows::PlaceAtLayout(*this, m_layout);
}

std::vector<uint8_t> UISayDialogWnd::GetReplayState() {
    std::vector<uint8_t> state;
    MakeTlvBlock(state, kStateBegin, {});
    if (m_viewer)
        for (const std::string& line : m_viewer->GetTexts()) MakeTlvTextBlock(state, kStateLine, std::string_view(line));
    // The flag must follow the lines. RestoreState replays each line as MSG_ADD_TEXT, which resets
    // the flag, and a flag restored too early would also make the next line clear the viewer.
    MakeTlvI32Block(state, kStateClearFlag, m_clearOnNextText);
    MakeTlvBlock(state, kStateEnd, {});
    return state;
}

// The lines come back as the server's would, of no NPC; a line past the
// restore buffer is cut, a flag block too short for the flag is passed over.
void UISayDialogWnd::RestoreState(intptr_t address, intptr_t count) {
    WalkTlvBlocks(RestoreStateBytes(address, count), kStateBegin, kStateEnd,
                  [this](uint16_t tag, const uint8_t* payload, size_t size) {
                      if (tag == kStateLine) {
                          // The named string keeps the text alive while its address travels
                          // through SendMsg.
                          const std::string line = TlvText(payload, size);
                          SendMsg(nullptr, MSG_ADD_TEXT, reinterpret_cast<intptr_t>(line.c_str()), 0);
                      } else if (tag == kStateClearFlag && size >= sizeof(int32_t)) {
                          m_clearOnNextText = ByteReader(payload, size).I32();
                      }
                  });
}

// Buttons stand along the bottom edge from the right, 4 pixels apart.
void UISayDialogWnd::AddButton(int32_t controlId, const char* baseName) {
    if (!baseName) return;
    auto button = npcwindows::MakeButton(baseName, controlId);
    // In a window 300 wide, a first button of width 50 lands at x 246. A second of the same width
    // starts from 246 and moves left by 54 to 192, which ends it 4 pixels before the first.
    int32_t x = m_w - kSayButtonGap - button->GetWidth();
    for (const UIBitmapButton* shown : m_buttons) x -= shown->GetWidth() + kSayButtonGap;
    button->Move(x, m_h - kSayButtonBottom);
    // m_buttons holds plain pointers for the layout and the search by id, while the child list
    // owns the buttons.
    m_buttons.push_back(button.get());
    AddChild(std::move(button));
}

// Takes out the first button with this id; an unknown id does nothing, so MSG_WITHDRAW may come
// when no button is offered.
void UISayDialogWnd::RemoveButton(int32_t controlId) {
    const auto it = std::find_if(m_buttons.begin(), m_buttons.end(), [controlId](const UIBitmapButton* button) {
        return button->GetId() == static_cast<uint32_t>(controlId);
    });
    if (it == m_buttons.end()) return;
    UIBitmapButton* button = *it;
    // The pointer leaves m_buttons before the child is removed, so AddButton cannot measure a
    // button that is gone.
    m_buttons.erase(it);
    button->Move(m_w, m_h);
    RemoveChild(button, true);
}

void UISayDialogWnd::OnButton(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y) {
    // Recorded before any check, so presses refused by the time gap are in the recording as well.
    // The request goes along as the last value.
    RecordCommand(controlId, static_cast<int32_t>(lparam), static_cast<int32_t>(x), m_requestMsg);
    // In playback the recorded request comes back in y and replaces the current one before
    // anything is sent.
    if (ReplayPlaybackFlag) m_requestMsg = static_cast<int32_t>(y);
    if (controlId == static_cast<int32_t>(kNoId)) return;
    if (controlId == kButtonId) {
        // Only kButtonId is held to the time gap; other buttons send their own id at once, and the
        // text and buttons stay as they are.
        if (!TakePress()) return;
        controls::SendModeMsg(m_requestMsg, static_cast<intptr_t>(m_npcId), kButtonId);
        // The old text stays readable after the press; it is cleared when the next text arrives.
        // The button goes now, so it cannot be pressed again for the same offer.
        m_clearOnNextText = 1;
        SendMsg(nullptr, MSG_WITHDRAW);
        return;
    }
    controls::SendModeMsg(m_requestMsg, static_cast<intptr_t>(m_npcId), controlId);
}

intptr_t UISayDialogWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                 intptr_t y) {
    // Checked ahead of the switch, so it covers all messages to this window, added text and layout
    // records as well as presses.
    if (RefusedForMail()) return 0;
    switch (message) {
        case kCommandMsg: OnButton(static_cast<int32_t>(wparam), lparam, x, y); return 0;
        case windowmsg::ARROW_UP:
        case windowmsg::ARROW_DOWN:
            if (m_viewer) m_viewer->SendMsg(this, message);
            return 0;
        case MSG_OFFER_NEXT:
            m_defaultControlId = kButtonId;
            m_requestMsg = kNextRequest;
            AddButton(kButtonId, "btn_next");
            Invalidate();
            return 0;
        case MSG_ADD_TEXT:
            if (wparam) {
                // Only the first text after a press clears the viewer; later ones append. A null
                // text leaves both the viewer and the flag alone and just sets the NPC id.
                if (m_clearOnNextText && m_viewer) m_viewer->Clear();
                m_clearOnNextText = 0;
                if (m_viewer) m_viewer->SendMsg(this, UITagTextViewer::MSG_ADD_TEXT, wparam);
            }
            m_npcId = static_cast<uint32_t>(lparam);
            return 0;
        case MSG_WITHDRAW:
            m_defaultControlId = static_cast<int32_t>(kNoId);
            RemoveButton(kButtonId);
            Invalidate();
            return 0;
        case windowmsg::LAYOUT_RECORD: BindLayout(wparam); return 0;
        case MSG_OFFER_CLOSE:
            m_defaultControlId = kCloseButtonId;
            m_requestMsg = kCloseRequest;
            // Next and close share kButtonId, so MSG_WITHDRAW and the press treat them alike;
            // m_requestMsg alone tells which request is sent.
            AddButton(kButtonId, "btn_close");
            Invalidate();
            return 0;
        case MSG_CLEAR:
            if (m_viewer) m_viewer->Clear();
            return 0;
        // Replaces what later presses send, until another offer or a playback command sets the
        // request again.
        case MSG_SET_REQUEST: m_requestMsg = static_cast<int32_t>(wparam); return 0;
        case MSG_ADD_BUTTON: AddButton(static_cast<int32_t>(wparam), reinterpret_cast<const char*>(lparam)); return 0;
        case MSG_REMOVE_BUTTON: RemoveButton(static_cast<int32_t>(wparam)); return 0;
        case kRestoreStateMsg: RestoreState(wparam, lparam); return 0;
        default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterSayDialogWindow() {
    UIWindowMgr::RegisterWindow(UISayDialogWnd::kWindowId, [] { return std::make_unique<UISayDialogWnd>(); });
}

// --- The NPC's typed questions ----------------------------------------------------

namespace {

constexpr int32_t kEditFieldX = 15, kEditFieldY = 22, kEditFieldMargin = 77, kEditFieldH = 16;
constexpr int32_t kEditFieldGrey = 232;
constexpr int32_t kEditOkRight = 55, kEditOkBottom = 32;
constexpr int32_t kEditLabelX = 15, kEditLabelY = 6;
constexpr uint32_t kEditRefusalColour = 0x0000FF;
constexpr uint32_t kEditItemLinkColour = 0x12B8A4;

const char* NpcEditNumberLabel() { return g_serviceType == kServiceBrazil ? "Insira o Numero" : "Input number "; }

UIWindowMgr* NpcEditWindows() { return InstanceUIWindowMgr(); }

}  // namespace

UINpcEditDialogWnd::UINpcEditDialogWnd() : UIFrameWnd(false) {}
UINpcEditDialogWnd::~UINpcEditDialogWnd() = default;

// Both dialogs build their field and OK button here and differ in the length limit and the
// starting text. The field is created, filled and added as a child before it gets the focus and
// its text is selected.
void UINpcEditDialogWnd::MakeControls(int32_t w, int32_t h, int32_t maxLength, const char* text) {
    auto field = std::make_unique<UIEditCtrl>();
    field->Create(w - kEditFieldMargin, kEditFieldH);
    field->Move(kEditFieldX, kEditFieldY);
    field->m_maxLength = maxLength;
    field->SetBackColor(kEditFieldGrey, kEditFieldGrey, kEditFieldGrey);
    field->SetText(text);
    m_field = field.get();
    AddChild(std::move(field));
    if (UIWindowMgr* windows = NpcEditWindows()) windows->SetFocus(m_field);
    m_field->SelectAll();
    auto ok = npcwindows::MakeButton("btn_ok", kOkId);
    ok->Move(w - kEditOkRight, h - kEditOkBottom);
    AddChild(std::move(ok));
    // Stands for "no NPC told yet"; MSG_NPC_ID has to replace it before OK, or the answer goes out
    // with this value.
    m_npcId = UINT32_MAX;
    m_defaultControlId = kOkId;
}

void UINpcEditDialogWnd::OnCreate(int32_t w, int32_t h) { MakeControls(w, h, kMaxDigits, "0"); }

void UINpcEditDialogWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    const char* label = NpcEditNumberLabel();
    TextOut(kEditLabelX, kEditLabelY, label, static_cast<int32_t>(std::char_traits<char>::length(label)), 0, 12, 0);
}

// The number as the C library reads it: blanks and a sign first, digits up
// to the first other character, 0 for none.
void UINpcEditDialogWnd::OnOk() {
    // An empty field sends nothing and leaves the dialog open. A typed 0 is an answer like any
    // other number.
    if (!m_field || m_field->GetText().empty()) return;
    const int32_t value = std::atoi(m_field->GetText().c_str());
    controls::SendModeMsg(kAnswerRequest, static_cast<intptr_t>(m_npcId), value);
    // Must come last: the dialog is deleted here, so no member may be used afterwards.
    if (UIWindowMgr* windows = NpcEditWindows()) windows->DeleteWindow(kWindowId);
}

intptr_t UINpcEditDialogWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                     intptr_t y) {
    if (UISayDialogWnd::RefusedForMail()) return 0;
    switch (message) {
        case kCommandMsg:
            // Recorded before OnOk, which may delete the dialog.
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
    // MakeControls has set m_field by now, so it needs no null check here.
    m_field->SetId(kFieldId);
}

// The links follow the field's markers; none left, no tag control.
void UINpcTextEditDialogWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    if (!m_itemTag || !m_field) return;
    m_itemTag->SetTagText(m_field->GetText(), m_field->GetWidth());
    m_itemTag->BuildTaggedText();
    if (m_itemTag->GetLinks().empty()) m_itemTag.reset();
}

// Adds an item's name to the typed text and registers the link behind it. The tag control is made
// for the first link and kept for later ones.
void UINpcTextEditDialogWnd::InsertItemLink(const ITEM_RECORD& item) {
    if (!m_field || !UIItemTagCtrl::FitsLink(item)) return;
    if (!m_itemTag) {
        m_itemTag = std::make_unique<UIItemTagOnMegaPhone>();
        m_itemTag->SetHost(this);
        m_itemTag->SetInputLine(m_field);
    }
    std::string name;
    item.MakeFullName(name);
    // Leaves the field unchanged when the name does not fit. A tag control made just above may
    // then hold no links, and the next OnDraw drops it.
    if (!m_itemTag->CanAddLink(name, m_field->GetWidth())) return;
    // The control first takes the text as typed so far, so the name is appended to the current
    // input and not to an older copy; the joined text then goes back into the field.
    m_itemTag->SetTagText(m_field->GetText(), m_field->GetWidth());
    const std::string text = m_itemTag->AppendLinkName(name);
    m_field->SetText(text.c_str());
    m_field->MoveCaretToEnd();
    m_itemTag->AddItemLink(item, kEditItemLinkColour);
}

// Empties the field and names the reason in the chat; the dialog stays open for another try.
void UINpcTextEditDialogWnd::Refuse(int32_t text) {
    if (m_field) m_field->SetText("");
    if (UIWindowMgr* windows = NpcEditWindows())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(text)), kEditRefusalColour, 0);
}

// Sends the typed text with at most one link text; a null link is passed on as 0. The caller must
// have checked m_field.
void UINpcTextEditDialogWnd::Answer(const char* linked) {
    // Copies: the answer deletes the dialog and its field with it.
    const std::string text = m_field->GetText();
    const std::string link = linked ? linked : "";
    CModeMgr* modes = InstanceCModeMgr();
    if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr)
        mode->SendMsg(kAnswerRequest, static_cast<intptr_t>(m_npcId), reinterpret_cast<intptr_t>(text.c_str()),
                      linked ? reinterpret_cast<intptr_t>(link.c_str()) : 0);
    // Runs even when there was no current mode to take the answer, so the dialog closes either
    // way.
    if (UIWindowMgr* windows = NpcEditWindows()) windows->DeleteWindow(kWindowId);
}

// Checks run from the typed text to the links, and each failure ends the method with the dialog
// still open. What passes is answered with the field's own link text, the tag control's text, or
// no link.
void UINpcTextEditDialogWnd::OnOk() {
    if (!m_field || m_field->GetText().empty()) return;
    std::string text = m_field->GetText();
    // Only the first line is kept: "hello\nworld" becomes "hello". The field is updated too,
    // because Answer reads the text from there again.
    if (const size_t feed = text.find('\n'); feed != std::string::npos) {
        text.resize(feed);
        m_field->SetText(text.c_str());
    }
    if (g_wordFilter.HasForbiddenWord(text.c_str())) {
        // Unlike Refuse, this keeps the text and turns it red, so the player can see and correct
        // it.
        m_field->SetTextColor(255, 0, 0, 0);
        if (UIWindowMgr* windows = NpcEditWindows())
            windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kForbiddenText)),
                             kEditRefusalColour, 0);
        return;
    }
    if (CTagMgr::HasLinkTag(text.c_str())) return Refuse(kMixedLinksText);
    const std::string linkText = m_field->GetLinkText();
    const bool itemLinks = m_itemTag && !m_itemTag->GetStoredText().empty();
    // Answer has room for one link text, so links from both sources cannot go out together.
    if (!linkText.empty() && itemLinks) return Refuse(kMixedLinksText);
    if (!linkText.empty()) return Answer(linkText.c_str());
    if (itemLinks) {
        const std::string tagged = m_itemTag->GetStoredText();
        // This refusal empties the field without a chat line.
        if (CTagMgr::HasUnknownItemLink(tagged)) {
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
    if (message == kCommandMsg) {
        RecordCommand(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), static_cast<int32_t>(x),
                      static_cast<int32_t>(y));
        // Only while the recording is being played (not paused or held).
        const CReplayMgr* replay = InstanceCReplayMgr();
        // The fixed text is put in before OnOk runs, so a played-back OK works on it and not on
        // what the field held.
        if (replay && replay->GetPlayState() == CReplayMgr::STATE_PLAYING && m_field) m_field->SetText(kPlaybackText);
        if (wparam == kOkId) OnOk();
        return 0;
    }
    if (UISayDialogWnd::RefusedForMail()) return 0;
    if (message == MSG_NPC_ID) {
        m_npcId = static_cast<uint32_t>(wparam);
        return 0;
    }
    // Goes straight to the frame window, passing over the number dialog's SendMsg, which would
    // check for mail a second time.
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterNpcEditDialogWindows() {
    UIWindowMgr::RegisterWindow(UINpcEditDialogWnd::kWindowId, [] { return std::make_unique<UINpcEditDialogWnd>(); });
    // Each dialog has its own window id, and its OK deletes the window by that id.
    UIWindowMgr::RegisterWindow(UINpcTextEditDialogWnd::kWindowId,
                                [] { return std::make_unique<UINpcTextEditDialogWnd>(); });
}
