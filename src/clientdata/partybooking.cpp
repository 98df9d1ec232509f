#include "clientdata/partybooking.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "platform/codepage.h"

namespace {

enum class Answer { Row, Failed, End };

// Asks `ask` for the indices from `first` on until it answers End; a failed
// call is skipped, but only so many in a row.
template <typename Ask>
int32_t ForEachIndex(int32_t first, Ask ask) {
    int32_t failures = 0;
    int32_t index = first;
    for (; failures < CPartyBookingModel::kFailedCallLimit; ++index) {
        const Answer answer = ask(index);
        if (answer == Answer::End) break;
        failures = answer == Answer::Failed ? failures + 1 : 0;
    }
    return index;
}

}  // namespace

void CPartyBookingModel::PartyBookingLoadMapList(CLuaBridge& lua) {
    if (!lua.HasFunction("queryRegionInfo")) return;
    const int32_t end = ForEachIndex(kFirstRegion, [&](int32_t region) {
        int32_t unused = 0;
        const char* name = nullptr;
        if (!lua.Call("queryRegionInfo", "d>ds", region, &unused, &name)) return Answer::Failed;
        if (!name) return Answer::End;
        m_regionNames.emplace_back(name);
        return Answer::Row;
    });
    if (!lua.HasFunction("queryMapInfo")) return;
    for (int32_t region = kFirstRegion; region < end; ++region) {
        std::vector<PartyBookingMap> maps;
        ForEachIndex(1, [&](int32_t index) {
            int32_t first = 0, second = 0, red = 0, green = 0, blue = 0;
            const char* name = nullptr;
            if (!lua.Call("queryMapInfo", "dd>ddsddd", region, index, &first, &second, &name, &red, &green, &blue)) {
                return Answer::Failed;
            }
            if (!name) return Answer::End;
            const uint32_t colour = (static_cast<uint32_t>(blue) & 0xFF) << 16 |
                                    (static_cast<uint32_t>(green) & 0xFF) << 8 | (static_cast<uint32_t>(red) & 0xFF);
            maps.push_back(PartyBookingMap{name, colour});
            return Answer::Row;
        });
        m_mapsByRegion[region] = std::move(maps);
    }
}

void CPartyBookingModel::PartyBookingResetEntries() {
    m_leading = 0;
    m_moreResults = 1;
    m_continuationId = -1;
    m_bookings.clear();
    m_otherBookings.clear();
}

void CPartyBookingModel::PartyBookingSetFilter(int32_t level, int32_t job, int32_t map) {
    m_filterLevel = level;
    m_filterJob = job;
    m_filterMap = map;
}

void CPartyBookingModel::PartyBookingUpdateEntryJobs(int32_t bookingId, const std::array<int16_t, 6>& jobs) {
    auto it = m_bookings.find(bookingId);
    if (it == m_bookings.end()) {
        it = m_otherBookings.find(bookingId);
        if (it == m_otherBookings.end()) return;
    }
    it->second.texts[CPartyBookingEntry::kJobText] = BuildPartyBookingJobText(jobs);
}

void CPartyBookingModel::PartyBookingReplaceEntries(std::span<const PartyBookingPacketEntry> entries,
                                                    uint8_t moreResults, int32_t highestLevel) {
    m_bookings.clear();
    for (const PartyBookingPacketEntry& entry : entries)
        m_bookings[entry.id] = MakePartyBookingEntry(entry, highestLevel);
    m_moreResults = moreResults;
    if (!entries.empty()) m_continuationId = entries.back().id;
}

void CPartyBookingModel::PartyBookingAddEntry(const PartyBookingPacketEntry& entry, int32_t highestLevel) {
    m_bookings[entry.id] = MakePartyBookingEntry(entry, highestLevel);
}

void CPartyBookingModel::PartyBookingRemoveEntry(int32_t bookingId) {
    m_bookings.erase(bookingId);
    m_otherBookings.erase(bookingId);
}

CPartyBookingEntry CPartyBookingModel::MakePartyBookingEntry(const PartyBookingPacketEntry& entry,
                                                             int32_t highestLevel) const {
    CPartyBookingEntry row;
    char text[32];
    const std::time_t when = static_cast<std::time_t>(entry.registered);
    std::tm local{};
    if (localtime_r(&when, &local)) {
        std::snprintf(text, sizeof text, " %02d : %02d ", local.tm_hour, local.tm_min);
        row.texts[CPartyBookingEntry::kTimeText] = text;
    }
    row.texts[CPartyBookingEntry::kLeaderText] = entry.leader;
    // A range reaches 15 levels up, never past the highest level there is.
    int32_t top = entry.level + 15;
    if (highestLevel > 0) top = std::min(top, highestLevel);
    std::snprintf(text, sizeof text, "%02d~%02d", static_cast<int>(entry.level), static_cast<int>(top));
    row.texts[CPartyBookingEntry::kLevelText] = text;
    std::string region, map;
    if (entry.mainIndex < m_regionNames.size()) region = m_regionNames[entry.mainIndex];
    const auto maps = m_mapsByRegion.find(kFirstRegion + entry.mainIndex);
    if (maps != m_mapsByRegion.end() && entry.subIndex < maps->second.size()) map = maps->second[entry.subIndex].name;
    row.texts[CPartyBookingEntry::kPlaceText] = region + " " + map;
    row.texts[CPartyBookingEntry::kJobText] = BuildPartyBookingJobText(entry.jobs);
    row.texts[CPartyBookingEntry::kWhisperText] = entry.leader;
    return row;
}

std::string BuildPartyBookingJobText(const std::array<int16_t, 6>& jobs) {
    std::string text;
    for (const int16_t job : jobs) {
        if (job < 0) continue;
        text += MsgStr(job <= 4 ? 1711 + job : 1624 + job);
        text += ',';
    }
    if (text.size() > 2) text.pop_back();
    // Cut to the buffer, never inside a double-byte character.
    const size_t limit = CPartyBookingModel::kJobTextBuffer - 1;
    if (text.size() > limit) {
        size_t cut = 0;
        while (cut < text.size()) {
            const size_t step = platform::IsCp949LeadByte(static_cast<unsigned char>(text[cut])) ? 2 : 1;
            if (cut + step > limit) break;
            cut += step;
        }
        text.resize(cut);
    }
    return text;
}
