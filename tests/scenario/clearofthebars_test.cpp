// The windows a player opens on the sample world open clear of the basic
// information window and the two bars under it: the inventory from the menu
// bar's IT button, the guild from GD, the achievements from AC, the status
// from the menu icon bar once that is open. Each opens wholly on the screen
// and off the bars, whose buttons all still take the click at their middles;
// the menu icon bar's own menu button, under the menu bar, takes its click
// too. A chat tab torn off by the chat window's button opens at its numbered
// place. The real program on the display against the sample server.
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

struct BarsRect {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bool Overlaps(const BarsRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    std::string Text() const {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ") " + std::to_string(w) + " x " + std::to_string(h);
    }
};

BarsRect BarsRectOf(const UIWindow* window) {
    return window ? BarsRect{window->GetX(), window->GetY(), window->GetWidth(), window->GetHeight()} : BarsRect{};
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

// What is wrong with the window's place, or "" when it opened wholly on the
// screen, off every bar, and every button of the bars still takes its click.
std::string BarsFault(const UIWindow* window) {
    if (!window) return "it did not open";
    const BarsRect place = BarsRectOf(window);
    if (place.x < 0 || place.y < 0 || place.x + place.w > g_renderer->m_width ||
        place.y + place.h > g_renderer->m_height)
        return "it runs off the screen at " + place.Text();
    UIWindowMgr* windows = InstanceUIWindowMgr();
    for (const UIWindow* button : BarsButtons()) {
        const auto [x, y] = ScenarioScreenPoint(button, button->GetWidth() / 2, button->GetHeight() / 2);
        const UIWindow* hit = windows->GetWindowAt(x, y);
        if (hit != button)
            return "at " + place.Text() + " it takes the click of a bar's button at (" + std::to_string(x) + ", " +
                   std::to_string(y) + ")";
    }
    for (const UIWindow* bar : {static_cast<const UIWindow*>(ScenarioWindow<UIBasicInfoWnd>(UIBasicInfoWnd::kWindowId)),
                                static_cast<const UIWindow*>(BarsMenuBar())})
        if (bar && bar->GetShow() && place.Overlaps(BarsRectOf(bar)))
            return "at " + place.Text() + " it lies over the bar at " + BarsRectOf(bar).Text();
    return "";
}

struct BarsFrames {
    int left;
    bool operator()() { return left-- <= 0; }
};

}  // namespace

using ClearOfTheBars = ScenarioLoggedInRoad;

TEST_F(ClearOfTheBars, WindowsOpenOffTheBasicInformationWindowAndItsBars) {
    std::vector<std::string> faults;
    // One window a player opens: the input, the window it opens, and how it goes again.
    auto visit = [&](const std::string& name, std::function<void()> input, std::function<UIWindow*()> window,
                     std::function<void()> close) {
        road->Then("the bars settle before " + name, BarsFrames{10}, input);
        road->Then(name + " opens", [window] { return window() != nullptr; },
                   [&faults, name, window, close] {
                       const std::string fault = BarsFault(window());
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
    visit("the inventory from the menu bar's IT button", barButton(UIButtonsOfBasicWnd::ID_ITEM), byId(8), closeId(8));
    visit("the guild from GD", barButton(UIButtonsOfBasicWnd::ID_GUILD), byId(59), closeId(59));
    visit("the achievements from AC", barButton(UIButtonsOfBasicWnd::ID_ACHIEVEMENT), byId(270), closeId(270));
    visit("the status from ST", barButton(UIButtonsOfBasicWnd::ID_STATUS), byId(11), closeId(11));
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
          [] { ScenarioClickMiddle(BarsIconBar()->GetIcon(176)); }, byId(11), closeId(11));
    road->Then("the icon bar folds", BarsFrames{10}, [] { ScenarioClickMiddle(BarsIconBar()->GetCloseButton()); });
    // A chat tab torn off by the chat window's button is the exception: its
    // window opens at the place of its number, (100, 100) for the first, over
    // the bars or not.
    road->Then("the bars settle before a chat tab is torn off", BarsFrames{10},
               [] { ScenarioClickButton(testsupport::ChatWindow(), UINewChatWnd::kTearOffId); });
    road->Then("the torn-off tab's window opens", [] { return InstanceUIWindowMgr()->GetSubChatWnd(0) != nullptr; },
               [&faults] {
                   const UIWindow* tab = InstanceUIWindowMgr()->GetSubChatWnd(0);
                   if (tab->GetX() != 100 || tab->GetY() != 100)
                       faults.push_back("the torn-off chat tab opened at " + BarsRectOf(tab).Text() +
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
