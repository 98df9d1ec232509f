// The drawing device over the recording back end: states read back, bad
// values refused, draws merged in order, textures followed, lazy read-back;
// frames that repeat the last one shown are neither drawn nor shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/d3ddevice.h"
#include "platform/repeatframe.h"

using namespace platform;

namespace {

struct Vertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
};

class DeviceLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend_ = std::make_shared<RecordingRasterizer>();
        backend_->CreateTargets(64, 32, 16);
        target_ = std::make_unique<RenderTargetSurface>(64, 32, DDSCAPS_3DDEVICE, backend_);
        device_ = std::make_unique<Direct3DDevice>(backend_, target_.get(), D3DDEVICEDESC7{});
        for (int i = 0; i < 4; ++i) quad_[i] = Vertex{float(i % 2) * 8, float(i / 2) * 8, 0.5f, 1.0f, ~0u, 0, 0, 0};
    }
    void Strip() { device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, quad_, 4, 0); }

    std::shared_ptr<RecordingRasterizer> backend_;
    std::unique_ptr<RenderTargetSurface> target_;
    std::unique_ptr<Direct3DDevice> device_;
    Vertex quad_[4];
};

TEST_F(DeviceLayerTest, StatesReadBackAndBadValuesAreRefused) {
    for (uint32_t factor = D3DBLEND_ZERO; factor <= D3DBLEND_BOTHINVSRCALPHA; ++factor) {
        ASSERT_EQ(device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, factor), S_OK);
        uint32_t v = 0;
        device_->GetRenderState(D3DRENDERSTATE_SRCBLEND, &v);
        EXPECT_EQ(v, factor);
    }
    EXPECT_EQ(device_->SetRenderState(D3DRENDERSTATE_DESTBLEND, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device_->SetRenderState(D3DRENDERSTATE_DESTBLEND, 14), D3DERR_INVALIDCALL);
    EXPECT_EQ(device_->SetRenderState(D3DRENDERSTATE_ZFUNC, 9), D3DERR_INVALIDCALL);
    EXPECT_EQ(device_->SetRenderState(999, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(device_->SetTextureStageState(0, D3DTSS_COLOROP, 99), D3DERR_INVALIDCALL);
    EXPECT_EQ(device_->SetTextureStageState(0, D3DTSS_COLORARG1, 0x40), D3DERR_INVALIDCALL);
    EXPECT_EQ(device_->SetTextureStageState(9, D3DTSS_COLOROP, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(device_->DrawPrimitive(7, D3DFVF_TLVERTEX1, quad_, 4, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0x2, quad_, 3, 0), D3DERR_INVALIDCALL);
    uint32_t v = 0;
    device_->GetRenderState(D3DRENDERSTATE_DESTBLEND, &v);
    EXPECT_EQ(v, static_cast<uint32_t>(D3DBLEND_ZERO));  // the refused value was not kept
    EXPECT_EQ(device_->Stats().refusedCalls, 9u);

    ASSERT_EQ(device_->SetTextureStageState(1, D3DTSS_ADDRESS, D3DTADDRESS_BORDER), S_OK);
    device_->GetTextureStageState(1, D3DTSS_ADDRESSV, &v);
    EXPECT_EQ(v, static_cast<uint32_t>(D3DTADDRESS_BORDER));
}

TEST_F(DeviceLayerTest, SameStateDrawsMergeInOrderAndStateChangesSplitThem) {
    device_->BeginScene();
    Strip();
    Strip();
    device_->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX1, quad_, 4, 0);
    device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 0);  // the value it has: no split
    Strip();
    device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    Strip();
    device_->DrawPrimitive(D3DPT_LINELIST, D3DFVF_TLVERTEX1, quad_, 4, 0);
    device_->EndScene();
    const auto& draws = backend_->Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].primitiveCalls, 4u);
    EXPECT_EQ(draws[0].indexCount, 4u * 6u);
    EXPECT_EQ(draws[1].primitiveCalls, 1u);
    EXPECT_EQ(draws[2].kind, PrimitiveClass::Lines);
    EXPECT_EQ(draws[2].indexCount, 4u);
    EXPECT_EQ(device_->Stats().backendDraws, 3u);
}

// A back end that keeps the indices of every merged draw.
class IndexKeepingRasterizer : public RecordingRasterizer {
public:
    void Draw(const DeviceState& state, const DrawBatch& batch) override {
        RecordingRasterizer::Draw(state, batch);
        DrawBatch flat;
        FlattenBatch(batch, flat);
        batches.emplace_back(flat.indices.begin(), flat.indices.end());
    }
    std::vector<std::vector<uint32_t>> batches;
};

// Every primitive type becomes the points, lines or triangles it names,
// numbered after the vertices already merged into its draw; strips keep the winding of
// their first triangle, fans turn around their first vertex.
TEST(DeviceIndices, EveryPrimitiveTypeBecomesItsElements) {
    auto backend = std::make_shared<IndexKeepingRasterizer>();
    backend->CreateTargets(16, 16, 16);
    RenderTargetSurface target(16, 16, DDSCAPS_3DDEVICE, backend);
    Direct3DDevice device(backend, &target, D3DDEVICEDESC7{});
    Vertex v[5] = {};
    const uint16_t indices[] = {4, 0, 2, 1, 3, 0};
    device.DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, v, 5, 0);
    device.DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX1, v, 5, 0);
    device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX1, v, 5, indices, 6, 0);
    device.DrawPrimitive(D3DPT_LINESTRIP, D3DFVF_TLVERTEX1, v, 3, 0);
    device.DrawIndexedPrimitive(D3DPT_LINELIST, D3DFVF_TLVERTEX1, v, 5, indices, 5, 0);  // the odd one makes none
    device.DrawPrimitive(D3DPT_POINTLIST, D3DFVF_TLVERTEX1, v, 2, 0);
    device.Flush();
    const std::vector<std::vector<uint32_t>> expected = {
        {0, 1, 2, 2, 1, 3, 2, 3, 4, 5, 6, 7, 5, 7, 8, 5, 8, 9, 14, 10, 12, 11, 13, 10},
        {0, 1, 1, 2, 7, 3, 5, 4},
        {0, 1},
    };
    EXPECT_EQ(backend->batches, expected);
}

TEST_F(DeviceLayerTest, EmptyDrawsAndMissingIndicesAreSkipped) {
    const uint16_t bad[] = {0, 1, 9};
    device_->BeginScene();
    EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX1, quad_, 0, 0), S_OK);
    EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX1, nullptr, 3, 0), S_OK);
    EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX1, quad_, 2, 0), S_OK);
    EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX1, quad_, 4, nullptr, 3, 0), S_OK);
    EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX1, quad_, 4, bad, 3, 0),
              D3DERR_INVALIDCALL);
    device_->EndScene();
    EXPECT_TRUE(backend_->Draws().empty());
}

TEST_F(DeviceLayerTest, TextureChangesAndDeletionAreFollowed) {
    auto texture = std::make_unique<Texture>(4, 4, ArgbPixelFormat());
    device_->SetTexture(0, texture.get());
    device_->BeginScene();
    Strip();
    // Writing the texture hands the pending draw over first, with the old content.
    DDSURFACEDESC2 desc;
    const uint64_t version = texture->Version();
    ASSERT_EQ(texture->Lock(nullptr, &desc, DDLOCK_WAIT), S_OK);
    texture->Unlock();
    EXPECT_EQ(backend_->Draws().size(), 1u);
    EXPECT_GT(texture->Version(), version);
    Strip();
    texture.reset();  // a bound texture that goes away is unbound
    EXPECT_EQ(backend_->Draws().size(), 2u);
    Texture* bound = reinterpret_cast<Texture*>(1);
    device_->GetTexture(0, &bound);
    EXPECT_EQ(bound, nullptr);
    device_->EndScene();
}

TEST_F(DeviceLayerTest, BackBufferReadsBackOnlyWhenALockMayRead) {
    device_->Clear(D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
    DDSURFACEDESC2 desc;
    ASSERT_EQ(target_->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY | DDLOCK_WRITEONLY), S_OK);
    target_->Unlock();
    EXPECT_EQ(backend_->ReadBacks(), 0u);
    EXPECT_EQ(backend_->WriteBacks(), 0u);
    ASSERT_EQ(target_->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY), S_OK);
    EXPECT_EQ(static_cast<uint32_t*>(desc.surface)[5], 0xFF00FF00u);
    EXPECT_EQ(target_->Lock(nullptr, &desc, DDLOCK_WAIT), DDERR_SURFACEBUSY);
    target_->Unlock();
    // Unchanged since: a second read lock needs no read-back; a write lock writes back.
    ASSERT_EQ(target_->Lock(nullptr, &desc, DDLOCK_WAIT), S_OK);
    static_cast<uint32_t*>(desc.surface)[0] = 0xFFFF0000u;
    target_->Unlock();
    EXPECT_EQ(backend_->ReadBacks(), 1u);
    EXPECT_EQ(backend_->WriteBacks(), 1u);
}

TEST(Surfaces, PixelConversionAndKeyedCopies) {
    const DDPIXELFORMAT rgb565 = RgbPixelFormat(16, 0xF800, 0x07E0, 0x001F, 0);
    const DDPIXELFORMAT argb1555 = RgbPixelFormat(16, 0x7C00, 0x03E0, 0x001F, 0x8000);
    EXPECT_EQ(PixelToArgb(rgb565, 0xFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(PixelToArgb(rgb565, 0xF800), 0xFFFF0000u);
    EXPECT_EQ(PixelToArgb(argb1555, 0x7FFF), 0x00FFFFFFu);
    EXPECT_EQ(ArgbToPixel(rgb565, 0xFF00FF00u), 0x07E0u);
    EXPECT_EQ(ArgbToPixel(argb1555, 0xFFFF00FFu), 0xFC1Fu);

    Surface src(2, 1, rgb565, 0), dst(2, 1, ArgbPixelFormat(), 0);
    src.ColorFill(nullptr, 0xF81F);  // magenta
    const RECT right{1, 0, 2, 1};
    src.ColorFill(&right, 0x001F);
    src.SetColorKey(0xF81F);
    dst.ColorFill(nullptr, 0xFF123456u);
    ASSERT_EQ(dst.Blt(nullptr, &src, nullptr, DDBLT_WAIT | DDBLT_KEYSRC), S_OK);
    EXPECT_EQ(dst.PixelAt(0, 0), 0xFF123456u);  // the key was skipped
    EXPECT_EQ(dst.PixelAt(1, 0), 0xFF0000FFu);
    const RECT outside{-5, -5, 100, 100};
    EXPECT_EQ(dst.Blt(&outside, &src, nullptr, DDBLT_WAIT), S_OK);  // clipped, no overrun
    DDSURFACEDESC2 desc;
    EXPECT_EQ(dst.Lock(&outside, &desc, 0), DDERR_INVALIDPARAMS);
}

// The converter a texture upload uses gives what PixelToArgb gives, for every
// 16-bit value and a spread of 32-bit ones, odd masks included.
TEST(Surfaces, TheUploadConverterAgreesWithThePixelConversion) {
    const DDPIXELFORMAT formats[] = {
        RgbPixelFormat(16, 0xF800, 0x07E0, 0x001F, 0),       RgbPixelFormat(16, 0x7C00, 0x03E0, 0x001F, 0x8000),
        RgbPixelFormat(16, 0x0F00, 0x00F0, 0x000F, 0xF000),  ArgbPixelFormat(),
        RgbPixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0),       RgbPixelFormat(32, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000),
        RgbPixelFormat(16, 0xF00F, 0x00F0, 0x0F00, 0),  // red's bits apart
    };
    for (const DDPIXELFORMAT& f : formats) {
        const ArgbConverter convert(f);
        const uint64_t step = f.bitCount == 16 ? 1 : 0x10001;
        const uint64_t end = f.bitCount == 16 ? 0x10000 : 0x100000000ull;
        for (uint64_t p = 0; p < end; p += step)
            ASSERT_EQ(convert(static_cast<uint32_t>(p)), PixelToArgb(f, static_cast<uint32_t>(p)))
                << std::hex << "red mask 0x" << f.redMask << ", pixel 0x" << p;
    }
}

// The device drawing through the filter in front of the recording back end.
class RepeatFrameTest : public DeviceLayerTest {
protected:
    void SetUp() override {
        backend_ = std::make_shared<RecordingRasterizer>();
        filter_ = std::make_shared<RepeatFrameFilter>(backend_);
        filter_->CreateTargets(64, 32, 16);
        target_ = std::make_unique<RenderTargetSurface>(64, 32, DDSCAPS_3DDEVICE, filter_);
        device_ = std::make_unique<Direct3DDevice>(filter_, target_.get(), D3DDEVICEDESC7{});
        for (int i = 0; i < 4; ++i) quad_[i] = Vertex{float(i % 2) * 8, float(i / 2) * 8, 0.5f, 1.0f, ~0u, 0, 0, 0};
        device_->SetViewport(D3DVIEWPORT7{0, 0, 64, 32, 0.0f, 1.0f});
    }
    // One frame as the modes draw it: a clear of the whole target, a textured
    // strip, shown. Returns what reached the back end: draws and shows.
    std::pair<size_t, uint32_t> Frame(uint32_t clearFlags = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER) {
        device_->BeginScene();
        if (clearFlags) device_->Clear(clearFlags, 0xFF102030u, 1.0f, 0);
        device_->SetTexture(0, texture_.get());
        Strip();
        device_->EndScene();
        target_->FlushPending();
        filter_->Present(RECT{0, 0, 64, 32}, RECT{0, 0, 64, 32});
        return {backend_->Draws().size(), backend_->Presents()};
    }
    void WriteTexel(uint32_t argb) {
        DDSURFACEDESC2 desc;
        ASSERT_EQ(texture_->Lock(nullptr, &desc, DDLOCK_WAIT), S_OK);
        static_cast<uint32_t*>(desc.surface)[0] = argb;
        texture_->Unlock();
    }

    ScopedFakeClock clock_;
    std::shared_ptr<RepeatFrameFilter> filter_;
    std::unique_ptr<Texture> texture_ = std::make_unique<Texture>(4, 4, ArgbPixelFormat());
};

// A held frame's draws are flattened copies, which the back end would never
// read from an upload: none is offered while a frame is held. A frame that
// goes through has the back end's, and its kept runs are drawn from it.
TEST_F(RepeatFrameTest, AHeldFrameOffersNoVertexUploadAndAFrameGoingThroughHasTheBackEnds) {
    std::vector<Vertex> stream(4);
    for (int i = 0; i < 4; ++i) stream[i] = quad_[i];
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "going through");
        device_->BeginScene();
        // Only a clear of the target and its depth starts a held frame.
        device_->Clear(held ? D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER : D3DCLEAR_TARGET, 0xFF102030u, 1.0f, 0);
        uint8_t* upload = device_->BeginVertexUpload(sizeof(Vertex) * 4);
        EXPECT_EQ(upload != nullptr, !held);
        if (upload) {
            std::memcpy(upload, stream.data(), sizeof(Vertex) * 4);
            device_->EndVertexUpload({{reinterpret_cast<const uint8_t*>(stream.data()), sizeof(Vertex) * 4, 0}});
        }
        const size_t before = backend_->Draws().size();
        device_->DrawPrimitiveRun(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, stream.data(), 4, 1, nullptr,
                                  Direct3DDevice::RunVertices::KeptUntilSceneEnds);
        device_->EndScene();
        target_->FlushPending();
        filter_->Present(RECT{0, 0, 64, 32}, RECT{0, 0, 64, 32});
        ASSERT_EQ(backend_->Draws().size(), before + 1);
        EXPECT_EQ(backend_->Draws().back().uploadedVertices, held ? 0u : 4u);
        EXPECT_EQ(backend_->Draws().back().uploadedWrong, 0u);
    }
}

TEST_F(RepeatFrameTest, ARepeatedFrameIsNeitherDrawnNorShownAndAnyChangeDrawsIt) {
    using Seen = std::pair<size_t, uint32_t>;
    EXPECT_EQ(Frame(), (Seen{1, 1}));
    EXPECT_EQ(Frame(), (Seen{1, 1}));  // the same frame: nothing reaches the back end
    EXPECT_EQ(filter_->RepeatedFrames(), 1u);
    clock_.Advance(RepeatFrameFilter::kReshowMs);
    EXPECT_EQ(Frame(), (Seen{1, 2}));  // shown again after a while, still not drawn
    quad_[3].x = 9;
    EXPECT_EQ(Frame(), (Seen{2, 3}));  // a vertex moved
    EXPECT_EQ(Frame(), (Seen{2, 3}));
    WriteTexel(0xFF00FF00u);
    EXPECT_EQ(Frame(), (Seen{3, 4}));  // the texture's content changed
    WriteTexel(0xFF00FF00u);
    EXPECT_EQ(Frame(), (Seen{3, 4}));  // written again as it was
    device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    EXPECT_EQ(Frame(), (Seen{4, 5}));  // a state changed
    filter_->Present(RECT{0, 0, 32, 32}, RECT{0, 0, 64, 32});
    EXPECT_EQ(backend_->Presents(), 6u);  // a frame with nothing drawn is shown as asked
    EXPECT_EQ(Frame(), (Seen{4, 7}));     // other rectangles: shown, not drawn again
    // Without a clear of the target and its depth the picture depends on the
    // frame before: drawn every time, and at once.
    EXPECT_EQ(Frame(D3DCLEAR_TARGET), (Seen{5, 8}));
    EXPECT_EQ(Frame(D3DCLEAR_TARGET), (Seen{6, 9}));
    EXPECT_EQ(Frame(0), (Seen{7, 10}));
    EXPECT_EQ(Frame(), (Seen{8, 11}));
    // A texture of the last frame that goes away: its address may come back.
    filter_->ForgetTexture(reinterpret_cast<const Texture*>(texture_.get()));
    EXPECT_EQ(Frame(), (Seen{9, 12}));
    EXPECT_EQ(filter_->RepeatedFrames(), 5u);
}

TEST_F(RepeatFrameTest, AChangedFrameIsDrawnWithinWhatItsChangedCommandsReachInEitherFrame) {
    using Limit = std::optional<RECT>;
    auto lastLimit = [&] { return backend_->Draws().back().limit; };
    auto same = [](const Limit& a, const Limit& b) {
        if (!a || !b) return !a && !b;
        return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
    };
    Frame();
    EXPECT_TRUE(same(lastLimit(), std::nullopt)) << "nothing drawn before: all of it";
    // The strip's corner moves from (8, 8) to (9, 8): the old and the new
    // strip, two pixels around and the last coordinate's pixel.
    quad_[3].x = 9;
    Frame();
    EXPECT_TRUE(same(lastLimit(), RECT{0, 0, 12, 11}));
    Frame();
    quad_[0].x = 30;  // the new strip reaches further right
    Frame();
    EXPECT_TRUE(same(lastLimit(), RECT{0, 0, 33, 11}));
    WriteTexel(0xFF00FF00u);  // new content: where the strip lies
    Frame();
    EXPECT_TRUE(same(lastLimit(), RECT{0, 0, 33, 11}));
    // A vertex far off reaches to the target's edge; one not a number, all of it.
    quad_[1].y = 1e30f;
    Frame();
    EXPECT_TRUE(same(lastLimit(), RECT{0, 0, 33, 32}));
    quad_[1].y = std::numeric_limits<float>::quiet_NaN();
    Frame();
    EXPECT_TRUE(same(lastLimit(), RECT{0, 0, 64, 32}));
    quad_[1].y = 0;
    Frame();
    // The clear's colour changed: all of the target, and the recording
    // target shows it everywhere.
    device_->BeginScene();
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF405060u, 1.0f, 0);
    device_->SetTexture(0, texture_.get());
    Strip();
    device_->EndScene();
    target_->FlushPending();
    filter_->Present(RECT{0, 0, 64, 32}, RECT{0, 0, 64, 32});
    EXPECT_TRUE(same(lastLimit(), RECT{0, 0, 64, 32}));
    std::vector<uint32_t> pixels(64 * 32);
    backend_->ReadPixels(pixels.data(), 64 * 4);
    EXPECT_EQ(pixels[31 * 64 + 63], 0xFF405060u);
    // After a frame drawn straight through, the next is drawn whole.
    Frame(D3DCLEAR_TARGET);
    Frame();
    EXPECT_TRUE(same(lastLimit(), std::nullopt));
}

// Drawn again only where it changed, a frame's draws that lie wholly
// outside that area do not reach the back end at all.
TEST_F(RepeatFrameTest, AChangedFrameLeavesOutTheDrawsOutsideWhatChanged) {
    Vertex far[4];
    for (int i = 0; i < 4; ++i) far[i] = Vertex{40 + float(i % 2) * 8, 20 + float(i / 2) * 8, 0.5f, 1.0f, ~0u, 0, 0, 0};
    auto frame = [&] {
        device_->BeginScene();
        device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030u, 1.0f, 0);
        device_->SetTexture(0, texture_.get());
        Strip();
        device_->SetTexture(0, nullptr);  // another state: a draw of its own
        device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, far, 4, 0);
        device_->EndScene();
        target_->FlushPending();
        filter_->Present(RECT{0, 0, 64, 32}, RECT{0, 0, 64, 32});
        return backend_->Draws().size();
    };
    EXPECT_EQ(frame(), 2u);
    quad_[3].x = 9;  // the near strip changes: the far one is left out
    EXPECT_EQ(frame(), 3u);
    EXPECT_EQ(backend_->Draws().back().texture0, texture_.get());
    far[0].x = 41;  // the far one changes: only it is drawn
    EXPECT_EQ(frame(), 4u);
    EXPECT_EQ(backend_->Draws().back().texture0, nullptr);
}

TEST_F(RepeatFrameTest, HeldDrawsReachTheBackEndBeforeTheirTextureChangesOrTheTargetIsReadAndAWholeClearDropsThem) {
    device_->BeginScene();
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030u, 1.0f, 0);
    device_->SetTexture(0, texture_.get());
    Strip();
    device_->SetTexture(0, nullptr);  // hands the strip to the filter, which holds it
    EXPECT_TRUE(backend_->Draws().empty());
    WriteTexel(0xFF00FF00u);  // drawn before the texture changes
    EXPECT_EQ(backend_->Draws().size(), 1u);
    Strip();  // the rest of the frame goes straight through
    device_->Clear(D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    EXPECT_EQ(backend_->Draws().size(), 2u);
    device_->EndScene();
    filter_->Present(RECT{0, 0, 64, 32}, RECT{0, 0, 64, 32});

    // A read of the target sees the held clear.
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF405060u, 1.0f, 0);
    DDSURFACEDESC2 desc;
    ASSERT_EQ(target_->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY), S_OK);
    EXPECT_EQ(static_cast<uint32_t*>(desc.surface)[0], 0xFF405060u);
    target_->Unlock();
    filter_->Present(RECT{0, 0, 64, 32}, RECT{0, 0, 64, 32});

    // Cleared whole again before it is shown: what came before is never drawn.
    const size_t before = backend_->Draws().size();
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    Strip();
    device_->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    Strip();
    target_->FlushPending();
    filter_->Present(RECT{0, 0, 64, 32}, RECT{0, 0, 64, 32});
    EXPECT_EQ(backend_->Draws().size(), before + 1);
}

}  // namespace

namespace {

// What a back end must receive for one source vertex: position as it came,
// the colours it names or white and black-with-no-fog, the coordinate sets
// it names or zeros.
BatchVertex ExpectedVertex(uint32_t fvf, const uint8_t* p) {
    BatchVertex v{};
    std::memcpy(&v.x, p, 16);
    p += 16;
    v.diffuse = 0xFFFFFFFFu;
    v.specular = 0xFF000000u;
    if (fvf & D3DFVF_DIFFUSE) std::memcpy(&v.diffuse, p, 4), p += 4;
    if (fvf & D3DFVF_SPECULAR) std::memcpy(&v.specular, p, 4), p += 4;
    const uint32_t sets = (fvf >> 8) & 0xF;
    if (sets >= 1) std::memcpy(&v.u0, p, 8), p += 8;
    if (sets >= 2) std::memcpy(&v.u1, p, 8);
    return v;
}

// A back end that keeps every merged draw whole, flattened (its vertices'
// values, wherever they lay), and how many pieces each had and read in place.
class BatchKeepingRasterizer : public RecordingRasterizer {
public:
    void Draw(const DeviceState& state, const DrawBatch& batch) override {
        RecordingRasterizer::Draw(state, batch);
        FlattenBatch(batch, batches.emplace_back());
        pieces.emplace_back(batch.pieces.begin(), batch.pieces.end());
        ownIndices.push_back(batch.indices.size());
    }
    // The vertices of all batches read where their caller keeps them.
    size_t KeptVertices() const {
        size_t n = 0;
        for (const auto& batch : pieces)
            for (const BatchPiece& piece : batch) n += piece.kept ? piece.vertexCount : 0;
        return n;
    }
    std::vector<DrawBatch> batches;
    std::vector<std::vector<BatchPiece>> pieces;
    std::vector<size_t> ownIndices;  // each batch's indices of its own (not the shared quad ones)
};

}  // namespace

// Every vertex format the device takes reaches the back end as the plain
// per-field conversion makes it, byte for byte, whether the draw is indexed
// or not and however many draws were merged before it; a draw that would
// pass the merged draw's size limit starts a new one.
TEST(DeviceVertices, EveryFormatConvertsFieldByFieldAcrossMergedDraws) {
    auto backend = std::make_shared<BatchKeepingRasterizer>();
    backend->CreateTargets(16, 16, 16);
    RenderTargetSurface target(16, 16, DDSCAPS_3DDEVICE, backend);
    Direct3DDevice device(backend, &target, D3DDEVICEDESC7{});
    std::vector<uint32_t> formats;
    for (uint32_t colours : std::initializer_list<uint32_t>{0u, D3DFVF_DIFFUSE, D3DFVF_SPECULAR, D3DFVF_DIFFUSE | D3DFVF_SPECULAR})
        for (uint32_t sets : std::initializer_list<uint32_t>{0u, D3DFVF_TEX1, D3DFVF_TEX2}) formats.push_back(D3DFVF_XYZRHW | colours | sets);
    // Every byte of the sources differs, so a field read from the wrong place shows.
    std::vector<uint8_t> source(40 * 8);
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 7 + 3);
    const uint16_t indices[] = {6, 0, 3, 5, 1, 2};
    std::vector<BatchVertex> expected;
    for (uint32_t fvf : formats) {
        const uint32_t stride = VertexStride(fvf);
        ASSERT_NE(stride, 0u) << fvf;
        ASSERT_EQ(device.DrawPrimitive(D3DPT_TRIANGLESTRIP, fvf, source.data(), 5, 0), S_OK);
        for (uint32_t i = 0; i < 5; ++i) expected.push_back(ExpectedVertex(fvf, source.data() + i * stride));
        ASSERT_EQ(device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, fvf, source.data() + stride, 7, indices, 6, 0), S_OK);
        for (uint32_t i = 0; i < 7; ++i) expected.push_back(ExpectedVertex(fvf, source.data() + (i + 1) * stride));
    }
    device.Flush();
    ASSERT_EQ(backend->batches.size(), 1u);
    const DrawBatch& batch = backend->batches[0];
    ASSERT_EQ(batch.vertices.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::memcmp(&batch.vertices[i], &expected[i], sizeof(BatchVertex)), 0) << "vertex " << i;
    EXPECT_EQ(batch.primitiveCalls, 2 * formats.size());

    // The size limit: 8,192 vertices at most in one merged draw.
    backend->batches.clear();
    std::vector<uint8_t> big(32 * 5000, 0x5A);
    device.DrawPrimitive(D3DPT_POINTLIST, D3DFVF_TLVERTEX1, big.data(), 5000, 0);
    device.DrawPrimitive(D3DPT_POINTLIST, D3DFVF_TLVERTEX1, big.data(), 3200, 0);
    device.DrawPrimitive(D3DPT_POINTLIST, D3DFVF_TLVERTEX1, big.data(), 2000, 0);
    device.Flush();
    ASSERT_EQ(backend->batches.size(), 2u);
    EXPECT_EQ(backend->batches[0].vertices.size(), 5000u);
    EXPECT_EQ(backend->batches[1].vertices.size(), 5200u);
    EXPECT_EQ(backend->batches[1].indices.back(), 5199u);
    EXPECT_EQ(backend->batches[1].vertices.back().diffuse, 0x5A5A5A5Au);
}

namespace {

// What a back end and the device's counters were handed, and what a call log
// kept, for comparing two ways of drawing the same primitives.
struct DrawnBatches {
    std::vector<DrawBatch> batches;
    DeviceStats stats;
    std::vector<std::string> log;
    size_t keptVertices = 0;
};

// A batch whole, byte for byte.
bool SameBatch(const DrawBatch& a, const DrawBatch& b) {
    return a.kind == b.kind && a.primitiveCalls == b.primitiveCalls && a.vertices.size() == b.vertices.size() &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(BatchVertex)) == 0 &&
           std::equal(a.indices.begin(), a.indices.end(), b.indices.begin(), b.indices.end());
}

// Draws `lead` vertices as a triangle list (to start the pending batch part
// full, or of another kind), then the primitives with `draw`, on a fresh
// device, in a scene.
template <class Draw>
DrawnBatches DrawOnFreshDevice(uint32_t lead, const std::vector<uint8_t>& leadVertices, Draw draw) {
    auto backend = std::make_shared<BatchKeepingRasterizer>();
    backend->CreateTargets(16, 16, 16);
    RenderTargetSurface target(16, 16, DDSCAPS_3DDEVICE, backend);
    Direct3DDevice device(backend, &target, D3DDEVICEDESC7{});
    device.BeginScene();
    std::vector<DeviceCall> log;
    device.SetCallLog(&log);
    if (lead) device.DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX1, leadVertices.data(), lead, 0);
    draw(device);
    device.Flush();
    DrawnBatches out{backend->batches, device.Stats(), {}, backend->KeptVertices()};
    for (const DeviceCall& call : log) out.log.push_back(call.ToString());
    return out;
}

}  // namespace

// A run of primitives stored one after another reaches the back end exactly
// as the same primitives drawn one call each: the same vertices and indices,
// the same flush points (the size limit is met primitive by primitive, a
// kind change hands the batch over), the same counts and the same call log;
// draws that make nothing or are refused stay so. A run whose caller keeps
// its vertices until the scene ends reads the same, with every vertex of the
// client's formats read where it lies.
TEST(DeviceRuns, ARunDrawsAsItsPrimitivesOneByOne) {
    struct Case {
        const char* name;
        uint32_t type, fvf, verticesEach, count, lead;
    };
    const Case cases[] = {
        {"quads across the size limit", D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, 4, 3000, 0},
        {"quads after a part-full batch", D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, 4, 10, 30},
        {"triangles filling a batch part full", D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX1, 3, 4000, 99},
        {"two-texture quads", D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX2, 4, 2100, 0},
        {"fans", D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX1, 5, 40, 0},
        {"lists with a spare vertex", D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX1, 4, 9, 0},
        {"longer strips near the size limit", D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, 7, 1500, 8001},
        {"line strips after triangles", D3DPT_LINESTRIP, D3DFVF_TLVERTEX1, 3, 20, 30},
        {"primitives above the size limit", D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, 9000, 2, 42},
        {"too few vertices to draw", D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, 2, 5, 0},
        {"an unknown type", 7, D3DFVF_TLVERTEX1, 4, 3, 0},
        {"an unknown format", D3DPT_TRIANGLELIST, 0x2, 3, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t stride = std::max<uint32_t>(VertexStride(c.fvf), 32);
        // Every byte differs, so a vertex taken from the wrong place shows.
        std::vector<uint8_t> source(size_t{stride} * c.verticesEach * c.count);
        for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 7 + i / 251);
        const std::vector<uint8_t> lead(size_t{32} * c.lead, 0x33);
        const DrawnBatches oneByOne = DrawOnFreshDevice(c.lead, lead, [&](Direct3DDevice& device) {
            for (uint32_t i = 0; i < c.count; ++i)
                device.DrawPrimitive(c.type, c.fvf, source.data() + size_t{i} * c.verticesEach * stride, c.verticesEach,
                                     0);
        });
        for (const auto life : {Direct3DDevice::RunVertices::Copied, Direct3DDevice::RunVertices::KeptUntilSceneEnds}) {
            const bool keeps = life == Direct3DDevice::RunVertices::KeptUntilSceneEnds;
            SCOPED_TRACE(keeps ? "kept" : "copied");
            const DrawnBatches run = DrawOnFreshDevice(c.lead, lead, [&](Direct3DDevice& device) {
                device.DrawPrimitiveRun(c.type, c.fvf, source.data(), c.verticesEach, c.count, nullptr, life);
            });
            EXPECT_EQ(run.stats.primitiveCalls, oneByOne.stats.primitiveCalls);
            EXPECT_EQ(run.stats.backendDraws, oneByOne.stats.backendDraws);
            EXPECT_EQ(run.stats.refusedCalls, oneByOne.stats.refusedCalls);
            EXPECT_EQ(run.log, oneByOne.log);
            ASSERT_EQ(run.batches.size(), oneByOne.batches.size());
            for (size_t b = 0; b < run.batches.size(); ++b)
                EXPECT_TRUE(SameBatch(run.batches[b], oneByOne.batches[b])) << b;
            const bool drawable = run.stats.refusedCalls == 0 && run.stats.primitiveCalls > (c.lead >= 3 ? 1u : 0u);
            EXPECT_EQ(run.keptVertices, keeps && drawable ? size_t{c.verticesEach} * c.count : 0u);
            EXPECT_EQ(oneByOne.keptVertices, 0u);
        }
    }
}

// A call log records a run's primitives at the addresses its caller names.
TEST_F(DeviceLayerTest, ARunIsLoggedAtTheAddressesItsCallerNames) {
    std::vector<DeviceCall> log;
    device_->SetCallLog(&log);
    Vertex strips[8] = {};
    const int named[2] = {0, 0};
    const void* loggedAs[2] = {&named[0], &named[1]};
    device_->DrawPrimitiveRun(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, strips, 4, 2, loggedAs);
    device_->DrawPrimitiveRun(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, strips, 4, 2);
    device_->SetCallLog(nullptr);
    ASSERT_EQ(log.size(), 4u);
    const void* expected[] = {&named[0], &named[1], &strips[0], &strips[4]};
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].ToString(), "DRAW 5 0x1c4 4");
        EXPECT_EQ(log[i].vertices, expected[i]) << i;
    }
}

namespace {

// A device drawing to a back end that keeps every batch, flattened and as
// its pieces came.
struct PieceDevice {
    PieceDevice() { backend->CreateTargets(16, 16, 16); }
    std::shared_ptr<BatchKeepingRasterizer> backend = std::make_shared<BatchKeepingRasterizer>();
    RenderTargetSurface target{16, 16, DDSCAPS_3DDEVICE, backend};
    Direct3DDevice device{backend, &target, D3DDEVICEDESC7{}};
};

}  // namespace

// Kept runs are read where they lie: a run that starts where the last kept
// one ends joins its piece; a copied draw between starts a piece of the
// batch's own, and the run after it a kept piece again. Indices count from
// each piece's first vertex.
TEST(DeviceRuns, KeptRunsAreReadWhereTheyLieAndJoinWhenTheyFollowOnAnother) {
    using Life = Direct3DDevice::RunVertices;
    PieceDevice d;
    std::vector<Vertex> stream(48);
    for (size_t i = 0; i < stream.size(); ++i) stream[i] = Vertex{float(i), 1, 0.5f, 1, 0xFF000000u | uint32_t(i), 0, 0, 0};
    const Vertex own[4] = {};
    d.device.BeginScene();
    d.device.DrawPrimitiveRun(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, &stream[0], 4, 4, nullptr, Life::KeptUntilSceneEnds);
    d.device.DrawPrimitiveRun(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX1, &stream[16], 4, 4, nullptr, Life::KeptUntilSceneEnds);
    d.device.DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, own, 4, 0);
    d.device.DrawPrimitiveRun(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, &stream[32], 4, 4, nullptr, Life::KeptUntilSceneEnds);
    d.device.EndScene();
    ASSERT_EQ(d.backend->pieces.size(), 1u);
    const std::vector<BatchPiece>& pieces = d.backend->pieces[0];
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].kept, reinterpret_cast<const uint8_t*>(&stream[0]));
    EXPECT_EQ(pieces[0].vertexCount, 32u);
    EXPECT_EQ(pieces[0].indexCount, 4u * 6 + 4u * 3);
    EXPECT_EQ(pieces[1].kept, nullptr);
    EXPECT_EQ(pieces[1].vertexCount, 4u);
    EXPECT_EQ(pieces[1].firstIndex, 36u);
    EXPECT_EQ(pieces[2].kept, reinterpret_cast<const uint8_t*>(&stream[32]));
    EXPECT_EQ(pieces[2].firstIndex, 42u);
    EXPECT_EQ(pieces[2].vertexCount, 16u);
    // Flattened, the pieces number their vertices one after another.
    const DrawBatch& flat = d.backend->batches[0];
    ASSERT_EQ(flat.vertices.size(), 52u);
    EXPECT_EQ(flat.vertices[31].diffuse, 0xFF00001Fu);
    EXPECT_EQ(flat.vertices[36].diffuse, 0xFF000020u);
    EXPECT_EQ(flat.vertices[51].u1, 0.0f);
    const std::vector<uint32_t> lastQuads = {44, 45, 46, 46, 45, 47, 48, 49, 50, 50, 49, 51};
    EXPECT_EQ(std::vector<uint32_t>(flat.indices.end() - 12, flat.indices.end()), lastQuads);
}

// A kept piece of one shape alone (quads, or triangle lists) draws with
// that shape's shared indices and writes none of its own; a run of another
// shape that joins it has them written out first. Either way the batches
// are those the same runs copied make, index for index, across the cap of a
// batch's vertices too.
TEST(DeviceRuns, KeptPiecesOfOneShapeReadSharedIndices) {
    using Life = Direct3DDevice::RunVertices;
    struct Run {
        uint32_t type, verticesEach, count, first;
    };
    struct Case {
        const char* name;
        std::vector<Run> runs;
        std::vector<size_t> ownIndices;  // of each kept batch
    };
    constexpr uint32_t strip = D3DPT_TRIANGLESTRIP, list = D3DPT_TRIANGLELIST;
    const Case cases[] = {
        {"quads", {{strip, 4, 5, 0}, {strip, 4, 3, 20}}, {0}},
        {"quads, then triangles joining them", {{strip, 4, 5, 0}, {list, 3, 2, 20}, {strip, 4, 1, 26}}, {30 + 6 + 6}},
        {"triangles, then quads joining them", {{list, 3, 2, 0}, {strip, 4, 2, 6}}, {6 + 12}},
        {"quads apart", {{strip, 4, 2, 0}, {strip, 4, 2, 40}}, {0}},
        {"quads past a batch's cap", {{strip, 4, 3000, 0}}, {0, 0}},
        {"triangles, and pairs of them", {{list, 3, 4, 0}, {list, 6, 2, 12}, {list, 3, 1, 24}}, {0}},
        {"triangles past a batch's cap", {{list, 3, 3000, 0}}, {0, 0}},
    };
    std::vector<Vertex> stream(12000);
    for (size_t i = 0; i < stream.size(); ++i) stream[i] = Vertex{float(i), 1, 0.5f, 1, 0xFF000000u | uint32_t(i), 0, 0, 0};
    const auto draw = [&](const Case& c, Life life) {
        auto d = std::make_unique<PieceDevice>();
        d->device.BeginScene();
        for (const Run& run : c.runs)
            EXPECT_EQ(d->device.DrawPrimitiveRun(run.type, D3DFVF_TLVERTEX1, &stream[run.first], run.verticesEach,
                                                 run.count, nullptr, life),
                      S_OK);
        d->device.EndScene();
        return d;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto kept = draw(c, Life::KeptUntilSceneEnds);
        const auto copied = draw(c, Life::Copied);
        EXPECT_EQ(kept->backend->ownIndices, c.ownIndices);
        ASSERT_EQ(kept->backend->batches.size(), copied->backend->batches.size());
        for (size_t b = 0; b < kept->backend->batches.size(); ++b) {
            const DrawBatch& k = kept->backend->batches[b];
            const DrawBatch& o = copied->backend->batches[b];
            EXPECT_EQ(std::vector<uint32_t>(k.indices.begin(), k.indices.end()),
                      std::vector<uint32_t>(o.indices.begin(), o.indices.end()));
            ASSERT_EQ(k.vertices.size(), o.vertices.size());
            for (size_t i = 0; i < k.vertices.size(); ++i) EXPECT_EQ(k.vertices[i].diffuse, o.vertices[i].diffuse);
            // The recording back end counts every index, shared or not.
            EXPECT_EQ(kept->backend->Draws()[b].indexCount, o.indices.size());
        }
    }
}

// The promise is taken only where it can be kept: outside a scene (nothing
// ends the batch), and in a format the back end does not read as it lies,
// a kept run is copied.
TEST(DeviceRuns, KeptRunsOutsideASceneOrInAnotherFormatAreCopied) {
    struct Case {
        const char* name;
        bool inScene;
        uint32_t fvf;
        size_t keptVertices;
    };
    const Case cases[] = {
        {"in a scene", true, D3DFVF_TLVERTEX1, 8},
        {"two coordinate sets in a scene", true, D3DFVF_TLVERTEX2, 8},
        {"outside a scene", false, D3DFVF_TLVERTEX1, 0},
        {"a format without colours", true, D3DFVF_XYZRHW | D3DFVF_TEX1, 0},
    };
    std::vector<uint8_t> source(40 * 8, 0x3C);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PieceDevice d;
        if (c.inScene) d.device.BeginScene();
        ASSERT_EQ(d.device.DrawPrimitiveRun(D3DPT_TRIANGLESTRIP, c.fvf, source.data(), 4, 2, nullptr,
                                            Direct3DDevice::RunVertices::KeptUntilSceneEnds),
                  S_OK);
        d.device.Flush();
        ASSERT_EQ(d.backend->batches.size(), 1u);
        EXPECT_EQ(d.backend->KeptVertices(), c.keptVertices);
        EXPECT_EQ(d.backend->batches[0].vertices.size(), 8u);
    }
}

// Kept vertices are handed over before the scene ends, and before a texture
// they draw with changes, as copied ones are.
TEST(DeviceRuns, KeptRunsAreHandedOverBeforeTheSceneEndsOrTheirTextureChanges) {
    PieceDevice d;
    Texture texture(4, 4, ArgbPixelFormat());
    std::vector<Vertex> stream(8, Vertex{1, 2, 0.5f, 1, 0xFF102030u, 0, 0, 0});
    const auto draw = [&] {
        d.device.DrawPrimitiveRun(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, stream.data(), 4, 2, nullptr,
                                  Direct3DDevice::RunVertices::KeptUntilSceneEnds);
    };
    d.device.BeginScene();
    d.device.SetTexture(0, &texture);
    draw();
    EXPECT_TRUE(d.backend->batches.empty());
    d.device.TextureChanging(&texture);
    ASSERT_EQ(d.backend->batches.size(), 1u);
    draw();
    d.device.EndScene();
    ASSERT_EQ(d.backend->batches.size(), 2u);
    EXPECT_EQ(d.backend->KeptVertices(), 16u);
}

// The scene's vertex upload: a kept piece that lies in a range the caller
// copied into the upload is drawn from it (and the recording back end finds
// the upload holding what the piece's memory holds); pieces outside the
// ranges, and every piece once the scene has ended, are drawn from where
// they lie. Ranges that break the promise (out of order, past the upload)
// are dropped, and outside a scene there is no upload at all.
TEST_F(DeviceLayerTest, KeptPiecesInTheScenesUploadAreDrawnFromIt) {
    std::vector<Vertex> stream(24);
    for (size_t i = 0; i < stream.size(); ++i) stream[i] = Vertex{float(i), 2, 0.5f, 1, 0xFF000000u | uint32_t(i), 0, 0, 0};
    const auto* bytes = reinterpret_cast<const uint8_t*>(stream.data());
    const size_t quad = 4 * sizeof(Vertex);
    // Quads 0-1 and 3-4 kept, each pair a run of its own; quad 5 copied.
    const auto draw = [&] {
        device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
        device_->DrawPrimitiveRun(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, &stream[0], 4, 2, nullptr,
                                  Direct3DDevice::RunVertices::KeptUntilSceneEnds);
        device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
        device_->DrawPrimitiveRun(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, &stream[12], 4, 2, nullptr,
                                  Direct3DDevice::RunVertices::KeptUntilSceneEnds);
        device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ZERO);
        device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, &stream[20], 4, 0);
        device_->Flush();
    };
    struct Case {
        const char* name;
        std::vector<UploadedRange> ranges;  // in quads: first, count, offset
        bool spoil;                         // the first byte of the upload written wrong
        std::vector<uint32_t> uploaded, wrong;  // vertices a draw took from the upload
    };
    const auto range = [&](size_t first, size_t quads, size_t offset) {
        return UploadedRange{bytes + first * quad, quads * quad, offset * quad};
    };
    const Case cases[] = {
        {"both runs", {range(0, 2, 0), range(3, 2, 2)}, false, {8, 8, 0}, {0, 0, 0}},
        {"the second run", {range(3, 2, 0)}, false, {0, 8, 0}, {0, 0, 0}},
        {"a range holding part of a run only", {range(0, 1, 0), range(3, 2, 1)}, false, {0, 8, 0}, {0, 0, 0}},
        {"ranges out of order: the later one dropped", {range(3, 2, 0), range(0, 2, 2)}, false, {0, 8, 0}, {0, 0, 0}},
        {"a range past the upload dropped", {range(0, 2, 0), range(3, 2, 3)}, false, {8, 0, 0}, {0, 0, 0}},
        {"an upload that differs is seen", {range(0, 2, 0), range(3, 2, 2)}, true, {8, 8, 0}, {8, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device_->BeginScene();
        uint8_t* upload = device_->BeginVertexUpload(4 * quad);
        ASSERT_NE(upload, nullptr);
        for (const UploadedRange& r : c.ranges)
            if (r.offset + r.bytes <= 4 * quad) std::memcpy(upload + r.offset, r.data, r.bytes);
        if (c.spoil) upload[0] ^= 0xFF;
        device_->EndVertexUpload(c.ranges);
        const size_t before = backend_->Draws().size();
        draw();
        ASSERT_EQ(backend_->Draws().size(), before + 3);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(backend_->Draws()[before + i].uploadedVertices, c.uploaded[i]) << i;
            EXPECT_EQ(backend_->Draws()[before + i].uploadedWrong, c.wrong[i]) << i;
        }
        device_->EndScene();
        // The next scene has no upload until it makes one.
        device_->BeginScene();
        draw();
        for (size_t i = backend_->Draws().size() - 3; i < backend_->Draws().size(); ++i)
            EXPECT_EQ(backend_->Draws()[i].uploadedVertices, 0u) << i;
        device_->EndScene();
    }
    EXPECT_EQ(device_->BeginVertexUpload(quad), nullptr);
}

// Where bytes lie in an upload: inside one range only.
TEST(VertexUpload, FindUploadedFindsBytesInsideOneRangeOnly) {
    uint8_t memory[64] = {};
    const std::vector<UploadedRange> ranges = {{memory + 8, 8, 100}, {memory + 16, 16, 0}, {memory + 40, 8, 50}};
    struct Case {
        size_t at, bytes;
        std::optional<size_t> offset;
    };
    const Case cases[] = {
        {0, 4, std::nullopt},   // before the first range
        {8, 8, 100},            // a whole range
        {12, 4, 104},           // its end
        {12, 8, std::nullopt},  // across two ranges that touch
        {16, 16, 0},
        {30, 4, std::nullopt},  // past a range's end
        {32, 8, std::nullopt},  // between ranges
        {44, 4, 54},
        {48, 1, std::nullopt},  // after the last
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindUploaded(ranges, memory + c.at, c.bytes), c.offset) << c.at << " " << c.bytes;
}
