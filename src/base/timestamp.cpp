/*
 * Converts between signed 32-bit second counts and local calendar fields through the C library,
 * and splits 64-bit file times into fields by plain arithmetic with no time zone step. Each
 * CTimeStamp getter converts the stored count afresh, so nothing is cached between calls.
 */
#include "base/timestamp.h"

#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>

#include "base/filetime.h"
#include "platform/clock.h"

namespace {

std::tm Local(int32_t time) {
    std::time_t t = time;
    std::tm tm{};
    // Every 32-bit time, negative ones too, converts on this system.
    if (!localtime_r(&t, &tm)) std::memset(&tm, 0, sizeof tm);
    return tm;
}

}  // namespace

int32_t CTimeStamp::SetDate(int16_t year, int16_t month, int16_t day, int16_t hour) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    // A negative value makes mktime work out daylight saving itself; 0 would declare standard time
    // and could shift a summer hour.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // The result is narrowed only after the range check. A failed mktime also gives -1, the same
    // value as one second before 1970.
    time_ = (t < INT32_MIN || t > INT32_MAX) ? -1 : static_cast<int32_t>(t);
    return time_;
}

// Widening to 64 bits first keeps the subtraction from overflowing; a time equal to the current
// second is not past.
bool CTimeStamp::IsPast() const { return static_cast<int64_t>(time_) - platform::CalendarTimeNow() < 0; }

int CTimeStamp::GetYear() const { return Local(time_).tm_year + 1900; }
int CTimeStamp::GetMonth() const { return Local(time_).tm_mon + 1; }
int CTimeStamp::GetDay() const { return Local(time_).tm_mday; }
int CTimeStamp::GetHour() const { return Local(time_).tm_hour; }
int CTimeStamp::GetMinute() const { return Local(time_).tm_min; }
int CTimeStamp::GetSecond() const { return Local(time_).tm_sec; }

TIMESTAMP_DATE& CTimeStamp::GetDateTime(TIMESTAMP_DATE& date) {
    date = TIMESTAMP_DATE{};
    // This changes the object itself, so a later Get() also returns 0.
    if (time_ < 0) time_ = 0;
    std::tm tm = Local(time_);
    date.year = static_cast<uint16_t>(tm.tm_year + 1900);
    date.month = static_cast<uint16_t>(tm.tm_mon + 1);
    date.day = static_cast<uint16_t>(tm.tm_mday);
    date.hour = static_cast<uint16_t>(tm.tm_hour);
    date.minute = static_cast<uint16_t>(tm.tm_min);
    date.second = static_cast<uint16_t>(tm.tm_sec);
    return date;
}

namespace {

constexpr uint64_t kFileTimeTicksPerSecond = 10'000'000;
constexpr uint64_t kFileTimeSecondsPerDay = 86'400;
constexpr uint64_t kFileTimeLargest = 0x7FFF'FFFF'FFFF'FFFFull;
// 1601-01-01, the file time's origin, counted in days from 1970-01-01.
constexpr int64_t kFileTimeOriginDays = -134'774;

}  // namespace

CalendarTime CalendarOfFileTime(uint64_t fileTime) {
    CalendarTime time;
    // The upper bound also keeps the year within 16 bits: the largest accepted value falls in
    // 30828.
    if (fileTime == 0 || fileTime > kFileTimeLargest) return time;
    const uint64_t seconds = fileTime / kFileTimeTicksPerSecond;
    const uint64_t secondOfDay = seconds % kFileTimeSecondsPerDay;
    // For example, 116444736000000000 ticks are 11644473600 seconds, or 134774 whole days, giving
    // day 0: 1970-01-01.
    const auto dayCount = kFileTimeOriginDays + static_cast<int64_t>(seconds / kFileTimeSecondsPerDay);
    const auto days = std::chrono::sys_days{std::chrono::days{dayCount}};
    const std::chrono::year_month_day date{days};
    time.year = static_cast<uint16_t>(static_cast<int>(date.year()));
    time.month = static_cast<uint16_t>(static_cast<unsigned>(date.month()));
    time.day = static_cast<uint16_t>(static_cast<unsigned>(date.day()));
    // Sunday counts as 0, so 1970-01-01, a Thursday, gives 4.
    time.dayOfWeek = static_cast<uint16_t>(std::chrono::weekday{days}.c_encoding());
    time.hour = static_cast<uint16_t>(secondOfDay / 3600);
    time.minute = static_cast<uint16_t>(secondOfDay / 60 % 60);
    time.second = static_cast<uint16_t>(secondOfDay % 60);
    // A remainder of 2,345,678 ticks gives 234 milliseconds; the rest is cut off, not rounded.
    time.milliseconds = static_cast<uint16_t>(fileTime % kFileTimeTicksPerSecond / 10'000);
    return time;
}
