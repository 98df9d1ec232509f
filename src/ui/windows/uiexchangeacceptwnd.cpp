/*
 * Shows a question with OK and Cancel and passes the answer to the game mode, with virtual steps
 * through which derived boxes change the set-up, the answer and the replay state. A set-up message
 * reaches SetUp through SendMsg and fills the text; a press goes through OnPress, which deletes
 * the box and then calls Answer. The subject name is shared state: the question shows it,
 * GetReplayState writes it between two tags, and a restore message reads it back into
 * RestoreValue.
 */
#include "ui/windows/uiexchangeacceptwnd.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "gamemode/gamemode.h"
#include "app/modemgr.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitextviewer.h"
#include "ui/skinmgr.h"
#include "ui/replaywindowstate.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/npcwindowsupport.h"

namespace {

// This is a message to the game mode. MSG_REQUEST has the same number but is received by the box,
// so the two don't meet.
constexpr int32_t kAcceptQuestionText = 93;
// The game mode's answer to a request: 3 accepts, 4 refuses.
constexpr int32_t kAcceptAnswerMsg = 50;
constexpr intptr_t kAcceptYes = 3, kAcceptNo = 4;
// The code letters of the decimal digits 0 to 9.
constexpr std::array<char, 10> kCodeLetters = {'K', 'T', 'R', 'V', 'B', 'M', 'H', 'Z', 'D', 'X'};
// The code line shows levels 1 to 99 only.
constexpr int32_t kAcceptHighestLevel = 99;
// The request boxes' questions wrap at this many bytes a line.
constexpr int32_t kAcceptLineBytes = 38;

void AddViewText(UITextViewer* view, const std::string& text) {
    if (!view) return;
    // The copy gives the view a writable, zero-terminated buffer.
    std::vector<char> bytes(text.begin(), text.end());
    bytes.push_back('\0');
    view->AddText(bytes.data(), UITextViewer::kOutlineLineBytes, false, false);
}

}  // namespace

UIExchangeAcceptWnd::UIExchangeAcceptWnd() = default;

void UIExchangeAcceptWnd::OnCreate(int32_t w, int32_t h) {
    m_text = npcwindows::AddAcceptControls(*this, w, h, kOkId, kCancelId);
    m_defaultControlId = kOkId;
    m_text->ClearItems();
    // Placeholder text, which stands until the first request or question clears the view.
    std::vector<char> deal = {'d', 'e', 'a', 'l', '\0'};
    m_text->AddText(deal.data(), UITextViewer::kOutlineWrapBytes, false, false);
}

std::string UIExchangeAcceptWnd::LetterCode(uint32_t id) {
    std::string code;
    // Walks nine decimal places from the highest down: 1203 skips five leading zeros and gives T,
    // R, K, V. The unsigned divisor ends the loop when 1 / 10 becomes 0. An id of 0 gives an empty
    // code.
    for (uint32_t divisor = 100000000u; divisor >= 1; divisor /= 10) {
        const uint32_t digit = id / divisor;
        id %= divisor;
        // A place above 9 (ids from a thousand million) is left out.
        if (digit > 9 || (digit == 0 && code.empty())) continue;
        // An inner zero gets its letter K, since the code is no longer empty. For 1234567890 the
        // first quotient is 12 and is dropped, so the code covers just 34567890.
        code += kCodeLetters[digit];
    }
    return code;
}

std::string UIExchangeAcceptWnd::QuestionLine(const std::string& name) {
    return "(" + name + ")" + MsgStr(kAcceptQuestionText);
}

std::string UIExchangeAcceptWnd::CodeLine(uint32_t charId, int32_t level) {
    // The cast makes ids above 2147483647 negative, so they give no line, as does id 0.
    if (static_cast<int32_t>(charId) <= 0 || level < 1 || level > kAcceptHighestLevel) return {};
    // For this service the letters are left blank, but the label and the level still appear.
    const std::string code = g_serviceType == kServiceIndonesia ? std::string() : LetterCode(charId);
    const char* levelMark = g_serviceType == kServiceBrazil ? "     Nv." : "     Lv.";
    // Id 1203 at level 50 gives "PN : TRKV     Lv.50" where the default level mark applies.
    return "PN : " + code + levelMark + FormatMsg("%d", level);
}

// A second request while the box is open shows the new requester.
void UIExchangeAcceptWnd::ShowRequest(const char* name, uint32_t charId, int32_t level) {
    // The inherited id field holds the requester's character id here.
    m_npcId = charId;
    m_subjectName = name ? name : "";
    m_question = QuestionLine(m_subjectName);
    m_pending = true;
    // The name, question and pending flag are already set, so they are kept even when there is no
    // text view.
    if (!m_text) return;
    m_text->ClearItems();
    AddViewText(m_text, m_question);
    const std::string code = CodeLine(charId, level);
    if (!code.empty()) AddViewText(m_text, code);
    Invalidate();
}

void UIExchangeAcceptWnd::SetQuestion(const std::string& question) {
    m_question = question;
    m_pending = true;
    if (!m_text) return;
    m_text->ClearItems();
    std::vector<char> bytes(question.begin(), question.end());
    bytes.push_back('\0');
    // Wraps at 38 bytes, unlike the request text, which AddViewText adds with the outline line
    // width.
    m_text->AddText(bytes.data(), kAcceptLineBytes, false, false);
    Invalidate();
}

void UIExchangeAcceptWnd::SetNamedQuestion(const char* name, int32_t textId) {
    // A null name becomes empty, so the question starts with "()". The stored name is also what
    // StateValue saves for a replay.
    m_subjectName = name ? name : "";
    SetQuestion("(" + m_subjectName + ")" + MsgStr(textId));
}

void UIExchangeAcceptWnd::ModeMsg(int32_t message, intptr_t a, intptr_t b, intptr_t c) {
    CModeMgr* modes = InstanceCModeMgr();
    // The message is dropped when there is no mode manager or no current mode.
    if (CMode* mode = modes ? modes->GetCurrentMode() : nullptr) mode->SendMsg(message, a, b, c);
}

void UIExchangeAcceptWnd::Delete(int32_t windowId) {
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(windowId);
}

void UIExchangeAcceptWnd::SetUp(intptr_t wparam, intptr_t lparam, intptr_t x) {
    // Unpacks the set-up message: a pointer to the name, the character id and the level.
    // ShowRequest copies the name, so the pointer need only last for this call.
    ShowRequest(reinterpret_cast<const char*>(wparam), static_cast<uint32_t>(lparam), static_cast<int32_t>(x));
}

void UIExchangeAcceptWnd::Answer(bool accepted) { ModeMsg(kAcceptAnswerMsg, accepted ? kAcceptYes : kAcceptNo); }

// The box is deleted (at the next frame) before the answer goes, so that an
// answer can open the next box under another id and a box answers once.
void UIExchangeAcceptWnd::OnPress(int32_t controlId, intptr_t lparam, intptr_t x, intptr_t y) {
    if (controlId != kOkId && controlId != kCancelId) return;
    // Recording comes before the answered check, so a repeated press is recorded too although it
    // gives no second answer.
    if (RecordsPresses())
        RecordCommand(controlId, static_cast<int32_t>(lparam), static_cast<int32_t>(x), static_cast<int32_t>(y));
    if (m_answered) return;  // pressed again before the deletion
    m_answered = true;
    m_pending = false;
    // Uses the box's own id rather than kWindowId, because derived boxes run this code under other
    // ids.
    Delete(static_cast<int32_t>(GetId()));
    Answer(controlId == kOkId);
}

std::vector<uint8_t> UIExchangeAcceptWnd::StateValue() const {
    // Raw bytes of the name without a terminator.
    return std::vector<uint8_t>(m_subjectName.begin(), m_subjectName.end());
}

std::vector<uint8_t> UIExchangeAcceptWnd::GetReplayState() {
    const StateTags tags = GetStateTags();
    std::vector<uint8_t> state;
    // The begin and end blocks carry no payload; they bound the range that the restore in SendMsg
    // walks.
    MakeTlvBlock(state, tags.begin, {});
    if (WritesStateValue()) MakeTlvBlock(state, tags.value, StateValue());
    MakeTlvBlock(state, tags.end, {});
    return state;
}

// The trade box shows the requester again, who becomes the partner the game
// mode remembers.
void UIExchangeAcceptWnd::RestoreValue(const std::string& value) {
    // Other boxes ignore a restored value unless they override this method.
    if (GetId() != kWindowId) return;
    // Id 0 and level 0 make CodeLine return nothing, so the restored box shows the question alone.
    ShowRequest(value.c_str(), 0, 0);
    CModeMgr* modes = InstanceCModeMgr();
    if (auto* game = dynamic_cast<CGameMode*>(modes ? modes->GetCurrentMode() : nullptr))
        game->m_tradePartnerName = value;
}

void UIExchangeAcceptWnd::StoreInfo() {
    // No record has been given yet, so there is nowhere to keep the place.
    if (!m_layout) return;
    m_layout->X() = m_x, m_layout->Y() = m_y, m_layout->W() = m_w, m_layout->H() = m_h;
}

intptr_t UIExchangeAcceptWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                      intptr_t x, intptr_t y) {
    if (message == kCommandMsg) {
        OnPress(static_cast<int32_t>(wparam), lparam, x, y);
        return 0;
    }
    if (message == kRestoreStateMsg) {
        const StateTags tags = GetStateTags();
        WalkTlvBlocks(RestoreStateBytes(wparam, lparam), tags.begin, tags.end,
                      [this, &tags](uint16_t tag, const uint8_t* payload, size_t size) {
                          // Blocks with another tag are passed over.
                          if (tag == tags.value) RestoreValue(TlvText(payload, size));
                      });
        return 0;
    }
    if (message == windowmsg::LAYOUT_RECORD && GetId() == kWindowId) {
        // The record is kept by pointer, and StoreInfo later writes the position and size through
        // it, so it must outlive the box.
        m_layout = reinterpret_cast<LayoutRecord*>(wparam);
        npcwindows::PlaceAtLayout(*this, m_layout);
        return 0;
    }
    // A request while an earlier one waits takes the box over.
    if (message == SetUpMessage()) {
        SetUp(wparam, lparam, x);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}
