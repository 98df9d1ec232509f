// Saved window layouts and UI options: the registry rules on load, the
// records' checks and defaults, and a save read back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "base/clientinfo.h"
#include "platform/registry.h"
#include "support/temp_dir.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"

namespace {

// The fixture points g_registryKey at this key, and kLayoutKey is built from it, so values written
// by Store lie where LoadWindowInfo looks and values written by SaveWindowInfo lie where Stored
// looks.
constexpr const char* kBaseKey = "Software\\Halvern Soft\\Tervalon";
const std::string kLayoutKey = std::string(kBaseKey) + "\\UIRectInfo";

// Gives a test an empty registry kept in a file of its own temporary directory. Store and Stored
// reach the layout key directly, past the manager, so a test can plant values before a load and
// inspect what a save wrote.
class SavedLayouts : public ::testing::Test {
protected:
    // g_registryKey is a global raw pointer. The old one is kept for TearDown so that later tests
    // do not inherit this key; the new one points at a string literal and cannot dangle.
    void SetUp() override {
        previousKey_ = g_registryKey;
        g_registryKey = kBaseKey;
    }
    void TearDown() override { g_registryKey = previousKey_; }

    // Creates the key when it is absent, so it also works right after a test has deleted the key.
    void Store(const std::string& name, uint32_t value) {
        platform::HKEY key = 0;
        ASSERT_EQ(platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, kLayoutKey, &key), platform::ERROR_SUCCESS);
        platform::RegSetValueExA(key, name, platform::REG_DWORD, &value, sizeof value);
        platform::RegCloseKey(key);
    }
    // Results of the open and the query are not looked at: when the key or the value is missing,
    // value keeps its starting 0xDEADBEEF. Tests use that number as the sign for "never written",
    // so it must not be stored as a real value.
    uint32_t Stored(const std::string& name) {
        platform::HKEY key = 0;
        uint32_t value = 0xDEADBEEF, type = 0, size = 4;
        platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, kLayoutKey, 0, platform::KEY_QUERY_VALUE, &key);
        platform::RegQueryValueExA(key, name, &type, &value, &size);
        platform::RegCloseKey(key);
        return value;
    }

    // Must stay declared before registry_, which takes its path from it. Members are destroyed in
    // reverse order, so the registry is finished with its file before the directory object goes.
    TempDir dir_;
    platform::ScopedRegistryFile registry_{dir_.Path() / "registry.json"};
    const char* previousKey_ = nullptr;
};

TEST_F(SavedLayouts, WithoutTheKeyEveryRecordHasItsDefaultAndTheOptionsTheirInitialValues) {
    UIWindowMgr windows;
    // The size is set before the load because some defaults are measured from the right or bottom
    // edge: window 159 gets X 800 - 124 = 676 and window 130 gets Y 600 - 119 = 481.
    windows.SetScreenSize(800, 600);
    windows.LoadWindowInfo();
    WindowLayouts& layouts = windows.GetLayouts();
    EXPECT_EQ(layouts.options.minimapArgb, 0xAAFFFFFFu);
    EXPECT_EQ(layouts.options.drawCompass, 1);
    EXPECT_EQ(layouts.options.dragAll, 1);
    EXPECT_EQ(layouts.options.storeWindowCount, 8);
    LayoutRecord* quickSlot = layouts.ForWindow(159);
    ASSERT_NE(quickSlot, nullptr);
    EXPECT_EQ(quickSlot->X(), 800 - 124);
    EXPECT_EQ(layouts.ForWindow(130)->Y(), 600 - 119);
    EXPECT_EQ(layouts.ForWindow(309)->X(), 60);
    EXPECT_EQ(layouts.ForWindow(309)->Y(), 515);
    EXPECT_EQ(layouts.ForWindow(400), nullptr);
    // Only the first call in a run gives the defaults.
    layouts.ForWindow(16)->X() = 7;
    // The load above has already used up that first call, so the 7 set by hand survives this one.
    windows.SetAllLayoutDefaults();
    EXPECT_EQ(layouts.ForWindow(16)->X(), 7);
}

// The first case holds values that are not taken as stored: 5 becomes 1 and 0x80FF0000 gives way
// to the initial colour. The second holds values that load unchanged, 0 and 0xFFFFFFFF.
TEST_F(SavedLayouts, OptionRulesOnLoad) {
    struct Case {
        uint32_t dragAll, argb;
        bool compass;
        int32_t wantDragAll;
        uint32_t wantArgb;
        int32_t wantCompass;
    } cases[] = {
        {5, 0x80FF0000u, false, 1, 0xAAFFFFFFu, 0},
        {0, 0xFFFFFFFFu, true, 0, 0xFFFFFFFFu, 1},
    };
    for (const Case& c : cases) {
        // Clears what the previous case stored, so that a value a case leaves out is really
        // missing. On the first pass there is nothing to delete.
        platform::RegDeleteKeyA(platform::HKEY_LOCAL_MACHINE, kLayoutKey);
        Store("M_ISDRAGALL", c.dragAll);
        Store("M_MINIMAPARGB", c.argb);
        if (c.compass) Store("M_ISDRAWCOMPASS", 1);
        Store("CHATWNDSTICKON", 0x1200);  // only the low byte counts
        UIWindowMgr windows;
        windows.LoadWindowInfo();
        const UIOptions& options = windows.GetLayouts().options;
        EXPECT_EQ(options.dragAll, c.wantDragAll);
        EXPECT_EQ(options.minimapArgb, c.wantArgb);
        // A missing compass value loads as 0 once the key exists, although the option starts as 1
        // when there is no key at all.
        EXPECT_EQ(options.drawCompass, c.wantCompass);
        // 0x1200 is not zero, but its low byte is 0x00, so the option comes out as 0.
        EXPECT_EQ(options.chatStickOn, 0);
        EXPECT_EQ(options.chatHeight, 98);  // missing: the initial value stays
    }
}

// A mini-map strip the player closed stays closed in the next run; an
// older layout without the value opens it.
TEST_F(SavedLayouts, TheClosedMiniMapStripIsRemembered) {
    {
        UIWindowMgr windows;
        windows.LoadWindowInfo();
        EXPECT_EQ(windows.GetLayouts().options.minimapZoomShow, 1);
        windows.GetLayouts().options.minimapZoomShow = 0;
        windows.SaveWindowInfo();
    }
    {
        UIWindowMgr windows;
        windows.LoadWindowInfo();
        EXPECT_EQ(windows.GetLayouts().options.minimapZoomShow, 0);
    }
    // Removes the saved 0. Another value is then stored so that the key exists again; without it
    // the load would meet a missing key instead of an older layout.
    platform::RegDeleteKeyA(platform::HKEY_LOCAL_MACHINE, kLayoutKey);
    Store("M_ISDRAGALL", 1);
    UIWindowMgr windows;
    windows.LoadWindowInfo();
    EXPECT_EQ(windows.GetLayouts().options.minimapZoomShow, 1);
}

// The stored count is 7, not 8, so the saved X of 5, W of 300 and the X of 11 in record 3 give way
// to 360, 280 and 60. Saving writes the count as 8, which makes the next load accept the records.
TEST_F(SavedLayouts, StorageRecordsCountOnlyWhenAllEightWereSaved) {
    Store("ITEMSTOREWNDINFO.X", 5);
    Store("ITEMSTOREWNDINFO.W", 300);
    Store("ITEMSTOREWNDINFO.findWnd", 1);
    Store("ITEMSTOREWNDINFO_3.X", 11);
    Store("ITEMSTOREWNDNUM", 7);
    UIWindowMgr windows;
    windows.LoadWindowInfo();
    WindowLayouts& layouts = windows.GetLayouts();
    LayoutRecord* store = layouts.ForWindow(33);
    EXPECT_EQ(store->X(), 360);
    EXPECT_EQ(store->W(), 280);
    EXPECT_EQ(*store->Field("findWnd"), 1);  // read after the rule
    EXPECT_EQ(layouts.ForWindow(149)->X(), 60);
    EXPECT_EQ(layouts.options.storeWindowCount, 8);
    windows.SaveWindowInfo();
    EXPECT_EQ(Stored("ITEMSTOREWNDNUM"), 8u);

    // Stored again because the save writes the records' own values. With the count now 8, the same
    // 11 that was dropped before is taken.
    Store("ITEMSTOREWNDINFO_3.X", 11);
    UIWindowMgr again;
    again.LoadWindowInfo();
    EXPECT_EQ(again.GetLayouts().ForWindow(149)->X(), 11);
}

TEST_F(SavedLayouts, MissingValuesKeepTheirFieldOrTakeTheirFixedValue) {
    Store("MINIMAPWNDINFO.X", 40);
    Store("MESSENGERGROUPWNDINFO.X", 3);
    // A value of another type counts as missing.
    platform::HKEY key = 0;
    platform::RegCreateKeyExA(platform::HKEY_LOCAL_MACHINE, kLayoutKey, &key);
    // Three bytes are the two digits and the terminating null. Window 16 must end up with X 0
    // below, not 12: the text is not converted to a number.
    platform::RegSetValueExA(key, "SAYDIALOGWNDINFO.X", platform::REG_SZ, "12", 3);
    platform::RegCloseKey(key);
    UIWindowMgr windows;
    windows.SetScreenSize(800, 600);
    windows.LoadWindowInfo();
    WindowLayouts& layouts = windows.GetLayouts();
    LayoutRecord* messenger = layouts.ForWindow(34);
    EXPECT_EQ(messenger->X(), 3);
    // With just X stored, the other fields differ in what they get: W stays at 0, while RADIO is
    // set to 1.
    EXPECT_EQ(messenger->W(), 0);
    EXPECT_EQ(*messenger->Field("RADIO"), 1);
    EXPECT_EQ(*messenger->Field("SIZEMODE"), 0);
    EXPECT_EQ(layouts.ForWindow(16)->X(), 0);
    LayoutRecord* minimap = layouts.ForWindow(273);
    EXPECT_EQ(minimap->X(), 40);
    EXPECT_EQ(minimap->Y(), 190);
    EXPECT_EQ(minimap->W(), 516);
    EXPECT_EQ(*minimap->Field("WHOWNPC"), 1);
}

// Works on the records without a manager or registry. Check returns true and leaves a valid record
// alone; otherwise it returns false and overwrites the record with its defaults, so values have to
// be filled in again before another try.
TEST_F(SavedLayouts, RecordChecksFallBackToTheDefaults) {
    WindowLayouts layouts;
    LayoutContext screen;
    screen.screenWidth = 800;
    screen.screenHeight = 600;
    LayoutRecord* equip = layouts.ForWindow(10);
    equip->values = {185, 100, 280, 345, 187, 1};
    LayoutContext swapOn = screen;
    swapOn.equipSwapPanel = true;
    // A height of 345 is valid with the swap panel and invalid without it. The passing check comes
    // first because the failing one replaces the height with 167.
    EXPECT_TRUE(equip->Check(swapOn));
    EXPECT_EQ(equip->H(), 345);
    EXPECT_FALSE(equip->Check(screen));
    EXPECT_EQ(equip->H(), 167);
    EXPECT_EQ(*equip->Field("SHOW"), 0);

    LayoutRecord* inventory = layouts.ForWindow(8);
    for (int32_t radio : {5, -1}) {
        // The ninth value is CURRADIO3. Both 5 and -1 fall outside its range, and the 4 accepted
        // further down is its upper end.
        inventory->values = {10, 10, 280, 200, 200, 1, 1, 1, radio, 1};
        EXPECT_FALSE(inventory->Check(screen)) << radio;
        EXPECT_EQ(*inventory->Field("CURRADIO3"), 4);
        EXPECT_EQ(inventory->Y(), 120);
    }
    inventory->values = {10, 10, 280, 200, 200, 3, 3, 3, 4, 1};
    EXPECT_TRUE(inventory->Check(screen));

    LayoutRecord& whisper = layouts.Whisper();
    // The right edge would lie at 700 + 280 = 980 on a screen 800 wide, so the record fails.
    whisper.values = {700, 50, 280, 120};
    EXPECT_FALSE(whisper.Check(screen));
    EXPECT_EQ(whisper.X(), 0);
    EXPECT_EQ(whisper.Y(), 347);

    LayoutRecord* navigation = layouts.ForWindow(203);
    navigation->values = {700, 10, 272, 500, 0};
    // Clamp adjusts the record instead of resetting it. The width is cut from 272 to 228 before X
    // is moved, so X becomes 800 - 228 = 572; with the old width it would have been 528.
    navigation->Clamp(screen);
    EXPECT_EQ(navigation->W(), 228);
    EXPECT_EQ(navigation->H(), 338);
    EXPECT_EQ(navigation->X(), 800 - 228);

    LayoutRecord* achievement = layouts.ForWindow(271);
    // The values not listed become 0, as in any std::array filled from a shorter list.
    achievement->values = {0, 10};
    EXPECT_FALSE(achievement->Check(screen));
    EXPECT_EQ(achievement->X(), 800 - 350);
    EXPECT_EQ(achievement->Y(), (600 - 150) / 2);
}

// A record that fails its check takes the table's defaults, moved onto the
// screen where they would run past its edge (the booking list's right edge
// at 1060 on a 1024-wide screen, its bottom at 710 on a 600-high one).
TEST_F(SavedLayouts, AFailedCheckGivesTheDefaultsOnTheScreen) {
    WindowLayouts layouts;
    LayoutRecord* booking = layouts.ForWindow(169);
    ASSERT_NE(booking, nullptr);
    const struct {
        // The defaults are 510, 360 at 550 x 350. The first screen holds them as they are; the
        // second moves just X, to 474, since 710 fits into 768; the third moves both, to 250 and
        // 250.
        int32_t w, h, x, y;
    } cases[] = {{1280, 1024, 510, 360}, {1024, 768, 1024 - 550, 360}, {800, 600, 800 - 550, 600 - 350}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        LayoutContext screen;
        screen.screenWidth = c.w;
        screen.screenHeight = c.h;
        booking->values = {-5, 0, 10, 10};
        EXPECT_FALSE(booking->Check(screen));
        // Compares the whole array, so the unused fields after the height must be 0 as well.
        EXPECT_EQ(booking->values, (std::array<int32_t, LayoutRecord::kMaxFields>{c.x, c.y, 550, 350}));
        EXPECT_TRUE(booking->Check(screen)) << "the defaults hold on the next check";
    }
}

// The item information windows take a record of exactly 280 x 120 lying on
// the screen; any other falls back to the fixed defaults.
TEST_F(SavedLayouts, ItemWindowRecordsHoldOnlyAtTheirFirstSize) {
    WindowLayouts layouts;
    LayoutContext screen;
    screen.screenWidth = 800;
    screen.screenHeight = 600;
    struct Case {
        int32_t window;
        std::array<int32_t, LayoutRecord::kMaxFields> values;
        bool kept;
    };
    // The bottom edge may touch the screen's: 480 + 120 = 600 is kept, 481 + 120 = 601 is not.
    // Heights of 119 and 311 fail even though the window would fit.
    const Case cases[] = {
        {12, {10, 20, 280, 120}, true},   {12, {10, 20, 280, 311}, false}, {12, {10, 480, 280, 120}, true},
        {12, {10, 20, 280, 451}, false},  {12, {10, 20, 280, 119}, false}, {12, {10, 20, 300, 200}, false},
        {12, {10, 481, 280, 120}, false}, {82, {0, 0, 280, 120}, true},    {82, {-1, 0, 280, 120}, false},
        {82, {0, 0, 280, 175}, false},
    };
    for (const Case& c : cases) {
        LayoutRecord* record = layouts.ForWindow(c.window);
        ASSERT_NE(record, nullptr);
        record->values = c.values;
        EXPECT_EQ(record->Check(screen), c.kept) << c.window << " " << c.values[1] << " " << c.values[3];
        if (c.kept) continue;
        EXPECT_EQ(record->X(), 280);
        EXPECT_EQ(record->Y(), c.window == 12 ? 126 : 278);
        EXPECT_EQ(record->W(), 280);
        EXPECT_EQ(record->H(), 120);
    }
}

// The inner block plays the first run and ends before the second manager loads, so what the second
// one holds can come from the registry alone.
TEST_F(SavedLayouts, SavedValuesReadBackTheSameAndMemoryOnlyRecordsAreNotWritten) {
    {
        UIWindowMgr windows;
        windows.LoadWindowInfo();
        WindowLayouts& layouts = windows.GetLayouts();
        layouts.ForWindow(8)->values = {1, 2, 280, 300, 300, 2, 1, 0, 3, 1};
        layouts.ForWindow(59)->X() = 99;
        // 1.5 has an exact binary form, so the comparison after reading back can be exact.
        layouts.options.minimapZoom = 1.5f;
        layouts.options.dragAll = 0;
        windows.SaveWindowInfo();
    }
    EXPECT_EQ(Stored("ITEMWNDINFO.CURRADIO3"), 3u);
    // The 99 set above never reached the registry, so Stored gives its marker. The mini-map's W is
    // likewise left out of the save.
    EXPECT_EQ(Stored("GUILDWNDINFO.X"), 0xDEADBEEFu);
    EXPECT_EQ(Stored("MINIMAPWNDINFO.W"), 0xDEADBEEFu);
    UIWindowMgr windows;
    windows.LoadWindowInfo();
    WindowLayouts& layouts = windows.GetLayouts();
    EXPECT_EQ(layouts.ForWindow(8)->values, (std::array<int32_t, 10>{1, 2, 280, 300, 300, 2, 1, 0, 3, 1}));
    EXPECT_EQ(layouts.options.minimapZoom, 1.5f);
    EXPECT_EQ(layouts.options.dragAll, 0);
}

// A window made by id receives its record; closing it clears the shown field.
class LayoutTakingWindow : public UIWindow {
public:
    // Message 34 carries a pointer to the layout record in wparam. The window keeps the pointer
    // without owning it, and still passes the message on to UIWindow.
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                     intptr_t y) override {
        if (message == 34) record = reinterpret_cast<LayoutRecord*>(wparam);
        return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
    LayoutRecord* record = nullptr;
};

TEST_F(SavedLayouts, MadeWindowsTakeTheirRecordAndClosingHidesThemNextTime) {
    // The registration is static and outlives this manager, so it is taken back at the end of the
    // test.
    UIWindowMgr::RegisterWindow(11, [] { return std::make_unique<LayoutTakingWindow>(); });
    UIWindowMgr windows;
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    windows.LoadWindowInfo();
    auto* status = static_cast<LayoutTakingWindow*>(windows.MakeWindow(11));
    ASSERT_NE(status, nullptr);
    // The pointers must be equal, not just the contents: the window shares the manager's record,
    // so the SHOW written through it next is the manager's own field.
    ASSERT_EQ(status->record, windows.GetLayouts().ForWindow(11));
    *status->record->Field("SHOW") = 1;
    windows.DeleteWindow(11);
    // SHOW was set to 1 just before, so the 0 comes from closing the window. The record is fetched
    // from the manager because status must not be used after the delete.
    EXPECT_EQ(*windows.GetLayouts().ForWindow(11)->Field("SHOW"), 0);
    windows.DeleteAllWindows();
    // The manager is a local object, so the global instance has to be put back before it goes out
    // of scope.
    UIWindowMgr::ReplaceInstance(previous);
    UIWindowMgr::RegisterWindow(11, nullptr);
}

}  // namespace
