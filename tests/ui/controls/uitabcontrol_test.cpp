// The tab strip: its size follows its tabs, clicks and drags tell the parent,
// renames in place are refused when empty or too wide, and the drawing of the
// tabs and their "new" markers.
#include <filesystem>
#include <memory>

#include "base/msgstringtable.h"
#include "control_fixture.h"
#include "platform/path.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitabcontrol.h"

namespace {

// A manager whose modal boxes are only recorded.
class TabBoxRecordingWindowMgr : public UIWindowMgr {
public:
    int32_t ShowModalMessageBox(const std::string& text, int32_t, int32_t, int32_t, uint32_t,
                                const std::string& title, int32_t width, int32_t height, uint8_t) override {
        boxes.push_back(text + "|" + title + "|" + std::to_string(width) + "x" + std::to_string(height));
        return MODAL_OK;
    }
    std::vector<std::string> boxes;
};

class TabControlTest : public TextInputControlTest {
protected:
    // A strip of the style with tabs labelled by the texts.
    UITabControl* MakeStrip(int32_t style, int32_t margin, std::initializer_list<const char*> labels,
                            bool rename = false, bool uniform = false) {
        auto* strip = Adopt(std::make_unique<UITabControl>());
        strip->Init(style, 20, margin, uniform, false, rename, 0x00FF00, 0x0000FF, 0xFF0000, 0x00FFFF, 0, 0x808080);
        for (const char* label : labels) strip->AddTab(label);
        strip->Move(10, 10);
        parent->sent.clear();
        return strip;
    }
    // The pixel in the colour order the strip is given its colours (red low).
    static uint32_t TabColour(const UIWindow& window, int32_t x, int32_t y) {
        const uint32_t p = Pixel(window, x, y);
        return (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
    }
};

}  // namespace

TEST_F(TabControlTest, StripSizeFollowsTheTabs) {
    // Empty labels measure nothing, so the margin alone gives each length.
    UITabControl* strip = MakeStrip(UITabControl::STYLE_HORIZONTAL_DOWN, 40, {"", "", ""});
    EXPECT_EQ(strip->GetWidth(), 118);
    EXPECT_EQ(strip->GetHeight(), 21);
    EXPECT_EQ(strip->TabOffset(2), 78);
    EXPECT_EQ(strip->GetCurrentTab(), 0);

    // Measured labels: neighbouring tabs share a pixel.
    UITabControl* named = MakeStrip(UITabControl::STYLE_HORIZONTAL_UP, 10, {"Gear", "Wide label", "X"});
    const std::vector<int32_t>& l = named->GetTabLengths();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_GT(l[1], l[0]);
    EXPECT_EQ(named->TabOffset(2), l[0] + l[1] - 2);
    EXPECT_EQ(named->GetWidth(), l[0] + l[1] + l[2] - 3 + 1);
    EXPECT_EQ(named->HitTestTab(l[0] - 1, 5), 0);
    EXPECT_EQ(named->HitTestTab(l[0], 5), 1);
    EXPECT_EQ(named->HitTestTab(l[0] + l[1] + l[2], 5), -1);

    // Vertical strips run down; uniform lengths take the longest label.
    UITabControl* side = MakeStrip(UITabControl::STYLE_VERTICAL_RIGHT, 6, {"AB", "ABCD"}, false, true);
    const std::vector<int32_t>& v = side->GetTabLengths();
    EXPECT_EQ(v[0], v[1]);
    EXPECT_EQ(side->GetWidth(), 21);
    EXPECT_EQ(side->GetHeight(), 2 * v[0] - 2 + 1);
    EXPECT_EQ(side->HitTestTab(500, v[0] + 1), 1);

    side->RemoveTab(7);  // outside: nothing
    EXPECT_EQ(side->GetTabCount(), 2);
    side->RemoveTab(0);
    EXPECT_EQ(side->GetTabCount(), 1);
    EXPECT_EQ(side->GetHeight(), v[0]);
    side->RemoveAllTabs();
    EXPECT_EQ(side->GetTabCount(), 0);
    EXPECT_EQ(side->HitTestTab(1, 1), -1);
}

TEST_F(TabControlTest, ClicksSelectAndTellTheParent) {
    UITabControl* strip = MakeStrip(UITabControl::STYLE_HORIZONTAL_DOWN, 40, {"", "", ""});
    strip->OnLBtnDown(200, 5);  // beyond the last tab
    EXPECT_TRUE(parent->sent.empty());
    EXPECT_EQ(windows.GetCapture(), nullptr);

    strip->OnLBtnDown(45, 5);
    EXPECT_EQ(strip->GetCurrentTab(), 1);
    ASSERT_EQ(parent->Of(UITabControl::kMsgTabChanged).size(), 1u);
    EXPECT_EQ(parent->Of(UITabControl::kMsgTabChanged)[0], (SentMsg{strip, 22, 1, 0, 0, 0}));
    EXPECT_EQ(windows.GetCapture(), strip);

    // The mouse still where it was pressed: a click, no drag.
    strip->OnMouseMove(45, 5);
    EXPECT_TRUE(parent->Of(UITabControl::kMsgTabDragged).empty());
    // Dragging: the first report, then only moves of more than 5 left or up.
    strip->OnMouseMove(50, 5);
    strip->OnMouseMove(80, 30);  // right and down count as small
    strip->OnMouseMove(46, 5);
    EXPECT_EQ(parent->Of(UITabControl::kMsgTabDragged).size(), 1u);
    strip->OnMouseMove(43, 5);
    EXPECT_EQ(parent->Of(UITabControl::kMsgTabDragged).size(), 2u);
    strip->OnLBtnUp(43, 5);
    EXPECT_EQ(windows.GetCapture(), nullptr);
    strip->OnMouseMove(0, 0);  // no capture: nothing
    EXPECT_EQ(parent->Of(UITabControl::kMsgTabDragged).size(), 2u);

    // An index past the tabs still tells the parent, with the tab unchanged.
    parent->sent.clear();
    strip->SelectTab(3);
    ASSERT_EQ(parent->Of(UITabControl::kMsgTabChanged).size(), 1u);
    EXPECT_EQ(parent->Of(UITabControl::kMsgTabChanged)[0].wparam, 1);
    strip->SelectTab(2);
    EXPECT_EQ(strip->GetCurrentTab(), 2);

    // Message 0 from anything but the rename edit goes up without arguments.
    parent->sent.clear();
    strip->SendMsg(parent, 0, 5, 6, 7, 8);
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{strip, 0, 0, 0, 0, 0}}));
}

TEST_F(TabControlTest, RenameInPlace) {
    dir.Write("data/msgStringTable.txt", [] {
        std::string table;
        for (int id = 0; id < kMsgStringCount; ++id) table += (id == 1577 ? "Too wide" : "M") + std::string("#\r\n");
        return table;
    }());
    platform::ClearPathCache();
    LoadMsgStringTable();

    UITabControl* strip = MakeStrip(UITabControl::STYLE_HORIZONTAL_DOWN, 10, {"One", "Two", "Three"}, true);
    UIEditCtrl2* edit = strip->GetRenameEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetX(), UITabControl::kParkedAt);
    strip->SelectTab(1);
    strip->OnLBtnDblClk(5, 5);
    EXPECT_EQ(edit->GetX(), strip->TabOffset(1) + 2);
    EXPECT_EQ(edit->GetY(), 2);
    EXPECT_EQ(edit->GetWidth(), strip->GetTabLengths()[1] - 4);
    EXPECT_EQ(edit->GetHeight(), strip->GetHeight() - 2);
    EXPECT_EQ(windows.GetFocus(), edit);
    EXPECT_EQ(edit->GetText(), "Two");

    // Empty: the edit stays open and the label stays.
    edit->SetText("");
    parent->sent.clear();
    strip->SendMsg(edit, 0, 0, 0, 0, 0);
    EXPECT_TRUE(strip->IsRenaming());
    EXPECT_EQ(strip->GetLabels()[1], "Two");
    EXPECT_TRUE(parent->sent.empty());

    // Too wide for the parent (400 - 90 over three tabs): message 1577, old label.
    TabBoxRecordingWindowMgr boxes;
    UIWindowMgr::ReplaceInstance(&boxes);
    edit->SetText("A label far too long for the strip to hold");
    strip->SendMsg(edit, 0, 0, 0, 0, 0);
    UIWindowMgr::ReplaceInstance(&windows);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0], "Too wide|\xb8\xde\xbd\xc3\xc1\xf6|280x120");
    EXPECT_EQ(strip->GetLabels()[1], "Two");
    EXPECT_FALSE(strip->IsRenaming());
    EXPECT_TRUE(parent->Of(UITabControl::kMsgTabDraw).empty());

    // Accepted: the parent hears the text, the index and the old width (the strip became narrower).
    strip->OnLBtnDblClk(5, 5);
    const int32_t oldWidth = strip->GetWidth();
    edit->SetText("2");
    strip->SendMsg(edit, 0, 0, 0, 0, 0);
    EXPECT_EQ(strip->GetLabels()[1], "2");
    EXPECT_LT(strip->GetWidth(), oldWidth);
    const std::vector<SentMsg> renamed = parent->Of(UITabControl::kMsgTabDraw);
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(renamed[0].wparam), "2");
    EXPECT_EQ(renamed[0].lparam, 1);
    EXPECT_EQ(renamed[0].extra1, oldWidth);
    EXPECT_FALSE(strip->IsRenaming());

    // Cancelled (wparam 1): parked, label kept.
    strip->OnLBtnDblClk(5, 5);
    edit->SetText("Other");
    strip->SendMsg(edit, 0, 1, 0, 0, 0);
    EXPECT_FALSE(strip->IsRenaming());
    EXPECT_EQ(strip->GetLabels()[1], "2");

    // No rename on vertical strips or where renaming is not allowed.
    UITabControl* side = MakeStrip(UITabControl::STYLE_VERTICAL_LEFT, 10, {"A"}, true);
    side->OnLBtnDblClk(5, 5);
    EXPECT_FALSE(side->IsRenaming());
    UITabControl* fixed = MakeStrip(UITabControl::STYLE_HORIZONTAL_UP, 10, {"A"}, false);
    fixed->OnLBtnDblClk(5, 5);
    EXPECT_FALSE(fixed->IsRenaming());

    std::filesystem::remove(dir.Path() / "data/msgStringTable.txt");
    platform::ClearPathCache();
    LoadMsgStringTable();
}

TEST_F(TabControlTest, DrawsTabsAndNewMarkers) {
    UITabControl* strip = MakeStrip(UITabControl::STYLE_HORIZONTAL_DOWN, 40, {"", ""});
    strip->OnDraw();
    EXPECT_EQ(parent->sent, (std::vector<SentMsg>{{strip, UITabControl::kMsgTabDraw, 0, 0, 0, 0}}));
    // Current tab 0: its body and outline; tab 1 sits one lower with the closing line.
    EXPECT_EQ(TabColour(*strip, 5, 5), 0x00FF00u);
    EXPECT_EQ(TabColour(*strip, 5, 0), 0xFF0000u);
    EXPECT_EQ(TabColour(*strip, 50, 5), 0x0000FFu);
    EXPECT_EQ(TabColour(*strip, 50, 1), 0x00FFFFu);
    EXPECT_EQ(TabColour(*strip, 50, 19), 0xFF0000u);
    strip->SetTabColor(1, 0x123456);
    strip->OnDraw();
    EXPECT_EQ(TabColour(*strip, 50, 5), 0x123456u);

    // The marker stands at (1, offset + 2) whatever the style.
    WriteUIBitmap("basic_interface\\icon_new.bmp", 4, 4, 0xABCDEF);
    UITabControl* side = MakeStrip(UITabControl::STYLE_VERTICAL_RIGHT, 30, {"", "", ""});
    side->SetTabFlag(2, true);
    side->SetTabFlag(9, true);  // outside: nothing
    side->OnDraw();
    EXPECT_EQ(Pixel(*side, 1, side->TabOffset(2) + 2), 0xABCDEFu);
    EXPECT_NE(Pixel(*side, 1, side->TabOffset(1) + 2), 0xABCDEFu);
    // On a horizontal strip that place lies below a later tab's top: here outside the strip.
    strip->SetTabFlag(1, true);
    strip->OnDraw();
    EXPECT_NE(Pixel(*strip, 41, 2), 0xABCDEFu);
    EXPECT_NE(Pixel(*strip, 1, 2), 0xABCDEFu);
}
