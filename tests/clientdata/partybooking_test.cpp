/*
 * Checks the client's party booking list from three sides: the Lua scripts that supply region and
 * map names, the binary booking records, and the rows made from them. PartyBookingTest runs real
 * scripts in a temporary directory and records message boxes, so script failures can be counted.
 * BookingListTest fills the region and map tables by hand and plays the list window itself,
 * answering the filter and counting alarms. Records become entries in `rows`, or wait in `pending`
 * while more pages remain, until a flush moves them over in batches of up to eleven.
 */
#include "clientdata/partybooking.h"

#include <gtest/gtest.h>

#include <lua5.1/lua.hpp>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/filemgr.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/temp_dir.h"

namespace {

// Fixture for the script and text side: a Lua state, a recorder for message boxes and a working
// directory of its own. The tests write their message file there.
class PartyBookingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Lookups remembered from another test's directory would not fit this one, so the cache is
        // emptied before any file is sought.
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
        lua.Init();
    }
    void TearDown() override {
        // The message table is global and outlives the fixture, so it is loaded again from an
        // empty file. The cache is cleared before the load so that the new file is found, and once
        // more because the directory is about to vanish.
        dir.Write("data/msgStringTable.txt", "");
        platform::ClearPathCache();
        LoadMsgStringTable();
        platform::ClearPathCache();
    }
    void Run(const char* code) {
        // luaL_dostring gives 0 on success and otherwise leaves the error text on top of the
        // stack, which is what gets printed. A failed assertion leaves this helper but not the
        // test that called it.
        ASSERT_EQ(luaL_dostring(lua.GetState(), code), 0) << lua_tostring(lua.GetState(), -1);
        // Drops whatever the script returned, so each run leaves an empty stack.
        lua_settop(lua.GetState(), 0);
    }
    // Message i is "m<i>", except the texts given.
    void LoadMessages(const std::map<int, std::string>& texts) {
        std::string file;
        for (int i = 0; i < kMsgStringCount; ++i) {
            const auto it = texts.find(i);
            // An entry's number is simply its place in the file, so every index up to
            // kMsgStringCount must be written, each closed by "#". Leaving one out would shift the
            // rest.
            file += (it == texts.end() ? "m" + std::to_string(i) : it->second) + "#";
        }
        dir.Write("data/msgStringTable.txt", file + "\r\n");
        platform::ClearPathCache();
        LoadMsgStringTable();
    }

    TempDir dir;
    // Built from dir, so it must be declared after it. Members are destroyed in reverse order, so
    // the working directory is released before the temporary one is removed.
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
    CLuaBridge lua;
    CPartyBookingList model;
};

}  // namespace

TEST_F(PartyBookingTest, RegionsAndMapsFromTheScript) {
    // The script answers by row number: 2 and 4 have names, 3 raises an error and 5 returns nil,
    // which ends the list. Each region has two maps, and `asked` notes every map query.
    Run(R"(
        asked = {}
        function queryRegionInfo(i)
            if i == 2 then return 0, "North" end
            if i == 3 then error("broken row") end
            if i == 4 then return 0, "South" end
            return 0, nil
        end
        function queryMapInfo(region, index)
            asked[#asked + 1] = region
            if index > 2 then return 0, 0, nil, 0, 0, 0 end
            return 1, 2, "map" .. region .. "_" .. index, 255, 128 + index, 256 + region
        end
    )");
    model.PartyBookingLoadMapList(lua);
    EXPECT_EQ(model.regionNames, (std::vector<std::string>{"North", "South"}));
    EXPECT_EQ(boxes.Count(), 1u);  // the failed row's box; it is skipped
    // The failed row adds no name, yet its maps are still asked for, so two names stand beside
    // three map lists.
    ASSERT_EQ(model.mapsByRegion.size(), 3u);  // 2, 3 and 4: index 5 ended the list
    const std::vector<PartyBookingMap>& north = model.mapsByRegion.at(2);
    ASSERT_EQ(north.size(), 2u);
    EXPECT_EQ(north[0].name, "map2_1");
    // The script's 128 + index gives 129, or 0x81, for the first map, and 256 + region gives 258
    // for region 2, of which 0x02 is left. Red sits in the lowest byte.
    EXPECT_EQ(north[0].colour, 0x000281FFu);  // red 255, green 129, blue 258 & 0xFF
    lua_getglobal(lua.GetState(), "asked");
    // Indexes 1 and 2 return maps and index 3 returns nil, which closes the region.
    EXPECT_EQ(lua_objlen(lua.GetState(), -1), 9u);  // three calls for each of regions 2 to 4
    lua_settop(lua.GetState(), 0);
}

TEST_F(PartyBookingTest, ScriptsWithoutTheFunctionsEndTheLoop) {
    // No script has been run yet, so neither function exists. That counts as an empty list and not
    // as an error, hence no box.
    model.PartyBookingLoadMapList(lua);
    EXPECT_TRUE(model.regionNames.empty());
    EXPECT_EQ(boxes.Count(), 0u);

    // Rows that always fail end after a bounded number of tries.
    Run("calls = 0 function queryRegionInfo(i) calls = calls + 1 error('no') end");
    // The same error is boxed once; its repeats are not told again.
    model.PartyBookingLoadMapList(lua);
    EXPECT_EQ(boxes.Count(), 1u);
    lua_getglobal(lua.GetState(), "calls");
    // The script counts its own calls, which shows that the loop went on to the limit even though
    // a single box appeared.
    EXPECT_EQ(static_cast<int>(lua_tonumber(lua.GetState(), -1)), CPartyBookingList::kFailedCallLimit);
    lua_settop(lua.GetState(), 0);
    EXPECT_TRUE(model.mapsByRegion.empty());  // no map function: no maps asked
}

TEST_F(PartyBookingTest, JobTexts) {
    // Text 1711 is made one character long to reach the two-character case, and text 1630 a
    // hundred long to reach the length limit.
    LoadMessages({{1711, "S"}, {1630, std::string(100, 'x')}});
    struct Case {
        std::array<int16_t, 6> jobs;
        std::string text;
    };
    // Jobs 0 to 4 take messages 1711 to 1715, while 5, 6 and 7 take 1629, 1630 and 1631. Negative
    // slots are skipped wherever they stand and do not end the list. In the last case the text is
    // cut at 254 characters: 100 + 1 + 100 + 1 + 52.
    const Case cases[] = {
        {{0, 7, -1, -1, -1, -1}, "S,m1631"},
        {{1, 7, -1, -1, -1, -1}, "m1712,m1631"},
        {{-1, -1, -1, -1, -1, -1}, ""},
        {{0, -1, -1, -1, -1, -1}, "S,"},  // two characters: the comma stays
        {{4, 5, -3, 2, -1, 1}, "m1715,m1629,m1713,m1712"},
        {{6, 6, 6, 6, 6, 6}, std::string(100, 'x') + "," + std::string(100, 'x') + "," + std::string(52, 'x')},
    };
    // Entry 10 is a listed row and entry 11 a held-back one. Updating 11 must reach the second
    // table and leave the first alone.
    model.rows[10].jobsText = "old";
    model.pending[11].jobsText = "old";
    for (const Case& c : cases) {
        EXPECT_EQ(BuildPartyBookingJobText(c.jobs), c.text);
        model.PartyBookingUpdateEntryJobs(11, c.jobs);
        EXPECT_EQ(model.pending[11].jobsText, c.text);
    }
    model.PartyBookingUpdateEntryJobs(12, cases[0].jobs);  // neither table: ignored
    EXPECT_EQ(model.rows.size(), 1u);
    EXPECT_EQ(model.pending.size(), 1u);
    EXPECT_EQ(model.rows[10].jobsText, "old");
}

TEST_F(PartyBookingTest, ResetAndFilter) {
    EXPECT_TRUE(model.morePages);
    EXPECT_EQ(model.lastId, -1);
    EXPECT_EQ(model.filterLevel, -1);
    EXPECT_EQ(model.filterPlace, -1);
    EXPECT_EQ(model.filterJob, -1);
    model.regionNames = {"North"};
    // Indexing a map creates a default entry; that side effect is all these two lines are for.
    model.rows[1];
    model.pending[2];
    model.bookingWindowShown = 1;
    model.alarmOn = true;
    model.morePages = false;
    model.lastId = 40;
    model.PartyBookingSetFilter(50, 3, 0x0102);
    // A reset drops the entries, the window flag and the paging state of the last search. The
    // filter, the alarm option and the region names survive it.
    model.PartyBookingResetEntries();
    EXPECT_TRUE(model.rows.empty());
    EXPECT_TRUE(model.pending.empty());
    EXPECT_EQ(model.bookingWindowShown, 0);
    EXPECT_TRUE(model.morePages);
    EXPECT_EQ(model.lastId, -1);
    EXPECT_TRUE(model.alarmOn) << "the option outlives a log-in";
    EXPECT_EQ(model.regionNames.size(), 1u);
    EXPECT_EQ(model.filterLevel, 50);
    EXPECT_EQ(model.filterJob, 3);
    EXPECT_EQ(model.filterPlace, 0x0102);
}

TEST_F(PartyBookingTest, LevelTexts) {
    // The range ends 15 levels above its start but not beyond the second argument: 5 gives 20,
    // while 120 would give 135 and is held to 130. Numbers below ten get a leading zero.
    EXPECT_EQ(PartyBookingLevelText(5, 130), "05~20");
    EXPECT_EQ(PartyBookingLevelText(120, 130), "120~130");
    EXPECT_EQ(PartyBookingLevelText(170, 175), "170~175");
    EXPECT_EQ(PartyBookingLevelText(-7, 130), "-7~08") << "a signed level stays a number";
    // 32767 + 15 does not fit in 16 bits, so the sum has to be made in a wider type. A limit of 0
    // does not cut the range.
    EXPECT_EQ(PartyBookingLevelText(32767, 0), "32767~32782");
}

// The bench of one booking list: two regions (script regions 2 and 3) with
// two and one maps, and a list window that records its alarms.
class BookingListTest : public ::testing::Test, protected PartyBookingListView {
protected:
    void SetUp() override {
        list.regionNames = {"North", "South"};
        list.mapsByRegion[2] = {{"Cove", 0}, {"Ridge", 0}};
        list.mapsByRegion[3] = {{"Dunes", 0}};
    }
    // Level 99 is the bench's sign for a booking the window refuses. This filter is separate from
    // the list's own PassesFilter.
    bool MatchesFilter(const PARTY_BOOKING_RECORD& record) const override { return record.level != 99; }
    void PlayAlarm() override { ++alarms; }
    // The default place 0x0100 is the first map of the first region, "North Cove", so plain
    // records always make a valid row.
    static PARTY_BOOKING_RECORD Record(int32_t id, uint16_t place = 0x0100, int16_t level = 10) {
        PARTY_BOOKING_RECORD record;
        record.id = id;
        record.name = "B" + std::to_string(id);
        record.place = place;
        record.level = level;
        return record;
    }
    static std::vector<PARTY_BOOKING_RECORD> Records(int32_t first, int32_t count) {
        std::vector<PARTY_BOOKING_RECORD> records;
        for (int32_t id = first; id < first + count; ++id) records.push_back(Record(id));
        return records;
    }
    // The map is ordered, so keys come out rising and can be compared with a plain list.
    std::vector<int32_t> Keys(const std::map<int32_t, CPartyBookingEntry>& rows) const {
        std::vector<int32_t> keys;
        for (const auto& [key, row] : rows) keys.push_back(key);
        return keys;
    }
    CPartyBookingList list;
    int alarms = 0;
};

TEST_F(BookingListTest, PlacesNameTheRowsAndUnknownPlacesGiveNone) {
    struct Case {
        uint16_t place;
        bool ok;
        std::string text;
    };
    // The high byte counts regions from one and the low byte counts maps from zero. 0x0200 means
    // name index 1, "South", and script region 3, whose map 0 is "Dunes". So the high byte is one
    // more than the name index and one less than the script region.
    for (const Case& c : {Case{0x0100, true, "North Cove"}, Case{0x0101, true, "North Ridge"},
                          Case{0x0200, true, "South Dunes"}, Case{0x0102, false, ""}, Case{0x0300, false, ""},
                          Case{0x0000, false, ""} /* script region 1 has no maps here */}) {
        CPartyBookingEntry row;
        EXPECT_EQ(list.MakeRow(Record(1, c.place), row), c.ok) << c.place;
        if (c.ok) {
            EXPECT_EQ(row.placeText, c.text);
        }
    }
    PARTY_BOOKING_RECORD record = Record(3);
    record.jobs = {1, 7, -1, -1, -1, -1};
    CPartyBookingEntry row;
    ASSERT_TRUE(list.MakeRow(record, row));
    EXPECT_EQ(row.name, "B3");
    EXPECT_EQ(row.whisperName, "B3");
    EXPECT_FALSE(row.isMoreRow);
    // Just the width of the time text is pinned; its digits are left open.
    EXPECT_EQ(row.timeText.size(), std::string(" 00 : 00 ").size());

    // A page: unknown places are left out, the more row follows the last id.
    std::vector<PARTY_BOOKING_RECORD> page = Records(5, 3);
    page[1].place = 0x0900;
    list.AddEntries(page, true);
    // Id 6 had the unknown place. The more row takes the key after the last id, 7 + 1 = 8, while
    // lastId stays at 7 because that row is no booking.
    EXPECT_EQ(Keys(list.rows), (std::vector<int32_t>{5, 7, 8}));
    EXPECT_TRUE(list.rows.at(8).isMoreRow);
    EXPECT_EQ(list.lastId, 7);
}

TEST_F(BookingListTest, HeldBackBookingsFlushElevenAtATime) {
    // Twelve bookings and the more row at key 13 make thirteen rows.
    list.AddEntries(Records(1, 12), true);
    ASSERT_EQ(list.rows.size(), 13u);
    EXPECT_TRUE(list.rows.at(13).isMoreRow);
    // Announcements while more pages remain wait, and ring the alarm.
    for (int32_t id = 100; id < 113; ++id) list.OnEntryAdded(Record(id), this);
    EXPECT_EQ(alarms, 13);
    EXPECT_EQ(list.pending.size(), 13u);
    list.RemoveEntry(112);  // withdrawn while held back
    EXPECT_EQ(list.pending.size(), 12u);
    // Rejected by the window's filter: nothing, no alarm. At an unknown
    // place: no row held back, but the alarm rings.
    list.OnEntryAdded(Record(200, 0x0100, 99), this);
    EXPECT_EQ(alarms, 13);
    list.OnEntryAdded(Record(201, 0x0500), this);
    EXPECT_EQ(alarms, 14);
    EXPECT_EQ(list.pending.size(), 12u);

    // With the more row gone twelve rows are left. The first flush moves eleven of the twelve
    // waiting bookings and returns true because one remains; the second moves that one and returns
    // false. That makes 12 + 11 + 1 = 24 rows.
    list.EraseRow(13);
    EXPECT_TRUE(list.FlushPending());
    EXPECT_EQ(list.pending.size(), 1u);
    EXPECT_FALSE(list.FlushPending());
    EXPECT_TRUE(list.pending.empty());
    EXPECT_FALSE(list.rows.contains(112));
    EXPECT_EQ(list.rows.size(), 24u);
    // With nothing waiting, a flush is harmless and again returns false.
    EXPECT_FALSE(list.FlushPending());

    // A last page flushes as it goes, and its more row stays while some remain.
    list.Clear();
    // Set by hand so that the twelve announcements that follow are held back and not listed at
    // once.
    list.morePages = true;
    for (int32_t id = 300; id < 312; ++id) list.OnEntryAdded(Record(id), this);
    // The false marks this page as the last. Its one booking is id 20, so the more row goes to key
    // 21 and stays there as long as something still waits.
    list.AddEntries(Records(20, 1), false);
    EXPECT_EQ(list.pending.size(), 1u);
    EXPECT_TRUE(list.rows.at(21).isMoreRow) << "eleven moved, one left";
    EXPECT_FALSE(list.morePages);
    // Without more pages an announcement joins the rows at once.
    list.OnEntryAdded(Record(400), this);
    EXPECT_TRUE(list.rows.contains(400));
    // The booking left over from the flush has moved to the rows as well, in the same call that
    // added 400.
    EXPECT_TRUE(list.pending.empty());
    // An id that is listed keeps its row.
    PARTY_BOOKING_RECORD again = Record(400);
    again.name = "Other";
    list.OnEntryAdded(again, this);
    EXPECT_EQ(list.rows.at(400).name, "B400");
}

// However many bookings are announced during a long search, each waits in
// `pending` until it can join the rows; none is dropped.
TEST_F(BookingListTest, EveryHeldBackBookingWaitsForTheRows) {
    list.AddEntries(Records(1, 1), true);
    constexpr int32_t kAnnounced = 1200;
    // The ids run from 1000 to 2199. As `pending` is ordered by id, its first entry is also the
    // first one announced.
    for (int32_t id = 0; id < kAnnounced; ++id) list.OnEntryAdded(Record(1000 + id), this);
    ASSERT_EQ(list.pending.size(), static_cast<size_t>(kAnnounced));
    EXPECT_EQ(list.pending.begin()->first, 1000) << "the first announced still waits";
}

TEST_F(BookingListTest, TheModelsFilter) {
    struct Case {
        int32_t level, job, place;
        int16_t recordLevel;
        bool passes;
    };
    PARTY_BOOKING_RECORD record = Record(1, 0x0101);
    record.jobs = {3, 30, -1, -1, -1, -1};
    // A level filter covers its own value and the 15 above it: 25 admits 40, 24 stops at 39, and
    // 41 starts too high. Levels -1 and 0 let any level here through. A job may match any of the
    // six slots, -1 means no job filter, and place 0 matches everywhere. Any other place must
    // match exactly, so 0x0100 refuses 0x0101.
    for (const Case& c : {Case{25, -1, 0, 40, true}, Case{24, -1, 0, 40, false}, Case{41, -1, 0, 40, false},
                          Case{-1, -1, 0, 7, true}, Case{0, 30, 0x0101, 40, true}, Case{0, 31, 0, 40, false},
                          Case{0, -1, 0x0100, 40, false}}) {
        list.PartyBookingSetFilter(c.level, c.job, c.place);
        record.level = c.recordLevel;
        EXPECT_EQ(list.PassesFilter(record), c.passes) << c.level << " " << c.job << " " << c.place;
    }
}

TEST(PartyBookingRecordTest, ReadsWholeAndShortRecords) {
    ByteWriter w;
    // The fields add up to 4 + 24 + 4 + 2 + 2 + 12 = 48 bytes. The name fills its 24 bytes with no
    // terminator, so a reader that looked for one would run on into the time.
    w.I32(-3).Bytes(std::string(24, 'N')).U32(1700000000).I16(-2).U16(0x0201);
    for (int16_t job : {1, 2, 3, -1, -1, 63}) w.I16(job);
    const std::vector<uint8_t> bytes = w.Take();
    ASSERT_EQ(bytes.size(), PARTY_BOOKING_RECORD::kSize);
    const PARTY_BOOKING_RECORD record = PARTY_BOOKING_RECORD::Read(bytes);
    EXPECT_EQ(record.id, -3);
    EXPECT_EQ(record.name, std::string(24, 'N')) << "an unterminated name stays in its field";
    EXPECT_EQ(record.registeredAt, 1700000000u);
    EXPECT_EQ(record.level, -2);
    EXPECT_EQ(record.place, 0x0201);
    EXPECT_EQ(record.jobs, (std::array<int16_t, 6>{1, 2, 3, -1, -1, 63}));
    // Thirty bytes end two bytes into the time field. The id lies before the cut and is still
    // read; the level would start at byte 32 and keeps its zero.
    const PARTY_BOOKING_RECORD cut = PARTY_BOOKING_RECORD::Read(std::span(bytes).first(30));
    EXPECT_EQ(cut.id, -3);
    EXPECT_EQ(cut.level, 0);
}
