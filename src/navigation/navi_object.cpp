/*
 * Implements the graph's objects and links: their sub ids, types and lists of distances. A link
 * overrides what depends on its kind, so the same call on a CNavi_Object pointer may answer
 * differently for a link. Maps and listed objects are held as bare pointers and must outlive their
 * use here.
 */
#include "navigation/navi_object.h"

#include "navigation/navi_map.h"
#include "navigation/navi_textmatch.h"
#include "navigation/navimgr.h"

namespace {
// Monster types whose sub id packs two 16-bit numbers.
constexpr int32_t kPackedSubIdTypes[] = {300, 301};
}  // namespace

CNavi_Object::CNavi_Object(int32_t type, uint32_t subId, const char* name, const char* displayName, int32_t x,
                           int32_t y, CNavi_Map* map)
    : m_type(type),
      m_subId(subId),
      m_name(name ? name : ""),
      m_displayName(displayName ? displayName : ""),
      m_map(map),
      m_x(x),
      m_y(y),
      m_foldedName(NaviFoldText(m_name)) {}

CNavi_Object::~CNavi_Object() = default;

// With type 300 or 301, a stored 0x00030401 gives 0x0401; other types give the whole number.
uint32_t CNavi_Object::GetSubId() const {
    for (int32_t packed : kPackedSubIdTypes)
        if (m_type == packed) return m_subId & 0xFFFFu;
    return m_subId;
}

bool CNavi_Object::SetId(int32_t id) {
    if (m_id != -1) return false;
    m_id = id;
    return true;
}

void CNavi_Object::SetType(int32_t /*type*/) { m_type = kPlainType; }

// Erasing invalidates the iterator, so the caller's own is replaced. A loop that erases must not
// also advance it, or it skips an entry.
void CNavi_Object::EraseDistance(CNavi_DistanceList::iterator& at) { at = m_distances.erase(at); }

CNavi_Object* CNavi_Object::FindDistanceAt(int32_t x, int32_t y) const {
    for (const CNavi_LinkDistance& entry : m_distances)
        if (entry.object && entry.object->GetPosition() == std::pair{x, y}) return entry.object;
    return nullptr;
}

CNavi_Object* CNavi_Object::FindDistanceLinkTo(int32_t x, int32_t y) const {
    for (const CNavi_LinkDistance& entry : m_distances) {
        // The cast gives null for a plain object and for a null entry, so both are passed over.
        const auto* link = dynamic_cast<const CNavi_Link*>(entry.object);
        if (link && link->GetDestPosition() == std::pair{x, y}) return entry.object;
    }
    return nullptr;
}

CNavi_Link::CNavi_Link(int32_t type, uint32_t subId, const char* name, const char* displayName, int32_t x, int32_t y,
                       CNavi_Map* sourceMap, CNavi_Map* destMap, int32_t destX, int32_t destY)
    : CNavi_Object(type, subId, name, displayName, x, y, sourceMap), m_destMap(destMap), m_destX(destX), m_destY(destY) {}

CNavi_Map* CNavi_Link::GetMap() const {
    if (m_type == kScrollType) return InstanceCNaviMgr().GetCurrentMapNode();
    return m_map;
}

// The scroll type 400 lies outside the range and would become 200 here, so a scroll gets its type
// from the constructor, which stores it unchanged.
void CNavi_Link::SetType(int32_t type) {
    m_type = type >= kFirstLinkType && type <= kLastLinkType ? type : kFirstLinkType;
}

const char* CNavi_Link::GetDestMapName() const { return m_destMap ? m_destMap->GetName() : ""; }
