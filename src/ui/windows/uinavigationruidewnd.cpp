/*
 * Fills and serves two small windows beside the navigation window, both working from the shared
 * CNaviMgr. The route list is rebuilt from the manager's route nodes and target, on creation, on a
 * command and on a REFRESH message, which the navigation window sends after looking for a route.
 * The road-icon window turns a click into a style number, hands it to the navigation window to
 * store and moves its selection frame there. Neither window keeps route or style data of its own.
 */
#include "ui/windows/uinavigationruidewnd.h"

#include <memory>
#include <string>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "navigation/navi_map.h"
#include "navigation/navimgr.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uilistbox_navisearch.h"
#include "ui/controls/uistatic.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowmessages.h"
#include "ui/windows/uinavigationv4wnd.h"

namespace {

constexpr int32_t kSideTipClose = 3045;
constexpr int32_t kSideRouteTitle = 3204, kSideRoadIconTitle = 3203;
constexpr uint32_t kSideRouteBoxColour = 0xCCCCCC;
// Lines are at most this long, terminator included.
constexpr int32_t kSideRouteLineBytes = 50;

// Passes 49, leaving one of the 50 bytes for the terminator.
std::string SideRouteLine(const std::string& text) { return UIWindow::CutTextToBytes(text.c_str(), kSideRouteLineBytes - 1); }

std::string SidePath(const char* name) { return controls::UIPath((std::string("navigation_interface3\\") + name).c_str()); }

}  // namespace

UINavigationRuideWnd::UINavigationRuideWnd() : UIFrameWnd(false) {}

// m_list is a raw pointer to a child; it can still be used here because a destructor's body runs
// before the base class is destroyed.
UINavigationRuideWnd::~UINavigationRuideWnd() {
    if (m_list) m_list->ClearItems();
}

void UINavigationRuideWnd::OnCreate(int32_t w, int32_t) {
    MakeCloseButton(MsgStr(kSideTipClose), 0);
    auto list = std::make_unique<UIListBox_NaviSearch>();
    list->CreateAt(2, 20, w - 4, 293, 0);
    list->SetBackground(255, 255, 255);
    list->SetId(kListId);
    // The pointer is taken before the move; afterwards the local unique_ptr is null. It must be
    // set before FillRouteList, which returns at once without a list.
    m_list = list.get();
    AddChild(std::move(list));
    FillRouteList();
}

void UINavigationRuideWnd::FillRouteList() {
    if (!m_list) return;
    const CNaviMgr& navi = InstanceCNaviMgr();
    m_list->ClearItems();
    // Each row is one AddValue and one AddItem. A null node adds neither, so values and texts stay
    // paired.
    for (size_t i = 0; i < navi.GetRouteNodeCount(); ++i) {
        const CNavi_Link* node = navi.GetRouteNode(static_cast<int32_t>(i));
        if (!node) continue;
        const CNavi_Map* map = node->GetMap();
        const auto [x, y] = node->GetPosition();
        m_list->AddValue(i == 0 ? UIListBox_NaviSearch::VALUE_ROUTE_START : UIListBox_NaviSearch::VALUE_ROUTE_STEP);
        m_list->AddItem(SideRouteLine(FormatMsg("%s (%d %d)", map ? map->GetName() : "", x, y)).c_str());
        m_list->Invalidate();
    }
    const auto [cellX, cellY] = navi.GetTargetCell();
    const CNavi_Map* target = navi.GetTargetMap();
    const char* name = target ? target->GetName() : "";
    // The target row is added even when there is no route or target map; the name is then empty.
    m_list->AddValue(UIListBox_NaviSearch::VALUE_ROUTE_TARGET);
    // A target cell x below 1 means no particular cell, so the name stands alone: cell (0, 0) on
    // "Town" gives "Town", cell (150, 180) gives "Town (150 180)". The name goes in as an
    // argument, so a percent sign in it stays plain text.
    m_list->AddItem(SideRouteLine(cellX < 1 ? FormatMsg("%s", name) : FormatMsg("%s (%d %d)", name, cellX, cellY)).c_str());
    m_list->Invalidate();
}

intptr_t UINavigationRuideWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == kCloseButtonId)
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            // Any command, a click on a line too, builds the list again.
            FillRouteList();
            Invalidate();
            return 0;
        case windowmsg::REFRESH:
            FillRouteList();
            Invalidate();
            return 0;
        default: return 0;
    }
}

void UINavigationRuideWnd::OnDraw() {
    // Painted first: the title bar, body and button bar go on top of it.
    FillBox(0, 0, 272, 338, kSideRouteBoxColour);
    DrawTitleBar(false, MsgStr(kSideRouteTitle), 0);
    DrawBody(17, m_w, nullptr);
    DrawButtonBar(0, m_w, 1);
}

// ---------------------------------------------------------------------------

UINavigationroadiconWnd::UINavigationroadiconWnd() : UIFrameWnd(false) {}

// Column c covers x from 36c - 25 to 30 further, both ends included: 11..41, 47..77, 83..113,
// 119..149. The point (50, 70) is in row 2, column 2, so style (2 - 1) * 4 + 2 = 6; x = 44 falls
// in a gap and gives 0.
int32_t UINavigationroadiconWnd::StyleAt(int32_t x, int32_t y) {
    int32_t row = 0;
    if (y >= 25 && y <= 55) row = 1;
    else if (y >= 63 && y <= 91) row = 2;
    if (row == 0) return 0;
    for (int32_t column = 1; column <= 4; ++column) {
        const int32_t left = 36 * column - 25;
        if (x >= left && x <= left + 30) return (row - 1) * 4 + column;
    }
    return 0;
}

// Style 6 gives column 2 and the lower row, so (46, 60), one pixel left of where StyleAt begins
// that icon. Style 0 gives (0, 24) and style 9 gives (0, 60).
void UINavigationroadiconWnd::FramePlace(int32_t style, int32_t& x, int32_t& y) {
    if (style < 1 || style > kStyles) {
        x = 0;
        y = style < 5 ? 24 : 60;
        return;
    }
    const int32_t column = (style - 1) % 4 + 1;
    x = 36 * column - 26;
    y = style <= 4 ? 24 : 60;
}

void UINavigationroadiconWnd::OnCreate(int32_t, int32_t) {
    MakeCloseButton(MsgStr(kSideTipClose), 0);
    auto frame = std::make_unique<UIStaticBitmap>();
    const std::string path = SidePath("img_roadIocn_bg_select.bmp");
    frame->SetBitmap(path.c_str());
    // The bitmap has to be set first, as the frame takes its size from it.
    frame->Create(frame->GetWidth(), frame->GetHeight());
    int32_t x = 0, y = 0;
    FramePlace(InstanceCNaviMgr().m_gridStyle, x, y);
    frame->Move(x, y);
    frame->SetShow(1);
    m_frame = frame.get();
    AddChild(std::move(frame));
}

void UINavigationroadiconWnd::OnDraw() {
    const int32_t top = DrawTitleBar(false, MsgStr(kSideRoadIconTitle), 0);
    DrawBitmap(0, top, controls::LoadUIBitmap(SidePath("bg_roadIocn_select.bmp")), true);
}

void UINavigationroadiconWnd::OnLBtnUp(int32_t x, int32_t y) {
    // This window does not store the style: the navigation window does, in SetRoadIconStyle. A
    // click between the icons leaves style and frame alone.
    if (const int32_t style = StyleAt(x, y); style != 0) {
        if (UIWindowMgr* windows = InstanceUIWindowMgr())
            if (UIWindow* navigation = windows->GetWindow(UINavigationV4Wnd::kWindowId))
                navigation->SendMsg(nullptr, UINavigationV4Wnd::MSG_ROAD_ICON_STYLE, style);
        int32_t fx = 0, fy = 0;
        FramePlace(style, fx, fy);
        if (m_frame) m_frame->Move(fx, fy);
    }
    Invalidate();
    UIFrameWnd::OnLBtnUp(x, y);
}

intptr_t UINavigationroadiconWnd::SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t, intptr_t,
                                          intptr_t) {
    if (message == kCommandMsg && wparam == kCloseButtonId)
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
    return 0;
}

void RegisterNavigationSideWindows() {
    UIWindowMgr::RegisterWindow(UINavigationRuideWnd::kWindowId, [] { return std::make_unique<UINavigationRuideWnd>(); });
    UIWindowMgr::RegisterWindow(UINavigationroadiconWnd::kWindowId,
                                [] { return std::make_unique<UINavigationroadiconWnd>(); });
}
