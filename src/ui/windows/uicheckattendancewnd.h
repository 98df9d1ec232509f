#pragma once
// The attendance window (328): a daily attendance event's period, its grid
// of reward days, stamps over the days attended, the days left and, while
// today's attendance is open, a blinking slot that takes it (0x0AEF). The
// event comes from the attendance manager, the player's state only from the
// server (message 34: attended days x 10, plus 1 once today is taken).
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIBmpTextButton;

class UICheckAttendanceWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 328;
    static constexpr int32_t kWidth = 488, kHeight = 413;
    static constexpr int32_t kStateMsg = 34;
    static constexpr int32_t kTodaySlotId = 168;
    static constexpr uint16_t kTakeRequest = 0x0AEF;
    // The reward grid: 5 columns by 4 rows of 59 x 61 cells.
    static constexpr int32_t kColumns = 5, kRows = 4;
    static constexpr int32_t kGridLeft = 26, kGridTop = 95, kColumnPitch = 62, kRowPitch = 64;
    static constexpr int32_t kCellWidth = 59, kCellHeight = 61;

    UICheckAttendanceWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnProcess() override;
    void RenderExtra() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The grid index under a window point; -1 outside the cells.
    static int32_t FindSlotAt(int32_t x, int32_t y);
    // Whole calendar days from the local day of `now` to the end date
    // (YYYYMMDD); 0 on and after it.
    static int32_t DaysLeftUntil(int32_t endDate, time_t now);
    // Where a grid index's cell starts, in window coordinates.
    static int32_t CellX(int32_t index) { return kGridLeft + kColumnPitch * (index % kColumns); }
    static int32_t CellY(int32_t index) { return kGridTop + kRowPitch * (index / kColumns); }

    bool IsTodayOpen() const { return m_todayOpen != 0; }
    int32_t GetAttendedDays() const { return m_attendedDays; }
    int32_t GetDaysLeft() const { return m_daysLeft; }
    int32_t GetSlotLook() const { return m_slotLook; }
    int32_t GetRewardDayCount() const { return m_rewardDayCount; }
    // The stamp texture over each attended grid index, in index order.
    struct Stamp {
        int32_t index;
        std::string texture;
    };
    std::vector<Stamp> Stamps() const;
    // The cells that can show a day: the grid's twenty, or more reward days.
    int32_t ShownCells() const;

private:
    int32_t m_rewardDayCount = 0;
    uint8_t m_todayOpen = 0;
    int32_t m_attendedDays = 0;
    int32_t m_daysLeft = 0;
    int32_t m_slotLook = 0;
    UIBmpTextButton* m_okButton = nullptr;
};

void RegisterCheckAttendanceWindow();
