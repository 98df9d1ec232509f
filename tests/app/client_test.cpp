#include <gtest/gtest.h>

#include <filesystem>

#include "3dlib/3ddevice.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "app/client.h"
#include "app/mainwindow.h"
#include "app/shellglobals.h"
#include "platform/directdraw.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "support/archive_writer.h"
#include "support/image_writer.h"
#include "support/temp_dir.h"
#include "ui/uiwindowmgr.h"

namespace fs = std::filesystem;

namespace {

// Closes the main window as soon as the login mode runs its first frame.
struct ClosingWindows : UIWindowMgr {
    int frames = 0;
    int rendererWidth = 0;
    int wallpaperWidth = 0;
    void OnProcess() override {
        if (frames++ == 0) {
            if (g_renderer) rendererWidth = g_renderer->m_width;
            if (GetWallpaper()) wallpaperWidth = GetWallpaper()->m_usedWidth;
            platform::PostMessageA(g_hMainWnd, platform::WM_CLOSE, 0, 0);
        }
    }
};

// The device draws into memory: no display needed.
struct RecordingGraphics {
    RecordingGraphics() {
        platform::SetGraphicsBackend(platform::GraphicsBackend::Recording);
        platform::ResetRecordingDisplay();
    }
    ~RecordingGraphics() { platform::SetGraphicsBackend(platform::GraphicsBackend::OpenGL); }
};

// A run of the client in a folder of its own, with its own registry file and
// message boxes; the archive is written on request.
struct ClientRun {
    ClientRun() { QuitRequested = 0; }
    ~ClientRun() { QuitRequested = 0; }
    // "data.vrf" with the login's warning wallpaper (8 x 4).
    void WriteArchive() const {
        ArchiveWriter archive;
        archive.Add("data\\texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\login_interface\\warning.bmp",
                    AsText(WriteBmp24(8, 4, std::vector<uint32_t>(32, 0xFF336699u))));
        archive.WriteTo((dir.Path() / "data.vrf").string());
    }
    static std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    platform::ScopedRegistryFile registry{dir.Path() / "cfg" / "registry.json"};
    platform::RecordingMessageBoxes boxes;
};

}  // namespace

TEST(Client, WithoutDataStopsWithTheErrorBox) {
    ClientRun run;
    EXPECT_EQ(RunClient(""), 1);
    ASSERT_GE(run.boxes.Count(), 1u);
    EXPECT_EQ(run.boxes.Boxes().back().text, "Cannot init d3d OR vrf file has problem.");
    EXPECT_EQ(run.boxes.Boxes().back().caption, "Error");
    EXPECT_EQ(g_hMainWnd, nullptr);
}

TEST(Client, WithTheArchivesOpensItsWindowAndRunsTheLoginMode) {
    ClientRun run;
    run.WriteArchive();
    RecordingGraphics graphics;
    ClosingWindows windows;
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_GE(windows.frames, 1);
    EXPECT_EQ(windows.rendererWidth, 1024);  // the saved options' default size
    EXPECT_EQ(windows.GetScreenWidth(), 1024);
    EXPECT_EQ(windows.wallpaperWidth, 8);    // the first login screen's wallpaper
    EXPECT_EQ(g_renderer, nullptr);          // released at shutdown
    EXPECT_EQ(g_3dDevice.m_device, nullptr);
    EXPECT_EQ(QuitRequested, 1);
    EXPECT_EQ(g_hMainWnd, nullptr);  // destroyed at shutdown
    for (const char* folder : {"savedata", "memo", "Replay", "Navigationdata"})
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
    for (const auto& box : run.boxes.Boxes()) EXPECT_NE(box.caption, "ERROR") << box.text;

    UIWindowMgr::ReplaceInstance(previous);
}

TEST(Client, ADeviceThatCannotOpenStopsWithTheErrorBox) {
    ClientRun run;
    run.WriteArchive();
    // The tests' dummy video driver has no OpenGL: the real device fails to open.
    EXPECT_EQ(RunClient(""), 1);
    ASSERT_GE(run.boxes.Count(), 1u);
    EXPECT_EQ(run.boxes.Boxes().back().text, "Cannot init d3d OR vrf file has problem.");
    EXPECT_EQ(g_hMainWnd, nullptr);
    EXPECT_EQ(g_renderer, nullptr);
}
