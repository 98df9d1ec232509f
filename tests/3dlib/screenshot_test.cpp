/*
 * Checks pictures saved from the back buffer, and the overlays drawn over the frame. The fixture
 * paints a known pattern of blocks into the locked back buffer; the saving tests write a JPEG of
 * it to a temporary folder, decode it and compare colours within a tolerance, or check that a
 * refused save leaves no picture. The scoreboard and distortion test uses the same painted frame
 * but reads the render list and the buffer directly. The last tests call the overlay helpers
 * without a device. Much of the overlay state is global, so tests set it before use and put it
 * back at the end.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include <jpeglib.h>

#include "3dlib/overlays.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/world.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "clientdata/overlaystate.h"
#include "device_fixture.h"
#include "gamemode/gamemode.h"
#include "platform/d3dsurface.h"
#include "platform/messagebox.h"
#include "resource/bitmapres.h"
#include "resource/resmgr.h"
#include "support/not_a_file.h"
#include "support/temp_dir.h"

namespace {

// A decoded picture, three bytes per pixel with no padding between rows. At gives 0x00RRGGBB and
// does not check its range, so tests assert the size first. In a picture 64 wide, At(8, 8) starts
// at byte (8 * 64 + 8) * 3 = 1560.
struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    uint32_t At(int x, int y) const {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
};

// Reads a JPEG file back as RGB (no colour keying, unlike the image reader).
Decoded ReadJpeg(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Decoded out;
    // A file that could not be opened reads as no bytes, so it comes back as a 0 x 0 picture and
    // fails the caller's size check.
    if (bytes.size() < 4) return out;
    jpeg_decompress_struct info;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_decompress, which can already report
    // errors through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    // The output size is settled by jpeg_start_decompress, so the buffer is sized only after that
    // call.
    out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
    while (info.output_scanline < info.output_height) {
        // The library advances output_scanline as it delivers rows, so the target row is worked
        // out from it again on each pass.
        JSAMPROW row = out.rgb.data() + static_cast<size_t>(info.output_scanline) * out.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

// Compares the three colour bytes one by one; the shift stops before 24, so alpha is ignored. JPEG
// is lossy, hence the tolerance: a channel of 100 matches 112 but not 113.
bool Close(uint32_t a, uint32_t b, int tolerance = 12) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > tolerance)
            return false;
    return true;
}

// The known frame: 16 x 16 blocks of distinct colours.
uint32_t BlockColour(int x, int y) {
    // Pixel (24, 40) is in block (1, 2), giving red 37, green 106 and blue 87, or 0xFF256A57.
    const uint32_t bx = static_cast<uint32_t>(x / 16), by = static_cast<uint32_t>(y / 16);
    return 0xFF000000u | ((bx * 37) & 0xFF) << 16 | ((by * 53) & 0xFF) << 8 | ((bx + by) * 29 & 0xFF);
}

// Opens the recording device, creates a renderer on it and paints the back buffer, so each test
// starts from the same 640 x 480 frame.
class ScreenshotTest : public RecordingDeviceTest {
protected:
    void SetUp() override {
        RecordingDeviceTest::SetUp();
        ASSERT_EQ(Open(), 0);
        renderer_ = device_.CreateRenderer();
        platform::DDSURFACEDESC2 desc;
        ASSERT_EQ(device_.m_backBuffer->Lock(nullptr, &desc, platform::DDLOCK_WAIT), 0);
        for (int y = 0; y < 480; ++y) {
            // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(desc.surface) + y * desc.pitch);
            for (int x = 0; x < 640; ++x) row[x] = BlockColour(x, y);
        }
        // The buffer must be released here: saving fails while it is locked.
        device_.m_backBuffer->Unlock();
    }
    void TearDown() override {
        // The renderer came from the device, so it is given back before the base class tears down.
        device_.DeleteRenderer(renderer_);
        RecordingDeviceTest::TearDown();
    }
    std::string PathOf(const char* name) const { return (dir_.Path() / name).string(); }

    CRenderer* renderer_ = nullptr;
    TempDir dir_;
};

}  // namespace

TEST_F(ScreenshotTest, KnownFrameWithWatermarkDecodesClose) {
    // 32 x 16 watermark: the left half keyed out (0x00FF00FF counts as magenta
    // whatever its alpha), the right half 0xFFFF00FE, which is not magenta.
    std::vector<uint32_t> mark(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) mark[y * 32 + x] = x < 16 ? 0x00FF00FFu : 0xFFFF00FEu;
    CBitmapRes watermark;
    watermark.m_width = 32;
    watermark.m_height = 16;
    watermark.m_pixels = mark.data();

    ASSERT_TRUE(renderer_->SaveScreenshot(PathOf("shot.jpg").c_str(), &watermark));
    // The pixels belong to the vector, so the resource drops its pointer before it is destroyed.
    watermark.m_pixels = nullptr;
    const Decoded image = ReadJpeg(dir_.Path() / "shot.jpg");
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    // Samples the centre of each block, away from the edges where compression mixes neighbouring
    // colours.
    for (int y = 8; y < 480; y += 16)
        for (int x = 8; x < 640; x += 16) {
            // The mark sits in the bottom right corner, over x 608 to 639 and y 464 to 479. Its
            // left half is keyed out, so the sample at (616, 472) must still show the frame and
            // only (632, 472) shows the mark.
            const bool marked = x >= 624 && y >= 464;
            const uint32_t want = marked ? 0xFF00FEu : BlockColour(x, y) & 0xFFFFFFu;
            ASSERT_TRUE(Close(image.At(x, y), want)) << x << "," << y << std::hex << " got " << image.At(x, y);
        }
}

TEST_F(ScreenshotTest, RectanglesEmptyAndLockedBuffers) {
    // The rectangle is left, top, right, bottom with the far edges left out: 80 - 16 = 64 wide and
    // 64 - 32 = 32 high. Pixel (8, 8) of the picture is (24, 40) of the screen.
    ASSERT_TRUE(renderer_->SaveScreenRect(PathOf("part.jpg").c_str(), 16, 32, 80, 64));
    Decoded part = ReadJpeg(dir_.Path() / "part.jpg");
    ASSERT_EQ(part.width, 64);
    ASSERT_EQ(part.height, 32);
    EXPECT_TRUE(Close(part.At(8, 8), BlockColour(24, 40) & 0xFFFFFFu));
    EXPECT_TRUE(Close(part.At(56, 24), BlockColour(72, 56) & 0xFFFFFFu));

    ASSERT_TRUE(renderer_->SaveScreenRect(PathOf("edge.jpg").c_str(), 608, 448, 700, 500));
    part = ReadJpeg(dir_.Path() / "edge.jpg");
    EXPECT_EQ(part.width, 32) << "the rectangle stops at the screen's edge";
    EXPECT_EQ(part.height, 32);

    // Left equals right, so the width is zero; the save is refused before a file appears.
    EXPECT_FALSE(renderer_->SaveScreenRect(PathOf("empty.jpg").c_str(), 50, 50, 50, 90));
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "empty.jpg"));

    platform::DDSURFACEDESC2 desc;
    ASSERT_EQ(device_.m_backBuffer->Lock(nullptr, &desc, platform::DDLOCK_WAIT), 0);
    EXPECT_FALSE(renderer_->SaveScreenshot(PathOf("locked.jpg").c_str(), nullptr));
    device_.m_backBuffer->Unlock();
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "locked.jpg"));
    EXPECT_FALSE(renderer_->SaveScreenshot((dir_.Path() / "no/such/folder/x.jpg").string().c_str(), nullptr));
}

// A pipe in place of the picture would hold the write until someone read it;
// a pipe, a device or a folder there is refused at once and left as it was.
TEST_F(ScreenshotTest, APipeADeviceOrAFolderInPlaceOfThePictureIsNotWrittenInto) {
    for (const char* kind : {"pipe", "device", "folder"}) {
        SCOPED_TRACE(kind);
        const std::filesystem::path path = dir_.Path() / "ScreenShot" / "shot.jpg";
        ASSERT_TRUE(testsupport::PlaceNotAFile(path, kind));
        // Starts as true so that the check below passes only if the save really ran and returned
        // false.
        bool saved = true;
        EXPECT_TRUE(testsupport::WriterAnswersAtOnce(path, [&] { saved = renderer_->SaveScreenshot(path.c_str(), nullptr); }));
        EXPECT_FALSE(saved);
        EXPECT_FALSE(std::filesystem::is_regular_file(path));
        // Clears the path for the next kind; remove_all also takes a folder.
        std::filesystem::remove_all(path);
    }
}

TEST_F(ScreenshotTest, ScoreboardImagesAndDistortionOnTheBackBuffer) {
    platform::RecordingMessageBoxes boxes;  // the missing images are reported
    ASSERT_TRUE(CResMgr::CreateInstance());
    ASSERT_TRUE(CTexMgr::CreateInstance());
    ASSERT_TRUE(CClientData::CreateInstance());
    g_renderer = renderer_;
    // Only a mode manager made by this test is destroyed at its end; one that already existed is
    // left alone.
    g_serviceType = kServiceAmerica;  // no game-grade notice
    // The board belongs to the current game mode's world of kind 19.
    const bool madeModes = !InstanceCModeMgr() && CModeMgr::CreateInstance();
    CGameMode mode;
    CWorld world;
    mode.m_world = &world;
    world.m_isMapKind19 = 1;
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
    g_scoreboardScoreA = 3;
    g_scoreboardScoreB = 12;
    renderer_->DrawOverlays();
    const auto& overlay = renderer_->GetList(RenderList::Overlay);
    ASSERT_EQ(overlay.size(), 2u) << "the two team images (the digit sprite is missing here)";
    EXPECT_FLOAT_EQ(overlay[0].prim->vertices[0].x, 640.0f - 280);
    EXPECT_FLOAT_EQ(overlay[1].prim->vertices[3].y, 132.0f);
    EXPECT_EQ(overlay[1].prim->vertices[0].diffuse, 0xCDFFFFFFu);
    renderer_->ResetLists();
    g_scoreboardScoreB = -1;
    renderer_->DrawOverlays();
    EXPECT_TRUE(renderer_->GetList(RenderList::Overlay).empty()) << "a negative score hides the board";

    // One distortion step repeats rows of the locked back buffer.
    g_screenEffectCounter = 1;
    g_screenEffectMode = 0;
    // The step grows by 2 a draw, and after 16 it wraps to 2 and takes one off the counter.
    // Starting at 16 with a counter of 1 thus finishes the effect in a single draw.
    g_screenDistortStep = 16;
    renderer_->DrawOverlays();
    EXPECT_EQ(g_screenEffectCounter, 0);
    EXPECT_EQ(g_screenDistortStep, 2);
    EXPECT_FALSE(device_.m_backBuffer->IsLocked());
    // Step 16 keeps every fourth row; the three above it repeat it.
    EXPECT_EQ(device_.m_backBuffer->PixelAt(0, 448), BlockColour(0, 448));
    EXPECT_EQ(device_.m_backBuffer->PixelAt(0, 447), BlockColour(0, 448));
    // Guards the check above: 448 is 28 * 16, a block boundary, so the two rows differ in the
    // painted frame and a match can only come from the copy.
    EXPECT_NE(BlockColour(0, 447), BlockColour(0, 448));

    // Without a world of kind 19 there is no board, whatever the scores.
    world.m_isMapKind19 = 0;
    g_scoreboardScoreA = 3;
    g_scoreboardScoreB = 12;
    renderer_->ResetLists();
    renderer_->DrawOverlays();
    EXPECT_TRUE(renderer_->GetList(RenderList::Overlay).empty());

    // The manager points at the local mode, and the mode at the local world, so both links are cut
    // before the locals go away.
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, nullptr);
    mode.m_world = nullptr;
    if (madeModes) CModeMgr::DestroyInstance();
    g_scoreboardScoreA = g_scoreboardScoreB = -1;
    g_serviceType = 0;
    g_renderer = nullptr;
    CClientData::DestroyInstance();
    CTexMgr::DestroyInstance();
    CResMgr::DestroyInstance();
}

// The arguments are minute and second. Phase 1 raises alpha by one a call up to 220 and holds it,
// phase 2 lowers it by one a call, and phase 0 is idle.
TEST(Overlays, GameGradeNoticePhases) {
    g_gameGradePhase = 0;
    g_gameGradeAlpha = 0;
    EXPECT_FALSE(StepGameGradeNotice(59, 59));
    EXPECT_TRUE(StepGameGradeNotice(0, 0));  // 13:00:00
    EXPECT_EQ(g_gameGradePhase, 1);
    EXPECT_EQ(g_gameGradeAlpha, 1);
    // Alpha is already 1, so call 219 brings it to 220; the 80 calls after that, at second 5, must
    // leave it there.
    for (int frame = 1; frame < 300; ++frame) ASSERT_TRUE(StepGameGradeNotice(0, frame < 220 ? 0 : 5));
    EXPECT_EQ(g_gameGradeAlpha, 220) << "grows to 220 and stays";
    EXPECT_TRUE(StepGameGradeNotice(0, 10));  // fades from 13:00:10
    EXPECT_EQ(g_gameGradePhase, 2);
    EXPECT_EQ(g_gameGradeAlpha, 219);
    // The call at second 10 already took alpha to 219, so 219 more bring it to 0.
    for (int frame = 0; frame < 219; ++frame) ASSERT_TRUE(StepGameGradeNotice(0, 11));
    EXPECT_EQ(g_gameGradeAlpha, 0);
    EXPECT_TRUE(StepGameGradeNotice(0, 14));
    EXPECT_EQ(g_gameGradePhase, 0);
    EXPECT_FALSE(StepGameGradeNotice(0, 15));
    EXPECT_FALSE(StepGameGradeNotice(1, 0));
    g_gameGradePhase = 0;
}

TEST(Overlays, ScoreboardDigitsLandWhereTheyBelong) {
    using V = std::vector<ScoreDigit>;
    auto same = [](const V& a, const V& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].digit != b[i].digit || a[i].x != b[i].x || a[i].y != b[i].y) return false;
        return true;
    };
    // The columns are 207 and 175 left of the screen's right edge: 1024 - 207 = 817 and 1024 - 175
    // = 849. If either score has two digits, a single digit goes in the right column; if neither
    // has, both use the left one. Of 123 only the last two digits are shown, and one negative
    // score empties the whole board.
    EXPECT_TRUE(same(ScoreboardDigits(3, 12, 1024), V{{3, 849, 50}, {1, 817, 108}, {2, 849, 108}}));
    EXPECT_TRUE(same(ScoreboardDigits(3, 4, 1024), V{{3, 817, 50}, {4, 817, 108}}));
    EXPECT_TRUE(same(ScoreboardDigits(123, 0, 800), V{{2, 593, 50}, {3, 625, 50}, {0, 625, 108}}));
    EXPECT_TRUE(ScoreboardDigits(-1, 5, 800).empty());
}

TEST(Overlays, DistortionShiftsRowsAndCountsCycles) {
    constexpr int kPitch = 128, kRows = 8;
    std::vector<uint8_t> pixels(kPitch * kRows);
    for (int y = 0; y < kRows; ++y) std::fill_n(pixels.begin() + y * kPitch, kPitch, static_cast<uint8_t>(y + 1));
    // Rows are visited from the bottom; every odd row draws one shift.
    ClientSrand(7);
    // Works out the expected shifts by replaying the random sequence: same seed, same bottom-up
    // order, one draw per odd row. Seeding again before the call makes DistortScreenRows draw the
    // same numbers. A shift is 0 to 112 bytes, within the pitch of 128.
    int shift[kRows] = {};
    for (int y = kRows - 1; y >= 0; --y)
        if (y % 2) shift[y] = 16 * (ClientRand() % 8);
    ClientSrand(7);
    g_screenEffectMode = 1;
    g_screenDistortStep = 0;  // raised to 2
    g_screenEffectCounter = 2;
    DistortScreenRows(pixels.data(), kPitch, kRows);
    EXPECT_EQ(g_screenDistortStep, 4);
    EXPECT_EQ(g_screenEffectCounter, 2);
    for (int y = 0; y < kRows; ++y) {
        // Even rows stay as they were. An odd row keeps its first shift[y] bytes and takes the
        // rest from the row below: with a shift of 48, row 3 holds 48 bytes of 4 and then 80 of 5.
        // The bottom row has none below it and keeps its own.
        const int source = y % 2 == 0 ? y : (y == kRows - 1 ? y : y + 1);
        for (int x = 0; x < kPitch; ++x)
            ASSERT_EQ(pixels[y * kPitch + x], x < shift[y] ? y + 1 : source + 1) << x << "," << y;
    }
    // Seven calls take the step from 4 through 16, where it wraps to 2 and the counter drops from
    // 2 to 1.
    for (int step = 4; step <= 16; step += 2) DistortScreenRows(pixels.data(), kPitch, kRows);
    EXPECT_EQ(g_screenEffectCounter, 1);
    EXPECT_EQ(g_screenDistortStep, 2);
    g_screenDistortStep = 40;  // out of range: no division by zero
    DistortScreenRows(pixels.data(), kPitch, kRows);
    g_screenEffectCounter = 0;
    g_screenEffectMode = 0;
}
