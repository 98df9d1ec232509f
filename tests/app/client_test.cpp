#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "3dlib/3ddevice.h"
#include "3dlib/displaydevices.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "app/client.h"
#include "app/mainwindow.h"
#include "app/shellglobals.h"
#include "base/clientinfo.h"
#include "clientdata/installpath.h"
#include "platform/directdraw.h"
#include "platform/folderops.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "support/archive_writer.h"
#include "support/client_run.h"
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
    for (const auto& box : run.boxes.Boxes()) {
        EXPECT_NE(box.caption, "ERROR") << box.text;
        EXPECT_NE(box.text, "d3denum init");
    }
    EXPECT_GE(GetEnumeratedDeviceCount(), 1) << "the client data enumerated the display devices";
    // The program's folder is recorded for the programs around the client.
    platform::HKEY key = 0;
    ASSERT_EQ(platform::RegOpenKeyExA(platform::HKEY_CURRENT_USER, kInstallPathKey, 0, 0, &key), platform::ERROR_SUCCESS);
    char folder[4096];
    uint32_t size = sizeof folder;
    ASSERT_EQ(platform::RegQueryValueExA(key, InstallPathValueName(g_serverType), nullptr, folder, &size),
              platform::ERROR_SUCCESS);
    platform::RegCloseKey(key);
    const std::string program = platform::ProgramFilePath();
    EXPECT_EQ(std::string(folder, strnlen(folder, size)), program.substr(0, program.rfind('/') + 1));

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

// An archive that fails its header check is no data: the same box and exit as
// a missing one, though the device would open.
TEST(Client, ADamagedArchiveStopsWithTheErrorBox) {
    const std::string good = ClientRun::ArchiveBytes();
    static constexpr char kRandom[] = "\x93\x1f\xc4\x07random bytes, no archive at all\x00\xff";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"header only", good.substr(0, 16)},
        {"random", std::string(kRandom, sizeof kRandom - 1)},
    };
    for (const auto& c : cases) {
        ClientRun run;
        run.dir.Write("data.vrf", c.bytes);
        RecordingGraphics graphics;
        EXPECT_EQ(RunClient(""), 1) << c.name;
        // The data's own boxes come first (no item information without it),
        // the start-up failure box once, last.
        ASSERT_GE(run.boxes.Count(), 1u) << c.name;
        EXPECT_EQ(run.boxes.Boxes().back().text, "Cannot init d3d OR vrf file has problem.") << c.name;
        int failures = 0;
        for (const auto& box : run.boxes.Boxes()) failures += box.text == "Cannot init d3d OR vrf file has problem.";
        EXPECT_EQ(failures, 1) << c.name;
        EXPECT_EQ(g_hMainWnd, nullptr);
    }
}

// The program itself with valid data but no display at all: one box, on the
// error output, and exit code 1 at once instead of running unseen.
TEST(Client, ProgramWithoutADisplayStopsWithTheDeviceBox) {
    TempDir dir;
    dir.Write("data.vrf", ClientRun::ArchiveBytes());
    const std::string command = "cd '" + dir.Path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"
                                " HOME='" + dir.Path().string() + "' XDG_CONFIG_HOME='" + dir.Path().string() +
                                "' timeout 60 '" TERVALON_PROGRAM "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    const std::string box = "[Error] Cannot init d3d OR vrf file has problem.\n";
    const size_t first = output.find(box);
    EXPECT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find(box, first + 1), std::string::npos) << "shown once: " << output;
}
