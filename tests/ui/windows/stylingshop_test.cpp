// The styling shop (281) and the dress room (259) made by the real window
// manager on the handler bench: opened by the server's packets, the tabs,
// the preview, the change panel and its purchase request, the favourites and
// their file, and the dress room's lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "clientdata/itemtables.h"
#include "support/data_script.h"
#include "support/handlerbench.h"
#include "support/recording_renderer.h"
#include "support/sampleworld_parts.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uilistbox.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitoggle.h"
#include "ui/windows/funcdrawwndchar.h"
#include "ui/windows/uidisplaycharacter.h"
#include "ui/windows/uimystylewnd.h"
#include "ui/windows/uisecondcostumewnd.h"
#include "ui/windows/uishowinfownd.h"
#include "ui/windows/uistylingshopwnd.h"

namespace {

using testsupport::Bytes;

// "유저인터페이스" as the folder's name on the disk.
constexpr const char* kStyleUIFolderOnDisk = "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98"
                                             "\xEC\x9D\xB4\xEC\x8A\xA4/";
// This box answer counts as consent: set in windows_.boxAnswer it lets a purchase or a delete go
// ahead, while the tests use 172 for a declined box.
constexpr int32_t kStyleYes = 171;
// The job decides which parts of the shop work. With 4060 the second costume tab opens, with 4218
// the shop reads the Doram tables, and with 1 the second costume tab is refused.
constexpr int32_t kGroup1Job = 4060, kDoramJob = 4218, kPlainJob = 1;

// The shop's and the dress room's scripts of these tests: prices from
// STYLE_PRICE (money) or STYLE_ITEM (item, alternative); every table asked
// for is noted in ASKED.
constexpr const char* kStyleTestScript = R"lua(
STYLE = {
  HeadPalette = { 1, 2, 3, 4, 5, 6, 7, 8, 9 },
  HeadStyle = { 1, 2, 3, 4 },
  BodyPalette = { 0, 1, 2 },
  BodyStyle = { 0, 1 },
  DoramHeadStyle = { 21, 22 },
  DoramBodyPalette = { 30, 31 },
  TopAccessory = { 5101, 5104 },
  MidAccessory = { 5102 },
  BottomAccessory = { 5103 },
}
STYLE_PRICE = { HeadPalette = 100, HeadStyle = 100, BodyPalette = 100, BodyStyle = 100, TopAccessory = 100,
                MidAccessory = 100, BottomAccessory = 100 }
STYLE_ITEM = {}
ASKED = {}
NO_COLOUR = {}
function StylingShop_GetSizeInTable(name) ASKED[name] = true local t = STYLE[name] return t and #t or 0 end
function StylingShop_GetGoods(name, i) local t = STYLE[name] return t and t[i] or 0 end
function StylingShop_GetSeqnumber_by_goods(name, goods)
  ASKED[name] = true
  local t = STYLE[name]
  if t == nil then return 0 end
  for i, v in ipairs(t) do if v == goods then return i end end
  return 0
end
function StylingShop_GetPayment_by_goods(name, goods)
  local item = STYLE_ITEM[name]
  if item then return 0, item[1], item[2] end
  return STYLE_PRICE[name] or 0, 0, 0
end
function StylingShop_GetIsColoring_by_goods(style) return not NO_COLOUR[style] end
function StylingShop_GetIsDoram_by_goods(name, item) return item ~= 5104 end
function WasAsked(name) return ASKED[name] == true end

DRESS = {
  { { "Black", 1 }, { "Chestnut", 2 }, { "Straw", 3 } },
  { { "Crop", 1 }, { "Tail", 2 } },
  { { "Plain", 0 }, { "Forest", 7 } },
  { { "Everyday", 0 }, { "Festival", 1 } },
}
DRESS_JOB = nil
function DressEntry(list, n)
  local e = DRESS[list][n]
  if e == nil then return nil end
  return e[1], e[2]
end
function _get_DressHeadPaletteList(sex, n) return DressEntry(1, n) end
function _get_Headstylelist(sex, n) return DressEntry(2, n) end
-- Never ends: the window must stop by itself.
function _get_DressBodyPaletteList(sex, n)
  if ENDLESS then return "Again", n end
  return DressEntry(3, n)
end
function _get_dresslist(sex, job, n) DRESS_JOB = job return DressEntry(4, n) end
function DressJob() return DRESS_JOB or -1 end
)lua";

// One item record the fixture puts into the item table. The two numbers are not interchangeable:
// the accessory tables of the script hold ids, while the favourites file stores views. Cap 5101 is
// saved as topAccNum 7 and has to be found again from that 7.
struct StyleAccessory {
    int32_t id, view;
    const char *name, *resource;
};
// The views differ from each other, so a view read from the favourites file leads back to one item
// of this list. Items 5101 and 5104 are both top accessories, which lets a test replace one with
// the other, and 5104 is the one id the script's StylingShop_GetIsDoram_by_goods turns down.
constexpr StyleAccessory kStyleAccessories[] = {{5101, 7, "Wool Cap", "wool_cap"},
                                                {5102, 12, "Round Glasses", "round_glasses"},
                                                {5103, 18, "Flower Band", "flower_band"},
                                                {5104, 19, "Tall Hat", "wool_cap"}};

// Every hair colour the character drawer was handed.
std::vector<int32_t> g_drawnHairColours;

// Gives each test a fresh bench with both windows registered, the test script installed, four
// accessories in the item table and a known character. Tests change the character or script first
// and open a window afterwards, then drive it through packets, messages and clicks.
class StylingShopTest : public testsupport::HandlerBench {
protected:
    // The base class goes first because the folder, the window manager and the client data used
    // below belong to the bench.
    void SetUp() override {
        HandlerBench::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // looked for here before its members are used.
        if (HasFatalFailure()) return;
        // The sample names its pictures with backslashes. The binding is a copy, so the name can
        // be rewritten in place with forward slashes to make a path under the interface folder on
        // the disk.
        for (auto [name, bytes] : sample::SampleStylingPictures()) {
            std::replace(name.begin(), name.end(), '\\', '/');
            dir_.Write(kStyleUIFolderOnDisk + name, bytes);
        }
        RegisterStylingShopWindow();
        RegisterSecondCostumeWindow();
        // Naming the two ids here makes the bench build these windows for real, so that the casts
        // in Shop() and in the dress room tests find the true classes.
        windows_.realIds.insert({UIStylingShopWnd::kWindowId, UISecondCostumeWnd::kWindowId});
        InstallScript("");
        // ItemDescTable() is reached through a free function and outlives the fixture, so the
        // records added here are erased one by one in TearDown.
        for (const StyleAccessory& a : kStyleAccessories) {
            ItemDescTable()[a.id].viewNumber = a.view;
            ItemDescTable()[a.id].identifiedName = a.name;
            ItemDescTable()[a.id].identifiedResName = a.resource;
        }
        data_->SetCharName("Alice");
        data_->m_playerJob = kPlainJob;
        // The starting look is chosen to leave room for steps. Hair style 2 lies inside the table
        // 1 to 4, so one step on gives 3, and body palette 0 is the first of 0, 1, 2, so one step
        // on gives 1. The change panel compares against these values.
        data_->m_hairStyle = 2, data_->m_hairPalette = 1, data_->m_bodyPalette = 0, data_->m_bodyStyle = 0;
        data_->m_headTop = data_->m_headMid = data_->m_headBottom = 0;
        // Plenty for several changes at 100 each, and large enough for the money line to need its
        // thousands separator. Tests about missing money lower it.
        data_->m_dude = 10000;
        data_->m_bankBalance = 0;
        // The vector lives at namespace level, so colours drawn in an earlier test would still be
        // in it and could satisfy a search.
        g_drawnHairColours.clear();
        FuncDrawWNDChar::s_drawObserver = [](const FuncDrawWNDChar& d) { g_drawnHairColours.push_back(d.m_hairPalette); };
    }
    // Takes things down in the reverse direction. The observer goes first so that no later drawing
    // reports to it, then the windows, then the item records, and the bench last, because closing
    // the shop writes the favourites file and still needs the bench's folder and data.
    void TearDown() override {
        FuncDrawWNDChar::s_drawObserver = nullptr;
        for (int32_t id : {UIStylingShopWnd::kWindowId, UISecondCostumeWnd::kWindowId}) {
            windows_.DeleteWindow(id);
            // The registration is made through the class and not through this fixture's manager,
            // so it is taken back here and does not reach into the next test.
            UIWindowMgr::RegisterWindow(id, nullptr);
        }
        // DeleteWindow leaves the removal pending. This call finishes it while the item records
        // and the client data are still there.
        windows_.ProcessPostDeletes();
        for (const StyleAccessory& a : kStyleAccessories) ItemDescTable().erase(a.id);
        HandlerBench::TearDown();
    }

    // The test script with changes of a test after it.
    void InstallScript(const std::string& changes) {
        // The changes run after the base text, so they can override a table entry or a function.
        // The base text assigns STYLE, STYLE_PRICE, STYLE_ITEM, ASKED and NO_COLOUR anew, so a
        // second call drops what the first one changed in them and clears the notes of asked
        // tables. A failure here ends only this helper, not the calling test.
        ASSERT_EQ(testsupport::InstallDataScript(*data_, std::string(kStyleTestScript) + changes), "");
    }
    // Looks the window up afresh at each call instead of keeping a pointer, so it gives null once
    // the shop is gone and tests can use it to check for closing.
    UIStylingShopWnd* Shop() {
        return dynamic_cast<UIStylingShopWnd*>(windows_.GetWindow(UIStylingShopWnd::kWindowId));
    }
    // The first two bytes are the packet id 0x0A38, low byte first. If a shop is already open the
    // same window comes back, so a test that wants a new one has to call CloseShop() before.
    UIStylingShopWnd* OpenShop() {
        Feed(Bytes{0x38, 0x0A, 0x01});
        return Shop();
    }
    // Both steps are needed for the next OpenShop() to build a new window that reads the script,
    // the character's look and the favourites file again. Closing also saves the favourites, so
    // LikeFile() is read after this.
    void CloseShop() {
        windows_.DeleteWindow(UIStylingShopWnd::kWindowId);
        windows_.ProcessPostDeletes();
    }
    // Gives null when no shop is open or the tab id is unknown. Preview() and Panel() use the
    // result without a check, so they need an open shop and a tab that has a window.
    UIStylingshopTabParentWnd* TabWindow(int32_t id) {
        UIStylingShopWnd::Tab* tab = Shop() ? Shop()->FindTab(id) : nullptr;
        return tab ? tab->window : nullptr;
    }
    UIDisplayCharacter* Preview(int32_t tab) { return TabWindow(tab)->GetPreview(); }
    UIShowInfoWnd* Panel(int32_t tab) { return TabWindow(tab)->GetPanel(); }
    UIMyStyleWnd* Favourites() { return Shop()->GetFavourites(); }
    // Sends what a control would send to its owner, but with no sender. Where the handler has to
    // know which of several like buttons was pressed, the test calls SendMsg itself and passes the
    // button.
    void Command(UIWindow* window, int32_t id) { window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, id); }
    // Press and release at the same point near the corner. A null window is reported as a failure,
    // but the assertion leaves only this helper and the calling test goes on.
    static void Click(UIWindow* window) {
        ASSERT_NE(window, nullptr);
        window->OnLBtnDown(1, 1);
        window->OnLBtnUp(1, 1);
    }
    // Searches the direct children only and returns the first with the id. With no match it
    // returns null, which Click() turns into a test failure.
    static UIWindow* ChildById(UIWindow* parent, int32_t id) {
        for (const auto& child : parent->Children())
            if (static_cast<int32_t>(child->GetId()) == id) return child.get();
        return nullptr;
    }
    // The panel's change list, its ticks and the buy button are brought up to date by drawing.
    // Tests that write into GetLook() directly therefore call this before they read any of them.
    void Draw() {
        Shop()->InvalidateAll();
        windows_.Render();
    }
    // The script notes a table when its size or a position in it is asked for, not when goods or a
    // price are fetched. In the signature "s>b" the part before the arrow is the argument and the
    // part after it the result, written through the pointer.
    bool WasAsked(const char* table) {
        bool asked = false;
        data_->GetLuaBridge()->Call("WasAsked", "s>b", table, &asked);
        return asked;
    }
    // The file on the disk, as written.
    std::string LikeFile() {
        // Binary mode keeps the carriage returns, which the byte for byte comparisons depend on. A
        // file that is not there gives an empty string.
        std::ifstream in(dir_.Path() / "savedata" / "LikeListInfoFile.lua", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Has to run before OpenShop(), since the shop reads the file when it opens and writes it
    // again when it closes.
    void WriteLikeFile(const std::string& text) { dir_.Write("savedata/LikeListInfoFile.lua", text); }

    // As a member it is built before SetUp and destroyed after TearDown, so it is in place for as
    // long as the test's windows exist.
    ScopedRecordingRenderer renderer_{640, 480};
};

TEST_F(StylingShopTest, OpenedByTheServerTheHairTabBuysTwoChangesAndTheResultClosesTheShop) {
    UIStylingShopWnd* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The shop is centred across the screen with its width of 400; a screen 640 wide would put it
    // at 120.
    EXPECT_EQ(shop->GetX(), (windows_.GetScreenWidth() - 400) / 2);
    ASSERT_EQ(shop->ShownTab(), shop->FindTab(stylingshop::kHairTab));
    EXPECT_EQ(shop->FindTab(stylingshop::kHairTab)->button->GetState(), UIButton::STATE_PRESSED);
    UIDisplayCharacter* preview = Preview(stylingshop::kHairTab);
    EXPECT_EQ(preview->GetLook().headStyle, 2);
    EXPECT_EQ(preview->GetLook().headPalette, 1);
    EXPECT_NE(shop->GetMoneyLine()->GetText().find("10,000"), std::string::npos);
    // The line keeps the money of opening time while the window stays open.
    data_->m_dude = 7;
    windows_.OnProcess();
    Draw();
    EXPECT_NE(shop->GetMoneyLine()->GetText().find("10,000"), std::string::npos);
    data_->m_dude = 10000;
    // Another opening changes nothing: the same window on the same tab.
    Command(shop, stylingshop::kAccessoryTab);
    // The repeated 0x0A38 and the 0x0AE2 packet arrive while the accessory tab is shown. A window
    // built anew would be noticed as another pointer or as a return to the hair tab.
    Feed({Bytes{0x38, 0x0A, 0x01}, Bytes{0xE2, 0x0A, 0x01, 0, 0, 0, 0}});
    EXPECT_EQ(Shop(), shop);
    EXPECT_EQ(shop->ShownTab(), shop->FindTab(stylingshop::kAccessoryTab));
    Command(shop, stylingshop::kHairTab);

    // Colour 3, then colour 4 and the body palette one step on.
    auto* hair = dynamic_cast<UIBasicStylingWnd*>(TabWindow(stylingshop::kHairTab));
    // One button for each entry of the script's HeadPalette. The button at index 8 falls into row
    // 8 / 4 = 2 and column 8 % 4 = 0, which the two position checks below confirm with a gap of 4
    // between rows.
    ASSERT_EQ(hair->GetColourButtons().size(), 9u);
    const UIWindow* first = hair->GetColourButtons()[0];
    EXPECT_EQ(hair->GetColourButtons()[8]->GetY(), first->GetY() + 2 * (first->GetHeight() + 4))
        << "nine colours: two rows of four and one in the third";
    EXPECT_EQ(hair->GetColourButtons()[8]->GetX(), first->GetX());
    Click(hair->GetColourButtons()[2]);
    Click(hair->GetColourButtons()[3]);
    // The colour buttons work as a group: choosing another one releases the one pressed before.
    EXPECT_EQ(hair->GetColourButtons()[2]->GetState(), UIButton::STATE_NORMAL);
    EXPECT_EQ(hair->GetColourButtons()[3]->GetState(), UIButton::STATE_PRESSED);
    EXPECT_EQ(preview->GetLook().headPalette, 4);
    Click(ChildById(preview, UIDisplayCharacter::ID_BODY_PALETTE_NEXT));
    EXPECT_EQ(preview->GetLook().bodyPalette, 1);
    Draw();
    // Only what differs from the character is listed. Hair colour went from 1 to 4 and body
    // palette from 0 to 1, while hair style is still 2 and has no row. Both rows are ticked
    // because 100 + 100 fits into 10000.
    EXPECT_EQ(Panel(stylingshop::kHairTab)->GetChangeList(), (std::vector<int32_t>{stylingshop::kHeadPalette, stylingshop::kBodyPalette}));
    EXPECT_TRUE(Panel(stylingshop::kHairTab)->GetRow(0)->GetCheck() && Panel(stylingshop::kHairTab)->GetRow(1)->GetCheck());
    // Value 0 means the button can be used; 1 goes with the disabled picture.
    EXPECT_EQ(shop->GetBuyButton()->GetValue(), 0);
    // A search and not a comparison, because the list also holds the colours of the earlier
    // drawing, made while the preview still had colour 1.
    EXPECT_NE(std::find(g_drawnHairColours.begin(), g_drawnHairColours.end(), 4), g_drawnHairColours.end())
        << "the character drawer gets the preview's hair colour";

    // The bench answers a box at the moment it is asked, so the answer has to be set before the
    // command that raises it.
    windows_.boxAnswer = kStyleYes;
    Command(shop, UIStylingShopWnd::ID_BUY);
    ASSERT_FALSE(windows_.boxTexts.empty());
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(2818));
    // After the id come 16-bit fields, low byte first, with 0 for what is not bought. Hair colour
    // 4 is sent as 4, its place in HeadPalette. Body palette 1 is sent as 2, which matches its
    // place in the table 0, 1, 2 counted from one, so 0 stays free to mean no change.
    EXPECT_EQ(Requests(0x0AFC, 1).front(), (Bytes{0xFC, 0x0A, 4, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Result code 0 is success. The shop shows message 2836, tells the server with 0x0A48 that it
    // is closing, and is gone after the pending deletes have run.
    Feed(Bytes{0x47, 0x0A, 0x00});
    EXPECT_EQ(Requests(0x0A48, 1).front(), (Bytes{0x48, 0x0A}));
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(2836));
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Shop(), nullptr);

    // The dress room opens on the player's current look.
    data_->m_hairPalette = 2;
    Feed(Bytes{0x02, 0x0A, 0, 0});
    // The hair colour is set to 2 by hand above. Finding 2 here, and not the 4 chosen in the shop,
    // shows that the dress room reads the character and not the shop's preview.
    auto* dress = dynamic_cast<UISecondCostumeWnd*>(windows_.GetWindow(UISecondCostumeWnd::kWindowId));
    ASSERT_NE(dress, nullptr);
    EXPECT_EQ(dress->ChosenValue(UISecondCostumeWnd::CATEGORY_HAIR_COLOUR), 2);
    EXPECT_EQ(dress->ChosenValue(UISecondCostumeWnd::CATEGORY_HAIR_STYLE), 2);
}

// Two ways a purchase can fail are checked on one window: the player declines the box, and the
// server answers with result code 2. In both the shop stays and keeps hair style 3, one step on
// from 2.
TEST_F(StylingShopTest, ARefusedPurchaseAndADeclinedBoxKeepTheShopAndItsLook) {
    UIStylingShopWnd* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Command(Preview(stylingshop::kHairTab), UIDisplayCharacter::ID_HEAD_STYLE_NEXT);
    Draw();
    windows_.boxAnswer = 172;
    Command(shop, UIStylingShopWnd::ID_BUY);
    // Set back to yes before the result arrives, so that what keeps the shop open is the result
    // code and not a declined box.
    windows_.boxAnswer = kStyleYes;
    Feed(Bytes{0x47, 0x0A, 0x02});
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(1575));
    windows_.ProcessPostDeletes();
    ASSERT_EQ(Shop(), shop);
    EXPECT_EQ(Preview(stylingshop::kHairTab)->GetLook().headStyle, 3);
    // The close button says goodbye to the server.
    Command(shop, UIFrameWnd::kCloseButtonId);
    // The farewell packet belongs to closing: the refusal before it left the shop open, and only
    // the close button brings it.
    EXPECT_EQ(Requests(0x0A48, 1).front(), (Bytes{0x48, 0x0A}));
    windows_.ProcessPostDeletes();
    EXPECT_EQ(Shop(), nullptr);
    EXPECT_TRUE(Requests(0x0AFC, 0).empty()) << "the declined purchase sent nothing";
}

TEST_F(StylingShopTest, TabsCarryTheComposedLook) {
    UIStylingShopWnd* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Command(Preview(stylingshop::kHairTab), UIDisplayCharacter::ID_HEAD_STYLE_NEXT);
    Command(shop, stylingshop::kAccessoryTab);
    // Each tab has a preview of its own, so the step from 2 to 3 made on the hair tab shows up
    // here only because the look is handed over when the tab changes.
    EXPECT_EQ(Preview(stylingshop::kAccessoryTab)->GetLook().headStyle, 3);
    auto* showCase = dynamic_cast<UIAccessoryCusWnd*>(TabWindow(stylingshop::kAccessoryTab))->GetShowCase();
    // Two top accessories, one middle and one bottom, laid out in that order of tables: 5101,
    // 5104, 5102, 5103.
    ASSERT_EQ(showCase->GetButtons().size(), 4u);
    Click(showCase->GetButtons()[0]);  // the wool cap goes on
    // A worn accessory is kept twice in the look: the view for drawing and the item id for buying.
    // Both have to be set together.
    EXPECT_EQ(Preview(stylingshop::kAccessoryTab)->GetLook().topView, 7);
    EXPECT_EQ(Preview(stylingshop::kAccessoryTab)->GetLook().topItem, 5101);
    Command(shop, stylingshop::kHairTab);
    EXPECT_EQ(Preview(stylingshop::kHairTab)->GetLook().headStyle, 3);
    EXPECT_EQ(Preview(stylingshop::kHairTab)->GetLook().topView, 7);
    Command(shop, stylingshop::kAccessoryTab);
    EXPECT_EQ(Preview(stylingshop::kAccessoryTab)->GetLook().topView, 7);

    // Through the favourites the hair tab gets the last other tab's look.
    Command(Preview(stylingshop::kAccessoryTab), UIDisplayCharacter::ID_BODY_PALETTE_NEXT);
    Command(shop, stylingshop::kFavouritesTab);
    EXPECT_EQ(shop->ShownTab(), shop->FindTab(stylingshop::kFavouritesTab));
    Click(shop->FindTab(stylingshop::kHairTab)->button);
    // The hair tab's own preview last had body palette 0, so the 1 can only have come from the
    // accessory tab, across the favourites tab in between.
    EXPECT_EQ(Preview(stylingshop::kHairTab)->GetLook().bodyPalette, 1);

    // A job outside the first level-cap group cannot show the second costume.
    Command(shop, stylingshop::kSecondCostumeTab);
    // The refused switch must leave the shop as it was, with the hair tab shown and its button
    // still pressed. The refused tab uses its off picture for the pressed state too, so a click on
    // it does not look like a choice.
    EXPECT_EQ(shop->ShownTab(), shop->FindTab(stylingshop::kHairTab));
    EXPECT_EQ(shop->FindTab(stylingshop::kHairTab)->button->GetState(), UIButton::STATE_PRESSED);
    EXPECT_NE(shop->FindTab(stylingshop::kSecondCostumeTab)->button->GetBitmapName(UIBitmapButton::BITMAP_PRESSED).find(
                  "tab_2ndcostume_off.bmp"),
              std::string::npos);
}

// The two boxes act as one choice between body style 0 and 1. Ticking one clears the other, and
// the job has to be kGroup1Job for the tab to open at all.
TEST_F(StylingShopTest, TheSecondCostumeTicksOneBoxAndListsTheBodyStyle) {
    data_->m_playerJob = kGroup1Job;
    UIStylingShopWnd* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Command(shop, stylingshop::kSecondCostumeTab);
    ASSERT_EQ(shop->ShownTab(), shop->FindTab(stylingshop::kSecondCostumeTab));
    auto* costume = dynamic_cast<UI2ndCostumeWnd*>(TabWindow(stylingshop::kSecondCostumeTab));
    EXPECT_EQ(costume->GetNormalBox()->GetCheck(), 1);
    EXPECT_EQ(costume->GetSecondBox()->GetCheck(), 0);
    // The box changes on the press alone, so no release is sent here.
    costume->GetSecondBox()->OnLBtnDown(1, 1);
    EXPECT_EQ(Preview(stylingshop::kSecondCostumeTab)->GetLook().bodyStyle, 1);
    EXPECT_EQ(costume->GetNormalBox()->GetCheck(), 0);
    costume->GetSecondBox()->OnLBtnDown(1, 1);  // a ticked box stays ticked
    EXPECT_EQ(costume->GetSecondBox()->GetCheck(), 1);
    Draw();
    EXPECT_EQ(Panel(stylingshop::kSecondCostumeTab)->GetChangeList(), std::vector<int32_t>{stylingshop::kBodyStyle});
    // Going back to the character's own body style 0 removes the row again, since the panel
    // compares the look with the character and does not record clicks.
    costume->GetNormalBox()->OnLBtnDown(1, 1);
    Draw();
    EXPECT_TRUE(Panel(stylingshop::kSecondCostumeTab)->GetChangeList().empty());
}

TEST_F(StylingShopTest, ADoramCharacterUsesTheDoramTablesAndMayBeRefusedAColour) {
    data_->m_playerJob = kDoramJob;
    data_->m_hairStyle = 21;
    // Installed before the shop is opened. It also starts ASKED afresh, which the check that
    // HeadStyle was not asked for relies on.
    InstallScript("NO_COLOUR[22] = true");
    UIStylingShopWnd* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The two steps start from hair style 21, the first of 21 and 22, so one step on gives 22.
    // Asking for the tables by name proves that the Doram ones were used in place of the plain
    // ones.
    UIDisplayCharacter* preview = Preview(stylingshop::kHairTab);
    Command(preview, UIDisplayCharacter::ID_HEAD_STYLE_NEXT);
    Command(preview, UIDisplayCharacter::ID_BODY_PALETTE_PREV);
    EXPECT_TRUE(WasAsked("DoramHeadStyle"));
    EXPECT_TRUE(WasAsked("DoramBodyPalette"));
    EXPECT_FALSE(WasAsked("HeadStyle"));
    EXPECT_EQ(preview->GetLook().headStyle, 22);
    EXPECT_EQ(preview->GetLook().bodyPalette, 31) << "0 is not a Doram palette: left goes to the last";
    // Style 22 may not be coloured: the colour is refused.
    auto* hair = dynamic_cast<UIBasicStylingWnd*>(TabWindow(stylingshop::kHairTab));
    // Index 4 is colour 5. The refusal shows a message and leaves the preview at the character's
    // own colour 1.
    Click(hair->GetColourButtons()[4]);
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(2834));
    EXPECT_EQ(preview->GetLook().headPalette, 1);
    // The glasses are not offered to Doram characters: the grid closes up.
    Command(shop, stylingshop::kAccessoryTab);
    auto* showCase = dynamic_cast<UIAccessoryCusWnd*>(TabWindow(stylingshop::kAccessoryTab))->GetShowCase();
    std::vector<int32_t> items;
    // Item 5104, for which the script returns false, is left out. The others move up without a
    // gap, so 5103 becomes the third button and carries the value 3.
    for (const UIAccBitmapButton* button : showCase->GetButtons()) items.push_back(button->m_itemId);
    EXPECT_EQ(items, (std::vector<int32_t>{5101, 5102, 5103}));
    EXPECT_EQ(showCase->GetButtons()[2]->GetValue(), 3);
}

TEST_F(StylingShopTest, ThePreviewStepsAndTurnsAroundItsEnds) {
    ASSERT_NE(OpenShop(), nullptr);
    UIDisplayCharacter* preview = Preview(stylingshop::kHairTab);
    struct Step {
        int32_t start, control, expected;
    };
    // The table holds 1 to 4. Stepping on from 4 wraps to 1, and stepping back from 1 wraps to 4.
    // Style 99 is not in the table and has position 0, so a step on gives the first entry and a
    // step back the last.
    const Step steps[] = {
        {4, UIDisplayCharacter::ID_HEAD_STYLE_NEXT, 1},  {1, UIDisplayCharacter::ID_HEAD_STYLE_PREV, 4},
        {2, UIDisplayCharacter::ID_HEAD_STYLE_NEXT, 3},  {99, UIDisplayCharacter::ID_HEAD_STYLE_NEXT, 1},
        {99, UIDisplayCharacter::ID_HEAD_STYLE_PREV, 4},
    };
    for (const Step& step : steps) {
        preview->GetLook().headStyle = step.start;
        Command(preview, step.control);
        EXPECT_EQ(preview->GetLook().headStyle, step.expected) << step.start << " " << step.control;
    }
    // Directions run from 0 to 7. Turning right counts down, so 0 becomes 7, and turning left
    // counts up, so 7 becomes 0 again.
    preview->GetLook().direction = 0;
    Command(preview, UIDisplayCharacter::ID_ROTATE_RIGHT);
    EXPECT_EQ(preview->GetLook().direction, 7);
    Command(preview, UIDisplayCharacter::ID_ROTATE_LEFT);
    EXPECT_EQ(preview->GetLook().direction, 0);
    // Refresh: the character's look, the direction and the item ids stay.
    preview->GetLook().direction = 5;
    preview->GetLook().topItem = 5101;
    preview->GetLook().headPalette = 8;
    Command(preview, UIDisplayCharacter::ID_REFRESH);
    // Hair palette 8 goes back to the character's 1, while the two values set beside it are left
    // alone.
    EXPECT_EQ(preview->GetLook().headPalette, 1);
    EXPECT_EQ(preview->GetLook().direction, 5);
    EXPECT_EQ(preview->GetLook().topItem, 5101);

    // A missing table leaves the arrows doing nothing.
    CloseShop();
    // With the table gone its size is 0, so there is no entry to step to and the style stays at 2.
    InstallScript("STYLE.HeadStyle = nil");
    ASSERT_NE(OpenShop(), nullptr);
    Command(Preview(stylingshop::kHairTab), UIDisplayCharacter::ID_HEAD_STYLE_NEXT);
    EXPECT_EQ(Preview(stylingshop::kHairTab)->GetLook().headStyle, 2);

    // A position the table does not hold is stepped from as it stands: the
    // script is asked for the goods one before or after it.
    CloseShop();
    // The script reports position 9 for style 77 and -1 for style 66, both outside the four
    // entries, and notes each index asked of StylingShop_GetGoods. The old lookup is kept in a
    // local, so other goods still get their true position.
    InstallScript(R"lua(
SEQ = { [77] = 9, [66] = -1 }
STEPPED = {}
local plainSeq = StylingShop_GetSeqnumber_by_goods
function StylingShop_GetSeqnumber_by_goods(name, goods) return SEQ[goods] or plainSeq(name, goods) end
function StylingShop_GetGoods(name, i) STEPPED[#STEPPED + 1] = i local t = STYLE[name] return t and t[i] or 0 end
function LastStep() return STEPPED[#STEPPED] or -100 end
)lua");
    // Stepping back from 9 asks for entry 8, and stepping on from -1 asks for entry 0. The
    // position is neither clamped to the table nor wrapped around it first.
    ASSERT_NE(OpenShop(), nullptr);
    for (const Step& step : {Step{77, UIDisplayCharacter::ID_HEAD_STYLE_PREV, 8},
                             Step{66, UIDisplayCharacter::ID_HEAD_STYLE_NEXT, 0}}) {
        Preview(stylingshop::kHairTab)->GetLook().headStyle = step.start;
        Command(Preview(stylingshop::kHairTab), step.control);
        // The starting value matches none of the expected indices, so a call that wrote nothing
        // would fail the check. The script returns the same -100 when no goods were asked for.
        int32_t asked = -100;
        data_->GetLuaBridge()->Call("LastStep", ">d", &asked);
        EXPECT_EQ(asked, step.expected) << step.start;
    }
}

// Money is used up row by row in the order of the list. Of 250 the first row takes 100 and the
// second another 100, which leaves 50 for the third. Buying is all or nothing, so one unpaid row
// turns the button off although two rows are ticked.
TEST_F(StylingShopTest, ThePanelPaysRowByRowAndExplainsWhatIsMissing) {
    data_->m_dude = 250;
    data_->m_bankBalance = 0;
    ASSERT_NE(OpenShop(), nullptr);
    UIDisplayCharacter* preview = Preview(stylingshop::kHairTab);
    UIShowInfoWnd* panel = Panel(stylingshop::kHairTab);
    // The look is written directly, without the arrows or colour buttons, so the panel learns of
    // the three changes only at the next Draw().
    preview->GetLook().headPalette = 3;
    preview->GetLook().headStyle = 4;
    preview->GetLook().bodyPalette = 2;
    Draw();
    ASSERT_EQ(panel->GetChangeList().size(), 3u);
    EXPECT_EQ(panel->GetRow(0)->GetCheck(), 1);
    EXPECT_EQ(panel->GetRow(1)->GetCheck(), 1);
    EXPECT_EQ(panel->GetRow(2)->GetCheck(), 0) << "the third 100 does not fit in 250";
    EXPECT_FALSE(panel->IsAllPayable());
    EXPECT_EQ(Shop()->GetBuyButton()->GetValue(), 1);
    EXPECT_NE(Shop()->GetBuyButton()->GetBitmapName(UIBitmapButton::BITMAP_NORMAL).find("btn_buy_disable.bmp"),
              std::string::npos);

    // A price in an item: missing (2814), or payable with the alternative (2815).
    CloseShop();
    InstallScript("STYLE_ITEM.HeadPalette = { 501, 502 }");
    ASSERT_NE(OpenShop(), nullptr);
    Preview(stylingshop::kHairTab)->GetLook().headPalette = 3;
    Draw();
    // The script now returns a price of 0 with items 501 and 502. Neither is in the inventory, so
    // the row stays unticked however much money there is.
    EXPECT_EQ(Panel(stylingshop::kHairTab)->GetRow(0)->GetCheck(), 0);
    EXPECT_EQ(Shop()->GetBuyButton()->GetValue(), 1);
    ITEM_RECORD alternative;
    alternative.itemIdText = "502";
    data_->m_inventory.push_back(alternative);
    // Only 502 is held at this point. Passed as the last argument, it is enough for the payment to
    // be accepted with the other values at 0.
    EXPECT_TRUE(Panel(stylingshop::kHairTab)->CheckPayment(0, 0, 0, 502));
    ITEM_RECORD payment;
    payment.itemIdText = "501";
    data_->m_inventory.push_back(payment);
    Draw();
    EXPECT_EQ(Panel(stylingshop::kHairTab)->GetRow(0)->GetCheck(), 1);
    EXPECT_EQ(Shop()->GetBuyButton()->GetValue(), 0);

    // The refresh button empties the list and the empty-list text shows.
    Command(Preview(stylingshop::kHairTab), UIDisplayCharacter::ID_REFRESH);
    Draw();
    EXPECT_TRUE(Panel(stylingshop::kHairTab)->GetChangeList().empty());
    EXPECT_EQ(Shop()->GetBuyButton()->GetValue(), 1) << "nothing to buy";
    EXPECT_FALSE(Panel(stylingshop::kHairTab)->GetEmptyLines().empty());
    std::string shown;
    // The text is split over several lines to fit the panel. The lines are joined and just the
    // first six bytes compared, so the check does not depend on where the breaks fall.
    for (const std::string& line : Panel(stylingshop::kHairTab)->GetEmptyLines()) shown += line;
    EXPECT_EQ(shown.substr(0, 6), std::string(MsgStr(2835)).substr(0, 6));
}

// The change costs 100 and the character carries 50. With an empty bank the tip is 2780. With 60
// in the bank, 50 + 60 = 110 would cover it, so the tip changes to 2820, but the row stays
// unticked because bank money is not spent here.
TEST_F(StylingShopTest, TheToolTipsOfAnUnpayableRowNameTheBank) {
    data_->m_dude = 50;
    ASSERT_NE(OpenShop(), nullptr);
    Preview(stylingshop::kHairTab)->GetLook().headPalette = 3;
    struct Case {
        int64_t bank;
        int32_t message;
    };
    for (const Case& c : {Case{0, 2780}, Case{60, 2820}}) {
        data_->m_bankBalance = c.bank;
        Draw();
        EXPECT_EQ(Panel(stylingshop::kHairTab)->GetRow(0)->GetCheck(), 0);
        EXPECT_EQ(Panel(stylingshop::kHairTab)->RowToolTip(0), MsgStr(c.message)) << c.bank;
    }
    data_->m_dude = 500;
    Draw();
    // A row that can be paid has nothing to explain, so its tip is empty.
    EXPECT_EQ(Panel(stylingshop::kHairTab)->RowToolTip(0), "");
    // A script that gives no price leaves the row unticked and buying off.
    CloseShop();
    InstallScript("STYLE_PRICE.HeadPalette = 0");
    ASSERT_NE(OpenShop(), nullptr);
    Preview(stylingshop::kHairTab)->GetLook().headPalette = 3;
    Draw();
    // A price of 0 with no item counts as no price and not as a free change: the row stays
    // unticked although the character has 500.
    EXPECT_EQ(Panel(stylingshop::kHairTab)->GetRow(0)->GetCheck(), 0);
    EXPECT_EQ(Shop()->GetBuyButton()->GetValue(), 1);
}

TEST_F(StylingShopTest, AccessoriesGoOnAndOffAndARightClickShowsTheItem) {
    ASSERT_NE(OpenShop(), nullptr);
    Command(Shop(), stylingshop::kAccessoryTab);
    auto* showCase = dynamic_cast<UIAccessoryCusWnd*>(TabWindow(stylingshop::kAccessoryTab))->GetShowCase();
    UIDisplayCharacter* preview = Preview(stylingshop::kAccessoryTab);
    const auto& buttons = showCase->GetButtons();
    ASSERT_EQ(buttons.size(), 4u);
    // Grid: 24 x 24 icons, 217 wide: six columns at a pitch of 31.
    EXPECT_EQ(buttons[1]->GetX() - buttons[0]->GetX(), 31);
    // Clicking puts an accessory on, replaces another of the same kind, or takes off the one
    // already worn. The three clicks below go through these cases in turn, with 5101, then 5104,
    // then 5104 again.
    Click(buttons[0]);
    Draw();
    EXPECT_EQ(Panel(stylingshop::kAccessoryTab)->GetChangeList(), std::vector<int32_t>{stylingshop::kTopAccessory});
    EXPECT_NE(showCase->GetShadows()[0]->GetBitmap().find("shadow_item_on.bmp"), std::string::npos);
    Click(buttons[1]);  // the other top accessory replaces it
    EXPECT_EQ(preview->GetLook().topItem, 5104);
    Click(buttons[1]);  // and comes off again
    EXPECT_EQ(preview->GetLook().topView, 0);
    Draw();
    EXPECT_TRUE(Panel(stylingshop::kAccessoryTab)->GetChangeList().empty());

    // A right click hands the item to the item information window.
    buttons[2]->OnRBtnUp(1, 1);
    // Window 12 is not among the real ids of the fixture, so the test looks at what the bench
    // noted: that the window was made, and that it was sent message 24.
    EXPECT_NE(std::find(windows_.made.begin(), windows_.made.end(), 12), windows_.made.end());
    EXPECT_TRUE(std::any_of(windows_.calls.begin(), windows_.calls.end(),
                            [](const testsupport::WindowCall& c) { return c.id == 12 && c.message == 24; }));
}

// Follows the three places of the favourites through their whole life on one open shop. The steps
// build on each other: colours 5, 6 and 7 fill slots 0 to 2, slot 1 is bought and emptied, and
// slot 0 is applied and then deleted.
TEST_F(StylingShopTest, FavouritesAreKeptSelectedAppliedBoughtAndDeleted) {
    UIStylingShopWnd* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    UIDisplayCharacter* preview = Preview(stylingshop::kHairTab);
    preview->GetLook().headPalette = 5;
    Click(preview->GetFavouriteButton());
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(2819));
    UIMyStyleWnd* favourites = Favourites();
    ASSERT_NE(favourites->GetSlot(0), nullptr);
    Draw();
    EXPECT_EQ(preview->GetFavouriteButton()->GetValue(), 1) << "the shown look is a favourite now";
    // Colours 6 and 7 take slots 1 and 2, and 8 finds no place. The drawing before each click lets
    // the button notice that the new look is not yet a favourite, since its value was 1 for the
    // look before.
    for (int32_t colour : {6, 7, 8}) {
        preview->GetLook().headPalette = colour;
        Draw();
        Click(preview->GetFavouriteButton());
    }
    EXPECT_EQ(preview->GetFavouriteButton()->GetToolTip(), MsgStr(2817)) << "all three places are taken";

    // x = 130 of a tab 362 wide is slot 1; the last pixels select nothing.
    Command(shop, stylingshop::kFavouritesTab);
    // A third of 362 is 120 whole pixels, so 130 / 120 gives slot 1. The later click at 361 gives
    // 361 / 120 = 3, which is past the last slot, and the selection stays where it was.
    favourites->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIMyStyleWnd::ID_SELECTOR, 130, 5);
    EXPECT_EQ(favourites->GetSelected(), 1);
    EXPECT_EQ(favourites->GetSlot(1)->GetPreview()->GetShadow(), UIDisplayCharacter::kShadowOn);
    favourites->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIMyStyleWnd::ID_SELECTOR, 361, 5);
    EXPECT_EQ(favourites->GetSelected(), 1);

    // Buying from the favourites sends the slot's change and removes it.
    Draw();
    EXPECT_EQ(shop->GetBuyButton()->GetValue(), 0);
    windows_.boxAnswer = kStyleYes;
    Command(shop, UIStylingShopWnd::ID_BUY);
    // The request carries colour 6, the look kept in slot 1, and zeros elsewhere, because that
    // slot differs from the character in nothing but the hair colour.
    EXPECT_EQ(Requests(0x0AFC, 1).front(), (Bytes{0xFC, 0x0A, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(favourites->GetSlot(1), nullptr);
    // The bought slot loses its delete button; its rotate buttons stay.
    const auto slotButton = [&](int32_t id, int32_t slot) -> UIWindow* {
        // The slots repeat the same button ids and their buttons lie among the children in slot
        // order, so the n-th match belongs to slot n. The count goes up only when the id matches,
        // because && skips the second part otherwise.
        int32_t n = 0;
        for (const auto& child : favourites->Children())
            if (static_cast<int32_t>(child->GetId()) == id && n++ == slot) return child.get();
        return nullptr;
    };
    ASSERT_NE(slotButton(UIMyStyleWnd::ID_ROTATE_LEFT, 1), nullptr);
    EXPECT_FALSE(slotButton(UIMyStyleWnd::ID_DELETE, 1)->GetShow());
    EXPECT_TRUE(slotButton(UIMyStyleWnd::ID_ROTATE_LEFT, 1)->GetShow());
    EXPECT_TRUE(slotButton(UIMyStyleWnd::ID_ROTATE_RIGHT, 1)->GetShow());
    // Buying again with the selected slot empty sends and removes nothing.
    Command(shop, UIStylingShopWnd::ID_BUY);
    EXPECT_NE(favourites->GetSlot(0), nullptr);

    // A double click on slot 0 shows the hair tab with its look.
    favourites->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UIMyStyleWnd::ID_SELECTOR, 10, 5);
    // The message names no slot, so the double click works on the selected one. That is why the
    // selector message for x = 10, slot 0, is sent first.
    favourites->SendMsg(nullptr, UISlotForSelectWnd::kDoubleClickMsg);
    EXPECT_EQ(shop->ShownTab(), shop->FindTab(stylingshop::kHairTab));
    EXPECT_EQ(shop->FindTab(stylingshop::kHairTab)->button->GetState(), UIButton::STATE_NORMAL)
        << "a switch sent by the favourites presses no tab button";
    EXPECT_EQ(Preview(stylingshop::kHairTab)->GetLook().headPalette, 5);

    // Delete asks first; a declined box keeps the slot.
    Command(shop, stylingshop::kFavouritesTab);
    windows_.boxAnswer = 172;
    UIWindow* deleteButton = nullptr;
    // Takes the first delete button that is shown, which is that of slot 0; the one of slot 1 was
    // hidden by the purchase.
    for (const auto& child : favourites->Children())
        if (!deleteButton && child->GetId() == UIMyStyleWnd::ID_DELETE && child->GetShow()) deleteButton = child.get();
    ASSERT_NE(deleteButton, nullptr);
    // The button is passed as the sender because the delete buttons share one id, and the sender
    // tells which slot is meant.
    favourites->SendMsg(deleteButton, UIFrameWnd::kCommandMsg, UIMyStyleWnd::ID_DELETE);
    EXPECT_EQ(windows_.boxTexts.back(), MsgStr(2816));
    EXPECT_NE(favourites->GetSlot(0), nullptr);
    windows_.boxAnswer = kStyleYes;
    favourites->SendMsg(deleteButton, UIFrameWnd::kCommandMsg, UIMyStyleWnd::ID_DELETE);
    EXPECT_EQ(favourites->GetSlot(0), nullptr);
    EXPECT_FALSE(deleteButton->GetShow());
    Command(shop, UIFrameWnd::kCloseButtonId);
    Requests(0x0A48, 1);
    EXPECT_EQ(Requests(0x0AFC, 1).size(), 1u) << "the empty slot bought nothing";
}

// Saving moves the records of other characters to the front in their old order and writes the
// current character's slots after them. The file read as alice0, bob, alice2, al comes back as
// bob, al, alice0, alice2.
TEST_F(StylingShopTest, TheFavouritesFileKeepsOtherCharactersFirstByteForByte) {
    // The records are spelled just as the shop writes them: ten fields in this order, CR LF line
    // ends and a line with a star to close. Any difference would break the comparison after
    // saving.
    const std::string alice0 =
        "characterName:Alice\r\nslotNum:0\r\nheadPaletteNum:3\r\nheadStyle:4\r\nbodyStyle:0\r\nbodyPaletteNum:1\r\n"
        "topAccNum:7\r\nmidAccNum:0\r\nbottomAccNum:0\r\nRobe:0\r\n*\r\n";
    const std::string alice2 =
        "characterName:Alice\r\nslotNum:2\r\nheadPaletteNum:5\r\nheadStyle:1\r\nbodyStyle:0\r\nbodyPaletteNum:2\r\n"
        "topAccNum:0\r\nmidAccNum:12\r\nbottomAccNum:0\r\nRobe:0\r\n*\r\n";
    const std::string bob =
        "characterName:Bob\r\nslotNum:1\r\nheadPaletteNum:2\r\nheadStyle:3\r\nbodyStyle:1\r\nbodyPaletteNum:0\r\n"
        "topAccNum:0\r\nmidAccNum:0\r\nbottomAccNum:18\r\nRobe:4\r\n*\r\n";
    // "Al" is a part of "Alice" and owns none of her looks.
    const std::string al =
        "characterName:Al\r\nslotNum:1\r\nheadPaletteNum:9\r\nheadStyle:1\r\nbodyStyle:0\r\nbodyPaletteNum:0\r\n"
        "topAccNum:0\r\nmidAccNum:0\r\nbottomAccNum:0\r\nRobe:0\r\n*\r\n";
    WriteLikeFile(alice0 + bob + alice2 + al);
    ASSERT_NE(OpenShop(), nullptr);
    UIMyStyleWnd* favourites = Favourites();
    ASSERT_NE(favourites->GetSlot(0), nullptr);
    EXPECT_EQ(favourites->GetSlot(1), nullptr);
    ASSERT_NE(favourites->GetSlot(2), nullptr);
    EXPECT_EQ(favourites->GetSlot(0)->GetPreview()->GetLook().topItem, 5101) << "found again by its view";
    // The file holds only view 12 for the middle accessory; the id 5102 needed for buying is
    // looked up from it in the item table.
    EXPECT_EQ(favourites->GetSlot(2)->GetPreview()->GetLook().midItem, 5102);
    CloseShop();
    EXPECT_EQ(LikeFile(), bob + al + alice0 + alice2);

    // This opening reads the file saved just above, so it also shows that the shop can read what
    // it wrote.
    ASSERT_NE(OpenShop(), nullptr);
    windows_.boxAnswer = kStyleYes;
    Command(Shop(), stylingshop::kFavouritesTab);
    // Removes the slot directly, without the delete button and its box. The file changes only when
    // the shop is closed.
    Favourites()->RemoveSlot(0);
    CloseShop();
    EXPECT_EQ(LikeFile(), bob + al + alice2);
}

// Checks the parser alone first, then the shop on damaged files. The parser keeps slot numbers
// that fit no place, such as 7 or -1; choosing the usable ones is left to the loading of the
// favourites.
TEST_F(StylingShopTest, ADamagedFavouritesFileIsReadWithoutCorruption) {
    struct Case {
        const char* what;
        std::string text;
        size_t records;
        int32_t slot;       // of the last record
        std::string name;   // of the last record
    };
    // Longer than a name may be: of the 40 letters the parser keeps 23.
    const std::string longName(40, 'N');
    // A record counts only once its line with the star is read, so a file cut off before that
    // gives nothing. A number too large is held at INT32_MAX. A missing slot line gives 0 in the
    // first record but 4 after another record, which is outside the three places.
    const Case cases[] = {
        {"LF only", "characterName:Alice\nslotNum:1\nheadStyle:3\n*\n", 1, 1, "Alice"},
        {"CR only", "characterName:Alice\rslotNum:2\rheadStyle:3\r*\r", 1, 2, "Alice"},
        {"no end mark", "characterName:Alice\r\nslotNum:1\r\n", 0, 0, ""},
        {"slot out of range", "characterName:Alice\r\nslotNum:7\r\n*\r\n", 1, 7, "Alice"},
        {"negative slot", "characterName:Alice\r\nslotNum:-1\r\n*\r\n", 1, -1, "Alice"},
        {"long name", "characterName:" + longName + "\r\nslotNum:0\r\n*\r\n", 1, 0, longName.substr(0, 23)},
        {"truncated", "characterName:Ali", 0, 0, ""},
        {"huge number", "characterName:A\r\nslotNum:99999999999999999999\r\n*\r\n", 1, INT32_MAX, "A"},
        {"no slot after a record", "characterName:A\r\nslotNum:1\r\n*\r\ncharacterName:B\r\n*\r\n", 2, 4, "B"},
        {"no slot first", "characterName:A\r\nheadStyle:2\r\n*\r\n", 1, 0, "A"},
    };
    for (const Case& c : cases) {
        const std::vector<likelist::Record> records = likelist::Parse(c.text);
        ASSERT_EQ(records.size(), c.records) << c.what;
        // The cases without a record end here, since back() must not be called on an empty vector.
        if (records.empty()) continue;
        EXPECT_EQ(records.back().slot, c.slot) << c.what;
        EXPECT_EQ(records.back().name, c.name) << c.what;
    }
    // The shop opens on such a file with only the good looks.
    WriteLikeFile("characterName:Alice\nslotNum:1\n*\ncharacterName:Alice\r\nslotNum:5\r\n*\r\ncharacterName:Alice");
    // Of the three records only the first is used. The second has slot 5, which does not exist,
    // and the third breaks off before its end.
    ASSERT_NE(OpenShop(), nullptr);
    EXPECT_EQ(Favourites()->GetSlot(0), nullptr);
    EXPECT_NE(Favourites()->GetSlot(1), nullptr);
    EXPECT_EQ(Favourites()->GetSlot(2), nullptr);

    // A record passed over starts nothing afresh: Alice's record without a
    // slot line goes on from Bob's slot 2, and closing keeps Bob's first.
    CloseShop();
    WriteLikeFile("characterName:Bob\r\nslotNum:2\r\nheadStyle:4\r\n*\r\ncharacterName:Alice\r\nheadStyle:3\r\n*\r\n");
    ASSERT_NE(OpenShop(), nullptr);
    EXPECT_EQ(Favourites()->GetSlot(0), nullptr);
    EXPECT_EQ(Favourites()->GetSlot(1), nullptr);
    ASSERT_NE(Favourites()->GetSlot(2), nullptr);
    EXPECT_EQ(Favourites()->GetSlot(2)->GetPreview()->GetLook().headStyle, 3);
    CloseShop();
    const std::string saved = LikeFile();
    // Position 0 shows that Bob's record stands first in the file. His record had no hair colour
    // line, and it is written out with 0 there.
    EXPECT_EQ(saved.find("characterName:Bob\r\nslotNum:2\r\nheadPaletteNum:0\r\nheadStyle:4\r\n"), 0u) << saved;
    EXPECT_NE(saved.find("characterName:Alice\r\nslotNum:2\r\nheadPaletteNum:0\r\nheadStyle:3\r\n"),
              std::string::npos)
        << saved;
}

// The lists are numbered hair colour, hair style, body palette, dress. Each opens on the entry
// whose value matches the character: hair colour 3 is entry 2 of its list and body style 1 is
// entry 1. Body palette 5 is not among 0 and 7, so entry 0 is taken.
TEST_F(StylingShopTest, TheDressRoomLoadsItsListsAndKeepsEachChoice) {
    data_->m_hairPalette = 3;
    data_->m_bodyPalette = 5;  // not offered: the first entry
    data_->m_bodyStyle = 1;
    Feed(Bytes{0x02, 0x0A, 0, 0});
    auto* dress = dynamic_cast<UISecondCostumeWnd*>(windows_.GetWindow(UISecondCostumeWnd::kWindowId));
    ASSERT_NE(dress, nullptr);
    EXPECT_EQ(dress->GetList(0).size(), 3u);
    EXPECT_EQ(dress->GetList(1).size(), 2u);
    EXPECT_EQ(dress->GetSelected(0), 2);
    EXPECT_EQ(dress->GetSelected(2), 0);
    EXPECT_EQ(dress->GetSelected(3), 1);
    int32_t job = 0;
    data_->GetLuaBridge()->Call("DressJob", ">d", &job);
    // The dress list is asked for with the job that takes the mount into account, not with
    // m_playerJob.
    EXPECT_EQ(job, data_->GetPlayerJobWithMount());
    EXPECT_EQ(dress->GetEntryList()->GetItemCount(), 3);

    // A choice in one category stays when another is shown and back again.
    dress->SendMsg(nullptr, UISecondCostumeWnd::kComboChosenMsg, 1);
    EXPECT_EQ(dress->GetEntryList()->GetItemCount(), 2);
    // Selecting in the list box only moves its mark. The command with ID_LIST sent after it tells
    // the window to store the choice for the category being shown.
    dress->GetEntryList()->SendMsg(nullptr, UIListBoxCore::MSG_SELECT_INDEX, 0);
    dress->SendMsg(nullptr, UIFrameWnd::kCommandMsg, UISecondCostumeWnd::ID_LIST);
    dress->SendMsg(nullptr, UISecondCostumeWnd::kComboChosenMsg, 0);
    EXPECT_EQ(dress->GetEntryList()->GetCurSel(), 2);
    dress->SendMsg(nullptr, UISecondCostumeWnd::kComboChosenMsg, 1);
    EXPECT_EQ(dress->GetEntryList()->GetCurSel(), 0);
    EXPECT_EQ(dress->ChosenValue(UISecondCostumeWnd::CATEGORY_HAIR_STYLE), 1);

    Command(dress, UISecondCostumeWnd::ID_ROTATE_RIGHT);
    EXPECT_EQ(dress->GetDirection(), 7);
    Command(dress, UISecondCostumeWnd::ID_ROTATE_LEFT);
    EXPECT_EQ(dress->GetDirection(), 0);
    // Cleared so that the comparison below sees one drawing: the character is drawn once, with the
    // chosen colour 3.
    g_drawnHairColours.clear();
    dress->Invalidate();
    windows_.Render();
    EXPECT_EQ(g_drawnHairColours, std::vector<int32_t>{3});

    // A list function that never ends stops at a bounded count.
    Command(dress, UIFrameWnd::kCloseButtonId);
    windows_.ProcessPostDeletes();
    InstallScript("ENDLESS = true");
    Feed(Bytes{0x02, 0x0A, 0, 0});
    dress = dynamic_cast<UISecondCostumeWnd*>(windows_.GetWindow(UISecondCostumeWnd::kWindowId));
    ASSERT_NE(dress, nullptr);
    // The script returns an entry for any number asked, so only the window's own limit can end the
    // filling.
    EXPECT_EQ(dress->GetList(2).size(), static_cast<size_t>(UISecondCostumeWnd::kMaxEntries));
}

// Both windows are opened with the sample world's own scripts and items, and the pictures they use
// are then loaded one by one. A new picture in either window needs a file in the sample, or this
// test names it.
TEST_F(StylingShopTest, TheSampleWorldHasEveryPictureTheShopAndTheDressRoomLoad) {
    data_->m_playerJob = kGroup1Job;
    // The sample scripts run after the test script and so replace the functions and tables they
    // define again.
    InstallScript(sample::SampleStylingShopScript() + sample::SampleDressRoomScript());
    for (const sample::SampleStylingItem& item : sample::SampleStylingItems()) {
        ItemDescTable()[item.id].viewNumber = item.view;
        ItemDescTable()[item.id].identifiedResName = item.resource;
        ItemDescTable()[item.id].identifiedName = item.name;
    }
    ASSERT_NE(OpenShop(), nullptr);
    Feed(Bytes{0x02, 0x0A, 0, 0});
    // Backgrounds, lines, ticks and the like, which the walk over the buttons cannot be relied on
    // to find, are listed by hand.
    std::vector<std::string> pictures = {
        "styleshop\\bg_styling.bmp",       "styleshop\\line_dotted_2px.bmp",   "styleshop\\bg_styling_color.bmp",
        "styleshop\\checkbox.bmp",         "styleshop\\checkbox_off.bmp",      "styleshop\\checkbox_mini_off.bmp",
        "styleshop\\icon_dude.bmp",        "styleshop\\line_dotted_1px_light.bmp", "styleshop\\shadow_chr_off.bmp",
        "styleshop\\shadow_chr_on.bmp",    "styleshop\\btn_buy_disable.bmp",   "styleshop\\check_disable.bmp",
        "styleshop\\btn_favorite_on.bmp",  "styleshop\\shadow_item_on.bmp",    "basic_interface\\dressroomback.bmp",
    };
    // And every state of every button the windows made.
    std::vector<UIWindow*> open = {Shop(), windows_.GetWindow(UISecondCostumeWnd::kWindowId)};
    const std::string folder = kUIFolder;
    // Walks the whole tree below both windows with a list of windows still to visit, so buttons
    // nested in tabs and panels are found as well.
    while (!open.empty()) {
        UIWindow* window = open.back();
        open.pop_back();
        for (const auto& child : window->Children()) open.push_back(child.get());
        if (auto* button = dynamic_cast<UIBitmapButton*>(window))
            for (int32_t state : {UIBitmapButton::BITMAP_NORMAL, UIBitmapButton::BITMAP_OVER,
                                  UIBitmapButton::BITMAP_PRESSED}) {
                // The frame's own buttons come from the rest of the sample.
                const std::string& name = button->GetBitmapName(state);
                const bool ours = name.find("styleshop\\") != std::string::npos ||
                                  name.find("item\\") != std::string::npos ||
                                  name.find("scroll1") != std::string::npos;
                // Names are kept without the interface folder, in the same form as the list above,
                // because the folder is put in front again when they are loaded.
                if (ours && name.rfind(folder, 0) == 0) pictures.push_back(name.substr(folder.size()));
            }
    }
    // Missing pictures are gathered and compared at the end, so that one run names them all
    // instead of stopping at the first.
    std::vector<std::string> missing;
    for (const std::string& picture : pictures)
        if (!controls::LoadUIBitmap(folder + picture)) missing.push_back(picture);
    EXPECT_EQ(missing, std::vector<std::string>{});
    // Guards against a walk that finds nothing. The list by hand has 15 names, so at least 46 have
    // to come from the buttons.
    EXPECT_GT(pictures.size(), 60u);
}

}  // namespace
