/*
 * Checks conversions between stored times and calendar fields: 64-bit Windows file times in UTC,
 * and CTimeStamp's signed 32-bit seconds since 1970 in local time. Tests that read local fields
 * set TZ through ScopedTimeZone first, so their results don't depend on the machine. The test
 * against the current second fixes the calendar time source instead and replaces it at its end.
 */
#include "base/timestamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "base/filetime.h"
#include "platform/clock.h"

namespace {

// Sets the process time zone for a scope.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // The old value is copied into a string, because setenv may overwrite or free what getenv
        // pointed to.
        if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
        setenv("TZ", tz, 1);
        // Makes the C library take up the new TZ; without it localtime_r and the like may keep
        // using the old zone.
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadOld_) setenv("TZ", old_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string old_;
    // Tells an unset TZ from an empty one, so that the destructor removes the variable only if it
    // wasn't there before.
    bool hadOld_ = false;
};

struct Fields {
    int year, month, day, hour, minute, second;
    bool operator==(const Fields&) const = default;
};

Fields Read(const CTimeStamp& t) {
    return {t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond()};
}

// Windows file times to calendar fields: the origin, the 1970 epoch, a leap
// day, the last representable time, and the values that mean no date.
TEST(FileTime, CalendarFieldsInUtc) {
    struct Case {
        uint64_t fileTime;
        CalendarTime expected;
    };
    // File times count 100 ns steps from 1601, so 1 still gives 0 milliseconds. The expected
    // fields run year, month, day of week (Sunday is 0), day, hour, minute, second, millisecond.
    const Case cases[] = {
        {1, {1601, 1, 1, 1, 0, 0, 0, 0}},                                   // a Monday
        {116'444'736'000'000'000ull, {1970, 1, 4, 1, 0, 0, 0, 0}},         // a Thursday
        {133'536'879'302'500'000ull, {2024, 2, 4, 29, 13, 45, 30, 250}},   // a leap day
        {0x7FFF'FFFF'FFFF'FFFFull, {30828, 9, 4, 14, 2, 48, 5, 477}},      // the last one
    };
    for (const Case& c : cases) EXPECT_EQ(CalendarOfFileTime(c.fileTime), c.expected) << c.fileTime;
    // No date: all fields 0 (month 0 tells it).
    for (uint64_t none : {0ull, 0x8000'0000'0000'0000ull, ~0ull}) EXPECT_EQ(CalendarOfFileTime(none), CalendarTime{});
}

}  // namespace

TEST(CTimeStamp, LocalFieldsFollowTheTimeZone) {
    CTimeStamp t;
    t.Set(0);
    {
        ScopedTimeZone tz("UTC0");
        EXPECT_EQ(Read(t), (Fields{1970, 1, 1, 0, 0, 0}));
        t.Set(1700000000);  // 2023-11-14 22:13:20 UTC
        EXPECT_EQ(Read(t), (Fields{2023, 11, 14, 22, 13, 20}));
    }
    {
        // POSIX zones state what to add to local time to get UTC, so "KST-9" is 9 hours ahead:
        // 22:13:20 becomes 07:13:20 on the next day.
        ScopedTimeZone tz("KST-9");
        t.Set(0);
        EXPECT_EQ(Read(t), (Fields{1970, 1, 1, 9, 0, 0}));
        t.Set(1700000000);
        EXPECT_EQ(Read(t), (Fields{2023, 11, 15, 7, 13, 20}));
        // The same local date gives a time 9 hours earlier than in UTC.
        EXPECT_EQ(CTimeStamp().SetDate(2024, 3, 1, 9), 1709251200);
    }
}

TEST(CTimeStamp, SetDateNormalisesAndMarksOutOfRange) {
    ScopedTimeZone tz("UTC0");
    CTimeStamp t;
    int32_t stored = t.SetDate(2024, 2, 30, 12);
    EXPECT_EQ(stored, t.Get());
    // 2024 is a leap year with 29 days in February, so day 30 rolls over to March 1. Month 13
    // below rolls into January of the next year in the same way.
    EXPECT_EQ(Read(t), (Fields{2024, 3, 1, 12, 0, 0}));
    t.SetDate(2023, 13, 1, 0);
    EXPECT_EQ(Read(t), (Fields{2024, 1, 1, 0, 0, 0}));
    EXPECT_EQ(t.SetDate(2100, 1, 1, 0), -1) << "beyond the 32-bit range";
}

TEST(CTimeStamp, GetDateTimeClampsNegativeTimes) {
    ScopedTimeZone tz("KST-9");
    CTimeStamp t;
    t.Set(-5);
    TIMESTAMP_DATE date;
    // Filled with 0xFF so that the zero checks below prove that each field, the reserved ones
    // included, was written.
    std::memset(&date, 0xFF, sizeof date);
    t.GetDateTime(date);
    // The clamp changes the stored time too, not only the fields given out: -5 becomes 0, which is
    // 09:00 in this zone.
    EXPECT_EQ(t.Get(), 0);
    EXPECT_EQ(date.year, 1970);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.hour, 9);
    EXPECT_EQ(date.minute, 0);
    EXPECT_EQ(date.second, 0);
    EXPECT_EQ(date.reserved1, 0);
    EXPECT_EQ(date.reserved2, 0);
}

TEST(CTimeStamp, IsPastAgainstTheCurrentSecond) {
    platform::SetCalendarTimeSource([] { return int64_t{1700000000}; });
    CTimeStamp t;
    EXPECT_TRUE(t.Set(1699999999).IsPast());
    // The comparison is strict: a time equal to the current second is not past yet.
    EXPECT_FALSE(t.Set(1700000000).IsPast());
    EXPECT_FALSE(t.Set(1700000001).IsPast());
    EXPECT_TRUE(t.Set(INT32_MIN).IsPast());
    // Takes the fixed clock out again, so tests that run later in this process don't see it.
    platform::SetCalendarTimeSource(nullptr);
}
