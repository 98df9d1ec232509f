#pragma once
// Sounds (.wav): a whole sound file image in memory that the sound layer plays.
// Compressed (IMA ADPCM) files are decoded once, at load, into a PCM WAV image.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "resource/res.h"

class CWave : public CRes {
public:
    std::unique_ptr<CRes> Clone() override;
    bool Load(const char* path) override;
    void Reset() override;

    // Takes a whole file image: plain files are kept byte for byte, IMA ADPCM
    // ones become a 16-bit PCM WAV image. False when decoding fails.
    bool LoadFromMemory(std::vector<uint8_t> bytes);

    const uint8_t* GetImage() const { return m_image.empty() ? nullptr : m_image.data(); }
    size_t GetImageSize() const { return m_image.size(); }

    std::vector<uint8_t> m_image;  // the sound image; empty when none
    int32_t m_decoded = 0;         // 1 when the image was made by the decoder
};

// Decodes an IMA ADPCM WAV image into a 16-bit PCM WAV image; false when the
// image is not one or is damaged.
bool DecodeImaAdpcmWav(std::span<const uint8_t> wav, std::vector<uint8_t>& pcmWav);
// True when the image is a RIFF/WAVE file whose format is IMA ADPCM.
bool IsImaAdpcmWav(std::span<const uint8_t> wav);
