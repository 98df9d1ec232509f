// The shop search's pages and the 64-bit values of experience and money on
// the handler bench.
#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/itemtables.h"
#include "item_bench.h"
#include "support/data_script.h"
#include "support/recording_drawing.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitextbutton.h"
#include "ui/windows/uiserachstoreinfownd.h"
#include "ui/controls/uibargraph.h"
#include "ui/snapmgr.h"
#include "ui/windows/uibasicinfownd.h"

namespace itemtest {
namespace {

Bytes SearchRecord(uint32_t storeId, const std::string& shop, uint32_t itemId, uint32_t price, uint16_t amount) {
    ByteWriter w;
    w.U32(storeId).U32(2000050).FixedString(shop, 80).U32(itemId).U8(4).U32(price).U16(amount).U8(7);
    w.U32(4001).Zeros(12).Zeros(25);
    return w.Take();
}

Bytes SearchPage(uint8_t first, uint8_t next, std::initializer_list<Bytes> records) {
    ByteWriter body;
    body.U8(first).U8(next).U8(4);
    for (const Bytes& r : records) body.Bytes(r.data(), r.size());
    return testsupport::VarPacket(0x0836, body.Take());
}

Bytes Value64(uint16_t type, int64_t value) { return ByteWriter().U16(0x0ACB).U16(type).I64(value).Take(); }

class StoreSearch : public ItemBench {
protected:
    // The real basic information window in place of the bench's recording one.
    UIBasicInfoWnd* RealBasicInfo() {
        RegisterBasicInfoWindow();
        windows_.DeleteWindow(UIBasicInfoWnd::kWindowId);
        windows_.realIds = {UIBasicInfoWnd::kWindowId};
        madeBasicInfo_ = true;
        return dynamic_cast<UIBasicInfoWnd*>(windows_.MakeWindow(UIBasicInfoWnd::kWindowId));
    }
    void TearDown() override {
        // The snapping groups outlive the bench's window manager.
        if (madeBasicInfo_) {
            if (UIWindow* window = windows_.GetWindow(UIBasicInfoWnd::kWindowId)) InstanceSnapMgr().RemoveWindow(window);
            UIWindowMgr::RegisterWindow(UIBasicInfoWnd::kWindowId, nullptr);
        }
        ItemBench::TearDown();
    }

private:
    bool madeBasicInfo_ = false;
};

TEST_F(StoreSearch, PagesAppendUntilAFirstPageStartsAnew) {
    windows_.MakeWindow(181);
    Feed(SearchPage(1, 1, {SearchRecord(1, "Dawn Wares", 1104, 900, 2)}));
    Feed(SearchPage(0, 0, {SearchRecord(2, "Dusk Wares", 501, 12, 40), SearchRecord(3, "Noon", 2502, 5, 1)}));
    ASSERT_EQ(mode_.m_storeSearchResults.rows.size(), 3u);
    const StoreSearchResult& row = mode_.m_storeSearchResults.rows[1];
    EXPECT_EQ(row.shopName, "Dusk Wares");
    EXPECT_EQ(row.price, 12u);
    EXPECT_EQ(row.amount, 40);
    EXPECT_EQ(row.item.GetItemId(), 501);
    EXPECT_EQ(row.item.refiningLevel, 7);
    EXPECT_EQ(row.item.slot[0], 4001);
    EXPECT_EQ(mode_.m_storeSearchResults.nextPage, 0);
    Feed(SearchPage(1, 0, {}));
    EXPECT_TRUE(mode_.m_storeSearchResults.rows.empty());
    Feed(ByteWriter().U16(0x0837).U8(3).Take());
    std::vector<std::pair<int32_t, intptr_t>> calls;
    for (const auto& c : windows_.calls)
        if (c.id == 181) calls.emplace_back(c.message, c.b);
    EXPECT_EQ(calls, (std::vector<std::pair<int32_t, intptr_t>>{
                         {60, 371}, {60, 168}, {60, 168}, {60, 371}, {60, 168}, {60, 3}}));
}

TEST_F(StoreSearch, SixtyFourBitValuesKeepEveryBitAndSetBothGauges) {
    UIBasicInfoWnd* basic = RealBasicInfo();
    ASSERT_NE(basic, nullptr);
    ASSERT_NE(basic->m_baseExpGauge, nullptr);
    const int32_t savedService = g_serviceType, savedAid = g_privilegeAids[1];
    g_serviceType = 0;
    g_privilegeAids[1] = static_cast<int32_t>(data_->m_accountId);
    data_->m_baseExp = 1000;
    data_->m_nextBaseExp = 5000;
    Feed(Value64(1, 1000));
    EXPECT_TRUE(windows_.chatLines.empty());
    Feed(Value64(1, 1500));
    ASSERT_EQ(windows_.chatLines.size(), 1u);
    EXPECT_EQ(windows_.chatLines[0], "500 : 1500/5000 More : 8");
    g_serviceType = savedService;
    g_privilegeAids[1] = savedAid;

    Feed({Value64(22, 9000000000LL), Value64(2, 77), Value64(23, 6000000000LL)});
    EXPECT_EQ(basic->m_baseExpGauge->m_value, 1500);
    EXPECT_EQ(basic->m_baseExpGauge->m_maximum, 9000000000LL);
    EXPECT_EQ(basic->m_jobExpGauge->m_maximum, 6000000000LL);
    // An unknown type changes no value and still sets the gauges.
    basic->m_jobExpGauge->m_value = 0;
    Feed(Value64(99, 5));
    EXPECT_EQ(basic->m_jobExpGauge->m_value, 77);

    // Money above 32 bits: kept whole, the 32-bit money at its largest.
    mode_.m_exchangeOpen = 1;
    Feed(Value64(20, 3000000000LL));
    EXPECT_EQ(data_->m_dude64, 3000000000LL);
    EXPECT_EQ(data_->m_dude, INT32_MAX);
    EXPECT_EQ(mode_.m_exchangeOpen, 0);
}


// The search window itself, opened by the server, over a small item table.
class StoreSearchWindow : public ItemBench {
protected:
    void SetUp() override {
        ItemBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterStoreSearchWindow();
        windows_.realIds.insert(UISerachStoreInfoWnd::kWindowId);
        ASSERT_EQ(testsupport::InstallDataScript(*data_, "function GetWindowInfo(id) return 445, 400, 100, 100 end"), "");
        ItemDescTable().clear();
        CardNameTable().clear();
        // Fifteen herbs, six cards named by a prefix, and a name of two-byte characters.
        for (int32_t i = 0; i < 15; ++i) AddItem(500 + i, herbNames_[static_cast<size_t>(i)].c_str());
        for (int32_t i = 0; i < 6; ++i) {
            AddItem(4001 + i, "Card");
            CardNameTable()[4001 + i].prefixName = "Mossy";
        }
        AddItem(600, "\xB0\xA1\xB3\xAA");
    }
    void TearDown() override {
        windows_.DeleteWindow(UISerachStoreInfoWnd::kWindowId);
        windows_.ProcessPostDeletes();
        ItemDescTable().clear();
        CardNameTable().clear();
        ItemBench::TearDown();
    }
    static void AddItem(int32_t id, const char* name) { ItemDescTable()[id].identifiedName = name; }
    UISerachStoreInfoWnd* Open(int16_t confirm = 0) {
        Feed(ByteWriter().U16(0x083A).I16(confirm).U8(5).Take());
        return dynamic_cast<UISerachStoreInfoWnd*>(windows_.GetWindow(UISerachStoreInfoWnd::kWindowId));
    }
    void Type(UISerachStoreInfoWnd& w, int32_t field, const char* text) { w.GetEdit(field)->SetText(text); }
    static Bytes Records(int first, int n) {
        ByteWriter body;
        body.U8(first == 0 ? 1 : 0).U8(0).U8(4);
        for (int i = first; i < first + n; ++i) {
            const Bytes r = SearchRecord(static_cast<uint32_t>(100 + i), "Shop " + std::to_string(i), 501, 10, 1);
            body.Bytes(r.data(), r.size());
        }
        return testsupport::VarPacket(0x0836, body.Take());
    }
    std::vector<std::string> herbNames_ = {"Red Herb",  "Blue Herb",  "Gold Herb", "Herb Tea",  "Herb Salve",
                                           "Herb Ash",  "Herb Oil",   "Herb Dust", "Herb Leaf", "Herb Root",
                                           "Herb Seed", "Herb Stalk", "Herb Bud",  "Herb Wine", "Herb Cake"};
};

TEST_F(StoreSearchWindow, ASearchByNameSendsTheIdsAndAChosenShopItsRequestAfterYes) {
    UISerachStoreInfoWnd* search = Open(1);
    ASSERT_NE(search, nullptr);
    EXPECT_NE(data_->m_storeSearchFlag, 0);
    Type(*search, 0, "Red Herb");
    Type(*search, 2, "100");
    search->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISerachStoreInfoWnd::kFindButton);
    // Type 0, maximum 0 (empty), minimum 100, one item, no card.
    EXPECT_EQ(Requests(0x0835, 1).front(),
              ByteWriter().U16(0x0835).U16(19).U8(0).U32(0).U32(100).U8(1).U8(0).U32(500).Take());
    EXPECT_TRUE(search->IsSearching());

    // The server's rows: 141 bytes each; the search is answered.
    Feed(SearchPage(1, 0, {SearchRecord(7, "Dawn Wares\rsecond line", 501, 900, 2), SearchRecord(8, "Dusk", 502, 5, 1)}));
    EXPECT_FALSE(search->IsSearching());
    EXPECT_EQ(search->GetRowItem(125, 110).itemIdText, "501");
    EXPECT_EQ(search->GetHoveredRow(), 0);
    // The item column and a row past the results choose nothing.
    search->OnLBtnDblClk(200, 110);
    search->OnLBtnDblClk(100, 160);
    // The store column of the first row: asked first; no keeps the old mark.
    windows_.boxAnswer = UIWindowMgr::MODAL_CANCEL;
    search->OnLBtnDblClk(100, 110);
    EXPECT_EQ(data_->m_storeSearchSelectedAccount, -1);
    windows_.boxAnswer = UIWindowMgr::MODAL_OK;
    search->OnLBtnDblClk(100, 110);
    EXPECT_EQ(windows_.boxTexts.size(), 2u);
    EXPECT_EQ(Requests(0x083C, 1).front(), ByteWriter().U16(0x083C).U32(2000050).U32(7).U32(501).Take());
    EXPECT_EQ(data_->m_storeSearchSelectedAccount, 2000050);

    // Closing says so, and the window is not made again at the next map:
    // the whole search is forgotten.
    search->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    EXPECT_EQ(Requests(0x083B, 1).front(), ByteWriter().U16(0x083B).Take());
    EXPECT_EQ(windows_.GetWindow(UISerachStoreInfoWnd::kWindowId), nullptr);
    EXPECT_EQ(data_->m_storeSearchFlag, 0);
    EXPECT_EQ(data_->m_storeSearchConfirmFlag, 0);
    EXPECT_EQ(data_->m_storeSearchSelectedAccount, -1);
    EXPECT_EQ(mode_.m_storeSearchResults.searchesLeft, 0);
}

TEST_F(StoreSearchWindow, TheWindowMadeAgainAfterAMapChangeKeepsTheConfirmFlagAndTheChosenShop) {
    UISerachStoreInfoWnd* search = Open(1);
    ASSERT_NE(search, nullptr);
    Feed(SearchPage(1, 0, {SearchRecord(7, "Dawn Wares", 501, 900, 2)}));
    windows_.boxAnswer = UIWindowMgr::MODAL_OK;
    search->OnLBtnDblClk(100, 110);
    ASSERT_EQ(data_->m_storeSearchSelectedAccount, 2000050);
    // The map change rebuilds the windows and makes the search again.
    mode_.LoadMap();
    search = dynamic_cast<UISerachStoreInfoWnd*>(windows_.GetWindow(UISerachStoreInfoWnd::kWindowId));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(data_->m_storeSearchSelectedAccount, 2000050) << "its shop sign stays highlighted";
    // A chosen shop still asks first: no sends nothing.
    windows_.boxTexts.clear();
    windows_.boxAnswer = UIWindowMgr::MODAL_CANCEL;
    search->OnLBtnDblClk(100, 110);
    EXPECT_EQ(windows_.boxTexts.size(), 1u) << "the confirm flag came through the map change";
    EXPECT_EQ(Requests(0x083C, 1).size(), 1u) << "only the first choice was sent";
}

TEST_F(StoreSearchWindow, RefusedSearchesSayWhyAndSendNothing) {
    UISerachStoreInfoWnd* search = Open();
    ASSERT_NE(search, nullptr);
    struct Case {
        const char* item;
        const char* card;
        const char* minimum;
        const char* maximum;
        int32_t status;
    };
    const Case cases[] = {
        {"", "", "", "", 1809},                    // no item name
        {"Stone", "", "", "", 1799},               // no such item
        {"Red Herb", "Stone", "", "", 1812},       // no such card
        {"Herb", "Mossy", "", "", 1784},           // 15 items and 6 cards: 21 ids
        {"Red Herb", "", "500", "100", 1804},      // minimum above maximum
        {"Red Herb", "", "0100", "", 1804},        // a leading zero
        {"Red Herb", "", "1,000", "", 1804},       // a comma
        {"Red Herb", "", "+5", "", 1804},          // a sign
        {"Red Herb", "", "3000000000", "", 1804},  // past the price's range
        {"\xA1", "", "", "", 1799},               // half a character matches nothing
        {"\xA1\xB3", "", "", "", 1799},          // a match must start on a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item + std::string("/") + c.card + "/" + c.minimum);
        Type(*search, 0, c.item);
        Type(*search, 1, c.card);
        Type(*search, 2, c.minimum);
        Type(*search, 3, c.maximum);
        search->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISerachStoreInfoWnd::kFindButton);
        EXPECT_EQ(search->GetStatus(), MsgStr(c.status));
        EXPECT_FALSE(search->IsSearching());
    }
    // The whole two-byte name still matches; then nothing before it was sent.
    Type(*search, 0, "\xB3\xAA");
    Type(*search, 2, "");
    Type(*search, 3, "");
    search->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISerachStoreInfoWnd::kFindButton);
    EXPECT_EQ(Requests(0x0835, 1).front(), ByteWriter().U16(0x0835).U16(19).U8(0).U32(0).U32(0).U8(1).U8(0).U32(600).Take());
    const std::vector<Bytes> all = server_.Packets();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Bytes& p) { return p.size() > 1 && p[0] == 0x35 && p[1] == 0x08; }), 1);
}

TEST_F(StoreSearchWindow, PagesOfTenAndTheServersNextPage) {
    UISerachStoreInfoWnd* search = Open();
    ASSERT_NE(search, nullptr);
    Feed(Records(0, 25));
    auto shown = [](UITextButton* b) { return b && b->GetShow() != 0; };
    EXPECT_FALSE(shown(search->GetPrevButton()));
    EXPECT_TRUE(shown(search->GetNextButton()));
    search->SendMsg(nullptr, UIFrameWnd::kLinkClickMsg, UISerachStoreInfoWnd::kNextPage);
    EXPECT_EQ(search->GetPage(), 2);
    EXPECT_TRUE(shown(search->GetPrevButton()));
    EXPECT_TRUE(shown(search->GetNextButton()));
    search->SendMsg(nullptr, UIFrameWnd::kLinkClickMsg, UISerachStoreInfoWnd::kNextPage);
    EXPECT_EQ(search->GetPage(), 3);
    EXPECT_FALSE(shown(search->GetNextButton()));
    // Thirty rows with more at the server: past page 3 the next page is asked for.
    Feed(Records(0, 30));
    Bytes first = Records(0, 30);
    first[5] = 1;  // more pages
    Feed(first);
    EXPECT_EQ(search->GetPage(), 1);
    for (int i = 0; i < 3; ++i) search->SendMsg(nullptr, UIFrameWnd::kLinkClickMsg, UISerachStoreInfoWnd::kNextPage);
    EXPECT_EQ(search->GetPage(), 4);
    EXPECT_EQ(Requests(0x0838, 1).front(), ByteWriter().U16(0x0838).Take());
    Feed(Records(30, 2));
    EXPECT_EQ(mode_.m_storeSearchResults.rows.size(), 32u);
    EXPECT_EQ(search->GetRowItem(125, 110).itemIdText, "501");
    // Records of any other length than 141 are not read past the packet.
    Bytes cut(3 + 140, 0);
    cut[0] = 1;  // a first page
    Feed(testsupport::VarPacket(0x0836, cut));
    EXPECT_TRUE(mode_.m_storeSearchResults.rows.empty());
}

TEST_F(StoreSearchWindow, PaintsThePageTheHoveredRowAndTheStatus) {
    UISerachStoreInfoWnd* search = Open();
    ASSERT_NE(search, nullptr);
    // A title that fills its whole field without a zero ends with the field.
    const std::string full(80, 'W');
    Feed(SearchPage(1, 0, {SearchRecord(7, "Dawn Wares\rsecond line", 501, 1234567, 2), SearchRecord(8, full, 502, 5, 1)}));
    ASSERT_EQ(mode_.m_storeSearchResults.rows.size(), 2u);
    EXPECT_EQ(mode_.m_storeSearchResults.rows[1].shopName, full);
    search->GetRowItem(125, 135);
    ASSERT_EQ(search->GetHoveredRow(), 1);
    // No item name: the search says so and Find stays off.
    search->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISerachStoreInfoWnd::kFindButton);

    RecordingDrawing drawing;
    drawing.Attach(*search);
    search->OnDraw();
    EXPECT_TRUE(search->GetFindButton()->IsDisabled());
    const RecordingDrawing::Call* status = drawing.FindText(MsgStr(1809));
    ASSERT_NE(status, nullptr) << ::testing::PrintToString(drawing.Texts());
    EXPECT_EQ(status->x, 5);
    EXPECT_EQ(status->y, search->GetHeight() - 20);
    EXPECT_EQ(status->colour, 0x0000FFu);
    const RecordingDrawing::Call* title = drawing.FindText("Dawn Wares");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->y, 107);
    EXPECT_EQ(drawing.FindText("second line"), nullptr) << "a title ends at its first carriage return";
    const RecordingDrawing::Call* price = drawing.FindText("1,234,567 Z");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->y, 107);
    const RecordingDrawing::Call* cut = drawing.FindText("WWW");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->y, 132);
    EXPECT_NE(drawing.FindText(" 1 "), nullptr);
    // Only the hovered second row is filled in its colour.
    std::vector<int> hovered;
    for (const RecordingDrawing::Call& call : drawing.calls)
        if (call.kind == RecordingDrawing::Kind::kFill && call.w == search->GetWidth() - 10 && call.h == 25)
            hovered.push_back(call.y);
    EXPECT_EQ(hovered, std::vector<int>{125});
}

}  // namespace
}  // namespace itemtest
