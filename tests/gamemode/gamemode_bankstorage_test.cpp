// The bank, the storage's state and closing, the guild storage log and the
// service windows on the handler bench.
#include <string>
#include <vector>

#include "base/msgstringtable.h"
#include "item_bench.h"
#include "support/message_table.h"

namespace itemtest {
namespace {

// Builds one log entry with both texts in fixed 24-byte fields. The action decides the list it
// lands in: 1 goes to `taken`, 0 to `other`, and `all` holds both kinds.
Bytes LogEntry(uint32_t entry, uint8_t action, const std::string& time) {
    ByteWriter w;
    w.U32(entry).U32(501).U32(3).U8(action).U32(0).Zeros(8).U8(1).I16(0).Zeros(16);
    w.FixedString("Keeper", 24).FixedString(time, 24).U8(0);
    return w.Take();
}

// Wraps entries as one part of the log. Result 0 announces more parts, 1 marks the last one, and 2
// comes without entries and empties the log.
Bytes LogPart(int16_t result, std::initializer_list<Bytes> entries) {
    ByteWriter body;
    body.I16(result).I16(static_cast<int16_t>(entries.size()));
    for (const Bytes& e : entries) body.Bytes(e.data(), e.size());
    return testsupport::VarPacket(0x09DA, body.Take());
}

class BankStorage : public ItemBench {};

TEST_F(BankStorage, TheBalanceTogglesTheBankWindowAndAnswersKeepTheMoney) {
    Feed(ByteWriter().U16(0x0A38).U8(0).Take());
    EXPECT_EQ(Requests(0x09AB, 1)[0], (ByteWriter().U16(0x09AB).U32(kPlayerAid).Take()));
    // The request goes whatever windows are open.
    windows_.MakeWindow(251);
    // Requests counts from the start of the test, so this second request is awaited as a total of
    // two.
    Feed(ByteWriter().U16(0x0A38).U8(0).Take());
    EXPECT_EQ(Requests(0x09AB, 2).size(), 2u);
    windows_.DeleteWindow(251);
    // The balance is larger than 32 bits can hold, so a narrowed read would show here. The same
    // answer opens window 275, and the next one closes it yet still stores its balance.
    Feed(ByteWriter().U16(0x09A6).I64(5000000000LL).I16(0).Take());
    EXPECT_EQ(data_->m_bankBalance, 5000000000LL);
    EXPECT_NE(windows_.GetWindow(275), nullptr);
    Feed(ByteWriter().U16(0x09A6).I64(7).I16(0).Take());
    EXPECT_EQ(windows_.GetWindow(275), nullptr);
    EXPECT_EQ(data_->m_bankBalance, 7);

    Feed(ByteWriter().U16(0x09A8).I16(0).I64(1200).U32(300).Take());
    EXPECT_EQ(data_->m_bankBalance, 1200);
    EXPECT_EQ(data_->m_dude, 300);
    // Refusals carry a balance of 1, which must not replace the 1200 stored before. Each pair of
    // packet id and result picks its own text.
    const std::vector<std::tuple<uint16_t, int16_t, int32_t>> refusals = {
        {0x09A8, 2, 2456}, {0x09A8, 9, 2454}, {0x09AA, 1, 2455}, {0x09AA, 3, 2489}};
    for (const auto& [id, result, text] : refusals) {
        Feed(ByteWriter().U16(id).I16(result).I64(1).U32(1).Take());
        EXPECT_EQ(windows_.chatLines.back(), MsgStr(text));
    }
    EXPECT_EQ(data_->m_bankBalance, 1200);
}

// A red notice is its message formatted without arguments.
TEST_F(BankStorage, ARedNoticeIsItsMessageFormatted) {
    const ScopedMessageTable texts({{2454, "Fees of 100%% apply"}});
    windows_.chatLines.clear();
    Feed(ByteWriter().U16(0x09A8).I16(9).I64(1).U32(1).Take());
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{"Fees of 100% apply"});
}

TEST_F(BankStorage, StorageStateAndClosing) {
    windows_.chatLines.clear();
    Feed(ByteWriter().U16(0x09BB).I16(1).I16(3).Take());
    EXPECT_EQ(data_->m_storageAccess[0], 1);
    EXPECT_EQ(data_->m_storageCounter, 3);
    EXPECT_TRUE(windows_.chatLines.empty());
    // Puts an item into the storage first, so that finding it empty after the close proves
    // something.
    ITEM_RECORD kept;
    kept.index = 4;
    kept.count = 2;
    kept.SetItemId(501);
    data_->AddStorageItem(kept, false);
    Feed(ByteWriter().U16(0x09BF).I16(1).Take());
    EXPECT_EQ(data_->m_storageAccess[0], 0);
    EXPECT_EQ(data_->m_storageCounter, 0);
    EXPECT_TRUE(data_->m_storage.empty());
    EXPECT_TRUE(windows_.boxTexts.empty());
    Feed(ByteWriter().U16(0x09BF).I16(2).Take());
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(2549));
}

TEST_F(BankStorage, AGuildStorageLogInThreePartsIsSortedOnce) {
    Feed({LogPart(0, {LogEntry(1, 1, "2026-12-01 10:00")}),
          LogPart(0, {LogEntry(2, 0, "2026-12-03 09:00"), LogEntry(3, 1, "2026-11-30 23:59")}),
          LogPart(1, {LogEntry(4, 0, "2026-12-02 12:00")})});
    // Held by reference, so the checks after the later packets see the current log.
    const GuildStorageLog& log = data_->m_guildStorageLog;
    std::vector<uint32_t> order;
    for (const auto& r : log.all) order.push_back(r.entry);
    // Newest first across all three parts, whatever order they arrived in.
    EXPECT_EQ(order, (std::vector<uint32_t>{2, 4, 1, 3}));
    ASSERT_EQ(log.taken.size(), 2u);
    EXPECT_EQ(log.taken[0].entry, 1u);
    EXPECT_EQ(log.other.size(), 2u);
    EXPECT_EQ(log.all[0].name, "Keeper");
    EXPECT_FALSE(log.all[0].itemName.empty());
    EXPECT_NE(windows_.GetWindow(253), nullptr);
    // A count past the packet reads only the whole entries there.
    ByteWriter lying;
    // Claims 40 entries but brings one. That one joins the four already there, which makes five.
    lying.I16(0).I16(40);
    const Bytes one = LogEntry(9, 0, "x");
    lying.Bytes(one.data(), one.size());
    Feed(testsupport::VarPacket(0x09DA, lying.Take()));
    EXPECT_EQ(log.all.size(), 5u);
    Feed(LogPart(2, {}));
    EXPECT_TRUE(log.all.empty());
    EXPECT_TRUE(log.taken.empty());
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(2543));
}

TEST_F(BankStorage, StorageAndCartMovesTakeTheSecondStoragesIds) {
    struct Case {
        int32_t message;
        uint16_t id, secondId;
    };
    const Case cases[] = {{55, 0x0364, 0x09E1}, {56, 0x0365, 0x09E2}, {78, 0x0128, 0x09E4},
                          {79, 0x0129, 0x09E3}, {76, 0x0126, 0x0126}, {77, 0x0127, 0x0127}};
    // Both passes share one connection, so requests from the first pass still count in the second.
    // Ids 0x0126 and 0x0127 are the same in both and are therefore awaited twice.
    for (uint8_t second : {0, 1}) {
        // The alternative storage's open answer (with a permission) switches the ids.
        if (second) Feed(ByteWriter().U16(0x09BB).U16(1).U16(5).Take());
        for (const Case& c : cases) {
            const uint16_t id = second ? c.secondId : c.id;
            // An amount of 70000 does not fit in 16 bits, so a request that cut it short would
            // fail the comparison.
            mode_.SendMsg(c.message, 12, 70000);
            // The cart's own moves keep their ids: their second request.
            const std::vector<Bytes> sent = Requests(id, second && c.secondId == c.id ? 2 : 1);
            EXPECT_EQ(sent.back(), (ByteWriter().U16(id).U16(12).U32(70000).Take())) << c.message;
        }
        mode_.SendMsg(57);
        EXPECT_EQ(Requests(second ? 0x09BE : 0x0193, 1)[0].size(), 2u);
    }
    EXPECT_EQ(data_->m_storageMoveIndex, 12);
    EXPECT_EQ(data_->m_cartMoveIndex, 12);
}

}  // namespace
}  // namespace itemtest
