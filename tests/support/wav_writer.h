#pragma once
// Builds small RIFF/WAV images for sound tests.
#include <cstdint>
#include <string>

// A 16-bit PCM WAV image of a sine tone: `milliseconds` long, `channels`
// interleaved channels at `rate` Hz.
std::string MakeWavPcm16(int rate, int channels, int milliseconds, double frequency = 440.0);
