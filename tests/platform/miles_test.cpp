/*
 * Plays generated WAV data through the AIL functions as plain samples, positioned samples and
 * streams, and checks the status after each step. A handle comes from an open driver or provider,
 * is given its sound, started, and then ended or left to run out; it is released before its driver
 * is closed. Playback goes on while the test thread sleeps, so waiting for an end means polling
 * the status with a limit.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/miles.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

using namespace platform;

namespace {

// Opens a driver for each test and closes it afterwards. The tests give back their samples and
// streams themselves before that.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        driver = AIL_open_digital_driver(22050, 16, 2, 1);
        ASSERT_NE(driver, nullptr);
    }
    void TearDown() override { AIL_close_digital_driver(driver); }

    // Waits (bounded) until a stream leaves the playing state.
    static bool WaitUntilDone(HSTREAM stream) {
        // 500 rounds of 10 ms, so a stream that hangs fails the test after about five seconds
        // instead of blocking it.
        for (int i = 0; i < 500; ++i) {
            if (AIL_stream_status(stream) == SMP_DONE) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    HDIGDRIVER driver = nullptr;
    TempDir dir;
};

}  // namespace

TEST_F(Sound, TwoDimensionalSamplesPlayWavImagesAndRefuseBadOnes) {
    HSAMPLE sample = AIL_allocate_sample_handle(driver);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(AIL_sample_status(sample), SMP_DONE);  // free for use

    std::string wav = MakeWavPcm16(22050, 2, 2000);
    AIL_init_sample(sample);
    EXPECT_EQ(AIL_set_sample_file(sample, wav.data(), wav.size(), 0), 1);
    // Volumes are held to 0 to 127: 200 becomes 127 and -5 becomes 0.
    AIL_set_sample_volume(sample, 200);
    EXPECT_EQ(AIL_sample_volume(sample), 127);
    AIL_set_sample_volume(sample, -5);
    EXPECT_EQ(AIL_sample_volume(sample), 0);
    AIL_start_sample(sample);
    // The volume is still 0 here; a silent sample counts as playing all the same.
    EXPECT_EQ(AIL_sample_status(sample), SMP_PLAYING);
    AIL_end_sample(sample);
    EXPECT_EQ(AIL_sample_status(sample), SMP_DONE);

    // Truncated and garbage images decode to nothing and never start.
    std::string truncated = wav.substr(0, 30);
    std::string garbage(100, '\x7F');
    EXPECT_EQ(AIL_set_sample_file(sample, truncated.data(), truncated.size(), 0), 0);
    EXPECT_EQ(AIL_set_sample_file(sample, garbage.data(), garbage.size(), 0), 0);
    EXPECT_EQ(AIL_set_sample_file(sample, nullptr, 0, 0), 0);
    // The handle played a good sound earlier. Starting it after a failed load must not bring that
    // sound back.
    AIL_start_sample(sample);
    EXPECT_EQ(AIL_sample_status(sample), SMP_DONE);
    AIL_release_sample_handle(sample);
}

TEST_F(Sound, OneProviderWithListenerAndPositionedSamples) {
    HPROENUM next = HPROENUM_FIRST;
    HPROVIDER provider = 0;
    const char* name = nullptr;
    // The call moves next forward, so the second call asks for a further provider and finds none.
    ASSERT_EQ(AIL_enumerate_3D_providers(&next, &provider, &name), 1);
    EXPECT_STREQ(name, "Miles Fast 2D Positional Audio");
    EXPECT_EQ(AIL_enumerate_3D_providers(&next, &provider, &name), 0);

    ASSERT_EQ(AIL_open_3D_provider(provider), M3D_NOERR);
    EXPECT_EQ(AIL_3D_room_type(provider), -1);
    H3DPOBJECT listener = AIL_open_3D_listener(provider);
    ASSERT_NE(listener, nullptr);
    AIL_set_3D_orientation(listener, 0, 0, -1, 0, 1, 0);

    H3DSAMPLE sample = AIL_allocate_3D_sample_handle(provider);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(AIL_3D_sample_status(sample), SMP_DONE);
    std::string wav = MakeWavPcm16(11025, 2, 2000);  // mixed down to mono
    ASSERT_EQ(AIL_set_3D_sample_file(sample, wav.data(), wav.size()), 1);
    AIL_set_3D_position(sample, 10, 0, 20);
    // The facing is the negated position, so the sample looks towards the origin.
    AIL_set_3D_orientation(sample, -10, 0, -20, 0, 1, 0);
    AIL_set_3D_sample_volume(sample, 90);
    EXPECT_EQ(AIL_3D_sample_volume(sample), 90);
    // The larger distance is passed first.
    AIL_set_3D_sample_distances(sample, 250, 40);
    AIL_start_3D_sample(sample);
    EXPECT_EQ(AIL_3D_sample_status(sample), SMP_PLAYING);
    AIL_end_3D_sample(sample);
    EXPECT_EQ(AIL_3D_sample_status(sample), SMP_DONE);

    // What was opened on the provider is given back before the provider itself.
    AIL_release_3D_sample_handle(sample);
    AIL_close_3D_listener(listener);
    AIL_close_3D_provider(provider);
}

TEST_F(Sound, StreamsLoopPlayOnceAndRefuseMissingOrBadFiles) {
    std::filesystem::path file = dir.Write("bgm/short.wav", MakeWavPcm16(22050, 2, 120));
    HSTREAM looping = AIL_open_stream(driver, file.c_str(), 0);
    ASSERT_NE(looping, nullptr);
    // A new stream is stopped, not done as a new sample is, so WaitUntilDone() cannot take an
    // unstarted stream for a finished one.
    EXPECT_EQ(AIL_stream_status(looping), SMP_STOPPED);
    // A loop count of 0 repeats without end; 1, used below, plays once.
    AIL_set_stream_loop_count(looping, 0);
    AIL_set_stream_volume(looping, 300);
    EXPECT_EQ(AIL_stream_volume(looping), 127);
    AIL_start_stream(looping);
    EXPECT_EQ(AIL_stream_status(looping), SMP_PLAYING);

    HSTREAM once = AIL_open_stream(driver, file.c_str(), 0);
    ASSERT_NE(once, nullptr);
    AIL_set_stream_loop_count(once, 1);
    AIL_start_stream(once);
    EXPECT_TRUE(WaitUntilDone(once));
    // The looping stream went round its short file several times meanwhile.
    EXPECT_EQ(AIL_stream_status(looping), SMP_PLAYING);
    AIL_close_stream(once);
    AIL_close_stream(looping);

    EXPECT_EQ(AIL_open_stream(driver, (dir.Path() / "missing.mp3").c_str(), 0), nullptr);
    // The file exists, but its zero bytes hold no sound, so opening has to fail on the content.
    std::filesystem::path bad = dir.Write("bad.mp3", std::string(3000, '\0'));
    EXPECT_EQ(AIL_open_stream(driver, bad.c_str(), 0), nullptr);
    EXPECT_EQ(AIL_open_stream(nullptr, file.c_str(), 0), nullptr);
}

TEST(SoundWithoutDevice, SilentOutputStillPlaysAndEndsSamples) {
    UseSilentSoundOutput(true);
    HDIGDRIVER driver = AIL_open_digital_driver(22050, 16, 2, 1);
    // The switch matters while the driver is being opened. It is reset before the assertion, so a
    // failure cannot leave it on for later tests.
    UseSilentSoundOutput(false);
    ASSERT_NE(driver, nullptr);
    HSAMPLE sample = AIL_allocate_sample_handle(driver);
    ASSERT_NE(sample, nullptr);
    std::string wav = MakeWavPcm16(22050, 1, 40);
    ASSERT_EQ(AIL_set_sample_file(sample, wav.data(), wav.size(), 0), 1);
    AIL_start_sample(sample);
    bool ended = false;
    // The silent output has to use up the sound as a device would; otherwise the status would stay
    // at playing and this loop would run out after about five seconds.
    for (int i = 0; i < 500 && !ended; ++i) {
        ended = AIL_sample_status(sample) == SMP_DONE;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ended);  // the output is taken at the playing pace
    AIL_release_sample_handle(sample);
    AIL_close_digital_driver(driver);
}
