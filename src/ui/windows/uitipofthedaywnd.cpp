/*
 * Shows one tip of the day as a heading and its lines, starting with a random one. OnCreate builds
 * the buttons, viewer and check box and then calls ShowTip, which remembers the index in m_tip and
 * fills the viewer. Back and Next arrive as commands in SendMsg and step from m_tip around the
 * list, while the check box stores its setting as soon as it changes.
 */
#include "ui/windows/uitipofthedaywnd.h"

#include <memory>
#include <string>

#include "app/setupsettings.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitextviewer.h"
#include "ui/controls/uitoggle.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/tiptextlist.h"

namespace {

constexpr int32_t kDayTitle = 174, kDayHeading = 175, kDayOpenAtStartLabel = 176;
// The value the viewer's lines carry.
constexpr intptr_t kDayLineValue = 38;
constexpr int32_t kDayButtonsFromBottom = 24, kDayBoxFromBottom = 20;
constexpr int32_t kDayTitleBarHeight = 17, kDayEdgeStep = 8, kDayTile = 32;

// One row for each bottom button. Only x is kept, since y depends on the window's height and is
// worked out in OnCreate.
struct DayButton {
    const char* name;
    int32_t x;
    int32_t id;
    const char* toolTip;
};
constexpr DayButton kDayButtons[] = {{"btn_back", 144, UITipOfTheDayWnd::ID_BACK, nullptr},
                                     {"btn_next", 189, UITipOfTheDayWnd::ID_NEXT, nullptr},
                                     {"btn_close", 234, UIFrameWnd::kCloseButtonId, "/tip"}};

}  // namespace

UITipOfTheDayWnd::UITipOfTheDayWnd() : UIFrameWnd(false) {}

UITipOfTheDayWnd::~UITipOfTheDayWnd() = default;

void UITipOfTheDayWnd::OnCreate(int32_t w, int32_t h) {
    for (const DayButton& b : kDayButtons) {
        const std::string base = controls::UIPath(b.name);
        // The suffixes follow the button's states: the bare name is normal, "_a" hovered and "_b"
        // pressed.
        AddBitmapButton(*this, b.id, base + ".bmp", base + "_a.bmp", base + "_b.bmp", b.toolTip)
            ->Move(b.x, h - kDayButtonsFromBottom);
    }
    m_defaultControlId = ID_BACK;
    auto viewer = std::make_unique<UITextViewer>();
    // Leaves 10 pixels at either side and ends at h - 33, which is 9 pixels above the row of
    // buttons at h - 24.
    viewer->CreateAt(10, 22, w - 20, h - 55, 0);
    viewer->SetBackgroundColour(SkinChipFill(2, 2));
    m_viewer = viewer.get();
    AddChild(std::move(viewer));

    m_openAtStart = SetupSettings.showTipsAtStartup;
    const char* label = MsgStr(kDayOpenAtStartLabel);
    auto box = std::make_unique<UICheckBox>();
    box->Create(GetTextWidth(label, 0, 0, 12, false) + 12, 12);
    box->SetBitmapAndText(controls::UIPath("checkbox_1.bmp").c_str(), controls::UIPath("checkbox_0.bmp").c_str(),
                          label);
    box->SetId(ID_OPEN_AT_START);
    // Setting the stored state must not count as a click, or opening the window would write the
    // setting back.
    box->SetCheckNoNotify(m_openAtStart);
    box->Move(10, h - kDayBoxFromBottom);
    m_openAtStartBox = box.get();
    AddChild(std::move(box));

    // Comes last because ShowTip uses the viewer without a null test. The count is tested before
    // the division; with no tips the viewer stays empty.
    if (const int32_t count = CTipTextList::GetTipOfTheDayCount(); count > 0) ShowTip(ClientRand() % count);
}

// Replaces the viewer's content with the heading and the tip's lines. The index isn't checked
// here: Back, Next and OnCreate pass one within the count.
void UITipOfTheDayWnd::ShowTip(int32_t index) {
    m_tip = index;
    m_viewer->ClearItems();
    std::string heading = MsgStr(kDayHeading);
    m_viewer->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(heading.data()), kDayLineValue);
    // Each line is a copy that lasts for one turn of the loop, and the viewer is handed its
    // address.
    for (std::string line : CTipTextList::GetTipOfTheDay(index))
        m_viewer->SendMsg(this, UITextViewer::MSG_ADD_TEXT, reinterpret_cast<intptr_t>(line.data()), kDayLineValue);
    Invalidate();
}

intptr_t UITipOfTheDayWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                                   intptr_t y) {
    if (message == MSG_SHOW_TIP) {
        // Shows the same tip again, which reads its lines afresh from the list.
        ShowTip(m_tip);
        return 0;
    }
    if (message != kCommandMsg) return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    const int32_t count = CTipTextList::GetTipOfTheDayCount();
    switch (wparam) {
        case kCloseButtonId:
            if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            break;
        case ID_OPEN_AT_START:
            m_openAtStart = static_cast<int32_t>(lparam);
            StoreOpenTipsAtStartup(m_openAtStart);
            break;
        case ID_NEXT:
            // Wraps around at the end: with 10 tips, 9 is followed by 0. With no tips the command
            // does nothing.
            if (count > 0) ShowTip(m_tip + 1 >= count ? 0 : m_tip + 1);
            break;
        case ID_BACK:
            // The other way round, 0 steps to 9 when there are 10 tips.
            if (count > 0) ShowTip(m_tip <= 0 ? count - 1 : m_tip - 1);
            break;
        default: break;
    }
    return 0;
}

// Builds the frame from small pieces so that it fits the window's size: edges first, then plain
// fills, then the button bar and the tiles over them.
void UITipOfTheDayWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kDayTitle), 0);
    // The height between the title bar's 17 pixels and the 21 kept free at the bottom.
    const int32_t inner = m_h - 38;
    if (m_h <= kDayTitleBarHeight) return;
    CBitmapRes* left = controls::LoadUIBitmap(controls::UIPath("basic_interface\\itemwin_left.bmp"));
    CBitmapRes* right = controls::LoadUIBitmap(controls::UIPath("basic_interface\\itemwin_right.bmp"));
    // Rounded up so that the edges leave no gap: 100 pixels take 13 pieces of 8. The 4 pixels too
    // many are drawn before the button bar, not after it.
    const int32_t edgeSteps = inner > 0 ? (inner + kDayEdgeStep - 1) / kDayEdgeStep : 0;
    for (int32_t n = 0; n < edgeSteps; ++n) {
        const int32_t y = kDayTitleBarHeight + n * kDayEdgeStep;
        if (left) DrawBitmap(0, y, left, true);
        if (right) DrawBitmap(m_w - right->m_width, y, right, true);
    }
    const uint32_t chip = SkinChipFill(2, 2);
    // Rounded down, unlike the edges: 100 pixels hold 3 rows of 32, and the second fill below
    // colours the 4 pixels left over, from y 113.
    const int32_t rows = inner > 0 ? inner / kDayTile : 0;
    if (inner > 0) {
        FillBox(20, kDayTitleBarHeight, (m_w - 60) % kDayTile, inner, chip);
        FillBox(20, kDayTitleBarHeight + rows * kDayTile, m_w - 24, inner % kDayTile, chip);
    }
    DrawButtonBar(0, 0, 2);
    for (int32_t row = 0; row < rows; ++row) DrawItemWinMid(40, kDayTitleBarHeight + kDayTile * row);
    // Only the first column, at x 40, gets a tile; this fill takes the place of the other columns.
    // At a width of 280, 7 columns fit, so it covers 6 * 32 = 192 pixels from x 72.
    FillBox(72, kDayTitleBarHeight, kDayTile * ((m_w - 40) / kDayTile - 1), kDayTile * rows, chip);
}
