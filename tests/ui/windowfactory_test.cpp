// The window factory through the real manager, with small windows registered
// for the ids it is asked for: reuse rules, placement, refusals, the guild
// page, the script-placed windows and the drawing layers.
#include <gtest/gtest.h>

#include <lua5.1/lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/mappropertymgr.h"
#include "base/luabridge.h"
#include "base/msgstringtable.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "gamemode/camerainfoflag.h"
#include "support/data_script.h"
#include "support/message_table.h"
#include "ui/uiwindow.h"
#include "ui/uiwindowmgr.h"
#include "ui/windowlayouts.h"

namespace {

// A window that keeps the messages it is sent and its class tag.
class TaggedWindow : public UIWindow {
public:
    explicit TaggedWindow(int32_t tag) : tag(tag) {}
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam, intptr_t lparam, intptr_t x,
                     intptr_t y) override {
        messages.push_back(message);
        if (message == 37) lines.emplace_back(reinterpret_cast<const char*>(wparam)), colours.push_back(lparam);
        return UIWindow::SendMsg(sender, message, wparam, lparam, x, y);
    }
    int32_t tag;
    std::vector<int32_t> messages;
    std::vector<std::string> lines;
    std::vector<intptr_t> colours;
};

constexpr int32_t kRegisteredIds[] = {1,  2,  3,  8,   23,  40,  50,  55,  60,  61,  62,  63,  64,  65,
                                      66, 78, 156, 159, 199, 200, 203, 257, 271, 289, 295, 307, 321, 322};

class WindowFactory : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t id : kRegisteredIds)
            UIWindowMgr::RegisterWindow(id, [id] { return std::make_unique<TaggedWindow>(id); });
        previous_ = UIWindowMgr::ReplaceInstance(&windows_);
        created_ = CClientData::CreateInstance();
        propertiesCreated_ = CMapPropertyMgr::CreateInstance();
    }
    void TearDown() override {
        windows_.DeleteAllWindows();
        UIWindowMgr::ReplaceInstance(previous_);
        for (int32_t id : kRegisteredIds) UIWindowMgr::RegisterWindow(id, nullptr);
        InstanceCClientData()->SetLuaBridge(nullptr);
        if (created_) CClientData::DestroyInstance();
        InstanceCMapPropertyMgr()->Clear();
        if (propertiesCreated_) CMapPropertyMgr::DestroyInstance();
    }
    TaggedWindow* Make(int32_t id) { return static_cast<TaggedWindow*>(windows_.MakeWindow(id)); }
    void UseScript(const char* script) {
        ASSERT_EQ(testsupport::InstallDataScript(*InstanceCClientData(), script), "");
    }
    std::vector<int32_t> Stack() const {
        std::vector<int32_t> ids(static_cast<size_t>(windows_.GetWindowIds(nullptr)));
        windows_.GetWindowIds(ids.data());
        return ids;
    }

    UIWindowMgr windows_;
    UIWindowMgr* previous_ = nullptr;
    bool created_ = false, propertiesCreated_ = false;
};

TEST_F(WindowFactory, KeptWindowsAreShownAgainAndAlwaysNewOnesReplaceTheId) {
    TaggedWindow* items = Make(8);
    ASSERT_NE(items, nullptr);
    int32_t* shown = windows_.GetLayouts().ByStem("ITEMWNDINFO")->Field("SHOW");
    EXPECT_EQ(*shown, 1);
    items->SetShow(0);
    *shown = 0;
    EXPECT_EQ(Make(8), items);
    EXPECT_EQ(items->GetShow(), 1);
    EXPECT_EQ(*shown, 1);
    EXPECT_EQ(items->GetId(), 8u);

    TaggedWindow* first = Make(2);
    TaggedWindow* second = Make(2);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(windows_.GetWindow(2), second);

    EXPECT_NE(Make(203), nullptr);
    EXPECT_EQ(Make(203), nullptr);  // null while open
}

TEST_F(WindowFactory, IdsWithoutARowOrAClassMakeNothing) {
    for (int32_t id : {-1, 5, 346, 550, 9}) EXPECT_EQ(windows_.MakeWindow(id), nullptr) << id;
    EXPECT_EQ(windows_.GetWindowIds(nullptr), 0);
}

TEST_F(WindowFactory, RowsPlaceWindowsOnTheScreen) {
    windows_.SetScreenSize(800, 600);
    struct Case {
        int32_t id, x, y, w, h;
    };
    const Case cases[] = {
        {3, 265, 375, 301, 132},  // L(185, 300)
        {55, 265, 240, 280, 48},  // F(185, 180)
        {2, 265, 295, 280, 200},  // L(185, 300), then 80 higher
        {8, 0, 120, 280, 120},
        {321, 209, 67, 381, 466},  // centred
        {322, 458, 67, 342, 412},  // beside the quest window, at its y, as far right as it fits
    };
    for (const Case& c : cases) {
        UIWindow* window = windows_.MakeWindow(c.id);
        ASSERT_NE(window, nullptr) << c.id;
        EXPECT_EQ((std::vector<int32_t>{window->GetX(), window->GetY(), window->GetWidth(), window->GetHeight()}),
                  (std::vector<int32_t>{c.x, c.y, c.w, c.h}))
            << c.id;
    }
    EXPECT_EQ(windows_.CenterX640(185), 265);
    EXPECT_EQ(windows_.ScaleToScreenHeight(300), 375);
}

TEST_F(WindowFactory, VendingIsRefusedOnMapsWithoutIt) {
    ScopedMessageTable messages;
    TaggedWindow* chat = Make(1);
    ASSERT_NE(chat, nullptr);
    windows_.m_currentMapIndex = 3;
    EXPECT_EQ(Make(40), nullptr);
    ASSERT_EQ(chat->lines.size(), 1u);
    EXPECT_EQ(chat->lines[0], MsgStr(2380));
    EXPECT_EQ(chat->colours[0], 0xFF);
    InstanceCMapPropertyMgr()->SetProperty(3, 40, 1);
    EXPECT_NE(Make(40), nullptr);
}

TEST_F(WindowFactory, GuildWindowOpensOnItsSavedPage) {
    windows_.SetAllLayoutDefaults();
    LayoutRecord* guild = windows_.GetLayouts().ForWindow(59);
    ASSERT_NE(guild, nullptr);
    *guild->Field("TAB") = 3;
    TaggedWindow* page = Make(59);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->tag, 63);  // the guild skills
    EXPECT_EQ(page->GetId(), 59u);
    EXPECT_EQ(windows_.GetWindow(59), page);
    // A record with a tab out of range is not valid: it goes back to its defaults.
    windows_.DeleteWindow(59);
    *guild->Field("TAB") = 9;
    TaggedWindow* first = Make(59);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tag, 60);
}

TEST_F(WindowFactory, SecondPasswordWindowsLandInTheLowerRightQuarter) {
    for (uint32_t seed : {1u, 7u, 12345u}) {
        ClientSrand(seed);
        UIWindow* window = windows_.MakeWindow(seed == 7u ? 200 : 199);
        ASSERT_NE(window, nullptr);
        const int32_t a = 1024 - 540, b = 768 - 365;
        EXPECT_GT(window->GetX(), a / 2);
        EXPECT_LT(window->GetX(), a);
        EXPECT_GT(window->GetY(), b / 2);
        EXPECT_LT(window->GetY(), b);
        windows_.DeleteAllWindows();
    }
}

// Each try draws x, then y; a failed try draws two more before the next:
// the same seed gives the same place.
TEST_F(WindowFactory, SecondPasswordPlacesDrawTwoMoreNumbersAfterAFailedTry) {
    const int32_t a = 1024 - 540, b = 768 - 365;
    for (uint32_t seed : {3u, 99u, 4242u}) {
        ClientSrand(seed);
        int32_t x = 0, y = 0, tries = 0;
        for (;;) {
            x = ClientRand() % a;
            y = ClientRand() % b;
            ++tries;
            if (a / 2 < x && x < a && b / 2 < y && y < b) break;
            ClientRand();
            ClientRand();
        }
        ClientSrand(seed);
        UIWindow* window = windows_.MakeWindow(199);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetX(), x) << seed << " after " << tries << " tries";
        EXPECT_EQ(window->GetY(), y) << seed;
        windows_.DeleteAllWindows();
    }
}

// Follow-up steps run for a reused window as for a new one: the camera
// information window follows its switch, the trade log is made hidden and
// handed back as it is.
TEST_F(WindowFactory, FollowUpsShowOrHideNewAndReusedWindows) {
    g_cameraInfoFlag = 0;
    TaggedWindow* camera = Make(289);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetShow(), 0);
    g_cameraInfoFlag = 1;
    EXPECT_EQ(Make(289), camera);
    EXPECT_EQ(camera->GetShow(), 1);
    g_cameraInfoFlag = 0;

    TaggedWindow* log = Make(257);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->GetShow(), 0);
    // An open log comes back as it is: in view stays in view.
    log->SetShow(1);
    EXPECT_EQ(Make(257), log);
    EXPECT_EQ(log->GetShow(), 1);
    log->SetShow(0);
    EXPECT_EQ(Make(257), log);
    EXPECT_EQ(log->GetShow(), 0);
}

// The refining station opens the inventory beside it first, so the station
// lies above it; the inventory stands at its right, bottoms level.
TEST_F(WindowFactory, TheRefiningStationOpensTheInventoryBesideItFirst) {
    TaggedWindow* station = Make(295);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(Stack(), (std::vector<int32_t>{8, 295}));
    const int32_t rx = (1024 - 264) / 2, ry = (768 - 346) / 2;
    EXPECT_EQ(station->GetX(), rx);
    EXPECT_EQ(station->GetY(), ry);
    UIWindow* items = windows_.GetWindow(8);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->GetX(), rx + 264);
    EXPECT_EQ(items->GetY(), ry + 346 - items->GetHeight());
}

// A mode change that keeps the chat window forgets the windows by id, and
// with them the interface show/hide cycle: the next press starts it afresh.
TEST_F(WindowFactory, ForgettingTheWindowsRestartsTheInterfaceCycle) {
    ASSERT_NE(Make(1), nullptr);
    ASSERT_NE(Make(8), nullptr);
    windows_.ToggleInterface();
    ASSERT_EQ(windows_.GetInterfaceToggle(), 1);
    windows_.DeleteAllWindowsKeep();
    EXPECT_EQ(windows_.GetInterfaceToggle(), 0);
}

TEST_F(WindowFactory, ScriptPlacedWindowsAreScaledFromTheirDesignScreen) {
    windows_.SetScreenSize(800, 600);
    EXPECT_EQ(windows_.MakeWindow(156), nullptr);  // no script
    UseScript(R"(
        function GetWindowInfo(id)
            if id == 156 then return 200, 100, 512, 384 end
            if id == 159 then return "wide", 40, 0, 0 end
            if id == 158 then return 100, 100, 0, 0 end
            error("unknown")
        end)");
    UIWindow* hotKeys = windows_.MakeWindow(156);
    ASSERT_NE(hotKeys, nullptr);
    EXPECT_EQ((std::vector<int32_t>{hotKeys->GetX(), hotKeys->GetY(), hotKeys->GetWidth(), hotKeys->GetHeight()}),
              (std::vector<int32_t>{400, 300, 200, 100}));
    EXPECT_EQ(windows_.MakeWindow(156), hotKeys);
    EXPECT_EQ(windows_.MakeWindow(159), nullptr);  // no number for its width
    EXPECT_EQ(windows_.MakeWindow(158), nullptr);  // no class of its own
    EXPECT_EQ(windows_.MakeWindow(181), nullptr);  // the script fails
}

TEST_F(WindowFactory, LayersKeepWindowsAboveOrBelowTheOthers) {
    Make(271);  // layer 5
    Make(8);
    Make(289);  // layer 1: the list is sorted again
    EXPECT_EQ(Stack(), (std::vector<int32_t>{289, 8, 271}));
    Make(78);  // at the bottom of its layer
    EXPECT_EQ(Stack(), (std::vector<int32_t>{289, 78, 8, 271}));
}

}  // namespace
