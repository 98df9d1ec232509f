// The inventory on the handler bench: the listener's item lists fill the
// real inventory window, whose drops, clicks and count box reach the
// listener; the cart window opened by the basic information window's
// command; then the item grid's arithmetic, the inventory's rules and the
// count box's purposes.
#include <algorithm>
#include <memory>
#include <string>

#include "3dlib/mappropertymgr.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/inventoryoptions.h"
#include "contents/replay/replaymgr.h"
#include "gamemode/draginfo.h"
#include "item_bench.h"
#include "platform/keystate.h"
#include "platform/path.h"
#include "platform/winmsg.h"
#include "support/recording_renderer.h"
#include "support/sampleworld_picture.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uiitemtagctrl.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/controls/uitoggle.h"
#include "ui/snapmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uiitembasewnd.h"
#include "ui/windows/uiitemdropcntwnd.h"
#include "ui/windows/uiitemwnd.h"
#include "ui/windows/uimerchantitemwnd.h"
#include "ui/windows/npcwindowsupport.h"
#include "ui/windows/uisaydialogwnd.h"

namespace itemtest {
namespace {

// A window that asked the count box: what it finds in the drag record when
// it is told to take the drag.
class AskingWindow : public UIWindow {
public:
    explicit AskingWindow(int32_t* found) : found_(found) {}
    intptr_t SendMsg(UIWindow*, int32_t message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        if (message == 38) {
            const DragState* drag = itemwindows::CurrentDrag();
            *found_ = drag && drag->kind != DragState::KIND_NONE ? m_id * 100000 + drag->count : -static_cast<int32_t>(m_id);
        }
        return 0;
    }

private:
    int32_t* found_;
};

class Inventory : public ItemBench {
protected:
    void SetUp() override {
        ItemBench::SetUp();
        if (HasFatalFailure()) return;
        propertiesMade_ = CMapPropertyMgr::CreateInstance();
        windows_.realIds = {UIBasicInfoWnd::kWindowId, UIItemWnd::kWindowId, UIItemDropCntWnd::kWindowId,
                            UIMerchantItemWnd::kWindowId};
    }
    void TearDown() override {
        // The snapping groups outlive the bench's window manager.
        if (madeBasicInfo_) {
            if (UIWindow* window = windows_.GetWindow(UIBasicInfoWnd::kWindowId)) InstanceSnapMgr().RemoveWindow(window);
            UIWindowMgr::RegisterWindow(UIBasicInfoWnd::kWindowId, nullptr);
        }
        g_itemDealLock = 0, g_favoritesSorted = 0, g_itemDropLock = 0;
        InstanceCMapPropertyMgr()->Clear();
        if (propertiesMade_) CMapPropertyMgr::DestroyInstance();
        ItemBench::TearDown();
    }
    UIItemWnd* Bag() { return dynamic_cast<UIItemWnd*>(windows_.MakeWindow(UIItemWnd::kWindowId)); }
    // The real basic information window in place of the bench's recorded one.
    UIBasicInfoWnd* BasicInfo() {
        RegisterBasicInfoWindow();
        windows_.DeleteWindow(UIBasicInfoWnd::kWindowId);
        madeBasicInfo_ = true;
        return dynamic_cast<UIBasicInfoWnd*>(windows_.MakeWindow(UIBasicInfoWnd::kWindowId));
    }
    // The middle of the grid's cell `at`, in window coordinates.
    static std::pair<int32_t, int32_t> Cell(const UIWindow& window, int32_t at) {
        const int32_t columns = (window.GetWidth() - 40) / 32;
        return {40 + at % columns * 32 + 16, 17 + at / columns * 32 + 16};
    }
    // The mouse is let go at a window point.
    void ReleaseOver(const UIWindow& window, int32_t x, int32_t y) {
        int32_t left = 0, top = 0;
        window.GetScreenPos(left, top);
        mode_.SendMsg(17, left + x, top + y);
    }
    void ReleaseOverTab(UIItemWnd& bag, int32_t tab) {
        UITabControl* tabs = bag.GetTabControl();
        ReleaseOver(*tabs, 5, tabs->TabOffset(tab) + 4);
    }
    int32_t ModeMessages(int32_t message) const {
        return static_cast<int32_t>(std::count_if(mode_.messages.begin(), mode_.messages.end(),
                                                  [message](const auto& m) { return m.first == message; }));
    }
    void Confirm(const char* typed) {
        auto* box = dynamic_cast<UIItemDropCntWnd*>(windows_.GetWindow(UIItemDropCntWnd::kWindowId));
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->GetShow(), 1);
        box->SetNumberText(typed);
        box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemDropCntWnd::kOkId);
    }
    static ITEM_RECORD Item(int32_t index, int32_t itemId, int32_t type, int32_t count = 1) {
        ITEM_RECORD item;
        item.index = index;
        item.SetItemId(itemId);
        item.type = type;
        item.count = count;
        item.isIdentified = 1;
        return item;
    }
    bool propertiesMade_ = false;
    bool madeBasicInfo_ = false;
    ScopedRecordingRenderer renderer_{640, 480};
};

TEST_F(Inventory, ListsFillTheWindowAndItsDropsClicksAndCountsReachTheListener) {
    UIItemWnd* bag = Bag();
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(bag->GetTabControl(), nullptr);
    // Fifty potions, a favourite potion and an unidentified shield.
    Feed({List(0x0991, {Normal34(2, 501, 0, 50), Normal34(5, 502, 0, 3, 0, 3)}),
          List(0x0992, {Equip41(7, 2101, 4, 32, 0, 0, 0)})});
    ASSERT_EQ(bag->GetItems().size(), 1u);  // the favourite shows on its own tab only
    auto [x, y] = Cell(*bag, 0);
    EXPECT_EQ(bag->GetItemAt(x, y).index, 2);
    EXPECT_EQ(bag->GetItemAt(x, y).count, 50);
    EXPECT_FALSE(bag->IsCarriedCountFull());
    windows_.Render();  // icons, counts and the carried figure draw without fault

    // The potions dragged onto the favourites tab go in; onto the first tab out.
    bag->OnLBtnDown(x, y);
    ASSERT_EQ(mode_.m_drag->kind, DragState::KIND_INVENTORY);
    ReleaseOverTab(*bag, UIItemWnd::kFavoritesTab);
    bag->OnLBtnDown(x, y);
    ReleaseOverTab(*bag, 0);
    const std::vector<Bytes> favourites = Requests(0x0907, 2);
    EXPECT_EQ(favourites[0], (Bytes{0x07, 0x09, 2, 0, 0}));
    EXPECT_EQ(favourites[1], (Bytes{0x07, 0x09, 2, 0, 1}));
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_NONE);

    // Ctrl + right-click on the unidentified shield asks to identify it, and
    // says that nothing in the bag identifies.
    bag->SendMsg(nullptr, UIItemWnd::MSG_TAB, 1);
    ASSERT_EQ(bag->GetItems().size(), 1u);
    {
        platform::ScopedHeldKeys ctrl({platform::VK_CONTROL});
        bag->OnRBtnDown(x, y);
    }
    EXPECT_EQ(Requests(0x0A35, 1)[0], (Bytes{0x35, 0x0A, 7, 0}));
    EXPECT_NE(std::find(windows_.chatLines.begin(), windows_.chatLines.end(), MsgStr(2735)), windows_.chatLines.end());

    // The stack let go over the ground asks the count box: 80 of 50 drops
    // nothing, 30 drops 30.
    bag->SendMsg(nullptr, UIItemWnd::MSG_TAB, 0);
    for (const char* typed : {"80", "30"}) {
        bag->OnLBtnDown(x, y);
        mode_.SendMsg(17, 1000, 740);
        Confirm(typed);
    }
    EXPECT_EQ(Requests(0x0363, 1)[0], (Bytes{0x63, 0x03, 2, 0, 30, 0}));

    // The cart: refused on a map without the cart's property, then opened.
    ASSERT_NE(World().m_player, nullptr);
    World().m_player->m_cartType = 1;
    UIBasicInfoWnd* basic = BasicInfo();
    ASSERT_NE(basic, nullptr);
    const size_t linesBefore = windows_.chatLines.size();
    basic->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 231);
    EXPECT_EQ(windows_.GetWindow(UIMerchantItemWnd::kWindowId), nullptr);
    ASSERT_EQ(windows_.chatLines.size(), linesBefore + 1);
    EXPECT_EQ(windows_.chatLines.back(), MsgStr(2380));
    InstanceCMapPropertyMgr()->SetProperty(windows_.m_currentMapIndex, 40, 1);
    basic->SendMsg(nullptr, UIFrameWnd::kCommandMsg, 231);
    auto* cart = dynamic_cast<UIMerchantItemWnd*>(windows_.GetWindow(UIMerchantItemWnd::kWindowId));
    ASSERT_NE(cart, nullptr);

    // A stack dropped into the cart goes through the count box; a single
    // item at once.
    bag->OnLBtnDown(x, y);
    ReleaseOver(*cart, cart->GetWidth() / 2, cart->GetHeight() / 2);
    Confirm("10");
    bag->SendMsg(nullptr, UIItemWnd::MSG_TAB, 1);
    bag->OnLBtnDown(x, y);
    ReleaseOver(*cart, cart->GetWidth() / 2, cart->GetHeight() / 2);
    const std::vector<Bytes> loads = Requests(0x0126, 2);
    EXPECT_EQ(loads[0], (Bytes{0x26, 0x01, 2, 0, 10, 0, 0, 0}));
    EXPECT_EQ(loads[1], (Bytes{0x26, 0x01, 7, 0, 1, 0, 0, 0}));
}

// An item of a swap-equipment set: the window's own picture first, then over
// the item's icon its backing picture, nearly transparent, at the icon's size,
// then the swap mark at its own size; the other items draw neither.
TEST_F(Inventory, ASwapSetItemDrawsItsBackingThenItsMarkOverTheWindow) {
    const std::string folder = "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/";
    dir_.Write(folder + "swap_equipment/bg_change.bmp", sample::SamplePicture(32, 32, 0xFF3060C0u).Bmp());
    dir_.Write(folder + "swap_equipment/ico_change.bmp", sample::SamplePicture(14, 12, 0xFFE0A020u).Bmp());
    platform::ClearPathCache();
    UIItemWnd* bag = Bag();
    ASSERT_NE(bag, nullptr);
    Feed(List(0x0992, {Equip41(7, 2101, 4, 32, 0), Equip41(8, 2102, 4, 32, 0)}));
    bag->SendMsg(nullptr, UIItemWnd::MSG_TAB, 1);
    ASSERT_EQ(bag->GetItems().size(), 2u);
    data_->m_swapSet1[0] = *ItemBench::Inventory(8);
    ASSERT_TRUE(data_->IsSwapEquipItem(8));
    windows_.Render();

    auto textureNamed = [](const RenderQuadPrim& quad, const char* name) {
        return quad.texture && quad.texture->m_name.find(name) != std::string::npos;
    };
    const auto& overlay = renderer_->GetList(RenderList::Overlay);
    int32_t windowAt = -1, backingAt = -1, markAt = -1, backings = 0, marks = 0;
    int32_t left = 0, top = 0;
    bag->GetScreenPos(left, top);
    for (size_t n = 0; n < overlay.size(); ++n) {
        const auto& quad = *static_cast<const RenderQuadPrim*>(overlay[n].prim);
        if (windowAt < 0 && quad.quad[0].x == static_cast<float>(left) && quad.quad[0].y == static_cast<float>(top))
            windowAt = static_cast<int32_t>(n);
        if (textureNamed(quad, "bg_change")) backingAt = static_cast<int32_t>(n), ++backings;
        if (textureNamed(quad, "ico_change")) markAt = static_cast<int32_t>(n), ++marks;
    }
    ASSERT_EQ(backings, 1);
    ASSERT_EQ(marks, 1);
    EXPECT_GE(windowAt, 0);
    EXPECT_LT(windowAt, backingAt);
    EXPECT_LT(backingAt, markAt);
    // The second shield is the swap set's: cell 1, its icon 4 pixels into the cell.
    auto [cx, cy] = Cell(*bag, 1);
    ASSERT_EQ(bag->GetItemAt(cx, cy).index, 8);
    const float iconX = static_cast<float>(left + cx - 16 + 4), iconY = static_cast<float>(top + cy - 16 + 4);
    const auto& backing = *static_cast<const RenderQuadPrim*>(overlay[static_cast<size_t>(backingAt)].prim);
    const auto& mark = *static_cast<const RenderQuadPrim*>(overlay[static_cast<size_t>(markAt)].prim);
    EXPECT_EQ(backing.quad[0].diffuse, 0x22FFFFFFu);
    EXPECT_FLOAT_EQ(backing.quad[0].x, iconX);
    EXPECT_FLOAT_EQ(backing.quad[0].y, iconY);
    EXPECT_FLOAT_EQ(backing.quad[3].x - backing.quad[0].x, 24.0f);
    EXPECT_FLOAT_EQ(backing.quad[3].y - backing.quad[0].y, 24.0f);
    EXPECT_EQ(mark.quad[0].diffuse, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(mark.quad[0].x, iconX);
    EXPECT_FLOAT_EQ(mark.quad[0].y, iconY);
    EXPECT_FLOAT_EQ(mark.quad[3].x - mark.quad[0].x, 14.0f);
    EXPECT_FLOAT_EQ(mark.quad[3].y - mark.quad[0].y, 12.0f);
    data_->m_swapSet1[0] = ITEM_RECORD{};
}

// A grid window of the base alone.
class GridProbe : public UIItemBaseWnd {
public:
    void OnCreate(int32_t w, int32_t h) override {
        MakeGrip(kGripCorner, w - 15, h - 15);
        MakeScrollBar(w - 15, kGridY, h - kFrameHeight);
        m_columns = (w - kGridX) / 32;
        m_visibleRows = (h - kFrameHeight) / 32;
    }
    void Fill(std::vector<ITEM_RECORD> items) {
        m_items = std::move(items);
        UpdateScrollBar();
    }

protected:
    void ResizeTo(int32_t, int32_t) override {}
};

TEST_F(Inventory, TheGridSnapsScrollsAndHitTestsByTheShownItems) {
    auto owned = std::make_unique<GridProbe>();
    GridProbe* grid = owned.get();
    grid->Create(280, 166);
    windows_.AddWindow(std::move(owned));
    struct Snap {
        int32_t w, h, snappedW, snappedH;
    };
    for (const Snap& s : {Snap{300, 150, 280, 134}, Snap{240, 500, 248, 230}, Snap{248, 230, 248, 230},
                          Snap{320, 10, 312, 102}, Snap{280, 166, 280, 166}}) {
        grid->SendMsg(nullptr, UIItemBaseWnd::MSG_GRIP, UIItemBaseWnd::kGripCorner, s.w, s.h);
        EXPECT_EQ(grid->GetWidth(), s.snappedW) << s.w << "x" << s.h;
        EXPECT_EQ(grid->GetHeight(), s.snappedH) << s.w << "x" << s.h;
    }
    // 29 items in 7 columns and 4 rows: 5 rows, one to scroll.
    std::vector<ITEM_RECORD> items;
    for (int32_t i = 0; i < 29; ++i) items.push_back(Item(i + 2, 501, 0));
    grid->Fill(items);
    EXPECT_EQ(grid->GetScrollBar()->GetRangeMax(), 1);
    grid->OnWheel(-120);
    EXPECT_EQ(grid->GetScrollRow(), 1);
    grid->OnWheel(-120);
    EXPECT_EQ(grid->GetScrollRow(), 1);
    EXPECT_EQ(grid->SendMsg(nullptr, UIItemBaseWnd::MSG_SCROLL_BY, -5), -1);
    EXPECT_EQ(grid->SendMsg(nullptr, UIItemBaseWnd::MSG_SCROLL_BY, 5), 1);
    // Right of the last column: the last column for the index, nothing for the item.
    const int32_t overBar = grid->GetWidth() - 10;
    EXPECT_EQ(grid->GetItemIndexAt(overBar, 17 + 4), 7 + 6);
    EXPECT_EQ(grid->GetItemAt(overBar, 17 + 4).index, 0);
    // A hidden egg among the shown rows: the next item takes its cell.
    items[8] = Item(10, 9001, 7);
    items[8].isDamaged = 1;
    grid->Fill(items);
    EXPECT_EQ(grid->GetItemIndexAt(40 + 32 + 4, 17 + 4), 9);
    EXPECT_EQ(grid->GetItemAt(40 + 32 + 4, 17 + 4).index, items[9].index);
    // A list that shrank under the scroll row puts it back in range.
    grid->Fill({Item(2, 501, 0)});
    EXPECT_EQ(grid->GetScrollRow(), 0);
    windows_.Render();
}

TEST_F(Inventory, TabsFavouritesLocksAndTheMouseRules) {
    UIItemWnd* bag = Bag();
    ASSERT_NE(bag, nullptr);
    // Tab membership by type, with the filters a layout gives.
    struct Membership {
        int32_t type, tab;
    };
    for (const Membership& m : {Membership{0, 0}, Membership{2, 0}, Membership{18, 0}, Membership{4, 1},
                                Membership{15, 1}, Membership{6, 2}, Membership{10, 2}, Membership{19, 2},
                                Membership{20, -1}, Membership{25, -1}}) {
        for (int32_t tab = 0; tab < UIItemWnd::kTabs; ++tab)
            EXPECT_EQ(bag->BelongsToTab(Item(2, 501, m.type), tab), tab == m.tab) << m.type << " " << tab;
        ITEM_RECORD favourite = Item(2, 501, m.type);
        favourite.isFavorite = 1;
        EXPECT_TRUE(bag->BelongsToTab(favourite, UIItemWnd::kFavoritesTab));
        EXPECT_FALSE(bag->BelongsToTab(favourite, 1));
    }
    // The sorted favourites: by type group, then by name.
    for (ITEM_RECORD item : {Item(2, 4001, 6), Item(3, 502, 0), Item(4, 501, 0), Item(5, 601, 18), Item(6, 2101, 4)}) {
        item.isFavorite = 1;
        data_->m_inventory.push_back(item);
    }
    bag->SendMsg(nullptr, UIItemWnd::MSG_TAB, UIItemWnd::kFavoritesTab);
    bag->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemWnd::ID_SORT);
    std::vector<int32_t> order;
    for (const ITEM_RECORD& item : bag->GetItems()) order.push_back(item.type);
    EXPECT_EQ(order, (std::vector<int32_t>{0, 0, 18, 4, 6}));
    bag->SendMsg(nullptr, UIItemWnd::MSG_REFRESH);
    EXPECT_EQ(bag->GetItems().back().type, 6);  // refills stay sorted

    // Minimise and restore come back to the same height; a window docked
    // under the bag follows its bottom edge both ways.
    bag->Move(100, 40);
    const int32_t full = bag->GetHeight();
    auto docked = std::make_unique<UIWindow>();
    UIWindow* below = docked.get();
    below->Create(bag->GetWidth(), 40);
    below->Move(100, 40 + full);
    windows_.AddWindow(std::move(docked));
    InstanceSnapMgr().AddWindow(below);
    bag->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kMiniButtonId);
    EXPECT_EQ(bag->GetHeight(), 17);
    EXPECT_EQ(bag->GetY(), 40);
    EXPECT_EQ(below->GetY(), 40 + 17);
    bag->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kMiniButtonId);
    EXPECT_EQ(bag->GetHeight(), full);
    EXPECT_EQ(below->GetY(), 40 + full);
    InstanceSnapMgr().RemoveWindow(below);

    // The deal lock's notice closes itself after two seconds; the lock stays.
    bag->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemWnd::ID_DEAL_LOCK);
    ASSERT_NE(bag->GetDealLockNotice(), nullptr);
    EXPECT_EQ(g_itemDealLock, 1);
    clock_.Advance(1999);
    bag->OnProcess();
    EXPECT_NE(bag->GetDealLockNotice(), nullptr);
    clock_.Advance(1);
    bag->OnProcess();
    EXPECT_EQ(bag->GetDealLockNotice(), nullptr);
    windows_.ProcessPostDeletes();
    bag->OnProcess();
    windows_.Render();
    EXPECT_EQ(g_itemDealLock, 1);

    // The carried figure turns red at exactly the limit and its extra slots.
    data_->m_inventory.clear();
    data_->m_extraInventorySlots = 2;
    for (int32_t i = 0; i < 101; ++i) data_->m_inventory.push_back(Item(i + 2, 501, 0));
    EXPECT_FALSE(bag->IsCarriedCountFull());
    data_->m_inventory.push_back(Item(200, 501, 0));
    EXPECT_TRUE(bag->IsCarriedCountFull());

    // Double-clicks by type, and the questions they ask first.
    data_->m_inventory.clear();
    struct Click {
        ITEM_RECORD item;
        int32_t answer, message;
    };
    ITEM_RECORD shield = Item(6, 2101, 4);
    shield.wearLocation = 32;
    for (const Click& c : {Click{Item(2, 501, 0), 0, 27}, Click{Item(3, 4001, 6), 0, 123},
                           Click{Item(4, 1750, 10), 0, 87}, Click{shield, 0, 19}, Click{Item(5, 601, 18), 171, 27},
                           Click{Item(5, 601, 18), 172, 0}, Click{Item(7, 12802, 0), 172, 0},
                           Click{Item(7, 12802, 0), 171, 27}, Click{Item(8, 7001, 3), 0, 0}}) {
        data_->m_inventory.assign({c.item});
        windows_.boxAnswer = c.answer;
        const int32_t tab = c.item.type == 4 ? 1 : c.item.type == 6 || c.item.type == 10 || c.item.type == 3 ? 2 : 0;
        bag->SendMsg(nullptr, UIItemWnd::MSG_TAB, tab);
        mode_.messages.clear();
        auto [x, y] = Cell(*bag, 0);
        bag->OnLBtnDblClk(x, y);
        for (int32_t message : {19, 27, 87, 123})
            EXPECT_EQ(ModeMessages(message), message == c.message ? 1 : 0) << c.item.GetItemId() << " " << message;
    }
    EXPECT_NE(std::find(windows_.boxTexts.begin(), windows_.boxTexts.end(), MsgStr(2373)), windows_.boxTexts.end());

    // Alt + right-click puts the item into the open storage, but only while
    // the last move was answered.
    data_->m_inventory.assign({Item(2, 501, 0, 4)});
    bag->SendMsg(nullptr, UIItemWnd::MSG_TAB, 0);
    windows_.MakeWindow(33);
    auto [x, y] = Cell(*bag, 0);
    {
        platform::ScopedHeldKeys alt({platform::VK_MENU});
        mode_.messages.clear();
        bag->OnRBtnDown(x, y);
        EXPECT_EQ(ModeMessages(55), 1);
        mode_.messages.clear();
        bag->OnRBtnDown(x, y);
        EXPECT_EQ(ModeMessages(55), 0);
    }
    // The server refuses the move: the item is free again.
    Feed(ByteWriter().U16(0x0AA7).U16(2).U16(0).Take());
    mode_.SendMsg(18);

    // Shift + click puts a link to the item into the focused chat edit.
    auto edit = std::make_unique<UIChatEditCtrl>();
    edit->Create(200, 16);
    edit->SetId(474);  // a whisper line: links go only into the inputs that take them
    UIChatEditCtrl* field = edit.get();
    windows_.AddWindow(std::move(edit));
    windows_.SetFocus(field);
    {
        platform::ScopedHeldKeys shift({platform::VK_SHIFT});
        bag->OnLBtnDown(x, y);
    }
    EXPECT_NE(field->GetItemTagCtrl(), nullptr);
    windows_.SetFocus(nullptr);

    // A saved layout off the screen takes the defaults.
    LayoutRecord* layout = windows_.GetLayouts().ForWindow(UIItemWnd::kWindowId);
    ASSERT_NE(layout, nullptr);
    layout->X() = -40;
    *layout->Field("CURTAB") = 9;
    bag->SendMsg(nullptr, UIItemWnd::MSG_LAYOUT, reinterpret_cast<intptr_t>(layout));
    EXPECT_EQ(layout->X(), 0);
    EXPECT_EQ(layout->Y(), 120);
    EXPECT_EQ(*layout->Field("CURTAB"), 0);
    EXPECT_EQ(bag->GetTab(), 0);
    EXPECT_EQ(bag->GetX(), 0);
}

// Alt + right-click moves go one at a time: the second click before the
// server's answer sends nothing, the answer lets the next one go. A move
// into the storage also marks the entry that leaves as on its way, so it
// cannot be dragged until the answer comes.
TEST_F(Inventory, QuickMovesGoOneAtATimeUntilTheServerAnswers) {
    InstanceCMapPropertyMgr()->SetProperty(0, 40, 1);
    windows_.m_currentMapIndex = 0;
    struct Case {
        bool fromCart;
        int32_t target;   // the window open beside the source
        int32_t message;  // the move's mode message
        bool marked;      // the source entry waits for the answer
        Bytes answer;
    };
    const Case cases[] = {
        {false, 33, 55, true, ByteWriter().U16(0x00AF).U16(2).I16(1).Take()},
        {false, 31, 51, false, ByteWriter().U16(0x00EA).U16(2).U8(1).Take()},  // refused: the item stays
        {false, UIMerchantItemWnd::kWindowId, 76, false, ByteWriter().U16(0x00AF).U16(2).I16(1).Take()},
        {true, 33, 79, true, ByteWriter().U16(0x0125).I16(3).I32(1).Take()},
        {true, UIItemWnd::kWindowId, 77, false, ByteWriter().U16(0x0125).I16(3).I32(1).Take()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        data_->m_inventory.assign({Item(2, 501, 0, 4)});
        data_->m_cart.assign({Item(3, 501, 0, 5)});
        data_->m_cartWindowValues = {1, 10, 10, 800};
        mode_.m_itemMoveReady = 1;
        mode_.m_tradeItemPending = 0;
        UIItemBaseWnd* source = c.fromCart
                                    ? static_cast<UIItemBaseWnd*>(dynamic_cast<UIMerchantItemWnd*>(
                                          windows_.MakeWindow(UIMerchantItemWnd::kWindowId)))
                                    : Bag();
        ASSERT_NE(source, nullptr);
        ASSERT_NE(windows_.MakeWindow(c.target), nullptr);
        source->SendMsg(nullptr, UIItemWnd::MSG_REFRESH);
        auto [x, y] = Cell(*source, 0);
        mode_.messages.clear();
        {
            platform::ScopedHeldKeys alt({platform::VK_MENU});
            source->OnRBtnDown(x, y);
            source->OnRBtnDown(x, y);
        }
        EXPECT_EQ(ModeMessages(c.message), 1);
        mode_.SendMsg(18);
        source->OnLBtnDown(x, y);
        EXPECT_EQ(mode_.m_drag->kind == DragState::KIND_NONE, c.marked);
        mode_.SendMsg(18);
        Feed(c.answer);
        source->OnLBtnDown(x, y);
        EXPECT_NE(mode_.m_drag->kind, DragState::KIND_NONE);
        mode_.SendMsg(18);
        {
            platform::ScopedHeldKeys alt({platform::VK_MENU});
            source->OnRBtnDown(x, y);
        }
        EXPECT_EQ(ModeMessages(c.message), 2);
        mode_.SendMsg(18);
        for (int32_t id : {c.target, UIItemWnd::kWindowId, UIMerchantItemWnd::kWindowId}) windows_.DeleteWindow(id);
        windows_.ProcessPostDeletes();
    }
}

// The tab strip takes only the inventory's own items; a stack from the
// storage or the cart let go over it is a drop on the inventory: one piece
// is taken at once, more ask the count box.
TEST_F(Inventory, ADropOverTheTabsFromElsewhereIsTakenByTheInventory) {
    UIItemWnd* bag = Bag();
    ASSERT_NE(bag, nullptr);
    struct Case {
        int32_t kind, count;
        int32_t message;  // the take-out sent at once, 0: the count box asks
    };
    for (const Case& c : {Case{DragState::KIND_STORAGE, 1, 56}, Case{DragState::KIND_CART, 1, 77},
                          Case{DragState::KIND_STORAGE, 5, 0}, Case{DragState::KIND_CART, 5, 0}}) {
        SCOPED_TRACE(c.kind * 10 + c.count);
        mode_.messages.clear();
        mode_.BeginDragItem(c.kind, Item(4, 501, 0, c.count), c.count, -1);
        ReleaseOverTab(*bag, 1);
        if (c.message != 0) {
            EXPECT_EQ(ModeMessages(c.message), 1);
            EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_NONE);
        } else {
            UIWindow* box = windows_.GetWindow(UIItemDropCntWnd::kWindowId);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetShow(), 1);
            EXPECT_EQ(mode_.m_drag->kind, c.kind);
            windows_.SetWindowShow(UIItemDropCntWnd::kWindowId, 0);
            mode_.SendMsg(18);
        }
    }
}

TEST_F(Inventory, TheCountBoxCapsLowersAndRefusesByPurpose) {
    data_->m_inventory.assign({Item(2, 501, 0, 50)});
    auto* box = dynamic_cast<UIItemDropCntWnd*>(windows_.MakeWindow(UIItemDropCntWnd::kWindowId));
    ASSERT_NE(box, nullptr);
    // The windows that asked: which was told to take the drag, and with
    // what count (a window that finds no drag answers minus its id).
    int32_t found = 0;
    for (int32_t id : {23, 33, 40, 43, 318}) windows_.PutWindow(id, std::make_unique<AskingWindow>(&found));
    // Three pieces of the stack picked from another player's shop.
    data_->AddMerchantBuyItem(Item(2, 501, 0, 3));
    struct Case {
        int32_t purpose;
        const char* typed;
        int32_t found;  // the window id times 100000 plus the count it found; 0: none told
        int32_t kind = DragState::KIND_INVENTORY;
    };
    for (const Case& c : {Case{UIItemDropCntWnd::kToPurchase, "40000", 23 * 100000 + 30000},
                          Case{UIItemDropCntWnd::kToPurchase, "0", 0},
                          Case{UIItemDropCntWnd::kToStorage, "0", 33 * 100000 + 1},
                          Case{UIItemDropCntWnd::kToStorage, "99999999999999", 33 * 100000 + 50},
                          Case{UIItemDropCntWnd::kToCart, "abc", 40 * 100000 + 1},
                          Case{UIItemDropCntWnd::kToCart, "70", 40 * 100000 + 50},
                          Case{UIItemDropCntWnd::kToCashShop, "99", 318 * 100000 + 99},
                          Case{UIItemDropCntWnd::kToCashShop, "100", 0},
                          // Back to the shop: only a row of the pick, 0 taken as one piece.
                          Case{UIItemDropCntWnd::kBackToShop, "0", 43 * 100000 + 1, DragState::KIND_VENDING_PICK},
                          Case{UIItemDropCntWnd::kBackToShop, "7", 43 * 100000 + 3, DragState::KIND_VENDING_PICK},
                          Case{UIItemDropCntWnd::kBackToShop, "2", 0}}) {
        mode_.BeginDragItem(c.kind, data_->GetInventoryItemByIndex(2), 50, -1);
        windows_.SetWindowShow(UIItemDropCntWnd::kWindowId, 1);
        box->SendMsg(nullptr, UIItemDropCntWnd::MSG_ASK, c.purpose);
        found = 0;
        box->SetNumberText(c.typed);
        box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemDropCntWnd::kOkId);
        EXPECT_EQ(found, c.found) << c.purpose << " " << c.typed;
        EXPECT_EQ(box->GetShow(), 0);
        EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_NONE);
    }
    EXPECT_EQ(windows_.chatLines.back(), FormatMsg(MsgStr(1704), 30000));
    EXPECT_EQ(windows_.boxTexts.back(), FormatMsg(MsgStr(1704), 100));

    // A replayed confirmation brings the recorded number and purpose.
    mode_.BeginDragItem(DragState::KIND_INVENTORY, data_->GetInventoryItemByIndex(2), 50, -1);
    windows_.SetWindowShow(UIItemDropCntWnd::kWindowId, 1);
    box->SendMsg(nullptr, UIItemDropCntWnd::MSG_ASK, UIItemDropCntWnd::kToPurchase);
    box->SetNumberText("1");
    found = 0;
    ReplayPlaybackFlag = true;
    box->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemDropCntWnd::kOkId, 100, 7, UIItemDropCntWnd::kToStorage);
    ReplayPlaybackFlag = false;
    EXPECT_EQ(found, 33 * 100000 + 7);

    // Hiding the box while its field has the keyboard gives it to the chat.
    windows_.MakeWindow(1);
    mode_.BeginDragItem(DragState::KIND_INVENTORY, data_->GetInventoryItemByIndex(2), 50, -1);
    windows_.SetWindowShow(UIItemDropCntWnd::kWindowId, 1);
    windows_.calls.clear();
    windows_.SetWindowShow(UIItemDropCntWnd::kWindowId, 0);
    bool chatTookFocus = false;
    for (const testsupport::WindowCall& call : windows_.calls) chatTookFocus |= call.id == 1 && call.message == 54;
    EXPECT_TRUE(chatTookFocus);
}

TEST_F(Inventory, TheCartSnapsRefusesDragsBesideTheShopSetUpAndColoursItsFigures) {
    InstanceCMapPropertyMgr()->SetProperty(0, 40, 1);
    windows_.m_currentMapIndex = 0;
    data_->m_cart.assign({Item(3, 501, 0, 5)});
    data_->m_cartWindowValues = {10, 10, 200, 800};
    auto* cart = dynamic_cast<UIMerchantItemWnd*>(windows_.MakeWindow(UIMerchantItemWnd::kWindowId));
    ASSERT_NE(cart, nullptr);
    ASSERT_EQ(cart->GetItems().size(), 1u);
    EXPECT_TRUE(cart->IsCountFull());
    EXPECT_FALSE(cart->IsWeightFull());
    data_->m_cartWindowValues[0] = 9;
    EXPECT_FALSE(cart->IsCountFull());
    windows_.Render();
    struct Snap {
        int32_t w, h, snappedW, snappedH;
    };
    for (const Snap& s : {Snap{500, 500, 312, 216}, Snap{200, 100, 248, 120}, Snap{290, 190, 280, 184}}) {
        cart->SendMsg(nullptr, UIItemBaseWnd::MSG_GRIP, UIItemBaseWnd::kGripCorner, s.w, s.h);
        EXPECT_EQ(cart->GetWidth(), s.snappedW);
        EXPECT_EQ(cart->GetHeight(), s.snappedH);
    }
    auto [x, y] = Cell(*cart, 0);
    windows_.MakeWindow(41);
    cart->OnLBtnDown(x, y);
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_NONE);
    windows_.DeleteWindow(41);
    windows_.ProcessPostDeletes();
    cart->OnLBtnDown(x, y);
    EXPECT_EQ(mode_.m_drag->kind, DragState::KIND_CART);
    EXPECT_EQ(mode_.m_drag->count, 5);
}

// The NPC's text question takes links too: Shift + click on an identified
// item in the bag or the cart puts its name as a marker into the question's
// field and keeps the link; no Shift, or an unidentified item, adds nothing.
TEST_F(Inventory, ShiftClickLinksItemsIntoTheNpcsTextQuestion) {
    RegisterNpcTalkWindows();
    windows_.realIds.insert(UINpcTextEditDialogWnd::kWindowId);
    InstanceCMapPropertyMgr()->SetProperty(0, 40, 1);
    windows_.m_currentMapIndex = 0;
    ITEM_RECORD unknown = Item(3, 502, 0);
    unknown.isIdentified = 0;
    data_->m_inventory.assign({Item(2, 501, 0, 4), unknown});
    data_->m_cart.assign({Item(5, 1750, 10, 20)});
    UIItemWnd* bag = Bag();
    auto* cart = dynamic_cast<UIMerchantItemWnd*>(windows_.MakeWindow(UIMerchantItemWnd::kWindowId));
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(cart, nullptr);
    // Start-up makes the count box hidden, long before any question: every
    // drag's start hides it again, which leaves the keyboard where it is.
    windows_.SetWindowShow(UIItemDropCntWnd::kWindowId, 0);
    Feed(ByteWriter().U16(0x01D4).U32(0).Take());  // the server itself asks
    auto* question =
        dynamic_cast<UINpcTextEditDialogWnd*>(windows_.GetWindow(UINpcTextEditDialogWnd::kWindowId));
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(windows_.GetFocus(), question->GetField());
    auto marker = [](const ITEM_RECORD& item) {
        std::string name;
        item.MakeFullName(name);
        return "<" + name + ">";
    };
    const std::string potion = marker(data_->m_inventory.front()), arrows = marker(data_->m_cart.front());
    struct Case {
        UIWindow* window;
        int32_t cell;
        bool shift;
        std::string text;  // the field afterwards
        size_t links;
    };
    const Case cases[] = {
        {bag, 0, false, "", 0}, {bag, 1, true, "", 0}, {bag, 0, true, potion, 1}, {cart, 0, true, potion + arrows, 2}};
    for (const Case& c : cases) {
        auto [x, y] = Cell(*c.window, c.cell);
        if (c.shift) {
            platform::ScopedHeldKeys shift({platform::VK_SHIFT});
            c.window->OnLBtnDown(x, y);
        } else {
            c.window->OnLBtnDown(x, y);
        }
        // A press only starts a drag: the count box stays hidden and the
        // question keeps the keyboard for the next link.
        EXPECT_EQ(windows_.GetFocus(), question->GetField()) << c.text;
        EXPECT_EQ(windows_.GetWindow(UIItemDropCntWnd::kWindowId)->GetShow(), 0) << c.text;
        mode_.SendMsg(18);  // the drag the press began ends
        EXPECT_EQ(question->GetField()->GetText(), c.text) << c.text;
        EXPECT_EQ(question->GetItemTag() ? question->GetItemTag()->GetLinks().size() : 0u, c.links) << c.text;
    }
}

}  // namespace
}  // namespace itemtest
