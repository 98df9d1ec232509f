// A resource that fails to load reaches the chat window as three lines.
#include "app/resourcefailurechat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/file.h"
#include "base/filemgr.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "resource/res.h"
#include "resource/resmgr.h"
#include "support/temp_dir.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"

namespace {

// Held outside the window, since the window manager creates and owns the LineWindow.
std::vector<std::string> g_chatLines;

class LineWindow : public UIWindow {
public:
    intptr_t SendMsg(UIWindow*, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t, intptr_t) override {
        // Message 37 carries the text pointer in wparam and the colour in lparam; others are
        // ignored.
        if (message != 37) return 0;
        char colour[16];
        std::snprintf(colour, sizeof colour, "%06lX", static_cast<unsigned long>(lparam));
        g_chatLines.push_back(std::string(reinterpret_cast<const char*>(wparam)) + " " + colour);
        return 0;
    }
};

// Loads successfully only if the file can be opened, so a name that exists nowhere gives the
// failure under test.
class CMissingRes : public CResOf<CMissingRes> {
public:
    bool Load(const char* path) override {
        CFile f;
        return f.Open(path, CFile::MODE_READ);
    }
};

}  // namespace

TEST(ResourceFailureChat, AFailedLoadAddsThreeChatLinesOnce) {
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    // Paths found under the earlier working directory must not answer for this one, and with the
    // paks removed no archive can supply the file.
    platform::ClearPathCache();
    CFileMgr::Instance().RemoveAllPaks();
    // Records message boxes so that the failure does not stop the test with a real one.
    platform::RecordingMessageBoxes boxes;
    CResMgr::DestroyInstance();
    ASSERT_TRUE(CResMgr::CreateInstance());
    InstanceCResMgr()->RegisterType("spr", "sprite\\", std::make_unique<CMissingRes>());
    UIWindowMgr::RegisterWindow(1, [] { return std::make_unique<LineWindow>(); });
    UIWindowMgr windows;
    UIWindowMgr* previous = UIWindowMgr::ReplaceInstance(&windows);
    // The window must be open before the failure, since the lines are sent to it.
    windows.MakeWindow(1);
    g_chatLines.clear();

    RouteResourceFailuresToChat();
    EXPECT_EQ(InstanceCResMgr()->Get("Ghost.spr"), nullptr);
    // The second request fails too but adds no lines and no box, so a failure is reported once per
    // resource.
    EXPECT_EQ(InstanceCResMgr()->Get("Ghost.spr"), nullptr);
    // The second line keeps the requested spelling; the third has the type's folder in front and
    // is in lower case.
    EXPECT_EQ(g_chatLines, (std::vector<std::string>{"Resource File Loading fail 0000FF", "Ghost.spr 0000FF",
                                                     "sprite\\ghost.spr 0000FF"}));
    EXPECT_EQ(boxes.Count(), 1u);

    windows.DeleteAllWindows();
    UIWindowMgr::ReplaceInstance(previous);
    // The registration is static and would outlast this test, so it is withdrawn.
    UIWindowMgr::RegisterWindow(1, nullptr);
    CResMgr::DestroyInstance();
    platform::ClearPathCache();
}
