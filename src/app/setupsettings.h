#pragma once
// The values the setup program writes to the registry: display card flags,
// the chosen display and Direct3D devices and the sound settings.
#include <cstdint>

struct SetupSettingsRecord {
    int32_t isVoodoo = 0;
    int32_t showTipsAtStartup = 1;
    int32_t trilinearFilter = 0;
    char deviceName[40] = {};
    uint8_t guidDevice[16] = {};
    uint8_t guidDriver[16] = {};
    int32_t soundMode = 0;        // 0 none, 1 2D, 2 3D
    int32_t speakerType = 0;
    int32_t digitalRateType = 0;  // 0 22050 Hz, 1 11025 Hz, other 8000 Hz
    int32_t digitalBitsType = 0;  // 0 16 bits, other 8 bits
    int32_t numSampleType = 0;    // 0 48 samples, 1 32, other 16
    char providerName[1024] = {};
};

// Filled by ReadSetupRegistry at start-up; read by the sound manager and the device.
extern SetupSettingsRecord SetupSettings;
