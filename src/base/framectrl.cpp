/*
 * Paces a loop that calls BeginFrame, does its work and calls EndFrame. Counter differences are
 * divided by the frequency to get milliseconds; a frame within the target sleeps off the rest, and
 * a longer one adds to the overrun that GetSkipFrames pays out.
 */
#include "base/framectrl.h"

#include "base/configmgr.h"
#include "platform/clock.h"

namespace {

// The counter of the clock owner; without one (tools, early start-up) the
// millisecond clock in microseconds, as on a machine without the counter.
int64_t Counter() {
    int64_t now = 0;
    if (InstanceCConfigMgr) {
        InstanceCConfigMgr->GetCounter(&now);
    } else {
        now = static_cast<int64_t>(platform::timeGetTime()) * 1000;
    }
    return now;
}

// Must choose its source by the same test as Counter, or ticks and rate would be in different
// units.
double Frequency() {
    return static_cast<double>(InstanceCConfigMgr ? InstanceCConfigMgr->GetFrequency() : CConfigMgr::kFallbackFrequency);
}

}  // namespace

CFrameCtrl::CFrameCtrl() : targetFrameTime_(1000.0 / 60.0) {}

void CFrameCtrl::Reset() {
    overrun_ = 0;
    secondStart_ = 0;
    framesThisSecond_ = 0;
    framesLastSecond_ = 0;
}

void CFrameCtrl::BeginFrame() {
    frameStart_ = Counter();
    ++framesThisSecond_;
    double elapsed = static_cast<float>(Counter() - secondStart_) * 1000 / Frequency();
    if (elapsed >= 1000) {
        secondStart_ = Counter();
        framesLastSecond_ = framesThisSecond_;
        framesThisSecond_ = 0;
    }
}

void CFrameCtrl::EndFrame() {
    double elapsed = static_cast<double>(Counter() - frameStart_) / Frequency() * 1000;
    if (targetFrameTime_ >= elapsed) {
        platform::Sleep(static_cast<uint32_t>(targetFrameTime_ - elapsed));
    } else {
        overrun_ += elapsed - targetFrameTime_;
    }
}

int32_t CFrameCtrl::GetSkipFrames() {
    // The cast drops the fraction: an overrun of 40 ms at about 16.67 ms a frame gives 2 frames
    // and leaves about 6.67 ms.
    int32_t n = static_cast<int32_t>(overrun_ / targetFrameTime_);
    overrun_ -= n * targetFrameTime_;
    return n;
}
