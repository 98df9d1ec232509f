// The item information window on the handler bench: a worn piece right-
// clicked in the equipment window opens it with its name, options and card
// row; the same right click closes it; its height keeps its limits; a
// carried book opens from it and pages on; the preview button reaches the
// equipment preview.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "3dlib/fontmgr.h"
#include "clientdata/itemtables.h"
#include "item_bench.h"
#include "support/data_script.h"
#include "support/font_fixture.h"
#include "ui/snapmgr.h"
#include "ui/windows/uibookwnd.h"
#include "ui/windows/uiequipwnd.h"
#include "ui/windows/uiitemcollectionwnd.h"

namespace itemtest {
namespace {

constexpr int32_t kCap = 5120, kEffectCap = 5125, kLogbook = 7010, kLostLogbook = 7011;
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
        windows_.realIds = {UIEquipWnd::kOwnWindowId, UIItemCollectionWnd::kWindowId,
                            UIItemCollectionWnd::kCardWindowId, UIBookWnd::kWindowId};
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
            function IsEffectHatItem(id) return id == 5125 end)"),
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
    const ITEM_RECORD* book = Inventory(7);
    ASSERT_NE(book, nullptr);
    made->SendMsg(nullptr, kShowMsg, reinterpret_cast<intptr_t>(book), 1);
    EXPECT_TRUE(Info()->AreReadButtonsShown());
    EXPECT_TRUE(Info()->IsBlinking());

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

}  // namespace
}  // namespace itemtest
