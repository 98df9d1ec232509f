/*
 * Builds the small world that each control test runs in and takes it down again. SetUp saves the
 * service and language globals, enters the temporary folder, and installs the resource, font,
 * window and mode managers before adding the recording parent. TearDown removes the windows first,
 * then the managers, and puts the globals back, since these are shared by the whole process and
 * would leak into the next test. The helpers write bitmaps and read back balloon text and pixels.
 */
#include "control_fixture.h"

#include "3dlib/dc.h"
#include "3dlib/fontmgr.h"
#include "app/modemgr.h"
#include "base/clientinfo.h"
#include "contents/replay/replaymgr.h"
#include "platform/path.h"
#include "resource/resmgr.h"
#include "support/font_fixture.h"
#include "support/fresh_resources.h"
#include "support/image_writer.h"
#include "ui/controls/uitransballoontext.h"

namespace {
// "유저인터페이스" in UTF-8, the folder's name on disk.
constexpr const char* kUIFolderOnDisk = "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98"
                                        "\xEC\x9D\xB4\xEC\x8A\xA4/";
}  // namespace

void ControlTest::SetUp() {
    if (!HaveAnyFont()) GTEST_SKIP() << "no font is installed (scripts/install-deps installs them)";
    savedService = g_serviceType;
    savedCodePage = g_codePage;
    savedLanguageType = g_languageType;
    savedTag = g_charsetTag;
    g_serviceType = 0;
    g_codePage = 949;
    g_languageType = 0;
    g_charsetTag = false;
    ReplayPlaybackFlag = false;
    cwd = std::make_unique<ScopedWorkingDir>(dir.Path());
    ASSERT_TRUE(MakeFreshResourceManager());
    ASSERT_TRUE(CFontMgr::CreateInstance());
    previousWindows = UIWindowMgr::ReplaceInstance(&windows);
    windows.ResetReplayFlags();
    CModeMgr::CreateInstance();
    InstanceCModeMgr()->SetCurrentMode(CModeMgr::MODE_GAME, &mode);
    auto owner = std::make_unique<RecordingParent>();
    owner->Create(400, 300);
    owner->Move(100, 50);
    // Taken before the move, because the window manager owns the parent from then on; the pointer
    // is valid until TearDown deletes the windows.
    parent = owner.get();
    windows.AddWindow(std::move(owner));
}

void ControlTest::TearDown() {
    // SetUp creates cwd after its font check and after saving the globals. If it is null the test
    // was skipped, and restoring would overwrite the globals with the zero defaults of the saved
    // fields.
    if (!cwd) return;
    mode.HideBalloonText();
    windows.DeleteAllWindows();
    windows.ProcessPostDeletes();
    UIWindowMgr::ReplaceInstance(previousWindows);
    CModeMgr::DestroyInstance();
    CFontMgr::DestroyInstance();
    CResMgr::DestroyInstance();
    platform::ClearPathCache();
    ReplayPlaybackFlag = false;
    g_serviceType = savedService;
    g_codePage = savedCodePage;
    g_languageType = savedLanguageType;
    g_charsetTag = savedTag;
    cwd.reset();
}

void ControlTest::WriteUIBitmap(const std::string& name, int32_t w, int32_t h, uint32_t rgb) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFF000000u | rgb);
    const std::vector<uint8_t> bytes = WriteBmp24(w, h, pixels);
    std::string path = name;
    for (char& c : path)
        if (c == '\\') c = '/';
    // The length is passed explicitly because bitmap bytes contain zeros, which would end a C
    // string early.
    dir.Write(kUIFolderOnDisk + path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string ControlTest::BalloonText() {
    UITransBalloonText* balloon = mode.GetBalloon();
    return balloon ? balloon->GetText() : std::string();
}

uint32_t ControlTest::Pixel(const UIWindow& window, int32_t x, int32_t y) {
    // The window must have a bitmap and the point must lie inside it. Rows follow one another, so
    // (3, 2) at width 100 is index 203; the mask drops the top byte to leave 0xRRGGBB.
    const CDCBitmap* dc = window.GetDC();
    return dc->Pixels()[static_cast<size_t>(y) * dc->m_width + static_cast<size_t>(x)] & 0xFFFFFF;
}
