#pragma once
// Frame pacing at 60 frames per second: sleeps away what is left of each
// frame, turns the time slow frames overran into whole frames to catch up on,
// and counts frames per second.
#include <cstdint>

class CFrameCtrl {
public:
    CFrameCtrl();
    virtual ~CFrameCtrl() = default;

    // Clears the overrun and the frame counts (when a mode starts its loop).
    void Reset();
    void BeginFrame();
    // Sleeps the rest of the frame, or adds the overrun of a slow frame.
    void EndFrame();
    // Whole frames of overrun to catch up on; the rest stays for later.
    int32_t GetSkipFrames();

    // Frames counted in the last whole second.
    int64_t GetFrameRate() const { return framesLastSecond_; }
    double GetTargetFrameTime() const { return targetFrameTime_; }
    double GetOverrun() const { return overrun_; }

private:
    int64_t frameStart_ = 0;
    double targetFrameTime_;
    double overrun_ = 0;
    int64_t secondStart_ = 0;
    int64_t framesThisSecond_ = 0;
    int64_t framesLastSecond_ = 0;
};
