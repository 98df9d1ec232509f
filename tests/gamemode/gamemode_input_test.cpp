// The player's input on the loopback road: mouse frames and modifier keys
// through the real game mode frame, and the request bytes the map server reads.
#include "player_fixture.h"
#include "navigation/navimgr.h"
#include "ui/controls/uitoggle.h"
#include "ui/windows/guildinfo.h"
#include "ui/windows/uimenuwnd.h"
#include "ui/windows/uinavigationv4wnd.h"

namespace gamemodetest {
namespace {

// The pointer is put over a ground cell, and the test follows one press through the move request,
// the walk that starts without a server answer, and the delay between two clicks.
TEST_F(PlayerInputTest, MapEntrySaysEffectsAreShownAndAGroundClickWalks) {
    // 0x021D at map entry: effects are on, so 0.
    ASSERT_TRUE(FramesUntil(0x021D, 1));
    // The request's id comes first with its low byte in front, so 0x021D reads 1D 02, and four
    // zero bytes follow as the value.
    EXPECT_EQ(PacketsOf(0x021D)[0], (Bytes{0x1D, 0x02, 0, 0, 0, 0}));

    // The cell under a point above the player.
    Move(320, 150);
    Frame();
    int32_t cellX = -1, cellY = -1;
    // The cell is read after a frame has taken in the new pointer position. It must differ from
    // the player's own cell, or the walk checked below would have nowhere to go.
    ASSERT_TRUE(game_->GetMouseCell(cellX, cellY));
    int32_t playerX = 0, playerY = 0;
    game_->GetPlayerCell(playerX, playerY);
    ASSERT_FALSE(cellX == playerX && cellY == playerY);

    // Taken before the press, so that the later clicks can be set to absolute times after it. The
    // clock advance in between then does not add to the 200 and 400 ms.
    const uint32_t first = clock_.Now();
    Press();
    Frame();
    ASSERT_TRUE(FramesUntil(0x035F, 1));
    uint8_t packed[3];
    // The expected bytes come from the same cell the pointer was found over, so the check holds
    // wherever the view places that point.
    PackMoveCell(cellX, cellY, packed);
    EXPECT_EQ(PacketsOf(0x035F)[0], (Bytes{0x5F, 0x03, packed[0], packed[1], packed[2]}));
    // The player walks on its own after half the move delay.
    EXPECT_EQ(player_->m_state, 0);
    // The added 1 takes the clock past the half even when the division rounds down: a delay of 151
    // gives 75 + 1 = 76, which is more than 75.5.
    clock_.Advance(data_->m_localMoveDelay / 2 + 1);
    Frame();
    EXPECT_EQ(player_->m_state, 1);
    Release(platform::WM_LBUTTONUP);
    Frame();

    // A second click 200 ms after the first sends nothing; one 400 ms after it does.
    clock_.Set(first + 200);
    Click();
    // A request that must not appear cannot be waited for, so the traffic is drained first and
    // then the count is compared with the one from before.
    Drain();
    EXPECT_EQ(CountOf(0x035F), 1u);
    clock_.Set(first + 400);
    Click();
    ASSERT_TRUE(FramesUntil(0x035F, 2));
}

TEST_F(PlayerInputTest, HoldingTheButtonRepeatsMovesButNotAfterAMonsterClick) {
    Move(320, 150);
    Frame();
    Press();
    Frame();
    ASSERT_TRUE(FramesUntil(0x035F, 1));
    // Held: one more move once 600 ms have passed (the player has no order).
    clock_.Advance(500);
    Frame();
    Drain();
    EXPECT_EQ(CountOf(0x035F), 1u);
    // 500 + 150 makes 650 ms since the press, past the 600 ms of the repeat. The button has not
    // been released, so the second request can come only from holding it.
    clock_.Advance(150);
    ASSERT_TRUE(FramesUntil(0x035F, 2));
    Release(platform::WM_LBUTTONUP);
    Frame();

    // A press on a monster starts an attack; holding the button then does not walk.
    CGameActor* monster = AddActor(7001, 1002, 42, 44);
    ASSERT_NE(monster, nullptr);
    // A full second keeps this press clear of the delay between clicks and of the double-click
    // time.
    clock_.Advance(1000);
    // Each frame that has to find the monster gets its own pick: this one for the hover, the next
    // for the press.
    PickUnderPointer(7001, 1002, 0);
    Frame();  // hover
    PickUnderPointer(7001, 1002, 0);
    Press();
    Frame();
    EXPECT_EQ(player_->m_order, CPlayer::ORDER_ATTACK);
    // With the repeat off, the two 700 ms steps below pass the 600 ms limit without a walk to the
    // ground under the pointer.
    EXPECT_EQ(game_->m_moveRepeat, 0);
    // Counted after the press, so the loop at the end leaves out the ground walks of the first
    // half, which did go to a clicked cell.
    const size_t moves = CountOf(0x035F);
    clock_.Advance(700);
    Frame();
    clock_.Advance(700);
    Frame();
    Drain();
    // Chasing the monster may ask for moves of its own, but never to the
    // clicked ground cell.
    const std::vector<Bytes> sent = PacketsOf(0x035F);
    int32_t cellX = 0, cellY = 0;
    // The button is still down and the pointer has not moved, so this is the cell a wrongly
    // repeated ground walk would ask for.
    ASSERT_TRUE(game_->GetMouseCell(cellX, cellY));
    uint8_t ground[3];
    PackMoveCell(cellX, cellY, ground);
    for (size_t i = moves; i < sent.size(); ++i)
        EXPECT_NE(sent[i], (Bytes{0x5F, 0x03, ground[0], ground[1], ground[2]}));
}

// A monster that died under the pointer is no target: the press on the
// frame after its hover starts no attack.
TEST_F(PlayerInputTest, APressOnAHoveredDeadMonsterStartsNoAttack) {
    CGameActor* monster = AddActor(7002, 1002, 42, 44);
    ASSERT_NE(monster, nullptr);
    // State 3 is the dead state; it is set before the hover so that both frames see a dead
    // monster.
    monster->m_state = 3;
    Move(320, 150);
    PickUnderPointer(7002, 1002, 0);
    Frame();  // hover
    // The dead monster is still hovered, so the refusal has to come from the press. Without this
    // check the test would also pass if the pick had found nothing.
    ASSERT_EQ(game_->m_hoveredTargetId, 7002u);
    PickUnderPointer(7002, 1002, 0);
    Press();
    Frame();
    EXPECT_NE(player_->m_order, CPlayer::ORDER_ATTACK);
    EXPECT_EQ(game_->m_actorInteraction, 0);
    EXPECT_NE(game_->m_lastTargetId, 7002u);
}

TEST_F(PlayerInputTest, ShiftTurnsAndCtrlNeitherWalksNorTurns) {
    Move(320, 150);
    Frame();
    // Both clicks are made before anything is counted, so the single turn request at the end also
    // proves that CTRL turned nothing: otherwise there would be two.
    keys_ = {platform::VK_CONTROL};
    clock_.Advance(1000);
    Click();
    keys_ = {platform::VK_SHIFT};
    clock_.Advance(1000);
    Click();
    keys_.clear();
    Drain();
    EXPECT_EQ(CountOf(0x035F), 0u);
    // SHIFT: one turn request, no move.
    ASSERT_EQ(CountOf(0x0361), 1u);
}

TEST_F(PlayerInputTest, TheWindowManagerHearsOfAGroundClickThatTurnsOrWalks) {
    RegisterNavigationWindows();
    // With its id listed here, MakeWindow builds the real navigation window; the cast and the
    // check after it stop the test if it does not.
    windows_.realIds.insert(UINavigationV4Wnd::kWindowId);
    auto* navigation = dynamic_cast<UINavigationV4Wnd*>(windows_.MakeWindow(UINavigationV4Wnd::kWindowId));
    ASSERT_NE(navigation, nullptr);
    navigation->Move(360, 300);  // away from the clicked point
    // The box is checked without its notification, so the small form flag is left for the clicks
    // to change.
    navigation->GetMinimizeBox()->SetCheckNoNotify(1);
    CNaviMgr& navi = InstanceCNaviMgr();
    // The navigation manager is a shared instance, so the flag may hold a value from before.
    // Starting from false, a true later on shows that a ground click was reported.
    navi.m_smallForm = false;
    Move(320, 150);
    Frame();
    // CTRL: no ground click at all.
    keys_ = {platform::VK_CONTROL};
    clock_.Advance(1000);
    Click();
    EXPECT_FALSE(navi.m_smallForm);
    // SHIFT only turns the character, yet the click was on the ground.
    keys_ = {platform::VK_SHIFT};
    clock_.Advance(1000);
    Click();
    keys_.clear();
    EXPECT_TRUE(navi.m_smallForm);
    // The flag is put back because the manager outlives this test.
    navi.m_smallForm = false;
    windows_.DeleteWindow(UINavigationV4Wnd::kWindowId);
}

TEST_F(PlayerInputTest, ANpcIsTalkedToOnlyWhileStandingOrSeated) {
    AddActor(5001, 100, 40, 45);
    Move(320, 200);
    Frame();
    struct Case {
        int32_t state;
        bool sends;
    };
    // A running total, since the packet count covers the whole test: 0 after the walking case,
    // then 1 and 2, and 3 after the right press.
    size_t expected = 0;
    for (const Case& c : {Case{1, false}, Case{0, true}, Case{6, true}}) {
        // The state is written directly: 1 is walking, 0 standing and 6 seated.
        player_->m_state = c.state;
        clock_.Advance(1000);
        PickUnderPointer(5001, 100, 0);
        Press();
        Frame();
        Release(platform::WM_LBUTTONUP);
        Frame();
        expected += c.sends ? 1 : 0;
        Drain();
        EXPECT_EQ(CountOf(0x0090), expected) << "state " << c.state;
    }
    // The NPC's id follows the request id with its low byte first: 5001 is 0x1389, so it reads 89
    // 13 00 00.
    EXPECT_EQ(PacketsOf(0x0090).back(), (Bytes{0x90, 0x00, 0x89, 0x13, 0, 0, 1}));
    // A right press talks as well.
    player_->m_state = 0;
    clock_.Advance(1000);
    PickUnderPointer(5001, 100, 0);
    Press(platform::WM_RBUTTONDOWN);
    Frame();
    Release(platform::WM_RBUTTONUP);
    Frame();
    Drain();
    EXPECT_EQ(CountOf(0x0090), expected + 1);
}

// The rule is asked directly, without a click or a frame, so each case depends only on the map
// flags, guilds, teams and keys it sets.
TEST_F(PlayerInputTest, HostilityOfAnotherPlayerByMapRules) {
    CGameActor* other = AddActor(3001, 1, 41, 41);
    ASSERT_NE(other, nullptr);
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::set<int32_t> keys;
        bool hostile;
    };
    // SHIFT alone makes a player hostile on a plain map. The same-guild and allied cases hold it
    // too, to show that on a guild war map friendship outweighs the key.
    const Case cases[] = {
        {"plain map", [] {}, {}, false},
        {"plain map with shift", [] {}, {platform::VK_SHIFT}, true},
        {"pvp map", [this] { game_->m_world->m_mapModeFlags[0] = 1; }, {}, true},
        {"guild war, same guild", [&] {
             game_->m_world->m_mapModeFlags[1] = 1;
             player_->SetGuildId(77);
             other->SetGuildId(77);
         }, {platform::VK_SHIFT}, false},
        {"guild war, allied guild", [&] {
             game_->m_world->m_mapModeFlags[1] = 1;
             player_->SetGuildId(77);
             other->SetGuildId(79);
             // The relation of kind 0 makes guild 79 an ally; guild 78 in the next case has no
             // relation and is hostile without SHIFT.
             g_guildInfo.relations.push_back({79, 0, "Allies"});
         }, {platform::VK_SHIFT}, false},
        {"guild war, other guild", [&] {
             game_->m_world->m_mapModeFlags[1] = 1;
             player_->SetGuildId(77);
             other->SetGuildId(78);
         }, {}, true},
        {"battleground, other team", [&] {
             game_->m_world->m_mapModeFlags[3] = 1;
             other->m_team = 2;
             game_->m_ownTeam = 1;
         }, {}, true},
        {"battleground, same team", [&] {
             game_->m_world->m_mapModeFlags[3] = 1;
             other->m_team = 1;
             game_->m_ownTeam = 1;
         }, {}, false},
    };
    ActorPickEntry pick;
    pick.objectId = 3001;
    pick.classValue = 1;
    for (const Case& c : cases) {
        // Each case sets only what it needs, so everything is cleared before its set-up runs. A
        // map flag left from the pvp case, for example, would still be on in the guild war cases.
        for (int32_t& flag : game_->m_world->m_mapModeFlags) flag = 0;
        player_->SetGuildId(0);
        other->SetGuildId(0);
        other->m_team = 0;
        game_->m_ownTeam = 0;
        g_guildInfo.relations.clear();
        c.setUp();
        keys_ = c.keys;
        EXPECT_EQ(playerinput::PlayerHostile(*game_, &pick, other), c.hostile) << c.name;
    }
    // The guild relations are global and would otherwise carry over into later tests.
    g_guildInfo.relations.clear();
    keys_.clear();
}

TEST_F(PlayerInputTest, AltCommandsTheHomunculus) {
    // The recorded id has to match the actor added next, as that is what makes it the player's own
    // homunculus.
    data_->m_homun.actorId = 8001;
    CGameActor* homun = AddActor(8001, 6001, 38, 38);
    ASSERT_NE(homun, nullptr);
    ASSERT_NE(homun->MakeAiHost(0), nullptr);
    // Without a loaded script nothing is written; with one the commands are.
    dir_.Write("AI_pelmor/AI.lua", "function AI(id) end\n");
    // The script's function is empty: it needs to load, but the test reads the commands itself.
    ASSERT_EQ(homun->GetAiHost(0)->Load("AI_pelmor/AI.lua"), CMercenaryAI::LOAD_OK);
    AddActor(7001, 1002, 42, 44);
    Move(300, 200);
    Frame();
    keys_ = {platform::VK_MENU};
    // First ALT + right press on the monster selects it, the second commands the attack.
    for (int i = 0; i < 2; ++i) {
        PickUnderPointer(7001, 1002, 0);
        Press(platform::WM_RBUTTONDOWN);
        Frame();
        Release(platform::WM_RBUTTONUP);
        Frame();
        clock_.Advance(600);
    }
    EXPECT_EQ(homun->GetAiCommand(0)->command, 3);
    EXPECT_EQ(homun->GetAiCommand(0)->targetId, 7001u);
    // ALT + right press on the ground: a move; with SHIFT the reserved move.
    Move(320, 150);
    Frame();
    Press(platform::WM_RBUTTONDOWN);
    Frame();
    Release(platform::WM_RBUTTONUP);
    Frame();
    // The same slot held the attack, 3, until now, so a 1 shows that the ground press replaced it.
    EXPECT_EQ(homun->GetAiCommand(0)->command, 1);
    keys_ = {platform::VK_MENU, platform::VK_SHIFT};
    Press(platform::WM_RBUTTONDOWN);
    Frame();
    Release(platform::WM_RBUTTONUP);
    Frame();
    // The reserved command has a slot of its own. The ordinary one already holds 1 from the press
    // before, so reading that would prove nothing.
    EXPECT_EQ(homun->GetAiReservedCommand(0)->command, 1);
    keys_.clear();
}

TEST_F(PlayerInputTest, TheWheelZoomsOverAWindowOnlyWithCtrl) {
    auto box = std::make_unique<RecordedWindow>(&windows_.calls);
    box->Create(100, 100);
    UIWindow* window = windows_.PutWindow(4000, std::move(box));
    // At this place the 100 by 100 window covers 400 to 499 across and 300 to 399 down, so the
    // point 450, 350 is over it and 320, 150 is not.
    window->Move(400, 300);
    CView& view = *game_->m_view;
    struct Case {
        const char* what;
        int32_t x, y;
        std::set<int32_t> keys;
        bool zooms;
    };
    const Case cases[] = {
        {"over the ground", 320, 150, {}, true},
        {"over a window", 450, 350, {}, false},
        {"over a window with CTRL", 450, 350, {platform::VK_CONTROL}, true},
    };
    for (const Case& c : cases) {
        Move(c.x, c.y);
        Frame();
        clock_.Advance(100);
        keys_ = c.keys;
        // Read after the pointer has settled and just before the wheel turns, so any difference
        // afterwards comes from the wheel.
        const float before = view.m_targetDistance;
        // The wheel's turn travels in the upper 16 bits of the first parameter, and 120 is one
        // notch; the pointer position is in the second.
        g_mouse.OnWindowMessage(nullptr, platform::WM_MOUSEWHEEL, static_cast<platform::WPARAM>(120) << 16,
                                platform::MAKELPARAM(c.x, c.y));
        Frame();
        keys_.clear();
        // The check is whether the distance changed, not in which direction.
        EXPECT_EQ(view.m_targetDistance != before, c.zooms) << c.what;
    }
    windows_.DeleteWindow(4000);
}

TEST_F(PlayerInputTest, AMenuItsOwnerKeepsOpenOutlivesOneRelease) {
    RegisterMenuWindow();
    windows_.realIds.insert(UIMenuWnd::kWindowId);
    auto* menu = dynamic_cast<UIMenuWnd*>(windows_.MakeWindow(UIMenuWnd::kWindowId));
    ASSERT_NE(menu, nullptr);
    menu->Move(500, 400);
    // The flag saves the menu from one release: the first click uses it up and leaves the menu
    // open, the second finds it cleared and closes the menu.
    menu->m_ownerFlag = true;
    Move(320, 150);
    Frame();
    keys_ = {platform::VK_CONTROL};  // the ground click goes no further
    clock_.Advance(1000);
    Click();
    ASSERT_EQ(windows_.GetWindow(UIMenuWnd::kWindowId), menu);
    EXPECT_FALSE(menu->m_ownerFlag);
    clock_.Advance(1000);
    Click();
    keys_.clear();
    // The manager is asked by id here; the menu pointer must not be followed once the window has
    // been closed.
    EXPECT_EQ(windows_.GetWindow(UIMenuWnd::kWindowId), nullptr);
}

TEST_F(PlayerInputTest, GroundSkillObjectsAndTheSkillsAimedAtThem) {
    Move(300, 200);
    Frame();
    struct Case {
        const char* what;
        int32_t objectSkill, useKind, aimed;
        bool acts;
    };
    // Object 218 can be attacked with no skill aimed, but not with skill 218 itself. Object 500
    // reacts only when a skill of use kind 5 is aimed.
    const Case cases[] = {
        {"an attackable object", 218, 0, 0, true},
        {"an attackable object with skill 218 aimed", 218, 5, 218, false},
        {"another object with a skill aimed at objects", 500, 5, 77, true},
        {"another object without a skill", 500, 0, 0, false},
    };
    // Message 103 names the object as the order's target (the order itself
    // ends at once: the object is not in the world).
    for (const Case& c : cases) {
        // All of this is cleared for each case, since a target of 9100 left by the first would
        // make the second look as if it had acted.
        player_->m_order = CPlayer::ORDER_NONE;
        player_->m_orderTarget = 0;
        game_->m_skillTarget = SkillTargetState{};
        game_->m_skillTarget.useKind = c.useKind;
        game_->m_skillTarget.skillId = c.aimed;
        game_->m_actorInteraction = 0;
        game_->m_continuousAttack = 0;
        clock_.Advance(1000);
        PickUnderPointer(9100, c.objectSkill, playerinput::kPickGroundSkill);
        Press();
        Frame();
        EXPECT_EQ(player_->m_orderTarget == 9100u, c.acts) << c.what;
        Release(platform::WM_LBUTTONUP);
        Frame();
    }
    player_->m_order = CPlayer::ORDER_NONE;
    game_->m_actorInteraction = 0;
}

TEST_F(PlayerInputTest, ADeadPlayerIsNoTargetOfADirectClick) {
    CGameActor* other = AddActor(3002, 1, 41, 41);
    ASSERT_NE(other, nullptr);
    Move(300, 200);
    Frame();
    // On a plain map SHIFT is what makes another player hostile, so the living one can be attacked
    // at all.
    keys_ = {platform::VK_SHIFT};
    // The living state is the control: the same press then starts an attack, so the refusal before
    // it is due to state 3 alone.
    for (const int32_t state : {3, 0}) {
        other->m_state = state;
        player_->m_order = CPlayer::ORDER_NONE;
        // With no hovered actor left over, the press has to decide from the pick of its own frame.
        game_->m_hoveredActorId = game_->m_hoveredTargetId = 0;
        game_->m_actorInteraction = 0;
        clock_.Advance(1000);
        PickUnderPointer(3002, 1, playerinput::kPickActor);
        Press();
        Frame();
        EXPECT_EQ(player_->m_order == CPlayer::ORDER_ATTACK, state == 0) << "state " << state;
        Release(platform::WM_LBUTTONUP);
        Frame();
    }
    keys_.clear();
    player_->m_order = CPlayer::ORDER_NONE;
}

TEST_F(PlayerInputTest, OnAGuildWarMapACompanionOfAFriendIsSpared) {
    CGameActor* merc = AddActor(9001, 6017, 41, 41);
    ASSERT_NE(merc, nullptr);
    game_->m_world->m_mapModeFlags[1] = 1;
    Move(300, 200);
    Frame();
    struct Case {
        const char* what;
        int32_t owner;
        bool hovered;
    };
    // A companion is the player's own when its owner is the player's account id; the other owner
    // belongs to no guild or relation set here.
    const Case cases[] = {
        {"the player's own companion", static_cast<int32_t>(data_->m_accountId), false},
        {"a stranger's companion", 424242, true},
    };
    for (const Case& c : cases) {
        merc->m_ownerId = c.owner;
        game_->m_hoveredActorId = game_->m_hoveredTargetId = 0;
        PickUnderPointer(9001, 6017, playerinput::kPickCompanion);
        // No button is pressed: whether the companion is spared already shows in the hover.
        Frame();
        EXPECT_EQ(game_->m_hoveredActorId == 9001u, c.hovered) << c.what;
    }
    game_->m_world->m_mapModeFlags[1] = 0;
    game_->m_hoveredActorId = 0;
}

TEST_F(PlayerInputTest, AHomunculusSkillAimedAtAHoveredPlayerCommandsTheHomunculus) {
    data_->m_homun.actorId = 8001;
    CGameActor* homun = AddActor(8001, 6001, 38, 38);
    ASSERT_NE(homun, nullptr);
    ASSERT_NE(homun->MakeAiHost(0), nullptr);
    dir_.Write("AI_pelmor/AI.lua", "function AI(id) end\n");
    ASSERT_EQ(homun->GetAiHost(0)->Load("AI_pelmor/AI.lua"), CMercenaryAI::LOAD_OK);
    AddActor(3001, 1, 41, 41);
    Move(300, 200);
    Frame();
    // The hovered player is set by hand, in place of a hover frame before the press.
    game_->m_hoveredActorId = 3001;
    game_->m_skillTarget = SkillTargetState{};
    game_->m_skillTarget.useKind = 2;
    game_->m_skillTarget.skillId = 8010;
    game_->m_skillTarget.level = 2;
    clock_.Advance(1000);
    PickUnderPointer(3001, 1, playerinput::kPickActor);
    Press();
    Frame();
    Release(platform::WM_LBUTTONUP);
    Frame();
    // The aimed skill, its level and the hovered player's id must all arrive in the one command,
    // here 7 with skill 8010, level 2 and target 3001.
    const AI_COMMAND* command = homun->GetAiCommand(0);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->command, 7);
    EXPECT_EQ(command->skillId, 8010);
    EXPECT_EQ(command->skillLevel, 2);
    EXPECT_EQ(command->targetId, 3001u);
    // The skill is the homunculus's to use, so the player must not take an order for it as well.
    EXPECT_NE(player_->m_order, CPlayer::ORDER_SKILL_ON_ACTOR);
}

TEST_F(PlayerInputTest, ADoubleClickOnTheGroundIsNoSecondGroundClick) {
    RegisterNavigationWindows();
    windows_.realIds.insert(UINavigationV4Wnd::kWindowId);
    auto* navigation = dynamic_cast<UINavigationV4Wnd*>(windows_.MakeWindow(UINavigationV4Wnd::kWindowId));
    ASSERT_NE(navigation, nullptr);
    navigation->Move(360, 300);
    navigation->GetMinimizeBox()->SetCheckNoNotify(1);
    CNaviMgr& navi = InstanceCNaviMgr();
    navi.m_smallForm = false;
    Move(320, 150);
    Frame();
    clock_.Advance(1000);
    Click();
    EXPECT_TRUE(navi.m_smallForm);
    // Cleared after the first click has set it, so that a second ground click would show by
    // setting it again.
    navi.m_smallForm = false;
    clock_.Advance(100);  // within the double-click time
    Click();
    EXPECT_FALSE(navi.m_smallForm);
    windows_.DeleteWindow(UINavigationV4Wnd::kWindowId);
}

}  // namespace
}  // namespace gamemodetest
