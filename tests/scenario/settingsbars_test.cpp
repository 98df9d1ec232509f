// The settings window's four bars as a player uses them: each bar's thumb
// shows just where the bar takes the mouse (never over an arrow), and a drag
// that starts on the middle of the thumb as the player sees it moves the
// value by the steps the mouse went, the music and effect volumes on the
// general tab and the sprite and texture detail on the graphics tab. The
// real program on the display against the sample server.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/soundmgr.h"
#include "base/mouse.h"
#include "scenario/scenario_driver.h"
#include "scenario/scenario_fieldwindows.h"
#include "scenario/scenario_sampleworld.h"
#include "scenario/scenario_screenpixels.h"
#include "scenario/scenario_steps.h"
#include "support/realdisplay.h"
#include "ui/controls/uiscrollbar.h"
#include "ui/controls/uitabcontrol.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uibasicinfownd.h"
#include "ui/windows/uibuttonsofbasicwnd.h"
#include "ui/windows/uiescoptionwnd.h"
#include "ui/windows/uigraphicsettingwnd.h"

namespace {

// The colour of the sample's thumb pieces.
constexpr uint32_t kSbarThumbColour = 0x7A8A9A;

// Counts calls, not time: SbarFrames{10} answers false ten times and true on the eleventh call.
// The count lives in the object and runs down for good, so each step is given an object of its
// own.
struct SbarFrames {
    int left;
    bool operator()() { return left-- <= 0; }
};

// Looked up anew on every call, so no step holds a window pointer from one frame to a later one.
UIGraphicSettingWnd* SbarSettings() {
    return ScenarioWindow<UIGraphicSettingWnd>(UIGraphicSettingWnd::kWindowId);
}

// Searches the direct children only, not their children. A null window gives null, so a lookup of
// a window that is not open can be passed straight in.
const UIWindow* SbarControlOf(const UIWindow* window, int32_t id) {
    if (!window) return nullptr;
    for (const auto& child : window->Children())
        if (child->GetId() == static_cast<uint32_t>(id)) return child.get();
    return nullptr;
}

// Finds the tab by asking the control itself: points 2 pixels apart across and 4 apart down are
// tried until one hits the wanted index. Columns are the outer loop, so the first hit lies at the
// tab's left edge. With no settings window or no such tab nothing is clicked, and the waiting step
// calls again later.
void SbarClickTab(int32_t index) {
    const UIGraphicSettingWnd* settings = SbarSettings();
    if (!settings) return;
    for (const auto& child : settings->Children())
        if (const auto* tabs = dynamic_cast<const UITabControl*>(child.get()))
            for (int32_t x = 0; x < tabs->GetWidth(); x += 2)
                for (int32_t y = 2; y < tabs->GetHeight(); y += 4)
                    if (tabs->HitTestTab(x, y) == index) {
                        // Four pixels to the right of the first hit, so the click lands inside the
                        // tab and not on its very edge.
                        const auto [sx, sy] = ScenarioScreenPoint(tabs, x + 4, y);
                        ScenarioDriver::Click(sx, sy);
                        return;
                    }
}

// One bar: its tab, the bar, the value it sets and the pixels a drag goes.
struct SbarCase {
    const char* name;
    int32_t tab;
    // A function, because the table is built before the settings window exists; the bar is looked
    // up only when a step runs.
    std::function<UIScrollBar*()> bar;
    std::function<int32_t()> value;
    // A length without direction; the step that starts the drag picks the sign.
    int32_t dragPixels;
};

// The columns of the bar, in its own coordinates, where the screen shows
// its thumb.
std::vector<int32_t> SbarDrawnThumb(const UIScrollBar* bar) {
    std::vector<int32_t> columns;
    // One frame is read for the whole row. If nothing could be read, every point counts as outside
    // the screen, no column matches, and the caller reports a bar without a thumb.
    const ScenarioScreen screen = ScenarioReadScreen();
    const auto [left, top] = ScenarioScreenPoint(bar, 0, bar->GetHeight() / 2);
    for (int32_t x = 0; x < bar->GetWidth(); ++x)
        if (screen.Near(left + x, top, kSbarThumbColour)) columns.push_back(x);
    // Collected from left to right, so the first and last entries are the thumb's visible ends.
    return columns;
}

}  // namespace

using SettingsBars = ScenarioLoggedInRoad;

TEST_F(SettingsBars, EachThumbShowsWhereItTakesTheMouseAndFollowsADragFromItsMiddle) {
    const SbarCase cases[] = {
        {"music volume", UIGraphicSettingWnd::TAB_GENERAL, [] { return SbarSettings()->GetMusicBar(); },
         [] { return InstanceCSoundMgr()->GetStreamVolume(); }, 40},
        {"effect volume", UIGraphicSettingWnd::TAB_GENERAL, [] { return SbarSettings()->GetEffectBar(); },
         [] { return InstanceCSoundMgr()->GetEffectVolume(); }, 40},
        {"sprite detail", UIGraphicSettingWnd::TAB_GRAPHICS, [] { return SbarSettings()->GetSpriteBar(); },
         [] { return SbarSettings()->GetSpriteDetail(); }, 60},
        {"texture detail", UIGraphicSettingWnd::TAB_GRAPHICS, [] { return SbarSettings()->GetTextureBar(); },
         [] { return SbarSettings()->GetTextureDetail(); }, 60},
    };
    // Faults are gathered here while the steps run, so a fault in one bar does not keep the other
    // bars from being tried. The steps hold a reference to it, so it must outlive RunRoad.
    std::vector<std::string> faults;
    road->Then("the menu bar shows", ScenarioUntil{ScenarioMenuBarShown, ScenarioToggleBasicPanel}, [] {
        if (auto* bar = ScenarioWindow<UIButtonsOfBasicWnd>(UIButtonsOfBasicWnd::kWindowId))
            ScenarioClickMiddle(bar->GetButton(UIButtonsOfBasicWnd::ID_OPTION));
    });
    road->Then("the Esc menu opens", [] { return ScenarioWindow<UIWindow>(UIEscOptionWnd::kWindowId) != nullptr; },
               [] {
                   ScenarioClickMiddle(
                       SbarControlOf(ScenarioWindow<UIWindow>(UIEscOptionWnd::kWindowId), UIEscOptionWnd::ID_GRAPHICS));
               });
    // The steps after this one use SbarSettings() without a null check, so they must not start
    // before the window is there.
    road->Then("the settings window opens", [] { return SbarSettings() != nullptr; }, [] {});
    // Each bar adds five steps: its tab, the press, the move, the release and the check. Two
    // neighbouring bars share a tab; for the second of them the tab already shows, so the wait is
    // met without a click.
    for (const SbarCase& c : cases) {
        const std::string name = c.name;
        road->Then("the " + name + " bar's tab shows",
                   ScenarioUntil{[tab = c.tab] { return SbarSettings()->GetCurrentTab() == tab; },
                                 [tab = c.tab] { SbarClickTab(tab); }},
                   [] {});
        // Shared between steps that run long after this pass of the loop has ended, so they are
        // held by pointer and captured by value.
        auto before = std::make_shared<int32_t>(0);
        auto pressX = std::make_shared<int>(0);
        auto pressY = std::make_shared<int>(0);
        road->Then("the " + name + " bar is drawn", SbarFrames{10}, [c, name, &faults, before, pressX, pressY] {
            UIScrollBar* bar = c.bar();
            const std::vector<int32_t> drawn = SbarDrawnThumb(bar);
            // The middle by the bar's own figures, used only when no thumb is seen on the screen,
            // so that the drag is still tried.
            int32_t middle = UIScrollBar::kDefaultArrowSize + bar->GetThumbPos() + bar->GetThumbSize() / 2;
            if (drawn.empty()) {
                faults.push_back("the " + name + " bar shows no thumb");
            } else {
                // The middle as the player sees it, rounded down: a thumb drawn from 30 to 41 is
                // pressed at 35.
                middle = (drawn.front() + drawn.back()) / 2;
                // One drawn column that the bar does not take as its thumb is enough; the loop
                // stops there, so a bar gives one such fault and not one for each column.
                for (const int32_t x : drawn)
                    if (bar->HitTestPart(x, bar->GetHeight() / 2) != UIScrollBar::PART_THUMB) {
                        faults.push_back("the " + name + " bar shows its thumb at " + std::to_string(drawn.front()) +
                                         ".." + std::to_string(drawn.back()) + ", but takes the mouse on it at " +
                                         std::to_string(UIScrollBar::kDefaultArrowSize + bar->GetThumbPos()) + ".." +
                                         std::to_string(UIScrollBar::kDefaultArrowSize + bar->GetThumbPos() +
                                                        bar->GetThumbSize() - 1));
                        break;
                    }
            }
            *before = c.value();
            const auto [x, y] = ScenarioScreenPoint(bar, middle, bar->GetHeight() / 2);
            *pressX = x;
            *pressY = y;
            // The button stays down from here until the release two steps later.
            ScenarioDriver::Press(x, y);
        });
        // Away from the end the value stands nearer to.
        auto toward = std::make_shared<int>(0);
        // The mouse is moved only after the program has seen the button held; a move that came
        // before would not be part of a drag.
        road->Then("the press on the " + name + " bar's thumb is read",
                   [] { return g_mouse.GetLBtn() == CMouse::kHeld; },
                   [c, toward, pressX, pressY] {
                       // With a range up to 100, a value of 30 is dragged to the right (60 is not
                       // above 100) and one of 80 to the left (160 is).
                       UIScrollBar* bar = c.bar();
                       *toward = bar->GetPos() * 2 <= bar->GetRangeMax() ? c.dragPixels : -c.dragPixels;
                       ScenarioDriver::MoveMouse(*pressX + *toward, *pressY);
                   });
        // The move gets ten calls to take effect, and the button is released at the point the
        // mouse already has, so the release adds no distance.
        road->Then("the " + name + " bar's thumb is dragged", SbarFrames{10}, [toward, pressX, pressY] {
            ScenarioDriver::Release(*pressX + *toward, *pressY);
        });
        road->Then("the " + name + " bar's thumb is let go", SbarFrames{10}, [c, name, &faults, before, toward] {
            UIScrollBar* bar = c.bar();
            // Multiplied before it is divided, so only the last result is cut, toward zero. With a
            // range up to 127 and 100 free pixels, 40 pixels give 40 * 128 / 100 = 51 steps, and
            // -40 give -51.
            const int32_t steps = *toward * (bar->GetRangeMax() + 1) / bar->GetFreeTrackLength();
            // A drag past either end stops at that end, so the expected value is held within 0 and
            // the range's maximum.
            const int32_t expected = std::clamp(*before + steps, 0, bar->GetRangeMax());
            if (c.value() != expected)
                faults.push_back("a drag of " + std::to_string(*toward) + " pixels from the middle of the " + name +
                                 " bar's thumb took it from " + std::to_string(*before) + " to " +
                                 std::to_string(c.value()) + ", not to " + std::to_string(expected));
        });
    }
    // Closing the window ends the program's run, so this must be the last step.
    road->Then("the road is over", SbarFrames{5}, [] { ScenarioDriver::CloseWindow(); });
    RunRoad();
    // Reported after the run, one failure for each fault, so a single run shows what is wrong with
    // all four bars.
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}
