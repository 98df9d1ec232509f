// What the guidance tells the player: its result lines in the chat, the
// texts of the navigation windows about the current step, and the two small
// texts the commands hand it (route options, the airship request).
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "gamemode/gamerequest.h"
#include "navigation/navi_map.h"
#include "navigation/navi_textmatch.h"
#include "navigation/navimgr.h"
#include "resource/resmgr.h"
#include "ui/uiwindowmgr.h"

namespace {

// The message of each result code (0 to 11, then -92 down to -100).
constexpr int32_t kResultMsgs[] = {2303, 2304, 2305, 2306, 2307, 2308, 2309, 2310, 2311, 2313, 2312, 2314};
// Ordered by falling code: entry 0 belongs to -92 and entry 8 to -100, so a new failure goes at
// the end.
constexpr int32_t kFailureMsgs[] = {2302, 2301, 2300, 2299, 2298, 2297, 2296, 2295, 2294};
constexpr int32_t kFirstFailure = -92;
constexpr const char* kNoMessage = "NoMsg.";
// The result line, and the lines about the next waypoint's link.
constexpr int32_t kMsgResultLine = 2315;
constexpr int32_t kMsgTakeLink = 2316;
constexpr int32_t kMsgLeadsTo = 2317;
constexpr int32_t kMsgTalkToWarper = 2319;
constexpr int32_t kMsgWalkOn = 2320;
constexpr size_t kResultLineLimit = 250;
// The waypoint link types that name where they lead, and the one with its own line.
constexpr int32_t kFirstNamedLinkType = 201;
constexpr int32_t kLastNamedLinkType = 204;
constexpr int32_t kWarperLinkType = 205;
// "메시지"
constexpr const char* kResultBoxTitle = "\xb8\xde\xbd\xc3\xc1\xf6";
// The target title's prefix.
constexpr int32_t kMsgTargetPrefix = 3585;
// The window texts fill buffers of 50 bytes.
constexpr size_t kWindowTextLimit = 49;
// The private airship request: map file name in 16 bytes, then the value.
constexpr uint16_t kAirshipRequest = 0x0A49;
constexpr size_t kAirshipNameSize = 16;

}  // namespace

// Maps a result code to its message id, or to -1 when neither table covers it. Code 9 reads entry
// 9 of the first table and gives 2313; code -95 becomes index -92 - (-95) = 3 and gives 2299.
int32_t CNaviMgr::ResultMsgId(int32_t code) {
    if (code >= 0 && code < static_cast<int32_t>(std::size(kResultMsgs))) return kResultMsgs[code];
    const int32_t failure = kFirstFailure - code;
    if (failure >= 0 && failure < static_cast<int32_t>(std::size(kFailureMsgs))) return kFailureMsgs[failure];
    return -1;
}

// Mode 0 reports in the chat and in a message box, mode 1 only in the chat, mode 2 only in the
// box; other modes show nothing.
void CNaviMgr::ShowResultMsg(int32_t code, int32_t mode) {
    const int32_t id = ResultMsgId(code);
    const std::string text = id >= 0 ? MsgStr(id) : kNoMessage;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    if (mode == 0 || mode == 1) {
        const auto chat = [&](const std::string& line) {
            // The message carries a bare pointer into the line, which is valid only until SendMsg
            // returns, because the callers pass temporary strings.
            windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(line.c_str()), kGuidanceColor);
        };
        chat(FormatMsgCut(kResultLineLimit, MsgStr(kMsgResultLine), text));
        // Only the next-waypoint result gets extra lines. If m_currentWaypoint is outside the
        // route, GetRouteNode gives null and the result line stands alone.
        const CNavi_Link* link = code == RESULT_NEXT_WAYPOINT ? GetRouteNode(m_currentWaypoint) : nullptr;
        if (link) {
            // Types 201 to 204 name the link and, if known, the map it leads to; 205 names the
            // link and adds the line about talking; other types get just the walk-on line.
            const int32_t type = link->GetType();
            if (type >= kFirstNamedLinkType && type <= kLastNamedLinkType) {
                chat(FormatMsgCut(kResultLineLimit, MsgStr(kMsgTakeLink), link->GetName()));
                if (const CNavi_Map* dest = link->GetDestMap())
                    chat(FormatMsgCut(kResultLineLimit, MsgStr(kMsgLeadsTo),
                                      FormatMsg(" %s[ %s ] ", dest->GetDisplayName(), dest->GetName())));
            } else if (type == kWarperLinkType) {
                chat(FormatMsgCut(kResultLineLimit, MsgStr(kMsgTakeLink), link->GetName()));
                chat(MsgStr(kMsgTalkToWarper));
            } else {
                chat(MsgStr(kMsgWalkOn));
            }
        }
    }
    // The box shows the bare message text, not the formatted line that went to the chat.
    if (mode == 0 || mode == 2) windows->ShowModalMessageBox(text, 0, 1, 0, 0, kResultBoxTitle, 280, 120, 0);
}

// Gives an empty string for a target kind outside the five listed, and also when the target has no
// map node.
std::string CNaviMgr::GetTargetMapName() const {
    if (m_selectedTarget.kind != CNavi_SearchResult::KIND_CELL && m_selectedTarget.kind != CNavi_SearchResult::KIND_MAP &&
        m_selectedTarget.kind != CNavi_SearchResult::KIND_NPC && m_selectedTarget.kind != CNavi_SearchResult::KIND_MOB &&
        m_selectedTarget.kind != CNavi_SearchResult::KIND_WAYPOINT)
        return {};
    const CNavi_Map* map = m_selectedTarget.GetMapNode();
    return map ? map->Name() : std::string();
}

// Compares the name as given first and asks the resource manager for its alias only when that
// fails, so a map is also recognised through its alias name. Without a target object or map the
// answer is false.
bool CNaviMgr::IsTargetOnMap(const char* name) const {
    if (!name || !m_selectedTarget.HasObject()) return false;
    const CNavi_Map* map = m_selectedTarget.GetMapNode();
    if (!map) return false;
    if (map->HasName(name)) return true;
    CResMgr* resources = InstanceCResMgr();
    return resources && map->IsNamed(resources->GetAliasMapName(name));
}

CNavi_Link* CNaviMgr::GetRouteNode(int32_t index) const {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    // Callers may therefore pass m_currentWaypoint unchecked and only have to handle null.
    if (index < 0 || static_cast<size_t>(index) >= m_route.size()) return nullptr;
    return m_route[static_cast<size_t>(index)];
}

// Describes the step the player is heading for: the current waypoint's link if there is a route,
// otherwise the final target while guiding. For a link at 120, 85 on map_a the text is "map_a 120
// 85...". The result is also kept in m_waypointText, which is cleared first so that no old step
// remains.
std::string CNaviMgr::GetWaypointText() {
    m_waypointText.clear();
    // A route with a waypoint index past its end ends up in this branch and yields an empty text;
    // it does not fall back to the target.
    if (!m_route.empty() && m_currentWaypoint >= 0) {
        if (const CNavi_Link* link = GetRouteNode(m_currentWaypoint)) {
            const CNavi_Map* map = link->GetMap();
            m_waypointText = FormatMsgCut(kWindowTextLimit, "%s %d %d...", map ? map->GetName() : "", link->X(), link->Y());
        }
    } else if (m_guidanceState == STATE_GUIDING && m_routeTargetMap) {
        m_waypointText =
            FormatMsgCut(kWindowTextLimit, "%s %d %d...", m_routeTargetMap->GetName(), m_routeTargetX, m_routeTargetY);
    }
    return m_waypointText;
}

// Chooses between waypoint and target just as GetWaypointText does, but without the closing dots
// and with its own member for the result.
std::string CNaviMgr::GetWaypointPosText() {
    m_waypointPosText.clear();
    if (!m_route.empty() && m_currentWaypoint >= 0) {
        if (const CNavi_Link* link = GetRouteNode(m_currentWaypoint)) {
            const CNavi_Map* map = link->GetMap();
            m_waypointPosText = FormatMsgCut(kWindowTextLimit, "%s %d %d", map ? map->GetName() : "", link->X(), link->Y());
        }
    } else if (m_guidanceState == STATE_GUIDING && m_routeTargetMap) {
        m_waypointPosText =
            FormatMsgCut(kWindowTextLimit, "%s %d %d", m_routeTargetMap->GetName(), m_routeTargetX, m_routeTargetY);
    }
    return m_waypointPosText;
}

// Follows the same choice as GetWaypointText, but gives the map's display name instead of its
// internal name and no position.
std::string CNaviMgr::GetWaypointMapTitle() {
    m_waypointMapTitle.clear();
    if (!m_route.empty() && m_currentWaypoint >= 0) {
        const CNavi_Link* link = GetRouteNode(m_currentWaypoint);
        const CNavi_Map* map = link ? link->GetMap() : nullptr;
        if (map) m_waypointMapTitle = FormatMsgCut(kWindowTextLimit, "%s", map->GetDisplayName());
    } else if (m_guidanceState == STATE_GUIDING && m_routeTargetMap) {
        m_waypointMapTitle = FormatMsgCut(kWindowTextLimit, "%s", m_routeTargetMap->GetDisplayName());
    }
    return m_waypointMapTitle;
}

// Names the final target, whatever the current waypoint is. A target x below 1 means there is no
// cell to show, so only the map name follows the prefix; without a target map the title is empty.
std::string CNaviMgr::GetTargetTitle() {
    m_targetTitle.clear();
    if (m_routeTargetMap) {
        m_targetTitle = m_routeTargetX < 1
                            ? FormatMsgCut(kWindowTextLimit, "[%s] %s", MsgStr(kMsgTargetPrefix), m_routeTargetMap->GetName())
                            : FormatMsgCut(kWindowTextLimit, "[%s] -> %s %d %d", MsgStr(kMsgTargetPrefix),
                                           m_routeTargetMap->GetName(), m_routeTargetX, m_routeTargetY);
    }
    return m_targetTitle;
}

std::string CNaviMgr::GetTargetShortText() {
    m_targetShortText.clear();
    if (m_routeTargetMap) {
        // Uses the same rule as GetTargetTitle: the position appears only from x 1 upwards.
        m_targetShortText = m_routeTargetX <= 0 ? FormatMsgCut(kWindowTextLimit, ">.%s", m_routeTargetMap->GetName())
                                                : FormatMsgCut(kWindowTextLimit, ">.%s %d %d", m_routeTargetMap->GetName(),
                                                               m_routeTargetX, m_routeTargetY);
    }
    return m_targetShortText;
}

// Writes the guidance target into a caller's buffer of size bytes. It returns false for a null
// buffer, a missing target object or an unhandled kind, and true for a handled kind even when size
// is 0 and nothing can be written.
bool CNaviMgr::FormatGuidanceTarget(char* buffer, size_t size) const {
    const CNavi_SearchResult& target = m_guidanceTarget;
    if (!buffer || !target.HasObject()) return false;
    // Clearing the whole buffer leaves an empty string if the kind is not handled, and supplies
    // the terminator for the copy at the end, which never touches the last byte.
    if (size > 0) std::memset(buffer, 0, size);
    std::string text;
    switch (target.kind) {
        case CNavi_SearchResult::KIND_NPC: {
            const CNavi_Map* map = target.object->GetMap();
            text = FormatMsg("%s %d %d", map ? map->GetName() : "", target.object->X(), target.object->Y());
            break;
        }
        case CNavi_SearchResult::KIND_MOB: {
            const CNavi_Map* map = target.object->GetMap();
            text = map ? map->Name() : std::string();
            break;
        }
        case CNavi_SearchResult::KIND_MAP: text = target.map->Name(); break;
        case CNavi_SearchResult::KIND_CELL:
            // The map comes from the guidance target, but the cell is read from the route target
            // members.
            text = FormatMsg("%s %d %d", target.map->GetName(), m_routeTargetX, m_routeTargetY);
            break;
        default: return false;
    }
    if (size == 0) return true;
    // A text that does not fit keeps its start and ends in "...".
    if (text.size() >= size) text = text.substr(0, size >= 4 ? size - 4 : 0) + "...";
    // With size 10, a text of 12 characters becomes its first 6 plus "...", which is 9 characters
    // and leaves one byte for the terminator. With size 3 even the dots are cut, to two.
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    return true;
}

// Reads three flags written as "1/0/1", which gives true, false, true. The outputs are written
// only after all three parts have passed, so a failed parse leaves the caller's values alone.
bool CNaviMgr::ParseRouteOptions(const char* text, bool& first, bool& second, bool& third) {
    if (!text) return false;
    const std::string_view all(text);
    const size_t a = all.find('/');
    if (a == std::string_view::npos) return false;
    const size_t b = all.find('/', a + 1);
    if (b == std::string_view::npos) return false;
    // The third part is everything after the second slash.
    const std::string_view parts[3] = {all.substr(0, a), all.substr(a + 1, b - a - 1), all.substr(b + 1)};
    int32_t values[3] = {};
    for (int i = 0; i < 3; ++i) {
        // An empty part is refused before the number is read, so "1//0" fails instead of depending
        // on what NaviDecimal makes of an empty text.
        if (parts[i].empty()) return false;
        values[i] = NaviDecimal(parts[i]);
        if (values[i] != 0 && values[i] != 1) return false;
    }
    first = values[0] == 1;
    second = values[1] == 1;
    third = values[2] == 1;
    return true;
}

void CNaviMgr::SendAirshipRequest(const std::string& mapFileName, int32_t value) {
    // No request goes out without a map name. Otherwise the name starts at offset 2 and the value
    // follows at 2 + 16 = 18.
    if (mapFileName.empty()) return;
    // The server reads the name from a 16-byte field: at most 15 bytes and a terminator.
    GameRequest(kAirshipRequest)
        .Text(2, std::string_view(mapFileName).substr(0, kAirshipNameSize - 1), kAirshipNameSize)
        .U32(2 + kAirshipNameSize, static_cast<uint32_t>(value))
        .Send();
}
