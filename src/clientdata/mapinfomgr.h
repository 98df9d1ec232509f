#pragma once
// The names of the maps as the player sees them and the map-name banner: a
// picture with two lines of text across the upper part of the screen, shown
// for five seconds when the player enters certain maps, then faded out. The
// rows come from "mapNameTable.txt" and then "system\mapInfo_plm.lub".
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "clientdata/scriptdatamgr.h"

class CTexture;
class CMapNameBanner;

struct MapDisplayInfo {
    std::string displayName;
    bool bannerFlag = false;  // entering the map shows the banner
    std::string upperSignText;
    std::string lowerSignText;
    std::string bannerImage;  // picture name without folder and extension
};

class CMapInfoMgr : public CScriptDataMgr, public ScriptDataMgrInstance<CMapInfoMgr> {
public:
    static constexpr bool kLoadAtCreation = false;
    static constexpr const char* kScriptFile = "system\\mapInfo_plm.lub";
    static constexpr const char* kTitle = "CMapInfoMgr";
    // The message string of the default display text.
    static constexpr int32_t kDefaultTextMsg = 187;

    CMapInfoMgr();
    ~CMapInfoMgr() override;

    // Sets the default text, then runs the script; true whatever its main
    // answered.
    bool Load();

    // Creates the key's entry when absent; overwrites name and banner flag.
    void SetMapDisplayName(const std::string& mapKey, const std::string& displayName, bool bannerFlag);
    // Keys are world file names ("<map>.rsw"), compared byte by byte. A key
    // whose last '@' stands at position 4 or later is asked without the three
    // characters that begin four places before the '@'.
    const MapDisplayInfo* FindMapInfo(const std::string& mapKey) const;
    MapDisplayInfo& Entry(const std::string& mapKey) { return m_mapInfos[mapKey]; }
    // The entry's display name, or the default text for a map without one.
    std::string GetMapDisplayName(const std::string& mapKey) const;

    // Starts the banner of a map that has one (replacing a banner still
    // showing); a map without one leaves the current banner alone.
    void StartMapBanner(const std::string& mapKey);
    // Queues the banner for this frame; fades and deletes it when its time is up.
    void DrawMapBanner();
    const CMapNameBanner* GetBanner() const { return m_banner.get(); }

    const std::string& GetDefaultText() const { return m_defaultText; }

private:
    std::map<std::string, MapDisplayInfo> m_mapInfos;
    std::string m_defaultText;
    std::unique_ptr<CMapNameBanner> m_banner;
};

inline CMapInfoMgr* InstanceCMapInfoMgr() { return CMapInfoMgr::GetInstance(); }
