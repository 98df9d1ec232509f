// The start-up sequence of the client data's tables and the language reload.
#include <algorithm>
#include <cstring>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/datascript.h"
#include "clientdata/itemtables.h"
#include "clientdata/mapinfomgr.h"
#include "ui/wordfilter.h"

namespace {

// Only a first reservation to save regrowth; longer tables still fit.
constexpr size_t kInitialTableCapacity = 512;
constexpr const char* kDefaultWeaponHitSound = "_hit_mace.wav";

// Compares the text byte by byte, not the pointers. GetMapMusicName and IsIndoorMap search with
// this same order, so a change here has to be made there too.
bool TextLess(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

// The map display names of "mapNameTable.txt": (map file name, display name)
// pairs; a last field without a partner is dropped.
void LoadMapDisplayNames(CCommonObject& reader) {
    std::vector<char*> fields;
    reader.LoadTextTable(fields, kMapNameFile, 0);
    CMapInfoMgr* mapInfo = InstanceCMapInfoMgr();
    if (!mapInfo) return;
    for (size_t i = 0; i + 1 < fields.size(); i += 2) mapInfo->SetMapDisplayName(fields[i], fields[i + 1], false);
}

// Stores (map name, music file) pairs and, like the display names, drops a last field without a
// partner. The names are kept as pointers, so the text behind the fields has to live as long as
// the table.
void LoadMapMusic(StartupTables& tables) {
    std::vector<char*> fields;
    tables.mapMusic.clear();
    if (tables.mapMusic.capacity() < kInitialTableCapacity) tables.mapMusic.reserve(kInitialTableCapacity);
    tables.reader.LoadTextTable(fields, kMapMusicFile, 0);
    for (size_t i = 0; i + 1 < fields.size(); i += 2) tables.mapMusic.emplace_back(fields[i], fields[i + 1]);
    std::sort(tables.mapMusic.begin(), tables.mapMusic.end(),
              [](const auto& a, const auto& b) { return TextLess(a.first, b.first); });
}

// Replaces the whole list, then sorts it for the binary search in IsIndoorMap. The entries are
// pointers into the loaded text.
void LoadIndoorMaps(StartupTables& tables) {
    std::vector<char*> fields;
    tables.reader.LoadTextTable(fields, kIndoorMapFile, 0);
    tables.indoorMaps.assign(fields.begin(), fields.end());
    std::sort(tables.indoorMaps.begin(), tables.indoorMaps.end(), TextLess);
}

// The ids keep the order of the file; this table is not sorted.
void LoadBuyingStoreItems(StartupTables& tables) {
    std::vector<char*> fields;
    tables.buyingStoreItems.clear();
    if (tables.buyingStoreItems.capacity() < kInitialTableCapacity)
        tables.buyingStoreItems.reserve(kInitialTableCapacity);
    tables.reader.LoadTextTable(fields, kBuyingStoreItemFile, 0);
    for (const char* field : fields) tables.buyingStoreItems.push_back(DecimalTextToInt(field));
}

bool LoadMinimapExceptions(StartupTables& tables) {
    std::vector<char*> fields;
    tables.minimapExceptions.clear();
    if (tables.minimapExceptions.capacity() < kInitialTableCapacity)
        tables.minimapExceptions.reserve(kInitialTableCapacity);
    const bool read = tables.reader.LoadTextTable(fields, kMinimapExceptionFile, 0);
    for (const char* field : fields) tables.minimapExceptions.emplace_back(field);
    // IsMinimapException does a binary search with the default order, so the sort must use that
    // order as well.
    std::sort(tables.minimapExceptions.begin(), tables.minimapExceptions.end());
    return read;
}

// Every type starts with the default sound, and the script only overrides it. A failed call or an
// empty name thus still leaves a playable entry for each index below kWeaponTypeCount.
void LoadWeaponHitSounds(const CClientData& data, StartupTables& tables) {
    tables.weaponHitSounds.assign(kWeaponTypeCount, kDefaultWeaponHitSound);
    for (int32_t type = 0; type < kWeaponTypeCount; ++type) {
        std::string name;
        if (CallDataScriptText(data, "ReqWeaponHitWaveName", type, name) && !name.empty())
            tables.weaponHitSounds[static_cast<size_t>(type)] = std::move(name);
    }
}

// The limit itself is included. Starting from -1 lets a negative answer mean no factor, while 0 is
// stored as a real one. GetNpcLocationRadius uses 1.0 for jobs that are absent here.
void LoadShadowFactors(const CClientData& data, StartupTables& tables) {
    tables.shadowFactors.clear();
    for (int32_t job = 0; job <= kJobIdLimit; ++job) {
        double factor = -1.0;
        if (CallDataScript(data, "ReqshadowFactor", "d>l", job, &factor) && factor >= 0.0)
            tables.shadowFactors.emplace(job, static_cast<float>(factor));
    }
}

}  // namespace

// The order matters: LoadDataScripts must have run before the weapon sounds and shadow factors are
// asked for. The result reports only whether the minimap exception file was read; no other step
// affects it.
bool CClientData::LoadDataTables() {
    StartupTables& tables = m_startupTables;
    InitBodyHitSoundTable();
    LoadMapMusic(tables);
    LoadIndoorMaps(tables);
    LoadViewPointTable();
    InitSkillEffectTables();
    LoadMsgStringTable();
    g_wordFilter.LoadWords(kWordFilterFile);
    LoadTalkTables();
    LoadMapDisplayNames(tables.reader);
    LoadItemTables();
    // The setup tool's window cannot be open beside this client: nothing to close.
    LoadFogParameterTable();
    // The tables below ask the data scripts; the ones above read files only.
    LoadDataScripts();
    LoadWeaponHitSounds(*this, tables);
    InitJobResourceNameTables();
    InitJobNameTable();
    LoadShadowFactors(*this, tables);
    InitChatCommandList();
    ResetCharacterState();
    ClearLoginLists();
    ClearInventoryAndEquipment();
    LoadShortCutList();
    LoadBuyingStoreItems(tables);
    // Reset before LoadMapPosTable so that it starts from these values and not from those of an
    // earlier load.
    tables.mapPos.groupCount = -1;
    tables.mapPos.scaled = 0;
    LoadMapPosTable();
    return LoadMinimapExceptions(tables);
}

// Repeats the start-up steps that carry translated text, in the same order. Music, indoor maps,
// fog and the script tables stay as they are.
void CClientData::ReloadLanguageTables() {
    LoadMsgStringTable();
    g_wordFilter.LoadWords(kWordFilterFile);
    LoadTalkTables();
    LoadMapDisplayNames(m_startupTables.reader);
    LoadItemTables();
}
