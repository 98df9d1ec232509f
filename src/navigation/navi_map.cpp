/*
 * Keeps the NPCs, monsters and links of one map node and answers lookups and searches over them.
 * The Add methods take ownership and refuse null, so the loops below follow every entry without a
 * check. Searches compare folded words with text that was folded once at construction, and they
 * append to the caller's list without clearing it. Each result holds a bare pointer to this node
 * or to one of its objects, so results must be dropped before the node is destroyed.
 */
#include "navigation/navi_map.h"

#include <utility>

#include "navigation/navi_textmatch.h"

namespace {
// Maps whose names hold this are interiors; the one named below is searched all the same.
constexpr const char* kInteriorMark = "_in";
constexpr const char* kSearchedInterior = "gl_in01";
}  // namespace

// The folded text is built from the members, because the parameters have already been moved from.
// That works only while m_foldedSearchText is declared after both names, since members are
// initialised in order of declaration. The space between the names keeps a word without blanks
// from matching across the join.
CNavi_Map::CNavi_Map(int32_t index, std::string name, std::string displayName, int32_t width, int32_t height,
                     int32_t code)
    : m_index(index),
      m_code(code),
      m_name(std::move(name)),
      m_displayName(std::move(displayName)),
      m_width(width),
      m_height(height),
      m_foldedSearchText(NaviFoldText(m_name + " " + m_displayName + " ")) {}

CNavi_Map::~CNavi_Map() = default;

// The order of adding is the order of the list, so it decides which position finds the NPC in
// FindNpc and which of two equal candidates the searches meet first.
bool CNavi_Map::AddNpc(std::unique_ptr<CNavi_Object> npc) {
    if (!npc) return false;
    m_npcs.push_back(std::move(npc));
    return true;
}

bool CNavi_Map::AddMob(std::unique_ptr<CNavi_Object> mob) {
    if (!mob) return false;
    m_mobs.push_back(std::move(mob));
    return true;
}

bool CNavi_Map::AddLink(std::unique_ptr<CNavi_Link> link) {
    if (!link) return false;
    m_links.push_back(std::move(link));
    return true;
}

// On a map with another code the call changes nothing, so its flag stays false even after
// SetVisited(true).
void CNavi_Map::SetVisited(bool visited) {
    if (m_code == kPlainCode) m_visited = visited;
}

// A position is compared as an unsigned number: -1 turns into 4294967295, lies beyond the list and
// gives null. By id the first match wins, and as -1 marks an unset id, asking for id -1 gives the
// first NPC without one.
CNavi_Object* CNavi_Map::FindNpc(int32_t key, bool byId) const { return NaviFindEntry(m_npcs, key, byId); }
CNavi_Object* CNavi_Map::FindMob(int32_t key, bool byId) const { return NaviFindEntry(m_mobs, key, byId); }
CNavi_Link* CNavi_Map::FindLink(int32_t key, bool byId) const { return NaviFindEntry(m_links, key, byId); }

CNavi_Object* CNavi_Map::FindNpcAt(int32_t x, int32_t y) const {
    for (const auto& npc : m_npcs)
        if (npc->X() == x && npc->Y() == y) return npc.get();
    return nullptr;
}

// GetSubId strips the high half for types 300 and 301, so the caller passes the low half alone: a
// type 300 monster stored with 0x00050402 is found by 0x0402.
CNavi_Object* CNavi_Map::FindMobBySubId(uint32_t subId) const {
    for (const auto& mob : m_mobs)
        if (mob->GetSubId() == subId) return mob.get();
    return nullptr;
}

// The null test must come first, as a string_view cannot be built from a null pointer. The
// comparison is exact, letter case included.
CNavi_Object* CNavi_Map::FindMobByName(const char* name) const {
    if (!name) return nullptr;
    for (const auto& mob : m_mobs)
        if (std::string_view(mob->GetName()) == name) return mob.get();
    return nullptr;
}

CNavi_Link* CNavi_Map::FindSameLink(const CNavi_Link& link) const {
    // The qualified call reads the stored source map. The override in CNavi_Link would give a warp
    // scroll the player's current map, whereas here a scroll without a source ends in null.
    const CNavi_Map* source = link.CNavi_Object::GetMap();
    const CNavi_Map* dest = link.GetDestMap();
    if (!source || !dest) return nullptr;
    for (const auto& own : m_links) {
        if (own->GetPosition() != link.GetPosition() || own->GetDestPosition() != link.GetDestPosition()) continue;
        // Maps are compared by name and not by pointer, so a link whose maps are other nodes of
        // the same names still matches.
        const CNavi_Map* ownSource = own->CNavi_Object::GetMap();
        const CNavi_Map* ownDest = own->GetDestMap();
        if (ownSource && ownDest && ownSource->Name() == source->Name() && ownDest->Name() == dest->Name())
            return own.get();
    }
    return nullptr;
}

// The mark counts anywhere in the name: "abc_in02" is an interior, "gl_in01" is not.
bool CNavi_Map::IsInterior() const {
    return m_name.find(kInteriorMark) != std::string::npos && m_name != kSearchedInterior;
}

// The map search runs under every filter, so even FILTER_NPCS can yield the map and its monsters.
// With FILTER_ALL a monster may be appended twice: once through the map's name, without a cell,
// and once through its own name with its stored x and y.
void CNavi_Map::Search(int32_t filter, const std::vector<std::u16string>& words,
                       std::vector<CNavi_SearchResult>& results) {
    SearchMap(words, results);
    if (filter == FILTER_ALL || filter == FILTER_NPCS) SearchNpcs(words, results);
    if (filter == FILTER_ALL || filter == FILTER_MOBS) SearchMobs(words, results);
}

// An empty word list matches, so it adds any map that is not an interior. Monsters of an interior
// are not added here but can still be found by their own names in SearchMobs.
void CNavi_Map::SearchMap(const std::vector<std::u16string>& words, std::vector<CNavi_SearchResult>& results) {
    if (IsInterior() || !NaviMatchesAll(m_foldedSearchText, words)) return;
    results.push_back(CNavi_SearchResult::OfMap(CNavi_SearchResult::KIND_MAP, this, -1, -1, m_name));
    for (const auto& mob : m_mobs)
        results.push_back(CNavi_SearchResult::OfObject(CNavi_SearchResult::KIND_MOB, mob.get(),
                                                       CNavi_SearchResult::kAnywhereOnMap,
                                                       CNavi_SearchResult::kAnywhereOnMap, mob->GetName()));
}

// A null word list takes every object and is tested before it is dereferenced.
void CNavi_Map::AppendObjects(int32_t kind, const std::vector<std::unique_ptr<CNavi_Object>>& objects,
                              const std::vector<std::u16string>* words, std::vector<CNavi_SearchResult>& results) {
    for (const auto& object : objects)
        if (!words || NaviMatchesAll(object->FoldedName(), *words))
            results.push_back(CNavi_SearchResult::OfObject(kind, object.get(), object->X(), object->Y(),
                                                           object->GetName()));
}

void CNavi_Map::SearchNpcs(const std::vector<std::u16string>& words, std::vector<CNavi_SearchResult>& results) {
    AppendObjects(CNavi_SearchResult::KIND_NPC, m_npcs, &words, results);
}

void CNavi_Map::SearchMobs(const std::vector<std::u16string>& words, std::vector<CNavi_SearchResult>& results) {
    AppendObjects(CNavi_SearchResult::KIND_MOB, m_mobs, &words, results);
}

// Unlike Search, the map entry appears only under FILTER_ALL or FILTER_MAPS, and "gl_in01" is left
// out too, although IsInterior says false for it.
void CNavi_Map::ListContents(int32_t filter, std::vector<CNavi_SearchResult>& results) {
    // Here every name holding the interior mark is left out.
    if ((filter == FILTER_ALL || filter == FILTER_MAPS) && m_name.find(kInteriorMark) == std::string::npos)
        results.push_back(CNavi_SearchResult::OfMap(CNavi_SearchResult::KIND_MAP, this, -1, -1, m_name));
    if (filter == FILTER_ALL || filter == FILTER_NPCS) AppendObjects(CNavi_SearchResult::KIND_NPC, m_npcs, nullptr, results);
    if (filter == FILTER_ALL || filter == FILTER_MOBS) AppendObjects(CNavi_SearchResult::KIND_MOB, m_mobs, nullptr, results);
}

// The stored x of the monster is what is compared, both ends included: 10 to 20 takes 10 and 20
// but not 21. When low is above high, nothing is added.
void CNavi_Map::ListMobsInRange(int32_t low, int32_t high, std::vector<CNavi_SearchResult>& results) {
    for (const auto& mob : m_mobs)
        if (low <= mob->X() && mob->X() <= high)
            results.push_back(
                CNavi_SearchResult::OfObject(CNavi_SearchResult::KIND_MOB, mob.get(), mob->X(), mob->Y(), mob->GetName()));
}

// The whole display name must be equal, byte for byte and unfolded, while the label of the result
// is the other name, from GetName.
void CNavi_Map::FindMobsByDisplayName(const std::string& text, std::vector<CNavi_SearchResult>& results) {
    for (const auto& mob : m_mobs)
        if (text == mob->GetDisplayName())
            results.push_back(
                CNavi_SearchResult::OfObject(CNavi_SearchResult::KIND_MOB, mob.get(), mob->X(), mob->Y(), mob->GetName()));
}
