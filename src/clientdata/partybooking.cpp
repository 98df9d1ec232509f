/*
 * Turns booking records into display rows and decides which are listed, held back or only
 * announced. The places must be loaded from the script before records arrive, since a row can be
 * built only for a place found in those lists. Pages from the server go into `rows`; bookings
 * announced while further pages remain wait in `pending` and are moved over in batches once the
 * last page is in. Both maps are ordered by booking id, so a row's position follows from its key,
 * not from when it arrived.
 */
#include "clientdata/partybooking.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/soundmgr.h"
#include "base/bytereader.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "platform/codepage.h"
#include "ui/uiwindowmgr.h"

namespace {

// Row resets the run of failures, Failed extends it and End stops the walk at once.
enum class Answer { Row, Failed, End };

// Asks `ask` for the indices from `first` on until it answers End; a failed
// call is skipped, but only so many in a row.
template <typename Ask>
int32_t ForEachIndex(int32_t first, Ask ask) {
    // Counts consecutive failures only: 15 failures, a row and 15 more failures still go on, while
    // 16 in a row end the loop.
    int32_t failures = 0;
    int32_t index = first;
    for (; failures < CPartyBookingList::kFailedCallLimit; ++index) {
        const Answer answer = ask(index);
        if (answer == Answer::End) break;
        failures = answer == Answer::Failed ? failures + 1 : 0;
    }
    // One past the last index asked, or the index that answered End. Skipped indices below it
    // count too, so it is a bound and not a number of rows.
    return index;
}

constexpr const char* kPartyAlarmSound = "party_alarm.wav";
constexpr int32_t kPartyAlarmMsg = 1753, kPartyAlarmChatKind = 14;
constexpr uint32_t kPartyAlarmColour = 0xFFFF00;
// A booking's level range reaches this far up.
constexpr int32_t kBookingLevelSpan = 15;

}  // namespace

// The order of the reads is the wire layout: 4 + 24 + 4 + 2 + 2 + 6 * 2 = 48 bytes, which must
// stay equal to kSize.
PARTY_BOOKING_RECORD PARTY_BOOKING_RECORD::Read(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    PARTY_BOOKING_RECORD record;
    record.id = in.I32();
    record.name = in.FixedString(kNameField);
    record.registeredAt = in.U32();
    record.level = in.I16();
    record.place = in.U16();
    for (int16_t& job : record.jobs) job = in.I16();
    return record;
}

// Names are appended while each region's maps are replaced, so `regionNames` has to be empty on
// entry for its positions to match the region ids.
void LoadPartyBookingPlaces(CLuaBridge& lua, int32_t firstRegion, std::vector<std::string>& regionNames,
                            std::map<int32_t, std::vector<PartyBookingMap>>& mapsByRegion) {
    if (!lua.HasFunction("queryRegionInfo")) return;
    const int32_t end = ForEachIndex(firstRegion, [&](int32_t region) {
        int32_t unused = 0;
        const char* name = nullptr;
        if (!lua.Call("queryRegionInfo", "d>ds", region, &unused, &name)) return Answer::Failed;
        // A call that succeeds but yields no name marks the end of the list.
        if (!name) return Answer::End;
        regionNames.emplace_back(name);
        return Answer::Row;
    });
    if (!lua.HasFunction("queryMapInfo")) return;
    for (int32_t region = firstRegion; region < end; ++region) {
        std::vector<PartyBookingMap> maps;
        ForEachIndex(1, [&](int32_t index) {
            int32_t first = 0, second = 0, red = 0, green = 0, blue = 0;
            const char* name = nullptr;
            if (!lua.Call("queryMapInfo", "dd>ddsddd", region, index, &first, &second, &name, &red, &green, &blue)) {
                return Answer::Failed;
            }
            if (!name) return Answer::End;
            // The masks keep each part to one byte, so an oversized value cannot spill into its
            // neighbour. Red 255, green 128, blue 0 gives 0x0080FF.
            const uint32_t colour = (static_cast<uint32_t>(blue) & 0xFF) << 16 |
                                    (static_cast<uint32_t>(green) & 0xFF) << 8 | (static_cast<uint32_t>(red) & 0xFF);
            maps.push_back(PartyBookingMap{name, colour});
            return Answer::Row;
        });
        // Stored even when no map was found; MakeRow then turns down every map index of that
        // region.
        mapsByRegion[region] = std::move(maps);
    }
}

void RingPartyAlarm() {
    if (CSoundMgr* sound = InstanceCSoundMgr()) sound->PlayWave(kPartyAlarmSound, 0, 0, 0, 250, 40, 1.0f);
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        windows->SendMsg(UIWindowMgr::MSG_CHAT_LINE, reinterpret_cast<intptr_t>(MsgStr(kPartyAlarmMsg)),
                         kPartyAlarmColour, kPartyAlarmChatKind);
}

void CPartyBookingList::PartyBookingLoadMapList(CLuaBridge& lua) {
    LoadPartyBookingPlaces(lua, kFirstRegion, regionNames, mapsByRegion);
}

// The filter, the alarm switch and the loaded places are kept.
void CPartyBookingList::PartyBookingResetEntries() {
    bookingWindowShown = 0;
    morePages = true;
    lastId = -1;
    rows.clear();
    pending.clear();
}

void CPartyBookingList::PartyBookingSetFilter(int32_t level, int32_t job, int32_t place) {
    filterLevel = level;
    filterJob = job;
    filterPlace = place;
}

// Looks in `rows` first and in `pending` only if the id is not listed; an unknown id is ignored.
void CPartyBookingList::PartyBookingUpdateEntryJobs(int32_t id, const std::array<int16_t, 6>& jobs) {
    auto it = rows.find(id);
    if (it == rows.end()) {
        it = pending.find(id);
        if (it == pending.end()) return;
    }
    it->second.jobsText = BuildPartyBookingJobText(jobs);
}

// `row` is written only after all place checks have passed, so a false result leaves it as it was.
bool CPartyBookingList::MakeRow(const PARTY_BOOKING_RECORD& record, CPartyBookingEntry& row) const {
    const size_t region = record.place >> 8;
    // Place 0x0103 is region 1, map 3: its name is regionNames[0] and its maps stand under script
    // id 2, the first one loaded.
    const size_t nameIndex = region == 0 ? 0 : region - 1;
    if (nameIndex >= regionNames.size()) return false;
    const auto maps = mapsByRegion.find(static_cast<int32_t>(region) + 1);
    if (maps == mapsByRegion.end()) return false;
    const size_t map = record.place & 0xFF;
    if (map >= maps->second.size()) return false;

    row = CPartyBookingEntry{};
    const std::time_t when = static_cast<std::time_t>(record.registeredAt);
    std::tm local{};
    // Shown in the machine's local time zone; if the conversion fails, the time text stays empty.
    if (localtime_r(&when, &local)) {
        char text[32];
        std::snprintf(text, sizeof text, " %02d : %02d ", local.tm_hour, local.tm_min);
        row.timeText = text;
    }
    row.name = record.name;
    row.whisperName = record.name;
    row.levelText = PartyBookingLevelText(record.level, PartyBookingHighestLevel());
    row.placeText = regionNames[nameIndex] + " " + maps->second[map].name;
    row.jobsText = BuildPartyBookingJobText(record.jobs);
    return true;
}

// A more row from the previous page has to be erased by the caller first: emplace never replaces,
// so a stale one would block a booking with the same id.
void CPartyBookingList::AddEntries(std::span<const PARTY_BOOKING_RECORD> records, bool more) {
    morePages = more;
    bool remaining = more;
    for (const PARTY_BOOKING_RECORD& record : records) {
        CPartyBookingEntry row;
        if (!MakeRow(record, row)) continue;
        rows.emplace(record.id, std::move(row));
        lastId = record.id;
        // Held-back bookings join only after the last page. Once a flush leaves some behind,
        // `remaining` turns true, which stops further flushing and brings up the more row.
        if (!remaining) remaining = FlushPending();
    }
    if (remaining) {
        CPartyBookingEntry moreRow;
        moreRow.isMoreRow = true;
        // One past the last added id, so the more row sorts directly behind that booking.
        rows.emplace(lastId + 1, std::move(moreRow));
    }
}

bool CPartyBookingList::PassesFilter(const PARTY_BOOKING_RECORD& record) const {
    // A filter value of 0 or below means no restriction. Level 20 lets bookings of level 20 to 35
    // pass, both ends included.
    if (filterLevel > 0 && (record.level < filterLevel || record.level > filterLevel + kBookingLevelSpan)) return false;
    if (filterPlace > 0 && record.place != filterPlace) return false;
    if (filterJob > 0 && std::find(record.jobs.begin(), record.jobs.end(), filterJob) == record.jobs.end())
        return false;
    return true;
}

// With the list open, the window's own filter and alarm decide. With it closed, nothing is stored
// and only the alarm may ring.
void CPartyBookingList::OnEntryAdded(const PARTY_BOOKING_RECORD& record, PartyBookingListView* openList) {
    // A booking at a place the lists lack gives no row but still rings.
    if (openList) {
        if (!openList->MatchesFilter(record)) return;
        if (morePages) {
            CPartyBookingEntry row;
            if (MakeRow(record, row)) pending.emplace(record.id, std::move(row));
        } else {
            // No page is outstanding, so the booking is added as a final page of one, which also
            // flushes held-back ones.
            AddEntries(std::span(&record, 1), false);
        }
        openList->PlayAlarm();
        return;
    }
    // Before the first search there is no filter to apply, so every booking counts.
    if (searched && !PassesFilter(record)) return;
    if (alarmOn) RingPartyAlarm();
}

void CPartyBookingList::RemoveEntry(int32_t id) {
    rows.erase(id);
    pending.erase(id);
}

// Unlike RemoveEntry this leaves `pending` alone, which matters for a more row: its made-up key
// may equal the id of a held-back booking.
void CPartyBookingList::EraseRow(int32_t key) { rows.erase(key); }

// Paging state stays; PartyBookingResetEntries also restores `morePages` and `lastId`.
void CPartyBookingList::Clear() {
    rows.clear();
    pending.clear();
}

bool CPartyBookingList::FlushPending() {
    size_t moved = 0;
    while (!pending.empty()) {
        auto first = pending.begin();
        // If the id is already listed, the existing row wins and the held-back one is dropped.
        rows.emplace(first->first, std::move(first->second));
        pending.erase(first);
        // Tested before the batch limit, so exactly eleven held-back bookings report that none
        // remain.
        if (pending.empty()) return false;
        if (++moved == kFlushBatch) return true;
    }
    return false;
}

// Two message ranges: role 4 maps to message 1715, job 5 to 1629. Negative values must be filtered
// out by the caller.
const char* PartyBookingJobName(int32_t value) { return MsgStr(value <= 4 ? 1711 + value : 1624 + value); }

std::string BuildPartyBookingJobText(const std::array<int16_t, 6>& jobs) {
    std::string text;
    for (const int16_t job : jobs) {
        if (job < 0) continue;
        text += PartyBookingJobName(job);
        text += ',';
    }
    // Every name adds a trailing comma, and the last one is removed here.
    if (text.size() > 2) text.pop_back();
    // Cut to the buffer, never inside a double-byte character.
    const size_t limit = CPartyBookingList::kJobTextBuffer - 1;
    if (text.size() > limit) {
        size_t cut = 0;
        while (cut < text.size()) {
            const size_t step = platform::IsCp949LeadByte(static_cast<unsigned char>(text[cut])) ? 2 : 1;
            // With a limit of 254, a double-byte character starting at offset 253 would end at
            // 255, so the cut stays at 253.
            if (cut + step > limit) break;
            cut += step;
        }
        text.resize(cut);
    }
    return text;
}

std::string PartyBookingLevelText(int32_t level, int32_t highestLevel) {
    int32_t top = level + kBookingLevelSpan;
    if (highestLevel > 0) top = std::min(top, highestLevel);
    char text[32];
    std::snprintf(text, sizeof text, "%02d~%02d", static_cast<int>(level), static_cast<int>(top));
    return text;
}

// Without client data the result is 0, which PartyBookingLevelText takes as no cap.
int32_t PartyBookingHighestLevel() {
    const CClientData* data = InstanceCClientData();
    return data ? data->Tables().levelCaps.baseLevel3rd : 0;
}
