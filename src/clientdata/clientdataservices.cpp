// The client data's small services that belong to no table: the random
// slots, the login reset, skill and pet-talk readiness, awaited names, named
// slots, status-window values and the whisper-blocked actors.
#include <algorithm>

#include "base/random.h"
#include "clientdata/clientdata.h"
#include "platform/clock.h"

namespace {
constexpr const char* kEmptySlotText = "nothing";
// A delay entry of this skill holds every skill back.
constexpr int32_t kGlobalDelaySkill = 577;
constexpr uint32_t kPetTalkInterval = 5000;

// A negative draw can leave a negative remainder, which becomes 0, so the result is a valid slot
// index.
int32_t DrawSlotIndex() {
    const int32_t index = ClientRand() % CClientData::kRandomValueCount;
    return index < 0 ? 0 : index;
}
}  // namespace

void CClientData::ShuffleRandomSlots() {
    for (int32_t& index : m_randomSlots) index = DrawSlotIndex();
    // The first shuffle draws a second set over the one just made.
    if (m_firstShuffle) {
        m_firstShuffle = false;
        for (int32_t& index : m_randomSlots) index = DrawSlotIndex();
    }
    // These draws are thrown away, yet they move the generator on; changing their number shifts
    // what later callers of ClientRand get.
    for (int i = 0; i < kRandomValueCount; ++i) ClientRand();
    for (auto& values : m_randomValues) values.fill(0);
}

bool CClientData::ResetLoginState() {
    m_charSelectFlags.fill(1);
    m_charSlotValue = 1;
    m_petSelectValue = -1;
    m_gameModeValue = 0;
    m_serverTickBase = 0;
    m_aheadCount = 0;
    return true;
}

// The first entry for this skill or for the global one decides alone. SetSkillDelay adds at the
// front, so the newest such delay counts. A skill without an entry is ready, and a passed entry
// stays in the list.
bool CClientData::IsSkillReady(int32_t skillId) const {
    for (const SKILL_DELAY& delay : m_skillDelays) {
        if (delay.skillId == skillId || delay.skillId == kGlobalDelaySkill)
            return platform::timeGetTime() >= delay.readyTick;
    }
    return true;
}

// The old entry goes first, so a skill has at most one.
void CClientData::SetSkillDelay(int32_t skillId, uint32_t readyTick) {
    std::erase_if(m_skillDelays, [skillId](const SKILL_DELAY& delay) { return delay.skillId == skillId; });
    m_skillDelays.push_front({skillId, readyTick});
}

// A true answer also starts the next interval, so this is no mere query. After a talk at tick
// 10000, tick 14999 is refused and 15000 accepted.
bool CClientData::IsPetTalkReady() {
    const uint32_t now = platform::timeGetTime();
    if (now < m_lastPetTalkTick + kPetTalkInterval) return false;
    m_lastPetTalkTick = now;
    return true;
}

void CClientData::WaitForCharName(uint32_t charId) { m_awaitedCharNames.insert(charId); }

void CClientData::ResetNamedSlots() {
    for (int i = 0; i < 9; ++i) {
        m_namedSlotTexts[static_cast<size_t>(i)] = kEmptySlotText;
        m_namedSlotKeys[static_cast<size_t>(i)] = 0;
    }
}

// The pointer leads into the stored string and holds only until that slot's text changes. An index
// out of range reads like an emptied slot.
const char* CClientData::GetNamedSlotText(int32_t index) const {
    if (index < 0 || index >= kNamedSlotCount) return kEmptySlotText;
    return m_namedSlotTexts[static_cast<size_t>(index)].c_str();
}

void CClientData::ClearStatusWindowValues() { m_statusWindowValues.fill(0); }

void CClientData::AddBlockedActor(int32_t actorId) { m_blockedActors.push_back(actorId); }

// Adding does not look for duplicates and this removes one entry, so an actor added twice needs
// two removals.
void CClientData::RemoveBlockedActor(int32_t actorId) {
    auto it = std::find(m_blockedActors.begin(), m_blockedActors.end(), actorId);
    if (it != m_blockedActors.end()) m_blockedActors.erase(it);
}

void CClientData::ClearBlockedActors() { m_blockedActors.clear(); }
