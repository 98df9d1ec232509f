// The Lapine boxes on the handler bench: the listener opens the synthesis
// box (window 290) and the upgrade box (window 302); their data scripts name
// the ingredients through the real script functions; rows are dragged in
// through the game mode's drag record; make sends what the listener reads;
// the results close the boxes or let make go again.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/programlinks.h"
#include "base/msgstringtable.h"
#include "gamemode/draginfo.h"
#include "item_bench.h"
#include "platform/clock.h"
#include "support/data_script.h"
#include "support/message_table.h"
#include "ui/controls/uibutton.h"
#include "ui/windows/uilapineboxwnd.h"
#include "ui/windows/uilapineupgradeboxwnd.h"

namespace lapineboxtest {
namespace {

using itemtest::Bytes;

constexpr uint32_t kBoxItem = 12345;
constexpr int32_t kShell = 7101, kPearl = 7102, kCoral = 7103;

// The box item 12345 takes shells by twos and pearls by ones, refine 0 to 4;
// the needed count and the upgrade box's option minimum come from globals a
// test may change.
const char* const kLapineScript = R"lua(
NEED = 5
MIN_OPTIONS = 2
tblLapineDdukddakBox = {
  set_resource_item_list = function(box)
    if box == 12345 then
      add_ingredient(7101, 2)
      add_ingredient(7102, 1)
      add_ingredient(7101, 9)
      add_ingredient(7103, 0)
      add_ingredient("coral", 1)
    end
  end,
  get_min_need_refine = function(box) return 1 end,
  get_max_need_refine = function(box) return 4 end,
  get_need_item_count = function(box) return NEED end,
  get_need_source_string = function(box) return "shells and pearls" end,
}
tblLapineUpgradeBox = {
  set_resource_item_list = function(box) add_ingredient_lapine_upgrade_box(7103) end,
  get_min_need_refine = function(box) return 0 end,
  get_max_need_refine = function(box) return 9 end,
  get_min_need_option_num = function(box) return MIN_OPTIONS end,
  get_need_source_string = function(box) return "one charm" end,
}
)lua";

Bytes Open(uint16_t id, uint32_t box) { return ByteWriter().U16(id).U32(box).Take(); }
Bytes Result(uint16_t id, uint16_t result) { return ByteWriter().U16(id).U16(result).Take(); }

class LapineBoxes : public itemtest::ItemBench {
protected:
    void SetUp() override {
        ItemBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterLapineBoxWindows();
        windows_.realIds = {UILapineBoxWnd::kWindowId, UILapineUpgradeBoxWnd::kWindowId};
        ASSERT_EQ(testsupport::InstallDataScript(*data_, kLapineScript), "");
        texts_.emplace(std::map<int, std::string>{{2600, "%s (%d options)"},
                                                  {2897, "something is missing"},
                                                  {2898, "needs %d pieces"},
                                                  {2899, "refine too low"},
                                                  {3644, "refine too high"}});
    }
    void TearDown() override {
        texts_.reset();
        ItemBench::TearDown();
    }
    void Own(int32_t index, int32_t itemId, int32_t count, int32_t refine = 1, int32_t options = 0) {
        ITEM_RECORD item;
        item.index = index;
        item.itemIdText = std::to_string(itemId);
        item.count = count;
        item.type = 3;
        item.refiningLevel = refine;
        item.isIdentified = 1;
        item.optionCount = options;
        data_->AddInventoryItem(item, false);
    }
    UILapineBoxWnd* OpenSynthesis() {
        Feed(Open(0x0A4E, kBoxItem));
        auto* box = dynamic_cast<UILapineBoxWnd*>(windows_.GetWindow(UILapineBoxWnd::kWindowId));
        if (box) box->Move(0, 0);
        return box;
    }
    // A press on the row of the inventory index and the release over the box.
    void DragIn(UILapineBoxWnd& box, int32_t index) {
        UIIngredientInfoWnd* row = box.m_list->FindRow(index);
        ASSERT_NE(row, nullptr) << index;
        row->OnLBtnDown(5, 5);
        mode_.SendMsg(17, box.GetX() + 100, box.GetY() + 120);
    }
    // The rows as (inventory index, count, locked).
    static std::vector<std::tuple<int32_t, int32_t, bool>> Rows(const UILapineBox_IngredientListWnd& list) {
        std::vector<std::tuple<int32_t, int32_t, bool>> rows;
        for (const UIIngredientInfoWnd* row : list.m_rows)
            rows.emplace_back(row->m_item.index, row->m_item.count, row->m_locked);
        return rows;
    }

    ScopedProgramScriptLinks links_;
    // Made once the bench stands: the table has a working folder of its own.
    std::optional<ScopedMessageTable> texts_;
};

TEST_F(LapineBoxes, FiveIngredientsDraggedInMakeTheRequestAndClosingSendsItsNotice) {
    Own(30, kBoxItem, 1);
    Own(12, kShell, 2);
    Own(13, kShell, 2);
    Own(14, kPearl, 1);
    Own(15, kPearl, 1);
    Own(16, kPearl, 1);
    UILapineBoxWnd* box = OpenSynthesis();
    ASSERT_NE(box, nullptr);
    // A repeated id and an id that is no number add nothing; a count of 0
    // is the script's to give and stays a type.
    ASSERT_EQ(box->m_list->m_types.size(), 3u);
    EXPECT_EQ(box->m_list->m_types[0].count, 2);
    EXPECT_EQ(box->m_list->m_types[2].GetItemId(), kCoral);
    EXPECT_EQ(box->m_list->m_types[2].count, 0);
    EXPECT_EQ(box->m_neededCount, 5);
    EXPECT_EQ(box->m_sourceText, "shells and pearls");
    EXPECT_EQ(Rows(*box->m_list).size(), 5u);
    for (int32_t index : {12, 13, 14, 15, 16}) DragIn(*box, index);
    ASSERT_EQ(box->m_entries.size(), 5u);
    EXPECT_TRUE(box->m_list->m_rows.empty());
    box->OnProcess();
    ASSERT_FALSE(box->m_make->IsDisabled());
    box->SendMsg(box->m_make, UIButton::kCommandMsg, lapinebox::kMakeId);
    EXPECT_EQ(Requests(0x0A4F, 1).front(),
              (Bytes{0x4F, 0x0A, 0x1C, 0x00, 0x39, 0x30, 0x00, 0x00, 12, 0, 2, 0, 13, 0, 2, 0, 14, 0, 1, 0, 15, 0,
                     1, 0, 16, 0, 1, 0}));
    EXPECT_TRUE(box->m_make->IsDisabled());
    // A failed make lets it go again; result 5 says why.
    Feed(Result(0x0A50, 5));
    EXPECT_FALSE(box->m_requestSent);
    EXPECT_FALSE(box->m_make->IsDisabled());
    EXPECT_EQ(box->m_notice.text, "something is missing");
    Feed(Result(0x0A50, 0));
    EXPECT_EQ(windows_.GetWindow(UILapineBoxWnd::kWindowId), nullptr);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Requests(0x0A70, 1).front(), (Bytes{0x70, 0x0A}));
    // Answers for the closed box change nothing.
    Feed({Result(0x0A50, 3), Result(0x0A50, 0)});
    EXPECT_EQ(windows_.GetWindow(UILapineBoxWnd::kWindowId), nullptr);
}

TEST_F(LapineBoxes, AStackGivesOneIngredientAndComesBackWhole) {
    Own(12, kShell, 5);
    Own(13, kShell, 2);
    Own(14, kShell, 1);     // fewer pieces than one ingredient: locked
    Own(15, kShell, 2, 0);  // below the lowest refine: locked
    Own(16, kShell, 2, 5);  // above the highest: locked
    UILapineBoxWnd* box = OpenSynthesis();
    ASSERT_NE(box, nullptr);
    using Row = std::tuple<int32_t, int32_t, bool>;
    EXPECT_EQ(Rows(*box->m_list),
              (std::vector<Row>{{12, 5, false}, {13, 2, false}, {14, 1, true}, {15, 2, true}, {16, 2, true}}));
    DragIn(*box, 12);
    DragIn(*box, 13);
    EXPECT_EQ(Rows(*box->m_list), (std::vector<Row>{{12, 3, true}, {14, 1, true}, {15, 2, true}, {16, 2, true}}));
    // A locked row can neither be dragged in again nor moved.
    DragIn(*box, 12);
    EXPECT_EQ(box->m_entries.size(), 2u);
    // The first entry goes back by a double click: the row is whole again.
    int32_t x = 0, y = 0;
    box->GetSlotPos(0, x, y);
    box->OnLBtnDblClk(x + 5, y + 5);
    ASSERT_EQ(box->m_entries.size(), 1u);
    EXPECT_EQ(box->m_entries[0].index, 13);
    EXPECT_EQ(Rows(*box->m_list), (std::vector<Row>{{12, 5, false}, {14, 1, true}, {15, 2, true}, {16, 2, true}}));
    // The emptied stack's entry comes back as a new row at the end.
    box->GetSlotPos(0, x, y);
    box->OnLBtnDblClk(x + 5, y + 5);
    EXPECT_EQ(Rows(*box->m_list),
              (std::vector<Row>{{12, 5, false}, {14, 1, true}, {15, 2, true}, {16, 2, true}, {13, 2, false}}));
    // A double click on a locked row says why it is locked.
    const std::pair<int32_t, const char*> reasons[] = {
        {14, "needs 2 pieces"}, {15, "refine too low"}, {16, "refine too high"}};
    for (const auto& [index, text] : reasons) {
        box->m_list->FindRow(index)->OnLBtnDblClk(5, 5);
        EXPECT_EQ(box->m_notice.text, text) << index;
    }
    EXPECT_TRUE(box->m_notice.Young(platform::timeGetTime()));
    clock_.Advance(2999);
    box->OnProcess();
    EXPECT_FALSE(box->m_notice.text.empty());
    clock_.Advance(1);
    box->OnProcess();
    EXPECT_TRUE(box->m_notice.text.empty());
}

TEST_F(LapineBoxes, SlotsLayOutInOneRowUpToFiveAndTwoRowsBeyond) {
    for (int32_t i = 0; i < 6; ++i) Own(40 + i, kPearl, 1);
    UILapineBoxWnd* box = OpenSynthesis();
    ASSERT_NE(box, nullptr);
    for (int32_t i = 0; i < 5; ++i) ASSERT_TRUE(box->AddSelectedItem(40 + i, 1));
    int32_t x = 0, y = 0;
    box->GetSlotPos(4, x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(33 + 4 * 34, 162));
    ASSERT_TRUE(box->AddSelectedItem(45, 1));
    EXPECT_FALSE(box->AddSelectedItem(45, 1));  // the same stack twice
    const std::pair<int32_t, std::pair<int32_t, int32_t>> slots[] = {
        {0, {25, 152}}, {4, {25 + 4 * 34, 152}}, {5, {42, 183}}, {7, {0, 0}}};
    for (const auto& [index, at] : slots) {
        box->GetSlotPos(index, x, y);
        EXPECT_EQ(std::make_pair(x, y), at) << index;
    }
    EXPECT_EQ(box->GetSelectedItemAt(42 + 3, 183 + 24).index, 45);
    EXPECT_EQ(box->GetSelectedItemAt(42 + 25, 183).index, 0);
}

TEST_F(LapineBoxes, MakeWaitsForExactlyTheNeededCount) {
    for (int32_t i = 0; i < 12; ++i) Own(40 + i, kPearl, 1);
    ASSERT_EQ(testsupport::InstallDataScript(*data_, std::string(kLapineScript) + "NEED = 3"), "");
    UILapineBoxWnd* box = OpenSynthesis();
    ASSERT_NE(box, nullptr);
    DragIn(*box, 40);
    DragIn(*box, 41);
    box->OnProcess();
    EXPECT_TRUE(box->m_make->IsDisabled());
    DragIn(*box, 42);
    box->OnProcess();
    EXPECT_FALSE(box->m_make->IsDisabled());
    DragIn(*box, 43);  // a fourth is refused and keeps its row
    EXPECT_EQ(box->m_entries.size(), 3u);
    EXPECT_NE(box->m_list->FindRow(43), nullptr);
    // A row left selected still goes in by the move button, past the needed
    // count; the make button then waits for an entry to come out again.
    box->m_list->FindRow(43)->OnLBtnUp(5, 5);
    ASSERT_EQ(box->m_list->GetSelectedRow(), box->m_list->FindRow(43));
    box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 489);
    EXPECT_EQ(box->m_entries.size(), 4u);
    box->OnProcess();
    EXPECT_TRUE(box->m_make->IsDisabled());
    box->SendMsg(nullptr, lapinebox::MSG_TAKE_BACK, 43);
    EXPECT_EQ(box->m_entries.size(), 3u);
    box->SendMsg(nullptr, lapinebox::MSG_TAKE_BACK, 41);
    box->OnProcess();
    EXPECT_TRUE(box->m_make->IsDisabled());
    windows_.DeleteWindow(UILapineBoxWnd::kWindowId);
    windows_.ProcessPostDeletes();
    // Make goes with exactly the script's count: a box that asks for none is
    // ready empty; one that asks for more than ten is never ready.
    struct NeedCase {
        const char* need;
        int32_t entries;
        bool ready;
    };
    for (const NeedCase& c : {NeedCase{"NEED = 0", 0, true}, NeedCase{"NEED = 0", 11, false},
                              NeedCase{"NEED = 11", 11, false}}) {
        ASSERT_EQ(testsupport::InstallDataScript(*data_, std::string(kLapineScript) + c.need), "");
        box = OpenSynthesis();
        ASSERT_NE(box, nullptr);
        for (int32_t i = 0; i < c.entries; ++i) box->AddSelectedItem(40 + i, 1);
        box->OnProcess();
        EXPECT_EQ(box->m_make->IsDisabled(), !c.ready) << c.need << " " << c.entries;
        windows_.DeleteWindow(UILapineBoxWnd::kWindowId);
        windows_.ProcessPostDeletes();
    }
    // Every close was heard, and no make before them.
    EXPECT_EQ(Requests(0x0A70, 4).size(), 4u);
    EXPECT_TRUE(Requests(0x0A4F, 0).empty());
}

TEST_F(LapineBoxes, TheUpgradeBoxTakesOneTargetWithEnoughOptions) {
    Own(6, kCoral, 1, 0, 1);
    Own(7, kCoral, 1, 0, 2);
    Own(8, kCoral, 1, 0, 3);
    Feed(Open(0x0AB4, kBoxItem));
    auto* box = dynamic_cast<UILapineUpgradeBoxWnd*>(windows_.GetWindow(UILapineUpgradeBoxWnd::kWindowId));
    ASSERT_NE(box, nullptr);
    box->Move(0, 0);
    EXPECT_EQ(box->m_sourceText, "one charm");
    // One option is below the minimum of two: no row.
    ASSERT_EQ(box->m_list->m_rows.size(), 2u);
    EXPECT_EQ(box->m_list->m_rows[0]->m_item.index, 7);
    EXPECT_EQ(box->m_list->m_rows[0]->m_nameText.find("(2 options)") != std::string::npos, true);
    box->OnProcess();
    EXPECT_TRUE(box->m_make->IsDisabled());
    // Dragged in: the row goes, the target is drawn in its place.
    box->m_list->m_rows[0]->OnLBtnDown(5, 5);
    mode_.SendMsg(17, box->GetX() + 110, box->GetY() + 175);
    ASSERT_TRUE(box->HasTarget());
    EXPECT_EQ(box->m_target.index, 7);
    ASSERT_EQ(box->m_list->m_rows.size(), 1u);
    // A second target is refused.
    box->m_list->m_rows[0]->OnLBtnDblClk(5, 5);
    EXPECT_EQ(box->m_target.index, 7);
    // Given back, the row comes again at the end of the list.
    box->OnLBtnDblClk(110, 175);
    EXPECT_FALSE(box->HasTarget());
    ASSERT_EQ(box->m_list->m_rows.size(), 2u);
    EXPECT_EQ(box->m_list->m_rows[1]->m_item.index, 7);
    box->m_list->m_rows[1]->OnLBtnDblClk(5, 5);
    box->OnProcess();
    ASSERT_FALSE(box->m_make->IsDisabled());
    box->SendMsg(nullptr, UIButton::kCommandMsg, lapinebox::kUpgradeMakeId);
    EXPECT_EQ(Requests(0x0AB6, 1).front(), (Bytes{0xB6, 0x0A, 0x39, 0x30, 0x00, 0x00, 0x07, 0x00}));
    Feed(Result(0x0AB7, 2));
    EXPECT_FALSE(box->m_make->IsDisabled());
    EXPECT_FALSE(box->m_requestSent);
    Feed(Result(0x0AB7, 0));
    EXPECT_EQ(windows_.GetWindow(UILapineUpgradeBoxWnd::kWindowId), nullptr);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Requests(0x0AB5, 1).front(), (Bytes{0xB5, 0x0A}));
}

}  // namespace
}  // namespace lapineboxtest
