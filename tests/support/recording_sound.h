#pragma once
// A sound manager that plays every wave as one short tone and records the
// names asked for, with the sound settings put back afterwards.
#include <string>
#include <vector>

#include "app/setupsettings.h"

class RecordingSound {
public:
    // Makes the manager (sound on, 16 samples); `ok()` says whether it was made.
    RecordingSound();
    ~RecordingSound();
    RecordingSound(const RecordingSound&) = delete;
    RecordingSound& operator=(const RecordingSound&) = delete;

    bool ok() const { return made_; }
    // The wave names played, in order.
    std::vector<std::string> played;
    // The same waves with where they played, relative to the listener.
    struct Placed {
        std::string name;
        float x, y, z;
    };
    std::vector<Placed> placed;

private:
    SetupSettingsRecord saved_;
    std::string wav_;
    bool made_ = false;
};
