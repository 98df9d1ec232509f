#pragma once
// The data of the world map window: the worlds it can show, their fields and
// maps, and how it draws them; read once from five data scripts while the
// client data loads its tables.
#include <cstdint>
#include <string>
#include <vector>

class CLuaBridge;

// A marked map of the world map: where it lies (world and field index), its
// name and rectangle, and for a search mark the search value.
struct CWorldViewMark {
    int32_t worldIndex = 0;
    int32_t fieldIndex = 0;
    int32_t value = 0;
    std::string mapName;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class CWorldViewData {
public:
    static constexpr int kScriptCount = 5;

    // Loads the five world-view scripts in order; the first that fails ends
    // the loading, and the data keeps what it had. True when all five ran.
    bool Load(CLuaBridge& lua);

    // When the world map window is made: the screen class from the screen
    // width (above 640 gives 1, above 800 2, above 1024 3; 640 or less keeps
    // it), then, once per run (the client data's position table keeps the
    // flag), its rectangles are scaled from their 1280 x 1024 layout to the
    // screen.
    void PrepareDisplay();

    void ClearSelectedMap() { m_selectedMap = CWorldViewMark{}; }
    void ClearRouteMaps() { m_routeMarks.clear(); }
    void ClearSearchResultMaps() { m_searchMarks.clear(); }

    // The maps of the navigation route, those holding search results, and
    // the map selected as the navigation target.
    std::vector<CWorldViewMark> m_routeMarks;
    std::vector<CWorldViewMark> m_searchMarks;
    CWorldViewMark m_selectedMap;

    // How many of the five scripts ran at the last load.
    int32_t m_loadedScripts = 0;
    // Chooses one of four font sizes of the window's texts.
    int32_t m_screenClass = 0;
};

// The one world-view data object, made on first use.
CWorldViewData& InstanceCWorldViewData();
// Destroys it (program exit, tests); the next InstanceCWorldViewData makes a new one.
void DestroyCWorldViewData();
