// The tip box and the tip of the day on the real window manager: pages and
// arrows, the title's cut and its two lines, the search and its pictures, the
// trail dots and effect icons on a fake clock, the open-at-start-up box with
// its stored value, a tip link, and the tip of the day's stepping.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/setupsettings.h"
#include "base/clientinfo.h"
#include "clientdata/tipboxmgr.h"
#include "3dlib/dc.h"
#include "3dlib/3ddevice.h"
#include "3dlib/textdc.h"
#include "platform/font.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "support/image_writer.h"
#include "ui/controls/control_fixture.h"
#include "ui/controls/linkactions.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uieditctrlvariants.h"
#include "ui/controls/uilistboxkeyed.h"
#include "ui/controls/uistatic.h"
#include "ui/controls/uitextviewer.h"
#include "ui/controls/uitoggle.h"
#include "ui/windows/tiptextlist.h"
#include "support/recording_drawing.h"
#include "ui/windows/uitipboxwnd.h"
#include "ui/windows/uitipofthedaywnd.h"

namespace {

using platform::HKEY;

constexpr uint32_t kLoadingColour = 0x00FF00, kNoResultsColour = 0x202020;

class TipWindows : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        if (IsSkipped()) return;
        registry = std::make_unique<platform::ScopedRegistryFile>(dir.Path() / "registry.json");
        savedKey = g_registryKey;
        g_registryKey = kKey;
        savedSettings = SetupSettings;
        RegisterTipWindows();
        ASSERT_TRUE(CTipBoxMgr::CreateInstance());
        WriteUIBitmap("tipbox\\img_loading.bmp", 20, 20, kLoadingColour);
        WriteUIBitmap("tipbox\\img_NoSearchResults.bmp", 20, 20, kNoResultsColour);
        for (const char* name :
             {"bt_arrowL_on", "bt_arrowL_off", "bt_arrowR_on", "bt_arrowR_off", "btn_searchbar_normal",
              "btn_searchbar_over", "btn_searchbar_press", "btn_close_normal", "btn_close_over", "btn_close_press",
              "checkBox", "checkBox_check", "TipboxBG", "bg_tipbox", "btnbar_bottom", "img_noImage", "ico_effect3",
              "ico_effect4", "ico_effect6"})
            WriteUIBitmap(std::string("tipbox\\") + name + ".bmp", 16, 16, 0x404040);
        for (const char* name : {"basic_interface\\sys_close_off.bmp", "basic_interface\\sys_close_on.bmp",
                                 "btn_back.bmp", "btn_back_a.bmp", "btn_back_b.bmp", "btn_next.bmp", "btn_next_a.bmp",
                                 "btn_next_b.bmp", "btn_close.bmp", "btn_close_a.bmp", "btn_close_b.bmp",
                                 "checkbox_0.bmp", "checkbox_1.bmp", "basic_interface\\titlebar_left.bmp",
                                 "basic_interface\\titlebar_mid.bmp", "basic_interface\\titlebar_right.bmp",
                                 "basic_interface\\itemwin_left.bmp", "basic_interface\\itemwin_mid.bmp",
                                 "basic_interface\\itemwin_right.bmp", "basic_interface\\btnbar_left.bmp",
                                 "basic_interface\\btnbar_mid.bmp", "basic_interface\\btnbar_right.bmp"})
            WriteUIBitmap(name, 12, 12, 0x404040);
        CTipTextList::TipOfTheDayList().Clear();
    }
    void TearDown() override {
        if (!IsSkipped()) {
            // No picture the windows load is missing.
            for (const platform::MessageBoxRecord& box : boxes.Boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
            windows.DeleteAllWindows();
            windows.ProcessPostDeletes();
            CTipBoxMgr::DestroyInstance();
            CTipTextList::TipOfTheDayList().Clear();
            SetupSettings = savedSettings;
            g_registryKey = savedKey;
            registry.reset();
        }
        ControlTest::TearDown();
    }
    static CTipBoxMgr& Tips() { return *CTipBoxMgr::GetInstance(); }
    // One flagged tip with its pages and marks; flagged tips below 1000 take part in picks.
    static void AddTip(int32_t id, const std::string& title, std::vector<std::string> pages,
                       std::vector<TipBoxMark> marks = {}) {
        TipBoxEntry& tip = Tips().Entry(id);
        tip.title = title;
        tip.flag = true;
        tip.pages = std::move(pages);
        tip.marks = std::move(marks);
    }
    UITipboxWnd* OpenTipBox() {
        auto* box = dynamic_cast<UITipboxWnd*>(windows.MakeWindow(UITipboxWnd::kWindowId));
        EXPECT_NE(box, nullptr);
        return box;
    }
    static void Command(UIWindow* window, int32_t control, intptr_t lparam = 0) {
        window->SendMsg(nullptr, UIFrameWnd::kCommandMsg, control, lparam);
    }
    static std::vector<std::string> ViewerLines(const UITextViewer& viewer) {
        std::vector<std::string> lines;
        for (int32_t n = 0; n < viewer.GetItemCount(); ++n) lines.push_back(viewer.GetItem(n));
        return lines;
    }
    static bool Enabled(const UIBitmapButton* button) { return !button->IsDisabled() && button->GetShow() != 0; }
    static uint32_t StoredShowTips() {
        HKEY key = 0;
        uint32_t value = 99, size = sizeof value, type = 0;
        if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, kKey, 0, platform::KEY_QUERY_VALUE, &key) !=
            platform::ERROR_SUCCESS)
            return value;
        platform::RegQueryValueExA(key, "SHOWTIPSATSTARTUP", &type, &value, &size);
        platform::RegCloseKey(key);
        return value;
    }

    static constexpr const char* kKey = "Software\\Halvern Soft\\Tervalon";
    std::unique_ptr<platform::ScopedRegistryFile> registry;
    platform::RecordingMessageBoxes boxes;
    const char* savedKey = nullptr;
    SetupSettingsRecord savedSettings;
};

}  // namespace

TEST_F(TipWindows, OnePageTipAndTitles) {
    struct Case {
        std::string title;
        std::vector<std::string> shown;  // the title lines shown
        int32_t viewerY, viewerH;
    };
    const Case cases[] = {
        {"Camping#with the tent kit", {"Camping"}, 70, 245},
        // Over 30 bytes: two lines (broken at a blank), and the page moves down a line.
        {"Sharing the spoils of a long hunt with every member", {"Sharing the spoils of a long ", "hunt with every member"},
         90, 225},
    };
    for (const Case& c : cases) {
        Tips().Entry(1) = {};
        AddTip(1, c.title, {"first line\nsecond line"});
        platform::ScopedFakeClock clock;
        UITipboxWnd* box = OpenTipBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetX(), (windows.GetScreenWidth() - 640) / 2 + 120) << c.title;
        EXPECT_EQ(box->PageNumber()->GetText(), "1");
        EXPECT_EQ(box->PageCount()->GetText(), "/1");
        EXPECT_FALSE(Enabled(box->LeftArrow()));
        EXPECT_FALSE(Enabled(box->RightArrow()));
        std::vector<std::string> shown;
        for (int32_t n = 0; n < 2; ++n)
            if (box->TitleLine(n)->GetShow()) shown.push_back(box->TitleLine(n)->GetText());
        EXPECT_EQ(shown, c.shown) << c.title;
        EXPECT_EQ(box->PageViewer()->GetY(), c.viewerY);
        EXPECT_EQ(box->PageViewer()->GetHeight(), c.viewerH);
        // The page text comes with the next frame.
        EXPECT_EQ(box->PageViewer()->GetItemCount(), 0);
        box->OnProcess();
        // Each line of the page is a line of the viewer (the break stays at the second line's start).
        const std::vector<std::string> lines = ViewerLines(*box->PageViewer());
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "first line");
        EXPECT_EQ(lines[1].substr(lines[1].find_first_not_of('\n')), "second line");
        // Made again while open: the same window is shown.
        EXPECT_EQ(windows.MakeWindow(UITipboxWnd::kWindowId), box);
        Command(box, UIFrameWnd::kCloseButtonId);
        windows.ProcessPostDeletes();
        EXPECT_EQ(windows.GetWindow(UITipboxWnd::kWindowId), nullptr);
    }
}

TEST_F(TipWindows, PagesStepWithTheArrowsAndATipLinkChoosesTheTip) {
    AddTip(1, "Short", {"only"});
    AddTip(1500, "Three pages", {"one", "two", "three"});
    UITipboxWnd* box = OpenTipBox();
    ASSERT_NE(box, nullptr);
    // A tip link makes the window (here: finds it) and shows its tip from the first page.
    ASSERT_TRUE(linkaction::ShowTipLink({"1500"}));
    EXPECT_EQ(Tips().CurrentTip().title, "Three pages");
    EXPECT_EQ(box->PageCount()->GetText(), "/3");
    EXPECT_TRUE(Enabled(box->RightArrow()));
    EXPECT_FALSE(Enabled(box->LeftArrow()));
    Command(box, UITipboxWnd::ID_NEXT);
    EXPECT_EQ(box->PageNumber()->GetText(), "2");
    EXPECT_TRUE(Enabled(box->LeftArrow()));
    EXPECT_TRUE(Enabled(box->RightArrow()));
    Command(box, UITipboxWnd::ID_NEXT);  // next on the second-to-last page
    EXPECT_EQ(box->PageNumber()->GetText(), "3");
    EXPECT_FALSE(Enabled(box->RightArrow()));
    box->OnProcess();
    EXPECT_EQ(ViewerLines(*box->PageViewer()), std::vector<std::string>{"three"});
    Command(box, UITipboxWnd::ID_PREVIOUS);
    EXPECT_TRUE(Enabled(box->LeftArrow()));
    Command(box, UITipboxWnd::ID_PREVIOUS);  // previous from page 2
    EXPECT_EQ(box->PageNumber()->GetText(), "1");
    EXPECT_FALSE(Enabled(box->LeftArrow()));
    EXPECT_TRUE(Enabled(box->RightArrow()));
    // A link to a tip that does not exist keeps the tip.
    ASSERT_TRUE(linkaction::ShowTipLink({"99999999999"}));
    EXPECT_EQ(Tips().CurrentTip().title, "Three pages");
}

TEST_F(TipWindows, SearchListsTitlesAndPicturesTheOutcome) {
    AddTip(1, "Riding a mount#travel", {"ride"});
    AddTip(2, "Riding lessons", {"lesson"});
    AddTip(3, "Fishing", {"fish"});
    AddTip(4, "Riding unflagged", {"x"});
    Tips().Entry(4).flag = false;
    UITipboxWnd* box = OpenTipBox();
    ASSERT_NE(box, nullptr);
    // An empty search does nothing.
    Command(box, UITipboxWnd::ID_SEARCH);
    EXPECT_FALSE(box->ResultList()->GetShow());

    box->SearchEdit()->SetText("Riding");
    box->SendMsg(nullptr, UIFrameWnd::MSG_DEFAULT_ACTION);  // Enter: the search button
    ASSERT_TRUE(box->ResultList()->GetShow());
    ASSERT_EQ(box->ResultList()->GetItemCount(), 2);
    EXPECT_EQ(box->ResultList()->GetRow(0)->text, "Riding a mount");
    EXPECT_EQ(box->ResultList()->GetRow(1)->id, 2);
    EXPECT_TRUE(box->SearchEdit()->GetText().empty());
    EXPECT_FALSE(Enabled(box->LeftArrow()));
    EXPECT_FALSE(Enabled(box->RightArrow()));
    EXPECT_TRUE(box->PageCount()->GetText().empty());
    box->OnDraw();
    EXPECT_EQ(Pixel(*box, 5, 25), kLoadingColour);

    // Choosing a row shows its tip and hides the list.
    box->ResultList()->OnLBtnDown(5, 20);
    box->ResultList()->OnLBtnDblClk(5, 20);
    EXPECT_EQ(Tips().CurrentTip().title, "Riding lessons");
    EXPECT_FALSE(box->ResultList()->GetShow());
    EXPECT_EQ(box->TitleLine(0)->GetText(), "Riding lessons");

    box->SearchEdit()->SetText("Sailing");
    Command(box, UITipboxWnd::ID_SEARCH);
    EXPECT_TRUE(box->ResultList()->GetShow());
    EXPECT_EQ(box->ResultList()->GetItemCount(), 0);
    box->OnDraw();
    EXPECT_EQ(Pixel(*box, 5, 25), kNoResultsColour);
}

// The title bar comes first; the background, the picture and the panels
// are painted after it.
// A scaled picture pushed inside the area's top-left corner is cut there:
// its source starts at the amounts cut off, and nothing of it is drawn over
// the title bar.
TEST_F(TipWindows, AScaledPictureIsCutAtTheAreasCorner) {
    AddTip(1, "Camping", {"tent"});
    UITipboxWnd* box = OpenTipBox();
    ASSERT_NE(box, nullptr);
    std::vector<uint32_t> pixels(20 * 20, 0xFFFF0000u);
    for (size_t i = 0; i < 20 * 5; ++i) pixels[i] = 0xFF0000FFu;  // the top 5 rows blue
    const std::vector<uint8_t> bytes = WriteBmp24(20, 20, pixels);
    dir.Write("data/texture/tip_picture.bmp", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    CTipBoxMgr& tips = Tips();
    tips.m_pictureKind = CTipBoxMgr::PICTURE_BITMAP;
    tips.m_picturePath = "tip_picture.bmp";
    tips.m_pictureX = 1.0f;
    tips.m_pictureY = 17.0f;
    tips.m_clipX = 0;
    tips.m_clipY = 10;  // at scale 2: the top 5 rows of the picture cut away
    tips.m_pictureWidth = 40.0f;
    tips.m_pictureHeight = 40.0f;
    tips.m_pictureScale = 2.0f;
    box->OnDraw();
    EXPECT_EQ(Pixel(*box, 10, 17), 0xFF0000u) << "the picture's row 5 at the area's top";
    EXPECT_EQ(Pixel(*box, 10, 46), 0xFF0000u);
    EXPECT_NE(Pixel(*box, 10, 12), 0xFF0000u) << "nothing over the title bar";
    EXPECT_NE(Pixel(*box, 10, 12), 0x0000FFu);
    EXPECT_NE(Pixel(*box, 10, 47), 0xFF0000u) << "the picture ends where its full height ends";
}

TEST_F(TipWindows, TheTitleBarIsPaintedBeforeThePicture) {
    AddTip(1, "Camping", {"tent"});
    UITipboxWnd* box = OpenTipBox();
    ASSERT_NE(box, nullptr);
    RecordingDrawing drawing;
    drawing.Attach(*box);
    box->OnDraw();
    // Each is drawn once: the last of its name is the only one.
    auto at = [&](std::string_view end) {
        const RecordingDrawing::Call* call = drawing.FindPicture(end);
        return call ? static_cast<int>(call - drawing.calls.data()) : -1;
    };
    const int title = at("titlebar_left.bmp"), background = at("TipboxBG.bmp");
    ASSERT_GE(title, 0);
    ASSERT_GE(background, 0);
    EXPECT_LT(title, background);
}

TEST_F(TipWindows, TrailDotsAndEffectIconsRunOnTheClock) {
    platform::ScopedFakeClock clock(10000);
    TipBoxMark trail{6, {0, 10, 20, 60, 70}, 0.0f};      // count 0: five dots
    TipBoxMark blinker{3, {1, 50, 50, 50, 50}, 0.0f};    // blinks in place
    TipBoxMark mover{4, {0, 0, 100, 100, 100}, 2.0f};    // 100 px right in two seconds
    AddTip(1, "Marks", {"page"}, {trail, blinker, mover});
    UITipboxWnd* box = OpenTipBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Dots().size(), 5u);
    EXPECT_EQ(box->Dots()[1].x, 20.0f);  // a fifth of the way from (10, 20) to (60, 70)
    EXPECT_EQ(box->Dots()[1].y, 30.0f);
    ASSERT_EQ(box->Effects().size(), 2u);

    const auto litCount = [&] {
        int32_t lit = 0;
        for (const auto& dot : box->Dots()) lit += dot.lit ? 1 : 0;
        return lit;
    };
    // The first frame lights one dot (its clock starts at 0); then one per 300 ms.
    box->OnProcess();
    EXPECT_EQ(litCount(), 1);
    std::vector<int32_t> lit;
    std::vector<bool> blinkShown;
    std::vector<float> moverX;
    for (int32_t step = 0; step < 16; ++step) {
        clock.Advance(150);
        box->OnProcess();
        lit.push_back(litCount());
        blinkShown.push_back(box->Effects()[0].visible);
        moverX.push_back(box->Effects()[1].x);
    }
    // The dot clock takes the time of the step but is compared with the frame
    // before it: at 150 ms frames a dot lights every third frame, and after
    // the fifth all go out together.
    EXPECT_EQ(lit, (std::vector<int32_t>{1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 0, 0}));
    // Shown from the start; hidden once a second has passed, shown again 500 ms later.
    EXPECT_EQ(blinkShown, (std::vector<bool>{true, true, true, true, true, true, false, false, false, false, true, true,
                                             true, false, false, false}));
    // The mover goes 7.5 px a frame (100 px in two seconds) and starts over
    // from its start point once two seconds have passed.
    EXPECT_FLOAT_EQ(moverX[11], 12 * 7.5f);
    EXPECT_FLOAT_EQ(moverX[13], 0.0f);
    EXPECT_FLOAT_EQ(moverX[15], 15.0f);
    EXPECT_FLOAT_EQ(box->Effects()[1].y, 100.0f);
    // The lit dots and the shown icon are painted over the picture.
    box->OnDraw();
}

TEST_F(TipWindows, OpenAtStartBoxWritesTheStoredValue) {
    AddTip(1, "Any", {"page"});
    SetupSettings.showTipsAtStartup = 1;
    UITipboxWnd* box = OpenTipBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->OpenAtStartBox()->GetCheck(), 1);
    box->OpenAtStartBox()->SetCheck(0);
    EXPECT_EQ(SetupSettings.showTipsAtStartup, 0);
    EXPECT_EQ(StoredShowTips(), 0u);

    auto* day = dynamic_cast<UITipOfTheDayWnd*>(windows.MakeWindow(UITipOfTheDayWnd::kWindowId));
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->OpenAtStartBox()->GetCheck(), 0);
    day->OpenAtStartBox()->SetCheck(1);
    EXPECT_EQ(SetupSettings.showTipsAtStartup, 1);
    EXPECT_EQ(StoredShowTips(), 1u);
}

// The check box's and the close button's words are the program's own Korean
// ones ("시작할 때 열기", "닫기"): under a Latin language too they are measured
// and drawn as Korean, not as the Latin letters of their bytes.
TEST_F(TipWindows, TheFixedKoreanLabelsAreDrawnAsKoreanUnderALatinLanguage) {
    g_serviceType = 1;
    g_codePage = 1252;
    g_languageType = 1;
    AddTip(1, "Any", {"page"});
    UITipboxWnd* box = OpenTipBox();
    ASSERT_NE(box, nullptr);
    const std::string label = "\xbd\xc3\xc0\xdb\xc7\xd2\x20\xb6\xa7\x20\xbf\xad\xb1\xe2";
    auto scratch = g_3dDevice.CreateDCBitmap(200, 20);
    ASSERT_NE(scratch, nullptr);
    platform::SIZE asKorean{}, asLatin{};
    {
        CTextDC text(scratch.get());
        text.SetFont(0, 12, false, false);
        text.MeasureRun(&asKorean, label.c_str(), static_cast<int>(label.size()), platform::HANGUL_CHARSET);
        text.MeasureRun(&asLatin, label.c_str(), static_cast<int>(label.size()), platform::ANSI_CHARSET);
    }
    ASSERT_NE(asKorean.cx, asLatin.cx);
    EXPECT_EQ(box->OpenAtStartBox()->GetTextWidth(label.c_str(), 0, 0, 12, false), asKorean.cx);
    const UIWindow* close = nullptr;
    for (const auto& child : box->Children())
        if (dynamic_cast<const UIBmpTextButton*>(child.get())) close = child.get();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetDC()->m_textCharset, platform::HANGUL_CHARSET);
}

TEST_F(TipWindows, TipOfTheDayStepsRoundAndStaysEmptyWithoutTips) {
    // No tips: the window is empty and its buttons do nothing.
    CTipTextList::TipOfTheDayList().loaded = true;
    auto* day = dynamic_cast<UITipOfTheDayWnd*>(windows.MakeWindow(UITipOfTheDayWnd::kWindowId));
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->GetWidth(), UITipOfTheDayWnd::kWidth);
    EXPECT_EQ(day->Viewer()->GetItemCount(), 0);
    Command(day, UITipOfTheDayWnd::ID_NEXT);
    Command(day, UITipOfTheDayWnd::ID_BACK);
    EXPECT_EQ(day->Viewer()->GetItemCount(), 0);
    day->OnDraw();
    Command(day, UIFrameWnd::kCloseButtonId);
    windows.ProcessPostDeletes();
    EXPECT_EQ(windows.GetWindow(UITipOfTheDayWnd::kWindowId), nullptr);

    CTipTextList::TipOfTheDayList().AppendTips("Rest to heal#Buy arrows\nin town#Mind your weight#");
    day = dynamic_cast<UITipOfTheDayWnd*>(windows.MakeWindow(UITipOfTheDayWnd::kWindowId));
    ASSERT_NE(day, nullptr);
    for (int32_t n = 0; n < 3 && day->ShownTip() != 2; ++n) Command(day, UITipOfTheDayWnd::ID_NEXT);
    ASSERT_EQ(day->ShownTip(), 2);
    Command(day, UITipOfTheDayWnd::ID_NEXT);  // after the last, the first
    EXPECT_EQ(day->ShownTip(), 0);
    const std::vector<std::string> lines = ViewerLines(*day->Viewer());
    ASSERT_EQ(lines.size(), 2u);  // the heading, then the tip's line
    EXPECT_EQ(lines[1], "Rest to heal");
    Command(day, UITipOfTheDayWnd::ID_BACK);  // before the first, the last
    EXPECT_EQ(day->ShownTip(), 2);
    Command(day, UITipOfTheDayWnd::ID_BACK);
    EXPECT_EQ(ViewerLines(*day->Viewer()), (std::vector<std::string>{lines[0], "Buy arrows", "in town"}));
}
