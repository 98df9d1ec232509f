// The buttons inside the windows of the sample world, pressed as a player
// presses them: the pointer rests on each button of the menu bar until its
// tool tip shows, which names the window the button opens; the equipment
// window's "Swap set" opens its panel; the navigation window's MOVE opens
// the airship box (closed again by its own button) and its R the road-icon
// window. On the way no picture the client asks for fails to load, no error
// box shows, no chat line echoes a file path and every text drawn is the
// sample's own words (no "Message N" stand-in of the message table).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/client.h"
#include "app/mode.h"
#include "app/modemgr.h"
#include "resource/resmgr.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/chatview.h"
#include "support/drawn_texts.h"
#include "support/sampleworld.h"
#include "ui/controls/uibutton.h"
#include "ui/controls/uitransballoontext.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uibuttonsofbasicwnd.h"
#include "ui/windows/uiequipwnd.h"
#include "ui/windows/uinavigationv4wnd.h"

namespace {

using ButtonsBar = UIButtonsOfBasicWnd;

// Each menu bar button and the message whose text its tool tip starts with:
// the title of the menu icon of the same command, the booking list's own
// title for the booking button.
constexpr std::pair<int32_t, int> kButtonsBarTips[] = {
    {ButtonsBar::ID_STATUS, 105}, {ButtonsBar::ID_INFO, 104},      {ButtonsBar::ID_SKILL, 283},        {ButtonsBar::ID_ITEM, 106},
    {ButtonsBar::ID_BOOKING, 1689}, {ButtonsBar::ID_PARTY, 103},   {ButtonsBar::ID_GUILD, 3134},       {ButtonsBar::ID_BATTLE_FIELD, 2003},
    {ButtonsBar::ID_QUEST, 1317}, {ButtonsBar::ID_MAP, 2859},      {ButtonsBar::ID_NAVIGATION, 2353},  {ButtonsBar::ID_OPTION, 265},
    {ButtonsBar::ID_BANK, 3135},  {ButtonsBar::ID_REC, 2350},      {ButtonsBar::ID_MAIL, 3136},        {ButtonsBar::ID_ACHIEVEMENT, 2646},
};

constexpr int32_t kButtonsRoadIconWnd = UINavigationV4Wnd::kRoadIconWindowId;
constexpr int kButtonsWatchFrames = 12;

struct ButtonsFrames {
    int left;
    bool operator()() { return left-- <= 0; }
};

ButtonsBar* ButtonsMenuBar() { return ScenarioWindow<ButtonsBar>(ButtonsBar::kWindowId); }

std::string ButtonsBalloonText() {
    CModeMgr* modes = InstanceCModeMgr();
    CMode* mode = modes ? modes->GetCurrentMode() : nullptr;
    const UITransBalloonText* balloon = mode ? mode->GetBalloon() : nullptr;
    return balloon && balloon->GetShow() ? balloon->GetText() : std::string();
}

// The direct child of the window with the control id, or null.
const UIWindow* ButtonsChildOf(const UIWindow* window, int32_t id) {
    if (!window) return nullptr;
    for (const auto& child : window->Children())
        if (child->GetId() == static_cast<uint32_t>(id) && child->GetShow()) return child.get();
    return nullptr;
}

// The top window that is modal now, or null.
UIWindow* ButtonsModalWindow() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    return windows ? windows->m_modalWindow : nullptr;
}

}  // namespace

using ButtonsInTheWindows = ScenarioLoggedInRoad;

TEST_F(ButtonsInTheWindows, ShowTheirTipsPicturesAndTextsInTheSamplesWords) {
    // Made before the program runs: the windows' back buffers point at it.
    testsupport::DrawnTexts texts;
    std::vector<std::string> faults;
    auto watching = [&texts](std::function<bool()> ready) {
        return [&texts, ready] {
            texts.WatchOpenWindows();
            return ready();
        };
    };

    // The menu bar shows under the full panel: its size button.
    road->Then("the menu bar shows",
               watching(ScenarioUntil{[] { return ButtonsMenuBar() && ButtonsMenuBar()->GetShow(); },
                                      [] {
                                          if (auto* basic = ScenarioWindow<UIBasicInfoWnd>(UIBasicInfoWnd::kWindowId)) {
                                              const auto [x, y] = ScenarioScreenPoint(basic, basic->GetWidth() - 9, 8);
                                              ScenarioDriver::Click(x, y);
                                          }
                                      }}),
               [] {});
    for (const auto& [control, message] : kButtonsBarTips) {
        const int32_t id = control;
        const std::string expected = sample::SampleMessageText(message);
        auto frames = std::make_shared<int>(0);
        road->Then("the pointer comes over the menu bar's button " + std::to_string(id), watching(ButtonsFrames{2}), [id] {
            const UIWindow* button = ButtonsMenuBar() ? ButtonsMenuBar()->GetButton(id) : nullptr;
            if (!button || button->GetX() < 0) return;
            const auto [x, y] = ScenarioScreenPoint(button, button->GetWidth() / 2, button->GetHeight() / 2);
            ScenarioDriver::MoveMouse(x, y);
        });
        road->Then("the tool tip of the button " + std::to_string(id) + " shows",
                   watching([id, expected, frames, &faults] {
                       const UIWindow* button = ButtonsMenuBar() ? ButtonsMenuBar()->GetButton(id) : nullptr;
                       // The battle field's button is off the bar while its option is off.
                       if (!button || button->GetX() < 0) return true;
                       const std::string shown = ButtonsBalloonText();
                       if (shown.compare(0, expected.size(), expected) == 0) return true;
                       if (++*frames < 60) return false;
                       faults.push_back("the menu bar's button " + std::to_string(id) + " shows the tip \"" + shown +
                                        "\", not one that starts with \"" + expected + "\"");
                       return true;
                   }),
                   [] {});
    }

    // The equipment window's "Swap set" opens the swap panel over the worn
    // items that the set does not hold.
    road->Then("the pointer leaves the menu bar", watching(ButtonsFrames{2}), [] {
        ScenarioDriver::MoveMouse(500, 500);
        ScenarioDriver::PressKeyWithAlt(SDLK_q, SDL_SCANCODE_Q);
    });
    auto equipment = [] { return ScenarioWindow<UIEquipWnd>(UIEquipWnd::kOwnWindowId); };
    road->Then("the equipment window opens", watching([equipment] { return equipment() != nullptr; }), [] {
        ScenarioDriver::ReleaseModifiers();
    });
    road->Then("the equipment window has drawn", watching(ButtonsFrames{kButtonsWatchFrames}),
               [equipment] { ScenarioClickMiddle(ButtonsChildOf(equipment(), UIEquipWnd::kSwapId)); });
    road->Then("its swap panel opens",
               watching([equipment] { return equipment() && equipment()->IsSwapPanelShown(); }), [] {});
    road->Then("the swap panel has drawn", watching(ButtonsFrames{kButtonsWatchFrames}),
               [] { InstanceUIWindowMgr()->DeleteWindow(UIEquipWnd::kOwnWindowId); });

    // The navigation window from the menu bar, its MOVE and its R.
    auto navigation = [] { return ScenarioWindow<UINavigationV4Wnd>(UINavigationV4Wnd::kWindowId); };
    road->Then("the equipment window is closed", watching([equipment] { return equipment() == nullptr; }),
               [] { ScenarioClickMiddle(ButtonsMenuBar()->GetButton(ButtonsBar::ID_NAVIGATION)); });
    road->Then("the navigation window opens", watching([navigation] { return navigation() != nullptr; }), [] {});
    road->Then("the navigation window has drawn", watching(ButtonsFrames{kButtonsWatchFrames}),
               [navigation] { ScenarioClickMiddle(ButtonsChildOf(navigation(), UINavigationV4Wnd::ID_AIRSHIP)); });
    road->Then("MOVE opens the airship box", watching([] { return ButtonsModalWindow() != nullptr; }), [] {});
    road->Then("the airship box has drawn", watching(ButtonsFrames{kButtonsWatchFrames}),
               [] { ScenarioClickMiddle(ButtonsChildOf(ButtonsModalWindow(), UIFrameWnd::kCloseButtonId)); });
    road->Then("its close button ends the airship box", watching([] { return ButtonsModalWindow() == nullptr; }),
               [navigation] { ScenarioClickMiddle(ButtonsChildOf(navigation(), UINavigationV4Wnd::ID_ROAD_ICON)); });
    road->Then("R opens the road-icon window",
               watching([] { return ScenarioWindow<UIWindow>(kButtonsRoadIconWnd) != nullptr; }), [] {});
    std::vector<std::string> failedLoads, chat;
    road->Then("the road-icon window has drawn", watching(ButtonsFrames{kButtonsWatchFrames}), [&failedLoads, &chat] {
        if (CResMgr* resources = InstanceCResMgr()) failedLoads = resources->Reporter().Reported();
        chat = testsupport::ChatWindowLines();
        ScenarioDriver::CloseWindow();
    });
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nsteps:\n" << road->Account();
    EXPECT_FALSE(road->TimedOut());
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    for (const std::string& path : failedLoads) ADD_FAILURE() << "a file that failed to load: " << path;
    for (const platform::MessageBoxRecord& box : world->run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
    for (const std::string& line : chat)
        if (line.find(".bmp") != std::string::npos || line.find(".tga") != std::string::npos)
            ADD_FAILURE() << "a chat line echoes a file: " << line;
    std::map<std::string, std::set<int32_t>> textFaults;
    for (const testsupport::DrawnTexts::Text& drawn : texts.Texts()) {
        const std::string fault = testsupport::DrawnTextFault(drawn.text);
        if (!fault.empty()) textFaults["\"" + drawn.text + "\" (" + fault + ")"].insert(drawn.window);
    }
    for (const auto& [text, windows] : textFaults) {
        std::string ids;
        for (const int32_t id : windows) ids += " " + std::to_string(id);
        ADD_FAILURE() << text << " drawn in window" << ids;
    }
}
