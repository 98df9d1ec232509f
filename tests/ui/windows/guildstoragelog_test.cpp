// The guild storage log on the handler bench: the last part of the log makes
// the real window, which pages its rows ten at a time under three tabs,
// colours highlighted rows red, and empties the log when it closes; a failed
// log only says so in the chat.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/bytewriter.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "support/handlerbench.h"
#include "support/recording_renderer.h"
#include "ui/controls/uistatic.h"
#include "ui/windows/uiguildstoragelog.h"

namespace {

using testsupport::Bytes;

// One row of the log as the tests describe it. In these tests action 1 lands under tab 1 and
// action 2 under tab 2, and a highlight of 1 colours the row.
struct StorageLogLine {
    uint8_t action;
    std::string name;
    std::string time;
    uint8_t highlight;
};

// Result 0 announces more parts, 1 marks the last one and 2 a failed log. The rows follow a head
// of 8 bytes.
Bytes StorageLogPacket(int16_t result, const std::vector<StorageLogLine>& lines) {
    ByteWriter body;
    body.U16(0x09DA).U16(0).I16(result).I16(static_cast<int16_t>(lines.size()));
    uint32_t n = 0;
    for (const StorageLogLine& line : lines) {
        ++n;
        // The running number starts at 1 in each packet and the amount is twice that number, so
        // the second row of a part has the amount 4.
        body.U32(n).U32(501).U32(n * 2).U8(line.action).U32(0).Zeros(8).U8(1).I16(0);
        for (int c = 0; c < 4; ++c) body.U32(0);
        body.FixedString(line.name, 24).FixedString(line.time, 24).U8(line.highlight);
    }
    Bytes packet = body.Take();
    // A row takes 93 bytes, so twelve make 8 + 12 * 93 = 1124, or 0x0464. Here the high byte
    // matters: the field holds 0x64, 0x04.
    packet[2] = static_cast<uint8_t>(packet.size());
    packet[3] = static_cast<uint8_t>(packet.size() >> 8);
    return packet;
}

class GuildStorageLogTest : public testsupport::HandlerBench {
protected:
    void SetUp() override {
        HandlerBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterGuildStorageLogWindow();
        windows_.realIds.insert(UIGuild_Storage_Log::kWindowId);
    }
    void TearDown() override {
        windows_.DeleteWindow(UIGuild_Storage_Log::kWindowId);
        windows_.ProcessPostDeletes();
        HandlerBench::TearDown();
    }
    UIGuild_Storage_Log* Log() {
        return dynamic_cast<UIGuild_Storage_Log*>(windows_.GetWindow(UIGuild_Storage_Log::kWindowId));
    }
    // Draws the window (which fills its page) and reads a column's texts.
    std::vector<std::string> Column(int32_t column) {
        // Without Invalidate the window might not be drawn again, and the texts would still be
        // those of the page before. The log must be open when this is called.
        Log()->Invalidate();
        windows_.Render();
        std::vector<std::string> texts;
        for (int32_t row = 0; row < UIGuild_Storage_Log::kRows; ++row)
            texts.push_back(Log()->GetText(column, row)->GetFullText());
        return texts;
    }
    // The names a page should show, with `to` left out. The list is filled up to ten with empty
    // texts, because Column also reads the unused rows: Names(20, 24) gives four names and six
    // blanks.
    static std::vector<std::string> Names(int from, int to, int step = 1, size_t rows = 10) {
        std::vector<std::string> names;
        for (int i = from; i < to; i += step) names.push_back(FormatMsg("m%02d", i));
        names.resize(rows);
        return names;
    }
    void Press(int32_t id) { Log()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, id); }

    ScopedRecordingRenderer renderer_{1024, 768};
};

TEST_F(GuildStorageLogTest, TwentyFiveEntriesPageByTenUnderEachTab) {
    // Newest first: the times count down, so the sorted order is the sent
    // order. Even entries were put in; entry 3 is highlighted; the last one's
    // name fills its 24 bytes without a terminator.
    std::vector<StorageLogLine> lines;
    for (int i = 0; i < 25; ++i)
        lines.push_back({static_cast<uint8_t>(i % 2 == 0 ? 1 : 2), FormatMsg("m%02d", i), FormatMsg("t%02d", 99 - i),
                         static_cast<uint8_t>(i == 3 ? 1 : 0)});
    // FixedString gets exactly as many characters as its field holds, so no zero follows the name
    // and the time comes right after it.
    lines[24].name = std::string(24, 'x');
    Feed(StorageLogPacket(0, {lines.begin(), lines.begin() + 12}));
    EXPECT_EQ(Log(), nullptr) << "more parts follow";
    Feed(StorageLogPacket(1, {lines.begin() + 12, lines.end()}));
    ASSERT_NE(Log(), nullptr);
    // 25 entries need three pages. The 13 even ones and the 12 odd ones need two each.
    EXPECT_EQ(Log()->GetPageCount(0), 3);
    EXPECT_EQ(Log()->GetPageCount(1), 2);
    EXPECT_EQ(Log()->GetPageCount(2), 2);

    EXPECT_EQ(Column(2), Names(0, 10));
    EXPECT_EQ(Log()->PageText(), "01 / 03");
    EXPECT_EQ(Column(1)[1], "4") << "the amount in decimal";
    // The low byte is the red channel here, so 0x0000FF is red. Entry 3 stands in row 3 of the
    // first page, and column 0 is checked as well because the whole row is coloured.
    EXPECT_EQ(Log()->GetText(2, 3)->GetTextColor(), 0x0000FFu) << "a highlighted row is red";
    EXPECT_EQ(Log()->GetText(0, 3)->GetTextColor(), 0x0000FFu);
    EXPECT_EQ(Log()->GetText(2, 4)->GetTextColor(), 0u);
    // One value for each of the ten rows, alternating as the actions were sent.
    EXPECT_EQ(Log()->GetPageDirections(), (std::vector<int32_t>{1, 2, 1, 2, 1, 2, 1, 2, 1, 2}));

    Press(UIGuild_Storage_Log::kNextPageId);
    EXPECT_EQ(Column(2), Names(10, 20));
    Press(UIGuild_Storage_Log::kNextPageId);
    std::vector<std::string> last = Names(20, 24, 1, 10);
    // Entry 24 is the fifth on the page, 24 - 20 = 4, and replaces one of the blanks.
    last[4] = std::string(24, 'x');
    EXPECT_EQ(Column(2), last) << "the last page has five; a full 24-byte name stays bounded";
    EXPECT_EQ(Log()->PageText(), "03 / 03");
    Press(UIGuild_Storage_Log::kNextPageId);
    EXPECT_EQ(Log()->GetCurrentPage(), 3) << "no page after the last";

    Press(UIGuild_Storage_Log::kPreviousPageId);
    EXPECT_EQ(Column(2), Names(10, 20)) << "back from the short page";
    Press(UIGuild_Storage_Log::kPreviousPageId);
    EXPECT_EQ(Column(2), Names(0, 10)) << "back from a full page";
    Press(UIGuild_Storage_Log::kPreviousPageId);
    // Going back from page 1 stays there, just as going forward stops at page 3.
    EXPECT_EQ(Log()->GetCurrentPage(), 1);

    // A tab starts at its first page.
    Press(UIGuild_Storage_Log::kNextPageId);
    // The log was moved to page 2 first; otherwise the return to page 1 couldn't be seen.
    Log()->SendMsg(nullptr, UIGuild_Storage_Log::kTabMsg, 1);
    EXPECT_EQ(Log()->GetCurrentPage(), 1);
    EXPECT_EQ(Column(2), Names(0, 20, 2));
    EXPECT_EQ(Log()->PageText(), "01 / 02");
    Log()->SendMsg(nullptr, UIGuild_Storage_Log::kTabMsg, 2);
    // Twelve odd entries exist, and the first page shows ten of them, 1 to 19.
    EXPECT_EQ(Column(2), Names(1, 20, 2));

    Press(UIGuild_Storage_Log::kCloseId);
    EXPECT_EQ(Log(), nullptr);
    // The lists are checked after the pending delete has been carried out, when the window is gone
    // for good.
    windows_.ProcessPostDeletes();
    EXPECT_TRUE(data_->m_guildStorageLog.all.empty());
    EXPECT_TRUE(data_->m_guildStorageLog.taken.empty());
    EXPECT_TRUE(data_->m_guildStorageLog.other.empty());
}

TEST_F(GuildStorageLogTest, EmptyListsAndAFailedLog) {
    Feed(StorageLogPacket(1, {}));
    ASSERT_NE(Log(), nullptr);
    // Names(0, 0) is ten blanks: with no entries the rows are still there and their texts are
    // empty.
    EXPECT_EQ(Column(2), Names(0, 0));
    EXPECT_EQ(Log()->PageText(), "01 / 00");
    Log()->SendMsg(nullptr, UIGuild_Storage_Log::kTabMsg, 1);
    EXPECT_EQ(Log()->PageText(), "01 / 01");
    Press(UIGuild_Storage_Log::kCloseId);
    windows_.ProcessPostDeletes();

    // The failed log carries a row on purpose, to show that it isn't kept.
    Feed(StorageLogPacket(2, {{1, "a", "b", 0}}));
    EXPECT_EQ(Log(), nullptr);
    // An ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(windows_.chatTexts.empty());
    EXPECT_EQ(windows_.chatTexts.back().text, MsgStr(2543));
    EXPECT_TRUE(data_->m_guildStorageLog.all.empty());
}

}  // namespace
