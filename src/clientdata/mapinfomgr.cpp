/*
 * Lets a Lua script fill a table of per-map texts and pictures, then answers name lookups and runs
 * the map-name banner from it. Load registers three host functions, which check their arguments
 * and write into the entry of the given key. StartMapBanner turns an entry into a banner object,
 * and DrawMapBanner, called once per frame, draws it and drops it when it has faded. Until Load
 * has run, the table and the default text are empty.
 */
#include "clientdata/mapinfomgr.h"

#include <array>

#include "base/msgstringtable.h"
#include "clientdata/mapnamebanner.h"

namespace {

// The downcast is unchecked, so the functions below may only be registered for a Lua state whose
// manager is a CMapInfoMgr. A null manager stays null and is answered by each caller.
CMapInfoMgr* MapInfoMgr(lua_State* L) { return static_cast<CMapInfoMgr*>(CScriptDataMgr::FromState(L)); }

// AddMapDisplayName (map key, display name, banner flag): the flag must be a
// real boolean.
int AddMapDisplayName(lua_State* L) {
    const ScriptArgs args(L, 3);
    if (!args.IsString(1)) return ScriptReply(L, false, "argument 1st is must string");
    if (!args.IsString(2)) return ScriptReply(L, false, "argument 2nd is must string");
    if (!args.IsBoolean(3)) return ScriptReply(L, false, "argument 3th is must boolean");
    CMapInfoMgr* mgr = MapInfoMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    mgr->SetMapDisplayName(args.Text(1), args.Text(2), args.Bool(3));
    return ScriptReplyGood(L);
}

// AddMapSignName (map key, upper text, lower text).
int AddMapSignName(lua_State* L) {
    const ScriptArgs args(L, 3);
    if (!args.IsString(1)) return ScriptReply(L, false, "argument 1st is must string");
    if (!args.IsString(2)) return ScriptReply(L, false, "argument 2nd is must string");
    if (!args.IsString(3)) return ScriptReply(L, false, "argument 3st is must string");
    CMapInfoMgr* mgr = MapInfoMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    // Entry creates a missing key, so a script may call the three functions for a map in any
    // order; each overwrites just its own fields.
    MapDisplayInfo& entry = mgr->Entry(args.Text(1));
    entry.upperSignText = args.Text(2);
    entry.lowerSignText = args.Text(3);
    return ScriptReplyGood(L);
}

// AddMapBackgroundBmp (map key, image name).
int AddMapBackgroundBmp(lua_State* L) {
    const ScriptArgs args(L, 2);
    if (!args.IsString(1)) return ScriptReply(L, false, "argument 1nd is must string");
    if (!args.IsString(2)) return ScriptReply(L, false, "argument 2st is must string");
    CMapInfoMgr* mgr = MapInfoMgr(L);
    if (!mgr) return ScriptReply(L, false, "no manager");
    mgr->Entry(args.Text(1)).bannerImage = args.Text(2);
    return ScriptReplyGood(L);
}

constexpr std::array<ScriptHostFunction, 3> kMapInfoFunctions = {{
    {"AddMapDisplayName", AddMapDisplayName},
    {"AddMapSignName", AddMapSignName},
    {"AddMapBackgroundBmp", AddMapBackgroundBmp},
}};

constexpr std::array<const char*, 1> kMapInfoFiles = {CMapInfoMgr::kScriptFile};

}  // namespace

CMapInfoMgr::CMapInfoMgr() { SetOk(); }

// Defined here because the header only forward-declares CMapNameBanner, and destroying m_banner
// needs the complete type.
CMapInfoMgr::~CMapInfoMgr() = default;

bool CMapInfoMgr::Load() {
    m_defaultText = MsgStr(kDefaultTextMsg);
    LoadScript(ScriptDataSettings{kTitle, kMapInfoFiles, kMapInfoFunctions, ScriptResultCheck::None});
    return true;
}

void CMapInfoMgr::SetMapDisplayName(const std::string& mapKey, const std::string& displayName, bool bannerFlag) {
    MapDisplayInfo& entry = m_mapInfos[mapKey];
    entry.displayName = displayName;
    entry.bannerFlag = bannerFlag;
}

const MapDisplayInfo* CMapInfoMgr::FindMapInfo(const std::string& mapKey) const {
    std::string key = mapKey;
    const size_t at = key.rfind('@');
    if (at != std::string::npos && at >= 4) key.erase(at - 4, 3);
    const auto it = m_mapInfos.find(key);
    return it == m_mapInfos.end() ? nullptr : &it->second;
}

std::string CMapInfoMgr::GetMapDisplayName(const std::string& mapKey) const {
    const MapDisplayInfo* info = FindMapInfo(mapKey);
    // The default text stands in for a missing entry only; an entry that was given just sign texts
    // or a picture returns its empty display name.
    return info ? info->displayName : m_defaultText;
}

void CMapInfoMgr::StartMapBanner(const std::string& mapKey) {
    const MapDisplayInfo* info = FindMapInfo(mapKey);
    if (!info || !info->bannerFlag) return;
    const std::string image = info->bannerImage.empty() ? std::string("noname") : info->bannerImage;
    std::string lower = info->lowerSignText;
    // The default text fills the lower line only when both lines are empty; an upper line alone is
    // shown without a lower one.
    if (info->upperSignText.empty() && lower.empty()) lower = m_defaultText;
    // Frees the old banner and its bitmap before the new one is built, so the two never exist
    // together.
    m_banner.reset();
    m_banner = std::make_unique<CMapNameBanner>(info->upperSignText, lower, image);
}

void CMapInfoMgr::DrawMapBanner() {
    if (!m_banner) return;
    if (!m_banner->Draw()) m_banner.reset();
}
