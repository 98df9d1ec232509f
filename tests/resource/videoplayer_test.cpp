/*
 * Plays generated clips through the decoder, the player and the shared cache, and tells which
 * picture is showing by its colour. Time comes from a fake clock that moves only when a test
 * advances it, so frame pacing can be checked to the millisecond. The fixture writes the clips
 * into a temporary directory and makes it the working directory, where names such as
 * "video\\clip.bik" are found under "data". The sound tests switch to a silent output and open a
 * driver before the clip, and release the clip before closing the driver.
 */
#include "resource/videoplayer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <thread>

extern "C" {
#include <libavutil/mem.h>
}

#include "3dlib/texture.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/miles.h"
#include "platform/video.h"
#include "resource/resmgr.h"
#include "support/media_writer.h"
#include "support/video_hugepacket.h"
#include "support/temp_dir.h"

namespace {
constexpr int kWidth = 16, kHeight = 8, kFrames = 5, kFps = 10;  // 100 ms a frame

// Copies into a 32-bit texture so the colour survives unchanged and can be compared exactly. One
// texel is enough to tell the frames apart. A failed copy marks the test as failed but does not
// stop it.
uint32_t CopiedColour(CVideoPlayer& player) {
    CTexture texture(kWidth, kHeight, TEXFMT_A8R8G8B8);
    EXPECT_TRUE(player.CopyToTexture(&texture));
    return texture.TexelAt(5, 0);
}

// Members are built in the order written and destroyed in reverse. The directory must exist before
// cwd enters it, and cwd must be left before the directory is removed, so these two must not swap
// places.
class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto clip = MakeVideoClip(kWidth, kHeight, kFrames, kFps);
        dir.Write("data/video/clip.bik", std::string(clip.begin(), clip.end()));
        // The same clip under a capitalised name lets the cache test ask for it in two spellings.
        dir.Write("data/video/CLIP2.bik", std::string(clip.begin(), clip.end()));
    }
    // Runs after the test body, when its local players are gone, and before the fixture's
    // directory and clock are destroyed.
    void TearDown() override { CResMgr::DestroyInstance(); }
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::ScopedFakeClock clock{1000};
    platform::RecordingMessageBoxes boxes;
};
}  // namespace

TEST_F(VideoTest, DecodesAClipFromMemory) {
    std::string error;
    auto video = platform::Video::OpenMemory(MakeVideoClip(kWidth, kHeight, kFrames, kFps), &error);
    ASSERT_NE(video, nullptr) << error;
    EXPECT_EQ(video->Width(), 16u);
    EXPECT_EQ(video->Height(), 8u);
    EXPECT_EQ(video->FrameCount(), 5u);
    EXPECT_DOUBLE_EQ(video->FrameDuration(), 100.0);
    // The decoder counts frames from 1, while FrameColour counts from 0, hence frame - 1.
    for (uint32_t frame = 1; frame <= 5; ++frame) {
        video->SetCurrentFrame(frame);
        ASSERT_TRUE(video->DoFrame());
        std::vector<uint32_t> pixels(16 * 8);
        // The second argument is the length of a row in bytes: 16 pixels of four bytes.
        ASSERT_TRUE(video->CopyToBuffer(pixels.data(), 16 * 4, 8));
        EXPECT_EQ(pixels[0], 0xFF000000u | FrameColour(static_cast<int>(frame - 1))) << frame;
    }
    video->SetCurrentFrame(2);  // backwards: decoded again from the start
    ASSERT_TRUE(video->DoFrame());
    std::vector<uint32_t> pixels(16 * 8);
    video->CopyToBuffer(pixels.data(), 16 * 4, 8);
    // Index 127 is the last of the 16 * 8 pixels, so the copy must reach the end of the bottom
    // row.
    EXPECT_EQ(pixels[127], 0xFF000000u | FrameColour(1));

    EXPECT_EQ(platform::Video::OpenMemory({1, 2, 3, 4}, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(platform::Video::OpenMemory({}, &error), nullptr);
}

TEST_F(VideoTest, PlaysOnceWithFramePacing) {
    CVideoPlayer player;
    ASSERT_TRUE(player.Open("video\\clip.bik", CVideoPlayer::LOOP_ONCE, true));
    EXPECT_EQ(player.m_state, CVideoPlayer::STATE_PLAYING);
    EXPECT_EQ(player.GetWidth(), 16u);
    // The first frame is due as soon as the video is open; the clock has not moved yet.
    EXPECT_TRUE(player.DoFrame());
    EXPECT_EQ(CopiedColour(player), 0xFF000000u | FrameColour(0));
    EXPECT_FALSE(player.DoFrame()) << "the next frame is not due yet";
    clock.Advance(99);
    EXPECT_FALSE(player.DoFrame());
    clock.Advance(1);
    EXPECT_TRUE(player.DoFrame());
    EXPECT_EQ(CopiedColour(player), 0xFF000000u | FrameColour(1));
    // Far behind: late frames are skipped up to the last, which ends a
    // play-once video.
    clock.Advance(350);
    // Frame 2 was shown at 1100, and the clock now stands at 1450. Frame 5 was due at 1400, so the
    // last frame has been reached. The call returns false, and the player drops its video, so
    // GetVideo gives null from here on.
    EXPECT_FALSE(player.DoFrame());
    EXPECT_EQ(player.m_state, CVideoPlayer::STATE_FINISHED);
    EXPECT_EQ(player.GetVideo(), nullptr);
    // DoFrame may still be called after the end; it has no video to work on and returns false.
    EXPECT_FALSE(player.DoFrame());
}

TEST_F(VideoTest, LoopsBackToTheFirstFrameAndPauses) {
    CVideoPlayer player;
    ASSERT_TRUE(player.Open("video\\clip.bik", CVideoPlayer::LOOP_REPEAT, true));
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_TRUE(player.DoFrame()) << i;
        EXPECT_EQ(CopiedColour(player), 0xFF000000u | FrameColour(i));
        clock.Advance(100);
    }
    // Five frames of 100 ms have passed, so the sixth call shows the first picture again instead
    // of finishing.
    ASSERT_TRUE(player.DoFrame());
    EXPECT_EQ(CopiedColour(player), 0xFF000000u | FrameColour(0)) << "looped";
    EXPECT_EQ(player.m_state, CVideoPlayer::STATE_PLAYING);
    player.Pause(true);
    clock.Advance(1000);
    EXPECT_FALSE(player.DoFrame()) << "paused";
    player.Pause(false);
    // If the pause counted, the player would be ten frames behind here. Instead, the next frame is
    // due a full 100 ms after the pause ends.
    EXPECT_FALSE(player.DoFrame()) << "the paused time does not count";
    clock.Advance(100);
    EXPECT_TRUE(player.DoFrame());
    EXPECT_EQ(CopiedColour(player), 0xFF000000u | FrameColour(1));
}

// A clip's sound track plays through the open sound output at the volume the
// client sets, pauses with the pictures and starts over when they loop.
TEST_F(VideoTest, TheSoundTrackPlaysAtTheVolumeSet) {
    // The silent output is chosen before AIL_startup, and the driver is opened before the clip,
    // because the track plays through the driver that is open. The teardown at the end goes in
    // reverse order.
    platform::UseSilentSoundOutput(true);
    ASSERT_NE(platform::AIL_startup(), 0);
    platform::HDIGDRIVER driver = platform::AIL_open_digital_driver(22050, 16, 2, 0);
    ASSERT_NE(driver, nullptr);
    std::string error;
    // The last number gives the clip a sound track; the clip made without it further down has
    // none.
    auto video = platform::Video::OpenMemory(MakeVideoClip(kWidth, kHeight, kFrames, kFps, 8000), &error);
    ASSERT_NE(video, nullptr) << error;
    EXPECT_TRUE(video->HasSound());
    EXPECT_TRUE(video->SoundPlaying());
    video->SetCurrentFrame(2);
    ASSERT_TRUE(video->DoFrame()) << "the pictures decode after the sound track was read";
    std::vector<uint32_t> pixels(kWidth * kHeight);
    ASSERT_TRUE(video->CopyToBuffer(pixels.data(), kWidth * 4, kHeight));
    EXPECT_EQ(pixels[0], 0xFF000000u | FrameColour(1));
    EXPECT_FLOAT_EQ(video->SoundGain(), 1.0f);
    video->SetVolume(42 * 256);
    // The volume scale has 32768 as full gain, so 42 * 256 = 10752 gives 0.328125. The distance
    // volume of the cached video objects uses the same steps of 256.
    EXPECT_FLOAT_EQ(video->SoundGain(), 42.0f * 256.0f / 32768.0f);
    video->Pause(true);
    EXPECT_FALSE(video->SoundPlaying());
    video->Pause(false);
    EXPECT_TRUE(video->SoundPlaying());
    video->SetCurrentFrame(kFrames);
    // Stepping on from frame 5 of 5 wraps to frame 1, which is what restarts the track.
    video->NextFrame();  // back to the first picture: the sound starts over
    EXPECT_EQ(video->CurrentFrame(), 1u);
    EXPECT_TRUE(video->SoundPlaying());
    // A clip without a sound track plays silent.
    auto silent = platform::Video::OpenMemory(MakeVideoClip(kWidth, kHeight, kFrames, kFps), &error);
    ASSERT_NE(silent, nullptr) << error;
    EXPECT_FALSE(silent->HasSound());
    EXPECT_FALSE(silent->SoundPlaying());
    // The clip with sound must go before its driver is closed. The silent one may live on to the
    // end of the test, as it plays nothing.
    video.reset();
    platform::AIL_close_digital_driver(driver);
    platform::AIL_shutdown();
    platform::UseSilentSoundOutput(false);
}

// A world video loops (the player puts it back to frame 0 at its end): its
// sound track starts over with every pass, not only with the first.
TEST_F(VideoTest, ALoopingVideoStartsItsSoundOverEveryPass) {
    platform::UseSilentSoundOutput(true);
    ASSERT_NE(platform::AIL_startup(), 0);
    platform::HDIGDRIVER driver = platform::AIL_open_digital_driver(22050, 16, 2, 0);
    ASSERT_NE(driver, nullptr);
    const auto clip = MakeVideoClip(kWidth, kHeight, kFrames, kFps, 8000);
    dir.Write("data/video/voiced.bik", std::string(clip.begin(), clip.end()));
    {
        // The inner block destroys the player, and the video it owns, before the driver is closed
        // below.
        CVideoPlayer player;
        ASSERT_TRUE(player.Open("video\\voiced.bik", CVideoPlayer::LOOP_REPEAT, true));
        ASSERT_NE(player.GetVideo(), nullptr);
        ASSERT_TRUE(player.GetVideo()->HasSound());
        EXPECT_EQ(player.GetVideo()->SoundStarts(), 1u) << "started with the open";
        for (uint32_t pass = 1; pass <= 3; ++pass) {
            for (int i = 0; i < kFrames; ++i) {
                ASSERT_TRUE(player.DoFrame()) << pass << " " << i;
                clock.Advance(100);
            }
            EXPECT_EQ(player.GetVideo()->CurrentFrame(), 1u) << pass;
            // The fifth DoFrame of a pass already puts the video back to frame 1 and restarts the
            // track, before the next pass begins. With the start at opening, pass 1 ends at 2
            // starts and pass 3 at 4.
            EXPECT_EQ(player.GetVideo()->SoundStarts(), pass + 1) << "pass " << pass;
            EXPECT_TRUE(player.GetVideo()->SoundPlaying()) << pass;
        }
    }
    platform::AIL_close_digital_driver(driver);
    platform::AIL_shutdown();
    platform::UseSilentSoundOutput(false);
}

TEST_F(VideoTest, OpenFailures) {
    CVideoPlayer player;
    EXPECT_FALSE(player.Open("video\\missing.bik", 0, true));
    EXPECT_EQ(boxes.Count(), 0u) << "a missing file is not reported";
    dir.Write("data/video/junk.bik", "this is no video");
    // Unlike a missing file, one that exists but cannot be decoded gives exactly one box.
    EXPECT_FALSE(player.Open("video\\junk.bik", 0, true));
    EXPECT_EQ(boxes.Count(), 1u);
    // With false as the last argument the name is a plain disk path, so the full path is passed
    // rather than one relative to "data".
    EXPECT_TRUE(player.Open((dir.Path() / "data/video/clip.bik").string().c_str(), 0, false)) << "from the disk";
}

TEST_F(VideoTest, CacheKeepsOneObjectPerNameAndCopiesFrames) {
    CTexMgr::CreateInstance();
    CVideoCache cache;
    CVideoObject* clip = cache.Get("clip.bik", 1);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(cache.Get("clip.bik", 1), clip);
    EXPECT_EQ(cache.Get("", 1), nullptr);
    EXPECT_EQ(cache.Get("missing.bik", 1), nullptr);
    EXPECT_NE(cache.Get("clip2.bik", 1), nullptr) << "the file layer finds CLIP2.bik";
    EXPECT_NE(cache.Get("CLIP2.bik", 1), cache.Get("clip2.bik", 1)) << "names compare case-sensitively";
    // Two spellings of the same file make two objects. With clip.bik that is three, and the empty
    // and missing names leave no entry behind.
    EXPECT_EQ(cache.Count(), 3u);

    // The running world's cache: its videos become 32-bit textures of their size.
    static CVideoCache* s_cache = nullptr;
    // The pointer is static so that the lambda can read it without a capture.
    s_cache = &cache;
    g_texMgr->SetVideoCacheSource([]() { return s_cache; });
    CTexture* texture = g_texMgr->GetTexture("clip.bik", false, false);
    EXPECT_EQ(texture->m_format, TEXFMT_A8R8G8B8);
    EXPECT_EQ(texture->m_width, kWidth);
    // Update moves the videos on and copies the frame into the texture. The texture was requested
    // by the clip's name, and no test code touches its texels.
    cache.Update();
    EXPECT_EQ(texture->TexelAt(0, 0), 0xFF000000u | FrameColour(0));
    clock.Advance(100);
    cache.Update();
    EXPECT_EQ(texture->TexelAt(0, 0), 0xFF000000u | FrameColour(1));
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0u);
    CTexMgr::DestroyInstance();
}

TEST_F(VideoTest, CacheIsSharedByTwoThreads) {
    CVideoCache cache;
    CVideoObject* a = nullptr;
    CVideoObject* b = nullptr;
    std::thread loader([&] {
        a = cache.Get("clip.bik", 1);
        // The 200 calls use only 50 different x values with y fixed at 0. The changing height does
        // not make a position new, so 50 remain.
        for (int i = 0; i < 200; ++i) a->AddSoundPosition(static_cast<float>(i % 50), 0, static_cast<float>(i));
    });
    b = cache.Get("clip.bik", 1);
    // Updates run while the other thread may still be adding positions, so the cache and its
    // objects are used from both sides at once.
    for (int i = 0; i < 20; ++i) cache.Update(CVideoListener{true, 0, 0, 0, 100});
    // The join must come before a is read, since the other thread writes it.
    loader.join();
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(a->GetSoundPositions().size(), 50u);
}

TEST(VideoObject, SoundPositionsAndDistanceVolume) {
    CVideoObject object;
    object.AddSoundPosition(10, 20, 0);
    object.AddSoundPosition(10, 20, 99);
    object.AddSoundPosition(10, 21, 0);
    EXPECT_EQ(object.GetSoundPositions().size(), 2u) << "same x and y, any height: one position";

    CVideoObject one;
    one.AddSoundPosition(0, 0, 0);
    // The volume falls evenly to 0 at distance 150. At 100 it is 127 / 150 * 50 = 42.3, cut to 42
    // and then multiplied by 256, which gives 10752.
    EXPECT_EQ(one.ComputeVolume(100, 0, 0, 127), 10752);
    // Height counts towards the distance here, although it does not tell two positions apart. One
    // unit inside the range gives 0.85, which is cut to 0 before the multiplication.
    EXPECT_EQ(one.ComputeVolume(0, 0, 149, 127), 256 * static_cast<int>(127.0f / 150.0f * 1.0f));
    EXPECT_EQ(one.ComputeVolume(150, 0, 0, 127), 0);
    EXPECT_EQ(one.ComputeVolume(1000, 0, 0, 127), 0);
    EXPECT_EQ(one.ComputeVolume(0, 0, 0, 100), 100 * 256);
    // The listener at 290 is 10 from this position and out of range of the first, so the volume is
    // 118 * 256.
    one.AddSoundPosition(300, 0, 0);
    EXPECT_EQ(one.ComputeVolume(290, 0, 0, 127), 256 * static_cast<int>(127.0f / 150.0f * 140.0f))
        << "the nearest position counts";
}

// A damaged size field must not make the demuxer take gigabytes: the file is
// refused or read, and no block of that size is handed out.
TEST(VideoObject, DamagedPacketSizeTakesNoHugeBlock) {
    std::string error;
    auto video = platform::Video::OpenMemory(
        std::vector<uint8_t>(std::begin(kVideoWithHugePacket), std::end(kVideoWithHugePacket)), &error);
    // Whether the clip opened is not checked, as both outcomes are allowed. What counts is the
    // request for 1 GiB below, which must give null after the decoder has been used.
    video.reset();
    void* huge = av_malloc(size_t{1} << 30);
    EXPECT_EQ(huge, nullptr);
    // av_free accepts null, so this line only does work if the check above has failed.
    av_free(huge);
}
