#include "base/timestamp.h"

#include <climits>
#include <cstring>
#include <ctime>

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
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    time_ = (t < INT32_MIN || t > INT32_MAX) ? -1 : static_cast<int32_t>(t);
    return time_;
}

bool CTimeStamp::IsPast() const { return static_cast<int64_t>(time_) - platform::CalendarTimeNow() < 0; }

int CTimeStamp::GetYear() const { return Local(time_).tm_year + 1900; }
int CTimeStamp::GetMonth() const { return Local(time_).tm_mon + 1; }
int CTimeStamp::GetDay() const { return Local(time_).tm_mday; }
int CTimeStamp::GetHour() const { return Local(time_).tm_hour; }
int CTimeStamp::GetMinute() const { return Local(time_).tm_min; }
int CTimeStamp::GetSecond() const { return Local(time_).tm_sec; }

TIMESTAMP_DATE& CTimeStamp::GetDateTime(TIMESTAMP_DATE& date) {
    date = TIMESTAMP_DATE{};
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
