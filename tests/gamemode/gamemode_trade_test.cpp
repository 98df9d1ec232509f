// A trade between two players on the handler bench: the request box, the
// trade window with both offers, the locks, the money field, the end of the
// trade; the answers' lines, the add guards and the partner's offers.
#include <string>
#include <vector>

#include "app/modemgr.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "gamemode/draginfo.h"
#include "item_bench.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitextviewer.h"
#include "ui/controls/uitoggle.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/replaywindowstate.h"
#include "ui/windows/uiexchangeacceptwnd.h"
#include "ui/windows/uiexchangewnd.h"
#include "ui/windows/uiitemdropcntwnd.h"

namespace itemtest {
namespace {

constexpr uint32_t kPotion = 501, kBlade = 1104, kCloak = 2502;
constexpr int32_t kCommand = UIFrameWnd::kCommandMsg;

Bytes TradeRequest(const std::string& name) { return ByteWriter().U16(0x00E5).FixedString(name, 24).Take(); }
Bytes TradeRequest2(const std::string& name, uint32_t charId, int16_t level) {
    return ByteWriter().U16(0x01F4).FixedString(name, 24).U32(charId).I16(level).Take();
}
Bytes Byte2(uint16_t id, uint8_t value) { return ByteWriter().U16(id).U8(value).Take(); }
Bytes AddResult(uint16_t index, uint8_t result) { return ByteWriter().U16(0x00EA).U16(index).U8(result).Take(); }
// 0x0A96: the partner's item (item id 0: money as the amount).
Bytes Offered(uint32_t itemId, int32_t amount, uint8_t refine = 0) {
    ByteWriter w;
    w.U16(0x0A96).U32(itemId).U8(itemId ? 4 : 0).I32(amount).U8(1).U8(0).U8(refine).Zeros(16).Zeros(25);
    w.U32(itemId ? 2 : 0).U16(0);
    return w.Take();
}

class Trade : public ItemBench {
protected:
    void SetUp() override {
        ItemBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterTradeWindows();
        windows_.realIds = {UIExchangeWnd::kWindowId, UIExchangeAcceptWnd::kWindowId, UIItemDropCntWnd::kWindowId};
        data_->m_dude = 1000;
    }
    UIExchangeWnd* TradeWnd() { return dynamic_cast<UIExchangeWnd*>(windows_.GetWindow(UIExchangeWnd::kWindowId)); }
    UIExchangeAcceptWnd* RequestBox() {
        return dynamic_cast<UIExchangeAcceptWnd*>(windows_.GetWindow(UIExchangeAcceptWnd::kWindowId));
    }
    std::vector<std::string> BoxLines() {
        std::vector<std::string> lines;
        UIExchangeAcceptWnd* box = RequestBox();
        const UITextViewer* view = box ? box->GetTextView() : nullptr;
        for (int32_t i = 0; view && i < view->GetItemCount(); ++i) lines.push_back(view->GetItem(i));
        return lines;
    }
    // Opens a trade with "Ysolde" the way the server does after an accepted request.
    UIExchangeWnd* OpenTrade() {
        Feed(TradeRequest("Ysolde"));
        RequestBox()->SendMsg(nullptr, kCommand, UIExchangeAcceptWnd::kOkId);
        Feed(Byte2(0x00E7, 3));
        return TradeWnd();
    }
    // Drops an inventory item on the trade window through the game mode.
    void DropOnTrade(const UIExchangeWnd& trade, int32_t index, int32_t count) {
        const ITEM_RECORD* item = Inventory(index);
        ASSERT_NE(item, nullptr);
        mode_.BeginDragItem(DragState::KIND_INVENTORY, *item, count, -1);
        mode_.SendMsg(17, trade.GetX() + 40, trade.GetY() + 60);
    }
    // Everything sent before this marker request has reached the listener.
    void Settle() {
        mode_.SendMsg(67, 1);
        Requests(0x0112, 1);
    }
    size_t Sent(uint16_t id) {
        size_t n = 0;
        for (const Bytes& p : server_.Packets())
            if (p.size() >= 2 && (p[0] | p[1] << 8) == id) ++n;
        return n;
    }
};

TEST_F(Trade, ARequestAcceptedItemsAndMoneyBothWaysAndTheTradeCarriedOut) {
    Feed({Gained(5, 1, kBlade, 4, 0), Gained(6, 20, kPotion, 0, 0)});

    // Another player asks; the box shows the name and the question.
    Feed(TradeRequest("Ysolde"));
    ASSERT_NE(RequestBox(), nullptr);
    EXPECT_EQ(mode_.m_tradePartnerName, "Ysolde");
    EXPECT_EQ(BoxLines(), (std::vector<std::string>{std::string("(Ysolde)") + MsgStr(93)}));
    RequestBox()->SendMsg(nullptr, kCommand, UIExchangeAcceptWnd::kOkId);
    EXPECT_EQ(Requests(0x00E6, 1)[0], (Bytes{0xE6, 0x00, 3}));
    EXPECT_EQ(RequestBox(), nullptr);

    // The server opens the trade.
    Feed(Byte2(0x00E7, 3));
    UIExchangeWnd* trade = TradeWnd();
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->GetPartnerName(), "Ysolde");
    EXPECT_EQ(trade->PartnerLabel(), "Ysolde");
    EXPECT_EQ(mode_.m_trading, 1);
    EXPECT_TRUE(trade->IsButtonShown(0));
    EXPECT_FALSE(trade->IsButtonShown(1));

    // A single blade goes at once; 7 of the potions through the count box.
    DropOnTrade(*trade, 5, 1);
    EXPECT_EQ(Requests(0x00E8, 1)[0], (Bytes{0xE8, 0x00, 5, 0, 1, 0, 0, 0}));
    Feed(AddResult(5, 0));
    EXPECT_EQ(Inventory(5), nullptr);
    DropOnTrade(*trade, 6, 20);
    auto* count = dynamic_cast<UIItemDropCntWnd*>(windows_.GetWindow(UIItemDropCntWnd::kWindowId));
    ASSERT_NE(count, nullptr);
    count->SetNumberText("7");
    count->SendMsg(nullptr, kCommand, UIItemDropCntWnd::kOkId);
    EXPECT_EQ(Requests(0x00E8, 2)[1], (Bytes{0xE8, 0x00, 6, 0, 7, 0, 0, 0}));
    Feed(AddResult(6, 0));
    ASSERT_EQ(trade->GetOwnRows().size(), 2u);
    EXPECT_EQ(trade->GetOwnRows()[1].count, 7);
    EXPECT_EQ(Inventory(6)->count, 13);

    // The partner offers a cloak and 5000.
    Feed({Offered(kCloak, 1, 4), Offered(0, 5000)});
    ASSERT_EQ(trade->GetPartnerRows().size(), 1u);
    EXPECT_EQ(trade->GetPartnerRows()[0].GetItemId(), static_cast<int32_t>(kCloak));
    EXPECT_EQ(trade->GetPartnerRows()[0].index, -1);
    EXPECT_EQ(trade->GetPartnerRows()[0].refiningLevel, 4);
    EXPECT_EQ(data_->m_otherExchangeDude, 5000);

    // 300 typed with OK: the money goes, then the lock.
    trade->GetMoneyEdit()->SetText("300");
    trade->SendMsg(nullptr, kCommand, UIExchangeWnd::kOkId);
    EXPECT_EQ(Requests(0x00E8, 3)[2], (Bytes{0xE8, 0x00, 0, 0, 0x2C, 0x01, 0, 0}));
    EXPECT_EQ(Requests(0x00EB, 1)[0], (Bytes{0xEB, 0x00}));
    Feed(AddResult(0, 0));
    EXPECT_EQ(data_->m_dude, 700);
    EXPECT_EQ(data_->m_myExchangeDude, 300);

    // Both locks in either order show Trade; OK hides at the own lock.
    Feed(Byte2(0x00EC, 1));
    EXPECT_TRUE(trade->IsPartnerLocked());
    EXPECT_FALSE(trade->IsButtonShown(1));
    Feed(Byte2(0x00EC, 0));
    EXPECT_FALSE(trade->IsButtonShown(0));
    EXPECT_TRUE(trade->IsButtonShown(1));
    EXPECT_EQ(trade->GetMoneyEdit(), nullptr);
    trade->SendMsg(nullptr, kCommand, UIExchangeWnd::kTradeId);
    trade->SendMsg(nullptr, kCommand, UIExchangeWnd::kTradeId);
    EXPECT_EQ(Requests(0x00EF, 1)[0], (Bytes{0xEF, 0x00}));
    EXPECT_FALSE(trade->IsButtonShown(1));

    // Done: the window goes, the cloak arrives.
    windows_.chatLines.clear();
    Feed({Byte2(0x00F0, 0), Gained(9, 1, kCloak, 4, 0)});
    EXPECT_EQ(TradeWnd(), nullptr);
    ASSERT_FALSE(windows_.chatLines.empty());
    EXPECT_EQ(windows_.chatLines.front(), MsgStr(75));
    ASSERT_NE(Inventory(9), nullptr);
    EXPECT_EQ(Inventory(9)->GetItemId(), static_cast<int32_t>(kCloak));
    EXPECT_EQ(mode_.m_trading, 1) << "a trade carried out leaves the trade flag; only a cancel clears it";
    Settle();
    EXPECT_EQ(Sent(0x00EF), 1u);
}

// A row's balloon takes the name colour of the item: an unidentified piece
// of the partner's is named in grey.
TEST_F(Trade, ARowsBalloonIsInTheItemsNameColour) {
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode_);
    UIExchangeWnd* trade = OpenTrade();
    ASSERT_NE(trade, nullptr);
    ByteWriter w;
    w.U16(0x0A96).U32(kCloak).U8(4).I32(1).U8(0).U8(0).U8(0).Zeros(16).Zeros(25).U32(2).U16(0);
    Feed(w.Take());
    ASSERT_EQ(trade->GetPartnerRows().size(), 1u);
    mode_.HideBalloonText();
    trade->OnMouseHover(400, 30);
    ASSERT_NE(mode_.GetBalloon(), nullptr);
    EXPECT_EQ(mode_.GetBalloon()->m_textColor, 0xFFAAAAAAu);
    mode_.HideBalloonText();
}

TEST_F(Trade, TheAnswersToTheOwnRequestPrintTheirLines) {
    struct Case {
        Bytes packet;
        std::string line;  // empty: none
    };
    const std::vector<Case> cases = {
        {Byte2(0x00E7, 0), MsgStr(70)}, {Byte2(0x00E7, 1), MsgStr(71)}, {Byte2(0x00E7, 2), MsgStr(72)},
        {Byte2(0x00E7, 4), MsgStr(69)}, {Byte2(0x00E7, 5), ""},         {Byte2(0x00E7, 9), ""},
        {ByteWriter().U16(0x01F5).U8(5).U32(150001).U16(40).Take(), FormatMsg(MsgStr(1708), "Ysolde")},
    };
    mode_.m_tradePartnerName = "Ysolde";
    for (const Case& c : cases) {
        windows_.chatLines.clear();
        Feed(c.packet);
        EXPECT_EQ(windows_.chatLines, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line})
            << "result " << int(c.packet[2]);
        EXPECT_EQ(TradeWnd(), nullptr);
    }
    // The later answer opens the trade with the partner's id and level.
    Feed(ByteWriter().U16(0x01F5).U8(3).U32(150001).U16(40).Take());
    ASSERT_NE(TradeWnd(), nullptr);
    EXPECT_EQ(TradeWnd()->GetPartnerId(), 150001);
    EXPECT_EQ(TradeWnd()->PartnerLabel(),
              "Ysolde  Lv40 (" + CClientData::MakeDisplayCode(150001) + ")");
}

TEST_F(Trade, RequestBoxesRefusalsAndTheCodeLine) {
    // Two requests: one box showing the second, answering once.
    Feed({TradeRequest2("Ysolde", 150001, 100), TradeRequest2("Bertrand", 1205, 37)});
    EXPECT_EQ(BoxLines(), (std::vector<std::string>{std::string("(Bertrand)") + MsgStr(93),
                                                    "PN : " + UIExchangeAcceptWnd::LetterCode(1205) + "     Lv.37"}));
    EXPECT_EQ(mode_.m_tradePartnerName, "Bertrand");
    RequestBox()->SendMsg(nullptr, kCommand, UIExchangeAcceptWnd::kCancelId);
    EXPECT_EQ(Requests(0x00E6, 1)[0], (Bytes{0xE6, 0x00, 4}));
    EXPECT_EQ(RequestBox(), nullptr);
    // Level 100 leaves the code line out.
    Feed(TradeRequest2("Ysolde", 150001, 100));
    EXPECT_EQ(BoxLines().size(), 1u);
    RequestBox()->SendMsg(nullptr, kCommand, UIExchangeAcceptWnd::kOkId);
    Requests(0x00E6, 2);
    // With the refusal switched on no box opens and the answer is 4.
    mode_.m_refuseTrade = 1;
    Feed(TradeRequest("Ysolde"));
    EXPECT_EQ(RequestBox(), nullptr);
    EXPECT_EQ(Requests(0x00E6, 3)[2], (Bytes{0xE6, 0x00, 4}));

    // Letters: one per digit, leading zeros left out, no place above 9.
    EXPECT_EQ(UIExchangeAcceptWnd::LetterCode(1205), "TRKM");
    EXPECT_EQ(UIExchangeAcceptWnd::LetterCode(0), "");
    EXPECT_EQ(UIExchangeAcceptWnd::LetterCode(1000000007), "Z");
    EXPECT_EQ(UIExchangeAcceptWnd::CodeLine(0, 50), "");
}

TEST_F(Trade, AddGuardsTheMoneyAnswerAndThePartnersEleventhItem) {
    Feed({Gained(5, 1, kBlade, 4, 0), Gained(6, 20, kPotion, 0, 0)});
    ASSERT_NE(OpenTrade(), nullptr);
    // A second add waits for the first answer.
    mode_.SendMsg(51, 5, 1);
    mode_.SendMsg(51, 6, 2);
    Requests(0x00E8, 1);
    Feed(AddResult(5, 0));
    // The same item again: string 51, nothing sent.
    windows_.chatLines.clear();
    ITEM_RECORD blade;
    blade.index = 5;
    blade.count = 1;
    blade.SetItemId(kBlade);
    data_->m_myExchangeItems[0] = blade;
    mode_.SendMsg(51, 5, 1);
    EXPECT_EQ(windows_.chatLines, (std::vector<std::string>{MsgStr(51)}));
    // Ten slots taken: string 297 for an item; money still goes.
    for (int slot = 0; slot < 10; ++slot) {
        data_->m_myExchangeItems[slot] = blade;
        data_->m_myExchangeItems[slot].index = 20 + slot;
    }
    windows_.chatLines.clear();
    mode_.SendMsg(51, 6, 2);
    EXPECT_EQ(windows_.chatLines, (std::vector<std::string>{MsgStr(297)}));
    mode_.SendMsg(51, 0, 100);
    EXPECT_EQ(Requests(0x00E8, 2)[1], (Bytes{0xE8, 0x00, 0, 0, 100, 0, 0, 0}));
    // Money 100 on 50 already offered: the purse loses 100, the offer is 150.
    data_->m_myExchangeDude = 50;
    Feed(AddResult(0, 0));
    EXPECT_EQ(data_->m_dude, 900);
    EXPECT_EQ(data_->m_myExchangeDude, 150);
    EXPECT_EQ(mode_.m_tradeItemPending, 0);
    EXPECT_EQ(mode_.m_tradeChanged, 1);
    // Refusals of the server.
    for (const auto& [result, text] : std::vector<std::pair<uint8_t, int32_t>>{{1, 73}, {3, 1938}, {4, 1939}}) {
        windows_.chatLines.clear();
        Feed(AddResult(6, result));
        EXPECT_EQ(windows_.chatLines, (std::vector<std::string>{MsgStr(text)}));
    }

    // Eleven offered items: ten rows; a negative amount cancels.
    for (int i = 0; i < 11; ++i) Feed(Offered(kCloak, 1 + i));
    EXPECT_EQ(TradeWnd()->GetPartnerRows().size(), 10u);
    EXPECT_EQ(TradeWnd()->GetPartnerRows().back().count, 10);
    Feed(Offered(0, -1));
    EXPECT_EQ(Requests(0x00ED, 1)[0], (Bytes{0xED, 0x00}));
}

// The accepted add of an index the bag does not hold puts the empty record
// with the amount asked for into the own trade slots.
TEST_F(Trade, AnAcceptedAddOfAnIndexNotHeldOffersTheEmptyRecord) {
    ASSERT_NE(OpenTrade(), nullptr);
    mode_.m_tradeItemAmount = 3;
    Feed(AddResult(77, 0));
    const auto offered = std::count_if(data_->m_myExchangeItems.begin(), data_->m_myExchangeItems.end(),
                                       [](const ITEM_RECORD& r) { return r.count == 3 && r.GetItemId() == 0; });
    EXPECT_EQ(offered, 1);
}

TEST_F(Trade, CancelledAndFailedTradesCloseAndEmptyBothSides) {
    ASSERT_NE(OpenTrade(), nullptr);
    Feed(Offered(kCloak, 1));
    mode_.m_tradeItemPending = 1;
    windows_.chatLines.clear();
    Feed(ByteWriter().U16(0x00EE).Take());
    EXPECT_EQ(TradeWnd(), nullptr);
    EXPECT_EQ(mode_.m_trading, 0);
    EXPECT_EQ(mode_.m_tradeItemPending, 0);
    EXPECT_EQ(data_->GetPartnerExchangeItem(0).count, 0);
    EXPECT_EQ(windows_.chatLines, (std::vector<std::string>{MsgStr(74)}));

    ASSERT_NE(OpenTrade(), nullptr);
    Feed(Offered(0, 700));
    windows_.chatLines.clear();
    Feed(Byte2(0x00F0, 1));
    EXPECT_EQ(TradeWnd(), nullptr);
    EXPECT_EQ(data_->m_otherExchangeDude, 0);
    EXPECT_EQ(windows_.chatLines, (std::vector<std::string>{MsgStr(76)}));
}

TEST_F(Trade, TheMoneyFieldTakesNumbersWithCommasAndAsksAboveTheCap) {
    UIExchangeWnd* trade = OpenTrade();
    ASSERT_NE(trade, nullptr);
    UIEditCtrl* money = trade->GetMoneyEdit();
    ASSERT_NE(money, nullptr);
    money->SetText("12,345");
    trade->OnProcess();
    EXPECT_EQ(money->GetText(), "12,345");
    const uint32_t validColour = money->m_textColor;
    money->SetText("12a");
    trade->OnProcess();
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(602));
    EXPECT_EQ(money->GetText(), "12,345");
    // The restored text is checked again on the next frame and takes its
    // colour once more.
    money->m_textColor = 0x123456;
    trade->OnProcess();
    EXPECT_EQ(money->GetText(), "12,345");
    EXPECT_EQ(money->m_textColor, validColour);
    money->SetText("1000000000");
    trade->OnProcess();
    EXPECT_EQ(money->GetText(), "1,000,000,000");
    windows_.boxAnswer = 171;
    money->SetText("1000000001");
    trade->OnProcess();
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(2467));
    EXPECT_EQ(money->GetText(), "1,000,000,000");
    // More than the purse offers the purse.
    trade->SendMsg(nullptr, kCommand, UIExchangeWnd::kOkId);
    EXPECT_EQ(Requests(0x00E8, 1)[0], (Bytes{0xE8, 0x00, 0, 0, 0xE8, 0x03, 0, 0}));
}

TEST_F(Trade, TheScreenshotBoxGoesWithTheTradeCommand) {
    for (const bool ticked : {false, true}) {
        UIExchangeWnd* trade = OpenTrade();
        ASSERT_NE(trade, nullptr);
        if (ticked) trade->GetScreenshotBox()->OnLBtnDown(2, 2);
        EXPECT_EQ(trade->WantsScreenshot(), ticked);
        Feed({Byte2(0x00EC, 0), Byte2(0x00EC, 1)});
        ASSERT_TRUE(trade->IsButtonShown(1));
        trade->SendMsg(nullptr, kCommand, UIExchangeWnd::kTradeId);
        EXPECT_EQ(mode_.IsScreenShotRequested(), ticked);
        Feed(Byte2(0x00F0, 1));
        EXPECT_EQ(TradeWnd(), nullptr);
    }
}

// The window's state block: the partner and the flags come back through the
// replay's window states, and nothing is asked of the server again.
TEST_F(Trade, TheStateComesBackWithoutSendingAgain) {
    UIExchangeWnd* trade = OpenTrade();
    ASSERT_NE(trade, nullptr);
    const std::string name = "Ysolde";
    trade->SendMsg(nullptr, UIExchangeWnd::MSG_PARTNER, reinterpret_cast<intptr_t>(name.c_str()), 150001, 40);
    Feed(Byte2(0x00EC, 1));
    trade->SendMsg(nullptr, kCommand, UIExchangeWnd::kOkId);
    Feed(Byte2(0x00EC, 0));
    ASSERT_TRUE(trade->IsOkPressed());

    // The blocks in their order, with their payloads.
    std::vector<std::pair<uint16_t, Bytes>> blocks;
    const Bytes own = trade->GetReplayState();
    WalkTlvBlocks(own, 20600, 20601,
                  [&](uint16_t tag, const uint8_t* p, size_t n) { blocks.emplace_back(tag, Bytes(p, p + n)); });
    const std::vector<std::pair<uint16_t, Bytes>> expected = {
        {20603, {0xF1, 0x49, 0x02, 0x00}}, {20604, {40, 0}},     {20602, Bytes(name.begin(), name.end())},
        {20605, {1, 0, 0, 0}},             {20606, {1, 0, 0, 0}}, {20607, {1, 0, 0, 0}},
        {20608, {0, 0, 0, 0}},             {20609, {0, 0, 0, 0}},
    };
    EXPECT_EQ(blocks, expected);

    // Gone and made again from the replay's window states.
    const std::vector<uint8_t> states = windows_.WriteReplayWindowStates();
    windows_.DeleteWindow(UIExchangeWnd::kWindowId);
    ASSERT_EQ(TradeWnd(), nullptr);
    ASSERT_GT(windows_.ReadReplayWindowStates(states), 0);
    trade = TradeWnd();
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->PartnerLabel(), "Ysolde  Lv40 (" + CClientData::MakeDisplayCode(150001) + ")");
    EXPECT_TRUE(trade->IsOwnLocked());
    EXPECT_TRUE(trade->IsPartnerLocked());
    EXPECT_EQ(trade->GetMoneyEdit(), nullptr);
    EXPECT_FALSE(trade->IsButtonShown(0));
    EXPECT_TRUE(trade->IsButtonShown(1));
    trade->SendMsg(nullptr, kCommand, UIExchangeWnd::kOkId);
    Settle();
    EXPECT_EQ(Sent(0x00EB), 1u);
}

TEST_F(Trade, AStateBlockThatIsNotTheWindowsChangesNothing) {
    const auto block = [](uint16_t tag, const Bytes& payload) {
        std::vector<uint8_t> out;
        MakeTlvBlock(out, tag, payload);
        return out;
    };
    const auto join = [](std::initializer_list<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> out;
        for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    };
    const Bytes longName(400, 'n');
    struct Case {
        std::vector<uint8_t> state;
        int32_t id;
        size_t nameLength;
        bool ownLocked;
    };
    const std::vector<Case> cases = {
        // Another window's begin tag: nothing read.
        {join({block(20500, {}), block(20603, {7, 0, 0, 0}), block(20605, {1, 0, 0, 0}), block(20601, {})}), 0, 0,
         false},
        // An id longer than its field is cut to it; a name to its buffer.
        {join({block(20600, {}), block(20603, {7, 0, 0, 0, 9, 9}), block(20602, longName), block(20601, {})}), 7,
         kTlvTextLimit, false},
        // A short id and a short flag are refused.
        {join({block(20600, {}), block(20603, {7, 0}), block(20602, {'a'}), block(20605, {1}), block(20601, {})}), 0,
         1, false},
        // A block running past the data ends the walk there.
        {join({block(20600, {}), block(20605, {1, 0, 0, 0}), Bytes{0x55, 0x50, 0xFF, 0xFF, 0xFF, 0x7F, 1}}), 0, 0,
         true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        UIExchangeWnd* trade = OpenTrade();
        ASSERT_NE(trade, nullptr);
        trade->SendMsg(nullptr, UIExchangeWnd::MSG_PARTNER, 0, 0, 0);
        std::vector<uint8_t> state = cases[i].state;
        trade->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(state.data()),
                       static_cast<intptr_t>(state.size()));
        EXPECT_EQ(trade->GetPartnerId(), cases[i].id) << i;
        EXPECT_EQ(trade->GetPartnerName().size(), cases[i].nameLength) << i;
        EXPECT_EQ(trade->IsOwnLocked(), cases[i].ownLocked) << i;
        Feed(Byte2(0x00F0, 1));
    }
    // Only the end block re-reads the rows from the trade tables.
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole);
        UIExchangeWnd* trade = OpenTrade();
        ASSERT_NE(trade, nullptr);
        data_->m_otherExchangeItems[0].SetItemId(static_cast<int32_t>(kCloak));
        data_->m_otherExchangeItems[0].count = 1;
        std::vector<uint8_t> state = whole ? join({block(20600, {}), block(20605, {0, 0, 0, 0}), block(20601, {})})
                                           : join({block(20600, {}), block(20605, {0, 0, 0, 0})});
        trade->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(state.data()),
                       static_cast<intptr_t>(state.size()));
        EXPECT_EQ(trade->GetPartnerRows().size(), whole ? 1u : 0u);
        Feed(Byte2(0x00F0, 1));
    }
}

}  // namespace
}  // namespace itemtest
