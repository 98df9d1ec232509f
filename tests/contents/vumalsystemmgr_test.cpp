// The mail store from byte fixtures: both list entry forms (titles of every
// length, 0 included), repeated ids, a refresh that empties its box, the
// read reply with its items, Clear, and lists and replies that lie about
// their counts and lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "contents/vumal/vumalsystemmgr.h"

namespace {

using MailBytes = std::vector<uint8_t>;
constexpr int64_t kNow = 1'800'000'000;

struct ListedMail {
    int64_t id;
    uint8_t isRead;
    uint8_t flags;
    std::string sender;
    int32_t secondsLeft;
    std::string title;
};

// A page of one box: count and list-ready byte, then entries of 44 + n bytes.
MailBytes MailPage(uint16_t id, uint8_t box, uint8_t count, uint8_t ready, const std::vector<ListedMail>& mails) {
    ByteWriter w;
    w.U16(id).U16(0).U8(box).U8(count).U8(ready);
    for (const ListedMail& m : mails) {
        w.I64(m.id).U8(m.isRead).U8(m.flags).FixedString(m.sender, 24).U32(0xDDDDDDDD).I32(m.secondsLeft);
        w.I16(static_cast<int16_t>(m.title.size())).Bytes(m.title);
    }
    w.PatchU16(2, static_cast<uint16_t>(w.Size()));
    return w.Take();
}

// The list of every box: entries of 41 + n bytes, each naming its box.
MailBytes AllBoxes(uint8_t last, const std::vector<std::pair<uint8_t, ListedMail>>& mails) {
    ByteWriter w;
    w.U16(0x0AC2).U16(0).U8(last);
    for (const auto& [box, m] : mails) {
        w.U8(box).I64(m.id).U8(m.isRead).U8(m.flags).FixedString(m.sender, 24).I32(m.secondsLeft);
        w.I16(static_cast<int16_t>(m.title.size())).Bytes(m.title);
    }
    w.PatchU16(2, static_cast<uint16_t>(w.Size()));
    return w.Take();
}

MailBytes ItemBlock(uint16_t count, uint32_t itemId) {
    ByteWriter w;
    w.U16(count).U32(itemId).U8(1).U8(0).U8(4).Zeros(16).U32(0).U8(3).U16(0).U16(0).Zeros(25);
    return w.Take();
}

MailBytes ReadReply(uint8_t box, int64_t id, const std::string& text, int64_t dude, uint8_t items,
                    const std::vector<MailBytes>& blocks, int16_t textLength = -1) {
    ByteWriter w;
    w.U16(0x09EB).U16(0).U8(box).I64(id).I16(textLength >= 0 ? textLength : static_cast<int16_t>(text.size()));
    if (textLength < -1) w.PatchU16(13, static_cast<uint16_t>(textLength));
    w.I64(dude).U8(items).Bytes(text);
    for (const MailBytes& block : blocks) w.Bytes(block.data(), block.size());
    w.PatchU16(2, static_cast<uint16_t>(w.Size()));
    return w.Take();
}

class VumalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        made_ = CVumalSystemMgr::CreateInstance();
        store_ = InstanceCVumalSystemMgr();
        ASSERT_NE(store_, nullptr);
        store_->Clear();
        store_->m_isListReady = 0;
    }
    void TearDown() override {
        if (made_) CVumalSystemMgr::DestroyInstance();
    }
    bool made_ = false;
    CVumalSystemMgr* store_ = nullptr;
};

TEST_F(VumalStoreTest, PagesOfBothFormsFillTheirBoxesAndKeepStoredRecords) {
    // Titles of 0, 1 and 9 bytes: each next entry follows at once.
    store_->ReadListPage(MailPage(0x09F0, 2, 3, 1,
                                  {{5, 0, 2, "Oswin", 3600, ""},
                                   {-7, 1, 4, "Mirelle", 60, "A"},
                                   {int64_t{1} << 40, 0, 0, "A twenty-four-byte name!", 86400, "Harvest!!"}}),
                         false, kNow);
    EXPECT_EQ(store_->m_currentBox, 2);
    EXPECT_EQ(store_->m_isListReady, 1);
    const auto* box = store_->GetBox(2);
    ASSERT_EQ(box->size(), 3u);
    EXPECT_EQ(box->begin()->first, -7) << "ordered by signed id";
    EXPECT_EQ(store_->NewestMailId(2), int64_t{1} << 40);
    const MAIL_RECORD* full = store_->FindMail(2, int64_t{1} << 40);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->senderName, "A twenty-four-byte name!");
    EXPECT_EQ(full->title, "Harvest!!");
    EXPECT_EQ(full->expireTime, kNow + 86400);
    EXPECT_EQ(store_->FindMail(2, 5)->title, "");
    EXPECT_EQ(store_->FindMail(2, 5)->flags, 2);

    // The newer form, one entry per box; a box of 3 is skipped, a repeated
    // id keeps its stored (read) record.
    store_->FindMail(2, 5)->isRead = 1;
    EXPECT_TRUE(store_->ReadAllBoxesList(AllBoxes(1, {{0, {11, 0, 0, "Oswin", 100, ""}},
                                                      {3, {12, 0, 0, "Nobody", 100, "lost"}},
                                                      {1, {13, 0, 0, "Oswin", 100, "sent"}},
                                                      {2, {5, 0, 4, "Other", 100, "changed"}}}),
                                         kNow));
    EXPECT_EQ(store_->GetBox(0)->size(), 1u);
    EXPECT_EQ(store_->GetBox(1)->size(), 1u);
    EXPECT_EQ(store_->FindMail(2, 5)->isRead, 1);
    EXPECT_EQ(store_->FindMail(2, 5)->senderName, "Oswin");
    EXPECT_EQ(store_->GetBox(2)->size(), 3u);

    // A page not the last leaves the list as it was; 5 bytes add nothing.
    store_->m_isListReady = 0;
    EXPECT_FALSE(store_->ReadAllBoxesList(AllBoxes(0, {{0, {14, 0, 0, "Oswin", 100, "x"}}}), kNow));
    EXPECT_EQ(store_->m_isListReady, 0);
    EXPECT_TRUE(store_->ReadAllBoxesList(AllBoxes(1, {}), kNow));
    EXPECT_EQ(store_->m_isListReady, 1);
}

TEST_F(VumalStoreTest, ARefreshEmptiesOnlyItsBoxAndClearKeepsTheCounters) {
    store_->ReadListPage(MailPage(0x09F0, 0, 1, 1, {{1, 0, 0, "Oswin", 100, "one"}}), false, kNow);
    store_->ReadListPage(MailPage(0x09F0, 2, 1, 1, {{2, 0, 0, "Oswin", 100, "two"}}), false, kNow);
    store_->ReadListPage(MailPage(0x0A7D, 0, 0, 1, {}), true, kNow);
    EXPECT_TRUE(store_->GetBox(0)->empty());
    EXPECT_EQ(store_->GetBox(2)->size(), 1u);
    EXPECT_EQ(store_->m_currentBox, 0);

    // Deleted records go at the next removal.
    store_->FindMail(2, 2)->isDeleted = 1;
    store_->RemoveFlaggedMails();
    EXPECT_TRUE(store_->GetBox(2)->empty());

    store_->ReadListPage(MailPage(0x09F0, 1, 1, 1, {{3, 0, 0, "Oswin", 100, "three"}}), false, kNow);
    store_->m_headerCount = 17;
    store_->m_readMailId = 3;
    store_->Clear();
    EXPECT_EQ(store_->m_headerCount, 17);
    EXPECT_EQ(store_->m_isListReady, 1);
    EXPECT_EQ(store_->m_readMailId, 0);
    EXPECT_EQ(store_->m_currentBox, 0);
    EXPECT_TRUE(store_->GetBox(1)->empty());
}

TEST_F(VumalStoreTest, ReadRepliesFillTheTextDudeAndItemsOfAStoredMail) {
    store_->ReadListPage(MailPage(0x09F0, 0, 1, 1, {{9, 0, 6, "Oswin", 100, "gift"}}), false, kNow);
    MAIL_RECORD* mail = store_->ReadContents(ReadReply(0, 9, "Two things", 1000, 2,
                                                       {ItemBlock(5, 501), ItemBlock(1, 1101)}));
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->text, "Two things");
    EXPECT_EQ(mail->dude, 1000);
    EXPECT_EQ(mail->isRead, 1);
    ASSERT_EQ(mail->itemCount, 2);
    const MailBytes second = ItemBlock(1, 1101);
    EXPECT_TRUE(std::equal(second.begin(), second.end(), mail->items[1].bytes.begin()));
    EXPECT_EQ(store_->m_readMailId, 9);

    // Read again with no items: the text is replaced, not appended to.
    mail = store_->ReadContents(ReadReply(0, 9, "Again", 0, 0, {}));
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->text, "Again");
    EXPECT_EQ(mail->itemCount, 0);

    // An unknown mail or box is named as read but changes nothing.
    EXPECT_EQ(store_->ReadContents(ReadReply(0, 404, "x", 0, 0, {})), nullptr);
    EXPECT_EQ(store_->m_readMailId, 404);
    EXPECT_EQ(store_->ReadContents(ReadReply(3, 9, "x", 0, 0, {})), nullptr);
    EXPECT_EQ(store_->m_currentBox, 3);
}

// Counts past the packet, negative or overlong titles, too many or cut
// items: reading stops at the last whole entry and never runs past the end.
TEST_F(VumalStoreTest, ListsAndRepliesThatLieAboutTheirLengthsStopAtTheLastWholeEntry) {
    MailBytes page = MailPage(0x09F0, 0, 9, 1, {{1, 0, 0, "Oswin", 100, "one"}, {2, 0, 0, "Oswin", 100, "two"}});
    store_->ReadListPage(page, false, kNow);
    EXPECT_EQ(store_->GetBox(0)->size(), 2u) << "a count of 9 over two entries";

    MailBytes cut = MailPage(0x0A7D, 1, 2, 1, {{3, 0, 0, "Oswin", 100, "three"}, {4, 0, 0, "Oswin", 100, "four"}});
    cut.resize(cut.size() - 2);  // the second title runs past the end
    store_->ReadListPage(cut, true, kNow);
    EXPECT_EQ(store_->GetBox(1)->size(), 1u);

    MailBytes negative = MailPage(0x09F0, 2, 1, 1, {{5, 0, 0, "Oswin", 100, "five"}});
    negative[7 + 42] = 0xFF, negative[7 + 43] = 0xFF;  // title length -1
    store_->ReadListPage(negative, false, kNow);
    EXPECT_TRUE(store_->GetBox(2)->empty());

    MailBytes all = AllBoxes(1, {{0, {6, 0, 0, "Oswin", 100, "six"}}, {0, {7, 0, 0, "Oswin", 100, "seven"}}});
    all.resize(all.size() - 30);
    store_->ReadAllBoxesList(all, kNow);
    EXPECT_TRUE(store_->FindMail(0, 6) != nullptr);
    EXPECT_TRUE(store_->FindMail(0, 7) == nullptr);
    const MailBytes head = {0xC2, 0x0A, 4, 0};
    EXPECT_FALSE(store_->ReadAllBoxesList(head, kNow)) << "4 bytes: no flag";

    // Replies: seven items announced, six given -> five kept; one and a
    // half items given -> one; a text past the end -> refused (also one
    // whose length has the top bit set: it is unsigned).
    std::vector<MailBytes> six(6, ItemBlock(1, 501));
    MAIL_RECORD* mail = store_->ReadContents(ReadReply(0, 1, "t", 0, 7, six));
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->itemCount, 5);
    MailBytes half = ItemBlock(1, 501);
    half.resize(30);
    mail = store_->ReadContents(ReadReply(0, 1, "t", 0, 2, {ItemBlock(1, 501), half}));
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->itemCount, 1);
    EXPECT_EQ(store_->ReadContents(ReadReply(0, 1, "short", 0, 0, {}, 200)), nullptr);
    EXPECT_EQ(store_->ReadContents(ReadReply(0, 1, "neg", 0, 0, {}, -5)), nullptr);
    EXPECT_EQ(store_->FindMail(0, 1)->text, "t");
    // A text longer than 32767 bytes is read whole.
    const std::string longText(40000, 'w');
    mail = store_->ReadContents(ReadReply(0, 1, longText, 0, 0, {}));
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->text, longText);
    const MailBytes cutReply = {0xEB, 0x09, 23, 0};
    EXPECT_EQ(store_->ReadContents(cutReply), nullptr) << "shorter than its head";

    // Expiry sums are worked out in 64 bits and held in the 32-bit field.
    store_->ReadListPage(MailPage(0x09F0, 2, 1, 1, {{8, 0, 0, "Oswin", INT32_MAX, "far"}}), false, INT32_MAX);
    EXPECT_EQ(store_->FindMail(2, 8)->expireTime, INT32_MAX);
}

}  // namespace

TEST_F(VumalStoreTest, TheStoreIsMadeOnceAndMarkedWhole) {
    EXPECT_EQ(store_->m_isCreated, 1);
    EXPECT_FALSE(CVumalSystemMgr::CreateInstance()) << "a second store is refused";
    EXPECT_EQ(InstanceCVumalSystemMgr(), store_);
}
