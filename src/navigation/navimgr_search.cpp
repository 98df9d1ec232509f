// The navigation search: the typed text becomes one of four searches (words,
// a category listing, a monster level range, an exact monster name) made on
// every map; the results are sorted and grouped for the window's list, and
// one of them can be selected as the shown target. The result list also
// travels as bytes (navigation data files, replays).
#include <algorithm>
#include <string>
#include <utility>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "navigation/navi_map.h"
#include "navigation/navi_textmatch.h"
#include "navigation/navimgr.h"
#include "navigation/naviwindows.h"

namespace {

// Message strings of the command words: the prefix all begin with, the
// level range, its separator and the category listing.
constexpr int32_t kMsgCommandPrefix = 2322;
constexpr int32_t kMsgLevelCommand = 2323;
constexpr int32_t kMsgRangeSeparator = 2324;
constexpr int32_t kMsgListCommand = 2325;
constexpr std::string_view kDisplayNameCommand = "$$DB";
// A range without its upper end reaches this level.
constexpr const char* kOpenRangeEnd = "199";
constexpr int32_t kLowestLevel = 1;
constexpr int32_t kHighestLevel = 200;
// Cells of a navigation data line lie in 0..500.
constexpr int32_t kMaxCell = 500;
// The search kinds.
enum : int32_t { KIND_FALLBACK = 0, KIND_WORDS = 1, KIND_LISTING = 2, KIND_LEVELS = 3, KIND_DISPLAY_NAME = 4 };
// The number GetSearchResultMapName gives an NPC's map.
constexpr int32_t kNpcMapNumber = 10000;

// The result buffer: count, then records of kind, map name, cell and label.
constexpr size_t kBufferNameSize = 20;
constexpr size_t kBufferRecordHead = 4 + kBufferNameSize + 4 + 4 + 4;

bool SearchStartsWith(std::string_view text, std::string_view prefix) {
    // An empty command text stands for no command.
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

std::vector<std::string> SplitSearchWords(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find(' ', at), text.size());
        // A zero byte ends the text as it ends a C string.
        const size_t zero = text.find('\0', at);
        const size_t stop = std::min(end, zero);
        if (stop > at) words.push_back(text.substr(at, stop - at));
        if (stop == zero) break;
        at = stop + 1;
    }
    return words;
}

}  // namespace

bool CNaviMgr::Search(const std::string& text, int32_t kindFilter, int32_t hide) {
    if (static_cast<uint32_t>(kindFilter) > 4) return false;
    m_searchText = text;
    m_hideWindow = hide != 0;
    m_searchKind = kindFilter;
    RunSearch();
    if (hide == 0) NaviWindowShowResults();
    return true;
}

bool CNaviMgr::RunSearch() {
    m_windowPage = 0;
    if (!RunTextSearch(m_searchText, 0, m_searchResults)) return false;
    std::stable_sort(m_searchResults.begin(), m_searchResults.end(), CNavi_SearchResult::LabelGreater);
    GroupSearchResults();
    if (!m_searchText.empty() && m_resultGroups.size() >= 2) {
        for (size_t g = 0; g < m_resultGroups.size(); ++g) {
            const std::vector<int32_t>& group = m_resultGroups[g];
            if (group.empty()) continue;
            if (m_searchResults[static_cast<size_t>(group.front())].label == m_searchText) {
                std::swap(m_resultGroups[0], m_resultGroups[g]);
                break;
            }
        }
    }
    return true;
}

bool CNaviMgr::RefreshSearch() {
    if (!RunTextSearch(m_searchText, m_searchKind, m_searchResults)) return false;
    NaviWindowFillResults();
    return true;
}

bool CNaviMgr::RunTextSearch(const std::string& text, int32_t filter, std::vector<CNavi_SearchResult>& results) {
    std::vector<std::string> words = SplitSearchWords(text);
    if (words.empty()) return false;
    const int32_t kind = ParseSearchText(words);
    results.clear();
    const std::vector<std::u16string> folded =
        kind == KIND_WORDS || kind == KIND_FALLBACK ? NaviFoldWords(words) : std::vector<std::u16string>();
    for (const auto& map : m_maps) {
        switch (kind) {
            case KIND_LISTING: map->ListContents(filter, results); break;
            case KIND_LEVELS: map->ListMobsInRange(NaviDecimal(words[0]), NaviDecimal(words[1]), results); break;
            case KIND_DISPLAY_NAME:
                if (words.size() == 2) map->FindMobsByDisplayName(words[1], results);
                break;
            default: map->Search(filter, folded, results); break;
        }
    }
    return true;
}

int32_t CNaviMgr::ParseSearchText(std::vector<std::string>& words) const {
    if (words.empty()) return KIND_WORDS;
    const std::string& first = words.front();
    if (!SearchStartsWith(first, MsgStr(kMsgCommandPrefix))) return KIND_WORDS;
    const std::string_view levelCommand = MsgStr(kMsgLevelCommand);
    if (first.size() > levelCommand.size() && SearchStartsWith(first, levelCommand)) {
        const std::string rest = first.substr(levelCommand.size());
        const std::string_view separator = MsgStr(kMsgRangeSeparator);
        std::string low = rest, high = rest;
        const size_t at = separator.empty() ? std::string::npos : rest.find(separator);
        if (at != std::string::npos) {
            low = rest.substr(0, at);
            high = rest.substr(at + separator.size());
            if (high.empty()) high = kOpenRangeEnd;
        }
        const int32_t lowLevel = NaviDecimal(low), highLevel = NaviDecimal(high);
        if (lowLevel >= kLowestLevel && lowLevel <= kHighestLevel && highLevel >= kLowestLevel &&
            highLevel <= kHighestLevel && lowLevel <= highLevel) {
            words = {low, high};
            return KIND_LEVELS;
        }
        return KIND_FALLBACK;
    }
    if (SearchStartsWith(first, MsgStr(kMsgListCommand))) return KIND_LISTING;
    if (SearchStartsWith(first, kDisplayNameCommand)) return KIND_DISPLAY_NAME;
    return KIND_FALLBACK;
}

size_t CNaviMgr::GroupSearchResults() {
    m_resultGroups.clear();
    const int32_t filter = m_searchKind;
    if (filter == 0 || filter == 1)
        for (size_t i = 0; i < m_searchResults.size(); ++i)
            if (m_searchResults[i].kind == CNavi_SearchResult::KIND_MAP)
                m_resultGroups.push_back({static_cast<int32_t>(i)});
    for (size_t i = 0; i < m_searchResults.size(); ++i) {
        const int32_t kind = m_searchResults[i].kind;
        if (kind == CNavi_SearchResult::KIND_MAP || (filter != 0 && kind != filter)) continue;
        const int32_t group = FindResultGroup(static_cast<int32_t>(i));
        if (group < 0) m_resultGroups.push_back({static_cast<int32_t>(i)});
        else m_resultGroups[static_cast<size_t>(group)].push_back(static_cast<int32_t>(i));
    }
    return m_searchResults.size();
}

size_t CNaviMgr::GroupSearchResultsFlat() {
    m_resultGroups.clear();
    for (size_t i = 0; i < m_searchResults.size(); ++i) m_resultGroups.push_back({static_cast<int32_t>(i)});
    return m_searchResults.size();
}

int32_t CNaviMgr::FindResultGroup(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_searchResults.size()) return -1;
    const CNavi_SearchResult& result = m_searchResults[static_cast<size_t>(index)];
    if (result.kind == CNavi_SearchResult::KIND_CELL || result.kind == CNavi_SearchResult::KIND_MAP) return -1;
    const bool mobOnItsMap = result.kind == CNavi_SearchResult::KIND_MOB &&
                             result.x == CNavi_SearchResult::kAnywhereOnMap &&
                             result.y == CNavi_SearchResult::kAnywhereOnMap;
    for (size_t g = 0; g < m_resultGroups.size(); ++g) {
        const std::vector<int32_t>& group = m_resultGroups[g];
        if (group.empty() || group.front() < 0 || static_cast<size_t>(group.front()) >= m_searchResults.size())
            return -1;
        const CNavi_SearchResult& first = m_searchResults[static_cast<size_t>(group.front())];
        if (mobOnItsMap) {
            if (first.kind != CNavi_SearchResult::KIND_MAP) continue;
            const CNavi_Map* mobMap = result.object ? result.object->GetMap() : nullptr;
            if (!mobMap) return -1;
            if (first.map && first.map->Name() == mobMap->Name()) return static_cast<int32_t>(g);
            continue;
        }
        if (first.kind == result.kind && first.object && result.object &&
            std::string_view(first.object->GetName()) == result.object->GetName())
            return static_cast<int32_t>(g);
    }
    return -1;
}

void CNaviMgr::ClearSearchResults() { m_searchResults.clear(); }

CNavi_SearchResult CNaviMgr::GetSearchResult(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_searchResults.size()) return {};
    return m_searchResults[static_cast<size_t>(index)];
}

std::string CNaviMgr::GetSearchResultMapName(int32_t index, int32_t* number) const {
    if (index < 0 || static_cast<size_t>(index) >= m_searchResults.size()) return {};
    const CNavi_SearchResult& result = m_searchResults[static_cast<size_t>(index)];
    if (number) {
        *number = 0;
        if (result.kind == CNavi_SearchResult::KIND_MOB && result.object)
            *number = static_cast<int32_t>(result.object->GetSubIdHigh());
        else if (result.kind == CNavi_SearchResult::KIND_NPC)
            *number = kNpcMapNumber;
    }
    const CNavi_Map* map = result.GetMapNode();
    return map ? map->Name() : std::string();
}

bool CNaviMgr::SelectSearchResult(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= m_searchResults.size()) return false;
    const CNavi_SearchResult& result = m_searchResults[static_cast<size_t>(index)];
    if (!result.HasObject()) return false;
    m_selectedTarget = result;
    return UpdateTargetPreview();
}

bool CNaviMgr::SelectGroupedResult() {
    if (m_selectedGroup >= 0 && static_cast<size_t>(m_selectedGroup) < m_resultGroups.size()) {
        const std::vector<int32_t>& group = m_resultGroups[static_cast<size_t>(m_selectedGroup)];
        if (m_selectedPosition >= 0 && static_cast<size_t>(m_selectedPosition) < group.size()) {
            const int32_t index = group[static_cast<size_t>(m_selectedPosition)];
            if (index != -1) return SelectSearchResult(index);
        }
    }
    m_selectedTarget.Reset();
    UpdateTargetPreview();
    ClearTextLines();
    return false;
}

bool CNaviMgr::AddTextSearchResult(const std::vector<std::string>& words) {
    if (words.size() < 2) return false;
    CNavi_Map* map = FindMap(words[0]);
    int32_t x = -1, y = -1;
    if (!map || !ParseCellPair(words[1].c_str(), x, y)) return false;
    std::string label;
    for (size_t i = 2; i < words.size(); ++i) label += " " + words[i];
    m_searchResults.push_back(CNavi_SearchResult::OfMap(CNavi_SearchResult::KIND_CELL, map, x, y, std::move(label)));
    return true;
}

bool CNaviMgr::ParseCellPair(const char* text, int32_t& x, int32_t& y) {
    x = y = -1;
    if (!text) return false;
    const std::string_view pair(text);
    const size_t slash = pair.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 >= pair.size()) return false;
    const int32_t cellX = NaviDecimal(pair.substr(0, slash)), cellY = NaviDecimal(pair.substr(slash + 1));
    if (cellX < 0 || cellX > kMaxCell || cellY < 0 || cellY > kMaxCell) return false;
    x = cellX;
    y = cellY;
    return true;
}

std::vector<uint8_t> CNaviMgr::ExportSearchResults() const {
    if (m_searchResults.empty()) return {};
    ByteWriter w;
    w.I32(static_cast<int32_t>(m_searchResults.size()));
    for (const CNavi_SearchResult& result : m_searchResults) {
        // The field holds names of at most 19 bytes and their terminator.
        const std::string name = result.map ? result.map->Name().substr(0, kBufferNameSize - 1) : std::string();
        w.I32(result.kind).FixedString(name, kBufferNameSize).I32(result.x).I32(result.y);
        w.I32(static_cast<int32_t>(result.label.size())).Bytes(result.label);
    }
    return w.Take();
}

bool CNaviMgr::LoadSearchResults(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    ByteReader r(bytes);
    // A count below one holds no record: the list is emptied.
    const int32_t count = std::max(r.I32(), 0);
    // The count comes from a file or a replay: one larger than the buffer
    // can hold is refused before anything is read or reserved, and the
    // whole buffer is read before the results change, so a damaged one is
    // refused whole instead of reading past its end.
    if (r.Failed() || !r.HasRoomFor(static_cast<uint32_t>(count), kBufferRecordHead)) return false;
    std::vector<CNavi_SearchResult> loaded;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t kind = r.I32();
        const std::string name = r.FixedString(kBufferNameSize);
        const int32_t x = r.I32(), y = r.I32();
        const int32_t length = r.I32();
        if (r.Failed() || length < 0 || !r.CanRead(static_cast<size_t>(length))) return false;
        const std::span<const uint8_t> label = r.Span(static_cast<size_t>(length));
        // A record of a map the graph does not hold is left out. The buffer
        // names map nodes only: a record of another kind would put a map node
        // where an NPC, a monster or a link is expected, so it is left out too.
        if (kind != CNavi_SearchResult::KIND_CELL && kind != CNavi_SearchResult::KIND_MAP) continue;
        CNavi_Map* map = FindMap(name);
        if (!map) continue;
        loaded.push_back(CNavi_SearchResult::OfMap(kind, map, x, y, std::string(label.begin(), label.end())));
    }
    m_searchResults = std::move(loaded);
    return true;
}
