#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "app/setupsettings.h"
#include "app/soundmgr.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "resource/resmgr.h"
#include "resource/resourcetypes.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

using namespace platform;

namespace {

class SoundMgrTest : public ::testing::Test {
protected:
    void Make(int soundMode) {
        SetupSettings = SetupSettingsRecord{};
        SetupSettings.soundMode = soundMode;
        SetupSettings.numSampleType = 2;  // 16 samples
        ASSERT_TRUE(CSoundMgr::CreateInstance());
        mgr = InstanceCSoundMgr();
        mgr->SetWaveSource([this](const std::string& name) -> std::string_view {
            if (name == "missing.wav") return {};
            return wav;
        });
    }
    void TearDown() override {
        CSoundMgr::DestroyInstance();
        SetupSettings = SetupSettingsRecord{};
    }
    // Waits (bounded) for the fade thread to end.
    void WaitFade() {
        for (int i = 0; i < 1000 && mgr->IsFading(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_FALSE(mgr->IsFading());
    }

    std::string wav = MakeWavPcm16(22050, 1, 1500);
    CSoundMgr* mgr = nullptr;
};

}  // namespace

TEST_F(SoundMgrTest, SilentModeCreatesAndPlaysNothing) {
    Make(0);
    EXPECT_FALSE(mgr->IsOpened());
    EXPECT_FALSE(CSoundMgr::CreateInstance());  // one manager only
    EXPECT_EQ(mgr->PlayWave("a.wav", 0, 0, 0), 0);
    mgr->PlayBGM("bgm\\01.wav", 0);
    EXPECT_EQ(mgr->GetStream(), nullptr);
    EXPECT_FALSE(mgr->IsBGMFinished());
    mgr->FadeOutBGM();
    mgr->StopAllSamples();
}

TEST_F(SoundMgrTest, VolumeSettersClamp) {
    Make(0);
    struct Case {
        int given, stored;
    } cases[] = {{200, 127}, {-5, 0}, {127, 127}, {0, 0}, {64, 64}};
    for (const Case& c : cases) {
        mgr->SetBGMVolume(c.given);
        mgr->SetStreamVolume(c.given);
        mgr->SetEffectVolume(c.given);
        mgr->Set3dEffectVolume(c.given);
        EXPECT_EQ(mgr->GetBGMVolume(), c.stored);
        EXPECT_EQ(mgr->GetStreamVolume(), c.stored);
        EXPECT_EQ(mgr->GetEffectVolume(), c.stored);
        EXPECT_EQ(mgr->Get3dEffectVolume(), c.stored);
    }
}

TEST_F(SoundMgrTest, TwoDimensionalSoundsFadeWithDistanceOnly) {
    Make(1);
    ASSERT_TRUE(mgr->IsOpened());
    EXPECT_EQ(mgr->GetSampleCount(), 16);
    mgr->SetEffectVolume(100);
    struct Case {
        float x;
        int max, min;
        float factor;
        int played, volume;
    } cases[] = {
        {250.0f, 250, 40, 1.0f, 0, 0},    // exactly at the limit: not heard
        {40.0f, 250, 40, 1.0f, 1, 100},   // at the full-volume distance
        {10.0f, 250, 40, 0.5f, 1, 50},    // inside, with a volume factor
        {80.0f, 250, 40, 1.0f, 1, 50},    // twice the full-volume distance: half
        {160.0f, 250, 40, 1.0f, 1, 25},
    };
    for (const Case& c : cases) {
        mgr->StopAllSamples();
        EXPECT_EQ(mgr->PlayWave("hit.wav", c.x, 0, 0, c.max, c.min, c.factor), c.played) << c.x;
        if (c.played) {
            EXPECT_EQ(AIL_sample_volume(mgr->GetSample(0)), c.volume) << c.x;
        }
    }
    EXPECT_EQ(mgr->PlayWave("missing.wav", 0, 0, 0), 0);
    mgr->m_effectsOn = 0;
    EXPECT_EQ(mgr->PlayWave("hit.wav", 0, 0, 0), 0);
}

TEST_F(SoundMgrTest, ButtonSoundOnlyLetsJustTheButtonThrough) {
    Make(1);
    mgr->m_buttonSoundOnly = 1;
    EXPECT_EQ(mgr->PlayWave("hit.wav", 0, 0, 0), 0);
    EXPECT_EQ(mgr->PlayWave(CSoundMgr::kButtonSound, 0, 0, 0), 1);
}

TEST_F(SoundMgrTest, ThreeDimensionalSoundsUseTheProviderAndItsVolume) {
    Make(2);
    ASSERT_TRUE(mgr->HasProvider());
    EXPECT_STREQ(SetupSettings.providerName, "Miles Fast 2D Positional Audio");
    mgr->Set3dEffectVolume(80);
    EXPECT_EQ(mgr->PlayWave("hit.wav", 30, 0, 100, 250, 40, 0.5f), 1);
    EXPECT_EQ(AIL_3D_sample_volume(mgr->Get3dSample(0)), 40);
    EXPECT_EQ(AIL_3D_sample_status(mgr->Get3dSample(0)), SMP_PLAYING);
    EXPECT_EQ(mgr->PlayWave("hit.wav", 30, 0, 100), 1);  // the next free sample
    EXPECT_EQ(AIL_3D_sample_status(mgr->Get3dSample(1)), SMP_PLAYING);
    mgr->SetListenerDirection(45.0f);
    mgr->StopAllSamples();
    EXPECT_EQ(AIL_3D_sample_status(mgr->Get3dSample(0)), SMP_DONE);
}

TEST_F(SoundMgrTest, SameMusicIsNotRestartedAndMissingMusicIsSilent) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    dir.Write("BGM/01.wav", MakeWavPcm16(22050, 2, 300));
    dir.Write("BGM/02.wav", MakeWavPcm16(22050, 2, 300));
    Make(1);
    mgr->PlayBGM("bgm\\01.wav", 0);
    HSTREAM first = mgr->GetStream();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AIL_stream_status(first), SMP_PLAYING);
    mgr->PlayBGM("bgm\\01.wav", 0);
    EXPECT_EQ(mgr->GetStream(), first);
    mgr->UpdateBGM("bgm\\01.wav");
    EXPECT_EQ(mgr->GetStream(), first);
    mgr->UpdateBGM("bgm\\02.wav");
    EXPECT_NE(mgr->GetStream(), nullptr);
    EXPECT_EQ(mgr->GetMusicFileName(), "bgm\\02.wav");
    mgr->PlayBGM("bgm\\none.mp3", 0);
    EXPECT_EQ(mgr->GetStream(), nullptr);
    mgr->m_musicOn = 0;
    mgr->UpdateBGM("bgm\\01.wav");
    EXPECT_EQ(mgr->GetStream(), nullptr);
    mgr->m_musicOn = 1;
    mgr->PlayBGM(nullptr, 0);  // the map music
    EXPECT_NE(mgr->GetStream(), nullptr);
}

TEST_F(SoundMgrTest, FadeInAfterAnInterruptedFadeOutContinuesFromTheCurrentVolume) {
    Make(0);
    mgr->SetBGMVolume(100);
    mgr->SetStreamVolume(100);
    // Each fade step sleeps through this function: it records the volume and
    // holds the fade-out at its thirtieth step until the fade-in asks it to stop.
    std::vector<int> seen;
    std::mutex seenLock;
    int steps = 0;
    CSoundMgr* m = mgr;
    SetSleepFunction([&](uint32_t) {
        {
            std::lock_guard lock(seenLock);
            seen.push_back(m->GetStreamVolume());
            ++steps;
            if (steps != 30) return;
        }
        for (int i = 0; i < 5000 && !m->IsFadeStopRequested(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    mgr->FadeOutBGM();
    for (int i = 0; i < 5000; ++i) {
        {
            std::lock_guard lock(seenLock);
            if (steps >= 30) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    mgr->FadeInBGM();  // stops the fade-out first: never two fades at once
    WaitFade();
    SetSleepFunction(nullptr);
    EXPECT_EQ(mgr->GetStreamVolume(), 100);
    std::lock_guard lock(seenLock);
    ASSERT_GE(seen.size(), 31u);
    EXPECT_EQ(seen[29], 70);  // the fade-out's last step
    EXPECT_EQ(seen[30], 71);  // the fade-in's first step starts there
    EXPECT_EQ(seen.back(), 100);
}

TEST_F(SoundMgrTest, DestroyingTheManagerStopsARunningFade) {
    Make(0);
    mgr->SetStreamVolume(127);
    SetSleepFunction([](uint32_t) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
    mgr->FadeOutBGM();
    CSoundMgr::DestroyInstance();  // joins the fade thread; no access after free
    SetSleepFunction(nullptr);
    EXPECT_EQ(InstanceCSoundMgr(), nullptr);
}

TEST(SoundMgrResources, WavesComeFromTheResourceManagerAndMissingOnesAreSilent) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    dir.Write("data/wav/hit.wav", MakeWavPcm16(22050, 1, 300));
    CResMgr::CreateInstance();
    RegisterResourceTypes();
    SetupSettings = SetupSettingsRecord{};
    SetupSettings.soundMode = 1;
    ASSERT_TRUE(CSoundMgr::CreateInstance());
    platform::RecordingMessageBoxes boxes;
    EXPECT_EQ(InstanceCSoundMgr()->PlayWave("hit.wav", 0, 0, 0), 1);
    EXPECT_EQ(InstanceCSoundMgr()->PlayWave("missing.wav", 0, 0, 0), 0);
    EXPECT_EQ(boxes.Count(), 0u);
    CSoundMgr::DestroyInstance();
    InstanceCResMgr()->UnloadAll();
    CResMgr::DestroyInstance();
    SetupSettings = SetupSettingsRecord{};
}
