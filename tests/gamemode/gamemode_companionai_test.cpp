// The companion script host with real Lua and fixture scripts in the
// working folder: loading and the error box, the timed call, feeding, the
// queries, the consumed commands and the companion requests at the map server.
#include <lua5.1/lua.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <chrono>

#include "actor/npc.h"
#include "base/bytewriter.h"
#include "base/luabridge.h"
#include "support/data_script.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/guildinfo.h"
#include "player_fixture.h"

namespace gamemodetest {
namespace {

constexpr uint32_t kHomunId = 8001;
constexpr uint32_t kMercId = 8002;

class CompanionAiTest : public PlayerInputTest {
protected:
    void SetUp() override {
        PlayerInputTest::SetUp();
        CMercenaryAI::s_shared = {};
        data_->m_homun.actorId = static_cast<int32_t>(kHomunId);
        data_->m_merc.actorId = static_cast<int32_t>(kMercId);
        homun_ = AddActor(kHomunId, 6001, 42, 41);
        merc_ = AddActor(kMercId, 6020, 38, 41);
        monster_ = AddActor(7001, 1002, 44, 41);
        boxes_.Clear();
    }
    void TearDown() override {
        CMercenaryAI::s_shared = {};
        PlayerInputTest::TearDown();
    }
    // A host of the kind loaded with the script text.
    std::unique_ptr<CMercenaryAI> Host(int32_t kind, const std::string& script) {
        dir_.Write("AI_pelmor/test.lua", script);
        auto host = std::make_unique<CMercenaryAI>(kind);
        EXPECT_EQ(host->Load("AI_pelmor/test.lua"), CMercenaryAI::LOAD_OK);
        return host;
    }
    static double Global(const CMercenaryAI& host, const char* name) {
        lua_getglobal(host.GetState(), name);
        const double value = lua_tonumber(host.GetState(), -1);
        lua_pop(host.GetState(), 1);
        return value;
    }
    // Runs a chunk in the host's state; true when it ran.
    static bool Run(CMercenaryAI& host, const char* chunk) {
        return luaL_dostring(host.GetState(), chunk) == 0 || (lua_pop(host.GetState(), 1), false);
    }

    CGameActor* homun_ = nullptr;
    CGameActor* merc_ = nullptr;
    CGameActor* monster_ = nullptr;
};

TEST_F(CompanionAiTest, AScriptWithoutAIShowsABoxEachTimeItFailsAndIsLoadedAgain) {
    dir_.Write("AI_pelmor/AI.lua", "x = 1\n");
    ProcessCompanionAi(*homun_);  // the host is made
    ASSERT_NE(homun_->GetAiHost(0), nullptr);
    ProcessCompanionAi(*homun_);  // loaded
    EXPECT_TRUE(homun_->HasHomunAi());
    ProcessCompanionAi(*homun_);  // the call fails: box, state closed
    EXPECT_FALSE(homun_->HasHomunAi());
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].caption, "AI.lua error");
    // Loaded again on the next frame, failing again on the next call: a box
    // each time.
    for (int i = 0; i < 4; ++i) {
        clock_.Advance(200);
        ProcessCompanionAi(*homun_);
    }
    EXPECT_EQ(boxes_.Boxes().size(), 3u);
    // Repaired, it runs without a box.
    dir_.Write("AI_pelmor/AI.lua", "n = 0 function AI(id) n = n + 1 end\n");
    ProcessCompanionAi(*homun_);
    if (!homun_->HasHomunAi()) ProcessCompanionAi(*homun_);
    ASSERT_TRUE(homun_->HasHomunAi());
    clock_.Advance(200);
    ProcessCompanionAi(*homun_);
    EXPECT_EQ(Global(*homun_->GetAiHost(0), "n"), 1.0);
    EXPECT_EQ(boxes_.Boxes().size(), 3u);
}

TEST_F(CompanionAiTest, AnAIThatNeverReturnsStopsWithABoxAndTheGameGoesOn) {
    // A shared script's endless loop, at its load or in its "AI": stopped by
    // the step limit as a data script is, with the host's box.
    struct Case {
        const char* script;
        int32_t loaded;
    };
    const Case cases[] = {{"while true do end\n", CMercenaryAI::LOAD_FAILED},
                          {"function AI(id) while true do pcall(function() end) end end\n", CMercenaryAI::LOAD_OK}};
    for (const Case& c : cases) {
        boxes_.Clear();
        dir_.Write("AI_pelmor/test.lua", c.script);
        CMercenaryAI host(CMercenaryAI::KIND_HOMUNCULUS);
        EXPECT_EQ(host.Load("AI_pelmor/test.lua"), c.loaded) << c.script;
        if (c.loaded == CMercenaryAI::LOAD_OK) {
            clock_.Advance(200);
            EXPECT_EQ(host.Process(kHomunId), 1) << c.script;
            EXPECT_FALSE(host.IsLoaded());
        }
        ASSERT_EQ(boxes_.Boxes().size(), 1u) << c.script;
        EXPECT_EQ(boxes_.Boxes()[0].caption, "AI.lua error");
        EXPECT_NE(boxes_.Boxes()[0].text.find("ran too long"), std::string::npos) << boxes_.Boxes()[0].text;
    }
}

TEST_F(CompanionAiTest, CallsAtMostEvery140MsAndFeedingPausesTheCompanion) {
    auto host = Host(0, "n = 0 function AI(id) n = n + 1 end\n");
    const uint32_t start = clock_.Now();
    host->Process(kHomunId);
    clock_.Set(start + 100);
    host->Process(kHomunId);
    clock_.Set(start + 140);
    host->Process(kHomunId);
    EXPECT_EQ(Global(*host, "n"), 2.0);

    // Feeding (the server's 0x022F with a non-zero result): the first frame
    // only starts the pause; the script is called meanwhile; after 3000 ms
    // the companion stands again.
    game_->DispatchPacket(0x022F, Bytes{0x2F, 0x02, 1, 0x0B, 0x02, 0, 0});
    clock_.Set(start + 1000);
    host->Process(kHomunId);
    EXPECT_EQ(Global(*host, "n"), 2.0);
    clock_.Set(start + 2000);
    host->Process(kHomunId);
    EXPECT_EQ(Global(*host, "n"), 3.0);
    EXPECT_EQ(data_->m_homunValues.feedingMark, 29);
    clock_.Set(start + 4001);
    host->Process(kHomunId);
    EXPECT_EQ(data_->m_homunValues.feedingMark, 0);
    EXPECT_EQ(homun_->m_state, 0);
}

TEST_F(CompanionAiTest, QueriesPerHostKindAndBadArguments) {
    auto homun = Host(0, "");
    auto merc = Host(1, "");
    ASSERT_TRUE(Run(*homun, "a = GetV(7, 8001) b = GetV(0, 1) c = GetV(3, 424242) d = GetV(2, 1, 5, 9)"));
    EXPECT_EQ(Global(*homun, "a"), 1.0);  // 6001 mod 6000
    EXPECT_EQ(Global(*homun, "b"), 2000001.0);
    EXPECT_EQ(Global(*homun, "c"), -1.0);
    EXPECT_EQ(Global(*homun, "d"), 9.0);
    ASSERT_TRUE(Run(*merc, "a = GetV(7, 8002) b = GetV(12, 8002) x, y = GetV(1, 8002)"));
    EXPECT_EQ(Global(*merc, "a"), 0.0);  // not served
    EXPECT_EQ(Global(*merc, "b"), 4.0);  // 6020 mod 6017 + 1
    EXPECT_EQ(Global(*merc, "x"), 38.0);
    EXPECT_EQ(Global(*merc, "y"), 41.0);
    // Wrong argument types raise a script error.
    for (const char* chunk : {"GetV('x', 1)", "Move(8001, {}, 3)", "GetMsg()", "Attack(8001)", "TraceAI(nil)"})
        EXPECT_FALSE(Run(*homun, chunk)) << chunk;
    // The companion on the target's cell: the companion's own cell.
    game_->m_homunculusFlag = 1;
    game_->m_world->AddTargetId(7001);
    game_->CellToWorld(44, 41, homun_->m_pos.x, homun_->m_pos.z);
    ASSERT_TRUE(Run(*homun, "x, y = GetV(13, 7001, 1, 1)"));
    EXPECT_EQ(Global(*homun, "x"), 44.0);
    EXPECT_EQ(Global(*homun, "y"), 41.0);
}

TEST_F(CompanionAiTest, TheCellMovedBySkillRangeAndAlliedGuildTargets) {
    game_->m_homunculusFlag = 1;
    game_->m_world->AddTargetId(7001);
    auto homun = Host(0, "");
    ASSERT_EQ(game_->GetSkillRange(1, 1), 1);
    // y' = y - sin(angle) * h, on either side of the target (truncated whole).
    struct Case {
        int32_t homunY;
        double x, y;
    };
    for (const Case& c : {Case{37, 44.0, 40.0}, Case{45, 44.0, 40.0}}) {
        game_->CellToWorld(44, c.homunY, homun_->m_pos.x, homun_->m_pos.z);
        ASSERT_TRUE(Run(*homun, "x, y = GetV(13, 7001, 1, 1)"));
        EXPECT_EQ(Global(*homun, "x"), c.x) << c.homunY;
        EXPECT_EQ(Global(*homun, "y"), c.y) << c.homunY;
    }

    // On a guild-war map an actor of an allied guild passes the target test.
    CGameActor* ally = AddActor(7300, 1, 46, 46);
    ally->SetGuildId(555);
    game_->m_world->m_isGuildWarMap = 1;
    ASSERT_TRUE(Run(*homun, "x, y = GetV(1, 7300)"));
    EXPECT_EQ(Global(*homun, "x"), -1.0);
    g_guildInfo.relations.push_back(GUILD_RELATION_RECORD{555, 0, "Allies"});
    ASSERT_TRUE(Run(*homun, "x, y = GetV(1, 7300)"));
    g_guildInfo.Clear();
    EXPECT_EQ(Global(*homun, "x"), 46.0);
    EXPECT_EQ(Global(*homun, "y"), 46.0);
}

TEST_F(CompanionAiTest, ACommandIsHandedOutOnce) {
    auto host = Host(0, "");
    homun_->SetAiCommand(AI_COMMAND{1, 45, 46, 0, 0, 0}, 0);
    ASSERT_TRUE(Run(*host, "m = GetMsg(8001) c1, x, y = m[1], m[2], m[3] c2 = GetMsg(8001)[1]"));
    EXPECT_EQ(Global(*host, "c1"), 1.0);
    EXPECT_EQ(Global(*host, "x"), 45.0);
    EXPECT_EQ(Global(*host, "y"), 46.0);
    EXPECT_EQ(Global(*host, "c2"), 0.0);
    // Not a companion id: nothing.
    ASSERT_TRUE(Run(*host, "none = GetMsg(424242)"));
    lua_getglobal(host->GetState(), "none");
    EXPECT_TRUE(lua_isnil(host->GetState(), -1));
    lua_pop(host->GetState(), 1);
}

TEST_F(CompanionAiTest, TheStopHotKeysHandTheirCompanionAStop) {
    dir_.Write("AI_pelmor/AI.lua", "function AI(id) end\n");
    Frame();
    Frame();
    ASSERT_TRUE(homun_->HasHomunAi());
    ASSERT_EQ(testsupport::InstallDataScript(*data_, R"(
        function GetBehaviorOfHotKey(user, key, modifier)
            if key == 72 then return 126 end
            if key == 74 then return 127 end
            return -1
        end)"), "");
    UIWindowMgr& windows = *InstanceUIWindowMgr();
    homun_->SetAiCommand(AI_COMMAND{1, 45, 46, 0, 0, 0}, 0);
    data_->SetUserValue(5, 0);  // hot keys act
    EXPECT_TRUE(windows.ProcessHotKey(windows.CaptureHotKey('H', 0x00230001)));
    ASSERT_NE(homun_->GetAiCommand(0), nullptr);
    EXPECT_EQ(homun_->GetAiCommand(0)->command, 9);
    EXPECT_EQ(homun_->GetAiCommand(0)->x, 0);
    merc_->SetAiCommand(AI_COMMAND{1, 40, 41, 0, 0, 0}, 1);
    ASSERT_TRUE(merc_->HasMercAi());
    EXPECT_TRUE(windows.ProcessHotKey(windows.CaptureHotKey('J', 0x00240001)));
    EXPECT_EQ(merc_->GetAiCommand(1)->command, 9);
    data_->SetLuaBridge(nullptr);
}

TEST_F(CompanionAiTest, CompanionRequestsAtTheMapServer) {
    game_->m_homunculusFlag = 1;
    game_->m_world->AddTargetId(7001);
    auto homun = Host(0, "");
    auto merc = Host(1, "");
    ASSERT_TRUE(Run(*homun, "Move(8001, 43, 42) Attack(8001, 7001) MoveToOwner(8001) Move(424242, 43, 42)"));
    ASSERT_TRUE(Run(*merc, "Attack(8002, 8001) MoveToOwner(8002)"));
    Drain();
    uint8_t cell[3];
    PackMoveCell(43, 42, cell);
    EXPECT_EQ(PacketsOf(0x0232), (std::vector<Bytes>{{0x32, 0x02, 0x41, 0x1F, 0, 0, cell[0], cell[1], cell[2]}}));
    EXPECT_EQ(PacketsOf(0x0233), (std::vector<Bytes>{{0x33, 0x02, 0x41, 0x1F, 0, 0, 0x59, 0x1B, 0, 0, 0}}));
    EXPECT_EQ(PacketsOf(0x0234),
              (std::vector<Bytes>{{0x34, 0x02, 0x41, 0x1F, 0, 0}, {0x34, 0x02, 0x42, 0x1F, 0, 0}}));
}

// The attack delay is the last combat value the server reported for the
// companion (0x022E for the homunculus, 0x029B for the mercenary): two
// attacks within it send one request.
TEST_F(CompanionAiTest, AttacksWaitForTheCompanionsReportedAttackDelay) {
    game_->m_homunculusFlag = 1;
    game_->m_world->AddTargetId(7001);
    struct Case {
        int32_t kind;
        Bytes info;
        const int16_t* delay;
        const char* attack;
    };
    ByteWriter homunInfo;
    homunInfo.U16(0x022E).FixedString("Vanil", 24).U8(0).I16(1).I16(50).I16(100).U32(0);
    for (int i = 0; i < 7; ++i) homunInfo.I16(10);
    homunInfo.I16(400).Zeros(20);
    ByteWriter mercInfo;
    mercInfo.U16(0x029B).U32(kMercId);
    for (int i = 0; i < 7; ++i) mercInfo.I16(10);
    mercInfo.I16(400).FixedString("Hired", 24).Zeros(34);
    const Case cases[] = {
        {0, homunInfo.Take(), &data_->m_homunValues.values[7], "Attack(8001, 7001)"},
        {1, mercInfo.Take(), &data_->m_mercValues.values[7], "Attack(8002, 7001)"},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(c.info.size(), c.kind == 0 ? 73u : 80u);
        ASSERT_TRUE(server_.Send(c.info));
        for (int i = 0; i < 3000 && *c.delay != 400; ++i) {
            game_->ProcessPackets();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(*c.delay, 400) << c.kind;
        auto host = Host(c.kind, "");
        clock_.Advance(1000);
        ASSERT_TRUE(Run(*host, c.attack));
        clock_.Advance(400);
        ASSERT_TRUE(Run(*host, c.attack));
        Drain();
        EXPECT_EQ(PacketsOf(0x0233).size(), sent + 1) << c.kind << ": within the delay";
        clock_.Advance(1);
        ASSERT_TRUE(Run(*host, c.attack));
        Drain();
        EXPECT_EQ(PacketsOf(0x0233).size(), sent + 2) << c.kind << ": the delay is past";
        sent += 2;
    }
}

TEST_F(CompanionAiTest, TraceLinesAreAppendedWhileTracing) {
    auto host = Host(0, "");
    ASSERT_TRUE(Run(*host, "TraceAI('off')"));
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "TraceAI.txt"));
    CMercenaryAI::s_shared.traceOn = 1;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Run(*host, "TraceAI('one') TraceAI('one') TraceAI('two')"));
    // The debugger output gets each traced line once.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "one\ntwo\n");
    std::ifstream in(dir_.Path() / "TraceAI.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("one\r\n"), std::string::npos);
    EXPECT_EQ(text.find("one\r\n"), text.rfind("one\r\n"));
    EXPECT_NE(text.find("two\r\n"), std::string::npos);
}

// A shared script runs without files, programs or native code: it includes
// only text scripts of its own folder, and compiled chunks are not run (their
// bytecode would run unchecked).
TEST_F(CompanionAiTest, ScriptsIncludeOnlyTextScriptsOfTheirFolder) {
    dir_.Write("AI_pelmor/util.lua", "helper = 5\n");
    dir_.Write("secret.lua", "leaked = 1\n");
    auto host = Host(0, "");
    EXPECT_TRUE(Run(*host, "dofile('util.lua')"));
    EXPECT_EQ(Global(*host, "helper"), 5.0);
    EXPECT_FALSE(Run(*host, "dofile('../secret.lua')"));
    EXPECT_FALSE(Run(*host, "io.open('x')"));
    EXPECT_FALSE(Run(*host, "os.execute('true')"));
    EXPECT_FALSE(Run(*host, "os.remove('AI_pelmor/util.lua')"));
    EXPECT_FALSE(Run(*host, "os.exit(1)"));
    EXPECT_FALSE(Run(*host, "io.popen('true')"));
    EXPECT_FALSE(Run(*host, "package.loadlib('x', 'y')"));
    EXPECT_TRUE(std::filesystem::exists("AI_pelmor/util.lua"));
    ASSERT_TRUE(Run(*host, "f = loadstring(string.dump(function() return 1 end))"));
    lua_getglobal(host->GetState(), "f");
    EXPECT_TRUE(lua_isnil(host->GetState(), -1));
    lua_pop(host->GetState(), 1);
}

// A script that keeps time runs: the os library's clock is there, loaded as
// the module "os" as well.
TEST_F(CompanionAiTest, ScriptsKeepTimeWithTheOsClock) {
    auto host = Host(0,
                     "started = os.time()\n"
                     "spent = os.clock()\n"
                     "year = os.date('*t', started).year\n"
                     "stamp = os.date('%Y-%m-%d', 86400)\n"
                     "gap = os.difftime(started + 30, started)\n"
                     "same = (require('os') == os) and 1 or 0\n");
    EXPECT_GT(Global(*host, "started"), 0.0);
    EXPECT_GE(Global(*host, "spent"), 0.0);
    EXPECT_GE(Global(*host, "year"), 1970.0);
    EXPECT_EQ(Global(*host, "gap"), 30.0);
    EXPECT_EQ(Global(*host, "same"), 1.0);
    lua_getglobal(host->GetState(), "stamp");
    EXPECT_EQ(std::string(lua_tostring(host->GetState(), -1)).size(), 10u);
    lua_pop(host->GetState(), 1);
}

TEST_F(CompanionAiTest, TheCompanionsFrameMakesLoadsAndRunsItsHost) {
    dir_.Write("AI_pelmor/AI.lua", "function AI(id) Move(id, 43, 42) end\n");
    ASSERT_NE(dynamic_cast<CNpc*>(homun_), nullptr);
    Frame();
    ASSERT_NE(homun_->GetAiHost(0), nullptr);  // made on the first frame
    EXPECT_FALSE(homun_->HasHomunAi());
    Frame();
    EXPECT_TRUE(homun_->HasHomunAi());  // loaded on the next
    // A monster gets no host; the mercenary's has no script and fails quietly.
    EXPECT_EQ(monster_->GetAiHost(0), nullptr);
    EXPECT_EQ(monster_->GetAiHost(1), nullptr);
    // The script's move is sent in this frame, before the marker Drain sends:
    // sent in Drain's own frames it could still be on its way when the
    // marker arrives.
    clock_.Advance(200);
    Frame();
    Drain();
    uint8_t cell[3];
    PackMoveCell(43, 42, cell);
    ASSERT_FALSE(PacketsOf(0x0232).empty());
    EXPECT_EQ(PacketsOf(0x0232).front(), (Bytes{0x32, 0x02, 0x41, 0x1F, 0, 0, cell[0], cell[1], cell[2]}));
}

TEST_F(CompanionAiTest, TargetMarksFollowTheCompanionsTargets) {
    auto* monster = dynamic_cast<CNpc*>(monster_);
    ASSERT_NE(monster, nullptr);
    game_->m_homunculusFlag = 1;
    game_->m_world->AddTargetId(7001);
    Frame();
    EXPECT_EQ(monster->m_cursorSlot, nullptr);  // no homunculus in view yet
    game_->m_ownHomunPresent = 1;
    Frame();
    EXPECT_NE(monster->m_cursorSlot, nullptr);
    game_->m_world->m_targetIds.clear();
    Frame();
    EXPECT_EQ(monster->m_cursorSlot, nullptr);
    // The mercenary's selected target.
    game_->m_ownMercPresent = 1;
    game_->m_companionSelection[1].targetId = 7001;
    Frame();
    EXPECT_NE(monster->m_cursorSlot, nullptr);
    EXPECT_EQ(dynamic_cast<CNpc*>(homun_)->m_cursorSlot, nullptr);
}

TEST_F(CompanionAiTest, StandingEndsTheMoveMarkersAndPlaysThePetsPerformance) {
    game_->m_companionSelection[0].moveMarker = 1;
    game_->m_companionSelection[0].cellX = 45;
    game_->m_companionSelection[1].cellX = 46;
    monster_->SetState(1, 1);
    monster_->SetState(0, 1);
    EXPECT_EQ(game_->m_companionSelection[0].moveMarker, 0);
    EXPECT_EQ(game_->m_companionSelection[0].cellX, 0);
    EXPECT_EQ(game_->m_companionSelection[1].cellX, 46);  // its marker was not set

    constexpr uint32_t kPetId = 8003;
    auto* pet = dynamic_cast<CNpc*>(AddActor(kPetId, 1002, 40, 40));
    ASSERT_NE(pet, nullptr);
    data_->m_petActorId = static_cast<int32_t>(kPetId);
    data_->m_petJob = 1002;
    data_->m_petFullness = 80;  // grade 3
    // Talk numbers end in the sex digit; below intimacy 900 such numbers need
    // an account privilege, so this pet is a close one.
    data_->m_petIntimacy = 950;
    pet->SetPetPerformance(2);
    pet->SetState(0, 1);
    EXPECT_EQ(pet->m_petPerformance, 0);
    EXPECT_EQ(pet->m_playMode, 1);
    // Another actor's performance says nothing.
    auto* other = dynamic_cast<CNpc*>(AddActor(8004, 1002, 40, 41));
    other->SetPetPerformance(1);
    other->SetState(0, 1);
    Drain();
    const int32_t code = data_->MakePetTalkCode(1002, 8, 3);
    const auto c = static_cast<uint32_t>(code);
    EXPECT_EQ(PacketsOf(0x01A9), (std::vector<Bytes>{{0xA9, 0x01, static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                                                      static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 24)}}));
}

}  // namespace
}  // namespace gamemodetest
