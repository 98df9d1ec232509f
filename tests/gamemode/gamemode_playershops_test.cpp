// The players' own shops through their real windows on the handler bench:
// the set-up window and its mirror opened by the server, items dragged in
// through the count box, prices typed and checked, OK sending what the
// listener reads; the own shop selling out and closing itself; another
// player's shop browsed, picked from and bought through the confirmation.
#include <algorithm>
#include <string>
#include <vector>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "contents/replay/replaymgr.h"
#include "contents/webservice/mcstoreinfobackup.h"
#include "gamemode/draginfo.h"
#include "item_bench.h"
#include "platform/keystate.h"
#include "support/message_table.h"
#include "support/recording_drawing.h"
#include "support/recording_sound.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/replaywindowstate.h"
#include "ui/windowlayouts.h"
#include "ui/windowmessages.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uimerchantitemshopwnd.h"
#include "ui/windows/uimerchantmirroritemwnd.h"
#include "ui/windows/uimerchantshopmakewnd.h"

namespace playershoptest {
namespace {

using itemtest::Bytes;
using itemtest::List;
using itemtest::Own57;

// The ids the tests put into packets and lists. The bench goods made with the tonic are stacks, so
// dragging them into a vending set-up asks for a count. The sabre and the mantle are mostly single
// pieces of type 5, which move at once.
constexpr uint32_t kTonic = 501, kSabre = 1104, kMantle = 2502;
constexpr uint32_t kSeller = 2000091;

// Builds one item as the cart, the bag or a list would hold it. The index matters most: vending
// requests name an item by its index, not by its id, so the expected packets repeat the number
// given here. The item comes out identified; the one test that needs an unidentified one clears
// the flag afterwards.
ITEM_RECORD Goods(int32_t index, uint32_t itemId, int32_t count, uint8_t type = 0) {
    ITEM_RECORD item;
    item.index = index;
    item.SetItemId(static_cast<int32_t>(itemId));
    item.count = count;
    item.type = type;
    item.isIdentified = 1;
    return item;
}

// Another player's offer: a stackable item unless a type is given.
Bytes Offer63(uint32_t price, int16_t count, int16_t index, uint32_t itemId, uint8_t type = 0) {
    return itemtest::Vending63(price, count, index, itemId, type);
}

// Each test runs the same loop: Feed plays a server packet, the windows are worked by messages and
// mouse calls, and Requests or Sent reads what the client sent back. Shared state sits in data_
// (cart, mirror, set-up and pick lists, Dude), so a check may look at the list behind a window as
// well as at the window.
class PlayerShops : public itemtest::ItemBench {
protected:
    void SetUp() override {
        ItemBench::SetUp();
        // A fatal assertion in the base set-up leaves only that function, so without this check
        // the lines below would run on a half-built bench.
        if (HasFatalFailure()) return;
        RegisterShopMakeWindows();
        RegisterMerchantListWindows();
        // The windows under test, by id. Vending uses 41 (set-up), 42 (its mirror), 43 (browsed
        // shop), 44 (pick) and 45 (own shop). Buying uses 174 and 175 for the set-up and its
        // mirror, 176 for the own store, 177 for the browsed one, 178 for the pick and 179 for its
        // mirror. 230 is the purchase confirmation, and the count box serves both kinds. A test
        // that opens a further real window needs its id here.
        windows_.realIds = {41, 42, 43, 44, 45, 174, 175, 176, 177, 178, 179, 230, UIItemDropCntWnd::kWindowId};
        // Enough Dude that money is no obstacle by default; tests about limits put their own
        // amount here.
        data_->m_dude = 5000000;
        // Both switches belong to the class and not to a window, so a value left on would reach
        // the next test. They are put off here and again in TearDown, which also covers a test
        // that ends early on a failed assertion.
        UIMerchantShopMakeWnd::SetPriceConfirm(false);
        UIMerchantItemMyShopWnd::SetSaleSound(false);
    }
    void TearDown() override {
        UIMerchantShopMakeWnd::SetPriceConfirm(false);
        UIMerchantItemMyShopWnd::SetSaleSound(false);
        ItemBench::TearDown();
    }
    template <typename W>
    W* Window(int32_t id) {
        // Gives null both when no window has this id and when the window is of another type, so a
        // caller's ASSERT_NE checks the two at once.
        return dynamic_cast<W*>(windows_.GetWindow(id));
    }
    // The vending set-up opened by the server with the cart as its mirror,
    // the two windows side by side.
    UIMerchantShopMakeWnd* OpenVending(int16_t rows) {
        // The packet carries just the number of rows. The windows are then moved apart because a
        // drop is decided by screen position: DragCell releases 60 pixels inside the target, which
        // must not lie over the other window. The result is null if the client did not open the
        // set-up.
        Feed(ByteWriter().U16(0x012D).I16(rows).Take());
        auto* setUp = Window<UIMerchantShopMakeWnd>(41);
        if (UIWindow* mirror = windows_.GetWindow(42)) mirror->Move(420, 0);
        if (setUp) setUp->Move(0, 0);
        return setUp;
    }
    // The seller's buying store (store 9) as the server lists it: it wants up
    // to 30 tonics at 20 each within `budget` Dude.
    static Bytes BuyingStoreList(uint32_t budget) {
        // The body is the seller, the store number and the budget, followed by one row: price 20,
        // wanted count 30, a zero byte and the item id. With a budget of 1000 the full 30 x 20 =
        // 600 fits; with 100 it does not, and tests use both.
        return testsupport::VarPacket(
            0x0818, ByteWriter().U32(kSeller).U32(9).U32(budget).U32(20).U16(30).U8(0).U32(kTonic).Take());
    }
    // The buying store opened by the server, its pick (178) and mirror (179)
    // set apart so that a drag from one lands on the other.
    struct BuyingStoreWindows {
        UIMerchantItemPurchaseWnd* pick;
        UIMerchantMirrorItemWnd* mirror;
    };
    BuyingStoreWindows OpenBuyingStore(uint32_t budget) {
        Feed(BuyingStoreList(budget));
        // Either pointer may be null here. The fatal assertions need a function returning void, so
        // this helper only guards its moves and leaves the null checks to the caller.
        BuyingStoreWindows store{Window<UIMerchantItemPurchaseWnd>(178), Window<UIMerchantMirrorItemWnd>(179)};
        if (store.pick) store.pick->Move(0, 0);
        if (store.mirror) store.mirror->Move(300, 300);
        return store;
    }
    // A press on a mirror cell and the release over the window.
    void DragCell(UIWindow& from, int32_t cell, const UIWindow& to) {
        // Cells are 32 pixels apart, so cell 1 is pressed at x = 56 + 32 = 88, and y = 25 keeps
        // the press in the first row. The press uses the window's own coordinates, while the
        // release goes to the mode as message 17 in screen coordinates, which is why the target's
        // position is added there. A target that was moved must therefore be passed after the
        // move.
        from.OnLBtnDown(56 + 32 * cell, 25);
        mode_.SendMsg(17, to.GetX() + 60, to.GetY() + 60);
    }
    // The count box answers with a number and OK.
    void Count(const char* number, int32_t purpose) {
        auto* box = Window<UIItemDropCntWnd>(UIItemDropCntWnd::kWindowId);
        // A failure here ends only this helper and the calling test goes on, so its own checks on
        // the amounts will fail as well.
        ASSERT_NE(box, nullptr);
        // One box serves the drags in every direction, and its purpose tells where the counted
        // pieces go. Checking it proves that the drop landed on the intended window before the
        // number is entered.
        EXPECT_EQ(box->GetPurpose(), purpose);
        box->SetNumberText(number);
        box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemDropCntWnd::kOkId);
    }
    // Sends the command that a click on the control would send, straight to its window. The
    // control itself is not consulted, so a hidden or disabled one needs a check of its own.
    void Press(UIWindow& window, int32_t control) { window.SendMsg(nullptr, UIFrameWnd::kCommandMsg, control); }
    bool Has(const std::vector<std::string>& lines, const std::string& text) const {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // Counts the packets sent so far with this id, given low byte first: 0x0815 is asked for as
    // 0x15, 0x08. The size is tested before the bytes are read, so a packet shorter than two bytes
    // counts as none. It mainly serves to prove that nothing was sent, and its number runs over
    // the whole test, not over one step.
    size_t Sent(uint8_t low, uint8_t high) const {
        size_t n = 0;
        for (const Bytes& p : server_.Packets()) n += p.size() >= 2 && p[0] == low && p[1] == high;
        return n;
    }
};

// Follows one vending shop through its whole life: cart to mirror, mirror to set-up, the open
// request, the server's listing, the sales and the closing. The steps depend on each other, since
// the indices 2 and 3 given to the goods here come back in the request and again in the sale
// packets.
TEST_F(PlayerShops, AVendingShopIsSetUpOpenedAndSoldOut) {
    ScopedMessageTable texts({{231, "Sold %s x %d."}, {311, "Sold out."}});
    data_->AddCartItem(Goods(2, kTonic, 50));
    data_->AddCartItem(Goods(3, kSabre, 1, 5));
    UIMerchantShopMakeWnd* setUp = OpenVending(20);
    ASSERT_NE(setUp, nullptr);
    // Twenty rows were asked for and thirteen is the most a vending set-up shows.
    EXPECT_EQ(setUp->GetRows(), 13);
    EXPECT_NE(setUp->GetLoadButton(), nullptr);
    auto* mirror = Window<UIMerchantMirrorItemWnd>(42);
    ASSERT_NE(mirror, nullptr);
    ASSERT_EQ(mirror->GetItems().size(), 2u);
    EXPECT_TRUE(setUp->GetPriceEdit(0)->m_disabled) << "no price before an item";

    // A stack asks how many; one piece goes at once.
    DragCell(*mirror, 0, *setUp);
    // Twenty of the fifty tonics go over, so the mirror must keep 30. The mirror's amounts are
    // checked along with the set-up's because a drag has to move pieces and not copy them.
    Count("20", UIItemDropCntWnd::kToVendingSetup);
    DragCell(*mirror, 1, *setUp);
    ASSERT_EQ(setUp->GetItems().size(), 2u);
    EXPECT_EQ(setUp->GetItems()[0].count, 20);
    EXPECT_EQ(data_->GetMirrorItemAmount(2), 30);
    EXPECT_EQ(data_->GetMirrorItemAmount(3), 0);
    // The price field of a row opens when an item arrives in it; row 0 was checked above while it
    // was still empty.
    EXPECT_FALSE(setUp->GetPriceEdit(1)->m_disabled);

    setUp->GetTitleEdit()->SetText("Bargains");
    // One price is typed with a comma and the other without; both must arrive in the request as
    // plain numbers, 1500 and 250000.
    setUp->GetPriceEdit(0)->SetText("1,500");
    setUp->GetPriceEdit(1)->SetText("250000");
    Press(*setUp, UIMerchantShopMakeWnd::kOkId);
    ByteWriter open;
    // The length is 85 for the fixed part, made of 2 for the id, 2 for the length, 80 for the
    // title and 1 for the open byte. Each row adds 8, made of index 2, count 2 and price 4, so two
    // rows give 85 + 16 = 101.
    open.U16(0x01B2).U16(85 + 16).FixedString("Bargains", 80).U8(1);
    open.U16(2).U16(20).U32(1500).U16(3).U16(1).U32(250000);
    EXPECT_EQ(Requests(0x01B2, 1)[0], open.Take());

    // The server lists the open shop and accepts it.
    Feed(List(0x0136, {Own57(1500, 2, 20, kTonic), Own57(250000, 3, 1, kSabre)}, ByteWriter().U32(kPlayerAid).Take()));
    // Result 0 accepts the shop. The list fed just before has filled the own shop's items, and
    // this packet replaces the set-up by the own shop.
    Feed(ByteWriter().U16(0x0A28).U8(0).Take());
    // Closed windows are cleared away here, so the lookups that expect null have to come after it.
    // From this point the setUp and mirror pointers must not be used.
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(41), nullptr);
    EXPECT_EQ(windows_.GetWindow(42), nullptr) << "the mirror goes with its set-up";
    auto* own = Window<UIMerchantItemMyShopWnd>(45);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetItems().size(), 2u);
    // The acceptance refills the own shop (message 23) and tells it nothing
    // more: the title stays the one the window was made with.
    ASSERT_NE(own->GetTitle(), nullptr);
    EXPECT_EQ(own->GetTitle()->GetFullText(), MsgStr(3237));
    EXPECT_TRUE(Has(windows_.chatLines, "======================  SALE LIST  ======================"));

    // Two sales: a line each; the last empties the shop, which closes itself.
    windows_.chatLines.clear();
    // A sale names the index and the number of pieces sold. Index 3 held a single sabre, so its
    // row is finished, but the tonics keep the shop open until the next packet takes all twenty.
    Feed(ByteWriter().U16(0x0137).U16(3).U16(1).Take());
    ASSERT_NE(windows_.GetWindow(45), nullptr);
    Feed(ByteWriter().U16(0x0137).U16(2).U16(20).Take());
    // At least a line for each sale and the closing line. The first is compared only by its
    // beginning and its end, five characters each, so that the item name between them need not be
    // spelled out here.
    ASSERT_GE(windows_.chatLines.size(), 3u);
    EXPECT_EQ(windows_.chatLines.front().substr(0, 5), "Sold ");
    EXPECT_EQ(windows_.chatLines.front().substr(windows_.chatLines.front().size() - 5), " x 1.");
    EXPECT_EQ(windows_.chatLines.back(), "Sold out.");
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(45), nullptr);
    EXPECT_NE(windows_.GetWindow(257), nullptr) << "the sales log takes the shop's place";
    // The shop that sold out tells the server to close it without any press by the player, and
    // does so once.
    EXPECT_EQ(Requests(0x012E, 1)[0], (ByteWriter().U16(0x012E).Take()));
    EXPECT_EQ(data_->m_storeBackup->m_title, "Bargains");
}

// While a replay is recorded, opening the shop records its title (record 907,
// value 0) for the playback to give the shop its name.
TEST_F(PlayerShops, AnOpenedShopRecordsItsTitleForAReplay) {
    data_->AddCartItem(Goods(3, kSabre, 1, 5));
    UIMerchantShopMakeWnd* setUp = OpenVending(3);
    ASSERT_NE(setUp, nullptr);
    DragCell(*Window<UIMerchantMirrorItemWnd>(42), 0, *setUp);
    ASSERT_EQ(setUp->GetItems().size(), 1u);
    setUp->GetTitleEdit()->SetText("Old Blades");
    setUp->GetPriceEdit(0)->SetText("900");
    CReplayMgr* replay = InstanceCReplayMgr();
    // The replay manager is one shared instance, so records left by others are dropped before
    // recording starts. Recording is on only around the press on OK, which keeps the steps of the
    // set-up out of the records.
    replay->ClearRecords();
    replay->SetPlayState(CReplayMgr::STATE_RECORDING);
    Press(*setUp, UIMerchantShopMakeWnd::kOkId);
    replay->SetPlayState(CReplayMgr::STATE_IDLE);
    std::vector<Bytes> titles;
    // The record id is stored low byte first at offsets 2 and 3; 907 is 3 x 256 + 139, so the
    // bytes looked for are 139 and 3. The size is checked first because shorter records may lie
    // between. The matches are copied, which lets the records be cleared before any assertion can
    // end the test.
    for (const auto& record : replay->GetRecords())
        if (record.bytes.size() >= 4 && record.bytes[2] == (907 & 0xFF) && record.bytes[3] == (907 >> 8))
            titles.push_back(record.bytes);
    replay->ClearRecords();
    ASSERT_EQ(titles.size(), 1u);
    ASSERT_EQ(titles[0].size(), 114u);
    // Offset 6 holds 41, the id of the set-up window, and offset 10 the value 0. The title begins
    // at offset 14; its ten characters end at 23, so the zero at 24 shows that it is terminated.
    EXPECT_EQ(titles[0][6], 41);
    EXPECT_EQ(titles[0][10], 0);
    EXPECT_EQ(std::string(titles[0].begin() + 14, titles[0].begin() + 24), "Old Blades");
    EXPECT_EQ(titles[0][24], 0);
}

// The vending set-up takes 3 to 13 rows and the buying one 2 to 5. The cases lie below, inside and
// above these ranges: 1 becomes 3 and 20 becomes 13 for vending, while 1 becomes 2, 3 stays and 9
// becomes 5 for buying.
TEST_F(PlayerShops, SetUpOpeningsClampTheRowsAndRefuseWhileBusy) {
    struct Case {
        Bytes packet;
        int32_t window, rows;
    };
    const std::vector<Case> cases = {
        {ByteWriter().U16(0x012D).I16(1).Take(), 41, 3},   {ByteWriter().U16(0x012D).I16(20).Take(), 41, 13},
        {ByteWriter().U16(0x0810).U8(1).Take(), 174, 2},   {ByteWriter().U16(0x0810).U8(3).Take(), 174, 3},
        {ByteWriter().U16(0x0810).U8(9).Take(), 174, 5},
    };
    for (const Case& c : cases) {
        Feed(c.packet);
        auto* setUp = Window<UIMerchantShopMakeWnd>(c.window);
        ASSERT_NE(setUp, nullptr);
        EXPECT_EQ(setUp->GetRows(), c.rows);
        EXPECT_NE(setUp->GetLoadButton(), nullptr);
        EXPECT_NE(windows_.GetWindow(c.window == 41 ? 42 : 175), nullptr);
        // The window is removed before the next case, so that each opening makes a new set-up and
        // the row count cannot be left over from the one before.
        windows_.DeleteWindow(c.window);
        windows_.ProcessPostDeletes();
    }
    // A drag in progress: only the shop close goes out, for either opening.
    mode_.BeginDragItem(DragState::KIND_INVENTORY, Goods(4, kTonic, 1), 1, -1);
    Feed(ByteWriter().U16(0x012D).I16(5).Take());
    Feed(ByteWriter().U16(0x0810).U8(5).Take());
    mode_.SendMsg(18);
    EXPECT_EQ(windows_.GetWindow(41), nullptr);
    EXPECT_EQ(windows_.GetWindow(174), nullptr);
    // Both refused openings answer with 0x012E, the buying one too, so two are expected and none
    // of 0x0815. The total runs on: the chat room refusal below makes it three.
    Requests(0x012E, 2);
    EXPECT_EQ(Sent(0x15, 0x08), 0u);
    // A chat room open: the box says why and the close goes out.
    windows_.MakeWindow(28);
    Feed(ByteWriter().U16(0x012D).I16(5).Take());
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(587));
    EXPECT_EQ(windows_.GetWindow(41), nullptr);
    Requests(0x012E, 3);
}

// Adding to a row that already exists must raise its count without touching any typed price. The
// mantle is dragged first so that the tonics stand in row 1, and a mix-up of rows would show in
// the two different prices.
TEST_F(PlayerShops, ARowStopsAtThirtyThousandPiecesAndKeepsItsPrices) {
    data_->AddCartItem(Goods(2, kTonic, 40000));
    data_->AddCartItem(Goods(3, kMantle, 1, 5));
    UIMerchantShopMakeWnd* setUp = OpenVending(5);
    ASSERT_NE(setUp, nullptr);
    auto* mirror = Window<UIMerchantMirrorItemWnd>(42);
    ASSERT_NE(mirror, nullptr);
    DragCell(*mirror, 1, *setUp);
    setUp->GetPriceEdit(0)->SetText("900");
    DragCell(*mirror, 0, *setUp);
    Count("20000", UIItemDropCntWnd::kToVendingSetup);
    setUp->GetPriceEdit(1)->SetText("700");
    windows_.chatLines.clear();
    DragCell(*mirror, 0, *setUp);
    // 20,000 + 20,000 would make 40,000, but a row holds at most 30,000. The drop is therefore cut
    // to 10,000, a chat line names the limit, and 10,000 of the 40,000 tonics stay in the mirror.
    Count("20000", UIItemDropCntWnd::kToVendingSetup);
    EXPECT_EQ(data_->GetShopMakeItemAmount(2), 30000);
    EXPECT_EQ(data_->GetMirrorItemAmount(2), 10000);
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{FormatMsg(MsgStr(1705), 30000)});
    EXPECT_EQ(setUp->GetPriceEdit(0)->GetText(), "900");
    EXPECT_EQ(setUp->GetPriceEdit(1)->GetText(), "700");

    // The middle of three rows taken back: the price below moves up.
    data_->AddCartItem(Goods(5, kSabre, 1, 5));
    // The mirror was filled when the set-up opened, so an item that reaches the cart later has to
    // be put into the mirror by hand as well. It is added last, which is why the drag takes the
    // last cell.
    data_->AddMirrorItem(Goods(5, kSabre, 1, 5), 0, 1);
    DragCell(*mirror, static_cast<int32_t>(mirror->GetItems().size()) - 1, *setUp);
    setUp->GetPriceEdit(2)->SetText("4,400");
    // Set-up rows are 42 pixels high and begin at y = 44, so this press at 96 falls 10 pixels into
    // row 1, the tonics.
    setUp->OnLBtnDown(10, 44 + 42 + 10);
    mode_.SendMsg(17, mirror->GetX() + 60, mirror->GetY() + 40);
    // Giving back all 30,000 pieces removes the row. The prices must follow their items: 4,400
    // moves from row 2 to row 1, and row 2, now without an item, falls back to 0.
    Count("30000", UIItemDropCntWnd::kToCartMirror);
    ASSERT_EQ(setUp->GetItems().size(), 2u);
    EXPECT_EQ(setUp->GetPriceEdit(0)->GetText(), "900");
    EXPECT_EQ(setUp->GetPriceEdit(1)->GetText(), "4,400");
    EXPECT_EQ(setUp->GetPriceEdit(2)->GetText(), "0");
    EXPECT_EQ(data_->GetMirrorItemAmount(2), 40000) << "the pieces went back to the cart's mirror";
}

// SetText alone checks nothing; the watch runs in OnProcess, which is why each case calls it after
// typing. The cases build on each other, since a refused text goes back to the price accepted
// before it.
TEST_F(PlayerShops, TheTypedPriceIsWatchedAndDearPricesAreSpelledOut) {
    ScopedMessageTable texts({{2467, "Over a billion?"}, {2473, "%s for"}, {2474, "100000000"}, {2475, " %d hundred million"},
                              {2476, "10000"}, {2477, " %d ten thousand"}, {2478, " Dude?"}, {602, "Digits only."}});
    data_->AddCartItem(Goods(3, kMantle, 1, 5));
    data_->AddCartItem(Goods(4, kSabre, 1, 5));
    UIMerchantShopMakeWnd* setUp = OpenVending(3);
    ASSERT_NE(setUp, nullptr);
    auto* mirror = Window<UIMerchantMirrorItemWnd>(42);
    DragCell(*mirror, 0, *setUp);
    UIEditCtrl* price = setUp->GetPriceEdit(0);
    setUp->OnProcess();  // the watch takes the focused row
    struct Case {
        const char* typed;
        int32_t answer;
        const char* shown;
    };
    const Case cases[] = {
        {"12345", 0, "12,345"},
        {"1500000000", 171, "1,000,000,000"},
        {"15000000000", 0, "1,000,000,000"},  // No: the last good price
        {"12a", 0, "1,000,000,000"},
    };
    for (const Case& c : cases) {
        // Throughout these tests 171 is the Yes of a box and 0 stands for No. Yes to the price
        // over a billion sets it to exactly 1,000,000,000, and No brings back the last good price,
        // which by then is the same number. The first case asks nothing, so four cases give three
        // boxes.
        windows_.boxAnswer = c.answer;
        price->SetText(c.typed);
        setUp->OnProcess();
        EXPECT_EQ(price->GetText(), c.shown) << c.typed;
    }
    EXPECT_EQ(windows_.boxTexts, (std::vector<std::string>{"Over a billion?", "Over a billion?", "Digits only."}));

    // With the check on, leaving the row spells the price out; No resets it.
    windows_.boxTexts.clear();
    Press(*setUp, UIMerchantShopMakeWnd::kConfirmBoxId);
    EXPECT_TRUE(UIMerchantShopMakeWnd::PriceConfirmOn());
    // The text is put together from the parts in the table. 305,070,000 holds 3 whole hundred
    // millions; the remaining 5,070,000 holds 507 ten thousands. These are the two numbers
    // expected in the box below.
    price->SetText("305,070,000");
    windows_.boxAnswer = 0;
    // A No makes the commit fail and resets the price to 0, unlike the watch, which returns to the
    // last good price.
    EXPECT_FALSE(setUp->CommitPriceRow(-1));
    const std::string mantle = Goods(3, kMantle, 1).GetItemName();
    ASSERT_EQ(windows_.boxTexts.size(), 1u);
    EXPECT_EQ(windows_.boxTexts[0], mantle + " for 3 hundred million 507 ten thousand Dude?");
    EXPECT_EQ(price->GetText(), "0");
}

// No price is checked while any window's box waits; a table whose threshold
// holds no number spells out every price, a zero one too.
TEST_F(PlayerShops, ThePriceWatchWaitsForEveryBoxAndTheThresholdIsTheTablesNumber) {
    // Entry 2476 holds no number here, so it sets no lower bound and even a price of 0 is spelled
    // out. A zero price adds neither of the two number parts, which leaves only the name, the
    // "for" and the ending.
    ScopedMessageTable texts({{602, "Digits only."}, {2473, "%s for"}, {2474, "100000000"}, {2476, "none"},
                              {2478, " Dude?"}});
    data_->AddCartItem(Goods(3, kMantle, 1, 5));
    UIMerchantShopMakeWnd* setUp = OpenVending(3);
    ASSERT_NE(setUp, nullptr);
    DragCell(*windows_.GetWindow(42), 0, *setUp);
    UIEditCtrl* price = setUp->GetPriceEdit(0);
    setUp->OnProcess();
    UIWindow other;
    // Any window set as the current message box holds the watch back, even one that has nothing to
    // do with the shop. The wrong text stays as typed until the box is gone, and the next
    // OnProcess then finds it. The pointer is taken back before the local window goes out of
    // scope.
    windows_.SetCurrentMessageBox(&other);
    price->SetText("12a");
    setUp->OnProcess();
    EXPECT_TRUE(windows_.boxTexts.empty());
    EXPECT_EQ(price->GetText(), "12a");
    windows_.SetCurrentMessageBox(nullptr);
    setUp->OnProcess();
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{"Digits only."});

    windows_.boxTexts.clear();
    UIMerchantShopMakeWnd::SetPriceConfirm(true);
    price->SetText("0");
    windows_.boxAnswer = 0;
    EXPECT_FALSE(setUp->CommitPriceRow(-1));
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{Goods(3, kMantle, 1).GetItemName() + " for Dude?"});
}

// Each case has a single fault and expects exactly one box, so a second box would fail the test as
// well. An empty price text marks the case without an item, where nothing is dragged. For the zero
// price the box is a question, and the answer No is what stops the opening.
TEST_F(PlayerShops, OkRefusesEachFaultOfAVendingSetUp) {
    struct Case {
        const char* name;
        bool identified;
        const char* price;
        const char* title;
        int32_t box;
    };
    const Case cases[] = {
        {"no item", true, "", "Shop", 2494},      {"unidentified", false, "10", "Shop", 603},
        {"not a number", true, "1x", "Shop", 602}, {"zero price, No", true, "0", "Shop", 604},
        {"no title", true, "10", "", 225},
    };
    for (const Case& c : cases) {
        data_->ClearCartItems();
        ITEM_RECORD mantle = Goods(3, kMantle, 1, 5);
        mantle.isIdentified = c.identified ? 1 : 0;
        data_->AddCartItem(mantle);
        UIMerchantShopMakeWnd* setUp = OpenVending(3);
        ASSERT_NE(setUp, nullptr) << c.name;
        if (*c.price) {
            DragCell(*windows_.GetWindow(42), 0, *setUp);
            // OnProcess is not called between typing and OK, so "1x" is still in the field when OK
            // is pressed. This tests the check that OK makes itself and not the price watch.
            setUp->GetPriceEdit(0)->SetText(c.price);
        }
        setUp->GetTitleEdit()->SetText(c.title);
        windows_.boxTexts.clear();
        windows_.boxAnswer = 0;
        Press(*setUp, UIMerchantShopMakeWnd::kOkId);
        EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{MsgStr(c.box)}) << c.name;
        // The count covers all cases so far, so this also proves that no earlier case sent an open
        // request late.
        EXPECT_EQ(Sent(0xB2, 0x01), 0u) << c.name;
        windows_.DeleteWindow(41);
        windows_.ProcessPostDeletes();
    }
}

// The cases stand on both sides of each limit. The total counts the commission: 20,000,000 plus
// 1,000,000 is refused with 20,999,999 Dude and accepted with 21,000,000. An amount of 8,999
// passes and 9,000 does not; with the 1,000 pieces of the item itself that makes 9,999 against
// 10,000. The refused amount gets 1,000,000 Dude, so that its total of 90,000 cannot be the
// reason.
TEST_F(PlayerShops, ABuyingSetUpChecksAmountsAndTotalsWithTheCommission) {
    ScopedMessageTable texts({{1725, "No price for %s."}, {1726, "%s costs too much."}, {1727, "How many %s?"},
                              {1728, "Too many %s."}, {3683, "Not enough Dude."}});
    struct Case {
        const char* price;
        const char* amount;
        int32_t dude;
        std::string refusal;  // a box, or the chat line of the total
    };
    std::string tonic;
    Goods(7, kTonic, 1000).MakeFullName(tonic);
    const std::vector<Case> cases = {
        {"0", "1", 100000, "No price for " + tonic + "."},
        {"99990001", "1", 100000, tonic + " costs too much."},
        {"10", "0", 100000, "How many " + tonic + "?"},
        {"10", "9000", 1000000, "Too many " + tonic + "."},
        {"20000000", "1", 20999999, "Not enough Dude."},
        {"20000000", "1", 21000000, ""},
        {"10", "8999", 100000, ""},
    };
    for (const Case& c : cases) {
        // The window is made directly and not by the server's packet, so the row count that the
        // packet would bring is set first.
        data_->m_buyingRowCount = 5;
        data_->m_dude = c.dude;
        auto* setUp = dynamic_cast<UIMerchantShopMakeWnd*>(windows_.MakeWindow(174));
        ASSERT_NE(setUp, nullptr);
        data_->AddShopMakeItem(Goods(7, kTonic, 1000), true, 1);
        setUp->GetTitleEdit()->SetText("Wanted");
        setUp->GetPriceEdit(0)->SetText(c.price);
        setUp->GetAmountEdit(0)->SetText(c.amount);
        setUp->OnProcess();
        windows_.boxTexts.clear();
        windows_.chatLines.clear();
        Press(*setUp, UIMerchantShopMakeWnd::kOkId);
        // Boxes and chat lines are put into one list because the refusals use both ways. Comparing
        // the whole list proves that the refusal is the only thing said, whichever way it came.
        std::vector<std::string> said = windows_.boxTexts;
        said.insert(said.end(), windows_.chatLines.begin(), windows_.chatLines.end());
        if (c.refusal.empty())
            EXPECT_TRUE(said.empty()) << c.price << " x " << c.amount;
        else
            EXPECT_EQ(said, std::vector<std::string>{c.refusal}) << c.price << " x " << c.amount;
        windows_.DeleteWindow(174);
        windows_.ProcessPostDeletes();
        // The next case adds the same index 7 again, so the list has to be empty by then.
        data_->ClearShopMakeList();
    }
    // Only the two accepted set-ups went out; 20,000,000 a piece counts
    // 21,000,000 with the commission.
    const std::vector<Bytes> opened = Requests(0x0811, 2);
    EXPECT_EQ(Sent(0x11, 0x08), 2u);
    ByteWriter buy;
    // The fixed part is 89 long: id 2, length 2, budget 4, open byte 1 and title 80. A buying row
    // takes 10, made of item id 4, amount 2 and price 4, which gives 99. Budget and open byte
    // stand before the title here, while a vending request has its open byte after it.
    buy.U16(0x0811).U16(99).U32(21000000).U8(1).FixedString("Wanted", 80).U32(kTonic).U16(1).U32(20000000);
    EXPECT_EQ(opened[0], buy.Take());
}

// OK reads the amount of the first row past the items too; an open request
// of an empty set-up list carries no vending title and no buying budget.
TEST_F(PlayerShops, ABuyingOkReadsTheRowPastItsItemsAndAnEmptyListOpensNothing) {
    data_->m_buyingRowCount = 5;
    auto* setUp = dynamic_cast<UIMerchantShopMakeWnd*>(windows_.MakeWindow(174));
    ASSERT_NE(setUp, nullptr);
    data_->AddShopMakeItem(Goods(7, kTonic, 1000), true, 1);
    // The item was put straight into the list behind the window, so the set-up is told to refresh
    // before its fields are filled in.
    setUp->SendMsg(nullptr, UIMerchantShopMakeWnd::MSG_REFRESH);
    setUp->GetTitleEdit()->SetText("Wanted");
    setUp->GetPriceEdit(0)->SetText("10");
    setUp->GetAmountEdit(0)->SetText("5");
    // Row 1 has no item, yet its amount is read as well, so the text "x" there is enough to stop
    // an otherwise good set-up.
    setUp->GetAmountEdit(1)->SetText("x");
    Press(*setUp, UIMerchantShopMakeWnd::kOkId);
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{MsgStr(602)});
    EXPECT_EQ(Sent(0x11, 0x08), 0u);
    windows_.DeleteWindow(174);
    windows_.ProcessPostDeletes();

    data_->ClearShopMakeList();
    const std::string title = "Nothing";
    // Messages 82 and 271 send the vending and the buying open request without going through a
    // set-up window. The title is passed as a bare pointer, so the string has to live until both
    // calls return. With no rows the lengths are just the fixed parts, 85 and 89.
    mode_.SendMsg(82, reinterpret_cast<intptr_t>(title.c_str()), 1);
    mode_.SendMsg(271, reinterpret_cast<intptr_t>(title.c_str()), 1, 500);
    ByteWriter vending, buying;
    // Asked to open (second value 1), the requests carry the title and the
    // budget; the empty list leaves the open byte 0.
    vending.U16(0x01B2).U16(85).FixedString(title, 80).U8(0);
    buying.U16(0x0811).U16(89).U32(500).U8(0).FixedString(title, 80);
    EXPECT_EQ(Requests(0x01B2, 1)[0], vending.Take());
    EXPECT_EQ(Requests(0x0811, 1)[0], buying.Take());
}

// A buying store that could not open: refusals 1 and 10 close the set-up,
// 2 says by how much the weight is over nine tenths of the limit (a tenth
// of the server's figure, fractions kept until the end), 9 only says so.
TEST_F(PlayerShops, ABuyingStoreRefusalClosesTheSetUpOrSaysWhy) {
    ScopedMessageTable texts({{1741, "Cannot open."}, {1742, "Over by %d."}, {1797, "Not now."}, {3229, "Refused."}});
    struct Case {
        uint16_t result;
        uint32_t value;
        std::string said;
        bool closes;
    };
    const Case cases[] = {
        {1, 0, "Cannot open.", true}, {10, 0, "Refused.", true}, {2, 29, "Over by 1.", false},
        {9, 0, "Not now.", false},    {4, 0, "", false},
    };
    // 29 tenths count as 2: 2 + 10 - 0.9 x 12 is 1.2.
    data_->m_weight = 10;
    data_->m_maxWeight = 12;
    for (const Case& c : cases) {
        data_->m_buyingRowCount = 5;
        ASSERT_NE(windows_.MakeWindow(174), nullptr) << c.result;
        windows_.boxTexts.clear();
        windows_.chatLines.clear();
        // The packet gives the result and a value that matters for result 2 alone. Result 4 is one
        // the client has no answer to: it says nothing and leaves the set-up open.
        Feed(ByteWriter().U16(0x0812).U16(c.result).U32(c.value).Take());
        std::vector<std::string> said = windows_.boxTexts;
        said.insert(said.end(), windows_.chatLines.begin(), windows_.chatLines.end());
        EXPECT_EQ(said, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said}) << c.result;
        windows_.ProcessPostDeletes();
        // Compared after the clearing, so a window that is merely on its way out counts as closed.
        // The deletion below then serves the cases that leave the set-up open, so that each round
        // starts with a new one.
        EXPECT_EQ(windows_.GetWindow(174) == nullptr, c.closes) << c.result;
        windows_.DeleteWindow(174);
        windows_.ProcessPostDeletes();
    }
}

// The set-up rows are labelled by kind; a buying set-up's bottom rows show
// what it may spend, the player's Dude and weight (red from half the limit)
// and its notice.
TEST_F(PlayerShops, TheSetUpsLabelTheirRowsAndTheBuyingBar) {
    ScopedMessageTable texts({{369, "Price"}, {1721, "Price each"}, {588, "ea."}, {1722, "Your Dude"},
                              {1723, "Spend at most"}, {3224, "Bought items go to the bag."}});
    data_->m_buyingRowCount = 5;
    data_->m_dude = 12345;
    data_->m_maxWeight = 1000;
    auto* buying = dynamic_cast<UIMerchantShopMakeWnd*>(windows_.MakeWindow(174));
    ASSERT_NE(buying, nullptr);
    // The two weights lie on either side of half the limit of 1,000: 600 is drawn in red, 0xFF
    // with red in the low byte, and 400 in black. Each round uses a new recorder, so a text drawn
    // in the first round cannot satisfy the second.
    for (const auto& [weight, colour] : {std::pair{600, 0xFFu}, std::pair{400, 0u}}) {
        data_->m_weight = weight;
        RecordingDrawing drawing;
        drawing.Attach(*buying);
        buying->OnDraw();
        const RecordingDrawing::Call* each = drawing.FindText("Price each");
        ASSERT_NE(each, nullptr) << ::testing::PrintToString(drawing.Texts());
        EXPECT_EQ(each->x, buying->GetWidth() - 155);
        EXPECT_NE(drawing.FindText("ea."), nullptr);
        const RecordingDrawing::Call* spend = drawing.FindText("Spend at most");
        ASSERT_NE(spend, nullptr);
        EXPECT_EQ(spend->x, 5);
        EXPECT_NE(drawing.FindText("Your Dude"), nullptr);
        EXPECT_NE(drawing.FindText("12,345 Dude"), nullptr);
        const RecordingDrawing::Call* load = drawing.FindText(FormatMsg("Weight : %3d / %3d", weight, 1000));
        ASSERT_NE(load, nullptr) << weight;
        EXPECT_EQ(load->colour, colour) << weight;
        const RecordingDrawing::Call* notice = drawing.FindText("Bought items go to the bag.");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->y, buying->GetHeight() - 72);
        EXPECT_EQ(notice->colour, 0xFFu);
    }
    windows_.DeleteWindow(174);
    windows_.ProcessPostDeletes();

    // As with the buying set-up, the row count is given before the window is made directly. The
    // price label sits 165 pixels from the right edge here and 155 in a buying set-up.
    data_->m_vendingRowCount = 3;
    auto* vending = dynamic_cast<UIMerchantShopMakeWnd*>(windows_.MakeWindow(41));
    ASSERT_NE(vending, nullptr);
    RecordingDrawing drawing;
    drawing.Attach(*vending);
    vending->OnDraw();
    const RecordingDrawing::Call* price = drawing.FindText("Price");
    ASSERT_NE(price, nullptr) << ::testing::PrintToString(drawing.Texts());
    EXPECT_EQ(price->x, vending->GetWidth() - 165);
}

TEST_F(PlayerShops, APlacedShopHidesWhileTheCellIsChosenAndSendsIt) {
    data_->AddCartItem(Goods(3, kMantle, 1, 5));
    data_->AddCartItem(Goods(4, kSabre, 1, 5));
    // Only the cart's index 4 may be sold on the cell.
    Feed(testsupport::VarPacket(0x0A7E, ByteWriter().U8(4).U16(4).Take()));
    auto* setUp = Window<UIMerchantShopMakeWnd>(41);
    ASSERT_NE(setUp, nullptr);
    EXPECT_TRUE(setUp->IsPlaceCapable());
    auto* mirror = Window<UIMerchantMirrorItemWnd>(42);
    ASSERT_NE(mirror, nullptr);
    // The cart holds two items but the packet lists one index, so the mirror shows a single row.
    // The sale below has to carry index 4.
    ASSERT_EQ(mirror->GetItems().size(), 1u);
    setUp->Move(0, 0);
    mirror->Move(420, 0);
    DragCell(*mirror, 0, *setUp);
    setUp->GetTitleEdit()->SetText("Corner");
    setUp->GetPriceEdit(0)->SetText("800");
    // For a shop on a cell OK sends nothing yet. It hides the set-up and its mirror and waits for
    // the cell; the request goes out only after the cell is confirmed.
    Press(*setUp, UIMerchantShopMakeWnd::kOkId);
    EXPECT_TRUE(setUp->IsInPlaceMode());
    EXPECT_EQ(setUp->GetShow(), 0);
    EXPECT_EQ(mirror->GetShow(), 0);
    // No: back to choosing; Yes: the request with the cell.
    windows_.boxAnswer = 0;
    setUp->ChoosePlaceCell(10, 12);
    EXPECT_TRUE(setUp->IsInPlaceMode());
    EXPECT_EQ(setUp->GetShow(), 0);
    EXPECT_EQ(Sent(0x7F, 0x0A), 0u);
    windows_.boxAnswer = 171;
    setUp->ChoosePlaceCell(10, 12);
    ByteWriter placed;
    // The cell's two coordinates add 4 to the title, id and length, making 88, and the one row
    // adds 8, which gives 96. There is no open byte in this request.
    placed.U16(0x0A7F).U16(96).FixedString("Corner", 80).U16(10).U16(12).U16(4).U16(1).U32(800);
    EXPECT_EQ(Requests(0x0A7F, 1)[0], placed.Take());
    // Only the open request of an unplaced shop empties the set-up list.
    EXPECT_EQ(data_->GetShopMakeItemCount(), 1);
    // Cancel while the cell is not being chosen withdraws the placed set-up.
    Press(*setUp, UIMerchantShopMakeWnd::kCancelId);
    EXPECT_EQ(Requests(0x0A8C, 1)[0], (ByteWriter().U16(0x0A8C).Take()));
}

TEST_F(PlayerShops, AnotherPlayersShopIsPickedFromAndBought) {
    ScopedMessageTable texts({{1706, "Only %d offered."}, {1704, "At most %d."}});
    Feed(List(0x0133, {Offer63(100, 5, 6, kTonic), Offer63(1, 32000, 7, kMantle), Offer63(9, 1, 8, kSabre)},
              ByteWriter().U32(kSeller).U32(77).Take()));
    auto* shop = Window<UIMerchantItemShopWnd>(43);
    auto* pick = Window<UIMerchantItemPurchaseWnd>(44);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(pick, nullptr);
    shop->Move(0, 0);
    pick->Move(300, 0);
    EXPECT_EQ(shop->GetVisibleRows(), 4) << "three offers keep four rows";

    // Picks pieces of one offer: it presses on the row, releases over the pick window and answers
    // the count box. Rows are 32 pixels high from y = 17, so row 1 is pressed at 17 + 32 + 8 = 57.
    auto pickRow = [&](int32_t row, const char* count) {
        shop->OnLBtnDown(56, 17 + 32 * row + 8);
        mode_.SendMsg(17, pick->GetX() + 60, pick->GetY() + 30);
        Count(count, UIItemDropCntWnd::kToShopPick);
    };
    pickRow(0, "3");
    // 3 + 3 is more than the 5 offered, so the second pick adds only 2 and the chat line names the
    // offer.
    pickRow(0, "3");
    EXPECT_EQ(data_->GetMerchantBuyItemAmountByIndex(6), 5);
    EXPECT_EQ(windows_.chatLines.back(), "Only 5 offered.");
    // 25,000 + 10,000 of 32,000 offered: cut to the offer, then to the most of one row.
    pickRow(1, "25000");
    windows_.chatLines.clear();
    // 35,000 passes two limits and each one reports itself. The order of the two lines shows that
    // the offer of 32,000 is applied first and the 30,000 of one row after it.
    pickRow(1, "10000");
    EXPECT_EQ(data_->GetMerchantBuyItemAmountByIndex(7), 30000);
    EXPECT_EQ(windows_.chatLines, (std::vector<std::string>{"Only 32000 offered.", "At most 30000."}));

    // Only the tonics: the mantles go back onto the shop.
    pick->OnLBtnDown(56, 17 + 32 + 8);
    mode_.SendMsg(17, shop->GetX() + 60, shop->GetY() + 30);
    Count("30000", UIItemDropCntWnd::kBackToShop);
    EXPECT_EQ(data_->GetMerchantBuyItemCount(), 1);
    // The buy button sends no request. It closes the shop and opens the confirmation, which shows
    // the total, 5 x 100 = 500, and the request goes out from there.
    Press(*pick, UIMerchantItemPurchaseWnd::kBuyId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(windows_.GetWindow(43), nullptr);
    auto* confirm = Window<UIMerchantItemPurchaseMSGWnd>(230);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetTotalText().substr(0, 3), "500");
    Press(*confirm, UIMerchantItemPurchaseMSGWnd::kBuyId);
    ByteWriter buy;
    // The length is 16: id 2, length 2, seller 4, store number 4, and one row of count 2 and index
    // 2. The count stands before the index, the reverse of the open request's rows.
    buy.U16(0x0801).U16(16).U32(kSeller).U32(77).U16(5).U16(6);
    EXPECT_EQ(Requests(0x0801, 1)[0], buy.Take());
}

// Alt + right click moves a whole offered row into the pick and back; a
// plain right click shows the item. The balloons name the row's item.
TEST_F(PlayerShops, AltRightClicksMoveWholeRowsAndBalloonsNameThem) {
    Feed(List(0x0133, {Offer63(100, 5, 6, kTonic), Offer63(9, 1, 8, kSabre)},
              ByteWriter().U32(kSeller).U32(77).Take()));
    auto* shop = Window<UIMerchantItemShopWnd>(43);
    auto* pick = Window<UIMerchantItemPurchaseWnd>(44);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(pick, nullptr);
    const int32_t rowY = 17 + 8;
    {
        // The key counts as held only inside these braces, so the next right click is a plain one.
        platform::ScopedHeldKeys alt({platform::VK_MENU});
        shop->OnRBtnDown(56, rowY);
    }
    EXPECT_EQ(data_->GetMerchantBuyItemAmountByIndex(6), 5) << "the whole offer";
    windows_.calls.clear();
    shop->OnRBtnDown(56, rowY);
    EXPECT_EQ(data_->GetMerchantBuyItemAmountByIndex(6), 5);
    bool shown = false;
    for (const auto& call : windows_.calls) shown = shown || (call.id == 12 && call.message == 24);
    EXPECT_TRUE(shown) << "a plain right click shows the item";

    std::string tonic;
    shop->GetItems()[0].MakeFullName(tonic);
    // The two points lie in the same row, far apart, and must both give the same balloon.
    for (const int32_t x : {56, 150}) {
        shop->OnMouseHover(x, rowY);
        ASSERT_NE(mode_.GetBalloon(), nullptr);
        EXPECT_EQ(mode_.GetBalloon()->GetText(), tonic) << x;
    }
    pick->OnMouseHover(56, rowY);
    // The balloon of the pick shows the picked count and the price of a single piece, 100, not the
    // 500 of the whole row.
    EXPECT_EQ(mode_.GetBalloon()->GetText(), FormatMsg("%s %d %s %s Dude", tonic, 5, MsgStr(588), "100"));

    {
        platform::ScopedHeldKeys alt({platform::VK_MENU});
        pick->OnRBtnDown(56, rowY);
    }
    EXPECT_EQ(data_->GetMerchantBuyItemCount(), 0) << "the row went back";
}

// The browsed shop draws its title with the seller's label, the prices in the
// colour of their amount and, for a buying shop, the wanted count in red; a
// buying shop's countdown pushes its limit line aside.
TEST_F(PlayerShops, TheBrowsedShopsRowsAndTitleAreDrawnByKind) {
    ScopedMessageTable texts({{182, "x %d"}, {2927, "%d d %02d:%02d:%02d left"}});
    Feed(List(0x0133, {Offer63(150000, 5, 6, kTonic)}, ByteWriter().U32(kSeller).U32(77).Take()));
    auto* shop = Window<UIMerchantItemShopWnd>(43);
    ASSERT_NE(shop, nullptr);
    RecordingDrawing drawing;
    drawing.Attach(*shop);
    shop->OnDraw();
    // The spaces around the number belong to the drawn text, so the search has to include them.
    const RecordingDrawing::Call* price = drawing.FindText(" 150,000 ");
    ASSERT_NE(price, nullptr) << ::testing::PrintToString(drawing.Texts());
    EXPECT_EQ(price->colour, static_cast<uint32_t>(UIWindow::GetDudeColor(150000).first));
    const RecordingDrawing::Call* title = drawing.FindText(MsgStr(227));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 16);
    EXPECT_EQ(title->y, 2);
    EXPECT_EQ(shop->TitleText(), MsgStr(227)) << "no name known yet: the label alone";

    Feed(BuyingStoreList(1000));
    auto* store = Window<UIMerchantItemShopWnd>(177);
    ASSERT_NE(store, nullptr);
    // One recorder serves both windows, so it is taken off the shop before it is put on the store.
    drawing.Detach();
    drawing.Attach(*store);
    store->SetRemainingTime(90000);
    store->OnDraw();
    const RecordingDrawing::Call* wanted = drawing.FindText(FormatMsg(MsgStr(182), 30));
    ASSERT_NE(wanted, nullptr) << ::testing::PrintToString(drawing.Texts());
    EXPECT_EQ(wanted->colour, 0xFFu) << wanted->text << ::testing::PrintToString(drawing.Texts());
    ASSERT_NE(store->GetLimitText(), nullptr);
    EXPECT_EQ(store->GetLimitText()->GetX(), 170);
    EXPECT_EQ(store->GetLimitText()->GetY(), store->GetHeight() - 20);
}

TEST_F(PlayerShops, ABuyingStoreTakesThePlayersItemsFromItsMirror) {
    ScopedMessageTable texts({{1739, "Wanted only %d."}, {694, "Too much Dude."}, {1740, "Over the budget."}});
    data_->AddInventoryItem(Goods(11, kTonic, 50), false);
    data_->AddInventoryItem(Goods(12, kSabre, 1, 5), false);
    // The table allows both goods, so the sabre is missing from the mirror because this store does
    // not want it, and not because the table forbids it.
    data_->Tables().buyingStoreItems = {static_cast<int32_t>(kTonic), static_cast<int32_t>(kSabre)};
    const auto [pick, mirror] = OpenBuyingStore(1000);
    ASSERT_NE(pick, nullptr);
    ASSERT_NE(mirror, nullptr);
    ASSERT_EQ(mirror->GetItems().size(), 1u) << "only what the store wants";
    EXPECT_EQ(mirror->GetItems()[0].price, 20);
    DragCell(*mirror, 0, *pick);
    // The player holds 50 and asks for 40, but the store wants 30, so the pick gets 30. The
    // mirror's row goes away as a whole, although the player has more tonics than were picked.
    Count("40", UIItemDropCntWnd::kToBuyingPick);
    EXPECT_EQ(data_->GetMerchantBuyItemAmountByIndex(11), 30);
    EXPECT_EQ(windows_.chatLines.back(), "Wanted only 30.");
    EXPECT_EQ(data_->GetMirrorItemCount(), 0);
    // 30 x 20 = 600 is within the budget of 1,000: the sale goes out.
    Press(*pick, UIMerchantItemPurchaseWnd::kBuyId);
    ByteWriter sell;
    // The length is 20: id, length, seller and store take 12, and the row takes 8 for index 2,
    // item id 4 and count 2. Unlike a purchase, this sale goes out from the pick at once, without
    // the confirmation window.
    sell.U16(0x0819).U16(20).U32(kSeller).U32(9).U16(11).U32(kTonic).U16(30);
    EXPECT_EQ(Requests(0x0819, 1)[0], sell.Take());
}

TEST_F(PlayerShops, PriceTextsSaturateAndTheCommissionStartsAboveTenMillion) {
    struct Case {
        const char* text;
        bool number;
        int64_t value;
    };
    // Commas are skipped, a leading space is allowed and an empty text reads as 0. A point or a
    // minus sign makes the text no number. Very large numbers stop at fifteen nines and do not
    // overflow, while the fourteen nines below that are kept exactly.
    const Case cases[] = {
        {"12,345,678", true, 12345678}, {"99999999999999", true, 99999999999999LL}, {"", true, 0},
        {" 7", true, 7},                {"1.5", false, 0},                        {"-3", false, 0},
        {"9,999,999,999,999,999,999", true, 999999999999999LL},
    };
    for (const Case& c : cases) {
        // No accepted text gives -1, so a reader that reports success without setting the value is
        // caught. For refused texts the value is left unchecked.
        int64_t value = -1;
        EXPECT_EQ(UIMerchantShopMakeWnd::ReadPriceText(c.text, value), c.number) << c.text;
        if (c.number) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // The commission is a twentieth of the whole price, not of the part above ten million.
    // 10,000,000 itself is free, and 10,000,001 gives 500,000 with the fraction dropped.
    for (const auto& [price, kept] : std::vector<std::pair<int64_t, int64_t>>{
             {10000000, 0}, {10000001, 500000}, {20000000, 1000000}, {1000000000, 50000000}})
        EXPECT_EQ(UIMerchantShopMakeWnd::Commission(price), kept) << price;
}

TEST_F(PlayerShops, APlacedBuyingStoreSendsItsCellAndAnUnknownResultChangesNothing) {
    Feed(ByteWriter().U16(0x0A93).U8(3).Take());
    auto* setUp = Window<UIMerchantShopMakeWnd>(174);
    ASSERT_NE(setUp, nullptr);
    EXPECT_TRUE(setUp->IsPlaceCapable());
    data_->AddShopMakeItem(Goods(7, kTonic, 10), true, 1);
    setUp->GetTitleEdit()->SetText("Tonics wanted");
    setUp->GetPriceEdit(0)->SetText("40");
    setUp->GetAmountEdit(0)->SetText("25");
    setUp->OnProcess();
    Press(*setUp, UIMerchantShopMakeWnd::kOkId);
    ASSERT_TRUE(setUp->IsInPlaceMode());
    windows_.boxAnswer = 171;
    setUp->ChoosePlaceCell(33, 44);
    ByteWriter placed;
    // The budget of 1000 is 25 x 40 with no commission at this price. The fixed part is 96 long:
    // id 2, length 2, budget 4, a zero field 4, title 80 and the cell 4. One row of 10 makes it
    // 106.
    placed.U16(0x0A92).U16(106).U32(1000).U32(0).FixedString("Tonics wanted", 80).U16(33).U16(44);
    placed.U32(kTonic).U16(25).U32(40);
    EXPECT_EQ(Requests(0x0A92, 1)[0], placed.Take());
    // A vending result the client does not know leaves the set-up as it is.
    data_->AddCartItem(Goods(3, kMantle, 1, 5));
    ASSERT_NE(OpenVending(3), nullptr);
    Feed(ByteWriter().U16(0x0A28).U8(2).Take());
    windows_.ProcessPostDeletes();
    EXPECT_NE(windows_.GetWindow(41), nullptr);
    EXPECT_EQ(windows_.GetWindow(45), nullptr);
}

TEST_F(PlayerShops, ABuyingStoreSaleMustFitThePlayersDudeAndTheStoresBudget) {
    ScopedMessageTable texts({{694, "Too much Dude."}, {1740, "Over the budget."}});
    data_->AddInventoryItem(Goods(11, kTonic, 50), false);
    data_->Tables().buyingStoreItems = {static_cast<int32_t>(kTonic)};
    const auto [pick, mirror] = OpenBuyingStore(100);
    ASSERT_NE(pick, nullptr);
    ASSERT_NE(mirror, nullptr);
    // 2,147,483,600 Dude and 10 x 20 more would pass the 32-bit amount.
    data_->m_dude = 2147483600;
    DragCell(*mirror, 0, *pick);
    Count("10", UIItemDropCntWnd::kToBuyingPick);
    EXPECT_EQ(data_->GetMerchantBuyItemCount(), 0);
    ASSERT_FALSE(windows_.chatLines.empty());
    EXPECT_EQ(windows_.chatLines.back(), "Too much Dude.");
    // 10 x 20 = 200 is over the store's budget of 100: asked, nothing sent.
    data_->m_dude = 1000;
    DragCell(*mirror, 0, *pick);
    Count("10", UIItemDropCntWnd::kToBuyingPick);
    ASSERT_EQ(data_->GetMerchantBuyItemCount(), 1);
    Press(*pick, UIMerchantItemPurchaseWnd::kBuyId);
    EXPECT_EQ(windows_.boxTexts.back(), "Over the budget.");
    EXPECT_NE(windows_.GetWindow(178), nullptr);
    // The replay keeps the store's budget.
    auto* store = Window<UIMerchantItemShopWnd>(177);
    ASSERT_NE(store, nullptr);
    // The state is read before the window goes. The new window starts with a budget of 0, so the
    // 100 found after message 123 can only come from the state.
    const std::vector<uint8_t> state = store->GetReplayState();
    windows_.DeleteWindow(177);
    windows_.ProcessPostDeletes();
    auto* again = dynamic_cast<UIMerchantItemShopWnd*>(windows_.MakeWindow(177));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetBudget(), 0);
    again->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(state.data()), static_cast<intptr_t>(state.size()));
    EXPECT_EQ(again->GetBudget(), 100);
    // A cut state changes nothing.
    again->SendMsg(nullptr, 119, 5);
    again->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(state.data()), static_cast<intptr_t>(state.size() - 3));
    EXPECT_EQ(again->GetBudget(), 5);
}

TEST_F(PlayerShops, TheShopWindowGrowsWithItsOffers) {
    std::initializer_list<Bytes> six = {Offer63(1, 1, 1, kTonic), Offer63(1, 1, 2, kTonic), Offer63(1, 1, 3, kTonic),
                                        Offer63(1, 1, 4, kTonic), Offer63(1, 1, 5, kTonic), Offer63(1, 1, 6, kTonic)};
    Feed(List(0x0133, six, ByteWriter().U32(kSeller).U32(1).Take()));
    auto* shop = Window<UIMerchantItemShopWnd>(43);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetVisibleRows(), 6);
    const int32_t sixRows = shop->GetHeight();
    Feed(List(0x0133, {Offer63(1, 1, 1, kTonic)}, ByteWriter().U32(kSeller).U32(1).Take()));
    EXPECT_EQ(shop->GetVisibleRows(), 4);
    // Six offers take six rows, but one offer still keeps the least of four, so the window shrinks
    // by 2 x 32 = 64 pixels.
    EXPECT_EQ(shop->GetHeight(), sixRows - 64);

    // The saved width snaps by whole cells from 280: a buying store may grow
    // to 426 (snapped 408) for its wanted counts, so its default 350 stays
    // 344; a vending shop stops at 320 (312).
    Feed(BuyingStoreList(1000));
    auto* store = Window<UIMerchantItemShopWnd>(177);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetWidth(), 344);
    struct Case {
        UIMerchantItemShopWnd* window;
        int32_t saved, width;
    };
    for (const Case& c : {Case{store, 350, 344}, Case{store, 500, 408}, Case{shop, 300, 280}, Case{shop, 500, 312}}) {
        // Kind 1 is the buying store, whose layout is kept under its own window id. The width is
        // written into the stored record first and the window then reads it from the message, as
        // it would a saved layout.
        LayoutRecord* layout = windows_.GetLayouts().ForWindow(c.window->GetKind() == 1 ? 177 : 43);
        ASSERT_NE(layout, nullptr);
        layout->W() = c.saved;
        c.window->SendMsg(nullptr, windowmsg::LAYOUT_RECORD, reinterpret_cast<intptr_t>(layout));
        EXPECT_EQ(c.window->GetWidth(), c.width) << c.window->GetKind() << " " << c.saved;
    }
}

TEST_F(PlayerShops, TheOwnShopRingsOnlyWhenAskedAndClosesByItsKind) {
    RecordingSound sound;
    ASSERT_TRUE(sound.ok());
    Feed(List(0x0136, {Own57(100, 2, 5, kTonic)}, ByteWriter().U32(kPlayerAid).Take()));
    Feed(ByteWriter().U16(0x0A28).U8(0).Take());
    auto* own = Window<UIMerchantItemMyShopWnd>(45);
    ASSERT_NE(own, nullptr);
    // Two sales of one piece leave 3 of the 5 tonics, so the shop stays open and the switch can be
    // pressed between them. The first sale is silent and only the second one rings.
    Feed(ByteWriter().U16(0x0137).U16(2).U16(1).Take());
    EXPECT_TRUE(sound.played.empty());
    Press(*own, UIMerchantItemMyShopWnd::kSoundBoxId);
    Feed(ByteWriter().U16(0x0137).U16(2).U16(1).Take());
    EXPECT_EQ(sound.played, std::vector<std::string>{"effect\\ef_steal.wav"});
    // Closing: the vending shop asks the server to close it.
    Press(*own, UIMerchantItemMyShopWnd::kCloseId);
    EXPECT_EQ(Requests(0x012E, 1)[0], (ByteWriter().U16(0x012E).Take()));
    EXPECT_EQ(data_->GetMyShopItemCount(), 0);

    // The own buying store closes with its own request.
    ByteWriter store;
    store.U32(kPlayerAid).U32(9000).U32(20).U16(3).U8(0).U32(kTonic);
    Feed(testsupport::VarPacket(0x0813, store.Take()));
    auto* buying = Window<UIMerchantItemMyShopWnd>(176);
    ASSERT_NE(buying, nullptr);
    Press(*buying, UIMerchantItemMyShopWnd::kCloseId);
    EXPECT_EQ(Requests(0x0815, 1)[0], (ByteWriter().U16(0x0815).Take()));

    // A shop on a cell hides the sound switch and asks before it closes.
    Feed(List(0x0136, {Own57(100, 2, 5, kTonic)}, ByteWriter().U32(kPlayerAid).Take()));
    ByteWriter placed;
    placed.U32(kPlayerAid).U32(4).U8(1).U32(600000);
    const Bytes record = Offer63(100, 5, 2, kTonic);
    placed.Bytes(record.data(), record.size());
    Feed(testsupport::VarPacket(0x0A8D, placed.Take()));
    own = Window<UIMerchantItemMyShopWnd>(45);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->IsPlaced());
    // The switch was turned on above, and the state belongs to the class, so this shows that a
    // placed shop turns the sound off and does not merely hide its box.
    EXPECT_FALSE(UIMerchantItemMyShopWnd::SaleSoundOn());
    EXPECT_EQ(own->GetSoundBox()->GetShow(), 0);
    windows_.boxAnswer = 0;
    Press(*own, UIMerchantItemMyShopWnd::kPlacedCloseId);
    EXPECT_NE(windows_.GetWindow(45), nullptr);
    windows_.boxAnswer = 171;
    Press(*own, UIMerchantItemMyShopWnd::kPlacedCloseId);
    // The request of a placed shop names its owner, while the plain close requests above consist
    // of the id alone. The No just before left the window open.
    EXPECT_EQ(Requests(0x0A80, 1)[0], (ByteWriter().U16(0x0A80).U32(kPlayerAid).Take()));
}

// The own shop shows its items as a grid that keeps them (no drag out),
// with balloons by kind, a grip that snaps the grid, and a buying shop's
// countdown low in the smaller font.
TEST_F(PlayerShops, TheOwnShopIsAGridWithBalloonsByKind) {
    ScopedMessageTable texts({{1736, "%s wanted at %s, %d left"}, {2927, "%d d %02d:%02d:%02d left"}});
    Feed(List(0x0136, {Own57(100, 2, 5, kTonic), Own57(2500, 1, 6, kSabre)}, ByteWriter().U32(kPlayerAid).Take()));
    Feed(ByteWriter().U16(0x0A28).U8(0).Take());
    auto* own = Window<UIMerchantItemMyShopWnd>(45);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetColumns(), (own->GetWidth() - 40) / 32);
    ASSERT_EQ(own->GetItems().size(), 2u);
    own->OnLBtnDown(56, 25);
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_NONE) << "the shop's items stay in it";
    std::string sabre;
    own->GetItems()[1].MakeFullName(sabre);
    own->OnMouseHover(56 + 32, 25);
    ASSERT_NE(mode_.GetBalloon(), nullptr);
    EXPECT_EQ(mode_.GetBalloon()->GetText(), FormatMsg("%s %s Dude", sabre, "2,500"));
    // Message 14 asks for 300 x 200 and the grip snaps both sizes down, to 280 wide and 184 high.
    // Four rows of 32 take 128 of that height.
    own->SendMsg(nullptr, 14, 7, 300, 200);
    EXPECT_EQ(own->GetWidth(), 280);
    EXPECT_EQ(own->GetHeight(), 184);
    EXPECT_EQ(own->GetVisibleRows(), 4);

    ByteWriter store;
    store.U32(kPlayerAid).U32(9000).U32(20).U16(3).U8(0).U32(kTonic);
    Feed(testsupport::VarPacket(0x0813, store.Take()));
    auto* buying = Window<UIMerchantItemMyShopWnd>(176);
    ASSERT_NE(buying, nullptr);
    std::string tonic;
    buying->GetItems()[0].MakeFullName(tonic);
    buying->OnMouseHover(56, 25);
    EXPECT_EQ(mode_.GetBalloon()->GetText(), FormatMsg(MsgStr(1736), tonic, "20", 3));
    // The time is in milliseconds: 90,000 is one minute and 30 seconds, which fills the four
    // numbers of the text with 0, 0, 1 and 30.
    buying->SetRemainingTime(90000);
    RecordingDrawing drawing;
    drawing.Attach(*buying);
    buying->OnDraw();
    const RecordingDrawing::Call* left = drawing.FindText(FormatMsg(MsgStr(2927), 0, 0, 1, 30));
    ASSERT_NE(left, nullptr) << ::testing::PrintToString(drawing.Texts());
    EXPECT_EQ(left->x, 12);
    EXPECT_EQ(left->y, buying->GetHeight() - 12);

    // The own store's replay state is its two empty blocks; a state that
    // carries a limit block before the end still gives the limit.
    const std::vector<uint8_t> empty{0x3A, 0x52, 0, 0, 0, 0, 0x3B, 0x52, 0, 0, 0, 0};
    EXPECT_EQ(buying->GetReplayState(), empty);
    std::vector<uint8_t> withLimit;
    // The limit block 21052 is placed between the opening block 21050 and the closing block 21051.
    // The own store does not write it, but it must read it, and the value comes back through
    // GetBudget.
    MakeTlvBlock(withLimit, 21050, {});
    MakeTlvI32Block(withLimit, 21052, 4321);
    MakeTlvBlock(withLimit, 21051, {});
    buying->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(withLimit.data()),
                    static_cast<intptr_t>(withLimit.size()));
    EXPECT_EQ(buying->GetBudget(), 4321);
}

TEST_F(PlayerShops, TheBrowsedShopsCountdownTurnsRedInTheLastMinute) {
    ScopedMessageTable texts({{2927, "%d d %02d:%02d:%02d left"}});
    ByteWriter head;
    // The zero byte and the time of 90,000 ms follow the seller and the store number. This is the
    // same packet id that describes the player's own placed shop, but with another player as its
    // owner it fills the browsed window.
    head.U32(kSeller).U32(77).U8(0).U32(90000);
    Feed(List(0x0A8D, {Offer63(100, 5, 6, kTonic)}, head.Take()));
    auto* shop = Window<UIMerchantItemShopWnd>(43);
    ASSERT_NE(shop, nullptr);
    RecordingDrawing drawing;
    drawing.Attach(*shop);
    struct Case {
        uint32_t left;  // ms
        int minutes, seconds;
        uint32_t colour;
    };
    // The cases surround the border: 60,001 ms is still black and 60,000 is red, although both
    // read as one minute, since parts of a second are dropped.
    const Case cases[] = {{90000, 1, 30, 0}, {60001, 1, 0, 0}, {60000, 1, 0, 0xFF}, {1000, 0, 1, 0xFF}};
    uint32_t left = 90000;
    for (const Case& c : cases) {
        // The clock moves on by the difference to the case before, so the cases must run from the
        // longest time to the shortest. The first difference is 0.
        clock_.Advance(left - c.left);
        left = c.left;
        drawing.Clear();
        shop->OnDraw();
        const RecordingDrawing::Call* text = drawing.FindText(FormatMsg(MsgStr(2927), 0, 0, c.minutes, c.seconds));
        ASSERT_NE(text, nullptr) << c.left << ::testing::PrintToString(drawing.Texts());
        EXPECT_EQ(text->colour, c.colour) << c.left;
        EXPECT_EQ(text->x, 20);
        EXPECT_EQ(text->y, shop->GetHeight() - 20);
    }
    // The last second passes, which makes 90,000 ms in all. At zero the text is empty and no
    // countdown of zeros is drawn.
    clock_.Advance(1000);
    drawing.Clear();
    shop->OnDraw();
    EXPECT_EQ(shop->RemainingText(), "");
    EXPECT_EQ(drawing.FindText(FormatMsg(MsgStr(2927), 0, 0, 0, 0)), nullptr)
        << "time up: no countdown" << ::testing::PrintToString(drawing.Texts());
}

// A replayed pick shows its selection; a replayed sale to a buying store
// ends with its seller and store forgotten.
TEST_F(PlayerShops, ReplayedPicksRestoreByTheirKind) {
    Feed(List(0x0133, {Offer63(100, 5, 6, kTonic)}, ByteWriter().U32(kSeller).U32(77).Take()));
    auto* pick = Window<UIMerchantItemPurchaseWnd>(44);
    ASSERT_NE(pick, nullptr);
    const std::vector<uint8_t> vending = pick->GetReplayState();
    // The item goes straight into the list behind the window, so the pick does not show it yet.
    // Restoring the state with message 123 is what makes the window read the list again.
    data_->AddMerchantBuyItem(Goods(6, kTonic, 2));
    EXPECT_TRUE(pick->GetItems().empty());
    pick->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(vending.data()), static_cast<intptr_t>(vending.size()));
    EXPECT_EQ(pick->GetItems().size(), 1u);
    EXPECT_EQ(pick->GetOwnerId(), kSeller);

    Feed(BuyingStoreList(1000));
    auto* sale = Window<UIMerchantItemPurchaseWnd>(178);
    ASSERT_NE(sale, nullptr);
    ASSERT_EQ(sale->GetOwnerId(), kSeller);
    ASSERT_EQ(sale->GetStoreId(), 9u);
    const std::vector<uint8_t> buying = sale->GetReplayState();
    // This state was saved by the vending pick. The buying pick must refuse it, because accepting
    // it would clear the seller as its own state does two lines further down.
    sale->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(vending.data()), static_cast<intptr_t>(vending.size()));
    EXPECT_EQ(sale->GetOwnerId(), kSeller) << "another window's state changes nothing";
    sale->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(buying.data()), static_cast<intptr_t>(buying.size()));
    EXPECT_EQ(sale->GetOwnerId(), 0u);
    EXPECT_EQ(sale->GetStoreId(), 0u);
}

// The mirrors take rows back by where they come from: a buying set-up's
// row (kind 19) leaves the set-up, a buying pick's row (kind 21) the pick.
TEST_F(PlayerShops, BuyingMirrorsTakeBackSetUpRowsAndPickedRows) {
    data_->AddInventoryItem(Goods(11, kTonic, 50), false);
    data_->Tables().buyingStoreItems = {static_cast<int32_t>(kTonic)};
    Feed(ByteWriter().U16(0x0810).U8(3).Take());
    auto* setUp = Window<UIMerchantShopMakeWnd>(174);
    auto* setUpMirror = Window<UIMerchantMirrorItemWnd>(175);
    ASSERT_NE(setUp, nullptr);
    ASSERT_NE(setUpMirror, nullptr);
    setUp->Move(0, 0);
    setUpMirror->Move(420, 0);
    ASSERT_EQ(setUpMirror->GetItems().size(), 1u);
    // No count is asked although this is a stack of 50: in a buying set-up the wanted amount is
    // typed into the row. The item leaves the mirror as a whole and comes back as a whole below.
    DragCell(*setUpMirror, 0, *setUp);
    ASSERT_EQ(data_->GetShopMakeItemCount(), 1);
    EXPECT_TRUE(setUpMirror->GetItems().empty());
    setUp->OnLBtnDown(10, 54);
    mode_.SendMsg(17, setUpMirror->GetX() + 60, setUpMirror->GetY() + 40);
    EXPECT_EQ(data_->GetShopMakeItemCount(), 0);
    EXPECT_EQ(setUpMirror->GetItems().size(), 1u);
    // The set-up is removed before the store opens, so that it does not lie under the pick and the
    // mirror, which share its part of the screen.
    windows_.DeleteWindow(174);
    windows_.ProcessPostDeletes();

    const auto [pick, mirror] = OpenBuyingStore(1000);
    ASSERT_NE(pick, nullptr);
    ASSERT_NE(mirror, nullptr);
    DragCell(*mirror, 0, *pick);
    Count("20", UIItemDropCntWnd::kToBuyingPick);
    ASSERT_EQ(data_->GetMerchantBuyItemAmountByIndex(11), 20);
    // Back into the mirror: asked how many, then out of the pick.
    pick->OnLBtnDown(56, 17 + 8);
    mode_.SendMsg(17, mirror->GetX() + 60, mirror->GetY() + 40);
    Count("20", UIItemDropCntWnd::kToBuyingMirror);
    EXPECT_EQ(data_->GetMerchantBuyItemCount(), 0);
    EXPECT_TRUE(pick->GetItems().empty());
    // The pick took the whole row off the mirror; the pieces come back as it.
    ASSERT_EQ(mirror->GetItems().size(), 1u);
    EXPECT_EQ(mirror->GetItems()[0].count, 20);
}

}  // namespace
}  // namespace playershoptest
