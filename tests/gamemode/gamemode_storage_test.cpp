// The storage window's kinds, its order by name shared by every storage
// window, and the name search that respects double-byte characters: the
// storage list packet fills the real window, the tab strip picks the kind.
#include <cstdlib>
#include <string>
#include <vector>

#include "base/msgstringtable.h"
#include "gamemode/gamemode.h"
#include "clientdata/iteminfomgr.h"
#include "gamemode/draginfo.h"
#include "platform/keystate.h"
#include "clientdata/itemtables.h"
#include "item_bench.h"
#include "platform/path.h"
#include "support/recording_drawing.h"
#include "support/sampleworld_picture.h"
#include "ui/controls/uicombobox.h"
#include "ui/controls/uicomboboxwnd.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitoggle.h"
#include "ui/replaywindowstate.h"
#include "ui/windowlayouts.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/windows/itemstoreorder.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uiitemstorefindwnd.h"
#include "ui/windows/uiitemstorewnd.h"

namespace itemtest {
namespace {

struct NamedItem {
    int32_t id;
    const char* name;
    uint8_t type;
};
// Two tonics of one name keep their storage order when sorted.
constexpr NamedItem kStoredItems[] = {
    {7101, "Plum Tonic", 0},  {7102, "Amber Tonic", 2}, {7103, "Amber Tonic", 0},
    {7104, "Festival Hat", 4}, {7105, "Odd Trinket", 20}, {7106, "Iron Blade", 5},
};
constexpr int32_t kCostumeHat = 7104;

class StorageOrder : public ItemBench {
protected:
    void SetUp() override {
        ItemBench::SetUp();
        if (HasFatalFailure()) return;
        madeInfo_ = CItemInfoMgr::CreateInstance();
        ASSERT_NE(CItemInfoMgr::GetInstance(), nullptr);
        CItemInfoMgr::GetInstance()->Entry(kCostumeHat).costume = 1;
        for (const NamedItem& item : kStoredItems) ItemDescTable()[item.id].identifiedName = item.name;
        windows_.realIds = {UIItemStoreWnd::kWindowId, UIItemStoreFindWnd::kWindowId, UIItemDropCntWnd::kWindowId};
        windows_.realIds.insert(std::begin(UIItemStoreSubWnd::kWindowIds), std::end(UIItemStoreSubWnd::kWindowIds));
        itemstore::SetSortOrder(itemstore::kSortNone);
    }
    void TearDown() override {
        itemstore::SetSortOrder(itemstore::kSortNone);
        for (const NamedItem& item : kStoredItems) ItemDescTable().erase(item.id);
        if (madeInfo_)
            CItemInfoMgr::DestroyInstance();
        else if (CItemInfoMgr* info = CItemInfoMgr::GetInstance())
            info->Entry(kCostumeHat).costume = 0;
        ItemBench::TearDown();
    }
    // The storage list in kStoredItems' order, indexes from 2; the window it opens.
    UIItemStoreWnd* OpenStorage() {
        std::vector<Bytes> records;
        int16_t index = 2;
        for (const NamedItem& item : kStoredItems) records.push_back(Normal34(index++, item.id, item.type, 1));
        Bytes body(24, 0);
        for (const Bytes& r : records) body.insert(body.end(), r.begin(), r.end());
        Feed(testsupport::VarPacket(0x0995, body));
        return dynamic_cast<UIItemStoreWnd*>(windows_.GetWindow(UIItemStoreWnd::kWindowId));
    }
    static std::vector<int32_t> Ids(const UIItemBaseWnd& window) {
        std::vector<int32_t> ids;
        for (const ITEM_RECORD& item : window.GetItems()) ids.push_back(item.GetItemId());
        return ids;
    }
    UIItemStoreFindWnd* Found() {
        return dynamic_cast<UIItemStoreFindWnd*>(windows_.GetWindow(UIItemStoreFindWnd::kWindowId));
    }
    bool madeInfo_ = false;
};

// Each tab lists its kind in storage order; the costume hat only under the
// costumes, the type outside the table under no tab.
TEST_F(StorageOrder, TabsListTheirKindWithTheCostumeRule) {
    UIItemStoreWnd* store = OpenStorage();
    ASSERT_NE(store, nullptr);
    const std::vector<std::vector<int32_t>> byTab = {{7101, 7102, 7103}, {}, {}, {7106}, {7104}, {}, {}, {}};
    for (int32_t tab = 0; tab < itemstore::kKindCount; ++tab) {
        store->SendMsg(nullptr, UIItemStoreWnd::MSG_TAB, tab);
        EXPECT_EQ(Ids(*store), byTab[static_cast<size_t>(tab)]) << tab;
    }
    // The window asks the item information for each item's costume flag,
    // which gives an item it never described an empty entry.
    EXPECT_EQ(CItemInfoMgr::GetInstance()->GetTable().count(7105), 1u);
    // Out of range: the last tab.
    store->SendMsg(nullptr, UIItemStoreWnd::MSG_TAB, 99);
    EXPECT_EQ(store->GetTab(), 7);
    // The tab strip itself: a press on the fourth tab (29 pixels each) shows the weapons.
    store->SendMsg(nullptr, UIItemStoreWnd::MSG_TAB, 0);
    UIWindow* strip = nullptr;
    for (const auto& child : store->Children())
        if (child->GetWidth() == UIItemStoreWnd::kTabW && child->GetHeight() == UIItemStoreWnd::kTabH)
            strip = child.get();
    ASSERT_NE(strip, nullptr);
    strip->OnLBtnDown(5, 3 * 29 + 4);
    EXPECT_EQ(Ids(*store), (std::vector<int32_t>{7106}));
    EXPECT_EQ(itemstore::KindOfType(20), itemstore::kNoKind);
}

// Ascending keeps equal names in storage order, descending reverses the
// ascending list, none rebuilds the storage order; the order outlives the
// window and the next storage opens sorted.
TEST_F(StorageOrder, SortOrdersAreStableAndShared) {
    UIItemStoreWnd* store = OpenStorage();
    ASSERT_NE(store, nullptr);
    struct Case {
        int32_t order;
        std::vector<int32_t> ids;
    };
    for (const Case& c : {Case{1, {7102, 7103, 7101}}, Case{2, {7101, 7103, 7102}}, Case{0, {7101, 7102, 7103}},
                          Case{5, {7101, 7102, 7103}}}) {
        store->ChooseSortOrder(c.order);
        EXPECT_EQ(Ids(*store), c.ids) << c.order;
    }
    store->ChooseSortOrder(2);
    windows_.DeleteWindow(UIItemStoreWnd::kWindowId);
    windows_.ProcessPostDeletes();
    data_->m_storage.clear();
    store = OpenStorage();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Ids(*store), (std::vector<int32_t>{7101, 7103, 7102}));
    // An empty list sorts and filters safely.
    std::vector<ITEM_RECORD> none;
    itemstore::SortByName(none, itemstore::kSortAscending);
    EXPECT_FALSE(itemstore::FilterByName(none, "Tonic"));
}

// A name is built once per record: a renamed table entry shows only once
// the record itself changes (here its item).
TEST_F(StorageOrder, DisplayNamesAreKeptUntilTheRecordChanges) {
    itemstore::DisplayNameCache names;
    ITEM_RECORD entry;
    entry.index = 2;
    entry.SetItemId(7101);
    entry.isIdentified = 1;
    names.Name(entry);
    EXPECT_EQ(entry.displayText, "Plum Tonic");
    ItemDescTable()[7101].identifiedName = "Pear Tonic";
    entry.count = 9;  // the count is not part of the name
    names.Name(entry);
    EXPECT_EQ(entry.displayText, "Plum Tonic");
    entry.SetItemId(7102);
    names.Name(entry);
    EXPECT_EQ(entry.displayText, "Amber Tonic");
    EXPECT_EQ(names.Size(), 1u);
}

// The search matches whole characters: "가" is B0 A1, "나" B3 AA, "다" B4 D9.
TEST_F(StorageOrder, TheSearchNeverMatchesAcrossACharacter) {
    const std::string gana = "\xB0\xA1\xB3\xAA", ganada = gana + "\xB4\xD9";
    struct Case {
        std::string name, text;
        bool found;
    };
    const Case cases[] = {
        {"Amber Tonic", "Tonic", true},
        {"Amber Tonic", "tonic", false},           // case-sensitive
        {"Amber Tonic", "", true},
        {ganada, "\xB3\xAA", true},                // the second character
        {gana, "\xA1\xB3", false},                 // the first's trail and the second's lead
        {"x" + gana, "\xA1\xB3", false},
        {gana, "\xB0", false},                     // half a character
        {"ab\xB0", "\xB0", true},                  // a cut character at the very end
        {"\xB0\x41\x42", "\x41\x42", false},       // 0x41 trails the lead byte here
        {"Tonic " + gana, "c " + gana, true},
        {"Ton", "Tonic", false},
    };
    for (const Case& c : cases) EXPECT_EQ(itemstore::NameContains(c.name, c.text), c.found) << c.name << "/" << c.text;

    std::vector<ITEM_RECORD> entries(3);
    entries[0].displayText = "Plum " + gana;
    entries[1].displayText = "Amber Tonic";
    entries[2].displayText = gana;
    EXPECT_TRUE(itemstore::FilterByName(entries, gana));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].displayText, gana);
    EXPECT_TRUE(itemstore::FilterByName(entries, "none of these"));
    EXPECT_TRUE(entries.empty());
}

// The search field's text opens the search window over every kind, in the
// shared order; the field empties, an empty field searches nothing; a new
// order sorts the found entries again, and closing the storage closes the
// search with it.
TEST_F(StorageOrder, TheSearchWindowListsEveryKindThatHoldsTheText) {
    UIItemStoreWnd* store = OpenStorage();
    ASSERT_NE(store, nullptr);
    UIBitmapEditCtrl* field = store->GetSearchField();
    ASSERT_NE(field, nullptr);
    store->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemStoreWnd::kSearchId);
    EXPECT_EQ(Found(), nullptr);
    field->SetText("T");  // Plum Tonic, Amber Tonic twice, Odd Trinket
    store->SendMsg(nullptr, UIWindow::MSG_DEFAULT_ACTION);
    ASSERT_NE(Found(), nullptr);
    EXPECT_EQ(Found()->GetSearchText(), "T");
    EXPECT_EQ(Ids(*Found()), (std::vector<int32_t>{7101, 7102, 7103, 7105}));
    EXPECT_EQ(field->GetText(), "");
    // A refill for a search keeps the tab's entries that hold the field's
    // text; an empty field refills the whole tab.
    field->SetText("Amber");
    store->SendMsg(nullptr, UIItemStoreWnd::MSG_REFRESH, UIItemStoreWnd::kSearchId);
    EXPECT_EQ(Ids(*store), (std::vector<int32_t>{7102, 7103}));
    field->SetText("");
    store->SendMsg(nullptr, UIItemStoreWnd::MSG_REFRESH, UIItemStoreWnd::kSearchId);
    EXPECT_EQ(Ids(*store), (std::vector<int32_t>{7101, 7102, 7103}));
    store->ChooseSortOrder(itemstore::kSortAscending);
    EXPECT_EQ(Ids(*Found()), (std::vector<int32_t>{7102, 7103, 7105, 7101}));
    // A new search reuses the window; a text nobody holds leaves it empty.
    field->SetText("Blade");
    store->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemStoreWnd::kSearchId);
    EXPECT_EQ(Ids(*Found()), (std::vector<int32_t>{7106}));
    field->SetText("Nothing here");
    store->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemStoreWnd::kSearchId);
    EXPECT_TRUE(Found()->GetItems().empty());
    // Nothing is put in through the search: the drag just ends.
    mode_.m_drag->kind = DragState::KIND_INVENTORY;
    Found()->DragAndDrop(20, 40, mode_.m_drag.get());
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_NONE);
    store->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Found(), nullptr);
}

// Drops on the storage: one piece goes in at once, a stack after the count
// box, from the bag (0x0364) or the cart (0x0129); the worn ammunition and
// other drag kinds put nothing in.
TEST_F(StorageOrder, DropsPutItemsInByteExact) {
    UIItemStoreWnd* store = OpenStorage();
    ASSERT_NE(store, nullptr);
    auto stack = [](int32_t index, int32_t count) {
        ITEM_RECORD item;
        item.index = index;
        item.SetItemId(7101);
        item.count = count;
        item.isIdentified = 1;
        return item;
    };
    data_->m_inventory.assign({stack(2, 1), stack(3, 20), stack(4, 30)});
    data_->m_cart.assign({stack(5, 9)});
    data_->m_ammoIndex = 4;
    struct Case {
        int32_t kind;
        ITEM_RECORD item;
        const char* typed;  // the count box's answer; null: no box
        Bytes sent;         // none: nothing sent
    };
    const Case cases[] = {
        {DragState::KIND_INVENTORY, stack(2, 1), nullptr, Bytes{0x64, 0x03, 2, 0, 1, 0, 0, 0}},
        {DragState::KIND_INVENTORY, stack(3, 20), "7", Bytes{0x64, 0x03, 3, 0, 7, 0, 0, 0}},
        {DragState::KIND_CART, stack(5, 9), "3", Bytes{0x29, 0x01, 5, 0, 3, 0, 0, 0}},
        {DragState::KIND_INVENTORY, stack(4, 30), nullptr, {}},
        {DragState::KIND_SHOP_LIST, stack(3, 20), nullptr, {}},
    };
    size_t put = 0;
    for (const Case& c : cases) {
        mode_.BeginDragItem(c.kind, c.item, c.item.count, -1);
        store->DragAndDrop(60, 60, mode_.m_drag.get());
        if (c.typed) {
            auto* box = dynamic_cast<UIItemDropCntWnd*>(windows_.GetWindow(UIItemDropCntWnd::kWindowId));
            ASSERT_NE(box, nullptr) << c.typed;
            box->SetNumberText(c.typed);
            box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemDropCntWnd::kOkId);
        }
        EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_NONE);
        if (c.sent.empty()) continue;
        const uint16_t id = static_cast<uint16_t>(c.sent[0] | c.sent[1] << 8);
        const size_t nth = id == 0x0364 ? ++put : 1;
        EXPECT_EQ(Requests(id, nth).back(), c.sent);
    }
    EXPECT_EQ(windows_.boxTexts, std::vector<std::string>{MsgStr(657)});
    size_t puts = 0;
    for (const Bytes& p : server_.Packets()) puts += p.size() >= 2 && p[0] == 0x64 && p[1] == 0x03 ? 1 : 0;
    EXPECT_EQ(puts, 2u);
}

// Alt + right-click moves the whole entry out to the open bag, then waits:
// a second one sends nothing until the server's removal answers the first.
// The entry on its way cannot be dragged until the server answers (here a
// refusal); then a press drags it out. The search window moves what it
// found the same way.
TEST_F(StorageOrder, QuickMovesWaitForTheirAnswer) {
    UIItemStoreWnd* store = OpenStorage();
    ASSERT_NE(store, nullptr);
    windows_.MakeWindow(8);  // the bag is open
    const int32_t x = 50, y = 17 + 4;  // the first row: Plum Tonic, index 2
    {
        platform::ScopedHeldKeys alt({platform::VK_MENU});
        store->OnRBtnDown(x, y);
        store->OnRBtnDown(x, y + 32);
    }
    EXPECT_EQ(Requests(0x0365, 1)[0], (Bytes{0x65, 0x03, 2, 0, 1, 0, 0, 0}));
    Feed(ByteWriter().U16(0x00F6).U16(2).I32(1).Take());
    EXPECT_EQ(Ids(*store), (std::vector<int32_t>{7102, 7103}));
    {
        platform::ScopedHeldKeys alt({platform::VK_MENU});
        store->OnRBtnDown(x, y);
    }
    const std::vector<Bytes> moves = Requests(0x0365, 2);
    EXPECT_EQ(moves[1], (Bytes{0x65, 0x03, 3, 0, 1, 0, 0, 0}));
    store->OnLBtnDown(x, y);
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_NONE);
    Feed(ByteWriter().U16(0x0AA7).U16(3).U16(0).Take());
    store->OnLBtnDown(x, y);
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_STORAGE);
    EXPECT_EQ(mode_.m_drag->index, 3);
    mode_.SendMsg(18);

    store->GetSearchField()->SetText("Blade");
    store->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemStoreWnd::kSearchId);
    ASSERT_NE(Found(), nullptr);
    ASSERT_EQ(Ids(*Found()), (std::vector<int32_t>{7106}));
    {
        platform::ScopedHeldKeys alt({platform::VK_MENU});
        Found()->OnRBtnDown(UIItemStoreFindWnd::kColumnX + 4, y);
    }
    EXPECT_EQ(Requests(0x0365, 3)[2], (Bytes{0x65, 0x03, 7, 0, 1, 0, 0, 0}));
}

// The kind and search windows snap to whole cells; the heights below the
// first step take the smallest size.
TEST_F(StorageOrder, TheSearchWindowSnapsToWholeCells) {
    struct Case {
        int32_t w, h, snappedW, snappedH;
    };
    for (const Case& c : {Case{150, 170, 140, 145}, Case{400, 400, 300, 305}, Case{100, 100, 140, 145},
                          Case{200, 150, 172, 145}, Case{290, 230, 268, 209}}) {
        int32_t w = c.w, h = c.h;
        UIItemStoreFindWnd::SnapSize(w, h);
        EXPECT_EQ(w, c.snappedW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.snappedH) << c.w << "x" << c.h;
    }
    UIWindow* found = windows_.MakeWindow(UIItemStoreFindWnd::kWindowId);
    ASSERT_NE(found, nullptr);
    found->SendMsg(nullptr, UIItemBaseWnd::MSG_GRIP, UIItemBaseWnd::kGripCorner, 400, 400);
    EXPECT_EQ(found->GetWidth(), 300);
    EXPECT_EQ(found->GetHeight(), 305);
    EXPECT_EQ(dynamic_cast<UIItemStoreFindWnd*>(found)->GetVisibleRows(), 8);
    found->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Found(), nullptr);
}

// The kind boxes open their kinds' windows and the saved mask remembers
// them: closing the storage closes them, the next visit opens the same ones.
TEST_F(StorageOrder, KindWindowsReopenAsTheMaskSays) {
    LayoutRecord* record = windows_.GetLayouts().ForWindow(UIItemStoreWnd::kWindowId);
    ASSERT_NE(record, nullptr);
    int32_t* mask = record->Field("subWnd");
    ASSERT_NE(mask, nullptr);
    record->X() = 360, record->Y() = 200, record->W() = 280, record->H() = 458;
    *mask = 1 | 1 << 7 | 1 << 9;  // consumables, other, and a bit of no kind
    UIItemStoreWnd* store = OpenStorage();
    ASSERT_NE(store, nullptr);
    auto open = [this] {
        std::vector<int32_t> ids;
        for (int32_t id : UIItemStoreSubWnd::kWindowIds)
            if (windows_.GetWindow(id)) ids.push_back(id);
        return ids;
    };
    EXPECT_EQ(open(), (std::vector<int32_t>{146, 309}));
    auto* consumables = dynamic_cast<UIItemStoreSubWnd*>(windows_.GetWindow(146));
    ASSERT_NE(consumables, nullptr);
    // Its kind whatever the storage's tab: the three tonics, not the hat.
    store->SendMsg(nullptr, UIItemStoreWnd::MSG_TAB, 4);
    EXPECT_EQ(Ids(*consumables), (std::vector<int32_t>{7101, 7102, 7103}));
    auto* costumes = (store->GetKindBox(4)->SetCheck(1), dynamic_cast<UIItemStoreSubWnd*>(windows_.GetWindow(150)));
    ASSERT_NE(costumes, nullptr);
    EXPECT_EQ(Ids(*costumes), (std::vector<int32_t>{kCostumeHat}));
    EXPECT_EQ(*mask & 0xFF, 1 | 1 << 4 | 1 << 7);
    // The sort box's choice reaches the kind windows too.
    ASSERT_NE(store->GetSortBox(), nullptr);
    store->GetSortBox()->SendMsg(nullptr, dropdown::MSG_CHOSEN, itemstore::kSortAscending);
    EXPECT_EQ(itemstore::GetSortOrder(), itemstore::kSortAscending);
    EXPECT_EQ(Ids(*consumables), (std::vector<int32_t>{7102, 7103, 7101}));

    // Unchecking closes; closing the window unchecks.
    store->GetKindBox(4)->SetCheck(0);
    windows_.DeleteWindow(309);
    EXPECT_EQ(store->GetKindBox(7)->GetCheck(), 0);
    EXPECT_EQ(open(), (std::vector<int32_t>{146}));
    EXPECT_EQ(*mask & 0xFF, 1);
    store->GetKindBox(7)->SetCheck(1);

    // Closing the storage closes both and asks the server; the mask stays.
    store->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kCloseButtonId);
    EXPECT_EQ(open(), std::vector<int32_t>{});
    EXPECT_EQ(*mask & 0xFF, 1 | 1 << 7);
    EXPECT_EQ(Requests(0x0193, 1)[0], (Bytes{0x93, 0x01}));
    windows_.DeleteWindow(UIItemStoreWnd::kWindowId);
    windows_.ProcessPostDeletes();
    ASSERT_NE(OpenStorage(), nullptr);
    EXPECT_EQ(open(), (std::vector<int32_t>{146, 309}));
    consumables = dynamic_cast<UIItemStoreSubWnd*>(windows_.GetWindow(146));
    ASSERT_NE(consumables, nullptr);
    EXPECT_EQ(Ids(*consumables), (std::vector<int32_t>{7102, 7103, 7101}));
}

// The named storage list (0x0975) titles the storage window with its name;
// a list whose name field is empty leaves the title as it was.
TEST_F(StorageOrder, TheNamedListTitlesTheStorageOnlyWithAName) {
    UIItemStoreWnd* store = OpenStorage();
    ASSERT_NE(store, nullptr);
    auto named = [](const std::string& name) {
        ByteWriter body;
        body.FixedString(name, 24);
        return testsupport::VarPacket(0x0975, body.Take());
    };
    Feed(named("Guild Vault"));
    EXPECT_EQ(store->GetStoreName(), "Guild Vault");
    Feed(named(""));
    EXPECT_EQ(store->GetStoreName(), "Guild Vault");
}

// The storage's count packet reaches every open kind window, which shows
// "stored/capacity" at its bottom left; a kind window opened later shows the
// counts the storage last had.
TEST_F(StorageOrder, KindWindowsShowTheStoragesCounts) {
    UIItemStoreWnd* store = OpenStorage();
    ASSERT_NE(store, nullptr);
    store->GetKindBox(0)->SetCheck(1);
    auto* consumables = dynamic_cast<UIItemStoreSubWnd*>(windows_.GetWindow(146));
    ASSERT_NE(consumables, nullptr);
    Feed(ByteWriter().U16(0x00F2).I16(6).I16(600).Take());
    store->GetKindBox(3)->SetCheck(1);
    auto* weapons = dynamic_cast<UIItemStoreSubWnd*>(windows_.GetWindow(149));
    ASSERT_NE(weapons, nullptr);
    for (UIItemStoreSubWnd* kind : {consumables, weapons}) {
        SCOPED_TRACE(kind->GetKind());
        RecordingDrawing drawing;
        drawing.Attach(*kind);
        kind->OnDraw();
        const RecordingDrawing::Call* counts = drawing.FindText("6/600");
        ASSERT_NE(counts, nullptr) << ::testing::PrintToString(drawing.Texts());
        EXPECT_EQ(counts->x, 16);
        EXPECT_EQ(counts->y, kind->GetHeight() - 20);
    }
    // New counts replace the old ones in both.
    Feed(ByteWriter().U16(0x00F2).I16(7).I16(600).Take());
    EXPECT_EQ(consumables->GetCountText(), "7/600");
    EXPECT_EQ(weapons->GetCountText(), "7/600");

    // Over the icon column a balloon names the entry; beside it, nothing new.
    ASSERT_FALSE(consumables->GetItems().empty());
    std::string name;
    consumables->GetItems()[0].MakeFullName(name);
    consumables->OnMouseHover(UIItemStoreFindWnd::kColumnX + 16, 17 + 16);
    ASSERT_NE(mode_.GetBalloon(), nullptr);
    EXPECT_EQ(mode_.GetBalloon()->GetText(), name);
}

// A kind window takes drops like the storage; the alternative storage
// refuses them while locked or without permission.
TEST_F(StorageOrder, KindWindowsTakeDropsUnlessTheStorageRefuses) {
    ASSERT_NE(OpenStorage(), nullptr);
    auto* cards = dynamic_cast<UIItemStoreSubWnd*>(windows_.MakeWindow(152));
    ASSERT_NE(cards, nullptr);
    ITEM_RECORD item;
    item.index = 2, item.count = 1, item.isIdentified = 1;
    item.SetItemId(7101);
    data_->m_inventory.assign({item});
    struct Case {
        int32_t alternative, locked, permission;
        int32_t refusal;  // the red line's message, 0 for none
    };
    const Case cases[] = {{1, 1, 5, 2498}, {1, 0, 0, 2501}, {0, 0, 0, 0}, {1, 0, 5, 0}};
    size_t sent = 0;
    for (const Case& c : cases) {
        data_->m_storageAccess = {c.alternative, c.locked};
        data_->m_storageCounter = static_cast<int16_t>(c.permission);
        windows_.chatLines.clear();
        mode_.BeginDragItem(DragState::KIND_INVENTORY, item, 1, -1);
        cards->DragAndDrop(20, 30, mode_.m_drag.get());
        if (c.refusal) {
            EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(c.refusal)});
            continue;
        }
        // The alternative storage has requests of its own.
        const uint16_t id = c.alternative ? 0x09E1 : 0x0364;
        EXPECT_EQ(Requests(id, 1).back(),
                  (Bytes{static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8), 2, 0, 1, 0, 0, 0}));
        ++sent;
    }
    EXPECT_EQ(sent, 2u);
    data_->m_storageCounter = 0;
    // The alternative storage's window has its own title, and the
    // alternative storage ends with the window.
    windows_.DeleteWindow(UIItemStoreWnd::kWindowId);
    windows_.ProcessPostDeletes();
    data_->m_storageAccess = {1, 0};
    UIItemStoreWnd* alternative = OpenStorage();
    ASSERT_NE(alternative, nullptr);
    EXPECT_EQ(alternative->GetStoreName(), MsgStr(2500));
    windows_.DeleteWindow(UIItemStoreWnd::kWindowId);
    windows_.ProcessPostDeletes();
    EXPECT_EQ(data_->m_storageAccess[0], 0);
    data_->m_storageAccess = {0, 0};
}

// The height grows by whole rows from 458, at most 7/10 of the screen; a
// replay's storage blocks rebuild the list, foreign ones do nothing.
TEST_F(StorageOrder, HeightSnapsAndTheReplayStateRebuilds) {
    struct Case {
        int32_t wanted, screen, height;
    };
    for (const Case& c : {Case{300, 768, 458}, Case{489, 768, 458}, Case{490, 768, 490}, Case{1000, 768, 522},
                          Case{1000, 1024, 714}, Case{600, 600, 458}}) {
        EXPECT_EQ(UIItemStoreWnd::SnapHeight(c.wanted, c.screen), c.height) << c.wanted << " on " << c.screen;
    }
    UIItemStoreWnd* store = OpenStorage();
    ASSERT_NE(store, nullptr);
    const int32_t width = store->GetWidth();
    store->SendMsg(nullptr, UIItemStoreWnd::MSG_GRIP, UIResizer::DIR_BOTTOM, width + 50, 530);
    EXPECT_EQ(store->GetWidth(), width);
    EXPECT_EQ(store->GetHeight(), UIItemStoreWnd::SnapHeight(530, ScreenLayoutContext().screenHeight));
    EXPECT_EQ(store->GetKindBox(0)->GetY(), store->GetHeight() - UIItemStoreWnd::kKindBoxBottom);
    ASSERT_NE(store->GetSearchField(), nullptr);
    EXPECT_EQ(store->GetSearchField()->GetX(), 77) << "a resize moves the search field right";
    EXPECT_EQ(store->GetSearchField()->GetY(), store->GetHeight() - 23);

    // The frame: the item lists' borders and the storage's own button bar;
    // over an icon the entry's name.
    const std::string folder = "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/";
    for (const char* piece : {"basic_interface/btnbar_mid3.bmp", "basic_interface/itemwin_left.bmp"})
        dir_.Write(folder + piece, sample::SamplePicture(8, 8, 0xFFD8DEE8u).Bmp());
    platform::ClearPathCache();
    RecordingDrawing drawing;
    drawing.Attach(*store);
    store->OnDraw();
    EXPECT_NE(drawing.FindPicture("btnbar_mid3.bmp"), nullptr);
    EXPECT_NE(drawing.FindPicture("itemwin_left.bmp"), nullptr);
    ASSERT_FALSE(store->GetItems().empty());
    std::string name;
    store->GetItems()[0].MakeFullName(name);
    store->OnMouseHover(UIItemBaseWnd::kGridX + 16, 17 + 16);
    ASSERT_NE(mode_.GetBalloon(), nullptr);
    EXPECT_EQ(mode_.GetBalloon()->GetText(), name);

    const std::vector<uint8_t> state = store->GetReplayState();
    EXPECT_EQ(state, (std::vector<uint8_t>{0xA4, 0x51, 0, 0, 0, 0, 0xA5, 0x51, 0, 0, 0, 0}));
    data_->m_storage.erase(data_->m_storage.begin());  // Plum Tonic leaves without a notice
    const std::vector<uint8_t> foreign = {0xDC, 0x50, 0, 0, 0, 0, 0xA5, 0x51, 0, 0, 0, 0};
    store->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(foreign.data()),
                   static_cast<intptr_t>(foreign.size()));
    EXPECT_EQ(Ids(*store).size(), 3u);
    store->SendMsg(nullptr, kRestoreStateMsg, reinterpret_cast<intptr_t>(state.data()),
                   static_cast<intptr_t>(state.size()));
    EXPECT_EQ(Ids(*store), (std::vector<int32_t>{7102, 7103}));
}

// A kind with more entries than the rows scrolls: the wheel by three rows,
// the bar's page, no further than the last row; a press and a right click
// take the entry shown in the row, and a taller window shows more rows.
TEST_F(StorageOrder, AKindOfMoreEntriesThanRowsScrolls) {
    Bytes body(24, 0);
    for (int16_t n = 0; n < 15; ++n) {
        const Bytes record = Normal34(static_cast<int16_t>(20 + n), static_cast<uint32_t>(7301 + n), 0, 1);
        body.insert(body.end(), record.begin(), record.end());
    }
    Feed(testsupport::VarPacket(0x0995, body));
    auto* store = dynamic_cast<UIItemStoreWnd*>(windows_.GetWindow(UIItemStoreWnd::kWindowId));
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->GetItems().size(), 15u);
    ASSERT_EQ(store->GetHeight(), UIItemStoreWnd::kMinHeight);
    EXPECT_EQ(store->GetVisibleRows(), 12);
    ASSERT_NE(store->GetScrollBar(), nullptr);
    const int32_t x = 50, firstRow = 17 + 4;
    struct Step {
        int32_t wheel;  // notches down (negative) or up
        int32_t row;    // the scroll row after it
    };
    for (const Step& s : {Step{-1, 3}, Step{-1, 3}, Step{1, 0}, Step{1, 0}, Step{-2, 3}}) {
        for (int32_t n = 0; n < std::abs(s.wheel); ++n) store->OnWheel(s.wheel < 0 ? -120 : 120);
        EXPECT_EQ(store->GetScrollRow(), s.row) << s.wheel;
    }
    EXPECT_EQ(store->GetColumnItemAt(x, firstRow).GetItemId(), 7304);
    EXPECT_EQ(store->GetColumnItemAt(x, firstRow + 11 * 32).GetItemId(), 7315);
    EXPECT_EQ(store->GetColumnItemAt(x, firstRow + 12 * 32).index, 0);
    store->OnLBtnDown(x, firstRow + 32);
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_STORAGE);
    EXPECT_EQ(mode_.m_drag->index, 24);
    mode_.ClearDragRecord();
    windows_.MakeWindow(8);
    {
        platform::ScopedHeldKeys alt({platform::VK_MENU});
        store->OnRBtnDown(x, firstRow);
    }
    EXPECT_EQ(Requests(0x0365, 1)[0], (Bytes{0x65, 0x03, 23, 0, 1, 0, 0, 0}));
    // The bar's page up goes back a page less a row.
    store->SendMsg(store->GetScrollBar(), UIItemBaseWnd::MSG_PAGE_UP);
    EXPECT_EQ(store->GetScrollRow(), 0);
    // Two rows taller: fourteen rows, one row left to scroll.
    store->SendMsg(nullptr, UIItemStoreWnd::MSG_GRIP, UIResizer::DIR_BOTTOM, 0, UIItemStoreWnd::kMinHeight + 64);
    ASSERT_EQ(store->GetHeight(), UIItemStoreWnd::kMinHeight + 64);
    EXPECT_EQ(store->GetVisibleRows(), 14);
    EXPECT_EQ(store->GetScrollBar()->GetHeight(), store->GetHeight() - UIItemStoreWnd::kBottomMargin);
    for (int32_t n = 0; n < 3; ++n) store->OnWheel(-120);
    EXPECT_EQ(store->GetScrollRow(), 1);
    // A kind that fits does not scroll, and the row starts again at the top.
    store->SendMsg(nullptr, UIItemStoreWnd::MSG_TAB, 3);
    store->OnWheel(-120);
    EXPECT_EQ(store->GetScrollRow(), 0);
    // A list that comes in pieces: the waiting notice hides the bar until its end.
    store->OnDraw();
    EXPECT_EQ(store->GetScrollBar()->GetShow(), 1);
    Feed(ByteWriter().U16(0x0B08).U16(9).U8(2).Bytes("Cave").Take());
    store->OnDraw();
    EXPECT_EQ(store->GetScrollBar()->GetShow(), 0);
    Feed(ByteWriter().U16(0x0B0B).U8(2).U8(0).Take());
    store->OnDraw();
    EXPECT_EQ(store->GetScrollBar()->GetShow(), 1);
}

}  // namespace
}  // namespace itemtest
