#pragma once
// A date the servers send as a Windows file time: 100-nanosecond intervals
// since 1601-01-01 00:00 UTC, 64 bits little-endian.
#include <cstdint>

// Calendar fields of a file time, in UTC. Month 0 means "no date".
struct CalendarTime {
    uint16_t year = 0;
    uint16_t month = 0;  // 1-12; 0 = none
    uint16_t dayOfWeek = 0;  // 0 = Sunday
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;
    bool operator==(const CalendarTime&) const = default;
};

// The calendar fields of a file time (defined beside the other calendar
// times, in timestamp.cpp). A file time of 0 is no date, and so is one with
// its top bit set (no calendar holds it): both give all fields 0.
CalendarTime CalendarOfFileTime(uint64_t fileTime);
