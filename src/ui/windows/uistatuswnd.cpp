/*
 * Draws the character's values straight from the client data each time and keeps no copy of them.
 * A click on an arrow arrives as a command message, is checked against the free points and leaves
 * as a request to the game mode; the points themselves are not changed here. A saved layout record
 * comes in by message, is held by pointer and is written back when the window stores its info.
 * Folding swaps the height between the title strip and a remembered full height, and drawing,
 * hovering and saving all depend on which of the two is current.
 */
#include "ui/windows/uistatuswnd.h"

#include <cstdio>
#include <memory>
#include <string>

#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/snapmgr.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"
#include "ui/windows/guildinfo.h"

namespace {

constexpr int32_t kStatButtonX = 79;
// A raise button that can't be used is parked here, left of the window, and IsRaiseButtonShown
// tells the two places apart by the sign of x.
constexpr int32_t kStatHiddenButtonX = -261;
constexpr uint32_t kStatBlack = 0x000000, kStatWhite = 0xFFFFFF;
constexpr int32_t kStatMsgTitle = 105;
// The stat labels' tips are balloons of style 1.
constexpr uint8_t kStatTipStyle = 1;
// The game mode's stat raise: the parameter (13 STR .. 18 LUK) and the amount.
constexpr int32_t kStatModeRaiseStat = 30;
constexpr int32_t kStatFirstStatParam = 13;
// "유저인터페이스\basic_interface\..." pictures.
constexpr const char* kStatTitleBar = "basic_interface\\titlebar_fix.bmp";
constexpr const char* kStatBody = "basic_interface\\statwin_bg.bmp";
constexpr const char* kStatRaiseArrow = "basic_interface\\arw_right.bmp";

// The tool-tip zones: the label's place and its message string.
struct StatHoverZone {
    int32_t x, y, message;
};
constexpr StatHoverZone kStatHoverZones[] = {
    {25, 22, 3112},  {25, 38, 3113},  {25, 54, 3114},  {25, 70, 3115},  {25, 86, 3116},  {25, 102, 3117},
    {128, 22, 3118}, {128, 38, 3124}, {128, 54, 3120}, {128, 70, 3121}, {128, 86, 3123}, {128, 102, 3122},
    {210, 22, 3119}, {210, 38, 3125}, {210, 54, 3126}, {210, 70, 3127},
};

CClientData* StatData() { return InstanceCClientData(); }

void StatText(UIWindow& window, int32_t x, int32_t y, const std::string& text, int32_t face, int32_t height,
          uint32_t colour) {
    window.TextOut(x, y, text.c_str(), static_cast<int32_t>(text.size()), face, height, colour);
}

void StatRightText(UIWindow& window, int32_t right, int32_t y, const std::string& text, int32_t face, int32_t height) {
    window.TextOutRightAligned(right, y, text.c_str(), static_cast<int32_t>(text.size()), face, height, kStatBlack);
}

std::string StatPair(int32_t a, int32_t b) { return std::to_string(a) + " + " + std::to_string(b); }

}  // namespace

UIStatusWnd::UIStatusWnd() : UIFrameWnd(false) {}

void UIStatusWnd::OnCreate(int32_t w, int32_t h) {
    MakeBaseButton();
    MakeCloseButton("Alt+A", w);
    MakeMiniButton("Ctrl+A", w);
    const std::string arrow = controls::UIPath(kStatRaiseArrow);
    // AddChild takes ownership, so the array holds plain pointers that are good only while the
    // children live. The buttons start in the shown column, the first at y 6 + 17 = 23, and
    // PlaceButtons later parks those that can't be paid for.
    for (int32_t i = 0; i < 6; ++i) {
        auto button = std::make_unique<UIBitmapButton>();
        for (int32_t look : {UIBitmapButton::BITMAP_NORMAL, UIBitmapButton::BITMAP_OVER, UIBitmapButton::BITMAP_PRESSED})
            button->SetBitmapName(arrow.c_str(), look);
        button->Create(button->GetLargestWidth(), button->GetLargestHeight());
        button->Move(kStatButtonX, kRowOffsets[static_cast<size_t>(i)] + kBodyTop);
        // SendMsg subtracts the same base to get the stat index back: id 191 is stat 2.
        button->SetId(static_cast<uint32_t>(kFirstRaiseControl + i));
        m_raiseButtons[static_cast<size_t>(i)] = button.get();
        AddChild(std::move(button));
    }
    m_fullHeight = h;
}

intptr_t UIStatusWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                              intptr_t y) {
    switch (message) {
        case kCommandMsg:
            if (wparam == kCloseButtonId) {
                if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
            } else if (wparam == kMiniButtonId) {
                ToggleCollapse();
            } else if (wparam >= kFirstRaiseControl && wparam < kFirstRaiseControl + 6) {
                Raise(static_cast<int32_t>(wparam) - kFirstRaiseControl);
            }
            return 0;
        case MSG_LAYOUT: {
            // The pointer is kept for StoreInfo, so the record must still exist when the window is
            // stored.
            m_layout = reinterpret_cast<LayoutRecord*>(wparam);
            if (!m_layout) return 0;
            m_layout->Check(ScreenLayoutContext());
            const int32_t* full = m_layout->Field("ORGHEIGHT");
            // A saved height that differs from the saved full height means the window was stored
            // folded, for example H 17 with ORGHEIGHT 120. This toggles rather than sets, so it
            // relies on the window still being unfolded.
            if (full && m_layout->H() != *full) ToggleCollapse();
            PlaceButtons();
            UIFrameWnd::Move(m_layout->X(), m_layout->Y());
            return 0;
        }
        case MSG_PLACE_BUTTONS:
            if (!MarkedForDeletion()) PlaceButtons();
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
    }
}

bool UIStatusWnd::IsRaiseButtonShown(int32_t stat) const {
    if (stat < 0 || stat >= 6 || !m_raiseButtons[static_cast<size_t>(stat)]) return false;
    return m_raiseButtons[static_cast<size_t>(stat)]->GetX() >= 0;
}

// Has to run again whenever the points or the costs change, because a button's place is the only
// record of whether its stat can be raised.
void UIStatusWnd::PlaceButtons() {
    const CClientData* data = StatData();
    for (size_t i = 0; i < 6; ++i) {
        if (!m_raiseButtons[i]) continue;
        const int32_t cost = data ? data->m_statRaiseCosts[i] : 0;
        // A cost of 0 hides the button even though the points would cover it. With 5 points, a
        // cost of 5 shows the button and a cost of 6 parks it.
        const bool affordable = data && cost != 0 && data->m_statusPoints >= cost;
        m_raiseButtons[i]->Move(affordable ? kStatButtonX : kStatHiddenButtonX, kRowOffsets[i] + kBodyTop);
    }
    Invalidate();
}

// Expects an index from 0 to 5, which SendMsg ensures by its range check on the control id. The
// points are compared again because they may have changed since the buttons were last placed.
void UIStatusWnd::Raise(int32_t stat) {
    const CClientData* data = StatData();
    if (!data || data->m_statusPoints < data->m_statRaiseCosts[static_cast<size_t>(stat)]) return;
    controls::SendModeMsg(kStatModeRaiseStat, kStatFirstStatParam + stat, 1);
    PlaceButtons();
}

// Whether the window is folded is read from its height alone: exactly kBodyTop means folded. When
// folding, the old height is remembered first so that the next call can restore it.
void UIStatusWnd::ToggleCollapse() {
    const int32_t old = m_h;
    int32_t height = kBodyTop;
    if (old == kBodyTop) {
        height = m_fullHeight;
    } else {
        m_fullHeight = old;
    }
    Resize(kWidth, height);
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) {
        windows->UpdateSnapRect(this);
        windows->BringToTop(this);
    }
    // The attached windows follow the moved bottom edge: folding from 120 to 17 passes -103,
    // unfolding passes 103.
    if (height != old) InstanceSnapMgr().MoveAttachedWindows(this, 0, height - old, 3);
}

void UIStatusWnd::StoreInfo() {
    if (!m_layout) return;
    m_layout->W() = m_w;
    m_layout->H() = m_h;
    m_layout->X() = m_x;
    m_layout->Y() = m_y;
    // The unfolded height is saved next to the current one, since the difference between them is
    // what tells MSG_LAYOUT to fold the window again.
    if (int32_t* full = m_layout->Field("ORGHEIGHT")) *full = m_fullHeight;
}

void UIStatusWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Presses on the body end here, so the frame's own press handling answers to the title strip
    // only.
    if (y < kBodyTop) UIFrameWnd::OnLBtnDown(x, y);
}

void UIStatusWnd::OnLBtnDblClk(int32_t, int32_t y) {
    if (y <= kBodyTop - 1) ToggleCollapse();
}

bool UIStatusWnd::MarkedForDeletion() const {
    const UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows && windows->IsMarkedForDeletion(this);
}

void UIStatusWnd::OnMouseHover(int32_t x, int32_t y) {
    // Folded, the zones lie below the title strip: none answers.
    if (y >= m_h || MarkedForDeletion()) return;
    for (const StatHoverZone& zone : kStatHoverZones) {
        // The hit box is 28 by 13 pixels, shifted from the zone's point. For {25, 22} it covers x
        // 9 to 36 and y 28 to 40, and the balloon is placed at (9, 9). Rows are 16 apart, so 3
        // pixels between two boxes answer nothing.
        const int32_t left = zone.x - 16, top = zone.y + 6;
        if (x < left || x >= left + 28 || y < top || y >= top + 13) continue;
        controls::ShowBalloonAt(*this, MsgStr(zone.message), left, zone.y - 13, 0xFFFFFFFFu, kStatTipStyle);
        return;
    }
}

void UIStatusWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(kStatTitleBar)), false);
    const std::string title = MsgStr(kStatMsgTitle);
    // White goes first, one pixel right and down, so that the black text drawn over it leaves a
    // light edge.
    StatText(*this, 17, 4, title, 0, 12, kStatWhite);
    StatText(*this, 16, 3, title, 0, 12, kStatBlack);
    const CClientData* data = StatData();
    // The title above is drawn even when folded or without client data; everything below needs the
    // body and the data.
    if (m_h == kBodyTop || !data || MarkedForDeletion()) return;
    DrawBitmap(0, kBodyTop, controls::LoadUIBitmap(controls::UIPath(kStatBody)), false);
    for (size_t i = 0; i < 6; ++i) {
        const int32_t offset = kRowOffsets[i];
        const int32_t y = 16 + offset;
        const int32_t value = data->m_baseStats[i];
        const int32_t bonus = data->m_statusWindowValues[i];
        StatText(*this, 38, y, GetValueText(static_cast<int32_t>(i)), 1, 14, kStatBlack);
        if (bonus != 0) {
            // A value of three digits takes more room, so its bonus starts further right and in
            // smaller type, 2 pixels lower than the usual row.
            if (value >= 100) {
                StatText(*this, 56, offset + 18, "+", 1, 10, kStatBlack);
                StatText(*this, 62, offset + 18, std::to_string(bonus), 1, 12, kStatBlack);
            } else {
                StatText(*this, 51, y, "+", 1, 14, kStatBlack);
                StatText(*this, 58, y, std::to_string(bonus), 1, 14, kStatBlack);
            }
        }
        StatRightText(*this, 103, y, std::to_string(data->m_statRaiseCosts[i]), 1, 14);
    }
    const auto& d = data->m_derivedValues;
    StatRightText(*this, 192, 21, StatPair(d[0], d[1]), 1, 14);
    // This pair takes its higher index first, unlike the other pairs.
    StatRightText(*this, 192, 37, StatPair(d[3], d[2]), 1, 14);
    StatRightText(*this, 192, 53, std::to_string(d[8]), 1, 14);
    StatRightText(*this, 192, 69, std::to_string(d[11]), 1, 14);
    StatRightText(*this, 273, 21, StatPair(d[4], d[5]), 1, 14);
    StatRightText(*this, 273, 37, StatPair(d[6], d[7]), 1, 14);
    StatRightText(*this, 273, 53, StatPair(d[9], d[10]), 1, 14);
    StatRightText(*this, 273, 69, GetAttackSpeedText(), 1, 14);
    StatRightText(*this, 273, 85, std::to_string(data->m_statusPoints), 1, 14);
    if (!g_guildInfo.guildName.empty()) StatRightText(*this, 273, 101, g_guildInfo.guildName, 0, 12);
}

std::string UIStatusWnd::GetValueText(int32_t stat) const {
    const CClientData* data = StatData();
    if (!data || stat < 0 || stat >= 6) return std::string();
    return std::to_string(data->m_baseStats[static_cast<size_t>(stat)]);
}

std::string UIStatusWnd::GetAttackSpeedText() const {
    const CClientData* data = StatData();
    // The stored value runs against the displayed one: 500 gives (2000 - 500) / 10 = 150, and a
    // smaller stored value shows a larger number. The division drops the remainder, so 505 gives
    // 149.
    return data ? std::to_string((2000 - data->m_derivedValues[12]) / 10) : std::string();
}

void RegisterStatusWindow() {
    UIWindowMgr::RegisterWindow(UIStatusWnd::kWindowId, [] { return std::make_unique<UIStatusWnd>(); });
}
