#include <gtest/gtest.h>
#include <sys/stat.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/3ddevice.h"
#include "3dlib/displaydevices.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "app/client.h"
#include "app/mainwindow.h"
#include "app/shellglobals.h"
#include "app/soundmgr.h"
#include "base/crashhandler.h"
#include "base/clientinfo.h"
#include "clientdata/clientdata.h"
#include "clientdata/installpath.h"
#include "platform/directdraw.h"
#include "platform/folderops.h"
#include "platform/path.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "support/archive_writer.h"
#include "support/buildpaths.h"
#include "support/client_run.h"
#include "support/image_writer.h"
#include "support/sampleworld.h"
#include "support/signal_while_box.h"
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

// Without archives start-up goes on past them (their results are not looked
// at): the steps that need the data report what they miss, and a later step
// that cannot do without it (the device, a manager) ends the run with its box.
TEST(Client, WithoutDataGoesOnPastTheArchivesAndStopsWhereTheDataIsNeeded) {
    ClientRun run;
    EXPECT_EQ(RunClient(""), 1);
    ASSERT_GE(run.boxes.Count(), 2u);
    EXPECT_NE(run.boxes.Boxes().front().text, "Cannot init d3d OR vrf file has problem.");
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
    // Run by hand on a display the device opens and the login mode runs
    // with no one to close it; the test suites' launcher sets the dummy driver.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); !driver || std::string(driver) != "dummy")
        GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy (set by the test launcher), where the device cannot open";
    ClientRun run;
    run.WriteArchive();
    // The tests' dummy video driver has no OpenGL: the real device fails to open.
    EXPECT_EQ(RunClient(""), 1);
    ASSERT_GE(run.boxes.Count(), 1u);
    EXPECT_EQ(run.boxes.Boxes().back().text, "Cannot init d3d OR vrf file has problem.");
    EXPECT_EQ(g_hMainWnd, nullptr);
    EXPECT_EQ(g_renderer, nullptr);
}

// The crash handler or the sound manager that cannot be made: start-up stops
// with its box, and the exit code is 1 as for the window, the device, the
// managers and the network (a failed start that ended with 0 looked to its
// starter like a run that ended normally).
TEST(Client, NoCrashHandlerOrNoSoundStopsWithItsBoxAndCodeOne) {
    struct Case {
        const char* box;
        void (*block)();    // makes the step's CreateInstance fail
        void (*unblock)();  // what the early exit did not destroy
    };
    const Case cases[] = {
        {"minidump install fail", [] { ASSERT_TRUE(CUnhandledExceptionHandler::CreateInstance(nullptr)); },
         [] { CUnhandledExceptionHandler::DestroyInstance(); }},
        {"Audio System Init Failed", [] { ASSERT_TRUE(CSoundMgr::CreateInstance()); },
         [] { CSoundMgr::DestroyInstance(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ClientRun run;
        run.WriteArchive();
        RecordingGraphics graphics;
        c.block();
        EXPECT_EQ(RunClient(""), 1);
        c.unblock();
        ASSERT_GE(run.boxes.Count(), 1u);
        EXPECT_EQ(run.boxes.Boxes().back().text, c.box);
        EXPECT_EQ(run.boxes.Boxes().back().caption, "Error");
        EXPECT_EQ(g_hMainWnd, nullptr);  // stopped before the window
        EXPECT_EQ(g_renderer, nullptr);
    }
}

// The client data is made before every other step of start-up: its
// managers' boxes come before the crash handler's, and the run that ends
// there takes it down again.
TEST(Client, TheClientDataIsMadeFirstAndSaysWhatItMissesBeforeAnyOtherStep) {
    ClientRun run;
    run.WriteArchive();
    RecordingGraphics graphics;
    ASSERT_TRUE(CUnhandledExceptionHandler::CreateInstance(nullptr));
    EXPECT_EQ(RunClient(""), 1) << "a start that failed";
    CUnhandledExceptionHandler::DestroyInstance();
    std::vector<std::string> texts;
    for (const auto& box : run.boxes.Boxes()) texts.push_back(box.text);
    const auto at = [&](const char* text) { return std::find(texts.begin(), texts.end(), text) - texts.begin(); };
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "minidump install fail");
    // The small archive has no pet evolution or achievement script.
    EXPECT_LT(at("CPetEvolutionMgr file Init"), at("CAchievementMgr file init"));
    EXPECT_LT(at("CAchievementMgr file init"), at("minidump install fail"));
    EXPECT_EQ(InstanceCClientData(), nullptr);
}

// An installation of the home service without one of its embedded fonts:
// the box names the file and the run ends there with code 1, before the window.
TEST(Client, AMissingEmbeddedFontEndsTheRunWithItsBoxAndCodeOne) {
    ClientRun run;
    run.WriteArchive();
    RecordingGraphics graphics;
    std::filesystem::remove(run.dir.Path() / "System" / "Font" / "RixKid_10.eot");
    platform::ClearPathCache();
    EXPECT_EQ(RunClient(""), 1);
    platform::ClearPathCache();
    size_t fontBoxes = 0;
    for (const auto& box : run.boxes.Boxes())
        fontBoxes += box.text.find(".eot \xc6\xc4\xc0\xcf \xbe\xf8\xc0\xbd!") != std::string::npos;
    EXPECT_EQ(fontBoxes, 1u);
    ASSERT_GE(run.boxes.Count(), 1u);
    EXPECT_NE(run.boxes.Boxes().back().text.find("RixKid_10.eot"), std::string::npos);
    EXPECT_EQ(run.boxes.Boxes().back().caption, "Error");
    EXPECT_EQ(g_hMainWnd, nullptr);  // stopped before the window
    EXPECT_EQ(g_renderer, nullptr);
}

// An update the player accepts whose program then does not start (here it
// is no program at all) ends the run with its box and code 1: the run ended
// with 0 and no window, as if the new program ran.
TEST(Client, AnUpdatedProgramThatDoesNotStartEndsWithItsBoxAndCodeOne) {
    ClientRun run;
    run.WriteArchive();
    run.dir.Write("Tervalon.new", "no program");
    RecordingGraphics graphics;
    EXPECT_EQ(RunClient(""), 1);
    // The client data's own boxes of what the small archive lacks come first.
    const auto& boxes = run.boxes.Boxes();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[boxes.size() - 2].text, "Tervalon is changed. Press ok to restart");
    EXPECT_EQ(boxes.back().text, "Tervalon could not be started again after its update: start it once more.");
    EXPECT_EQ(g_hMainWnd, nullptr);
}

// A "data.vrf" that fails its check (header, table, an entry outside the
// file) is passed over like a missing one: the data is read from "rdata.vrf",
// and the client runs its login mode as with good archives.
TEST(Client, ADamagedArchiveIsPassedOverAndTheOtherArchiveServes) {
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
        SCOPED_TRACE(c.name);
        ClientRun run;
        run.dir.Write("data.vrf", c.bytes);
        run.dir.Write("rdata.vrf", good);
        RecordingGraphics graphics;
        ClosingWindows windows;
        UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
        EXPECT_EQ(RunClient(""), 0);
        UIWindowMgr::ReplaceInstance(previous);
        EXPECT_GE(windows.frames, 1) << "the login mode ran";
        EXPECT_EQ(windows.wallpaperWidth, 8) << "the wallpaper came from rdata.vrf";
        for (const auto& box : run.boxes.Boxes()) EXPECT_NE(box.caption, "ERROR") << box.text;
    }
}

// The program itself in a folder, without a display, stopped after the
// seconds; answers the exit status and what it wrote.
struct ProgramRun {
    int status = -1;
    std::string output;
};
ProgramRun RunProgramIn(const fs::path& folder, const std::string& seconds) {
    const std::string command = "cd '" + folder.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"
                                " HOME='" + folder.string() + "' XDG_CONFIG_HOME='" + folder.string() +
                                "' timeout " + seconds + " '" + testsupport::ClientProgram() + "' 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    run.status = pclose(pipe);
    return run;
}

// The sample world's archive cut to half and to its first 1,000 bytes: the
// program passes over it, reports the data it misses (boxes go to the error
// output without a display, "[caption] text" each) and ends within seconds.
TEST(Client, ProgramOnACutArchiveEndsWithinSeconds) {
    for (const char* cut : {"half", "1000 bytes"}) {
        SCOPED_TRACE(cut);
        TempDir dir;
        std::string error;
        ASSERT_TRUE(sample::WriteSampleWorld(dir.Path(), sample::kLoginPort, &error)) << error;
        const fs::path archive = dir.Path() / "data.vrf";
        const auto size = fs::file_size(archive);
        fs::resize_file(archive, std::string(cut) == "half" ? size / 2 : 1000);
        const ProgramRun run = RunProgramIn(dir.Path(), "20");
        ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
        EXPECT_NE(WEXITSTATUS(run.status), 124) << "still running after 20 s: " << run.output;
        EXPECT_NE(run.output.find("[Error]"), std::string::npos) << run.output;
    }
}

// A named pipe or a folder in place of the archive: passed over like a
// damaged archive, not waited on for ever.
TEST(Client, ProgramWithAPipeOrAFolderForItsArchiveIsNotHeldByIt) {
    for (const char* kind : {"pipe", "folder"}) {
        SCOPED_TRACE(kind);
        TempDir dir;
        std::string error;
        ASSERT_TRUE(sample::WriteSampleWorld(dir.Path(), sample::kLoginPort, &error)) << error;
        const fs::path archive = dir.Path() / "data.vrf";
        fs::remove(archive);
        if (std::string(kind) == "pipe") {
            ASSERT_EQ(::mkfifo(archive.c_str(), 0600), 0);
        } else {
            fs::create_directory(archive);
        }
        const ProgramRun run = RunProgramIn(dir.Path(), "20");
        ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
        EXPECT_NE(WEXITSTATUS(run.status), 124) << "still running after 20 s: " << run.output;
        EXPECT_NE(run.output.find("[Error]"), std::string::npos) << run.output;
    }
}

// A loose data script or the saved options that loop for ever: the run is
// stopped with a box naming the file, and start-up goes on (here to the
// device box, there being no display).
TEST(Client, ProgramWithAScriptThatLoopsForeverGoesOnWithABoxNamingIt) {
    struct Case {
        const char* file;
        const char* name;
    };
    for (const Case& c : {Case{"savedata/OptionInfo.lua", "SaveData\\OptionInfo"},
                          Case{"System/LuaFiles514/OptionInfo.lua", "System\\LuaFiles514\\OptionInfo"}}) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        std::string error;
        ASSERT_TRUE(sample::WriteSampleWorld(dir.Path(), sample::kLoginPort, &error)) << error;
        dir.Write(c.file, "while true do end\n");
        const ProgramRun run = RunProgramIn(dir.Path(), "60");
        ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;  // 124: still running after 60 s
        EXPECT_NE(run.output.find(std::string("[") + c.name + "] " + c.name + ": "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("the script ran too long"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("[Error] Cannot init d3d OR vrf file has problem.\n"), std::string::npos)
            << run.output;
    }
}

// On a display the start-up box waits for its button; SIGTERM ends the
// program all the same, and the box with it.
TEST(Client, SigtermEndsTheProgramWhileABoxIsUp) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to show the box on (run under Xvfb)";
    TempDir dir;
    dir.Write("data.vrf", std::string(1000, 'x'));
    // The box comes up at once; a program still there after a few seconds
    // waits in it.
    const auto run = testsupport::SendSigtermWhileABoxWaits(
        [&] {
            if (chdir(dir.Path().c_str()) != 0) _exit(99);
            setenv("HOME", dir.Path().c_str(), 1);
            setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
            unsetenv("SDL_VIDEODRIVER");
            execl(testsupport::ClientProgram(), testsupport::ClientProgram(), static_cast<char*>(nullptr));
            _exit(98);
        },
        std::chrono::seconds(4));
    if (!run.boxWaited) GTEST_SKIP() << "this display shows no box that waits";
    ASSERT_TRUE(run.ended) << "SIGTERM did not end the program within ten seconds";
    EXPECT_TRUE(WIFEXITED(run.status) ? WEXITSTATUS(run.status) == 128 + SIGTERM
                                      : WTERMSIG(run.status) == SIGTERM);
    EXPECT_FALSE(run.boxLeftBehind) << "the box stayed on the screen after the program ended";
}

// The program itself with valid data but no display at all: one box, on the
// error output, and exit code 1 at once instead of running unseen.
TEST(Client, ProgramWithoutADisplayStopsWithTheDeviceBox) {
    TempDir dir;
    dir.Write("data.vrf", ClientRun::ArchiveBytes());
    ClientRun::WriteFonts(dir);
    const ProgramRun run = RunProgramIn(dir.Path(), "60");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
    const std::string box = "[Error] Cannot init d3d OR vrf file has problem.\n";
    const size_t first = run.output.find(box);
    EXPECT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(box, first + 1), std::string::npos) << "shown once: " << run.output;
}
