/*
 * Writes a 44-byte WAV header and then a sine tone, with the same sample in each channel.
 */
#include "support/wav_writer.h"

#include <cmath>

#include "base/bytewriter.h"

std::string MakeWavPcm16(int rate, int channels, int milliseconds, double frequency) {
    // The product needs 64 bits: 44100 Hz for 60000 ms is 2646000000 before the division.
    const uint32_t frames = static_cast<uint32_t>(static_cast<int64_t>(rate) * milliseconds / 1000);
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    ByteWriter w;
    w.Bytes("RIFF", 4);
    // This size leaves out the first eight bytes, hence 36 of the 44 header bytes.
    w.U32(36 + dataBytes);
    w.Bytes("WAVEfmt ", 8);
    w.U32(16);
    w.U16(1);  // PCM
    w.U16(static_cast<uint16_t>(channels));
    w.U32(static_cast<uint32_t>(rate));
    w.U32(static_cast<uint32_t>(rate * channels * 2));
    w.U16(static_cast<uint16_t>(channels * 2));
    w.U16(16);
    w.Bytes("data", 4);
    w.U32(dataBytes);
    for (uint32_t f = 0; f < frames; ++f) {
        auto v = static_cast<int16_t>(8000.0 * std::sin(2.0 * M_PI * frequency * f / rate));
        for (int c = 0; c < channels; ++c) w.I16(v);
    }
    return w.Str();
}
