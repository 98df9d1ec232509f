// The item information window on the handler bench: a worn piece right-
// clicked in the equipment window opens it with its name, options and card
// row; the same right click closes it; its height keeps its limits; a
// carried book opens from it and pages on; the preview button reaches the
// equipment preview.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/fontmgr.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "clientdata/inventoryoptions.h"
#include "clientdata/itemtables.h"
#include "contents/replay/replaymgr.h"
#include "item_bench.h"
#include "support/data_script.h"
#include "support/font_fixture.h"
#include "support/recording_drawing.h"
#include "support/temp_dir.h"
#include "platform/registry.h"
#include "ui/snapmgr.h"
#include "gamemode/draginfo.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uilistboxkeyed.h"
#include "ui/controls/uispritebutton.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/controls/uitextbutton.h"
#include "ui/controls/uitextviewer.h"
#include "ui/windows/uiframewnd.h"
#include "ui/language.h"
#include "ui/skinmgr.h"
#include "ui/windows/uibookwnd.h"
#include "ui/windows/uicarditemillustwnd.h"
#include "ui/windowlayouts.h"
#include "ui/windows/uiequipwnd.h"
#include "ui/windows/uiitemcollectionwnd.h"
#include "ui/windows/uiswapequipmentwnd.h"
#include "ui/windows/uistatuswnd.h"
#include "ui/windows/uimenuwnd.h"
#include "3dlib/world.h"
#include "actor/gameactor.h"
#include "ui/controls/uitoggle.h"

namespace itemtest {
namespace {

constexpr int32_t kCap = 5120, kEffectCap = 5125, kLogbook = 7010, kLostLogbook = 7011, kGullCard = 4801,
                  kCrabCard = 4802;
constexpr int32_t kShowMsg = UIItemCollectionWnd::MSG_SHOW;

const char* const kCapLines[] = {"A sailor's cap.", "Salt-stained.", "Def : 2", "Weight : 10", "Slots : 1",
                                 "Worn by deckhands."};

class ItemInfo : public ItemBench {
protected:
    void SetUp() override {
        ItemBench::SetUp();
        if (HasFatalFailure()) return;
        RegisterItemCollectionWindows();
        RegisterBookWindow();
        RegisterCardIllustWindow();
        windows_.realIds = {UIEquipWnd::kOwnWindowId, UIItemCollectionWnd::kWindowId,
                            UIItemCollectionWnd::kCardWindowId, UIBookWnd::kWindowId, UICardItemIllustWnd::kWindowId};
        CardNameTable()[kGullCard].illustName = "gull";
        CardNameTable()[kCrabCard].illustName = nullptr;
        for (int32_t id : {kCap, kEffectCap}) {
            ITEM_DESC& cap = ItemDescTable()[id];
            cap.identifiedName = "Sailor Cap";
            cap.identifiedDesc.assign(std::begin(kCapLines), std::end(kCapLines));
        }
        BookItemTable()[kLogbook];
        BookItemTable()[kLostLogbook];
        ASSERT_EQ(testsupport::InstallDataScript(*data_, R"(
            function GetVarOptionName(id)
                if id == 7 then return "Strength +%d" end
                if id == 8 then return "Odd %s and %d%% of %d more %d" end
                if id == 9 then return "" end
                return nil
            end
            function IsEffectHatItem(id) return id == 5125 end
            function GetTitleString(id)
                if id == 11 then return "Deckhand" end
                if id == 12 then return "Bosun" end
                return ""
            end)"),
                  "");
    }
    void TearDown() override {
        for (int32_t id : windows_.realIds) {
            if (UIWindow* window = windows_.GetWindow(id)) InstanceSnapMgr().RemoveWindow(window);
            UIWindowMgr::RegisterWindow(id, nullptr);
        }
        for (int32_t id : {kCap, kEffectCap}) ItemDescTable().erase(id);
        BookItemTable().erase(kLogbook);
        BookItemTable().erase(kLostLogbook);
        CardNameTable().erase(kGullCard);
        CardNameTable().erase(kCrabCard);
        ItemBench::TearDown();
    }
    UIItemCollectionWnd* Info(int32_t id = UIItemCollectionWnd::kWindowId) {
        return dynamic_cast<UIItemCollectionWnd*>(windows_.GetWindow(id));
    }
    size_t CallsTo(int32_t id, int32_t message) const {
        size_t n = 0;
        for (const auto& call : windows_.calls) n += call.id == id && call.message == message;
        return n;
    }
    static ITEM_RECORD Piece(int32_t itemId, uint32_t wear, int32_t index = 3) {
        ITEM_RECORD item;
        item.index = index;
        item.count = 1;
        item.type = 4;
        item.isIdentified = 1;
        item.wearLocation = wear;
        item.SetItemId(itemId);
        return item;
    }
};

// A layout record that fails its check takes the defaults, and the window
// stands at them scaled from a 640-wide screen; a kept record places it as it is.
TEST_F(ItemInfo, AFailedLayoutPutsTheWindowAtTheScaledDefaults) {
    auto* equipment = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kOwnWindowId));
    ASSERT_NE(equipment, nullptr);
    Feed(List(0x0A0D, {Equip67(3, kCap, 4, 256, 256, {})}));
    equipment->OnRBtnDown(50, 45);
    equipment->Move(700, 600);  // no edge of it near the places below
    UIItemCollectionWnd* info = Info();
    ASSERT_NE(info, nullptr);
    LayoutRecord* record = windows_.GetLayouts().ByStem("ITEMCOLLECTIONWNDINFO");
    ASSERT_NE(record, nullptr);
    const int32_t width = windows_.GetScreenWidth();
    record->X() = -5000;  // off every screen: the check fails
    info->SendMsg(nullptr, UIItemCollectionWnd::MSG_LAYOUT, reinterpret_cast<intptr_t>(record));
    EXPECT_EQ(record->X(), 280);
    EXPECT_EQ(info->GetX(), (width - 640) / 2 + 280);
    EXPECT_EQ(info->GetY(), 126 * width / 640);
    record->X() = 300, record->Y() = 40;
    info->SendMsg(nullptr, UIItemCollectionWnd::MSG_LAYOUT, reinterpret_cast<intptr_t>(record));
    EXPECT_EQ(info->GetX(), 300);
    EXPECT_EQ(info->GetY(), 40);
}

TEST_F(ItemInfo, AWornPieceRightClickedShowsItsNameOptionsAndCardsAndASecondClickCloses) {
    auto* equipment = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kOwnWindowId));
    ASSERT_NE(equipment, nullptr);
    // The cap worn on the head top (row 0 of the left column), three options, a card.
    Feed(List(0x0A0D, {Equip67(3, kCap, 4, 256, 256, {{7, 5, 0}, {8, 3, 2}, {9, 1, 0}})}));
    ASSERT_EQ(equipment->GetItemAtPosition(8).GetItemId(), kCap);
    EXPECT_EQ(equipment->HitTestRow(50, 45), 8);
    EXPECT_EQ(equipment->HitTestIcon(50, 45), -1);
    equipment->OnRBtnDown(50, 45);

    UIItemCollectionWnd* info = Info();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetShownItem().GetItemId(), kCap);
    // The empty text takes no box; "%s" and the third number stay as written.
    const std::map<int32_t, std::vector<std::string>> options = {
        {0, {"Strength +5"}}, {1, {"Odd %s and 3% of 2 more %d"}}};
    EXPECT_EQ(info->GetOptionGroups(), options);
    EXPECT_EQ(info->GetOptionBoxesHeight(), 2 * (15 + 14));
    EXPECT_TRUE(info->HasCardRow());
    EXPECT_EQ(info->GetDescriptionLines(), std::vector<std::string>(std::begin(kCapLines), std::end(kCapLines)));
    // The card row's least height with the boxes, then 18 a line past four.
    EXPECT_EQ(info->GetHeight(), 175 + 58 + 18 * 2);
    EXPECT_EQ(info->GetWidth(), UIItemCollectionWnd::kWidth);
    EXPECT_FALSE(info->IsIllustrationShown());

    // Heights: the grip's drag within the limits, never past 450 nor below the least.
    info->SendMsg(nullptr, UIItemCollectionWnd::MSG_RESIZE, 7, 280, 300);
    EXPECT_EQ(info->GetHeight(), 300);
    info->SetHeight(1000);
    EXPECT_EQ(info->GetHeight(), 450);
    info->SetHeight(0);
    EXPECT_EQ(info->GetHeight(), 175 + 58);
    EXPECT_EQ(info->GetWidth(), UIItemCollectionWnd::kWidth);

    // The preview button tries the cap on the character.
    ASSERT_NE(info->GetPreviewButton(), nullptr);
    info->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemCollectionWnd::ID_PREVIEW);
    EXPECT_EQ(CallsTo(294, 23), 1u);

    // The same piece a second time: the window goes.
    equipment->OnRBtnDown(50, 45);
    EXPECT_EQ(Info(), nullptr);
}

TEST_F(ItemInfo, RefreshesRedrawTellTheParameterWindowAndEffectHatsHaveNoPreview) {
    windows_.MakeWindow(50);
    UIWindow* made = windows_.MakeWindow(UIItemCollectionWnd::kWindowId);
    ASSERT_NE(made, nullptr);
    const ITEM_RECORD cap = Piece(kCap, 256);
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&cap), 0);
    EXPECT_EQ(CallsTo(50, 64), 0u);
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&cap), 1);
    ASSERT_NE(Info(), nullptr);
    EXPECT_EQ(CallsTo(50, 64), 1u);
    EXPECT_NE(Info()->GetPreviewButton(), nullptr);

    // Headgear that is an effect, and a piece worn elsewhere: no preview.
    for (const ITEM_RECORD& item : {Piece(kEffectCap, 256), Piece(kCap, 16)}) {
        made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&item), 1);
        EXPECT_EQ(Info()->GetPreviewButton(), nullptr) << item.GetItemId();
    }
    // An unidentified piece has no card row and no options.
    ITEM_RECORD plain = Piece(kCap, 256);
    plain.isIdentified = 0;
    plain.optionCount = 1;
    plain.options[0] = {7, 5, 0};
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&plain), 1);
    EXPECT_FALSE(Info()->HasCardRow());
    EXPECT_TRUE(Info()->GetOptionGroups().empty());
}

TEST_F(ItemInfo, TheReadButtonsShowForACarriedBookWhichOpensAndPagesOn) {
    UIWindow* made = windows_.MakeWindow(UIItemCollectionWnd::kWindowId);
    ASSERT_NE(made, nullptr);
    Feed(Gained(7, 1, kLogbook, 2, 0));
    // A book not carried, a carried thing that is no book, the carried book.
    const ITEM_RECORD lost = Piece(kLostLogbook, 0, 0);
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&lost), 1);
    EXPECT_FALSE(Info()->AreReadButtonsShown());
    // An inventory entry of the book with nothing left in it is no book carried.
    ITEM_RECORD emptied = Piece(kLostLogbook, 0, 9);
    emptied.count = 0;
    data_->m_inventory.push_back(emptied);
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&emptied), 1);
    EXPECT_FALSE(Info()->AreReadButtonsShown());
    data_->m_inventory.pop_back();
    const ITEM_RECORD* book = Inventory(7);
    ASSERT_NE(book, nullptr);
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(book), 1);
    EXPECT_TRUE(Info()->AreReadButtonsShown());
    EXPECT_TRUE(Info()->IsBlinking());
    // The read-aloud button blinks: redrawn (a frame further) once more than
    // 100 ms went by since the last time, not before.
    UIWindow* autoRead = Info()->GetAutoReadButton();
    ASSERT_NE(autoRead, nullptr);
    for (const auto& [advance, redrawn] : {std::pair{100, false}, std::pair{1, true}, std::pair{100, false}}) {
        autoRead->Render(true);
        ASSERT_FALSE(autoRead->IsDirty());
        clock_.Advance(advance);
        Info()->OnProcess();
        EXPECT_EQ(autoRead->IsDirty(), redrawn) << advance;
    }

    // No file yet: the chat says so and no book window opens.
    std::filesystem::remove("data/book/7010.txt");
    Info()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemCollectionWnd::ID_READ);
    EXPECT_EQ(windows_.GetWindow(UIBookWnd::kWindowId), nullptr);
    ASSERT_FALSE(windows_.chatLines.empty());
    EXPECT_EQ(windows_.chatLines.back(), "\xc3\xa5\xc0\xcc \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9");

    // Twenty lines: two pages. The pages are wrapped by measuring the text.
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
    struct Fonts {
        bool made = CFontMgr::CreateInstance();
        ~Fonts() {
            if (made) CFontMgr::DestroyInstance();
        }
    } fonts;
    std::filesystem::create_directories("data/book");
    {
        std::ofstream file("data/book/7010.txt");
        file << "%102030\n";
        for (int i = 1; i <= 20; ++i) file << "Line " << i << "\n";
    }
    Info()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemCollectionWnd::ID_READ);
    auto* reader = dynamic_cast<UIBookWnd*>(windows_.GetWindow(UIBookWnd::kWindowId));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetPageCount(), 2);
    EXPECT_EQ(reader->GetPageLines().front(), "Line 1");
    reader->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIBookWnd::kNextControl);
    EXPECT_EQ(reader->GetPage(), 2);
    EXPECT_EQ(reader->GetPageLines(), std::vector<std::string>{"Line 20"});
    std::filesystem::remove("data/book/7010.txt");
}

TEST_F(ItemInfo, OptionAndDateFormatsKeepOnlyWhatIsSafe) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"Attack +%d", "Attack +12"},
        {"%d%% of %d", "12% of 3"},
        {"%s%n%p", "%s%n%p"},
        {"%d %d %d", "12 3 %d"},
        {"%5.2f", "%5.2f"},
        {"%", "%"},
        {"%-4x|", "c   |"},
    };
    for (const Case& c : cases) EXPECT_EQ(UIItemCollectionWnd::FormatOptionText(c.text, 12, 3), c.shown) << c.text;

    // Under UTC: the plain fields, anything else as written.
    const char* zone = std::getenv("TZ");
    const std::string saved = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(UIItemCollectionWnd::FormatExpiryDate("%Y-%m-%d %H:%M", 1700000000), "2023-11-14 22:13");
    EXPECT_EQ(UIItemCollectionWnd::FormatExpiryDate("%Y %n%Z", 0), "1970 %n%Z");
    if (zone) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

// With the comparison option on, the worn piece shows docked to the left and
// moves along; nothing worn drops the comparison and with it window 12;
// closing window 12 takes it along.
TEST_F(ItemInfo, TheComparisonShowsTheWornPieceDockedAndBothGoWhenNothingIsWorn) {
    windows_.realIds.insert(UIItemCollectionWnd::kComparisonWindowId);
    struct Option {
        uint8_t saved = g_itemCompare;
        ~Option() { g_itemCompare = saved; }
    } option;
    g_itemCompare = 1;
    Feed(List(0x0A0D, {Equip67(3, kCap, 4, 256, 256, {})}));
    UIWindow* made = windows_.MakeWindow(UIItemCollectionWnd::kWindowId);
    ASSERT_NE(made, nullptr);
    const ITEM_RECORD other = Piece(kEffectCap, 256, 9);
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&other), 0);
    UIItemCollectionWnd* comparison = Info(UIItemCollectionWnd::kComparisonWindowId);
    ASSERT_NE(comparison, nullptr);
    EXPECT_EQ(comparison->GetShownItem().GetItemId(), kCap);
    EXPECT_FALSE(comparison->IsIllustrationShown());
    ASSERT_NE(comparison->GetCloseButton(), nullptr);
    EXPECT_TRUE(comparison->GetCloseButton()->IsDisabled());
    made->Move(400, 200);
    EXPECT_EQ(comparison->GetX(), 400 - made->GetWidth());
    EXPECT_EQ(comparison->GetY(), 200);

    const ITEM_RECORD belt = Piece(kCap, 16, 10);
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&belt), 0);
    EXPECT_EQ(Info(UIItemCollectionWnd::kComparisonWindowId), nullptr);
    EXPECT_EQ(Info(), nullptr);  // the pair goes together
    windows_.ProcessPostDeletes();

    made = windows_.MakeWindow(UIItemCollectionWnd::kWindowId);
    ASSERT_NE(made, nullptr);
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&other), 0);
    ASSERT_NE(Info(UIItemCollectionWnd::kComparisonWindowId), nullptr);
    windows_.DeleteWindow(UIItemCollectionWnd::kWindowId);
    EXPECT_EQ(Info(UIItemCollectionWnd::kComparisonWindowId), nullptr);
}

// A clicked item link (message 98 to any frame window) opens the item
// information window; the worn piece it would replace shows beside it only
// while the link's flag is 0.
TEST_F(ItemInfo, AnItemLinkShowsTheComparisonOnlyWithoutItsFlag) {
    windows_.realIds.insert(UIItemCollectionWnd::kComparisonWindowId);
    struct Option {
        uint8_t saved = g_itemCompare;
        ~Option() { g_itemCompare = saved; }
    } option;
    Feed(List(0x0A0D, {Equip67(3, kCap, 4, 256, 256, {})}));
    const ITEM_RECORD other = Piece(kEffectCap, 256, 9);
    const struct {
        uint8_t compare;
        intptr_t flag;
        bool comparison;
    } cases[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}};
    for (const auto& c : cases) {
        g_itemCompare = c.compare;
        UIFrameWnd linkHolder;
        linkHolder.SendMsg(nullptr, UIFrameWnd::kLinkClickMsg, 485, 0, reinterpret_cast<intptr_t>(&other), c.flag);
        ASSERT_NE(Info(), nullptr) << int{c.compare} << " " << c.flag;
        EXPECT_EQ(Info()->GetShownItem().GetItemId(), kEffectCap);
        UIItemCollectionWnd* comparison = Info(UIItemCollectionWnd::kComparisonWindowId);
        EXPECT_EQ(comparison != nullptr, c.comparison) << int{c.compare} << " " << c.flag;
        if (comparison) {
            EXPECT_EQ(comparison->GetShownItem().GetItemId(), kCap);
        }
        windows_.DeleteWindow(UIItemCollectionWnd::kWindowId);
        windows_.ProcessPostDeletes();
    }
    // Without an item nothing opens.
    g_itemCompare = 1;
    UIFrameWnd linkHolder;
    linkHolder.SendMsg(nullptr, UIFrameWnd::kLinkClickMsg, 485, 0, 0, 0);
    EXPECT_EQ(Info(), nullptr);
}

// An edit control and a list box handed an item (message 98: the item, then
// the flag) show it as a frame window does: the worn piece beside it only
// while the flag is 0.
TEST_F(ItemInfo, EditControlsAndListBoxesShowAnItemAsFrameWindowsDo) {
    windows_.realIds.insert(UIItemCollectionWnd::kComparisonWindowId);
    struct Option {
        uint8_t saved = g_itemCompare;
        ~Option() { g_itemCompare = saved; }
    } option;
    g_itemCompare = 1;
    Feed(List(0x0A0D, {Equip67(3, kCap, 4, 256, 256, {})}));
    const ITEM_RECORD other = Piece(kEffectCap, 256, 9);
    UIEditCtrl edit;
    UIListBox list;
    for (UIWindow* holder : {static_cast<UIWindow*>(&edit), static_cast<UIWindow*>(&list)}) {
        for (const intptr_t flag : {intptr_t{0}, intptr_t{1}}) {
            SCOPED_TRACE(testing::Message() << (holder == &edit ? "edit" : "list") << ", flag " << flag);
            holder->SendMsg(nullptr, 98, 448, 0, reinterpret_cast<intptr_t>(&other), flag);
            ASSERT_NE(Info(), nullptr);
            EXPECT_EQ(Info()->GetShownItem().GetItemId(), kEffectCap);
            UIItemCollectionWnd* comparison = Info(UIItemCollectionWnd::kComparisonWindowId);
            EXPECT_EQ(comparison != nullptr, flag == 0);
            if (comparison) {
                EXPECT_EQ(comparison->GetShownItem().GetItemId(), kCap);
            }
            windows_.DeleteWindow(UIItemCollectionWnd::kWindowId);
            windows_.ProcessPostDeletes();
        }
    }
}

// A right click on a card slot opens the card's window; when the worn piece
// beside (234) holds a card in the same slot, that card shows in window 250
// docked left of the card's window, which moves it along and closes it.
TEST_F(ItemInfo, TheCardComparisonShowsTheWornPiecesCardBesideTheCard) {
    windows_.realIds.insert(UIItemCollectionWnd::kComparisonWindowId);
    windows_.realIds.insert(UIItemCollectionWnd::kCardComparisonWindowId);
    ItemDescTable()[kGullCard].identifiedName = "Gull Card";
    ItemDescTable()[kCrabCard].identifiedName = "Crab Card";
    UIWindow* made = windows_.MakeWindow(UIItemCollectionWnd::kWindowId);
    ASSERT_NE(made, nullptr);
    ITEM_RECORD shown = Piece(kEffectCap, 256, 9);
    shown.slot[0] = kCrabCard;
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&shown), 0);
    struct Case {
        const char* name;
        int32_t wornCard;  // in the worn piece's first slot
        int32_t compared;  // the card window 250 shows; 0: no window
    };
    const Case cases[] = {{"a card", kGullCard, kGullCard}, {"no card", 0, 0}, {"forged", 254, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ITEM_RECORD worn = Piece(kCap, 256, 3);
        worn.slot[0] = c.wornCard;
        UIWindow* comparison = windows_.MakeWindow(UIItemCollectionWnd::kComparisonWindowId);
        ASSERT_NE(comparison, nullptr);
        comparison->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&worn), 1);
        made->OnRBtnDown(10, made->GetHeight() - 5);
        UIItemCollectionWnd* card = Info(UIItemCollectionWnd::kCardWindowId);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetShownItem().GetItemId(), kCrabCard);
        UIItemCollectionWnd* compared = Info(UIItemCollectionWnd::kCardComparisonWindowId);
        if (c.compared == 0) {
            EXPECT_EQ(compared, nullptr);
        } else if (compared) {
            EXPECT_EQ(compared->GetShownItem().GetItemId(), c.compared);
            EXPECT_TRUE(compared->GetCloseButton()->IsDisabled());
            EXPECT_EQ(compared->GetX(), card->GetX() - card->GetWidth());
            card->Move(card->GetX() + 40, 150);
            EXPECT_EQ(compared->GetX(), card->GetX() - card->GetWidth());
            EXPECT_EQ(compared->GetY(), 150);
            // Its title strip does not drag it.
            compared->OnLBtnDown(100, 5);
            EXPECT_EQ(compared->GetX(), card->GetX() - card->GetWidth());
        } else {
            ADD_FAILURE() << "no card comparison";
        }
        windows_.DeleteWindow(UIItemCollectionWnd::kCardWindowId);
        EXPECT_EQ(Info(UIItemCollectionWnd::kCardComparisonWindowId), nullptr);
        EXPECT_NE(Info(), nullptr);
    }
    ItemDescTable().erase(kGullCard);
    ItemDescTable().erase(kCrabCard);
}

// The server's word on an egg's pet rewrites the egg's description: the
// pet's name, whether it was renamed, its level, fullness, intimacy and
// accessory above the egg's own lines; a name longer than its field is cut.
TEST_F(ItemInfo, AnEggsPetFromTheServerLeadsTheEggsDescription) {
    constexpr int32_t kEgg = 9010;
    ItemDescTable()[kEgg].identifiedName = "Warm Egg";
    ItemDescTable()[kEgg].identifiedDesc = {"A warm egg."};
    UIWindow* made = windows_.MakeWindow(UIItemCollectionWnd::kWindowId);
    ASSERT_NE(made, nullptr);
    ITEM_RECORD egg = Piece(kEgg, 0, 11);
    egg.type = 7;
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&egg), 0);
    ByteWriter packet;
    packet.U16(0x01A2).FixedString("Puffpuffpuffpuffpuffpuff", 24).U8(0).I16(10005).I16(95).I16(300).U16(1).I16(0);
    Feed(packet.Take());
    ASSERT_EQ(Info(), made);
    // "이름 변경되지않음", "레벨 : 5", "만복도 : 아주 배부름", "친밀도 : 보통", "악세사리 : 장착됨".
    const std::vector<std::string> expected = {
        "Puffpuffpuffpuffpuffpuf",
        "\xc0\xcc\xb8\xa7 \xba\xaf\xb0\xe6\xb5\xc7\xc1\xf6\xbe\xca\xc0\xbd",
        "\xb7\xb9\xba\xa7 : 5",
        "\xb8\xb8\xba\xb9\xb5\xb5 : \xbe\xc6\xc1\xd6 \xb9\xe8\xba\xce\xb8\xa7",
        "\xc4\xa3\xb9\xd0\xb5\xb5 : \xba\xb8\xc5\xeb",
        "\xbe\xc7\xbc\xbc\xbb\xe7\xb8\xae : \xc0\xe5\xc2\xf8\xb5\xca",
        "A warm egg.",
    };
    EXPECT_EQ(Info()->GetDescriptionLines(), expected);
    ItemDescTable().erase(kEgg);
}

// An item that may not go everywhere shows the move-restriction button below
// its description, with room made for it; hovering it opens the tool tip of
// its restrictions, which closes with the window.
TEST_F(ItemInfo, TheMoveRestrictionButtonMakesRoomAndOpensItsToolTip) {
    constexpr int32_t kPass = 5140;
    ItemDescTable()[kPass].identifiedName = "Harbour Pass";
    ItemDescTable()[kPass].identifiedDesc = {"Lets you on board."};
    ItemMoveTable()[kPass].itemId = kPass;
    windows_.MakeWindow(UIItemCollectionWnd::kWindowId);
    UIItemCollectionWnd* info = Info();
    ASSERT_NE(info, nullptr);
    ITEM_RECORD pass = Piece(kPass, 0, 12);
    pass.type = 3;
    info->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&pass), 0);
    UIItemMoveInfo* button = info->GetMoveInfoButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsUnderlined()) << "the entry reads as a link";
    EXPECT_EQ(button->GetShownText(), button->GetCaption()) << "shown whole";
    EXPECT_EQ(info->GetHeight(), UIItemCollectionWnd::kPlainHeight + button->GetHeight() + 3);
    info->OnDraw();  // the drawing puts the button under the description
    EXPECT_GE(button->GetY(), 0);
    EXPECT_LE(button->GetY() + button->GetHeight(), info->GetHeight());
    button->OnMouseHover(2, 2);
    EXPECT_EQ(CallsTo(UIItemMoveInfo::kToolTipWndId, UIItemMoveInfo::kMsgShowEntry), 1u);
    EXPECT_EQ(windows_.calls.back().a, kPass);
    // An item without restrictions takes the button and its room away.
    const ITEM_RECORD cap = Piece(kCap, 256, 3);
    info->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&cap), 0);
    info->OnDraw();
    EXPECT_EQ(button->GetY(), -1000);
    const int32_t capHeight = info->GetHeight();
    info->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&pass), 0);
    ItemMoveTable()[kCap].itemId = kCap;
    info->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&cap), 0);
    EXPECT_EQ(info->GetHeight(), capHeight + button->GetHeight() + 3) << "the same description with the button";
    windows_.DeleteWindow(UIItemCollectionWnd::kWindowId);
    EXPECT_EQ(windows_.GetWindow(UIItemMoveInfo::kToolTipWndId), nullptr);
    ItemMoveTable().erase(kPass);
    ItemMoveTable().erase(kCap);
    ItemDescTable().erase(kPass);
}

// A resize puts the move-restriction button a card row above the viewer's
// bottom; the next drawing puts it right under the viewer.
TEST_F(ItemInfo, TheMoveRestrictionButtonStandsUnderTheViewerOnceDrawn) {
    ItemMoveTable()[kCap].itemId = kCap;
    windows_.MakeWindow(UIItemCollectionWnd::kWindowId);
    UIItemCollectionWnd* info = Info();
    ASSERT_NE(info, nullptr);
    const ITEM_RECORD cap = Piece(kCap, 256, 3);
    info->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&cap), 0);
    ASSERT_TRUE(info->HasCardRow());
    info->SendMsg(nullptr, UIItemCollectionWnd::MSG_RESIZE, 7, 280, 300);
    UIItemMoveInfo* button = info->GetMoveInfoButton();
    ASSERT_NE(button, nullptr);
    const UIWindow* viewer = nullptr;
    for (const auto& child : info->Children())
        if (dynamic_cast<const UITextViewer*>(child.get())) viewer = child.get();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(info->GetHeight(), 300 + button->GetHeight() + 3);
    EXPECT_EQ(button->GetY(), viewer->GetY() + viewer->GetHeight() - 29);
    info->OnDraw();
    EXPECT_EQ(button->GetX(), viewer->GetX());
    EXPECT_EQ(button->GetY(), viewer->GetY() + viewer->GetHeight());
    ItemMoveTable().erase(kCap);
}

// The item comparison fades with window 12 while window 12 is held by its
// title strip, and stands only where window 12 docks it.
TEST_F(ItemInfo, TheComparisonFadesWithItsHeldPartnerAndIgnoresItsOwnMoves) {
    windows_.realIds.insert(UIItemCollectionWnd::kComparisonWindowId);
    struct Option {
        uint8_t saved = g_itemCompare;
        ~Option() { g_itemCompare = saved; }
    } option;
    g_itemCompare = 1;
    Feed(List(0x0A0D, {Equip67(3, kCap, 4, 256, 256, {})}));
    UIWindow* made = windows_.MakeWindow(UIItemCollectionWnd::kWindowId);
    ASSERT_NE(made, nullptr);
    const ITEM_RECORD other = Piece(kEffectCap, 256, 9);
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&other), 0);
    UIItemCollectionWnd* comparison = Info(UIItemCollectionWnd::kComparisonWindowId);
    ASSERT_NE(comparison, nullptr);
    made->Move(400, 200);
    comparison->Move(20, 30);
    EXPECT_EQ(comparison->GetX(), 400 - made->GetWidth());
    EXPECT_EQ(comparison->GetY(), 200);

    made->OnLBtnDown(100, 5);
    clock_.Advance(10000);
    EXPECT_EQ(made->GetColor() >> 24, 128u);
    EXPECT_EQ(comparison->GetColor() >> 24, 128u);
    made->OnLBtnUp(100, 5);
    clock_.Advance(10000);
    EXPECT_EQ(made->GetColor() >> 24, 255u);
    EXPECT_EQ(comparison->GetColor() >> 24, 255u);
}

// A plain item after a plain item leaves the height alone and so does not
// snap the window; the egg's pet puts the illustration button back where a
// right click puts it and leaves the read-aloud blink running.
TEST_F(ItemInfo, AnUnchangedHeightDoesNotSnapAndTheEggsPetPutsTheButtonsBack) {
    UIWindow* made = windows_.MakeWindow(UIItemCollectionWnd::kWindowId);
    ASSERT_NE(made, nullptr);
    ITEM_RECORD plain = Piece(kCap, 256, 3);
    plain.isIdentified = 0;
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&plain), 0);
    ASSERT_EQ(made->GetHeight(), UIItemCollectionWnd::kPlainHeight);
    made->Move(400, 200);
    made->SaveOrigin();
    made->MoveFromOrigin(-397, 0);  // 3 pixels off the screen's edge, not snapped there
    ASSERT_EQ(made->GetX(), 3);
    ITEM_RECORD next = Piece(kEffectCap, 256, 9);
    next.isIdentified = 0;
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&next), 0);
    EXPECT_EQ(made->GetX(), 3);

    Feed(Gained(7, 1, kLogbook, 2, 0));
    const ITEM_RECORD* book = Inventory(7);
    ASSERT_NE(book, nullptr);
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(book), 1);
    ASSERT_NE(Info()->GetIllustrationButton(), nullptr);
    EXPECT_EQ(Info()->GetIllustrationButton()->GetY(), -100);
    ASSERT_TRUE(Info()->IsBlinking());
    UIItemCollectionWnd::PetEggInfo egg;
    made->SendMsg(nullptr, UIItemCollectionWnd::MSG_PET_EGG, reinterpret_cast<intptr_t>(&egg));
    EXPECT_EQ(Info()->GetIllustrationButton()->GetY(), -94);
    EXPECT_TRUE(Info()->AreReadButtonsShown());
    EXPECT_TRUE(Info()->IsBlinking());
}

// Option boxes taller than the window may grow still leave it at 450.
TEST_F(ItemInfo, TheHeightStopsAt450EvenBelowTheOptionBoxesMinimum) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
    struct Fonts {
        bool made = CFontMgr::CreateInstance();
        ~Fonts() {
            if (made) CFontMgr::DestroyInstance();
        }
    } fonts;
    ASSERT_EQ(testsupport::InstallDataScript(*data_, R"(
        function GetVarOptionName(id) return string.rep("Wide words ", 40) .. "%d" end
        function IsEffectHatItem(id) return true end)"),
              "");
    UIWindow* made = windows_.MakeWindow(UIItemCollectionWnd::kWindowId);
    ASSERT_NE(made, nullptr);
    ITEM_RECORD cap = Piece(kCap, 256, 3);
    cap.optionCount = 5;
    for (int32_t i = 0; i < 5; ++i) cap.options[i] = ITEM_OPTION{static_cast<uint16_t>(7), 1, 0};
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&cap), 0);
    ASSERT_GT(Info()->GetOptionBoxesHeight() + UIItemCollectionWnd::kCardRowHeight, 450);
    EXPECT_EQ(made->GetHeight(), 450);
}

// A card's information shows the illustration button; the button opens the
// card's picture, closes it for the same card and swaps it for another.
TEST_F(ItemInfo, TheIllustrationButtonTogglesAndSwapsTheCardPicture) {
    UIWindow* made = windows_.MakeWindow(UIItemCollectionWnd::kWindowId);
    ASSERT_NE(made, nullptr);
    ITEM_RECORD gull = Piece(kGullCard, 0, 0);
    gull.type = 6;
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&gull), 0);
    EXPECT_TRUE(Info()->IsIllustrationShown());
    const auto press = [this] {
        Info()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIItemCollectionWnd::ID_ILLUSTRATION);
        return dynamic_cast<UICardItemIllustWnd*>(windows_.GetWindow(UICardItemIllustWnd::kWindowId));
    };
    UICardItemIllustWnd* picture = press();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetIllustrationPath(), controls::UIPath("cardBmp\\gull.bmp"));
    EXPECT_EQ(press(), nullptr);
    ASSERT_NE(press(), nullptr);
    // Another card, one the picture table does not name: the picture swaps to an empty name.
    ITEM_RECORD crab = Piece(kCrabCard, 0, 0);
    crab.type = 6;
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&crab), 0);
    picture = press();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetCardIdText(), std::to_string(kCrabCard));
    EXPECT_EQ(picture->GetIllustrationPath(), controls::UIPath("cardBmp\\.bmp"));
    // Shown again as a refresh, the button stays out of view; an item that is no card closes the picture.
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(&crab), 1);
    EXPECT_FALSE(Info()->IsIllustrationShown());
    const std::string cap = std::to_string(kCap);
    picture->SendMsg(nullptr, UICardItemIllustWnd::MSG_SHOW_CARD, reinterpret_cast<intptr_t>(cap.c_str()), 1);
    EXPECT_EQ(windows_.GetWindow(UICardItemIllustWnd::kWindowId), nullptr);
}

// The book reader from its open message: pages, bookmarks per server and
// character, and reading aloud line by line.
class BookReader : public ItemInfo {
protected:
    void SetUp() override {
        ItemInfo::SetUp();
        if (HasFatalFailure()) return;
        if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
        fonts_ = CFontMgr::CreateInstance();
        ItemDescTable()[kLogbook].identifiedName = "Ship's Log";
        ItemDescTable()[kLostLogbook].identifiedName = "Harbour Log";
        data_->m_serverName = "Tide";
        data_->SetCharName("Ysolde");
    }
    void TearDown() override {
        ItemDescTable().erase(kLogbook);
        ItemDescTable().erase(kLostLogbook);
        std::filesystem::remove("data/book/7010.txt");
        std::filesystem::remove("data/book/7011.txt");
        if (fonts_) CFontMgr::DestroyInstance();
        ItemInfo::TearDown();
    }
    static void WriteBook(int32_t id, const std::string& text) {
        std::filesystem::create_directories("data/book");
        std::ofstream("data/book/" + std::to_string(id) + ".txt") << text;
    }
    static std::string Lines(int count, int blankAt = -1) {
        std::string text;
        for (int i = 1; i <= count; ++i) text += (i == blankAt ? std::string() : "Line " + std::to_string(i)) + "\n";
        return text;
    }
    UIBookWnd* Open(int32_t id, int32_t mode, int32_t page) {
        const std::string text = std::to_string(id);
        UIWindow* book = windows_.MakeWindow(UIBookWnd::kWindowId);
        if (book) book->SendMsg(nullptr, UIBookWnd::MSG_OPEN, reinterpret_cast<intptr_t>(text.c_str()), mode, page);
        return dynamic_cast<UIBookWnd*>(windows_.GetWindow(UIBookWnd::kWindowId));
    }
    ::TempDir store_;
    platform::ScopedRegistryFile registry_{store_.Path() / "registry.json"};
    bool fonts_ = false;
};

// A language's own edition of a book, in its folder, is read in place of the
// common one; a book without one is read as it is.
TEST_F(BookReader, ALanguagesOwnEditionIsReadWhereItHasOne) {
    CLanguage language;
    language.SetUserLanguage(0x0409, "eng\\");
    CLanguage* const savedLanguage = g_language;
    const int32_t savedService = g_serviceType;
    g_language = &language;
    g_serviceType = kServiceIndonesia;
    WriteBook(kLogbook, Lines(3));
    WriteBook(kLostLogbook, Lines(3));
    std::filesystem::create_directories("data/eng/book");
    std::ofstream("data/eng/book/" + std::to_string(kLogbook) + ".txt") << "Own line\n";
    UIBookWnd* book = Open(kLogbook, UIBookWnd::kReadMode, 1);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetPageLines(), std::vector<std::string>{"Own line"});
    book->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIBookWnd::kCloseButtonId);
    book = Open(kLostLogbook, UIBookWnd::kReadMode, 1);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetPageLines().front(), "Line 1");
    book->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIBookWnd::kCloseButtonId);
    g_serviceType = savedService;
    g_language = savedLanguage;
}

TEST_F(BookReader, PagesOfNineteenLinesTheColourLineAndTheEnds) {
    for (const auto& [lines, pages] : std::vector<std::pair<int, int>>{{19, 1}, {20, 2}, {0, 0}}) {
        WriteBook(kLogbook, "%FF0000\n" + Lines(lines));
        UIBookWnd* book = Open(kLogbook, UIBookWnd::kReadMode, 1);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->GetPageCount(), pages) << lines;
        EXPECT_EQ(book->GetPageColour(), 0x0000FFu);
        if (lines > 0) {
            EXPECT_EQ(book->GetPageLines().front(), "Line 1");
        }
        // Before the first and past the last page the page stays.
        book->SendMsg(nullptr, UIBookWnd::MSG_PREVIOUS);
        EXPECT_EQ(book->GetPage(), 1);
        book->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIBookWnd::kCloseButtonId);
    }
    // A book without the colour line takes the skin's colour again; the
    // page's lines stand in the text viewer.
    WriteBook(kLogbook, Lines(20));
    UIBookWnd* book = Open(kLogbook, UIBookWnd::kReadMode, 2);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetPageLines(), std::vector<std::string>{"Line 20"});
    int32_t red = 0, green = 0, blue = 0;
    if (CSkinMgr* skin = InstanceCSkinMgr()) skin->GetChipColor(2, 2, red, green, blue);
    EXPECT_EQ(book->GetPageColour(), static_cast<uint32_t>(red | green << 8 | blue << 16));
    ASSERT_NE(book->GetViewer(), nullptr);
    ASSERT_EQ(book->GetViewer()->GetItemCount(), 1);
    EXPECT_EQ(std::string(book->GetViewer()->GetItem(0)), "Line 20");
    book->SendMsg(nullptr, UIBookWnd::MSG_NEXT);
    EXPECT_EQ(book->GetPage(), 2);
    book->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIBookWnd::kCloseButtonId);
    // A colour line cut short reads on into the text: what is no hex digit
    // counts as 0 ("F", the line end, "Lin" and the "e" of "Line").
    WriteBook(kLogbook, "%F\nLine 1\n");
    book = Open(kLogbook, UIBookWnd::kReadMode, 1);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetPageColour(), 0x0E00F0u);
    EXPECT_EQ(book->GetPageLines(), std::vector<std::string>{"Line 1"});
}

TEST_F(BookReader, TheBookmarkKeepsThePagePerServerAndCharacter) {
    WriteBook(kLogbook, Lines(45));
    UIBookWnd* book = Open(kLogbook, UIBookWnd::kReadMode, 1);
    ASSERT_NE(book, nullptr);
    book->SendMsg(nullptr, UIBookWnd::MSG_NEXT);
    book->SendMsg(nullptr, UIBookWnd::MSG_NEXT);
    book->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIBookWnd::kCloseButtonId);  // stores page 3
    EXPECT_EQ(windows_.GetWindow(UIBookWnd::kWindowId), nullptr);
    EXPECT_EQ(Open(kLogbook, UIBookWnd::kReadMode, 0)->GetPage(), 3);
    windows_.DeleteWindow(UIBookWnd::kWindowId);
    // Another character starts at the first page.
    data_->SetCharName("Bertrand");
    EXPECT_EQ(Open(kLogbook, UIBookWnd::kReadMode, 0)->GetPage(), 1);
    windows_.DeleteWindow(UIBookWnd::kWindowId);
    // A shorter edition: a stored page above the page count opens the first.
    data_->SetCharName("Ysolde");
    WriteBook(kLogbook, Lines(5));
    EXPECT_EQ(Open(kLogbook, UIBookWnd::kReadMode, 0)->GetPage(), 1);
    windows_.DeleteWindow(UIBookWnd::kWindowId);

    // Names with separators or dots stay one key below the bookmarks.
    EXPECT_EQ(UIBookWnd::BookmarkPart(".."), "%2E%2E");
    EXPECT_EQ(UIBookWnd::BookmarkPart("a\\b/c%"), "a%5Cb%2Fc%25");
    EXPECT_EQ(UIBookWnd::BookmarkPart(""), "%");
    data_->m_serverName = "..\\..";
    data_->SetCharName("x\\y");
    WriteBook(kLogbook, Lines(45));
    book = Open(kLogbook, UIBookWnd::kReadMode, 3);
    ASSERT_NE(book, nullptr);
    book->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIBookWnd::kBookmarkControl);
    platform::HKEY key = 0;
    ASSERT_EQ(platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE,
                                      std::string(g_registryKey) + "\\BookMark\\%2E%2E%5C%2E%2E\\x%5Cy", 0,
                                      platform::KEY_QUERY_VALUE, &key),
              platform::ERROR_SUCCESS);
    uint32_t type = 0, size = 4, page = 0;
    EXPECT_EQ(platform::RegQueryValueExA(key, "Ship's Log", &type, &page, &size), platform::ERROR_SUCCESS);
    EXPECT_EQ(page, 3u);
    platform::RegCloseKey(key);
}

TEST_F(BookReader, ReadingAloudSkipsOneEmptyLineAndClosesAtTheEnd) {
    WriteBook(kLogbook, "Line 1\n\nLine 3");
    UIBookWnd* book = Open(kLogbook, 272, 1);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->IsAutoReading());
    EXPECT_EQ(book->GetShow(), 0);
    windows_.chatLines.clear();
    book->OnProcess();  // not yet: the clock stands
    EXPECT_TRUE(windows_.chatLines.empty());
    clock_.Advance(1);
    book->OnProcess();
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{"Line 1"});
    clock_.Advance(4001);
    book->OnProcess();
    EXPECT_EQ(windows_.chatLines, (std::vector<std::string>{"Line 1", "Line 3"}));
    clock_.Advance(4001);
    book->OnProcess();
    EXPECT_EQ(windows_.GetWindow(UIBookWnd::kWindowId), nullptr);
    EXPECT_EQ(windows_.chatLines.size(), 2u);
    windows_.ProcessPostDeletes();

    // With font switches on, each piece between colour escapes keeps the
    // line's first switch.
    struct Tags {
        int32_t saved = g_charsetTag;
        ~Tags() { g_charsetTag = saved; }
    } tags;
    g_charsetTag = 1;
    WriteBook(kLostLogbook, "|07Fair ^FF0000wind\n");
    book = Open(kLostLogbook, 272, 1);
    ASSERT_NE(book, nullptr);
    windows_.chatLines.clear();
    clock_.Advance(1);
    book->OnProcess();
    EXPECT_EQ(windows_.chatLines, std::vector<std::string>{"|07|07Fair |07wind"});
}

using EquipPages = ItemInfo;

TEST_F(EquipPages, CollapsingMovesTheWindowsSnappedBelowIt) {
    auto* own = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kOwnWindowId));
    ASSERT_NE(own, nullptr);
    auto pane = std::make_unique<UIWindow>();
    pane->Create(280, 100);
    UIWindow* below = pane.get();
    windows_.AddWindow(std::move(pane));
    // Placed first, then docked: the manager links the edges that touch.
    InstanceSnapMgr().RemoveWindow(own);
    own->Move(100, 100);
    below->Move(100, 100 + own->GetHeight());
    windows_.UpdateSnapRect(own);
    windows_.UpdateSnapRect(below);
    InstanceSnapMgr().AddWindow(own);
    InstanceSnapMgr().AddWindow(below);
    ASSERT_EQ(own->GetHeight(), 187);
    own->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kMiniButtonId);
    EXPECT_EQ(own->GetHeight(), 17);
    EXPECT_EQ(below->GetY(), 117);
    own->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIFrameWnd::kMiniButtonId);
    EXPECT_EQ(own->GetHeight(), 187);
    EXPECT_EQ(below->GetY(), 287);
    InstanceSnapMgr().RemoveWindow(below);
}

TEST_F(EquipPages, TheTitlesPageListsOwnedTitlesAndSendsTheChoice) {
    windows_.realIds.insert(UIEquipWnd::kViewWindowId);
    auto* equipment = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kOwnWindowId));
    ASSERT_NE(equipment, nullptr);
    ASSERT_NE(equipment->GetTabs(), nullptr);
    EXPECT_EQ(equipment->GetTabs()->GetTabCount(), 3);
    data_->m_ownedTitles = {11, 12};
    // The page by its hot key's message: the strip follows, the list shows.
    equipment->SendMsg(nullptr, UIEquipWnd::MSG_TAB, UIEquipWnd::kTitleTab);
    EXPECT_EQ(equipment->GetTab(), UIEquipWnd::kTitleTab);
    EXPECT_EQ(equipment->GetTabs()->GetCurrentTab(), UIEquipWnd::kTitleTab);
    UIListBoxTitle* titles = equipment->GetTitleList();
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(titles->GetShow(), 1);
    std::vector<std::pair<std::string, int32_t>> rows;
    for (int32_t i = 0; i < titles->GetItemCount(); ++i) rows.emplace_back(titles->GetRow(i)->text, titles->GetRow(i)->id);
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, int32_t>>{{MsgStr(2686), 0}, {"Deckhand", 11}, {"Bosun", 12}}));
    equipment->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEquipWnd::kTitleListId, 12);
    EXPECT_EQ(Requests(0x0A2E, 1)[0], (Bytes{0x2E, 0x0A, 12, 0, 0, 0}));
    // Back on the equipment page the list hides; a viewed character's window has no titles page.
    equipment->SendMsg(nullptr, UIEquipWnd::MSG_TAB, 0);
    EXPECT_EQ(titles->GetShow(), 0);
    auto* viewed = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kViewWindowId));
    ASSERT_NE(viewed, nullptr);
    EXPECT_EQ(viewed->GetTabs()->GetTabCount(), 2);
}

TEST_F(EquipPages, ADraggedItemLightsThePositionsItWouldTake) {
    auto* equipment = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kOwnWindowId));
    ASSERT_NE(equipment, nullptr);
    // A two-position headgear (top and middle) in the bag.
    Feed(List(0x0A0D, {Equip67(6, kCap, 4, 0x300, 0, {})}));
    const ITEM_RECORD* cap = Inventory(6);
    ASSERT_NE(cap, nullptr);
    const std::array<int32_t, 3> none = {-1, -1, -1};
    equipment->OnMouseMove(50, 60);
    EXPECT_EQ(equipment->GetDropHighlight(), none);
    mode_.BeginDragItem(DragState::KIND_INVENTORY, *cap, 1, -1);
    equipment->OnMouseMove(50, 60);
    std::array<int32_t, 3> lit = equipment->GetDropHighlight();
    std::sort(lit.begin(), lit.end());
    EXPECT_EQ(lit, (std::array<int32_t, 3>{-1, 8, 9}));
    // Off the window the light goes out.
    equipment->OnMouseHover(-4, 60);
    EXPECT_EQ(equipment->GetDropHighlight(), none);
}

// The fixed title bar with its title, the grey line beside the tabs, the
// second set's backing over the drop light, and the titles page lets both
// buttons work again.
TEST_F(EquipPages, ThePagesDrawTheirBarsAndSetTheButtons) {
    auto* equipment = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kOwnWindowId));
    ASSERT_NE(equipment, nullptr);
    Feed(List(0x0A0D, {Equip67(6, kCap, 4, 0x300, 0, {})}));
    const ITEM_RECORD* cap = Inventory(6);
    ASSERT_NE(cap, nullptr);
    mode_.BeginDragItem(DragState::KIND_INVENTORY, *cap, 1, -1);
    equipment->SendMsg(nullptr, UIEquipWnd::MSG_TAB, 1);
    equipment->OnMouseMove(50, 60);
    RecordingDrawing drawing;
    drawing.Attach(*equipment);
    equipment->OnDraw();
    using Kind = RecordingDrawing::Kind;
    const auto at = [&](std::string_view name) {
        for (size_t i = 0; i < drawing.calls.size(); ++i)
            if (drawing.calls[i].kind == Kind::kPicture && drawing.calls[i].text.ends_with(name)) return i;
        return drawing.calls.size();
    };
    // The pictures draw in the order the page stacks them, where they load.
    EXPECT_LE(at("item_invert.bmp"), at("equipwin_special.bmp"));
    const RecordingDrawing::Call* title = drawing.FindText(MsgStr(104));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::pair(title->x, title->y), std::pair(16, 3));
    bool line = false;
    for (const auto& call : drawing.calls)
        line = line || (call.kind == Kind::kFill && call.y == 34 && call.h == 1 && (call.colour & 0xFFFFFFu) == 0xC3C3C3u);
    EXPECT_TRUE(line);
    EXPECT_TRUE(equipment->GetReleaseButton()->IsDisabled());
    EXPECT_TRUE(equipment->GetCartButton()->IsDisabled());
    equipment->SendMsg(nullptr, UIEquipWnd::MSG_TAB, UIEquipWnd::kTitleTab);
    equipment->OnDraw();
    EXPECT_FALSE(equipment->GetReleaseButton()->IsDisabled());
    EXPECT_FALSE(equipment->GetCartButton()->IsDisabled());
}

// The release button: with a cart and a companion on the shoulder the cart
// goes at once; with a cart and a mount a two-entry menu asks which; without
// a cart the option word decides; an open shop of the player's refuses.
TEST_F(EquipPages, TheReleaseButtonLetsTheCartOrTheMountGo) {
    RegisterMenuWindow();
    windows_.realIds.insert(UIMenuWnd::kWindowId);
    struct Case {
        const char* name;
        int32_t cart;
        uint32_t option;
        bool shopOpen;
        std::vector<std::string> menu;  // empty: no menu
        std::vector<intptr_t> kinds;    // release kinds sent, the menu's entries chosen in order
    };
    const std::string cartText = "\xc4\xab\xc6\xae \xc7\xd8\xc1\xa6";
    const Case cases[] = {
        {"cart and falcon", 1, 1u << 4, false, {}, {6}},
        {"cart and mount", 1, 1u << 5, false, {cartText, MsgStr(442)}, {6, 4}},
        {"dragon alone", 0, 1u << 22, false, {}, {3}},
        {"beast alone", 0, 1u << 24, false, {}, {1}},
        {"shop open", 1, 1u << 5, true, {}, {}},
    };
    CPlayer* player = World().m_player;
    ASSERT_NE(player, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->m_cartType = c.cart;
        data_->m_effectState = c.option;
        if (c.shopOpen) windows_.MakeWindow(45);
        auto* equipment = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kOwnWindowId));
        ASSERT_NE(equipment, nullptr);
        ASSERT_NE(equipment->GetReleaseButton(), nullptr);
        EXPECT_EQ(equipment->GetReleaseButton()->GetY(), 127);
        mode_.messages.clear();
        windows_.chatLines.clear();
        equipment->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEquipWnd::kReleaseId);
        auto* menu = dynamic_cast<UIMenuWnd*>(windows_.GetWindow(UIMenuWnd::kWindowId));
        if (c.menu.empty()) {
            EXPECT_EQ(menu, nullptr);
        } else if (menu) {
            EXPECT_EQ(menu->GetEntries(), c.menu);
            EXPECT_EQ(menu->GetTarget(), UIEquipWnd::kOwnWindowId);
            // The menu's answers, as it gives them to its target.
            for (intptr_t entry = 0; entry < static_cast<intptr_t>(c.menu.size()); ++entry)
                equipment->SendMsg(menu, UIEquipWnd::MSG_RELEASE_KIND, entry);
            windows_.DeleteWindow(UIMenuWnd::kWindowId);
        } else {
            ADD_FAILURE() << "no menu";
        }
        std::vector<intptr_t> kinds;
        for (const auto& [message, value] : mode_.messages)
            if (message == 80) kinds.push_back(value);
        EXPECT_EQ(kinds, c.kinds);
        if (c.shopOpen) {
            EXPECT_EQ(windows_.chatLines, std::vector<std::string>{MsgStr(525)});
        }
        windows_.DeleteWindow(UIEquipWnd::kOwnWindowId);
        windows_.DeleteWindow(45);
    }
    // The kind goes out as its request; with nothing to release the buttons leave the window.
    EXPECT_EQ(Requests(0x0B35, 1)[0], (Bytes{0x35, 0x0B, 6}));
    player->m_cartType = 0;
    data_->m_effectState = 0;
    auto* equipment = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kOwnWindowId));
    ASSERT_NE(equipment, nullptr);
    EXPECT_GT(equipment->GetReleaseButton()->GetY(), equipment->GetHeight());
    EXPECT_GT(equipment->GetCartButton()->GetY(), equipment->GetHeight());
    // The open-equipment box asks the server to change the setting.
    mode_.messages.clear();
    equipment->GetOpenEquipBox()->SetCheck(1);
    EXPECT_NE(std::find(mode_.messages.begin(), mode_.messages.end(), std::pair<int32_t, intptr_t>{253, 1}),
              mode_.messages.end());
}

// The cart button opens and closes the cart list (window 40); while a replay
// plays back only when the replay's general window flag is on.
TEST_F(EquipPages, TheCartButtonTogglesTheCartListUnlessTheReplayForbidsWindows) {
    CPlayer* player = World().m_player;
    ASSERT_NE(player, nullptr);
    player->m_cartType = 1;
    auto* equipment = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kOwnWindowId));
    ASSERT_NE(equipment, nullptr);
    CReplayMgr& replay = *InstanceCReplayMgr();
    uint8_t options[30];
    std::fill(std::begin(options), std::end(options), uint8_t{1});
    struct Case {
        const char* name;
        bool playing;
        uint8_t allWindows;
        bool opens;
    };
    const Case cases[] = {
        {"no replay", false, 0, true},
        {"playback, windows allowed", true, 1, true},
        {"playback, windows forbidden", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options[9] = c.allWindows;
        replay.SetOptions(options, 30);
        replay.SetPlayState(c.playing ? CReplayMgr::STATE_PLAYING : CReplayMgr::STATE_IDLE);
        equipment->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEquipWnd::kCartId);
        EXPECT_EQ(windows_.GetWindow(40) != nullptr, c.opens);
        equipment->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEquipWnd::kCartId);
        EXPECT_EQ(windows_.GetWindow(40), nullptr);
        windows_.DeleteWindow(40);
    }
    // Without a cart nothing opens; the merge window keeps the list shut.
    replay.SetPlayState(CReplayMgr::STATE_IDLE);
    options[9] = 1;
    replay.SetOptions(options, 30);
    player->m_cartType = 0;
    equipment->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEquipWnd::kCartId);
    EXPECT_EQ(windows_.GetWindow(40), nullptr);
    player->m_cartType = 1;
    windows_.MakeWindow(227);
    equipment->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEquipWnd::kCartId);
    EXPECT_EQ(windows_.GetWindow(40), nullptr);
    windows_.DeleteWindow(227);
    player->m_cartType = 0;
}

// The character between the columns wears each worn piece once: a headgear
// over several head positions gives its view to the highest only.
TEST_F(EquipPages, ThePreviewDrawsAPieceOverSeveralHeadPositionsOnce) {
    constexpr int32_t kMask = 5130;
    ItemDescTable()[kCap].viewNumber = 17;
    ItemDescTable()[kMask].viewNumber = 5;
    struct Case {
        const char* name;
        uint32_t capMask;
        int32_t top, middle, bottom;
    };
    const Case cases[] = {
        {"top and middle", 0x300, 17, 0, 5},
        {"top, middle and bottom", 0x301, 17, 0, 0},
        {"top alone", 0x100, 17, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes list = List(0x0A0D, {Equip67(3, kCap, 4, c.capMask, c.capMask, {})});
        if ((c.capMask & 1) == 0) list = List(0x0A0D, {Equip67(3, kCap, 4, c.capMask, c.capMask, {}),
                                                       Equip67(4, kMask, 4, 0x1, 0x1, {})});
        Feed(list);
        auto* equipment = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kOwnWindowId));
        ASSERT_NE(equipment, nullptr);
        equipment->OnDraw();
        const UIEquipWnd::PreviewLook& look = equipment->GetPreviewLook();
        EXPECT_EQ(look.topView, c.top);
        EXPECT_EQ(look.middleView, c.middle);
        EXPECT_EQ(look.bottomView, c.bottom);
        windows_.DeleteWindow(UIEquipWnd::kOwnWindowId);
    }
    ItemDescTable().erase(kMask);
}

// A viewed character's window (139) only shows: no release, cart or box, no
// unequip by double click, no equip by drop; the own window is 187 high and
// 345 with the swap panel open.
TEST_F(EquipPages, TheViewedWindowOnlyShowsAndTheSwapPanelSetsTheOwnHeight) {
    windows_.realIds.insert(UIEquipWnd::kViewWindowId);
    Feed(List(0x0A0D, {Equip67(6, kCap, 4, 0x100, 0, {})}));
    ITEM_RECORD worn = Piece(kCap, 0x100, 9);
    worn.wornLocation = 0x100;
    ASSERT_TRUE(data_->SetSpecialEquipItem(worn));
    auto* viewed = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kViewWindowId));
    ASSERT_NE(viewed, nullptr);
    EXPECT_EQ(viewed->GetHeight(), UIEquipWnd::kBaseHeight);
    EXPECT_EQ(viewed->GetReleaseButton(), nullptr);
    EXPECT_EQ(viewed->GetCartButton(), nullptr);
    EXPECT_EQ(viewed->GetOpenEquipBox(), nullptr);
    EXPECT_EQ(viewed->GetItemAtPosition(8).GetItemId(), kCap);
    mode_.messages.clear();
    viewed->OnLBtnDblClk(15, 45);  // the worn cap's icon
    DRAG_INFO drag;
    drag.kind = DragState::KIND_INVENTORY;
    drag.index = 6;
    viewed->DragAndDrop(15, 45, &drag);
    viewed->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEquipWnd::kReleaseId);
    for (const auto& sent : mode_.messages)
        EXPECT_TRUE(sent.first != 19 && sent.first != 20 && sent.first != 80) << sent.first;

    auto* own = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kOwnWindowId));
    ASSERT_NE(own, nullptr);
    // The titles page hides the panel the player opened and the other pages
    // bring it back; hidden by its button it is still remembered open (only
    // the panel's own close forgets it). The swap button keeps its place.
    enum Action { kNone, kSwap, kTitles, kEquipment };
    const struct {
        const char* step;
        Action action;
        int32_t height;
        bool panel;
    } steps[] = {{"open", kNone, 187, false},       {"panel on", kSwap, 345, true},
                 {"titles", kTitles, 187, false},   {"back", kEquipment, 345, true},
                 {"panel off", kSwap, 187, false},  {"titles again", kTitles, 187, false},
                 {"back again", kEquipment, 345, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        if (step.action == kSwap) own->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEquipWnd::kSwapId);
        if (step.action == kTitles) own->SendMsg(nullptr, UIEquipWnd::MSG_TAB, UIEquipWnd::kTitleTab);
        if (step.action == kEquipment) own->SendMsg(nullptr, UIEquipWnd::MSG_TAB, 0);
        EXPECT_EQ(own->GetHeight(), step.height);
        EXPECT_EQ(own->IsSwapPanelShown(), step.panel);
        for (const auto& child : own->Children()) {
            if (child->GetId() == static_cast<uint32_t>(UIEquipWnd::kSwapId) && step.action != kTitles) {
                EXPECT_EQ(child->GetY(), 167);
            }
        }
    }

    // The panel opened by its button comes back with a new window, and a
    // saved height of 345 holds only while it is remembered open; the
    // panel's own close forgets it.
    own->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIEquipWnd::kSwapId);
    windows_.DeleteWindow(UIEquipWnd::kOwnWindowId);
    own = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kOwnWindowId));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->IsSwapPanelShown());
    EXPECT_EQ(own->GetHeight(), 345);
    LayoutRecord* record = windows_.GetLayouts().ByStem("EQUIPWNDINFO");
    ASSERT_NE(record, nullptr);
    const auto restore = [&] {
        record->X() = 40, record->Y() = 50, record->W() = 280, record->H() = 345;
        *record->Field("ORGHEIGHT") = 187;
        own->SendMsg(nullptr, UIEquipWnd::MSG_LAYOUT, reinterpret_cast<intptr_t>(record));
        return std::pair{record->X(), record->H()};
    };
    EXPECT_EQ(restore(), (std::pair{40, 345}));
    ASSERT_NE(own->GetSwapPanel(), nullptr);
    own->GetSwapPanel()->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISwapEquipmentWnd::kCloseId);
    EXPECT_FALSE(own->IsSwapPanelShown());
    EXPECT_EQ(restore(), (std::pair{185, 167}));
    windows_.DeleteWindow(UIEquipWnd::kOwnWindowId);
    own = dynamic_cast<UIEquipWnd*>(windows_.MakeWindow(UIEquipWnd::kOwnWindowId));
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->IsSwapPanelShown());
    data_->ClearSpecialEquipItems();
}

}  // namespace
}  // namespace itemtest
