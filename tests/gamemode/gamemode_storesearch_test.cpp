// The shop search's pages and the 64-bit values of experience and money on
// the handler bench.
#include <string>
#include <vector>

#include "base/clientinfo.h"
#include "item_bench.h"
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

}  // namespace
}  // namespace itemtest
