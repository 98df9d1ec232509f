#pragma once
// The party booking state of the client data: the regions and maps the
// booking windows offer, the listed bookings and the search filter.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

class CLuaBridge;

struct PartyBookingMap {
    std::string name;
    uint32_t colour = 0;  // red in the lowest byte, then green and blue
};

// One listed booking as the booking windows show it: the time it was
// registered, the leader, the level range, the place, the wanted jobs and
// the name a whisper goes to.
struct CPartyBookingEntry {
    static constexpr size_t kTimeText = 0, kLeaderText = 1, kLevelText = 2, kPlaceText = 3, kJobText = 4,
                            kWhisperText = 5;
    std::array<std::string, 6> texts;
};

// One booking as the server sends it.
struct PartyBookingPacketEntry {
    int32_t id = 0;
    std::string leader;
    uint32_t registered = 0;  // seconds since 1970
    uint16_t level = 0;
    uint8_t subIndex = 0;   // the map within the region
    uint8_t mainIndex = 0;  // the region, 0 the first of the region list
    std::array<int16_t, 6> jobs = {};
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
    // A page of search results replaces the list; `moreResults` says whether
    // the server holds more, and the last entry's id is where they go on.
    // `highestLevel` caps the level ranges (0 or less: no cap known).
    void PartyBookingReplaceEntries(std::span<const PartyBookingPacketEntry> entries, uint8_t moreResults,
                                    int32_t highestLevel);
    // A recruitment announced while the board is in use joins the list.
    void PartyBookingAddEntry(const PartyBookingPacketEntry& entry, int32_t highestLevel);
    // A recruitment ended: it leaves both tables.
    void PartyBookingRemoveEntry(int32_t bookingId);
    // The row texts of a booking; a region or map the lists lack shows as
    // an empty name.
    CPartyBookingEntry MakePartyBookingEntry(const PartyBookingPacketEntry& entry, int32_t highestLevel) const;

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
    // A search's answer has arrived (set even while the list window is closed).
    uint8_t m_listReceived = 0;
    // The tick count at which the server took the player's own recruitment.
    uint32_t m_registrationTick = 0;
};

// The comma-separated job names of six job values (negative values are
// skipped), at most 254 bytes.
std::string BuildPartyBookingJobText(const std::array<int16_t, 6>& jobs);
