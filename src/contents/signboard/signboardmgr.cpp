/*
 * Reads sign board rows from a script table into m_entries and turns the rows that match a map
 * into world objects. Loading must come before placing, since placing only walks m_entries. Icons
 * are built as CIcon, the other two kinds as C3DCooRendering with a window of their own. Nothing
 * records what was placed, so a second placing call for the same world adds its boards again.
 */
#include "contents/signboard/signboardmgr.h"

#include <algorithm>
#include <memory>

#include "3dlib/world.h"
#include "app/modemgr.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "base/textutil.h"
#include "clientdata/clientdata.h"
#include "contents/signboard/signboardobjects.h"
#include "gamemode/gamemode.h"
#include "resource/attr.h"

namespace {

constexpr const char* kListTable = "SignBoardList";
// A list longer than any map set needs is cut here: the size comes from a
// script and every row costs a script call.
constexpr int32_t kMaxRows = 4096;

// One row as the script gives it; a text result the script left nil stays unset.
struct ScriptRow {
    std::string mapName;
    int32_t cellX = 0, cellY = 0, height = 0, kind = 0;
    // These flags tell a nil result from an empty text, which the strings alone cannot do.
    bool hasImage = false, hasCaption = false, hasColour = false;
    std::string image, caption, colour;
};

bool ReadRow(CLuaBridge& lua, int32_t index, ScriptRow& row) {
    const char* mapName = nullptr;
    const char* image = nullptr;
    const char* caption = nullptr;
    const char* colour = nullptr;
    // One number goes in, the row index; a text, four numbers and three texts come back, in the
    // order of the pointers.
    if (!lua.Call("GetSignBoardListTable", "d>sddddsss", index, &mapName, &row.cellX, &row.cellY, &row.height,
                  &row.kind, &image, &caption, &colour))
        return false;
    // The texts live only until the next call on the bridge.
    row.mapName = mapName ? mapName : "";
    row.hasImage = image != nullptr;
    row.hasCaption = caption != nullptr;
    row.hasColour = colour != nullptr;
    row.image = image ? image : "";
    row.caption = caption ? caption : "";
    row.colour = colour ? colour : "";
    return true;
}

}  // namespace

void CSignBoardMgr::Init() {
    LoadSignBoardList();
    PlaceForCurrentMap();
}

bool CSignBoardMgr::LoadSignBoardList() {
    const CClientData* data = InstanceCClientData();
    CLuaBridge* lua = data ? data->GetLuaBridge() : nullptr;
    // Without client data or a bridge m_loaded stays false, so a later call can still load the
    // list.
    return lua && LoadSignBoardList(*lua);
}

bool CSignBoardMgr::LoadSignBoardList(CLuaBridge& lua) {
    if (m_loaded) return true;
    if (!lua.HasFunction("GetTableSizeForC") || !lua.HasFunction("GetSignBoardListTable")) return false;
    // Set before any row is read: from here on even a failed size call is not tried again, whereas
    // missing script functions above leave the way open for another attempt.
    m_loaded = true;
    // Row 1 is never placed: it holds the texts the other rows leave out.
    ScriptRow defaults;
    // The result is not checked; if the row cannot be read, the defaults stay empty texts.
    ReadRow(lua, 1, defaults);
    int32_t count = 0;
    if (!lua.Call("GetTableSizeForC", "s>d", kListTable, &count)) return false;
    count = std::min(count, kMaxRows);
    for (int32_t index = 2; index <= count; ++index) {
        ScriptRow row;
        // A row that fails is left out and the rest of the list still loads.
        if (!ReadRow(lua, index, row)) continue;
        SignBoardEntry entry;
        entry.cellX = row.cellX;
        entry.cellY = row.cellY;
        // Wide enough for any number the script gives.
        entry.heightOffset = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{row.height} - SignBoardEntry::kHeightBias, INT32_MIN, INT32_MAX));
        entry.mapName = row.mapName;
        // Any other number becomes a bitmap board, so the placing code meets only the three known
        // kinds.
        entry.kind = row.kind == SignBoardEntry::KIND_ICON || row.kind == SignBoardEntry::KIND_SIGNBOARD
                         ? row.kind
                         : SignBoardEntry::KIND_BITMAP;
        // The default image serves all kinds, while caption and colour fall back for signboards
        // only. An empty text given by the script counts as given and is kept.
        entry.image = row.hasImage ? row.image : defaults.image;
        if (entry.kind == SignBoardEntry::KIND_SIGNBOARD) {
            entry.caption = row.hasCaption ? row.caption : defaults.caption;
            entry.colour = row.hasColour ? row.colour : defaults.colour;
        } else {
            entry.caption = row.caption;
            entry.colour = row.colour;
        }
        m_entries.push_back(std::move(entry));
    }
    return true;
}

std::string CSignBoardMgr::MapNameOfWorld(const std::string& worldName) {
    // Without ".rsw" find returns npos, and substr then yields the whole name.
    return worldName.substr(0, worldName.find(".rsw"));
}

std::string CSignBoardMgr::BoardImagePath(const std::string& image) {
    // "유저인터페이스" without its separator.
    static const std::string folder(kUIFolder, std::char_traits<char>::length(kUIFolder) - 1);
    // Searching without the trailing separator recognises the folder whichever slash the image
    // path uses.
    return image.find(folder) != std::string::npos ? image : std::string(kUIFolder) + image;
}

int32_t CSignBoardMgr::PlaceForCurrentMap() {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* mode = modes ? modes->GetGameMode() : nullptr;
    return mode ? PlaceForMap(*mode) : 0;
}

int32_t CSignBoardMgr::PlaceForMap(CGameMode& mode) {
    CWorld* world = mode.m_world;
    if (!world) return 0;
    std::string current = MapNameOfWorld(mode.GetWorldName());
    // Both names are lowered, so the script and the world may differ in case. The entry's name is
    // lowered in a copy, because m_entries stays as loaded.
    MakeLowerDBCS(current);
    int32_t placed = 0;
    for (const SignBoardEntry& entry : m_entries) {
        std::string mapName = entry.mapName;
        MakeLowerDBCS(mapName);
        if (mapName != current) continue;

        float x = 0.0f, z = 0.0f;
        mode.CellToWorld(entry.cellX, entry.cellY, x, z);
        const float ground = world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
        // A script height of 10 is stored as 7, so on ground at 20 the board gets y = 13. A world
        // without m_attr counts as ground 0.
        const C3dVector position{x, ground - static_cast<float>(entry.heightOffset), z};

        if (entry.kind == SignBoardEntry::KIND_ICON) {
            auto icon = std::make_unique<CIcon>();
            icon->m_pos = position;
            icon->LoadIcon(entry.image);
            world->AddGameObject(std::move(icon));
        } else {
            auto board = std::make_unique<C3DCooRendering>(entry.kind);
            board->m_pos = position;
            // The window must exist before the bitmap and the text are set: both setters return
            // without effect when there is none.
            board->CreateWindow();
            board->SetBitmap(BoardImagePath(entry.image));
            if (entry.kind == SignBoardEntry::KIND_SIGNBOARD) board->SetSignBoardText(entry.caption, entry.colour);
            world->AddGameObject(std::move(board));
        }
        ++placed;
    }
    return placed;
}
