#pragma once
// The party booking state of the client data: the regions and maps the
// booking windows offer, the listed bookings and the search filter.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CLuaBridge;

struct PartyBookingMap {
    std::string name;
    uint32_t colour = 0;  // red in the lowest byte, then green and blue
};

// One listed booking; its fifth text is the job text.
struct CPartyBookingEntry {
    static constexpr size_t kJobText = 4;
    std::array<std::string, 6> texts;
};

class CPartyBookingModel {
public:
    // The first region name has this index.
    static constexpr int32_t kFirstRegion = 2;
    // The job text is kept in a buffer of this size.
    static constexpr size_t kJobTextBuffer = 255;
    // Calls that fail in a row before a list is taken as ended: a script
    // without its functions must not be asked without end.
    static constexpr int32_t kFailedCallLimit = 16;

    // Fills the regions and their maps from "queryRegionInfo" and
    // "queryMapInfo" of the script host.
    void PartyBookingLoadMapList(CLuaBridge& lua);
    // Empties both booking tables and restarts the result paging.
    void PartyBookingResetEntries();
    void PartyBookingSetFilter(int32_t level, int32_t job, int32_t map);
    // Rebuilds the job text of a listed booking; unknown ids are ignored.
    void PartyBookingUpdateEntryJobs(int32_t bookingId, const std::array<int16_t, 6>& jobs);

    int32_t m_leading = 0;
    std::vector<std::string> m_regionNames;
    std::map<int32_t, std::vector<PartyBookingMap>> m_mapsByRegion;
    std::map<int32_t, CPartyBookingEntry> m_bookings;
    std::map<int32_t, CPartyBookingEntry> m_otherBookings;
    uint8_t m_moreResults = 1;
    int32_t m_continuationId = -1;
    int32_t m_filterLevel = -1;
    int32_t m_filterJob = -1;
    int32_t m_filterMap = -1;
};

// The comma-separated job names of six job values (negative values are
// skipped), at most 254 bytes.
std::string BuildPartyBookingJobText(const std::array<int16_t, 6>& jobs);
