// The pet, homunculus and mercenary information windows on the handler
// bench: the texts their values choose, renaming with its questions, the pet
// command menu with its evolutions, and the commands they refuse.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chat_bench.h"
#include "clientdata/itemrecord.h"
#include "clientdata/petevolutionmgr.h"
#include "ui/controls/uibargraph.h"
#include "ui/controls/uieditctrl.h"
#include "ui/windows/uicompanioninfo.h"
#include "ui/windows/uidropdownwnd.h"
#include "ui/windows/uihomuninfownd.h"
#include "ui/windows/uimerinfownd.h"
#include "ui/windows/uipetinfownd.h"
#include "ui/wordfilter.h"

namespace chattest {
namespace {

namespace ci = companioninfo;

// Checks the values on both sides of the borders where a text changes, and the values outside the
// range, which get label 676.
TEST(CompanionTexts, ValuesChooseTheirTexts) {
    const std::vector<std::pair<int32_t, int32_t>> fullness = {{10, 667}, {11, 668}, {100, 671}, {101, 676}, {-1, 676}};
    for (const auto& [value, label] : fullness) EXPECT_EQ(ci::PetFullnessLabel(value), label) << value;
    // The class matters as well as the intimacy: classes 4050 and 4052 have the low texts 1022 and
    // 1021 in these rows. The bar shows the place inside the band and not the whole intimacy, so
    // 250 fills the bar of 673 while 901 shows 1 percent of 675. Outside the range the bar is
    // empty.
    const struct {
        int32_t intimacy, job, label, percent;
    } pets[] = {{100, 4050, 672, 100}, {20, 4050, 1022, 20}, {30, 4052, 1021, 50}, {100, 1, 672, 100},
                {901, 1, 675, 1},      {250, 1, 673, 100},   {1001, 1, 676, 0},    {-5, 4050, 676, 0}};
    for (const auto& p : pets) {
        const ci::IntimacyBand band = ci::PetIntimacyBand(p.intimacy, p.job);
        EXPECT_EQ(band.label, p.label) << p.intimacy << " " << p.job;
        EXPECT_EQ(ci::PetBarPercent(band, p.intimacy), p.percent) << p.intimacy << " " << p.job;
    }
    // The homunculus has its own borders: 910 is still 674 and 911 is the first 675, where a pet
    // already has 675 at 901.
    const std::vector<std::pair<int32_t, int32_t>> homun = {{3, 1022}, {4, 1021}, {910, 674}, {911, 675}, {1001, 676}};
    for (const auto& [value, label] : homun) EXPECT_EQ(ci::HomunIntimacyLabel(value), label) << value;
    EXPECT_EQ(ci::MercTitleLabel(6030), 1183);
    EXPECT_EQ(ci::MercTitleLabel(6050), 1367);
    EXPECT_EQ(ci::MercTitleLabel(6017), 1181);
    EXPECT_EQ(ci::MercTitleLabel(6046), 1182);
}

// Fixture that gives the player a pet, a homunculus and a mercenary, then talks to their windows
// with command messages instead of clicks. What the windows ask of the game is read from the
// messages collected by the mode.
class CompanionWndTest : public ChatBench {
protected:
    void SetUp() override {
        ChatBench::SetUp();
        // A fatal failure in the base SetUp returns only from that function, and data_ must not be
        // used after it.
        if (HasFatalFailure()) return;
        RegisterPetInfoWindow();
        RegisterHomunInfoWindow();
        RegisterMerInfoWindow();
        RegisterDropDownWindows();
        windows_.realIds.insert({UIPetInfoWnd::kWindowId, UIHomunInfoWnd::kWindowId, UIMerInfoWnd::kWindowId,
                                 UIComboBoxIDWnd::kWindowId});
        // Each window is made only while its companion exists.
        data_->m_petActorId = 5;
        data_->m_homun.actorId = 6;
        data_->m_merc.actorId = 7;
        // These are the starting values the tests compare with: "Bun" is the name a refused rename
        // brings back, and intimacy 500 gives the text 669 and is too low to evolve.
        data_->m_petName = "Bun";
        data_->m_petJob = 1002;
        data_->m_petIntimacy = 500;
    }
    void TearDown() override {
        for (int32_t id : {UIPetInfoWnd::kWindowId, UIHomunInfoWnd::kWindowId, UIMerInfoWnd::kWindowId,
                           UIComboBoxIDWnd::kWindowId})
            windows_.DeleteWindow(id);
        windows_.ProcessPostDeletes();
        // The evolution manager is one for the whole program. It is destroyed only when this test
        // made it, so one that was there before stays for its owner.
        if (createdEvolution_) CPetEvolutionMgr::DestroyInstance();
        ChatBench::TearDown();
    }
    UIPetInfoWnd* Pet() { return dynamic_cast<UIPetInfoWnd*>(windows_.MakeWindow(UIPetInfoWnd::kWindowId)); }
    // Counts the messages of one number that reached the mode. When last is given it receives the
    // value of the latest match and is left untouched when there is none, so callers start it at 0
    // and assert the count first.
    int32_t ModeMessages(int32_t message, intptr_t* last = nullptr) const {
        int32_t n = 0;
        for (const auto& m : mode_.messages)
            if (m.first == message) {
                ++n;
                if (last) *last = m.second;
            }
        return n;
    }
    bool createdEvolution_ = false;
};

// Walks through the refusals in the order the window makes them: length and item markup before the
// question, the word filter only after a Yes.
TEST_F(CompanionWndTest, RenamingAsksFirstAndRefusesWhatMayNotStand) {
    UIPetInfoWnd* pet = Pet();
    ASSERT_NE(pet, nullptr);
    g_wordFilter.AddWord("ogre");
    // The name typed, the rename button pressed and the question answered.
    const auto rename = [&](const std::string& name, int32_t answer) {
        pet->GetNameEdit()->SetText(name.c_str());
        windows_.boxTexts.clear();
        windows_.boxAnswer = answer;
        mode_.messages.clear();
        pet->SendMsg(nullptr, UIFrameWnd::kCommandMsg, ci::kRenameId);
    };
    // One character too many: 24 is refused without a question, while the 23 used further down is
    // accepted.
    rename(std::string(24, 'a'), ci::kAnswerYes);
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{"M682"});
    EXPECT_EQ(ModeMessages(UIPetInfoWnd::kModeMsgRename), 0);
    EXPECT_EQ(pet->GetNameText(), "Bun") << "the old name comes back";
    rename("<ITEML>x</ITEML>", ci::kAnswerYes);
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{"M2812"});
    rename("bigogre", ci::kAnswerYes);
    // The question M2931 comes first and the refusal M2948 follows the Yes. The listed word is
    // found inside a longer one.
    EXPECT_EQ(windows_.boxTexts, (std::vector<std::string>{"M2931", "M2948"}));
    EXPECT_EQ(pet->GetNameText(), "Bun");
    rename(std::string(23, 'b'), ci::kAnswerNo);
    EXPECT_EQ(ModeMessages(UIPetInfoWnd::kModeMsgRename), 0);
    EXPECT_EQ(pet->GetNameText(), "Bun");
    rename(std::string(23, 'b'), ci::kAnswerYes);
    intptr_t sent = 0;
    ASSERT_EQ(ModeMessages(UIPetInfoWnd::kModeMsgRename, &sent), 1);
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{"M2931"});
    // The stored name changes as soon as the rename is sent, with no reply fed in.
    EXPECT_EQ(data_->m_petName, std::string(23, 'b'));
}

// Feeds the pet's packets to an open window, which must follow them without being opened again.
TEST_F(CompanionWndTest, ThePetsValuesShowItsNameInTheOpenWindow) {
    UIPetInfoWnd* pet = Pet();
    ASSERT_NE(pet, nullptr);
    pet->GetNameEdit()->SetText("typed");
    // The fixed 24 byte name replaces the text the player was typing.
    Feed(ByteWriter().U16(0x01A2).FixedString("Clover", 24).U8(1).I16(5).I16(66).I16(200).U16(3).I16(4).Take());
    EXPECT_EQ(pet->GetNameText(), "Clover");
    // The open window's intimacy word follows the pet's values (200: 673)
    // and its intimacy changes (950: 675).
    EXPECT_EQ(pet->GetIntimacyLabel(), 673);
    // Kind 1 carries the pet's actor id, 5 as set in SetUp, and the new intimacy.
    Feed(ByteWriter().U16(0x01A4).U8(1).U32(5).U32(950).Take());
    EXPECT_EQ(data_->m_petIntimacy, 950);
    EXPECT_EQ(pet->GetIntimacyLabel(), 675);
}

// The pet window is made only while there is a pet: back in its egg, the pet
// has no class and the window does not open.
TEST_F(CompanionWndTest, ThePetWindowOpensOnlyWhileThePetHasAClass) {
    // Opened once first, to show that the refusal at the end comes from the packet. The window is
    // then deleted so that the second call really has to make it.
    ASSERT_NE(Pet(), nullptr);
    windows_.DeleteWindow(UIPetInfoWnd::kWindowId);
    windows_.ProcessPostDeletes();
    // Kind 6 takes the class away, leaving -1, although the actor id is not touched by the test.
    Feed(ByteWriter().U16(0x01A4).U8(6).U32(5).U32(0).Take());
    EXPECT_EQ(data_->m_petJob, -1);
    EXPECT_EQ(Pet(), nullptr);
}

// The menu has a row of 16 pixels for each entry, so its height tells how many evolutions were
// added: 64 for the four fixed entries, 96 with two more.
TEST_F(CompanionWndTest, ThePetMenuGrowsByItsEvolutions) {
    UIPetInfoWnd* pet = Pet();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->GetIntimacyLabel(), 669);
    pet->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIPetInfoWnd::kCommandId);
    UIWindow* menu = windows_.GetWindow(UIComboBoxIDWnd::kWindowId);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(std::pair(menu->GetWidth(), menu->GetHeight()), std::pair(110, 64));

    // The pet's evolutions are found through its egg: the egg index 9 leads to the inventory item
    // 9001, and the recipes below start from that item id.
    ITEM_RECORD egg;
    egg.index = 9;
    egg.count = 1;
    egg.SetItemId(9001);
    data_->AddInventoryItem(egg, false);
    data_->m_petEggIndex = 9;
    // The manager may already exist. If not, a small script is written for it to load, and the
    // path cache is cleared first so that the new file is found.
    if (!CPetEvolutionMgr::GetInstance()) {
        dir_.Write("system/PetEvolutionCln_plm.lub", "function main()\n  return true, 'good'\nend\n");
        platform::ClearPathCache();
        createdEvolution_ = CPetEvolutionMgr::CreateInstance();
    }
    CPetEvolutionMgr* evolution = CPetEvolutionMgr::GetInstance();
    ASSERT_NE(evolution, nullptr);
    // Two recipes from the same egg, to 9002 and 9003, each add one row to the menu.
    evolution->AddEvolutionRecipe(9001, 9002, 501, 1);
    evolution->AddEvolutionRecipe(9001, 9003, 501, 1);
    // The open menu was built before the recipes, so it is closed and opened again to be built
    // with them.
    windows_.DeleteWindow(UIComboBoxIDWnd::kWindowId);
    windows_.ProcessPostDeletes();
    pet->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIPetInfoWnd::kCommandId);
    menu = windows_.GetWindow(UIComboBoxIDWnd::kWindowId);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(std::pair(menu->GetWidth(), menu->GetHeight()), std::pair(110, 96));

    windows_.chatLines.clear();
    // The last argument is the item to evolve into. With intimacy 500 the choice ends in a chat
    // line instead of an evolution.
    pet->SendMsg(menu, UIPetInfoWnd::kMsgMenuChoice, UIPetInfoWnd::kEvolveEntry, 9002);
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{"M2576"}) << "not below intimacy 901";
    EXPECT_EQ(windows_.GetWindow(UIComboBoxIDWnd::kWindowId), nullptr) << "a choice closes the menu";
    mode_.messages.clear();
    pet->SendMsg(nullptr, UIPetInfoWnd::kMsgMenuChoice, UIPetInfoWnd::kReturnEntry, 0);
    intptr_t command = 0;
    ASSERT_EQ(ModeMessages(UIPetInfoWnd::kModeMsgCommand, &command), 1);
    EXPECT_EQ(command, 4);
}

// The feeding question stays open and its answer arrives later as a message from the box, unlike
// the rename question, which is answered inside the call.
TEST_F(CompanionWndTest, FeedingWaitsForItsQuestionAndNotDuringATrade) {
    UIPetInfoWnd* pet = Pet();
    ASSERT_NE(pet, nullptr);
    pet->SendMsg(nullptr, UIPetInfoWnd::kMsgMenuChoice, UIPetInfoWnd::kFeedEntry, 0);
    UIWindow* box = pet->GetOpenBox();
    ASSERT_NE(box, nullptr);
    mode_.messages.clear();
    pet->SendMsg(nullptr, UIFrameWnd::kCommandMsg, ci::kCloseId);
    EXPECT_NE(windows_.GetWindow(UIPetInfoWnd::kWindowId), nullptr) << "the open question holds the window";
    // While window 31 is open, a Yes gives only the chat line M3550 and no command goes to the
    // mode.
    windows_.MakeWindow(31);
    windows_.chatLines.clear();
    pet->SendMsg(box, UIFrameWnd::kCommandMsg, ci::kBoxAnswerId, ci::kAnswerYes);
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{"M3550"});
    EXPECT_EQ(ModeMessages(UIPetInfoWnd::kModeMsgCommand), 0);
    // The window lets go of its question even when the feeding is refused; otherwise it could not
    // be closed or asked again.
    EXPECT_EQ(pet->GetOpenBox(), nullptr);
    // The answer was sent by hand, so the box is removed here, along with window 31, before the
    // second round asks anew.
    windows_.PostDelete(box);
    windows_.DeleteWindow(31);
    windows_.ProcessPostDeletes();

    pet->SendMsg(nullptr, UIPetInfoWnd::kMsgMenuChoice, UIPetInfoWnd::kFeedEntry, 0);
    box = pet->GetOpenBox();
    ASSERT_NE(box, nullptr);
    pet->SendMsg(box, UIFrameWnd::kCommandMsg, ci::kBoxAnswerId, ci::kAnswerYes);
    intptr_t command = 0;
    ASSERT_EQ(ModeMessages(UIPetInfoWnd::kModeMsgCommand, &command), 1);
    EXPECT_EQ(command, 1);
    pet->SendMsg(nullptr, 0);
    EXPECT_NE(windows_.GetWindow(UIPetInfoWnd::kWindowId), nullptr) << "Enter does nothing";
}

// Both windows give up their companion only after a Yes, and then send the command, clear the
// companion's mark in the data and close.
TEST_F(CompanionWndTest, TheHomunculusAndTheMercenaryGoOnlyWhenConfirmed) {
    auto* homun = dynamic_cast<UIHomunInfoWnd*>(windows_.MakeWindow(UIHomunInfoWnd::kWindowId));
    ASSERT_NE(homun, nullptr);
    data_->m_homunValues.present = 1;
    // A No must change nothing: the mark stays 1 and the window stays open for the second try.
    windows_.boxAnswer = ci::kAnswerNo;
    homun->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIHomunInfoWnd::kReleaseId);
    EXPECT_EQ(data_->m_homunValues.present, 1);
    EXPECT_NE(windows_.GetWindow(UIHomunInfoWnd::kWindowId), nullptr);
    windows_.boxAnswer = ci::kAnswerYes;
    mode_.messages.clear();
    homun->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIHomunInfoWnd::kReleaseId);
    intptr_t command = 0;
    ASSERT_EQ(ModeMessages(UIHomunInfoWnd::kModeMsgCommand, &command), 1);
    EXPECT_EQ(command, 2);
    EXPECT_EQ(data_->m_homunValues.present, 0);
    EXPECT_EQ(windows_.GetWindow(UIHomunInfoWnd::kWindowId), nullptr);

    auto* merc = dynamic_cast<UIMerInfoWnd*>(windows_.MakeWindow(UIMerInfoWnd::kWindowId));
    ASSERT_NE(merc, nullptr);
    merc->SendMsg(nullptr, 0);
    EXPECT_NE(windows_.GetWindow(UIMerInfoWnd::kWindowId), nullptr) << "Enter does nothing";
    // The box answer is still Yes from the homunculus part, so the dismissal is confirmed without
    // setting it again; moving this half into its own test would need the answer set there.
    data_->m_mercValues.exists = 1;
    mode_.messages.clear();
    merc->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIMerInfoWnd::kDismissId);
    ASSERT_EQ(ModeMessages(UIMerInfoWnd::kModeMsgCommand, &command), 1);
    EXPECT_EQ(data_->m_mercValues.exists, 0);
    EXPECT_EQ(windows_.GetWindow(UIMerInfoWnd::kWindowId), nullptr);
}

}  // namespace
}  // namespace chattest
