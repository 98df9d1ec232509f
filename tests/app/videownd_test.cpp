#include "app/videownd.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "3dlib/dc.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "app/setupsettings.h"
#include "app/soundmgr.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/video.h"
#include "resource/videoplayer.h"
#include "support/font_fixture.h"
#include "support/media_writer.h"
#include "support/recording_renderer.h"
#include "support/temp_dir.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uimessagebox.h"

namespace {

constexpr int kWidth = 16, kHeight = 8, kFrames = 3, kFps = 10;  // 100 ms a frame

// A mode whose first frame inside a modal loop answers the box.
class AnsweringMode : public CMode {
public:
    void OnUpdate() override {
        UIWindowMgr* windows = InstanceUIWindowMgr();
        if (auto* box = static_cast<UIMessageBox*>(windows->GetCurrentMessageBox())) titles.push_back(box->GetTitle());
        windows->SetModalResult(answer);
    }
    int32_t answer = UIMessageBox::ID_NO;
    std::vector<std::string> titles;
};

// A window manager of the test's own, a renderer to borrow quads from and a
// clip on disk.
class VideoWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = UIWindowMgr::ReplaceInstance(&windows);
        RegisterVideoWindow();
        const auto clip = MakeVideoClip(kWidth, kHeight, kFrames, kFps);
        dir.Write("clip.bik", std::string(clip.begin(), clip.end()));
    }
    void TearDown() override {
        windows.DeleteAllWindows();
        UIWindowMgr::ReplaceInstance(previous);
        CSoundMgr::DestroyInstance();
        SetupSettings = SetupSettingsRecord{};
    }
    UIVideoWnd* Open(const char* file = "clip.bik") {
        auto* wnd = static_cast<UIVideoWnd*>(windows.MakeWindow(UIWindowMgr::WID_VIDEO));
        EXPECT_NE(wnd, nullptr);
        wnd->Create(1024, 768);
        wnd->SendMsg(nullptr, UIVideoWnd::MSG_OPEN, reinterpret_cast<intptr_t>(file));
        return wnd;
    }
    bool IsOpen() { return windows.GetWindow(UIWindowMgr::WID_VIDEO) != nullptr; }
    void MakeSound() {
        SetupSettings = SetupSettingsRecord{};
        SetupSettings.soundMode = 1;
        ASSERT_TRUE(CSoundMgr::CreateInstance());
    }

    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::ScopedFakeClock clock{1000};
    platform::RecordingMessageBoxes boxes{platform::IDNO};
    UIWindowMgr windows;
    UIWindowMgr* previous = nullptr;
    ScopedRecordingRenderer renderer;
};

}  // namespace

TEST(VideoWnd, FrameFillsTheWidthCentredVertically) {
    struct Case {
        int32_t w, h;
        uint32_t vw, vh;
        int32_t y, dh;
    };
    const Case cases[] = {
        {1024, 768, 640, 480, 0, 768},
        {1024, 768, 640, 272, 166, 435},
        {1024, 768, 480, 640, 0, 768},  // taller than the window: cut to its height
        {800, 600, 0, 0, 0, 0},         // no video
    };
    for (const Case& c : cases) {
        int32_t y = -1, dh = -1;
        UIVideoWnd::FrameRect(c.w, c.h, c.vw, c.vh, &y, &dh);
        EXPECT_EQ(y, c.y) << c.vw << "x" << c.vh;
        EXPECT_EQ(dh, c.dh) << c.vw << "x" << c.vh;
    }
}

TEST_F(VideoWndTest, PlaysTheClipIntoItsTextureAndClosesAtTheEnd) {
    UIVideoWnd* wnd = Open();
    UISkipButton* skip = wnd->GetSkipButton();
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->GetX(), 1024 - 127 - 33);
    EXPECT_EQ(skip->GetY(), 768 - 43 - 110);
    EXPECT_EQ(skip->GetId(), UIVideoWnd::kSkipButtonId);
    ASSERT_NE(wnd->GetTexture(), nullptr);
    EXPECT_EQ(wnd->GetTexture()->m_width, kWidth);
    EXPECT_EQ(wnd->GetTexture()->m_height, kHeight);

    wnd->OnProcess();
    EXPECT_EQ(wnd->GetTexture()->TexelAt(0, 0), 0xFF000000u | FrameColour(0));
    wnd->OnDraw();
    ASSERT_EQ(wnd->Quads().size(), 2u);  // black background, then the frame
    EXPECT_EQ(wnd->Quads()[0]->texture, nullptr);
    EXPECT_EQ(wnd->Quads()[0]->quad[0].diffuse, 0xFF000000u);
    EXPECT_EQ(wnd->Quads()[0]->quad[3].x, 1024.0f);
    const RenderQuadPrim* frame = wnd->Quads()[1];
    EXPECT_EQ(frame->texture, wnd->GetTexture());
    EXPECT_EQ(frame->quad[0].y, 128.0f);  // 16 x 8 is drawn 1024 x 512, (768 - 512) / 2 down
    EXPECT_EQ(frame->quad[3].y, 640.0f);
    EXPECT_EQ(frame->quad[3].x, 1024.0f);

    clock.Advance(100);
    wnd->OnProcess();
    EXPECT_EQ(wnd->GetTexture()->TexelAt(0, 0), 0xFF000000u | FrameColour(1));
    clock.Advance(100);
    wnd->OnProcess();  // the last frame ends a play-once video: the window goes
    EXPECT_FALSE(IsOpen());
}

TEST_F(VideoWndTest, AVideoThatFailsToOpenShowsTheErrorAndTheSkipButton) {
    dir.Write("broken.bik", "not a video");
    UIVideoWnd* wnd = Open("broken.bik");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
    EXPECT_EQ(wnd->GetTexture(), nullptr);
    wnd->OnProcess();
    ASSERT_TRUE(IsOpen());
    wnd->OnDraw();
    ASSERT_EQ(wnd->Quads().size(), 1u);  // black only
    EXPECT_EQ(wnd->Quads()[0]->quad[0].diffuse, 0xFF000000u);

    // The skip button closes it.
    UISkipButton* skip = wnd->GetSkipButton();
    skip->OnMouseMove(1, 1);
    EXPECT_EQ(skip->TextColor(), 0x4EC7FFu);
    skip->OnLBtnDown(1, 1);
    skip->OnLBtnUp(1, 1);
    EXPECT_FALSE(IsOpen());
}

TEST_F(VideoWndTest, EscapeAsksFirstAndOtherKeysDoNothing) {
    ASSERT_TRUE(CModeMgr::CreateInstance());
    AnsweringMode mode;
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_LOGIN, &mode);
    UIVideoWnd* wnd = Open();
    wnd->SendMsg(nullptr, UIVideoWnd::MSG_KEY, 'A');
    EXPECT_TRUE(mode.titles.empty());
    wnd->SendMsg(nullptr, UIVideoWnd::MSG_KEY, UIVideoWnd::kEscapeKey);
    ASSERT_EQ(mode.titles.size(), 1u);
    EXPECT_EQ(mode.titles[0], "\xB8\xDE\xBD\xC3\xC1\xF6");  // "메시지" (message)
    EXPECT_TRUE(IsOpen());  // answered no
    mode.answer = UIMessageBox::ID_YES;
    wnd->SendMsg(nullptr, UIVideoWnd::MSG_KEY, UIVideoWnd::kEscapeKey);
    EXPECT_FALSE(IsOpen());
    CModeMgr::DestroyInstance();
}

TEST_F(VideoWndTest, MusicVolumeRestoredOnlyWhenMuted) {
    MakeSound();
    CSoundMgr* sound = InstanceCSoundMgr();
    sound->SetStreamVolume(90);

    UIVideoWnd* wnd = Open();
    wnd->SendMsg(nullptr, UIVideoWnd::MSG_SET_VOLUME, 100, 1);  // keep the music
    EXPECT_EQ(sound->GetStreamVolume(), 90);
    sound->SetStreamVolume(70);  // changed while playing: an unmuted close leaves it
    windows.DeleteWindow(UIWindowMgr::WID_VIDEO);
    windows.ProcessPostDeletes();  // closed windows go at the end of the frame
    EXPECT_EQ(sound->GetStreamVolume(), 70);

    wnd = Open();
    wnd->SendMsg(nullptr, UIVideoWnd::MSG_SET_VOLUME, 100, 0);
    EXPECT_EQ(sound->GetStreamVolume(), 0);
    EXPECT_EQ(wnd->GetPlayer()->GetVideo()->Volume(), 100 * 256);
    wnd->SendMsg(nullptr, UIVideoWnd::MSG_SET_VOLUME, 50, 0);  // a second mute keeps the first volume
    wnd->SendMsg(nullptr, UIVideoWnd::MSG_TOGGLE_PAUSE);
    EXPECT_TRUE(wnd->GetPlayer()->IsPaused());
    windows.DeleteWindow(UIWindowMgr::WID_VIDEO);
    windows.ProcessPostDeletes();  // closed windows go at the end of the frame
    EXPECT_EQ(sound->GetStreamVolume(), 70);
}

TEST(VideoWnd, TheSkipLabelIsLargeAndSitsRightOfCentre) {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font installed";
    ScopedFontMgr fonts;
    UISkipButton skip;
    skip.Create(UISkipButton::kWidth, UISkipButton::kHeight);
    skip.OnDraw();
    const CDCBitmap* dc = skip.GetDC();
    ASSERT_NE(dc, nullptr);
    const int32_t width = static_cast<int32_t>(dc->m_width), height = static_cast<int32_t>(dc->m_height);
    int32_t left = width, right = -1, top = height, bottom = -1;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if ((dc->Pixels()[static_cast<size_t>(y) * dc->m_width + static_cast<size_t>(x)] & 0xFFFFFFu) != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left);
    // A 30-pixel bold face: the capitals stand well over 16 rows.
    EXPECT_GT(bottom - top + 1, 16);
    // Centred five pixels right of the middle (ink may lean a pixel or two).
    const double inkCentre = (left + right) * 0.5;
    EXPECT_NEAR(inkCentre, UISkipButton::kWidth * 0.5 + 5, 3.0);
}
