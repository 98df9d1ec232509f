// The party finder from the menu bar's booking button as a player uses it:
// Esc closes it; dragged by its title bar to another place it closes by a
// click on its X there, and that click walks no one; dragged again, Esc
// still closes it; its Register button opens the registration, where a
// ticked job and a level register a booking, and the recruiting window
// shows it. The real program on the display against the sample server.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/client.h"
#include "base/mouse.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_steps.h"
#include "support/realdisplay.h"
#include "ui/controls/uieditctrl.h"
#include "ui/controls/uitoggle.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uibuttonsofbasicwnd.h"
#include "ui/windows/uiseekpartylistwnd.h"
#include "ui/windows/uiseekpartymbwnd.h"
#include "ui/windows/uiseekpartywnd.h"

namespace {

// Counts polls down: with left at 5 it answers false five times and true on the sixth call, and it
// stays true from then on.
struct FinderFrames {
    int left;
    bool operator()() { return left-- <= 0; }
};

// Gives null while the list is closed, so the steps use it both to wait for the opening and to see
// that the window is gone.
UIWindow* FinderList() { return ScenarioWindow<UIWindow>(UISeekPartyListWnd::kWindowId); }

void FinderClickBooking() {
    // Used as a repeated input while the list is not open. If the bar is missing the call does
    // nothing, and a later try can succeed.
    if (auto* bar = ScenarioWindow<UIButtonsOfBasicWnd>(UIButtonsOfBasicWnd::kWindowId))
        ScenarioClickMiddle(bar->GetButton(UIButtonsOfBasicWnd::ID_BOOKING));
}

// The child of the id; with `inTitle` only one on the title bar.
const UIWindow* FinderControl(const UIWindow* window, int32_t id, bool inTitle = false) {
    if (!window) return nullptr;
    // The first match wins. The id alone does not have to mean the X, so a caller that wants it
    // passes inTitle, which accepts children in the top 17 pixels only.
    for (const auto& child : window->Children())
        if (child->GetId() == static_cast<uint32_t>(id) && (!inTitle || child->GetY() < 17)) return child.get();
    return nullptr;
}

}  // namespace

using PartyFinder = ScenarioLoggedInRoad;

TEST_F(PartyFinder, ClosesByEscAndByItsXWhereverItWasDraggedAndRegistersABooking) {
    std::vector<std::string> faults;
    // The drag: the press on the title bar, the pointer moving on in three
    // steps while the button is held, the release.
    struct Drag {
        // The from pair is the pointer's place on the screen at the press, the start pair the
        // window's own position. The pointer is moved relative to the first, the result is checked
        // against the second.
        int fromX = 0, fromY = 0;
        int startX = 0, startY = 0;
    };
    // Shared, because the steps that use it run after the lambda that queued them has returned.
    // The drags reuse the one object, and the press of each drag overwrites it.
    auto drag = std::make_shared<Drag>();
    // Queues a whole drag, beginning with the opening of the list, since the closing before it has
    // removed the window.
    auto dragTheList = [this, drag, &faults](const std::string& when, int dx, int dy) {
        road->Then("the party finder opens " + when, ScenarioUntil{[] { return FinderList() != nullptr; }, FinderClickBooking},
                   [drag] {
                       const UIWindow* list = FinderList();
                       drag->startX = list->GetX();
                       drag->startY = list->GetY();
                       // A third of the way across and 8 pixels down lies on the title bar, within
                       // the 17 pixels that FinderControl counts as such.
                       const auto [x, y] = ScenarioScreenPoint(list, list->GetWidth() / 3, 8);
                       drag->fromX = x;
                       drag->fromY = y;
                       ScenarioDriver::Press(x, y);
                   });
        for (int step = 1; step <= 3; ++step)
            road->Then("the party finder is dragged " + when + ", step " + std::to_string(step),
                       [step] { return step > 1 || g_mouse.GetLBtn() == CMouse::kHeld; },
                       [drag, dx, dy, step] {
                           // Multiplied before it is divided, so the last step reaches the full
                           // distance: for -250 the moves are -83, -166 and -250.
                           ScenarioDriver::MoveMouse(drag->fromX + dx * step / 3, drag->fromY + dy * step / 3);
                       });
        road->Then("the party finder follows the pointer " + when, FinderFrames{5},
                   [drag, dx, dy] { ScenarioDriver::Release(drag->fromX + dx, drag->fromY + dy); });
        road->Then("the party finder is let go " + when, FinderFrames{5}, [drag, dx, dy, when, &faults] {
            const UIWindow* list = FinderList();
            // The window must have shifted by exactly the pointer's distance, both ways.
            if (list->GetX() != drag->startX + dx || list->GetY() != drag->startY + dy)
                faults.push_back("dragged " + when + " by (" + std::to_string(dx) + ", " + std::to_string(dy) +
                                 "), the party finder went from (" + std::to_string(drag->startX) + ", " +
                                 std::to_string(drag->startY) + ") to (" + std::to_string(list->GetX()) + ", " +
                                 std::to_string(list->GetY()) + ")");
        });
    };
    // How the window went, or "" while it is open.
    auto closed = [this, &faults](const std::string& by, std::function<void()> input) {
        auto frames = std::make_shared<int>(0);
        road->Then("the party finder is closed " + by, [] { return true; }, input);
        // Goes on as soon as the list is gone, or on the 61st poll if it stays, so that a window
        // that does not close becomes a fault and not an endless wait.
        road->Then("the party finder is gone after " + by, [frames] { return !FinderList() || ++*frames > 60; },
                   [by, &faults] {
                       if (FinderList()) {
                           faults.push_back("the party finder stays open after " + by);
                           // Removed by hand after the fault is noted, so the next part of the
                           // road starts with the list closed, as it expects.
                           InstanceUIWindowMgr()->DeleteWindow(UISeekPartyListWnd::kWindowId);
                       }
                   });
    };

    road->Then("the menu bar shows", ScenarioUntil{ScenarioMenuBarShown, ScenarioToggleBasicPanel}, [] {});
    road->Then("the party finder opens", ScenarioUntil{[] { return FinderList() != nullptr; }, FinderClickBooking},
               [] {});
    closed("by Esc", [] { ScenarioDriver::PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); });

    dragTheList("to the upper left", -300, -250);
    // Carries the count from the step that clicks to the one that checks, both of which run later
    // than this line.
    auto walksBefore = std::make_shared<size_t>(0);
    closed("by a click on its X", [this, walksBefore] {
        *walksBefore = world->server.WalkRequests().size();
        // The count above is taken before this click, so a walk the click causes shows as a
        // difference.
        ScenarioClickMiddle(FinderControl(FinderList(), UISeekPartyListWnd::kOkButton, true));
    });
    // The long pause gives a walk request time to reach the server; checked at once, the count
    // could be unchanged merely because the request was still under way.
    road->Then("the click on the X has settled", FinderFrames{30}, [this, walksBefore, &faults] {
        if (world->server.WalkRequests().size() != *walksBefore)
            faults.push_back("the click on the party finder's X walked the character");
    });

    dragTheList("to the left", -250, 0);
    closed("by Esc once dragged", [] { ScenarioDriver::PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); });

    // The Register button opens the registration; a ticked job and a level register.
    auto registration = [] { return ScenarioWindow<UISeekPartyMBWnd>(UISeekPartyMBWnd::kWindowId); };
    road->Then("the party finder opens for a registration",
               ScenarioUntil{[] { return FinderList() != nullptr; }, FinderClickBooking},
               [] { ScenarioClickMiddle(FinderControl(FinderList(), UISeekPartyListWnd::kRegisterButton)); });
    road->Then("its Register button opens the registration", [registration] { return registration() != nullptr; },
               [registration] {
                   // Ticks the first check box that lies at y 95 or lower and not at a negative x,
                   // then stops. Boxes higher up or placed off to the left are passed over.
                   for (const auto& child : registration()->Children())
                       if (dynamic_cast<const UICheckBox*>(child.get()) && child->GetX() >= 0 && child->GetY() >= 95) {
                           ScenarioClickMiddle(child.get());
                           return;
                       }
               });
    road->Then("a job is ticked",
               [registration] {
                   // A tick in whichever box will do. It is waited for because the registration is
                   // to be sent with a job chosen.
                   for (const auto& child : registration()->Children())
                       if (const auto* box = dynamic_cast<const UICheckBox*>(child.get()); box && box->GetCheck())
                           return true;
                   return false;
               },
               [registration] { ScenarioClickMiddle(registration()->GetLevelEdit()); });
    road->Then("the level field has the focus", [registration] { return ScenarioFocus() == registration()->GetLevelEdit(); },
               [] { ScenarioDriver::TypeKeys("12"); });
    road->Then("the level is typed", [registration] { return registration()->GetLevelEdit()->GetText() == "12"; },
               [registration] { ScenarioClickButton(registration(), UISeekPartyMBWnd::kOkButton); });
    // Either outcome ends the wait, the recruiting window or a modal box, so a refusal is recorded
    // as a fault instead of holding up the road.
    road->Then("the registration is answered",
               [] {
                   return ScenarioWindow<UIWindow>(UISeekPartyWnd::kWindowId) != nullptr ||
                          InstanceUIWindowMgr()->m_modalWindow != nullptr;
               },
               [&faults] {
                   if (ScenarioWindow<UIWindow>(UISeekPartyWnd::kWindowId)) return;
                   faults.push_back("the registration of a ticked job at level 12 was refused by a box");
                   // Closes the box, because the last step waits until no modal window is left.
                   ScenarioDriver::PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
               });
    road->Then("the road is over", [] { return InstanceUIWindowMgr()->m_modalWindow == nullptr; },
               [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    // These are the message boxes recorded by the platform layer, apart from the program's own
    // modal windows; one recorded during the run fails the test with its text.
    for (const platform::MessageBoxRecord& box : world->run.boxes.Boxes())
        ADD_FAILURE() << "a box titled \"" << box.caption << "\": " << box.text;
}
