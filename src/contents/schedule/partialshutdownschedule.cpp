/*
 * Turns the gap between server time and shutdown time into chat warnings. SetTimes chooses the
 * first wait, and each OnTime then measures what remains, writes a line and, in the last hour, has
 * AdvanceWarning choose the next wait. warningIndex carries the progress between runs and also
 * decides when the schedule ends.
 */
#include "contents/schedule/partialshutdownschedule.h"

#include <cstdint>
#include <ctime>
#include <string>

#include "app/modemgr.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "contents/schedule/schedulechat.h"

namespace {
constexpr int32_t kShutdownAtMsg = 2348;     // the shutdown date and time
constexpr int32_t kShutdownInMsg = 2349;     // hours and minutes left
constexpr int32_t kHourSeconds = 3600;
constexpr uint32_t kWarningColour = ScheduleRgb(255, 255, 0);

// Whole seconds from one 32-bit calendar time to another, without wrapping.
int32_t SecondsBetween(int32_t from, int32_t to) {
    // Subtracting in 64 bits lets the result be clamped instead of overflowing.
    const int64_t d = static_cast<int64_t>(to) - from;
    return d > INT32_MAX ? INT32_MAX : d < INT32_MIN ? INT32_MIN : static_cast<int32_t>(d);
}
}  // namespace

std::string ShutdownTimeText(int32_t shutdownTime) {
    // Going through uint32_t keeps a value above INT32_MAX a late date instead of one before 1970.
    const std::time_t when = static_cast<std::time_t>(static_cast<uint32_t>(shutdownTime));
    std::tm local{};
    localtime_r(&when, &local);
    return FormatMsg(MsgStr(kShutdownAtMsg), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec);
}

CPartialShutDownSchedule::CPartialShutDownSchedule(int32_t lastTimeValue, int32_t intervalValue, int32_t kindValue)
    : CSchedule(lastTimeValue, intervalValue, kindValue) {}

void CPartialShutDownSchedule::SetTimes(int32_t shutdown, int32_t server) {
    shutdownTime = shutdown;
    serverTime = server;
    if (SecondsBetween(server, shutdown) <= 0) return;
    remaining = SecondsBetween(server, shutdown);
    if (remaining < kHourSeconds)
        AdvanceWarning();
    else if (remaining < 2 * kHourSeconds)
        interval = remaining - 3000;
}

void CPartialShutDownSchedule::AdvanceWarning() {
    while (warningIndex < kWarningCount) {
        // Thresholds already reached are skipped: with 700 seconds left, 1800 and 900 are passed
        // over and the wait is 100, up to 600.
        const int32_t d = remaining - kWarningThresholds[warningIndex];
        if (d > 0) {
            interval = d;
            return;
        }
        ++warningIndex;
    }
}

void CPartialShutDownSchedule::OnTime(int32_t now) {
    // The base stamps lastTime, so the interval set below counts from this run.
    CSchedule::OnTime(now);
    remaining = SecondsBetween(now, shutdownTime.value_or(now));
    if (remaining >= kHourSeconds) {
        // 9000 seconds read as 2 hours and 30 minutes.
        ScheduleChatLine(FormatMsg(MsgStr(kShutdownInMsg), remaining / kHourSeconds, remaining % kHourSeconds / 60),
                         kWarningColour);
        return;
    }
    if (warningIndex >= kWarningCount) {
        active = false;
        return;
    }
    // Outside the game the warning waits for the next run.
    CModeMgr* modes = InstanceCModeMgr();
    // warningIndex and interval stay as they are, so the same warning is tried again after the
    // same wait.
    if (!modes || !modes->GetGameMode()) return;
    ScheduleChatLine(ShutdownTimeText(shutdownTime.value_or(now)), kWarningColour);
    ++warningIndex;
    AdvanceWarning();
}
