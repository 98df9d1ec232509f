// The party and friend lists of the client data object, the party marker on
// the members' actors, the loose name comparison and the party blocks.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "3dlib/matrix.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "app/modemgr.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemtables.h"
#include "gamemode/gamemode.h"

namespace {
// Keeps the party and friend lists, which share one entry type, and serves lookups, name
// comparison and tagged output on top of them. The party list is mirrored in the game world:
// adding a member launches a marker effect on the actor in view, and removing or clearing takes it
// off again. Entry getters return copies, with a default entry when nothing fits, so changes to a
// stored member go through the setters. Colours follow from an entry's position in its list at the
// time it is added or updated.
constexpr int32_t kPartyMarkerEffect = 160;

// The world of the running game mode, or null.
CWorld* PartyGameWorld() {
    CModeMgr* modes = CModeMgr::Instance();
    CGameMode* game = modes != nullptr ? modes->GetGameMode() : nullptr;
    return game != nullptr ? game->m_world : nullptr;
}

// Null when no world is running or the world has no actor for that account, which is normal for
// members out of view.
CGameActor* PartyMemberActor(int32_t accountId) {
    CWorld* world = PartyGameWorld();
    return world != nullptr ? world->GetGameActorByAID(static_cast<uint32_t>(accountId)) : nullptr;
}

void RemovePartyMarker(int32_t accountId) {
    CGameActor* actor = PartyMemberActor(accountId);
    if (actor != nullptr && actor->HasEffect(kPartyMarkerEffect))
        actor->SendMsg(nullptr, CAbleToMakeEffect::EFFECT_MSG_REMOVE, kPartyMarkerEffect);
}

template <typename Pred>
CPartyMemberInfo FindPartyEntry(const std::list<CPartyMemberInfo>& list, Pred pred) {
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? CPartyMemberInfo{} : *it;
}

void AppendPartyBlock(std::vector<uint8_t>& out, uint16_t tag, const void* payload, int32_t length) {
    const std::vector<uint8_t> block = MakeTlvBlock(tag, payload, length);
    out.insert(out.end(), block.begin(), block.end());
}

// Writes the lowest byte first whatever the machine's own byte order: 260 becomes 04 01 00 00.
void AppendPartyIntBlock(std::vector<uint8_t>& out, uint16_t tag, int32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    AppendPartyBlock(out, tag, bytes, 4);
}

// Equal bytes, and the capital I and the small l stand for each other.
bool LooseCharMatch(char a, char b) {
    if (a == b) return true;
    return (a == 'I' && b == 'l') || (a == 'l' && b == 'I');
}
}  // namespace

// Positions 0 to 15 have a table entry, though 3 and 15 hold the same colour. Negative positions
// and those from 16 on share the final grey.
uint32_t CClientData::GetPartyColor(int32_t position) {
    static constexpr uint32_t kColours[16] = {0xff0a3278, 0xff007878, 0xff000000, 0xff780000, 0xff007800, 0xff787800,
                                              0xff780078, 0xff783200, 0xff787878, 0xff000078, 0xff003232, 0xff320000,
                                              0xff003200, 0xff323200, 0xff320032, 0xff780000};
    if (position < 0 || position >= 16) return 0xff323232;
    return kColours[position];
}

// ---- Party ----

void CClientData::AddPartyMember(const CPartyMemberInfo& reported) {
    CPartyMemberInfo member = reported;
    // The last three characters become "rsw", so "prontera.gat" is stored as "prontera.rsw". The
    // size test keeps the subtraction from going below zero and leaves names of up to 4 characters
    // alone.
    if (member.mapName.size() > 4) member.mapName.replace(member.mapName.size() - 3, 3, "rsw");
    int32_t position = 0;
    for (CPartyMemberInfo& entry : m_partyMembers) {
        // Members are matched by character name. A known one keeps its place and colour while the
        // report replaces the whole entry, and the method returns before the marker step.
        if (entry.charName == member.charName) {
            member.color = GetPartyColor(position);
            entry = member;
            return;
        }
        ++position;
    }
    member.color = GetPartyColor(static_cast<int32_t>(m_partyMembers.size()));
    m_partyMembers.push_back(member);
    // A member who joins while in view is marked at once, on any map; the
    // entry messages mark members who come into view later.
    CGameActor* actor = PartyMemberActor(member.accountId);
    // The effect test prevents a second marker on an actor that already wears one.
    if (actor != nullptr && !actor->HasEffect(kPartyMarkerEffect))
        actor->LaunchEffect(kPartyMarkerEffect, C3dVector{0.0f, 0.0f, 0.0f}, 0.0f);
}

namespace {
// The pointer leads into the list itself, so that the setters below can write through it. It stays
// valid until that entry is erased; an unknown account gives null and the setters then do nothing.
CPartyMemberInfo* PartyMemberByAid(std::list<CPartyMemberInfo>& list, int32_t accountId) {
    auto it = std::find_if(list.begin(), list.end(), [&](const CPartyMemberInfo& m) { return m.accountId == accountId; });
    return it == list.end() ? nullptr : &*it;
}
}  // namespace

void CClientData::SetPartyMemberRole(int32_t accountId, int32_t role) {
    if (CPartyMemberInfo* m = PartyMemberByAid(m_partyMembers, accountId)) m->role = role;
}

void CClientData::SetPartyMemberHp(int32_t accountId, uint16_t hp, uint16_t maxHp) {
    if (CPartyMemberInfo* m = PartyMemberByAid(m_partyMembers, accountId)) {
        m->hp = hp;
        m->maxHp = maxHp;
    }
}

void CClientData::SetPartyMemberValue(int32_t accountId, int32_t value) {
    if (CPartyMemberInfo* m = PartyMemberByAid(m_partyMembers, accountId)) m->value = value;
}

void CClientData::RemovePartyMemberByName(const std::string& name) {
    auto it = std::find_if(m_partyMembers.begin(), m_partyMembers.end(),
                           [&](const CPartyMemberInfo& m) { return m.charName == name; });
    if (it == m_partyMembers.end()) return;
    // The account id comes from the entry, so the marker has to go before the erase.
    RemovePartyMarker(it->accountId);
    m_partyMembers.erase(it);
}

void CClientData::ClearPartyMembers() {
    // The loop needs the account ids and therefore runs before the list is cleared. Actors out of
    // view are passed over.
    for (const CPartyMemberInfo& member : m_partyMembers) RemovePartyMarker(member.accountId);
    m_partyMembers.clear();
    m_partyValue = 0;
    m_partyName.clear();
}

CPartyMemberInfo CClientData::GetPartyMemberByAid(int32_t accountId) const {
    return FindPartyEntry(m_partyMembers, [&](const CPartyMemberInfo& m) { return m.accountId == accountId; });
}

CPartyMemberInfo CClientData::GetPartyMemberByName(const std::string& name) const {
    return FindPartyEntry(m_partyMembers, [&](const CPartyMemberInfo& m) { return m.charName == name; });
}

CPartyMemberInfo CClientData::GetPartyMemberAt(int32_t position) const {
    // The negative test comes first because the cast would turn -1 into a huge number. With 3
    // members, positions 0 to 2 are valid.
    if (position < 0 || static_cast<size_t>(position) >= m_partyMembers.size()) return CPartyMemberInfo{};
    return *std::next(m_partyMembers.begin(), position);
}

// For an unknown name this is the account id of a default entry.
int32_t CClientData::GetPartyMemberIdByName(const std::string& name) const {
    return GetPartyMemberByName(name).accountId;
}

int32_t CClientData::GetPartyMemberCount() const { return static_cast<int32_t>(m_partyMembers.size()); }

int32_t CClientData::GetOnlinePartyMemberCount() const {
    return static_cast<int32_t>(std::count_if(m_partyMembers.begin(), m_partyMembers.end(),
                                              [](const CPartyMemberInfo& m) { return m.offline == 0; }));
}

// Every condition must hold: the player has at least base level 70, no baby job and the skill
// flag, and the target is in view, is listed in the party with a nonzero state and has at most
// base level 50.
bool CClientData::CanOfferAdoption(int32_t actorId) {
    if (m_baseLevel < 70) return false;
    if (IsBabyJob(GetPlayerJobWithMount())) return false;
    // The guiding skill counts once it has arrived as a new skill.
    if (m_adoptionSkillFlag == 0) return false;
    CWorld* world = PartyGameWorld();
    CGameActor* actor = world != nullptr ? world->GetGameActorByAID(static_cast<uint32_t>(actorId)) : nullptr;
    if (actor == nullptr) return false;
    std::string name;
    // The actor was found through the mode manager, so the manager exists at this point. The name
    // fetched here links the actor to its party entry.
    if (CGameMode* game = CModeMgr::Instance()->GetGameMode()) game->GetActorName(actorId, name);
    if (GetPartyMemberByName(name).state == 0) return false;
    if (actor->m_baseLevel > 50) return false;
    const int32_t job = actor->GetJob();
    // Besides baby jobs, jobs 4001 to 4021 are excluded, both ends included.
    return !IsBabyJob(job) && (job < 4001 || job > 4021);
}

// ---- Friends ----

void CClientData::AddFriend(const CPartyMemberInfo& reported) {
    CPartyMemberInfo entry = reported;
    int32_t position = 0;
    for (CPartyMemberInfo& friendEntry : m_friends) {
        // Friends are matched by character id, not by name as party members are, so a friend
        // reported under a new name updates the old entry.
        if (friendEntry.charId == entry.charId) {
            entry.color = GetPartyColor(position);
            friendEntry = entry;
            return;
        }
        ++position;
    }
    entry.color = GetPartyColor(static_cast<int32_t>(m_friends.size()));
    m_friends.push_back(entry);
}

// Returns 1 when an entry was removed and 0 when the id is unknown. The remaining friends keep the
// colours they have.
int32_t CClientData::RemoveFriend(int32_t charId) {
    auto it = std::find_if(m_friends.begin(), m_friends.end(),
                           [&](const CPartyMemberInfo& m) { return m.charId == charId; });
    if (it == m_friends.end()) return 0;
    m_friends.erase(it);
    return 1;
}

void CClientData::ClearFriends() { m_friends.clear(); }

CPartyMemberInfo CClientData::GetFriendAt(int32_t position) const {
    if (position < 0 || static_cast<size_t>(position) >= m_friends.size()) return CPartyMemberInfo{};
    return *std::next(m_friends.begin(), position);
}

int32_t CClientData::GetFriendCount() const { return static_cast<int32_t>(m_friends.size()); }

// ---- Mini party slots ----

MINI_PARTY_SLOT CClientData::GetMiniPartySlot(int32_t key) const {
    auto it = std::find_if(m_miniPartySlots.begin(), m_miniPartySlots.end(),
                           [key](const MINI_PARTY_SLOT& s) { return s.key == key; });
    return it == m_miniPartySlots.end() ? MINI_PARTY_SLOT{} : *it;
}

void CClientData::ClearMiniPartySlots() { m_miniPartySlots.clear(); }

// ---- Names ----

int32_t CClientData::CompareNamesLoosely(const std::string& nameA, const std::string& nameB) {
    if (nameB.empty()) return 1;
    const std::string a = nameA.substr(0, 23);
    const std::string b = nameB.substr(0, 23);
    const int32_t la = static_cast<int32_t>(a.size());
    const int32_t lb = static_cast<int32_t>(b.size());
    const int32_t m = std::min(la, lb);
    const int32_t d = std::abs(la - lb);

    // Tests whether b appears in a after skipping the first shift characters; whatever follows in
    // a is ignored.
    auto shiftedMatch = [&](int32_t shift) {
        for (int32_t i = 0; i < m; ++i) {
            if (i + shift >= la || !LooseCharMatch(a[i + shift], b[i])) return false;
        }
        return true;
    };
    // Here a is the longer name, so m is the full length of b. "xPoring12" against "Poring" has
    // lengths 9 and 6: a shift of 2 fails on the first character, then a shift of 1 matches all
    // six.
    if (la >= lb + 2 && la <= lb + 4 && shiftedMatch(2)) return 0;
    if (la >= lb + 1 && la <= lb + 4 && shiftedMatch(1)) return 0;
    if (d >= 3) return 1;

    int32_t same = 0;
    for (int32_t i = 0; i < m; ++i) {
        if (LooseCharMatch(a[i], b[i])) ++same;
    }
    // Up to two differing places are allowed: "Boring" and "Poring" agree in 5 of 6, and 4 are
    // enough.
    if (same >= m - 2) return 0;

    // Once more, letting a carry one extra character: the first time the
    // matches fall behind, b's index steps back by one.
    int32_t count = 0;
    bool stepped = false;
    for (int32_t i = 0, j = 0; i < m; ++i, ++j) {
        if (LooseCharMatch(a[i], b[j])) ++count;
        if (!stepped && count < i + 1) {
            stepped = true;
            // A miss at i = 0 takes j to -1, and the loop's own ++j brings it back to 0 before b
            // is read again.
            --j;
        }
    }
    // The extra character costs one match, so m - 1 is the best score left; names without a miss
    // have returned above. For "Pxoring" and "Poring", m is 6: P matches, x misses and steps j
    // back, then o, r, i and n match, which makes 5.
    return count == m - 1 ? 0 : 1;
}

// ---- Party blocks ----

void CClientData::WritePartyMemberTlv(const CPartyMemberInfo& member, std::vector<uint8_t>& out) {
    // Blocks 251 and 252 carry no payload and bracket one member. The texts are written with their
    // lengths and without a closing zero.
    AppendPartyBlock(out, 251, nullptr, 0);
    AppendPartyIntBlock(out, 253, member.state);
    AppendPartyIntBlock(out, 254, member.accountId);
    AppendPartyIntBlock(out, 255, member.charId);
    AppendPartyIntBlock(out, 258, member.role);
    AppendPartyIntBlock(out, 259, member.offline);
    AppendPartyIntBlock(out, 260, static_cast<int32_t>(member.color));
    AppendPartyBlock(out, 256, member.charName.data(), static_cast<int32_t>(member.charName.size()));
    AppendPartyBlock(out, 257, member.mapName.data(), static_cast<int32_t>(member.mapName.size()));
    AppendPartyBlock(out, 252, nullptr, 0);
}

// No count is written, so the bracketing blocks are what separates one member from the next. An
// empty list adds nothing.
void CClientData::WritePartyListTlv(const std::list<CPartyMemberInfo>& list, std::vector<uint8_t>& out) {
    for (const CPartyMemberInfo& member : list) WritePartyMemberTlv(member, out);
}
