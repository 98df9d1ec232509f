#pragma once
// The party booking state of the client data: the regions and maps the
// booking windows offer, the bookings of the current search, the ones held
// back while the search has further pages, the search filter and the state
// of the player's own booking that outlives its windows.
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

// One booking as the server sends it (48 bytes on the wire).
struct PARTY_BOOKING_RECORD {
    static constexpr size_t kSize = 48, kNameField = 24;
    int32_t id = 0;
    std::string name;
    uint32_t registeredAt = 0;  // seconds since 1970
    int16_t level = 0;
    uint16_t place = 0;  // region number in the high byte, map index in the low byte
    std::array<int16_t, 6> jobs = {-1, -1, -1, -1, -1, -1};

    // Reads one record; bytes the span lacks read as 0 and a name without
    // its terminator stays within its field.
    static PARTY_BOOKING_RECORD Read(std::span<const uint8_t> bytes);
};

// One display row: six ready-made texts, or the more row that stands for
// the next result page (all texts empty).
struct CPartyBookingEntry {
    std::string timeText, name, levelText, placeText, jobsText, whisperName;
    bool isMoreRow = false;
};

// The open list window as the model sees it when a booking is announced.
class PartyBookingListView {
public:
    virtual ~PartyBookingListView() = default;
    virtual bool MatchesFilter(const PARTY_BOOKING_RECORD& record) const = 0;
    virtual void PlayAlarm() = 0;
};

// The regions from `firstRegion` on ("queryRegionInfo") and the maps of each
// ("queryMapInfo"), keyed by script region id. A failed call is skipped, but
// only so many in a row: a script without its functions must not be asked
// without end.
void LoadPartyBookingPlaces(CLuaBridge& lua, int32_t firstRegion, std::vector<std::string>& regionNames,
                            std::map<int32_t, std::vector<PartyBookingMap>>& mapsByRegion);

// The party alarm: its sound and the chat line.
void RingPartyAlarm();

class CPartyBookingList {
public:
    // The first region name of `regionNames` has this script id.
    static constexpr int32_t kFirstRegion = 2;
    // Calls that fail in a row before a script list is taken as ended.
    static constexpr int32_t kFailedCallLimit = 16;
    // Bookings moved out of `pending` by one flush.
    static constexpr size_t kFlushBatch = 11;
    static constexpr size_t kJobTextBuffer = 255;

    // Fills the regions and maps from "queryRegionInfo" and "queryMapInfo".
    void PartyBookingLoadMapList(CLuaBridge& lua);
    // At log-in state changes: the rows and the paging start again.
    void PartyBookingResetEntries();
    // The filter of the last search, for announcements while the list is closed.
    void PartyBookingSetFilter(int32_t level, int32_t job, int32_t place);
    // Rebuilds the job text of a listed (else held-back) booking.
    void PartyBookingUpdateEntryJobs(int32_t id, const std::array<int16_t, 6>& jobs);

    // A display row; false for a place the lists lack (such a booking is not listed).
    bool MakeRow(const PARTY_BOOKING_RECORD& record, CPartyBookingEntry& row) const;
    // One result page: rows join in order, and a more row follows while the
    // server has more (or held-back bookings remain).
    void AddEntries(std::span<const PARTY_BOOKING_RECORD> records, bool more);
    // A booking registered by anyone; `openList` the list window when open.
    void OnEntryAdded(const PARTY_BOOKING_RECORD& record, PartyBookingListView* openList);
    void RemoveEntry(int32_t id);
    void EraseRow(int32_t key);
    void Clear();
    // Moves up to eleven held-back bookings into the rows; true when some remain.
    bool FlushPending();
    // Whether a booking passes the model's own filter of the last search.
    bool PassesFilter(const PARTY_BOOKING_RECORD& record) const;

    int32_t bookingWindowShown = 0;
    bool alarmOn = false;
    bool searched = false;
    std::vector<std::string> regionNames;
    std::map<int32_t, std::vector<PartyBookingMap>> mapsByRegion;
    std::map<int32_t, CPartyBookingEntry> rows;
    std::map<int32_t, CPartyBookingEntry> pending;
    bool morePages = true;
    int32_t lastId = -1;
    uint32_t registeredTick = 0;
    int32_t filterLevel = -1;
    int32_t filterPlace = -1;
    int32_t filterJob = -1;
    // The level of the last registration the player sent.
    int16_t lastRegisteredLevel = 0;
};

// The name of a wanted entry: roles 0 to 4, job ids from 5 on.
const char* PartyBookingJobName(int32_t value);
// The names of six wanted entries joined by commas (empty slots skipped),
// at most 254 bytes.
std::string BuildPartyBookingJobText(const std::array<int16_t, 6>& jobs);
// "05~20": the level and 15 levels up, never past the highest base level
// (0 or less: no cap known).
std::string PartyBookingLevelText(int32_t level, int32_t highestLevel);
// The highest base level there is (the level table's third-job cap).
int32_t PartyBookingHighestLevel();
