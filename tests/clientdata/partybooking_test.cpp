#include "clientdata/partybooking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <lua5.1/lua.hpp>

#include <string>

#include "base/filemgr.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "support/temp_dir.h"

namespace {

class PartyBookingTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
        lua.Init();
    }
    void TearDown() override {
        dir.Write("data/msgStringTable.txt", "");
        platform::ClearPathCache();
        LoadMsgStringTable();
        platform::ClearPathCache();
    }
    void Run(const char* code) {
        ASSERT_EQ(luaL_dostring(lua.GetState(), code), 0) << lua_tostring(lua.GetState(), -1);
        lua_settop(lua.GetState(), 0);
    }
    // Message i is "m<i>", except the texts given.
    void LoadMessages(const std::map<int, std::string>& texts) {
        std::string file;
        for (int i = 0; i < kMsgStringCount; ++i) {
            const auto it = texts.find(i);
            file += (it == texts.end() ? "m" + std::to_string(i) : it->second) + "#";
        }
        dir.Write("data/msgStringTable.txt", file + "\r\n");
        platform::ClearPathCache();
        LoadMsgStringTable();
    }

    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::RecordingMessageBoxes boxes;
    CLuaBridge lua;
    CPartyBookingModel model;
};

}  // namespace

TEST_F(PartyBookingTest, RegionsAndMapsFromTheScript) {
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
    EXPECT_EQ(model.m_regionNames, (std::vector<std::string>{"North", "South"}));
    EXPECT_EQ(boxes.Count(), 1u);  // the failed row's box; it is skipped
    ASSERT_EQ(model.m_mapsByRegion.size(), 3u);  // 2, 3 and 4: index 5 ended the list
    const std::vector<PartyBookingMap>& north = model.m_mapsByRegion.at(2);
    ASSERT_EQ(north.size(), 2u);
    EXPECT_EQ(north[0].name, "map2_1");
    EXPECT_EQ(north[0].colour, 0x000281FFu);  // red 255, green 129, blue 258 & 0xFF
    lua_getglobal(lua.GetState(), "asked");
    EXPECT_EQ(lua_objlen(lua.GetState(), -1), 9u);  // three calls for each of regions 2 to 4
    lua_settop(lua.GetState(), 0);
}

TEST_F(PartyBookingTest, ScriptsWithoutTheFunctionsEndTheLoop) {
    model.PartyBookingLoadMapList(lua);
    EXPECT_TRUE(model.m_regionNames.empty());
    EXPECT_EQ(boxes.Count(), 0u);

    // Rows that always fail end after a bounded number of tries.
    Run("function queryRegionInfo(i) error('no') end");
    // The same error is boxed once; its repeats go to the error output.
    testing::internal::CaptureStderr();
    model.PartyBookingLoadMapList(lua);
    const std::string repeats = testing::internal::GetCapturedStderr();
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(static_cast<int>(std::count(repeats.begin(), repeats.end(), '\n')),
              CPartyBookingModel::kFailedCallLimit - 1);
    EXPECT_TRUE(model.m_mapsByRegion.empty());  // no map function: no maps asked
}

TEST_F(PartyBookingTest, JobTexts) {
    LoadMessages({{1711, "S"}, {1630, std::string(100, 'x')}});
    struct Case {
        std::array<int16_t, 6> jobs;
        std::string text;
    };
    const Case cases[] = {
        {{0, 7, -1, -1, -1, -1}, "S,m1631"},
        {{-1, -1, -1, -1, -1, -1}, ""},
        {{0, -1, -1, -1, -1, -1}, "S,"},  // two characters: the comma stays
        {{4, 5, -3, 2, -1, 1}, "m1715,m1629,m1713,m1712"},
        {{6, 6, 6, 6, 6, 6}, std::string(100, 'x') + "," + std::string(100, 'x') + "," + std::string(52, 'x')},
    };
    model.m_bookings[10].texts[CPartyBookingEntry::kJobText] = "old";
    model.m_otherBookings[11].texts[CPartyBookingEntry::kJobText] = "old";
    for (const Case& c : cases) {
        EXPECT_EQ(BuildPartyBookingJobText(c.jobs), c.text);
        model.PartyBookingUpdateEntryJobs(11, c.jobs);
        EXPECT_EQ(model.m_otherBookings[11].texts[CPartyBookingEntry::kJobText], c.text);
    }
    model.PartyBookingUpdateEntryJobs(12, cases[0].jobs);  // neither table: ignored
    EXPECT_EQ(model.m_bookings.size(), 1u);
    EXPECT_EQ(model.m_otherBookings.size(), 1u);
    EXPECT_EQ(model.m_bookings[10].texts[CPartyBookingEntry::kJobText], "old");
}

TEST_F(PartyBookingTest, ResetAndFilter) {
    EXPECT_EQ(model.m_moreResults, 1);
    EXPECT_EQ(model.m_filterLevel, -1);
    model.m_regionNames = {"North"};
    model.m_bookings[1];
    model.m_otherBookings[2];
    model.m_leading = 7;
    model.m_moreResults = 0;
    model.m_continuationId = 40;
    model.PartyBookingSetFilter(50, 3, 12);
    model.PartyBookingResetEntries();
    EXPECT_TRUE(model.m_bookings.empty());
    EXPECT_TRUE(model.m_otherBookings.empty());
    EXPECT_EQ(model.m_leading, 0);
    EXPECT_EQ(model.m_moreResults, 1);
    EXPECT_EQ(model.m_continuationId, -1);
    EXPECT_EQ(model.m_regionNames.size(), 1u);
    EXPECT_EQ(model.m_filterLevel, 50);
    EXPECT_EQ(model.m_filterJob, 3);
    EXPECT_EQ(model.m_filterMap, 12);
}
