// Drop-down lists and combo box controls on recorded SendMsg calls: the row
// under the mouse, choices and their receivers, the drop-down frame window
// closed after a choice, opening and closing, replay gating.
#include <memory>

#include "contents/replay/replaymgr.h"
#include "control_fixture.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uistatic.h"

namespace {

// Covers drop-down lists on their own and the combo controls that contain one. A list reports the
// chosen row with message 39; inside a combo that report goes to the combo, which closes, shows
// the text and passes the choice on to the recording parent.
class ComboTest : public ControlTest {
protected:
    void TearDown() override {
        // Window factories are registered for the whole class and not per manager, so one left
        // behind would still be there for the next test.
        UIWindowMgr::RegisterWindow(dropdown::kDropDownFrameId, nullptr);
        ControlTest::TearDown();
    }
    // A closed control of 80 by 20. The expected heights below start from this 20, and a test sees
    // what the control reports in the parent's sent list.
    UIComboBoxDefWnd* MakeCombo() {
        auto combo = std::make_unique<UIComboBoxDefWnd>();
        combo->Create(80, 20);
        combo->Move(5, 5);
        combo->SetId(70);
        return Adopt(std::move(combo));
    }
};

}  // namespace

TEST_F(ComboTest, DropDownListPicksTheRowUnderTheReleaseAndClosesItsFrame) {
    UIWindowMgr::RegisterWindow(dropdown::kDropDownFrameId, [] {
        auto frame = std::make_unique<RecordingParent>();
        frame->Create(120, 100);
        return frame;
    });
    // The cast holds because the factory registered above makes a RecordingParent for this id.
    auto* frame = static_cast<RecordingParent*>(windows.MakeWindow(dropdown::kDropDownFrameId));
    ASSERT_NE(frame, nullptr);
    auto owned = std::make_unique<UIComboBox>();
    owned->CreateAt(0, 0, 100, 64, 0);
    // The plain pointer is taken before the move, since owned is null once the frame has the list.
    UIComboBox* list = owned.get();
    frame->AddChild(std::move(owned));

    list->SendMsg(nullptr, 18);  // empty: ignored
    list->SendMsg(nullptr, 19);
    EXPECT_EQ(list->GetCurSel(), 0);
    for (const char* text : {"first", "second", "third"}) list->SendMsg(nullptr, dropdown::MSG_ADD_ITEM,
                                                                        reinterpret_cast<intptr_t>(text));
    EXPECT_EQ(list->GetItemCount(), 3);
    // Message 40 keeps the selection within the items: 10 ends at the last row, 2, and -5 at row
    // 0.
    list->SendMsg(nullptr, 40, 10);
    EXPECT_EQ(list->GetCurSel(), 2);
    list->SendMsg(nullptr, 40, -5);
    EXPECT_EQ(list->GetCurSel(), 0);
    list->OnLBtnDown(5, 20);  // a press picks nothing
    EXPECT_EQ(list->GetCurSel(), 0);
    list->OnMouseMove(5, 20);
    EXPECT_EQ(list->GetCurSel(), 1);
    // Past the last item the hover clears the selection to -1 and does not keep the former row.
    list->OnMouseMove(5, 200);
    EXPECT_EQ(list->GetCurSel(), -1);

    list->OnLBtnUp(5, 40);  // the third row: told to the parent (no target window), frame 26 closes
    // The frame is already closed at this point but is still readable, because closed windows are
    // destroyed in ProcessPostDeletes. That call must stay after the last use of frame and list.
    EXPECT_EQ(frame->sent, (std::vector<SentMsg>{{nullptr, 39, 2, 0, 0, 0}}));
    EXPECT_EQ(windows.GetWindow(dropdown::kDropDownFrameId), nullptr);
    windows.ProcessPostDeletes();
}

TEST_F(ComboTest, ListsWithIdsReportIdAndDataAndMayTargetAWindow) {
    auto owned = std::make_unique<UIComboBoxID>();
    owned->CreateAt(0, 0, 100, 64, 0);
    UIComboBoxID* list = Adopt(std::move(owned));
    // After the text come the item's id and its data. A choice in this list reports these two and
    // not the row index, so row 1 gives 20 and 77.
    list->SendMsg(nullptr, dropdown::MSG_ADD_ITEM, reinterpret_cast<intptr_t>("a"), 10, 0);
    list->SendMsg(nullptr, dropdown::MSG_ADD_ITEM, reinterpret_cast<intptr_t>("b"), 20, 77);
    list->OnLBtnUp(5, 20);
    list->OnLBtnUp(5, 60);  // below the items: both 0
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{nullptr, 39, 20, 77, 0, 0}, {nullptr, 39, 0, 0, 0, 0}}));
    parent->sent.clear();
    // No target window is set yet, and unlike a choice the confirm does not fall back to the
    // parent.
    list->SendMsg(nullptr, dropdown::MSG_CONFIRM);  // confirm: only to an existing target window
    EXPECT_TRUE(parent->sent.empty());
    list->SendMsg(nullptr, dropdown::MSG_SET_TARGET, 12);
    EXPECT_EQ(list->GetTargetId(), 12);
}

TEST_F(ComboTest, ControlOpensByItsListHeightAndShowsTheChoice) {
    UIComboBoxDefWnd* combo = MakeCombo();
    EXPECT_EQ(combo->GetText(), UIComboBoxDefWnd::kNoSelection);
    for (const char* text : {"red", "green", "blue"}) combo->AddItem(text, 0);
    combo->SetCurSel(1);
    EXPECT_EQ(combo->GetText(), "green");
    // The list itself is not emptied by an index out of range; only the shown text goes blank,
    // which differs from the kNoSelection text of a fresh control.
    combo->SetCurSel(9);  // past the items: an empty text, the items stay
    EXPECT_EQ(combo->GetText(), "");
    EXPECT_EQ(combo->GetList()->GetItemCount(), 3);

    combo->OnLBtnUp(3, 3);  // a click on the body opens
    EXPECT_TRUE(combo->IsOpen());
    // The closed height of 20 plus 40 for the open list.
    EXPECT_EQ(combo->GetHeight(), 60);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{nullptr, 23, 0, 0, 0, 0}}));

    parent->sent.clear();
    // A release below the items arrives as row -1. It is no choice, so the control neither closes
    // nor reports.
    combo->SendMsg(combo->GetList(), dropdown::MSG_CHOSEN, -1);  // released below the items: stays open
    EXPECT_TRUE(combo->IsOpen());
    EXPECT_TRUE(parent->sent.empty());
    combo->GetList()->OnLBtnUp(5, 4);  // the list follows its selection: row 1 is first now
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(combo->GetHeight(), 20);
    EXPECT_EQ(combo->GetText(), "green");
    // The order matters to a receiver: the toggle report for closing comes first, with a null
    // sender, and then the choice with the combo itself as sender and row 1.
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{nullptr, 23, 0, 0, 0, 0}, {combo, 39, 1, 0, 0, 0}}));

    combo->SendMsg(nullptr, UIComboBoxDefWnd::kMsgShowItem, 2);
    EXPECT_EQ(combo->GetText(), "blue");
    // Only the items go; the text of the last choice stays until something else is shown.
    combo->ResetContent();
    EXPECT_EQ(combo->GetList()->GetItemCount(), 0);
    EXPECT_EQ(combo->GetText(), "blue");
}

TEST_F(ComboTest, DuringPlaybackAChoiceReachesOnlyParentsWithTheReplayFlag) {
    UIComboBoxDefWnd* combo = MakeCombo();
    combo->AddItem("one", 0);
    // Has the same effect as a click on the drop button, whose message 6 carries this id. The
    // toggle report it causes is cleared before the gated part.
    combo->SendMsg(nullptr, 6, UIComboBoxDefWnd::kDropButtonId);
    parent->sent.clear();
    ReplayPlaybackFlag = true;
    parent->SetId(16);  // flag 3 off
    // The gate stops the choice as a whole: no report, no new text, and the list stays open. The
    // same message gets through below once the parent's id is 1.
    combo->SendMsg(combo->GetList(), dropdown::MSG_CHOSEN, 0);
    EXPECT_TRUE(combo->IsOpen());
    EXPECT_TRUE(parent->sent.empty());
    EXPECT_EQ(combo->GetText(), UIComboBoxDefWnd::kNoSelection);
    parent->SetId(1);
    combo->SendMsg(combo->GetList(), dropdown::MSG_CHOSEN, 0);
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(combo->GetText(), "one");
}

TEST_F(ComboTest, TheItemStoreComboOpensUpwardsAndReportsToItsParentOnly) {
    // The picture size sets the button's place: 12 by 10 in the lower right corner of a 70 by 20
    // control gives (58, 10).
    WriteUIBitmap("basic_interface\\combo_btn_a.bmp", 12, 10, 0x808080);
    WriteUIBitmap("basic_interface\\combobox_pink1.bmp", 62, 45, 0xFF80FF);
    auto owned = std::make_unique<UIItemStoreComboBoxWnd>();
    owned->SetColorStyle(UIItemStoreComboBoxWnd::STYLE_PINK);
    owned->Create(70, 20);
    owned->Move(214, 100);
    UIItemStoreComboBoxWnd* combo = Adopt(std::move(owned));
    UIComboBoxEx* list = combo->GetList();
    EXPECT_EQ(list->GetShow(), 0);
    EXPECT_EQ(list->GetWidth(), UIItemStoreComboBoxWnd::kListWidth);
    EXPECT_EQ(list->GetRowHeight(), UIItemStoreComboBox::kRowHeight);
    EXPECT_EQ(combo->GetDropButton()->GetX(), 70 - 12);
    EXPECT_EQ(combo->GetDropButton()->GetY(), 20 - 10);
    for (const char* text : {"all", "sale"}) combo->AddItem(text, 0x0000FF);

    combo->SendMsg(nullptr, 6, UIComboBoxDefWnd::kDropButtonId);
    EXPECT_TRUE(combo->IsOpen());
    EXPECT_NE(list->GetShow(), 0);
    // The top rises by the 40 that the height grows, so the bottom edge stays at 120, as when
    // closed.
    EXPECT_EQ(combo->GetY(), 100 - 40);
    EXPECT_EQ(combo->GetHeight(), 60);
    // Children are placed relative to the control's top, so they move down by the same 40 to stay
    // still for the user: the button is at 60 + 50 = 110 in the parent, as it was at 100 + 10.
    EXPECT_EQ(combo->GetDropButton()->GetY(), 60 - 10);
    EXPECT_EQ(combo->GetTextControl()->GetY(), 40 + 3);
    EXPECT_TRUE(parent->Of(23).empty());  // no toggle report

    // A window 26 stays: the list closes no frame window.
    UIWindowMgr::RegisterWindow(dropdown::kDropDownFrameId, [] { return std::make_unique<UIWindow>(); });
    windows.MakeWindow(dropdown::kDropDownFrameId);
    // Selects row 1 first, as the pink picture is drawn for the selected row.
    list->OnMouseMove(5, 16);
    list->Render(true);  // the pink picture of row 1 under the texts
    EXPECT_EQ(Pixel(*list, 60, 40), 0xFF80FFu);
    list->OnLBtnUp(5, 16);
    // The plain list closes this window after a choice; here the choice closes just the combo,
    // which goes back to y 100.
    EXPECT_NE(windows.GetWindow(dropdown::kDropDownFrameId), nullptr);
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(combo->GetY(), 100);
    EXPECT_EQ(combo->GetText(), "sale");
    EXPECT_EQ(parent->Of(39), (std::vector<SentMsg>{{combo, 39, 1, 0, 0, 0}}));
}

TEST_F(ComboTest, TheNewerComboCentresItsTextAndUsesItsFolder) {
    WriteUIBitmap("login_interface\\btn_dropdown_out.bmp", 16, 18, 0x808080);
    auto owned = std::make_unique<UIComboBoxDef2Wnd>();
    // Folder, alignment, offset and list height are all set before Create, which builds the button
    // and the list that are checked next.
    owned->SetFolderStyle(UIComboBoxDef2Wnd::FOLDER_LOGIN);
    owned->SetTextAlignment(UIComboBoxDef2Wnd::ALIGN_CENTRE);
    owned->SetTextYOffset(2);
    owned->SetListHeight(36);
    owned->Create(100, 18);
    UIComboBoxDef2Wnd* combo = Adopt(std::move(owned));
    EXPECT_EQ(combo->GetDropButton()->GetWidth(), 16);
    // The list is 2 pixels higher than the 36 asked for, and starts right below the 18 pixel body.
    EXPECT_EQ(combo->GetList()->GetHeight(), 38);
    EXPECT_EQ(combo->GetList()->GetY(), 18);
    EXPECT_EQ(combo->GetText(), "");
    // An empty text has width 0, so its centred start is the middle of the 100 wide control.
    EXPECT_EQ(combo->GetTextControl()->GetX(), 50);
    EXPECT_EQ(combo->GetTextControl()->GetY(), 5);
    combo->AddItem("Lumen", 0);
    combo->SetCurSel(0);
    combo->Render(true);
    const int32_t width = combo->GetTextWidth("Lumen", 5, 0, 12, false);
    // The fraction is cut off after the subtraction: a text 35 wide would start at 50 - 17.5 =
    // 32.5, so at 32.
    EXPECT_EQ(combo->GetTextControl()->GetX(), static_cast<int32_t>(100 * 0.5 - width * 0.5));
    EXPECT_EQ(Pixel(*combo, 1, 1), 0xFF00FFu);  // see-through
}
