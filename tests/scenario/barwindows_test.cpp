// The windows a player opens from the bars on the sample world: the
// inventory from the menu bar's IT button, the guild from GD, the achievements
// from AC, the status from ST, and the status again from the menu icon bar once
// that is open. Each opens wholly on the screen at the place its layout record
// gives a new player (the inventory just under the basic information window,
// over the menu bar, as the game always had it); once it is closed every
// button of the bars takes the click at its middle again, and the menu icon
// bar's own menu button takes its click too. A chat tab torn off by the chat
// window's button opens at its numbered place. The real program on the
// display against the sample server.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "app/client.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/chatview.h"
#include "support/realdisplay.h"
#include "ui/controls/uibutton.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uibuttonsofbasicwnd.h"
#include "ui/windows/uimenuiconwnd.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

std::string PlaceText(const UIWindow* window) {
    return "(" + std::to_string(window->GetX()) + ", " + std::to_string(window->GetY()) + ") " +
           std::to_string(window->GetWidth()) + " x " + std::to_string(window->GetHeight());
}

UIButtonsOfBasicWnd* BarsMenuBar() { return ScenarioWindow<UIButtonsOfBasicWnd>(UIButtonsOfBasicWnd::kWindowId); }
UIMenuIconWnd* BarsIconBar() { return ScenarioWindow<UIMenuIconWnd>(UIMenuIconWnd::kWindowId); }

// The buttons a player clicks on the bars: the menu bar's, and the icon
// bar's menu button while it is folded or each of its icons while it is open.
std::vector<const UIWindow*> BarsButtons() {
    std::vector<const UIWindow*> buttons;
    if (const UIButtonsOfBasicWnd* bar = BarsMenuBar())
        for (const auto& child : bar->Children())
            if (child->GetX() >= 0 && child->GetY() >= 0) buttons.push_back(child.get());
    if (const UIMenuIconWnd* icons = BarsIconBar()) {
        if (!UIMenuIconWnd::IsExpanded()) {
            buttons.push_back(icons->GetMenuButton());
        } else {
            for (const UIMenuIconWnd::IconEntry& entry : UIMenuIconWnd::IconTable())
                if (const UIWindow* icon = icons->GetIcon(entry.id)) buttons.push_back(icon);
        }
    }
    return buttons;
}

// The first button of the bars that does not take its own click, or "".
std::string BarsButtonFault() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    for (const UIWindow* button : BarsButtons()) {
        const auto [x, y] = ScenarioScreenPoint(button, button->GetWidth() / 2, button->GetHeight() / 2);
        if (windows->GetWindowAt(x, y) != button)
            return "a bar's button does not take its click at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
    return "";
}

// What is wrong with the window's place, or "" when it opened wholly on the
// screen and, where a place is expected, there.
std::string PlaceFault(const UIWindow* window, int32_t x, int32_t y) {
    if (!window) return "it did not open";
    if (window->GetX() < 0 || window->GetY() < 0 || window->GetX() + window->GetWidth() > g_renderer->m_width ||
        window->GetY() + window->GetHeight() > g_renderer->m_height)
        return "it runs off the screen at " + PlaceText(window);
    if (x >= 0 && (window->GetX() != x || window->GetY() != y))
        return "it opened at " + PlaceText(window) + ", not at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

struct BarsFrames {
    int left;
    bool operator()() { return left-- <= 0; }
};

// A new player's places (the layout records' defaults); -1 where only
// "wholly on the screen" is asked.
constexpr int32_t kAnyPlace = -1;

}  // namespace

using WindowsFromTheBars = ScenarioLoggedInRoad;

TEST_F(WindowsFromTheBars, OpenAtTheirPlacesAndTheBarsTakeTheirClicksOnceTheyClose) {
    std::vector<std::string> faults;
    // One window a player opens: the input, the window it opens, where, and how it goes again.
    auto visit = [&](const std::string& name, std::function<void()> input, std::function<UIWindow*()> window,
                     int32_t x, int32_t y, std::function<void()> close) {
        road->Then("the bars settle before " + name, BarsFrames{10}, [&faults, name, input] {
            const std::string fault = BarsButtonFault();
            if (!fault.empty()) faults.push_back("before " + name + ": " + fault);
            input();
        });
        road->Then(name + " opens", [window] { return window() != nullptr; },
                   [&faults, name, window, x, y, close] {
                       const std::string fault = PlaceFault(window(), x, y);
                       if (!fault.empty()) faults.push_back(name + ": " + fault);
                       close();
                   });
        road->Then(name + " is closed", [window] { return window() == nullptr; }, [] {});
    };
    auto byId = [](int32_t id) { return [id] { return ScenarioWindow<UIWindow>(id); }; };
    auto closeId = [](int32_t id) { return [id] { InstanceUIWindowMgr()->DeleteWindow(id); }; };
    auto barButton = [](int32_t control) {
        return [control] {
            if (const UIButtonsOfBasicWnd* bar = BarsMenuBar()) ScenarioClickMiddle(bar->GetButton(control));
        };
    };
    visit("the inventory from the menu bar's IT button", barButton(UIButtonsOfBasicWnd::ID_ITEM), byId(8), 0, 120,
          closeId(8));
    visit("the guild from GD", barButton(UIButtonsOfBasicWnd::ID_GUILD), byId(59), 0, 34, closeId(59));
    visit("the achievements from AC", barButton(UIButtonsOfBasicWnd::ID_ACHIEVEMENT), byId(270), kAnyPlace,
          kAnyPlace, closeId(270));
    visit("the status from ST", barButton(UIButtonsOfBasicWnd::ID_STATUS), byId(11), 185, 300, closeId(11));
    road->Then("the menu icon bar is folded", BarsFrames{10}, [] { ScenarioClickMiddle(BarsIconBar()->GetMenuButton()); });
    std::string opened = "the menu button was not clicked";
    road->Then("a click on its menu button opens it",
               ScenarioUntil{[&opened] {
                                 opened = ScenarioWindow<UIWindow>(11) ? "the status window opened instead" : opened;
                                 return UIMenuIconWnd::IsExpanded() || ScenarioWindow<UIWindow>(11) != nullptr;
                             },
                             [] {}},
               [] {});
    road->Then("the icon bar is open", [] { return true; }, [&opened, &faults] {
        if (!UIMenuIconWnd::IsExpanded()) {
            faults.push_back("the menu icon bar's menu button: " + opened);
            InstanceUIWindowMgr()->DeleteWindow(11);
            UIMenuIconWnd::SetExpanded(true);
            BarsIconBar()->Invalidate();
        }
    });
    visit("the status from the icon bar",
          [] { ScenarioClickMiddle(BarsIconBar()->GetIcon(176)); }, byId(11), 185, 300, closeId(11));
    road->Then("the icon bar folds", BarsFrames{10}, [] { ScenarioClickMiddle(BarsIconBar()->GetCloseButton()); });
    // A chat tab torn off by the chat window's button opens at the place of
    // its number, (100, 100) for the first.
    road->Then("the bars settle before a chat tab is torn off", BarsFrames{10},
               [] { ScenarioClickButton(testsupport::ChatWindow(), UINewChatWnd::kTearOffId); });
    road->Then("the torn-off tab's window opens", [] { return InstanceUIWindowMgr()->GetSubChatWnd(0) != nullptr; },
               [&faults] {
                   const UIWindow* tab = InstanceUIWindowMgr()->GetSubChatWnd(0);
                   if (tab->GetX() != 100 || tab->GetY() != 100)
                       faults.push_back("the torn-off chat tab opened at " + PlaceText(tab) +
                                        ", not at (100, 100)");
                   InstanceUIWindowMgr()->CloseSubChatWnd(0);
               });
    road->Then("the road is over", BarsFrames{5}, [] { ScenarioDriver::CloseWindow(); });
    road->Install();

    EXPECT_EQ(RunClient(""), 0);
    EXPECT_TRUE(road->Finished()) << "waited for: " << road->Waiting() << "\nsteps:\n" << road->Account();
    EXPECT_FALSE(road->TimedOut());
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    for (const platform::MessageBoxRecord& box : world->run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
}
