// The right button's camera control, the overlay windows and the actor
// popup menu, driven through the game mode's frame with scripted mouse
// frames and modifier keys.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/soundmgr.h"
#include "app/shellglobals.h"
#include "gamemode/draginfo.h"
#include "gamemode/gamecamera.h"
#include "gamemode/itemidranges.h"
#include "player_fixture.h"
#include "ui/controls/uinameballoontext.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/windows/guildinfo.h"
#include "base/msgstringtable.h"
#include "base/msgformat.h"
#include "base/bytewriter.h"
#include "support/message_table.h"
#include "ui/windows/uimenuwnd.h"

namespace gamemodetest {
namespace {

// Checks how the game mode turns pointer and key input into camera targets, overlay windows and
// popup menu entries. Input is scripted first, then Frame() lets the game mode consume it, and the
// test reads the result from game_ or from the calls recorded in windows_. The gesture helpers end
// by moving the clock on a second, so one gesture doesn't run into the next. The menu fixture
// builds on the camera fixture and adds another player to click on. Some results land in globals
// such as g_gameCamera and g_guildInfo, which outlive a single game mode.
class CameraControlTest : public PlayerInputTest {
protected:
    // Dereferences game_ on each call, so it can't be used once a test has reset game_.
    CView& View() { return *game_->m_view; }
    // A right-button drag by (dx, dy) over two frames.
    void RightDrag(int32_t dx, int32_t dy) {
        // The press gets a frame of its own, so the move that follows is seen with the button
        // already held.
        Press(platform::WM_RBUTTONDOWN);
        Frame();
        Move(x_ + dx, y_ + dy);
        Frame();
        Release(platform::WM_RBUTTONUP);
        Frame();
        // The pointer goes back after the release has had its frame, so the way back doesn't undo
        // the drag and the next gesture starts from the same spot.
        Move(x_ - dx, y_ - dy);
        Frame();
        clock_.Advance(1000);  // the next press is no double-click
    }
    void RightDoubleClick() {
        // The clock isn't advanced between the two presses, which is what makes them one double
        // click; the advance comes after the pair.
        for (int i = 0; i < 2; ++i) {
            Press(platform::WM_RBUTTONDOWN);
            Frame();
            Release(platform::WM_RBUTTONUP);
            Frame();
        }
        clock_.Advance(1000);
    }
};

// One pixel sideways is one degree. The fixed camera is held to 20 degrees either side of
// m_baseRotation, here 25 to 65.
TEST_F(CameraControlTest, RightDragTurnsWithinTheFixedCameraRange) {
    ASSERT_EQ(game_->m_cameraLimits, 0);
    game_->m_freeCamera = 0;
    game_->m_baseRotation = 45.0f;
    View().m_targetRotation = 45.0f;
    RightDrag(15, 0);
    EXPECT_FLOAT_EQ(View().m_targetRotation, 60.0f);
    // 60 + 50 would be 110, so the upper limit decides; the next drag would reach 65 - 100 = -35
    // and stops at 25.
    RightDrag(50, 0);
    EXPECT_FLOAT_EQ(View().m_targetRotation, 65.0f);  // base + 20 at most
    RightDrag(-100, 0);
    EXPECT_FLOAT_EQ(View().m_targetRotation, 25.0f);
    // The free camera turns as far as the mouse goes.
    game_->m_freeCamera = 1;
    // 25 - 100 = -75, stored as -75 + 360 = 285.
    RightDrag(-100, 0);
    EXPECT_FLOAT_EQ(View().m_targetRotation, 285.0f) << "-75 degrees, kept within a turn";
}

// The modifier keys pick what a vertical drag changes: SHIFT the latitude, CTRL alone the
// distance. Each drag starts from the value the one before left, so the order of the steps
// matters.
TEST_F(CameraControlTest, ShiftDragTiltsAndCtrlDragZoomsWithinTheirLimits) {
    game_->m_freeCamera = 0;
    View().m_targetLatitude = -45.0f;
    View().m_targetDistance = 300.0f;
    keys_ = {platform::VK_SHIFT};
    RightDrag(0, -40);
    EXPECT_FLOAT_EQ(View().m_targetLatitude, -60.0f);  // without CTRL always -60
    RightDrag(0, 40);
    EXPECT_FLOAT_EQ(View().m_targetLatitude, -60.0f);
    keys_ = {platform::VK_SHIFT, platform::VK_CONTROL};
    // Starting at -60, the downward drag gives -55 and the upward one after it -35. Opposite drags
    // both raise the value here, so the result comes from a limit and not just from the distance
    // moved.
    RightDrag(0, 40);
    EXPECT_FLOAT_EQ(View().m_targetLatitude, -55.0f);
    RightDrag(0, -60);
    EXPECT_FLOAT_EQ(View().m_targetLatitude, -35.0f);
    keys_ = {platform::VK_CONTROL};
    View().m_targetDistance = 300.0f;
    // Half a unit per pixel: 300 - 40 / 2 = 280. The 400 pixel drags would pass the limits, 280 -
    // 200 = 80 and 230 + 200 = 430, and are held to 230 and 300.
    RightDrag(0, 40);  // downward: nearer
    EXPECT_FLOAT_EQ(View().m_targetDistance, 280.0f);
    RightDrag(0, 400);
    EXPECT_FLOAT_EQ(View().m_targetDistance, 230.0f);
    RightDrag(0, -400);
    EXPECT_FLOAT_EQ(View().m_targetDistance, 300.0f);
    // The zoom is also written to the shared camera values, not just to the view.
    EXPECT_FLOAT_EQ(g_gameCamera.distance, 300.0f);
}

// Each modifier resets one value and leaves the others: CTRL the distance to 300, SHIFT the
// latitude to -50, no key the rotation to 0. All three start away from their reset values, so an
// unwanted reset would show.
TEST_F(CameraControlTest, RightDoubleClickResetsByModifier) {
    game_->m_freeCamera = 1;
    View().m_targetDistance = 250.0f;
    View().m_targetLatitude = -30.0f;
    View().m_targetRotation = 80.0f;
    keys_ = {platform::VK_CONTROL};
    RightDoubleClick();
    EXPECT_FLOAT_EQ(View().m_targetDistance, 300.0f);
    EXPECT_FLOAT_EQ(View().m_targetLatitude, -30.0f);
    EXPECT_FLOAT_EQ(View().m_targetRotation, 80.0f);
    keys_ = {platform::VK_SHIFT};
    RightDoubleClick();
    EXPECT_FLOAT_EQ(View().m_targetLatitude, -50.0f);
    EXPECT_FLOAT_EQ(View().m_targetRotation, 80.0f);
    keys_.clear();
    game_->m_freeCamera = 0;
    // Without a modifier the rotation resets only with m_freeCamera set and m_quickSpell clear.
    // Each condition is broken in turn before the last double click, which meets both.
    RightDoubleClick();
    EXPECT_FLOAT_EQ(View().m_targetRotation, 80.0f);
    game_->m_freeCamera = 1;
    game_->m_quickSpell = 1;
    RightDoubleClick();
    EXPECT_FLOAT_EQ(View().m_targetRotation, 80.0f);
    game_->m_quickSpell = 0;
    RightDoubleClick();
    EXPECT_FLOAT_EQ(View().m_targetRotation, 0.0f);
}

// The banners are made, changed and removed by the frame from m_skillTarget alone; the test never
// calls a show or hide method.
TEST_F(CameraControlTest, SkillBannersFollowTheAimedSkill) {
    game_->m_skillTarget.useKind = 2;
    game_->m_skillTarget.skillId = 20000;
    Frame();
    auto* upper = dynamic_cast<UITransBalloonText*>(game_->m_skillBalloon);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(game_->m_skillBalloon2, nullptr);
    ASSERT_FALSE(upper->GetLines().empty());
    EXPECT_EQ(upper->GetLines().front(), "Please Marry Me");
    EXPECT_EQ(upper->m_textColor, 0x32FF32u);
    // The height scales from a 480 line screen in whole numbers: 46 at 480 lines, 92 at 960.
    EXPECT_EQ(upper->GetY(), windows_.GetScreenHeight() * 46 / 480);
    game_->m_skillTarget.skillId = 292;
    Frame();
    // A new skill changes the text of the existing window. The pointer must stay the same, as
    // upper is still used on the next line.
    EXPECT_EQ(game_->m_skillBalloon, upper);
    EXPECT_EQ(upper->GetLines().front(), "????");
    game_->m_skillTarget.useKind = 0;
    Frame();
    EXPECT_EQ(game_->m_skillBalloon, nullptr);
    EXPECT_EQ(game_->m_skillBalloon2, nullptr);
}

// m_balloonFlags[0] is 0 after a request. An update that finds 0 places the window and sets the
// flag to 1; an update that finds it still 1 removes the window. The name therefore has to be
// asked for again before each update to stay up.
TEST_F(CameraControlTest, AnAskedForNameWindowFollowsItsOwnerAndGoesTheFrameAfter) {
    const uint32_t self = InstanceCClientData()->m_accountId;
    game_->ShowActorName(self);
    game_->ShowActorName(self);
    UINameBalloonText* window = game_->m_nameWindow;
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(game_->m_balloonFlags[0], 0);
    // Puts the window at a known wrong place, so that the update's move can be seen.
    window->Move(0, 0);
    player_->m_screenAnchorX = 300;
    player_->m_screenAnchorY = 250;
    game_->UpdateOverlayWindows();
    EXPECT_EQ(game_->m_nameWindow, window);
    const int32_t x = window->GetX(), y = window->GetY();
    EXPECT_NE(x, 0) << "the window stands at the player now";
    // Placing it again with the same anchor must change nothing, which shows that the update had
    // already used this placement.
    game_->PlaceNameBalloon(*window, *player_);
    EXPECT_EQ(window->GetX(), x);
    EXPECT_EQ(window->GetY(), y);
    EXPECT_EQ(game_->m_balloonFlags[0], 1);
    game_->UpdateOverlayWindows();
    EXPECT_EQ(game_->m_nameWindow, nullptr) << "nobody asked again";
}

TEST_F(CameraControlTest, CentreNoticeGoesAfterFiveSeconds) {
    game_->ShowCenterNotice({"Ring of the tide"});
    ASSERT_NE(game_->m_noticeBalloon, nullptr);
    clock_.Advance(4900);
    Frame();
    EXPECT_NE(game_->m_noticeBalloon, nullptr);
    // 4900 + 200 = 5100 ms, just past the limit, while the check before stood just short of it.
    clock_.Advance(200);
    Frame();
    EXPECT_EQ(game_->m_noticeBalloon, nullptr);
    // A new notice replaces the lines; an empty one leaves none.
    game_->ShowCenterNotice({"Ring of the tide", "Shell of the deep"});
    ASSERT_NE(game_->m_noticeBalloon, nullptr);
    EXPECT_EQ(game_->m_noticeBalloon->GetLines().size(), 2u);
    // An empty notice clears the lines but keeps the window, so m_noticeBalloon can still be
    // dereferenced below.
    game_->ShowCenterNotice({});
    EXPECT_TRUE(game_->m_noticeBalloon->GetLines().empty());
}

class ContextMenuTest : public CameraControlTest {
protected:
    // The world takes ownership of the character, and the returned pointer is merely borrowed from
    // it. The name is stored in the game mode under the id, apart from the actor itself.
    CGameActor* AddPlayerCharacter(uint32_t id, int32_t cellX, int32_t cellY) {
        auto pc = std::make_unique<CPc>();
        pc->SetAID(static_cast<int32_t>(id));
        pc->SetJob(1);
        game_->CellToWorld(cellX, cellY, pc->m_pos.x, pc->m_pos.z);
        game_->SetActorName(static_cast<int32_t>(id), "Orsolde");
        return game_->m_world->AddActor(std::move(pc));
    }
    // A right click on the object: the press, then the release over its box.
    void RightClickOn(uint32_t id, int32_t classValue, int32_t kind, int32_t moveBetween = 0) {
        // The object is put under the pointer after the press frame, so it is there for the
        // release. A nonzero moveBetween shifts the pointer in between and, unlike RightDrag,
        // doesn't bring it back.
        Press(platform::WM_RBUTTONDOWN);
        Frame();
        if (moveBetween) Move(x_ + moveBetween, y_);
        PickUnderPointer(id, classValue, kind);
        Release(platform::WM_RBUTTONUP);
        Frame();
        clock_.Advance(1000);
    }
};

// The seven entries are the base list for a player with no party or guild in common; the group
// test below adds to it. m_contextMenuItems holds just the commands, while the separators show up
// only as calls to window 18.
TEST_F(ContextMenuTest, AnotherPlayersMenuListsItsCommandsWithoutSeparators) {
    AddPlayerCharacter(3001, 42, 41);
    RightClickOn(3001, 1, 0);
    EXPECT_EQ(game_->m_contextMenuActorId, 3001);
    EXPECT_EQ(game_->m_contextMenuItems, (std::vector<int32_t>{42, 4, 20, 10, 58, 12, 57}));
    UIWindow* menu = windows_.GetWindow(18);
    ASSERT_NE(menu, nullptr);
    size_t lines = 0, separators = 0, fits = 0;
    for (const WindowCall& call : windows_.calls) {
        if (call.id != 18) continue;
        // Each comparison adds 0 or 1, so the three sums count the messages by kind.
        lines += call.message == 31;
        separators += call.message == 72;
        fits += call.message == 30;
    }
    EXPECT_EQ(lines, 7u);
    EXPECT_EQ(separators, 3u);
    EXPECT_EQ(fits, 1u);
    EXPECT_EQ(menu->GetX(), x_ + 1);
}

// Three of the cases click the same character that opens a menu in the test above, so the key or
// the movement alone makes the difference.
TEST_F(ContextMenuTest, NothingOpensForSelfModifiersOrAMovedPointer) {
    AddPlayerCharacter(3001, 42, 41);
    struct Case {
        const char* name;
        uint32_t id;
        std::set<int32_t> keys;
        int32_t moveBetween;
    };
    const Case cases[] = {{"own character", 2000001, {}, 0},
                          {"SHIFT", 3001, {platform::VK_SHIFT}, 0},
                          {"ALT", 3001, {platform::VK_MENU}, 0},
                          {"moved between press and release", 3001, {}, 6}};
    for (const Case& c : cases) {
        // The game mode is shared by all the cases, so leftovers from one would be taken for a
        // menu opened by the next.
        game_->m_contextMenuItems.clear();
        game_->m_contextMenuActorId = 0;
        windows_.calls.clear();
        keys_ = c.keys;
        RightClickOn(c.id, 1, 0, c.moveBetween);
        EXPECT_TRUE(game_->m_contextMenuItems.empty()) << c.name;
        EXPECT_EQ(game_->m_contextMenuActorId, 0) << c.name;
        keys_.clear();
    }
}

// A party name adds entry 5. The right to invite adds 22, and mastership adds 25 and 26, both only
// while the other player is outside the guild. So the seven base entries grow to 11, then 8 for a
// fellow member, then 9 for an inviter who is no master.
TEST_F(ContextMenuTest, PartyAndGuildLinesFollowThePlayersGroups) {
    CGameActor* other = AddPlayerCharacter(3001, 42, 41);
    data_->m_partyName = "Tidewatch";
    player_->SetGuildId(77);
    g_guildInfo.guildId = 77;
    // The right to invite and the mastership are the guild model's.
    g_guildInfo.canInvite = 1;
    g_guildInfo.isMaster = 1;
    other->SetGuildId(0);
    RightClickOn(3001, 1, 0);
    EXPECT_EQ(game_->m_contextMenuItems, (std::vector<int32_t>{42, 4, 5, 22, 25, 26, 20, 10, 58, 12, 57}));
    other->SetGuildId(77);
    RightClickOn(3001, 1, 0);
    EXPECT_EQ(game_->m_contextMenuItems, (std::vector<int32_t>{42, 4, 5, 20, 10, 58, 12, 57}));
    // A member who may invite but is no master offers no guild war lines.
    g_guildInfo.isMaster = 0;
    other->SetGuildId(0);
    RightClickOn(3001, 1, 0);
    EXPECT_EQ(game_->m_contextMenuItems, (std::vector<int32_t>{42, 4, 5, 22, 20, 10, 58, 12, 57}));
    // g_guildInfo is global and would carry the guild into later tests. The checks above are
    // EXPECTs, so this line is reached even when one fails.
    g_guildInfo.Clear();
    data_->m_partyName.clear();
}

TEST_F(ContextMenuTest, AHiddenNameOnAFightMapIsOfferedHiddenAndAnNpcOpensNothing) {
    CGameActor* other = AddPlayerCharacter(3001, 42, 41);
    // The row texts are needed here, so window 18 has to be the real menu and not a recording one.
    // Both the registration and the id in realIds come before the first click.
    RegisterMenuWindow();
    windows_.realIds.insert(UIMenuWnd::kWindowId);
    other->m_nameHidden = 1;
    // The player's line names him.
    const ScopedMessageTable texts({{1360, "Whisper to %s"}});
    // A fight map, and a guild-war map as the map-type packet marks it (its
    // type 8), both hide the name; a plain map shows it.
    struct MapCase {
        const char* what;
        int32_t pvpFlag;
        int16_t mapType;  // -1: no map-type packet
        bool hidden;
    };
    const MapCase cases[] = {
        {"fight map", 1, -1, true}, {"guild-war map by its type", 0, 8, true}, {"plain map", 0, -1, false}};
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All three map marks are set anew for each case, since the packet of the second case
        // would otherwise still hide the name on the plain map.
        game_->m_world->m_mapModeFlags[CWorld::kPvpFlag] = c.pvpFlag;
        game_->m_world->m_mapModeFlags[CWorld::kGuildWarFlag] = 0;
        game_->m_world->m_isGuildWarMap = 0;
        if (c.mapType >= 0) {
            ByteWriter packet;
            packet.U16(0x01D6).I16(c.mapType);
            // This case sets no flag by hand: the hidden name has to follow from handling the
            // packet.
            game_->DispatchPacket(0x01D6, packet.Take());
        }
        RightClickOn(3001, 1, 0);
        auto* menu = dynamic_cast<UIMenuWnd*>(windows_.GetWindow(18));
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->GetRows().empty());
        std::string name;
        game_->GetActorName(3001, name);
        EXPECT_EQ(menu->GetRows().front(), "Whisper to " + (c.hidden ? std::string("??????") : name));
    }
    game_->m_world->m_mapModeFlags[CWorld::kPvpFlag] = 0;
    game_->m_world->m_mapModeFlags[CWorld::kGuildWarFlag] = 0;
    // An NPC dressed as a player character (an NPC object class) offers no menu.
    other->m_objectType = 6;
    // The clicks above left a filled menu behind, so both members are cleared before checking that
    // this click adds nothing.
    game_->m_contextMenuItems.clear();
    game_->m_contextMenuActorId = 0;
    RightClickOn(3001, 1, 0);
    EXPECT_TRUE(game_->m_contextMenuItems.empty());
    EXPECT_EQ(game_->m_contextMenuActorId, 0);
}

// Both ranges include their ends and meet without overlap: 993 is the last id of the first, 994
// the first of the second.
TEST(ItemIdRanges, SellListFilters) {
    EXPECT_FALSE(IsItemId990To993(989));
    EXPECT_TRUE(IsItemId990To993(990));
    EXPECT_TRUE(IsItemId990To993(993));
    EXPECT_FALSE(IsItemId990To993(994));
    EXPECT_TRUE(IsItemId994To997(994));
    EXPECT_TRUE(IsItemId994To997(997));
    EXPECT_FALSE(IsItemId994To997(998));
}

// One frame both ends an inventory drag that has no sprite name and clears the pending surface
// restore.
TEST_F(CameraControlTest, FrameDropsASpritelessDragAndRestoresLostSurfaces) {
    game_->m_drag->kind = DRAG_INFO::KIND_INVENTORY;
    game_->m_drag->spriteName.clear();
    RestoreSurfacesPending = 1;
    Frame();
    EXPECT_EQ(game_->m_drag->kind, DRAG_INFO::KIND_NONE);
    EXPECT_EQ(RestoreSurfacesPending, 0);
    // A drag the window manager holds stays.
    game_->m_drag->kind = DRAG_INFO::KIND_WINDOW_DRAG;
    // No sprite name is set for this drag either, so its kind is what keeps it alive.
    Frame();
    EXPECT_EQ(game_->m_drag->kind, DRAG_INFO::KIND_WINDOW_DRAG);
    game_->m_drag->kind = DRAG_INFO::KIND_NONE;
}

TEST_F(CameraControlTest, ExitKeepsTheCameraForTheNextMapOfItsKind) {
    // OnExit writes to the global camera values, so they are copied here and put back at the end
    // for the tests that follow.
    const GameCameraValues saved = g_gameCamera;
    game_->m_freeCamera = 1;
    keys_ = {platform::VK_CONTROL};
    RightDrag(0, 40);
    keys_.clear();
    // Read before the exit, because the view can't be reached through game_ after the reset. With
    // m_freeCamera set, the distance is expected in savedFreeDistance.
    const float distance = View().m_targetDistance;
    game_->OnExit();
    game_.reset();
    EXPECT_FLOAT_EQ(g_gameCamera.savedFreeDistance, distance);
    g_gameCamera = saved;
}

}  // namespace
}  // namespace gamemodetest
