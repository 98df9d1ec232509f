#pragma once
// The NPCs, monsters and warp links of the navigation graph. An object lies
// on a map node and knows the links reachable on foot from it with their
// walking distances; a link also knows where it leads and, on the map it
// leads to, the links reachable from its arrival cell. Warp scrolls are links
// that belong to no map.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CNavi_Map;
class CNavi_Object;

// A link (or object) with a walking distance in cells. The lists hold these
// by value and never own what they point to.
struct CNavi_LinkDistance {
    CNavi_Object* object = nullptr;
    int32_t distance = 0;
};

using CNavi_DistanceList = std::vector<CNavi_LinkDistance>;

class CNavi_Object {
public:
    // The type of a plain object, and what SetType gives one.
    static constexpr int32_t kPlainType = 101;
    // The NPC look of the pick table: job, sex, body palette, head, head
    // palette, three headgears, garment.
    static constexpr size_t kPickValueCount = 9;

    CNavi_Object() = default;
    CNavi_Object(int32_t type, uint32_t subId, const char* name, const char* displayName, int32_t x, int32_t y,
                 CNavi_Map* map);
    virtual ~CNavi_Object();
    CNavi_Object(const CNavi_Object&) = delete;
    CNavi_Object& operator=(const CNavi_Object&) = delete;

    virtual int32_t GetId() const { return m_id; }
    virtual int32_t GetType() const { return m_type; }
    // Monster types 300 and 301 pack two numbers into the sub id: the low half
    // is the sub id proper, the high half how many of the monster the map holds.
    virtual uint32_t GetSubId() const;
    virtual uint32_t GetSubIdHigh() const { return m_subId >> 16; }
    virtual const char* GetName() const { return m_name.c_str(); }
    virtual const char* GetDisplayName() const { return m_displayName.c_str(); }
    virtual std::pair<int32_t, int32_t> GetPosition() const { return {m_x, m_y}; }
    virtual CNavi_Map* GetMap() const { return m_map; }
    // The id is set once: true while it was unset (-1), else false and the old id stays.
    virtual bool SetId(int32_t id);
    virtual void SetType(int32_t type);
    virtual CNavi_DistanceList::iterator GetDistanceBegin() { return m_distances.begin(); }
    virtual CNavi_DistanceList::iterator GetDistanceEnd() { return m_distances.end(); }
    virtual size_t GetDistanceCount() const { return m_distances.size(); }
    virtual void AddDistance(const CNavi_LinkDistance& entry) { m_distances.push_back(entry); }
    // Removes the entry at the iterator, which then designates the entry that followed.
    virtual void EraseDistance(CNavi_DistanceList::iterator& at);
    virtual void ClearDistances() { m_distances.clear(); }
    // The object of the first entry standing on the cell, or null.
    virtual CNavi_Object* FindDistanceAt(int32_t x, int32_t y) const;
    // The object of the first entry that is a link arriving on the cell, or null.
    virtual CNavi_Object* FindDistanceLinkTo(int32_t x, int32_t y) const;

    CNavi_DistanceList CopyDistances() const { return m_distances; }
    const CNavi_DistanceList& Distances() const { return m_distances; }
    bool HasId(int32_t key) const { return m_id == key; }
    uint32_t GetRawSubId() const { return m_subId; }
    int32_t X() const { return m_x; }
    int32_t Y() const { return m_y; }
    // The name, converted and folded once for the word search.
    const std::u16string& FoldedName() const { return m_foldedName; }

    std::array<int32_t, kPickValueCount> m_pickValues{};

protected:
    int32_t m_id = -1;
    int32_t m_type = kPlainType;
    uint32_t m_subId = 0;
    std::string m_name;
    std::string m_displayName;
    CNavi_Map* m_map = nullptr;
    int32_t m_x = 0;
    int32_t m_y = 0;
    CNavi_DistanceList m_distances;
    std::u16string m_foldedName;
};

class CNavi_Link : public CNavi_Object {
public:
    // Warp scrolls: links without a source map, usable from any map.
    static constexpr int32_t kScrollType = 400;
    static constexpr int32_t kFirstLinkType = 200;
    static constexpr int32_t kLastLinkType = 206;

    CNavi_Link(int32_t type, uint32_t subId, const char* name, const char* displayName, int32_t x, int32_t y,
               CNavi_Map* sourceMap, CNavi_Map* destMap, int32_t destX, int32_t destY);

    uint32_t GetSubId() const override { return m_subId; }
    // A warp scroll lies on whatever map the player stands on.
    CNavi_Map* GetMap() const override;
    // Link types run from 200 to 206; any other value gives 200.
    void SetType(int32_t type) override;

    bool IsScroll() const { return m_type == kScrollType; }
    CNavi_Map* GetDestMap() const { return m_destMap; }
    const char* GetDestMapName() const;
    std::pair<int32_t, int32_t> GetDestPosition() const { return {m_destX, m_destY}; }
    int32_t GetRouteStep() const { return m_routeStep; }
    void SetRouteStep(int32_t step) { m_routeStep = step; }
    void AddPass(const CNavi_LinkDistance& entry) { m_passes.push_back(entry); }
    CNavi_DistanceList::const_iterator GetPassBegin() const { return m_passes.begin(); }
    CNavi_DistanceList::const_iterator GetPassEnd() const { return m_passes.end(); }
    const CNavi_DistanceList& Passes() const { return m_passes; }
    void ClearPasses() { m_passes.clear(); }

private:
    CNavi_Map* m_destMap = nullptr;
    int32_t m_destX = 0;
    int32_t m_destY = 0;
    // The level at which the route search met the link; 0 when not met.
    int32_t m_routeStep = 0;
    CNavi_DistanceList m_passes;
};

// An entry of a list of graph objects by its id (byId) or by its place; null
// when none has the id or the place lies outside the list.
template <typename T>
T* NaviFindEntry(const std::vector<std::unique_ptr<T>>& list, int32_t key, bool byId) {
    if (byId) {
        for (const auto& entry : list)
            if (entry->HasId(key)) return entry.get();
        return nullptr;
    }
    const auto position = static_cast<uint32_t>(key);
    return position < list.size() ? list[position].get() : nullptr;
}
