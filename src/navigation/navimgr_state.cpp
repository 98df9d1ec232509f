// The navigation state a replay starts from: a record of tagged blocks
// (16-bit tag, 32-bit length, payload) with the options, the route, the
// window's state, the search results and the two targets. Objects of the
// graph travel by description (names and cells) and are found again in the
// graph when the record is read.
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "navigation/naviwindows.h"

namespace {

// The numbers are written into the records, so changing one makes existing records lose that
// block. ReadState skips a tag it does not know, which leaves room for new ones at the end.
enum StateTag : uint16_t {
    TAG_BEGIN = 8000,
    TAG_END = 8001,
    TAG_OPTION_A = 8002,
    TAG_OPTION_B = 8003,
    TAG_OPTION_C = 8004,
    TAG_LINK_DIRECTION = 8005,
    TAG_SEARCH_RESULT = 8006,
    TAG_SELECTED_TARGET = 8007,
    TAG_GUIDANCE_TARGET = 8008,
    TAG_RESERVED1 = 8009,
    TAG_RESERVED2 = 8010,
    TAG_SMALL_FORM = 8011,
    TAG_GUIDANCE_STATE = 8012,
    TAG_WINDOW_PAGE = 8013,
    TAG_SEARCH_KIND = 8014,
    TAG_SEARCH_TEXT = 8015,
    TAG_PREVIEW_KIND = 8016,
    TAG_PATH_MARKER = 8017,
    TAG_ROUTE_COST = 8018,
    TAG_FINAL_LEG = 8019,
    TAG_WAYPOINT = 8020,
    TAG_PATH_ENDS = 8021,
    TAG_ROUTE_LINK = 8022,
    TAG_HIDE_WINDOW = 8023,
    // The route target's cell of a cell target: the guidance path ends on a
    // link's cell while the route still leads through other maps.
    TAG_ROUTE_CELL = 8024,
};
// Two bytes of tag and four of length; the payload is not counted in it.
constexpr size_t kBlockHeadSize = 6;

// Object types the record restores: NPCs (the first five by their cell),
// the other objects and monsters by name, links without the scrolls.
constexpr int32_t kFirstObjectType = 100, kLastObjectType = 198;
constexpr int32_t kLastNpcType = 104;
constexpr int32_t kFirstMobType = 300, kLastMobType = 398;
constexpr int32_t kFirstRestoredLinkType = 199, kLastRestoredLinkType = 299;

// Writes the head and then the payload. With length 0 the pointer is not touched and may be null,
// which the begin and end marks use: they are bare heads of 6 bytes, while an integer block takes
// 6 + 4 = 10.
void StateBlock(ByteWriter& w, uint16_t tag, const void* payload, size_t length) {
    w.U16(tag).U32(static_cast<uint32_t>(length));
    if (length) w.Bytes(payload, length);
}
void StateBlockU8(ByteWriter& w, uint16_t tag, bool value) {
    const uint8_t byte = value ? 1 : 0;
    StateBlock(w, tag, &byte, 1);
}
void StateBlockI32(ByteWriter& w, uint16_t tag, int32_t value) { StateBlock(w, tag, &value, sizeof value); }
void StateBlockBytes(ByteWriter& w, uint16_t tag, const std::vector<uint8_t>& bytes) {
    StateBlock(w, tag, bytes.data(), bytes.size());
}

// A text of a record: 16-bit length (read as signed), then the bytes.
void StatePutText(ByteWriter& w, std::string_view text) {
    // The reader takes the length as signed and refuses a negative one, so a text is cut at 32767
    // bytes instead of spoiling the whole record.
    const size_t n = std::min<size_t>(text.size(), INT16_MAX);
    w.U16(static_cast<uint16_t>(n)).Bytes(text.data(), n);
}
// Fails on a missing or negative length and on one larger than the bytes left, and leaves the text
// unchanged then. The bytes are checked before the span is taken, so a damaged length cannot reach
// past the payload.
bool StateGetText(ByteReader& r, std::string& text) {
    const int16_t length = r.I16();
    if (r.Failed() || length < 0 || !r.CanRead(static_cast<size_t>(length))) return false;
    const std::span<const uint8_t> bytes = r.Span(static_cast<size_t>(length));
    // The payload is read as zero-terminated texts.
    text.assign(bytes.begin(), bytes.end());
    // Everything from the first zero byte on is dropped; a text without one keeps its full length.
    text.resize(std::strlen(text.c_str()));
    return true;
}

// The fields an object record and a link record share.
struct StateObjectFields {
    int32_t type = 0;
    uint32_t subId = 0;
    int32_t x = 0, y = 0;
    std::string name, displayName, mapName;
};
// Reads in exactly the order StateWriteObjectFields writes, so a field added to one must be added
// at the same place in the other. The fields have no tags of their own: a shift would turn a cell
// into part of a text length.
bool StateReadObjectFields(ByteReader& r, StateObjectFields& f) {
    f.type = r.I32();
    f.subId = r.U32();
    f.x = r.I32();
    f.y = r.I32();
    return r.Ok() && StateGetText(r, f.name) && StateGetText(r, f.displayName) && StateGetText(r, f.mapName);
}
void StateWriteObjectFields(ByteWriter& w, const CNavi_Object& object) {
    const CNavi_Map* map = object.GetMap();
    w.I32(object.GetType()).U32(object.GetSubId()).I32(object.X()).I32(object.Y());
    StatePutText(w, object.GetName());
    StatePutText(w, object.GetDisplayName());
    // An object without a map still writes an empty map name, because the reader expects three
    // texts.
    StatePutText(w, map ? map->Name() : std::string_view());
}

// An empty payload counts as false, and any first byte other than zero as true.
bool StateReadBool(std::span<const uint8_t> payload) { return !payload.empty() && payload[0] != 0; }
// A payload shorter than four bytes gives the fallback. ReadState passes the field's present
// value, so a damaged block leaves that field as it was; bytes after the fourth are ignored.
int32_t StateReadI32(std::span<const uint8_t> payload, int32_t fallback) {
    ByteReader r(payload);
    const int32_t value = r.I32();
    return r.Ok() ? value : fallback;
}

}  // namespace

std::vector<uint8_t> CNaviMgr::WriteObjectRecord(const CNavi_Object& object) {
    ByteWriter w;
    StateWriteObjectFields(w, object);
    return w.Take();
}

// The shared fields come first, then the destination cell and map name. ReadLinkRecord depends on
// this order, and needs both map names to find the link again.
std::vector<uint8_t> CNaviMgr::WriteLinkRecord(const CNavi_Link& link) {
    ByteWriter w;
    StateWriteObjectFields(w, link);
    const auto [destX, destY] = link.GetDestPosition();
    w.I32(destX).I32(destY);
    StatePutText(w, link.GetDestMapName());
    return w.Take();
}

// The payload is the kind in four bytes, then either a map name or the object's fields. The cell
// and label of a result are not part of it, so they do not come back. A target without object
// gives an empty record; WriteState tests for that first and writes no block.
std::vector<uint8_t> CNaviMgr::WriteTargetRecord(const CNavi_SearchResult& target) {
    if (!target.HasObject()) return {};
    ByteWriter w;
    w.I32(target.kind);
    if ((target.kind == CNavi_SearchResult::KIND_CELL || target.kind == CNavi_SearchResult::KIND_MAP) && target.map) {
        // The name has neither length nor terminator: it fills the rest of the payload, so an
        // 8-byte name makes a 12-byte record and the block's length marks its end.
        w.Bytes(target.map->Name());
    } else if ((target.kind == CNavi_SearchResult::KIND_NPC || target.kind == CNavi_SearchResult::KIND_MOB) &&
               target.object) {
        StateWriteObjectFields(w, *target.object);
    }
    return w.Take();
}

// The order of the blocks matters, because ReadState applies each as it comes. The guidance target
// and the route cell must stand before the path ends, which combine them, and the end mark must be
// last, since it starts guidance and the window from everything read before.
std::vector<uint8_t> CNaviMgr::WriteState() const {
    ByteWriter w;
    StateBlock(w, TAG_BEGIN, nullptr, 0);
    StateBlockU8(w, TAG_OPTION_A, m_routeOptionA);
    StateBlockU8(w, TAG_OPTION_B, m_routeOptionB);
    StateBlockU8(w, TAG_OPTION_C, m_routeOptionC);
    StateBlockI32(w, TAG_LINK_DIRECTION, m_linkDirection);
    // Links are written in route order, and the waypoint written further down is an index into
    // that order.
    for (const CNavi_Link* link : m_route)
        if (link) StateBlockBytes(w, TAG_ROUTE_LINK, WriteLinkRecord(*link));
    StateBlockI32(w, TAG_RESERVED1, m_reserved1);
    StateBlockI32(w, TAG_RESERVED2, m_reserved2);
    StateBlockU8(w, TAG_SMALL_FORM, m_smallForm);
    StateBlockI32(w, TAG_WINDOW_PAGE, m_windowPage);
    StateBlockI32(w, TAG_SEARCH_KIND, m_searchKind);
    StateBlockI32(w, TAG_PREVIEW_KIND, m_previewKind);
    StateBlockU8(w, TAG_PATH_MARKER, m_pathMarkerFlag);
    StateBlockI32(w, TAG_ROUTE_COST, m_routeCost);
    StateBlockU8(w, TAG_FINAL_LEG, m_finalLeg);
    StateBlockI32(w, TAG_WAYPOINT, m_currentWaypoint);
    StateBlockU8(w, TAG_HIDE_WINDOW, m_hideWindow);
    StateBlockI32(w, TAG_GUIDANCE_STATE, m_guidanceState);
    if (!m_searchText.empty()) StateBlock(w, TAG_SEARCH_TEXT, m_searchText.data(), m_searchText.size());
    for (const CNavi_SearchResult& result : m_searchResults)
        if (result.HasObject()) StateBlockBytes(w, TAG_SEARCH_RESULT, WriteTargetRecord(result));
    if (m_selectedTarget.HasObject()) StateBlockBytes(w, TAG_SELECTED_TARGET, WriteTargetRecord(m_selectedTarget));
    if (m_guidanceTarget.HasObject()) StateBlockBytes(w, TAG_GUIDANCE_TARGET, WriteTargetRecord(m_guidanceTarget));
    // The target record of a cell target names only its map, so the cell needs a block of its own.
    if (m_guidanceTarget.kind == CNavi_SearchResult::KIND_CELL && m_routeTargetMap) {
        ByteWriter cell;
        cell.I32(m_routeTargetX).I32(m_routeTargetY);
        StateBlockBytes(w, TAG_ROUTE_CELL, cell.Data());
    }
    // Only the two ends of the path are kept, not the cells between. On reading, the last cell
    // serves as the target's cell when a cell target has no route cell block.
    if (m_guidancePath.cells.size() >= 2) {
        const PathCell& first = m_guidancePath.cells.front();
        const PathCell& last = m_guidancePath.cells.back();
        ByteWriter ends;
        ends.I32(first.x).I32(first.y).I32(last.x).I32(last.y);
        StateBlockBytes(w, TAG_PATH_ENDS, ends.Data());
    }
    StateBlock(w, TAG_END, nullptr, 0);
    return w.Take();
}

// The result points at the map or object the graph itself holds; nothing is created. An NPC or
// monster that is not found keeps its kind with a null object, so callers must ask HasObject
// before using it.
CNavi_SearchResult CNaviMgr::ReadTargetRecord(std::span<const uint8_t> bytes) const {
    CNavi_SearchResult result;
    ByteReader r(bytes);
    result.kind = r.I32();
    if (r.Failed()) return {};
    if (result.kind == CNavi_SearchResult::KIND_CELL || result.kind == CNavi_SearchResult::KIND_MAP) {
        // The kind was read without failure, so at least four bytes are there and the subspan is
        // in range, though it may be empty.
        const std::span<const uint8_t> rest = bytes.subspan(4);
        std::string name(rest.begin(), rest.end());
        name.resize(std::strlen(name.c_str()));
        result.map = FindMap(name);
        // A map the graph no longer holds leaves a cell target without object.
        if (!result.map) result.kind = CNavi_SearchResult::KIND_CELL;
    } else if (result.kind == CNavi_SearchResult::KIND_NPC || result.kind == CNavi_SearchResult::KIND_MOB) {
        result.object = ReadObjectRecord(bytes.subspan(4));
    }
    return result;
}

// Returns the graph's own object, or null when the fields are damaged, the type lies outside
// 100..198 and 300..398, the map is unknown or nothing matches.
CNavi_Object* CNaviMgr::ReadObjectRecord(std::span<const uint8_t> bytes) const {
    ByteReader r(bytes);
    StateObjectFields f;
    if (!StateReadObjectFields(r, f)) return nullptr;
    const bool object = f.type >= kFirstObjectType && f.type <= kLastObjectType;
    if (!object && !(f.type >= kFirstMobType && f.type <= kLastMobType)) return nullptr;
    const CNavi_Map* map = FindMap(f.mapName);
    if (!map) return nullptr;
    // The range test above already refused types below 100, so this branch takes 100..104. The
    // name must match as well as the cell, or a changed graph would hand back a different NPC
    // standing there.
    if (f.type <= kLastNpcType) {
        CNavi_Object* npc = map->FindNpcAt(f.x, f.y);
        return npc && f.name == npc->GetName() ? npc : nullptr;
    }
    // Types 105..198 and 300..398 are looked up by name alone; the cell in the record is not used.
    return map->FindMobByName(f.name.c_str());
}

// Gives null for a damaged record, a type outside 199..299 or when either map is unknown.
// ReadState relies on that null to mark the link's place as lost.
CNavi_Link* CNaviMgr::ReadLinkRecord(std::span<const uint8_t> bytes) const {
    ByteReader r(bytes);
    StateObjectFields f;
    if (!StateReadObjectFields(r, f) || f.type < kFirstRestoredLinkType || f.type > kLastRestoredLinkType) return nullptr;
    const int32_t destX = r.I32(), destY = r.I32();
    std::string destName;
    if (r.Failed() || !StateGetText(r, destName)) return nullptr;
    CNavi_Map* source = FindMap(f.mapName);
    CNavi_Map* dest = FindMap(destName);
    if (!source || !dest) return nullptr;
    // This link lives only for the comparison; the source map is asked for its own link that
    // matches the description.
    const CNavi_Link described(f.type, f.subId, f.name.c_str(), f.displayName.c_str(), f.x, f.y, source, dest, destX,
                               destY);
    return source->FindSameLink(described);
}

// Returns the offset just behind the last block it took, or -1 when the record does not begin with
// the start mark. A record of only the start and end marks gives 12.
int32_t CNaviMgr::ReadState(std::span<const uint8_t> bytes) {
    NaviWindowDelete();
    // The window and the old state go before the header is checked, so even a refused record
    // leaves the manager reset.
    Reset(true);
    ByteReader head(bytes);
    // The first header must be there whole and be the start.
    if (bytes.size() < kBlockHeadSize || head.U16() != TAG_BEGIN) return -1;
    // The start mark carries no payload, so the next block follows its head directly.
    size_t at = kBlockHeadSize;
    // The route's links as they were written, each with its place in the
    // restored route (-1 when it did not come back: scrolls do not). The
    // waypoint names a written link and is moved to its restored place.
    std::vector<int32_t> restoredAt;
    int32_t writtenWaypoint = -1;
    // Held here until the path ends arrive, as the route target is set only there.
    std::optional<std::pair<int32_t, int32_t>> routeCell;
    // With three written links of which the second did not come back, restoredAt is {0, -1, 1}:
    // waypoint 2 becomes 1, waypoint 1 becomes -1. It runs once reading is over, so the links and
    // the waypoint may come in either order. A negative or too large index also gives -1.
    const auto rebaseWaypoint = [&] {
        m_currentWaypoint = writtenWaypoint >= 0 && static_cast<size_t>(writtenWaypoint) < restoredAt.size()
                                ? restoredAt[static_cast<size_t>(writtenWaypoint)]
                                : -1;
    };
    // A rest shorter than a head ends the loop. The condition also keeps the subtraction in the
    // length check from wrapping below zero.
    while (at + kBlockHeadSize <= bytes.size()) {
        ByteReader r(bytes.subspan(at));
        const uint16_t tag = r.U16();
        const uint32_t length = r.U32();
        // A block that runs beyond the record ends it.
        if (length > bytes.size() - at - kBlockHeadSize) break;
        const std::span<const uint8_t> payload = bytes.subspan(at + kBlockHeadSize, length);
        // Moved on before the switch, so unknown tags are passed over and the end mark can return
        // the offset behind itself.
        at += kBlockHeadSize + length;
        switch (tag) {
            case TAG_OPTION_A: m_routeOptionA = StateReadBool(payload); break;
            case TAG_OPTION_B: m_routeOptionB = StateReadBool(payload); break;
            case TAG_OPTION_C: m_routeOptionC = StateReadBool(payload); break;
            case TAG_LINK_DIRECTION: m_linkDirection = StateReadI32(payload, m_linkDirection); break;
            case TAG_RESERVED1: m_reserved1 = StateReadI32(payload, m_reserved1); break;
            case TAG_RESERVED2: m_reserved2 = StateReadI32(payload, m_reserved2); break;
            case TAG_SMALL_FORM: m_smallForm = StateReadBool(payload); break;
            case TAG_GUIDANCE_STATE: m_guidanceState = StateReadI32(payload, m_guidanceState); break;
            case TAG_WINDOW_PAGE: m_windowPage = StateReadI32(payload, m_windowPage); break;
            case TAG_SEARCH_KIND: m_searchKind = StateReadI32(payload, m_searchKind); break;
            case TAG_PREVIEW_KIND: m_previewKind = StateReadI32(payload, m_previewKind); break;
            case TAG_PATH_MARKER: m_pathMarkerFlag = StateReadBool(payload); break;
            case TAG_ROUTE_COST: m_routeCost = StateReadI32(payload, m_routeCost); break;
            case TAG_FINAL_LEG: m_finalLeg = StateReadBool(payload); break;
            case TAG_WAYPOINT: writtenWaypoint = StateReadI32(payload, writtenWaypoint); break;
            case TAG_HIDE_WINDOW: m_hideWindow = StateReadBool(payload); break;
            case TAG_SEARCH_TEXT:
                m_searchText.assign(payload.begin(), payload.end());
                m_searchText.resize(std::strlen(m_searchText.c_str()));
                break;
            case TAG_SEARCH_RESULT: {
                CNavi_SearchResult result = ReadTargetRecord(payload);
                // Results whose map or object is not found are dropped, so the restored list can
                // be shorter than the written one.
                if (result.HasObject()) m_searchResults.push_back(std::move(result));
                break;
            }
            case TAG_SELECTED_TARGET: m_selectedTarget = ReadTargetRecord(payload); break;
            case TAG_GUIDANCE_TARGET: m_guidanceTarget = ReadTargetRecord(payload); break;
            case TAG_ROUTE_LINK:
                if (CNavi_Link* link = ReadLinkRecord(payload)) {
                    // The link's place is the route's size before it is added.
                    restoredAt.push_back(static_cast<int32_t>(m_route.size()));
                    m_route.push_back(link);
                } else {
                    // A lost link still takes an entry; without it the later written indices would
                    // point at the wrong links.
                    restoredAt.push_back(-1);
                }
                break;
            case TAG_ROUTE_CELL: {
                ByteReader cell(payload);
                const int32_t x = cell.I32(), y = cell.I32();
                // A block too short for both numbers leaves the cell unset, and the path's last
                // cell is used instead.
                if (cell.Ok()) routeCell = std::pair{x, y};
                break;
            }
            case TAG_PATH_ENDS: {
                ByteReader cells(payload);
                // Passes over the first cell, two integers of four bytes; only the path's end
                // matters for the target.
                cells.Skip(8);
                const int32_t lastX = cells.I32(), lastY = cells.I32();
                const CNavi_SearchResult& target = m_guidanceTarget;
                // Without an object the kind becomes KIND_NONE and no case applies, which keeps
                // the cases below from following a null pointer.
                switch (target.HasObject() ? target.kind : CNavi_SearchResult::KIND_NONE) {
                    case CNavi_SearchResult::KIND_NPC:
                        SetRouteTarget(target.object->GetMap(), target.object->X(), target.object->Y());
                        break;
                    // Monster and map targets have no single cell to reach, so -1 is passed for
                    // both coordinates.
                    case CNavi_SearchResult::KIND_MOB: SetRouteTarget(target.object->GetMap(), -1, -1); break;
                    case CNavi_SearchResult::KIND_MAP: SetRouteTarget(target.map, -1, -1); break;
                    case CNavi_SearchResult::KIND_CELL:
                        if (routeCell) SetRouteTarget(target.map, routeCell->first, routeCell->second);
                        else if (cells.Ok()) SetRouteTarget(target.map, lastX, lastY);
                        break;
                    default: break;
                }
                AttachWorld();
                break;
            }
            case TAG_END:
                // The waypoint must be in its restored place before guidance is updated below.
                rebaseWaypoint();
                // A selected target gets its preview and window whatever the hide flag says; the
                // flag counts only while guiding.
                if (m_guidanceState == STATE_SELECTED) {
                    UpdateTargetPreview();
                    NaviWindowMake();
                } else if (m_guidanceState == STATE_GUIDING) {
                    // Guidance is updated even when the window stays hidden, and its outcome goes
                    // to ShowResultMsg.
                    ShowResultMsg(UpdateGuidance(), 1);
                    if (!m_hideWindow) NaviWindowMake();
                }
                // Bytes behind the end mark are not read; the offset tells the caller where they
                // begin.
                return static_cast<int32_t>(at);
            default: break;
        }
    }
    // Reached when the record stops without an end mark: the blocks read so far stay in force, but
    // no preview, guidance update or window follows.
    rebaseWaypoint();
    return static_cast<int32_t>(at);
}
