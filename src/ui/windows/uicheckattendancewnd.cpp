/*
 * Shows a grid of daily rewards and lets the player take today's attendance. The state message
 * sets the attended count and whether today is open, and drawing, blinking, stamps and clicks all
 * work from those two values. Grid indexes start at 0 and reward days at 1, so the attended count
 * is also the index of today's slot. A click on that slot only sends a request; the window's state
 * changes when the next state message arrives. The background, slot and icons are drawn in OnDraw,
 * while the stamps are drawn separately in RenderExtra.
 */
#include "ui/windows/uicheckattendancewnd.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "3dlib/screenquads.h"
#include "3dlib/texture.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/checkattendancemgr.h"
#include "clientdata/clientdata.h"
#include "clientdata/itemrecord.h"
#include "network/connection.h"
#include "platform/clock.h"
#include "resource/bitmapres.h"
#include "ui/controls/controlservices.h"
#include "ui/controls/uibutton.h"
#include "ui/numberstring.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr int32_t kAttOkButtonId = UIFrameWnd::kCloseButtonId;
constexpr const char* kAttFolder = "check_attendance\\";
// Indexed by m_slotLook: 0 and 1 alternate while the slot blinks, and 2 is the pressed look.
constexpr const char* kAttSlotLooks[] = {"bt_slot_a.bmp", "bt_slot_b.bmp", "bt_slot_press.bmp"};
constexpr int32_t kAttLookPressed = 2;
constexpr uint32_t kAttBlinkPeriodMs = 100;
// The texts: title, period, days-left caption and unit, today open, today
// taken, a day's label, the OK caption.
constexpr int32_t kAttTitleMsg = 3465, kAttPeriodMsg = 3466, kAttDayLabelMsg = 3467, kAttOpenMsg = 3468, kAttTakenMsg = 3469;
constexpr int32_t kAttDaysLeftMsg = 3470, kAttDaysUnitMsg = 3471, kAttOkMsg = 3045;
// Colours as text colours (0x00BBGGRR).
constexpr uint32_t kAttTitleColour = 0x203F66, kAttPeriodColour = 0x3950A4, kAttDaysColour = 0x595939;
// For example, 0x613CA5 is blue 0x61, green 0x3C and red 0xA5.
constexpr uint32_t kAttStatusColour = 0x613CA5, kAttDayLabelColour = 0xA44F3B, kAttOkColour = 0x313131, kAttWhite = 0xFFFFFF;
constexpr int32_t kAttStatusLeft = 343, kAttStatusWidth = 112;

std::string AttendancePath(const char* name) { return controls::UIPath((std::string(kAttFolder) + name).c_str()); }

void DrawAttendanceBitmap(UIWindow& window, int32_t x, int32_t y, const char* name) {
    if (CBitmapRes* bitmap = controls::LoadUIBitmap(AttendancePath(name))) window.DrawBitmap(x, y, bitmap, true);
}

// Takes a day counted from 1. Without a manager the record has item id 0 and count 0.
ITEM_RECORD AttRewardItem(int32_t day) {
    ITEM_RECORD item;
    const CCheckAttendanceMgr* manager = CCheckAttendanceMgr::GetInstance();
    const auto [itemId, count] = manager ? manager->GetReward(day) : std::pair<int32_t, int32_t>{0, 0};
    item.SetItemId(itemId);
    item.count = count;
    item.isIdentified = 1;
    return item;
}

}  // namespace

// The number of reward days is read once, at construction. The open check, the drawing loop and
// the mouse handlers all use this stored count.
UICheckAttendanceWnd::UICheckAttendanceWnd() {
    if (const CCheckAttendanceMgr* manager = CCheckAttendanceMgr::GetInstance())
        m_rewardDayCount = static_cast<int32_t>(manager->m_rewards.size());
}

int32_t UICheckAttendanceWnd::DaysLeftUntil(int32_t endDate, time_t now) {
    // The seconds from now to the end date's local midnight, read back as a
    // local calendar time since 1970: its day of the year is the count.
    std::tm endDay{};
    // The date is split by its decimal digits: 20240315 gives year 2024 - 1900 = 124, month 3 - 1
    // = 2 and day 15, as std::tm counts years from 1900 and months from 0.
    endDay.tm_year = endDate / 10000 - 1900;
    endDay.tm_mon = (endDate % 10000) / 100 - 1;
    endDay.tm_mday = endDate % 100;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    endDay.tm_isdst = -1;
    const time_t end = mktime(&endDay);
    if (end == static_cast<time_t>(-1)) return 0;
    const time_t difference = end - now;
    // An end date that has been reached gives 0, which also keeps a negative span out of the
    // conversion below.
    if (difference < 1) return 0;
    std::tm span{};
    if (!localtime_r(&difference, &span)) return 0;
    // The day of the year starts at 0. Where local time is UTC, a span of 259200 seconds reads as
    // 4 January 1970 and gives 3.
    return span.tm_yday;
}

// The grid has 5 x 4 = 20 cells, so 7 reward days give 20 and 25 give 25. Stamps uses this as its
// upper limit.
int32_t UICheckAttendanceWnd::ShownCells() const { return std::max(kColumns * kRows, m_rewardDayCount); }

void UICheckAttendanceWnd::OnCreate(int32_t, int32_t) {
    // Computed once when the window is created, so the number does not change while it stays open.
    if (const CCheckAttendanceMgr* manager = CCheckAttendanceMgr::GetInstance())
        m_daysLeft = DaysLeftUntil(manager->m_endDate, time(nullptr));
    auto ok = std::make_unique<UIBmpTextButton>();
    ok->SetBitmapName(AttendancePath("bt_ok_normal.bmp").c_str(), UIBitmapButton::BITMAP_NORMAL);
    ok->SetBitmapName(AttendancePath("bt_ok_normal.bmp").c_str(), UIBitmapButton::BITMAP_OVER);
    ok->SetBitmapName(AttendancePath("bt_ok_press.bmp").c_str(), UIBitmapButton::BITMAP_PRESSED);
    // The size comes from the bitmaps, so they must be set first. The lower limit of 1 keeps the
    // button from having no size when they give none.
    ok->Create(std::max(1, ok->GetLargestWidth()), std::max(1, ok->GetLargestHeight()));
    ok->SetCaption(MsgStr(kAttOkMsg));
    for (int32_t state : {UIButton::STATE_NORMAL, UIButton::STATE_OVER, UIButton::STATE_PRESSED})
        ok->AddTextStyle(state, 14, kAttOkColour, 1, 1, UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
    ok->Move(170, 376);
    ok->SetId(kAttOkButtonId);
    // The plain pointer has to be taken before the move below, which leaves the local unique_ptr
    // empty.
    m_okButton = ok.get();
    AddChild(std::move(ok));
}

// Later calls paint over earlier ones: the background comes first, and today's slot is drawn
// before the reward icons so that its icon and label stay visible.
void UICheckAttendanceWnd::OnDraw() {
    DrawAttendanceBitmap(*this, 0, 0, "attendance_bg.bmp");
    const CClientData* data = InstanceCClientData();
    const CCheckAttendanceMgr* manager = CCheckAttendanceMgr::GetInstance();
    const std::string title = FormatMsg(MsgStr(kAttTitleMsg), data ? data->m_serverName : std::string());
    TextOutCentered(0, 41, title.c_str(), m_w, 0, 13, kAttTitleColour, true);
    const int32_t start = manager ? manager->m_startDate : 0, end = manager ? manager->m_endDate : 0;
    const std::string period =
        FormatMsg(MsgStr(kAttPeriodMsg), (start % 10000) / 100, start % 100, (end % 10000) / 100, end % 100);
    TextOutCentered(0, 70, period.c_str(), m_w, 0, 12, kAttPeriodColour, true);
    TextOutCentered(345, 289, MsgStr(kAttDaysLeftMsg), 109, 0, 14, kAttDaysColour, true);
    // At 0 the number is left out, while the caption and the unit are still drawn.
    if (m_daysLeft > 0) TextOutCentered(368, 309, MakeNumberString(m_daysLeft, 0).c_str(), 54, 0, 22, kAttWhite, true);
    TextOut(425, 318, MsgStr(kAttDaysUnitMsg), 0, 0, 12, kAttDaysColour, true);

    const std::string status =
        m_todayOpen ? FormatMsg(MsgStr(kAttOpenMsg), m_attendedDays + 1) : FormatMsg(MsgStr(kAttTakenMsg), m_attendedDays);
    std::vector<std::string> lines;
    SplitTextLines(status.c_str(), kAttStatusWidth, 0, 12, true, lines);
    const auto n = static_cast<int32_t>(lines.size());
    // Centres the text block in a 77-pixel band starting at y = 95, counting 15 pixels a line. One
    // line starts at 126, two at 118 (118.5 rounded down) and three at 111.
    const auto top = static_cast<int32_t>(std::floor((77 - 15 * n) * 0.5 + 95));
    for (int32_t i = 0; i < n; ++i) {
        // The first line needs its own case because the formula would put it 3 pixels above top.
        // With top at 111, three lines are drawn at 111, 123 and 138.
        const int32_t y = i == 0 ? top : top + 12 * i + 3 * (i - 1);
        TextOutCentered(kAttStatusLeft, y, lines[static_cast<size_t>(i)].c_str(), kAttStatusWidth, 0, 12, kAttStatusColour, true);
    }

    // With n days attended, indexes 0 to n - 1 are used up, so the count itself is the index of
    // the open slot.
    if (m_todayOpen) DrawAttendanceBitmap(*this, CellX(m_attendedDays), CellY(m_attendedDays), kAttSlotLooks[m_slotLook]);
    for (int32_t day = 1; day <= m_rewardDayCount; ++day) {
        const int32_t g = day - 1;
        DrawItemIconWithCount(CellX(g) + 17, CellY(g) + 14, AttRewardItem(day), true, false);
        const std::string label = FormatMsg(MsgStr(kAttDayLabelMsg), day);
        TextOutCentered(CellX(g), CellY(g) + 45, label.c_str(), 58, 0, 12, kAttDayLabelColour, true);
    }
}

std::vector<UICheckAttendanceWnd::Stamp> UICheckAttendanceWnd::Stamps() const {
    std::vector<Stamp> stamps;
    // Every attended day is stamped, but the count comes from the server
    // unbounded: a hostile count would draw millions of stamps a frame and
    // hang the client, so the days stop at the last cell the window has (the
    // grid's or a reward day's).
    const int32_t shown = std::min(m_attendedDays, ShownCells());
    for (int32_t g = 0; g < shown; ++g) {
        // Only the newest attended day can get the complete stamp, and only while today is closed.
        // With 3 days attended, indexes 0 and 1 are off and 2 is complete; if today is open, all
        // three are off.
        const bool complete = g == m_attendedDays - 1 && !m_todayOpen;
        stamps.push_back({g, complete ? "bt_slot_complete.tga" : "bt_slot_off.tga"});
    }
    return stamps;
}

void UICheckAttendanceWnd::RenderExtra() {
    UIFrameWnd::RenderExtra();
    if (!m_show || !g_texMgr) return;
    for (const Stamp& stamp : Stamps()) {
        CTexture* texture = g_texMgr->GetTexture(AttendancePath(stamp.texture.c_str()).c_str(), false, false);
        // A texture that cannot be used skips its own stamp only; the others are still drawn.
        if (!texture || texture->m_width <= 0 || texture->m_height <= 0) continue;
        // A used size of 0 falls back to the full texture size.
        const int32_t w = texture->m_usedWidth ? texture->m_usedWidth : texture->m_width;
        const int32_t h = texture->m_usedHeight ? texture->m_usedHeight : texture->m_height;
        int32_t x = CellX(stamp.index), y = CellY(stamp.index);
        // Cell positions are relative to the window, while the texture is drawn at screen
        // positions, so x and y are converted in place first.
        GetScreenPos(x, y);
        DrawTexture2D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h),
                      0xFFFFFFFFu, texture);
    }
}

int32_t UICheckAttendanceWnd::FindSlotAt(int32_t x, int32_t y) {
    const int32_t a = x - kGridLeft, b = y - kGridTop;
    // The limits are the last pixels of the last cells: 4 x 62 + 58 = 306 across and 3 x 64 + 60 =
    // 252 down.
    if (a < 0 || a > 306 || b < 0 || b > 252) return -1;
    // Rejects the 3-pixel gaps between cells. At x = 90, y = 100 the offsets are 64 and 5, which
    // is column 1, row 0 and so slot 1; at x = 86 the offset 60 is past the last cell pixel, 58,
    // and gives -1.
    if (a % kColumnPitch > kCellWidth - 1 || b % kRowPitch > kCellHeight - 1) return -1;
    return (b / kRowPitch) * kColumns + a / kColumnPitch;
}

void UICheckAttendanceWnd::OnProcess() {
    // The pressed look is left alone here, as the blink would otherwise overwrite it on the next
    // pass.
    if (!m_todayOpen || m_slotLook == kAttLookPressed) return;
    const auto look = static_cast<int32_t>(platform::timeGetTime() / kAttBlinkPeriodMs % 2);
    // Redraws only when the look changes, about every 100 ms, rather than on each call.
    if (look == m_slotLook) return;
    m_slotLook = look;
    Invalidate();
}

void UICheckAttendanceWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The attended count is never negative, so a point outside the cells (-1) cannot match and
    // goes to the base class.
    if (FindSlotAt(x, y) != m_attendedDays) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    m_slotLook = kAttLookPressed;
    Invalidate();
}

void UICheckAttendanceWnd::OnLBtnUp(int32_t x, int32_t y) {
    const int32_t slot = FindSlotAt(x, y);
    if (m_todayOpen && slot == m_attendedDays) {
        // The click is turned into a command to the window itself, so the request is sent from one
        // place, SendMsg.
        SendMsg(this, kCommandMsg, kTodaySlotId, slot);
        return;
    }
    UIFrameWnd::OnLBtnUp(x, y);
}

void UICheckAttendanceWnd::OnMouseHover(int32_t x, int32_t y) {
    const int32_t slot = FindSlotAt(x, y);
    // Cells without a reward day have nothing to show. The slot index is raised by one below
    // because rewards are looked up by day.
    if (slot < 0 || slot >= m_rewardDayCount) return;
    const std::string name = AttRewardItem(slot + 1).GetItemName();
    if (!name.empty()) controls::ShowBalloonAt(*this, name, x, y - 20);
}

void UICheckAttendanceWnd::OnRBtnDown(int32_t x, int32_t y) {
    const int32_t slot = FindSlotAt(x, y);
    if (slot < 0 || slot >= m_rewardDayCount) return;
    // The item window gets the address of this local record, which is valid only until this method
    // returns.
    const ITEM_RECORD item = AttRewardItem(slot + 1);
    if (UIWindowMgr* windows = InstanceUIWindowMgr())
        if (UIWindow* info = windows->MakeWindow(kItemInfoWndId))
            info->SendMsg(this, kItemInfoShowMsg, reinterpret_cast<intptr_t>(&item), 0);
}

intptr_t UICheckAttendanceWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam,
                                       intptr_t x, intptr_t y) {
    if (message == kCommandMsg && wparam == kAttOkButtonId) {
        // This deletes the window whose method is running, so the code returns at once and touches
        // no member afterwards.
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->DeleteWindow(kWindowId);
        return 0;
    }
    if (message == kCommandMsg && wparam == kTodaySlotId) {
        if (m_todayOpen) {
            // The packet id is sent low byte first: 0xEF, then 0x0A. m_todayOpen is left as it is,
            // since only the state message changes it.
            const uint8_t request[2] = {static_cast<uint8_t>(kTakeRequest), static_cast<uint8_t>(kTakeRequest >> 8)};
            InstanceCTevConnection().SendPacket(CTevConnection::GetPacketSize(kTakeRequest), const_cast<uint8_t*>(request));
        }
    } else if (message == kStateMsg) {
        // The server's value is unsigned: a count past the reward days leaves today closed.
        const auto value = static_cast<uint32_t>(wparam);
        // The last digit tells whether today is taken, the rest is the count: 30 means 3 days with
        // today open, 41 means 4 days with today taken. Dividing the unsigned value by 10 gives at
        // most 429496729, which fits an int32_t.
        m_attendedDays = static_cast<int32_t>(value / 10);
        m_todayOpen = value % 10 == 0 && m_attendedDays < m_rewardDayCount ? 1 : 0;
        Invalidate();
    }
    return UIFrameWnd::SendMsg(sender, message, wparam, lparam, x, y);
}

void RegisterCheckAttendanceWindow() {
    UIWindowMgr::RegisterWindow(UICheckAttendanceWnd::kWindowId, [] { return std::make_unique<UICheckAttendanceWnd>(); });
}
