#pragma once
// The display drivers, their 3D devices and the display modes each device can
// render, kept in a fixed table that the graphics settings offer. Filled once
// before the device is opened.
#include <cstdint>

#include "platform/d3dtypes.h"

struct DisplayDeviceInfo {
    char name[40] = {};
    platform::GUID* deviceId = nullptr;  // points at deviceGuid
    platform::D3DDEVICEDESC7 desc;
    uint32_t hardware = 0;
    platform::GUID* driverId = nullptr;  // points at driverGuid; null for the primary display driver
    platform::DDCAPS driverCaps;
    platform::DDCAPS emulationCaps;
    platform::DDSURFACEDESC2 defaultMode;
    int32_t windowed = 0;
    platform::GUID deviceGuid;
    platform::GUID driverGuid;
    platform::DDSURFACEDESC2* modes = nullptr;  // owned; sorted by width, height, bit count
    uint32_t modeCount = 0;
    uint32_t currentMode = 0;
    int32_t desktopCompatible = 0;
    int32_t stereo = 0;
};

inline constexpr int kMaxDisplayDevices = 20;

enum : int32_t {
    D3DENUM_ERR_NODEVICE = static_cast<int32_t>(0x81000002u),
    D3DENUM_ERR_NONEACCEPTED = static_cast<int32_t>(0x81000003u),
};

// May reject a device by returning a negative value.
using DisplayDeviceConfirm = int32_t (*)(platform::DDCAPS* driverCaps, platform::D3DDEVICEDESC7* desc);

// Fills the table; 0, or one of the codes above. Devices past the table's 20
// records are counted but not stored.
int32_t EnumerateDisplayDevices(DisplayDeviceConfirm confirm);
DisplayDeviceInfo* GetDeviceList();
int GetDeviceCount();
int GetEnumeratedDeviceCount();
void FreeDeviceModeLists();
