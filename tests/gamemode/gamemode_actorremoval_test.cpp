// Actors leaving the view and changing on the handler bench: vanish types,
// silent removals, position fixes, looks and name cards.
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>
#include <string>

#include "3dlib/world.h"
#include "actor/actornamecard.h"
#include "actor/gameactor.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemtables.h"
#include "gamemode/actorappearlayouts.h"
#include "support/handlerbench.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uimerchantitemshopwnd.h"

namespace {

using testsupport::Bytes;
using testsupport::BuildAppearPacket;

constexpr uint32_t kRemovalMonster = 330003;
constexpr uint32_t kRemovalOtherPc = 110001;

Bytes Vanish(uint32_t id, uint8_t type) {
    ByteWriter w;
    w.U16(0x0080).U32(id).U8(type);
    return w.Take();
}

class ActorRemovalTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        savedServiceType_ = g_serviceType;
        ActorAppearFields mob;
        mob.objectType = 5;
        mob.actorId = kRemovalMonster;
        mob.job = 1002;
        mob.name = "Grell";
        mob.position[0] = 30 >> 2;
        mob.position[1] = static_cast<uint8_t>((30 & 3) << 6 | (31 >> 4));
        mob.position[2] = static_cast<uint8_t>((31 & 15) << 4);
        ActorAppearFields pc = mob;
        pc.objectType = 0;
        pc.actorId = kRemovalOtherPc;
        pc.job = 4;
        pc.name = "Ilsa";
        Feed({BuildAppearPacket(0x09FF, mob), BuildAppearPacket(0x09FF, pc)});
        ASSERT_TRUE(Actor(kRemovalMonster) && Actor(kRemovalOtherPc));
        // The monster's drawing class keeps its job.
        Actor(kRemovalMonster)->SetJob(1002);
        mode_.messages.clear();
    }
    void TearDown() override {
        g_serviceType = savedServiceType_;
        HandlerBench::TearDown();
    }
    size_t GameMessages(int32_t message, uint32_t id) const {
        return static_cast<size_t>(std::count(mode_.messages.begin(), mode_.messages.end(),
                                              std::pair<int32_t, intptr_t>(message, static_cast<intptr_t>(id))));
    }
    bool WindowGot(int32_t window, int32_t message, intptr_t a, intptr_t b) const {
        return std::any_of(windows_.calls.begin(), windows_.calls.end(), [&](const testsupport::WindowCall& c) {
            return c.id == window && c.message == message && c.a == a && c.b == b;
        });
    }
    int32_t savedServiceType_ = 0;
};

TEST_F(ActorRemovalTest, OutOfSightRemovesTheActorAndTellsTheGameModeTwice) {
    windows_.MakeWindow(34);
    Feed(Vanish(kRemovalMonster, 0));
    EXPECT_EQ(Actor(kRemovalMonster), nullptr);
    EXPECT_EQ(GameMessages(13, kRemovalMonster), 2u);
    EXPECT_FALSE(mode_.GetNameCards().HasCard(kRemovalMonster));
    EXPECT_TRUE(WindowGot(34, 6, 34, kRemovalMonster));
    // An id that is not in view still loses its card and reaches the party
    // window for types 0 and 3, without a game-mode message.
    mode_.GetNameCards().SetName(777, "Gone");
    Feed(Vanish(777, 3));
    EXPECT_FALSE(mode_.GetNameCards().HasCard(777));
    EXPECT_TRUE(WindowGot(34, 6, 34, 777));
    EXPECT_EQ(GameMessages(13, 777), 0u);
}

TEST_F(ActorRemovalTest, DeathKeepsTheActorAndOnlyMonstersTellTheGameMode) {
    Feed({Vanish(kRemovalMonster, 1), Vanish(kRemovalOtherPc, 1)});
    EXPECT_NE(Actor(kRemovalMonster), nullptr);
    EXPECT_NE(Actor(kRemovalOtherPc), nullptr);
    // The handler tells the game mode, and the dying monster gives up its
    // cell as it falls.
    EXPECT_EQ(GameMessages(13, kRemovalMonster), 2u);
    EXPECT_EQ(GameMessages(13, kRemovalOtherPc), 0u);
}

// The player's killing blow is still on its way when the monster's death
// comes with it: the dying monster, which stays in the world, keeps its name
// card until its blows are played, so the blow's chat line names it; leaving
// the view drops the card.
TEST_F(ActorRemovalTest, AKillingBlowOnItsWayNamesTheDyingMonster) {
    std::string table;
    for (int id = 0; id < 1610; ++id)
        table += std::string(id == 1607 ? "You hit %s for %d." : id == 1604 ? "Someone" : "M") + "#\r\n";
    dir_.Write("data/msgStringTable.txt", table);
    LoadMsgStringTable();
    mode_.GetNameCards().SetName(kRemovalMonster, "Grell");
    ByteWriter blow;
    blow.U16(0x008A).U32(kPlayerAid).U32(kRemovalMonster).U32(0).I32(432).I32(288).I16(15).I16(1).U8(0).I16(0);
    Feed({blow.Take(), Vanish(kRemovalMonster, 1)});
    CGameActor* monster = Actor(kRemovalMonster);
    ASSERT_NE(monster, nullptr);
    EXPECT_TRUE(monster->HasPendingHits());
    EXPECT_TRUE(mode_.GetNameCards().HasCard(kRemovalMonster));
    clock_.Advance(2000);
    monster->DispatchPendingHits();
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{"You hit Grell for 15."});
    Feed(Vanish(kRemovalMonster, 0));
    EXPECT_FALSE(mode_.GetNameCards().HasCard(kRemovalMonster));
    // A death of an actor not in view drops its card as before.
    mode_.GetNameCards().SetName(778, "Unseen");
    Feed(Vanish(778, 1));
    EXPECT_FALSE(mode_.GetNameCards().HasCard(778));
    dir_.Write("data/msgStringTable.txt", "");
    LoadMsgStringTable();
}

TEST_F(ActorRemovalTest, AVendorWhoLogsOutClosesTheShopBeingBrowsed) {
    UIWindow* shop = windows_.PutWindow(UIMerchantItemShopWnd::kVendingId, std::make_unique<UIMerchantItemShopWnd>(0));
    shop->SendMsg(nullptr, 28, kRemovalOtherPc, 0);  // the shop's owner
    InstanceCClientData()->m_browsedShop.push_back(ITEM_RECORD{});
    Feed(Vanish(kRemovalMonster, 2));  // someone else: the shop stays
    EXPECT_EQ(GameMessages(245, 0), 0u);
    EXPECT_EQ(InstanceCClientData()->m_browsedShop.size(), 1u);
    Feed(Vanish(kRemovalOtherPc, 2));
    EXPECT_EQ(Actor(kRemovalOtherPc), nullptr);
    EXPECT_EQ(GameMessages(245, 0), 1u);
    EXPECT_TRUE(InstanceCClientData()->m_browsedShop.empty());
}

TEST_F(ActorRemovalTest, TeleportWithBit0x40StillRemoves) {
    Actor(kRemovalMonster)->m_optionWord = 0x40;
    Feed(Vanish(kRemovalMonster, 3));
    EXPECT_EQ(Actor(kRemovalMonster), nullptr);
    EXPECT_EQ(GameMessages(13, kRemovalMonster), 1u);
}

TEST_F(ActorRemovalTest, ThePlayersDeathClosesItsWindowsAndTogglesTheOptions) {
    for (int32_t id : {48, 16, 17, 25, 22, 23, 24}) windows_.MakeWindow(id);
    g_serviceType = 0;
    Feed(Vanish(kPlayerAid, 1));
    for (int32_t id : {48, 16, 17, 25, 22, 23, 24}) EXPECT_EQ(windows_.GetWindow(id), nullptr) << id;
    // Lying dead, the world takes no clicks and the requests wait.
    EXPECT_EQ(mode_.m_inputLocked, 1);
    EXPECT_EQ(mode_.m_interactionBlock, 1);
    EXPECT_NE(windows_.GetWindow(155), nullptr);
    Feed(Vanish(kPlayerAid, 1));
    EXPECT_EQ(windows_.GetWindow(155), nullptr) << "open: closed";
    // The Taiwanese service asks in a box instead.
    g_serviceType = 4;
    Feed(Vanish(kPlayerAid, 1));
    ASSERT_EQ(windows_.boxTexts.size(), 1u);
    EXPECT_EQ(windows_.boxTexts[0], MsgStr(695));
    EXPECT_EQ(windows_.GetWindow(155), nullptr);
}

// The box of the Taiwanese service is modal: its frames go on taking
// packets, and the handler that opened it and the packets after it finish as
// they would without the box.
TEST_F(ActorRemovalTest, TheDeathBoxTakesPacketsWhileItIsOpen) {
    g_serviceType = 4;
    bool takenWhileOpen = false;
    windows_.whileBoxOpen = [this, &takenWhileOpen] {
        for (int i = 0; i < 5000 && Actor(kRemovalMonster); ++i) {
            mode_.ProcessPackets();
            if (Actor(kRemovalMonster)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        takenWhileOpen = Actor(kRemovalMonster) == nullptr;
    };
    ActorAppearFields late;
    late.objectType = 5;
    late.actorId = kRemovalMonster + 1;
    late.job = 1002;
    Feed({Vanish(kPlayerAid, 1), Vanish(kRemovalMonster, 0), BuildAppearPacket(0x09FF, late)});
    windows_.whileBoxOpen = nullptr;
    EXPECT_TRUE(takenWhileOpen);
    EXPECT_EQ(windows_.boxTexts.size(), 1u);
    EXPECT_EQ(mode_.m_inputLocked, 1);
    EXPECT_EQ(GameMessages(13, kRemovalMonster), 2u);
    EXPECT_NE(Actor(kRemovalMonster + 1), nullptr);
    EXPECT_NE(Actor(kRemovalOtherPc), nullptr);
}

TEST_F(ActorRemovalTest, ObjectListsRemoveActorsAndIgnoreTheirLengthBeyondThePacket) {
    ByteWriter none;
    none.U16(0x0B30).U16(4);
    ByteWriter two;
    two.U16(0x0B30).U16(12).U32(kRemovalMonster).U32(999999);
    Feed({none.Take(), two.Take()});
    EXPECT_EQ(Actor(kRemovalMonster), nullptr);
    EXPECT_NE(Actor(kRemovalOtherPc), nullptr);
    EXPECT_EQ(GameMessages(13, kRemovalMonster), 1u);
    // A length field that claims more than the packet holds reads no further.
    ByteWriter lying;
    lying.U16(0x0B30).U16(400).U32(kRemovalOtherPc);
    mode_.RecvObjectsRemove(lying.Take());
    EXPECT_EQ(Actor(kRemovalOtherPc), nullptr);
    // 0x0A8A removes one actor.
    ByteWriter one;
    one.U16(0x0A8A).U32(kRemovalMonster);
    Feed(one.Take());
    EXPECT_EQ(GameMessages(13, kRemovalMonster), 1u) << "already gone";
}

TEST_F(ActorRemovalTest, PositionFixesHeadForTheirCell) {
    ByteWriter fix;
    fix.U16(0x0088).U32(kRemovalMonster).I16(36).I16(33);
    Feed(fix.Take());
    EXPECT_EQ(Actor(kRemovalMonster)->m_serverCellX, 36);
    EXPECT_EQ(Actor(kRemovalMonster)->m_serverCellY, 33);
}

TEST_F(ActorRemovalTest, LookChangesOfThePlayerReachTheClientData) {
    const auto look = [](uint16_t id, uint32_t aid, uint8_t type, int32_t value, int32_t value2) {
        ByteWriter w;
        w.U16(id).U32(aid).U8(type);
        if (id == 0x01D7)
            w.I32(value).I32(value2);
        else
            w.U8(static_cast<uint8_t>(value));
        return w.Take();
    };
    data_->m_hairStyle = 1;
    data_->m_shield = 9;
    Feed({look(0x01D7, kPlayerAid, 1, 7, 0), look(0x01D7, kPlayerAid, 8, 5, 0), look(0x01D7, kPlayerAid, 10, 5, 0),
          look(0x00C3, kPlayerAid, 9, 3, 0), look(0x01D7, kPlayerAid, 12, 44, 0)});
    EXPECT_EQ(data_->m_hairStyle, 7);
    EXPECT_EQ(data_->m_shield, 9) << "types 8 and 10 of 0x01D7 and 9 of 0x00C3 change nothing";
    EXPECT_EQ(data_->m_costume, 44);
    Feed(look(0x00C3, kPlayerAid, 8, 3, 0));
    EXPECT_EQ(data_->m_shield, 3);
    Feed(look(0x01D7, kPlayerAid, 11, 0, 0));
    EXPECT_EQ(data_->m_costume, 0);
    // Type 9 is a look value of the actor alone, and only in the wide packet.
    Feed({look(0x01D7, kRemovalOtherPc, 9, 6, 0), look(0x00C3, kRemovalMonster, 9, 4, 0)});
    EXPECT_EQ(Actor(kRemovalOtherPc)->m_extraLookValue, 6);
    EXPECT_EQ(Actor(kRemovalMonster)->m_extraLookValue, 0);
}

// The wide weapon look carries the left hand as its second value: a shield
// (an id without a view id) becomes the player's shield, a second weapon
// does not.
TEST_F(ActorRemovalTest, AWeaponLookWithAShieldSetsThePlayersShield) {
    ItemDescTable()[2105].viewNumber = 5;  // a shield's description may name a view
    ItemDescTable()[1205].viewNumber = 3;
    data_->m_shield = 0;
    const auto weapon = [](int32_t left) {
        ByteWriter w;
        w.U16(0x01D7).U32(kPlayerAid).U8(2).I32(1101).I32(left);
        return w.Take();
    };
    Feed(weapon(1205));
    EXPECT_EQ(data_->m_shield, 0);
    Feed(weapon(2105));
    EXPECT_EQ(data_->m_weapon, 1101);
    EXPECT_EQ(data_->m_shield, 2105);
    ItemDescTable().erase(2105);
    ItemDescTable().erase(1205);
}

TEST_F(ActorRemovalTest, NameCardsAndTitles) {
    ByteWriter card;
    card.U16(0x0A30).U32(kRemovalOtherPc).FixedString("Ilsa", 24).FixedString("Party", 24).FixedString("Guild", 24);
    card.FixedString(std::string(24, 'p'), 24).U32(12);
    Feed(card.Take());
    EXPECT_EQ(mode_.GetNameCards().GetName(kRemovalOtherPc), "Ilsa");
    EXPECT_EQ(mode_.m_playerTitleId, 0) << "another actor's card changes no title of the player";
    ByteWriter refused;
    refused.U16(0x0A2F).U8(1).U32(5);
    ByteWriter taken;
    taken.U16(0x0A2F).U8(0).U32(6);
    Feed(refused.Take());
    EXPECT_EQ(mode_.m_playerTitleId, 0);
    Feed(taken.Take());
    EXPECT_EQ(mode_.m_playerTitleId, 6);
    ByteWriter position;
    position.U16(0x0AFD).U16(13).U32(kRemovalOtherPc).FixedString("Chief", 5);
    Feed(position.Take());
    EXPECT_TRUE(mode_.GetNameCards().HasCard(kRemovalOtherPc));
}

}  // namespace
