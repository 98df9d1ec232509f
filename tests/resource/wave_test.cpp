/*
 * Checks how CWave::LoadFromMemory treats the bytes of a sound. IMA ADPCM is decoded into a new
 * PCM WAV image and m_decoded becomes 1, while PCM, MPEG audio and unrecognised bytes stay in
 * m_image as given. Damaged ADPCM must make the load fail. The last test hands the kept image to
 * the sample player, so it follows a sound from load to playback.
 */
#include "resource/wave.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/bytereader.h"
#include "platform/miles.h"
#include "support/media_writer.h"
#include "support/wav_writer.h"

namespace {
// Interleaves the channels frame by frame. Channel c runs at c + 1 times the base frequency, so
// left and right differ and a decoder that swaps them is caught.
std::vector<int16_t> Tone(size_t frames, int channels) {
    std::vector<int16_t> s;
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s.push_back(static_cast<int16_t>(12000 * std::sin(0.05 * static_cast<double>(i) * (c + 1))));
    return s;
}
}  // namespace

TEST(Wave, PcmIsKeptByteForByte) {
    const std::string pcm = MakeWavPcm16(22050, 2, 50);
    CWave wave;
    ASSERT_TRUE(wave.LoadFromMemory(std::vector<uint8_t>(pcm.begin(), pcm.end())));
    EXPECT_EQ(wave.m_decoded, 0);
    EXPECT_EQ(std::string(wave.m_image.begin(), wave.m_image.end()), pcm);
    // Anything that is not IMA ADPCM goes to playback unchanged.
    ASSERT_TRUE(wave.LoadFromMemory({1, 2, 3}));
    EXPECT_EQ(wave.m_image, (std::vector<uint8_t>{1, 2, 3}));
    wave.Reset();
    EXPECT_EQ(wave.GetImage(), nullptr);
}

TEST(Wave, ImaAdpcmIsDecodedToAPcmImage) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        std::vector<int16_t> expected;
        const auto samples = Tone(3000, channels);
        // The writer fills expected with what the decoder must yield, so that comparison can be
        // exact. The codec is lossy, so the comparison with samples needs a tolerance.
        const auto adpcm = WriteImaAdpcmWav(channels, 22050, 256 * channels, samples, &expected);
        CWave wave;
        ASSERT_TRUE(wave.LoadFromMemory(adpcm));
        EXPECT_EQ(wave.m_decoded, 1);
        ByteReader in(wave.m_image.data(), wave.m_image.size());
        EXPECT_EQ(in.FixedString(4), "RIFF");
        EXPECT_EQ(in.U32(), wave.m_image.size() - 8);
        EXPECT_EQ(in.FixedString(8), "WAVEfmt ");
        EXPECT_EQ(in.U32(), 16u);
        EXPECT_EQ(in.U16(), 1);
        EXPECT_EQ(in.U16(), channels);
        EXPECT_EQ(in.U32(), 22050u);
        EXPECT_EQ(in.U32(), 22050u * channels * 2);
        EXPECT_EQ(in.U16(), channels * 2);
        EXPECT_EQ(in.U16(), 16);
        EXPECT_EQ(in.FixedString(4), "data");
        const uint32_t size = in.U32();
        // An assert, because decoded is sized from expected and Bytes copies size bytes into it: a
        // larger size would write past its end.
        ASSERT_EQ(size, expected.size() * 2);
        std::vector<int16_t> decoded(expected.size());
        in.Bytes(decoded.data(), size);
        EXPECT_EQ(decoded, expected);
        // And close to the original sound.
        for (size_t i = 0; i < samples.size(); i += 97) EXPECT_NEAR(decoded[i], samples[i], 1500);
    }
}

TEST(Wave, DamagedAdpcmIsAFailedLoad) {
    const auto good = WriteImaAdpcmWav(1, 8000, 256, Tone(600, 1), nullptr);
    auto bad = good;
    // The fmt body starts at byte 20, after 12 bytes of RIFF header and 8 of chunk header. Block
    // align sits 12 bytes into it, low byte first.
    bad[20 + 12] = 3, bad[20 + 13] = 0;  // block align 3: smaller than a header
    EXPECT_FALSE(CWave().LoadFromMemory(bad));
    bad = good;
    // The first block starts at byte 48. A mono block opens with a 16-bit sample, then the step
    // index, whose last valid value is 88.
    bad[48 + 2] = 200;  // step index of the first block past the table
    EXPECT_FALSE(CWave().LoadFromMemory(bad));
    // A file cut inside the first block header has nothing to play.
    EXPECT_FALSE(CWave().LoadFromMemory(std::vector<uint8_t>(good.begin(), good.begin() + 48 + 2)));
    for (size_t n = 0; n < good.size(); n += 13) {
        CWave wave;
        wave.LoadFromMemory(std::vector<uint8_t>(good.begin(), good.begin() + n));  // never crashes
    }
}

// A codec-compressed sound (MPEG audio) is handed to playback as read, and
// the sample decoder turns it into samples that play.
TEST(Wave, CodecCompressedSoundPlays) {
    const std::vector<uint8_t> mpeg = MakeMpegAudio(22050, 22050 / 2);
    CWave wave;
    ASSERT_TRUE(wave.LoadFromMemory(mpeg));
    EXPECT_EQ(wave.m_decoded, 0);
    // Chosen before startup and put back after shutdown, because the setting is global and would
    // carry over into later tests.
    platform::UseSilentSoundOutput(true);
    ASSERT_NE(platform::AIL_startup(), 0);
    platform::HDIGDRIVER driver = platform::AIL_open_digital_driver(22050, 16, 2, 0);
    ASSERT_NE(driver, nullptr);
    platform::HSAMPLE sample = platform::AIL_allocate_sample_handle(driver);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(platform::AIL_set_sample_file(sample, wave.GetImage(), wave.GetImageSize(), 0), 1);
    platform::AIL_start_sample(sample);
    EXPECT_EQ(platform::AIL_sample_status(sample), platform::SMP_PLAYING);
    platform::AIL_release_sample_handle(sample);
    platform::AIL_close_digital_driver(driver);
    platform::AIL_shutdown();
    platform::UseSilentSoundOutput(false);
}
