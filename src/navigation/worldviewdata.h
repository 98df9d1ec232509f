#pragma once
// The data of the world map window: the worlds it can show (one world
// picture each) with their fields and maps placed on the picture, the colours,
// font sizes and icons it draws with, and the marked maps: the map selected as
// the navigation target, the maps of the navigation route and the maps that
// hold navigation search results. Read once from five data scripts while the
// client data loads its tables.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLuaBridge;
class CTexture;

// A rectangle on the world picture, in screen pixels once scaled.
struct CWorldViewRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    // Strictly inside on all four sides.
    bool Holds(int32_t x, int32_t y) const { return left < x && x < right && top < y && y < bottom; }
    bool operator==(const CWorldViewRect&) const = default;
};

struct CWorldViewMapInfo {
    CWorldViewRect rect;
    std::string name;  // the map's world file name with ".rsw"
    std::string mobText;
    std::string mobLevelText;
};

struct CWorldViewFieldInfo {
    std::string name;
    std::string secondText;
    int32_t id = 0;
    CWorldViewRect rect;
    std::vector<std::unique_ptr<CWorldViewMapInfo>> maps;

    const CWorldViewMapInfo* FindMap(const std::string& name) const;
    // Fields below this id are drawn as one place; from it on map by map.
    static constexpr int32_t kMapByMapId = 100;
};

struct CWorldViewWorldInfo {
    std::string name;
    std::string imageName;  // below the user-interface folder
    CTexture* image = nullptr;
    std::vector<std::unique_ptr<CWorldViewFieldInfo>> fields;

    const CWorldViewMapInfo* FindMap(const std::string& name) const;
    const CWorldViewMapInfo* FindMapInFields(const std::string& name, int32_t& fieldIndex) const;
    CWorldViewFieldInfo* FindField(int32_t id) const;
    const CWorldViewFieldInfo* HitTestField(int32_t x, int32_t y, int32_t& fieldIndex) const;
    const CWorldViewMapInfo* HitTestMap(int32_t x, int32_t y, int32_t& fieldIndex) const;
    // Adds the map to the first field of the id (made from the map when
    // missing), growing the field's rectangle over it.
    void AddMap(int32_t fieldId, std::unique_ptr<CWorldViewMapInfo> map);
    void LoadImage();
    void DrawImage(int32_t x, int32_t y, int32_t w, int32_t h);
};

// A marked map of the world map: where it lies (world and field index), its
// name and rectangle, and for a search mark the search value.
struct CWorldViewMark {
    int32_t worldIndex = 0;
    int32_t fieldIndex = 0;
    int32_t value = 0;
    std::string mapName;
    CWorldViewRect rect;
};

// A map the world map window points at: the party markers (the characters
// standing on it in `names`) and the hovered map.
struct WorldMapSpot {
    int32_t worldIndex = 0;
    int32_t area = 0;  // the key of the field that holds the map
    int32_t count = 0;
    CWorldViewRect areaRect;
    int32_t areaValue = 0;
    std::string mapName;  // with ".rsw"
    CWorldViewRect mapRect;
    int32_t mapValue = 0;
    std::vector<std::string> names;
};

class CWorldViewData {
public:
    static constexpr int kScriptCount = 5;
    static constexpr int kSearchIcons = 16;
    // Lines past this of the world list and of a table are not read.
    static constexpr int32_t kMaxLines = 399;
    // A search value of an NPC result; monsters count below it.
    static constexpr int32_t kNpcSearchValue = 10000;

    CWorldViewData();
    ~CWorldViewData();

    // Loads the five world-view scripts in order, then the worlds with their
    // maps and fields and the styles; the first script that fails ends the
    // loading, and the data keeps what it had. True when all five ran.
    bool Load(CLuaBridge& lua);
    // The worlds, their map and field tables and the styles, from the
    // scripts' functions in the state.
    void LoadTables(CLuaBridge& lua);

    // When the world map window is made: the screen class from the screen
    // width (above 640 gives 1, above 800 2, above 1024 3; 640 or less keeps
    // it), the world pictures, and once per run (the client data's position
    // table keeps the flag) the rectangles scaled from picture to screen.
    void PrepareDisplay();
    void ScaleToScreen(int32_t screenW, int32_t screenH);
    // The world that holds the player's map (0 outside the game or when none does).
    int32_t UpdateCurrentWorld();
    const CWorldViewWorldInfo* GetCurrentWorld() const;
    void DrawCurrentWorldImage(int32_t x, int32_t y, int32_t w, int32_t h);

    void ClearSelectedMap() { m_selectedMap = CWorldViewMark{}; }
    bool SelectMap(const std::string& name);
    bool AddRouteMap(const std::string& name);
    void ClearRouteMaps() { m_routeMarks.clear(); }
    bool AddSearchResultMap(const std::string& name, int32_t value);
    void ClearSearchResultMaps() { m_searchMarks.clear(); }
    const CWorldViewMark* GetRouteMark(int32_t index, bool currentWorldOnly) const;
    const CWorldViewRect* GetRouteMarkRect(int32_t index, bool currentWorldOnly) const;
    size_t GetRouteMarkCount() const { return m_routeMarks.size(); }
    // The rectangle of a search mark; icon grows by the mark's icon class.
    const CWorldViewRect* GetSearchMark(int32_t& icon, int32_t index, bool currentWorldOnly) const;
    size_t GetSearchMarkCount() const { return m_searchMarks.size(); }

    std::vector<CWorldViewMark> m_routeMarks;
    std::vector<CWorldViewMark> m_searchMarks;
    CWorldViewMark m_selectedMap;
    int32_t m_currentWorld = 0;
    // Chooses one of four font sizes of the window's texts.
    int32_t m_screenClass = 0;
    std::vector<std::unique_ptr<CWorldViewWorldInfo>> m_worlds;
    // How many of the five scripts ran at the last load.
    int32_t m_loadedScripts = 0;

    // Styles (colour packings: ARGB, RGB, and text colours 0x00BBGGRR).
    uint32_t m_dungeonColor = 0;
    uint32_t m_dungeonWhite = 0;
    uint32_t m_dungeonTextColor = 0xFFFFFFFFu, m_dungeonShadowColor = 0xFF000000u;
    std::array<int32_t, 4> m_dungeonFontSizes{10, 10, 10, 10};
    uint32_t m_dungeonSelectColor = 0xFFFFFFFFu, m_dungeonSelectTextColor = 0xFFFFFFFFu;
    uint32_t m_mobTextColor = 0xFFFFFFFFu, m_mobShadowColor = 0xFF000000u;
    std::array<int32_t, 4> m_mobFontSizes{10, 10, 10, 10};
    uint32_t m_mobLvTextColor = 0xFFFFFFFFu, m_mobLvShadowColor = 0xFF000000u;
    std::array<int32_t, 4> m_mobLvFontSizes{10, 10, 10, 10};
    uint32_t m_boxLineColor = 0x282828;
    std::array<uint32_t, kSearchIcons> m_searchColors{};
    std::array<std::string, kSearchIcons> m_searchIconNames;
    uint32_t m_runColor = 0;
    uint32_t m_selectBoxColor = 0;

private:
    void LoadMapTable(CLuaBridge& lua, CWorldViewWorldInfo& world, const char* table);
    void LoadFieldTable(CLuaBridge& lua, CWorldViewWorldInfo& world, const char* table);
    void LoadStyles(CLuaBridge& lua);
    // The mark of the first world whose first map of the name lies in a
    // map-by-map field; false when none.
    bool FindMark(const std::string& name, CWorldViewMark& mark) const;
};

// The one world-view data object, made on first use.
CWorldViewData& InstanceCWorldViewData();
// Destroys it (program exit, tests); the next InstanceCWorldViewData makes a new one.
void DestroyCWorldViewData();
