// The game mode's small operations: cell tests and searches, the camera
// wheel, the map-time request, the chat log, names and appear packets, the
// command switches through the scripts and the service routines.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>

#include <lua5.1/lua.hpp>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "actor/npc.h"
#include "app/programlinks.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "base/mouse.h"
#include "clientdata/skillinfo.h"
#include "contents/guild/guildmgr.h"
#include "gamemode/gamecamera.h"
#include "gamemode/gametrace.h"
#include "gamemode_fixture.h"
#include "platform/keystate.h"
#include "platform/winmsg.h"
#include "resource/attr.h"
#include "support/loopbackserver.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uigage.h"
#include "ui/windows/uimileagewnd.h"
#include "ui/windows/smallwindows.h"

namespace gamemodetest {
namespace {

// Adds a small terrain grid and a mouse wheel to the in-world fixture. Tests that need cells call
// Grid first, and SetType then changes single cells of the same grid the world points at.
class GameOpsTest : public GameModeInWorldFixture {
protected:
    // A grid of free cells of 5 units with the player on a cell.
    void Grid(int32_t w, int32_t h, int32_t playerX, int32_t playerY) {
        attr_.width = w;
        attr_.height = h;
        attr_.cellSize = 5;
        attr_.cells.assign(static_cast<size_t>(w * h), CAttrCell{});
        world_.m_attr = &attr_;
        // The raw pointer is taken while the unique_ptr still owns the player; AddGameObject then
        // takes ownership, and world_.m_player only refers to it. Taking it after the move would
        // yield null.
        auto player = std::make_unique<CPlayer>();
        world_.m_player = player.get();
        world_.AddGameObject(std::move(player));
        mode_.CellToWorld(playerX, playerY, world_.m_player->m_pos.x, world_.m_player->m_pos.z);
    }
    // Cells lie row by row, so (9, 5) in a grid 20 wide is index 9 + 5 * 20 = 109. Nothing checks
    // the range: Grid must have run and the cell must lie inside it.
    void SetType(int32_t x, int32_t y, int32_t type) { attr_.cells[static_cast<size_t>(x + y * attr_.width)].type = type; }
    static void Wheel(int32_t delta) {
        // The wheel message carries its signed delta in the high word of WPARAM. Going through
        // uint16_t keeps the 16-bit pattern of a negative delta: -120 becomes 0xFF88, and the
        // WPARAM 0xFF880000.
        g_mouse.OnWindowMessage(nullptr, platform::WM_MOUSEWHEEL,
                                static_cast<platform::WPARAM>(static_cast<uint16_t>(delta)) << 16, 0);
        g_mouse.ReadState();
    }

    C3dAttr attr_;
};

TEST_F(GameOpsTest, DirectionsAndCellDistances) {
    struct Case {
        float angle;
        int32_t direction;
    };
    // The values fit (angle + 180) / 45, truncated and wrapped at 8: 0 gives 4, 179 gives 7 (359 /
    // 45), and 315 gives 11, wrapped to 3. For -181 the quotient is just below zero and truncates
    // to 0 instead of wrapping round to 7.
    for (const Case c : {Case{0, 4}, Case{-180, 0}, Case{179, 7}, Case{315, 3}, Case{-181, 0}})
        EXPECT_EQ(CGameMode::AngleToDirection(c.angle), c.direction) << c.angle;
    EXPECT_TRUE(CGameMode::IsWithinCells(3, 4, 3, 4, 0));
    EXPECT_FALSE(CGameMode::IsWithinCells(3, 4, 4, 4, 0));
    // Each axis is measured alone: both differences are 2, so the cell is within 2 although the
    // straight-line distance is about 2.83.
    EXPECT_TRUE(CGameMode::IsWithinCells(3, 4, 5, 2, 2));
}

TEST_F(GameOpsTest, MovingToOwnBlockedAndHiddenActorCells) {
    Grid(20, 20, 5, 5);
    EXPECT_FALSE(mode_.CanMoveTo(5, 5)) << "the player's own cell";
    EXPECT_TRUE(mode_.CanMoveTo(8, 5));
    SetType(9, 5, 1);
    EXPECT_FALSE(mode_.CanMoveTo(9, 5));
    // Columns run from 0 to 19 here, so -1 and 20 are the first ones outside on either side;
    // outside counts as blocked.
    EXPECT_TRUE(mode_.IsBlockedCell(-1, 0));
    EXPECT_TRUE(mode_.IsBlockedCell(20, 0));
    CGameActor* blocker = AddActor(77);
    // The cell an actor holds is set by this message, separately from adding the actor to the
    // world.
    mode_.SendMsg(CGameMode::MSG_PLACE_ACTOR, 77, 8, 5);
    EXPECT_FALSE(mode_.CanMoveTo(8, 5)) << "a visible actor holds it";
    blocker->m_optionWord = 2;
    EXPECT_TRUE(mode_.CanMoveTo(8, 5)) << "a hidden one does not";
    // No actor 78 was added, so only the placement is known. With no option word to show it
    // hidden, the cell counts as held.
    mode_.SendMsg(CGameMode::MSG_PLACE_ACTOR, 78, 10, 5);
    EXPECT_TRUE(mode_.IsCellBlockedByActor(10, 5)) << "an actor not in the world blocks";
}

TEST_F(GameOpsTest, TheLineSearchGivesUpAtTheFirstFreeCellWithoutAPath) {
    Grid(30, 20, 2, 10);
    // A wall along x = 14 closes off everything to its right.
    for (int32_t y = 0; y < 20; ++y) SetType(14, y, 1);
    // The starting cell has to be blocked itself, or the search would have no reason to step along
    // the line. The player stands at (2, 10), so the step to x = 21 leads away from the player.
    SetType(20, 10, 1);
    int32_t x = 20, y = 10;
    EXPECT_FALSE(mode_.FindReachableCellOnLine(x, y)) << "(21, 10) is free but closed off";
    // A failed search leaves the caller's x as it was, not at the cell where it gave up.
    EXPECT_EQ(x, 20);
    // On the player's side the first free cell is taken.
    x = 10;
    y = 10;
    SetType(10, 10, 1);
    // (11, 10) lies left of the wall at x = 14, so a path from (2, 10) exists and the first free
    // cell is accepted. The result comes back through the same x and y that gave the start.
    EXPECT_TRUE(mode_.FindReachableCellOnLine(x, y));
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 10);
}

TEST_F(GameOpsTest, TheWheelTiltsAndZoomsWithinTheLimits) {
    mode_.m_view = std::make_unique<CView>();
    CView& view = *mode_.m_view;
    mode_.m_freeCamera = 1;
    view.m_targetLatitude = -45.0f;
    view.m_targetDistance = 300.0f;
    {
        // The keys count as held only inside this block. The next block holds its own pair, and
        // the zoom steps after both run with no key held, which is what makes the wheel zoom
        // instead of tilt.
        platform::ScopedHeldKeys shift({platform::VK_SHIFT});
        for (int i = 0; i < 10; ++i) {
            // The 20 ms step keeps each notch clear of the 15 ms interval; without it later
            // notches would be swallowed and the limit might not be reached.
            clock_.Advance(20);
            Wheel(-120);
            mode_.ProcessCameraWheel(false);
        }
        // Ten notches are more than the 20 degrees from -45 need, so the latitude rests on the
        // lower limit.
        EXPECT_FLOAT_EQ(view.m_targetLatitude, -65.0f);
        for (int i = 0; i < 10; ++i) {
            clock_.Advance(20);
            Wheel(120);
            mode_.ProcessCameraWheel(false);
        }
        // With Shift alone the upper limit is -50, below the -45 the test began with, so turning
        // the wheel back does not restore the starting tilt.
        EXPECT_FLOAT_EQ(view.m_targetLatitude, -50.0f);
    }
    {
        platform::ScopedHeldKeys shiftCtrl({platform::VK_SHIFT, platform::VK_CONTROL});
        for (int i = 0; i < 10; ++i) {
            clock_.Advance(20);
            Wheel(120);
            mode_.ProcessCameraWheel(false);
        }
        // Ctrl added to Shift raises the upper limit from -50 to -25, and the same ten notches
        // cover those 25 degrees.
        EXPECT_FLOAT_EQ(view.m_targetLatitude, -25.0f);
    }
    // Zooming in stops at the minimum distance; two events within 15 ms move once.
    for (int i = 0; i < 10; ++i) {
        clock_.Advance(20);
        Wheel(-120);
        mode_.ProcessCameraWheel(false);
    }
    EXPECT_FLOAT_EQ(view.m_targetDistance, 230.0f);
    clock_.Advance(20);
    Wheel(120);
    mode_.ProcessCameraWheel(false);
    clock_.Advance(10);
    mode_.ProcessCameraWheel(false);
    // The second call comes 10 ms after the first with no new wheel message between them. One step
    // of 24.3 is added, giving 254.3 and not 278.6.
    EXPECT_FLOAT_EQ(view.m_targetDistance, 230.0f + 24.3f);
    // g_mouse is global and outlives this test, so its last wheel delta is cleared for whatever
    // reads it next.
    Wheel(0);
    mode_.m_view.reset();
}

TEST_F(GameOpsTest, WithTheSecondQuickSpellTheWheelUsesTheBarsSeventhAndEighthSlots) {
    mode_.m_view = std::make_unique<CView>();
    mode_.m_view->m_targetDistance = 300.0f;
    // Window 36 must exist to receive the slot messages; the fixture records what is sent to it.
    windows_.MakeWindow(36);
    mode_.m_quickSpell2 = 1;
    for (int32_t delta : {-120, 120}) {
        clock_.Advance(20);
        Wheel(delta);
        mode_.ProcessCameraWheel(false);
    }
    std::vector<std::pair<int32_t, intptr_t>> uses;
    // Other messages to window 36 may be recorded too; only message 41 counts as a slot use.
    for (const WindowCall& call : windows_.calls)
        if (call.id == 36 && call.message == 41) uses.emplace_back(call.message, call.a);
    // Slots count from 0: the notch of -120 uses 6, the seventh, and the notch of 120 uses 7, the
    // eighth. The order of the pairs follows the order of the notches.
    EXPECT_EQ(uses, (std::vector<std::pair<int32_t, intptr_t>>{{41, 6}, {41, 7}}));
    // A notch spent on a slot does not also zoom, so the distance stays where it was set.
    EXPECT_FLOAT_EQ(mode_.m_view->m_targetDistance, 300.0f);
    EXPECT_EQ(data_->m_wheelConsumed, 1);
    data_->m_wheelConsumed = 0;
    mode_.m_quickSpell2 = 0;
    Wheel(0);
    mode_.m_view.reset();
}

TEST_F(GameOpsTest, TickRequestsForcedAlwaysUnforcedEveryTwelveSeconds) {
    testsupport::LoopbackServer server;
    CTevConnection& connection = InstanceCTevConnection();
    ASSERT_TRUE(connection.Connect(server.Address()));
    ASSERT_TRUE(server.WaitForClient());
    // The last request is dated now, so no unforced request is due from the start.
    mode_.m_lastTickSyncTime = clock_.Now();
    for (int i = 0; i < 10; ++i) {
        mode_.SendTickRequest(true);
        clock_.Advance(100);
    }
    // These 130 calls run from 1.0 s to 13.9 s on the test clock. That spans one twelve-second
    // interval but not two, so they add one request to the ten forced ones.
    for (int i = 0; i < 130; ++i) {
        mode_.SendTickRequest(false);
        clock_.Advance(100);
    }
    size_t ticks = 0;
    testsupport::PollUntil(connection, [&] {
        // Packets() gives the whole list each time, so the count starts again from zero on every
        // poll. A request is 6 bytes and begins with 60 03, the little-endian form of 0x0360.
        ticks = 0;
        for (const Bytes& p : server.Packets()) ticks += p.size() == 6 && p[0] == 0x60 && p[1] == 0x03;
        return ticks >= 11;
    });
    EXPECT_EQ(ticks, 11u);
    EXPECT_EQ(mode_.m_tickSyncPending, 0);
}

TEST_F(GameOpsTest, TheChatLogAddsTheLineItsZeroAndALineBreak) {
    mode_.m_chatLogPath = "chat.txt";
    mode_.WriteChatLog("no");
    EXPECT_FALSE(std::filesystem::exists("chat.txt")) << "only with privilege 7";
    // Privilege 7 comes with an administrator's id.
    const std::vector<int32_t> savedAdmins = g_adminAids;
    // The list is global, so the old one is saved before and put back at the end; otherwise this
    // account would stay an administrator in later tests.
    g_adminAids = {static_cast<int32_t>(data_->m_accountId)};
    mode_.WriteChatLog("hi");
    mode_.WriteChatLog("hi");
    std::ifstream file("chat.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Each line takes 2 + 1 + 2 = 5 bytes, 10 for both. The length is passed explicitly because a
    // std::string built from the literal alone would stop at the first zero.
    EXPECT_EQ(bytes, std::string("hi\0\r\nhi\0\r\n", 10));
    EXPECT_EQ(mode_.m_commandState, 2);
    g_adminAids = savedAdmins;
}

TEST_F(GameOpsTest, NameColoursAndNameCards) {
    // Account 500 stands in the list twice so that the last check can tell removing one entry from
    // removing all matches.
    mode_.m_listedAccountIds = {500, 600, 500};
    EXPECT_EQ(mode_.GetActorNameColor(0, 500), 0x006A6DEE);
    const std::vector<int32_t> savedYellow = g_yellowAids;
    g_yellowAids = {500};
    // Colours keep red in the lowest byte: 0x0000FFFF is full red and green, hence yellow. Account
    // 500 is still in the listed accounts here, so both rules match and the yellow one takes
    // precedence.
    EXPECT_EQ(mode_.GetActorNameColor(0, 500), 0x0000FFFF) << "the yellow list wins";
    g_yellowAids = savedYellow;
    EXPECT_EQ(mode_.GetActorNameColor(1002, 700), 0x00C3C3FF) << "a monster job";
    EXPECT_EQ(mode_.GetActorNameColor(0, 700), 0x00FFFFFF);
    // Asking for the card also changes the list: the first 500 is erased, and {600, 500} keeps the
    // order of the rest.
    mode_.GetActorNameCard(500);
    EXPECT_EQ(mode_.m_listedAccountIds, (std::vector<uint32_t>{600, 500})) << "only the first goes";
}

TEST_F(GameOpsTest, AppearPacketsOfAStandingPlayerAndAMovingMonster) {
    Grid(80, 80, 40, 40);
    CGameActor* pc = AddActor(2000005);
    pc->m_objectType = 0;
    pc->m_walkSpeed = 150;
    pc->m_bodyState = 1;
    pc->m_healthState = 2;
    pc->m_optionWord = 0x20;
    pc->m_job = 4;
    pc->m_head = 7;
    pc->m_sex = 1;
    pc->m_baseLevel = 99;
    // The cell lies outside the 80 by 80 grid on purpose of the check: the packet takes the server
    // cell as it stands, and values above 255 exercise the 10-bit packing.
    pc->m_serverCellX = 300;
    pc->m_serverCellY = 513;
    pc->m_dirAngle = 315.0f;
    pc->m_state = 6;
    mode_.SetActorName(2000005, "Hero");
    ByteWriter expected;
    // The length counts the whole packet: 84 fixed bytes plus 4 for "Hero", which goes at the end
    // without a closing zero.
    expected.U16(0x09FF).U16(88).U8(0).U32(2000005).U32(0).U16(150).U16(1).U16(2).U32(0x20);
    expected.U16(static_cast<uint16_t>(pc->GetDisplayJob())).U16(7).Zeros(8);
    expected.U16(0).U16(0).U16(0).U16(0).U16(0).U16(0).U16(0);  // looks
    expected.U32(0).U16(0).U16(0).U32(0).U8(0).U8(1);
    // Three bytes hold x in 10 bits, y in 10 bits and the direction in 4. Cell (300, 513) with
    // direction 3, from the angle of 315, gives 4B 20 13.
    expected.U8(300 >> 2).U8(static_cast<uint8_t>((300 << 6) | ((513 >> 4) & 0x3F))).U8(static_cast<uint8_t>((513 << 4) | 3));
    // The third byte here is the state: m_state 6 goes out as 2. The level of 99 follows it.
    expected.U8(0).U8(0).U8(2).U16(99).U16(0).U32(0xFFFFFFFF).U32(0xFFFFFFFF).U8(0).U16(0);
    Bytes want = expected.Take();
    want.insert(want.end(), {'H', 'e', 'r', 'o'});
    EXPECT_EQ(mode_.BuildActorPacket(*pc, 0x09FF), want);

    CGameActor* monster = AddActor(110000);
    monster->m_objectType = 5;
    monster->m_walkSpeed = 200;
    monster->m_job = 1002;
    monster->m_state = 1;
    monster->m_serverCellX = 12;
    monster->m_serverCellY = 20;
    // The move began at 0x01020304 on the server clock; the actor has been
    // updated since, which does not move the start.
    monster->m_pathStartTime = 0x01020304;
    monster->m_lastUpdateServerTime = 0x0A0B0C0D;
    monster->m_pos = {0, 0, 0};
    const Bytes packet = mode_.BuildActorPacket(*monster, 0x09FD);
    // The moving layout is 6 bytes longer than the standing one's 84: 4 for the start time, 3
    // because the move takes 6 bytes where a cell takes 3, less 1 for the state byte it lacks.
    ASSERT_EQ(packet.size(), 90u);
    EXPECT_EQ(packet[2] | packet[3] << 8, 90);
    EXPECT_EQ(packet[4], 5);
    EXPECT_EQ(packet[37] | packet[38] << 8 | packet[39] << 16 | packet[40] << 24, 0x01020304);
    for (size_t at : {9, 10, 11, 12, 27, 36, 41, 46, 49, 52, 59, 64, 88, 89})
        EXPECT_EQ(packet[at], 0) << "player-only byte " << at;
    // The destination cell (12, 20) in the packed move.
    EXPECT_EQ(packet[69] & 0x0F, (12 >> 6) & 0x0F);
    // The destination follows the 20 bits of the starting cell, so its x begins in the low half of
    // byte 69. For (12, 20) the three checked values are 0, 0x30 and 0x14.
    EXPECT_EQ(packet[70], static_cast<uint8_t>((12 << 2) | ((20 >> 8) & 0x03)));
    EXPECT_EQ(packet[71], 20);
}

TEST_F(GameOpsTest, APlayerCharactersLooksGoIntoItsAppearPacket) {
    Grid(80, 80, 40, 40);
    // The look fields are reached through CPc, so the actor is built here instead of with the
    // fixture's helper. Its id is set before ownership passes to the world, and the returned
    // pointer is the one to use afterwards.
    auto made = std::make_unique<CPc>();
    made->SetAID(2000006);
    CPc* pc = static_cast<CPc*>(world_.AddActor(std::move(made)));
    ASSERT_NE(pc, nullptr);
    pc->m_objectType = 0;
    pc->m_extendedEntryValue = 0x0A0B0C0D;
    pc->m_bodyState2Value = -2;
    pc->m_bodyStateValue = 31;
    pc->m_accessoryBottom = 11;
    pc->m_accessoryTop = 12;
    pc->m_accessoryMid = 13;
    pc->m_headPalette = 14;
    pc->m_headDirection = 2;
    pc->m_garmentId = 16;
    pc->m_bodyStyle = 1;
    pc->m_balloonStyle = 21;
    pc->m_gaugeFlag = 3;
    const Bytes p = mode_.BuildActorPacket(*pc, 0x09FF);
    // No name was set for this actor, so just the fixed part is left.
    ASSERT_EQ(p.size(), 84u);
    const auto u16 = [&p](size_t at) { return static_cast<int32_t>(p[at] | p[at + 1] << 8); };
    // The top byte is widened to uint32_t before its shift; as a promoted int, a value of 0x80 or
    // more would reach the sign bit.
    const auto u32 = [&p](size_t at) {
        return static_cast<uint32_t>(p[at] | p[at + 1] << 8 | p[at + 2] << 16 | static_cast<uint32_t>(p[at + 3]) << 24);
    };
    EXPECT_EQ(u32(9), 0x0A0B0C0Du);
    // The value -2 fills eight bytes from offset 27, low half first: FFFFFFFE, then FFFFFFFF.
    // Further on, at offset 57, the same value is written again in four bytes.
    EXPECT_EQ(u32(27), 0xFFFFFFFEu);
    EXPECT_EQ(u32(31), 0xFFFFFFFFu) << "sign-extended";
    // Standing layout: the move start time is absent, so the looks sit 4 bytes earlier.
    EXPECT_EQ(u16(35), 11);
    // The 0 in the fourth place, offset 43, is the body palette, which is not set yet; the later
    // check puts 5 there.
    EXPECT_EQ((std::vector<int32_t>{u16(37), u16(39), u16(41), u16(43), u16(45), u16(47)}),
              (std::vector<int32_t>{12, 13, 14, 0, 2, 16}));
    EXPECT_EQ(u16(55), 31);
    EXPECT_EQ(u32(57), 0xFFFFFFFEu);
    EXPECT_EQ(u16(71), 21);
    EXPECT_EQ(p[81], 3);
    EXPECT_EQ(u16(82), 1);
    // A garment of -1 (none) goes as it is kept.
    pc->m_garmentId = -1;
    EXPECT_EQ(mode_.BuildActorPacket(*pc, 0x09FF)[47], 0xFF);
    // The body palette, the extra state as a flag, and for an NPC-class
    // actor its two position values.
    pc->m_usePaletteName = 5;
    pc->m_pickGroup = 4;
    const Bytes looks = mode_.BuildActorPacket(*pc, 0x09FF);
    EXPECT_EQ(looks[43] | looks[44] << 8, 5);
    // The kept value is 4 but the byte is 1: it says only whether the value is set.
    EXPECT_EQ(looks[61], 1);
    auto npcMade = std::make_unique<CNpc>();
    npcMade->SetAID(110007);
    CNpc* npc = static_cast<CNpc*>(world_.AddActor(std::move(npcMade)));
    ASSERT_NE(npc, nullptr);
    npc->m_objectType = 6;
    npc->m_sizeValues[0] = 3;
    npc->m_sizeValues[1] = 2;
    const Bytes sized = mode_.BuildActorPacket(*npc, 0x09FF);
    EXPECT_EQ(sized[66], 3);
    EXPECT_EQ(sized[67], 2);
}

TEST_F(GameOpsTest, EmblemsArePackedOncePerSnapshotAndNamesMustBeSafe) {
    ASSERT_TRUE(CGuildMgr::CreateInstance() || g_guildMgr);
    g_guildMgr->SetEmblemVersion(42, 3);
    // No server chosen: the name starts with "_".
    const std::string name = "_42_2147483650.ebm";
    // The file written below must carry exactly the name the manager makes, so a mismatch ends the
    // test here instead of looking like a packing failure.
    ASSERT_EQ(g_guildMgr->MakeEmblemFileName(42, 3), name);
    dir_.Write("_tmpEmblem/" + name, "EMBLEM");
    std::vector<uint8_t> out;
    std::vector<std::string> packed;
    EXPECT_FALSE(mode_.PackEmblemFile(out, packed, 0));
    ASSERT_TRUE(mode_.PackEmblemFile(out, packed, 42));
    // A record is the name's length in four little-endian bytes, the name, then the file's bytes.
    // With an 18-character name and 6 bytes of content that makes 4 + 18 + 6 = 28 bytes.
    Bytes want{static_cast<uint8_t>(name.size()), 0, 0, 0};
    for (char c : name + "EMBLEM") want.push_back(static_cast<uint8_t>(c));
    EXPECT_EQ(out, want);
    std::vector<uint8_t> second{1};
    // The first call noted the name in packed, so the same list refuses it now. The buffer's
    // single byte shows that a refusal appends and clears nothing.
    EXPECT_FALSE(mode_.PackEmblemFile(second, packed, 42));
    EXPECT_EQ(second, (std::vector<uint8_t>{1}));
    // The manager is a global instance; destroying it keeps the emblem version set here out of
    // later tests.
    CGuildMgr::DestroyInstance();
}

TEST_F(GameOpsTest, APipeInPlaceOfAnEmblemIsNotPackedAndDoesNotWait) {
    ASSERT_TRUE(CGuildMgr::CreateInstance() || g_guildMgr);
    g_guildMgr->SetEmblemVersion(42, 3);
    const std::string name = g_guildMgr->MakeEmblemFileName(42, 3);
    const std::filesystem::path pipe = dir_.Path() / "_tmpEmblem" / name;
    std::filesystem::create_directories(pipe.parent_path());
    // Opening a pipe to read normally blocks until some writer opens it. No writer exists here, so
    // a plain open would never return.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::vector<uint8_t> out{1};
    std::vector<std::string> packed;
    // The call needs a thread of its own so that this one can time it. It works on out and packed
    // by reference, so neither may be read until the answer is in.
    auto answer = std::async(std::launch::async, [&] { return mode_.PackEmblemFile(out, packed, 42); });
    if (answer.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // It waits on the pipe: a writer ends the wait so the test fails instead of hanging.
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        answer.wait();
        if (writer >= 0) ::close(writer);
        ADD_FAILURE() << "the emblem read waited on the pipe";
    }
    EXPECT_FALSE(answer.get());
    // The refused file must leave no trace: neither a partial record in the buffer nor its name in
    // the list, which would bar a later attempt.
    EXPECT_EQ(out, (std::vector<uint8_t>{1}));
    EXPECT_TRUE(packed.empty());
    std::filesystem::remove(pipe);
    CGuildMgr::DestroyInstance();
}

TEST_F(GameOpsTest, OverweightSkillRangeAndTargetKinds) {
    data_->m_maxWeight = 1;
    data_->m_weight = 1;
    EXPECT_TRUE(mode_.IsOverweight90()) << "a maximum of 1 divides by 1";
    data_->m_maxWeight = 0;
    // A maximum of zero must not divide by zero; with a weight of 1 it counts as overweight.
    EXPECT_TRUE(mode_.IsOverweight90());
    data_->m_maxWeight = 1000;
    data_->m_weight = 899;
    // 899 of 1000 is 89.9 percent, just under the 90 percent mark.
    EXPECT_FALSE(mode_.IsOverweight90());
    EXPECT_EQ(mode_.GetSkillRange(10000, 3), 5);
    EXPECT_EQ(mode_.GetSkillRange(12345, 1), 1) << "a skill nobody knows";
    windows_.managerCalls.clear();
    // 950 of 1000 is over the mark, so from here on the difference between the two skills comes
    // from their ids alone.
    data_->m_weight = 950;
    mode_.m_skillTarget.skillId = 10000;
    mode_.AttackOrCastOn(5, 0);
    EXPECT_TRUE(windows_.managerCalls.empty()) << "skill 10000 never weighs";
    mode_.m_skillTarget.skillId = 40000;
    mode_.AttackOrCastOn(5, 0);
    EXPECT_FALSE(windows_.managerCalls.empty()) << "skill 40000 tells and goes on";
}

// The range script may leave its results out: the first then counts 1,
// the second 0.
TEST_F(GameOpsTest, ASkillRangeScriptThatGivesLessKeepsTheDefaults) {
    auto bridge = std::make_unique<CLuaBridge>();
    bridge->Init();
    // A Lua function that returns nothing, or fewer values than asked for, yields nil for the
    // rest. Skill 321 leaves out both results, 322 the second, and 323 gives both.
    ASSERT_EQ(luaL_dostring(bridge->GetState(), R"(
        function GetSkillAttackRange(id, level, own)
            if id == 322 then return 2 end
            if id == 323 then return 3, 1 end
        end)"),
              0);
    // The script has to be loaded first: after this move the local bridge pointer is null and
    // data_ owns the bridge.
    data_->SetLuaBridge(std::move(bridge));
    for (int32_t id : {321, 322, 323}) {
        CSkillInfo skill;
        skill.id = id;
        skill.level = 1;
        skill.range = 4;
        data_->m_skillBundle.AddSkill(skill);
    }
    struct Case {
        int32_t id, range;
    };
    // The script's first result is added to the skill's own range of 4. That gives 1 + 4 = 5 and 2
    // + 4 = 6; for 323 the second result of 1 makes the own range count as 3, so 3 + 3 = 6.
    for (const Case c : {Case{321, 1 + 4}, Case{322, 2 + 4}, Case{323, 3 + (4 - 1)}})
        EXPECT_EQ(mode_.GetSkillRange(c.id, 1), c.range) << c.id;
}

TEST_F(GameOpsTest, TheIllustrationWindowIsMadeOnceForTheSamePicture) {
    mode_.m_illustPosition = 1;
    mode_.m_illustName = "npc.bmp";
    mode_.ShowIllust();
    // The count is taken after the first showing, so any message sent to the window by a later
    // call would be noticed.
    const size_t calls = windows_.calls.size();
    mode_.ShowIllust();
    EXPECT_EQ(windows_.made, (std::vector<int32_t>{78}));
    EXPECT_EQ(windows_.calls.size(), calls) << "untouched the second time";
    mode_.m_illustName.clear();
    mode_.m_illustPosition = 2;
    mode_.ShowIllust();
    EXPECT_EQ(windows_.calls.size(), calls) << "an empty name changes nothing";
    // Position -1 takes the window away even though the name is still empty, so this case is
    // decided ahead of the empty name.
    mode_.m_illustPosition = -1;
    mode_.ShowIllust();
    EXPECT_EQ(windows_.GetWindow(78), nullptr);
}

TEST_F(GameOpsTest, ScriptsSetAndReadTheCommandSwitches) {
    data_->InitChatCommandList();
    // The script functions are given a word and a value but no mode, so mode_ is made the current
    // one for them to act on.
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
    ScopedProgramScriptLinks links;
    CLuaBridge lua;
    lua.Init();
    // luaL_dostring returns 0 when the code loads and runs without an error, so run is true on
    // success.
    const auto run = [&](const char* code) { return luaL_dostring(lua.GetState(), code) == 0; };
    ASSERT_TRUE(run("c_SetCmdOnOffList('/fog', 0)"));
    EXPECT_EQ(mode_.m_fogOn, 0);
    ASSERT_EQ(mode_.GetCmdOnOffList().size(), 1u);
    EXPECT_EQ(mode_.GetCmdOnOffList()[0].index, 59);
    ASSERT_TRUE(run("c_SetCmdOnOffList('/nosuchword', 1)"));
    // An unknown word raises no Lua error but adds no entry, so a script cannot tell from the call
    // itself that nothing was set.
    EXPECT_EQ(mode_.GetCmdOnOffList().size(), 1u);
    ASSERT_TRUE(run("fogValue = c_GetCmdOnOffValue('/fog')"));
    EXPECT_EQ(lua.GetNumber("fogValue"), 0);
}

// The cash shop button, the mileage window, the roulette icon and the emblem
// frames are switches the scripts keep; the battle mode and its kin are not.
TEST_F(GameOpsTest, ScriptsReachTheShopAndFrameSwitchesButNotTheBattleSwitches) {
    data_->InitChatCommandList();
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
    ScopedProgramScriptLinks links;
    CLuaBridge lua;
    lua.Init();
    const auto run = [&](const char* code) { return luaL_dostring(lua.GetState(), code) == 0; };
    // These two options are static and shared by all windows of their class, so their values are
    // kept here and restored at the end.
    const bool cashShown = UILCash_CallWnd::IsShownByOption();
    const bool mileageShown = UIMileageWnd::IsShownByOption();
    ASSERT_TRUE(run("c_SetCmdOnOffList('/cashshop', 0) c_SetCmdOnOffList('/goldpc', 0)"
                    " c_SetCmdOnOffList('/roulette', 1) c_SetCmdOnOffList('/mineffect', 1)"));
    EXPECT_FALSE(UILCash_CallWnd::IsShownByOption());
    EXPECT_FALSE(UIMileageWnd::IsShownByOption());
    EXPECT_TRUE(UIOpenRoulletteWnd::IsIconShown());
    EXPECT_EQ(data_->m_bShowEmblemFrame, 1);
    // Entries keep the order in which the script set them, each with its command's own index.
    ASSERT_EQ(mode_.GetCmdOnOffList().size(), 4u);
    EXPECT_EQ(mode_.GetCmdOnOffList()[0].index, 215);
    EXPECT_EQ(mode_.GetCmdOnOffList()[1].index, 216);
    EXPECT_EQ(mode_.GetCmdOnOffList()[2].index, 217);
    EXPECT_EQ(mode_.GetCmdOnOffList()[3].index, 226);
    ASSERT_TRUE(run("frames = c_GetCmdOnOffValue('/mineffect') shop = c_GetCmdOnOffValue('/cashshop')"));
    EXPECT_EQ(lua.GetNumber("frames"), 1);
    EXPECT_EQ(lua.GetNumber("shop"), 0);

    for (const char* word : {"/battlemode", "/battlechat", "/tingonly"}) {
        ASSERT_TRUE(run((std::string("c_SetCmdOnOffList('") + word + "', 1) v = c_GetCmdOnOffValue('" + word + "')").c_str()));
        // The set call passes without an error, but reading the switch back gives -1, which
        // differs from both off (0) and on (1). The list also stays at four entries.
        EXPECT_EQ(lua.GetNumber("v"), -1) << word;
    }
    EXPECT_EQ(mode_.GetCmdOnOffList().size(), 4u);
    UILCash_CallWnd::SetShownByOption(cashShown);
    UIMileageWnd::SetShownByOption(mileageShown);
}

TEST_F(GameOpsTest, NpcTextsAreCutAndRepeatedChatIsRefusedFromTheSecondRepeat) {
    testsupport::LoopbackServer server;
    CTevConnection& connection = InstanceCTevConnection();
    ASSERT_TRUE(connection.Connect(server.Address()));
    ASSERT_TRUE(server.WaitForClient());
    const std::string text(400, 'a');
    mode_.SendNpcInputText(0, text.c_str(), nullptr);
    testsupport::PollUntil(connection, [&] { return !server.Packets().empty(); });
    const std::vector<Bytes> packets = server.Packets();
    ASSERT_EQ(packets.size(), 1u);
    const Bytes& packet = packets[0];
    // Eight bytes come before the text, and 361 of the 400 characters are kept. The length field
    // counts both, 369, stored as 71 01.
    EXPECT_EQ(packet.size(), 8u + 361u);
    EXPECT_EQ(packet[2] | packet[3] << 8, 369);
    mode_.SendNpcInputText(99, "x", nullptr);  // no such NPC
    // A link to an item the player does not hold is not sent; the next text is.
    ITEM_RECORD item;
    item.SetItemId(501);
    const std::string link = "<ITEML>" + CTagMgr::MakeItemLinkBody(item) + "</ITEML>";
    mode_.SendNpcInputText(0, link.c_str(), nullptr);
    mode_.SendNpcInputText(0, "plain", nullptr);
    // Packets arrive in the order they were sent. Once "plain" stands second, neither the text for
    // NPC 99 nor the link can still be on its way.
    testsupport::PollUntil(connection, [&] { return server.Packets().size() >= 2; });
    ASSERT_EQ(server.Packets().size(), 2u);
    EXPECT_EQ(server.Packets()[1].size(), 8u + 5u);
    EXPECT_FALSE(mode_.RefuseRepeatedChat(1));
    EXPECT_TRUE(mode_.RefuseRepeatedChat(2));
}

TEST_F(GameOpsTest, ARecordingEndedAtExitKeepsItsLengthAndActorWindowsHearOfGuildChanges) {
    CReplayMgr* replay = InstanceCReplayMgr();
    replay->SetPlayState(CReplayMgr::STATE_RECORDING);
    replay->StartTiming();
    // One hour, two minutes and three seconds are 3723 seconds, or 3723000 ms, the total the
    // replay must report afterwards.
    clock_.Advance((1 * 3600 + 2 * 60 + 3) * 1000);
    // The length is packed with hours in the low bits, minutes from bit 16 and seconds from bit
    // 24: 1:02:03 becomes 0x03020001.
    EXPECT_EQ(mode_.StopReplayOnExit(), 1 | 2 << 16 | 3 << 24);
    EXPECT_EQ(replay->GetPlayState(), CReplayMgr::STATE_IDLE);
    EXPECT_EQ(replay->GetTotalTime(), 3723000u);
    EXPECT_EQ(mode_.StopReplayOnExit(), 0) << "nothing is recorded any more";

    std::vector<WindowCall> calls;
    // The window writes into calls, which is declared first and so outlives it.
    testsupport::RecordedWindow window(&calls);
    mode_.m_actorWindows.push_back(&window);
    mode_.NotifyActorWindows(7);
    // The list holds plain pointers and the window is a local, so it must be taken out before it
    // goes out of scope.
    mode_.RemoveActorWindow(&window);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, 60);
    EXPECT_EQ(calls[0].a, 7);
    EXPECT_TRUE(mode_.m_actorWindows.empty());
}

}  // namespace
}  // namespace gamemodetest
