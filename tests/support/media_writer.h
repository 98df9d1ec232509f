#pragma once
// Writers for effect animations (.str), layer positions (.imf), sounds (.wav)
// and a short video clip made with an FFmpeg encoder.
#include <cstdint>
#include <string>
#include <vector>

#include "resource/ezeffectres.h"

struct StrLayer {
    std::vector<std::string> textures;
    int32_t textureCountOverride = -1;  // when >= 0 written instead of the real count
    int32_t keyCount = 0;               // key frames of 124 bytes, frame number = index
};

std::vector<uint8_t> WriteStr(uint32_t version, int32_t frames, const std::vector<StrLayer>& layers,
                              int32_t layerCountOverride = -1);

// A .str of layers whose keys are given value by value; the header's frame
// count is `frames`.
struct StrKeyedLayer {
    std::vector<std::string> textures;
    std::vector<CEZKeyFrame> keys;
};
std::vector<uint8_t> WriteStrKeys(int32_t frames, const std::vector<StrKeyedLayer>& layers);
// A setting key at `frame`: a square of half side `half` about (x, y) on the
// screen, opaque white, blended source alpha over one.
CEZKeyFrame StrSquareKey(int32_t frame, float x, float y, float half);

// layers[l][a] = motions of (priority, x, y).
struct ImfMotion {
    int32_t priority = 0, x = 0, y = 0;
};
std::vector<uint8_t> WriteImf(float version, const std::vector<std::vector<std::vector<ImfMotion>>>& layers);

// A 16-bit PCM WAV image.
std::vector<uint8_t> WritePcmWav(int channels, int rate, const std::vector<int16_t>& samples);
// An IMA ADPCM WAV image of the samples (interleaved), blocks of blockAlign
// bytes; `decoded` receives what a decoder must reproduce.
std::vector<uint8_t> WriteImaAdpcmWav(int channels, int rate, int blockAlign, const std::vector<int16_t>& samples,
                                      std::vector<int16_t>* decoded);

// A lossless video clip (FFV1 in NUT) of `frames` frames at `fps`; frame i is
// filled with the colour FrameColour(i) (0xRRGGBB). With an audio rate, the
// clip has a mono 16-bit PCM sound track of its length as well (a ramp).
std::vector<uint8_t> MakeVideoClip(int width, int height, int frames, int fps, int audioRate = 0);
uint32_t FrameColour(int frame);
// A codec-compressed sound: mono MPEG-1 Layer II audio (raw frames) of
// `samples` samples of a ramp at `rate`.
std::vector<uint8_t> MakeMpegAudio(int rate, int samples);
