/*
 * Turns sound on, makes the sound manager and hooks its wave source and observer to log names and
 * places.
 */
#include "support/recording_sound.h"

#include <string_view>

#include "app/soundmgr.h"
#include "support/wav_writer.h"

RecordingSound::RecordingSound() : saved_(SetupSettings), wav_(MakeWavPcm16(22050, 1, 100)) {
    SetupSettings.soundMode = 1;
    SetupSettings.numSampleType = 2;
    made_ = CSoundMgr::CreateInstance();
    if (!made_) return;
    InstanceCSoundMgr()->SetWaveSource([this](const std::string& name) -> std::string_view {
        played.push_back(name);
        // A view into wav_, which must outlive the manager's use of it; the destructor therefore
        // destroys the manager first.
        return wav_;
    });
    InstanceCSoundMgr()->SetWaveObserver(
        [this](const std::string& name, float x, float y, float z) { placed.push_back({name, x, y, z}); });
}

RecordingSound::~RecordingSound() {
    CSoundMgr::DestroyInstance();
    SetupSettings = saved_;
}
