/*
 * Keeps a point count and a countdown and paints them over a numbered background picture. SendMsg
 * takes in the values and stamps the clock, OnProcess wears the remaining seconds down from that
 * stamp, and OnDraw paints from the members. SendMsg and OnProcess also write to an array in the
 * client data, which holds the elapsed time where the member holds the remaining time. A click
 * sends a request and changes nothing here.
 */
#include "ui/windows/uimileagewnd.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr uint32_t kMileageKey = 0xFF00FF;
constexpr uint32_t kMileageText = 0xFFFFFF, kMileageOutline = 0x000000;
constexpr int32_t kMileageFontHeight = 12;
constexpr int32_t kMileageTimerTop = 15, kMileagePointsRight = 9, kMileagePointsAboveBottom = 16;
constexpr int32_t kMileageToolTipMsg = 2619;
constexpr int32_t kMileageToolTipDx = 10, kMileageToolTipDy = -20;

// The program-wide values: shown, points, elapsed seconds, background.
enum MileageSlot : size_t { kMileageShownSlot = 0, kMileagePointsSlot = 1, kMileageElapsedSlot = 2, kMileageBackgroundSlot = 3 };

// Null without client data, so callers test it each time; the window then runs on its members
// alone.
int32_t* MileageValues() {
    CClientData* data = InstanceCClientData();
    return data ? data->m_mileageValues.data() : nullptr;
}

}  // namespace

// Built once, since kFullPoints is fixed; an empty text turns the hover balloon off.
void UIMileageWnd::OnCreate(int32_t, int32_t) { m_toolTip = FormatMsg(MsgStr(kMileageToolTipMsg), kFullPoints); }

intptr_t UIMileageWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                               intptr_t y) {
    if (message != kValuesMsg) return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    const bool shown = wparam != 0;
    int32_t* values = MileageValues();
    // Hiding writes just this slot; points, elapsed time and background keep their last values.
    if (values) values[kMileageShownSlot] = shown ? 1 : 0;
    SetShow(shown ? 1 : 0);
    if (shown) {
        m_points = static_cast<int32_t>(lparam);
        m_background = static_cast<int32_t>(y);
        // An elapsed time past the hour leaves nothing (counted wide: the
        // server's value may be any 32-bit number).
        const int64_t remaining = int64_t{kHourSeconds} - static_cast<int32_t>(x);
        // An elapsed 600 leaves 3000; 4000 would give -400 and is held at 0.
        m_remaining = static_cast<int32_t>(std::clamp<int64_t>(remaining, 0, INT32_MAX));
        m_secondStart = platform::timeGetTime();
        if (values) {
            values[kMileagePointsSlot] = m_points;
            values[kMileageElapsedSlot] = static_cast<int32_t>(int64_t{kHourSeconds} - m_remaining);
            values[kMileageBackgroundSlot] = m_background;
        }
        // The player's option has the last word. The shown slot stays 1 even when the option hides
        // the window.
        SetShow(IsShownByOption() ? 1 : 0);
    }
    Invalidate();
    return 0;
}

void UIMileageWnd::OnProcess() {
    // The stamp stands still while the window is hidden, so if it is shown again without new
    // values, the next call takes off the whole gap.
    if (!m_show || m_points >= kFullPoints || m_remaining == 0) return;
    const uint32_t now = platform::timeGetTime();
    const uint32_t ms = now - m_secondStart;
    if (ms < 1000) return;
    // Whole seconds come off; the part of a second left over counts on.
    m_remaining = std::max<int32_t>(0, m_remaining - static_cast<int32_t>(ms / 1000));
    // After 2350 ms two seconds come off and the stamp is set 350 ms back, so late calls do not
    // slow the countdown.
    m_secondStart = now - ms % 1000;
    Invalidate();
    if (int32_t* values = MileageValues()) values[kMileageElapsedSlot] = kHourSeconds - m_remaining;
}

std::string UIMileageWnd::TimerText() const {
    if (m_points >= kFullPoints) return "-- : --";
    return FormatMsg("%02d : %02d", m_remaining / 60, m_remaining % 60);
}

void UIMileageWnd::OnDraw() {
    ClearDC(kMileageKey);
    const std::string background = FormatMsg("basic_interface\\mileage_bg%d.bmp", m_background);
    if (CBitmapRes* picture = controls::LoadUIBitmap(controls::UIPath(background.c_str())))
        DrawBitmap(0, 0, picture, true);
    const std::string timer = TimerText();
    const int32_t timerWidth = GetTextWidth(timer.c_str(), 0, 0, kMileageFontHeight, false);
    TextOutWithOutline((m_w - timerWidth) >> 1, kMileageTimerTop, timer.c_str(), 0, kMileageText, kMileageOutline, 0,
                       kMileageFontHeight);
    const std::string points = FormatMsg("%d", m_points);
    const int32_t pointsWidth = GetTextWidth(points.c_str(), 0, 0, kMileageFontHeight, false);
    // Right-aligned: a longer number grows to the left.
    TextOutWithOutline(m_w - pointsWidth - kMileagePointsRight, m_h - kMileagePointsAboveBottom, points.c_str(), 0, kMileageText,
                       kMileageOutline, 0, kMileageFontHeight);
}

void UIMileageWnd::OnMouseHover(int32_t, int32_t) {
    if (!m_toolTip.empty()) controls::ShowBalloonAt(*this, m_toolTip, kMileageToolTipDx, kMileageToolTipDy);
}

// The id goes in low byte first, the code follows from byte 2 and the rest stays zero. The length
// sent is what GetPacketSize gives for the id, so kRequestSize has to match it.
void UIMileageWnd::OnLBtnUp(int32_t, int32_t) {
    std::array<uint8_t, kRequestSize> request{};
    request[0] = static_cast<uint8_t>(kRequestId);
    request[1] = static_cast<uint8_t>(kRequestId >> 8);
    std::memcpy(request.data() + 2, kRequestCode, std::strlen(kRequestCode));
    InstanceCTevConnection().SendPacket(CTevConnection::GetPacketSize(kRequestId), request.data());
}

void RegisterMileageWindow() {
    UIWindowMgr::RegisterWindow(UIMileageWnd::kWindowId, [] { return std::make_unique<UIMileageWnd>(); });
}
