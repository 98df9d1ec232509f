// Status words and what an actor shows over itself: markers, carts, birds,
// emotions, windows, tints and the level aura.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "actor/actormsgid.h"
#include "actor/attach_fixture.h"
#include "actor/blindflag.h"
#include "base/clientinfo.h"
#include "effect/teveffect.h"
#include "effect/effectmgr.h"
#include "support/loopbackserver.h"
#include "network/connection.h"
#include "ui/controls/uigage.h"
#include "ui/controls/uititleboards.h"
#include "ui/controls/uitransballoontext.h"

namespace {

using StatusWordsTest = AttachTest;

// Runs state 2 of the first status word in and out again. Going in sets a tint, the colour lock, a
// marker in m_markerB and a sound; going out must undo the first three and play a different sound.
TEST_F(StatusWordsTest, LeavingFrozenPlaysItsSoundWithoutAnnounceAndTurnsWhite) {
    actor_->SetStatusWords(2, 0, 0, 1);
    // The mask drops the alpha byte, so this checks red, green and blue alone. After the release
    // the whole word is compared, alpha included.
    EXPECT_EQ(actor_->m_color & 0xFFFFFF, 0x0080FFu);
    EXPECT_TRUE(actor_->m_colorLocked);
    EXPECT_NE(actor_->m_markerB, nullptr);
    EXPECT_EQ(actor_->sounds, (std::vector<std::string>{"_stonecurse.wav"}));
    actor_->messages.clear();
    actor_->sounds.clear();

    // The last argument, the announce flag, is 0 here, yet the leaving sound is still expected. It
    // depends on the state being left, not on the flag.
    actor_->SetStatusWords(0, 0, 0, 0);
    EXPECT_EQ(actor_->sounds, (std::vector<std::string>{"_frozen_explosion.wav"}));
    const auto got = actor_->Numbers();
    // Order counts: the hide message 59 must be followed directly by message 62, so the test looks
    // at the neighbour of the first 59 and not merely for both numbers somewhere in the list.
    const auto at59 = std::find(got.begin(), got.end(), ACTOR_MSG_HIDE_MARKER_59);
    ASSERT_NE(at59, got.end());
    EXPECT_EQ(*(at59 + 1), ACTOR_MSG_SHOW_MARKER_62);
    EXPECT_EQ(actor_->m_color, 0xFFFFFFFFu);
    EXPECT_FALSE(actor_->m_colorLocked);
    EXPECT_EQ(actor_->m_markerB, nullptr);
    EXPECT_EQ(actor_->m_motionFrozen, 0);

    // Stone to frozen: the stone's sound, then the frozen marker.
    actor_->SetStatusWords(1, 0, 0, 0);
    // Drops whatever the change into state 1 recorded, so the list below covers just the switch
    // from 1 to 2. That switch is unannounced, and the expected list holds no _stonecurse.wav for
    // the new state.
    actor_->sounds.clear();
    actor_->SetStatusWords(2, 0, 0, 0);
    EXPECT_EQ(actor_->sounds, (std::vector<std::string>{"_stone_explosion.wav"}));
    EXPECT_NE(actor_->m_markerB, nullptr);
}

// Effect 812 has to be on the actor before the poison bit arrives, because it suppresses the tint.
// The sound is independent of that and still plays once for the announced change.
TEST_F(StatusWordsTest, PoisonTintsUnlessEffect812AndDeadlyPoisonWins) {
    actor_->LaunchEffect(812, C3dVector{}, 0.0f);
    actor_->SetStatusWords(0, 0, 0x01, 1);
    EXPECT_FALSE(actor_->m_colorLocked);
    EXPECT_EQ(actor_->sounds, (std::vector<std::string>{"_poison.wav"}));
    // 0x81 is the poison bit 0x01 plus 0x80. Nothing here has removed effect 812, so the tint that
    // now appears shows that bit 0x80 colours the actor in spite of it.
    actor_->SetStatusWords(0, 0, 0x81, 0);
    EXPECT_EQ(actor_->m_color & 0xFFFFFF, 0xFF32FFu);
    actor_->SetStatusWords(0, 0, 0, 0);
    EXPECT_EQ(actor_->m_color, 0xFFFFFFFFu);  // released
}

// The same hide bit, 0x2 in the second word, is set twice: first for a viewer without rights and
// without announce, then for a privileged viewer with announce. Effect 159 is launched before each
// so that its removal or survival can be seen.
TEST_F(StatusWordsTest, HidingKeepsShadowForPrivilegedViewersAndSmokeOnlyWithAnnounce) {
    MakePlayer();
    actor_->m_hasShadow = 1;
    actor_->LaunchEffect(159, C3dVector{}, 0.0f);
    actor_->SetStatusWords(0, 0x2, 0, 0);
    EXPECT_EQ(actor_->m_notHidden, 0);
    EXPECT_EQ(actor_->m_hasShadow, 0);
    EXPECT_FALSE(actor_->HasEffect(159));
    EXPECT_FALSE(actor_->HasEffect(16));
    EXPECT_TRUE(std::find(recMode_.kinds.begin(), recMode_.kinds.end(), 5) == recMode_.kinds.end());

    actor_->SetStatusWords(0, 0, 0, 1);  // shown again with smoke
    EXPECT_EQ(actor_->m_hasShadow, 1);
    // The list is global, so the entry is popped at the end to keep it from later tests. The
    // checks in between are EXPECTs, which carry on after a failure, so the pop is still reached.
    g_adminAids.push_back(1000);  // the player's account sees hidden actors
    actor_->LaunchEffect(159, C3dVector{}, 0.0f);
    actor_->SetStatusWords(0, 0x2, 0, 1);
    EXPECT_EQ(actor_->m_hasShadow, 1);
    EXPECT_TRUE(actor_->HasEffect(159));
    EXPECT_TRUE(actor_->HasEffect(16));
    // Kind 5 was absent after the unannounced hide. The two announced calls since then, one
    // showing and one hiding, bring the total to two.
    EXPECT_EQ(std::count(recMode_.kinds.begin(), recMode_.kinds.end(), 5), 2);
    g_adminAids.pop_back();
}

// The second word is a bit set: 0x4 cloaks and 1 << 4 asks for the bird, so the first call passes
// 0x14. The bird's bit stays set in the second call and just the cloak bit falls, which means that
// becoming visible must bring the bird even though its own bit did not change.
TEST_F(StatusWordsTest, BirdAndWolfWaitWhileHiddenAndMountsReportTheirBits) {
    actor_->m_job = 4056;
    actor_->SetStatusWords(0, 0x4 | (1 << 4), 0, 0);  // cloaked: the bird waits
    EXPECT_EQ(actor_->m_falconSlot, nullptr);
    actor_->SetStatusWords(0, 1 << 4, 0, 0);  // shown: the show list brings it
    EXPECT_NE(actor_->m_falconSlot, nullptr);
    actor_->messages.clear();
    // Bit 4 was already set, so bits 19 and 5 are the new ones. Message 105 is expected twice,
    // matching those two bits.
    actor_->SetStatusWords(0, (1 << 4) | (1 << 19) | (1 << 5), 0, 0);
    const auto got = actor_->Numbers();
    EXPECT_EQ(std::count(got.begin(), got.end(), 105), 2);
}

// Both flags are globals that outlive the actor, so they are zeroed first. The value 0x11 sets
// bits 0x01 and 0x10 together; clearing the word must take away both effects and reset both flags.
TEST_F(StatusWordsTest, OwnBlindAndPoisonEffectsComeAndGoWithTheirFlags) {
    RecordingPlayer* player = MakePlayer();
    PlayerPoisonedFlag = 0;
    PlayerBlindFlag = 0;
    player->SetStatusWords(0, 0, 0x11, 1);
    EXPECT_TRUE(player->HasEffect(335));
    EXPECT_TRUE(player->HasEffect(334));
    EXPECT_EQ(PlayerBlindFlag, 1);
    player->SetStatusWords(0, 0, 0, 0);
    EXPECT_FALSE(player->HasEffect(335));
    EXPECT_FALSE(player->HasEffect(334));
    EXPECT_EQ(PlayerPoisonedFlag, 0);
    EXPECT_EQ(PlayerBlindFlag, 0);
}

using AttachmentsTest = AttachTest;

// Both inputs matter. Type 3 gives kind 27, 17 or 21 depending on the job, while job 5 gives 17
// with type 3 but 65 with type 13.
TEST_F(AttachmentsTest, CartKindsFollowJobAndType) {
    struct Case {
        int32_t job, cartType, kind;
    } cases[] = {{4023, 3, 27}, {5, 3, 17}, {23, 3, 21}, {4045, 5, 30}, {5, 13, 65}};
    for (const Case& c : cases) {
        // Removes the cart of the previous round, so that the show message has to make a new one.
        // The kinds are cleared after this, which leaves exactly one entry to check.
        actor_->SendMsg(nullptr, ACTOR_MSG_HIDE_CART);
        recMode_.kinds.clear();
        actor_->m_job = c.job;
        actor_->m_cartType = c.cartType;
        actor_->SendMsg(nullptr, ACTOR_MSG_SHOW_CART);
        ASSERT_EQ(recMode_.kinds.size(), 1u) << c.job;
        EXPECT_EQ(recMode_.kinds[0], c.kind) << c.job;
        ASSERT_NE(actor_->m_cartSlot, nullptr);
        EXPECT_EQ(actor_->m_cartSlot->GetOwner(), actor_);
    }
    actor_->SendMsg(nullptr, ACTOR_MSG_HIDE_CART);
    // Writes the hide bit straight into the word instead of calling SetStatusWords, so the show
    // message meets a hidden actor without the other effects of a status change.
    actor_->m_optionWord = 0x2;
    recMode_.kinds.clear();
    actor_->SendMsg(nullptr, ACTOR_MSG_SHOW_CART);  // hidden: nothing
    actor_->m_job = 7;
    actor_->SendMsg(nullptr, ACTOR_MSG_SHOW_WOLF);  // not a wolf rider
    EXPECT_TRUE(recMode_.kinds.empty());
}

// A marker is tracked in two places, its own slot and the list of attached objects. Hiding empties
// the slot at once, but the object stays in the list until the world processes its actors; after
// that a new marker can be shown.
TEST_F(AttachmentsTest, MarkersShowOnceAndTheWorldTellsTheActorWhenOneGoes) {
    actor_->SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER);
    CMsgEffect* first = actor_->m_markerA;
    ASSERT_NE(first, nullptr);
    actor_->SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER);
    EXPECT_EQ(actor_->m_markerA, first);
    actor_->SendMsg(nullptr, ACTOR_MSG_HIDE_MARKER);
    EXPECT_EQ(actor_->m_markerA, nullptr);
    EXPECT_EQ(actor_->GetAttachedObjects().size(), 1u);
    world_.ProcessActors();  // the finished marker leaves the world and reports it
    EXPECT_TRUE(actor_->GetAttachedObjects().empty());
    actor_->SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER);
    EXPECT_NE(actor_->m_markerA, nullptr);

    // A marker the game mode cannot make is skipped.
    recMode_.failMarkers = true;
    // The failure must leave the slot null, so that it never holds a marker that was not made.
    actor_->SendMsg(nullptr, ACTOR_MSG_SHOW_MARKER_71);
    EXPECT_EQ(actor_->m_stunSlot, nullptr);
}

// Emotion 93 is passed on to the game mode and attaches nothing to the actor. The three sends
// after it leave two attached objects, and deleting the special one shortens the list immediately,
// with no world pass as for the markers.
TEST_F(AttachmentsTest, EmotionsOfTheGameModeAndTheSpecialSlot) {
    actor_->SendMsg(nullptr, ACTOR_MSG_EMOTION, 93);
    EXPECT_EQ(recMode_.modeMessages, (std::vector<int32_t>{CGameMode::MSG_OWN_EMOTION}));
    EXPECT_TRUE(actor_->GetAttachedObjects().empty());
    actor_->SendMsg(nullptr, ACTOR_MSG_EMOTION, 34);
    actor_->SendMsg(nullptr, ACTOR_MSG_EMOTION, 34);
    actor_->SendMsg(nullptr, ACTOR_MSG_EMOTION, -1);
    EXPECT_EQ(actor_->GetAttachedObjects().size(), 2u);
    actor_->SendMsg(nullptr, ACTOR_MSG_DELETE_SPECIAL_EMOTION);
    EXPECT_EQ(actor_->m_specialEmotionSlot, nullptr);
    EXPECT_EQ(actor_->GetAttachedObjects().size(), 1u);
}

// The saved colour is held as bytes in the order alpha, red, green, blue: 0x80102030 gives 0x80 at
// index 0 and 0x30 at index 3. Had the second tint saved again, index 3 would hold 3 from the
// first tint.
TEST_F(AttachmentsTest, TintKeepsTheFirstColourAndTheAuraShowsOncePerCap) {
    actor_->m_color = 0x80102030;
    actor_->SendMsg(nullptr, ACTOR_MSG_TINT, 1, 2, 3);
    actor_->SendMsg(nullptr, ACTOR_MSG_TINT, 9, 9, 9);
    EXPECT_EQ(actor_->m_savedColor[0], 0x80);
    EXPECT_EQ(actor_->m_savedColor[3], 0x30);
    EXPECT_EQ(actor_->m_color, 0xFF090909u);
    actor_->SendMsg(nullptr, ACTOR_MSG_END_TINT);
    EXPECT_FALSE(actor_->m_colorLocked);

    // The aura is tied to the base level cap. Once shown, the cap is kept in m_auraShown, here 99,
    // and the second message adds nothing.
    InstanceCClientData()->Tables().levelCaps.baseLevel = 99;
    actor_->SendMsg(nullptr, ACTOR_MSG_LEVEL_AURA_150);
    actor_->SendMsg(nullptr, ACTOR_MSG_LEVEL_AURA_150);
    // 1226 and 1227, once, made by the effect manager.
    EXPECT_EQ(InstanceCEffectMgr()->OwnerEffectCount(actor_->m_serverId), 2u);
    EXPECT_TRUE(InstanceCEffectMgr()->HasEffect(actor_->m_serverId, 1226));
    EXPECT_TRUE(actor_->GetAttachedEffects().empty());
    EXPECT_EQ(actor_->m_auraShown, 99);
}

// "/aura" off: the actor launches both aura effects on itself rather than
// the effect manager making them; on again, the manager makes them.
TEST_F(AttachmentsTest, TheAuraCommandDecidesWhoMakesTheLevelAura) {
    InstanceCClientData()->Tables().levelCaps.baseLevel = 99;
    // Command 103 flips m_aura, so sending it once gives 0 and sending it again gives 1. The
    // asserts pin the switch down before the aura is asked for.
    recMode_.ExecuteCommand(103, nullptr);
    ASSERT_EQ(recMode_.m_aura, 0);
    actor_->SendMsg(nullptr, ACTOR_MSG_LEVEL_AURA_150);
    EXPECT_EQ(InstanceCEffectMgr()->OwnerEffectCount(actor_->m_serverId), 0u);
    EXPECT_EQ(actor_->GetAttachedEffects().size(), 2u);

    recMode_.ExecuteCommand(103, nullptr);
    ASSERT_EQ(recMode_.m_aura, 1);
    // Clears the remembered cap. If it still equalled 99, the aura would count as shown and the
    // next message would make nothing.
    actor_->m_auraShown = 0;
    actor_->SendMsg(nullptr, ACTOR_MSG_LEVEL_AURA_150);
    EXPECT_TRUE(InstanceCEffectMgr()->HasEffect(actor_->m_serverId, 1226));
    EXPECT_TRUE(InstanceCEffectMgr()->HasEffect(actor_->m_serverId, 1227));
}

TEST_F(AttachmentsTest, WindowsOverTheActor) {
    actor_->m_screenAnchorX = 300;
    actor_->SendMsg(nullptr, ACTOR_MSG_CHAT_BALLOON, reinterpret_cast<intptr_t>("hello"), 0x123456);
    ASSERT_NE(actor_->m_balloon, nullptr);
    EXPECT_EQ(actor_->m_balloon->m_textColor, 0x123456u);
    UITransBalloonText* balloon = actor_->m_balloon;
    actor_->SendMsg(nullptr, ACTOR_MSG_CHAT_BALLOON, reinterpret_cast<intptr_t>(""), 0);
    EXPECT_EQ(actor_->m_balloon->GetText(), balloon->GetText());  // empty text: unchanged

    // The arguments are the current value, the maximum and a rebuild flag. With the flag at 1 the
    // old gauge goes back to the window manager and a new one takes the slot; a maximum of -1
    // removes the gauge altogether.
    actor_->SendMsg(nullptr, ACTOR_MSG_HP_GAUGE, 50, 100, 0);
    UIMonsterGage* gauge = actor_->m_hpGauge;
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(actor_->GetGaugeHp(), 50);
    actor_->SendMsg(nullptr, ACTOR_MSG_HP_GAUGE, 40, 100, 1);  // rebuilt
    EXPECT_NE(actor_->m_hpGauge, gauge);
    // The old pointer serves just as an address to compare and is not followed, since its window
    // has been given up.
    EXPECT_EQ(windows_.deleted.back(), gauge);
    actor_->SendMsg(nullptr, ACTOR_MSG_HP_GAUGE, 40, -1, 0);
    EXPECT_EQ(actor_->m_hpGauge, nullptr);
    EXPECT_EQ(actor_->GetGaugeMaxHp(), -1);
}

// Toggling the interface does not have to touch the gauge itself, so UpdateHpGauge runs before
// each visibility check. Two toggles reach state 2, where the gauge is hidden but still exists,
// and one more brings it back.
TEST_F(AttachmentsTest, TheGaugeStaysHiddenWhileTheInterfaceIsHidden) {
    actor_->SendMsg(nullptr, ACTOR_MSG_HP_GAUGE, 50, 100, 0);
    ASSERT_NE(actor_->m_hpGauge, nullptr);
    actor_->UpdateHpGauge();
    EXPECT_NE(actor_->m_hpGauge->GetShow(), 0);
    windows_.ToggleInterface();
    windows_.ToggleInterface();  // every window hidden
    ASSERT_EQ(windows_.GetInterfaceToggle(), 2);
    actor_->UpdateHpGauge();
    EXPECT_EQ(actor_->m_hpGauge->GetShow(), 0);
    windows_.ToggleInterface();
    actor_->UpdateHpGauge();
    EXPECT_NE(actor_->m_hpGauge->GetShow(), 0);
}

TEST_F(AttachmentsTest, ShopBoardsFollowTheShopTitleSwitch) {
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        // Set before the boards are created, so the test covers the visibility a new board starts
        // with. Both boards are removed at the end of each round, so the second round builds its
        // own.
        windows_.SetShopTitlesShow(shown ? 1 : 0);
        actor_->SendMsg(nullptr, ACTOR_MSG_SHOW_SHOP_TITLE, reinterpret_cast<intptr_t>("cheap potions"));
        actor_->SendMsg(nullptr, ACTOR_MSG_SHOW_SHOP_TITLE2, reinterpret_cast<intptr_t>("buying ore"));
        ASSERT_NE(actor_->m_shopTitle, nullptr);
        ASSERT_NE(actor_->m_shopTitle2, nullptr);
        EXPECT_EQ(actor_->m_shopTitle->GetShow() != 0, shown);
        EXPECT_EQ(actor_->m_shopTitle2->GetShow() != 0, shown);
        actor_->SendMsg(nullptr, ACTOR_MSG_HIDE_SHOP_TITLE);
        actor_->SendMsg(nullptr, ACTOR_MSG_HIDE_SHOP_TITLE2);
        EXPECT_EQ(actor_->m_shopTitle, nullptr);
        EXPECT_EQ(actor_->m_shopTitle2, nullptr);
    }
}

// The teardown tests all seven window slots at once: a window in any one of
// them is handed back to the window manager when the actor goes, and an
// actor with none hands back nothing.
TEST_F(AttachmentsTest, AWindowInAnySlotIsHandedBackWhenTheActorGoes) {
    // The raw pointer is taken before the move, because the window manager owns the window
    // afterwards and the actor's slot just refers to it. The generic parameter keeps the concrete
    // window type, which the typed slots need.
    const auto add = [this](auto window) {
        auto* raw = window.get();
        windows_.AddWindowAtBottom(std::move(window));
        return raw;
    };
    // Each entry fills one slot and returns the same window as a UIWindow pointer, so the loop can
    // treat different window types alike.
    const std::function<UIWindow*(CGameActor&)> slots[] = {
        [&](CGameActor& a) { return a.m_balloon = add(std::make_unique<UITransBalloonText>()); },
        [&](CGameActor& a) { return a.m_chatRoomTitle = add(std::make_unique<UIChatRoomTitle>()); },
        [&](CGameActor& a) { return a.m_shopTitle = add(std::make_unique<UIMerchantShopTitle>(0)); },
        [&](CGameActor& a) { return a.m_shopTitle2 = add(std::make_unique<UIMerchantShopTitle>(1)); },
        [&](CGameActor& a) { return a.m_castGauge = add(std::make_unique<UIRechargeGage>()); },
        [&](CGameActor& a) { return a.m_hpGauge = add(std::make_unique<UIMonsterGage>()); },
        [&](CGameActor& a) { return a.m_wordDisplayWnd = add(std::make_unique<UIRechargeGage>()); },
    };
    // The loop uses ids 8100 to 8106, one for each slot, and the actor without windows gets 8099,
    // so no two of these actors share an id.
    const int32_t firstId = 8100;
    for (size_t i = 0; i < std::size(slots); ++i) {
        SCOPED_TRACE(i);
        const auto id = firstId + static_cast<int32_t>(i);
        CGameActor* actor = world_.AddActor(std::make_unique<RecordingActor>());
        actor->m_serverId = id;
        UIWindow* window = slots[i](*actor);
        const size_t before = windows_.deleted.size();
        ASSERT_TRUE(world_.RemoveActor(static_cast<uint32_t>(id)));
        // Exactly one more deletion is required, so a window handed back twice would fail as well
        // as one forgotten. The count was taken after the slot was filled, which leaves out
        // anything deleted during setup.
        ASSERT_EQ(windows_.deleted.size(), before + 1);
        EXPECT_EQ(windows_.deleted.back(), window);
    }
    CGameActor* bare = world_.AddActor(std::make_unique<RecordingActor>());
    bare->m_serverId = firstId - 1;
    const size_t before = windows_.deleted.size();
    ASSERT_TRUE(world_.RemoveActor(static_cast<uint32_t>(firstId - 1)));
    EXPECT_EQ(windows_.deleted.size(), before);
}

TEST_F(AttachmentsTest, TheOwnCastGaugeEndIsReportedOnceWithPacket02F1) {
    testsupport::LoopbackServer server;
    CTevConnection& connection = InstanceCTevConnection();
    ASSERT_TRUE(connection.Connect(server.Address()));
    ASSERT_TRUE(server.WaitForClient());
    RecordingPlayer* player = MakePlayer();
    player->SendMsg(nullptr, ACTOR_MSG_SHOW_CAST_GAUGE, 1000);
    // Arms the report for one gauge. Hiding the gauge sends the packet and clears the flag, so the
    // second show and hide run with it off.
    player->m_castNotify = 1;
    player->SendMsg(nullptr, ACTOR_MSG_HIDE_CAST_GAUGE);
    player->SendMsg(nullptr, ACTOR_MSG_SHOW_CAST_GAUGE, 1000);
    player->SendMsg(nullptr, ACTOR_MSG_HIDE_CAST_GAUGE);  // the flag was cleared
    EXPECT_EQ(player->m_castGauge, nullptr);
    ASSERT_TRUE(testsupport::PollUntil(connection, [&] { return server.Received().size() >= 2; }));
    // The packet is just its number, 0x02F1, sent low byte first as F1 02.
    EXPECT_EQ(server.Received(), (testsupport::Bytes{0xF1, 0x02}));
    // The connection is a shared instance, so it is torn down here rather than left connected for
    // the next test.
    DestroyCTevConnection();
}

}  // namespace
