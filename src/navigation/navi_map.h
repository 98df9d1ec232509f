#pragma once
// A map node of the navigation graph: one map the route finder knows, with
// its size in cells, its code (5001 a plain map) and the NPCs, monsters and
// warp links on it, which it owns. Its search operations append the map and
// its objects to a result list by the words of a search.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "navigation/navi_object.h"
#include "navigation/navi_searchresult.h"

class CNavi_Map {
public:
    // A plain map: the only code whose maps the route search marks as visited.
    static constexpr int32_t kPlainCode = 5001;
    // The result kinds a search may be limited to (0 all).
    enum Filter : int32_t { FILTER_ALL = 0, FILTER_MAPS = 1, FILTER_NPCS = 2, FILTER_MOBS = 3 };

    CNavi_Map(int32_t index, std::string name, std::string displayName, int32_t width, int32_t height, int32_t code);
    ~CNavi_Map();
    CNavi_Map(const CNavi_Map&) = delete;
    CNavi_Map& operator=(const CNavi_Map&) = delete;

    // False (nothing appended) for null.
    bool AddNpc(std::unique_ptr<CNavi_Object> npc);
    bool AddMob(std::unique_ptr<CNavi_Object> mob);
    bool AddLink(std::unique_ptr<CNavi_Link> link);

    int32_t GetIndex() const { return m_index; }
    void SetIndex(int32_t index) { m_index = index; }
    int32_t GetCode() const { return m_code; }
    const char* GetName() const { return m_name.c_str(); }
    size_t GetNameLength() const { return m_name.size(); }
    const std::string& Name() const { return m_name; }
    const char* GetDisplayName() const { return m_displayName.c_str(); }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    bool IsVisited() const { return m_visited; }
    // Only plain maps keep the flag; the others may be entered again and again.
    void SetVisited(bool visited);

    const std::vector<std::unique_ptr<CNavi_Object>>& Npcs() const { return m_npcs; }
    const std::vector<std::unique_ptr<CNavi_Object>>& Mobs() const { return m_mobs; }
    const std::vector<std::unique_ptr<CNavi_Link>>& Links() const { return m_links; }
    size_t GetLinkCount() const { return m_links.size(); }
    std::vector<std::unique_ptr<CNavi_Link>>::const_iterator GetLinkBegin() const { return m_links.begin(); }
    std::vector<std::unique_ptr<CNavi_Link>>::const_iterator GetLinkEnd() const { return m_links.end(); }

    // Byte for byte: map names are the world file names without extension.
    bool HasName(const char* name) const { return name && m_name == name; }
    bool IsNamed(const std::string& name) const { return m_name == name; }

    // By id (byId) or by list position (a negative position finds nothing).
    CNavi_Object* FindNpc(int32_t key, bool byId) const;
    CNavi_Object* FindMob(int32_t key, bool byId) const;
    CNavi_Link* FindLink(int32_t key, bool byId) const;
    CNavi_Object* FindNpcAt(int32_t x, int32_t y) const;
    CNavi_Object* FindMobBySubId(uint32_t subId) const;
    CNavi_Object* FindMobByName(const char* name) const;
    // The link of this map with the cells and the two map names of the given one.
    CNavi_Link* FindSameLink(const CNavi_Link& link) const;

    // Interior maps take no part in the map search ("gl_in01" does).
    bool IsInterior() const;

    // The word search: the map itself (with its monsters), then its NPCs and
    // its monsters by name, as the filter allows. Words come folded.
    void Search(int32_t filter, const std::vector<std::u16string>& words, std::vector<CNavi_SearchResult>& results);
    void SearchMap(const std::vector<std::u16string>& words, std::vector<CNavi_SearchResult>& results);
    void SearchNpcs(const std::vector<std::u16string>& words, std::vector<CNavi_SearchResult>& results);
    void SearchMobs(const std::vector<std::u16string>& words, std::vector<CNavi_SearchResult>& results);
    // Everything the filter allows, without words.
    void ListContents(int32_t filter, std::vector<CNavi_SearchResult>& results);
    // Monsters whose level lies in low..high.
    void ListMobsInRange(int32_t low, int32_t high, std::vector<CNavi_SearchResult>& results);
    void FindMobsByDisplayName(const std::string& text, std::vector<CNavi_SearchResult>& results);

private:
    void AppendObjects(int32_t kind, const std::vector<std::unique_ptr<CNavi_Object>>& objects,
                       const std::vector<std::u16string>* words, std::vector<CNavi_SearchResult>& results);

    int32_t m_index = 0;  // position in the manager's map list
    int32_t m_code = kPlainCode;
    std::string m_name;
    std::string m_displayName;
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_visited = false;
    std::vector<std::unique_ptr<CNavi_Object>> m_npcs;
    std::vector<std::unique_ptr<CNavi_Object>> m_mobs;
    std::vector<std::unique_ptr<CNavi_Link>> m_links;
    // "name displayName " converted and folded once, for the word search.
    std::u16string m_foldedSearchText;
};
