/*
 * Puts yes-or-no questions to the player and turns the answer into a game-mode message or, for the
 * equip question, into a packet. SetUp stores the ids that came with the request and builds the
 * question text; Answer later reads those ids, so SetUp has to run first. The boxes that name a
 * requester share one SetUp and one Answer, steered by the Kind their constructor passes in, and
 * override only what differs. On a refusal those named boxes and the friend box report 0, while
 * the star place, equip and mix boxes send nothing. RestoreValue rebuilds a box from a saved
 * string instead of a live request.
 */
#include "ui/windows/uijoinacceptwnd.h"

#include <memory>
#include <vector>

#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "network/connection.h"
#include "ui/uiwindowmgr.h"

namespace {

// Game-mode messages of the answers.
constexpr int32_t kModePartyAnswerMsg = 60, kModeGuildAnswerMsg = 114, kModeAllyAnswerMsg = 120,
                  kModeCoupleAnswerMsg = 167, kModeBabyAnswerMsg = 173, kModeFriendAnswerMsg = 175,
                  kModeStarPlaceMsg = 190, kModeMixSaleMsg = 266;
// The guild windows an accepted guild invitation closes.
constexpr int32_t kGuildInviteClosed[] = {214, 213, 212};
// The second NPC sale window and its list, closed by the sale's OK.
constexpr int32_t kMixSaleWindows[] = {160, 161};
constexpr int32_t kStarPlaceSpecialKind = 10;

using Kind = UINamedRequestAcceptWnd::Kind;
using Tags = UIExchangeAcceptWnd::StateTags;

}  // namespace

// The requester id is kept twice: at full width for the answer message, and cut to 32 bits in
// m_npcId. lparam carries a pointer to the requester's name as a C string.
void UINamedRequestAcceptWnd::SetUp(intptr_t wparam, intptr_t lparam, intptr_t) {
    m_requesterId = wparam;
    m_npcId = static_cast<uint32_t>(wparam);
    SetNamedQuestion(reinterpret_cast<const char*>(lparam), m_kind.questionText);
}

void UINamedRequestAcceptWnd::Answer(bool accepted) { ModeMsg(m_kind.answerMsg, m_requesterId, accepted ? 1 : 0); }

// Only the name comes back, so the requester id becomes 0. Kinds without restoresName ignore the
// call and keep their state.
void UINamedRequestAcceptWnd::RestoreValue(const std::string& value) {
    if (!m_kind.restoresName) return;
    m_pending = false;  // a replayed box is set up again, it refuses nobody
    SetUp(0, reinterpret_cast<intptr_t>(value.c_str()), 0);
}

UIJoinPartyAcceptWnd::UIJoinPartyAcceptWnd()
    : UINamedRequestAcceptWnd(Kind{kWindowId, kSetUpMsg, 94, kModePartyAnswerMsg, true, Tags{21750, 21751, 21752}, true}) {}

UIJoinGuildAcceptWnd::UIJoinGuildAcceptWnd()
    : UINamedRequestAcceptWnd(Kind{kWindowId, kSetUpMsg, 377, kModeGuildAnswerMsg, true, Tags{21800, 21801, 21802}, true}) {}

// Accepting closes windows 214, 213 and 212 before the answer goes out; a refusal leaves them
// open.
void UIJoinGuildAcceptWnd::Answer(bool accepted) {
    if (accepted)
        for (int32_t id : kGuildInviteClosed) Delete(id);
    UINamedRequestAcceptWnd::Answer(accepted);
}

UIAllyGuildAcceptWnd::UIAllyGuildAcceptWnd()
    : UINamedRequestAcceptWnd(Kind{kWindowId, kSetUpMsg, 393, kModeAllyAnswerMsg, false, Tags{}, false}) {}

UICoupleAcceptWnd::UICoupleAcceptWnd()
    : UINamedRequestAcceptWnd(Kind{kWindowId, kSetUpMsg, 737, kModeCoupleAnswerMsg, false, Tags{}, false}) {}

UIBabyAcceptWnd::UIBabyAcceptWnd()
    : UINamedRequestAcceptWnd(Kind{kWindowId, kSetUpMsg, 794, kModeBabyAnswerMsg, true, Tags{21500, 21501, 21502}, true}) {}

// OK only asks again; the second box gives the answer.
void UIBabyAcceptWnd::Answer(bool accepted) {
    // A refusal is final at the first box and goes out at once as 0.
    if (!accepted) return UINamedRequestAcceptWnd::Answer(false);
    UIWindowMgr* windows = InstanceUIWindowMgr();
    // No answer message is issued on this path. The requester id is handed on, so the second box
    // can answer for the same requester with the same message, 173.
    if (UIWindow* second = windows ? windows->MakeWindow(UIBabyAcceptWnd2::kWindowId) : nullptr)
        second->SendMsg(nullptr, UIBabyAcceptWnd2::kSetUpMsg, m_requesterId,
                        reinterpret_cast<intptr_t>(m_subjectName.c_str()));
}

UIBabyAcceptWnd2::UIBabyAcceptWnd2()
    : UINamedRequestAcceptWnd(Kind{kWindowId, kSetUpMsg, 2965, kModeBabyAnswerMsg, true, Tags{21550, 21551, 21552}, false}) {}

// The question is a fixed text without a name, so the name passed along by the first box is not
// used here.
void UIBabyAcceptWnd2::SetUp(intptr_t wparam, intptr_t, intptr_t) {
    m_requesterId = wparam;
    SetQuestion(MsgStr(m_kind.questionText));
}

// A friend request is identified by two ids, account and character, so the name moves to the third
// argument. m_npcId takes the character id.
void UIJoinFriendAcceptWnd::SetUp(intptr_t wparam, intptr_t lparam, intptr_t x) {
    m_accountId = static_cast<int32_t>(wparam);
    m_charId = static_cast<int32_t>(lparam);
    m_npcId = static_cast<uint32_t>(lparam);
    // A std::string must not be built from a null pointer, so a missing name becomes an empty one.
    m_subjectName = x ? reinterpret_cast<const char*>(x) : "";
    SetQuestion(FormatMsg(MsgStr(818), m_subjectName.c_str()));
}

void UIJoinFriendAcceptWnd::Answer(bool accepted) {
    ModeMsg(kModeFriendAnswerMsg, m_accountId, m_charId, accepted ? 1 : 0);
}

// Both ids become 0 here; only the name in the question is restored.
void UIJoinFriendAcceptWnd::RestoreValue(const std::string& value) {
    m_pending = false;
    SetUp(0, 0, reinterpret_cast<intptr_t>(value.c_str()));
}

// The kind is kept as one byte and picks the text: kind 10 shows message 1263, while kind 3, for
// example, shows 1028.
void UIStarPlaceAcceptWnd::SetUp(intptr_t wparam, intptr_t, intptr_t) {
    m_kind = static_cast<uint8_t>(wparam);
    SetQuestion(MsgStr(m_kind == kStarPlaceSpecialKind ? 1263 : 1028));
}

void UIStarPlaceAcceptWnd::Answer(bool accepted) {
    if (accepted) ModeMsg(kModeStarPlaceMsg, m_kind);
}

// The saved value is the kind itself, held in the first character rather than as digits. The cast
// to uint8_t keeps kinds above 127 from turning negative; an empty value changes nothing.
void UIStarPlaceAcceptWnd::RestoreValue(const std::string& value) {
    if (!value.empty()) SetUp(static_cast<uint8_t>(value[0]), 0, 0);
}

void UIYourItemWnd::SetUp(intptr_t wparam, intptr_t lparam, intptr_t) {
    m_index = static_cast<int32_t>(wparam);
    m_location = static_cast<int32_t>(lparam);
    SetQuestion(MsgStr(1327));
}

// The request is built from a 16-bit packet id, the 16-bit item index and the 32-bit location, 2 +
// 2 + 4 = 8 bytes in all.
void UIYourItemWnd::Answer(bool accepted) {
    if (!accepted) return;
    ByteWriter packet;
    packet.U16(kEquipRequest).U16(static_cast<uint16_t>(m_index)).U32(static_cast<uint32_t>(m_location));
    std::vector<uint8_t> bytes = packet.Take();
    // The packet goes out only if its length equals the size registered for its id; otherwise it
    // is dropped silently.
    if (static_cast<int>(bytes.size()) == CTevConnection::GetPacketSize(kEquipRequest))
        InstanceCTevConnection().SendPacket(static_cast<int>(bytes.size()), bytes.data());
}

void UIMixAcceptWnd::SetUp(intptr_t, intptr_t, intptr_t) { SetQuestion(MsgStr(1584)); }

// Cancel leaves the sale windows and lists as they are. OK closes windows 160 and 161, issues the
// sale message, and clears the shop lists last.
void UIMixAcceptWnd::Answer(bool accepted) {
    if (!accepted) return;
    for (int32_t id : kMixSaleWindows) Delete(id);
    ModeMsg(kModeMixSaleMsg, 0);
    if (CClientData* data = InstanceCClientData()) data->ClearNpcShopLists();
}

// Nothing is created here: each window id is tied to a function that builds a new box when called.
// The first baby box opens the second by its id, so both need an entry.
void RegisterJoinAcceptWindows() {
    UIWindowMgr::RegisterWindow(UIJoinPartyAcceptWnd::kWindowId, [] { return std::make_unique<UIJoinPartyAcceptWnd>(); });
    UIWindowMgr::RegisterWindow(UIJoinGuildAcceptWnd::kWindowId, [] { return std::make_unique<UIJoinGuildAcceptWnd>(); });
    UIWindowMgr::RegisterWindow(UIAllyGuildAcceptWnd::kWindowId, [] { return std::make_unique<UIAllyGuildAcceptWnd>(); });
    UIWindowMgr::RegisterWindow(UICoupleAcceptWnd::kWindowId, [] { return std::make_unique<UICoupleAcceptWnd>(); });
    UIWindowMgr::RegisterWindow(UIBabyAcceptWnd::kWindowId, [] { return std::make_unique<UIBabyAcceptWnd>(); });
    UIWindowMgr::RegisterWindow(UIBabyAcceptWnd2::kWindowId, [] { return std::make_unique<UIBabyAcceptWnd2>(); });
    UIWindowMgr::RegisterWindow(UIJoinFriendAcceptWnd::kWindowId,
                                [] { return std::make_unique<UIJoinFriendAcceptWnd>(); });
    UIWindowMgr::RegisterWindow(UIStarPlaceAcceptWnd::kWindowId, [] { return std::make_unique<UIStarPlaceAcceptWnd>(); });
    UIWindowMgr::RegisterWindow(UIYourItemWnd::kWindowId, [] { return std::make_unique<UIYourItemWnd>(); });
    UIWindowMgr::RegisterWindow(UIMixAcceptWnd::kWindowId, [] { return std::make_unique<UIMixAcceptWnd>(); });
}
