#pragma once
// Schedules run when a number of seconds has passed since they last ran. The
// one time scheduler owns the running schedules; the modes drive it once a
// frame. A schedule ends by clearing its active flag; the next Process
// deletes it. Times are calendar seconds.
#include <cstdint>
#include <list>
#include <memory>

#include "base/singleton.h"

// The last schedule id handed out (0 at program start); every schedule's
// constructor takes the next one, so ids are never reused.
class CSchedulerIDAlocator {
public:
    virtual ~CSchedulerIDAlocator() = default;
    int32_t Next() { return ++m_lastId; }

private:
    int32_t m_lastId = 0;
};

class CSchedule {
public:
    // Kinds: run once, fixed interval (1 and any other value), random interval.
    enum : int32_t { KIND_ONCE = 0, KIND_FIXED = 1, KIND_RANDOM = 2 };

    // Takes the next schedule id (the first is 1; ids are never reused).
    CSchedule(int32_t lastTime, int32_t interval, int32_t kind);
    virtual ~CSchedule() = default;

    // The work; this base only keeps the books of the kind.
    virtual void OnTime(int32_t now);
    // Interval above 0 and last time + interval before now.
    bool IsDue(int32_t now) const;

    int32_t id = 0;
    int32_t lastTime = 0;
    int32_t interval = 0;
    int32_t kind = KIND_FIXED;
    bool active = true;
    bool paused = false;
};

class CTimeScheduler : public CSingleton<CTimeScheduler> {
public:
    // False when the scheduler exists already or could not be made ready.
    static bool CreateInstance();

    // Stamps the schedule with now and runs it from then on; null is ignored.
    CSchedule* AddSchedule(std::unique_ptr<CSchedule> schedule);
    CSchedule* FindSchedule(int32_t id) const;
    // Deletes the finished schedules and runs the due ones.
    void Process();
    size_t GetScheduleCount() const { return m_schedules.size(); }

    bool ready = false;
    bool paused = false;

private:
    friend class CSingleton<CTimeScheduler>;
    CTimeScheduler() : ready(true) {}
    std::list<std::unique_ptr<CSchedule>> m_schedules;
};

inline CTimeScheduler* InstanceCTimeScheduler() { return CTimeScheduler::Instance(); }

// The calendar time of the schedules: seconds as a 32-bit value.
int32_t ScheduleTimeNow();
