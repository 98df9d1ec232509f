#include <gtest/gtest.h>

#include <filesystem>

#include "app/client.h"
#include "app/mainwindow.h"
#include "app/shellglobals.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "support/archive_writer.h"
#include "support/temp_dir.h"
#include "ui/uiwindowmgr.h"

namespace fs = std::filesystem;

namespace {

// Closes the main window as soon as the login mode runs its first frame.
struct ClosingWindows : UIWindowMgr {
    int frames = 0;
    void OnProcess() override {
        if (frames++ == 0) platform::PostMessageA(g_hMainWnd, platform::WM_CLOSE, 0, 0);
    }
};

}  // namespace

TEST(Client, WithoutDataStopsWithTheErrorBox) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    platform::ScopedRegistryFile registry(dir.Path() / "cfg" / "registry.json");
    platform::RecordingMessageBoxes boxes;
    QuitRequested = 0;
    EXPECT_EQ(RunClient(""), 1);
    ASSERT_GE(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes().back().text, "Cannot init d3d OR vrf file has problem.");
    EXPECT_EQ(boxes.Boxes().back().caption, "Error");
    EXPECT_EQ(g_hMainWnd, nullptr);
}

TEST(Client, WithTheArchivesOpensItsWindowAndRunsTheLoginMode) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.Path());
    ArchiveWriter archive;
    archive.Add("data\\readme.txt", "sample");
    archive.WriteTo((dir.Path() / "data.vrf").string());
    platform::ScopedRegistryFile registry(dir.Path() / "cfg" / "registry.json");
    platform::RecordingMessageBoxes boxes;
    ClosingWindows windows;
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    QuitRequested = 0;

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_GE(windows.frames, 1);
    EXPECT_EQ(QuitRequested, 1);
    EXPECT_EQ(g_hMainWnd, nullptr);  // destroyed at shutdown
    for (const char* folder : {"savedata", "memo", "Replay", "Navigationdata"})
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
    for (const auto& box : boxes.Boxes()) EXPECT_NE(box.caption, "ERROR") << box.text;

    UIWindowMgr::ReplaceInstance(previous);
    QuitRequested = 0;
}
