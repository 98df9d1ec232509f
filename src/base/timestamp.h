#pragma once
// A calendar time as the servers send it: signed 32-bit seconds since
// 1970-01-01 00:00 UTC, read as local calendar fields.
#include <cstdint>

// Filled by CTimeStamp::GetDateTime; the last two values are always 0.
struct TIMESTAMP_DATE {
    uint16_t year;
    uint16_t month;
    uint16_t day;
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t reserved1;
    uint16_t reserved2;
};

class CTimeStamp {
public:
    CTimeStamp() = default;  // unset: callers set it before use
    ~CTimeStamp() = default;

    CTimeStamp& Set(int32_t time) {
        time_ = time;
        return *this;
    }
    int32_t Get() const { return time_; }

    // Stores the local date and hour (minutes and seconds 0); out-of-range
    // fields carry over (30 February is 1 March). Whether daylight saving
    // applies is left to the time zone rules. A date outside the 32-bit range
    // stores -1.
    int32_t SetDate(int16_t year, int16_t month, int16_t day, int16_t hour);
    // True when the time lies before the current second.
    bool IsPast() const;

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;

    // A negative time is first set to 0.
    TIMESTAMP_DATE& GetDateTime(TIMESTAMP_DATE& date);

private:
    int32_t time_;
};
