#pragma once
// The fixed boards the data scripts put on maps: bitmap boards, animated
// icons and signboards. The list is read once from the script table
// "SignBoardList"; each map load makes the world objects of the rows that
// name the new map (signboardobjects.h).
#include <cstdint>
#include <string>
#include <vector>

#include "base/singleton.h"

class CLuaBridge;
class CGameMode;

struct SignBoardEntry {
    enum : int32_t { KIND_BITMAP = 1, KIND_ICON = 2, KIND_SIGNBOARD = 3 };
    // The script's height is lifted by this before it is subtracted from the ground.
    static constexpr int32_t kHeightBias = 3;

    int32_t cellX = 0;
    int32_t cellY = 0;
    int32_t heightOffset = 0;  // ground height minus this is the board's height
    std::string mapName;       // without extension
    int32_t kind = KIND_BITMAP;
    std::string caption;
    std::string image;  // bitmap path (kinds 1 and 3) or sprite name (kind 2)
    std::string colour;
};

class CSignBoardMgr : public CSingleton<CSignBoardMgr> {
public:
    // Loads the list from the client data's script, then places the boards
    // of the current map (none at start-up).
    void Init();
    // Reads the rows once: row 1 only gives the defaults of the others.
    // A second call reads nothing. False when the script has no usable table.
    bool LoadSignBoardList();
    bool LoadSignBoardList(CLuaBridge& lua);
    // Makes the world objects of the current game mode's map; the count made.
    int32_t PlaceForCurrentMap();
    int32_t PlaceForMap(CGameMode& mode);

    const std::vector<SignBoardEntry>& GetEntries() const { return m_entries; }
    bool IsOk() const { return m_ok; }

    // "<map>.rsw" -> "<map>"; a name without ".rsw" stays whole.
    static std::string MapNameOfWorld(const std::string& worldName);
    // The bitmap path of kinds 1 and 3: the interface folder is put in front
    // unless the image already names it.
    static std::string BoardImagePath(const std::string& image);

private:
    friend class CSingleton<CSignBoardMgr>;
    CSignBoardMgr() = default;

    bool m_ok = true;
    bool m_loaded = false;
    std::vector<SignBoardEntry> m_entries;
};

inline CSignBoardMgr* InstanceCSignBoardMgr() { return CSignBoardMgr::Instance(); }
