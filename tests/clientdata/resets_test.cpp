// The client data's resets: the run's start state, the character and login
// resets and the mini party places read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "3dlib/mappropertymgr.h"
#include "base/random.h"
#include "base/clientinfo.h"
#include "clientdata/installpath.h"
#include "gameworld_fixture.h"
#include "platform/folderops.h"
#include "platform/registry.h"

namespace {

using ResetsTest = ClientDataWorldTest;

std::string StoredInstallPath(const char* name) {
    platform::HKEY key = 0;
    if (platform::RegOpenKeyExA(platform::HKEY_CURRENT_USER, kInstallPathKey, 0, 0, &key) != platform::ERROR_SUCCESS)
        return "<none>";
    char value[512];
    uint32_t size = sizeof value;
    uint32_t type = 0;
    const long result = platform::RegQueryValueExA(key, name, &type, value, &size);
    platform::RegCloseKey(key);
    // The query replaces size with the stored byte count. The text ends at the first zero byte or
    // at that count, so a stored terminator does not become part of the string.
    return result == platform::ERROR_SUCCESS ? std::string(value, strnlen(value, size)) : "<none>";
}

}  // namespace

TEST_F(ResetsTest, RunStateRecordsTheFolderAndPutsStartValues) {
    platform::ScopedRegistryFile registry{dir_.Path() / "registry.json"};
    // The server type is a global, so it is kept here and put back once the reset has run.
    const int32_t savedServerType = g_serverType;
    g_serverType = 1;
    CMapPropertyMgr::CreateInstance();
    InstanceCMapPropertyMgr()->SetProperty(3, 8, 1);
    data->m_mapName = "halvernfield";
    data->m_transformIds = {4, 5, 6};
    data->m_storeSearchSelectedAccount = 2000050;

    // The offset takes the calendar's milliseconds too.
    platform::SetCalendarTimeMsSource([] { return int64_t{1709802330} * 1000 + 437; });
    data->InitRunState();
    platform::SetCalendarTimeMsSource({});
    g_serverType = savedServerType;

    const std::string program = platform::ProgramFilePath();
    // The stored folder keeps its closing separator, because the cut is made one past the last
    // slash or backslash.
    EXPECT_EQ(StoredInstallPath("PelmorPath"), program.substr(0, program.find_last_of("\\/") + 1));
    // With server type 1 the folder goes under the first name only.
    EXPECT_EQ(StoredInstallPath("TevPath"), "<none>");
    EXPECT_EQ(data->m_mapName, "");
    EXPECT_EQ(data->m_transformIds, (std::array<int32_t, 3>{-1, -1, -1}));
    EXPECT_EQ(data->m_storeSearchSelectedAccount, -1);  // no store search carried over
    EXPECT_EQ(InstanceCMapPropertyMgr()->FindProperty(3, 8), nullptr);
    EXPECT_EQ(data->m_merc.name, "\xbf\xeb\xba\xb4");  // 용병
    EXPECT_EQ(data->GetPetEmotion(4, 4, 6), 302);      // the emotion table is filled
    EXPECT_EQ(data->m_runStartTick, 100000u);
    // The fixed calendar time splits into 1709802330 seconds and 437 milliseconds.
    EXPECT_EQ(data->m_clockOffset, CClientData::ComputeClockOffset(1709802330, 437, 100000));
    CMapPropertyMgr::DestroyInstance();
}

TEST(ClockOffset, CalendarDaysOfThirtyOneShiftedByNineHours) {
    // 2024-03-07 09:05:30 UTC: y = 2024 % 256 = 232.
    const int64_t utc = 1709802330;
    // Months count from 1 and always have 31 days, and nine hours are added to the UTC hour,
    // giving 18 here. The seconds total is 7465370730, already past 32 bits, so the unsigned sum
    // wraps and only equality modulo 2^32 matters.
    const uint32_t expected =
        ((((((232u * 12 + 3) * 31 + 7) * 24 + 9 + 9) * 60 + 5) * 60 + 30) * 1000u + 250u) - 5000u;
    EXPECT_EQ(CClientData::ComputeClockOffset(utc, 250, 5000), expected);
    // The arithmetic wraps: a tick larger than the calendar value still gives a value.
    EXPECT_EQ(CClientData::ComputeClockOffset(utc, 0, 0xFFFFFFFFu) + 0xFFFFFFFFu,
              CClientData::ComputeClockOffset(utc, 0, 0));
}

TEST_F(ResetsTest, CharacterStateStartsWithFullHpAndThePlaceholderName) {
    // The starting HP depends on the random seed, so the test checks the limits 1 to 1024 for
    // several seeds and not one exact value.
    for (unsigned seed : {1u, 7u, 1234u}) {
        ClientSrand(seed);
        data->ResetCharacterState();
        EXPECT_EQ(data->m_hp, data->m_maxHp);
        EXPECT_GE(data->m_hp, 1);
        EXPECT_LE(data->m_hp, 1024);
    }
    EXPECT_STREQ(data->GetCharName(), "\xc0\xe1\xc0\xcc\xb5\xe9\xbe\xfa\xb4\xf8\xb0\xc5\xbe\xdf");  // 잠이들었던거야
    EXPECT_FLOAT_EQ(data->m_replayDistance, std::sqrt(50.0f));
    EXPECT_EQ(data->m_monsterSnapOn_Skill, 1);
    EXPECT_EQ(data->m_monsterSnap, 0);
}

TEST_F(ResetsTest, LoginListsLoseThePartyMarkerAndTheLists) {
    WorldActor* marked = AddActor(501, 9001, "Aster");
    WorldActor* plain = AddActor(502, 9002, "Brin");
    ASSERT_NE(marked->LaunchEffect(160, {}, 0.0f), nullptr);
    ASSERT_TRUE(marked->HasEffect(160));
    // Member 503 has no actor in the world and 502 has no marker, so the reset must cope with
    // both.
    for (int32_t aid : {501, 502, 503}) {
        CPartyMemberInfo member;
        member.state = 1;
        member.accountId = aid;
        member.charName = "m" + std::to_string(aid);
        data->m_partyMembers.push_back(member);
    }
    data->m_storage.push_back(ITEM_RECORD{});
    data->m_friends.push_back(CPartyMemberInfo{});
    data->m_partyName = "Wayfarers";

    data->ClearLoginLists();

    EXPECT_FALSE(marked->HasEffect(160));
    EXPECT_FALSE(plain->HasEffect(160));
    EXPECT_TRUE(data->m_partyMembers.empty());
    EXPECT_TRUE(data->m_storage.empty());
    EXPECT_TRUE(data->m_friends.empty());
    EXPECT_EQ(data->m_partyName, "");
}

TEST_F(ResetsTest, MiniPartyPlacesOfTheCurrentCharacterOnly) {
    // Four of the six lines are taken. "Bobby" counts because it contains "Bob", and the x in the
    // flag's place does no harm, since each entry gets flag 1 whatever the file says.
    dir_.Write("savedata/MiniPartyInfo.lua",
               "{Bob,1,501,2}\r\n{Bobby,1,502,3}\r\n{Bob,0,503,4}\r\nnot a line\r\n{Bob,x,1,1}\r\n"
               "{" + std::string(24, 'L') + ",1,504,5}\r\n");
    data->SetCharName("Bob");
    data->LoadMiniPartyInfo();
    data->LoadMiniPartyInfo();  // not emptied first: every entry twice
    // A name holding the character's name is taken; the flag is not read.
    const std::vector<std::array<int32_t, 3>> once = {{1, 501, 2}, {1, 502, 3}, {1, 503, 4}, {1, 1, 1}};
    std::vector<std::array<int32_t, 3>> got;
    for (const MINI_PARTY_SLOT& s : data->m_miniPartySlots) got.push_back({s.flag, s.key, s.slot});
    std::vector<std::array<int32_t, 3>> twice = once;
    // Loading appends, so the second pass adds the same four entries in file order after the
    // first.
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(got, twice);

    // Double-byte names match from a character's start only: the bytes B0 A1
    // inside "\xB1\xB0\xA1\xB2" are the halves of two characters.
    dir_.Write("savedata/MiniPartyInfo.lua", "{\xB1\xB0\xA1\xB2,1,601,1}\r\n{\xB1\xB2\xB0\xA1,1,602,2}\r\n");
    // The list is emptied by hand because loading does not do it.
    data->m_miniPartySlots.clear();
    data->SetCharName("\xB0\xA1");
    data->LoadMiniPartyInfo();
    ASSERT_EQ(data->m_miniPartySlots.size(), 1u);
    // In the first line B0 A1 begins at the second byte, across two characters; in the second it
    // begins at the third byte, where a character starts, so only key 602 is taken.
    EXPECT_EQ(data->m_miniPartySlots.front().key, 602);

    // A 24-byte name is never taken, even by a character of that name.
    dir_.Write("savedata/MiniPartyInfo.lua", "{" + std::string(24, 'L') + ",1,504,5}\r\n");
    data->m_miniPartySlots.clear();
    data->SetCharName(std::string(24, 'L').c_str());
    data->LoadMiniPartyInfo();
    EXPECT_TRUE(data->m_miniPartySlots.empty());
}
