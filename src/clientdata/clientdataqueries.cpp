// The client data's identity and kind tests, the status list tests, the
// transformation ids, the actor override durations, the emotion test of chat
// texts and the synchronised frame of a second animation.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/luabridge.h"
#include "base/textutil.h"
#include "clientdata/clientdata.h"
#include "gamemode/statuslists.h"
#include "platform/clock.h"
#include "resource/actres.h"
#include "resource/tokenizer.h"

namespace {
// An id of -1 never matches, not even when the own id is -1 as well.
bool Matches(int32_t id, int32_t own) { return id != -1 && id == own; }
}  // namespace

bool CClientData::IsHomunId(int32_t id) const { return Matches(id, m_homun.actorId); }
bool CClientData::IsMercId(int32_t id) const { return Matches(id, m_merc.actorId); }

bool CClientData::IsOwnCompanionId(int32_t id) const {
    return IsHomunId(id) || IsMercId(id) || Matches(id, m_petActorId) || Matches(id, m_fourthCompanionId);
}

// With skipBusy false an offline member still counts; an empty party list gives false.
bool CClientData::IsPartyMember(int32_t accountId, bool skipBusy) const {
    return std::any_of(m_partyMembers.begin(), m_partyMembers.end(), [&](const CPartyMemberInfo& member) {
        // Every real member's state is non-zero, so skipping on it would count
        // no member at all; the members left out are those flagged offline.
        return member.accountId == accountId && !(skipBusy && member.offline != 0);
    });
}

// This test, IsItemTypeSet1 and IsItemTypeSet2 share out types 0 to 19 with no overlap, and a type
// outside that range fails all three. A type added to one of them must be taken out of the other.
bool CClientData::IsSingleItemType(int32_t type) {
    return type == 4 || type == 5 || type == 8 || type == 9 || (type >= 11 && type <= 15);
}
bool CClientData::IsItemType18(int32_t type) { return type == 18; }
bool CClientData::IsItemTypeSet1(int32_t type) { return (type >= 0 && type <= 2) || type == 18; }
bool CClientData::IsItemTypeSet2(int32_t type) {
    return type == 3 || type == 6 || type == 7 || type == 10 || type == 16 || type == 17 || type == 19;
}
bool CClientData::IsKind0Or4(int32_t kind) { return kind == 0 || kind == 4; }
// 296 is a hole in the range: 295 and 297 pass, 296 does not.
bool CClientData::IsRange291To303(int32_t value) { return value >= 291 && value <= 303 && value != 296; }
bool CClientData::IsSpPercentSkill(int32_t skillId) { return skillId == 2039 || skillId == 2464; }

bool CClientData::HasStatus107() const { return IsPlayerStatusActive(107); }
bool CClientData::HasStatus29() const { return IsPlayerStatusActive(29); }
// The status list is the one the status packets keep (the status icons'),
// read here, never kept apart: a copy of its own would never hear of a status.
bool CClientData::IsPlayerStatusActive(int32_t statusId) const { return StatusListHolds(statusId); }

// The range is checked while kind is still signed, so a negative kind is ignored and cannot turn
// into a huge index.
void CClientData::SetPlayerTransformId(int32_t id, int32_t kind) {
    if (kind >= 0 && kind < static_cast<int32_t>(m_transformIds.size())) m_transformIds[static_cast<size_t>(kind)] = id;
}

// The highest kind that is set wins, with -1 meaning unset. Ids of 10, -1 and 30 for kinds 0, 1
// and 2 give 30; once kind 2 is reset they give 10.
int32_t CClientData::GetPlayerTransformId() const {
    if (m_transformIds[2] != -1) return m_transformIds[2];
    if (m_transformIds[1] != -1) return m_transformIds[1];
    return m_transformIds[0];
}

// The arguments run from kind 2 down to kind 0, against the order of the array, and only the exact
// value 1 resets.
void CClientData::ResetSelectionIds(int32_t resetKind2, int32_t resetKind1, int32_t resetKind0) {
    if (resetKind2 == 1) m_transformIds[2] = -1;
    if (resetKind1 == 1) m_transformIds[1] = -1;
    if (resetKind0 == 1) m_transformIds[0] = -1;
}

// An existing entry is changed in place, which keeps one entry per actor; the getter relies on
// this when it stops at its first match.
void CClientData::SetActorOverrideDuration(int32_t actorId, int32_t milliseconds) {
    for (ACTOR_OVERRIDE_DURATION& entry : m_actorOverrideDurations) {
        if (entry.actorId == actorId) {
            entry.milliseconds = milliseconds;
            return;
        }
    }
    m_actorOverrideDurations.push_back({actorId, milliseconds});
}

int32_t CClientData::GetActorOverrideDuration(int32_t actorId) const {
    for (const ACTOR_OVERRIDE_DURATION& entry : m_actorOverrideDurations)
        if (entry.actorId == actorId) return entry.milliseconds;
    // -1 stands for an actor without an entry.
    return -1;
}

// Only the first word is looked up, in lower case. The script must both run and answer 0 or more;
// emotion starts at -1 so that an unanswered call counts as no emotion.
bool CClientData::IsEmotionMsg(const char* text) {
    if (!text || !m_luaState) return false;
    CTokenizer words;
    words.Tokenize(text);
    if (words.Size() == 0) return false;
    std::string first = words.Tokens().front();
    MakeLowerDBCS(first);
    int32_t emotion = -1;
    return m_luaState->Call("ReqEmotionByMsgStr", "s>d", first, &emotion) && emotion >= 0;
}

// Each body motion is spread over d frames of the second animation, and the clock picks the frame
// within that group. With 4 body and 12 second motions d is 3; at delay 4 a step lasts 96 ms, so
// after 500 ms t is 5, and body motion 2 gives frame 5 % 3 + 2 * 3 = 8.
const CMotion* CClientData::GetSyncedActFrame(const CActRes* bodyAct, const CActRes* secondAct, int32_t action,
                                              int32_t bodyMotion, uint32_t startTime, int32_t* frameOut) const {
    if (!bodyAct || !secondAct) return nullptr;
    const int m1 = bodyAct->GetMotionCount(static_cast<uint32_t>(action));
    const int m2 = secondAct->GetMotionCount(static_cast<uint32_t>(action));
    // The second count must be a larger whole multiple of the first, so d is at least 2. On a null
    // answer frameOut is left untouched.
    if (m1 <= 0 || m2 <= 0 || m1 >= m2 || m2 % m1 != 0) return nullptr;
    const int d = m2 / m1;
    int delay = static_cast<int>(secondAct->GetDelay(static_cast<uint32_t>(action)));
    // A delay of 0 would divide by zero below.
    if (delay == 0) delay = 4;
    // The unsigned difference stays right when the millisecond clock wraps past zero.
    const uint32_t elapsed = platform::timeGetTime() - startTime;
    const float ticks = static_cast<float>(elapsed) / 24.0f / static_cast<float>(delay);
    const int64_t t = static_cast<int64_t>(ticks);
    // The frame stays below m2 as long as the caller keeps bodyMotion within 0 to m1 - 1.
    const int frame = static_cast<int>(t % d) + bodyMotion * d;
    if (frameOut) *frameOut = frame;
    return &secondAct->GetMotion(static_cast<uint32_t>(action), static_cast<uint32_t>(frame));
}
