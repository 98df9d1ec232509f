// The 3D device on the recording back end, its helpers, and the display
// device enumeration.
#include <cmath>

#include "3dlib/displaydevices.h"
#include "3dlib/renderer.h"
#include "base/errormsg.h"
#include "device_fixture.h"
#include "platform/d3ddevice.h"
#include "platform/messagebox.h"

using namespace platform;

namespace {

TEST_F(RecordingDeviceTest, InitOpensWindowedWithTheFixedStates) {
    // The test stops here on failure, as the checks below go through the device's pointers.
    ASSERT_EQ(Open(), 0);
    EXPECT_EQ(device_.m_width, 640);
    EXPECT_EQ(device_.m_height, 480);
    EXPECT_EQ(device_.m_fullScreen, 0);
    ASSERT_NE(device_.m_backBuffer, nullptr);
    EXPECT_EQ(device_.m_renderTarget, device_.m_backBuffer);
    ASSERT_NE(device_.m_zBuffer, nullptr);
    EXPECT_EQ(device_.m_zBufferFormat.bitCount, 16u);
    EXPECT_EQ(device_.m_zBufferMemory, static_cast<uint32_t>(DDSCAPS_VIDEOMEMORY));
    EXPECT_EQ(device_.m_bitCount, 32u);
    // Red sits in bits 16 to 23 with all eight bits, so nothing is shifted away.
    EXPECT_EQ(device_.m_redShift, 16);
    EXPECT_EQ(device_.m_redLoss, 0);
    uint32_t v = 0;
    device_.m_device->GetRenderState(D3DRENDERSTATE_ALPHAREF, &v);
    EXPECT_EQ(v, 240u);
    device_.m_device->GetRenderState(D3DRENDERSTATE_CULLMODE, &v);
    EXPECT_EQ(v, static_cast<uint32_t>(D3DCULL_NONE));
    device_.m_device->GetTextureStageState(1, D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, static_cast<uint32_t>(D3DTOP_MODULATEALPHA_ADDCOLOR));
    device_.m_device->GetTextureStageState(1, D3DTSS_BORDERCOLOR, &v);
    EXPECT_EQ(v, 0xFF000000u);
    device_.m_device->GetTextureStageState(0, D3DTSS_ADDRESSU, &v);
    EXPECT_EQ(v, static_cast<uint32_t>(D3DTADDRESS_CLAMP));
}

TEST_F(RecordingDeviceTest, FullScreenTakesTheModeSize) {
    DDSURFACEDESC2 mode;
    mode.width = 800;
    mode.height = 600;
    mode.format.bitCount = 32;
    // Flags 7 are the windowed 6 with the lowest bit added, which asks for full screen. The size
    // then comes from the mode and not from the 640 x 480 window.
    ASSERT_EQ(device_.Init(window_, nullptr, &IID_IDirect3DHALDevice, &mode, 7), 0);
    EXPECT_EQ(device_.m_fullScreen, 1);
    EXPECT_EQ(device_.m_width, 800);
    EXPECT_EQ(device_.m_screenRect.right, 800);
}

TEST_F(RecordingDeviceTest, BadArgumentsAndFailuresGiveStatusCodesAndLeaveTheDeviceEmpty) {
    EXPECT_EQ(device_.Init(nullptr, nullptr, &IID_IDirect3DHALDevice, nullptr, 6), E_INVALIDARG);
    EXPECT_EQ(device_.Init(window_, nullptr, nullptr, nullptr, 6), E_INVALIDARG);
    // Full screen without a mode is refused as a bad argument.
    EXPECT_EQ(device_.Init(window_, nullptr, &IID_IDirect3DHALDevice, nullptr, 7), E_INVALIDARG);
    const GUID unknownDriver{1, 2, 3, {4}};
    EXPECT_EQ(device_.Init(window_, &unknownDriver, &IID_IDirect3DHALDevice, nullptr, 6), D3DAPP_ERR_NODIRECTDRAW);
    EXPECT_EQ(device_.Init(window_, nullptr, &IID_IDirect3DRGBDevice, nullptr, 6), D3DAPP_ERR_NODEVICE);
    // A failed Init leaves no device or primary surface behind, so another Init can follow at
    // once.
    EXPECT_EQ(device_.m_device, nullptr);
    EXPECT_EQ(device_.m_primary, nullptr);
    // No z-buffer format with the asked flags.
    GetRecordingDisplay().zFormats.clear();
    EXPECT_EQ(Open(), D3DAPP_ERR_NOZBUFFER);
    // DirectDraw must already be open when a z-buffer format is looked for, so the null pointers
    // show that Init undoes its earlier steps.
    EXPECT_EQ(device_.m_backBuffer, nullptr);
    EXPECT_EQ(device_.m_directDraw, nullptr);
    EXPECT_EQ(device_.ShowFrame(), D3DAPP_ERR_NOPRIMARYTOSHOW);
}

TEST_F(RecordingDeviceTest, DeviceWithoutHiddenSurfaceRemovalNeedsNoZBuffer) {
    // Init reads the caps, so they are changed before Open. The display is shared by the tests,
    // and the fixture's SetUp resets it.
    GetRecordingDisplay().caps.triCaps.rasterCaps |= D3DPRASTERCAPS_ZBUFFERLESSHSR;
    ASSERT_EQ(Open(), 0);
    EXPECT_EQ(device_.m_zBuffer, nullptr);
}

TEST_F(RecordingDeviceTest, CreateRendererReadsCapsAndSetsTheGuardBand) {
    GetRecordingDisplay().caps.maxTextureWidth = 512;
    GetRecordingDisplay().caps.maxTextureBlendStages = 1;
    ASSERT_EQ(Open(), 0);
    CRenderer* r = device_.CreateRenderer();
    ASSERT_NE(r, nullptr);
    // Code 4 is what PixelFormatCode gives for 32 bits with red on top.
    EXPECT_EQ(r->m_pixelFormat, 4);
    EXPECT_EQ(r->m_width, 640);
    // The guard band reaches one screen size past the screen: 640 + 640 = 1280 to the right and 0
    // - 480 above.
    EXPECT_EQ(r->m_guardRight, 1280.0f);
    EXPECT_EQ(r->m_guardTop, -480.0f);
    EXPECT_EQ(device_.m_maxTextureWidth, 512u);
    // With a single blend stage the device cannot run the operation Init sets on stage 1, so the
    // flag goes off.
    EXPECT_EQ(g_modulateAlphaAddColor, 0);
    // The recording back end draws nothing, so the calibration keeps the centre.
    EXPECT_EQ(g_texelOffsetU, 0.5f);
    device_.DeleteRenderer(r);
    // The flag is global and was turned off above; it is set again for the tests that follow.
    g_modulateAlphaAddColor = 1;
}

TEST_F(RecordingDeviceTest, SaveAndRestoreBackgroundCopyTheFrame) {
    ASSERT_EQ(Open(), 0);
    device_.Clear(0xFF112233u);
    device_.SaveBackground();
    // Overwrites the frame, so the first colour can come back only from the saved copy.
    device_.Clear(0xFF000000u);
    device_.RestoreBackground();
    DDSURFACEDESC2 desc;
    ASSERT_EQ(device_.m_backBuffer->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY), 0);
    // The index counts rows of 640 pixels, so this is the point (10, 100).
    EXPECT_EQ(static_cast<uint32_t*>(desc.surface)[640 * 100 + 10], 0xFF112233u);
    device_.m_backBuffer->Unlock();
}

TEST_F(RecordingDeviceTest, ShowGdiSurfaceUnlocksTheBackBuffer) {
    ASSERT_EQ(Open(), 0);
    DDSURFACEDESC2 desc;
    // The lock is left open on purpose: ShowGdiSurface has to release it.
    ASSERT_EQ(device_.m_backBuffer->Lock(nullptr, &desc, DDLOCK_WAIT), 0);
    device_.ShowGdiSurface();
    EXPECT_FALSE(device_.m_backBuffer->IsLocked());
}

TEST_F(RecordingDeviceTest, ErrorBoxFirstShowsTheDesktop) {
    ASSERT_EQ(Open(), 0);
    // Collects message boxes for as long as it lives, so it must exist before ErrorMsg is called.
    RecordingMessageBoxes boxes;
    DDSURFACEDESC2 desc;
    ASSERT_EQ(device_.m_backBuffer->Lock(nullptr, &desc, DDLOCK_WAIT), 0);
    ErrorMsg("text");
    // ErrorMsg is not given the device; the released lock shows that it reaches the open one all
    // the same.
    EXPECT_FALSE(device_.m_backBuffer->IsLocked());
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST(DeviceHelpers, AdjustTextureSize) {
    // A separate device that is never opened. Its limits are filled in by hand, as
    // AdjustTextureSize uses nothing else.
    C3dDevice d;
    d.m_minTextureWidth = d.m_minTextureHeight = 1;
    d.m_maxTextureWidth = d.m_maxTextureHeight = 256;
    d.m_maxTextureAspectRatio = 8;
    struct Case {
        uint32_t w, h, outW, outH;
    };
    // Sides go up to a power of two within the limits, then the shorter one is raised until the
    // ratio is at most 8. So 300 x 20 gives 256 x 32, and 256 x 2 has its height raised to 256 / 8
    // = 32.
    const Case cases[] = {{300, 20, 256, 32}, {256, 2, 256, 32}, {2, 256, 32, 256}, {0, 0, 1, 1},
                          {5, 3, 8, 4},       {64, 64, 64, 64},  {1000000, 1, 256, 32}};
    for (const Case& c : cases) {
        uint32_t w = c.w, h = c.h;
        d.AdjustTextureSize(&w, &h);
        EXPECT_EQ(w, c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.outH) << c.w << "x" << c.h;
    }
    C3dDevice noCaps;  // limits of 0 when the caps could not be read
    uint32_t w = 64, h = 64;
    noCaps.AdjustTextureSize(&w, &h);
    EXPECT_EQ(w, 0u);
    EXPECT_EQ(h, 0u);
}

TEST(DeviceHelpers, PaletteTo16Bit) {
    // Four bytes an entry, the last one ignored. Magenta and its near match (254, 3, 254) turn
    // into 0x0421, whose opaque bit is clear. (253, 0, 255) no longer counts as magenta and
    // becomes the opaque 0xFC1F.
    const uint8_t in[] = {255, 0, 255, 0, 254, 3, 254, 9, 253, 0, 255, 0, 255, 255, 255, 0, 0, 0, 0, 0};
    uint32_t out[5] = {};
    ConvertPaletteTo16Bit(out, in, 5);
    EXPECT_EQ(out[0], 0x0421u);
    EXPECT_EQ(out[1], 0x0421u);
    EXPECT_EQ(out[2], 0xFC1Fu);
    EXPECT_EQ(out[3], 0xFFFFu);
    // Black keeps the opaque bit, so it is not mistaken for a transparent entry.
    EXPECT_EQ(out[4], 0x8000u);
}

TEST(DeviceHelpers, ProjectionMatrixRefusesDegenerateInput) {
    D3DMATRIX m;
    ASSERT_EQ(SetProjectionMatrix(&m, 0.2617994f, 0.75f, 10.0f, 1500.0f), 0);
    // The angle is halved first: 0.2617994 / 2 = 0.1308997, whose cotangent is about 7.6.
    const float c = std::cos(0.1308997f) / std::sin(0.1308997f);
    const float q = 1500.0f / 1490.0f;
    EXPECT_NEAR(m.m[0][0], 0.75f * c, 1e-3f);
    EXPECT_NEAR(m.m[1][1], c, 1e-3f);
    EXPECT_NEAR(m.m[2][2], q, 1e-6f);
    // This 1 carries the view depth into w, by which x and y are divided later.
    EXPECT_EQ(m.m[2][3], 1.0f);
    EXPECT_NEAR(m.m[3][2], -q * 10.0f, 1e-4f);
    EXPECT_EQ(m.m[0][1], 0.0f);
    // Each call has one bad value: planes only 0.005 apart, then an angle whose sine is close to
    // 0. Both would end up as divisors.
    EXPECT_EQ(SetProjectionMatrix(&m, 0.5f, 1.0f, 10.0f, 10.005f), E_INVALIDARG);
    EXPECT_EQ(SetProjectionMatrix(&m, 0.001f, 1.0f, 10.0f, 100.0f), E_INVALIDARG);
    // NaN compares false with everything, so a plain test for a too small value would let it
    // through.
    EXPECT_EQ(SetProjectionMatrix(&m, std::nanf(""), 1.0f, 10.0f, 100.0f), E_INVALIDARG);
    EXPECT_EQ(SetProjectionMatrix(nullptr, 0.5f, 1.0f, 10.0f, 100.0f), E_INVALIDARG);
}

TEST(DeviceHelpers, MasksGiveShiftsAndLosses) {
    C3dDevice d;
    // Before any mask is set a channel has no bits, so all eight are lost.
    EXPECT_EQ(d.m_redLoss, 8);
    d.SetChannelMasks(16, 0xF800, 0x07E0, 0x001F, 0);
    // The shift is the lowest bit of the mask and the loss is 8 minus its bit count: 0xF800 starts
    // at bit 11 and has five bits, so 3 are lost. Green has six bits and loses 2.
    EXPECT_EQ(d.m_redShift, 11);
    EXPECT_EQ(d.m_redLoss, 3);
    EXPECT_EQ(d.m_greenShift, 5);
    EXPECT_EQ(d.m_greenLoss, 2);
    EXPECT_EQ(d.m_blueShift, 0);
    EXPECT_EQ(d.m_alphaShift, 0);
    EXPECT_EQ(d.m_alphaLoss, 8);
    EXPECT_EQ(d.MakePixel16(255, 255, 255), 0xFFFF);
    EXPECT_EQ(d.MakePixel16(255, 0, 0), 0xF800);
    d.SetChannelMasks(16, 0x7C00, 0x03E0, 0x001F, 0x8000);
    EXPECT_EQ(d.m_alphaShift, 15);
    EXPECT_EQ(d.m_alphaLoss, 7);
    // 255 >> 3 = 31, and 31 << 5 = 0x03E0. The alpha bit stays clear although the format has one.
    EXPECT_EQ(d.MakePixel16(0, 255, 0), 0x03E0);
}

TEST(DeviceHelpers, PixelFormatCodes) {
    RecordingMessageBoxes boxes;
    C3dDevice d;
    d.SetChannelMasks(16, 0xF800, 0x07E0, 0x001F, 0);
    EXPECT_EQ(d.PixelFormatCode(), 2);
    d.SetChannelMasks(16, 0x7C00, 0x03E0, 0x001F, 0);
    EXPECT_EQ(d.PixelFormatCode(), 3);
    d.SetChannelMasks(32, 0xFF0000, 0xFF00, 0xFF, 0);
    EXPECT_EQ(d.PixelFormatCode(), 4);
    EXPECT_EQ(boxes.Count(), 0u);
    d.SetChannelMasks(16, 0x001F, 0x07E0, 0xF800, 0);
    // Red in the low bits still gives code 2, along with the first box. The 24-bit format below
    // gives -1 and the second box.
    EXPECT_EQ(d.PixelFormatCode(), 2);
    d.SetChannelMasks(24, 0xFF0000, 0xFF00, 0xFF, 0);
    EXPECT_EQ(d.PixelFormatCode(), -1);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "BGR 565 MODE. NOT SUPPORTED");
    EXPECT_EQ(boxes.Boxes()[1].text, "NOT SUPPORTED MODE");
    EXPECT_EQ(boxes.Boxes()[1].caption, "Error");
}

TEST(DeviceHelpers, ZBufferFormatChoice) {
    auto z = [](uint32_t bits, uint32_t flags = DDPF_ZBUFFER) {
        DDPIXELFORMAT f;
        f.size = 32;
        f.flags = flags;
        f.bitCount = bits;
        return f;
    };
    const DDPIXELFORMAT mixed[] = {z(24), z(16), z(32)};
    // 16 bits win wherever they stand in the list.
    EXPECT_EQ(ChooseZBufferFormat(mixed, 3, DDPF_ZBUFFER).bitCount, 16u);
    const DDPIXELFORMAT wide[] = {z(24), z(32)};
    // Without a 16-bit format 32 is taken, although 24 is listed first.
    EXPECT_EQ(ChooseZBufferFormat(wide, 2, DDPF_ZBUFFER).bitCount, 32u);
    const DDPIXELFORMAT stencil[] = {z(16), z(24, DDPF_ZBUFFER | DDPF_STENCILBUFFER), z(32)};
    EXPECT_EQ(ChooseZBufferFormat(stencil, 3, DDPF_ZBUFFER | DDPF_STENCILBUFFER).bitCount, 24u);
    // No format has the stencil flag, so the result has size 0, which is how a failed search is
    // told.
    EXPECT_EQ(ChooseZBufferFormat(wide, 2, DDPF_ZBUFFER | DDPF_STENCILBUFFER).size, 0u);
    EXPECT_EQ(ChooseZBufferFormat(nullptr, 0, DDPF_ZBUFFER).size, 0u);
}

// ---------------------------------------------------------------------------
// Enumeration

class DisplayDeviceTest : public RecordingDeviceTest {
protected:
    // The lists are global and outlive a test, so they are freed here, before the base class
    // closes the window.
    void TearDown() override {
        FreeDeviceModeLists();
        RecordingDeviceTest::TearDown();
    }
};

DDSURFACEDESC2 ModeOf(uint32_t w, uint32_t h, uint32_t bits) {
    DDSURFACEDESC2 d;
    d.width = w;
    d.height = h;
    d.format.bitCount = bits;
    return d;
}

// The callback accepts a device with 0 and refuses it with any other value used here; a null
// callback accepts too.
int32_t AcceptAll(DDCAPS*, D3DDEVICEDESC7*) { return 0; }
int32_t RejectAll(DDCAPS*, D3DDEVICEDESC7*) { return -1; }

TEST_F(DisplayDeviceTest, GivesADeviceWithSortedModes) {
    GetRecordingDisplay().modes = {ModeOf(800, 600, 16), ModeOf(640, 480, 32), ModeOf(1024, 768, 16),
                                   ModeOf(640, 480, 16), ModeOf(1024, 768, 32), ModeOf(640, 480, 8)};
    ASSERT_EQ(EnumerateDisplayDevices(AcceptAll), 0);
    ASSERT_GE(GetDeviceCount(), 1);
    EXPECT_EQ(GetEnumeratedDeviceCount(), 1);
    const DisplayDeviceInfo& d = GetDeviceList()[0];
    ASSERT_EQ(d.modeCount, 5u);  // the 8-bit mode cannot be rendered
    for (uint32_t i = 1; i < d.modeCount; ++i) {
        const auto& a = d.modes[i - 1];
        const auto& b = d.modes[i];
        // The strict comparison shows the order by width, height and depth, and also that no mode
        // is listed twice.
        EXPECT_TRUE(std::tie(a.width, a.height, a.format.bitCount) < std::tie(b.width, b.height, b.format.bitCount));
    }
    EXPECT_EQ(d.modes[1].format.bitCount, 32u);  // 640 x 480 x 32 before 800 x 600 x 16
    // Sorted, the list is 640 x 480 at 16 and 32 bits, 800 x 600 at 16, then 1024 x 768 at 16 and
    // 32. Index 3 is 1024 x 768 x 16, the mode picked as the default.
    EXPECT_EQ(d.currentMode, 3u);
    EXPECT_EQ(d.defaultMode.width, 1024u);
    EXPECT_EQ(d.driverId, nullptr);
    // The pointer leads into the list entry itself, so a copy of the entry would still point at
    // the original in the list.
    EXPECT_EQ(d.deviceId, &GetDeviceList()[0].deviceGuid);
    EXPECT_EQ(d.windowed, 1);
    EXPECT_NE(d.hardware, 0u);
}

TEST_F(DisplayDeviceTest, SixteenBitDeviceWithoutADefaultMode) {
    // A device that renders only in 16 bits loses the 32-bit mode, which leaves two. Neither is
    // 1024 x 768, so the default mode stays zeroed and the current index is 0.
    GetRecordingDisplay().caps.renderBitDepth = DDBD_16;
    GetRecordingDisplay().modes = {ModeOf(640, 480, 32), ModeOf(800, 600, 16), ModeOf(640, 480, 16)};
    ASSERT_EQ(EnumerateDisplayDevices(nullptr), 0);
    const DisplayDeviceInfo& d = GetDeviceList()[0];
    ASSERT_EQ(d.modeCount, 2u);
    EXPECT_EQ(d.modes[0].width, 640u);
    EXPECT_EQ(d.defaultMode.width, 0u);
    EXPECT_EQ(d.currentMode, 0u);
}

TEST_F(DisplayDeviceTest, RejectedDevicesAreNotStored) {
    EXPECT_EQ(EnumerateDisplayDevices(RejectAll), D3DENUM_ERR_NONEACCEPTED);
    EXPECT_EQ(GetDeviceCount(), 0);
    // The refused device still counts as enumerated, which tells it apart from a display with no
    // devices.
    EXPECT_EQ(GetEnumeratedDeviceCount(), 1);
    GetRecordingDisplay().modes.clear();
    // Even an accepting callback cannot save a device without a usable mode.
    EXPECT_EQ(EnumerateDisplayDevices(AcceptAll), D3DENUM_ERR_NONEACCEPTED);
}

}  // namespace

#include "3dlib/devicetexture.h"
#include "3dlib/texture.h"

namespace {

TEST(DeviceTexture, FollowsTheTexturePixels) {
    CTexture texture(2, 2, TEXFMT_A8R8G8B8);
    const uint32_t first[4] = {0xFF112233u, 0x00000000u, 0x80FFFFFFu, 0xFF000000u};
    texture.Update(0, 0, 2, 2, first, false, 0);
    platform::Texture* t = DeviceTextureOf(&texture);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->PixelAt(0, 0), 0xFF112233u);
    // Pixels come row by row, two in a row, so element 2 is at (0, 1).
    EXPECT_EQ(t->PixelAt(0, 1), 0x80FFFFFFu);
    const uint64_t version = t->Version();
    EXPECT_EQ(DeviceTextureOf(&texture), t);
    EXPECT_EQ(t->Version(), version);  // unchanged: no new upload
    const uint32_t red = 0xFFFF0000u;
    texture.Update(1, 1, 1, 1, &red, false, 0);
    // The same device texture is kept and refilled; the higher version tells its users that the
    // pixels changed.
    EXPECT_EQ(DeviceTextureOf(&texture), t);
    EXPECT_EQ(t->PixelAt(1, 1), 0xFFFF0000u);
    EXPECT_GT(t->Version(), version);
    EXPECT_EQ(DeviceTextureOf(nullptr), nullptr);
}

}  // namespace

// Letting the idle textures go also gives the device's copies of the managed
// textures back: the back end drops them once, and makes each again when it
// is next drawn. Without a device there is nothing to evict.
TEST_F(RecordingDeviceTest, ReleasingUnusedTexturesEvictsTheManagedTexturesOnce) {
    ASSERT_TRUE(CTexMgr::CreateInstance());
    g_texMgr->ReleaseUnused();  // no device yet
    ASSERT_EQ(Open(), 0);
    // Opening the device evicts nothing, and the call made without a device was not saved up for
    // later.
    EXPECT_EQ(Backend().Evictions(), 0u);
    g_texMgr->ReleaseUnused();
    EXPECT_EQ(Backend().Evictions(), 1u);
    // The manager goes while the device is still open; the fixture's TearDown releases the device
    // afterwards.
    CTexMgr::DestroyInstance();
}
