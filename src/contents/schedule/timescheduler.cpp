/*
 * Keeps a list of owned schedules and, in each Process pass, deletes the inactive ones and calls
 * OnTime on those due. The base OnTime moves lastTime forward; an override that skips it stays due
 * until it clears active.
 */
#include "contents/schedule/timescheduler.h"

#include <algorithm>

#include "base/random.h"
#include "platform/clock.h"

namespace {
CSchedulerIDAlocator g_scheduleIds;
}  // namespace

int32_t ScheduleTimeNow() { return static_cast<int32_t>(platform::CalendarTimeNow()); }

CSchedule::CSchedule(int32_t lastTimeValue, int32_t intervalValue, int32_t kindValue)
    : id(g_scheduleIds.Next()), lastTime(lastTimeValue), interval(intervalValue), kind(kindValue) {}

void CSchedule::OnTime(int32_t now) {
    if (kind == KIND_ONCE) {
        active = false;
        return;
    }
    // The new wait runs from 30 to 330 seconds; a draw at half the maximum gives 180.
    if (kind == KIND_RANDOM)
        interval = static_cast<int32_t>(300 * (ClientRand() / static_cast<double>(kClientRandMax)) + 30);
    lastTime = now;
}

bool CSchedule::IsDue(int32_t now) const {
    // Added in 64 bits: a huge interval must not wrap into "due long ago".
    return interval > 0 && static_cast<int64_t>(lastTime) + interval < now;
}

bool CTimeScheduler::CreateInstance() {
    if (Instance()) return false;
    if (!CSingleton<CTimeScheduler>::CreateInstance()) return false;
    if (Instance()->ready) return true;
    DestroyInstance();
    return false;
}

CSchedule* CTimeScheduler::AddSchedule(std::unique_ptr<CSchedule> schedule) {
    if (!schedule) return nullptr;
    // Replaces the time given to the constructor, so waiting starts when the schedule is added.
    schedule->lastTime = ScheduleTimeNow();
    m_schedules.push_back(std::move(schedule));
    return m_schedules.back().get();
}

CSchedule* CTimeScheduler::FindSchedule(int32_t id) const {
    auto it = std::find_if(m_schedules.begin(), m_schedules.end(), [id](const auto& s) { return s->id == id; });
    return it == m_schedules.end() ? nullptr : it->get();
}

void CTimeScheduler::Process() {
    if (paused) return;
    // A std::list keeps its iterators valid when OnTime appends another schedule.
    for (auto it = m_schedules.begin(); it != m_schedules.end();) {
        CSchedule& schedule = **it;
        if (!schedule.active) {
            it = m_schedules.erase(it);
            continue;
        }
        const int32_t now = ScheduleTimeNow();
        if (!schedule.paused && schedule.IsDue(now)) schedule.OnTime(now);
        ++it;
    }
}
