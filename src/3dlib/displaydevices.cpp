/*
 * Builds a fixed table of the display devices the program can use, each with its capabilities and
 * a sorted list of display modes. One enumeration walks the drivers, then each driver's devices,
 * and drops those that fail the hardware, callback or mode tests. The accessors afterwards read
 * the same global table, so a new enumeration overwrites what earlier callers saw. The mode arrays
 * are owned by the table and live until the next enumeration or FreeDeviceModeLists.
 */
#include "3dlib/displaydevices.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/directdraw.h"

using namespace platform;

namespace {

// Entries hold pointers to their own GUID fields, so they are meant to be used in place: a copied
// entry would still point into this array.
DisplayDeviceInfo g_devices[kMaxDisplayDevices];
int g_storedCount = 0;
int g_reportedCount = 0;
DisplayDeviceConfirm g_confirm = nullptr;

// Copies at most 39 bytes over a zeroed buffer, so the name is terminated even when a longer text
// is cut.
void CopyName(char (&out)[40], const std::string& text) {
    std::memset(out, 0, sizeof out);
    std::memcpy(out, text.data(), std::min(text.size(), sizeof out - 1));
}

// An unlisted depth gives 0, which matches no device mask, so such modes are filtered out.
uint32_t DepthBit(uint32_t bitCount) {
    switch (bitCount) {
        case 32: return DDBD_32;
        case 24: return DDBD_24;
        case 16: return DDBD_16;
        default: return 0;
    }
}

}  // namespace

int32_t EnumerateDisplayDevices(DisplayDeviceConfirm confirm) {
    // Must come before the entries are reset below, since resetting one overwrites its modes
    // pointer and the array would leak.
    FreeDeviceModeLists();
    g_confirm = confirm;
    g_storedCount = 0;
    g_reportedCount = 0;
    std::vector<DriverInfo> drivers;
    DirectDrawEnumerate(&drivers);
    for (const DriverInfo& driver : drivers) {
        std::unique_ptr<DirectDraw> dd;
        if (FAILED(DirectDraw::Create(driver.primary ? nullptr : &driver.guid, &dd))) continue;
        DDCAPS hardwareCaps, emulationCaps;
        dd->GetCaps(&hardwareCaps, &emulationCaps);
        const bool desktopCompatible = driver.primary && (hardwareCaps.caps2 & DDCAPS2_CANRENDERWINDOWED);
        std::vector<DDSURFACEDESC2> modes;
        dd->EnumDisplayModes(&modes);
        // currentMode is an index into the list, so the order is fixed here by width, then height,
        // then depth.
        std::sort(modes.begin(), modes.end(), [](const DDSURFACEDESC2& a, const DDSURFACEDESC2& b) {
            return std::tie(a.width, a.height, a.format.bitCount) < std::tie(b.width, b.height, b.format.bitCount);
        });
        std::vector<DeviceInfo> devices;
        dd->EnumDevices(&devices);
        for (const DeviceInfo& device : devices) {
            // Counted before any test, which lets the end of the function tell "no devices" from
            // "none accepted". Devices beyond the table size are still counted.
            ++g_reportedCount;
            if (g_storedCount >= kMaxDisplayDevices) continue;
            // The slot is filled in place but claimed only by the increment at the end of the
            // loop. A rejected device leaves its data there for the next one to overwrite, so only
            // the first g_storedCount entries are valid.
            DisplayDeviceInfo& r = g_devices[g_storedCount];
            r = DisplayDeviceInfo{};
            r.desc = device.desc;
            r.deviceGuid = device.guid;
            r.deviceId = &r.deviceGuid;
            r.hardware = device.desc.devCaps & D3DDEVCAPS_HWRASTERIZATION;
            r.driverCaps = hardwareCaps;
            r.emulationCaps = emulationCaps;
            r.driverGuid = driver.guid;
            r.driverId = driver.primary ? nullptr : &r.driverGuid;
            r.desktopCompatible = desktopCompatible ? 1 : 0;
            CopyName(r.name, driver.primary ? device.name : driver.description);
            // A software device is accepted only from the primary driver.
            if (!driver.primary && !r.hardware) continue;
            // A negative answer rejects the device. The callback runs before the modes are
            // filtered, so it decides on capabilities alone.
            if (g_confirm && g_confirm(&r.driverCaps, &r.desc) < 0) continue;

            std::vector<DDSURFACEDESC2> kept;
            for (const DDSURFACEDESC2& mode : modes) {
                if (!(r.desc.renderBitDepth & DepthBit(mode.format.bitCount))) continue;
                if (mode.caps2 & DDSCAPS2_STEREOSURFACELEFT) r.stereo = 1;
                kept.push_back(mode);
            }
            if (kept.empty()) continue;
            // The index counts kept modes, not all modes. With 800x600x16, 800x600x32 and
            // 1024x768x16, it is 2 for a device that renders at both depths and 1 for a
            // 16-bit-only one. Without a match both fields keep their initial values.
            for (size_t i = 0; i < kept.size(); ++i) {
                if (kept[i].width == 1024 && kept[i].height == 768 && kept[i].format.bitCount == 16) {
                    r.defaultMode = kept[i];
                    r.currentMode = static_cast<uint32_t>(i);
                }
            }
            r.windowed = r.desktopCompatible;
            r.modeCount = static_cast<uint32_t>(kept.size());
            r.modes = new DDSURFACEDESC2[kept.size()];
            std::copy(kept.begin(), kept.end(), r.modes);
            ++g_storedCount;
        }
    }
    if (g_reportedCount == 0) return D3DENUM_ERR_NODEVICE;
    if (g_storedCount == 0) return D3DENUM_ERR_NONEACCEPTED;
    return 0;
}

DisplayDeviceInfo* GetDeviceList() { return g_devices; }
int GetDeviceCount() { return g_storedCount; }
int GetEnumeratedDeviceCount() { return g_reportedCount; }

void FreeDeviceModeLists() {
    for (DisplayDeviceInfo& r : g_devices) {
        delete[] r.modes;
        // With the pointer back at null, a repeated call does nothing, as delete[] accepts null.
        r.modes = nullptr;
    }
}
