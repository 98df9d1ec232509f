// The results of refining, cards, rentals and the package test file on the
// handler bench.
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "item_bench.h"
#include "platform/clock.h"
#include "support/temp_dir.h"

namespace itemtest {
namespace {

// Expected names come from a fresh, identified record, so the checks follow the loaded item table
// instead of fixed texts.
std::string NameOf(int32_t itemId) {
    ITEM_RECORD item;
    item.SetItemId(itemId);
    item.isIdentified = 1;
    return item.GetItemName();
}

// Binary mode keeps each line end as it is on disk, so the comparison is byte for byte. A file
// that cannot be opened reads as an empty string, which then fails against the expected text.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ItemResults : public ItemBench {};

TEST_F(ItemResults, RentalNoticesByMinutesAndSeconds) {
    const std::string name = NameOf(1104);
    windows_.chatLines.clear();
    windows_.chatTexts.clear();
    // 90 seconds hold one whole minute (90 / 60 = 1), so the minutes line shows 1 and a second
    // line follows it. The 59 seconds below stay under a minute and give the single seconds line.
    Feed(ByteWriter().U16(0x0298).U32(1104).U32(90).Take());
    EXPECT_EQ(windows_.chatLines,
              (std::vector<std::string>{FormatMsg(MsgStr(1256), name, 1), FormatMsg(MsgStr(1257), name)}));
    windows_.chatLines.clear();
    Feed(ByteWriter().U16(0x0298).U32(1104).U32(59).Take());
    EXPECT_EQ(windows_.chatLines, (std::vector<std::string>{FormatMsg(MsgStr(1270), name, 59)}));
    // Each line also went to the second list.
    size_t second = 0;
    // chatTexts is not cleared between the two packets, so the sum covers both: two lines for 90
    // seconds and one for 59.
    for (const auto& t : windows_.chatTexts) second += t.message == 19;
    EXPECT_EQ(second, 3u);
    // An expired rental takes the piece away.
    Feed(Gained(9, 1, 1104, 4, 0));
    Feed(ByteWriter().U16(0x0299).U16(9).U32(1104).Take());
    EXPECT_EQ(Inventory(9), nullptr);
    EXPECT_EQ(windows_.chatLines.back(), FormatMsg(MsgStr(1258), name));
}

TEST_F(ItemResults, ACardIntoFullEquipmentIsUsedUpAndChangesNoSlot) {
    Feed({Gained(3, 2, 4001, 6, 0), Gained(5, 1, 1104, 4, 0)});
    // This is a copy, so a change to its slots reaches the client data only through
    // SetInventoryItem.
    ITEM_RECORD blade = *Inventory(5);
    for (int32_t& slot : blade.slot) slot = 4002;
    data_->SetInventoryItem(blade, false);
    // The packet names the equipment (5) first, then the card (3), then result 0. Two cards were
    // gained, so this use leaves one and the next use removes the entry.
    Feed(ByteWriter().U16(0x017D).I16(5).I16(3).U8(0).Take());
    EXPECT_EQ(Inventory(3)->count, 1);
    EXPECT_EQ(Inventory(5)->slot[0], 4002);
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(493));
    // With a free slot the card goes into the first one.
    blade.slot[1] = 0;
    data_->SetInventoryItem(blade, false);
    Feed(ByteWriter().U16(0x017D).I16(5).I16(3).U8(0).Take());
    EXPECT_EQ(Inventory(5)->slot[1], 4001);
    EXPECT_EQ(Inventory(3), nullptr);

    // A refine result 4 with the refine window closed only stores the level.
    windows_.chatLines.clear();
    Feed(ByteWriter().U16(0x0188).I16(4).I16(5).I16(7).Take());
    EXPECT_EQ(Inventory(5)->refiningLevel, 7);
    EXPECT_TRUE(windows_.chatLines.empty());
}

TEST_F(ItemResults, TwoPackagesOfOneDayWriteTwoFiles) {
    TempDir dir;
    data_->m_baseFolder = dir.Path().string();
    ByteWriter body;
    // After the package id, each piece is an item id, a 16-bit number and a 32-bit number. The
    // file shows the 32-bit one first and the 16-bit one in brackets; its last line adds up the
    // 32-bit ones, 30 + 2 = 32.
    body.U32(12001).U32(501).U16(3).U32(30).U32(1104).U16(1).U32(2);
    const Bytes package = testsupport::VarPacket(0x0A31, body.Take());
    Feed(package);
    Feed(package);
    const std::time_t now = static_cast<std::time_t>(platform::CalendarTimeNow());
    std::tm day{};
    localtime_r(&now, &day);
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. Month and day are not
    // padded, so 5 March ends in 3_5.
    const std::string stem = NameOf(12001) + "(" + std::to_string(day.tm_year + 1900) + "_" +
                             std::to_string(day.tm_mon + 1) + "_" + std::to_string(day.tm_mday) + ")";
    const std::string expected = "============================START============================\n" + NameOf(501) +
                                 "\t\t\t30\t(3)\n" + NameOf(1104) +
                                 "\t\t\t2\t(1)\n============================END============================\n"
                                 "Unpacked 32 Packages\n";
    const auto folder = dir.Path() / "PackageItemTest";
    EXPECT_EQ(ReadFile(folder / (stem + ".txt")), expected);
    EXPECT_EQ(ReadFile(folder / (stem + "_1.txt")), expected);
    EXPECT_FALSE(std::filesystem::exists(folder / (stem + "_2.txt")));
    // The counter goes on as far as the day's files go.
    for (int n = 2; n <= 1000; ++n) std::ofstream(folder / (stem + "_" + std::to_string(n) + ".txt")) << "x";
    // The plain name and _1 to _1000 are now taken, so the first free name is _1001.
    Feed(package);
    EXPECT_EQ(ReadFile(folder / (stem + "_1001.txt")), expected);
}

}  // namespace
}  // namespace itemtest
