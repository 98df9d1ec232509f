// The own shop's trade log and the pet evolution window on the handler
// bench: a vending notice fills a hidden log that the closing shop shows;
// the pet window's evolution choice opens the evolution window, whose OK
// checks the inventory and sends its request to the listener.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/petevolutionmgr.h"
#include "contents/playername/playernamedictionary.h"
#include "support/handlerbench.h"
#include "support/image_writer.h"
#include "3dlib/dc.h"
#include "ui/controls/uitextbutton.h"
#include "ui/windows/uimerchantitemlogwnd.h"
#include "ui/windows/uimerchantitemshopwnd.h"
#include "ui/windows/uipetevolutionwnd.h"
#include "ui/windows/uipetinfownd.h"

namespace {

using testsupport::Bytes;
using LogWnd = UIMerchantItemLogWnd;

// The egg pair is the key of a recipe: AddEvolutionRecipe files materials under it and
// MSG_SET_PAIR looks them up by it, so both must get the same two ids.
constexpr int32_t kEvoTunic = 2301, kEvoPetEgg = 9001, kEvoTargetEgg = 9200;
constexpr uint32_t kEvoTrader = 150777;

// Registers the real shop, log and pet windows on the handler bench and takes them off again, so
// that each test starts without windows or recipes left by another.
class TradeLogPetEvolutionTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        // A fatal assertion in the base only returns from the base's own SetUp, so this one has to
        // stop by itself when the bench is not ready.
        if (HasFatalFailure()) return;
        RegisterMerchantItemLogWindows();
        RegisterMerchantListWindows();
        RegisterPetEvolutionWindow();
        RegisterPetInfoWindow();
        windows_.realIds = {LogWnd::kVendingId, LogWnd::kBuyingId, UIMerchantItemMyShopWnd::kVendingId,
                            UIPetEvolutionWnd::kWindowId, UIPetInfoWnd::kWindowId};
    }
    void TearDown() override {
        // The windows go first, while the bench they were made on still stands. DeleteWindow only
        // queues them; ProcessPostDeletes carries the deletion out.
        for (int32_t id : {45, 88, 257, 258, 261}) windows_.DeleteWindow(id);
        windows_.ProcessPostDeletes();
        // Registrations belong to the class, not to this bench's manager, so they would outlive
        // the test; a null maker clears them.
        for (int32_t id : {257, 258, 261}) UIWindowMgr::RegisterWindow(id, nullptr);
        // Only an instance made by this fixture is destroyed; one that was there already is left
        // to its owner.
        if (madeEvolution_) CPetEvolutionMgr::DestroyInstance();
        HandlerBench::TearDown();
    }
    // The index names the inventory slot and the id the kind of item. Requests and notices refer
    // to the index, so the tests keep the two apart.
    ITEM_RECORD Item(int32_t index, int32_t id, int32_t count) const {
        ITEM_RECORD item;
        item.index = index;
        item.SetItemId(id);
        item.count = count;
        item.isIdentified = 1;
        return item;
    }
    // The recipes come from the evolution script; the bench writes an empty
    // one and adds the recipes itself.
    CPetEvolutionMgr* Evolution() {
        // Made on first use and shared by later calls in the same test. A failed creation leaves
        // this null, which is why the callers assert on the result.
        if (!CPetEvolutionMgr::GetInstance()) {
            std::filesystem::create_directories(dir_.Path() / "system");
            // The stream is a temporary that closes at the end of this statement, so the script is
            // complete on disk before CreateInstance runs.
            std::ofstream(dir_.Path() / "system" / "PetEvolutionCln_plm.lub")
                << "function main()\n  return true, 'good'\nend\n";
            madeEvolution_ = CPetEvolutionMgr::CreateInstance();
        }
        return CPetEvolutionMgr::GetInstance();
    }
    // Opens the window and gives it the pair of eggs. Tests that need materials add their recipe
    // before calling this, because the pair message sets up the material buttons. Returns null
    // when no such window could be made.
    UIPetEvolutionWnd* OpenEvolution() {
        auto* evolution = dynamic_cast<UIPetEvolutionWnd*>(windows_.MakeWindow(UIPetEvolutionWnd::kWindowId));
        if (evolution) evolution->SendMsg(nullptr, UIPetEvolutionWnd::MSG_SET_PAIR, kEvoPetEgg, kEvoTargetEgg);
        return evolution;
    }

    bool madeEvolution_ = false;
};

TEST_F(TradeLogPetEvolutionTest, AVendingNoticeFillsAHiddenLogThatTheClosingShopShows) {
    // Index 3 is what the notice names to find this item. The stock of 5 differs from the 2 sold,
    // so the count checked below can only come from the notice.
    data_->AddMyShopItem(Item(3, kEvoTunic, 5));
    UIWindow* shop = windows_.MakeWindow(UIMerchantItemMyShopWnd::kVendingId);
    ASSERT_NE(shop, nullptr);
    // An unusual place, so that the log's position after the close shows it was taken from the
    // shop.
    shop->Move(123, 77);
    // 0x09E5: index, amount, buyer, time, the value of the whole trade.
    Feed(ByteWriter().U16(0x09E5).U16(3).U16(2).U32(kEvoTrader).U32(1700000000).U32(8000).Take());
    // GetWindow makes nothing, so finding the log here proves that the notice itself created it.
    auto* log = dynamic_cast<LogWnd*>(windows_.GetWindow(LogWnd::kVendingId));
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->GetShow(), 0);
    ASSERT_EQ(log->GetLines().size(), 1u);
    EXPECT_EQ(log->GetItems()[0].count, 2);
    // The price stays the value of the whole trade: two pieces for 8000 are kept as 8000, not as
    // 4000 each.
    EXPECT_EQ(log->GetItems()[0].price, 8000);
    // The dictionary has no name for this trader yet, so the line carries the placeholder text.
    EXPECT_EQ(log->GetLines()[0].traderName, MsgStr(581));
    EXPECT_EQ(log->GetLines()[0].time, 1700000000);

    // The name arrives later; the next frame asks again and shows it.
    log->OnProcess();
    EXPECT_EQ(log->GetLines()[0].traderName, MsgStr(581));
    CPlayerNameDictionary::GetInstance()->SetName(kEvoTrader, "Oswin");
    log->OnProcess();
    EXPECT_EQ(log->GetLines()[0].traderName, "Oswin");

    shop->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIMerchantItemMyShopWnd::kCloseId);
    // The same object is shown, not a new one, so the lines gathered while it was hidden are kept.
    EXPECT_EQ(windows_.GetWindow(LogWnd::kVendingId), log);
    EXPECT_EQ(log->GetShow(), 1);
    EXPECT_EQ(log->GetX(), 123);
    EXPECT_EQ(log->GetY(), 77);

    // A later trade (a new shop) adds its line to the log in view and
    // leaves it in view.
    Feed(ByteWriter().U16(0x09E5).U16(3).U16(1).U32(kEvoTrader).U32(1700000100).U32(4000).Take());
    EXPECT_EQ(windows_.GetWindow(LogWnd::kVendingId), log);
    EXPECT_EQ(log->GetLines().size(), 2u);
    EXPECT_EQ(log->GetShow(), 1);
}

TEST_F(TradeLogPetEvolutionTest, TheLogCutsNamesSnapsHeightsAndStartsAnewAfterClosing) {
    EXPECT_EQ(LogWnd::CutTraderName(std::string(30, 'a')), std::string(25, 'a'));
    // The cut counts bytes only: a two-byte character across byte 25 keeps its lead byte.
    const std::string wide = std::string(24, 'a') + "\xb0\xa1" + "b";
    // 24 letters and the lead byte make 25 bytes; the trail byte and the "b" fall away.
    EXPECT_EQ(LogWnd::CutTraderName(wide), std::string(24, 'a') + "\xb0");
    // 100 is raised to 120, 500 comes down to 312 and 200 drops to 184. The first entry spells out
    // std::pair so that the list's element type can be deduced.
    for (const auto& [asked, snapped] : {std::pair{100, 120}, {500, 312}, {200, 184}})
        EXPECT_EQ(LogWnd::SnapHeight(asked), snapped) << asked;

    auto* log = dynamic_cast<LogWnd*>(windows_.MakeWindow(LogWnd::kBuyingId));
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->GetVisibleRows(), 3);
    const ITEM_RECORD egg = [&] {
        ITEM_RECORD e = Item(5, kEvoPetEgg, 1);
        e.isDamaged = 1;  // a pet egg with its second flag is not shown
        return e;
    }();
    log->SendMsg(nullptr, LogWnd::MSG_ADD_LINE, reinterpret_cast<intptr_t>(&egg), 0, 1);
    for (int32_t i = 0; i < 3; ++i) {
        const ITEM_RECORD sold = Item(6 + i, kEvoTunic, 1);
        // The item travels as an address and dies at the end of each turn, yet the log is read
        // after the loop, so the log must not hold on to the pointer.
        log->SendMsg(nullptr, LogWnd::MSG_ADD_LINE, reinterpret_cast<intptr_t>(&sold), 0, 1);
    }
    // The hidden egg still counts: four lines scroll.
    EXPECT_EQ(log->GetScrollRow(), 0);
    // The point meets a tunic although the egg was added first.
    EXPECT_EQ(log->GetItemAt(50, 17 + 5).GetItemId(), kEvoTunic);
    // A point beside the icon gives a blank record. Index 0 cannot be mistaken for a line, since
    // the items added have indices 5 to 8.
    EXPECT_EQ(log->GetItemAt(90, 17 + 5).index, 0);
    log->OnDraw();
    // A trader without an id keeps the placeholder name, asked for each frame.
    log->OnProcess();
    EXPECT_EQ(log->GetLines()[1].traderName, MsgStr(581));
    log->SendMsg(nullptr, LogWnd::MSG_RESIZE, LogWnd::kGripBottom, 450, 200);
    // The asked height of 200 goes through the same snapping as above, and 184 has room for a
    // fourth row.
    EXPECT_EQ(log->GetHeight(), 184);
    EXPECT_EQ(log->GetVisibleRows(), 4);

    log->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    // The closed window must really be gone before the next MakeWindow, or the test would not be
    // looking at a new log.
    windows_.ProcessPostDeletes();
    auto* fresh = dynamic_cast<LogWnd*>(windows_.MakeWindow(LogWnd::kBuyingId));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetLines().empty());
}

TEST_F(TradeLogPetEvolutionTest, ThePetWindowsChoiceOpensTheEvolutionWhenThePetIsCloseEnough) {
    data_->m_petActorId = 77;
    data_->m_inventory.push_back(Item(40, kEvoPetEgg, 1));
    // Points at the inventory item with index 40; the evolution window learns the pet's egg id
    // through it, as the menu choice carries only the target egg.
    data_->m_petEggIndex = 40;
    // The limit is strict: 900 is refused with a chat line, 901 is let through.
    data_->m_petIntimacy = 900;
    UIWindow* pet = windows_.MakeWindow(UIPetInfoWnd::kWindowId);
    ASSERT_NE(pet, nullptr);
    pet->SendMsg(nullptr, UIPetInfoWnd::kMsgMenuChoice, UIPetInfoWnd::kEvolveEntry, kEvoTargetEgg);
    EXPECT_EQ(windows_.GetWindow(UIPetEvolutionWnd::kWindowId), nullptr);
    ASSERT_FALSE(windows_.chatLines.empty());
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(2576));

    data_->m_petIntimacy = 901;
    pet->SendMsg(nullptr, UIPetInfoWnd::kMsgMenuChoice, UIPetInfoWnd::kEvolveEntry, kEvoTargetEgg);
    auto* evolution = dynamic_cast<UIPetEvolutionWnd*>(windows_.GetWindow(UIPetEvolutionWnd::kWindowId));
    ASSERT_NE(evolution, nullptr);
    EXPECT_EQ(evolution->GetPetEgg(), kEvoPetEgg);
    EXPECT_EQ(evolution->GetTargetEgg(), kEvoTargetEgg);
    // A successful choice also closes the pet window, which is seen once the queued deletions have
    // run.
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(UIPetInfoWnd::kWindowId), nullptr);
}

TEST_F(TradeLogPetEvolutionTest, EvolutionOkChecksMaterialsAndTheAccessoryThenSendsTheRequest) {
    CPetEvolutionMgr* recipes = Evolution();
    ASSERT_NE(recipes, nullptr);
    // The recipe asks for two of 501 and one each of 502 and 503.
    for (const auto& [id, count] : {std::pair{501, 2}, {502, 1}, {503, 1}})
        recipes->AddEvolutionRecipe(kEvoPetEgg, kEvoTargetEgg, id, count);
    // 501 lies in two stacks, 1 and 5. Together they would cover the 2 needed, so a check that
    // added them up would wrongly pass the first press.
    data_->m_inventory = {Item(30, 501, 1), Item(33, 501, 5), Item(31, 502, 1), Item(32, 503, 4)};
    // This reference holds only while the inventory is neither refilled nor resized.
    ITEM_RECORD& firstStack = data_->m_inventory.front();
    UIPetEvolutionWnd* evolution = OpenEvolution();
    ASSERT_NE(evolution, nullptr);
    ASSERT_EQ(evolution->GetMaterialButtons().size(), 3u);
    evolution->OnDraw();

    // Only the first stack of 501 counts, and it is short.
    evolution->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIPetEvolutionWnd::kOkId);
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(2574));
    // Exactly the needed amount is enough: the next refusal is about the accessory, no longer
    // about materials.
    firstStack.count = 2;
    data_->m_petAccessory = 10013;
    evolution->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIPetEvolutionWnd::kOkId);
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(2607));
    // A refusal leaves the window open, so the player can put things right and press OK again.
    ASSERT_EQ(windows_.GetWindow(UIPetEvolutionWnd::kWindowId), evolution);

    data_->m_petAccessory = 0;
    evolution->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIPetEvolutionWnd::kOkId);
    // The length 20 is 2 for the opcode, 2 for itself, 4 for the target egg and 3 times 4 for the
    // materials. Each material is an inventory index and the needed count, not the stack's: slot
    // 32 holds 4 but sends 1.
    const Bytes expected =
        ByteWriter().U16(0x09FB).U16(20).I32(kEvoTargetEgg).U16(30).U16(2).U16(31).U16(1).U16(32).U16(1).Take();
    const std::vector<Bytes> sent = Requests(0x09FB, 1);
    ASSERT_EQ(sent.size(), 1u);  // the refused presses sent nothing
    EXPECT_EQ(sent[0], expected);
    EXPECT_EQ(windows_.GetWindow(UIPetEvolutionWnd::kWindowId), nullptr);
}

TEST_F(TradeLogPetEvolutionTest, TheArrowLetsTheWhiteThroughItsKeyColour) {
    ASSERT_NE(Evolution(), nullptr);
    // Every pixel has the key colour, so whatever shows in the arrow's place must come from behind
    // it.
    const std::vector<uint32_t> key(100, 0xFFFF00FFu);
    const std::vector<uint8_t> bmp = WriteBmp24(10, 10, key);
    dir_.Write("data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/img_next.bmp",
               std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
    UIPetEvolutionWnd* evolution = OpenEvolution();
    ASSERT_NE(evolution, nullptr);
    evolution->OnDraw();
    const CDCBitmap* dc = evolution->GetDC();
    ASSERT_NE(dc, nullptr);
    // The middle of the ten-pixel arrow: centred across the window, and 5 pixels below its top at
    // 62 + 27.
    const auto x = static_cast<size_t>((evolution->GetWidth() - 10) / 2 + 5), y = static_cast<size_t>(62 + 27 + 5);
    // The mask drops the alpha byte. An arrow copied without its key would leave FF00FF here.
    EXPECT_EQ(dc->Pixels()[y * dc->m_width + x] & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(TradeLogPetEvolutionTest, ARecipeTooLongForTheRequestSendsNothingAndAMaterialShowsItsItem) {
    CPetEvolutionMgr* recipes = Evolution();
    ASSERT_NE(recipes, nullptr);
    // In the layout checked above, 64 materials would take 8 + 64 * 4 = 264 bytes. Each one is in
    // the inventory in full, so a shortage cannot be the reason for the refusal.
    for (int32_t id = 601; id < 601 + 64; ++id) {
        recipes->AddEvolutionRecipe(kEvoPetEgg, kEvoTargetEgg, id, 1);
        data_->m_inventory.push_back(Item(id, id, 1));
    }
    UIPetEvolutionWnd* evolution = OpenEvolution();
    ASSERT_NE(evolution, nullptr);
    EXPECT_NE(evolution->CheckRequest().refusal, 0);
    EXPECT_TRUE(evolution->CheckRequest().request.empty());

    // The click carries the material's item id, and the window passes it on to window 12, where
    // the bench records the call.
    evolution->SendMsg(nullptr, UITextButton::kMsgLinkClicked, 601);
    ASSERT_FALSE(windows_.calls.empty());
    EXPECT_EQ(windows_.calls.back().id, 12);
    EXPECT_EQ(windows_.calls.back().message, 24);
    // A new pair replaces the buttons of the old one.
    evolution->SendMsg(nullptr, UIPetEvolutionWnd::MSG_SET_PAIR, kEvoPetEgg, 9300);
    // No recipe leads to 9300, so the new pair has no buttons, and none of the 64 old ones may
    // remain.
    EXPECT_TRUE(evolution->GetMaterialButtons().empty());
}

}  // namespace
